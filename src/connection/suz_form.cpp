/*
 * Drives the ГИС МТ window: it restores the stored connection settings, decides which tabs and
 * buttons are usable, and routes clicks on one shared result grid. Construction runs BuildUi and
 * then FormCreate; after that FormShow runs when the program shows the window and FormActivate
 * when it becomes active. ZakazGridMode names what the grid holds now, and the click and page
 * handlers branch on it, so it has to change together with the grid's content. SuzStopped guards
 * page changes: while it is false, eventFilter swallows the user's attempt. Whether btnToken is
 * hidden serves as the test for a current national-system token. The short methods at the end only
 * forward to free functions or to the pages.
 */
#include "connection/suz_form.h"

#include "connection/core/code_tables.h"
#include "connection/core/suz_text.h"
#include "connection/shell_links.h"
#include "connection/suz_pages.h"
#include "connection/true_api_page.h"
#include "connection/zakaz_grid.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "documents/documents_journal.h"
#include "edo/edo_page.h"
#include "info/unload_tasks_page.h"
#include "orders/core/order_profiles.h"
#include "orders/option_suz_form.h"
#include "orders/order_station_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/exchange_log.h"
#include "services/secret_mask.h"
#include "services/service_texts.h"
#include "services/sign_in.h"
#include "widgets/colors.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QSslSocket>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The moment a settings date names: an empty or unreadable one counts as now.
QDateTime SettingsMoment(const QString &text)
{
    const std::optional<QDateTime> at = ReadDateTime(text);
    return at ? *at : Now();
}

} // namespace

TSUZ_Form::TSUZ_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SUZ_Form"));
    setWindowTitle(QStringLiteral("Государственная информационная система мониторинга за оборотом товаров (ГИС МТ)"));
    // Qt::Window keeps this a top-level window even though it may have a parent. The list has no
    // minimise button, so the title bar offers only maximise and close.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The program's icon, as the main window shows it.
    if (const QWidget *main = MainWindowWidget())
        setWindowIcon(main->windowIcon());
    // Has to come before everything below: the page pointers start as null, and both the connect
    // and FormCreate reach through them.
    BuildUi();
    // The logging switch of the run follows the hidden box.
    connect(TabSheet2->cb1, &QCheckBox::toggled, this, [](bool on) { ExchangeLogOn = on; });
    // Only a starting size; FormActivate replaces it with the main window's size.
    resize(1168, 688);
    FormCreate();
}

TSUZ_Form::~TSUZ_Form() = default;

// Spontaneous events come from the window system, for example on restoring a minimised window, and
// must not reset dates and lists, so only a show made by the program reaches FormShow. Centring
// and fitting happen once and need the real frame and page heights, which is why they wait for the
// first show. With the main window centred at (800, 500) and an own frame of 1168 by 688, the
// corner goes to (216, 156).
void TSUZ_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (const QWidget *main = MainWindowWidget())
            move(main->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        FitPagesAboveGrid();
    }
    FormShow();
}

// The pages' controls show whole, without scrolling, when the window opens; the grid
// below takes the rest, at least a few rows of it.
void TSUZ_Form::FitPagesAboveGrid()
{
    // The fitting works only while the tabs sit directly in a splitter; with another parent the
    // sizes stay as they are.
    auto *split = qobject_cast<QSplitter *>(PageControl1->parentWidget());
    if (!split)
        return;
    // The heights read below are right only after the pending layout has been applied.
    if (layout())
        layout()->activate();
    // The tallest page decides, so that switching tabs does not call for another split.
    int content = 0;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (const auto *scroll = PageControl1->widget(i)->findChild<QScrollArea *>())
            content = std::max(content, scroll->widget()->sizeHint().height());
    // What the tab widget needs besides the page itself, such as the tab bar and margins.
    const int frame = PageControl1->height() - PageControl1->currentWidget()->height();
    const int total = split->height() - split->handleWidth();
    // The grid's minimum wins over the pages' wish. With a total of 600 and 500 wanted, the pages
    // get 440 and the grid 160. With a total of only 100, the inner max keeps the upper bound at
    // 0, since std::clamp must not get an upper bound below its lower one.
    const int top = std::clamp(content + frame, 0, std::max(0, total - kGridLeastHeight));
    split->setSizes({top, total - top});
}

