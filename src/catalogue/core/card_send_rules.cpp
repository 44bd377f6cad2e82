/*
 * Checks a table of cards before it is sent, tidies its cells in place, and turns the catalogue's
 * answers into texts for the user. CheckTableRows runs the checks in one of three orders the
 * descriptor selects and stops at the first problem; an empty SendCheck means the table passed.
 * Row 0 holds the titles, so data starts at row 1 and a row index is also the number shown to the
 * user. Some steps rewrite cells between checks, so the order decides what later checks see. The
 * rest words the questions and refusals about a table, and reads feed status and moderation
 * replies, which DraftRun gathers over a run of cards.
 */
#include "catalogue/core/card_send_rules.h"

#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/catalogue_request.h"

#include <QSet>

namespace nk {
namespace {

SendProblem Error(const QString &message)
{
    return {message, SendProblem::Kind::Error};
}

// The first data row whose cell in `col` fails `ok`; 0 when every row passes.
template <class Ok>
int FirstFailing(const StringTable &table, int col, Ok ok)
{
    // Starting below the title row leaves 0 free to mean "none", which lets callers test the
    // result as a truth value.
    for (int row = 1; row < table.RowCount(); ++row)
        if (!ok(table.Cells(col, row)))
            return row;
    return 0;
}

// The column titled as the table feed's catalogue id; -1 without one.
int GoodIdColumn(const CardDescriptor &d, const StringTable &table)
{
    // Goes by the titles in the table itself, while ColumnTitled goes by the descriptor's columns.
    // The test for an empty source stands in the loop's condition, so a form that names none gets
    // -1 and never matches a column with a blank title.
    for (int c = 0; c < table.ColCount() && !d.tableFeed.goodIdSource.isEmpty(); ++c)
        if (table.Cells(c, 0) == d.tableFeed.goodIdSource)
            return c;
    return -1;
}

// A row of a card the catalogue holds (its id filled) goes by that id: an empty code, group or
// category of it is no fault.
bool HeldWithout(const StringTable &table, int goodIdCol, int col, int row)
{
    // The id excuses an empty cell but not a wrong one: a row with an id and the code "6403" still
    // goes to the length check and fails it.
    return goodIdCol >= 0 && !table.Cells(goodIdCol, row).trimmed().isEmpty()
           && table.Cells(col, row).trimmed().isEmpty();
}

// The first data row whose cell in `col` fails `ok`, a held card's empty cell passing; 0 when
// every row passes.
template <class Ok>
int FirstFailingNewCard(const CardDescriptor &d, const StringTable &table, int col, Ok ok)
{
    // Without an id column this is -1, HeldWithout is false for every row, and the search gives
    // the same result as FirstFailing.
    const int goodIdCol = GoodIdColumn(d, table);
    for (int row = 1; row < table.RowCount(); ++row)
        if (!HeldWithout(table, goodIdCol, col, row) && !ok(table.Cells(col, row)))
            return row;
    return 0;
}

// The first column of this title; -1 without one.
int ColumnTitled(const CardDescriptor &d, const QString &title)
{
    // The index found among the descriptor's columns is then used on the table, so the table's
    // columns must stand in the descriptor's order.
    for (int c = 0; c < d.columns.size(); ++c)
        if (!title.isEmpty() && d.columns[c].title == title)
            return c;
    return -1;
}

// "a, b или c".
QString Alternatives(const QStringList &items)
{
    // value(0) gives an empty text for an empty list, where last() below would need an item. One
    // item stands alone, and two give "a или b".
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" или ") + items.last();
}

} // namespace

SendColumns SendColumnsOf(const CardDescriptor &d)
{
    // A negative index stands for a column the form lacks; the code that uses these indexes tests
    // for it before reading or writing cells where the column is optional.
    SendColumns c;
    c.group = ColumnOfRole(d, FieldRole::TnvedGroup);
    c.kind = ColumnOfRole(d, FieldRole::Kind);
    c.ownKind = ColumnOfRole(d, FieldRole::OwnKind);
    c.colour = ColumnOfRole(d, FieldRole::Colour);
    c.gender = ColumnOfField(d, QString::fromLatin1(d.headings.genderField));
    c.tnved10 = ColumnOfRole(d, FieldRole::Tnved10);
    c.cardKind = ColumnOfRole(d, FieldRole::CardKind);
    c.category = ColumnOfRole(d, FieldRole::Category);
    return c;
}

