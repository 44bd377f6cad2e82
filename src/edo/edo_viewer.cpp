// The EDO document viewer.
#include "edo/edo_viewer.h"

#include "connection/national_system.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/edo_calls.h"
#include "edo/core/edo_view_files.h"
#include "edo/core/edo_view_reader.h"
#include "edo/edo_accept.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/colors.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Marks the quantity and code-count cells of goods lines that have marking codes. sgEDODrawCell
// applies it last, so it covers the highlight of the current row too.
const QColor kViewerCodesGreen(192, 220, 192);

// A party field that reads like a label: no frame, the button face behind it.
QLineEdit *ViewerPartyField(QLineEdit *&member, const char *name, QWidget *parent)
{
    Make(member, name, parent);
    member->setReadOnly(true);
    member->setFrame(false);
    // A read-only line edit still paints its background from the Base role, so that role takes the
    // button colour. The palette is copied, changed and set back, because palette() gives no way
    // to change the widget's own one.
    QPalette palette = member->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    member->setPalette(palette);
    return member;
}

void ShowViewerField(QLineEdit *field, const std::optional<QString> &text)
{
    // A value the document lacks empties the field, so the text of the document shown before can't
    // stay in it.
    field->setText(text.value_or(QString()));
    // setText leaves the cursor at the end, which would scroll a long name or address to its tail.
    // Position 0 shows its beginning.
    field->setCursorPosition(0);
}

// A group of the bottom bar: its controls side by side, no room taken while hidden.
QWidget *ViewerGroup(QWidget *&member, const char *name, QWidget *parent, std::initializer_list<QWidget *> controls)
{
    Make(member, name, parent);
    auto *line = new QHBoxLayout(member);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : controls) {
        // The controls were made as children of the dialog. As children of the group they are
        // hidden and shown with it by one setVisible.
        control->setParent(member);
        line->addWidget(control);
    }
    return member;
}

// Turns a fetch that gave no usable document into the text for lbFailEDO. FormShow calls it only
// when the result isn't ok, which is why status 200 here means that an answer came but held no
// document. Any other status is quoted: 404 ends the text with "(404)".
QString ViewerFetchFailure(const EdoContentResult &result)
{
    if (result.status == 0)
        return QStringLiteral("Не удалось получить документ: сервер ЭДО лайт не ответил");
    if (result.status == 200)
        return QStringLiteral("Не удалось получить документ: сервер ЭДО лайт вернул пустой документ");
    return QStringLiteral("Не удалось получить документ (") + QString::number(result.status) + u')';
}

} // namespace

