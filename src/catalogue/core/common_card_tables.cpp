/*
 * Supplies the shared table titles, GTIN base fields, card row layouts and card column
 * descriptions, mostly as small values that a group combines into its own descriptor. The builders
 * stack: the permit date column starts from the permit column, that one from the optional tab
 * column, and that one from the plain field column, so a change low in the chain reaches the ones
 * above it. Column numbers count from zero and tie the pieces together, since the base line, the
 * card row and the attribute lists refer to the same positions. SetMarketplaceFlows works
 * differently: it writes into a descriptor the caller has already begun.
 */
#include "catalogue/core/common_card_tables.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/common_feed_texts.h"

// The card-row columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace nk {

QStringList CatalogueListColumns()
{
    return {QStringLiteral("№"),
            QStringLiteral("GTIN"),
            QStringLiteral("Наименование"),
            QStringLiteral("Товарный знак"),
            QStringLiteral("Статус"),
            QStringLiteral("Подробный статус"),
            QStringLiteral("ID Товара"),
            QStringLiteral("Дата"),
            QStringLiteral("Время")};
}

QStringList SetTableColumns()
{
    return {QStringLiteral("ГТИН набора"),        QStringLiteral("Название набора"),
            QStringLiteral("Товарный знак"),      QStringLiteral("ТН ВЭД"),
            QStringLiteral("Состав набора"),      QStringLiteral("ГТИН в составе набора"),
            QStringLiteral("Количество в наборе")};
}

QStringList CodeTableTitleHead()
{
    return {QStringLiteral("№"),        QStringLiteral("КИ (код идентификации)"), QStringLiteral("Ключ и код проверки"),
            QStringLiteral("Статус"),   QStringLiteral("Расширенный статус"),     QStringLiteral("Наименование (Pr3)"),
            QStringLiteral("Брэнд (4)")};
}

QStringList OrderGridTitleTail()
{
    return {QStringLiteral("ТН ВЭД"),      QStringLiteral("Гр.ТН ВЭД"),   QStringLiteral("Страна"),
            QStringLiteral("Country"),     QStringLiteral("ИНН произв."), QStringLiteral("Статус"),
            QStringLiteral("Тип карточки")};
}

// This head has eight titles where CodeTableTitleHead has seven, so titles appended after it start
// one column further on.
QStringList BracketCodeTableTitleHead()
{
    return {
        QStringLiteral("№"),           QStringLiteral("КИ (код идентификации)"), QStringLiteral("Ключ и код проверки"),
        QStringLiteral("Статус"),      QStringLiteral("Расширинный статус"),     QStringLiteral("Наименование [Pr3]"),
        QStringLiteral("Брэнд [Pr4]"), QStringLiteral("Вид товара [Pr5]")};
}

} // namespace nk

namespace nk {

BaseField QuotedBaseField(const QString &title, const QList<int> &columns, bool entities)
{
    BaseField f;
    f.title = title;
    f.columns = columns;
    // The two row layouts have separate column lists; filling both alike keeps the field the same
    // whichever layout is in use.
    f.otherColumns = columns;
    f.entities = entities;
    return f;
}

// The columns may stay empty for a value that reads no cell, as GtinBaseHead does with Zero and
// GtinBaseCountryAndInn with Inn.
BaseField BareBaseField(const QString &title, BaseValue value, const QList<int> &columns)
{
    BaseField f;
    f.title = title;
    f.value = value;
    f.columns = columns;
    f.otherColumns = columns;
    f.quoted = false;
    return f;
}

BaseField OwnKindBaseField(const QString &title, int column, int ownColumn, const QString &ownWhen)
{
    // Entities stays off here, unlike the name and brand of GtinBaseHead. The own column is set
    // for both layouts, just as the quoted field does with its columns.
    BaseField f = QuotedBaseField(title, {column});
    f.ownColumn = ownColumn;
    f.otherOwnColumn = ownColumn;
    f.ownWhen = ownWhen;
    return f;
}

QList<BaseField> GtinBaseHead(int gtinColumn, const QString &brandTitle)
{
    // Name and brand are fixed to columns 1 and 2, the places PreparedTableCardRow gives them; a
    // table laid out otherwise cannot use this head. The GTIN column is left to the caller.
    return {BareBaseField(QStringLiteral("№"), BaseValue::Zero),
            BareBaseField(QStringLiteral("GTIN"), BaseValue::Gtin14, {gtinColumn}),
            QuotedBaseField(QStringLiteral("Наименование товара"), {1}, true), QuotedBaseField(brandTitle, {2}, true)};
}

QList<BaseField> GtinBaseCountryAndInn(int countryColumn)
{
    // One cell serves two fields: the quoted one turns it into the country's name, the bare one
    // after it passes the cell on as it stands.
    BaseField country = QuotedBaseField(QStringLiteral("Страна"), {countryColumn});
    country.value = BaseValue::Country;
    return {country, BareBaseField(QStringLiteral("Country"), BaseValue::Cells, {countryColumn}),
            BareBaseField(QStringLiteral("ИНН произв."), BaseValue::Inn)};
}

// Columns 16 and 18 to 27 are not set here; PermitCardRowColumns and ParticipantCardRowColumns
// describe them. Moving a column means changing these places together.
CardRowRules PreparedTableCardRow(int groupAttr)
{
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = groupAttr;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 14;
    r.kindColumn = 15;
    r.categoryColumn = 17;
    r.goodIdColumn = 29;
    r.statusColumn = 30;
    return r;
}

QList<AttrColumn> PermitCardRowColumns()
{
    using P = AttrPart;
    // An attribute that holds a number and a date is listed twice, once for each part: 23557 fills
    // column 20 with its number and column 21 with its date. An entry without a part uses the
    // default of AttrColumn.
    return {
        {2630, 16, P::Country}, // the country
        {23300, 18},            // the refusal letter
        {23765, 19},            // the state registration
        {23557, 20, P::Number}, // the declaration of conformity
        {23557, 21, P::Date},
        {23561, 22, P::Number}, // the certificate of conformity
        {23561, 23, P::Date},
    };
}

QList<AttrColumn> ParticipantCardRowColumns()
{
    return {
        {23811, 24}, // codes attached to the permits
        {2503, 25},  // the producer
        {2482, 26},  // the importer
        {13797, 27}, // the supplier's code
    };
}

} // namespace nk

