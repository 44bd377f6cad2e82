// A УПД of format 5.03 with 100 000 marking codes read as the EDO document viewer reads an
// incoming document: the file's bytes decoded, the goods rows, the code lines and the totals.
// Next to `xmllint --noout` of the same file. The two run alternately, KORVANA_BENCH_RUNS pairs
// (at least 5). Goal: the median paired ratio within 1x of xmllint; its command and version
// are printed, as its time differs much between machines.
// KORVANA_BENCH_LINES and KORVANA_BENCH_PER_LINE set other counts (default 1000 and 100).
#include "edo/core/edo_view_reader.h"
#include "platform/cp1251.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using ViewClock = std::chrono::steady_clock;

QString g_viewFile;
QString g_viewXmllint;

// The bytes are set once, when main writes the file; rows and codes come from the last run of
// ReadForViewer and serve only the printed report.
struct ViewFigures {
    int rows = 0;
    qsizetype codes = 0;
    qint64 bytes = 0;
};
ViewFigures g_viewFigures;

// An incoming document as an exchange operator hands one over: windows-1251, every goods line
// with its codes, a package code among them.
QString ViewDocument(int lines, int perLine)
{
    QString text;
    // A rough size in characters, to spare regrowing the string: 1000 lines of 100 codes reserve
    // 1000 * (700 + 5000) = 5 700 000. The text may still outgrow it without harm. The cast makes
    // the outer multiplication use qsizetype instead of int.
    text.reserve(qsizetype(lines) * (700 + perLine * 50));
    // The encoding named in the prolog must agree with the ToCp1251 call in main that turns this
    // text into bytes, since xmllint decodes the file by that declaration. Quotes inside attribute
    // values are written as &quot; because a bare one would end the value.
    text += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
        "<Файл ИдФайл=\"ON_NSCHFDOPPR_2BM-7709876543-770901001_2BM-7701234567-770101001_20240115_"
        "3f2504e0-4f89-41d3-9a0c-0305e82c3301_0_1_0_0_0_00\" ВерсФорм=\"5.03\" ВерсПрог=\"Bench 1.0\">\r\n"
        "  <Документ КНД=\"1115131\" Функция=\"СЧФДОП\" ДатаИнфПр=\"15.01.2024\" ВремИнфПр=\"10.00.00\">\r\n"
        "    <СвСчФакт НомерДок=\"B-5\" ДатаДок=\"16.01.2024\">\r\n"
        "      <СвПрод><ИдСв><СвЮЛУч НаимОрг=\"ООО &quot;Вега&quot;\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"
        "</ИдСв><Адрес><АдрРФ Индекс=\"101000\" КодРегион=\"77\" Город=\"Москва\" Улица=\"Тверская\" Дом=\"1\"/>"
        "</Адрес></СвПрод>\r\n"
        "      <СвПокуп><ИдСв><СвЮЛУч НаимОрг=\"ООО &quot;Ромашка&quot;\" ИННЮЛ=\"7709876543\" КПП=\"770901001\"/>"
        "</ИдСв><Адрес><АдрИнф КодСтр=\"643\" АдрТекст=\"г. Москва\"/></Адрес></СвПокуп>\r\n"
        "      <ДенИзм КодОКВ=\"643\" НаимОКВ=\"Российский рубль\"/>\r\n"
        "    </СвСчФакт>\r\n"
        "    <ТаблСчФакт>\r\n");
    long long code = 0;
    for (int line = 1; line <= lines; ++line) {
        const QString number = QString::number(line);
        text += QStringLiteral("      <СведТов НомСтр=\"") + number + QStringLiteral("\" НаимТов=\"Товар &quot;")
                + number + QStringLiteral("&quot;\" ОКЕИ_Тов=\"796\" НаимЕдИзм=\"шт\" КолТов=\"")
                + QString::number(perLine)
                + QStringLiteral("\" ЦенаТов=\"100.50\" СтТовБезНДС=\"1005.00\" НалСт=\"22%\" "
                                 "СтТовУчНал=\"1226.10\">\r\n"
                                 "        <Акциз><БезАкциз>без акциза</БезАкциз></Акциз>\r\n"
                                 "        <СумНал><СумНал>221.10</СумНал></СумНал>\r\n"
                                 "        <ДопСведТов КодТов=\"K-")
                + number + QStringLiteral("\">\r\n          <НомСредИдентТов>\r\n");
        for (int i = 0; i < perLine; ++i, ++code)
            text += QStringLiteral("            <КИЗ>0104600000%1215%2</КИЗ>\r\n")
                        .arg(line % 10000, 4, 10, QLatin1Char('0'))
                        .arg(code, 13, 10, QLatin1Char('0'));
        text += QStringLiteral("          </НомСредИдентТов>\r\n        </ДопСведТов>\r\n      </СведТов>\r\n");
    }
    // These totals are constants, not sums of the lines above. ReadForViewer gets its own totals
    // by passing the goods rows to SumEdoView.
    text += QStringLiteral("      <ВсегоОпл СтТовБезНДСВсего=\"1.00\" СтТовУчНалВсего=\"1.00\"><СумНалВсего>"
                           "<СумНал>0.00</СумНал></СумНалВсего></ВсегоОпл>\r\n"
                           "    </ТаблСчФакт>\r\n"
                           "  </Документ>\r\n"
                           "</Файл>\r\n");
    return text;
}