// Builds the window once; it is then reused for one document after another. A document comes in
// through ReadEDOString or ReadEDOFile, or FormShow fetches it when edEDO_id holds an id. All
// three keep the text in m_text and run ParseXML, which fills the fields and the grid, while
// m_failure carries the reason when that fails and governs signing and the code check.
Tfrm_EDO::Tfrm_EDO(PageContext &context, QWidget *parent) : ActivatedDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frm_EDO"));
    setWindowTitle(QStringLiteral("Просмотр документа"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    // These three fields are never shown. They carry the document's id, file id and type between
    // the opener, the reading methods and the button handlers.
    Make(edEDO_id, "edEDO_id", this);
    edEDO_id->hide();
    Make(edFileEDO, "edFileEDO", this);
    edFileEDO->hide();
    Make(edTipEdo, "edTipEdo", this);
    edTipEdo->hide();

    Make(pNameSF, "pNameSF", this);
    QFont title = pNameSF->font();
    title.setBold(true);
    title.setPixelSize(16);
    pNameSF->setFont(title);
    QPalette maroon = pNameSF->palette();
    maroon.setColor(QPalette::WindowText, colors::kMaroon);
    pNameSF->setPalette(maroon);
    layout->addWidget(pNameSF);

    auto *parties = new QGridLayout;
    // Each party line takes two grid columns, the caption in col and the field in col + 1. The
    // seller so fills columns 0 and 1, the buyer 2 and 3.
    const auto addParty = [&](int row, int col, const QString &caption, QLineEdit *&member, const char *name) {
        parties->addWidget(new QLabel(caption, this), row, col);
        parties->addWidget(ViewerPartyField(member, name, this), row, col + 1);
    };
    addParty(0, 0, QStringLiteral("Продавец: "), edSeller, "edSeller");
    addParty(1, 0, QStringLiteral("ИНН/КПП: "), edSellerINN, "edSellerINN");
    addParty(2, 0, QStringLiteral("Адрес: "), edSellerAdres, "edSellerAdres");
    addParty(0, 2, QStringLiteral("Покупатель: "), edClient, "edClient");
    addParty(1, 2, QStringLiteral("ИНН/КПП: "), edClientINN, "edClientINN");
    addParty(2, 2, QStringLiteral("Адрес: "), edClientAdres, "edClientAdres");
    // Only the field columns take the spare width; the captions keep their own.
    parties->setColumnStretch(1, 1);
    parties->setColumnStretch(3, 1);
    layout->addLayout(parties);

    auto *goodsLine = new QHBoxLayout;
    goodsLine->addWidget(new QLabel(QStringLiteral("  Информация о товарах"), this));
    Make(pOKV, "pOKV", this);
    goodsLine->addWidget(pOKV, 1);
    layout->addLayout(goodsLine);

    Make(sgEDO, "sgEDO", this);
    sgEDO->SetEditable(false);
    sgEDO->SetDefaultRowHeight(20);
    sgEDO->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The look is worked out at each painting from the grid's present state, so nothing has to be
    // updated per cell when the row or the table changes.
    sgEDO->setItemDelegate(new CellLookDelegate(sgEDO, [this](int col, int row) { return sgEDODrawCell(col, row); }));
    // The current row is drawn in the highlight: a move repaints the rows it left and reached.
    connect(sgEDO, &StringGrid::cellSelected, sgEDO->viewport(), [this] { sgEDO->viewport()->update(); });
    layout->addWidget(sgEDO, 1);
    ClearGoods();

    Make(lbItogEDO, "lbItogEDO", this);
    layout->addWidget(lbItogEDO);
    Make(lbFailEDO, "lbFailEDO", this);
    QPalette red = lbFailEDO->palette();
    red.setColor(QPalette::WindowText, colors::kRed);
    lbFailEDO->setPalette(red);
    lbFailEDO->hide();
    layout->addWidget(lbFailEDO);

    SpeedButton3 = Button("SpeedButton3", QStringLiteral("Подписать"), this);
    sbRejectEDO = Button("sbRejectEDO", QStringLiteral("Отклонить"), this);
    sbRejectEDO->setEnabled(false);
    sbSkanEDO = Button("sbSkanEDO", QStringLiteral("Сверка кодов"), this);
    cbVidEDO = Combo("cbVidEDO", this);
    // The order is relied on: sbSkanEDOClick takes index 1 as "the current goods line only".
    cbVidEDO->addItems({QStringLiteral("Документ"), QStringLiteral("Позиция")});
    sbViewPDF = Button("sbViewPDF", QStringLiteral("Просмотреть"), this);
    sbSaveDoc = Button("sbSaveDoc", QStringLiteral("Сохранить"), this);
    cbType = Combo("cbType", this);
    // The order is relied on: sbSaveDocClick takes index 1 as pdf, 2 as zip and everything else as
    // xml.
    cbType->addItems({QStringLiteral("xml"), QStringLiteral("pdf"), QStringLiteral("zip")});
    SpeedButton1 = Button("SpeedButton1", QStringLiteral("Закрыть"), this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(ViewerGroup(pnSignEDO, "pnSignEDO", this, {SpeedButton3, sbRejectEDO}));
    bar->addWidget(ViewerGroup(pnSkanEDO, "pnSkanEDO", this, {sbSkanEDO, cbVidEDO}));
    bar->addWidget(ViewerGroup(pnViewEDO, "pnViewEDO", this, {sbViewPDF, sbSaveDoc, cbType}));
    bar->addWidget(ViewerGroup(pnCloseEDO, "pnCloseEDO", this, {SpeedButton1}));
    bar->addStretch(1);
    layout->addLayout(bar);

    connect(SpeedButton3, &QPushButton::clicked, this, &Tfrm_EDO::SpeedButton3Click);
    connect(sbSkanEDO, &QPushButton::clicked, this, &Tfrm_EDO::sbSkanEDOClick);
    connect(sbViewPDF, &QPushButton::clicked, this, &Tfrm_EDO::sbViewPDFClick);
    connect(sbSaveDoc, &QPushButton::clicked, this, &Tfrm_EDO::sbSaveDocClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_EDO::SpeedButton1Click);
}

// Tells the caller nothing of a fault: the reason waits in m_failure until FormShow puts it into
// lbFailEDO. That holds only while edEDO_id is empty, since with an id there FormShow drops this
// document and fetches its own.
void Tfrm_EDO::ReadEDOString(const QString &text)
{
    m_text = text;
    const std::optional<edo::EdoViewFault> fault = ParseXML();
    m_failure = fault ? edo::EdoUnreadDocumentText(QString(), *fault) : QString();
}

bool Tfrm_EDO::ReadEDOFile(const QString &fileName)
{
    // Emptied before the file is opened, so that after a failed opening EdoDocText doesn't return
    // the previous document.
    m_text.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("Не удалось открыть файл ") + fileName);
        return false;
    }
    m_text = edo::DecodeEdoDocument(file.readAll());
    const std::optional<edo::EdoViewFault> fault = ParseXML();
    m_failure = fault ? edo::EdoUnreadFileText(fileName, *fault) : QString();
    if (fault) {
        // Told at once, as the caller gets false and may not show the window at all. m_failure
        // keeps the same text for the case that it does.
        ShowMessage(m_failure);
        return false;
    }
    return true;
}