QStringList TableCardKinds(const CardDescriptor &d)
{
    QStringList kinds;
    // The rules are matched to the kinds by index and may be fewer: a kind past their end counts
    // as not being a set and stays in the list.
    for (int i = 0; i < d.cardKinds.size(); ++i)
        if (!(i < d.cardKindRules.kinds.size() && d.cardKindRules.kinds[i].set))
            kinds << d.cardKinds[i];
    return kinds;
}

SendCheck CheckCardCount(const StringTable &table, const QString &tooMany, int most)
{
    // The title row is not a card. With a limit of 2, a table of 3 rows holds 2 cards and passes;
    // a fourth row is refused.
    if (table.RowCount() - 1 <= most)
        return std::nullopt;
    const QString text = tooMany.isEmpty()
                             ? QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                              "Разделите таблицу на части и попробуйте снова")
                             : tooMany;
    // The limit replaces %1 in the form's own text as well as in the default one, and the problem
    // is a Message rather than an Error.
    return SendProblem{text.arg(most), SendProblem::Kind::Message};
}

SendCheck CheckCardCount(const CardDescriptor &d, const StringTable &table)
{
    // A limit of zero or less in the descriptor means it sets none, and the general feed limit
    // applies.
    return CheckCardCount(table, d.sending.tooManyCards, d.sending.maxCards > 0 ? d.sending.maxCards : kMaxFeedCards);
}

SendCheck CheckCardKinds(const CardDescriptor &d, const StringTable &table)
{
    // The descriptor's own list replaces the derived one entirely; it is not added to it.
    const QStringList kinds = d.sending.tableKinds.isEmpty() ? TableCardKinds(d) : d.sending.tableKinds;
    const int col = SendColumnsOf(d).cardKind;
    // Blanks around the kind are forgiven but letter case is not. An empty cell fails unless the
    // list itself holds an empty text.
    const int row = FirstFailing(table, col, [&](const QString &kind) { return kinds.contains(kind.trimmed()); });
    if (!row)
        return std::nullopt;
    // The row number goes in first and the cell's text last, so a "%1" typed in the cell is not
    // taken for a marker.
    if (!d.sending.tableKindRefusal.isEmpty())
        return Error(d.sending.tableKindRefusal.arg(row).arg(table.Cells(col, row)));
    // Both texts are passed to one arg call, which fills the markers in a single pass, so a
    // percent sign in the title cannot disturb the list of kinds.
    return Error(QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                "Укажите его в колонке \"%1\" (%2)")
                     .arg(col >= 0 ? d.columns[col].title : QString(), Alternatives(kinds)));
}

SendCheck CheckTableGtins(const CardDescriptor &d, const StringTable &table)
{
    // All the bad cells are gathered and listed in one message, so the user can correct the table
    // in one go; the neighbouring checks report the first failing row or none by number.
    const QList<BadGtin> bad = BadTableGtins(table, CardGtinColumns(d));
    if (bad.isEmpty())
        return std::nullopt;
    return Error(QStringLiteral("В таблице указаны неверные ГТИН. ") + GtinRuleText() + kCrLf
                 + BadGtinLines(bad, QStringLiteral("строка"))
                 + QStringLiteral("Исправьте таблицу и загрузите заново"));
}

// The category column's cells must each give an id; a form without categories sends none.
SendCheck CheckCategories(const CardDescriptor &d, const StringTable &table, int col)
{
    // categoryId is the form's own lookup and may be unset; calling it without this test would
    // fail.
    if (!d.categoryId || col < 0)
        return std::nullopt;
    // A category is accepted when the lookup gives a non-empty id for its trimmed text. A held
    // card's empty category passes before the lookup is asked.
    const int row = FirstFailingNewCard(
        d, table, col, [&](const QString &category) { return !d.categoryId(category.trimmed()).isEmpty(); });
    if (!row)
        return std::nullopt;
    return Error(QStringLiteral("В таблице указаны не допустимые категории (") + table.Cells(col, row).trimmed()
                 + QStringLiteral(")\r\nИсправьте таблицу и загрузите заново"));
}

