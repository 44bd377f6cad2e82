// The status check of the code table ("Проверить статус кодов") for 100 000 codes: 100
// blocks of 1 000 codes POSTed to cises/info of a True API on 127.0.0.1 over HTTPS, each
// reply read, matched to its rows and written into the code grid. Reported: codes per
// second and the share of the time spent outside the network exchange (the same 100
// requests sent alone are the exchange).
//
// The micro benchmark reads one reply of 1 000 items, matches it and fills 1 000 rows of a
// table, next to nlohmann::json::parse of the same reply alone, the two run alternately (30 pairs,
// or KORVANA_BENCH_RUNS when more). Goal: the median paired ratio within 2x.
//
// Last, the longest stall of the window thread while a 50 MB reply is read.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "platform/dialogs.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "bench_document.h"
#include "bench_server.h"

namespace {

const QString kInfoPath = QStringLiteral("/api/v3/true-api/cises/info");

QByteArray CodeOf(int n)
{
    return "0104600000000017215" + QByteArray::number(100000000000LL + n);
}

// One item of the reply as the national system writes it for a code in circulation.
QByteArray ItemOf(const QByteArray &code, int n)
{
    nlohmann::ordered_json info = {
        {"requestedCis", code.toStdString()},
        {"cis", code.toStdString()},
        {"gtin", "04600000000017"},
        {"productName", "Биологически активная добавка \"Витамин С\" 500 мг, таблетки №" + std::to_string(n % 90 + 10)},
        {"brand", "Здоровье"},
        {"status", n % 7 ? "INTRODUCED" : "APPLIED"},
        {"statusEx", "EMPTY"},
        {"productGroup", "bio"},
        {"tnVedEaes", "2106909200"},
        {"packageType", "UNIT"},
        {"producerName", "ООО \"Фабрика добавок\""},
        {"producerInn", "7701234567"},
        {"ownerName", "ООО \"Ромашка\""},
        {"ownerInn", "7707654321"},
        {"emissionDate", "2024-03-05T10:11:12.000Z"},
        {"emissionType", "LOCAL"},
        {"turnoverType", "SELLING"},
        {"producedDate", "2024-03-01T00:00:00.000Z"},
        {"applicationDate", "2024-03-06T08:00:00.000Z"},
        {"introducedDate", "2024-03-07T09:30:00.000Z"},
        {"expirationDate", "2026-03-01T00:00:00.000Z"},
        {"certDoc",
         {{{"type", "CONFORMITY_DECLARATION"},
           {"number", "ЕАЭС N RU Д-RU.РА01.В.12345/24"},
           {"date", "2024-01-10T00:00:00.000Z"}}}},
        {"markWithdraw", false},
        {"generalPackageType", "UNIT"},
    };
    if (n % 50 == 0)
        info["parent"] = "00046000000000" + std::to_string(100000 + n);
    return QByteArray::fromStdString(nlohmann::ordered_json{{"cisInfo", info}}.dump());
}

// The True API's cises/info on 127.0.0.1: every posted code it knows is answered
// with its item, in the order posted.
class InfoServer
{
public:
    explicit InfoServer(const QHash<QByteArray, QByteArray> &items) : m_items(items) { }

    bool Start(const TestCertificate &certificate) { return m_server.Start(certificate); }
    quint16 Port() const { return m_server.Port(); }
    // A reply of its own for the next request (then the items again).
    void ReplyOnce(const QByteArray &body)
    {
        QMutexLocker lock(&m_mutex);
        m_once = body;
    }
    qint64 LastReplySize() const { return m_lastReply; }

private:
    QByteArray Reply(QByteArrayView body)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_once.isEmpty())
                return std::exchange(m_once, QByteArray());
        }
        QByteArray reply = "[";
        const nlohmann::json codes =
            nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        if (codes.is_array())
            for (const nlohmann::json &code : codes) {
                const std::string &text = code.get_ref<const std::string &>();
                const auto it = m_items.constFind(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
                if (it == m_items.cend())
                    continue;
                if (reply.size() > 1)
                    reply += ',';
                reply += *it;
            }
        return reply + "]";
    }

    const QHash<QByteArray, QByteArray> &m_items;
    QMutex m_mutex;
    QByteArray m_once;
    std::atomic<qint64> m_lastReply{0};
    // Last, so it stops before what it reads goes.
    BenchTlsServer m_server{[this](QByteArrayView body) {
        QByteArray reply = Reply(body);
        m_lastReply = reply.size();
        return BenchReply{"200 OK", "application/json;charset=UTF-8", std::move(reply)};
    }};
};

