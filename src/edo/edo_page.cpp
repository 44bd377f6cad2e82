// Controls of the EDO page. Each named control is a member whose objectName is its
// name, so other windows and tests find it.
#include "edo/edo_page.h"

#include "connection/core/zakaz_grid_mode.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "edo/core/edo_calls.h"
#include "edo/core/edo_lists.h"
#include "edo/edo_accept.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_modes.h"
#include "edo/edo_viewer.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// The folder of the last document of another EDO opened.
constexpr SettingKey kEdoPagePathEdo{"Application", "PathEDO"};

// Compared as a whole with the type in column 5. Viewing, code checking and a double click on an
// incoming row all stop at a document of this type.
const QString kEdoPageReconciliation = QStringLiteral("Акт сверки взаимных расчетов");

// The mode is shared state that StartList sets before the request goes out, so it tells which list
// was asked for last, not that the list arrived.
bool EdoPageIncoming()
{
    return ZakazGridMode == QLatin1String("EDO_IN");
}

// When neither this nor EdoPageIncoming holds, the grid shows something other than an EDO list,
// and the document buttons do nothing.
bool EdoPageOutgoing()
{
    return ZakazGridMode == QLatin1String("EDO_OU");
}

// The period of the journal: the first day from its start, the last to its end.
void EdoPageWholeDays(QDateTimeEdit *from, QDateTimeEdit *to)
{
    // The date stays and the time of day is replaced, so pressing again asks for the same period.
    // With 5 March in both fields the request covers that day from 00:00:00 to 23:59:59.
    from->setDateTime(QDateTime(from->date(), QTime(0, 0, 0)));
    to->setDateTime(QDateTime(to->date(), QTime(23, 59, 59)));
}

} // namespace

EdoPage::EdoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    BuildUi();
}

// The controls must exist before they are connected, so the other constructor runs first. A page
// built by that one alone has no button connected here, which is why the handlers test m_suz. The
// context is kept by address and must outlive the page.
EdoPage::EdoPage(SuzContext &suz, QWidget *parent) : EdoPage(parent)
{
    m_suz = &suz;
    connect(cbInput, &QPushButton::clicked, this, &EdoPage::cbInputClick);
    connect(sbOutput, &QPushButton::clicked, this, &EdoPage::sbOutputClick);
    connect(sbSign_EDO, &QPushButton::clicked, this, &EdoPage::sbSign_EDOClick);
    connect(sbViewEDO, &QPushButton::clicked, this, &EdoPage::sbViewEDOClick);
    connect(sbViewPdf, &QPushButton::clicked, this, &EdoPage::sbViewPdfClick);
    connect(sbSaveEDO_xml, &QPushButton::clicked, this, &EdoPage::sbSaveEDO_xmlClick);
    connect(sbSaveEDO_pdf, &QPushButton::clicked, this, &EdoPage::sbSaveEDO_pdfClick);
    connect(sbSaveEDO_zip, &QPushButton::clicked, this, &EdoPage::sbSaveEDO_zipClick);
    connect(sbSkanEDO, &QPushButton::clicked, this, &EdoPage::sbSkanEDOClick);
    connect(sbEDOOpen, &QPushButton::clicked, this, &EdoPage::sbEDOOpenClick);
}

