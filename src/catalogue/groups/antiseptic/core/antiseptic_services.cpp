// The antiseptic group: answers to the main and national-system windows.
#include "catalogue/groups/antiseptic/core/antiseptic_services.h"

#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace {

// A text of the card's own words: quotes as entities and line feeds as blanks keep the
// record one line of ";"-separated quoted fields.
QString AntisepticRecordText(QString value)
{
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool AntisepticJsonTrue(const nlohmann::json &item, const char *key)
{
    const auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

QString AntisepticCardKind(const nlohmann::json &item)
{
    if (AntisepticJsonTrue(item, "isTechGtin"))
        return QStringLiteral("Техническая карточка");
    if (AntisepticJsonTrue(item, "isKit"))
        return QStringLiteral("Комплект");
    if (AntisepticJsonTrue(item, "isSet"))
        return QStringLiteral("Набор");
    return QStringLiteral("Единица товара");
}

} // namespace

bool AntisepticGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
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
        {"volumeWeight", false},
        {"productPurpose", false},
        {"isActiveIngredientEthanol", false},
        {"otherActiveIngredients", false},
        {"ethanolConcentration", false},
        {"ethanolMeasuringWay", false},
        {"form", false},
        {"country", false},
        {"countryAlpha2", false},
        {"inn", false},
        {"tnVedCode", false},
        {"tnVedCode10", false},
        {"goodStatus", false},
        {"id", false},
    };
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        ++counter; // skipped cards keep their number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        if (onlyPublished ? status != QLatin1String("published") : status == QLatin1String("archived"))
            continue;
        const QString gtin = MemberText(item, "gtin");
        QStringList record = {QString::number(counter), gtin};
        for (const Field &f : fields) {
            const QString value = MemberText(item, f.key);
            record << QLatin1Char('"') + (f.ownWords ? AntisepticRecordText(value) : value) + QLatin1Char('"');
        }
        record << QLatin1Char('"') + AntisepticCardKind(item) + QLatin1Char('"');
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

void AddAntisepticServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширенный статус"),
                         QStringLiteral("Наименование (Pr3)"),
                         QStringLiteral("Брэнд (4)"),
                         QStringLiteral("Вид товара (5)"),
                         QStringLiteral("Объем/вес (6)"),
                         QStringLiteral("Назначение (7)"),
                         QStringLiteral("Спирт(8)"),
                         QStringLiteral("Действ. вещество (9)"),
                         QStringLiteral("Концентрация % (10)"),
                         QStringLiteral("% от чего (11)"),
                         QStringLiteral("Форма (12)"),
                         QStringLiteral("Страна (13)"),
                         QStringLiteral("С2(14)"),
                         QStringLiteral("ИНН произв. (15)"),
                         QStringLiteral("ТН ВЭД 2 (16)"),
                         QStringLiteral("ТН ВЭД 10 (17)"),
                         QStringLiteral("Статус карточки (18)"),
                         QStringLiteral("Id товара (19)"),
                         QStringLiteral("Признак (20)")};
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("Объем/вес"),
                         QStringLiteral("Назначение"),
                         QStringLiteral("Действующее вещество спирт"),
                         QStringLiteral("Действующее вещество"),
                         QStringLiteral("Концентрация %"),
                         QStringLiteral("Выражение"),
                         QStringLiteral("Наполнение"),
                         QStringLiteral("Страна"),
                         QStringLiteral("С2"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Группа ТН ВЭД"),
                         QStringLiteral("ТН ВЭД 10"),
                         QStringLiteral("Статус карточки"),
                         QStringLiteral("Id товара"),
                         QStringLiteral("Признак")};
    // Columns 0 to 2 always titled, every later one while it isn't hidden.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = int(s.orderGridTitles.size());
    s.gtinRows = AntisepticGtinRows;
    // The analogue is the form's own hook (it keeps the editor's code for the next show).
    s.analogueRunsShow = true;
    s.analogueCaption.clear();
}