struct Setup {
    int codes = 0;
    QHash<QByteArray, QByteArray> items;
    InfoServer *server = nullptr;
    BenchDialogs *dialogs = nullptr;
    QList<QByteArray> bodies; // the blocks as the check sends them
    QByteArray blockReply;    // the reply to the first block
};
Setup g;

struct Figures {
    double check = 0, exchange = 0, fit = 0;
} g_figures;

// The code table as an import leaves it.
void FillTable()
{
    StringTable table(3, g.codes);
    for (int r = 0; r < g.codes; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        const QByteArray code = CodeOf(r);
        const QByteArray tail = QByteArray(1, '\x1d') + "93" + QByteArray::number(1000 + r % 9000);
        const QByteArrayView cells[] = {number, code, tail};
        table.SetRowUtf8(r, cells, 3);
    }
    Markirovka->Codes().Clear();
    Markirovka->sgKod->SetTable(std::move(table));
    Markirovka->Codes().CorrektColumn();
    Markirovka->EnableButton();
    Markirovka->GoodToken();
}

void BM_StatusCheck(benchmark::State &state)
{
    RunTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        FillTable();
        g.dialogs->shown = 0;
        state.ResumeTiming();
        const auto start = times.Start();
        Markirovka->Codes().btnCheckClick();
        times.Stop(start);
        if (g.dialogs->shown || Markirovka->sgKod->Cells(3, g.codes - 1) != QStringLiteral("В ОБОРОТЕ")) {
            state.SkipWithError("the check did not complete");
            return;
        }
    }
    g_figures.check = times.Median();
    // The check ends by fitting the 23 columns to their texts twice.
    const auto fitStart = std::chrono::steady_clock::now();
    Markirovka->Codes().CorrektColumn();
    g_figures.fit = std::chrono::duration<double>(std::chrono::steady_clock::now() - fitStart).count();
    state.counters["codes/s"] = benchmark::Counter(double(g.codes), benchmark::Counter::kIsIterationInvariantRate);
}

// The network exchange alone: the same requests, no reading.
void BM_ExchangeAlone(benchmark::State &state)
{
    RunTimes times;
    for (auto _ : state) {
        const auto start = times.Start();
        for (const QByteArray &body : g.bodies) {
            WebRequest r = TrueApiRequest(QStringLiteral("POST"), kInfoPath);
            r.body = body;
            if (SendRequest(r).status != 200) {
                state.SkipWithError("no 200");
                return;
            }
        }
        times.Stop(start);
    }
    g_figures.exchange = times.Median();
}