SendCheck CheckTnved10(const CardDescriptor &d, const StringTable &table)
{
    const int col = SendColumnsOf(d).tnved10;
    // The length is taken from the cell as it stands, without trimming: ten digits and a trailing
    // blank make 11 and refuse the table. A held card may leave the code empty.
    if (col < 0 || !FirstFailingNewCard(d, table, col, [](const QString &code) { return code.size() == 10; }))
        return std::nullopt;
    return Error(QStringLiteral("Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново"));
}

void UpperCaseWordColumns(const CardDescriptor &d, StringTable &table)
{
    // The descriptor's extra titles join the three fixed columns. A column named twice is just
    // rewritten with the same text.
    const SendColumns c = SendColumnsOf(d);
    QList<int> cols{c.kind, c.colour, c.gender};
    for (const QString &title : d.sending.upperCaseColumns)
        cols << ColumnTitled(d, title);
    for (int col : cols) {
        // A role the form lacks or a title not found comes as a negative index and must not reach
        // the table.
        if (col < 0)
            continue;
        for (int row = 1; row < table.RowCount(); ++row)
            table.SetCells(col, row, AnsiUpperCase(table.Cells(col, row).trimmed()));
    }
}

SendCheck CheckOwnKinds(const CardDescriptor &d, const StringTable &table)
{
    const SendColumns c = SendColumnsOf(d);
    if (c.kind < 0)
        return std::nullopt;
    // The comparison below is exact, so letter case matters. CheckTableRows upper-cases the kind
    // column before this check, and the check then sees the rewritten text.
    const QString notListed = QString::fromUtf8(kKindNotListed);
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(c.kind, row).trimmed() == notListed && table.Cells(c.ownKind, row).trimmed().isEmpty())
            return Error(QStringLiteral("В таблице не указан собственный вид товара для значения ") + notListed
                         + QStringLiteral("\r\nИсправьте таблицу и загрузите заново"));
    return std::nullopt;
}

void CleanCells(StringTable &table)
{
    // Starts at row 0 because the titles are cleaned too, unlike in the other passes, which begin
    // with the data.
    for (int row = 0; row < table.RowCount(); ++row)
        for (int col = 0; col < table.ColCount(); ++col) {
            const QString cell = table.Cells(col, row);
            // Only a cell with a backslash or a line break is rewritten; the others keep their
            // text untouched, outer blanks included.
            if (!cell.contains(QLatin1Char('\\')) && !cell.contains(QLatin1Char('\n'))
                && !cell.contains(QLatin1Char('\r')))
                continue;
            table.SetCells(col, row, OnOneLine(cell));
        }
}

