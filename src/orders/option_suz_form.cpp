#include "orders/option_suz_form.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

TOptionSUZform::TOptionSUZform(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionSUZform"));
    setWindowTitle(QStringLiteral("Расширенные настройки работы с заказами"));
    auto *layout = new QVBoxLayout(this);
    const auto box = [this, layout](QCheckBox *&member, const char *name, const QString &caption, bool on) {
        Make(member, name, caption, this);
        member->setChecked(on);
        layout->addWidget(member);
    };
    box(cbDialog, "cbDialog", QStringLiteral("Не выводить диалоги и предупреждения при создании заказов"), false);
    box(cbNotPablic, "cbNotPablic", QStringLiteral("Разрешить заказ кодов на не опубликованные карточки"), false);
    box(cbKillZakaz, "cbKillZakaz", QStringLiteral("Разрешить множественное закрытие заказов"), false);
    box(cbMyDir, "cbMyDir", QStringLiteral("Показывать диалог выбора места сохранения заказов"), false);
    box(cbMyFolder, "cbMyFolder", QStringLiteral("Сохранять заказы в отдельных папках "), true);
    box(cbName, "cbName", QStringLiteral("Наименование организации"), false);
    box(cbInn, "cbInn", QStringLiteral("ИНН"), false);
    box(cbDate, "cbDate", QStringLiteral("Дату"), true);
    box(cbFileDateTime, "cbFileDateTime", QStringLiteral("Добавлять дату и время в начале файла"), false);
    box(cbNewNameTovar, "cbNewNameTovar", QStringLiteral("Переименовывать заказы"), true);
    box(cbNameLp, "cbNameLp", QStringLiteral("Наименование"), true);
    box(cbColorLp, "cbColorLp", QStringLiteral("Цвет"), true);
    box(cbSizeLp, "cbSizeLp", QStringLiteral("Размер"), true);
    box(cbNameToys, "cbNameToys", QStringLiteral("Наименование"), true);
    box(cbArtikulToys, "cbArtikulToys", QStringLiteral("Артикул"), true);
    box(cbMaterialToys, "cbMaterialToys", QStringLiteral("Материал"), true);
    box(cbNameChemistry, "cbNameChemistry", QStringLiteral("Наименование товара"), true);
    box(cbBrandChemistry, "cbBrandChemistry", QStringLiteral("Товарный знак"), true);
    box(cbVolumeChemistry, "cbVolumeChemistry", QStringLiteral("Объем/вес"), true);
    box(cbNameRadio, "cbNameRadio", QStringLiteral("Наименование товара"), true);
    box(cbBrandRadio, "cbBrandRadio", QStringLiteral("Товарный знак"), true);
    box(cbArtikulRadio, "cbArtikulRadio", QStringLiteral("Модель/Артикул"), true);
    box(cbNameMilk, "cbNameMilk", QStringLiteral("Наименование"), false);
    box(cbPackMilk, "cbPackMilk", QStringLiteral("Упаковка"), false);
    box(cbWeightMilk, "cbWeightMilk", QStringLiteral("Вес"), false);
    box(cbFatMilk, "cbFatMilk", QStringLiteral("Жирность"), false);
    cbFileDateTime->hide();
}

void TOptionSUZform::FormShow() {}
void TOptionSUZform::SpeedButton1Click() {}
void TOptionSUZform::SpeedButton2Click() {}
void TOptionSUZform::cbMyFolderClick() {}
void TOptionSUZform::cbNameClick() {}
void TOptionSUZform::cbNewNameTovarClick() {}
void TOptionSUZform::cbNameLpClick() {}
void TOptionSUZform::cbNameToysClick() {}
void TOptionSUZform::cbNameChemistryClick() {}
void TOptionSUZform::cbNameRadioClick() {}
