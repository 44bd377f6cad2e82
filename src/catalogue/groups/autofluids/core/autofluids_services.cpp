// The automotive-fluids group: answers to the main and national-system windows.
#include "catalogue/groups/autofluids/core/autofluids_services.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_record_json.h"
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// A text of the card's own words: quotes as entities; line breaks as blanks keep the record
// one line of ";"-separated quoted fields.
QString AutofluidsRecordText(QString value)
{
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString AutofluidsCardKind(const nlohmann::json &item)
{
    if (nk::RecordFlagTrue(item, "isSet"))
        return QStringLiteral("Набор");
    if (nk::RecordFlagTrue(item, "isKit"))
        return QStringLiteral("Комплект");
    if (nk::RecordFlagTrue(item, "isTechGtin"))
        return QStringLiteral("Техническая карточка");
    if (MemberText(item, "level") == QLatin1String("inner-pack"))
        return QStringLiteral("Групповая потреб. упаковка");
    return QStringLiteral("Единица товара");
}

QString AutofluidsStatusText(const QString &code)
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("draft"), QStringLiteral("Черновик")},
        {QStringLiteral("moderation"), QStringLiteral("На модерации")},
        {QStringLiteral("errors"), QStringLiteral("Требует изменений")},
        {QStringLiteral("notsigned"), QStringLiteral("Ожидает подписания")},
        {QStringLiteral("published"), QStringLiteral("Опубликована")},
    };
    for (const auto &t : texts)
        if (t.first == code)
            return t.second;
    return QStringLiteral("Не известно");
}

// The catalogue's id of the group's cards.
const QString kAutofluidsProductGroupId = QStringLiteral("43");

} // namespace

bool AutofluidsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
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
        {"name", true},
        {"brand", true},
        {"productKind", false},
        {"productBrand", true},
        {"volumeWeight", false},
        {"packageType", false},
        {"packMaterial", false},
        {"functionalPurpose", true},
        {"structure", true},
        {"tnVedCode10", false},
        {"tnVedCode", false},
        {"okpd2Group", false},
        {"exciseProductCode", false},
        {"country", false},
        {"countryAlpha2", false},
        {"inn", false},
    };
    QStringList groups;
    for (int group : autofluids::Groups())
        groups << QString::number(group);
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        ++counter; // skipped cards keep their number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        if (status == QLatin1String("archived") || MemberText(item, "productGroupId") != kAutofluidsProductGroupId)
            continue;
        if (onlyPublished && status != QLatin1String("published"))
            continue;
        if (!groups.contains(MemberText(item, "tnVedCode10").left(4)))
            continue;
        const QString gtin = MemberText(item, "gtin");
        QStringList record = {QString::number(counter), gtin};
        for (const Field &f : fields) {
            const QString value = MemberText(item, f.key);
            record << QLatin1Char('"') + (f.ownWords ? AutofluidsRecordText(value) : value) + QLatin1Char('"');
        }
        record << QLatin1Char('"') + AutofluidsStatusText(status) + QLatin1Char('"');
        record << QLatin1Char('"') + AutofluidsCardKind(item) + QLatin1Char('"');
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

namespace {

// The places of the catalogue attributes in the code-table fill's work table (column c becomes
// column c + 4 of the code table).
nk::CodeFillRules AutofluidsCodeFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    auto plain = [](int id, int col) { return nk::FillAttrColumn{id, col}; };
    auto valued = [](int id, int col, int typeCol) { return nk::FillAttrColumn{id, col, typeCol}; };
    auto document = [](int id, int col, const char *dateTitle) {
        nk::FillAttrColumn c{id, col, col + 1, QString::fromUtf8(dateTitle)};
        c.document = true;
        return c;
    };
    r.attrs = {plain(12, 3),
               plain(15837, 4),
               valued(15448, 5, 6),
               plain(2710, 7),
               plain(2713, 8),
               plain(2673, 9),
               plain(2483, 10),
               plain(13796, 11),
               plain(2630, 12),
               plain(13933, 13),
               plain(3959, 14),
               plain(3961, 15),
               plain(2503, 16),
               plain(2482, 17),
               plain(13797, 18),
               valued(2440, 19, 20),
               plain(13836, 21),
               document(23561, 22, "Дата СС"),
               document(23557, 24, "Дата ДС"),
               document(23765, 26, "Дата СГР"),
               plain(2478, 28)};
    return r;
}

} // namespace

void AddAutofluidsServices(nk::CardDescriptor &d)
{
    d.codeFill = AutofluidsCodeFill();
    nk::GroupServices &s = d.services;
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширинный статус"),
                         QStringLiteral("Наименование [Pr3]"),
                         QStringLiteral("Брэнд [Pr4]"),
                         QStringLiteral("Вид товара [Pr5]"),
                         QStringLiteral("Марка продукции [Pr6]"),
                         QStringLiteral("Объем, вес [Pr7]"),
                         QStringLiteral("Тип упаковки [Pr8]"),
                         QStringLiteral("Материал упаковки [Pr9]"),
                         QStringLiteral("Назначение [Pr10]"),
                         QStringLiteral("Состав продукта [Pr11]"),
                         QStringLiteral("ТН ВЭД [Pr12]"),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("ОКПД2 [Pr14]"),
                         QStringLiteral("Подакцизность [Pr15]"),
                         QStringLiteral("Страна [Pr16]"),
                         QStringLiteral("Country [Pr17]"),
                         QStringLiteral("ИНН производителя [Pr18]"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Тип карточки")};
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("Марка продукции"),
                         QStringLiteral("Объем, вес"),
                         QStringLiteral("Тип упаковки"),
                         QStringLiteral("Материал упаковки"),
                         QStringLiteral("Назначение"),
                         QStringLiteral("Состав продукта"),
                         QStringLiteral("ТН ВЭД"),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("ОКПД2"),
                         QStringLiteral("Подакцизность"),
                         QStringLiteral("Страна"),
                         QStringLiteral("Country"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Статус"),
                         QStringLiteral("Тип карточки")};
    // Columns 0 to 2 always titled, then each only while it shows.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 3;
    s.gtinRows = AutofluidsGtinRows;
}
