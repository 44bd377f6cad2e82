#pragma once
#include "labels/label_pages.h"
#include "pages/shell_page.h"

#include <QWidget>

#include <memory>

class PageContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

namespace labels {
class LabelPrinting;
} // namespace labels

// The main window's page "Печать кодов": the layout, the printer, the numbering, the
// extra label lines, the EAN-13 bar code and the DataMatrix preview, and the print runs
// of the code table. The page is named tsPrint.
class LabelPrintPage : public QWidget, public ShellPage, public LabelPrintFace
{
    Q_OBJECT
public:
    LabelPrintPage(PageContext &ctx, QWidget *parent = nullptr);
    ~LabelPrintPage() override;

    labels::LabelPrinting &Printing() override { return *m_printing; }
    void ConnectHandlers() override;
    bool CutsTails() const override;
    QWidget *Widget() override { return this; }

    // The EAN-13 and the bar-code mode at start; the printer and the label options at the
    // first showing; the group's extra lines at each activation, the template list after.
    void LoadSettings(TCustomIniFile &ini, const QString &innSection) override;
    void MainShown(TCustomIniFile &ini) override;
    void MainActivating(TCustomIniFile &ini) override;
    void MainActivated() override;
    void TokenActivated() override;

    // The group's extra label lines ([Sticker] purpose and manufacture of the group).
    void ApplyGroup(const GroupProfile *group) override;
    // The print buttons and the preview box work while the table holds codes.
    void ApplyControls(const TableState &table) override;

    // Handlers of the page's own controls.
    void cbNomClick();      // numbering box: caption and edFirstNMB
    void cbViewClick();     // preview box: printer, range and PDF button while preview is off
    void sbEANParamClick(); // "Параметры": the EAN-13 settings window
    void cbRazmChange();    // layout chosen: the EAN-13 panel
    void cbEAN13Click();    // "Печатать EAN13:": the EAN-13 field and its button
    void cbOstatkiClick();  // "Дополнительные поля на этикетках": the extra label lines
    // "Сохранить DataMatrix, как рисунок": the whole symbol scaled into a 720 x 720 bitmap,
    // saved under the chosen name + ".bmp".
    void SpeedButton5Click();
    void edFirstNMBExit();  // renumbers column 0 from edFirstNMB
    void sbPrintCsvClick(); // "Распечатать этикетки": labels of the whole table
    void sbPrintPdfClick(); // labels of the table into a PDF file
    void cbTailClick();     // "Обрезать криптохвост": redraws the current row's symbol
    void sbEdTiketClick();  // "  Редактировать этикетку": the designer

    // Handlers of the main window's menus and code table that work the print runs and the
    // label columns of the table.
    void N2Click() override;          // pop-up "Распечатать": the label of the current row
    void nDopRekClick() override;     // extra columns from a file of additional fields
    void btnFillGTINClick() override; // extra columns from the saved GTIN list
    void pdf2Click() override;        // "Групповое создание этикеток"
    // Titles of the code table's header for the group's product-data columns (the card
    // forms' TitleSgKod), and of the card-setting columns 31 to 57 that are not hidden.
    void TitleSgKodOfGroup(const QString &caption);
    void TitleGtinCardColumns();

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
    // The symbol of the code table's row as the tail box wants it.
    void DrawRow(int row);

    PageContext &m_ctx;
    std::unique_ptr<labels::LabelPrinting> m_printing;
};
