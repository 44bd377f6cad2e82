// Loading a million marking codes into the code table: StringGrid against a QTableWidget
// with an item per cell. Goal: StringGrid needs at least 5x less time (the median paired
// ratio of the two loads run alternately, KORVANA_BENCH_RUNS pairs, at least 5) and 5x less
// memory.
// Beside them the code table's rows alone, a StringTable with no view: filled, sorted by
// the code as a title click sorts, then shown in a StringGrid with one reset.
//
// Memory is the heap in use (mallinfo2: uordblks + hblkhd) above the level before the
// load: "heap_MB" what the loaded grid keeps, "peak_MB" the highest level seen while
// loading (sampled every 16384 rows and at the end). Heap in use, unlike VmHWM, is not
// spoiled by what an earlier run freed, so both grids are measured in one process.
//
// KORVANA_BENCH_ROWS sets another row count (default 1000000).
#include "core/string_table.h"
#include "widgets/string_grid.h"

#include "bench_support.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kGs = '\x1d';

// Codes as the order station writes them (the shapes of tools/gen-codes --kind mix):
// even lines 01 GTIN 21 serial(13) GS 91 key(4) GS 92 signature(44), odd lines
// 01 GTIN 21 serial(13) GS 93 key(4); 50 GTINs with valid check digits.
class CodeLines
{
public:
    explicit CodeLines(int count)
    {
        static const char kSerial[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"%&'*+-./_,:;=<>?";
        static const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::mt19937 rnd(1);
        auto pick = [&rnd](const char *alphabet, size_t size) {
            return alphabet[std::uniform_int_distribution<size_t>(0, size - 1)(rnd)];
        };
        std::vector<std::string> gtins;
        for (int i = 0; i < 50; ++i) {
            std::string body = "0460";
            for (int d = 0; d < 9; ++d)
                body += pick("0123456789", 10);
            int sum = 0;
            for (size_t k = 0; k < body.size(); ++k)
                sum += (body[body.size() - 1 - k] - '0') * (k % 2 == 0 ? 3 : 1);
            gtins.push_back(body + char('0' + (10 - sum % 10) % 10));
        }
        m_text.reserve(size_t(count) * 70);
        m_starts.reserve(size_t(count) + 1);
        for (int j = 0; j < count; ++j) {
            m_starts.push_back(uint32_t(m_text.size()));
            m_text += "01" + gtins[size_t(j) % gtins.size()] + "21";
            for (int k = 0; k < 13; ++k)
                m_text += pick(kSerial, sizeof kSerial - 1);
            if (j % 2) {
                m_text += kGs;
                m_text += "93";
                for (int k = 0; k < 4; ++k)
                    m_text += pick(kBase64, 64);
            } else {
                m_text += kGs;
                m_text += "91";
                for (int k = 0; k < 4; ++k)
                    m_text += pick("0123456789ABCDEF", 16);
                m_text += kGs;
                m_text += "92";
                for (int k = 0; k < 44; ++k)
                    m_text += pick(kBase64, 64);
            }
        }
        m_starts.push_back(uint32_t(m_text.size()));
    }

    int Count() const { return int(m_starts.size()) - 1; }
    // Column 1: the code up to the first GS; column 2: GS and the tail.
    QString Code(int i) const { return QString::fromLatin1(Line(i).substr(0, Split(i))); }
    QString Tail(int i) const { return QString::fromLatin1(Line(i).substr(Split(i))); }

private:
    std::string_view Line(int i) const
    {
        return std::string_view(m_text).substr(m_starts[size_t(i)], m_starts[size_t(i) + 1] - m_starts[size_t(i)]);
    }
    size_t Split(int i) const
    {
        const size_t gs = Line(i).find(kGs);
        return gs == std::string_view::npos ? Line(i).size() : gs;
    }

    std::string m_text;
    std::vector<uint32_t> m_starts;
};

const CodeLines *g_codes = nullptr;

// The heap and the large blocks that tables map themselves.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + string_table_detail::LargeBytesInUse();
}

class HeapPeak
{
public:
    HeapPeak() : m_base(HeapInUse()), m_peak(m_base) { }
    void Sample() { m_peak = std::max(m_peak, HeapInUse()); }
    size_t Peak() const { return m_peak - m_base; }
    size_t Now() const { return HeapInUse() - m_base; }

private:
    size_t m_base;
    size_t m_peak;
};

struct LoadResult {
    double seconds = 0;
    double heapBytes = 0;
    double peakBytes = 0;
};
LoadResult g_grid, g_widget;

struct TableResult {
    double fillSeconds = 0;
    double sortSeconds = 0;
    double showSeconds = 0;
    double heapBytes = 0;
    double peakBytes = 0;
};
TableResult g_table;

constexpr int kSampleEvery = 16384;

