// The aggregation panel's state: the rows it shows for the kind, package type and action
// chosen, the buttons the code table allows, the package list of a transformation and
// the help pages.
#include "aggregation/aggregation_page.h"

#include "aggregation/core/aggregation_panel_state.h"
#include "aggregation/core/sscc.h"
#include "aggregation/pack_contents_view.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/print_run_panel.h"
#include "aggregation/sscc_list_panel.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/service_hosts.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

using namespace aggregation;

namespace {

// The comparison is exact and case-sensitive. btnSSCCGetClick writes "CZ" into the same shared
// string, which ends the packages mode for the panel.
bool AgregatMode()
{
    return TableMode == QLatin1String("Agregat");
}

bool TokenHeld()
{
    return !CurrentToken.isEmpty();
}

// Column `col` of the code table's first row, trimmed.
QString FirstRow(PageContext &context, int col)
{
    return context.Codes().Grid()->Cells(col, 0).trimmed();
}

bool SsccLength(const QString &code)
{
    return IsSsccLength(code.size());
}

// The action comes from the caption, not the index: cbTypeUpakChange refills the list for the kind
// and type, so one index can stand for different actions.
PanelAction ActionShown(const QComboBox *actions)
{
    return ActionOfCaption(actions->currentText());
}

} // namespace

// QComboBox::activated fires only for a user's choice, not for setCurrentIndex. Code that changes
// a combo box itself, such as ApplyGroup or cbAgregatChange, therefore has to call the matching
// handler directly.
void AggregationPage::ConnectPanel()
{
    connect(cbAgregat, &QComboBox::activated, this, [this] { cbAgregatChange(); });
    connect(cbTypeUpak, &QComboBox::activated, this, [this] { cbTypeUpakChange(); });
    connect(cbActionSSCC, &QComboBox::activated, this, [this] { cbActionSSCCSelect(); });
    connect(cbTipOperaz, &QComboBox::activated, this, [this] { cbTipOperazChange(); });
    // Also when a run ticks the box: the package controls follow it.
    connect(cbKillAll, &QCheckBox::toggled, this, [this] { cbKillAllClick(); });
    connect(cbHelpAgregation, &QToolButton::clicked, this, [this] { cbHelpAgregationClick(); });
    connect(btnSSCCGet, &QPushButton::clicked, this, [this] { btnSSCCGetClick(); });
    // A package chosen from the list or typed and confirmed with Enter.
    connect(cbATK, &QComboBox::activated, this, [this] { cbATKEnter(); });
    // In an editable combo box the focus can sit on the box or on its line edit, so both are
    // watched. cbATK must already be editable here, because lineEdit() is null otherwise.
    cbATK->installEventFilter(this);
    cbATK->lineEdit()->installEventFilter(this);
}

bool AggregationPage::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving for another control of the window; a dialog or pop-up taking the focus
    // away is no leaving.
    if ((watched == cbATK || watched == cbATK->lineEdit()) && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && cbATK->currentText().trimmed() != m_loadedPackage)
            cbATKEnter();
    }
    // The event goes on to the control even after a load, so its own handling of the lost focus
    // still runs.
    return QWidget::eventFilter(watched, event);
}

// Collects what the controls show into a PanelInput, lets PanelState decide and only applies the
// answer here. Which of the send and list buttons are enabled is decided separately, in
// ApplyPanelButtons.
void AggregationPage::ApplyPanelView()
{
    PanelInput in;
    // currentIndex() is -1 while a list is empty; the floor of 0 turns that into the first
    // enumerator. The cast also requires the items to stand in the order of the enumerators.
    in.kind = AggregationKind(std::max(0, cbAgregat->currentIndex()));
    in.type = PackageType(std::max(0, cbTypeUpak->currentIndex()));
    in.action = ActionShown(cbActionSSCC);
    in.agregatMode = AgregatMode();
    in.removal = cbTipOperaz->currentText() == QStringLiteral("Изъятие");
    const PanelView v = PanelState(in);

    // Unticking a ticked box emits toggled, so cbKillAllClick recomputes the buttons at this
    // point, before the rows below are laid out.
    if (v.uncheckKillAll)
        cbKillAll->setChecked(false);
    cbKillAll->setText(v.killAllCaption);
    cbtnAgregatXML->setText(v.fileCaption);
    lbSsCc->setText(v.lbSsCc);
    for (QWidget *w :
         {static_cast<QWidget *>(btnSSCCRnd), static_cast<QWidget *>(sbPrintSSCC), static_cast<QWidget *>(cbClearSSCC)})
        w->setVisible(v.ssccButtons);
    cbTypeUpak->setEnabled(v.cbTypeUpakEnabled);
    pMassKitu->sbTsdAgr->setVisible(v.sbTsdAgrShown);
    pMassKitu->sbTsdAgr->setEnabled(v.sbTsdAgrEnabled);
    // Some of these rows are nested: pDivide lies under pSSCCxxx and pOpenXlsTsd under pMassKitu.
    // An inner row marked as shown still stays invisible while its outer panel is hidden.
    const std::pair<QWidget *, bool> rows[] = {
        {pActionSSCC, v.pActionSSCC},
        {pVidAgregat, v.pVidAgregat},
        {pTipUpak, v.pTipUpak},
        {pSSCC, v.pSSCC},
        {pKITU, v.pKITU},
        {pTipAgregat, v.pTipAgregat},
        {pKillAll, v.pKillAll},
        {pSSCCxxx, v.pSSCCxxx},
        {pSSCCxxx->pGenerateSSCC, v.pGenerateSSCC},
        {pSSCCxxx->pDivide, v.pDivide},
        {pMassKitu, v.pMassKitu},
        {pMassKitu->pOpenXlsTsd, v.pOpenXlsTsd},
        {pMassKitu->pOpenCsvAgr, v.pOpenCsvAgr},
    };
    for (const auto &[row, shown] : rows)
        row->setVisible(shown);
}

