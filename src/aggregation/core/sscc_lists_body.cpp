/*
 * Makes runs of SSCC codes and saves them as a text file, judges a table's status check, stamps
 * packages over its rows and picks the codes for labels and the workbook. No state is kept between
 * calls: the caller's table carries everything, and the functions find their data in it by fixed
 * column numbers. Column 3 therefore means the status when a check is judged, but the moved tail
 * when rows are divided. ComposeSscc builds every new code here, and the caller supplies the first
 * serial.
 */
#include "aggregation/core/sscc_lists_body.h"

#include "aggregation/core/sscc.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/new_file.h"

#include <QDir>

namespace aggregation {

namespace {

const QString kNotFound = QStringLiteral("КМ/КИ не найден");

} // namespace

QStringList SsccRange(int extension, const QString &gcp, int start, int count)
{
    // The last serial, start + count - 1, has to stay within kMaxSsccSerial. The padding in
    // ComposeSscc widens a number but never shortens it, so serial 1000000 would give a code of 21
    // characters.
    QStringList codes;
    codes.reserve(count);
    for (int i = 0; i < count; ++i)
        codes << ComposeSscc(extension, gcp, start + i);
    return codes;
}

QString SsccListFileName(int count, const QDateTime &at)
{
    // In the pattern MM is the month and mm the minutes. Dots part the time because a Windows file
    // name can't hold colons.
    return QStringLiteral("SSCC_") + QString::number(count) + QStringLiteral("шт_")
           + at.toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + QStringLiteral(".txt");
}

QByteArray SsccListText(const QStringList &codes)
{
    QByteArray text;
    // 20 digits and the two bytes of CR LF for each code; this only spares reallocations.
    text.reserve(codes.size() * 22);
    for (const QString &code : codes)
        text += code.toUtf8() + kCrLf;
    return text;
}

SsccListSaved SaveSsccList(const QString &folder, const QStringList &codes, const QDateTime &at)
{
    // mkpath also succeeds when the folder is already there, so failure means it could not be
    // made.
    if (!QDir().mkpath(folder))
        return {QStringLiteral("У Вас не достаточно прав для сохранения кодов в папке с программой") + kCrLf
                    + QStringLiteral("Сохраните их самостоятельно в другом месте"),
                {}};
    const QString target = QDir(folder).filePath(SsccListFileName(int(codes.size()), at));
    // A list made in the same second as another gets a name of its own.
    const QString path = WriteFreeFile(target, SsccListText(codes));
    if (path.isEmpty())
        return {QStringLiteral("Сгенерированные SSCC-коды не удалось сохранить") + kCrLf
                    + QStringLiteral("Сохраните их самостоятельно"),
                {}};
    return {QStringLiteral("Сгенерированные SSCC-коды успешно сохранены в файл:") + kCrLf
                + QDir::toNativeSeparators(path),
            path};
}

bool HasSsccCode(const StringTable &table, int col)
{
    // Length alone decides, on the untrimmed cell: 18 characters of any kind count, and 18 with a
    // blank after them do not.
    for (int r = 0; r < table.RowCount(); ++r)
        if (IsSsccLength(table.Cells(col, r).size()))
            return true;
    return false;
}

int JudgeSsccStatuses(StringTable &table, bool relabel)
{
    int used = 0;
    for (int r = 0; r < table.RowCount(); ++r) {
        const QString status = table.Cells(3, r);
        // "Not found" comes in two forms, with the note in column 5 or in column 4. Status and
        // note must both match; a row with any other pair, an empty status included, counts as
        // used.
        int noteCol = -1;
        if (status == QStringLiteral("НЕ НАЙДЕН") && table.Cells(5, r).trimmed() == kNotFound)
            noteCol = 5;
        else if (status == QLatin1String("ERROR") && table.Cells(4, r).trimmed() == kNotFound)
            noteCol = 4;
        if (noteCol < 0) {
            ++used;
            continue;
        }
        // A relabelled row matches neither form any more, so judging the same table again would
        // count it as used.
        if (relabel) {
            table.SetCells(3, r, QStringLiteral("СВОБОДЕН"));
            table.SetCells(noteCol, r, QStringLiteral("SSCC можно использовать"));
        }
    }
    return used;
}

QString SsccCheckMessage(int used)
{
    if (used == 0)
        return QStringLiteral("Все коды доступны для создания упаковок");
    return QStringLiteral("В таблице присутствую коды, которые уже использованы") + kCrLf + QStringLiteral("Всего ")
           + QString::number(used) + QStringLiteral(" шт. Удалите эти коды из таблицы и добавьте новые");
}

QStringList DivideIntoPackages(StringTable &table, int size, int extension, const QString &gcp, int start)
{
    if (table.ColCount() < 4)
        table.SetColCount(4);
    QStringList codes;
    QString package;
    int number = start;
    // A package opens at each multiple of size, which must not be 0 because the row number is
    // divided by it. Seven rows by 3 from serial 5 open packages at rows 0, 3 and 6 with serials
    // 5, 6 and 7, the last holding one row.
    for (int r = 0; r < table.RowCount(); ++r) {
        // Read before column 2 is overwritten below. An SSCC from an earlier division is dropped
        // here, which leaves the tail already in column 3 alone.
        const QString held = table.Cells(2, r);
        const qsizetype length = held.trimmed().size();
        if (length > 0 && !IsSsccLength(length))
            table.SetCells(3, r, held);
        if (r % size == 0) {
            package = ComposeSscc(extension, gcp, number++);
            codes << package;
        }
        table.SetCells(2, r, package);
    }
    return codes;
}

qint64 PackageCount(int rows, int size)
{
    // Rounds up: 7 rows by 3 give (7 + 3 - 1) / 3 = 3, and no rows give 0. The sum is taken in 64
    // bits so that large arguments can't overflow it.
    return size > 0 ? (qint64(rows) + size - 1) / size : 0;
}

WorkbookLayout PackagingWorkbookLayout(int itemWidth, int packageWidth)
{
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Описания упаковок");
    layout.cellBorders = true;
    layout.columnPixels = {itemWidth, std::max(packageWidth, 100)};
    layout.company = QStringLiteral("Korvana");
    return layout;
}

bool WritePackagingWorkbook(const QString &fileName, const StringTable &table, int itemWidth, int packageWidth,
                            QString *error)
{
    return WriteWorkbook(
        fileName, PackagingWorkbookLayout(itemWidth, packageWidth), 3, table.RowCount(),
        [&table](int col, int row) { return table.Cells(col + 1, row); }, error);
}

QStringList SsccLabelCodes(const StringTable &table, bool packagingTable)
{
    const int col = packagingTable ? 2 : 1;
    QStringList codes;
    for (int r = 0; r < table.RowCount(); ++r) {
        QString code = table.Cells(col, r).trimmed();
        if (!IsSsccLength(code.size()))
            continue;
        // Done before the comparison below, so that the 18- and 20-digit spellings of one package
        // count as the same code.
        if (code.size() == 18)
            code.prepend(QStringLiteral("00"));
        // Only the last code kept is compared: packages A, A, B, A print as A, B, A. Outside a
        // packaging table repeats stay.
        if (packagingTable && !codes.isEmpty() && codes.last() == code)
            continue;
        codes << code;
    }
    return codes;
}

} // namespace aggregation
