#include "catalogue/groups/perfumery/core/perfumery_template.h"

#include "core/string_table.h"

#include <QPair>

namespace perfumery {

namespace {

const QString kPerfumeryTemplateHeading = QStringLiteral("3303");
constexpr int kPerfumeryTemplateCardColumns = 10; // the card table's columns 0 to 9, A to J

} // namespace

QString TemplateSheetName()
{
    return QStringLiteral("IMPORT_TNVED_3303");
}

QList<QStringList> TemplateHeader()
{
    const QString listed = QStringLiteral("Значение из справочника, Текстовое значение");
    const QString text = QStringLiteral("Текстовое значение");
    const QString value = QStringLiteral("value");
    return {
        {QStringLiteral("Код ТНВЭД"), QStringLiteral("Полное наименование товара"), QStringLiteral("Товарный знак"),
         QStringLiteral("Заявленный объем"), QStringLiteral("Заявленный объем"), QStringLiteral("Тип упаковки"),
         QStringLiteral("Материал упаковки"), QStringLiteral("Тип парфюмерии"), QStringLiteral("Код ТНВЭД"),
         QStringLiteral("Номер технического регламента"), QStringLiteral("Статус карточки товара в Каталоге"),
         QStringLiteral("Результат обработки данных в Каталоге")},
        {QStringLiteral("Tnved"), QStringLiteral("2478"), QStringLiteral("2504"), QStringLiteral("2716"),
         QStringLiteral("2716"), QStringLiteral("2710"), QStringLiteral("2713"), QStringLiteral("1034"),
         QStringLiteral("13933"), QStringLiteral("13836"), QStringLiteral("status"), QStringLiteral("result")},
        {value, value, value, QStringLiteral("type"), value, value, value, value, value, value, value, value},
        {QString(), text, listed, QStringLiteral("Тип (из справочника)"), text, listed, listed, listed, listed, listed,
         QStringLiteral("Текстовое поле (Черновик или На модерации)"),
         QStringLiteral("Заполняется автоматически при загрузке в систему")},
    };
}

QList<QStringList> FilledTemplate(const StringTable &cards)
{
    QList<QStringList> rows = TemplateHeader();
    for (int row = 1; row < cards.RowCount(); ++row) {
        if (cards.Cells(0, row) != kPerfumeryTemplateHeading)
            continue;
        QStringList cells;
        for (int col = 0; col < kPerfumeryTemplateCardColumns; ++col)
            cells << cards.Cells(col, row);
        cells << QStringLiteral("На модерации") << QString();
        rows << cells;
    }
    return rows;
}

bool IsTemplateSheet(const StringTable &sheet)
{
    return sheet.Cells(0, 1) == QLatin1String("Tnved") && sheet.Cells(0, 2) == QLatin1String("value");
}

void TemplateAsCards(StringTable &sheet, int width)
{
    sheet.DeleteRows(1, 3);
    if (sheet.RowCount() < 2)
        return;
    if (sheet.ColCount() < width)
        sheet.SetColCount(width);
    const QPair<int, QString> titles[] = {
        {3, QStringLiteral("ЕИ")},           {4, QStringLiteral("Объем")},   {7, QStringLiteral("Парфюмерия")},
        {8, QStringLiteral("Код ТНВЭД 10")}, {10, QStringLiteral("Страна")}, {11, QStringLiteral("ГТИН")},
        {12, QStringLiteral("Признак")},
    };
    for (const auto &[col, title] : titles)
        sheet.SetCells(col, 0, title);
    for (int row = 1; row < sheet.RowCount(); ++row) {
        sheet.SetCells(10, row, QString());
        sheet.SetCells(11, row, QString());
        // The kind the form's feed knows: a card of another kind would go without its head.
        sheet.SetCells(12, row, QStringLiteral("Техническая карточка"));
    }
}

} // namespace perfumery
