// The follow-up of a report sent from the page "Нанесение": the poll of its status,
// the receipt written into the code table, and the report list with its buttons.
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "orders/core/report_body.h"
#include "orders/core/report_texts.h"
#include "orders/report_calls.h"
#include "orders/shell_pages.h"
#include "orders/utilisation_page.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/gui/tray_balloon.h"
#include "services/json_reply.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

const QString kFollowBalloonTitle = QStringLiteral("Korvana сообщение!");
const QString kNeedsId = QStringLiteral("Номер отчета должен содержать 36 символов");
constexpr int kIdLength = 36;
// Rows per step: the progress bar advances, and statuses are read again, by this many.
constexpr int kSlice = 1000;
// One minute, in milliseconds.
constexpr int kPollInterval = 60000;

// Set by a poll whose status request failed; the polls after it say nothing until one
// gets an answer again, so an unreachable station gives one message, not one a minute.
bool g_pollFailed = false;

// The messages of one poll: recorded, and shown unless the poll is a quiet one.
// Questions still reach the user.
class PollMessages final : public Dialogs
{
public:
    // The dialogs in place are taken before this object installs itself, so forwarded messages go
    // to them and not back here.
    explicit PollMessages(bool quiet) : m_outer(CurrentDialogs()), m_installed(InstalledDialogs()), m_quiet(quiet)
    {
        SetDialogs(this);
    }
    // Tied to the scope, so the earlier dialogs return however the poll ends. Copying is barred
    // because a copy would restore them a second time.
    ~PollMessages() override { SetDialogs(m_installed); }
    PollMessages(const PollMessages &) = delete;
    PollMessages &operator=(const PollMessages &) = delete;

    // The first message of the poll, empty when none came.
    QString First() const { return m_texts.isEmpty() ? QString() : m_texts.first(); }

    // Recorded even when quiet, since the poll still writes the first message into the status
    // label.
    void ShowMessage(const QString &text) override
    {
        m_texts << text;
        if (!m_quiet)
            m_outer.ShowMessage(text);
    }
    // The low four bits of the flags are the button set; icon bits lie above them, so an OK box
    // with an error icon still counts as a message. A quiet poll answers mrOk, the one answer such
    // a box has.
    int MessageBox(const QString &text, const QString &caption, unsigned flags) override
    {
        // A box with more buttons than OK is a question.
        if ((flags & 0xF) != MB_OK)
            return m_outer.MessageBox(text, caption, flags);
        m_texts << text;
        return m_quiet ? int(mrOk) : m_outer.MessageBox(text, caption, flags);
    }
    // This and the calls below wait for the user's answer, so they are passed on whether or not
    // the poll is quiet, and are not recorded.
    int AskDialog(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override
    {
        return m_outer.AskDialog(text, type, buttons);
    }
    QString OpenFile(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override
    {
        return m_outer.OpenFile(title, dir, filter, filterIndex);
    }
    QStringList OpenFiles(const QString &title, const QString &dir, const QString &filter, int *filterIndex) override
    {
        return m_outer.OpenFiles(title, dir, filter, filterIndex);
    }
    QString SaveFile(const QString &title, const QString &dir, const QString &filter, const QString &fileName,
                     int *filterIndex) override
    {
        return m_outer.SaveFile(title, dir, filter, fileName, filterIndex);
    }
    int ChooseButton(const QString &caption, const QString &text, const QStringList &buttons) override
    {
        return m_outer.ChooseButton(caption, text, buttons);
    }
    QString ChooseFolder(const QString &title, const QString &dir) override { return m_outer.ChooseFolder(title, dir); }
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        return m_outer.InputQuery(caption, prompt, value);
    }
    bool AskSecret(const QString &caption, const QString &prompt, QString &secret) override
    {
        return m_outer.AskSecret(caption, prompt, secret);
    }

private:
    Dialogs &m_outer;
    // What the destructor puts back; m_outer is what messages are forwarded to meanwhile.
    Dialogs *m_installed;
    bool m_quiet;
    QStringList m_texts;
};

// The codes after which polling ends. An empty code, from a failed request, is not among them, so
// the poll is repeated.
bool IsFinal(const QString &code)
{
    static const QStringList kFinal{QStringLiteral("PROCESSED"), QStringLiteral("SUCCESS"), QStringLiteral("FAILED"),
                                    QStringLiteral("PARTIALLY"), QStringLiteral("REJECTED")};
    return kFinal.contains(code);
}

void Balloon(QWidget *window, const QString &text)
{
    ShowTrayBalloon(window->findChild<QSystemTrayIcon *>(),
                    {kFollowBalloonTitle, text, QSystemTrayIcon::Information, 10000});
}

// The status text of a report in the status label, in the colour of its kind.
void ShowStatusText(QLabel *label, const QString &text)
{
    // The kind is recognised by the wording itself, so these literals must stay equal to the texts
    // ReportStatus gives; a text that matches none is shown in black.
    QColor color = Qt::black;
    if (text == QStringLiteral("Отчет обработан с ошибкой") || text == QStringLiteral("Ошибка в запросе")
        || text == QStringLiteral("Отчет отклонен"))
        color = Qt::red;
    else if (text == QStringLiteral("Отчет отправлен"))
        color = Qt::blue;
    PaintText(label, color);
    label->setText(text);
}

// The "cisList" of a receipt document: the reply's "content" is itself JSON text.
nlohmann::json ReceiptCodes(const QString &document)
{
    return ArrayOrEmpty(ParseReply(MemberText(ParseReply(document), "content")), "cisList");
}

// The report id of the chosen item: the first 36 characters of its trimmed text;
// empty when the text is shorter.
QString ChosenReportId(const QComboBox *list)
{
    // List items are lines of the report register, the id followed by "=" and the sending time, so
    // cutting at 36 leaves the id alone.
    const QString text = list->currentText().trimmed();
    return text.size() >= kIdLength ? text.left(kIdLength) : QString();
}

} // namespace

