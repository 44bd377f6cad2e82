// The perfumery group: answers to the main and national-system windows.
#include "catalogue/groups/perfumery/core/perfumery_services.h"

#include "catalogue/groups/perfumery/core/perfumery_parts.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace {

// A text of the card's own words: quotes as entities and line breaks as blanks keep the
// record one line of ";"-separated quoted fields.
QString PerfumeryRecordText(QString value)
{
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

bool PerfumeryGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    const nlohmann::json root = ParseReply(reply);
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    enum class Form { OwnWords, Quoted, Bare };
    struct Field {
        const char *key;
        Form form;
    };
    static const Field fields[] = {
        {"name", Form::OwnWords},
        {"brand", Form::OwnWords},
        {"perfumeryType", Form::Quoted},
        {"inn", Form::Bare},
        {"tnVedCode", Form::Bare},
        {"volume", Form::Quoted},
        {"quantityInPackType", Form::Quoted},
        {"packageType", Form::Quoted},
        {"packMaterial", Form::Quoted},
        {"tnVedCode10", Form::Quoted},
        {"okpd2Group", Form::Quoted},
        {"goodStatus", Form::Quoted},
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
            switch (f.form) {
            case Form::OwnWords: record << QLatin1Char('"') + PerfumeryRecordText(value) + QLatin1Char('"'); break;
            case Form::Quoted: record << QLatin1Char('"') + value + QLatin1Char('"'); break;
            case Form::Bare: record << value; break;
            }
        }
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

void AddPerfumeryServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширенный статус"),
                         QStringLiteral("Наименование (Pr3)"),
                         QStringLiteral("Брэнд (4)"),
                         QStringLiteral("Тип(5)"),
                         QStringLiteral("ИНН(6)"),
                         QStringLiteral("Гр."),
                         QStringLiteral("Объем (8)"),
                         QStringLiteral("ЕИ"),
                         QStringLiteral("Упаковка (10)"),
                         QStringLiteral("Материал (11)"),
                         QStringLiteral("ТН ВЭД (12)"),
                         QStringLiteral("ОКПД (13)"),
                         QStringLiteral("Страна(14)")};
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Тип парфюмерии"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("Объем"),
                         QStringLiteral("ед."),
                         QStringLiteral("Тип упаковки"),
                         QStringLiteral("Материал упаковки"),
                         QStringLiteral("ТН ВЭД"),
                         QStringLiteral("ОКПД2"),
                         QStringLiteral("Статус")};
    // Columns 0 to 2 always titled, every later one while it isn't hidden.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = int(s.orderGridTitles.size());
    s.gtinRows = PerfumeryGtinRows;
    // The new card by analogy is a technical card under the caption "Техническая карточка (новая)",
    // its kind chosen without the kind's handler.
    s.analogueRunsShow = true;
    s.analogueKindHandler = false;
}
