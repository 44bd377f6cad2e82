// The cosmetics and household chemistry group: answers to the main and national-system windows.
#include "catalogue/groups/chemistry/core/chemistry_services.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_record_json.h"
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// A text of the card's own words: quotes as entities and line breaks as blanks keep the
// record one line of ";"-separated quoted fields.
QString ChemistryRecordText(QString value)
{
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString ChemistryCardKind(const nlohmann::json &item)
{
    if (nk::RecordFlagTrue(item, "isSet"))
        return QStringLiteral("Набор");
    if (nk::RecordFlagTrue(item, "isKit"))
        return QStringLiteral("Комплект");
    if (nk::RecordFlagTrue(item, "isTechGtin"))
        return QStringLiteral("Техническая карточка");
    return QStringLiteral("Единица товара");
}

QString ChemistryStatusText(const QString &code)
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
const QString kChemistryProductGroupId = QStringLiteral("35");

} // namespace

bool ChemistryGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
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
        {"nominalQuantity", false},
        {"quantityOfBlades", false},
        {"equipment", false},
        {"serviceLife", false},
        {"structure", true},
        {"tnVedCode10", false},
        {"tnVedCode", false},
        {"country", false},
        {"countryAlpha2", false},
        {"inn", false},
    };
    QStringList groups;
    for (const QString &entry : chemistry::TnvedGroups())
        groups << entry.left(4);
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        ++counter; // skipped cards keep their number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        if (status == QLatin1String("archived") || MemberText(item, "productGroupId") != kChemistryProductGroupId)
            continue;
        if (onlyPublished && status != QLatin1String("published"))
            continue;
        if (!groups.contains(MemberText(item, "tnVedCode10").left(4)))
            continue;
        const QString gtin = MemberText(item, "gtin");
        QStringList record = {QString::number(counter), gtin};
        for (const Field &f : fields) {
            const QString value = MemberText(item, f.key);
            record << QLatin1Char('"') + (f.ownWords ? ChemistryRecordText(value) : value) + QLatin1Char('"');
        }
        record << QLatin1Char('"') + ChemistryStatusText(status) + QLatin1Char('"');
        record << QLatin1Char('"') + ChemistryCardKind(item) + QLatin1Char('"');
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

namespace {

// The places of the catalogue attributes in the code-table fill's work table (column c becomes
// column c + 4 of the code table).
nk::CodeFillRules ChemistryCodeFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    // A refused batch is told by the fixed line alone, whatever the reply says.
    r.refusalText = nk::FillRefusalText::Fixed;
    // A razor's kit stands where the composition does, without its number.
    nk::FillAttrColumn kit{28, 10};
    kit.emptiesCol = 9;
    r.attrs = {
        nk::FillValue(12, 3),     nk::FillTyped(25, 4, 5),      nk::FillTyped(23820, 4, 5),  nk::FillValue(15823, 6),
        nk::FillValue(2644, 7),   nk::FillValue(23513, 8),      nk::FillTyped(23847, 10, 9), kit,
        nk::FillValue(13933, 11), nk::FillTyped(23515, 12, 13), nk::FillValue(2630, 16),
    };
    r.attrs += nk::CodeFillParticipantAndPermitColumns();
    return r;
}

} // namespace

void AddChemistryServices(nk::CardDescriptor &d)
{
    d.codeFill = ChemistryCodeFill();
    nk::GroupServices &s = d.services;
    s.orderGridTitles = QStringList{QStringLiteral("№"),
                                    QStringLiteral("ГТИН"),
                                    QStringLiteral("Наименование товара"),
                                    QStringLiteral("Бренд"),
                                    QStringLiteral("Вид товара"),
                                    QStringLiteral("Количество"),
                                    QStringLiteral("Кол-во лезвий"),
                                    QStringLiteral("Комплектация"),
                                    QStringLiteral("Срок службы"),
                                    QStringLiteral("Состав товара")}
                        + nk::OrderGridTitleTail();
    // Columns 0 to 2 always titled, 3 to 7 while not hidden, then while wider than 10 pixels.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.gtinRows = ChemistryGtinRows;
    // The reference tree (s.tnvedTree) is the headings' share.
}