std::optional<double> ReadForViewer()
{
    // The timed part begins with opening the file, because xmllint too starts from a path. Each
    // step feeds the next: raw bytes are decoded to text, the text is read into a document, and
    // its goods rows are summed.
    const auto start = ViewClock::now();
    QFile file(g_viewFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = edo::DecodeEdoDocument(file.readAll());
    const edo::EdoViewDocument doc = edo::ReadEdoView(text, QLatin1Char(','));
    const edo::EdoViewTotals totals = edo::SumEdoView(doc.goods, QLatin1Char(','));
    const auto end = ViewClock::now();
    // Nothing else uses the totals, so this keeps the compiler from treating the summing as dead
    // work. It comes after the clock has stopped, like the bookkeeping below.
    benchmark::DoNotOptimize(totals.codes);
    // The first row of the goods grid is its title, so 1001 rows are reported as 1000 goods lines.
    g_viewFigures.rows = doc.goods.RowCount() - 1;
    g_viewFigures.codes = doc.codes.size();
    return std::chrono::duration<double>(end - start).count();
}

std::optional<double> ViewXmllintNoout()
{
    return TimedXmllintNoout(g_viewXmllint, g_viewFile);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lines = BenchCount("KORVANA_BENCH_LINES", 1000);
    const int perLine = BenchCount("KORVANA_BENCH_PER_LINE", 100);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_viewFile = dir.filePath(QStringLiteral("incoming_upd.xml"));
    {
        QFile file(g_viewFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // The text becomes windows-1251 here, one byte for a Cyrillic letter where UTF-8 would
        // take two, so the reported size is that of the encoded file. The file closes at the end
        // of this block, before xmllint or the viewer's reading opens it.
        g_viewFigures.bytes = file.write(ToCp1251(ViewDocument(lines, perLine)));
    }

    g_viewXmllint = FindXmllint();
    // Without xmllint there is nothing to compare with, so the program ends with exit code 1
    // before any timed run.
    if (g_viewXmllint.isEmpty())
        return 1;
    const PairedRuns paired = RunPaired("viewer's reading vs xmllint --noout", ReadForViewer, ViewXmllintNoout, runs);
    ReportGoal(QStringLiteral("УПД 5.03 of %1 MB: %2 goods lines, %3 codes read for the viewer vs xmllint --noout")
                   .arg(double(g_viewFigures.bytes) / (1 << 20), 0, 'f', 1)
                   .arg(g_viewFigures.rows)
                   .arg(static_cast<long long>(g_viewFigures.codes))
                   .toStdString(),
               paired, 1.0, XmllintNooutReference(g_viewXmllint, g_viewFile));
    // Success depends on the paired runs alone; the row and code counts are printed but not
    // checked against lines and perLine.
    return paired.ok ? 0 : 1;
}
