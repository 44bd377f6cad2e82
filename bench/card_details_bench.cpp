// "РЕКВИЗИТЫ" of 10 000 listed cards, as the clothing card form runs it (CardForm::sbRekClick:
// 400 requests of 25 GTINs to the catalogue on 127.0.0.1 over HTTPS, each reply read into the
// card rows, then the GTIN base file written in cp1251), next to a shell loop running one
// `curl --cacert` per batch (a new client for every batch, as the form makes one per call)
// into one `jq -r`, which writes the same fields of every card as a ";" line. The two run
// alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 1x.
// For comparison, one curl fetching all 400 addresses in one process is timed once and printed.
//
// The server answers the requests in the order the batches go, so both sides get the same
// replies; each side checks its output holds every card.
// KORVANA_BENCH_CODES sets another card count (default 10000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "bench_document.h"
#include "bench_server.h"

namespace {

const QString kBenchInn = QStringLiteral("7707083893");
const QString kClothingCaption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
constexpr int kBatch = 25;

struct Setup {
    int cards = 0;
    QString home;
    QString baseFile;
    QStringList urls;
    std::vector<QByteArray> replies;
    std::atomic<size_t> next{0};
    QString curl, jq;
    CardForm *form = nullptr;
    StringTable listed{9, 1};
} g;

QString BenchGtin(int i)
{
    return QString::number(4600000000000LL + i);
}

// The full card of listed card i, with the attributes a clothing card carries.
nlohmann::json BenchCard(int i)
{
    const auto attr = [](int id, const std::string &value, const std::string &type = std::string()) {
        nlohmann::json a = {{"attr_id", id}, {"attr_name", "attr"}, {"attr_value", value}};
        if (!type.empty())
            a["attr_value_type"] = type;
        return a;
    };
    const std::string n = std::to_string(i);
    return {{"good_id", n},
            {"good_name", "Платье женское \"Весна\" №" + n},
            {"brand_name", "Бренд"},
            {"good_status", "published"},
            {"is_kit", 0},
            {"is_set", 0},
            {"is_tech_gtin", 0},
            {"identified_by", {{{"type", "gtin"}, {"value", BenchGtin(i).toStdString()}, {"level", "trade-unit"}}}},
            {"categories", {{{"cat_name", "Платья"}}}},
            {"good_attrs",
             {attr(3959, "6204"), attr(13933, "6204430000"), attr(12, "ПЛАТЬЕ"), attr(36, "КРАСНЫЙ"),
              attr(14013, "ЖЕНСКИЙ"), attr(35, std::to_string(40 + i % 12), "RU"), attr(2483, "ХЛОПОК 100%"),
              attr(13914, "ART-" + n, "Артикул"), attr(2630, "КИТАЙ"), attr(13836, "ТР ТС 017/2011")}}};
}

void MakeBatches()
{
    for (int first = 1; first <= g.cards; first += kBatch) {
        nlohmann::json result = nlohmann::json::array();
        QStringList gtins;
        for (int i = first; i < first + kBatch && i <= g.cards; ++i) {
            result.push_back(BenchCard(i));
            gtins << BenchGtin(i);
        }
        g.replies.push_back(QByteArray::fromStdString(nlohmann::json{{"result", result}}.dump()));
        g.urls << gtins.join(QLatin1Char(';'));
    }
    g.listed = StringTable(9, g.cards + 1);
    g.listed.SetRows(0, g.form->Descriptor().listColumns);
    for (int i = 1; i <= g.cards; ++i)
        g.listed.SetRows(i, {QString::number(i), BenchGtin(i), QStringLiteral("Платье"), QStringLiteral("Бренд"),
                             QStringLiteral("Опубликована"), QStringLiteral("Опубликована"), QString::number(i),
                             QStringLiteral("2026-01-02"), QStringLiteral("03:04:05")});
}

std::optional<double> ProgramDetails()
{
    QFile::remove(g.baseFile);
    StringTable copy(9, g.listed.RowCount());
    for (int r = 0; r < g.listed.RowCount(); ++r)
        copy.SetRows(r, g.listed.Rows(r));
    g.form->sgNK->SetTable(std::move(copy));
    g.form->CardTableMode = QStringLiteral("AL");
    g.next = 0;
    const std::optional<double> seconds = TimedRun([] { g.form->sbRekClick(); });
    QFile file(g.baseFile);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().count("\r\n") != g.cards + 1
        || g.form->CardTableMode != QLatin1String("TK")) {
        std::fprintf(stderr, "the base file does not hold every card\n");
        return std::nullopt;
    }
    return seconds;
}

QStringList CurlArgs(quint16 port, const QStringList &gtinLists)
{
    QStringList args{QStringLiteral("-sS"),      QStringLiteral("--fail"),
                     QStringLiteral("--cacert"), TestCa::Instance().CaPemPath(),
                     QStringLiteral("-H"),       QStringLiteral("Authorization: Bearer bench-token")};
    for (const QString &gtins : gtinLists)
        args << QStringLiteral("https://127.0.0.1:%1/v3/feed-product?gtins=%2").arg(port).arg(gtins);
    return args;
}

QString UrlFile()
{
    return g.home + QStringLiteral("/urls.txt");
}

