// The cosmetics and household chemistry group: card table layouts.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

void AddChemistryTable(nk::CardDescriptor &d)
{
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    // The sets table ("NABOR") a sets workbook opens.
    d.setsMode = true;
    d.setColumns = nk::SetTableColumns();
    // A 14-digit GTIN beginning with "0" goes as 13 digits; a table without a set sends nothing.
    d.sets.dropLeadingZero = true;
    d.sets.noSetsText = QStringLiteral("В таблице нет наборов для отправки");
    nk::ProductCardsSetsWords(d.sets);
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
    // The table's check before its feed: the most cards, the kinds, the codes, the columns written
    // in upper case and those that must be filled.
    nk::TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    check.tooManyCards = QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                        "Разделите таблицу на части и попробуйте снова");
    check.kinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара или Техническая карточка)");
    check.upperCase = {3, 6, 8};
    const QString fillIn = QStringLiteral("\r\nДозаполните таблицу и загрузите заново");
    check.required = {
        {.columns = {4, 5},
         .message = QStringLiteral("Не во всех строках таблицы заполнено количество. Первая строка %1") + fillIn},
        {.columns = {8},
         .message = QStringLiteral("Не во всех строках таблицы заполнена характеристика срока использования. "
                                   "Первая строка %1")
                    + fillIn},
        {.columns = {12, 13},
         .whenColumn = 8,
         .whenText = QStringLiteral("СРОК СЛУЖБЫ"),
         .message = QStringLiteral("При характеристике срока использования \"СРОК СЛУЖБЫ\" необходимо его указать. "
                                   "Первая строка с ошибкой %1")
                    + fillIn},
    };
    check.gtinBatch = 100;
    check.batchPauseMs = 5000;
    check.pollWaitMs = 5000;
    check.otherPollWaitMs = 3000;
    // Workbooks: at most 32 columns, the website's template refused.
    d.workbookColumns = 32;
    d.workbookRefusesTemplate = true;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
}