void EdoPage::BuildUi()
{
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);

    pEDO = Panel("pEDO", content);
    auto *edo = Line(pEDO);
    edEDO = Edit("edEDO", pEDO);
    edEDO->setReadOnly(true);
    edo->addWidget(new QLabel(QStringLiteral("Идентификатор ЭДО Lite: "), pEDO));
    edo->addWidget(edEDO, 1);
    pEDO->hide();
    page->addWidget(pEDO);

    auto *journal = Make<QGroupBox>("gbEdoJournal", QStringLiteral("Журнал документов"), content);
    auto *journalLine = Line(journal);
    journalLine->setContentsMargins(4, 4, 4, 4);
    cbInput = Button("cbInput", QStringLiteral("Входящие ЭДО Лайт"), journal);
    sbOutput = Button("sbOutput", QStringLiteral("Исходящие ЭДО Лайт"), journal);
    dtEDO_N = DatePicker("dtEDO_N", journal);
    dtEDO_E = DatePicker("dtEDO_E", journal);
    edKolEDO = Edit("edKolEDO", journal);
    edKolEDO->setText(QStringLiteral("100"));
    journalLine->addWidget(cbInput);
    journalLine->addWidget(sbOutput);
    journalLine->addWidget(new QLabel(QStringLiteral("С даты:"), journal));
    journalLine->addWidget(dtEDO_N);
    journalLine->addWidget(new QLabel(QStringLiteral("по дату:"), journal));
    journalLine->addWidget(dtEDO_E);
    journalLine->addWidget(new QLabel(QStringLiteral("Количество документов в запросе:"), journal));
    journalLine->addWidget(edKolEDO);
    journalLine->addStretch(1);
    page->addWidget(journal);

    Make(gbDocEdo, "gbDocEdo", QStringLiteral("Документ"), content);
    auto *document = Line(gbDocEdo);
    document->setContentsMargins(4, 4, 4, 4);
    sbSign_EDO = Button("sbSign_EDO", QStringLiteral("Подписать документ"), gbDocEdo);
    sbViewEDO = Button("sbViewEDO", QStringLiteral("Просмотр"), gbDocEdo);
    sbViewPdf = Button("sbViewPdf", QStringLiteral("Просмотр pdf"), gbDocEdo);
    sbSaveEDO_xml = Button("sbSaveEDO_xml", QStringLiteral("XML"), gbDocEdo,
                           QStringLiteral("Скачать документ в исходном формате (xml)"));
    sbSaveEDO_pdf = Button("sbSaveEDO_pdf", QStringLiteral("PDF"), gbDocEdo,
                           QStringLiteral("Скачать документ в формате pdf (для печати)"));
    sbSaveEDO_zip = Button("sbSaveEDO_zip", QStringLiteral("ZIP"), gbDocEdo,
                           QStringLiteral("Скачать документооборот целиком (zip)"));
    sbSkanEDO = Button("sbSkanEDO", QStringLiteral("Просмотреть и сверить коды"), gbDocEdo);
    for (QPushButton *b : {sbSign_EDO, sbViewEDO, sbViewPdf, sbSaveEDO_xml, sbSaveEDO_pdf, sbSaveEDO_zip, sbSkanEDO})
        document->addWidget(b);
    document->addStretch(1);
    // Hidden until ListShown finds a document row in the grid.
    gbDocEdo->hide();
    page->addWidget(gbDocEdo);

    auto *other = Make<QGroupBox>("gbOtherEdo", QStringLiteral("Стороннее ЭДО"), content);
    auto *otherLine = Line(other);
    otherLine->setContentsMargins(4, 4, 4, 4);
    sbEDOOpen = Button("sbEDOOpen", QStringLiteral("Открыть xml из файла"), other);
    otherLine->addWidget(sbEDOOpen);
    otherLine->addStretch(1);
    page->addWidget(other);
    page->addStretch(1);
}

// Shared start of both list requests; the callers have already checked m_suz. The period and the
// count are corrected in the fields themselves, because the caller reads them back from there for
// its request. The returned message line is for the outcome.
QLabel *EdoPage::StartList(const QString &mode)
{
    QLabel *lbErr = m_suz->MessageLine();
    EdoPageWholeDays(dtEDO_N, dtEDO_E);
    edKolEDO->setText(edo::CorrectedEdoCount(edKolEDO->text()));
    // The old rows go before the mode changes. Otherwise a failed request would leave incoming
    // rows under the outgoing mode, or the reverse, and the buttons would take their ids for the
    // wrong kind of document.
    m_suz->Results().ClearZakazGrid();
    lbErr->clear();
    ZakazGridMode = mode;
    return lbErr;
}

