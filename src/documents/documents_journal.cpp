// The documents and receipts journal of the national-system window.
#include "documents/documents_journal.h"

#include "connection/core/document_info_call.h"
#include "connection/national_system.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "documents/core/journal_calls.h"
#include "edo/edo_viewer.h"
#include "info/doc_info_form.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "platform/beside_loop.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/colors.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <optional>

using namespace ui;
using namespace documents;

namespace {

// Used for the running count beside the gauge only. The place of the next rows is taken from the
// grid itself.
constexpr int kPageSize = 1000;
// The widest that FitColumns leaves the identifier column when asked to cut it.
constexpr int kWidestId = 230;
using colors::kGreen;
using colors::kRed;
const QString kUnreadable = QStringLiteral(" Не удалось разобрать ответ от сервера ");

// An empty grid of the journal's frame: titles in row 0, numbers in column 0.
void SetUpGrid(StringGrid *grid)
{
    grid->SetColCount(kJournalColumns);
    // The second row is the empty one below the title, so the fixed row is never the grid's only
    // row.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetGridLineWidth(1);
}

// The rows of a page from grid row `first` on, numbered; one empty row stays below them.
void AppendRows(StringGrid *grid, int first, const QList<QStringList> &rows)
{
    grid->BeginUpdate();
    // The last 1 is the empty row: 1000 rows from row 1 on make 1002 grid rows, and 200 more from
    // row 1001 make 1202.
    grid->SetRowCount(first + int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells = rows[i];
        // The number replaces whatever the reader left in the first cell, so each row must come
        // with at least one cell.
        cells[0] = QString::number(first + i);
        grid->SetRows(first + i, cells);
    }
    grid->EndUpdate();
}

void WriteTitles(StringGrid *grid, const QStringList &titles)
{
    for (int c = 0; c < titles.size(); ++c)
        grid->SetCells(c, 0, titles[c]);
}

// The rows of a list reply; none when the request failed or brought none, which lbErr tells (and a message the
// reply's errors list).
std::optional<JournalPage> TakeList(QLabel *messageLine, const CallReply &got, JournalPage (*read)(const QString &),
                                    const QString &refusal, const QString &none)
{
    // Status 0 means that no answer came, so there is no text to read an error from.
    if (got.status == 0) {
        messageLine->setText(kTrueApiQuotedUnreachable);
        return std::nullopt;
    }
    if (got.status != 200) {
        const JournalError error = ReadJournalError(got.text);
        // `refusal` ends with an open bracket that is closed here: "Ошибка (" and 404 give "Ошибка
        // (404):  " and the message.
        messageLine->setText(refusal + QString::number(got.status) + QStringLiteral("):  ") + error.message);
        // The list is shown only when it says more than the line already does.
        if (!error.errors.isEmpty() && error.errors != error.message)
            ShowMessage(error.errors);
        return std::nullopt;
    }
    JournalPage page = ReadBesideLoop(got.text.size(), [&] { return read(got.text); });
    // A count of 0 is a readable reply with nothing in it, and a negative one is a reply that
    // could not be read.
    if (page.count <= 0) {
        messageLine->setText(page.count == 0 ? none : kUnreadable);
        return std::nullopt;
    }
    return page;
}

// The number of pages is not known ahead, so the gauge goes round: from 80 it steps to 90, and
// from 90 it returns to 0 and changes colour. The first change from the default colour gives
// green.
void StepGauge(QProgressBar *gauge)
{
    int step = gauge->value() + 10;
    if (step >= 100) {
        step = 0;
        QPalette look = gauge->palette();
        look.setColor(QPalette::Highlight, look.color(QPalette::Highlight) == kGreen ? kRed : kGreen);
        gauge->setPalette(look);
    }
    gauge->setValue(step);
}

} // namespace

DocumentsJournal::DocumentsJournal(QWidget *parent) : QGroupBox(QStringLiteral("Документы и кассовые чеки"), parent)
{
    setObjectName(QStringLiteral("gbDokument"));
    BuildUi();
}

void DocumentsJournal::BuildUi()
{
    auto *line = Line(this);
    line->setContentsMargins(4, 4, 4, 4);
    cbTipDoc = Combo("cbTipDoc", this, true);
    // A typed kind stays a text of its own: it lists every document.
    cbTipDoc->setInsertPolicy(QComboBox::NoInsert);
    for (const JournalKind &kind : JournalKinds())
        cbTipDoc->addItem(kind.text);
    cbTipDoc->setCurrentIndex(0);
    dtDokN = DatePicker("dtDokN", this);
    dtDokE = DatePicker("dtDokE", this);
    sbAllDok = Button("sbAllDok", QStringLiteral("Запросить документы"), this);
    line->addWidget(cbTipDoc, 1);
    line->addWidget(new QLabel(QStringLiteral("С даты:"), this));
    line->addWidget(dtDokN);
    line->addWidget(new QLabel(QStringLiteral("по дату:"), this));
    line->addWidget(dtDokE);
    line->addWidget(sbAllDok);

    // This signal comes from the user's choice only, so setting the first kind above does not run
    // the handler.
    connect(cbTipDoc, &QComboBox::activated, this, [this] { cbTipDocSelect(); });
    connect(sbAllDok, &QPushButton::clicked, this, [this] { sbAllDokClick(); });
}

