/*
 * Checks and cleans a sets table in place, builds the JSON feed from it and turns the server's
 * answers into texts for the user. CheckSetRows comes first; when it ends in a question,
 * ReadSetGtinsAnswer, FillSetGtins and CheckSetGtins supply and check the set GTINs before
 * BuildSetsFeed, and SetsFeedAnswer reads what comes back. The functions keep no state of their
 * own: the table carries the cleaned cells from step to step, and SetColumnsOf finds the columns
 * anew from the descriptor. BuildSetsFeed repeats none of the checks and relies on them having
 * passed. The later functions serve the set editor, whose grid becomes a table of the same
 * columns.
 */
#include "catalogue/core/set_rules.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/catalogue_request.h"
#include "services/json_reply.h"

#include <limits>

namespace nk {

namespace {

using SetJson = nlohmann::ordered_json;

const QString kSetsTableControl = QStringLiteral("sgNK");

// The braces fill SetProblem in the order of its members, so a member moved there must be moved
// here too. Callers give the column before the row, as in Cells, and the kind last.
SetProblem SetStop(const QString &message, int col, int row, SetProblem::Kind kind = SetProblem::Kind::Error)
{
    return {message, kSetsTableControl, kind, col, row};
}

// The checks take a named row as the start of a set; a row without a name counts as a further
// component of the set above.
bool SetNamed(const StringTable &table, const SetColumns &c, int row)
{
    return !table.Cells(c.name, row).trimmed().isEmpty();
}

// The trimmed cell written back; its new text.
QString TrimSetCell(StringTable &table, int col, int row)
{
    const QString text = table.Cells(col, row).trimmed();
    table.SetCells(col, row, text);
    return text;
}

// 13 digits, or 14 whose first is "0": the 14 are kept as written, the catalogue takes both.
bool SetGtinLength(const QString &gtin)
{
    // Looks only at the length and the first character; CheckSetComponents tests the digits before
    // it asks this.
    return gtin.size() == 13 || (gtin.size() == 14 && gtin.startsWith(QLatin1Char('0')));
}

// Backslashes to "/", line breaks to blanks, trimmed, written back.
void CleanSetCell(StringTable &table, int col, int row)
{
    QString text = table.Cells(col, row);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A CR LF inside the text becomes two blanks, while one at either end goes with the trim
    // below.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    table.SetCells(col, row, text.trimmed());
}

// A 14-digit GTIN whose first digit is "0" written back without it, where the group wants so.
void DropSetGtinZero(const CardDescriptor &d, StringTable &table, int col, int row)
{
    const QString gtin = table.Cells(col, row);
    // "04601234567890" becomes "4601234567890". A 13-digit GTIN that begins with "0" stays whole.
    // The length is taken from the cell as it stands, so callers trim it first.
    if (d.sets.dropLeadingZero && gtin.size() == 14 && gtin.startsWith(QLatin1Char('0')))
        table.SetCells(col, row, gtin.mid(1));
}

// Every data row needs a component GTIN, also the rows without a set name. Each test runs over the
// whole table before the next, so a blank in the last row is reported ahead of a wrong character
// in the first.
SetCheck CheckSetComponents(const CardDescriptor &d, const SetColumns &c, StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row)
        if (TrimSetCell(table, c.component, row).isEmpty())
            return SetStop(QStringLiteral("Не для всех наборов в таблице заполнен ГТИН единиц\r\nУкажите его в колонке "
                                          "\"ГТИН в составе набора\""),
                           c.component, row);
    for (int row = 1; row < table.RowCount(); ++row)
        if (!IsDigits(table.Cells(c.component, row)))
            return SetStop(QStringLiteral("ГТИН в составе наборов должен состоять из чисел\r\nПроверьте значения в "
                                          "колонке \"ГТИН в составе набора\""),
                           c.component, row);
    for (int row = 1; row < table.RowCount(); ++row) {
        // Goes before the length test, so the cell is judged in the form in which it will be sent.
        DropSetGtinZero(d, table, c.component, row);
        if (!SetGtinLength(table.Cells(c.component, row)))
            return SetStop(QStringLiteral("ГТИН должен состоять из 13 или 14 цифр\r\nПроверьте значения в колонке "
                                          "\"ГТИН в составе набора\""),
                           c.component, row);
    }
    return std::nullopt;
}

// A count of digits that reads as a whole number; none when it is too long for one.
std::optional<qint64> SetQuantityValue(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // toLongLong also reads a sign, as in "-3"; the digits test keeps such counts out, and the
    // overflow test in CheckSetQuantities needs counts that are not negative.
    if (!ok || !IsDigits(text.trimmed()))
        return std::nullopt;
    return n;
}

// A count of 0 passes: only blank cells, texts that are no whole number and too large a sum stop
// here.
SetCheck CheckSetQuantities(const SetColumns &c, const StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(c.quantity, row).trimmed().isEmpty())
            return SetStop(QStringLiteral("Не для всех наборов в таблице заполнено количество единиц внутри\r\nУкажите "
                                          "его в колонке \"Количество в наборе\""),
                           c.quantity, row);
    // Digits too many for a number would go as 0, and the sums of the sets must stay numbers:
    // the whole table's sum bounds each set's.
    qint64 total = 0;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::optional<qint64> n = SetQuantityValue(table.Cells(c.quantity, row));
        // The subtraction can't overflow, as total stays between 0 and the maximum, whereas adding
        // first could. With 7 left below the maximum, a count of 7 passes and one of 8 stops.
        if (!n || *n > std::numeric_limits<qint64>::max() - total)
            return SetStop(QStringLiteral("Не все количества в таблице представлены числом\r\nПроверьте значения в "
                                          "колонке \"Количество в наборе\""),
                           c.quantity, row);
        total += *n;
    }
    return std::nullopt;
}

