// The page "Отгрузка" of the main window: its controls and their layout.
#include "documents/shipment_page.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

ShipmentPage::ShipmentPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsShipment"));
    auto *form = new QFormLayout(Scrolled(this));
    Make(INN_Resiv, "INN_Resiv", this);
    INN_Resiv->setMaxLength(12);
    Make(edName_Resiv, "edName_Resiv", this);
    Make(DocNamber, "DocNamber", this);
    DateDoc = DatePicker("DateDoc", this);
    DateOtgr = DatePicker("DateOtgr", this);
    Make(cbEDO, "cbEDO", QStringLiteral("Отгрузка по ЭДО (УПД)"), this);
    Make(cbNameWB, "cbNameWB", QStringLiteral("Наименования из акта"), this);
    pOsuShip = Panel("pOsuShip", this);
    auto *osu = new QHBoxLayout(pOsuShip);
    osu->setContentsMargins(0, 0, 0, 0);
    Make(cbOSU, "cbOSU", QStringLiteral("Объемно-сортовой учет"), pOsuShip);
    osu->addWidget(cbOSU);
    pEaEsShip = Panel("pEaEsShip", this);
    auto *eaes = new QHBoxLayout(pEaEsShip);
    eaes->setContentsMargins(0, 0, 0, 0);
    Make(ckbEaES, "ckbEaES", QStringLiteral("Отгрузка (ЕАЭС)"), pEaEsShip);
    cbContryEAES = Combo("cbContryEAES", pEaEsShip);
    eaes->addWidget(ckbEaES);
    eaes->addWidget(cbContryEAES);
    btnSheepGoods = Button("btnSheepGoods", QStringLiteral("Создать УПД на отгрузку"), this);
    form->addRow(QStringLiteral("ИНН получателя:"), INN_Resiv);
    form->addRow(QStringLiteral("Получатель:"), edName_Resiv);
    form->addRow(QStringLiteral("Номер счета-фактуры:"), DocNamber);
    form->addRow(QStringLiteral("Дата счета-фактуры:"), DateDoc);
    form->addRow(QStringLiteral("Дата отгрузки:"), DateOtgr);
    form->addRow(cbEDO, cbNameWB);
    form->addRow(pOsuShip);
    form->addRow(pEaEsShip);
    form->addRow(btnSheepGoods);
}
