#pragma once
#include <QWidget>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SuzContext;

// The EDO page ("ЭДО") of the national-system window: the EDO lite id, the documents
// journal, the chosen document and documents of other EDO from a file.
class EdoPage : public QWidget
{
    Q_OBJECT
public:
    explicit EdoPage(QWidget *parent = nullptr);
    // The page of the national-system window `suz`: its buttons work on the shared grid's row.
    EdoPage(SuzContext &suz, QWidget *parent);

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

    // The outgoing list's document of the chosen row in the outgoing-УПД window: "Просмотр" and
    // a double click on the row show it modally, "Просмотреть и сверить коды" beside this window.
    void sbViewEDOClick();
    void sbSkanEDOClick();
    void sgZakazDblClick();

private:
    void BuildUi();
    // The outgoing document of the grid's current row shown; false when the row names none.
    bool OpenOutgoingDocument(bool modal);
    SuzContext *m_suz = nullptr;
};
