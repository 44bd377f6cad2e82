// The first-layer clothing group's answers to the main and national-system windows.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_record_json.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

#include <algorithm>

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// A text of the card's own words: quotes as entities and line breaks as blanks keep the
// record one line of ";"-separated quoted fields.
QString Lp3vRecordText(QString value)
{
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString Lp3vCardKind(const nlohmann::json &item)
{
    if (nk::RecordFlagTrue(item, "isSet"))
        return QStringLiteral("Набор");
    if (nk::RecordFlagTrue(item, "isKit"))
        return QStringLiteral("Комплект");
    if (nk::RecordFlagTrue(item, "isTechGtin"))
        return QStringLiteral("Техническая карточка");
    return QStringLiteral("Единица товара");
}

// Of the groups 4203, 6211 and 6112 only these codes are first-layer clothing.
bool Lp3vCodeKept(const QString &code)
{
    static const QStringList narrowGroups = {QStringLiteral("4203"), QStringLiteral("6211"), QStringLiteral("6112")};
    const QString group = code.left(4);
    if (!narrowGroups.contains(group))
        return true;
    const QStringList codes = lp3v::TnvedCodes(group.toInt());
    return std::any_of(codes.cbegin(), codes.cend(), [&](const QString &entry) { return entry.left(10) == code; });
}

// The catalogue's id of the clothing cards.
const QString kLp3vProductGroupId = QStringLiteral("1");

nk::CodeFillRules Lp3vCodeFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    // Every clothing caption of the product group takes this fill.
    r.wholeProductGroup = true;
    r.archivedDetailed = true;
    auto plain = [](int id, int col) { return nk::FillAttrColumn{id, col}; };
    auto typed = [](int id, int col, const char *typeTitle) {
        return nk::FillAttrColumn{id, col, col + 1, QString::fromUtf8(typeTitle)};
    };
    auto document = [](int id, int col, const char *dateTitle) {
        nk::FillAttrColumn c{id, col, col + 1, QString::fromUtf8(dateTitle)};
        c.document = true;
        return c;
    };
    // A card's further article goes to the free columns.
    nk::FillAttrColumn article = typed(13914, 4, "Тип");
    article.firstOfCard = true;
    r.attrs = {plain(12, 3),
               article,
               plain(36, 6),
               typed(35, 7, "Тип размера"),
               plain(15435, 9),
               plain(14013, 10),
               plain(557, 11),
               plain(14024, 12),
               plain(2483, 13),
               plain(13967, 14),
               plain(23828, 15),
               plain(2630, 16),
               plain(13933, 17),
               plain(3959, 18),
               plain(2503, 19),
               plain(2482, 20),
               plain(13797, 21),
               document(23561, 22, "Дата СС"),
               document(23557, 24, "Дата ДС"),
               document(23765, 26, "Дата СГР"),
               plain(2478, 28),
               plain(13836, 29)};
    return r;
}

} // namespace

bool Lp3vGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    const nlohmann::json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    struct Field {
        const char *key;
        bool ownWords;
    };
    static const Field fields[] = {
        {"name", true},         {"brand", true},      {"productKind", false}, {"model", true},
        {"color", false},       {"size", false},      {"gender", false},      {"structure", true},
        {"tnVedCode10", false}, {"tnVedCode", false}, {"country", false},     {"countryAlpha2", false},
        {"inn", false},
    };
    QStringList groups;
    for (const QString &entry : lp3v::Headings())
        groups << entry.left(4);
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        ++counter; // skipped cards keep their number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        if (status == QLatin1String("archived") || MemberText(item, "productGroupId") != kLp3vProductGroupId)
            continue;
        if (onlyPublished && status != QLatin1String("published"))
            continue;
        const QString code = MemberText(item, "tnVedCode10");
        if (!groups.contains(code.left(4)) || !Lp3vCodeKept(code))
            continue;
        const QString gtin = MemberText(item, "gtin");
        QStringList record = {QString::number(counter), gtin};
        for (const Field &f : fields) {
            const QString value = MemberText(item, f.key);
            record << QLatin1Char('"') + (f.ownWords ? Lp3vRecordText(value) : value) + QLatin1Char('"');
        }
        record << QLatin1Char('"') + nk::GoodStatusText(status) + QLatin1Char('"');
        record << QLatin1Char('"') + Lp3vCardKind(item) + QLatin1Char('"');
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

void AddLp3vServices(nk::CardDescriptor &d)
{
    d.codeFill = Lp3vCodeFill();
    nk::GroupServices &s = d.services;
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширинный статус"),
                         QStringLiteral("Наименование [Pr3]"),
                         QStringLiteral("Брэнд [Pr4]"),
                         QStringLiteral("Вид товара [Pr5]"),
                         QStringLiteral("Артикул/Модель [Pr6]"),
                         QStringLiteral("Цвет [Pr7]"),
                         QStringLiteral("Размер [Pr8]"),
                         QStringLiteral("Целевой пол [Pr9]"),
                         QStringLiteral("Состав изделия [Pr10]"),
                         QStringLiteral("ТН ВЭД (11)"),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("Страна [Pr13]"),
                         QStringLiteral("Country [Pr14]"),
                         QStringLiteral("ИНН производителя [Pr15]"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Тип карточки")};
    s.orderGridTitles = QStringList{QStringLiteral("№"),
                                    QStringLiteral("GTIN"),
                                    QStringLiteral("Наименование товара"),
                                    QStringLiteral("Бренд"),
                                    QStringLiteral("Вид товара"),
                                    QStringLiteral("Артикул/Модель"),
                                    QStringLiteral("Цвет"),
                                    QStringLiteral("Размер"),
                                    QStringLiteral("Целевой пол"),
                                    QStringLiteral("Состав изделия")}
                        + nk::OrderGridTitleTail();
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.gtinRows = Lp3vGtinRows;
    s.tnvedTree = [] { return lp3v::List("tnved_tree"); };
    s.analogueRunsShow = true;
}