// Brand and code are asked only of rows with a set name. The texts are cleaned in the last pass,
// so a wrong code anywhere leaves them as the user typed them.
SetCheck CheckSetHeads(const SetColumns &c, StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row) {
        if (!SetNamed(table, c, row))
            continue;
        if (table.Cells(c.brand, row).trimmed().isEmpty())
            return SetStop(
                QStringLiteral("Вы не заполнили обязательный реквизит \"Товарный знак\"\r\nПроверьте значения "
                               "в одноименной колонке"),
                c.brand, row);
        if (table.Cells(c.tnved, row).trimmed().isEmpty())
            return SetStop(
                QStringLiteral(
                    "Вы не заполнили обязательный реквизит ТН ВЭД\r\nПроверьте значения в одноименной колонке"),
                c.tnved, row);
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        if (!SetNamed(table, c, row))
            continue;
        const QString code = TrimSetCell(table, c.tnved, row);
        // Length goes first to give the closer message: "61091" is reported as too short,
        // "61091000AB" as not a number.
        if (code.size() != 10)
            return SetStop(
                QStringLiteral("Длина ТН ВЭД должна быть 10 символов\r\nПроверьте значения в колонке \"ТН ВЭД\""),
                c.tnved, row);
        if (!IsDigits(code))
            return SetStop(
                QStringLiteral("ТН ВЭД должен быть числом длиной 10 цифр\r\nПроверьте значения в колонке \"ТН ВЭД\""),
                c.tnved, row);
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        if (!SetNamed(table, c, row))
            continue;
        // Cleaning can't empty a name: a backslash turns into "/" and other visible characters
        // stay, so the row still counts as a set afterwards.
        CleanSetCell(table, c.name, row);
        CleanSetCell(table, c.brand, row);
        // Composition is the one column a group may lack without CheckSetRows giving up its
        // checks, hence the test for -1.
        if (c.composition >= 0 && !table.Cells(c.composition, row).trimmed().isEmpty())
            CleanSetCell(table, c.composition, row);
    }
    return std::nullopt;
}

qint64 SetQuantity(const StringTable &table, const SetColumns &c, int row)
{
    // After CheckSetQuantities has passed, the 0 is not reached; it only gives the feed a number
    // for a table that wasn't checked.
    return SetQuantityValue(table.Cells(c.quantity, row)).value_or(0);
}

} // namespace

SetColumns SetColumnsOf(const CardDescriptor &d)
{
    // The whole title must match, letter case included; indexOf gives the -1 that the callers test
    // for.
    auto at = [&](const char *title) { return int(d.setColumns.indexOf(QString::fromUtf8(title))); };
    SetColumns c;
    c.setGtin = at("ГТИН набора");
    c.name = at("Название набора");
    c.brand = at("Товарный знак");
    c.tnved = at("ТН ВЭД");
    c.composition = at("Состав набора");
    c.component = at("ГТИН в составе набора");
    c.quantity = at("Количество в наборе");
    return c;
}

