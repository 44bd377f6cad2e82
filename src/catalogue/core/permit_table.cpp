/*
 * Builds the permit table from the codes, judges whether it is complete and carries its permits
 * back to the codes. FillRdGtins makes one row per GTIN and clears what was there, so it has to
 * run before the rows are filled. CheckRdReady then marks rows, and CopyPermitsIntoCodes writes
 * kind, number and date to the code rows. The last two find code rows through the index of
 * RowsByGtin. The number CheckRdReady writes for a set is copied into the codes like a real one if
 * the copy comes after it.
 */
#include "catalogue/core/permit_table.h"

#include "core/string_table.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kSetPackage = QStringLiteral("Набор (SET)");

// The code rows of each GTIN of column 7, in table order.
QHash<QString, QList<int>> RowsByGtin(const StringTable &codes)
{
    QHash<QString, QList<int>> rows;
    // A table too narrow to have the GTIN column gives an empty index, so no code row matches.
    if (codes.ColCount() <= codecol::kGtin)
        return rows;
    // The code table has no title row here: its data starts at row 0, unlike the permit table's.
    for (int r = 0; r < codes.RowCount(); ++r)
        rows[codes.Cells(codecol::kGtin, r)].append(r);
    return rows;
}

} // namespace

QStringList RdTitles()
{
    // The position in this list is the column number, so the order must follow the rd constants.
    return {QStringLiteral("ГТИН"),        QStringLiteral("Вид разрешительного документа"),
            QStringLiteral("Номер РД"),    QStringLiteral("Дата выдачи РД"),
            QStringLiteral("ТН ВЭД 10"),   QStringLiteral("Готов ко вводу"),
            QStringLiteral("Наименование")};
}

void ClearSgRd(StringTable &rd)
{
    rd.Clear();
    // Leaves the title row and one blank row.
    rd.SetRowCount(2);
}

void FillRdGtins(StringTable &rd, const StringTable &codes, const QString &inn)
{
    if (codes.RowCount() == 1 && codes.Cells(codecol::kCode, 0).isEmpty())
        return;
    QStringList gtins;
    for (int r = 0; r < codes.RowCount(); ++r) {
        const QString code = codes.Cells(codecol::kCode, r);
        const qsizetype n = code.size();
        // A GTIN needs 2 + 14 = 16 characters. The INN is tested for emptiness because every text
        // contains an empty one, which would drop all 25-character codes.
        if (n == 18 || n == 20 || n < 16 || (n == 25 && !inn.isEmpty() && code.contains(inn)))
            continue;
        // Skips the two leading characters: "0104601234567890215abc" gives "04601234567890".
        gtins << code.mid(2, 14);
    }
    std::sort(gtins.begin(), gtins.end());
    gtins.erase(std::unique(gtins.begin(), gtins.end()), gtins.end());
    if (gtins.isEmpty())
        return;
    // Cleared only once there are GTINs to put in, so a call that finds none keeps the old rows.
    ClearSgRd(rd);
    rd.SetRowCount(int(gtins.size()) + 1);
    for (int i = 0; i < gtins.size(); ++i)
        rd.SetCells(rd::kGtin, i + 1, gtins[i]);
}

bool CheckRdReady(StringTable &rd, const StringTable &codes)
{
    if (rd.ColCount() <= rd::kName)
        rd.SetColCount(rd::kColumns);
    const QHash<QString, QList<int>> byGtin = RowsByGtin(codes);
    const bool packages = codes.ColCount() > codecol::kPackage;
    bool ready = true;
    for (int r = 1; r < rd.RowCount(); ++r) {
        // A document kind takes precedence: with one given, the packages aren't looked at.
        if (!rd.Cells(rd::kKind, r).trimmed().isEmpty()) {
            rd.SetCells(rd::kReady, r, QStringLiteral("РД указан"));
        } else if (packages) {
            for (int row : byGtin.value(rd.Cells(rd::kGtin, r)))
                if (codes.Cells(codecol::kPackage, row) == kSetPackage) {
                    // One set among the GTIN's codes is enough. The text in the number column
                    // tells the user why no document is asked for.
                    rd.SetCells(rd::kNumber, r, QStringLiteral("РД не нужен \"Набор(SET)\""));
                    rd.SetCells(rd::kReady, r, QStringLiteral("РД не нужен"));
                    break;
                }
        }
        // A row that met neither case keeps the mark it had, and that mark counts. One unmarked
        // row, even a blank one, makes the result false.
        ready = ready && !rd.Cells(rd::kReady, r).trimmed().isEmpty();
    }
    return ready;
}

void CopyPermitsIntoCodes(const StringTable &rd, StringTable &codes)
{
    if (codes.ColCount() <= codecol::kPermitDate)
        codes.SetColCount(codecol::kPermitDate + 1);
    // Emptied first, so a code whose GTIN has no row in the permit table doesn't keep a permit
    // from an earlier copy.
    for (int r = 0; r < codes.RowCount(); ++r)
        for (int c = codecol::kPermitKind; c <= codecol::kPermitDate; ++c)
            if (!codes.Cells(c, r).isEmpty())
                codes.SetCells(c, r, QString());
    const QHash<QString, QList<int>> byGtin = RowsByGtin(codes);
    for (int r = 1; r < rd.RowCount(); ++r) {
        const QString gtin = rd.Cells(rd::kGtin, r);
        // A blank GTIN would match every code row without a GTIN and give them all this row's
        // permit.
        if (gtin.isEmpty())
            continue;
        for (int row : byGtin.value(gtin)) {
            codes.SetCells(codecol::kPermitKind, row, rd.Cells(rd::kKind, r));
            codes.SetCells(codecol::kPermitNumber, row, rd.Cells(rd::kNumber, r));
            codes.SetCells(codecol::kPermitDate, row, rd.Cells(rd::kDate, r));
        }
    }
}

bool FindInTree(const QStringList &nodes, const QString &text)
{
    // Node 0 is left out of the search, so a text found there alone gives false.
    for (qsizetype i = 1; i < nodes.size(); ++i)
        if (nodes[i].contains(text))
            return true;
    return false;
}
