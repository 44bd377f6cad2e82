// The cosmetics and household chemistry group: card table layouts.
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

void AddChemistryTable(nk::CardDescriptor &d)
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
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    // The sets table ("NABOR") a sets workbook opens.
    d.setsMode = true;
    d.setColumns = {QStringLiteral("ГТИН набора"),        QStringLiteral("Название набора"),
                    QStringLiteral("Товарный знак"),      QStringLiteral("ТН ВЭД"),
                    QStringLiteral("Состав набора"),      QStringLiteral("ГТИН в составе набора"),
                    QStringLiteral("Количество в наборе")};
    // A 14-digit GTIN beginning with "0" goes as 13 digits; a table without a set sends nothing.
    d.sets.dropLeadingZero = true;
    d.sets.noSetsText = QStringLiteral("В таблице нет наборов для отправки");
    // The package grid of an existing card: its new rows can be deleted, the package dialog
    // writes its levels back.
    d.packageGrid = true;
    d.packageRowsBack = true;
    d.packageRowsEditable = true;
    d.addButtonWide = 448;
    d.addButtonNarrow = 412;
    // The columns past the first ones are titled only while they show; the status column stays untitled.
    const QList<int> alwaysTitled{0, 1, 2, 3, 4, 5, 11, 14, 15};
    for (qsizetype col = 0; col < d.columns.size(); ++col)
        d.columns[col].titleWhileShown = !alwaysTitled.contains(int(col));
    // Workbooks: at most 32 columns, the website's template refused.
    d.workbookColumns = 32;
    d.workbookRefusesTemplate = true;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
}
