#pragma once
#include <QWidget>

class DocumentsJournal;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The national-system page ("ГИС МТ") of the national-system window: certificate and
// set-up, catalogue cards, the documents journal and the search of own codes.
class TrueApiPage : public QWidget
{
    Q_OBJECT
public:
    explicit TrueApiPage(QWidget *parent = nullptr);

    // The card button's caption follows the box.
    void cbOnlyPubClick();
    // The emission dates show while the box is ticked.
    void cbDateEmisClick();

    // Certificate and set-up.
    QWidget *Panel13 = nullptr;
    QLabel *Label12 = nullptr;
    QComboBox *cmbCertificates = nullptr;
    QComboBox *cmbThumbprint = nullptr;
    QComboBox *cmbINN = nullptr;
    QComboBox *cmbPerson = nullptr;
    QWidget *Panel12 = nullptr;
    QPushButton *btnGetToken = nullptr;
    QPushButton *btnToken = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QCheckBox *cb1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // Catalogue cards, documents journal, own codes.
    QPushButton *sbGetGtin = nullptr;
    QCheckBox *cbOnlyPub = nullptr;
    QCheckBox *cbSubAkk = nullptr;
    QProgressBar *pbStat = nullptr;
    DocumentsJournal *gbDokument = nullptr;
    QPushButton *btnGetMyCIS = nullptr;
    QPushButton *btnInfoOneKM = nullptr; // hidden "Информация по CIS"
    QWidget *pOtbor = nullptr;
    QComboBox *cbStatKM = nullptr;
    QLineEdit *GtEdit = nullptr;
    QComboBox *cbTipEmiss = nullptr;
    QLineEdit *InnEdit = nullptr;
    QComboBox *TypeEdit = nullptr;
    QCheckBox *cbKITU = nullptr;
    QComboBox *cbAgr = nullptr;
    QCheckBox *cbDateEmis = nullptr;
    QWidget *pDateEmis = nullptr;
    QDateTimeEdit *dtEmisN = nullptr;
    QDateTimeEdit *dtEmisEnd = nullptr;
    QWidget *pWait = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *lbKol = nullptr;
    QPushButton *sbStop = nullptr;

private:
    void BuildUi();
};
