// The introduce_rf file of a million codes (TN VED and a permit document typed on the page)
// taken from the code table and written as the file button writes it, next to `awk` writing
// the same lines from a list of the same codes; each the best of five runs. Goal: within
// 1.5x of awk. Both files are compared byte for byte.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "core/string_table.h"
#include "documents/introduction_xml.h"

#include "bench_support.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir g_dir;
QString g_codeList; // one code per line, as column 1 holds them
StringTable g_table(20, 1);
int g_count = 0;

struct Best {
    double rows = std::numeric_limits<double>::max(); // taking the rows from the table
    double ours = std::numeric_limits<double>::max(); // rows and file
    double awk = std::numeric_limits<double>::max();
};
Best g_best;

const char *const kInn = "7707083893";
const char *const kNumber = "ЕАЭС N RU Д-RU.РА01.В.12345/24";

// The codes without their tails, into the table's column 1 and the list awk reads.
bool MakeCodes(int count)
{
    const QString raw = g_dir.filePath(QStringLiteral("generated.txt"));
    QProcess gen;
    gen.setStandardOutputFile(raw);
    gen.start(GenCodesPath(), {QString::number(count)});
    if (!gen.waitForFinished(-1) || gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0) {
        std::fprintf(stderr, "gen-codes failed: %s\n", qPrintable(gen.errorString()));
        return false;
    }
    QFile in(raw);
    QFile out(g_codeList);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray all = in.readAll();
    QByteArray list;
    std::vector<QByteArray> codes;
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        start = end + 1;
        line = line.left(line.indexOf('\x1d') < 0 ? line.size() : line.indexOf('\x1d'));
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        list += line + '\n';
        codes.push_back(line);
    }
    out.write(list);
    g_count = int(codes.size());
    g_table.SetRowCount(g_count);
    for (int r = 0; r < g_count; ++r)
        g_table.SetRows(r, {QString::number(r + 1), QString::fromUtf8(codes[size_t(r)])});
    return g_count > 0;
}

void BM_IntroductionFile(benchmark::State &state)
{
    documents::IntroductionFileParams params;
    params.cbVvodVid = QStringLiteral("Производство РФ");
    params.INN_CZ = QString::fromUtf8(kInn);
    params.DateVvod = QDate(2024, 3, 25);
    params.edTnVED = QStringLiteral("6403910000");
    params.cbSertSootv = QStringLiteral("Декларация о соответствии");
    params.edSertSootv = QString::fromUtf8(kNumber);
    params.DateSertSootv = QDate(2024, 1, 10);
    const QString path = g_dir.filePath(QStringLiteral("ours.xml"));
    for (auto _ : state) {
        const auto start = Clock::now();
        params.rows = documents::IntroductionFileRows(g_table, false);
        const auto taken = Clock::now();
        const QString message = documents::WriteIntroductionFile(path, params);
        const auto end = Clock::now();
        if (!message.isEmpty())
            state.SkipWithError(qPrintable(message));
        g_best.rows = std::min(g_best.rows, std::chrono::duration<double>(taken - start).count());
        g_best.ours = std::min(g_best.ours, std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        params.rows.clear();
        state.ResumeTiming();
    }
    state.counters["codes"] = g_count;
}

// The same lines: SSCC lengths get kitu, "]]>" is split as the program splits it.
const char *const kAwkProgram = R"(BEGIN {
  ORS = "\r\n"
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
  print "<introduce_rf version=\"9\">"
  print "  <trade_participant_inn>" inn "</trade_participant_inn>"
  print "  <producer_inn>" inn "</producer_inn>"
  print "  <owner_inn>" inn "</owner_inn>"
  print "  <production_date>2024-03-25</production_date>"
  print "  <production_order>OWN_PRODUCTION</production_order>"
  print "  <products_list>"
  tail = "\r\n      <production_date>2024-03-25</production_date>\r\n" \
         "      <tnved_code>6403910000</tnved_code>\r\n" \
         "      <certificate_document_data>\r\n      <product>\r\n" \
         "      <certificate_type>CONFORMITY_DECLARATION</certificate_type>\r\n" \
         "      <certificate_number>" number "</certificate_number>\r\n" \
         "      <certificate_date>2024-01-10</certificate_date>\r\n" \
         "      </product>\r\n      </certificate_document_data>\r\n    </product>"
}
{
  k = (length($0) == 18 || length($0) == 20) ? "kitu" : "ki"
  c = $0
  if (index(c, "]]>")) gsub(/\]\]>/, "]]]]><![CDATA[>", c)
  print "    <product>\r\n      <" k "><![CDATA[" c "]]></" k ">" tail
}
END {
  print "  </products_list>"
  print "</introduce_rf>"
})";

void BM_Awk(benchmark::State &state)
{
    const QString path = g_dir.filePath(QStringLiteral("awk.xml"));
    for (auto _ : state) {
        QProcess awk;
        awk.setStandardOutputFile(path);
        const auto start = Clock::now();
        awk.start(QStringLiteral("awk"),
                  {QStringLiteral("-v"), QStringLiteral("inn=") + QString::fromUtf8(kInn), QStringLiteral("-v"),
                   QStringLiteral("number=") + QString::fromUtf8(kNumber), QString::fromUtf8(kAwkProgram), g_codeList});
        const bool ok = awk.waitForFinished(-1) && awk.exitStatus() == QProcess::NormalExit && awk.exitCode() == 0;
        const auto end = Clock::now();
        if (!ok)
            state.SkipWithError("awk failed");
        g_best.awk = std::min(g_best.awk, std::chrono::duration<double>(end - start).count());
    }
    state.counters["codes"] = g_count;
}

BENCHMARK(BM_IntroductionFile)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Awk)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    g_codeList = g_dir.filePath(QStringLiteral("codes.txt"));
    if (!g_dir.isValid() || !MakeCodes(BenchCount("KORVANA_BENCH_CODES", 1000000)))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const QByteArray ours = FileHash(g_dir.filePath(QStringLiteral("ours.xml")));
    const bool same = !ours.isEmpty() && ours == FileHash(g_dir.filePath(QStringLiteral("awk.xml")));
    const qint64 size = QFileInfo(g_dir.filePath(QStringLiteral("ours.xml"))).size();
    if (g_best.awk < std::numeric_limits<double>::max() && g_best.ours < std::numeric_limits<double>::max()) {
        const double ratio = g_best.ours / g_best.awk;
        std::printf("introduce_rf of %d codes (%.0f MB), best of 5: rows from the table %.0f ms + file %.0f ms = "
                    "%.0f ms; awk %.0f ms; files %s; %.2fx of awk (goal within 1.5x): %s\n",
                    g_count, double(size) / 1e6, g_best.rows * 1e3, (g_best.ours - g_best.rows) * 1e3,
                    g_best.ours * 1e3, g_best.awk * 1e3, same ? "identical" : "DIFFER", ratio,
                    ratio <= 1.5 && same ? "met" : "NOT met");
    }
    return 0;
}