// One poll of the chosen report. It shows the status, then either starts the timer again or, on a
// final code, fetches the receipt and gives the controls back.
void UtilisationPage::tmOtchetTimer()
{
    // Stopped for the length of the poll, so that no further tick starts a second one while a
    // request or a message box is still open.
    tmOtchet->stop();
    const QString reportId = ChosenReportId(cbRep);
    QString code;
    QString failure;
    {
        // The block ends the recording before the balloon and the receipt, whose messages must
        // reach the user even after a quiet poll. The flag passed is the outcome of the previous
        // poll.
        PollMessages messages(g_pollFailed);
        code = ReportInfo(Station(), reportId);
        failure = messages.First();
    }
    // The raw code is kept here because FetchReportReceipt reads it back to choose its closing
    // message.
    edStatUtil->setText(code);
    const QString status = ReportStatus(code);
    const QString kind = cbOtchet->currentIndex() == 1 ? QStringLiteral("Cтатус отчета о отбраковке ")
                                                       : QStringLiteral("Cтатус отчета о нанесении ");
    Balloon(m_ctx.Window(), kind + reportId + QStringLiteral(": ") + status);

    // The window says where the follow-up stands, the failure included.
    g_pollFailed = code.isEmpty();
    if (g_pollFailed) {
        PaintText(pReportStatus, Qt::red);
        pReportStatus->setText(status + (failure.isEmpty() ? QString() : kCrLf + failure));
    } else {
        ShowStatusText(pReportStatus, status);
    }

    if (!IsFinal(code)) {
        tmOtchet->setInterval(kPollInterval);
        tmOtchet->start();
        return;
    }
    // The receipt comes before the controls are enabled: it reads the id from cbRep again, and the
    // choice must not change under it.
    FetchReportReceipt();
    for (QWidget *w : std::initializer_list<QWidget *>{cbRep, sbStatusReport, sbKvitance, sbOtchet, cbCheckUtil})
        w->setEnabled(true);
}

