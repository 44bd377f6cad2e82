// The page "Нанесение": the checks, bodies and sending of the utilisation and dropout
// reports, the register of the reports sent, and the page's product-data fields.
#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "orders/core/report_body.h"
#include "orders/core/report_checks.h"
#include "orders/core/report_texts.h"
#include "orders/report_calls.h"
#include "orders/shell_pages.h"
#include "orders/utilisation_page.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/inn_field.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace {

// Collects the page's fields into a ReportInput, has the problems in it answered one by one,
// checks every row of the code table, and then sends a utilisation or dropout report and registers
// its id. sbOtchetClick drives this path from top to bottom and leaves early at whichever step
// fails or is declined. The code table of the page context is shared with the signal handlers:
// column 1 holds the code, 2 its tail, 3 a status and 4 an error text. The remaining handlers keep
// the fields in step, so that the production date and the term give the expiry date, and the kinds
// of report and code decide which panels show. Choices are stored in the settings file under the
// INN, and LoadReportSettings brings the expiry fields back.
const QString kError = QStringLiteral("ERROR");
// These three texts are compared whole with column 3 of the code table, so they must match what
// the status check writes there letter for letter.
const QString kEmitted = QStringLiteral("ЭМИТИРОВАН");
const QString kApplied = QStringLiteral("НАНЕСЕН");
const QString kIntroduced = QStringLiteral("В ОБОРОТЕ");
// Fixed widths of cbTipKod, switched by cbTipKodSelect: the wide one goes with every kind but unit
// codes.
constexpr int kWideCodeKind = 345;
constexpr int kNarrowCodeKind = 129;

// Only index 1 means dropout. A list with nothing selected (index -1) therefore counts as a
// utilisation report.
bool IsDropout(const QComboBox *kind)
{
    return kind->currentIndex() == 1;
}

// Index 0 and "nothing selected" (-1) both count as unit codes, so an untouched list behaves like
// its first entry.
bool UnitCodes(const QComboBox *codeKind)
{
    return codeKind->currentIndex() <= 0;
}

// The index is cast straight to the enum, so the entries of the list must stand in the order of
// ExpiryKind's values 0 to 4. An index outside that range, such as -1 for no selection, becomes
// None.
report::ExpiryKind KindOf(const QComboBox *box)
{
    const int index = box->currentIndex();
    return index >= 0 && index <= 4 ? report::ExpiryKind(index) : report::ExpiryKind::None;
}

// Runs `then` on every key released in the watched field.
class KeyUpWatch : public QObject
{
public:
    // The parent owns the watch. Giving it the watched field as parent makes both end together, so
    // the callback cannot outlive the field.
    KeyUpWatch(QObject *parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // On release the field already holds the text the key press produced, which is what the
        // callback needs to read.
        if (event->type() == QEvent::KeyRelease)
            m_then();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

// The alcohol field takes digits, Backspace and one decimal point, typed as a point
// or a comma; every other typed character is dropped.
class AlcoholKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key, returning false lets the field handle it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        // The cast is not checked: this filter may be installed on a QLineEdit only.
        auto *edit = static_cast<QLineEdit *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that carry no text, such as the arrows, Home and End, have to pass or the cursor
        // could not be moved.
        if (key->key() == Qt::Key_Backspace || text.isEmpty())
            return false;
        if (text.size() != 1)
            return true;
        const QChar c = text[0];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return true;
        // The point is inserted by hand so that a comma turns into one: "4" and a comma give "4.",
        // while in "4.5" a further comma or point adds nothing. The key itself is swallowed in
        // both cases, otherwise the typed character would follow the inserted one.
        if (!edit->text().contains(QLatin1Char('.')))
            edit->insert(QStringLiteral("."));
        return true;
    }
};

// Calls `closed` each time the calendar of a date picker closes up.
class CloseUpWatch : public QObject
{
public:
    CloseUpWatch(QObject *parent, std::function<void()> closed) : QObject(parent), m_closed(std::move(closed)) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The watch sits on the popup window around the calendar, and that window gets a Hide
        // event however it is closed, by a picked date or by a click elsewhere.
        if (event->type() == QEvent::Hide)
            m_closed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_closed;
};

