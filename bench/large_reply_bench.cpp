// Replies of about 50 MB of the four long lists: the catalogue's cards (`NkReadCards`), a page
// of the own card list (`NkReadProductList`), the unload results (`unload::ReadResults`) and the
// documents journal (`documents::ReadDocumentList`). Each reader takes the reply text as the
// program holds it; reported: its peak memory growth against the reply's size (goal: within 3x)
// and its time, next to nlohmann::json::parse of the same bytes, the two run alternately and
// each side's median taken. Last, the longest stall of the event loop's timers while the
// journal's reply is read as the window reads it.
//
// KORVANA_BENCH_MB sets another reply size, KORVANA_BENCH_RUNS another run count (default 5).
#include "catalogue/core/catalogue_readers.h"
#include "documents/core/journal_calls.h"
#include "info/core/unload_calls.h"
#include "platform/beside_loop.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The sum always has 13 digits for an int n, so one zero is put in front to reach the 14 of a
// GTIN: n = 5 gives "04600000000005". No check digit is worked out; the numbers only need to be
// distinct and of the right length.
std::string Gtin(int n)
{
    const std::string digits = std::to_string(4600000000000LL + n);
    return std::string(14 - digits.size(), '0') + digits;
}

// Each part is reduced by its own modulus, with days kept to 1..28 so that the date exists in
// every month. n = 100 gives "2025-05-17T04:40:14.100Z". Consecutive n are not consecutive times:
// n = 11 falls in December and n = 12 in January, so a record built from Stamp(n) and Stamp(n + 1)
// may hold its dates in reverse order.
std::string Stamp(int n)
{
    char text[40];
    std::snprintf(text, sizeof text, "2025-%02d-%02dT%02d:%02d:%02d.%03dZ", n % 12 + 1, n % 28 + 1, n % 24, n % 60,
                  (n / 7) % 60, n % 1000);
    return text;
}

// Elements as the services write them, `element(n)` each, until the reply holds `bytes`.
QByteArray ListReply(const std::string &head, const std::string &tail, qint64 bytes,
                     const std::function<Json(int)> &element)
{
    QByteArray reply = QByteArray::fromStdString(head);
    // The spare 4096 bytes leave room for the last element's overshoot and keep the appends from
    // reallocating a buffer of this size.
    reply.reserve(bytes + 4096);
    // The size is tested before an element is added, so the reply ends at or just past `bytes` and
    // no element is cut. A target no larger than the head gives an empty list.
    for (int n = 0; reply.size() < bytes; ++n) {
        if (n > 0)
            reply += ',';
        // dump() writes compact UTF-8 and leaves Cyrillic unescaped, so such letters count as two
        // bytes towards the target.
        reply += QByteArray::fromStdString(element(n).dump());
    }
    return reply + QByteArray::fromStdString(tail);
}

// The braces decide the JSON shape: a list of key and value pairs becomes an object, and one more
// pair of braces around it makes an array holding that object, as in identified_by and categories.
// An empty list needs Json::array(), since empty braces would not give an array.
Json Card(int n)
{
    Json attrs = Json::array();
    const char *names[] = {"Цвет", "Размер", "Состав", "Страна производства", "Пол", "Вид изделия", "Модель"};
    // The bound must match the seven names above. Odd attributes carry a unit and even ones an
    // empty string, so both cases occur within every card.
    for (int a = 0; a < 7; ++a)
        attrs.push_back({{"attr_id", 2478 + a},
                         {"attr_name", names[a]},
                         {"attr_value", "Значение " + std::to_string(n % 97 + a)},
                         {"attr_value_type", a % 2 ? "шт" : ""}});
    return {{"good_id", 100000 + n},
            {"identified_by", {{{"value", Gtin(n)}, {"type", "gtin"}, {"multiplier", 1}, {"level", "trade-unit"}}}},
            {"good_name", "Платье женское \"Лето\" артикул " + std::to_string(n)},
            {"is_kit", 0},
            {"is_set", 0},
            {"is_tech_gtin", 0},
            {"good_url", "https://example.invalid/goods/" + std::to_string(n)},
            {"good_img", "https://example.invalid/img/" + std::to_string(n) + ".jpg"},
            {"good_status", "published"},
            {"good_detailed_status", {"published"}},
            {"good_signed", true},
            {"good_mark_flag", true},
            {"good_turn_flag", true},
            {"producer_inn", "7701234567"},
            {"producer_name", "ООО \"Швейная фабрика\""},
            {"brand_name", "Весна"},
            {"create_date", Stamp(n)},
            {"first_sign_date", Stamp(n + 1)},
            {"update_date", Stamp(n + 2)},
            {"categories", {{{"cat_id", 30933}, {"cat_name", "Платья женские"}, {"cat_level", 4}}}},
            {"good_attrs", attrs},
            {"set_gtins", Json::array()}};
}