namespace {

SendCheck CheckFeedTnved10(const CardDescriptor &d, const StringTable &table)
{
    // The column is found by the title the table feed reads the code from, not by its role as in
    // CheckTnved10; the rule for the code is the same.
    const int col = ColumnTitled(d, d.tableFeed.tnved10Source);
    if (col < 0 || !FirstFailingNewCard(d, table, col, [](const QString &code) { return code.size() == 10; }))
        return std::nullopt;
    return Error(QStringLiteral("Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново"));
}

SendCheck CheckNameLength(const CardDescriptor &d, const StringTable &table)
{
    const int most = d.sending.maxNameLength;
    const int col = ColumnTitled(d, d.tableFeed.nameSource);
    // A limit of zero or less switches the check off. A name exactly at the limit passes, and rows
    // with a catalogue id are not excused here. The length is counted in UTF-16 units, as QString
    // does.
    if (most <= 0 || col < 0 || !FirstFailing(table, col, [&](const QString &name) { return name.size() <= most; }))
        return std::nullopt;
    return Error(QStringLiteral("Максимальная длина наименования %1 символов\r\nИсправьте таблицу и загрузите заново")
                     .arg(most));
}

// The form's own order: count, kinds, GTINs, codes, categories, upper case, cells, names.
SendCheck CheckFeedColumnRows(const CardDescriptor &d, StringTable &table)
{
    if (SendCheck check = CheckCardCount(d, table))
        return check;
    if (SendCheck check = CheckCardKinds(d, table))
        return check;
    if (SendCheck check = CheckTableGtins(d, table))
        return check;
    if (SendCheck check = CheckFeedTnved10(d, table))
        return check;
    if (SendCheck check = CheckCategories(d, table, ColumnTitled(d, d.tableFeed.categorySource)))
        return check;
    // From here on the table is changed. A refusal above leaves it as the user loaded it, while
    // one for a long name comes after the cells were rewritten.
    UpperCaseWordColumns(d, table);
    CleanCells(table);
    // Comes after the cleaning, so the length measured is that of the text as it now stands in the
    // table.
    return CheckNameLength(d, table);
}

// The block's order: count, kinds, codes, GTINs, upper case, own kinds, cells, then the cells
// that must be filled, row by row in the order of the requirements.
SendCheck CheckByBlock(const CardDescriptor &d, StringTable &table)
{
    const TableCheck &b = d.tableCheck;
    // The block's limit is used as it stands, with no fallback to the general one as in
    // CheckCardCount.
    if (table.RowCount() - 1 > b.maxCards) {
        const QString text = b.tooManyCards.isEmpty()
                                 ? QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                                  "Разделите таблицу на части и попробуйте снова")
                                 : b.tooManyCards;
        return SendProblem{text.arg(b.maxCards), SendProblem::Kind::Message};
    }
    const int kindCol = SendColumnsOf(d).cardKind;
    const QStringList kinds = b.kinds.isEmpty() ? TableCardKinds(d) : b.kinds;
    // A form without a kind column skips this check. The block's own refusal is shown word for
    // word, with no markers filled; just the default text names the column and the kinds.
    if (kindCol >= 0
        && FirstFailing(table, kindCol, [&](const QString &kind) { return kinds.contains(kind.trimmed()); }))
        return Error(b.kindRefusal.isEmpty()
                         ? QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                          "Укажите его в колонке \"%1\" (%2)")
                               .arg(d.columns[kindCol].title, Alternatives(kinds))
                         : b.kindRefusal);
    if (SendCheck check = CheckTnved10(d, table))
        return check;
    if (b.checkGtins)
        if (SendCheck check = CheckTableGtins(d, table))
            return check;
    // These are column indexes given by the block, not titles or roles, so UpperCaseWordColumns is
    // not used on this path.
    for (int col : b.upperCase)
        for (int row = 1; row < table.RowCount(); ++row)
            table.SetCells(col, row, AnsiUpperCase(table.Cells(col, row).trimmed()));
    // Must follow the upper-casing, since the kind is compared letter for letter with the "not
    // listed" entry.
    if (b.ownKinds)
        if (SendCheck check = CheckOwnKinds(d, table))
            return check;
    CleanCells(table);
    // Each row is checked against every requirement before the next row is.
    for (int row = 1; row < table.RowCount(); ++row)
        for (const RequiredCells &req : b.required) {
            // A negative whenColumn makes the requirement hold for all rows. Otherwise it concerns
            // just the rows whose trimmed cell there equals whenText, and other rows may leave the
            // columns empty.
            if (req.whenColumn >= 0 && table.Cells(req.whenColumn, row).trimmed() != req.whenText)
                continue;
            // One empty cell among the requirement's columns is enough to refuse. The message gets
            // the row number but not the column, and the problem is a Warning.
            for (int col : req.columns)
                if (table.Cells(col, row).trimmed().isEmpty())
                    return SendProblem{req.message.arg(row), SendProblem::Kind::Warning};
        }
    return std::nullopt;
}

} // namespace

