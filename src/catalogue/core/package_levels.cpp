/*
 * Works out package GTINs and names and keeps the state of package rows in a StringTable. Column 5
 * holds that state: rows marked new count as unsent and may be deleted, and MarkPackageRowsSent
 * ends both. PackageRowsOfCard builds such a grid from a catalogue card and leaves the column
 * empty, so its rows are neither sent again nor deletable.
 */
#include "catalogue/core/package_levels.h"

#include "catalogue/core/catalogue_readers.h"
#include "core/gs1_check_digit.h"
#include "core/text_helpers.h"

namespace nk {

QString BoxGtin(const QString &containedGtin, const QString &prefix)
{
    QString body = containedGtin.trimmed();
    if (body.size() == 14)
        body.remove(0, 1);
    // A 14-digit GTIN loses its first and last digit, a 13-digit one only its last, and both leave
    // 12. A 12-digit input leaves 11 and is refused below.
    body.chop(1);
    if (body.size() != 12 || !IsDigits(body) || prefix.size() != 1 || !IsDigits(prefix))
        return QString();
    body.prepend(prefix);
    return body + Gs1CheckDigit(body, 13);
}

QString NameWithCount(const QString &name, const QString &count)
{
    const QString trimmed = name.trimmed();
    // U+0425 is the Cyrillic capital letter, so a name ending in a Latin "X" counts as having no
    // count yet. "Сок 6Х" with the count 12 becomes "Сок 12Х".
    const QString ending = QLatin1Char(' ') + count + QChar(0x0425);
    if (!trimmed.endsWith(QChar(0x0425)))
        return trimmed + ending;
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank) + ending;
}

void MarkPackageRowsSent(StringTable &grid, const QList<int> &rows)
{
    for (int row : rows)
        grid.SetCells(5, row, kPackageRowSent);
}

bool HasNewPackageRows(const StringTable &grid)
{
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cells(5, row) == kPackageRowNew)
            return true;
    return false;
}

QString PackageLevelName(const QString &code)
{
    static const std::pair<const char *, const char *> kPackageLevelNames[] = {
        {"trade-unit", "Потребительская"}, {"inner-pack", "Групповая"}, {"box", "Транспортная"},
        {"layer", "Слой на паллете"},      {"pallet", "Паллета"},       {"metro-unit", "Метро-юнит"},
        {"show-pack", "Шоу-пак"},
    };
    for (const auto &[key, name] : kPackageLevelNames)
        if (code == QLatin1String(key))
            return QString::fromUtf8(name);
    return code;
}

StringTable PackageRowsOfCard(const NkCardObject &card)
{
    StringTable grid(6, 1);
    grid.SetRows(0, {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Тип"),
                     QStringLiteral("Наименование упаковки"), QStringLiteral("ГТИН в упаковке")});
    for (const NkIdentifier &id : card.identifiedBy) {
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        grid.SetCells(0, row, id.value);
        grid.SetCells(1, row, id.multiplier);
        grid.SetCells(2, row, PackageLevelName(id.level));
        if (id.level == QLatin1String("trade-unit"))
            grid.SetCells(3, row, card.goodName);
    }
    // Runs after the identifier rows exist, since it finds them by GTIN. An attribute fills every
    // row with its GTIN, and a 4424 value replaces the card name written for a trade unit.
    for (const NkAttr &attr : card.goodAttrs) {
        const int col = attr.id == QLatin1String("4424") ? 3 : attr.id == QLatin1String("13763") ? 4 : -1;
        if (col < 0 || attr.gtin.isEmpty())
            continue;
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.Cells(0, row) == attr.gtin)
                grid.SetCells(col, row, attr.value);
    }
    return grid;
}

bool DeletablePackageRow(const StringTable &grid, int row)
{
    return row >= 1 && row < grid.RowCount() && grid.Cells(5, row) == kPackageRowNew;
}

} // namespace nk
