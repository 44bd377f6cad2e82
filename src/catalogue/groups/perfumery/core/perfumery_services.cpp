// The perfumery group: answers to the main and national-system windows.
#include "catalogue/groups/perfumery/core/perfumery_services.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

bool PerfumeryGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // The INN and the TN VED group stand unquoted; no card kind.
    static const nk::GtinRecordRules rules{{{"name", true},
                                            {"brand", true},
                                            {"perfumeryType"},
                                            {"inn", false, true},
                                            {"tnVedCode", false, true},
                                            {"volume"},
                                            {"quantityInPackType"},
                                            {"packageType"},
                                            {"packMaterial"},
                                            {"tnVedCode10"},
                                            {"okpd2Group"},
                                            {"goodStatus"}},
                                           false};
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddPerfumeryServices(nk::CardDescriptor &d)
{
    nk::GroupServices &s = d.services;
    s.codeTableTitles =
        nk::CodeTableTitleHead()
        + QStringList{QStringLiteral("Тип(5)"),        QStringLiteral("ИНН(6)"),      QStringLiteral("Гр."),
                      QStringLiteral("Объем (8)"),     QStringLiteral("ЕИ"),          QStringLiteral("Упаковка (10)"),
                      QStringLiteral("Материал (11)"), QStringLiteral("ТН ВЭД (12)"), QStringLiteral("ОКПД (13)"),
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