SendCheck CheckTableGroups(const CardDescriptor &d, const StringTable &table)
{
    const FeedSending &s = d.sending;
    const int col = ColumnTitled(d, d.tableFeed.groupSource);
    // No list of groups means the form does not restrict them, so the check passes without looking
    // at the rows.
    if (s.tableGroups.isEmpty() || col < 0)
        return std::nullopt;
    if (const int row = FirstFailingNewCard(
            d, table, col, [&](const QString &group) { return s.tableGroups.contains(group.trimmed()); }))
        return Error(s.tableGroupRefusal.arg(row).arg(table.Cells(col, row)));
    return std::nullopt;
}

SendCheck CheckNoItemRows(const CardDescriptor &d, const StringTable &table)
{
    const FeedSending &s = d.sending;
    const int col = SendColumnsOf(d).cardKind;
    if (s.noItemKinds.isEmpty() || col < 0)
        return std::nullopt;
    // A row with a catalogue id goes as that card, whatever its kind.
    const int goodIdCol = GoodIdColumn(d, table);
    // All the offending rows are collected for one message, which quotes the kind of the first of
    // them even if later rows hold another one.
    QStringList rows;
    QString firstKind;
    for (int row = 1; row < table.RowCount(); ++row)
        if (const QString kind = table.Cells(col, row).trimmed();
            s.noItemKinds.contains(kind) && (goodIdCol < 0 || table.Cells(goodIdCol, row).trimmed().isEmpty())) {
            if (rows.isEmpty())
                firstKind = kind;
            rows << QString::number(row);
        }
    if (rows.isEmpty())
        return std::nullopt;
    // Sent as it stands, such a row would go as a unit card or as an empty set.
    const QString text = s.noItemRefusal.isEmpty()
                             ? QStringLiteral("Карточки с признаком \"%2\" не отправляются из таблицы (строки: %1).\r\n"
                                              "Отправьте их по одной из редактора и удалите из таблицы")
                             : s.noItemRefusal;
    // replace is used instead of arg so that a form's own text may leave a marker out or repeat
    // it. The rows go in first: they are digits and commas and cannot bring in a "%2".
    return Error(QString(text)
                     .replace(QLatin1String("%1"), rows.join(QStringLiteral(", ")))
                     .replace(QLatin1String("%2"), firstKind));
}

SendCheck CheckTableRows(const CardDescriptor &d, StringTable &table)
{
    // These two checks come before the choice of order, so they apply to all forms, and they leave
    // the table unchanged.
    if (SendCheck check = CheckNoItemRows(d, table))
        return check;
    if (SendCheck check = CheckTableGroups(d, table))
        return check;
    // The block wins when a form has both it and checkFeedColumns set.
    if (d.tableCheck.used)
        return CheckByBlock(d, table);
    if (d.sending.checkFeedColumns)
        return CheckFeedColumnRows(d, table);
    if (SendCheck check = CheckCardCount(d, table))
        return check;
    if (SendCheck check = CheckCardKinds(d, table))
        return check;
    if (SendCheck check = CheckTableGtins(d, table))
        return check;
    if (d.sending.tableCategoriesChecked)
        if (SendCheck check = CheckCategories(d, table, SendColumnsOf(d).category))
            return check;
    if (SendCheck check = CheckTnved10(d, table))
        return check;
    UpperCaseWordColumns(d, table);
    // Runs after the upper-casing because the kind is compared exactly; a refusal here therefore
    // leaves the table with its words already in upper case.
    if (SendCheck check = CheckOwnKinds(d, table))
        return check;
    CleanCells(table);
    return std::nullopt;
}

QStringList UnlistedColours(const CardDescriptor &d, const StringTable &table)
{
    const int col = SendColumnsOf(d).colour;
    if (col < 0)
        return {};
    const bool completion = d.tableCheck.coloursOfCompletion;
    // A form that checks against the completion list lets an empty colour pass. With the plain
    // list an empty cell is reported as unlisted, unless the list holds an empty entry.
    const QStringList &list = completion ? d.headings.colourCompletion : d.headings.colours;
    const QSet<QString> listed(list.cbegin(), list.cend());
    QStringList unlisted;
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString colour = table.Cells(col, row).trimmed();
        if (completion && colour.isEmpty())
            continue;
        // The second test keeps a colour used in several rows to one mention. The comparison heeds
        // letter case.
        if (!listed.contains(colour) && !unlisted.contains(colour))
            unlisted << colour;
    }
    unlisted.sort();
    return unlisted;
}

