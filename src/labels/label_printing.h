#pragma once
#include "labels/core/label_layout.h"
#include "labels/core/symbols.h"

#include <QByteArray>
#include <QString>

#include <vector>

class LabelPrintPage;
class PageContext;
class QPixmap;
class StringGrid;

namespace labels {

// The label texts the print page's fields give every label of a run.
struct LabelTexts {
    QString gender;           // cbGender
    QString production;       // cbProduction
    QString ds3;              // edDS3
    QString ds4;              // edDS4
    bool numbered = false;    // cbNom: the row number goes on the label
    bool logo = false;        // cbCZ: the system's logo is printed
    bool withoutTail = false; // cbTail: the codes' crypto tail is left off
};

// What the print page shares with every window that prints labels: the layouts of the
// layout list, the symbol of the DataMatrix preview, the report choice and template
// loading, the checks of the code table before a print and the step after a print of the
// user template. The print page owns it; the others reach it through their context.
class LabelPrinting
{
public:
    LabelPrinting(PageContext &ctx, LabelPrintPage &page);

    PageContext &Context() const { return m_ctx; }
    LabelPrintPage &Page() const { return m_page; }

    // Index 0 .. 8 of the layout list cbRazm (labels::BuiltInLayout); index 6
    // (kUserLayoutIndex) is the user-template layout, the same object as UserLayout(), which
    // a loaded template replaces. Changes to them stay until the program ends.
    LabelLayout &Layout(int index);
    LabelLayout &UserLayout();
    // Encodes text (labels::EncodeDataMatrix: a leading 0xE8 asks for FNC1 first) and
    // shows it in imgBarcode, scaled proportionally; a text the encoder refuses is told in
    // the user's words naming the table row `row` (from 1; 0: none), the encoder's message
    // goes to the program log, and imgBarcode stays empty; an empty text just empties it.
    void DrawDataMatrix(const QByteArray &text, int row = 0);
    const Symbol &DataMatrixSymbol() const { return m_dataMatrix; }
    // Writes the [Sticker] label options (all but PathMaket).
    void SaveStickerSettings();
    // Pre-print checks of the table: true when printing may go on.
    bool CheckBeforePrint();
    bool CheckCodeTails();
    // The layout index to print with (kUserLayoutIndex for the user-template report);
    // while templates are listed it also sets LabelTemplateFile to the chosen one.
    int ChooseLabelReport();
    // Loads a template file into UserLayout(); false with the message when it does not load.
    bool LoadUserTemplate(const QString &fileName, QString &error);
    // After the user-template report has printed: stores edEan13, which the print moved on
    // to the EAN-13 of mode 2 after its last label.
    void frxReportMarkXAfterPrintReport();

    // What the other pages' label runs use of the print page: its label-data grid
    // (sgKodData), the counted EAN-13 (edEan13), the preview's DataMatrix picture, and the
    // page brought to the front.
    StringGrid *LabelData() const;
    QString CountedEan13() const;
    void SetCountedEan13(const QString &ean);
    QPixmap DataMatrixPicture() const;
    void ShowPage();
    // The fields of the print page a label's values and a print's journal read.
    LabelTexts Texts() const;
    // The DataMatrix preview shown or hidden; the kind line of the labels (cbGender) set.
    void ShowDataMatrixPicture(bool shown);
    void SetProductKind(const QString &kind);
    QString PrinterName() const;   // cbPrint
    QString LayoutCaption() const; // cbRazm

    // Column of the table read in bar-code mode 3.
    int EanColumn = -1;
    // File name (without folder and extension) the label PDF export offers; emptied with
    // the code table.
    QString LabelPdfFileName;

private:
    PageContext &m_ctx;
    LabelPrintPage &m_page;
    std::vector<LabelLayout> m_layouts;
    Symbol m_dataMatrix;
};

} // namespace labels
