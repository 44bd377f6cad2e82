/*
 * Decides whether the card table may go as a feed and prepares its text. The checks run in a fixed
 * order and the first one with a finding ends the send, so backslashes are replaced only after all
 * four have passed.
 */
#include "catalogue/groups/perfumery/core/perfumery_send.h"

#include "core/string_table.h"

namespace perfumery {

nk::SendCheck CheckTableBeforeFeed(const nk::CardDescriptor &d, StringTable &table)
{
    // Comes before the kind check, which accepts every kind the editor makes, sets included.
    if (nk::SendCheck check = nk::CheckNoItemRows(d, table))
        return check;
    if (nk::SendCheck check = nk::CheckCardCount(d, table))
        return check;
    if (nk::SendCheck check = nk::CheckCardKinds(d, table))
        return check;
    if (nk::SendCheck check = nk::CheckTableGtins(d, table))
        return check;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col)
            if (const QString cell = table.Cells(col, row); cell.contains(QLatin1Char('\\')))
                table.SetCells(col, row, QString(cell).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return std::nullopt;
}

QString NoGtinsText(const QString &catalogueError)
{
    return QString(8, QLatin1Char(' ')) + catalogueError
           + QStringLiteral("\r\nНо Вы можете создавать технические карточки для перемаркировки");
}

} // namespace perfumery