// As the program fills the code table: count first, then the cells row by row, in one batch.
void LoadStringGrid(StringGrid &grid, const CodeLines &codes, HeapPeak &heap)
{
    const int n = codes.Count();
    grid.BeginUpdate();
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(3);
    grid.ReserveRows(n);
    grid.SetRowCount(n);
    for (int i = 0; i < n; ++i) {
        grid.SetCells(0, i, QString::number(i + 1));
        grid.SetCells(1, i, codes.Code(i));
        grid.SetCells(2, i, codes.Tail(i));
        if (i % kSampleEvery == 0)
            heap.Sample();
    }
    grid.EndUpdate();
    heap.Sample();
}

void LoadTableWidget(QTableWidget &table, const CodeLines &codes, HeapPeak &heap)
{
    const int n = codes.Count();
    table.setColumnCount(3);
    table.setRowCount(n);
    for (int i = 0; i < n; ++i) {
        table.setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        table.setItem(i, 1, new QTableWidgetItem(codes.Code(i)));
        table.setItem(i, 2, new QTableWidgetItem(codes.Tail(i)));
        if (i % kSampleEvery == 0)
            heap.Sample();
    }
    heap.Sample();
}

// One load into a new widget: its seconds; the heap it kept and its peak go to `result`.
// The widget goes after the time is taken.
template <class Widget, class Load>
std::optional<double> RunLoad(Load load, LoadResult &result)
{
    malloc_trim(0);
    HeapPeak heap;
    const auto start = std::chrono::steady_clock::now();
    auto widget = std::make_unique<Widget>();
    load(*widget, *g_codes, heap);
    const auto end = std::chrono::steady_clock::now();
    result.seconds = std::chrono::duration<double>(end - start).count();
    result.heapBytes = double(heap.Now());
    result.peakBytes = double(heap.Peak());
    widget.reset();
    return result.seconds;
}

// The rows without a view: the same cells as LoadStringGrid, then the sort by the code
// column, then the finished table handed to a grid.
void BM_StringTableFillSort(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const CodeLines &codes = *g_codes;
    const int n = codes.Count();
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<StringGrid>();
        malloc_trim(0);
        HeapPeak heap;
        state.ResumeTiming();

        const auto start = Clock::now();
        StringTable table(3, n);
        table.ReserveRows(n);
        for (int i = 0; i < n; ++i) {
            table.SetCells(0, i, QString::number(i + 1));
            table.SetCells(1, i, codes.Code(i));
            table.SetCells(2, i, codes.Tail(i));
            if (i % kSampleEvery == 0)
                heap.Sample();
        }
        heap.Sample();
        const auto filled = Clock::now();
        table.SortRows(1);
        heap.Sample();
        const auto sorted = Clock::now();
        grid->SetTable(std::move(table));
        const auto shown = Clock::now();

        state.PauseTiming();
        heap.Sample();
        g_table.fillSeconds = std::chrono::duration<double>(filled - start).count();
        g_table.sortSeconds = std::chrono::duration<double>(sorted - filled).count();
        g_table.showSeconds = std::chrono::duration<double>(shown - sorted).count();
        g_table.heapBytes = double(heap.Now());
        g_table.peakBytes = double(heap.Peak());
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
    state.counters["fill_ms"] = g_table.fillSeconds * 1e3;
    state.counters["sort_ms"] = g_table.sortSeconds * 1e3;
    state.counters["show_ms"] = g_table.showSeconds * 1e3;
    state.counters["heap_MB"] = g_table.heapBytes / 1e6;
    state.counters["peak_MB"] = g_table.peakBytes / 1e6;
}

BENCHMARK(BM_StringTableFillSort)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int rows = BenchCount("KORVANA_BENCH_ROWS", 1000000);
    const CodeLines codes(rows);
    g_codes = &codes;

    // First use of a view sets up style and font caches; keep them out of the figures.
    {
        StringGrid grid;
        QTableWidget table(2, 2);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    }

    const PairedRuns paired = RunPaired(
        "StringGrid vs QTableWidget", [] { return RunLoad<StringGrid>(LoadStringGrid, g_grid); },
        [] { return RunLoad<QTableWidget>(LoadTableWidget, g_widget); });
    ReportSpeedupGoal(QStringLiteral("StringGrid vs QTableWidget, %1 rows: times less").arg(rows).toStdString(), paired,
                      5.0, "QTableWidget with a QTableWidgetItem per cell, loaded in this process");
    if (g_grid.peakBytes > 0 && g_grid.heapBytes > 0) {
        const double peak = g_widget.peakBytes / g_grid.peakBytes;
        const double heap = g_widget.heapBytes / g_grid.heapBytes;
        std::printf("StringGrid vs QTableWidget, %d rows (last run of each): peak memory %.1fx less, kept memory "
                    "%.1fx less (goal 5x each): %s\n",
                    rows, peak, heap, peak >= 5 && heap >= 5 ? "met" : "NOT met");
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_table.fillSeconds > 0)
        std::printf("StringTable alone, %d rows: fill %.0f ms, sort by code %.0f ms, shown in a grid with "
                    "one reset %.0f ms; kept memory %.0f MB\n",
                    rows, g_table.fillSeconds * 1e3, g_table.sortSeconds * 1e3, g_table.showSeconds * 1e3,
                    g_table.heapBytes / 1e6);
    return 0;
}