// Many kinds of change arrive here; m_activation picks out the ones by which this window became
// active.
void TSUZ_Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (m_activation.BecameActive(this, event))
        FormActivate();
}

// Works before the tab widget reacts: it recognises the gestures that can turn a page, asks
// PageControl1Changing, and on a refusal returns true, which swallows the event so that the page
// stays. Events of other objects, or any that arrive before the tabs exist, go straight to the
// base class.
bool TSUZ_Form::eventFilter(QObject *watched, QEvent *event)
{
    // A page change by the user asks PageControl1Changing first; the change it lets
    // through runs PageControl1Change.
    if (PageControl1 && (watched == PageControl1->tabBar() || watched == PageControl1)) {
        QTabBar *bar = PageControl1->tabBar();
        bool changing = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == bar) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                const int tab = bar->tabAt(mouse->position().toPoint());
                // A press on the current tab, on a disabled one or beside the tabs (tabAt gives
                // -1) must not ask, because asking can already clear the grid.
                changing = mouse->button() == Qt::LeftButton && tab >= 0 && tab != bar->currentIndex()
                           && bar->isTabEnabled(tab);
            }
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (watched == bar) {
                changing = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
                           || key->key() == Qt::Key_Down || key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
            } else {
                // With Shift held, Qt reports Tab as Backtab, so both directions of Ctrl+Tab are
                // listed.
                changing = (key->modifiers() & Qt::ControlModifier)
                           && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                               || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
            }
            break;
        }
        case QEvent::Wheel: changing = watched == bar; break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease: m_userPageChange = false; break;
        default: break;
        }
        if (changing) {
            bool allow = true;
            PageControl1Changing(allow);
            if (!allow)
                return true;
            // Marks the coming page change as the user's; releasing the button or key ends the
            // mark.
            m_userPageChange = true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the starting state once, from the constructor. The per-participant fields are stored under
// the INN, so without one they are left alone.
void TSUZ_Form::FormCreate()
{
    ZakazSortMode = 0;
    // True is the idle state; with false here PageControl1Changing would refuse the first page
    // change.
    SuzStopped = true;
    PageControl1->setCurrentIndex(kPageGis);

    // The existing log file is itself the stored switch: logging starts on when the file is there.
    const bool logging = ExchangeLogFileExists();
    TabSheet2->cb1->setChecked(logging);
    // Set directly as well, because toggled is not emitted when the box already has the wanted
    // state.
    ExchangeLogOn = logging;

    TabSheet2->Label12->setText(QStringLiteral("Сертификат участника:"));
    m_results->HideZakazMenu();
    tsSUZ->cbOplata->setEnabled(false);
    // The EDO page shows only once the exchange is set up (activation decides).
    PageControl1->setTabVisible(kPageEdo, false);

    TPlatformIniFile ini(SettingsFileName());
    TabSheet2->cmbThumbprint->setEditText(ReadSetting(ini, keys::ThumbPrint));
    const QString inn = MainInn();
    if (!inn.isEmpty()) {
        tsSUZ->edOMS_ID->setText(ReadSetting(ini, keys::OmsId(inn)));
        ReadStoredSuzToken(ini, inn);
        tsSUZ->edIdConnect->setText(ReadSetting(ini, keys::IdConnect(inn)));
        TabSheet3->edEDO->setText(ReadSetting(ini, keys::EdoId(inn)));
        tsSUZ->edFIO->setText(ReadSetting(ini, keys::Person(inn)));
    }
}

// The order-station token counts only while its date lies ahead; the token
// itself is kept in the secret store, never in the settings file.
void TSUZ_Form::ReadStoredSuzToken(TPlatformIniFile &ini, const QString &inn)
{
    // A missing date, an unreadable one and one exactly equal to now all count as expired. The
    // field is then emptied, so an old token does not linger there, and the secret store is not
    // asked.
    const std::optional<QDateTime> until = ReadDateTime(ReadSetting(ini, keys::SuzTokenDate(inn)));
    if (!until || !(Now() < *until)) {
        tsSUZ->edToken->clear();
        return;
    }
    const QString token = LoadSecret(SuzTokenSecretName(inn));
    // Registered as a secret before the field, and through it Connection(), can hand it on. An
    // empty result is not registered and just empties the field.
    if (!token.isEmpty())
        RegisterSecret(token);
    tsSUZ->edToken->setText(token);
}

// Reads the settings again on each activation, since they or the token's date may have passed or
// changed while another window was in front. It also takes over the main window's place and size,
// which overrides any resizing done by hand.
void TSUZ_Form::FormActivate()
{
    if (const QWidget *main = MainWindowWidget()) {
        move(main->pos());
        resize(main->size());
    }
    // Off for the whole refresh, which handles events on its way; they come back at the end only
    // if the token still counts.
    for (QPushButton *b : {TabSheet2->sbGetGtin, TabSheet2->gbDokument->sbAllDok, TabSheet2->btnGetMyCIS})
        b->setEnabled(false);
    lbErr->clear();
    PaintRequired(tsSUZ->edOMS_ID, false);

    TPlatformIniFile ini(SettingsFileName());
    const SettingName notPablic(keys::SuzNotPablic);
    TabSheet2->cbOnlyPub->setEnabled(ini.ReadBool(notPablic.section, notPablic.key, false));

    const QString inn = MainInn();
    if (!inn.isEmpty()) {
        tsSUZ->edOMS_ID->setText(ReadSetting(ini, keys::OmsId(inn)));
        tsSUZ->edIdConnect->setText(ReadSetting(ini, keys::IdConnect(inn)));
        TabSheet3->edEDO->setText(ReadSetting(ini, keys::EdoId(inn)));
        // The EDO panel is of use only to a participant with an EDO id.
        TabSheet3->pEDO->setVisible(!TabSheet3->edEDO->text().isEmpty());
        const SettingName payment = keys::PaymentType(inn);
        const SettingName release = keys::ReleaseMethod(inn);
        // A payment fixed by emission (the same under every caption of a group) is not restored.
        if (OrderProfileOf(ProductGroup, QString()).payment != OrderPayment::ByEmission)
            tsSUZ->cbOplata->setCurrentIndex(ini.ReadInteger(payment.section, payment.key, 0));
        const QString methodText = ReadSetting(ini, keys::MethodText(inn));
        // The stored caption is preferred to the stored index, as it still fits when the list's
        // order changes. A caption no longer in the list gives -1 from findText and so becomes 0,
        // the first entry. An index is used only without a caption and has to lie in the list: a
        // stored 5 with three entries also becomes 0.
        int method;
        if (!methodText.isEmpty())
            method = qMax(tsSUZ->cbMetod->findText(methodText, Qt::MatchExactly), 0);
        else
            method = ini.ReadInteger(release.section, release.key, 0);
        if (method < 0 || method >= tsSUZ->cbMetod->count())
            method = 0;
        tsSUZ->cbMetod->setCurrentIndex(method);
        ReadStoredSuzToken(ini, inn);
    }

    const QString tokenDate = ReadSetting(ini, keys::TokenDate);
    if (!tokenDate.isEmpty()) {
        // One result drives three things: btnToken and btnGetToken swap places, and the EDO tab
        // shows only while the token's date lies ahead. Other methods later read this state back
        // from btnToken.
        const bool ahead = Now() < SettingsMoment(tokenDate);
        TabSheet2->btnToken->setVisible(ahead);
        TabSheet2->btnGetToken->setVisible(!ahead);
        PageControl1->setTabVisible(kPageEdo, ahead);
    } else {
        PageControl1->setTabVisible(kPageEdo, false);
    }

    tsSUZ->btnStatus->setEnabled(!tsSUZ->edOMS_ID->text().isEmpty() && !tsSUZ->edIdConnect->text().isEmpty());
    // Row 0 is the title row, so fewer than two rows means no data; the grid is then reset to its
    // empty form.
    if (m_results->sgZakaz->RowCount() < 2)
        m_results->ClearZakazGrid();
    if (m_results->sgNew->RowCount() < 2)
        m_results->ClearNewOrderGrid();

    QCoreApplication::processEvents();
    // Called outright because setCurrentIndex signals nothing when the index stays the same, and
    // is not reached at all without an INN.
    tsSUZ->cbMetodChange();
    // isHidden and not isVisible: a button on a page that is not in front is invisible without
    // having been hidden, and would wrongly look like a missing token.
    if (!TabSheet2->btnToken->isHidden())
        for (QPushButton *b : {TabSheet2->sbGetGtin, TabSheet2->gbDokument->sbAllDok, TabSheet2->btnGetMyCIS})
            b->setEnabled(true);
    // The window often comes back by a click on a row: the download keeps to that row.
    tsSUZ->btnGetKode->setEnabled(tsSUZ->SelectedSubOrderDownloadable());
}

// Gives the date ranges their defaults again and brings the window in line with the main window's
// participant and product group. Dates chosen earlier are lost on each show.
void TSUZ_Form::FormShow()
{
    // The ranges run from one month ago to today. Qt shortens the day where the month is too
    // short: 31 March gives 28 February, or 29 in a leap year.
    const QDate today = Today();
    TabSheet3->dtEDO_E->setDate(today);
    TabSheet3->dtEDO_N->setDate(today.addMonths(-1));
    TabSheet2->gbDokument->dtDokE->setDate(today);
    TabSheet2->gbDokument->dtDokN->setDate(today.addMonths(-1));
    TabSheet2->dtEmisEnd->setDate(today);

    tsSUZ->SetOrderKindLists();
    if (OptionSUZform)
        OptionSUZform->FormShow();

    if (tsSUZ->edIdConnect->text().trimmed().isEmpty())
        PaintColor(tsSUZ->edIdConnect, colors::kLightRed);

    const QString caption = MainGroupCaption();
    // The label still holds the group of the last show, so it is compared before it is rewritten
    // below. trimmed() removes the three blanks put in front of the caption; without it the group
    // would seem changed on every show and the grids would be emptied.
    if (pGrupp->text().trimmed() != caption) {
        m_results->ClearNewOrderGrid();
        m_results->ClearZakazGrid();
        ZakazGridMode = QStringLiteral("GTIN");
        tsSUZ->cbGtin->clear();
        tsSUZ->cbGtin->clearEditText();
        lbErr->clear();
        PageControl1->setCurrentIndex(kPageGis);
        // Selecting a page in code does not run the handler, so it is called here.
        PageControl1Change();
    }

    pGrupp->setText(QStringLiteral("   ") + caption);
    pINN->setText(QStringLiteral(" ИНН: ") + MainInn());
    pNameUOT->setText(MainWindowLinks().participant ? MainWindowLinks().participant->text() : QString());

    if (GroupChanged) {
        tsSUZ->SetOrderKindLists();
        GroupChanged = false;
    }
    ListCertificates();
    m_results->sgZakaz->setFocus();
}

void TSUZ_Form::PageControl1Changing(bool &allowChange)
{
    // While a loop is filling the grid SuzStopped is false and the page must stay. Leaving the
    // order station's page keeps the grid, as only the other two pages named below clear it.
    allowChange = SuzStopped;
    // The journals of the first and the EDO page don't outlive their page. A refused
    // change leaves the grid to the loop that is filling it.
    if (allowChange && (PageControl1->currentIndex() == kPageGis || PageControl1->currentIndex() == kPageEdo))
        m_results->ClearZakazGrid();
}

// Prepares the shared grid and its buttons for the page now in front. Events are handled between
// the steps, so other handlers can run before it ends.
void TSUZ_Form::PageControl1Change()
{
    // ZakazGridMode still belongs to the page being left; the switch below sets the new one. An
    // order list keeps its buttons, as its selected row may still be downloaded.
    if (ZakazGridMode != QLatin1String("ZAKAZ")) {
        tsSUZ->btnAccess->setEnabled(false);
        tsSUZ->btnGetKode->setEnabled(false);
        tsSUZ->cbViborKod->hide();
    }
    TabSheet3->gbDocEdo->setVisible(ZakazGridMode == QLatin1String("EDO_IN"));
    lbErr->clear();
    QCoreApplication::processEvents();
    m_results->sbTask_SgKod->hide();

    switch (PageControl1->currentIndex()) {
    case kPageGis:
        tsSUZ->gbCUZ->hide();
        m_results->pColGtin->clear();
        m_results->pSgNew->hide();
        m_results->ClearZakazGrid();
        ZakazGridMode = QStringLiteral("GTIN");
        m_results->pKnopki->hide();
        break;

    case kPageSuz: {
        tsSUZ->gbCUZ->show();
        m_results->pKnopki->show();
        m_results->sbOpenXls->show();
        m_results->sbSaveGtinXls->hide();
        // Fills the grid with the saved GTIN list; the row counts tested further down depend on
        // it.
        sbViewGtinClick();
        QCoreApplication::processEvents();
        // The balance is asked for only while the national-system token counts.
        if (!TabSheet2->btnToken->isHidden())
            sbBalansClick();
        // Without a saved list there is nothing to save to a workbook or to mark, so the rest of
        // the set-up is skipped.
        if (m_results->sgZakaz->RowCount() < 2)
            break;
        ZakazGridMode = QStringLiteral("GTIN");
        m_results->pKnopki->show();
        m_results->sbOpenXls->show();
        m_results->sbSaveGtinXls->show();
        if (m_results->sgNew->RowCount() < 2) {
            m_results->pSgNew->hide();
        } else {
            m_results->sbDelString->show();
            // The title row counts too: two rows are one order line, which can be deleted; from
            // three rows on, clearing them all is offered as well.
            if (m_results->sgNew->RowCount() > 2)
                m_results->sbClearZ->show();
            m_results->pSgNew->show();
        }
        tsSUZ->cbGtin->clear();
        m_results->ShowRowCount();
        m_results->MarkTakenGtins();
        break;
    }

    case kPageEdo:
        tsSUZ->gbCUZ->hide();
        m_results->pColGtin->clear();
        m_results->pKnopki->hide();
        ZakazGridMode = QStringLiteral("EDO_IN");
        if (!TabSheet2->btnToken->isHidden()) {
            m_results->pSgNew->hide();
            QCoreApplication::processEvents();
            if (!MainInn().isEmpty()) {
                btnEDOClick();
                QCoreApplication::processEvents();
                // The message line carries the outcome of btnEDOClick: if it says the service
                // can't be reached, asking for the incoming documents would only fail again.
                if (lbErr->text() != kTrueApiQuotedUnreachable)
                    cbInputClick();
            }
            // The button bar is shared with the order station, so the buttons that act on orders
            // are hidden for a journal.
            if (m_results->sgZakaz->RowCount() >= 2) {
                m_results->pKnopki->show();
                m_results->sbClearZ->hide();
                m_results->sbDelString->hide();
                m_results->sbOpenXls->hide();
            }
        }
        break;

    case kPageReport: tsReport->PageShown(); break;

    default: break;
    }
}

// Adapts buttons and menu items to the clicked row. It first locks the cells and hides the menu,
// then each mode turns on what it needs; the column numbers mean different things in different
// modes.
void TSUZ_Form::sgZakazClick()
{
    m_results->sgZakaz->SetEditable(false);
    m_results->HideZakazMenu();
    m_results->sgZakaz->viewport()->update();
    if (m_results->sgZakaz->RowCount() < 2)
        return;
    const int row = m_results->sgZakaz->Row();
    const auto cell = [this, row](int col) { return m_results->sgZakaz->Cells(col, row); };

    if (ZakazGridMode == QLatin1String("EDO_IN")) {
        // Column 6 holds the status; a document already signed can't be signed again.
        TabSheet3->sbSign_EDO->setEnabled(!cell(6).contains(QStringLiteral("Подписан")));
        const bool reconciliation = cell(5) == QStringLiteral("Акт сверки взаимных расчетов");
        TabSheet3->sbViewEDO->setEnabled(!reconciliation);
        TabSheet3->sbSkanEDO->setEnabled(!reconciliation);
        return;
    }
    // Outgoing documents never offer signing here; contracts and participant applications offer no
    // viewing or scan either.
    if (ZakazGridMode == QLatin1String("EDO_OU")) {
        if (cell(5).contains(QStringLiteral("Договор")) || cell(5).contains(QStringLiteral("Заявка УОТ"))) {
            for (QPushButton *b : {TabSheet3->sbSign_EDO, TabSheet3->sbViewEDO, TabSheet3->sbSkanEDO})
                b->setEnabled(false);
        } else {
            TabSheet3->sbSign_EDO->setEnabled(false);
            TabSheet3->sbViewEDO->setEnabled(true);
            TabSheet3->sbSkanEDO->setEnabled(true);
        }
    }
    if (ZakazGridMode == QLatin1String("GTIN") || ZakazGridMode == QLatin1String("EXCEL")) {
        tsSUZ->cbGtin->setEditText(cell(1));
        m_results->N2->setVisible(true);
        // The third code type exists only in a list with more than two entries. Column 18 goes
        // first: "inner-pack" selects index 2 even if column 16 says "true"; otherwise "true"
        // selects 1 and anything else 0.
        if (GroupRulesOf(ProductGroup).nameParts == NameParts::Milk && tsSUZ->cbTipKM->count() > 2) {
            if (cell(18) == QLatin1String("inner-pack"))
                tsSUZ->cbTipKM->setCurrentIndex(2);
            else
                tsSUZ->cbTipKM->setCurrentIndex(cell(16) == QLatin1String("true") ? 1 : 0);
        }
    }
    if (UnloadTasksPage::HoldsGrid())
        tsReport->GridRowClicked(row);
    if (ZakazGridMode != QLatin1String("ZAKAZ"))
        return;

    // From here on the row is an order. A blank column 9 means there is nothing to download or
    // close yet.
    const QString available = cell(9).trimmed();
    if (available.isEmpty()) {
        tsSUZ->btnGetKode->setEnabled(false);
        tsSUZ->btnGetKodeTwise->setEnabled(false);
        tsSUZ->cbViborKod->hide();
        m_results->N1->setVisible(false);
        return;
    }
    const QString status = cell(6);
    bool isNumber = false;
    // toInt gives 0 for text it can't read, which would look like a used-up order. Such text
    // becomes -1, so only a real "0" can enable btnGetKodeTwise below.
    int count = available.toInt(&isNumber);
    if (!isNumber)
        count = -1;
    if (isNumber) {
        m_results->N1->setVisible(true);
        m_results->pmCloseZ->setVisible(status != QStringLiteral("Закрыт"));
    }
    tsSUZ->btnGetKodeTwise->setEnabled(count == 0 && status != QStringLiteral("Закрыт"));
    // The same test as in FormActivate, so clicking a row and coming back to the window agree.
    const bool download = tsSUZ->SelectedSubOrderDownloadable();
    tsSUZ->btnGetKode->setEnabled(download);
    tsSUZ->btnGetKode->setVisible(download);
    tsSUZ->cbViborKod->setEnabled(download);
    tsSUZ->cbViborKod->setVisible(download);
    // This and the next block have to follow the general rules above, because they take back what
    // those have just enabled.
    if (status == QStringLiteral("Отклонен") || status == QStringLiteral("Закрыт")) {
        m_results->DelString->setVisible(true);
        m_results->DelString->setShortcut(QKeySequence(Qt::Key_Delete));
        m_results->N1->setVisible(false);
        tsSUZ->btnGetKode->setEnabled(false);
        tsSUZ->btnGetKodeTwise->setEnabled(false);
    }
    // A waiting order can still be signed or deleted, but gives no codes.
    if (status == QStringLiteral("Ожидание")) {
        m_results->DelString->setVisible(true);
        m_results->DelString->setShortcut(QKeySequence(Qt::Key_Delete));
        m_results->nSignZakaz->setVisible(true);
        tsSUZ->btnGetKode->setEnabled(false);
        tsSUZ->btnGetKodeTwise->setEnabled(false);
    }
}

// Unlocks cells so that their text can be picked up, or opens the document behind the row,
// depending on the mode. A grid held by the unload tasks page is left alone.
void TSUZ_Form::sgZakazDblClick()
{
    const int row = m_results->sgZakaz->Row();
    const int col = m_results->sgZakaz->Col();
    const auto cell = [this, row](int c) { return m_results->sgZakaz->Cells(c, row); };

    if (UnloadTasksPage::HoldsGrid())
        return;
    if (ZakazGridMode == QLatin1String("GTIN")) {
        m_results->sgZakaz->SetEditable(true);
        m_results->N2->setVisible(true);
        tsSUZ->cbGtin->setEditText(cell(1));
        return;
    }
    if (ZakazGridMode == QLatin1String("ZAKAZ")) {
        const QString text = cell(col);
        // A single blank in column 7 counts as empty. A cell with content stays locked and offers
        // N1; the other cells are unlocked and offer N2.
        const bool codes = col == 7 && !text.isEmpty() && text != QLatin1String(" ");
        m_results->sgZakaz->SetEditable(!codes);
        m_results->N1->setVisible(codes);
        m_results->N2->setVisible(!codes);
        return;
    }
    if (ZakazGridMode == QLatin1String("EDO_OU") || ZakazGridMode == QLatin1String("EDO_IN")) {
        // Emptied before the page opens the document, so codes of the one opened before don't mix
        // in.
        if (EdoDocCodes)
            EdoDocCodes->clear();
        TabSheet3->sgZakazDblClick();
        return;
    }
    // Reached by the remaining modes, such as journals and workbook rows; only these three columns
    // are unlocked.
    const bool copyable = col == 1 || col == 3 || col == 8;
    m_results->sgZakaz->SetEditable(copyable);
    m_results->N2->setVisible(copyable);
    if (copyable)
        m_results->N1->setVisible(false);
    // Only journal rows name a document; a GTIN or workbook row has none to show.
    if (ZakazGridMode == QLatin1String("DOKUMENT") || ZakazGridMode == QLatin1String("VOUCHER"))
        nViewDocClick();
}

void TSUZ_Form::sbOptionSuzClick()
{
    if (!OptionSUZform)
        return;
    // The dialog is refreshed before exec, which returns only when it is closed.
    OptionSUZform->FormShow();
    OptionSUZform->exec();
}

// Only raises the flag and interrupts nothing itself; from this moment PageControl1Changing lets
// the user leave the page.
void TSUZ_Form::sbStopClick()
{
    SuzStopped = true;
}

bool TSUZ_Form::CheckDll()
{
    // TLS comes from the system's OpenSSL through Qt; nothing is downloaded or loaded
    // from beside the program.
    if (QSslSocket::supportsSsl())
        return true;
    MessageBox(QStringLiteral("ОШИБКА!!!\r\nНа вашем компьютере отсутствуют необходимые для работы библиотеки "
                              "OpenSSL. Установите пакет libssl3."),
               QStringLiteral("Предупреждение об отсутствии dll"), MB_OK | MB_ICONERROR);
    return false;
}

void TSUZ_Form::printlog(const QString &text, bool isRequest)
{
    ::printlog(text, isRequest);
}

QString TSUZ_Form::TypeDocument(const QString &code)
{
    // The leading :: picks the free function; without it this method, and the others below written
    // the same way, would call itself without end.
    return ::TypeDocument(code);
}

QString TSUZ_Form::LK_Prichina(const QString &code)
{
    return ::LK_Prichina(code);
}

QString TSUZ_Form::StatusDocument(const QString &code)
{
    return ::StatusDocument(code);
}

QString TSUZ_Form::EmissionType(const QString &code)
{
    return ::EmissionType(code);
}

QString TSUZ_Form::StatusExtKM(const QString &code)
{
    return ::StatusExtKM(code);
}

QString TSUZ_Form::TipUpak(const QString &code)
{
    return ::TipUpak(code);
}

QString TSUZ_Form::StatusKM(const QString &code)
{
    return ::StatusKM(code);
}

QString TSUZ_Form::ProductGroupId()
{
    // The group is the program-wide ProductGroup, not a member, which is why this works without a
    // window.
    return ProductGroupIdOf(ProductGroup);
}

QString TSUZ_Form::TovarGruppa(const QString &code)
{
    return TovarGruppaOf(code);
}

QString TSUZ_Form::ProductGroupQuery()
{
    return ProductGroupQueryOf(ProductGroup);
}

QString TSUZ_Form::XMLtoString(const QString &text)
{
    return ::XMLtoString(text);
}

// A copy of what the fields hold at the moment of the call, including text typed but not saved; it
// does not follow later edits or a renewed token, so ask for it again after a renewal.
suz::Connection TSUZ_Form::Connection() const
{
    return {tsSUZ->edOMS_ID->text(), tsSUZ->edToken->text()};
}

// Handlers of EDO and the journals that the shell runs; their own parts of the
// window fill them in.

void TSUZ_Form::cbInputClick()
{
    TabSheet3->cbInputClick();
}

void TSUZ_Form::nViewDocClick()
{
    TabSheet2->gbDokument->nViewDocClick();
}