// The loop the shell runs: one curl a batch, every reply into the one jq.
QString LoopScript(quint16 port)
{
    const QStringList curl = CurlArgs(port, {});
    return QStringLiteral("while read -r u; do ") + QString::fromStdString(CommandLine(g.curl, curl))
           + QStringLiteral(" \"$u\" || exit 1; done < ")
           + QString::fromStdString(ShellCommand({UrlFile().toStdString()}));
}

// The same twenty fields of every card, each as a JSON text, joined by ";".
QStringList JqArgs()
{
    return {
        QStringLiteral("-r"),
        QStringLiteral(
            ".result[] | (.good_attrs | map({key: (.attr_id | tostring), value: .}) | from_entries) as $a"
            " | [\"0\", (\"0\" + .identified_by[0].value), .good_name, .brand_name, ($a[\"12\"].attr_value // \"\"),"
            " ($a[\"13914\"].attr_value // \"\"), ($a[\"36\"].attr_value // \"\"),"
            " (($a[\"35\"].attr_value // \"\") + \" \" + ($a[\"35\"].attr_value_type // \"\")),"
            " ($a[\"14013\"].attr_value // \"\"), ($a[\"2483\"].attr_value // \"\"), \"\", \"\", \"\","
            " ($a[\"13933\"].attr_value // \"\"), ($a[\"3959\"].attr_value // \"\"), ($a[\"2630\"].attr_value // \"\"),"
            " \"CN\", \"7707083893\", .good_status, \"Единица товара\"] | map(@json) | join(\";\")")};
}

QString JqOut()
{
    return g.home + QStringLiteral("/jq.txt");
}

// The replies through jq into its file; `curl` is the process feeding it.
std::optional<double> IntoJq(QProcess &curl, const QString &program, const QStringList &args)
{
    QProcess jq;
    curl.setStandardOutputProcess(&jq);
    jq.setStandardOutputFile(JqOut(), QIODevice::Truncate);
    g.next = 0;
    const auto start = std::chrono::steady_clock::now();
    jq.start(g.jq, JqArgs());
    curl.start(program, args);
    const bool ok = curl.waitForFinished(-1) && jq.waitForFinished(-1) && curl.exitCode() == 0 && jq.exitCode() == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QFile out(JqOut());
    if (!ok || !out.open(QIODevice::ReadOnly) || out.readAll().count('\n') != g.cards) {
        std::fprintf(stderr, "curl | jq failed: %s %s\n", curl.readAllStandardError().constData(),
                     jq.readAllStandardError().constData());
        return std::nullopt;
    }
    return seconds;
}

std::optional<double> CurlLoopJq(quint16 port)
{
    QProcess loop;
    return IntoJq(loop, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), LoopScript(port)});
}

std::optional<double> OneCurlJq(quint16 port)
{
    QProcess curl;
    return IntoJq(curl, g.curl, CurlArgs(port, g.urls));
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-details-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    g.cards = BenchCount("KORVANA_BENCH_CODES", 10000);
    g.home = home.path();
    g.baseFile = home.filePath(QStringLiteral("Gtin_lp_") + kBenchInn + QStringLiteral(".txt"));
    g.curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    g.jq = QStandardPaths::findExecutable(QStringLiteral("jq"));

    KorvanaApplication app(argc, argv);
    BenchTlsServer server([](QByteArrayView) {
        const size_t i = g.next++;
        return BenchReply{"200 OK", "application/json;charset=UTF-8", g.replies[i % g.replies.size()]};
    });
    if (!server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("Catalogue"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    Markirovka->INN_CZ->setText(kBenchInn);
    CurrentToken = QStringLiteral("bench-token");
    g.form = nk::CardFormOfCaption(kClothingCaption);
    if (!g.form) {
        std::fprintf(stderr, "no clothing card form\n");
        return 1;
    }
    MakeBatches();
    if (g.curl.isEmpty() || g.jq.isEmpty()) {
        std::printf("curl or jq not found: the comparison is skipped\n");
        return 1;
    }
    const quint16 port = server.Port();
    QStringList urls;
    for (const QString &gtins : g.urls)
        urls << QStringLiteral("https://127.0.0.1:%1/v3/feed-product?gtins=%2").arg(port).arg(gtins);
    if (!WriteFile(UrlFile(), (urls.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())) {
        std::fprintf(stderr, "cannot write the addresses\n");
        return 1;
    }
    const PairedRuns paired =
        RunPaired("sbRekClick vs a curl a batch | jq", ProgramDetails, [port] { return CurlLoopJq(port); });
    const std::optional<double> oneCurl = OneCurlJq(port);
    std::printf("%d cards in %lld requests of %d; base file %.1f MB\n", g.cards, qlonglong(g.urls.size()), kBatch,
                double(QFileInfo(g.baseFile).size()) / 1e6);
    if (oneCurl)
        std::printf("one curl fetching every batch over its one process, into jq: %.0f ms\n", *oneCurl * 1e3);
    ReportGoal("РЕКВИЗИТЫ into the GTIN base file: sbRekClick vs a curl --cacert a batch | jq -r", paired, 1.0,
               "(" + LoopScript(port).toStdString() + ") | " + CommandLine(g.jq, JqArgs()) + " > "
                   + ShellCommand({JqOut().toStdString()}));

    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