QStringList TableQuestions(const CardDescriptor &d, const StringTable &table)
{
    // Each question is a separate text for the user to answer; an empty list means there is
    // nothing to ask.
    QStringList questions;
    if (const QStringList colours = UnlistedColours(d, table); !colours.isEmpty()) {
        QString text = QStringLiteral("Цвета отсутствуют в списке допустимых \r\n");
        for (const QString &colour : colours)
            text += colour + QStringLiteral("  ") + kCrLf;
        questions << text + QStringLiteral("Вы уверены, что хотите их оставить?");
    }
    if (const QList<FeedCell> dates = UnreadableDates(d, table); !dates.isEmpty()) {
        // Row, title and cell text fill the markers in that order: row 3 with "abc" under "Дата"
        // gives: строка 3, "Дата": "abc".
        QString text =
            QStringLiteral("Даты документов не читаются как дата дд.мм.гггг, документы не будут отправлены:") + kCrLf;
        for (const FeedCell &cell : dates)
            text += QStringLiteral("строка %1, \"%2\": \"%3\"")
                        .arg(cell.row)
                        .arg(cell.title, table.Cells(cell.col, cell.row))
                    + kCrLf;
        questions << text + QStringLiteral("Отправить карточки без этих документов?");
    }
    return questions;
}

QString UnreadableDatesRefusal(const QList<FeedCell> &cells, const StringTable &table)
{
    // An empty result means there is nothing to refuse. The lines match those of the question in
    // TableQuestions, but here the sending stops instead of going on without the documents.
    if (cells.isEmpty())
        return QString();
    QString text = QStringLiteral("Даты документов не читаются как дата дд.мм.гггг:") + kCrLf;
    for (const FeedCell &cell : cells)
        text +=
            QStringLiteral("строка %1, \"%2\": \"%3\"").arg(cell.row).arg(cell.title, table.Cells(cell.col, cell.row))
            + kCrLf;
    return text + QStringLiteral("Исправьте даты и попробуйте снова. Карточки не отправлены");
}

void GroupsFromTnved10(const CardDescriptor &d, StringTable &table)
{
    const SendColumns c = SendColumnsOf(d);
    if (c.group < 0 || c.tnved10 < 0)
        return;
    // The group is the first four characters of the code, "6403990000" giving "6403", and it
    // overwrites what the cell held. A shorter code is copied whole, and an empty one empties the
    // group.
    for (int row = 1; row < table.RowCount(); ++row)
        table.SetCells(c.group, row, table.Cells(c.tnved10, row).left(4));
    // The column gets its title as well, since other code finds table columns by the text in row
    // 0.
    table.SetCells(c.group, 0, QStringLiteral("Группа ТН ВЭД"));
}

