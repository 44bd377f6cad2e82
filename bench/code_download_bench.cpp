// The download of an order of 150 000 codes from the order station on 127.0.0.1 over
// HTTPS into a code file, as "Получить коды" writes it (OrderStationPage::DownloadSubOrderCodes:
// the request, the raw reply kept until the file stands, the codes with their GS bytes,
// cp1251, CR LF, written through a temporary file), next to
// `curl --cacert <test CA> <same address> | jq -r '.codes[]' > file` fetching the same
// reply from the same server. The two run alternately, KORVANA_BENCH_RUNS pairs (at least
// 5). Goal: the median paired ratio within 1.5x. Reported too: the program's peak memory
// before and after the downloads, and the load of the file into the code table.
//
// KORVANA_BENCH_CODES sets another code count (default 150000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "orders/core/code_files.h"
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
    double table = 0;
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

std::optional<double> DownloadIntoCodeFile()
{
    const QString name = QStringLiteral("codes.csv");
    QFile::remove(g.folder + name);
    int status = 0;
    QString path;
    const std::optional<double> seconds = TimedRun([&] {
        path =
            SUZ_Form->tsSUZ->DownloadSubOrderCodes(kOrderId, kGtin, QString::number(g.codes), g.folder, name, status);
    });
    if (status != 200 || path != g.folder + name) {
        std::fprintf(stderr, "no code file: %d %s\n", status, qPrintable(path));
        return std::nullopt;
    }
    g_figures.fileBytes = QFileInfo(g.folder + name).size();
    return seconds;
}

QStringList CurlArgs()
{
    return {QStringLiteral("-sS"),
            QStringLiteral("--fail"),
            QStringLiteral("--cacert"),
            TestCa::Instance().CaPemPath(),
            QStringLiteral("-H"),
            QStringLiteral("clientToken: bench-token"),
            g.url};
}

QStringList JqArgs()
{
    return {QStringLiteral("-r"), QStringLiteral(".codes[]")};
}

QString JqOut()
{
    return g.folder + QStringLiteral("jq.txt");
}

std::optional<double> CurlJq()
{
    QProcess curl;
    QProcess jq;
    curl.setStandardOutputProcess(&jq);
    jq.setStandardOutputFile(JqOut(), QIODevice::Truncate);
    const auto start = std::chrono::steady_clock::now();
    jq.start(g.jq, JqArgs());
    curl.start(g.curl, CurlArgs());
    const bool ok = curl.waitForFinished(-1) && jq.waitForFinished(-1) && curl.exitCode() == 0 && jq.exitCode() == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "curl | jq failed: %s\n", curl.readAllStandardError().constData());
        return std::nullopt;
    }
    return seconds;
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
        Markirovka->Codes().Clear();
        Markirovka->sgKod->SetTable(codefiles::CodeLinesTable({bytes}));
        Markirovka->EnableButton();
        Markirovka->Codes().CorrektColumn();
        times.Stop(start);
        if (Markirovka->sgKod->RowCount() != g.codes) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    g_figures.table = times.Median();
    g_figures.peakTable = PeakResidentMb();
}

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

    if (g.curl.isEmpty() || g.jq.isEmpty()) {
        std::printf("curl or jq not found: the comparison is skipped\n");
        return 1;
    }
    const PairedRuns paired = RunPaired("DownloadSubOrderCodes vs curl | jq", DownloadIntoCodeFile, CurlJq);
    g_figures.peakAfter = PeakResidentMb();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("order of %d codes: reply %.1f MB, code file %.1f MB\n", g.codes, double(g.reply.size()) / 1e6,
                double(g_figures.fileBytes) / 1e6);
    std::printf("peak memory: %.0f MB before the downloads, %.0f MB after them, %.0f MB with the codes in the table "
                "(loaded in %.0f ms)\n",
                g_figures.peakBefore, g_figures.peakAfter, g_figures.peakTable, g_figures.table * 1e3);
    ReportGoal("an order's codes into a code file: DownloadSubOrderCodes vs curl --cacert | jq -r '.codes[]'", paired,
               1.5,
               CommandLine(g.curl, CurlArgs()) + " | " + CommandLine(g.jq, JqArgs()) + " > "
                   + ShellCommand({JqOut().toStdString()}));

    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
