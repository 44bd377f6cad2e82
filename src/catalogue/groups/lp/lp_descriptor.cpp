// The clothing-and-linen group's card form as data.
#include "catalogue/groups/lp/lp_descriptor.h"

#include "catalogue/groups/lp/lp_settings.h"

namespace {

using namespace nk;

// The prepared card's 31 columns; 7 to 10 read otherwise for linen (group 6302).
QList<CardColumn> LpColumns()
{
    return {
        {QStringLiteral("Гр.ТНВЭД")},
        {QStringLiteral("Наименование товара")},
        {QStringLiteral("Товарный знак")},
        {QStringLiteral("Арт.Тип")},
        {QStringLiteral("Артикул")},
        {QStringLiteral("Вид изделия")},
        {QStringLiteral("Цвет")},
        {QStringLiteral("Целевой пол"), QStringLiteral("Возраст потребителя")},
        {QStringLiteral("Тип размера"), QStringLiteral("Тип текстиля")},
        {QStringLiteral("Размер"), QStringLiteral("Состав")},
        {QStringLiteral("Состав"), QStringLiteral("Размер изделия")},
        {QStringLiteral("ТН ВЭД 10")},
        {QStringLiteral("Регламент/Стандарт")},
        {QStringLiteral("Вид товара (при отсутствии)")},
        {QStringLiteral("ГТИН")},
        {QStringLiteral("Признак")},
        {QStringLiteral("Страна")},
        {QStringLiteral("Категория")},
        {QStringLiteral("Отказное письмо"), {}, true},
        {QStringLiteral("Свидетельство о гос. регистрации"), {}, true},
        {QStringLiteral("Декларация о соответствии"), {}, true},
        {QStringLiteral("Дата ДС"), {}, true},
        {QStringLiteral("Сертификат соответствия"), {}, true},
        {QStringLiteral("Дата СС"), {}, true},
        {QStringLiteral("Производитель"), {}, true},
        {QStringLiteral("Импортер"), {}, true},
        {QStringLiteral("Код товара"), {}, true},
        {QStringLiteral("Рост"), {}, true},
        {QStringLiteral("Возраст"), {}, true},
        {QStringLiteral("Id в каталоге"), {}, false, "", ColumnUse::Keep, ColumnUse::Keep, ColumnUse::Field},
        {QStringLiteral("Статус в каталоге"), {}, false, "", ColumnUse::Keep, ColumnUse::Keep, ColumnUse::Field},
    };
}

CardDescriptor MakeLp()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
    d.productGroup = QStringLiteral("lp");
    d.fileTag = QStringLiteral("lp");
    d.formClass = QStringLiteral("TNC_lp_frm");
    d.descriptionClass = QStringLiteral("Tlp_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Комплект"), QStringLiteral("Набор"),
                   QStringLiteral("Техническая карточка")};
    d.columns = LpColumns();
    d.listColumns = {QStringLiteral("№"),
                     QStringLiteral("GTIN"),
                     QStringLiteral("Наименование"),
                     QStringLiteral("Товарный знак"),
                     QStringLiteral("Статус"),
                     QStringLiteral("Подробный статус"),
                     QStringLiteral("ID Товара"),
                     QStringLiteral("Дата"),
                     QStringLiteral("Время")};
    d.hideBelowWidth = 20;
    d.titlesOnlyShown = false;
    d.setsMode = true;
    d.checkInnOnSave = true;
    AddLpSettings(d);
    return d;
}

} // namespace

const nk::CardDescriptor &LpDescriptor()
{
    static const nk::CardDescriptor d = MakeLp();
    return d;
}
