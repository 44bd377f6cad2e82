/*
 * Supplies the group's table titles and turns a catalogue reply into semicolon-separated rows for
 * the GTIN list. A reply item passes the status, product group and heading filters in turn, then
 * its members are written in a fixed order that the code table's titles repeat. AddLpServices
 * hands the row builder and the code tree reader over as callables, so neither runs while the
 * descriptor is being filled.
 */
#include "catalogue/groups/lp/core/lp_services.h"

#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_record_json.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace {

// The TN VED groups whose cards the list keeps.
const QStringList kLpListHeadings = {"4203", "4304", "6101", "6102", "6103", "6104", "6105", "6106",
                                     "6110", "6112", "6113", "6201", "6202", "6203", "6204", "6205",
                                     "6206", "6210", "6211", "6214", "6215", "6302"};

QString LpQuotedField(const QString &value)
{
    return QLatin1Char('"') + value + QStringLiteral("\";");
}

QString LpWithQuot(QString value)
{
    // An inner quote would otherwise end the quoted field early; a name such as Платье "Лето"
    // becomes Платье &quot;Лето&quot;.
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

} // namespace

bool LpGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    const nlohmann::json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("results") : root.end();
    // False means that the reply has no results to look at. A reply whose items are all filtered
    // out still returns true, with nothing added.
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        // Counted before the filters, so a row's number is the item's place in the reply and the
        // numbers can have gaps: if only the third item is kept, its row starts with "3;".
        ++counter;
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        if (status == QLatin1String("archived") || MemberText(item, "productGroupId") != QLatin1String("1"))
            continue;
        if (onlyPublished && status != QLatin1String("published"))
            continue;
        QString heading = MemberText(item, "tnVedCode");
        // Without a four-digit heading it is cut from the ten-digit code, "6302210000" giving
        // "6302". An item with neither is dropped, as an empty heading is not in the list.
        if (heading.isEmpty())
            heading = MemberText(item, "tnVedCode10").left(4);
        if (!kLpListHeadings.contains(heading))
            continue;
        const QString gtin = MemberText(item, "gtin");
        QString row = QString::number(counter) + QLatin1Char(';') + gtin + QLatin1Char(';');
        for (const char *key :
             {"name", "brand", "productKind", "model", "color", "size", "gender", "structure", "productAreaSize",
              "textileType", "consumerAge", "tnVedCode10", "tnVedCode", "country", "countryAlpha2", "inn"}) {
            const QString value = MemberText(item, key);
            const bool named = qstrcmp(key, "name") == 0 || qstrcmp(key, "brand") == 0 || qstrcmp(key, "model") == 0
                               || qstrcmp(key, "structure") == 0;
            row += LpQuotedField(named ? LpWithQuot(value) : value);
        }
        row += LpQuotedField(nk::GoodStatusText(status));
        QString kind = QStringLiteral("Единица товара");
        // The first flag that is set decides, so an item marked both as a set and as a kit is
        // written as a set.
        if (nk::RecordFlagTrue(item, "isSet"))
            kind = QStringLiteral("Набор");
        else if (nk::RecordFlagTrue(item, "isKit"))
            kind = QStringLiteral("Комплект");
        else if (nk::RecordFlagTrue(item, "isTechGtin"))
            kind = QStringLiteral("Техническая карточка");
        row += QLatin1Char('"') + kind + QLatin1Char('"');
        // Both lists grow together, so the entries added by one call pair up by position. Neither
        // is cleared first, which lets a caller collect several replies.
        rows << row;
        gtins << gtin;
    }
    return true;
}

QStringList lp::ClothingOrderGridHead()
{
    return {QStringLiteral("№"),     QStringLiteral("GTIN"),       QStringLiteral("Наименование товара"),
            QStringLiteral("Бренд"), QStringLiteral("Вид товара"), QStringLiteral("Артикул/Модель"),
            QStringLiteral("Цвет")};
}

void AddLpServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    // The number in brackets is the field's place in a row of LpGtinRows, counted from 1: Pr6 is
    // "model", Pr14 "tnVedCode10", Pr18 "inn". The heading, status and card type are fields 15, 19
    // and 20 and have no number in their titles. Adding or moving a key there needs the same
    // change here.
    s.codeTableTitles = nk::BracketCodeTableTitleHead()
                        + QStringList{QStringLiteral("Артикул [Pr6]"),
                                      QStringLiteral("Цвет [Pr7]"),
                                      QStringLiteral("Размер одежды [Pr8]"),
                                      QStringLiteral("Целевой пол [Pr9]"),
                                      QStringLiteral("Состав [Pr10]"),
                                      QStringLiteral("Размер изделия [Pr11]"),
                                      QStringLiteral("Текстиль [Pr12]"),
                                      QStringLiteral("Возраст [Pr13]"),
                                      QStringLiteral("ТН ВЭД [Pr14]"),
                                      QStringLiteral("Гр.ТНВЭД"),
                                      QStringLiteral("Страна [Pr16]"),
                                      QStringLiteral("Country [Pr17]"),
                                      QStringLiteral("ИНН производителя [Pr18]"),
                                      QStringLiteral("Статус"),
                                      QStringLiteral("Тип карточки")};
    s.orderGridTitles =
        lp::ClothingOrderGridHead()
        + QStringList{QStringLiteral("Размер одежды"),  QStringLiteral("Целевой пол"), QStringLiteral("Состав изделия"),
                      QStringLiteral("Размер изделия"), QStringLiteral("Текстиль"),    QStringLiteral("Возраст")}
        + nk::OrderGridTitleTail();
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.gtinRows = LpGtinRows;
    // The list is read when the tree is asked for, not when the descriptor is built.
    s.tnvedTree = [] { return lp::List("tnved_tree"); };
    s.analogueRunsShow = true;
}