// A flatter record than Card, with the same GTIN and good_id for the same n. The day is n % 9 + 1,
// a single digit, because the zero before it is part of the literal: n = 17 gives 2025-03-09.
Json ListedCard(int n)
{
    return {{"tnved", "6204420000"},
            {"gtin", Gtin(n)},
            {"good_id", 100000 + n},
            {"good_name", "Платье женское \"Лето\" артикул " + std::to_string(n)},
            {"brand_name", "Весна"},
            {"good_status", "published"},
            {"good_detailed_status", {"published"}},
            {"producer_inn", "7701234567"},
            {"updated_date", "2025-03-0" + std::to_string(n % 9 + 1) + " 10:11:12"}};
}

// Adding n to 100000000000 keeps the last group of both ids at 12 digits, as a UUID needs.
// Availability and the error text vary independently: n = 50 is AVAILABLE and has no empty
// message, while n = 51 is NOT_AVAILABLE with an empty one.
Json UnloadResult(int n)
{
    return {{"id", "c0ffee00-0000-4000-8000-" + std::to_string(100000000000LL + n)},
            {"name", "VIOLATIONS"},
            {"available", n % 3 ? "AVAILABLE" : "NOT_AVAILABLE"},
            {"archiveSize", 1048576 + n},
            {"taskId", "deadbeef-0000-4000-8000-" + std::to_string(100000000000LL + n)},
            {"orgInn", "7701234567"},
            {"productGroupCode", 17},
            {"generationStartDate", Stamp(n)},
            {"generationEndDate", Stamp(n + 1)},
            {"fileDeleteDate", Stamp(n + 2)},
            {"errorMessage", n % 50 ? "" : "Превышено время формирования"}};
}

Json Document(int n)
{
    return {{"number", "b1d3c0de-0000-4000-8000-" + std::to_string(100000000000LL + n)},
            {"docDate", Stamp(n)},
            {"receivedAt", Stamp(n + 1)},
            {"type", n % 2 ? "LP_SHIP_GOODS" : "LK_RECEIPT"},
            {"status", "CHECKED_OK"},
            {"externalId", ""},
            {"senderInn", "7701234567"},
            {"senderName", "ООО \"Ромашка\""},
            {"receiverInn", "7707654321"},
            {"receiverName", "ООО \"Вега\""},
            {"invoiceNumber", std::to_string(n)},
            {"invoiceDate", "2025-03-01"},
            {"productGroup", "lp"},
            {"downloadStatus", "SUCCESS"},
            {"downloadDesc", "Документ загружен"},
            {"docErrors", Json::array()}};
}

struct Kind {
    const char *reader;
    // The UTF-8 reply. nlohmann parses it directly, while the reader gets a QString decoded from
    // it; its size is what memory growth is divided by.
    QByteArray bytes;
    std::function<size_t(const QString &)> read; // the rows it gives
};

// Each vector gets one entry per run, and the medians are taken from them; rows keeps the count of
// the last run.
struct Figures {
    std::vector<double> growthMb, seconds, parseGrowthMb, parseSeconds;
    size_t rows = 0;
};

