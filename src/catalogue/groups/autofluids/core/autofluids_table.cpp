// The automotive-fluids group: card table layouts and the table's check.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

void AddAutofluidsTable(nk::CardDescriptor &d)
{
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = 38;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    // The sets table ("NABOR") a sets workbook opens.
    d.setsMode = true;
    d.setColumns = nk::SetTableColumns();
    // A set goes with its ten-digit code; a 14-digit GTIN beginning with "0" as 13 digits.
    d.sets.tnvedChars = 10;
    d.sets.dropLeadingZero = true;
    d.sets.bareSetAttrs = true;
    nk::ProductCardsSetsWords(d.sets);
    d.showListsOwnCards = true;
    // The package grid of an existing card: its new rows can be deleted, the package dialog
    // writes its levels back.
    d.packageGrid = true;
    d.packageRowsBack = true;
    d.packageRowsEditable = true;
    d.addButtonWide = 453;
    d.addButtonNarrow = 420;
    // The search compares letters as they stand.
    d.searchCaseSensitive = true;
    // Columns 17 on are titled only while they show.
    for (qsizetype col = 17; col < d.columns.size(); ++col)
        d.columns[col].titleWhileShown = true;
    // The table's check before its feed: the most cards, the kinds, the codes and the columns
    // written in upper case.
    nk::TableCheck &check = d.tableCheck;
    check.used = true;
    check.maxCards = 500;
    check.tooManyCards = QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                        "Разделите таблицу на части и попробуйте снова");
    // Units and technical cards (a workbook's); a set goes through the sets table.
    check.kinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара или Техническая карточка)");
    check.upperCase = {3, 7, 8, 9};
    check.gtinBatch = 100;
    check.batchPauseMs = 5000;
    check.pollWaitMs = 5000;
    check.otherPollWaitMs = 3000;
    // Workbooks: at most 38 columns, the website's template refused.
    d.workbookColumns = 38;
    d.workbookRefusesTemplate = true;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
}
