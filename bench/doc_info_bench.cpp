// The document window rendering a shipment (LP_SHIP_GOODS) of 100 000 products from its
// document-information reply file: read, parse, header and code grid. Next to `jq -r` taking the
// same codes out of the same file (run from here). Each side the best of five runs
// (KORVANA_BENCH_RUNS). Goal: within 1x of jq. KORVANA_BENCH_PRODUCTS sets another count.
#include "info/doc_info_texts.h"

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

struct Figures {
    double oursSeconds = 0;
    double jqSeconds = 0;
    int rows = 0;
    qsizetype jqLines = 0;
    qint64 bytes = 0;
};
Figures g_figures;

void Keep(double &best, double seconds)
{
    if (best == 0 || seconds < best)
        best = seconds;
}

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
    nlohmann::ordered_json &list = body["products"] = nlohmann::ordered_json::array();
    char code[64];
    for (int i = 0; i < products; ++i) {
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

void BM_RenderShipment(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        QFile file(g_file);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no file");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        const info::DocInfoView view =
            info::RenderDocInfo(text, {QStringLiteral("shoes"), QStringLiteral("7701234567")});
        const auto end = Clock::now();
        benchmark::DoNotOptimize(view.grid.RowCount());
        Keep(g_figures.oursSeconds, std::chrono::duration<double>(end - start).count());
        g_figures.rows = view.grid.RowCount() - 1;
    }
}

void BM_JqCodes(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess jq;
        const auto start = Clock::now();
        jq.start(QStringLiteral("/usr/bin/jq"),
                 {QStringLiteral("-r"), QStringLiteral(".[0].body | fromjson | .products[].uit_code"), g_file});
        const bool ok = jq.waitForFinished(-1) && jq.exitStatus() == QProcess::NormalExit && jq.exitCode() == 0;
        const QByteArray out = jq.readAllStandardOutput();
        const auto end = Clock::now();
        if (!ok) {
            state.SkipWithError("jq failed (package jq)");
            return;
        }
        Keep(g_figures.jqSeconds, std::chrono::duration<double>(end - start).count());
        g_figures.jqLines = out.count('\n');
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_products = BenchCount("KORVANA_BENCH_PRODUCTS", 100000);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_file = dir.filePath(QStringLiteral("doc_info.json"));
    {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const std::string reply = Reply(g_products);
        g_figures.bytes = file.write(reply.data(), qint64(reply.size()));
    }

    benchmark::RegisterBenchmark("RenderShipment", BM_RenderShipment)
        ->Iterations(runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("JqCodes", BM_JqCodes)->Iterations(runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_figures.oursSeconds > 0 && g_figures.jqSeconds > 0) {
        const double ratio = g_figures.oursSeconds / g_figures.jqSeconds;
        std::printf("Shipment reply of %.1f MB: %d rows rendered in %.0f ms; jq -r %lld codes in %.0f ms; "
                    "%.2fx of jq (goal within 1x): %s\n",
                    double(g_figures.bytes) / (1 << 20), g_figures.rows, g_figures.oursSeconds * 1e3,
                    static_cast<long long>(g_figures.jqLines), g_figures.jqSeconds * 1e3, ratio,
                    ratio <= 1.0 ? "met" : "NOT met");
    }
    return 0;
}