// Takes a copy because sorting would reorder the caller's runs. An even count averages the middle
// two: 1, 2, 3, 10 gives 2.5. An empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Measures time and peak growth in one pass. The time spans the whole PeakGrowthMb call, so its
// own overhead falls on the reader and on the parse alike.
double Seconds(const std::function<void()> &work, double &growthMb)
{
    const auto start = std::chrono::steady_clock::now();
    growthMb = PeakGrowthMb(work);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The longest time the loop's timers waited while the journal's reply was read as the
// window reads it.
void ReportStall(const QString &reply)
{
    // Declared outside the lambda so that the rows can still be counted once the timed read is
    // over.
    documents::JournalPage page;
    qint64 total = 0;
    const qint64 longest = LongestTimerStallMs(
        [&] { page = ReadBesideLoop(reply.size(), [&] { return documents::ReadDocumentList(reply); }); }, &total);
    std::printf("documents journal of %lld rows read beside the event loop in %lld ms; longest stall of its "
                "timers %lld ms\n",
                static_cast<long long>(page.rows.size()), static_cast<long long>(total),
                static_cast<long long>(longest));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Widened before the shift, as an int would overflow from 2048 MB up. The default of 50 gives
    // 52428800 bytes.
    const qint64 bytes = qint64(BenchCount("KORVANA_BENCH_MB", 50)) << 20;
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    std::vector<Kind> kinds;
    kinds.push_back({"NkReadCards", ListReply("{\"result\":[", "]}", bytes, Card),
                     [](const QString &r) { return size_t(NkReadCards(r).cards.size()); }});
    kinds.push_back({"NkReadProductList",
                     ListReply("{\"result\":{\"total\":100000,\"goods\":[", "]}}", bytes, ListedCard),
                     [](const QString &r) { return size_t(NkReadProductList(r).goods.size()); }});
    kinds.push_back({"unload::ReadResults", ListReply("{\"list\":[", "],\"total\":1}", bytes, UnloadResult),
                     [](const QString &r) { return size_t(unload::ReadResults(r, true).listed()); }});
    // Must stay the last kind: the stall report below takes its reply from kinds.back().
    kinds.push_back({"documents::ReadDocumentList",
                     ListReply("{\"results\":[", "],\"nextPageToken\":\"p2\"}", bytes, Document),
                     [](const QString &r) { return size_t(documents::ReadDocumentList(r).rows.size()); }});

    bool met = true;
    for (Kind &kind : kinds) {
        // Decoded before any measurement, so the growth covers what the reader allocates and not
        // the text it is given.
        const QString text = QString::fromUtf8(kind.bytes);
        const double mb = double(kind.bytes.size()) / (1 << 20);
        Figures f;
        for (int run = 0; run < runs; ++run) {
            double growth = 0;
            f.seconds.push_back(Seconds([&] { f.rows = kind.read(text); }, growth));
            // Stored at once, because the parse below writes its own growth into the same
            // variable.
            f.growthMb.push_back(growth);
            f.parseSeconds.push_back(Seconds(
                [&] {
                    // Destroyed inside the lambda, so the parse time includes freeing the tree,
                    // just as the reader's time includes freeing its result.
                    const nlohmann::json json =
                        nlohmann::json::parse(kind.bytes.constData(), kind.bytes.constData() + kind.bytes.size());
                    benchmark::DoNotOptimize(json.size());
                },
                growth));
            f.parseGrowthMb.push_back(growth);
        }
        const double growth = Median(f.growthMb), parseGrowth = Median(f.parseGrowthMb);
        const double ratio = growth / mb;
        // One reader above the limit keeps this false for the rest of the loop. Exactly 3.0 still
        // passes, such as 150 MB of growth for a 50 MB reply.
        met = met && ratio <= 3.0;
        std::printf("%s: reply of %.1f MB, %zu rows; peak growth %.0f MB = %.2fx the reply (goal <= 3x): %s; "
                    "nlohmann::json::parse %.0f MB = %.2fx; time %.0f ms, parse %.0f ms, ratio %.2f (medians of %d)\n",
                    kind.reader, mb, f.rows, growth, ratio, ratio <= 3.0 ? "met" : "NOT met", parseGrowth,
                    parseGrowth / mb, Median(f.seconds) * 1e3, Median(f.parseSeconds) * 1e3,
                    Median(f.seconds) / Median(f.parseSeconds), runs);
    }
    // Decoded anew, since the loop's text is gone by now. This needs the application object made
    // at the start of main, and its figures do not affect the memory verdict.
    ReportStall(QString::fromUtf8(kinds.back().bytes));
    std::printf("memory of every reader within 3x of its reply: %s\n", met ? "met" : "NOT met");
    return 0;
}