namespace nk {

CardColumn FieldColumn(const QString &title, const char *source, LoadMatch load)
{
    return CardColumn{.title = title, .sourceField = source, .load = load};
}

CardColumn OptionalTabColumn(const QString &title, const char *source, const char *filled)
{
    CardColumn c = FieldColumn(title, source);
    c.optional = true;
    // The field tested need not be the column's own source: a date column passes its number's
    // field here.
    c.whenFilled = filled;
    c.ticks = {QStringLiteral("cbNotMandat")};
    return c;
}

CardColumn PermitColumn(const QString &title, const char *source, const char *filled)
{
    CardColumn c = OptionalTabColumn(title, source, filled);
    c.whenUnticked = "cbNoSert";
    return c;
}

// The number's field goes in as the `filled` argument, so a date without a number is not written.
CardColumn PermitDateColumn(const QString &title, const char *source, const char *number)
{
    CardColumn c = PermitColumn(title, source, number);
    // Has to follow the PermitColumn call, which brings in the "cbNotMandat" tick. A date alone
    // must not open the optional tab on loading.
    c.ticks.clear();
    c.emptyLoadsNothing = true;
    return c;
}

void SetMarketplaceFlows(CardDescriptor &d, int catalogueGroupId, const QList<int> &workbookDates)
{
    d.publication.wording = SignAnswerWording::Published;
    d.publication.detailsAfterRun = true;
    d.packageGrid = true;
    d.packageRowsBack = false;
    d.packageRowsEditable = true;
    // Reads the table width at the moment of the call, so the descriptor's tableWidth must be set
    // before this function runs; a later change would not reach the workbook.
    d.workbookColumns = d.tableWidth;
    d.workbookAtTableWidth = true;
    d.workbookDateColumns = workbookDates;
    d.workbookRefusesTemplate = false;
    d.setsMode = true;
    d.setColumns = SetTableColumns();
    d.catalogueGroupId = catalogueGroupId;
    d.sets.maxSets = 100;
    d.sets.tnvedChars = 10;
    d.sets.dropLeadingZero = true;
    // Replaces the sent and drafts texts in d.sets, so a group that wants its own wording must
    // assign it after this function.
    ProductCardsSetsWords(d.sets);
    d.sets.noSetsText = QStringLiteral("В таблице нет наборов для отправки");
    // The same prefix is used both ways: required for "Набор ИМ", forbidden for "Набор". A GTIN
    // beginning 04 fits the first and is refused by the second with its text; one beginning 05 is
    // the reverse.
    d.sets.kindPrefixes = {
        {.kind = QStringLiteral("Набор ИМ"),
         .prefix = QStringLiteral("04"),
         .required = true,
         .text = QStringLiteral("В карточку набора индустриальной маркировки можно добавлять только товары "
                                "индустриальной маркировки\r\nГТИН таких карточек начинается на 04")},
        {.kind = QStringLiteral("Набор"),
         .prefix = QStringLiteral("04"),
         .required = false,
         .text = QStringLiteral("В наборы нельзя добавлять карточки индустриальной маркировки\r\nИзмените тип "
                                "карточки на \"Набор ИМ\"")},
    };
}

} // namespace nk