// Makes one request, or two when the period is empty. The second reply replaces the first, so both
// pass through the same checks below.
void EdoPage::cbInputClick()
{
    if (!m_suz)
        return;
    QLabel *lbErr = StartList(QStringLiteral("EDO_IN"));

    EdoListReply reply;
    {
        HourglassScope busy;
        ProcessEventsWithoutInput();
        reply = GetIncomingList_EDO(edKolEDO->text(), DateTimeToUnix(dtEDO_N->dateTime()),
                                    DateTimeToUnix(dtEDO_E->dateTime()));
    }
    // A period without documents shows the newest ones of any date instead.
    bool latest = false;
    // Status 200 is required as well: a refusal or a missing reply must reach its own message and
    // not be taken for an empty period.
    if (reply.status == 200 && edo::EdoListHasNoItems(reply.text)) {
        lbErr->clear();
        HourglassScope busy;
        reply = GetIncomingLatest_EDO();
        latest = true;
    }

    // The order matters: status 0 means no reply and would otherwise be reported as a refusal. The
    // text is looked at after the status is known to be 200, and it is parsed once the two special
    // replies are ruled out.
    if (reply.status == 0)
        lbErr->setText(edo::kEdoIncomingNoReply);
    else if (reply.status != 200)
        lbErr->setText(edo::EdoIncomingRefusalText(reply.status));
    else if (reply.text == edo::kEdoDomainMissing)
        lbErr->setText(edo::kEdoDomainMissingText);
    else if (reply.text.isEmpty())
        lbErr->setText(edo::kEdoEmptyReplyText);
    else {
        // Not const, because ShowListRows moves the table out of it.
        edo::EdoListRead read = edo::ReadEdoIncomingList(reply.text);
        QStringList notes;
        if (!read.isList)
            notes << edo::kEdoUnreadableReplyText;
        else if (latest)
            notes << (read.itemCount > 0 ? edo::kEdoLatestShownText : edo::kEdoNoIncomingText);
        // A stop position of 0 or more marks a list read in part. Its rows are still shown, with
        // this note beside them; after the fallback request the line can carry two notes joined by
        // a full stop.
        if (read.isList && read.stoppedAt >= 0)
            notes << edo::EdoIncompleteListText(read);
        if (read.itemCount > 0)
            ShowListRows(read);
        // Without notes the joined text is empty, so a complete list leaves the message line
        // blank.
        lbErr->setText(notes.join(QStringLiteral(". ")));
    }
    // Reached on failure too, so the document buttons disappear when the grid stayed empty.
    ListShown();
}

// Unlike the incoming list, there is no second request: a period without documents leaves the grid
// empty. A missing reply is told in a dialog, other troubles in the message line.
void EdoPage::sbOutputClick()
{
    if (!m_suz)
        return;
    QLabel *lbErr = StartList(QStringLiteral("EDO_OU"));

    const EdoListReply reply =
        GetOutgoingList_EDO(edKolEDO->text(), DateTimeToUnix(dtEDO_N->dateTime()), DateTimeToUnix(dtEDO_E->dateTime()));
    if (reply.status == 0) {
        ShowMessage(edo::kEdoOutgoingNoReply);
    } else if (reply.status == 200) {
        edo::EdoListRead read = edo::ReadEdoOutgoingList(reply.text);
        if (!read.isList)
            lbErr->setText(edo::kEdoUnreadableReplyText);
        else if (read.stoppedAt >= 0)
            lbErr->setText(edo::EdoIncompleteListText(read));
        if (read.itemCount > 0) {
            m_suz->Results().ClearZakazGrid();
            ShowListRows(read);
        }
    } else {
        lbErr->setText(edo::EdoOutgoingRefusalText(reply.status, reply.text));
    }
    ListShown();
}

// Takes the table out of the read result, so the caller must not use read.table afterwards. Row 0
// holds the headings and stays fixed; columns are fitted once the new table is in place.
void EdoPage::ShowListRows(edo::EdoListRead &read)
{
    ResultGrid &results = m_suz->Results();
    StringGrid *grid = results.sgZakaz;
    grid->SetTable(std::move(read.table));
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetGridLineWidth(1);
    results.FitZakazColumns();
    // Row 1 is the first document. A table of headings alone has no such row to choose.
    if (grid->RowCount() >= 2)
        grid->SetRow(1);
}

void EdoPage::ListShown()
{
    // The document buttons act on a row: without one they would act on an emptied grid.
    gbDocEdo->setVisible(m_suz->Results().sgZakaz->RowCount() >= 2);
    m_suz->GridRowChosen();
}