SuzContext &DocumentsJournal::Station() const
{
    // Asked for at each use and not kept, so the order station must exist by the time a journal
    // method needs it.
    return *OrderStation();
}

// The box can be typed into, and its index may stay at the last choice while the text already
// differs. Comparing the two gives -1 for typed text: choose entry 2, change a letter, and the
// result is -1.
int DocumentsJournal::KindIndex() const
{
    const int index = cbTipDoc->currentIndex();
    return index >= 0 && cbTipDoc->itemText(index) == cbTipDoc->currentText() ? index : -1;
}

void DocumentsJournal::cbTipDocSelect()
{
    sbAllDok->setText(JournalKindAt(KindIndex()).receipts ? QStringLiteral("Запросить кассовые чеки")
                                                          : QStringLiteral("Запросить документы"));
}

void DocumentsJournal::sbAllDokClick()
{
    SuzContext &f = Station();
    ResultGrid &r = f.Results();
    // The previous result goes before the request, so a failed one does not leave old rows that
    // look like its answer.
    f.MessageLine()->clear();
    r.pColGtin->clear();
    r.ClearZakazGrid();
    r.pKnopki->hide();
    HourglassScope busy;
    const JournalKind kind = JournalKindAt(KindIndex());
    if (kind.receipts)
        ListReceipts();
    else
        ListDocuments(kind);
}

// Asks for receipts page by page until a page brings no token. The token goes into each request
// and comes back as the next page's, so it alone drives the loop.
void DocumentsJournal::ListReceipts()
{
    SuzContext &f = Station();
    ResultGrid &r = f.Results();
    TrueApiPage &page = *f.TrueApi();
    // Lowered before the first request. The loop below looks at it before each page, and whatever
    // sets it meanwhile ends the listing with the rows gathered so far.
    SuzStopped = false;
    // No second journal or search starts inside this one, and the window stays open until it ends.
    HoldNationalSystemSearches();
    QString token;
    QCoreApplication::processEvents();
    ReceiptSearchPage(0, token);
    // A list that fits one page ends here without showing the gauge.
    if (!token.isEmpty()) {
        page.pWait->show();
        page.Gauge1->setValue(10);
        page.lbKol->setText(QString::number(kPageSize));
        QCoreApplication::processEvents();
        while (!token.isEmpty()) {
            if (SuzStopped) {
                page.lbKol->clear();
                page.Gauge1->setValue(0);
                page.pWait->hide();
                QCoreApplication::processEvents();
                break;
            }
            // The rows already listed, so a short page never leaves a gap.
            const int listed = r.sgZakaz->RowCount() - 2;
            // Two rows of the grid are not receipts, the title and the empty last one: 1002 rows
            // mean 1000 listed, and the new page starts at row 1001.
            ReceiptSearchPage(listed, token);
            StepGauge(page.Gauge1);
            page.lbKol->setText(QString::number(listed + kPageSize));
            QCoreApplication::processEvents();
        }
        page.Gauge1->setValue(0);
        page.lbKol->setText(QString::number(r.sgZakaz->RowCount()));
        QCoreApplication::processEvents();
        Wait(kCountPauseMs);
        page.pWait->hide();
    }
    if (r.sgZakaz->RowCount() >= 2) {
        // The empty row was kept for the next page; the listing is over, so it goes.
        r.sgZakaz->SetRowCount(r.sgZakaz->RowCount() - 1);
        FitColumns(false);
    }
    ShowJournalTools(QStringLiteral("VOUCHER"));
    // Pairs with the hold above. A return added between the two would leave the searches held.
    FreeNationalSystemSearches();
    SuzStopped = true;
}

