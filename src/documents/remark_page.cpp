// The page "Перемаркировка" of the main window: its controls and their layout.
#include "documents/remark_page.h"

#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QPushButton>

using namespace ui;

RemarkPage::RemarkPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsRemark"));
    auto *form = new QFormLayout(Scrolled(this));
    cbReasonRemark = Combo("cbReasonRemark", this);
    DateRemark = DatePicker("DateRemark", this);
    dtpSgrRemark = DatePicker("dtpSgrRemark", this);
    Make(sgOldKod, "sgOldKod", this);
    sgOldKod->SetColCount(2);
    sgOldKod->SetRowCount(2);
    Make(cbSertDoc, "cbSertDoc", QStringLiteral("Разрешительный документ"), this);
    pSertDoc = Panel("pSertDoc", this);
    sbRemarkXML = Button("sbRemarkXML", QStringLiteral("Создать файл для перемаркировки"), this);
    cbRemark = Button("cbRemark", QStringLiteral("Отправить в ГИС МТ"), this);
    cbRemark->hide();
    form->addRow(QStringLiteral("Причина перемаркировки:"), cbReasonRemark);
    form->addRow(QStringLiteral("Дата перемаркировки:"), DateRemark);
    form->addRow(QStringLiteral("Дата государственной регистрации:"), dtpSgrRemark);
    form->addRow(sgOldKod);
    form->addRow(cbSertDoc, pSertDoc);
    form->addRow(sbRemarkXML, cbRemark);
    connect(cbSertDoc, &QCheckBox::toggled, this, [this] { cbSertDocClick(); });
}

void RemarkPage::cbSertDocClick()
{
    pSertDoc->setVisible(cbSertDoc->isChecked());
}
