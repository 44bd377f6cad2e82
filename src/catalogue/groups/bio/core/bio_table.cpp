// The dietary-supplement group: card table layouts.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioTable(nk::CardDescriptor &d)
{
    d.listColumns = {QStringLiteral("№"),
                     QStringLiteral("GTIN"),
                     QStringLiteral("Наименование"),
                     QStringLiteral("Товарный знак"),
                     QStringLiteral("Статус"),
                     QStringLiteral("Подробный статус"),
                     QStringLiteral("ID Товара"),
                     QStringLiteral("Дата"),
                     QStringLiteral("Время")};
    d.tableWidth = 40;     // "РЕКВИЗИТЫ" writes the catalogue status past the card columns
    d.hideBelowWidth = 17; // 16 pixels or less hide
    d.titlesOnlyShown = true;
    d.setsMode = false;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
}