// Calls `opening` before a list drops down, by a click or by F4 / Alt+Down.
class DropDownWatch : public QObject
{
public:
    DropDownWatch(QObject *parent, std::function<void()> opening) : QObject(parent), m_opening(std::move(opening)) { }

protected:
    // The callback runs before the event is passed on, so a list it refills is already complete
    // when the control opens it. The event is not swallowed, or the list would not open at all.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_opening();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)))
                m_opening();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_opening;
};

// Drops the calendar of a date picker down as a click on its arrow does.
void DropDownCalendar(QDateTimeEdit *picker)
{
    // Describes the picker to the style as an editable combo box, the shape a date edit with a
    // calendar popup is drawn in, so that the style can tell where the arrow is.
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker).center();
    // The event needs the same point twice, in the picker's own coordinates and in those of the
    // screen.
    QMouseEvent press(QEvent::MouseButtonPress, arrow, picker->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent handles the press before it returns and leaves ownership here, so the event may
    // live on the stack. postEvent would need one allocated on the heap.
    QCoreApplication::sendEvent(picker, &press);
}

// The texts of the table's column 1 and 2 joined, row by row.
QStringList ReportTableCodes(const StringTable &t)
{
    // Empty cells are not skipped: the list has exactly one entry per row, in table order.
    // sbOtchetClick calls this only after every row has passed the code and tail checks.
    QStringList codes;
    codes.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r)
        codes << t.Cells(1, r) + t.Cells(2, r);
    return codes;
}

// Writes one key, going on when the settings file refuses it: what it remembers is
// a convenience, the report goes all the same.
void TryWrite(TIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    // Only the settings file's own exception is swallowed here; anything else still reaches the
    // caller.
    try {
        ini.WriteString(section, key, value);
    } catch (const EIniFileException &) {
    }
}

// The production date goes back to today, and the expiry with it.
void ResetProduction(UtilisationPage &p)
{
    p.dtpProduce->setDateTime(Now());
    // The expiry is recounted from the term in edSrokDay. With an empty term edSrokDayExit returns
    // at once and the expiry date stays as it was.
    p.edSrokDayExit();
}

// The page's control of that name, else the main window's.
void FocusControl(const UtilisationPage &p, const QString &name)
{
    // A problem may name no control, and then the focus stays where it is. A name found neither on
    // the page nor in the window is passed over just as quietly.
    if (name.isEmpty())
        return;
    QWidget *w = p.findChild<QWidget *>(name);
    if (!w)
        w = p.Context().Window()->findChild<QWidget *>(name);
    if (w)
        w->setFocus();
}

report::ReportInput GatherReportInput(const UtilisationPage &p)
{
    // A snapshot of the fields at the moment of the press. Later answers are written into this
    // same structure by AnswerProblem; it is not gathered a second time, which would lose what the
    // user has already agreed to.
    report::ReportInput in;
    in.productGroup = ProductGroup;
    in.inn = p.Context().Inn().trimmed();
    in.vetisGuid = p.acbFias->currentText().trimmed();
    in.alcohol = p.edAlk->text().trimmed();
    in.placeFias = p.acbFiasUtil->currentText().trimmed();
    in.unitCodes = UnitCodes(p.cbTipKod);
    in.today = Today();
    in.produced = p.dtpProduce->date();
    // An expiry of the kind "Нет" is neither shown nor sent: there is nothing to compare.
    in.withExpiry = !p.pSrokGodn->isHidden() && KindOf(p.cbVidSrok) != report::ExpiryKind::None;
    // Filled even when withExpiry is false, so a reader of this field has to look at withExpiry
    // first.
    in.expiry = p.dtpSrokGodn->date();
    in.rows = p.Context().Codes().Grid()->RowCount();
    return in;
}

