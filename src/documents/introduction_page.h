#pragma once
#include "documents/document_faces.h"
#include "pages/shell_page.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class PageContext;
class PermitGridPanel;
class StringTable;
namespace documents {
struct IntroductionCheckParams;
struct IntroductionFileParams;
struct IntroductionParams;
} // namespace documents

// The main window's page "Ввод в оборот" (tsIntroduse): the kind of introduction, the
// fields each kind needs, their check, and the buttons that make and send the document.
class IntroductionPage : public QWidget, public ShellPage, public IntroductionFace
{
    Q_OBJECT
public:
    IntroductionPage(PageContext &ctx, QWidget *parent = nullptr);
    void StartUp(const QDateTime &now) override;
    // The kind laid out again at each activation.
    void MainActivated() override { cbVvodVidChange(); }

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;

    // The two buttons: the signed document(s) to the national system and the file for
    // upload by hand.
    void btnGisSendVvodClick();
    void btnVvodOborotXMLClick();

    // Lays the page out for the chosen kind.
    QWidget *Widget() override { return this; }
    void cbVvodVidChange() override;
    // Restores the page from [Entering]; runs the layout.
    void LoadIntroductionSettings();
    // Writes the page into [Entering].
    void SaveIntroductionSettings();
    // True when a document of the chosen kind may be built from the page; tells the
    // user the first problem, focuses its field, and runs the fill from cards when asked.
    bool CheckIntroductionPage();
    // The page as the check reads it, with the main window's INN.
    documents::IntroductionCheckParams CheckParams() const;
    // The fill of TN VED and permit documents from the code information and the cards,
    // run after the user agreed to it; false stops the document.
    bool FillFromCards();
    // The page as the document bodies read it, over the given code table (which must
    // outlive the bodies built from it), and as the file reads it (without its rows).
    documents::IntroductionParams BodyParams(const StringTable &table) const;
    documents::IntroductionFileParams FileParams() const;

    // Field handlers.
    void cbAddRDClick();
    void cbSertSootvSelect();
    void cbHuChange();
    void edHuChange();
    void cbTnvedGSClick();
    void sbSertGSClick();
    void cbSplitFileClick();
    void edFTSExit();
    void edCustomExit();

    QCheckBox *cbAddRD = nullptr;

    QWidget *pDateVvod = nullptr;
    QLabel *lbDateVvod = nullptr;
    QDateTimeEdit *DateVvod = nullptr;
    QLabel *lbTnVED = nullptr;
    QLineEdit *edTnVED = nullptr;
    QToolButton *btnTNVED = nullptr;
    QCheckBox *cbTnvedGS = nullptr;

    QWidget *pHuyes = nullptr;
    QComboBox *cbHu = nullptr;
    QLabel *lbHu = nullptr;
    QLineEdit *edHu = nullptr;

    QWidget *pNameTovarVvod = nullptr;
    QLineEdit *edNameTovar = nullptr;

    QWidget *pPD = nullptr;
    QLineEdit *edPDNamber = nullptr;
    QDateTimeEdit *PDDate = nullptr;

    QWidget *pExport = nullptr;
    QLineEdit *eExportInn = nullptr;
    QLineEdit *eNameInn = nullptr;

    QWidget *pFtsVvod = nullptr;
    QLineEdit *edFTS = nullptr;
    QDateTimeEdit *dtFTS = nullptr;

    QWidget *pImp = nullptr;
    QComboBox *cbReshTamog = nullptr;
    QLineEdit *edKodTo = nullptr;

    QWidget *pDopVvod = nullptr;
    // The permit documents per GTIN that the fill from the cards found; shown in place of
    // pDopVvod when a GTIN is left without one.
    PermitGridPanel *pTabGtin = nullptr;
    QWidget *pSertVvod = nullptr;
    QCheckBox *sbSertGS = nullptr;
    QLabel *lbSertKind = nullptr;
    QComboBox *cbSertSootv = nullptr;
    QLabel *lbSertNumber = nullptr;
    QLineEdit *edSertSootv = nullptr;
    QToolButton *sbRdInfo = nullptr;
    QLabel *lbSertDate = nullptr;
    QDateTimeEdit *DateSertSootv = nullptr;

    QWidget *pCustomProd = nullptr;
    QLineEdit *edCustom = nullptr;
    QDateTimeEdit *dtCustom = nullptr;
    QComboBox *ACcbCountry = nullptr;

    QWidget *pTrans = nullptr;
    QComboBox *cbTrans = nullptr;

    QWidget *pSplitFile = nullptr;
    QCheckBox *cbSplitFile = nullptr;
    QLineEdit *edSplitFile = nullptr;

    QWidget *pButtons = nullptr;
    QPushButton *btnVvodOborotXML = nullptr;
    QPushButton *btnGisSendVvod = nullptr;
    QPushButton *sbOpisOstGIS = nullptr; // description of leftovers

    // Controls of other pages that the main window still fills here; never shown.
    QComboBox *cbVidSert = nullptr;
    QLineEdit *edNameDoc = nullptr;

private:
    PageContext &m_ctx;
    // Shows the send button over the file button (left 2, width 436) or beside it.
    void PlaceSendButton(bool wide);
};
