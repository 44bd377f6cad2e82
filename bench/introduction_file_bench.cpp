// The introduce_rf file of a million codes (TN VED and a permit document typed on the page)
// taken from the code table and written as the file button writes it, next to `awk` writing
// the same lines from a list of the same codes; the two run alternately, KORVANA_BENCH_RUNS
// pairs (at least 5). Goal: the median paired ratio within 1.5x of awk. Both files are compared byte for byte.
//
// The codes come from the project's generator: KORVANA_GEN_CODES names it, else
// <source dir>/../shared/tools/gen-codes. KORVANA_BENCH_CODES sets another count
// (default 1000000).
#include "core/string_table.h"
#include "documents/core/introduction_xml.h"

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

std::optional<double> IntroductionFile()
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
    const auto start = Clock::now();
    params.rows = documents::IntroductionFileRows(g_table, false);
    const auto taken = Clock::now();
    const QString message = documents::WriteIntroductionFile(path, params);
    const auto end = Clock::now();
    if (!message.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return std::nullopt;
    }
    g_best.rows = std::min(g_best.rows, std::chrono::duration<double>(taken - start).count());
    return std::chrono::duration<double>(end - start).count();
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

QStringList AwkArgs()
{
    return {QStringLiteral("-v"),           QStringLiteral("inn=") + QString::fromUtf8(kInn),
            QStringLiteral("-v"),           QStringLiteral("number=") + QString::fromUtf8(kNumber),
            QString::fromUtf8(kAwkProgram), g_codeList};
}

std::optional<double> Awk()
{
    return TimedToolRun(QStringLiteral("awk"), AwkArgs(), QString(), g_dir.filePath(QStringLiteral("awk.xml")));
}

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

    g_codeList = g_dir.filePath(QStringLiteral("codes.txt"));
    if (!g_dir.isValid() || !MakeCodes(BenchCount("KORVANA_BENCH_CODES", 1000000)))
        return 1;

    const PairedRuns paired = RunPaired("introduce_rf file vs awk", IntroductionFile, Awk);
    const QByteArray ours = FileHash(g_dir.filePath(QStringLiteral("ours.xml")));
    const bool same = !ours.isEmpty() && ours == FileHash(g_dir.filePath(QStringLiteral("awk.xml")));
    const qint64 size = QFileInfo(g_dir.filePath(QStringLiteral("ours.xml"))).size();
    ReportGoal(QStringLiteral("introduce_rf of %1 codes (%2 MB): rows from the table + file vs awk")
                   .arg(g_count)
                   .arg(double(size) / 1e6, 0, 'f', 0)
                   .toStdString(),
               paired, 1.5,
               CommandLine(QStringLiteral("awk"), AwkArgs()) + " > "
                   + ShellCommand({g_dir.filePath(QStringLiteral("awk.xml")).toStdString()}));
    std::printf("  files %s; taking the rows from the table: best %.0f ms\n",
                same ? "identical" : "DIFFER (the comparison does not hold)", g_best.rows * 1e3);
    return same && paired.ok ? 0 : 1;
}
