#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// The main window's page "Печать кодов": the layout, the printer, the numbering, the
// extra label lines, the EAN-13 bar code and the DataMatrix preview. The page is
// named tsPrint; the print runs themselves belong to the main window, which works the
// code table.
class LabelPrintPage : public QWidget
{
    Q_OBJECT
public:
    explicit LabelPrintPage(QWidget *parent = nullptr);

    // Handlers of the page's own controls.
    void cbNomClick();      // numbering box: caption and edFirstNMB
    void cbViewClick();     // preview box: printer, range and PDF button while preview is off
    void sbEANParamClick(); // "Параметры": the EAN-13 settings window
    void cbRazmChange();    // layout chosen: the EAN-13 panel
    void cbEAN13Click();    // "Печатать EAN13:": the EAN-13 field and its button
    void cbOstatkiClick();  // "Дополнительные поля на этикетках": the extra label lines

    QWidget *pMaket = nullptr;    // layout list and designer button
    QWidget *Panel9 = nullptr;    // layout, printer and range
    QWidget *PanelObuv = nullptr; // extra label lines
    QLabel *Label7 = nullptr;     // caption of the numbering box
    QLabel *Label8 = nullptr;     // "по:"
    QPushButton *sbEdTiket = nullptr;
    QCheckBox *cbEAN13 = nullptr;
    QToolButton *sbEANParam = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    // Rows of the one-label print and the packaging run; never shown.
    StringGrid *sgKodData = nullptr;
    QComboBox *cbPrint = nullptr;
    QLineEdit *edN = nullptr;
    QLineEdit *edK = nullptr;
    QLineEdit *edFirstNMB = nullptr;
    QCheckBox *cbTail = nullptr;
    QComboBox *cbRazm = nullptr;
    QCheckBox *cbCZ = nullptr;
    QCheckBox *cbNom = nullptr;
    QCheckBox *cbView = nullptr;
    QCheckBox *cbOstatki = nullptr;
    QComboBox *cbProduction = nullptr;
    QComboBox *cbGender = nullptr;
    QLineEdit *edDS3 = nullptr;
    QLineEdit *edDS4 = nullptr;
    QWidget *pEAN13 = nullptr;
    QLineEdit *edEan13 = nullptr;
    QLabel *imgBarcode = nullptr;
    QPushButton *sbPrintCsv = nullptr;
    QPushButton *sbPrintPdf = nullptr;

private:
    void BuildUi();
};
