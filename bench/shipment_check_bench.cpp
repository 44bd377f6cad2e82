// The code check before a УПД to the marketplace for 100 000 codes: the local checks, 100
// requests of 1 000 codes to cises/info of a True API on 127.0.0.1 over HTTPS, each reply read,
// matched to its rows and marked, the status and owner steps. Reported: codes per second and
// the share of the time outside the network exchange (the same 100 requests sent alone).
//
// Apart: one reply of 1 000 items read, matched and written into a table of 1 000 rows, next to
// nlohmann::json::parse of the same reply alone, run alternately (30 pairs, or KORVANA_BENCH_RUNS
// when more). Goal: the median paired ratio within 2x.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/core/shipment_checks.h"
#include "documents/shipment_page.h"
#include "platform/dialogs.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "bench_document.h"
#include "bench_server.h"

namespace {

const QString kInfoPath = QStringLiteral("/api/v3/true-api/cises/info");
const char kOwnerInn[] = "7707654321";

QByteArray CodeOf(int n)
{
    return "0104600000000017215" + QByteArray::number(100000000000LL + n);
}

// The item the national system writes for a code of the participant in circulation.
nlohmann::ordered_json ItemOf(const std::string &code)
{
    return {{"cisInfo",
             {{"requestedCis", code},
              {"cis", code},
              {"gtin", code.substr(2, 14)},
              {"productName", "Платье женское \"Весна\", размер 44, хлопок 100%"},
              {"brand", "Весна"},
              {"status", "INTRODUCED"},
              {"statusEx", "EMPTY"},
              {"productGroup", "lp"},
              {"tnVedEaes", "6204420000"},
              {"packageType", "UNIT"},
              {"producerName", "ООО \"Швейная фабрика\""},
              {"producerInn", "7701234567"},
              {"ownerName", "ООО \"Ромашка\""},
              {"ownerInn", kOwnerInn},
              {"emissionDate", "2024-03-05T10:11:12.000Z"},
              {"emissionType", "LOCAL"},
              {"turnoverType", "SELLING"},
              {"introducedDate", "2024-03-07T09:30:00.000Z"},
              {"markWithdraw", false},
              {"generalPackageType", "UNIT"}}}};
}

// cises/info answering every posted code.
QByteArray ReplyTo(QByteArrayView body)
{
    const nlohmann::json codes =
        nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    if (codes.is_array())
        for (const nlohmann::json &code : codes)
            if (code.is_string())
                items.push_back(ItemOf(code.get<std::string>()));
    return QByteArray::fromStdString(items.dump());
}

struct Setup {
    int codes = 0;
    BenchDialogs *dialogs = nullptr;
    QStringList bodies;    // the batches as the check sends them
    QByteArray blockReply; // the reply to the first
} g;

struct Figures {
    double check = 0, exchange = 0;
} g_figures;

StringTable TableOfCodes(int count)
{
    StringTable table(3, count);
    for (int r = 0; r < count; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        const QByteArray code = CodeOf(r);
        const QByteArrayView cells[] = {number, code};
        table.SetRowUtf8(r, cells, 2);
    }
    return table;
}

// The table as the marketplace act leaves it, widened as the shipment widens it.
void FillTable()
{
    Markirovka->Codes().Clear();
    Markirovka->sgKod->SetTable(TableOfCodes(g.codes));
    Markirovka->sgKod->SetColCount(documents::kShipColumns);
    Markirovka->sgKodZ->SetColCount(documents::kShipColumns);
    Markirovka->EnableButton();
    Markirovka->GoodToken();
}

void BM_ShipmentCheck(benchmark::State &state)
{
    RunTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        FillTable();
        g.dialogs->shown = 0;
        state.ResumeTiming();
        const auto start = times.Start();
        const bool ok = Markirovka->tsShipment->CheckCodesForShipment();
        times.Stop(start);
        if (!ok || g.dialogs->shown || Markirovka->sgKod->Cells(3, g.codes - 1) != QStringLiteral("В ОБОРОТЕ")) {
            state.SkipWithError("the check did not pass every code");
            return;
        }
    }
    g_figures.check = times.Median();
    state.counters["codes/s"] = benchmark::Counter(double(g.codes), benchmark::Counter::kIsIterationInvariantRate);
}