// One reply of 1 000 items: parse, match and fill 1 000 rows.
std::optional<double> ReadMatchFill(const CisBlock &block)
{
    StringTable table(3, 1000);
    for (int r = 0; r < 1000; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        const QByteArray code = CodeOf(r);
        const QByteArrayView cells[] = {number, code, QByteArrayView()};
        table.SetRowUtf8(r, cells, 3);
    }
    const auto start = std::chrono::steady_clock::now();
    const CisReplyRows read = ReadCisInfoReply(g.blockReply, block.rowOf, CisLayout::Status);
    table.SetColCount(kCisColumns);
    WriteCisRows(table, read.rows);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (read.rows.size() != 1000) {
        std::fprintf(stderr, "not every row matched\n");
        return std::nullopt;
    }
    benchmark::DoNotOptimize(table.RowCount());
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

BENCHMARK(BM_StatusCheck)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExchangeAlone)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest time the window thread went without its timers while the check of two
// codes read a reply of `bytes`: the reply is read beside it.
void ReportLargeReplyStall(qint64 bytes)
{
    FillTable();
    QByteArray reply = "[" + g.items.value(CodeOf(0)) + ",{\"cisInfo\":{\"requestedCis\":\"" + CodeOf(1)
                       + "\",\"status\":\"INTRODUCED\",\"child\":[";
    const QByteArray child = "\"" + CodeOf(0) + "\",";
    reply.reserve(bytes + 64);
    while (reply.size() < bytes)
        reply += child;
    reply.chop(1);
    reply += "]}}]";

    g.server->ReplyOnce(reply);
    int outCode = 0;
    qint64 total = 0;
    const qint64 longest =
        LongestTimerStallMs([&] { InfoRangeCISTrueApi(Markirovka->sgKod, Markirovka->sgKodZ, 0, 1, outCode); }, &total);

    QElapsedTimer parse;
    parse.start();
    {
        const nlohmann::json json = nlohmann::json::parse(reply.constData(), reply.constData() + reply.size());
    }
    const qint64 parseMs = parse.elapsed();
    std::printf("reply of %.0f MB (status %d): request and reading %lld ms, nlohmann::json::parse alone %lld ms; "
                "longest stall of the window thread's timers %lld ms\n",
                double(reply.size()) / 1e6, outCode, static_cast<long long>(total), static_cast<long long>(parseMs),
                static_cast<long long>(longest));
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-cis-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    g.codes = BenchCodeCount();
    for (int n = 0; n < g.codes; ++n)
        g.items.insert(CodeOf(n), ItemOf(CodeOf(n), n));

    KorvanaApplication app(argc, argv);
    InfoServer server(g.items);
    if (!server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    BenchDialogs dialogs;
    dialogs.messageBoxAnswer = mrNo;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    CurrentToken = QStringLiteral("bench-token");
    g.server = &server;
    g.dialogs = &dialogs;

    FillTable();
    for (int first = 0; first < g.codes; first += 1000)
        g.bodies << CisBlockOfRows(Markirovka->sgKod->Table(), first, first + 999, true).body;
    {
        WebRequest r = TrueApiRequest(QStringLiteral("POST"), kInfoPath);
        r.body = g.bodies.value(0);
        g.blockReply = SendRequest(r).body; // also loads the CA list and the TLS library once
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_figures.check > 0 && g_figures.exchange > 0) {
        const double outside = std::max(0.0, g_figures.check - g_figures.exchange);
        std::printf("status check of %d codes in %lld blocks: %.0f ms, %.0f codes/s; the %lld requests alone %.0f ms; "
                    "outside the network exchange (reading, matching, grid) %.0f ms = %.0f%% of the check, of which "
                    "the two fittings of the 23 columns at its end %.0f ms\n",
                    g.codes, static_cast<long long>(g.bodies.size()), g_figures.check * 1e3, g.codes / g_figures.check,
                    static_cast<long long>(g.bodies.size()), g_figures.exchange * 1e3, outside * 1e3,
                    100 * outside / g_figures.check, 2 * g_figures.fit * 1e3);
    }
    const CisBlock block = CisBlockOfRows(Markirovka->sgKod->Table(), 0, 999, true);
    const PairedRuns paired = RunPaired(
        "read, match and fill vs parse", [&] { return ReadMatchFill(block); }, NlohmannParse, 30);
    ReportGoal(QStringLiteral("one reply of 1 000 items (%1 KB; read, matched, 1 000 rows filled): "
                              "ReadCisInfoReply+WriteCisRows vs nlohmann::json::parse")
                   .arg(double(g.blockReply.size()) / 1e3, 0, 'f', 0)
                   .toStdString(),
               paired, 2.0, "nlohmann::json::parse of the same reply in this process");
    ReportLargeReplyStall(qint64(50) << 20);

    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
