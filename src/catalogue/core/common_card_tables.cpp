#include "catalogue/core/common_card_tables.h"

namespace nk {

QStringList CatalogueListColumns()
{
    return {QStringLiteral("№"),
            QStringLiteral("GTIN"),
            QStringLiteral("Наименование"),
            QStringLiteral("Товарный знак"),
            QStringLiteral("Статус"),
            QStringLiteral("Подробный статус"),
            QStringLiteral("ID Товара"),
            QStringLiteral("Дата"),
            QStringLiteral("Время")};
}

QStringList SetTableColumns()
{
    return {QStringLiteral("ГТИН набора"),        QStringLiteral("Название набора"),
            QStringLiteral("Товарный знак"),      QStringLiteral("ТН ВЭД"),
            QStringLiteral("Состав набора"),      QStringLiteral("ГТИН в составе набора"),
            QStringLiteral("Количество в наборе")};
}

QStringList CodeTableTitleHead()
{
    return {QStringLiteral("№"),        QStringLiteral("КИ (код идентификации)"), QStringLiteral("Ключ и код проверки"),
            QStringLiteral("Статус"),   QStringLiteral("Расширенный статус"),     QStringLiteral("Наименование (Pr3)"),
            QStringLiteral("Брэнд (4)")};
}

QStringList OrderGridTitleTail()
{
    return {QStringLiteral("ТН ВЭД"),      QStringLiteral("Гр.ТН ВЭД"),   QStringLiteral("Страна"),
            QStringLiteral("Country"),     QStringLiteral("ИНН произв."), QStringLiteral("Статус"),
            QStringLiteral("Тип карточки")};
}

} // namespace nk

namespace nk {

BaseField QuotedBaseField(const QString &title, const QList<int> &columns, bool entities)
{
    BaseField f;
    f.title = title;
    f.columns = columns;
    f.otherColumns = columns;
    f.entities = entities;
    return f;
}

QList<BaseField> GtinBaseHead(int gtinColumn)
{
    BaseField number;
    number.title = QStringLiteral("№");
    number.value = BaseValue::Zero;
    number.quoted = false;
    BaseField gtin;
    gtin.title = QStringLiteral("GTIN");
    gtin.value = BaseValue::Gtin14;
    gtin.columns = {gtinColumn};
    gtin.otherColumns = {gtinColumn};
    gtin.quoted = false;
    return {number, gtin, QuotedBaseField(QStringLiteral("Наименование товара"), {1}, true),
            QuotedBaseField(QStringLiteral("Товарный знак"), {2}, true)};
}

} // namespace nk