// Must come before the document is read: it sets the title to the kind alone, and ShowDocument
// then adds number and date. Called afterwards, it would wipe them from the title.
void Tfrm_EDO::SetTitleKind(const QString &kind)
{
    m_titleKind = kind;
    pNameSF->setText(kind);
}

// FormShow hides this group when there is no id but never shows it again, so the opener has to set
// it for each document.
void Tfrm_EDO::SetSignGroupVisible(bool visible)
{
    pnSignEDO->setVisible(visible);
}

// Checks the whole text first and reads it only when no fault is found. The caller turns a
// returned fault into its own wording, since a file is named differently from a document with an
// id.
std::optional<edo::EdoViewFault> Tfrm_EDO::ParseXML()
{
    // What didn't read whole isn't shown in part: a cut line would read as a goods line.
    if (std::optional<edo::EdoViewFault> fault = edo::FindEdoViewFault(m_text)) {
        ShowNoDocument();
        return fault;
    }
    // ShowTotals later adds up the numbers from the grid's cells with this same separator. The two
    // must agree, or the sums would misread the fractions.
    edo::EdoViewDocument doc = edo::ReadEdoView(m_text, SystemDecimalSeparator());
    ShowDocument(doc);
    return std::nullopt;
}

void Tfrm_EDO::ShowNoDocument()
{
    // A document with nothing in it goes the usual way, so every party field, the currency and the
    // goods are emptied by the same code that fills them.
    edo::EdoViewDocument none;
    ShowDocument(none);
    // ShowDocument writes the file id only when the document has one, so the old id has to be
    // cleared here.
    edFileEDO->clear();
}