void ApplyPanelButtons(AggregationPage &page)
{
    ButtonsInput in;
    // The main window's token state: GoodToken runs on a held token.
    in.tokenHeld = TokenOk;
    // Only the first row is looked at: an empty trimmed code there counts as a table without
    // codes, whatever later rows hold.
    const QString first = FirstRow(page.m_ctx, 1);
    in.codes = !first.isEmpty();
    in.firstRowSscc = SsccLength(first);
    in.agregatMode = AgregatMode();
    in.killAllChecked = page.cbKillAll->isChecked();
    in.action = ActionShown(page.cbActionSSCC);
    const PanelButtons b = PanelButtonState(in);

    page.btnAgregat->setVisible(b.sendShown);
    page.btnAgregat->setEnabled(b.sendEnabled);
    page.cbtnAgregatXML->setEnabled(b.fileEnabled);
    page.pSSCCxxx->bDivSScc->setEnabled(b.divisionEnabled);
    page.pMassKitu->bDivKitu->setEnabled(b.divisionEnabled);
    page.pSSCCxxx->sbPrintAllSSCC->setEnabled(b.listEnabled);
    page.pSSCCxxx->sbSaveSsccExcel->setEnabled(b.listEnabled);
    page.pSSCCxxx->sbCheckSSCC->setEnabled(b.checkEnabled);
    page.cbKillAll->setEnabled(b.killAllEnabled);
    page.cbATK->setEnabled(b.packageEnabled);
    page.btnSSCCGet->setEnabled(b.requestEnabled);
}

// The action goes back to the first entry of the list. setCurrentIndex does not emit activated, so
// the handler is called explicitly to lay the panel out again.
void AggregationPage::cbAgregatChange()
{
    pSSccCreate->hide();
    cbActionSSCC->setCurrentIndex(0);
    cbActionSSCCSelect();
}

void AggregationPage::cbTypeUpakChange()
{
    // The packages from files are being worked: a new type must not empty them.
    if (ActionShown(cbActionSSCC) == PanelAction::AnyType)
        return;
    pSSccCreate->hide();
    edSSCC->clear();
    pMassKitu->HideMassKitu();
    // The type is read once and serves the action list, the column title and the edSSCC choice
    // below, so the three agree.
    const auto type = PackageType(std::max(0, cbTypeUpak->currentIndex()));
    const ActionList actions =
        PanelActions(AggregationKind(std::max(0, cbAgregat->currentIndex())), type, AgregatMode());
    cbActionSSCC->clear();
    cbActionSSCC->addItems(actions.items);
    cbActionSSCC->setCurrentIndex(actions.selected);
    // In the packages mode column 2 holds the package of a row. Its title follows the type, and
    // edSSCC, emptied above, gets the first row's package only for the SSCC type and only when the
    // length fits.
    if (AgregatMode()) {
        StringGrid *titles = m_ctx.Codes().Titles();
        if (titles->ColCount() > 2)
            titles->SetCells(2, 0, PackageColumnTitle(type));
        const QString package = FirstRow(m_ctx, 2);
        if (type == PackageType::Sscc && SsccLength(package))
            edSSCC->setText(package);
    }
    cbActionSSCCSelect();
}

// The order matters: optional panels are hidden and pColKITU is reset first, and ApplyPanelView
// runs afterwards, so the rows it switches on have the last word. The button refresh comes at the
// end because it reads the action now chosen.
void AggregationPage::cbActionSSCCSelect()
{
    pSSccCreate->hide();
    pMassKitu->pKituAll->hide();
    pMassKitu->pColKITU->clear();
    pMassKitu->pColKITU->show();
    pMassKitu->pParamPrint->hide();
    pMassKitu->pSaveKiguXls->hide();
    pSSCCxxx->sbSaveSsccExcel->hide();
    if (ActionShown(cbActionSSCC) == PanelAction::AnyType) {
        pMassKitu->pParamPrint->sbStartPrint->setText(QStringLiteral("Подготовить для распечатки"));
        pMassKitu->pDivKitu->hide();
    }
    // The settings wait in the hidden panel for a generation.
    LoadSsccSettings();
    ApplyPanelView();

    // At the main window's creation its own start recomputes the buttons.
    if (!m_started)
        return;
    m_ctx.ControlsChanged();
    if (TokenHeld())
        m_ctx.ShowTokenState(true);
}

