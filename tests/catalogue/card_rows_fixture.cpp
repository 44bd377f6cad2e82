#include "catalogue/card_rows_fixture.h"

#include "catalogue/card_form.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QToolButton>

namespace {

QStringList PreparedCard(const QString &group, const QString &name, const QString &brand, const QString &gtin,
                         const QString &kind)
{
    QStringList cells(31);
    cells[0] = group;
    cells[1] = name;
    cells[2] = brand;
    cells[3] = QStringLiteral("Артикул");
    cells[4] = QStringLiteral("A-") + gtin.right(3);
    cells[5] = QStringLiteral("БРЮКИ");
    cells[6] = QStringLiteral("синий");
    cells[7] = QStringLiteral("МУЖСКОЙ");
    cells[8] = QStringLiteral("РОССИЯ");
    cells[9] = QStringLiteral("48");
    cells[10] = QStringLiteral("ХЛОПОК 100%");
    cells[11] = group + QStringLiteral("423100");
    cells[12] = QStringLiteral("ТР ТС 017/2011");
    cells[14] = gtin;
    cells[15] = kind;
    cells[16] = QStringLiteral("RU");
    cells[17] = QStringLiteral("Брюки");
    return cells;
}

void FillGrid(StringGrid *grid, int cols, const QList<QStringList> &rows)
{
    grid->BeginUpdate();
    grid->SetColCount(cols);
    grid->SetRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        grid->SetRows(row, rows[row]);
    grid->EndUpdate();
}

} // namespace

QList<QStringList> PreparedCardRows()
{
    const QString unit = QStringLiteral("Единица товара");
    return {
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки мужские"), QStringLiteral("Север"),
                     QStringLiteral("4600000000103"), unit),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки детские"), QStringLiteral("Знак качества"),
                     QStringLiteral("46000019"), unit),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки женские"), QStringLiteral("Юг"), QString(),
                     QStringLiteral("Техническая карточка")),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки рабочие"), QStringLiteral("Запад"),
                     QStringLiteral("4600000000097"), unit),
    };
}

QList<QStringList> ListedCardRows()
{
    QList<QStringList> rows{{QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Наименование"),
                             QStringLiteral("Товарный знак"), QStringLiteral("Статус"),
                             QStringLiteral("Подробный статус"), QStringLiteral("ID Товара"), QStringLiteral("Дата"),
                             QStringLiteral("Время")}};
    const struct {
        const char *name;
        const char *brand;
        const char *status;
        const char *detail;
    } cards[] = {
        {"Футболка мужская", "Север", "Опубликована", "Опубликована"},
        {"Платье \"Лето\" летнее", "Мода", "Черновик", "Черновик"},
        {"Брюки", "Север", "Черновик", "Черновик, Требует изменений"},
        {"Куртка", "Юг", "Требует изменений", "Требует изменений"},
        {"Шарф", "Юг", "На модерации", "На модерации"},
        {"Носки", "Восток", "Ожидает подписания", "Ожидает подписания"},
        {"Шапка", "Восток", "В архиве", "В архиве"},
        {"Перчатки", "Запад", "Неизвестный статус", "Неизвестный статус"},
        {"Пальто", "Запад", "Опубликована", "Опубликована"},
        {"Свитер", "Север", "Опубликована", "Опубликована"},
        {"Майка", "Юг", "Черновик", "Черновик"},
    };
    int number = 0;
    for (const auto &c : cards) {
        ++number;
        rows.append({QString::number(number), QStringLiteral("46000000%1").arg(number * 10, 5, 10, QLatin1Char('0')),
                     QString::fromUtf8(c.name), QString::fromUtf8(c.brand), QString::fromUtf8(c.status),
                     QString::fromUtf8(c.detail), QStringLiteral("good-%1").arg(number), QStringLiteral("01.12.2026"),
                     QStringLiteral("10:%1").arg(number, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

QList<QStringList> SetRows()
{
    return {
        {QStringLiteral("ГТИН набора"), QStringLiteral("Название набора"), QStringLiteral("Товарный знак"),
         QStringLiteral("ТН ВЭД"), QStringLiteral("Состав набора"), QStringLiteral("ГТИН в составе набора"),
         QStringLiteral("Количество в наборе")},
        {QStringLiteral("4600000000509"), QStringLiteral("Набор носков"), QStringLiteral("Север"),
         QStringLiteral("6115950000"), QStringLiteral("Носки"), QStringLiteral("4600000000103"), QStringLiteral("2")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("4600000000097"), QStringLiteral("1")}};
}

void LoadPreparedCards(CardForm *form, const QList<QStringList> &rows)
{
    QList<QStringList> all{QStringList()};
    all.append(rows);
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("TK");
    FillGrid(form->sgNK, 31, all);
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(1);
    form->TitleSgNK();
    form->AutoSizeCardTable(0);
    for (QAction *a : {form->N1, form->N2})
        a->setVisible(false);
    form->nDelKart->setVisible(true);
    form->pSearsh->show();
    form->pSignAll->hide();
}

void LoadListedCards(CardForm *form, const QList<QStringList> &rows)
{
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("AL");
    FillGrid(form->sgNkShad, 9, rows);
    FillGrid(form->sgNK, 9, rows);
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(0);
    form->sgNK->SetFixedCols(1);
    for (QAction *a : {form->N1, form->N2, form->nDelKart})
        a->setVisible(true);
    form->pStatNK->show();
    form->sbRek->show();
    form->pSearsh->show();
}

void LoadSets(CardForm *form, const QList<QStringList> &rows)
{
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("NABOR");
    FillGrid(form->sgNK, 7, rows);
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(0);
    form->pSearsh->show();
}