FeedStatusReport ReadFeedStatusAnswer(int status, const QString &reply, const QString &status0Text,
                                      const FeedSending &words)
{
    FeedStatusReport report;
    // Status 0 stands for no answer from the server at all, so it gets its own text before the
    // HTTP codes are looked at.
    if (status == 0) {
        report.message = QStringLiteral("Не удалось получить статус фида. Национальный каталог не доступен");
        return report;
    }
    if (status != 200) {
        // A form that asks for quiet gets a report with an empty message, which the caller must
        // take as nothing to show.
        if (!words.statusQuietOnError)
            report.message = QStringLiteral("Ошибка (%1) ").arg(status) + NkHttpStatusText(status, status0Text);
        return report;
    }
    const NkFeedState state = NkReadFeedState(reply);
    if (!state.read) {
        // Read as a state it would be "waiting" and take the GTIN the user is working on.
        report.message = NkUnreadableReplyText(status, NkCall::FeedStatusKeyed);
        return report;
    }
    report.rejected = state.status == QLatin1String("Rejected");
    if (!report.rejected) {
        report.message = QStringLiteral("Статус фида: ") + NkFeedStatusText(state.status);
        // The GTIN is cleared for a readable state other than "Rejected", unless the form keeps
        // it. On errors and rejections the flag is left at its default, so the user can go on with
        // the same GTIN.
        report.clearGtin = !words.statusKeepsGtin;
        return report;
    }
    report.message = FeedRejectionText(state);
    if (words.rejectionTextsOnly) {
        // Replaces the text just built: the reasons alone are listed, without the GTINs.
        report.message = QStringLiteral("Запрос отклонен по причине: \r\n");
        for (const NkFeedItemErrors &item : state.items)
            for (const QString &error : item.errors)
                report.message += error + QStringLiteral("\r\n");
    }
    // Filled whichever message was chosen above. An item with two errors gives two lines, each
    // beginning with its GTIN.
    for (const NkFeedItemErrors &item : state.items)
        for (const QString &error : item.errors)
            report.errorLines << item.gtin + QStringLiteral("  ") + error;
    return report;
}

int ListedGoodIdColumn(const CardDescriptor &d)
{
    // The position in the list's own columns, or -1 when it has no such column; indexOf's wider
    // result is narrowed to int for use with StringTable.
    return int(d.listColumns.indexOf(QStringLiteral("ID Товара")));
}

QStringList ListedDraftIds(const CardDescriptor &d, const StringTable &table)
{
    const int detail = int(d.listColumns.indexOf(QStringLiteral("Подробный статус")));
    const int id = ListedGoodIdColumn(d);
    QStringList ids;
    if (detail < 0 || id < 0)
        return ids;
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString status = table.Cells(detail, row);
        // With listedDraftsOnly any status that contains "Черновик" counts, so words around it do
        // no harm, and "Требует изменений" does not. Otherwise the whole cell must equal one of
        // the two statuses.
        const bool sent = d.sending.listedDraftsOnly
                              ? status.contains(QStringLiteral("Черновик"))
                              : status == QStringLiteral("Черновик") || status == QStringLiteral("Требует изменений");
        if (sent)
            ids << table.Cells(id, row);
    }
    return ids;
}

QString OneDraftAnswer(int status, const QString &reply, const QString &status0Text)
{
    if (status != 200)
        return QStringLiteral("Ошибка (%1) отправки карточки на модерацию. Описание: ").arg(status)
               + NkHttpStatusText(status, status0Text);
    const NkModeration m = NkReadModeration(reply);
    // A refusal in a 200 is the catalogue's own word on the card, not a success.
    if (!m.error.isEmpty())
        return m.error;
    if (m.goodId.isEmpty())
        return QStringLiteral("Пришел пустой ответ при отправке карточки. Попробуйте позже");
    return QStringLiteral("Карточка c ID ") + m.goodId + QStringLiteral(" успешно отправлена на модерацию");
}

DraftAnswer OneDraftAnswer(int status, const QString &reply, const QString &status0Text, const FeedSending &words)
{
    // Without this setting the plain wording is used and the feed id stays empty, so the caller
    // has none to keep.
    if (!words.draftKeepsFeedId)
        return {OneDraftAnswer(status, reply, status0Text), {}};
    if (status != 200)
        return {words.draftFail.arg(status) + NkHttpStatusText(status, status0Text), {}};
    const NkModeration m = NkReadModeration(reply);
    // A reply that tells nothing (not JSON, "{}") is as good as an empty one.
    if (m.feedId.trimmed().isEmpty() && m.error.trimmed().isEmpty() && m.goodId.isEmpty())
        return {words.draftEmpty, {}};
    const QString sent =
        QStringLiteral("Карточка c ID ") + m.goodId + QStringLiteral(" успешно отправлена на модерацию");
    // The feed id is tested before the error, so a reply that holds one counts as sent and hands
    // the id back trimmed.
    if (!m.feedId.trimmed().isEmpty())
        return {sent, m.feedId.trimmed()};
    // Without a feed id, a non-blank error is the answer; an error made of blanks counts as none
    // and gives the success text.
    return {m.error.trimmed().isEmpty() ? sent : m.error, {}};
}

