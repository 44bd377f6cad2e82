// "Информация о документе": the window, its layout and its rendering.
#include "info/doc_info_form.h"
#include "widgets/colors.h"

#include "connection/national_system.h"
#include "core/shared_state.h"
#include "info/core/doc_info_texts.h"
#include "pages/page_context.h"
#include "widgets/cell_look.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using ui::Make;

namespace {

using colors::kGreen;
using colors::kMaroon;
using colors::kNavy;
using colors::kRed;
// Starting heights: FormActivate puts them back before each rendering, and ApplyView then sets the
// heights the document's view asks for.
constexpr int kHeaderHeight = 168;
constexpr int kKktHeight = 76;
const QString kKituCaption = QStringLiteral("Серийный код транспортной упаковки (КИТУ):");
const QString kSaveCaption = QStringLiteral("Перенести в главную таблицу");
const QString kNotJson = QStringLiteral("Ответ сервера не является документом JSON");

// Starts from the widget's own font, so family and size stay unless a pixel size above 0 is given.
QFont BoldFont(const QWidget *w, int pixels = 0)
{
    QFont font = w->font();
    font.setBold(true);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

// Changes one colour role in a copy of the widget's palette, so colours set earlier for other
// roles stay.
void Paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

// An edit that reads as a label: no frame, the window's colour, bold in the given colour.
void LabelLike(QLineEdit *edit, const QColor &colour)
{
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFont(BoldFont(edit));
    QPalette palette = edit->palette();
    // A line edit fills its field with the Base colour, so Base takes the window's colour to make
    // the field blend in.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

// A panel of the bottom row holding one control.
QWidget *Holder(QWidget *&panel, const char *name, QWidget *parent)
{
    // The panel is stored in the caller's member through the reference. BuildUi later adds the
    // control through panel->layout(), so the line layout has to be in place by then.
    panel = ui::Panel(name, parent);
    auto *line = ui::Line(panel);
    line->setContentsMargins(2, 0, 2, 0);
    return panel;
}

} // namespace

// Only builds the widgets. The content comes with each activation, when FormActivate renders the
// text found in reDoc.
TfrmDoc_info::TfrmDoc_info(PageContext &context, QWidget *parent) : ActivatedDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmDoc_info"));
    setWindowTitle(QStringLiteral("Информация о документе"));
    setModal(true);
    resize(1000, 640);
    BuildUi();
}

// Creates the widgets once and stacks them from top to bottom: header, cash-register panel, code
// grid, JSON view, buttons. The grid and the JSON view have the same stretch and take turns in the
// same space, switched by ShowRaw. Panels that depend on the kind of document start hidden, and
// ApplyView shows those it needs.
void TfrmDoc_info::BuildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: the kind, number and status on the left, the JSON switch on the right, the package code below.
    pShapka = ui::Panel("pShapka", this);
    pShapka->setFixedHeight(kHeaderHeight);
    auto *header = new QVBoxLayout(pShapka);
    header->setContentsMargins(8, 6, 8, 4);
    header->setSpacing(4);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    Make(Label1, "Label1", pShapka);
    Label1->setFont(BoldFont(Label1, 16));
    Paint(Label1, QPalette::WindowText, kMaroon);
    texts->addWidget(Label1);
    auto *number = new QHBoxLayout;
    Make(Label2, "Label2", QStringLiteral("Номер: "), pShapka);
    Label2->setFont(BoldFont(Label2));
    Paint(Label2, QPalette::WindowText, kNavy);
    Make(Edit1, "Edit1", pShapka);
    LabelLike(Edit1, kNavy);
    number->addWidget(Label2);
    number->addWidget(Edit1, 1);
    texts->addLayout(number);
    Make(Label4, "Label4", pShapka);
    Label4->setFont(BoldFont(Label4));
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(Label4);
    Make(Label5, "Label5", pShapka);
    Label5->setFont(BoldFont(Label5));
    Paint(Label5, QPalette::WindowText, kRed);
    Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(Label5);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    Panel7 = ui::Panel("Panel7", pShapka);
    auto *switcher = new QVBoxLayout(Panel7);
    switcher->setContentsMargins(0, 0, 0, 0);
    SpeedButton2 =
        ui::Tool("SpeedButton2", QStringLiteral("JSON"), Panel7, QStringLiteral("Таблица кодов / JSON документа"));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setMinimumSize(60, 40);
    switcher->addWidget(SpeedButton2);
    switcher->addStretch(1);
    top->addWidget(Panel7, 0, Qt::AlignTop);
    header->addLayout(top, 1);
    Panel5 = ui::Panel("Panel5", pShapka);
    auto *kitu = ui::Line(Panel5);
    Make(Label6, "Label6", kKituCaption, Panel5);
    Make(edKITU, "edKITU", Panel5);
    LabelLike(edKITU, kMaroon);
    kitu->addWidget(Label6);
    kitu->addWidget(edKITU, 1);
    Panel5->hide();
    header->addWidget(Panel5);
    layout->addWidget(pShapka);