// The question about missing GTINs comes last, so the user isn't asked to generate them for a
// table that an error would stop anyway.
SetCheck CheckSetRows(const CardDescriptor &d, StringTable &table)
{
    const SetColumns c = SetColumnsOf(d);
    if (c.setGtin < 0 || c.name < 0 || c.brand < 0 || c.tnved < 0 || c.component < 0 || c.quantity < 0)
        return std::nullopt;
    int sets = 0;
    for (int row = 1; row < table.RowCount(); ++row)
        sets += SetNamed(table, c, row) ? 1 : 0;
    // Sets are counted, not rows: three sets of four components each fill 12 rows and count as 3.
    // Exactly maxSets still passes. No single cell is at fault, so the row is -1.
    if (sets > d.sets.maxSets)
        return SetStop(QStringLiteral("Количество карточек наборов в одном пакете не может превышать %1\r\nРазделите "
                                      "таблицу на части и попробуйте снова")
                           .arg(d.sets.maxSets),
                       c.name, -1, SetProblem::Kind::Message);
    // BuildSetsFeed starts an item at a set GTIN, but CheckSetHeads skips rows without a name; a
    // GTIN alone would give an item whose brand and code nobody checked.
    if (d.sets.gtinNeedsName)
        for (int row = 1; row < table.RowCount(); ++row)
            if (!table.Cells(c.setGtin, row).trimmed().isEmpty() && !SetNamed(table, c, row))
                return SetStop(QStringLiteral("В строке %1 указан ГТИН набора, но не указано название набора\r\n"
                                              "Укажите его в колонке \"Название набора\"")
                                   .arg(row),
                               c.name, row);
    if (auto problem = CheckSetComponents(d, c, table))
        return problem;
    if (auto problem = CheckSetQuantities(c, table))
        return problem;
    if (auto problem = CheckSetHeads(c, table))
        return problem;
    // MissingSetGtins and FillSetGtins go by the same SetGtinColumns, so the question, the count
    // and the filling speak of the same columns.
    const QList<int> missing = RowsWithoutGtin(table, SetGtinColumns(d));
    if (!missing.isEmpty())
        return SetStop(QStringLiteral("Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для "
                                      "отсутствующих %1?")
                           .arg(missing.size()),
                       c.setGtin, missing.first(), SetProblem::Kind::Ask);
    return std::nullopt;
}

int MissingSetGtins(const CardDescriptor &d, const StringTable &table)
{
    return int(RowsWithoutGtin(table, SetGtinColumns(d)).size());
}

SetCheck CheckSetGtins(const CardDescriptor &d, StringTable &table)
{
    const SetColumns c = SetColumnsOf(d);
    if (c.setGtin < 0 || c.name < 0)
        return std::nullopt;
    for (int row = 1; row < table.RowCount(); ++row)
        if (SetNamed(table, c, row) && table.Cells(c.setGtin, row).trimmed().isEmpty())
            return SetStop(
                QStringLiteral("Не для всех наборов в таблице проставлен ГТИН\r\nСохраните таблицу, заполните "
                               "ГТИН наборов в первой колонке и загрузите таблицу заново"),
                c.setGtin, row);
    for (int row = 1; row < table.RowCount(); ++row) {
        if (!SetNamed(table, c, row))
            continue;
        // Trimmed first, because a blank before "04601234567890" makes 15 characters and
        // DropSetGtinZero would leave the zero in place.
        TrimSetCell(table, c.setGtin, row);
        DropSetGtinZero(d, table, c.setGtin, row);
        if (!SetGtinLength(table.Cells(c.setGtin, row)))
            return SetStop(
                QStringLiteral("ГТИН набора должен состоять из 13 или 14 цифр\r\nСохраните таблицу, исправьте "
                               "ГТИН наборов в первой колонке и загрузите таблицу заново"),
                c.setGtin, row);
    }
    return std::nullopt;
}

