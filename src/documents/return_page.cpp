// The page "Возврат в оборот" of the main window: its controls and their layout.
#include "documents/return_page.h"

#include "widgets/form_builder.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

ReturnPage::ReturnPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsReturn"));
    auto *form = new QFormLayout(Scrolled(this));
    Make(edDokNumberReturn, "edDokNumberReturn", this);
    Make(edNameDokRet, "edNameDokRet", this);
    DateReturn = DatePicker("DateReturn", this);
    sbReturnXML = Button("sbReturnXML", QStringLiteral("Создать файл возврата в оборот"), this);
    sbReturn = Button("sbReturn", QStringLiteral("Отправить в ГИС МТ"), this);
    sbReturn->hide();
    form->addRow(QStringLiteral("Номер документа:"), edDokNumberReturn);
    form->addRow(QStringLiteral("Наименование документа:"), edNameDokRet);
    form->addRow(QStringLiteral("Дата документа:"), DateReturn);
    form->addRow(sbReturnXML, sbReturn);
}
