#pragma once
#include <QWidget>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SuzContext;
class Tfrm_EDO;

namespace edo {
struct EdoListRead;
} // namespace edo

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

    // The journal: the incoming resp. outgoing documents of the chosen days in the shared grid.
    void cbInputClick();
    void sbOutputClick();
    // The chosen document of the journal: accepted, viewed, its PDF opened, downloaded, its
    // codes checked; a document of another EDO read from a file.
    void sbSign_EDOClick();
    void sbViewEDOClick();
    void sbViewPdfClick();
    void sbSaveEDO_xmlClick();
    void sbSaveEDO_pdfClick();
    void sbSaveEDO_zipClick();
    void sbSkanEDOClick();
    void sbEDOOpenClick();
    // The grid's double click on a row of either list.
    void sgZakazDblClick();

private:
    void BuildUi();
    // The outgoing document of the grid's current row shown; false when the row names none.
    bool OpenOutgoingDocument(bool modal);
    // The current row's cell of the shared grid; the id (column 9) of the row, empty when the
    // grid holds no document row.
    QString RowCell(int col) const;
    QString RowDocumentId() const;
    // The viewer set for the incoming document of the current row (title kind, ids, sign
    // group), the document's codes forgotten; false when the row names no document.
    bool PrepareIncomingViewer();
    // The end of a list: the document group shown exactly when the grid holds documents, the
    // row's buttons set for the current row.
    void ListShown();
    // The start of a list of the given grid mode: the period as whole days, the count
    // corrected, the grid and the message line cleared; the message line returned.
    QLabel *StartList(const QString &mode);
    // A list read into the shared grid: its titles and rows, the columns fitted.
    void ShowListRows(edo::EdoListRead &read);
    void SaveDocument(void (Tfrm_EDO::*save)(const QString &, bool));
    SuzContext *m_suz = nullptr;
};