// Fills the window from a document already read. The goods table is moved into the grid, so the
// caller must not use doc.goods afterwards. The grid has to be filled before the columns are
// fitted and the totals made, as both work from its cells.
void Tfrm_EDO::ShowDocument(edo::EdoViewDocument &doc)
{
    if (doc.fileId)
        edFileEDO->setText(*doc.fileId);
    // A document that doesn't name its kind keeps the one set by the opener through SetTitleKind.
    if (doc.kind)
        m_titleKind = *doc.kind;
    // Each document shows only its own parties and header: nothing stays of the one before.
    pNameSF->setText(m_titleKind + doc.numberDate.value_or(QString()));
    pOKV->setText(doc.currency.value_or(QString()));
    // Stands in for a missing seller or buyer. The references below may point to it, so it has to
    // live as long as they do.
    const edo::EdoViewParty none;
    const edo::EdoViewParty &seller = doc.seller ? *doc.seller : none;
    const edo::EdoViewParty &buyer = doc.buyer ? *doc.buyer : none;
    ShowViewerField(edSeller, seller.name);
    ShowViewerField(edSellerINN, seller.innKpp);
    ShowViewerField(edSellerAdres, seller.address);
    ShowViewerField(edClient, buyer.name);
    ShowViewerField(edClientINN, buyer.innKpp);
    ShowViewerField(edClientAdres, buyer.address);

    sgEDO->SetTable(std::move(doc.goods));
    sgEDO->SetFixedCols(1);
    // Without goods lines only row 0 is there, and it isn't fixed. sgEDODrawCell relies on this to
    // know whether row 0 is a title row.
    sgEDO->SetFixedRows(sgEDO->RowCount() > 1 ? 1 : 0);
    sgEDO->SetGridLineWidth(1);
    FitGoodsColumns();
    if (sgEDO->RowCount() > 1)
        sgEDO->SetRow(1);
    // The codes are added to those already in the list, so reading two documents in a row leaves
    // the codes of both unless the list is emptied in between. Without a list the document is
    // shown all the same.
    if (EdoDocCodes)
        EdoDocCodes->append(doc.codes);
    ShowTotals();
}

// Leaves one empty row with every column hidden. The totals aren't touched, so a caller that needs
// them to match calls ShowTotals afterwards.
void Tfrm_EDO::ClearGoods()
{
    StringTable empty(edo::kViewColumnCount, 1);
    sgEDO->SetTable(std::move(empty));
    sgEDO->SetFixedRows(0);
    sgEDO->SetFixedCols(1);
    sgEDO->SetGridLineWidth(1);
    for (int col = 0; col < edo::kViewColumnCount; ++col)
        sgEDO->SetColWidths(col, -1);
}

// Each column as wide as its widest goods text; a column no goods line fills is hidden with
// its title (the unit column is never filled), the others get their titles and fit again.
void Tfrm_EDO::FitGoodsColumns()
{
    // With a grid line of 1 this is 5 pixels. A column whose widest text is 4 gives 9 and is
    // hidden, one of 5 gives 10 and stays; an empty column gives 5.
    const int extra = sgEDO->GridLineWidth() + 4;
    for (int col = 0; col < edo::kViewColumnCount; ++col) {
        int widest = 0;
        // Starts below the title row: a title counted here would keep an empty column on show.
        for (int row = 1; row < sgEDO->RowCount(); ++row)
            widest = qMax(widest, sgEDO->TextWidth(sgEDO->Cells(col, row)));
        if (widest + extra < 10) {
            sgEDO->SetCells(col, 0, QString());
            sgEDO->SetColWidths(col, -1);
            continue;
        }
        const QString title = edo::EdoViewTitle(col);
        sgEDO->SetCells(col, 0, title);
        // The title counts only now that the column stays. A title of 60 pixels over texts of 42
        // gives a width of 65.
        sgEDO->SetColWidths(col, qMax(widest, sgEDO->TextWidth(title)) + extra);
    }
}

// Sums what the grid holds now rather than a document, so it also suits FormShow, where the goods
// may have been read earlier or just cleared. The code check group appears only when some line has
// codes.
void Tfrm_EDO::ShowTotals()
{
    const edo::EdoViewTotals totals = edo::SumEdoView(sgEDO->Table(), SystemDecimalSeparator());
    lbItogEDO->setText(edo::EdoViewTotalsText(totals, QLocale()));
    pnSkanEDO->setVisible(totals.anyCodes);
}