// Reads the current row without checking that it is a document; on row 0 it gives a heading. Code
// that needs a real document goes through RowDocumentId first. Column 5 is the type, 6 the status
// and 9 the id.
QString EdoPage::RowCell(int col) const
{
    if (!m_suz)
        return {};
    const StringGrid *grid = m_suz->Results().sgZakaz;
    return grid->Cells(col, grid->Row());
}

// An empty result means there is no document to act on: no context, no row below the headings, the
// heading row chosen, or a blank id. Callers rely on this one test.
QString EdoPage::RowDocumentId() const
{
    if (!m_suz)
        return {};
    const StringGrid *grid = m_suz->Results().sgZakaz;
    if (grid->RowCount() < 2 || grid->Row() < 1)
        return {};
    return grid->Cells(9, grid->Row()).trimmed();
}

// Fills the viewer for the chosen row but does not show it; that is left to the caller. On false
// the viewer has not been touched.
bool EdoPage::PrepareIncomingViewer()
{
    Tfrm_EDO *viewer = frm_EDO;
    const QString id = RowDocumentId();
    if (!viewer || id.isEmpty())
        return false;
    // A viewer left open beside the window gives way: it shows one document at a time.
    if (viewer->isVisible())
        viewer->hide();
    // Any type that does not contain the invoice word gets the consignment note title. The grid
    // text is matched with the letter ё, while the title is written with е.
    viewer->SetTitleKind(RowCell(5).contains(QStringLiteral("Счёт-фактура"))
                             ? QStringLiteral("  Счет-фактура № ")
                             : QStringLiteral("  Товарная накладная № "));
    // The match is case-sensitive: a status containing "Подписан" hides the signing group, while
    // one reading "Не подписан" would leave it visible.
    viewer->SetSignGroupVisible(!RowCell(6).contains(QStringLiteral("Подписан")));
    if (EdoDocCodes)
        EdoDocCodes->clear();
    viewer->edEDO_id->setText(id);
    viewer->edTipEdo->setText(RowCell(10));
    return true;
}

// A non-empty id also proves that m_suz is set, so Shell() needs no check of its own.
void EdoPage::sbSign_EDOClick()
{
    const QString id = RowDocumentId();
    if (!EdoPageIncoming() || id.isEmpty())
        return;
    AcceptIncomingDocument(m_suz->Shell(), id, RowCell(10));
}

void EdoPage::sbViewEDOClick()
{
    if (RowCell(5) == kEdoPageReconciliation)
        return;
    if (EdoPageOutgoing())
        OpenOutgoingDocument(true);
    else if (EdoPageIncoming() && PrepareIncomingViewer())
        frm_EDO->exec();
}

void EdoPage::sbViewPdfClick()
{
    const QString id = RowDocumentId();
    if (!frm_EDO || id.isEmpty())
        return;
    if (EdoPageIncoming()) {
        frm_EDO->ViewPDF_EDO(id, true);
        // The document seen: its event is created without a word, whatever the service says.
        GetEventID_EDO(id, RowCell(10), false);
    } else if (EdoPageOutgoing()) {
        frm_EDO->ViewPDF_EDO(id, false);
    }
}

// The three save buttons differ in the viewer method alone, so the checks are kept here once. The
// flag passed on is true for an incoming document and false for an outgoing one.
void EdoPage::SaveDocument(void (Tfrm_EDO::*save)(const QString &, bool))
{
    const QString id = RowDocumentId();
    if (!frm_EDO || id.isEmpty() || (!EdoPageIncoming() && !EdoPageOutgoing()))
        return;
    (frm_EDO->*save)(id, EdoPageIncoming());
}

void EdoPage::sbSaveEDO_xmlClick()
{
    SaveDocument(&Tfrm_EDO::SaveXML_EDO);
}

void EdoPage::sbSaveEDO_pdfClick()
{
    SaveDocument(&Tfrm_EDO::SavePDF_EDO);
}

void EdoPage::sbSaveEDO_zipClick()
{
    SaveDocument(&Tfrm_EDO::SaveZIP_EDO);
}

