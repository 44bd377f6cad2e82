// The dietary-supplement group: answers to the main and national-system windows.
#include "catalogue/groups/bio/core/bio_services.h"

#include "catalogue/core/common_record_json.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/bio/core/bio_parts.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

// Walks the reply's cards and, for each one kept, appends one semicolon-joined record to rows and
// its GTIN to gtins. Neither list is cleared, so earlier entries stay, and lists of equal length
// on entry remain aligned by index. True means that results held at least one element, not that a
// card was kept: a reply whose cards are all filtered out still returns true with nothing added.
bool BioGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    const nlohmann::json root = ParseReply(reply);
    // A root that is no object gets the end iterator, so the next test rejects it together with an
    // object lacking the key.
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    // One quoted field of the record: the member to read, and whether it holds the card's own
    // words, which get the stricter clean-up.
    struct Field {
        const char *key;
        bool ownWords;
    };
    // The order here is the record's column order. The number and GTIN come before these 16 fields
    // and the card kind after them, giving 19 columns in the order of orderGridTitles; a field
    // added, removed or moved here has to be matched there.
    static const Field fields[] = {
        {"name", true},
        {"brand", true},
        {"productType", false},
        {"packageType", false},
        {"packMaterial", false},
        {"releaseForm", false},
        {"unitVolumeWeight", false},
        {"expireDuration", false},
        {"inn", false},
        {"country", false},
        {"tnVedCode10", false},
        {"structure", true},
        {"recommendForUse", true},
        {"applicationArea", true},
        {"storageConditions", true},
        {"goodStatus", false},
    };
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        // With three cards of which the second is filtered out, the records are numbered 1 and 3.
        ++counter; // skipped cards keep their number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        // The two modes aren't opposites: the strict one keeps nothing but published cards, the
        // other drops just the archived ones, so a card with any further status passes there.
        if (onlyPublished ? status != QLatin1String("published") : status == QLatin1String("archived"))
            continue;
        const QString gtin = MemberText(item, "gtin");
        // The number and the GTIN are the two fields written without quotes.
        QStringList record = {QString::number(counter), gtin};
        for (const Field &f : fields) {
            const QString value = MemberText(item, f.key);
            // A line break would split the record; the card's own words lose their quotes too.
            record << QLatin1Char('"') + (f.ownWords ? nk::OneLineRecordText(value) : nk::LineBreaksAsBlanks(value))
                          + QLatin1Char('"');
        }
        // The kind is worked out from the whole item rather than read from one member, so it
        // stands outside the table and closes the record.
        record << QLatin1Char('"') + nk::TechFirstCardKindOfRecord(item) + QLatin1Char('"');
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

// Fills this group's share of the services: titles, the record maker and the analogue switches. It
// assigns single members and leaves the rest of the struct alone, so what AddBioHeadings puts
// there survives whichever runs first.
void AddBioServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    // After the five leading titles, the other 17 follow the order of the quoted fields in
    // BioGtinRows, from the name to the card kind.
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширенный статус"),
                         QStringLiteral("Наименование (Pr3)"),
                         QStringLiteral("Товарный знак (4)"),
                         QStringLiteral("Тип продукта (5)"),
                         QStringLiteral("Упаковка (6)"),
                         QStringLiteral("Материал упаковки (7)"),
                         QStringLiteral("Форма выпуска (8)"),
                         QStringLiteral("Объем/вес (9)"),
                         QStringLiteral("Срок годн. (10)"),
                         QStringLiteral("ИНН пр.(11)"),
                         QStringLiteral("Страна (12)"),
                         QStringLiteral("ТН ВЭД (13)"),
                         QStringLiteral("Состав (14)"),
                         QStringLiteral("Рекомендации (15)"),
                         QStringLiteral("Область применения (16)"),
                         QStringLiteral("Условия хранения (17)"),
                         QStringLiteral("Статус в каталоге"),
                         QStringLiteral("Признак")};
    // One title for each of the 19 fields of a BioGtinRows record, in the same order.
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Товарный знак"),
                         QStringLiteral("Тип продукта"),
                         QStringLiteral("Тип упаковки"),
                         QStringLiteral("Материал упаковки"),
                         QStringLiteral("Форма выпуска"),
                         QStringLiteral("Объем/вес единицы"),
                         QStringLiteral("Срок годности"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Страна"),
                         QStringLiteral("ТН ВЭД 10"),
                         QStringLiteral("Состав продукта"),
                         QStringLiteral("Рекомендации"),
                         QStringLiteral("Область применения"),
                         QStringLiteral("Условия хранения"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Признак")};
    // Columns 0 to 2 always titled, every later one while it isn't hidden.
    s.orderGridShownFrom = 3;
    // The count of titles, 19, is one past the last column index, 18, so no column reaches the
    // wide range. Taking it from the list keeps that true when titles are added, but it has to be
    // set after them.
    s.orderGridWideFrom = int(s.orderGridTitles.size());
    s.gtinRows = BioGtinRows;
    // The analogue runs the show first, which builds the lists the card needs.
    s.analogueRunsShow = true;
    // The technical card is laid out by its kind's handler, under the editor's own caption.
    s.analogueKindHandler = true;
    s.analogueCaption.clear();
    // The reference tree (s.tnvedTree) is the headings' share.
}