void DocumentsJournal::ReceiptSearchPage(int listed, QString &token)
{
    SuzContext &f = Station();
    ResultGrid &r = f.Results();
    ReceiptSearch search;
    search.from = dtDokN->date();
    search.to = dtDokE->date();
    search.productGroup = ProductGroup;
    search.receiptType = JournalKindAt(KindIndex()).type;
    search.pageToken = token;
    const QByteArray body = ReceiptSearchBody(search, Now());
    // Cleared once the body has taken it. A failed request returns below with the token still
    // empty, and that ends the loop in ListReceipts.
    token.clear();
    QCoreApplication::processEvents();
    const std::optional<JournalPage> receipts =
        TakeList(f.MessageLine(), PostReceiptSearch(body), ReadReceiptPage, QStringLiteral("Ошибка ("),
                 QStringLiteral(" Кассовых чеков не найдено"));
    if (!receipts)
        return;
    token = receipts->nextPageToken;
    StringGrid *grid = r.sgZakaz;
    // The first page lays out the grid and gets the titles; later pages only add rows below.
    if (listed == 0)
        SetUpGrid(grid);
    AppendRows(grid, listed + 1, receipts->rows);
    if (listed == 0) {
        WriteTitles(grid, ReceiptTitles());
        FitColumns(true);
    }
}

// The documents come in one request, with no further pages, so the empty row that AppendRows
// leaves is dropped at once.
void DocumentsJournal::ListDocuments(const JournalKind &kind)
{
    SuzContext &f = Station();
    ResultGrid &r = f.Results();
    const std::optional<JournalPage> list = TakeList(
        f.MessageLine(), GetDocumentList(DocumentListQuery(dtDokN->date(), dtDokE->date(), ProductGroup, kind.type)),
        ReadDocumentList, QStringLiteral("Ошибка получения журнала документов ("),
        QStringLiteral(" Документов не найдено"));
    if (!list)
        return;
    StringGrid *grid = r.sgZakaz;
    SetUpGrid(grid);
    WriteTitles(grid, DocumentTitles());
    AppendRows(grid, 1, list->rows);
    grid->SetRowCount(grid->RowCount() - 1);
    FitColumns(true);
    ShowJournalTools(QStringLiteral("DOKUMENT"));
}

void DocumentsJournal::ShowJournalTools(const QString &mode)
{
    ResultGrid &r = Station().Results();
    // Fewer than two rows is a title at most, so there is nothing for the buttons to act on, and
    // the mode keeps its former value.
    if (r.sgZakaz->RowCount() < 2) {
        r.pKnopki->hide();
        return;
    }
    // nViewDocClick passes this mode with the identifier, so it must match the rows now in the
    // grid.
    ZakazGridMode = mode;
    r.pKnopki->show();
    r.sbClearZ->hide();
    r.sbDelString->hide();
    r.sbOpenXls->hide();
    r.sbSaveGtinXls->show();
}

void DocumentsJournal::FitColumns(bool cutFirst)
{
    StringGrid *grid = Station().Results().sgZakaz;
    for (int c = 0; c < grid->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(grid, c);
    // Cut after the fitting, which would widen it again: 400 becomes 230, and 180 stays.
    if (cutFirst && grid->ColWidths(1) > kWidestId)
        grid->SetColWidths(1, kWidestId);
}

void DocumentsJournal::nViewDocClick()
{
    SuzContext &f = Station();
    ResultGrid &r = f.Results();
    f.MessageLine()->clear();
    // Both lists keep the identifier in column 1; a change of the columns must keep it there.
    const QString id = r.sgZakaz->Cells(1, r.sgZakaz->Row());
    // The title row or an empty grid names no document.
    if (r.sgZakaz->Row() < r.sgZakaz->FixedRows() || id.isEmpty())
        return;
    QString reply;
    int status = 0;
    GetDocInfoTrueApi(id, ZakazGridMode, true, reply, status);
    if (status == 0) {
        ShowMessage(kTrueApiNoAnswer);
        return;
    }
    if (status != 200) {
        ShowMessage(QStringLiteral("Ошибка получения документа (") + QString::number(status) + QStringLiteral(") ")
                    + MemberText(ParseReply(reply), "error_message"));
        return;
    }
    // The document may come wrapped in an array. Cutting the first and last characters turns
    // "[{...}]" into "{...}", which holds for an array of one element with nothing after its
    // bracket.
    if (reply.startsWith(QLatin1Char('[')))
        reply = reply.mid(1, reply.size() - 2);
    const nlohmann::json document = ParseReply(reply);
    // A transfer document opens in the viewer made for it, which reads the content member; the
    // others are shown as text.
    if (MemberText(document, "type") == QLatin1String("UNIVERSAL_TRANSFER_DOCUMENT")) {
        // Codes left from a document viewed earlier are dropped before the new one is read.
        if (EdoDocCodes)
            EdoDocCodes->clear();
        frm_EDO->ReadEDOString(MemberText(document, "content"));
        frm_EDO->edEDO_id->clear();
        frm_EDO->exec();
        return;
    }
    // The window lays out its text as it is built; a window without it still opens.
    if (frmDoc_info->reDoc)
        frmDoc_info->reDoc->setPlainText(reply);
    frmDoc_info->exec();
}
