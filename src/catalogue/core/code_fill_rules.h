#pragma once
#include "catalogue/core/card_kind_order.h"

#include <QList>
#include <QPair>
#include <QString>

// How a group's card form fills the main code table with the attributes of its GTINs' cards
// (the button "Заполнить таблицу данными из ГС1"): the places of the catalogue attributes in
// the fill's work table, whose column c becomes column c + `codeOffset` of the code table.
namespace nk {

// One catalogue attribute's place in the work table.
struct FillAttrColumn {
    int attrId = 0;
    int valueCol = -1;     // its "attr_value"
    int typeCol = -1;      // its "attr_value_type"; -1 none
    QString typeTitle{};   // the type column's title, and the id in its row 1; empty: neither
    bool document = false; // number ":::" yyyy-mm-dd: the number in valueCol, the date dd.mm.yyyy in typeCol
    int emptiesCol = -1;   // a column of the card's row the attribute empties; -1 none
    bool titled = true;    // row 0 of valueCol gets "attr_name" and row 1 the id, once
    // Only the card's first attribute of the id takes this place; a further one goes to the
    // free columns as an attribute without a place.
    bool firstOfCard = false;

    // --- A value shown after a fixed text ---
    // Put in front of "attr_value" (a blank, so a number of a memory or a range reads apart).
    QString valuePrefix{};
};

// An attribute's value alone in `valueCol`.
inline FillAttrColumn FillValue(int attrId, int valueCol)
{
    FillAttrColumn c;
    c.attrId = attrId;
    c.valueCol = valueCol;
    return c;
}

// An attribute's value in `valueCol` (after `prefix`) and its value type in `typeCol`, that column
// titled `typeTitle` with the id in its row 1 (empty: neither).
inline FillAttrColumn FillTyped(int attrId, int valueCol, int typeCol, const QString &typeTitle = {},
                                const QString &prefix = {})
{
    FillAttrColumn c = FillValue(attrId, valueCol);
    c.typeCol = typeCol;
    c.typeTitle = typeTitle;
    c.valuePrefix = prefix;
    return c;
}

// A document's number in `col` and its date in the next column, titled `dateTitle`.
inline FillAttrColumn FillDocument(int attrId, int col, const QString &dateTitle)
{
    FillAttrColumn c = FillTyped(attrId, col, col + 1, dateTitle);
    c.document = true;
    return c;
}

// What a batch the catalogue refused says after "ОШИБКА (" + status + ")!" and a line break:
// the reply's error messages (the fixed line "Не удалось получить реквизиты по ГТИН из каталога"
// when it holds none), the fixed line alone, or the fixed line, a line break and the reply's body.
enum class FillRefusalText { Errors, Fixed, FixedAndBody };

struct CodeFillRules {
    bool fills = false; // the group's card form fills the code table
    // The fill serves every caption of the group's product group, not only its own caption.
    bool wholeProductGroup = false;
    // The detailed status "archived" is told as "В архиве" too.
    bool archivedDetailed = false;
    FillRefusalText refusalText = FillRefusalText::Errors;
    QList<FillAttrColumn> attrs;
    // Attributes without a place of their own: the value column and, with a value type, the
    // next one ("Тип"), found again by the id in row 1; both within these columns.
    int freeFirst = 30;
    int freeLast = 90;
    int workColumns = 100;
    int codeOffset = 4;
    // Code-table columns whose titles get the label tag " [Pr" + (column - 2) + "]".
    int tagFirst = 5;
    int tagLast = 93;
    // Titles shortened before the tag is added.
    QList<QPair<QString, QString>> shortTitles{
        {QStringLiteral("Количество единиц употребления в потребительской упаковке"), QStringLiteral("В упаковке")}};

    // --- The kind the fill gives a card ---
    KindOrder kindOrder = KindOrder::KitSetTech;
};

} // namespace nk
