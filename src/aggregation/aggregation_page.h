#pragma once
#include "aggregation/aggregation_face.h"
#include "core/form_check.h"
#include "pages/shell_page.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class PackContentsView;
class PackageFilesPanel;
class PageContext;
class SsccListPanel;

// The main window's page "Формирование упаковки" (TabSheet6): the aggregation panel
// (kind, package type, action, package codes, the send and file buttons), the SSCC
// settings and the panels of SSCC lists and packages from files that it shows and hides.
class AggregationPage : public QWidget, public ShellPage, public AggregationFace
{
    Q_OBJECT
public:
    AggregationPage(PageContext &context, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }

    // The group's package types, the panel laid out for the one selected.
    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;
    void FollowCodes(CodeTable &codes) override;
    PageContext &Context() const override { return m_ctx; }

    // ---- SSCC codes (aggregation_page.cpp) ----
    // The SSCC settings panel opened with the participant's stored values.
    void cbClearSSCCClick();
    // Checks and stores the three SSCC settings; true when they were stored.
    bool btnSaveSSCCClick() override;
    // One SSCC into edSSCC; the stored serial moves on.
    void btnSSCCRndClick();
    // The SSCC label of edSSCC in the label preview.
    void sbPrintSSCCClick();
    // The SSCC labels of `codes` (20 digits each), one a code, from the SSCC template beside
    // the program (written first when missing) in the label preview; `single`: the values
    // of one label, as the print of edSSCC wants them. A template that does not load is
    // told with `loadFailure`, or with the loader's reason when that is empty.
    void PreviewSsccLabels(const QStringList &codes, bool single, const QString &loadFailure) override;

    // ---- Panel state (aggregation_panel.cpp) ----
    void cbAgregatChange();
    void cbTypeUpakChange() override;
    void cbActionSSCCSelect() override;
    void cbTipOperazChange();
    void cbKillAllClick();
    // The code table held packages and was cleared: the panel is laid out for one package
    // at once, without the package the table had shown in edSSCC.
    void PackagesCleared();
    // The help page of the action shown, in the browser.
    void cbHelpAgregationClick();
    // The participant's transport packages into cbATK.
    void btnSSCCGetClick();
    // A transformation's package chosen in cbATK: the table becomes its members.
    void cbATKEnter();

    // ---- Sending and files (aggregation_send.cpp) ----
    // The checks of the panel; true when the document may be built.
    bool CheckAgregat();
    // Confirmation and dispatch to the documents.
    void btnAgregatClick();
    // Checks and the XML file of the kind chosen.
    void cbtnAgregatXMLClick();
    // The number of different trimmed texts in column 2 of the table.
    int CountTablePackages() const;

    // The aggregation panel pAgregatMain, rows top to bottom.
    QWidget *pAgregatMain = nullptr;
    QWidget *pActionSSCC = nullptr;
    QToolButton *cbHelpAgregation = nullptr;
    QWidget *pVidAgregat = nullptr;
    QComboBox *cbAgregat = nullptr;
    QWidget *pTipUpak = nullptr;
    // The package row of SSCC codes.
    QWidget *pSSCC = nullptr;
    QLabel *lbSsCc = nullptr;
    QPushButton *btnSSCCRnd = nullptr;
    QToolButton *sbPrintSSCC = nullptr;
    QToolButton *cbClearSSCC = nullptr;
    QWidget *pKITU = nullptr;
    QComboBox *cbATK = nullptr;
    QPushButton *btnSSCCGet = nullptr;
    QWidget *pTipAgregat = nullptr;
    QComboBox *cbTipOperaz = nullptr;
    QPushButton *cbtnAgregatXML = nullptr;
    QPushButton *btnAgregat = nullptr;

    // The SSCC settings panel.
    QPushButton *btnSaveSSCC = nullptr;

    // The SSCC list panel and the package panel with its print run.
    // The members of the table's packages into the code table.
    PackContentsView *packContents = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    PageContext &m_ctx;
    // The first group choice is the main window's own start, which sets its buttons itself.
    bool m_started = false;
    QString Inn() const;
    void BuildPanel();
    void BuildSscc();
    // The participant's stored SSCC settings into the panel (nothing without an INN).
    void LoadSsccSettings();
    // The panel holds the values of the participant now entered: a generation never
    // saves another participant's serial, nor the "1" the panel starts with.
    void SyncSsccSettings();
    // Shows a problem of a check with its field painted; true when there was one.
    bool Refuse(const FormCheck &check);

    // ---- panel state (aggregation_panel.cpp) ----
    void ConnectPanel();
    // Lays the panel out for the kind, type, action and table mode now chosen.
    void ApplyPanelView();
    // The send, file and list buttons as the code table, the token and the action allow;
    // run by the main window's EnableButton and GoodToken as well.
    friend void ApplyPanelButtons(AggregationPage &page);
    // Leaving cbATK loads a package not loaded yet.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The package whose members cbATKEnter loaded last; a load in progress.
    QString m_loadedPackage;
    bool m_loadingPackage = false;

    // ---- sending and files (aggregation_send.cpp) ----
    void ConnectSending();
    // The aggregation as the table's mode and the package type ask.
    void SendAggregation();
    // One document per package of the table, with an account of what came of each.
    void AgregatEachDoc();
    // One transformation, or the removal of every member from every package.
    void SendTransformation();
    // Every member out of its package, one document per package.
    void ClearAllPackages();

    // The INN whose settings the panel holds.
    QString m_ssccInn;
    bool m_ssccLoaded = false;
};
