// The page "Ввод в оборот" of the main window: its controls and their layout.
#include "documents/introduction_page.h"

#include "platform/ini_file.h"
#include "widgets/form_builder.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

IntroductionPage::IntroductionPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsIntroduse"));
    auto *form = new QFormLayout(Scrolled(this));
    cbVvodVid = Combo("cbVvodVid", this);
    DateVvod = DatePicker("DateVvod", this);
    dtFTS = DatePicker("dtFTS", this);
    Make(edNameDoc, "edNameDoc", this);
    pSertVvod = Panel("pSertVvod", this);
    auto *sert = new QFormLayout(pSertVvod);
    sert->setContentsMargins(0, 0, 0, 0);
    cbSertSootv = Combo("cbSertSootv", pSertVvod);
    DateSertSootv = DatePicker("DateSertSootv", pSertVvod);
    cbVidSert = Combo("cbVidSert", pSertVvod);
    sert->addRow(QStringLiteral("Разрешительный документ:"), cbSertSootv);
    sert->addRow(QStringLiteral("Вид документа:"), cbVidSert);
    sert->addRow(QStringLiteral("Дата:"), DateSertSootv);
    btnVvodOborotXML = Button("btnVvodOborotXML", QStringLiteral("Создать файл для ввода в оборот"), this);
    btnGisSendVvod = Button("btnGisSendVvod", QStringLiteral("Отправить в ГИС МТ"), this);
    btnGisSendVvod->hide();
    sbOpisOstGIS = Button("sbOpisOstGIS", QStringLiteral("Отправить в ГИС МТ"), this);
    sbOpisOstGIS->setToolTip(QStringLiteral("Описание остатков"));
    sbOpisOstGIS->hide();
    form->addRow(QStringLiteral("Вид ввода в оборот:"), cbVvodVid);
    form->addRow(QStringLiteral("Дата производства:"), DateVvod);
    form->addRow(QStringLiteral("Дата декларации:"), dtFTS);
    form->addRow(QStringLiteral("Наименование документа:"), edNameDoc);
    form->addRow(pSertVvod);
    form->addRow(btnVvodOborotXML, btnGisSendVvod);
    form->addRow(sbOpisOstGIS);
    connect(cbVvodVid, qOverload<int>(&QComboBox::activated), this, [this] { cbVvodVidChange(); });
}

void IntroductionPage::cbVvodVidChange()
{
    // The introduction page lays itself out by kind with the circulation documents.
}

void IntroductionPage::LoadIntroductionSettings()
{
    TIniFile ini(SettingsFileName());
    const QString kind = ini.ReadString(QStringLiteral("Entering"), QStringLiteral("VidS"), QString());
    int index = cbVvodVid->findText(kind, Qt::MatchExactly);
    if (index < 0)
        index = ini.ReadInteger(QStringLiteral("Entering"), QStringLiteral("VidVvod"), 0);
    cbVvodVid->setCurrentIndex(index >= 0 && index < cbVvodVid->count() ? index : 0);
    cbVvodVidChange();
    // The TN VED, contract and permit fields of the page come with the circulation documents.
}
