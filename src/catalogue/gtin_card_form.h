#pragma once
#include "widgets/activated_dialog.h"

#include <QString>

class GtinCardGrid;
class PageContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Карточка GTIN": the participant's GTIN list joined with the local card of each GTIN,
// one card edited at a time. Made at start, shown modally by the main window and by the
// outgoing-УПД window, which may first put a GTIN into edGTIN.
class TGtin_Frm : public ActivatedDialog
{
    Q_OBJECT
public:
    explicit TGtin_Frm(PageContext &context, QWidget *parent = nullptr);

    void FormShow() override;
    void FormActivate() override;

    void ClearCard();
    bool CardHasData() const;
    void FitIniColumns();
    // The card of a data row into the fields; row 0 does nothing.
    void ShowRow(int row);

    void sbSaveGtinClick();
    void sbDelGtinClick();
    void sbSearshClick();
    void sbPriceClick();
    void sgGtinTitleClick(int col);
    void edINN_GTINExit();
    void edPriceExit();

    // The two files of the chosen group and participant.
    static QString ListFile();
    static QString CardFile();

    QLabel *pGruppNk = nullptr;
    QLabel *pINN = nullptr;
    QLabel *pNameUOT = nullptr;
    QLineEdit *edGTIN = nullptr;
    QToolButton *sbSearsh = nullptr;
    QLabel *pNameTovar = nullptr;
    QPlainTextEdit *mNamePrint = nullptr;
    QComboBox *ACcbBrand = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edProduser_GTIN = nullptr;
    QLineEdit *edINN_GTIN = nullptr;
    QLineEdit *edAdres = nullptr;
    QLineEdit *edTelefon = nullptr;
    QLineEdit *edEmail = nullptr;
    QLineEdit *edWww = nullptr;
    QLineEdit *edEan = nullptr;
    QLineEdit *edPicture = nullptr;
    QLineEdit *edPrice = nullptr;
    QComboBox *cbStavka = nullptr;
    QLineEdit *edOzon = nullptr;
    QLineEdit *edArtOzon = nullptr;
    QLineEdit *edKol = nullptr;
    QLineEdit *edDpName[5] = {};
    QLineEdit *edDpValue[5] = {};
    QPlainTextEdit *mmDeskription = nullptr;
    QLabel *Image1 = nullptr;
    GtinCardGrid *sgGtin = nullptr;
    QPushButton *sbSaveGtin = nullptr;
    QPushButton *sbDelGtin = nullptr;
    QPushButton *sbPrice = nullptr;
    QComboBox *cbImport = nullptr;
    QPushButton *sbCloseForm = nullptr;

private:
    void LoadGrid();
    // Fitted to their texts, those narrower than 10 pixels hidden.
    void FitColumns(int first, int last);
    void SelectRow(int row);
    QString ZeroPrice() const;
    // The text of the field of a card key.
    QWidget *FieldOf(const QString &key) const;
    QString TypedOf(const QString &key) const;
    void SetTypedOf(const QString &key, const QString &text);

    PageContext &m_context;
    int m_sortMode = 0;
};

extern TGtin_Frm *Gtin_Frm;
