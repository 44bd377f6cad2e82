// The page "Корректировка" of the main window: its controls and their layout.
#include "documents/correction_page.h"

#include "widgets/form_builder.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

CorrectionPage::CorrectionPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsKorrekt"));
    auto *form = new QFormLayout(Scrolled(this));
    pDeclaration = Panel("pDeclaration", this);
    auto *decl = new QFormLayout(pDeclaration);
    decl->setContentsMargins(0, 0, 0, 0);
    cbVidDocKorr = Combo("cbVidDocKorr", pDeclaration);
    Make(edNameDokKorr, "edNameDokKorr", pDeclaration);
    dtpDateSertKorr = DatePicker("dtpDateSertKorr", pDeclaration);
    decl->addRow(QStringLiteral("Вид документа:"), cbVidDocKorr);
    decl->addRow(QStringLiteral("Номер документа:"), edNameDokKorr);
    decl->addRow(QStringLiteral("Дата документа:"), dtpDateSertKorr);
    pSrokGodnKor = Panel("pSrokGodnKor", this);
    auto *srok = new QFormLayout(pSrokGodnKor);
    srok->setContentsMargins(0, 0, 0, 0);
    dtpSrokGodnKor = DatePicker("dtpSrokGodnKor", pSrokGodnKor);
    dtpDatePrKor = DatePicker("dtpDatePrKor", pSrokGodnKor);
    srok->addRow(QStringLiteral("Срок годности:"), dtpSrokGodnKor);
    srok->addRow(QStringLiteral("Дата производства:"), dtpDatePrKor);
    pVsdKor = Panel("pVsdKor", this);
    auto *vsd = new QHBoxLayout(pVsdKor);
    vsd->setContentsMargins(0, 0, 0, 0);
    form->addRow(pDeclaration);
    form->addRow(pSrokGodnKor);
    form->addRow(pVsdKor);
    cbCisChange = Button("cbCisChange", QStringLiteral("Отправить в ГИС МТ"), this);
    cbCisChange->setEnabled(false);
    form->addRow(cbCisChange);
}
