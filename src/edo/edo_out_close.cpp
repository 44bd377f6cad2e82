// What the user changed in the outgoing УПД, and the window's closing: a document with
// changes neither saved nor sent is closed only when the user agrees to lose them.
#include "edo/edo_out_form.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kCloseUnsavedQuestion = QStringLiteral("Документ изменён и не сохранён. Закрыть без сохранения?");

} // namespace

void TEDO_OutForm::WatchUserEdits()
{
    // Only what the user does counts: the window's own filling sets texts and indexes,
    // which report no edit.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TEDO_OutForm::MarkDocumentModified);
    for (QComboBox *combo : {cbVidDoc, cbOborot, cbFormatSF, cbReasonVib})
        connect(combo, &QComboBox::activated, this, &TEDO_OutForm::MarkDocumentModified);
    for (QDateTimeEdit *date : {dpDateSF, dtpDateDok})
        connect(date, &QDateTimeEdit::dateTimeChanged, this, [this, date] {
            if (date->hasFocus() || QApplication::activePopupWidget())
                MarkDocumentModified();
        });
    for (QCheckBox *box : {MyAdrStr, KlientAdrStr})
        connect(box, &QCheckBox::clicked, this, &TEDO_OutForm::MarkDocumentModified);
    for (QRadioButton *item : rgW->findChildren<QRadioButton *>())
        connect(item, &QRadioButton::clicked, this, &TEDO_OutForm::MarkDocumentModified);
}

void TEDO_OutForm::MarkDocumentModified()
{
    m_modified = true;
}

void TEDO_OutForm::DocumentKept()
{
    m_modified = false;
}

bool TEDO_OutForm::DocumentModified() const
{
    return m_modified;
}

bool TEDO_OutForm::CloseAllowed()
{
    if (!m_modified)
        return true;
    if (CurrentDialogs().AskDialog(kCloseUnsavedQuestion, MsgDlgType::Confirmation, mbYes | mbNo) != mrYes)
        return false;
    m_modified = false;
    return true;
}

void TEDO_OutForm::keyPressEvent(QKeyEvent *event)
{
    // Esc in an open cell editor reaches the editor only; here it would close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (CloseAllowed())
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEDO_OutForm::closeEvent(QCloseEvent *event)
{
    if (!CloseAllowed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