void EdoPage::sbSkanEDOClick()
{
    const QString type = RowCell(5);
    if (type == kEdoPageReconciliation || type.contains(QStringLiteral("Договор")))
        return;
    if (EdoPageOutgoing()) {
        OpenOutgoingDocument(false);
        return;
    }
    if (!EdoPageIncoming() || !PrepareIncomingViewer())
        return;
    // Not null here, since PrepareIncomingViewer has just returned true.
    Tfrm_EDO *viewer = frm_EDO;
    // Shown beside the window: its showing fetches and reads the document.
    viewer->setModal(false);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    // The whole document's codes go to the main table by the viewer's own check; a document
    // without codes leaves the viewer open.
    viewer->cbVidEDO->setCurrentIndex(0);
    // Must follow show(), which loads the document, and the choice of index 0 above.
    viewer->sbSkanEDOClick();
}

void EdoPage::sbEDOOpenClick()
{
    QString folder;
    {
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, kEdoPagePathEdo);
    }
    const QString file = CurrentDialogs().OpenFile(QStringLiteral("Файл выгрузки документа из ЭДО"), folder,
                                                   QStringLiteral("Файлы полученные по ЭДО (*.xml)|*.xml"));
    if (file.isEmpty())
        return;
    {
        // Remembered as soon as a file is chosen, even if reading it fails later. For
        // /docs/in/a.xml the stored folder is /docs/in.
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, kEdoPagePathEdo, QFileInfo(file).absolutePath());
    }
    if (EdoDocCodes)
        EdoDocCodes->clear();
    Tfrm_EDO *viewer = frm_EDO;
    if (!viewer)
        return;
    if (viewer->isVisible())
        viewer->hide();
    // A file that cannot be read ends the action with the viewer still hidden.
    if (!viewer->ReadEDOFile(file))
        return;
    // Read from a file: no EDO lite document behind it.
    viewer->edEDO_id->clear();
    viewer->exec();
}

// An incoming row opens the viewer modally, an outgoing one the УПД window. In any other grid mode
// the double click does nothing here.
void EdoPage::sgZakazDblClick()
{
    if (!m_suz)
        return;
    if (EdoPageIncoming()) {
        if (RowCell(5) == kEdoPageReconciliation || !PrepareIncomingViewer())
            return;
        GetJsonID_EDO(frm_EDO->edEDO_id->text());
        frm_EDO->exec();
        return;
    }
    if (!EdoPageOutgoing())
        return;
    const StringGrid *grid = m_suz->Results().sgZakaz;
    const QString type = grid->Cells(5, grid->Row());
    // Contracts and applications are no УПД.
    if (type.contains(QStringLiteral("Договор")) || type.contains(QStringLiteral("Заявка УОТ")))
        return;
    OpenOutgoingDocument(true);
}

// With modal set, the call returns after the window is closed; otherwise it returns at once and
// the list stays usable beside it. False means that no window was opened.
bool EdoPage::OpenOutgoingDocument(bool modal)
{
    TEDO_OutForm *form = EDO_OutForm;
    if (!m_suz || !form)
        return false;
    const StringGrid *grid = m_suz->Results().sgZakaz;
    const int row = grid->Row();
    const QString id = row >= 1 ? grid->Cells(9, row).trimmed() : QString();
    // An empty id would open a new document of the main window, a mode word another mode.
    if (id.isEmpty() || id == kModeWB || id == kModeOZ || id == kModeDM || id == kModeVikupWB || id == kModeOzOk
        || id == kModeOzNull)
        return false;
    if (EdoDocCodes)
        EdoDocCodes->clear();
    // A document left open beside the list gives way: the window shows one document at a time.
    if (form->isVisible())
        form->reject();
    // Set before the window is shown. sbSignOUTClick takes a text that is not a mode word as an
    // uploaded document and signs it without building a new one; the status set next stops signing
    // unless it is empty or "Черновик".
    form->edEDO_id->setText(id);
    // The list's status tells whether the document was sent, whichever button opens it.
    form->edEdoStatus->setText(grid->Cells(6, row));
    if (modal) {
        form->exec();
    } else {
        form->setModal(false);
        form->show();
        form->raise();
        form->activateWindow();
    }
    return true;
}
