// A УПД of format 5.03 with 10 000 goods lines and 100 000 marking codes read as the
// outgoing-УПД window reads a loaded document: the cp1251 file decoded, the goods grid's rows
// and the code list filled. Next to `xmllint --noout` of the same file (run from here). The two
// run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio
// within 1x of xmllint. The xmllint command and its version are printed: its time differs
// much between machines.
// KORVANA_BENCH_LINES and KORVANA_BENCH_PER_LINE set other counts (default 10000 and 10).
#include "edo/core/upd_columns.h"
#include "edo/core/upd_reader.h"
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

using Clock = std::chrono::steady_clock;

QString g_file;
int g_lines = 0;
int g_perLine = 0;

struct Figures {
    int rows = 0;
    qsizetype codes = 0;
    qint64 bytes = 0;
};
Figures g_figures;

// A document as an exchange operator hands one over: every goods line with its codes.
QString Document(int lines, int perLine)
{
    QString text;
    text.reserve(qsizetype(lines) * (900 + perLine * 60));
    text += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
        "<Файл ИдФайл=\"ON_NSCHFDOPPR_2BM-7709876543-770901001_2BM-7701234567-770101001_20240115_"
        "3f2504e0-4f89-41d3-9a0c-0305e82c3301_0_1_0_0_0_00\" ВерсФорм=\"5.03\" ВерсПрог=\"Bench 1.0\">\r\n"
        "  <Документ КНД=\"1115131\" Функция=\"СЧФДОП\" ДатаИнфПр=\"15.01.2024\" ВремИнфПр=\"10.00.00\">\r\n"
        "    <СвСчФакт НомерДок=\"B-5\" ДатаДок=\"16.01.2024\">\r\n"
        "      <СвПрод><ИдСв><СвЮЛУч НаимОрг=\"ООО &quot;Вега&quot;\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"
        "</ИдСв><Адрес><АдрИнф КодСтр=\"643\" НаимСтран=\"Россия\" АдрТекст=\"г. Москва\"/></Адрес></СвПрод>\r\n"
        "      <СвПокуп><ИдСв><СвЮЛУч НаимОрг=\"ООО &quot;Ромашка&quot;\" ИННЮЛ=\"7709876543\" КПП=\"770901001\"/>"
        "</ИдСв><Адрес><АдрИнф КодСтр=\"643\" НаимСтран=\"Россия\" АдрТекст=\"г. Москва\"/></Адрес></СвПокуп>\r\n"
        "      <ДенИзм КодОКВ=\"643\" НаимОКВ=\"Российский рубль\"/>\r\n"
        "    </СвСчФакт>\r\n"
        "    <ТаблСчФакт>\r\n");
    long long code = 0;
    for (int line = 1; line <= lines; ++line) {
        const QString number = QString::number(line);
        text +=
            QStringLiteral("      <СведТов НомСтр=\"") + number + QStringLiteral("\" НаимТов=\"Товар &quot;") + number
            + QStringLiteral("&quot; размер 42\" ОКЕИ_Тов=\"796\" НаимЕдИзм=\"шт\" КолТов=\"")
            + QString::number(perLine)
            + QStringLiteral("\" ЦенаТов=\"100.50\" СтТовБезНДС=\"1005.00\" НалСт=\"22%\" СтТовУчНал=\"1226.10\">\r\n"
                             "        <ДопСведТов КодТов=\"K-")
            + number + QStringLiteral("\" АртикулТов=\"ART-") + number
            + QStringLiteral("\">\r\n          <НомСредИдентТов>\r\n");
        for (int i = 0; i < perLine; ++i, ++code)
            text += QStringLiteral("            <КИЗ>0104600000%1215%2</КИЗ>\r\n")
                        .arg(line % 10000, 4, 10, QLatin1Char('0'))
                        .arg(code, 13, 10, QLatin1Char('0'));
        text += QStringLiteral("          </НомСредИдентТов>\r\n        </ДопСведТов>\r\n"
                               "        <Акциз><БезАкциз>без акциза</БезАкциз></Акциз>\r\n"
                               "        <СумНал><СумНал>221.10</СумНал></СумНал>\r\n"
                               "      </СведТов>\r\n");
    }
    text += QStringLiteral(
        "      <ВсегоОпл СтТовБезНДСВсего=\"1.00\" СтТовУчНалВсего=\"1.00\"><СумНалВсего><СумНал>0.00</СумНал>"
        "</СумНалВсего></ВсегоОпл>\r\n"
        "    </ТаблСчФакт>\r\n"
        "    <СвПродПер><СвПер СодОпер=\"Товары переданы\"><ОснПер РеквНаимДок=\"Договор\" РеквНомерДок=\"1\" "
        "РеквДатаДок=\"10.01.2024\"/></СвПер></СвПродПер>\r\n"
        "    <Подписант СпосПодтПолном=\"1\"><ФИО Фамилия=\"Петров\" Имя=\"Пётр\"/></Подписант>\r\n"
        "  </Документ>\r\n"
        "</Файл>\r\n");
    return text;
}

std::optional<double> ReadUpd()
{
    const auto start = Clock::now();
    QFile file(g_file);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = FromCp1251(file.readAll());
    const upd::UpdDocument doc = upd::ReadUpd(text, QLatin1Char(','));
    const auto end = Clock::now();
    benchmark::DoNotOptimize(doc.codes.size());
    g_figures.rows = doc.goods.RowCount() - 1;
    g_figures.codes = doc.codes.size();
    return std::chrono::duration<double>(end - start).count();
}

// The xmllint that runs, found on the PATH, and its version line: its figure differs much
// between machines, so a reader should know which one it was.
QString g_xmllint;

std::optional<double> XmllintNoout()
{
    return TimedXmllintNoout(g_xmllint, g_file);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_lines = BenchCount("KORVANA_BENCH_LINES", 10000);
    g_perLine = BenchCount("KORVANA_BENCH_PER_LINE", 10);
    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_file = dir.filePath(QStringLiteral("upd.xml"));
    {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        g_figures.bytes = file.write(ToCp1251(Document(g_lines, g_perLine)));
    }

    g_xmllint = FindXmllint();
    if (g_xmllint.isEmpty())
        return 1;
    const PairedRuns paired = RunPaired("ReadUpd vs xmllint --noout", ReadUpd, XmllintNoout, runs);
    ReportGoal(QStringLiteral("УПД 5.03 of %1 MB: %2 goods lines, %3 codes read vs xmllint --noout")
                   .arg(double(g_figures.bytes) / (1 << 20), 0, 'f', 1)
                   .arg(g_figures.rows)
                   .arg(static_cast<long long>(g_figures.codes))
                   .toStdString(),
               paired, 1.0, XmllintNooutReference(g_xmllint, g_file));
    return paired.ok ? 0 : 1;
}