// Writes the receipt's descriptions into column 4 of the codes already in the table, reads the
// codes' statuses again and reports the outcome. It expects edStatUtil to hold the report's final
// code.
void UtilisationPage::FetchReportReceipt()
{
    const QString reportId = ChosenReportId(cbRep);
    // Column 4 needs five columns; taking the maximum keeps any columns beyond them.
    m_ctx.Codes().Grid()->SetColCount(std::max(m_ctx.Codes().Grid()->ColCount(), 5));
    m_ctx.Codes().Titles()->SetColCount(std::max(m_ctx.Codes().Titles()->ColCount(), 5));
    m_ctx.Codes().Titles()->SetCells(4, 0, QStringLiteral("Статус обработки"));
    m_ctx.Codes().Grid()->SetColWidths(4, 150);
    m_ctx.Codes().Titles()->SetColWidths(4, 150);
    const int rows = m_ctx.Codes().Grid()->RowCount();
    // One step per started slice, with a spare when the rows divide evenly: 2500 rows give 3, 2000
    // rows also 3.
    m_ctx.Codes().Progress()->setRange(0, rows / kSlice + 1);
    m_ctx.Codes().Progress()->setValue(0);
    m_ctx.Codes().Progress()->show();
    m_ctx.Codes().Progress()->setValue(m_ctx.Codes().Progress()->value() + 1);

    QString docId;
    QString result;
    GetReceipts(Station(), reportId, docId, result);
    const QString document = GetDocument(Station(), reportId, docId);
    // Without a document the table's cells stay as they were and no closing message is shown; only
    // the progress bar has to be put away.
    if (document.isEmpty()) {
        m_ctx.Codes().Progress()->reset();
        m_ctx.Codes().Progress()->hide();
        return;
    }

    // The description of each code goes into the first row that holds it.
    const nlohmann::json codes = ReceiptCodes(document);
    m_ctx.Codes().Grid()->EditTable([&](StringTable &t) {
        QHash<QString, int> firstRow;
        firstRow.reserve(t.RowCount());
        // Runs from the last row up because insert replaces an earlier entry: for a code in rows 3
        // and 8, row 3 is written last and stays.
        for (int r = t.RowCount() - 1; r >= 0; --r)
            firstRow.insert(t.Cells(1, r), r);
        int done = 0;
        for (const nlohmann::json &item : codes) {
            const auto row = firstRow.constFind(MemberText(item, "cis"));
            // A code of the receipt that the table does not hold is passed over, though it still
            // counts towards the progress.
            if (row != firstRow.constEnd())
                t.SetCells(4, *row, MemberText(item, "description"));
            if (++done % kSlice == 0)
                m_ctx.Codes().Progress()->setValue(m_ctx.Codes().Progress()->value() + 1);
        }
    });

    Wait(100);
    m_ctx.Codes().Progress()->reset();
    m_ctx.Codes().Progress()->hide();
    // The statuses are read again, a slice of rows at a time.
    if (rows > 0) {
        m_ctx.Codes().Progress()->setRange(0, rows / kSlice + 1);
        m_ctx.Codes().Progress()->setValue(0);
        m_ctx.Codes().Progress()->show();
        for (int first = 0; first < rows; first += kSlice) {
            // The last row is inclusive, hence the minus one: 2500 rows are read as 0 to 999, 1000
            // to 1999 and 2000 to 2499.
            InfoStatusAllCIS(m_ctx.Codes().Grid(), m_ctx.Codes().Titles(), first, std::min(first + kSlice, rows) - 1);
            const int next = first + kSlice;
            // The current row moves along with the slices and returns to the top after the last
            // one.
            m_ctx.Codes().Grid()->SetRow(next < rows ? next : 0);
            m_ctx.Codes().Progress()->setValue(m_ctx.Codes().Progress()->value() + 1);
        }
        Wait(100);
        m_ctx.Codes().Progress()->hide();
    }
    m_ctx.Codes().CorrektColumn();

    // The closing message follows the status code of the poll, not the text of the receipt.
    const QString code = edStatUtil->text();
    const QString caption = QStringLiteral("Подтверждение получения квитанции");
    if (code == QLatin1String("FAILED") || code == QLatin1String("REJECTED")) {
        MessageBox(QStringLiteral("ОШИБКА!\r\nОбработка отчета прервана\r\n\r\nПодробности смотрите в таблице"),
                   caption, MB_OK | MB_ICONERROR);
    } else if (code == QLatin1String("PARTIALLY")) {
        MessageBox(QStringLiteral("ВНИМАНИЕ!\r\nОтчет обработан частично\r\n\r\nПодробности смотрите в таблице"),
                   caption, MB_OK | MB_ICONWARNING);
    } else {
        // With a final code from the poll, PROCESSED and SUCCESS are what is left here, and this
        // is the one outcome that moves on to another page.
        MessageBox(QStringLiteral("ВНИМАНИЕ!\r\nКвитанция отчета о нанесении успешно получена\r\n\r\nНе забудьте "
                                  "ввести коды в оборот"),
                   caption, MB_OK | MB_ICONWARNING);
        SelectShellPage(m_ctx.Window(), QStringLiteral("tsIntroduse"));
    }
}