// Each failure returns an empty list with a text; only the last return carries GTINs, with an
// empty message.
SetGtinsAnswer ReadSetGtinsAnswer(int status, const QString &reply, const QString &status0Text)
{
    if (status == 0)
        return {{}, QStringLiteral("Сервер Национального каталога не отвечает или отсутствует интернет")};
    if (status != 200)
        return {{},
                QStringLiteral("Ошибка (%1) при генерации GTIN ").arg(status) + NkHttpStatusText(status, status0Text)};
    const nlohmann::json parsed = ParseReply(reply);
    // The order matters: operator[] on a const json must not be given a key that is absent, so
    // contains is asked first.
    if (!parsed.is_object() || !parsed.contains("result") || !parsed["result"].is_object())
        return {{}, NkUnreadableReplyText(status, NkCall::NewGtins)};
    const NkDrafts drafts = NkReadDrafts(reply);
    // Sets aren't sent with some of their GTINs wrong.
    if (!drafts.wrong.isEmpty())
        return {{}, WrongReplyGtinsText(drafts.wrong)};
    if (drafts.gtins.isEmpty())
        return {{},
                drafts.error
                    + QStringLiteral("\r\nВы можете создавать только технические карточки, но для наборов они не "
                                     "допустимы")};
    // The number of GTINs isn't compared with the number of sets here; CheckSetGtins stops at a
    // named row that is still blank.
    return {drafts.gtins, QString()};
}

void FillSetGtins(const CardDescriptor &d, StringTable &table, const QStringList &gtins)
{
    WriteGtins(table, SetGtinColumns(d), gtins);
}

// With counts 2, 3 and 1 in rows 1 to 3 and set GTINs in rows 1 and 3, the feed has two items: the
// first with two components and a total of 5, the second with one and a total of 1. Rows above the
// first set GTIN go into no item. The ordered json writes keys in the order they are set here.
SetJson BuildSetsFeed(const CardDescriptor &d, const StringTable &table, int moderation)
{
    const SetColumns c = SetColumnsOf(d);
    SetJson feed = SetJson::array();
    if (c.setGtin < 0 || c.component < 0 || c.quantity < 0)
        return feed;
    auto starts = [&](int row) { return !table.Cells(c.setGtin, row).trimmed().isEmpty(); };
    for (int row = 1; row < table.RowCount(); ++row) {
        if (!starts(row))
            continue;
        SetJson item;
        item["is_set"] = 1;
        item["gtin"] = Utf8(table.Cells(c.setGtin, row).trimmed());
        item["moderation"] = moderation;
        const QString code = table.Cells(c.tnved, row).trimmed();
        // A tnvedChars of 4 sends "6109" for "6109100010"; 0 sends the whole code.
        item["tnved"] = Utf8(d.sets.tnvedChars > 0 ? code.left(d.sets.tnvedChars) : code);
        item["brand"] = Utf8(table.Cells(c.brand, row).trimmed());
        item["good_name"] = Utf8(table.Cells(c.name, row).trimmed());
        SetJson components = SetJson::array();
        qint64 total = 0;
        // The set's own row is its first component too. Without "part == row" the loop would end
        // at once, since that row itself starts a set.
        for (int part = row; part < table.RowCount() && (part == row || !starts(part)); ++part) {
            const qint64 quantity = SetQuantity(table, c, part);
            total += quantity;
            // A braced list of pairs that each begin with a string becomes a JSON object, not an
            // array.
            components.push_back(
                SetJson{{"quantity", quantity}, {"gtin", Utf8(table.Cells(c.component, part).trimmed())}});
        }
        item["set_gtins"] = std::move(components);
        SetJson attrs = SetJson::array();
        const QString composition = c.composition >= 0 ? table.Cells(c.composition, row).trimmed() : QString();
        if (!composition.isEmpty())
            attrs.push_back(SetJson{{"attr_id", d.sets.compositionAttrId}, {"attr_value", Utf8(composition)}});
        attrs.push_back(SetJson{{"attr_id", d.setGroupAttrId}, {"attr_value", d.catalogueGroupId}});
        // A total of 0 leaves the attribute out. It goes as a string, while each component's
        // quantity goes as a number.
        if (total != 0)
            attrs.push_back(SetJson{{"attr_id", d.sets.totalAttrId}, {"attr_value", std::to_string(total)}});
        item["good_attrs"] = std::move(attrs);
        feed.push_back(std::move(item));
    }
    return feed;
}

