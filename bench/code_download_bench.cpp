// The download of an order of 150 000 codes from the order station on 127.0.0.1 over
// HTTPS into a code file, as "Получить коды" writes it (TSUZ_Form::DownloadSubOrderCodes:
// the request, the raw reply kept until the file stands, the codes with their GS bytes,
// cp1251, CR LF, written through a temporary file), next to
// `curl --cacert <test CA> <same address> | jq -r '.codes[]' > file` fetching the same
// reply from the same server. Goal: within 1.5x. Reported too: the program's peak memory
// before and after the downloads, and the load of the file into the code table.
//
// KORVANA_BENCH_CODES sets another code count (default 150000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "orders/code_files.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "bench_document.h"
#include "bench_server.h"

namespace {

const QString kOrderId = QStringLiteral("0b5b7a8e-3b7e-4bb1-9b1a-bench0000001");
const QString kGtin = QStringLiteral("04600000000017");

struct Setup {
    int codes = 0;
    QString home;
    QString folder; // the code files' folder
    QString url;    // the code request as the program sends it
    QByteArray reply;
    QString curl, jq;
} g;

struct Figures {
    double ours = 0, tools = 0, table = 0;
    double peakBefore = 0, peakAfter = 0, peakTable = 0;
    qint64 fileBytes = 0;
} g_figures;

// The station's reply: codes of the tobacco-like long form and the short form, half and
// half, GS written as the JSON escape as the station sends it.
QByteArray MakeReply(int count)
{
    static const char kSerial[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"%&'*+-./_,:;=<>?";
    static const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 rnd(7);
    const auto run = [&rnd](const char *alphabet, size_t size, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[std::uniform_int_distribution<size_t>(0, size - 1)(rnd)];
        return s;
    };
    nlohmann::ordered_json codes = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        std::string code = "01" + kGtin.toStdString() + "21" + run(kSerial, sizeof kSerial - 1, 13) + '\x1d';
        if (i % 2)
            code += "93" + run(kBase64, 64, 4);
        else
            code += "91" + run(kBase64, 64, 4) + '\x1d' + "92" + run(kBase64, 64, 44);
        codes.push_back(code);
    }
    const nlohmann::ordered_json reply = {{"omsId", "oms-bench"}, {"codes", codes}, {"blockId", "block-1"}};
    return QByteArray::fromStdString(reply.dump());
}

void BM_DownloadIntoCodeFile(benchmark::State &state)
{
    RunTimes times;
    const QString name = QStringLiteral("codes.csv");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(g.folder + name);
        state.ResumeTiming();
        const auto start = times.Start();
        int status = 0;
        const QString path =
            SUZ_Form->DownloadSubOrderCodes(kOrderId, kGtin, QString::number(g.codes), g.folder, name, status);
        times.Stop(start);
        if (status != 200 || path != g.folder + name) {
            state.SkipWithError(qPrintable(QStringLiteral("no code file: %1 %2").arg(status).arg(path)));
            return;
        }
    }
    g_figures.ours = times.Median();
    g_figures.peakAfter = PeakResidentMb();
    g_figures.fileBytes = QFileInfo(g.folder + name).size();
    state.counters["codes/s"] = benchmark::Counter(double(g.codes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CurlJq(benchmark::State &state)
{
    if (g.curl.isEmpty() || g.jq.isEmpty()) {
        state.SkipWithError("curl or jq not found");
        return;
    }
    RunTimes times;
    const QString out = g.folder + QStringLiteral("jq.txt");
    for (auto _ : state) {
        QProcess curl;
        QProcess jq;
        curl.setStandardOutputProcess(&jq);
        jq.setStandardOutputFile(out, QIODevice::Truncate);
        const auto start = times.Start();
        jq.start(g.jq, {QStringLiteral("-r"), QStringLiteral(".codes[]")});
        curl.start(g.curl, {QStringLiteral("-sS"), QStringLiteral("--fail"), QStringLiteral("--cacert"),
                            TestCa::Instance().CaPemPath(), QStringLiteral("-H"),
                            QStringLiteral("clientToken: bench-token"), g.url});
        const bool ok =
            curl.waitForFinished(-1) && jq.waitForFinished(-1) && curl.exitCode() == 0 && jq.exitCode() == 0;
        times.Stop(start);
        if (!ok) {
            state.SkipWithError(curl.readAllStandardError().constData());
            return;
        }
    }
    g_figures.tools = times.Median();
}

// The file into the code table, as Yes to "Вы хотите продолжить работу с кодами?" loads it.
void BM_FileIntoCodeTable(benchmark::State &state)
{
    RunTimes times;
    QFile file(g.folder + QStringLiteral("codes.csv"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no code file");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        const auto start = times.Start();
        Markirovka->btnClearClick();
        Markirovka->sgKod->SetTable(codefiles::CodeLinesTable({bytes}));
        Markirovka->EnableButton();
        Markirovka->CorrektColumn();
        times.Stop(start);
        if (Markirovka->sgKod->RowCount() != g.codes) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    g_figures.table = times.Median();
    g_figures.peakTable = PeakResidentMb();
}

BENCHMARK(BM_DownloadIntoCodeFile)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlJq)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FileIntoCodeTable)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-download-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    g.codes = BenchCount("KORVANA_BENCH_CODES", 150000);
    g.home = home.path();
    g.folder = home.path() + QStringLiteral("/KIZ/");
    g.reply = MakeReply(g.codes);
    g.curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    g.jq = QStandardPaths::findExecutable(QStringLiteral("jq"));

    KorvanaApplication app(argc, argv);
    BenchTlsServer server([](QByteArrayView) {
        return BenchReply{"200 OK", "application/json;charset=UTF-8", g.reply};
    });
    if (!server.Start(TestCa::Instance().Server()) || !QDir().mkpath(g.folder)
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("Suz"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    g.url =
        QStringLiteral("https://127.0.0.1:%1/api/v3/codes?orderId=%2&gtin=%3&quantity=%4&lastBlockId=0&omsId=oms-bench")
            .arg(server.Port())
            .arg(kOrderId, kGtin)
            .arg(g.codes);
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    SUZ_Form->tsSUZ->edOMS_ID->setText(QStringLiteral("oms-bench"));
    SUZ_Form->tsSUZ->edToken->setText(QStringLiteral("bench-token"));
    g_figures.peakBefore = PeakResidentMb();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("order of %d codes: reply %.1f MB, code file %.1f MB\n", g.codes, double(g.reply.size()) / 1e6,
                double(g_figures.fileBytes) / 1e6);
    std::printf("peak memory: %.0f MB before the downloads, %.0f MB after them, %.0f MB with the codes in the table "
                "(loaded in %.0f ms)\n",
                g_figures.peakBefore, g_figures.peakAfter, g_figures.peakTable, g_figures.table * 1e3);
    PrintGoal("an order's codes into a code file", "DownloadSubOrderCodes", g_figures.ours,
              "curl --cacert | jq -r '.codes[]'", g_figures.tools, 1.5);

    DestroyWindows();
    SetDialogs(nullptr);
    return 0;
}
