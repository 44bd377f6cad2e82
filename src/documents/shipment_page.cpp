// The page "Отгрузка" of the main window: its controls, their layout and the field handlers.
#include "documents/shipment_page.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

ShipmentPage::ShipmentPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsShipment"));
    BuildUi();
}

void ShipmentPage::BuildUi()
{
    auto *form = new QFormLayout(Scrolled(this));
    Make(lbINN_Resiv, "lbINN_Resiv", QStringLiteral("ИНН получателя:"), this);
    Make(INN_Resiv, "INN_Resiv", this);
    INN_Resiv->setMaxLength(12);
    Make(edName_Resiv, "edName_Resiv", this);
    Make(DocNamber, "DocNamber", this);
    DateDoc = DatePicker("DateDoc", this);
    Make(cbEDO, "cbEDO", QStringLiteral("Отгрузка по ЭДО (УПД)"), this);
    cbEDO->setChecked(true);
    cbEDO->hide();
    Make(cbNameWB, "cbNameWB", QStringLiteral("Наименования из акта"), this);
    cbNameWB->setChecked(true);
    cbNameWB->hide();
    pOsuShip = Panel("pOsuShip", this);
    auto *osu = new QHBoxLayout(pOsuShip);
    osu->setContentsMargins(0, 0, 0, 0);
    Make(cbOSU, "cbOSU", QStringLiteral("Объемно-сортовой учет"), pOsuShip);
    osu->addWidget(cbOSU);
    pEaEsShip = Panel("pEaEsShip", this);
    auto *eaes = new QHBoxLayout(pEaEsShip);
    eaes->setContentsMargins(0, 0, 0, 0);
    Make(ckbEaES, "ckbEaES", QStringLiteral("Отгрузка (ЕАЭС)"), pEaEsShip);
    eaes->addWidget(ckbEaES);
    pEAES = Panel("pEAES", this);
    auto *eaesFields = new QFormLayout(pEAES);
    eaesFields->setContentsMargins(0, 0, 0, 0);
    cbContryEAES = Combo("cbContryEAES", pEAES);
    DateOtgr = DatePicker("DateOtgr", pEAES);
    Make(lGln, "lGln", QStringLiteral("GLN:"), pEAES);
    Make(edGln, "edGln", pEAES);
    edGln->setMaxLength(14);
    edGln->setToolTip(QStringLiteral("Глобальный номер места нахождения предприятия"));
    eaesFields->addRow(QStringLiteral("Страна отгрузки:"), cbContryEAES);
    eaesFields->addRow(QStringLiteral("Дата отгрузки: "), DateOtgr);
    eaesFields->addRow(lGln, edGln);
    pEAES->hide();
    btnSheepGoods = Button("btnSheepGoods", QStringLiteral("Создать УПД на отгрузку"), this);
    form->addRow(lbINN_Resiv, INN_Resiv);
    form->addRow(QString(), edName_Resiv);
    form->addRow(QStringLiteral("Документ №"), DocNamber);
    form->addRow(QStringLiteral("Дата документа:"), DateDoc);
    form->addRow(cbEDO, cbNameWB);
    form->addRow(pOsuShip);
    form->addRow(pEaEsShip);
    form->addRow(pEAES);
    form->addRow(btnSheepGoods);
}

TMarkirovka &ShipmentPage::Shell() const
{
    // The main window builds its pages before the global names it.
    return Markirovka ? *Markirovka : *qobject_cast<TMarkirovka *>(window());
}

void ShipmentPage::cbEDOClick()
{
    const StringGrid *codes = Shell().sgKod;
    if (codes->RowCount() == 1 && codes->Cells(1, 0).isEmpty())
        return;
    btnSheepGoods->setText(ckbEaES->isChecked() ? QStringLiteral("Отправить в ГИС МТ")
                                                : QStringLiteral("Создать УПД на отгрузку"));
}

// The handlers below are filled in by the shipment's own change.
void ShipmentPage::btnSheepGoodsClick() { }
bool ShipmentPage::CheckShipment()
{
    return false;
}
bool ShipmentPage::CheckEaesShipment()
{
    return false;
}
void ShipmentPage::SendEaesShipment() { }
void ShipmentPage::SaveShipEaesSettings() { }
void ShipmentPage::INN_ResivKeyPress(QChar) { }
void ShipmentPage::INN_ResivExit() { }
void ShipmentPage::DocNamberChange() { }
void ShipmentPage::edGlnKeyUp() { }
void ShipmentPage::ckbEaESClick() { }
void ShipmentPage::cbContryEAESSelect() { }
