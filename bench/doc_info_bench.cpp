// The document window rendering a shipment (LP_SHIP_GOODS) of 100 000 products from its
// document-information reply file: read, parse, header and code grid. Next to `jq -r` taking the
// same codes out of the same file (run from here). The two run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 1x of jq.
// KORVANA_BENCH_PRODUCTS sets another count.
#include "info/core/doc_info_texts.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

QString g_file;
int g_products = 0;

// Each successful run overwrites rows and jqLines, so main sees the counts of the last one; bytes
// is set once, when the reply file is written.
struct Figures {
    int rows = 0;
    qsizetype jqLines = 0;
    qint64 bytes = 0;
};
Figures g_figures;

// The reply as the national system sends it: an array of one document whose body is the document's JSON as text.
std::string Reply(int products)
{
    nlohmann::ordered_json body = {{"document_num", "UPD-100000"},
                                   {"document_date", "2024-03-05"},
                                   {"transfer_date", "2024-03-05"},
                                   {"seller_inn", "7701234567"},
                                   {"buyer_inn", "7709876543"},
                                   {"withdrawal_from_turnover", false},
                                   {"sale", true}};
    // A reference into body, which must not gain another key while list is in use: ordered_json
    // keeps an object's members in a vector, and growing it could move the array away.
    nlohmann::ordered_json &list = body["products"] = nlohmann::ordered_json::array();
    char code[64];
    for (int i = 0; i < products; ++i) {
        // For i = 12345 the parts are 0104601234562345, 321, 0012345, the GS and 93ab45: 33
        // characters, within the buffer. The counter after 321 keeps the codes distinct when i %
        // 10000 starts again. The literal is split after \x1d because a hex escape takes in all
        // hex digits that follow it, so 93ab would become part of it.
        std::snprintf(code, sizeof code,
                      "010460123456%04d321%07d\x1d"
                      "93ab%02d",
                      i % 10000, i, i % 100);
        list.push_back({{"uit_code", code},
                        {"product_description", "Ботинки мужские кожаные, размер " + std::to_string(36 + i % 10)},
                        {"product_cost", 250000 + i % 1000},
                        {"product_tax", 45000},
                        {"vat_rate", "22"}});
    }
    // The body goes in as a string, so its JSON is escaped a second time and a reader has to parse
    // twice: the array first, then the text of body. That is why the jq filter needs fromjson.
    const nlohmann::ordered_json reply = nlohmann::ordered_json::array({{
        {"number", "8e0d1c2b-3a49-4f5e-8d7c-6b5a49382716"},
        {"docDate", "2024-03-05T10:15:30.123Z"},
        {"type", "LP_SHIP_GOODS"},
        {"status", "CHECKED_OK"},
        {"downloadStatus", "CHECKED_OK"},
        {"downloadDesc", ""},
        {"senderInn", "7701234567"},
        {"receiverInn", "7709876543"},
        {"errors", nlohmann::ordered_json::array()},
        {"body", body.dump()},
    }});
    return reply.dump();
}

std::optional<double> RenderShipment()
{
    // The clock starts before the file is opened, so reading and UTF-8 decoding count along with
    // parsing and rendering, just as jq's time includes its own reading.
    const auto start = Clock::now();
    QFile file(g_file);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    const info::DocInfoView view = info::RenderDocInfo(text, {QStringLiteral("shoes"), QStringLiteral("7701234567")});
    const auto end = Clock::now();
    benchmark::DoNotOptimize(view.grid.RowCount());
    g_figures.rows = view.grid.RowCount() - 1;
    return std::chrono::duration<double>(end - start).count();
}

QStringList JqArgs()
{
    return {QStringLiteral("-r"), QStringLiteral(".[0].body | fromjson | .products[].uit_code"), g_file};
}

std::optional<double> JqCodes()
{
    QProcess jq;
    const auto start = Clock::now();
    jq.start(QStringLiteral("/usr/bin/jq"), JqArgs());
    // waitForFinished also returns false when jq could not be started, so a missing program and a
    // bad exit code end in the same branch. The -1 sets no time limit.
    const bool ok = jq.waitForFinished(-1) && jq.exitStatus() == QProcess::NormalExit && jq.exitCode() == 0;
    const QByteArray out = jq.readAllStandardOutput();
    const auto end = Clock::now();
    if (!ok) {
        std::fprintf(stderr, "jq failed (package jq)\n");
        return std::nullopt;
    }
    // With -r jq ends each code with a newline and the codes hold none themselves, so newlines
    // count codes.
    g_figures.jqLines = out.count('\n');
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_products = BenchCount("KORVANA_BENCH_PRODUCTS", 100000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_file = dir.filePath(QStringLiteral("doc_info.json"));
    {
        // The block's end closes the file and so flushes it before either side opens it by its
        // path.
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const std::string reply = Reply(g_products);
        g_figures.bytes = file.write(reply.data(), qint64(reply.size()));
    }

    const PairedRuns paired = RunPaired("RenderDocInfo vs jq -r", RenderShipment, JqCodes, runs);
    ReportGoal(QStringLiteral("Shipment reply of %1 MB: %2 rows rendered vs jq -r %3 codes")
                   .arg(double(g_figures.bytes) / (1 << 20), 0, 'f', 1)
                   .arg(g_figures.rows)
                   .arg(static_cast<long long>(g_figures.jqLines))
                   .toStdString(),
               paired, 1.0, CommandLine(QStringLiteral("/usr/bin/jq"), JqArgs()));
    // The exit code also depends on both sides having found the same number of products; the codes
    // themselves are not compared. The grid's header row is already taken off rows, so 100 001
    // grid rows match 100 000 lines of jq.
    return paired.ok && g_figures.rows == g_figures.jqLines ? 0 : 1;
}
