// The page "Списание" of the main window: its controls and their layout.
#include "documents/write_off_page.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

WriteOffPage::WriteOffPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsWriteoff"));
    auto *form = new QFormLayout(Scrolled(this));
    Make(DocKill, "DocKill", this);
    DateKill = DatePicker("DateKill", this);
    Make(cbKillAll, "cbKillAll", QStringLiteral("Списать все коды"), this);
    sbKillXml = Button("sbKillXml", QStringLiteral("Создать файл для списания"), this);
    sbKill = Button("sbKill", QStringLiteral("Отправить в ГИС МТ"), this);
    sbKill->hide();
    form->addRow(QStringLiteral("Номер документа:"), DocKill);
    form->addRow(QStringLiteral("Дата документа:"), DateKill);
    form->addRow(cbKillAll);
    form->addRow(sbKillXml, sbKill);
}
