// The GTIN card window opened on a GTIN list of 100 000 lines (31 fields each, a tenth of
// the GTINs with a card in the card file) with the last GTIN already in its GTIN field, as
// the outgoing-УПД window's "Редактировать" opens it: the list and the cards are read,
// the grid filled and fitted, and the row of that GTIN found and shown. Measured next to
// `grep -c <gtin>` over the same list file. The two run alternately, KORVANA_BENCH_RUNS
// pairs (at least 5). Goal: the median paired ratio within 2x of grep.
//
// KORVANA_BENCH_LINES sets another number of GTINs (default 100000).
#include "app/markirovka.h"
#include "app/program_body.h"
#include "app/windows.h"
#include "catalogue/gtin_card_form.h"
#include "catalogue/gtin_card_grid.h"
#include "connection/gtin_list.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"

#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

int g_lines = 100000;
QString g_listFile;
QString g_wanted;
int g_foundRow = 0;

QString ListGtin(int i)
{
    return QString::number(4600000000000LL + i * 10LL).rightJustified(14, QLatin1Char('0'));
}

bool WriteGtinFiles(const QString &listFile, const QString &cardFile)
{
    QByteArray list;
    list.reserve(qsizetype(g_lines) * 260);
    QStringList header = {QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Наименование"),
                          QStringLiteral("Бренд")};
    for (int c = 4; c < 31; ++c)
        header << QStringLiteral("Поле %1").arg(c);
    list += ToCp1251(header.join(QLatin1Char(';'))) + "\r\n";
    QByteArray cards;
    for (int i = 1; i <= g_lines; ++i) {
        QStringList fields = {QString::number(i), ListGtin(i),
                              QStringLiteral("\"Куртка &quot;Зима&quot; модель %1\"").arg(i % 977),
                              QStringLiteral("Бренд %1").arg(i % 53)};
        for (int c = 4; c < 31; ++c)
            fields << (c % 3 ? QStringLiteral("6101%1").arg(i % 97) : QStringLiteral("Да"));
        list += ToCp1251(fields.join(QLatin1Char(';'))) + "\r\n";
        if (i % 10 == 0)
            cards += ToCp1251(
                QStringLiteral("[%1]\r\nprice=%2,50\r\nsno=10%\r\ncountry=Россия\r\n").arg(ListGtin(i)).arg(i % 1000));
    }
    QFile l(listFile), c(cardFile);
    return l.open(QIODevice::WriteOnly) && l.write(list) == list.size() && c.open(QIODevice::WriteOnly)
           && c.write(cards) == cards.size();
}

std::optional<double> OpenAndFind()
{
    TGtin_Frm *w = Gtin_Frm;
    w->edGTIN->setText(g_wanted);
    const auto start = std::chrono::steady_clock::now();
    w->show();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_foundRow = w->sgGtin->Row();
    const bool found = w->sgGtin->Cells(1, g_foundRow) == g_wanted && w->sgGtin->RowCount() == g_lines + 1;
    w->hide();
    QApplication::processEvents();
    if (!found) {
        std::fprintf(stderr, "the window did not show the GTIN's row\n");
        return std::nullopt;
    }
    return seconds;
}

QStringList GrepArgs()
{
    return {QStringLiteral("-c"), g_wanted, g_listFile};
}

std::optional<double> GrepCount()
{
    return TimedToolRun(QStringLiteral("grep"), GrepArgs(), QString(), QProcess::nullDevice());
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    g_lines = BenchCount("KORVANA_BENCH_LINES", g_lines);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    {
        QFile ini(home.filePath(QStringLiteral("Korvana.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write((QStringLiteral("[Hosts]\r\n") + BenchHostLines()).toUtf8());
    }

    KorvanaApplication app(argc, argv);
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    CreateWindows();
    QApplication::processEvents();
    Markirovka->INN_CZ->setText(QStringLiteral("7707083893"));
    g_listFile = GtinBaseFile();
    g_wanted = ListGtin(g_lines);
    if (!WriteGtinFiles(g_listFile, GtinCardIniFile())) {
        std::fprintf(stderr, "the GTIN files could not be written\n");
        return 1;
    }

    const PairedRuns paired = RunPaired("GTIN card window vs grep -c", OpenAndFind, GrepCount);
    ReportGoal(QStringLiteral("GTIN card window on %1 GTINs, last one found, vs grep -c").arg(g_lines).toStdString(),
               paired, 2.0, CommandLine(QStringLiteral("grep"), GrepArgs()));
    std::printf("  row found: %d; peak memory (VmHWM) %.0f MB\n", g_foundRow, PeakResidentMb());
    DestroyWindows();
    SetDialogs(nullptr);
    return paired.ok ? 0 : 1;
}