bool DraftRun::AddInOrder(int status, const QString &reply)
{
    // The refusal belongs to the reply being read; left in place, an earlier card's refusal would
    // seem to be this one's.
    m_refusalNow.clear();
    if (status != 200) {
        m_report += QStringLiteral("Ошибка (%1) ").arg(status) + NkHttpStatusText(status, m_status0Text) + kCrLf;
        // Marks the run so that Summary shows the report as it stands instead of calling it a
        // success. The run goes on: true means the next card may be sent.
        m_failed = true;
        return true;
    }
    const NkModeration m = NkReadModeration(reply);
    // A reply that tells nothing (not JSON, "{}") is as good as an empty one.
    if (m.feedId.isEmpty() && m.error.trimmed().isEmpty() && m.goodId.isEmpty()) {
        // An empty reply ends the run: false tells the caller to send no more cards.
        m_stopped = true;
        return false;
    }
    // Overwritten by each reply that gets this far, so after the run it holds the value from the
    // last of them, even an empty one.
    m_feedId = m.feedId;
    if (!m.error.trimmed().isEmpty()) {
        // A refusal goes neither into the report nor among the accepted; it can be read just until
        // the next reply is added.
        m_refusalNow = m.error;
        return true;
    }
    m_accepted << m.goodId;
    m_report += m.goodId + kCrLf;
    return true;
}

bool DraftRun::Add(const QString &goodId, int status, const QString &reply)
{
    if (m_words.draftsInOrder)
        return AddInOrder(status, reply);
    // Failures are labelled with the id that was sent, because an error reply need not name the
    // card.
    const QString card = QStringLiteral("ID ") + goodId + QStringLiteral(": ");
    if (status != 200) {
        m_failures << card + QStringLiteral("Ошибка (%1) ").arg(status) + NkHttpStatusText(status, m_status0Text);
        return true;
    }
    const NkModeration m = NkReadModeration(reply);
    if (!m.error.isEmpty()) {
        m_failures << card + m.error;
        return true;
    }
    if (m.goodId.isEmpty()) {
        m_stopped = true;
        return false;
    }
    // The accepted id is the one the catalogue returned, not the one passed in.
    m_accepted << m.goodId;
    return true;
}

QString DraftRun::Summary() const
{
    if (m_words.draftsInOrder) {
        // In this mode an empty reply outranks everything: the cards accepted before it are not
        // listed.
        if (m_stopped)
            return QStringLiteral("Пришел пустой ответ при отправке карточек. Попробуйте позже.");
        if (m_accepted.isEmpty())
            return QStringLiteral("Ни одна из карточек не отправлена на модерацию");
        // Here the report mixes accepted ids and HTTP errors in the order the cards were sent, so
        // it carries no success heading.
        if (m_failed)
            return m_report;
        return QStringLiteral("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ") + m_report;
    }
    QString text;
    // In this mode an empty reply is told first and the results gathered before it follow. With no
    // results the sentence stands alone, without a line break after it.
    if (m_stopped) {
        text = QStringLiteral("Пришел пустой ответ при отправке карточек. Попробуйте позже.");
        if (m_accepted.isEmpty() && m_failures.isEmpty())
            return text;
        text += kCrLf;
    }
    if (m_accepted.isEmpty()) {
        text += QStringLiteral("Ни одна из карточек не отправлена на модерацию");
        // The break is added only when failure lines follow, so the sentence alone ends without
        // one.
        if (!m_failures.isEmpty())
            text += kCrLf;
    } else {
        text += QStringLiteral("Карточки товаров успешно отправлены на модерацию") + kCrLf;
        for (const QString &id : m_accepted)
            text += id + kCrLf;
    }
    for (const QString &failure : m_failures)
        text += failure + kCrLf;
    return text;
}

} // namespace nk