    pKKT = ui::Panel("pKKT", this);
    pKKT->setFixedHeight(kKktHeight);
    auto *kkt = new QVBoxLayout(pKKT);
    kkt->setContentsMargins(4, 0, 4, 2);
    Make(mKKT, "mKKT", pKKT);
    mKKT->setReadOnly(true);
    mKKT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kkt->addWidget(mKKT);
    pKKT->hide();
    layout->addWidget(pKKT);

    Make(sgKode, "sgKode", this);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(13);
    sgKode->setFont(courier);
    sgKode->SetDefaultRowHeight(18);
    sgKode->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The delegate asks sgKodeDrawCell for the look of a cell while painting, so colours follow
    // the current row without being stored per cell.
    sgKode->setItemDelegate(
        new CellLookDelegate(sgKode, [this](int col, int row) { return sgKodeDrawCell(col, row); }));
    // The current row is drawn in the highlight: a move repaints the rows it left and reached.
    connect(sgKode, &StringGrid::cellSelected, sgKode->viewport(), [this] { sgKode->viewport()->update(); });
    layout->addWidget(sgKode, 1);

    Make(reDoc, "reDoc", this);
    reDoc->setReadOnly(true);
    reDoc->setLineWrapMode(QPlainTextEdit::NoWrap);
    reDoc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reDoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reDoc->hide();
    layout->addWidget(reDoc, 1);
    Make(pmDoc, "pmDoc", reDoc);
    SelectAll1 = ui::MenuItem("SelectAll1", QStringLiteral("Выделить все"), pmDoc);
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Copy1 = ui::MenuItem("Copy1", QStringLiteral("Копировать"), pmDoc);
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    FileSaveAs1 = ui::MenuItem("FileSaveAs1", QStringLiteral("Сохранить"), pmDoc);
    for (QAction *a : {SelectAll1, Copy1, FileSaveAs1}) {
        // Adding the actions to reDoc makes their shortcuts work without the menu being open, and
        // the widget context limits them to reDoc's focus: Ctrl+C in the code grid does not copy
        // the JSON.
        a->setShortcutContext(Qt::WidgetShortcut);
        reDoc->addAction(a);
    }
    connect(SelectAll1, &QAction::triggered, reDoc, &QPlainTextEdit::selectAll);
    connect(Copy1, &QAction::triggered, reDoc, &QPlainTextEdit::copy);
    connect(FileSaveAs1, &QAction::triggered, this, &TfrmDoc_info::FileSaveAs1Execute);
    // Replaces the editor's built-in menu with pmDoc. For a scrolling widget the signal gives the
    // point in viewport coordinates, hence the mapping through viewport().
    reDoc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reDoc, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmDoc->popup(reDoc->viewport()->mapToGlobal(at)); });

    Panel2 = ui::Panel("Panel2", this);
    Panel2->setFixedHeight(49);
    auto *bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(6, 4, 6, 4);
    sbSave = ui::Button("sbSave", kSaveCaption, Panel2);
    bottom->addWidget(sbSave);
    Holder(pSign, "pSign", Panel2);
    SpeedButton3 = ui::Button("SpeedButton3", QStringLiteral("Принять поставку"), pSign);
    pSign->layout()->addWidget(SpeedButton3);
    bottom->addWidget(pSign);
    Holder(pKode, "pKode", Panel2);
    Make(rb1, "rb1", QStringLiteral("Новые коды  "), pKode);
    Make(rb2, "rb2", QStringLiteral("Старые коды  "), pKode);
    rb1->setChecked(true);
    pKode->layout()->addWidget(rb1);
    pKode->layout()->addWidget(rb2);
    bottom->addWidget(pKode);
    Holder(pVozvrat, "pVozvrat", Panel2);
    sbReturn = ui::Button("sbReturn", QStringLiteral("Отменить вывод"), pVozvrat);
    pVozvrat->layout()->addWidget(sbReturn);
    bottom->addWidget(pVozvrat);
    bottom->addStretch(1);
    Holder(pClose, "pClose", Panel2);
    SpeedButton1 = ui::Button("SpeedButton1", QStringLiteral("Закрыть окно"), pClose);
    pClose->layout()->addWidget(SpeedButton1);
    bottom->addWidget(pClose);
    for (QWidget *w : {pSign, pKode, pVozvrat})
        w->hide();
    // Push buttons in a dialog are auto-default, so Enter could press one of them and, say, move
    // the codes or send a document; with this off Enter presses none.
    for (QPushButton *b : {sbSave, SpeedButton3, sbReturn, SpeedButton1})
        b->setAutoDefault(false);
    layout->addWidget(Panel2);

    // What the rendering leaves for the actions: never shown.
    for (auto [member, name] :
         std::initializer_list<std::pair<QLabel **, const char *>>{{&lbStatus, "lbStatus"},
                                                                   {&lbNameDoc, "lbNameDoc"},
                                                                   {&lbNumberDok, "lbNumberDok"},
                                                                   {&lbIdTax, "lbIdTax"},
                                                                   {&lbNameTax, "lbNameTax"},
                                                                   {&lbIdSender, "lbIdSender"},
                                                                   {&lbNameSender, "lbNameSender"},
                                                                   {&lbIdRes, "lbIdRes"},
                                                                   {&lbNameRes, "lbNameRes"},
                                                                   {&lbDocN, "lbDocN"},
                                                                   {&lbDocDate, "lbDocDate"},
                                                                   {&lbTransDate, "lbTransDate"}}) {
        // Make fills the form's member through the pointer. The labels serve as plain text
        // storage: ApplyView writes them, and sbSaveClick, SpeedButton3Click and sbReturnClick
        // read them back, so a value must be stored exactly as it is to be sent.
        Make(*member, name, this);
        (*member)->hide();
    }

    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmDoc_info::SpeedButton2Click);
    // clicked comes from the user alone, not from setChecked, so ApplyView can reset the choice
    // without moving the focus to the grid.
    connect(rb1, &QRadioButton::clicked, this, &TfrmDoc_info::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmDoc_info::rb2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmDoc_info::SpeedButton1Click);
    connect(sbSave, &QPushButton::clicked, this, &TfrmDoc_info::sbSaveClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmDoc_info::SpeedButton3Click);
    connect(sbReturn, &QPushButton::clicked, this, &TfrmDoc_info::sbReturnClick);
}

