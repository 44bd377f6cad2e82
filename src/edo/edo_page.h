#pragma once
#include <QWidget>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The EDO page ("ЭДО") of the national-system window: the EDO lite id, the documents
// journal, the chosen document and documents of other EDO from a file.
class EdoPage : public QWidget
{
    Q_OBJECT
public:
    explicit EdoPage(QWidget *parent = nullptr);

    QWidget *pEDO = nullptr;
    QLineEdit *edEDO = nullptr;
    QPushButton *cbInput = nullptr;
    QPushButton *sbOutput = nullptr;
    QDateTimeEdit *dtEDO_N = nullptr;
    QDateTimeEdit *dtEDO_E = nullptr;
    QLineEdit *edKolEDO = nullptr;
    QGroupBox *gbDocEdo = nullptr;
    QPushButton *sbSign_EDO = nullptr;
    QPushButton *sbViewEDO = nullptr;
    QPushButton *sbViewPdf = nullptr;
    QPushButton *sbSaveEDO_xml = nullptr;
    QPushButton *sbSaveEDO_pdf = nullptr;
    QPushButton *sbSaveEDO_zip = nullptr;
    QPushButton *sbSkanEDO = nullptr;
    QPushButton *sbEDOOpen = nullptr;

private:
    void BuildUi();
};
