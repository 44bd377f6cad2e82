/*
 * Does the table work behind the card list on a StringTable alone, without any widget. Row 0 holds
 * the titles throughout, so cards are counted from row 1 and a card's number equals its row. The
 * filter builds a fresh table from the full shadow list, and the bulk actions are then worked out
 * from whichever table is passed in. Status texts are matched in two ways: by containment in the
 * filter and the bulk actions, by equality for the look and for archived cards.
 */
#include "catalogue/card_table_rules.h"

#include "core/string_table.h"
#include "core/text_helpers.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <vector>

namespace nk {

namespace {

// The decoded form of the listed name or brand; bytes without an entity stay as they are.
QByteArrayView DecodedCell(QByteArrayView cell, QByteArray &buffer)
{
    // The returned view points into the cell or into buffer, so buffer must outlive it and may not
    // be refilled before the view has been used.
    if (!cell.contains('&'))
        return cell;
    buffer = CardTextFromXml(QString::fromUtf8(cell)).toUtf8();
    return buffer;
}

bool Contains(QByteArrayView cell, QByteArrayView text)
{
    return cell.indexOf(text) >= 0;
}

} // namespace

void SortCardRows(StringTable &table, int col)
{
    // Titles plus a single card have no order to change.
    if (table.RowCount() < 3)
        return;
    // The titles leave while the rows are sorted and come back on top.
    const QStringList titles = table.Rows(0);
    table.DeleteRow(0);
    table.SortRows(col);
    table.InsertRow(0);
    table.SetRows(0, titles);
}

void RenumberCardRows(StringTable &table)
{
    // After a deletion leaves the numbers 1 and 3, they become 1 and 2.
    for (int row = 1; row < table.RowCount(); ++row)
        table.SetCells(0, row, QString::number(row));
}

CardSearchHit SearchCardRows(const StringTable &table, const QString &text, int startRow)
{
    // Text that is blank once trimmed finds nothing and keeps the caller's start row, so the round
    // isn't lost.
    const QString wanted = AnsiLowerCase(TrimControls(text));
    if (wanted.isEmpty())
        return {-1, startRow};
    const int rows = table.RowCount();
    // A start of 0 takes in the titles too; column 0 is skipped because it holds the row number.
    // With 5 rows, a hit on row 2 gives 3 as the next start, a hit on row 4 gives 0.
    for (int row = std::max(startRow, 0); row < rows; ++row)
        for (int col = 1; col < table.ColCount(); ++col)
            if (AnsiLowerCase(table.Cells(col, row)).contains(wanted))
                // The hit on the last row ends the round: the next one starts at the top.
                return {row, row + 1 < rows ? row + 1 : 0};
    // A miss doesn't wrap round within the call: the rows above the start are looked at by the
    // next search.
    return {-1, 0};
}

StringTable FilterListedCards(const StringTable &shadow, const StringTable &titles, const QString &status)
{
    const bool any = status.isEmpty();
    // Sized as if every shadow row were kept; the surplus is cut off at the end.
    StringTable out(any ? shadow.ColCount() : titles.ColCount(), shadow.RowCount());
    std::vector<QByteArrayView> cells;
    (any ? shadow : titles).RowUtf8(0, cells);
    out.SetRowUtf8(0, cells.data(), qsizetype(cells.size()));

    const QByteArray wanted = status.toUtf8();
    QByteArray number;
    QByteArray name;
    QByteArray brand;
    int kept = 0;
    for (int row = 1; row < shadow.RowCount(); ++row) {
        shadow.RowUtf8(row, cells);
        // A row too short to have a detailed status is dropped under a filter but kept without
        // one.
        if (!any && (cells.size() <= size_t(kListDetailCol) || !Contains(cells[kListDetailCol], wanted)))
            continue;
        ++kept;
        // Copied as the list holds it, numbered and decoded on the way.
        number = QByteArray::number(kept);
        // The views in cells borrow from number, name and brand, which is why these are declared
        // outside the loop and last until the row is written.
        cells[0] = number;
        if (cells.size() > size_t(kListBrandCol)) {
            cells[kListNameCol] = DecodedCell(cells[kListNameCol], name);
            cells[kListBrandCol] = DecodedCell(cells[kListBrandCol], brand);
        }
        out.SetRowUtf8(kept, cells.data(), qsizetype(cells.size()));
    }
    // The titles plus the kept rows: 3 matches among 9 cards leave 4 rows.
    out.SetRowCount(kept + 1);
    return out;
}

BulkActions BulkActionsOf(const StringTable &table)
{
    static const QByteArray kAwaits = QStringLiteral("Ожидает подписания").toUtf8();
    static const QByteArray kDraft = QStringLiteral("Черновик").toUtf8();
    static const QByteArray kArchived = QStringLiteral("В архиве").toUtf8();
    BulkActions actions;
    std::vector<QByteArrayView> cells;
    for (int row = 1; row < table.RowCount(); ++row) {
        table.RowUtf8(row, cells);
        // An archived card counts for neither action, whatever its detailed status says.
        if (cells.size() <= size_t(kListDetailCol) || cells[kListStatusCol] == kArchived)
            continue;
        actions.signAll = actions.signAll || Contains(cells[kListDetailCol], kAwaits);
        actions.moderateAll = actions.moderateAll || Contains(cells[kListDetailCol], kDraft);
    }
    return actions;
}

CardStatusLook StatusLookOf(const QString &detailedStatus)
{
    static const struct {
        QString text;
        CardStatusLook look;
    } kLooks[] = {
        {QStringLiteral("Требует изменений"), CardStatusLook::NeedsChanges},
        {QStringLiteral("Неизвестный статус"), CardStatusLook::NeedsChanges},
        {QStringLiteral("В архиве"), CardStatusLook::Archived},
        {QStringLiteral("Ожидает подписания"), CardStatusLook::AwaitsSigning},
        {QStringLiteral("Черновик"), CardStatusLook::Draft},
        {QStringLiteral("На модерации"), CardStatusLook::Moderation},
    };
    // Equality, not containment: a status with any extra words gets the plain look.
    for (const auto &l : kLooks)
        if (detailedStatus == l.text)
            return l.look;
    return CardStatusLook::Plain;
}

QString CardTextFromXml(const QString &text)
{
    // Until the catalogue's own XMLtoString stands (catalogue_texts.h), its rule lives here:
    // each whole entity decoded once, so "&amp;lt;" gives "&lt;" and a bare "amp;" stays.
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const struct {
        QLatin1StringView entity;
        QChar character;
    } kEntities[] = {
        {QLatin1StringView("&amp;"), QLatin1Char('&')},   {QLatin1StringView("&lt;"), QLatin1Char('<')},
        {QLatin1StringView("&gt;"), QLatin1Char('>')},    {QLatin1StringView("&quot;"), QLatin1Char('"')},
        {QLatin1StringView("&apos;"), QLatin1Char('\'')},
    };
    QString out;
    out.reserve(text.size());
    // Decoded characters are never read again, as i jumps past the whole entity. In "&&gt;" the
    // first ampersand starts no entity and is copied, then "&gt;" matches at 1, giving "&>".
    for (qsizetype i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == QLatin1Char('&'))
            for (const auto &e : kEntities)
                if (QStringView(text).mid(i).startsWith(e.entity)) {
                    out += e.character;
                    i += e.entity.size();
                    decoded = true;
                    break;
                }
        if (!decoded)
            out += text[i++];
    }
    return out;
}

} // namespace nk