// Leaves one blank row and the present number of columns. The fixed rows and columns go first, so
// they never outnumber the rows of the smaller table that replaces the old one.
void TfrmDoc_info::ClearDocGrid()
{
    sgKode->SetFixedRows(0);
    sgKode->SetFixedCols(0);
    sgKode->SetTable(StringTable(sgKode->ColCount(), 1));
    sgKode->SetGridLineWidth(0);
}

// Fits the column to its text, then gives width -1 to one that comes out narrower than 22: 21
// becomes -1, 22 stays. A negative width marks a column to be left alone, here and at the end of
// ApplyView.
void TfrmDoc_info::AutoSizeDocColumn(int column)
{
    sgKode->FitColumnToText(column, 20);
    const int width = sgKode->ColWidths(column);
    if (width >= 0 && width < 22)
        sgKode->SetColWidths(column, -1);
}

// Shows exactly one of the two views. Neither loses its content, so switching back and forth needs
// no new rendering.
void TfrmDoc_info::ShowRaw(bool raw)
{
    sgKode->setVisible(!raw);
    reDoc->setVisible(raw);
}

// Renders the document anew on each activation. The caller's reply text must already be in reDoc:
// it is the input of RenderDocInfo and is not cleared here. Everything the previous document may
// have changed is reset first, because ApplyView returns early for a text that is not JSON and
// then leaves the panels, Label5 and the grid as it found them.
void TfrmDoc_info::FormActivate()
{
    pSign->hide();
    pKode->hide();
    pVozvrat->hide();
    // Covers the national system window when there is one; otherwise the dialog keeps its own
    // place and size.
    if (HasNationalSystemWindow()) {
        const QRect place = NationalSystemWindowPlace();
        move(place.topLeft());
        resize(place.size());
    }

    ClearDocGrid();
    mKKT->clear();
    ShowRaw(false);
    sbSave->setEnabled(true);
    sbSave->show();
    sbSave->setText(kSaveCaption);
    Panel5->hide();
    pKKT->hide();
    Label5->clear();
    pShapka->setFixedHeight(kHeaderHeight);
    pKKT->setFixedHeight(kKktHeight);
    Label6->setText(kKituCaption);

    // The rendering gets the product group and the participant's INN as values, so it needs
    // neither the shared state nor this window.
    info::DocInfoContext context;
    context.productGroup = ProductGroup;
    context.participantInn = m_ctx.Inn();
    info::DocInfoView view = info::RenderDocInfo(reDoc->toPlainText(), context);
    ApplyView(view);
}