// The network exchange alone: the same requests, no reading.
void BM_ExchangeAlone(benchmark::State &state)
{
    RunTimes times;
    for (auto _ : state) {
        const auto start = times.Start();
        for (const QString &body : g.bodies) {
            WebRequest r = TrueApiRequest(QStringLiteral("POST"), kInfoPath);
            r.body = body.toUtf8();
            if (SendRequest(r).status != 200) {
                state.SkipWithError("no 200");
                return;
            }
        }
        times.Stop(start);
    }
    g_figures.exchange = times.Median();
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One reply of 1 000 items as the window has it: read, matched and written into 1 000 rows.
std::optional<double> ApplyReply(const QString &reply)
{
    StringTable table = TableOfCodes(1000);
    table.SetColCount(documents::kShipColumns);
    const documents::CodeFirstRows firstRows = documents::FirstRowsOfCodes(table);
    const auto start = std::chrono::steady_clock::now();
    const bool applied = documents::ApplyCodeInfoReply(reply, table, firstRows);
    const double seconds = Since(start);
    if (!applied || table.Cells(documents::kShipOwnerInnColumn, 999) != QLatin1String(kOwnerInn)) {
        std::fprintf(stderr, "not every row was written\n");
        return std::nullopt;
    }
    return seconds;
}

std::optional<double> NlohmannParse()
{
    return TimedRun([] {
        const nlohmann::json json =
            nlohmann::json::parse(g.blockReply.constData(), g.blockReply.constData() + g.blockReply.size());
        benchmark::DoNotOptimize(json.size());
    });
}

BENCHMARK(BM_ShipmentCheck)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExchangeAlone)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-ship-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    g.codes = BenchCodeCount();

    KorvanaApplication app(argc, argv);
    BenchTlsServer server([](QByteArrayView body) {
        return BenchReply{"200 OK", "application/json;charset=UTF-8", ReplyTo(body)};
    });
    if (!server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    CurrentToken = QStringLiteral("bench-token");
    // A group whose codes must be the participant's own: the owner step runs.
    ProductGroup = QStringLiteral("lp");
    Markirovka->INN_CZ->setText(QString::fromLatin1(kOwnerInn));
    g.dialogs = &dialogs;

    FillTable();
    {
        StringTable table = TableOfCodes(g.codes);
        documents::MarkLocalFaults(table, documents::FirstRowsOfCodes(table));
        g.bodies = documents::ShipmentBatches(table);
    }
    {
        WebRequest r = TrueApiRequest(QStringLiteral("POST"), kInfoPath);
        r.body = g.bodies.value(0).toUtf8();
        g.blockReply = SendRequest(r).body; // also loads the CA list and the TLS library once
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_figures.check > 0 && g_figures.exchange > 0) {
        const double outside = std::max(0.0, g_figures.check - g_figures.exchange);
        std::printf("shipment check of %d codes in %lld requests: %.0f ms, %.0f codes/s; the requests alone %.0f ms; "
                    "outside the network exchange (local checks, reading, marks, grid) %.0f ms = %.0f%% of the check\n",
                    g.codes, static_cast<long long>(g.bodies.size()), g_figures.check * 1e3, g.codes / g_figures.check,
                    g_figures.exchange * 1e3, outside * 1e3, 100 * outside / g_figures.check);
    }
    const QString reply = QString::fromUtf8(g.blockReply);
    const PairedRuns paired = RunPaired(
        "apply reply vs parse", [&] { return ApplyReply(reply); }, NlohmannParse, 30);
    ReportGoal(QStringLiteral("one reply of 1 000 items (%1 KB): ApplyCodeInfoReply (read, matched, marked) vs "
                              "nlohmann::json::parse")
                   .arg(double(g.blockReply.size()) / 1e3, 0, 'f', 0)
                   .toStdString(),
               paired, 2.0, "nlohmann::json::parse of the same reply in this process");

    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
