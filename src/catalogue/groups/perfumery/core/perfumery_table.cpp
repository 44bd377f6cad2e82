// The perfumery group: the card table's layouts and its workbooks.
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

namespace {

// The prepared cards' table: 19 titled columns and the staff tools' untitled one.
constexpr int kPerfumeryTableWidth = 20;
// "Дата ДС" and "Дата СС": the catalogue's date and time in a workbook become dates.
constexpr int kPerfumeryDeclarationDate = 16;
constexpr int kPerfumeryCertificateDate = 18;

} // namespace

void AddPerfumeryTable(nk::CardDescriptor &d)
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
    d.tableWidth = kPerfumeryTableWidth;
    d.hideBelowWidth = 20; // narrower than 20 pixels hides
    d.setsMode = false;
    // Column 0 keeps its own title, "Группа ТНВЭД".
    d.ownFirstTitle = true;
    d.addButtonWide = 445;
    d.addButtonNarrow = 412;
    // The first show leaves the mode to the form, which lists own cards at every show.
    d.showKeepsMode = true;

    d.workbookColumns = kPerfumeryTableWidth;
    d.workbookDateColumns = {kPerfumeryDeclarationDate, kPerfumeryCertificateDate};
    d.workbookOpenTitle = QStringLiteral("Файл выгрузки из Национального каталога");
    d.workbookOpenFilter = QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx");
    // A row with neither a group nor a name is no card.
    d.workbookBlankColumns = 2;
    d.workbookRefusesTemplate = false;
}