// Copies a rendered view into the widgets. The view is not const because its grid is moved out, so
// view.grid must not be read after SetTable. The order matters at the end: table, fixed cells,
// current cell, choice of view, and column widths last.
void TfrmDoc_info::ApplyView(info::DocInfoView &view)
{
    if (view.notJson) {
        // Whatever the caller put in is shown as it came; nothing is left for the actions to act on.
        for (QLabel *l : {lbStatus, lbNameDoc, lbNumberDok, Label1})
            l->clear();
        Edit1->clear();
        Label4->setText(kNotJson);
        Paint(Label4, QPalette::WindowText, kRed);
        ShowRaw(true);
        // With the type and number cleared there is nothing to move, so the button is switched
        // off; the sign, choice and return panels were already hidden by FormActivate.
        sbSave->setEnabled(false);
        return;
    }

    lbNumberDok->setText(view.number);
    lbNameDoc->setText(view.typeCode);
    lbStatus->setText(view.status);
    Label1->setText(view.label1);
    Edit1->setText(view.edit1);
    // setText leaves the cursor at the end, which would scroll a long number to its tail; position
    // 0 shows its beginning. The same goes for edKITU below.
    Edit1->setCursorPosition(0);
    Label4->setText(view.label4);
    Paint(Label4, QPalette::WindowText, view.label4Green ? kGreen : kRed);
    Label5->setText(view.label5);
    Paint(Label5, QPalette::WindowText, view.label5Maroon ? kMaroon : kRed);
    Label6->setText(view.label6);
    edKITU->setText(view.edKITU);
    edKITU->setCursorPosition(0);
    Panel5->setVisible(view.panel5Visible);
    pShapka->setFixedHeight(view.headerHeight);

    pKKT->setFixedHeight(view.kktHeight);
    pKKT->setVisible(view.kktVisible);
    mKKT->setPlainText(view.kktLines.join(QLatin1Char('\n')));
    // Brings the panel back to its first line, so a long text is read from the top.
    mKKT->moveCursor(QTextCursor::Start);
    mKKT->verticalScrollBar()->setValue(0);

    // Pairs each storage label with the address of its text in the view; the addresses hold
    // because the view outlives the loop. SpeedButton3Click builds the acceptance from these
    // labels, so a wrong pair here would send a wrong particular.
    const QList<std::pair<QLabel *, const QString *>> particulars{
        {lbIdTax, &view.idTax},        {lbNameTax, &view.nameTax},
        {lbIdSender, &view.idSender},  {lbNameSender, &view.nameSender},
        {lbIdRes, &view.idRes},        {lbNameRes, &view.nameRes},
        {lbDocN, &view.docN},          {lbDocDate, &view.docDate},
        {lbTransDate, &view.transDate}};
    for (const auto &[label, text] : particulars)
        label->setText(*text);

    sbSave->setText(view.saveCaption);
    // The view's own flag and the raw mode must both agree. With saveVisible and saveEnabled true,
    // ButtonGone hides the button, while ButtonOff leaves it visible but disabled.
    sbSave->setVisible(view.saveVisible && view.raw != info::DocRawView::ButtonGone);
    sbSave->setEnabled(view.saveEnabled && view.raw != info::DocRawView::ButtonOff);
    pSign->setVisible(view.signVisible);
    pKode->setVisible(view.kodeVisible);
    pVozvrat->setVisible(view.vozvratVisible);
    // Where the choice of codes does not show, the new ones move: a choice left from a re-marking shown before
    // must not reach a document without old codes.
    if (view.rb1Checked || !view.kodeVisible)
        rb1->setChecked(true);

    // The table goes in before the fixed counts, which refer to its rows and columns; FormActivate
    // has already set them to 0 through ClearDocGrid.
    sgKode->SetTable(std::move(view.grid));
    sgKode->SetFixedRows(view.fixedRows);
    sgKode->SetFixedCols(view.fixedCols);
    sgKode->SetGridLineWidth(view.gridLineWidth);
    // Row 0 is drawn as titles, so the current row starts at 1, the first below them.
    sgKode->SetRow(1);
    sgKode->SetCol(1);

    // The grid is filled even when the JSON view comes first, so SpeedButton2 can switch to it and
    // sbSaveClick can read its table.
    if (view.raw != info::DocRawView::None) {
        ShowRaw(true);
        return;
    }
    // FormActivate has already hidden the JSON view, so neither view shows at first for such a
    // document.
    if (!view.gridVisible) {
        sgKode->hide();
        return;
    }
    sgKode->viewport()->update();
    // A wish to widen column 1 also forces the fitting, since the extra is added to the fitted
    // width.
    if (view.finalAutoSize || view.widenColumn1 > 0) {
        for (int col = 0; col < sgKode->ColCount(); ++col)
            AutoSizeDocColumn(col);
    }
    // A fitted width of 150 with an extra of 40 gives 190. A column at -1 is skipped: -1 + 40
    // would bring it back 39 wide.
    if (view.widenColumn1 > 0 && sgKode->ColWidths(1) >= 0)
        sgKode->SetColWidths(1, sgKode->ColWidths(1) + view.widenColumn1);
}

