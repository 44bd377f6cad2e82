#pragma once
#include "documents/core/correction_body.h"
#include "pages/shell_page.h"

#include <QWidget>

class PageContext;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class StringGrid;
class StringTable;
class TCustomIniFile;

// The main window's page "Корректировка" (tsKorrekt): the TN VED, dates, emission kind,
// veterinary document and permit documents the national system is to hold for the codes
// of the code table, sent as CIS_INFORMATION_CHANGE. The last permit document typed is
// kept per participant.
class CorrectionPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    CorrectionPage(PageContext &ctx, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }
    void StartUp(const QDateTime &now) override;
    // The participant's permit document (LoadCorrectionPermitDoc).
    void LoadSettings(TCustomIniFile &ini, const QString &innSection) override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;

    void cbCisChangeClick();
    // Shows its own messages; false when the page is not to be sent.
    bool CheckCorrectionPage();
    documents::CorrectionParams Params(const StringTable &codes) const;

    // The typed permit document joins the grid unless its number is there already (the send
    // does it silently, the button says why it does not).
    void AddTypedPermitDoc();
    void sbAddSertClick();
    void SaveCorrectionPermitDoc();
    // The last permit document of the participant `section` back into its fields.
    void LoadCorrectionPermitDoc(TCustomIniFile &ini, const QString &section);
    void cbClearSgrClick();
    void sbDelSgrClick();
    // Each box shows what it changes while ticked.
    void cbDatePrKorClick();
    void ckbTipEmicKorClick();
    void cbSrokGodnKorClick();
    void cbTnvedKorClick();

    QCheckBox *cbTnvedKor = nullptr;
    QLineEdit *edTnVedKorr = nullptr;
    QToolButton *sbSpravTNVed = nullptr;
    QCheckBox *ckbTipEmicKor = nullptr;
    QComboBox *cbTipEmisKor = nullptr;
    QCheckBox *cbDatePrKor = nullptr;
    QDateTimeEdit *dtpDatePrKor = nullptr;
    QWidget *pSrokGodnKor = nullptr;
    QCheckBox *cbSrokGodnKor = nullptr;
    QDateTimeEdit *dtpSrokGodnKor = nullptr;
    QWidget *pVsdKor = nullptr;
    QLineEdit *TntEdit1 = nullptr;
    QWidget *pDeclaration = nullptr;
    QComboBox *cbVidDocKorr = nullptr;
    QLineEdit *edNameDokKorr = nullptr;
    QLabel *lbDateSertKorr = nullptr;
    QDateTimeEdit *dtpDateSertKorr = nullptr;
    QToolButton *sbAddSert = nullptr;
    QToolButton *sbSearchRD = nullptr;
    QWidget *pTabSert = nullptr;
    StringGrid *sgSert = nullptr;
    QPushButton *cbClearSgr = nullptr;
    QPushButton *sbDelSgr = nullptr;
    QGroupBox *rgSert = nullptr; // "Добавить к существующим" (0) or "Заменить на новые" (1)
    QRadioButton *rgSertAdd = nullptr;
    QRadioButton *rgSertReplace = nullptr;
    QPushButton *cbCisChange = nullptr;

private:
    PageContext &m_ctx;
    void AppendTypedRow(bool withDate);
};