// The operation's caption feeds the removal flag of PanelInput, so a change needs a new layout but
// no refill of the action list.
void AggregationPage::cbTipOperazChange()
{
    ApplyPanelView();
}

void AggregationPage::cbKillAllClick()
{
    ApplyPanelButtons(*this);
}

void AggregationPage::PackagesCleared()
{
    // In the packages mode edSSCC only showed the package of a table row.
    edSSCC->clear();
    ApplyPanelView();
}

void AggregationPage::cbHelpAgregationClick()
{
    // An empty path means the action has no help page, and the click then does nothing.
    const QString path = ActionHelpPath(ActionShown(cbActionSSCC));
    if (path.isEmpty())
        return;
    // A browser that does not open is no concern of the panel.
    QDesktopServices::openUrl(QUrl(ServiceUrl(Service::Maker, path)));
}

// Refill and message are independent: the list can be replaced and a message still shown. After a
// message the method stops, so TableMode keeps its value. Selecting entry 0 emits no activated, so
// the package is not loaded until the user confirms it or leaves the field.
void AggregationPage::btnSSCCGetClick()
{
    int status = 0;
    QString reply;
    GetOnlyAgregat(status, reply);
    const PackageList list = ReadPackageList(status, reply, QStringLiteral("BOX"), aggregation::kNoBoxes);
    if (list.refill) {
        cbATK->clear();
        cbATK->addItems(list.codes);
    }
    if (!list.message.isEmpty()) {
        ShowMessage(list.message);
        return;
    }
    cbATK->setCurrentIndex(0);
    PaintRequired(cbATK, false);
    TableMode = QStringLiteral("CZ");
}

void AggregationPage::cbATKEnter()
{
    if (m_loadingPackage || AggregationKind(cbAgregat->currentIndex()) != AggregationKind::Transformation)
        return;
    const QString code = cbATK->currentText().trimmed();
    if (!SsccLength(code))
        return;
    // The flag keeps a focus change during the load from starting a second one. The code is
    // remembered before loading, so leaving cbATK later with the same text does not load again;
    // choosing it from the list does.
    m_loadingPackage = true;
    m_loadedPackage = code;
    PaintRequired(cbATK, false);
    m_ctx.Codes().Clear();
    StringGrid *codes = m_ctx.Codes().Grid();
    // The table is reduced to a single row, number "1" and the package code, before packContents
    // is asked for the members.
    codes->SetCells(0, 0, QStringLiteral("1"));
    codes->SetCells(1, 0, code);
    packContents->nViwAgregatClick();
    m_ctx.ControlsChanged();
    if (TokenHeld())
        m_ctx.ShowTokenState(true);
    m_loadingPackage = false;
}

// The list order must match PackageType, since the index is cast to it. Dropping the last entry
// for short lists leaves indexes 0 to 2 unchanged, and index 1, the SSCC package, exists either
// way.
void AggregationPage::ApplyGroup(const GroupProfile *group)
{
    QStringList packages{QStringLiteral("Групповая упаковка (КИГУ)"), QStringLiteral("Транспортная упаковка (SSCC)"),
                         QStringLiteral("Транспортная упаковка (КИТУ)"), QStringLiteral("Набор (КИН)")};
    if (group && group->shortPackages)
        packages.removeLast();
    cbTypeUpak->clear();
    cbTypeUpak->addItems(packages);
    cbTypeUpak->setCurrentIndex(1);
    // The panel follows the package type the new list selects.
    cbTypeUpakChange();
    // Set only after the first layout, so that the first run of cbActionSSCCSelect returns before
    // refreshing the buttons.
    m_started = true;
}

void AggregationPage::ApplyToken(const TokenView &token)
{
    const bool sending = token.held && token.codes;
    cbtnAgregatXML->setFixedWidth(sending ? 255 : 431);
    if (token.held) {
        ApplyPanelButtons(*this);
        return;
    }
    // Without a token the send button disappears and the two requests are disabled; the remaining
    // buttons keep their last state until the next ApplyPanelButtons.
    btnAgregat->hide();
    btnSSCCGet->setEnabled(false);
    pSSCCxxx->sbCheckSSCC->setEnabled(false);
}

// The passed state is not used, because ApplyPanelButtons reads the grid itself.
void AggregationPage::ApplyControls(const TableState &)
{
    ApplyPanelButtons(*this);
}

void AggregationPage::FollowCodes(CodeTable &codes)
{
    connect(&codes, &CodeTable::rowChosen, this, [this](int row) {
        const StringGrid *grid = m_ctx.Codes().Grid();
        const QString code = grid->Cells(1, row);
        // Codes of other lengths leave cbATK as it was: a 20-character code is copied, a
        // 31-character one is not. setEditText emits no activated, so picking a row does not
        // replace the table with the package's members.
        if (code.size() == 18 || code.size() == 20)
            cbATK->setEditText(code);
        if (TableMode == QLatin1String("Agregat"))
            edSSCC->setText(grid->Cells(2, row));
    });
    connect(&codes, &CodeTable::cleared, this, [this](bool heldPackages) {
        if (heldPackages)
            PackagesCleared();
    });
}
