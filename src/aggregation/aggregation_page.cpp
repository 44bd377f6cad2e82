// The page "Формирование упаковки" of the main window: its controls and their layout.
#include "aggregation/aggregation_page.h"

#include "widgets/form_builder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

AggregationPage::AggregationPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet6"));
    auto *form = new QFormLayout(Scrolled(this));
    cbATK = Combo("cbATK", this, true);
    cbATK->lineEdit()->setMaxLength(20);
    Make(edSSCC, "edSSCC", this);
    edSSCC->setMaxLength(74);
    cbTypeUpak = Combo("cbTypeUpak", this);
    cbActionSSCC = Combo("cbActionSSCC", this);
    cbActionSSCC->addItems(
        {QStringLiteral("Создание единичной упаковки"), QStringLiteral("Генерация SSCC и печать транспортных этикеток"),
         QStringLiteral("Агрегация в упаковки с генерацией SSCC"), QStringLiteral("Агрегация в упаковки любого типа")});
    cbtnAgregatXML = Button("cbtnAgregatXML", QStringLiteral("Создать файл для агрегации"), this);
    sbATK_XML = Button("sbATK_XML", QStringLiteral("Создать файл "), this);
    sbPrintAllSSCC = Button("sbPrintAllSSCC", QStringLiteral("Печать всех SSCC"), this);
    bDivKitu = Button("bDivKitu", QStringLiteral("Распределить по"), this);
    bDivSScc = Button("bDivSScc", QStringLiteral("Распределить по"), this);
    sbSaveSsccExcel = Button("sbSaveSsccExcel", QStringLiteral("Сохранить в Excel"), this);
    btnAgregat = Button("btnAgregat", QStringLiteral("Отправить в ГИС МТ"), this);
    btnAgregat->hide();
    btnATK = Button("btnATK", QStringLiteral("Отправить в ГИС МТ"), this);
    btnATK->hide();
    btnSSCCGet = Button("btnSSCCGet", QStringLiteral("Запросить агрегаты"), this);
    btnSSCCGet->setEnabled(false);
    sbAtkGet = Button("sbAtkGet", QStringLiteral("Запросить ATK"), this);
    sbAtkGet->setEnabled(false);
    sbCheckSSCC = Button("sbCheckSSCC", QStringLiteral("Проверить"), this);
    sbCheckSSCC->setEnabled(false);
    form->addRow(QStringLiteral("Тип упаковки:"), cbTypeUpak);
    form->addRow(QStringLiteral("Действие:"), cbActionSSCC);
    form->addRow(QStringLiteral("Упаковка (код):"), cbATK);
    form->addRow(QStringLiteral("SSCC-код"), edSSCC);
    form->addRow(bDivSScc, bDivKitu);
    form->addRow(cbtnAgregatXML, sbATK_XML);
    form->addRow(sbPrintAllSSCC, sbSaveSsccExcel);
    form->addRow(btnAgregat, btnATK);
    form->addRow(btnSSCCGet, sbAtkGet);
    form->addRow(sbCheckSSCC);
}