// Called for a cell as it is painted. The tests run in order of precedence: the title row, then
// column 0, then the current row. With row 3 current, cell (2, 3) is white on the highlight, while
// (0, 3) keeps its navy text and plain background.
GridCellLook TfrmDoc_info::sgKodeDrawCell(int col, int row) const
{
    const QPalette palette = sgKode->palette();
    const bool fixed = row < sgKode->FixedRows() || col < sgKode->FixedCols();
    GridCellLook look{palette.color(fixed ? QPalette::Button : QPalette::Base),
                      palette.color(fixed ? QPalette::ButtonText : QPalette::Text), Qt::AlignLeft, 5};
    if (row == 0) {
        look.text = kNavy;
        look.alignment = Qt::AlignHCenter;
    } else if (col == 0) {
        look.text = kNavy;
    } else if (row == sgKode->Row()) {
        look.background = palette.color(QPalette::Highlight);
        look.text = Qt::white;
    }
    return look;
}

// Goes by the grid's own state: a shown grid gives way to the JSON, a hidden one comes back.
// isHidden() tells whether the grid itself was hidden, whatever the state of the window around it.
void TfrmDoc_info::SpeedButton2Click()
{
    ShowRaw(!sgKode->isHidden());
}

// Only returns the focus to the grid. The choice is not stored here: sbSaveClick reads rb2 when
// the codes are moved.
void TfrmDoc_info::rb1Click()
{
    sgKode->setFocus();
}

void TfrmDoc_info::rb2Click()
{
    sgKode->setFocus();
}

void TfrmDoc_info::SpeedButton1Click()
{
    close();
}