// Failures come back with an empty id, so only the last return gives the caller a feed to follow.
FeedAnswer SetsFeedAnswer(const CardDescriptor &d, int status, const QString &reply, int moderation)
{
    if (status == 0)
        return {QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже"), {}};
    // The status number is put into the phrase before the status text is joined on, so a "%1" in
    // that text would stay as it is.
    if (status != 200)
        return {(moderation ? QStringLiteral("Ошибка (%1) при отправке на модерацию. ")
                            : QStringLiteral("Ошибка (%1) при сохранении черновиков. "))
                        .arg(status)
                    + NkHttpStatusText(status, d.status0Text),
                {}};
    if (reply.trimmed().isEmpty())
        return {QStringLiteral("Пришел пустой ответ при создании карточек. Попробуйте позже."), {}};
    // A page of the server's, a cut-off body or "{}" carries no feed id: the call is named.
    const QString id = NkFeedId(reply);
    if (id.isEmpty())
        return {NkUnreadableReplyText(status, NkCall::SendCardFeed), {}};
    return {(moderation ? d.sets.sentText : d.sets.draftsText) + id, id};
}

bool AddToSet(StringTable &grid, const QString &gtin, const QString &name)
{
    for (int row = 1; row < grid.RowCount(); ++row) {
        // A row with this GTIN but an empty count is passed over, and the card then gets a row of
        // its own.
        if (grid.Cells(0, row) != gtin || grid.Cells(1, row).isEmpty())
            continue;
        bool ok = false;
        const int count = grid.Cells(1, row).trimmed().toInt(&ok);
        grid.SetCells(1, row, QString::number(ok ? count + 1 : 1));
        return false;
    }
    int row = grid.RowCount();
    // A new grid may hold the titles and one blank row; that row is used up first, so no gap stays
    // above the set. Otherwise the old row count is the index of the added row.
    if (grid.RowCount() == 2 && grid.Cells(0, 1).isEmpty())
        row = 1;
    else
        grid.SetRowCount(row + 1);
    grid.SetCells(0, row, gtin);
    grid.SetCells(1, row, QStringLiteral("1"));
    grid.SetCells(2, row, name);
    return true;
}

QString SetRefusal(const CardDescriptor &d, const QString &gtin)
{
    // Every text starts with an empty string, so without the first test a group that has no prefix
    // would refuse every GTIN.
    if (!d.sets.refusedPrefix.isEmpty() && gtin.startsWith(d.sets.refusedPrefix))
        return d.sets.refusedPrefixText;
    return QString();
}

QString SetRefusal(const CardDescriptor &d, const QString &gtin, const QString &setKind)
{
    if (const QString refusal = SetRefusal(d, gtin); !refusal.isEmpty())
        return refusal;
    for (const SetKindPrefix &rule : d.sets.kindPrefixes) {
        if (rule.kind != setKind || rule.prefix.isEmpty())
            continue;
        // With required set, a GTIN lacking the prefix is refused; without it, a GTIN having the
        // prefix is. The first rule broken gives the text, so the order of kindPrefixes decides
        // which one is shown.
        if (gtin.startsWith(rule.prefix) != rule.required)
            return rule.text;
    }
    return QString();
}

StringTable SetWorkbookTable(const CardDescriptor &d, const StringTable &grid, const QString &gtin, const QString &name,
                             const QString &brand, const QString &tnved)
{
    const SetColumns c = SetColumnsOf(d);
    StringTable table(int(d.setColumns.size()), grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row) {
        table.SetCells(c.component, row, grid.Cells(0, row));
        table.SetCells(c.quantity, row, grid.Cells(1, row));
    }
    // A grid of titles alone has no row for the set's own fields. They go into row 1 only, so the
    // rows below read as its further components, as BuildSetsFeed expects.
    if (table.RowCount() > 1) {
        table.SetCells(c.setGtin, 1, gtin);
        table.SetCells(c.name, 1, name.trimmed());
        table.SetCells(c.brand, 1, brand.trimmed());
        table.SetCells(c.tnved, 1, tnved.left(10));
    }
    // Must follow the loop, which has also copied the grid's own titles into row 0.
    table.SetRows(0, d.setColumns);
    return table;
}

// The problem names a field of the card form instead of the sets table, so its column and row keep
// their -1.
SetCheck CheckSetWorkbook(const CardDescriptor &d, const QString &name, const QString &brand)
{
    if (name.trimmed().isEmpty())
        return SetProblem{QStringLiteral("Вы не указали название набора"), FieldOfRole(d, FieldRole::Name),
                          SetProblem::Kind::Message};
    if (brand.trimmed().isEmpty())
        return SetProblem{QStringLiteral("Вы не указали товарный знак набора"), FieldOfRole(d, FieldRole::Brand),
                          SetProblem::Kind::Message};
    return std::nullopt;
}

QString SetWorkbookSheet()
{
    return QStringLiteral("Описания наборов");
}

QString SetWorkbookFileName(const QString &inn)
{
    return QStringLiteral("Описание наборов для НК Korvana ИНН ") + inn;
}

} // namespace nk