// The rules run from weak to strong, and a later one overrides the colours of an earlier one:
// fixed or ordinary cell, then the current row, then the cells with codes. In a current row with
// codes the quantity and the code count are therefore green with black text while the other cells
// right of column 0 are highlighted.
GridCellLook Tfrm_EDO::sgEDODrawCell(int col, int row) const
{
    const QPalette palette = sgEDO->palette();
    const bool fixed = row < sgEDO->FixedRows() || col < sgEDO->FixedCols();
    GridCellLook look{palette.color(fixed ? QPalette::Button : QPalette::Base),
                      palette.color(fixed ? QPalette::ButtonText : QPalette::Text),
                      col == edo::kViewName ? Qt::AlignLeft : Qt::AlignRight, 2};
    // Title cells return here, so neither the highlight nor the green can reach them.
    if (row == 0 && sgEDO->FixedRows() > 0) {
        look.text = colors::kNavy;
        look.alignment = Qt::AlignHCenter;
        return look;
    }
    // Column 0 is fixed and keeps the button face even in the current row.
    if (col >= 1 && row == sgEDO->Row()) {
        look.background = palette.color(QPalette::Highlight);
        look.text = Qt::white;
    }
    if ((col == edo::kViewQuantity || col == edo::kViewCodes)
        && edo::EdoViewRowHasCodes(sgEDO->Cells(edo::kViewCodes, row))) {
        look.background = kViewerCodesGreen;
        look.text = Qt::black;
    }
    return look;
}

void Tfrm_EDO::FormShow()
{
    // Opened over the main window, as large as it.
    if (QWidget *main = m_ctx.Window(); main && main != this)
        setGeometry(main->geometry());
    const QString id = edEDO_id->text();
    // With an id the document is fetched anew. Without one, what ReadEDOString or ReadEDOFile left
    // in the window and in m_failure is shown as it is.
    if (!id.isEmpty()) {
        // Cleared before the request: when no document comes, ParseXML doesn't run and nothing
        // else would remove the former parties.
        for (QLineEdit *field : {edSeller, edSellerINN, edSellerAdres, edClient, edClientINN, edClientAdres})
            field->clear();
        edFileEDO->clear();
        // Nor does the currency of the document shown before stay when this one doesn't come.
        pOKV->clear();
        ClearGoods();
        m_failure.clear();
        EdoContentResult content;
        if (IsEdoDocumentId(id)) {
            HourglassScope busy;
            content = GetIncomingContent_EDO(id);
        } else {
            // Never asked for: not the service's silence.
            m_failure = EdoIdRefusal(id);
        }
        if (content.ok) {
            m_text = edo::DecodeEdoDocument(content.bytes);
            if (const std::optional<edo::EdoViewFault> fault = ParseXML())
                m_failure = edo::EdoUnreadDocumentText(id, *fault);
        } else if (m_failure.isEmpty()) {
            // An empty document would read as one without goods: say why there is none.
            m_failure = ViewerFetchFailure(content);
        }
        pnViewEDO->show();
    } else {
        // Signing, viewing and downloading all work by the EDO lite id, which a document read from
        // elsewhere doesn't have.
        pnSignEDO->hide();
        pnViewEDO->hide();
    }
    lbFailEDO->setText(m_failure);
    lbFailEDO->setVisible(!m_failure.isEmpty());
    // Only a document shown whole is offered for signing, and has totals to show.
    SpeedButton3->setEnabled(m_failure.isEmpty());
    lbItogEDO->setVisible(m_failure.isEmpty());
    // Needed again here, because after a failed fetch the goods were cleared without new totals,
    // and the code check group would still follow the former document.
    ShowTotals();
}

void Tfrm_EDO::FormActivate()
{
    ClearNationalSystemError();
}

void Tfrm_EDO::SpeedButton3Click()
{
    // FormShow already disables the button in this case, but the slot is public and can be called
    // without it.
    if (!m_failure.isEmpty()) {
        ShowMessage(m_failure + QStringLiteral(". Подписать его нельзя"));
        return;
    }
    AcceptIncomingDocument(m_ctx, edEDO_id->text(), edTipEdo->text());
}