// Tells the user a problem of the page and does what follows it; true when the
// report goes on (the user answered a question so), with `in` as it now stands.
bool AnswerProblem(UtilisationPage &p, const report::ReportProblem &found, report::ReportInput &in)
{
    using report::ReportCheck;
    const FormProblem &problem = found.problem;
    // Only problems of the kind Stop are announced here. The cases below that ask something hand
    // the same message to their own dialog, so the user does not see it twice.
    if (problem.kind == FormProblem::Kind::Stop)
        ShowMessage(problem.message);
    // A break leads to the common end, which focuses the control named by the problem and stops
    // the report. Cases that return by themselves either let the checks go on or have already
    // placed the focus as they need.
    switch (found.check) {
    case ReportCheck::InnRefused:
        if (auto *inn = p.Context().Window()->findChild<QLineEdit *>(QStringLiteral("INN_CZ")))
            PaintColor(inn, kRequiredColor);
        break;
    case ReportCheck::VetisLength:
        // The field is read again right after the signal, so its handler must have put the id
        // there before the emit returns; a queued connection would leave the old text. After a
        // "No" the unchanged id fails the length test and the report stops.
        if (CurrentDialogs().AskDialog(problem.message, MsgDlgType::Confirmation, mbYes | mbNo) == mrYes)
            emit p.fiasWanted();
        // Only an id the request has set right goes on.
        in.vetisGuid = p.acbFias->currentText().trimmed();
        return in.vetisGuid.size() == report::kGuidLength;
    case ReportCheck::NoVetis:
        // The answer is kept in `in`, where the next pass of the checks in sbOtchetClick can see
        // it.
        in.withoutVetisAccepted =
            CurrentDialogs().AskDialog(problem.message, MsgDlgType::Confirmation, mbYes | mbNo) == mrYes;
        if (in.withoutVetisAccepted)
            return true;
        break;
    // The zero is only offered: the break moves the focus to the control and stops the report, so
    // the user sees the value and has to press send again.
    case ReportCheck::NoAlcohol: p.edAlk->setText(QStringLiteral("0")); break;
    case ReportCheck::NoPlace: {
        if (CurrentDialogs().AskDialog(problem.message, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
            return false;
        // The places come into the lists; the user picks one by its address and sends
        // again. A failed request has said why already.
        emit p.placesWanted();
        // Counted after the signal, so the handler must have filled the list by then. With no
        // places at all nothing is said here.
        const int places = p.acbAdresUtil->count();
        if (places == 1)
            ShowMessage(QStringLiteral("Место осуществления деятельности (МОД) получено") + kCrLf
                        + QStringLiteral("Проверьте адрес и повторите отправку отчета"));
        else if (places > 1)
            ShowMessage(QStringLiteral("У Вас описано ") + QString::number(places) + QStringLiteral(" существующих МОД")
                        + kCrLf + QStringLiteral("Выберите нужное по адресу и повторите отправку отчета"));
        return false;
    }
    case ReportCheck::ProducedTooLate: ResetProduction(p); break;
    case ReportCheck::ExpiryBeforeProduction:
        // The order matters. The kind is switched to Date first, cbVidSrokSelect then shows and
        // enables the picker, and only after that can it take the focus and react to the simulated
        // press on its arrow.
        p.dtpSrokGodn->setDate(in.today);
        p.cbVidSrok->setCurrentIndex(int(report::ExpiryKind::Date));
        p.cbVidSrokSelect();
        FocusControl(p, problem.control);
        DropDownCalendar(p.dtpSrokGodn);
        return false;
    case ReportCheck::ExpiresToday:
        // Stored as well as returned, so that the next pass of the checks knows the user has
        // accepted an expiry of today.
        in.expiresTodayAccepted =
            CurrentDialogs().AskDialog(problem.message, MsgDlgType::Confirmation, mbOK | mbCancel) == mrOk;
        return in.expiresTodayAccepted;
    case ReportCheck::InnLength:
    case ReportCheck::TooManyCodes: break;
    }
    FocusControl(p, problem.control);
    return false;
}

} // namespace

void UtilisationPage::ConnectReportPage()
{
    // The number of days, months or years: digits, Backspace, copy and paste as the INN fields.
    InstallInnKeyFilter(edSrokDay);
    // The expiry is recounted on each key, not only when the field is left, so the date beside it
    // follows the typing.
    edSrokDay->installEventFilter(new KeyUpWatch(edSrokDay, [this] { edSrokDayExit(); }));
    edAlk->installEventFilter(new AlcoholKeyFilter(edAlk));
    // calendarWidget() gives null when the picker has no calendar popup, and then there is nothing
    // to watch. The filter goes on the calendar's window because that is what gets hidden on
    // closing.
    if (QCalendarWidget *calendar = dtpProduce->calendarWidget())
        calendar->window()->installEventFilter(new CloseUpWatch(dtpProduce, [this] { dtpProduceCloseUp(); }));
    // The report list is read from the register each time it drops down.
    cbRep->installEventFilter(new DropDownWatch(cbRep, [this] { cbRepDropDown(); }));
}

void UtilisationPage::sbOtchetClick()
{
    // A second press while a report is being sent would send it twice.
    if (HourglassShown())
        return;
    cbRepSelect();
    // The kind of report, the kind of code and the group are read once, so the steps below agree
    // on them although dialogs and signal handlers run in between.
    const bool dropout = IsDropout(cbOtchet);
    const bool unitCodes = UnitCodes(cbTipKod);
    const QString group = ProductGroup;

    // 1. The participant and the page.
    report::ReportInput in = GatherReportInput(*this);
    // Each pass yields one problem. AnswerProblem returns true only after it has written the
    // answer into `in`, so the loop moves forward: a missing Vetis id is accepted, then an expiry
    // of today, then nothing is found and the loop ends. Any false leaves before the table is
    // touched.
    while (const std::optional<report::ReportProblem> found = report::CheckReportInput(in))
        if (!AnswerProblem(*this, *found, in))
            return;
    // The trimmed value that has passed the checks serves both as the settings section and in the
    // report body.
    const QString inn = in.inn;
    const GroupRules &rules = GroupRulesOf(group);

    // 2. Every code and its tail.
    int failed = 0;
    m_ctx.Codes().Grid()->EditTable([&](StringTable &t) {
        // Columns 3 and 4 must exist before the status and the error text are written. The table
        // is only widened, so further columns keep their content.
        t.SetColCount(std::max(t.ColCount(), 5));
        for (int r = 0; r < t.RowCount(); ++r) {
            const QString codeError = report::CodeError(group, t.Cells(1, r));
            const QString tailError = report::TailError(t.Cells(2, r));
            if (codeError.isEmpty() && tailError.isEmpty())
                continue;
            // Counts rows, not errors: a row with both a bad code and a bad tail adds one.
            ++failed;
            t.SetCells(3, r, kError);
            // The error of the code itself takes precedence and overwrites column 4. A tail error
            // only fills an empty cell, so an explanation already there survives.
            if (!codeError.isEmpty())
                t.SetCells(4, r, codeError);
            else if (t.Cells(4, r).isEmpty())
                t.SetCells(4, r, tailError);
        }
    });
    // The titles are a grid of their own and have to be widened along with the table, or titles 3
    // and 4 would have no cells.
    m_ctx.Codes().Titles()->SetColCount(std::max(m_ctx.Codes().Titles()->ColCount(), 5));
    if (failed > 0) {
        m_ctx.Codes().Titles()->SetCells(3, 0, QStringLiteral("Статус"));
        m_ctx.Codes().Titles()->SetCells(4, 0, QStringLiteral("Расшифровка ошибки"));
        ShowMessage(QStringLiteral("Не все коды в таблице (") + QString::number(failed)
                    + QStringLiteral(") корректны или не содержат криптографическую часть") + kCrLf
                    + QStringLiteral("Удалите ошибочные и попробуйте снова"));
        m_ctx.Codes().CorrektColumn();
        return;
    }
    m_ctx.Codes().CorrektColumn();

    // 3. The codes' statuses in the national system.
    if (cbCheckUtil->isChecked()) {
        m_ctx.Codes().Grid()->SetColCount(std::max(m_ctx.Codes().Grid()->ColCount(), 4));
        m_ctx.Codes().Titles()->SetColCount(std::max(m_ctx.Codes().Titles()->ColCount(), 4));
        m_ctx.Codes().Titles()->SetCells(3, 0, QStringLiteral("Статус"));
        // Each walk is repeated only after it took out every repeat it found, so a
        // repeat the user keeps is asked about once and the walks end; the station
        // names what is left in its receipt.
        for (;;) {
            const int rowsBefore = m_ctx.Codes().Grid()->RowCount();
            int repeats = 0;
            emit repeatsSortWanted(repeats);
            // Compares the repeats found with the rows that went. From 10 rows with 3 repeats, 7
            // rows left means all went and another walk follows; 8 rows left means one was kept (2
            // < 3) and the loop ends.
            if (repeats == 0 || rowsBefore - m_ctx.Codes().Grid()->RowCount() < repeats)
                break;
        }
        m_ctx.ControlsChanged();
        // Column 3 is read straight after this, so the handler must have written the statuses by
        // the time the emit returns.
        emit codesCheckWanted();
        m_ctx.Codes().CorrektColumn();

        // The status rules below apply to utilisation only; a dropout report goes on with its
        // codes whatever their status.
        if (!dropout) {
            const StringTable &t = m_ctx.Codes().Grid()->Table();
            const int rows = t.RowCount();
            int applied = 0;
            int introduced = 0;
            int emitted = 0;
            for (int r = 0; r < rows; ++r) {
                const QString status = t.Cells(3, r);
                // A row without a status was not read: the check has said why.
                if (status.isEmpty())
                    return;
                // Each comparison adds 0 or 1. For 5 rows with 3 applied and 2 emitted, neither
                // "all" case below applies, and the question names 5 - 2 = 3 codes that cannot be
                // reported.
                applied += status == kApplied;
                introduced += status == kIntroduced;
                emitted += status == kEmitted;
            }
            if (applied == rows) {
                MessageBox(QStringLiteral("ВНИМАНИЕ!") + kCrLf
                               + QStringLiteral("Все коды уже нанесены. Создавать отчет не требуется") + kCrLf + kCrLf
                               + QStringLiteral("Осталось ввести их в оборот "),
                           QStringLiteral("Подтверждение ввода в оборот"), MB_OK | MB_ICONWARNING);
                SelectShellPage(m_ctx.Window(), QStringLiteral("tsIntroduse"));
                return;
            }
            if (introduced == rows) {
                MessageBox(QStringLiteral("ВНИМАНИЕ!") + kCrLf
                               + QStringLiteral("Все коды уже введены в оборот. Создавать отчет не требуется") + kCrLf
                               + kCrLf + QStringLiteral("Все необходимые действия проведены. Товар можно отгружать"),
                           QStringLiteral("Подтверждение готовности к отгрузке"), MB_OK | MB_ICONWARNING);
                return;
            }
            if (emitted != rows) {
                // Declining ends the whole press and leaves the table as it is, because a report
                // may hold emitted codes only.
                if (MessageBox(QStringLiteral("ВНИМАНИЕ!") + kCrLf + QStringLiteral("Часть кодов в таблице (")
                                   + QString::number(rows - emitted) + QStringLiteral(") не могут находиться в отчете")
                                   + kCrLf + kCrLf + QStringLiteral("Удалить коды в недопустимом статусе?"),
                               QStringLiteral("Подтверждение удаления части кодов"), MB_YESNO | MB_ICONQUESTION)
                    != mrYes)
                    return;
                // The rows are copied out before Clear(), since `t` refers to the grid's live
                // table and would lose them.
                std::vector<QStringList> kept;
                for (int r = 0; r < rows; ++r)
                    if (t.Cells(3, r) == kEmitted)
                        kept.push_back(t.Rows(r));
                m_ctx.Codes().Clear();
                m_ctx.Codes().Grid()->BeginUpdate();
                m_ctx.Codes().Grid()->SetColCount(4);
                // The grid is given one row even when no code was kept; the kept.empty() test
                // further down then stops the report.
                m_ctx.Codes().Grid()->SetRowCount(std::max(int(kept.size()), 1));
                for (int r = 0; r < int(kept.size()); ++r) {
                    // Column 0 is the running number: if rows 2, 5 and 6 were kept, they become 1,
                    // 2 and 3.
                    kept[size_t(r)][0] = QString::number(r + 1);
                    m_ctx.Codes().Grid()->SetRows(r, kept[size_t(r)]);
                }
                m_ctx.Codes().Grid()->EndUpdate();
                m_ctx.Codes().CorrektColumn();
                m_ctx.ControlsChanged();
                if (!CurrentToken.isEmpty())
                    emit tokenShownWanted();
                // Nothing left to report on.
                if (kept.empty())
                    return;
            }
        }
    }

    // 4. Sending.
    std::optional<HourglassScope> hourglass;
    // Stays empty unless the station returns an id, which is how the steps after sending tell
    // success from failure.
    QString reportId;
    if (!dropout) {
        if (CurrentDialogs().AskDialog(QStringLiteral("Вы уверены, что хотите отправить отчет о нанесении? "),
                                       MsgDlgType::Confirmation, mbOK | mbCancel)
            != mrOk)
            return;
        {
            // The choices are stored before sending, so they are remembered even if the station
            // refuses the report. The braces end the life of the settings object before the
            // request starts.
            TIniFile ini(SettingsFileName());
            TryWrite(ini, inn, QStringLiteral("Ut_vid"), QString::number(cbVidSrok->currentIndex()));
            TryWrite(ini, inn, QStringLiteral("Ut_srok"), edSrokDay->text());
            // LoadReportSettings parses the date with this same format, so the two have to change
            // together.
            TryWrite(ini, inn, QStringLiteral("Ut_date"), dtpSrokGodn->date().toString(QStringLiteral("dd.MM.yyyy")));
            TryWrite(ini, inn, QStringLiteral("vetisGuid"), acbFias->currentText());
        }
        // Started only after the user has agreed, so that it does not stand over the question.
        hourglass.emplace();
        report::Utilisation u;
        u.productGroup = group;
        // Read from the table only now, after repeats and codes in a wrong status have been taken
        // out.
        u.codes = ReportTableCodes(m_ctx.Codes().Grid()->Table());
        u.unitCodes = unitCodes;
        u.produced = dtpProduce->date();
        u.withExpiry = KindOf(cbVidSrok) != report::ExpiryKind::None;
        u.expiry = dtpSrokGodn->date();
        u.vetisGuid = acbFias->currentText().trimmed();
        u.inn = inn;
        u.kpp = edKPP->currentText().trimmed();
        u.fiasId = acbFiasUtil->currentText().trimmed();
        u.placeKpp = acbKppUtil->currentText().trimmed();
        u.alcohol = edAlk->text().trimmed();
        u.batch = edPart->text().trimmed();
        u.series = edSer->text().trimmed();
        reportId = NewReportApplication(Station(), QString::fromUtf8(report::UtilisationBody(u)));
    } else {
        if (CurrentDialogs().AskDialog(
                QStringLiteral("Вы уверены, что хотите отправить отчет о отбраковке в Честный знак?"),
                MsgDlgType::Warning, mbOK | mbCancel)
            != mrOk)
            return;
        hourglass.emplace();
        const QString reason = DropoutReason(cbBrak->currentIndex());
        reportId = KillReportApplication(
            Station(),
            QString::fromUtf8(report::DropoutBody(group, reason, ReportTableCodes(m_ctx.Codes().Grid()->Table()))));
    }
    // Without an id there is nothing to register or follow up. The hourglass goes away with its
    // scope on this return, as on any other.
    if (reportId.isEmpty())
        return;

    // 5. The report is registered before anything else can happen: nothing that runs
    // later (the pause, the status request, a closing window) can lose it.
    const QString sentAt = report::SentAtText(Now());
    // The same "id=time" text is stored as LastReport and shown in cbRep.
    const QString item = reportId + QLatin1Char('=') + sentAt;
    // A failed write must not end the handler: the report has already gone, so the user is given
    // its id in the message and the remaining steps still run.
    try {
        report::RegisterReport(report::RegisterFileName(), reportId, sentAt);
    } catch (const EIniFileException &e) {
        ShowMessage(QStringLiteral("Отчет ") + reportId + QStringLiteral(" отправлен, но не записан в reports.ini:")
                    + kCrLf + e.Message());
    }
    if (!dropout) {
        TIniFile ini(SettingsFileName());
        TryWrite(ini, inn, QStringLiteral("LastReport"), item);
        // Places are remembered per product group, by adding the group to the key, and only for
        // groups whose rules ask for a place.
        if (rules.reportPlace != ReportPlace::None) {
            const std::pair<const char *, QComboBox *> places[] = {
                {"fias_", acbFiasUtil}, {"kpp_", acbKppUtil}, {"adres_", acbAdresUtil}};
            for (const auto &[key, box] : places) {
                // An empty field does not overwrite a place stored earlier.
                const QString value = box->currentText().trimmed();
                if (!value.isEmpty())
                    TryWrite(ini, inn, QString::fromLatin1(key) + group, value);
            }
        }
        // A utilisation report replaces the list with itself alone, while a dropout report is
        // appended to what is there and selected as the last entry.
        cbRep->clear();
        cbRep->addItem(item);
        cbRep->setCurrentIndex(0);
        cbRepSelect();
    } else {
        cbRep->addItem(item);
        cbRep->setCurrentIndex(cbRep->count() - 1);
    }

    // Lets pending repaints through but holds back mouse and keyboard input, so no click is
    // handled in the middle of sending.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Wait(1000);
    const QString status = ReportStatus(ReportInfo(Station(), reportId));
    // Taken down before the dialog, which waits for the user for as long as he likes.
    hourglass.reset();
    const QString kind = dropout ? QStringLiteral("Отчет о отбраковке ") : QStringLiteral("Отчет о нанесении ");
    if (CurrentDialogs().AskDialog(kind + reportId + QStringLiteral(" отправлен. Его статус: ") + status + kCrLf
                                       + QStringLiteral("Обработка отчета может длиться до 10 минут") + kCrLf
                                       + QStringLiteral("Вы хотите получить квитанцию по завершению?"),
                                   MsgDlgType::Confirmation, mbOK | mbCancel)
        != mrOk)
        return;
    // From here the timer follows the report. The controls that could start or query another one
    // are disabled, and this handler does not enable them again.
    tmOtchet->start();
    for (QWidget *w : std::initializer_list<QWidget *>{cbRep, sbOtchet, cbCheckUtil, sbStatusReport, sbKvitance})
        w->setEnabled(false);
}

// The utilisation branch does not show the expiry panel itself, since whether it belongs on the
// page depends on the group and is left to the layout signal. Hiding it for a dropout also makes
// GatherReportInput leave the expiry out of the checks.
void UtilisationPage::cbOtchetChange()
{
    if (!IsDropout(cbOtchet)) {
        pTipKod->show();
        pBrak->hide();
        sbOtchet->setText(QStringLiteral("Отправить отчет о нанесении"));
        // The group's layout of the page comes back; the form keeps the expiry panel in
        // its place under the other panels.
        emit groupLayoutWanted();
    } else {
        pTipKod->hide();
        pSrokGodn->hide();
        pBrak->show();
        sbOtchet->setText(QStringLiteral("Отправить отчет о отбраковке"));
    }
}

void UtilisationPage::cbTipKodSelect()
{
    if (!UnitCodes(cbTipKod)) {
        // The casts give the list a single element type, which the loop needs to deduce it. With
        // pSrokGodn hidden here, GatherReportInput reports no expiry to check.
        for (QWidget *w :
             {pSrokGodn, static_cast<QWidget *>(dtpProduce), static_cast<QWidget *>(lbProduce), pFias, pAlk, pNambers})
            w->hide();
        cbTipKod->setFixedWidth(kWideCodeKind);
    } else {
        cbTipKod->setFixedWidth(kNarrowCodeKind);
        // Date and label are brought back directly; the panels hidden along with them are left to
        // the group's layout, as not every group need show them all.
        dtpProduce->show();
        lbProduce->show();
        emit groupLayoutWanted();
    }
}

// With the kind Date the user sets the expiry himself, with None both fields disappear. For the
// other kinds he types a number and the date is shown disabled, as a result that edSrokDayExit
// works out at once from what is already typed.
void UtilisationPage::cbVidSrokSelect()
{
    switch (KindOf(cbVidSrok)) {
    case report::ExpiryKind::Date:
        edSrokDay->hide();
        dtpSrokGodn->show();
        dtpSrokGodn->setEnabled(true);
        break;
    case report::ExpiryKind::None:
        edSrokDay->hide();
        dtpSrokGodn->hide();
        break;
    default:
        edSrokDay->show();
        dtpSrokGodn->show();
        dtpSrokGodn->setEnabled(false);
        edSrokDayExit();
        break;
    }
}

// Works out the expiry from the production date and the typed number. It runs on every key
// release, on a changed production date and on a changed kind, so it has to cope with a
// half-filled field: an empty one changes nothing, and one with anything but digits is cleared.
void UtilisationPage::edSrokDayExit()
{
    const QString text = edSrokDay->text().trimmed();
    if (text.isEmpty())
        return;
    if (!IsDigits(text)) {
        edSrokDay->clear();
        return;
    }
    const QDate expiry = report::ExpiryDate(KindOf(cbVidSrok), dtpProduce->date(), text.toInt());
    // An invalid result leaves the last good date in the picker.
    if (expiry.isValid())
        dtpSrokGodn->setDate(expiry);
}

void UtilisationPage::dtpProduceChange()
{
    edSrokDayExit();
}

// A late date picked in the calendar is refused as soon as the calendar closes. A date typed by
// hand does not pass here; sbOtchetClick meets it in its checks before sending.
void UtilisationPage::dtpProduceCloseUp()
{
    if (const FormCheck late = report::CheckProductionDate(dtpProduce->date(), Today())) {
        ShowMessage(late->message);
        ResetProduction(*this);
    }
}

void UtilisationPage::LoadReportSettings(TCustomIniFile &ini)
{
    // The INN is the section name, so without one there is nothing to look up and the fields keep
    // their values.
    const QString inn = m_ctx.Inn().trimmed();
    if (inn.isEmpty())
        return;
    bool ok = false;
    // The stored index is not relied on: "abc", "-1" or a number past the end of the list all fall
    // back to 0.
    int kind = ini.ReadString(inn, QStringLiteral("Ut_vid"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || kind < 0 || kind >= cbVidSrok->count())
        kind = 0;
    cbVidSrok->setCurrentIndex(kind);
    edSrokDay->setText(ini.ReadString(inn, QStringLiteral("Ut_srok"), QString()));
    const QDate today = Today();
    const QString format = QStringLiteral("dd.MM.yyyy");
    // There are two fallbacks: a missing key reads as today, while a stored text that is no date
    // becomes today plus one year.
    const QDate expiry =
        QDate::fromString(ini.ReadString(inn, QStringLiteral("Ut_date"), today.toString(format)).trimmed(), format);
    dtpSrokGodn->setDate(expiry.isValid() ? expiry : today.addYears(1));
    // Comes last because it shows the fields for the loaded kind and, for the kinds that count a
    // term, recounts the expiry from it. Called earlier, it would work with the old term.
    cbVidSrokSelect();
}
