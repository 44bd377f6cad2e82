/*
 * Turns the card table into the rows of the catalogue's import sheet. FilledTemplate starts from
 * the rows of TemplateHeader and appends one for each matching card; the form then writes the
 * first row as workbook titles and the rest as cells. Nothing is kept between calls.
 */
#include "catalogue/groups/perfumery/core/perfumery_template.h"

#include "core/string_table.h"

namespace perfumery {

namespace {

const QString kPerfumeryTemplateHeading = QStringLiteral("3303");
// Cells are copied by position, so the card table's first ten columns must stay in the header's
// order. With the two cells added after them a row has 10 + 2 = 12, the width of each header row.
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
    // Columns D and E share a title and the id 2716; only the third row tells them apart, "type"
    // and "value".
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
        // The match is exact, so "3303 " is skipped too; with no match only the four header rows
        // return.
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

} // namespace perfumery
