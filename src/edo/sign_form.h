#pragma once
#include <QDialog>
#include <QString>

class PageContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Подписание документа ЭДО": the signer of an EDO document being sent, saved or accepted.
// Its caller sets the caption and whether the post is asked, shows it, and on OK (sign and
// send) or Ignore (draft, or the file) takes the signer from it. No (Отмена) and Cancel
// (the window closed) give none. One instance for the run: its fields keep their text.
class TSignForm : public QDialog
{
    Q_OBJECT
public:
    TSignForm(PageContext &context, QWidget *parent = nullptr);

    // The post panel shown under `label` ("Должность:", "ОГРН ИП:"), or hidden.
    void SetPostPanel(bool shown, const QString &label = QString());
    // Shown modally; the modal result (mrOk, mrIgnore, mrNo, mrCancel).
    int Execute();
    // The main window it signs for (the participant's name and INN).
    PageContext &Context() const { return m_ctx; }

    void bbSignClick();
    void bbSaveClick();
    void BitBtn3Click();
    // Closing the window (also Esc) gives Cancel.
    void reject() override;

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *edFam = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edOtch = nullptr;
    QWidget *pPost = nullptr;
    QLabel *lbPost_OGRN = nullptr;
    QLineEdit *edPost = nullptr;
    QPushButton *bbSign = nullptr;
    QPushButton *bbSave = nullptr;
    QPushButton *BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The signer checked and the post kept, then closed with `result`.
    void Confirm(int result);

    PageContext &m_ctx;
};

// The single instance, made with the other windows at start.
extern TSignForm *SignForm;
