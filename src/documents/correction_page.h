#pragma once
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The main window's page "Корректировка" (tsKorrekt): the declaration, shelf-life and veterinary fields of a correction of code data.
class CorrectionPage : public QWidget
{
    Q_OBJECT
public:
    explicit CorrectionPage(QWidget *parent = nullptr);

    QWidget *pDeclaration = nullptr;
    QWidget *pSrokGodnKor = nullptr;
    QWidget *pVsdKor = nullptr;
    QDateTimeEdit *dtpSrokGodnKor = nullptr;
    QDateTimeEdit *dtpDateSertKorr = nullptr;
    QDateTimeEdit *dtpDatePrKor = nullptr;
    QComboBox *cbVidDocKorr = nullptr;
    QLineEdit *edNameDokKorr = nullptr;
    QPushButton *cbCisChange = nullptr;
};