// A single check on demand. It leaves the timer and edStatUtil alone, and its messages are shown
// each time, as no PollMessages stands in between.
void UtilisationPage::sbStatusReportClick()
{
    const QString reportId = ChosenReportId(cbRep);
    if (reportId.isEmpty()) {
        ShowMessage(kNeedsId);
        return;
    }
    const QString text = ReportStatus(ReportInfo(Station(), reportId));
    ShowStatusText(pReportStatus, text);
    Balloon(m_ctx.Window(), QStringLiteral("Cтатус обработки отчета: ") + text);
    // Only a rejected report bars the receipt; any other text enables the button that cbRepSelect
    // disabled.
    sbKvitance->setEnabled(text != QStringLiteral("Отчет отклонен"));
}

// Unlike FetchReportReceipt, which fills in the existing rows, this replaces the whole code table
// with the codes of the receipt.
void UtilisationPage::sbKvitanceClick()
{
    const QString reportId = ChosenReportId(cbRep);
    if (reportId.isEmpty()) {
        ShowMessage(kNeedsId);
        return;
    }
    QString docId;
    QString result;
    GetReceipts(Station(), reportId, docId, result);
    // Shown before the document is requested, so the user gets the result even if no document
    // comes.
    if (!result.isEmpty())
        ShowMessage(QStringLiteral("Результат обработки: ") + result);
    const QString document = GetDocument(Station(), reportId, docId);
    if (document.isEmpty())
        return;

    // Cleared only once a document is at hand; a failed request leaves the codes already in the
    // table untouched.
    m_ctx.Codes().Clear();
    const nlohmann::json codes = ReceiptCodes(document);
    StringTable table;
    table.SetColCount(5);
    // An empty code list still gives a table of one row.
    table.SetRowCount(std::max(int(codes.size()), 1));
    int row = 0;
    for (const nlohmann::json &item : codes) {
        // Code in column 1 and description in column 4, the same places FetchReportReceipt uses;
        // the two columns between hold a blank.
        table.SetRows(row, {QString::number(row + 1), MemberText(item, "cis"), QStringLiteral(" "), QStringLiteral(" "),
                            MemberText(item, "description")});
        ++row;
    }
    m_ctx.Codes().Grid()->SetTable(std::move(table));
    m_ctx.Codes().Grid()->SetGridLineWidth(1);
    m_ctx.Codes().Titles()->SetColCount(5);
    m_ctx.Codes().Titles()->SetGridLineWidth(1);
    m_ctx.Codes().Titles()->SetCells(0, 0, QStringLiteral(" № "));
    m_ctx.Codes().Titles()->SetCells(4, 0, QStringLiteral("Результат обработки"));
    m_ctx.Codes().CorrektColumn();
    m_ctx.ControlsChanged();
    if (!CurrentToken.isEmpty())
        emit tokenShownWanted();
}

// Fills the list from the register each time it is opened. If the file is absent, cannot be read
// or holds no entry, the items already listed stay.
void UtilisationPage::cbRepDropDown()
{
    const QString file = report::RegisterFileName();
    if (!QFileInfo::exists(file))
        return;
    QString text;
    if (!ReadCp1251File(file, text))
        return;
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Splitting at LF leaves the CR of a CR LF ending on the line, where it would become part
        // of the item.
        const QString item = line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
        if (!item.isEmpty())
            lines << item;
    }
    // The first line is the section heading, so a single line means that no report is registered.
    if (lines.size() <= 1)
        return;
    lines.removeFirst();
    // Turned round so that the entry standing last in the file is offered first and becomes the
    // chosen one.
    std::reverse(lines.begin(), lines.end());
    cbRep->clear();
    cbRep->addItems(lines);
    cbRep->setCurrentIndex(0);
}

// The status shown belonged to the earlier choice, so it is replaced by the list's caption, and
// the receipt stays barred until sbStatusReportClick has checked the new one.
void UtilisationPage::cbRepSelect()
{
    PaintText(pReportStatus, QColor(128, 0, 0));
    pReportStatus->setText(QStringLiteral("Список отчетов, на которые не получена квитанция"));
    sbKvitance->setEnabled(false);
}