void Tfrm_EDO::sbSkanEDOClick()
{
    if (!EdoDocCodes)
        return;
    // A document not shown has no codes to miss: say why it isn't there.
    if (!m_failure.isEmpty()) {
        ShowMessage(m_failure);
        return;
    }
    // An empty line number stands for the whole document. With "Позиция" chosen it is the number
    // cell of the current row, so the row selected in the grid decides which codes are compared.
    const QString lineNo = cbVidEDO->currentIndex() == 1 ? sgEDO->Cells(edo::kViewNo, sgEDO->Row()) : QString();
    if (!EdoCodesToCodeTable(m_ctx, *EdoDocCodes, lineNo))
        return;
    // Reached only when the codes were taken over. Otherwise both windows stay open and the user
    // can choose again.
    close();
    CloseNationalSystemWindow();
}

void Tfrm_EDO::sbViewPDFClick()
{
    const QString id = edEDO_id->text();
    // The buttons of this window always ask for an incoming document. For an outgoing one the
    // caller uses ViewPDF_EDO itself with false.
    ViewPDF_EDO(id, true);
    // The service counts a viewed document as received: the event follows silently.
    GetEventID_EDO(id, edTipEdo->text(), false);
}

void Tfrm_EDO::sbSaveDocClick()
{
    const QString id = edEDO_id->text();
    switch (cbType->currentIndex()) {
    case 1: SavePDF_EDO(id, true); break;
    case 2: SaveZIP_EDO(id, true); break;
    default: SaveXML_EDO(id, true); break;
    }
}

void Tfrm_EDO::SpeedButton1Click()
{
    close();
}

void Tfrm_EDO::ViewPDF_EDO(const QString &id, bool incoming)
{
    // Declared outside the block so that the hourglass ends with the request and isn't still on
    // while a message is shown or the file opens.
    EdoContentResult print;
    {
        HourglassScope busy;
        print = GetDocumentPrint_EDO(id, incoming);
    }
    // No printed form: nothing to show, and nothing to say.
    if (!print.ok)
        return;
    // The system's viewer opens files, not bytes in memory, so the print is first written to disk.
    // This path serves both directions.
    const EdoPdfFile file = SaveOutgoingPdf(id, print.bytes);
    if (!file.ok) {
        ShowMessage(file.message);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.path));
}

void Tfrm_EDO::SavePDF_EDO(const QString &id, bool incoming)
{
    SaveDownload(edo::EdoDownload::Pdf, id, incoming);
}

void Tfrm_EDO::SaveXML_EDO(const QString &id, bool incoming)
{
    SaveDownload(edo::EdoDownload::Xml, id, incoming);
}

void Tfrm_EDO::SaveZIP_EDO(const QString &id, bool incoming)
{
    SaveDownload(edo::EdoDownload::Zip, id, incoming);
}

// The common way of the three downloads: check the id, ask for the file name, fetch, write. The
// name is asked before the request, so cancelling the dialog costs no download, and each step that
// fails ends with its own message.
void Tfrm_EDO::SaveDownload(edo::EdoDownload kind, const QString &id, bool incoming)
{
    // The id goes into the request's path: only the service's own form is asked for.
    if (!IsEdoDocumentId(id)) {
        ShowMessage(EdoIdRefusal(id));
        return;
    }
    const edo::EdoDownloadTexts &texts = edo::DownloadTexts(kind);
    const QString chosen = CurrentDialogs().SaveFile(texts.title, QString(), texts.filter,
                                                     edo::OfferedDownloadName(id, edEDO_id->text(), edFileEDO->text()));
    if (chosen.isEmpty())
        return;
    EdoContentResult download;
    {
        HourglassScope busy;
        switch (kind) {
        case edo::EdoDownload::Pdf: download = GetDocumentPrint_EDO(id, incoming); break;
        case edo::EdoDownload::Xml: download = GetDocumentContent_EDO(id, incoming); break;
        case edo::EdoDownload::Zip: download = GetDocumentArchive_EDO(id, incoming); break;
        }
    }
    if (!download.ok) {
        ShowMessage(texts.notDownloaded);
        return;
    }
    // The path written can differ from the one chosen, which is why the closing message names this
    // one.
    const QString path = edo::WithDownloadExtension(chosen, texts.extension);
    if (!edo::WriteDownload(path, download.bytes)) {
        ShowMessage(texts.notWritten);
        return;
    }
    ShowMessage(texts.saved + path);
}
