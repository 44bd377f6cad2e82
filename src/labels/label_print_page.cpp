// The print page "Печать кодов" of the main window and its own handlers.
#include "labels/label_print_page.h"

#include "codes/code_table.h"
#include "codes/code_table_view.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "labels/core/label_layout.h"
#include "labels/ean_form.h"
#include "labels/fast_pdf_form.h"
#include "labels/label_designer.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// The ini section of the label settings. LoadSettings falls back to it when it is given no
// participant section.
const QString kSticker = QStringLiteral("Sticker");
// Used when the settings hold no EAN-13. It is a complete 13-digit code: with the weights 1 and 3
// in turn, its first twelve digits sum to 2 + 27 + 3 = 32, which gives the check digit 8.
const QString kDefaultEan13 = QStringLiteral("2900000000018");

// Selects `index` if the list has such an item, else `fallback` on the same condition, else leaves
// the selection alone. A fallback of -1 therefore means none: index 5 with -1 on a list of three
// items changes nothing.
void SelectIndex(QComboBox *box, int index, int fallback)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
    else if (fallback >= 0 && fallback < box->count())
        box->setCurrentIndex(fallback);
}

} // namespace

// `named` is set only once the constructor has returned, so nothing that runs while the page is
// being built can reach the page through it. Both pointers are to one object, which its Qt parent
// deletes.
ShellPage *MakeLabelPrintPage(PageContext &context, QWidget *parent, LabelPrintPage *&named)
{
    named = new LabelPrintPage(context, parent);
    return named;
}

// The search goes by type and object name together, so the name here must stay equal to the one
// the constructor sets.
LabelPrintFace *LabelPrintPageOf(QWidget *window)
{
    return window ? window->findChild<LabelPrintPage *>(QStringLiteral("tsPrint")) : nullptr;
}

bool LabelPrintPage::CutsTails() const
{
    return cbTail->isChecked();
}

// Must run after BuildUi, since it writes into edEan13. The settings come from one section only: a
// participant section without these keys gives the defaults, not the values of the label settings.
void LabelPrintPage::LoadSettings(TCustomIniFile &ini, const QString &innSection)
{
    // The participant's own EAN-13 and bar-code mode, else the label settings'.
    const QString section = innSection.isEmpty() ? kSticker : innSection;
    const QString ean = ini.ReadString(section, QStringLiteral("EAN13"), kDefaultEan13);
    // The default given to ReadString covers a missing key; this covers a key that is there with
    // an empty value.
    edEan13->setText(ean.isEmpty() ? kDefaultEan13 : ean);
    // Text that is not a number becomes mode 0, as toInt returns 0 for it.
    BarcodeMode = ini.ReadString(section, QStringLiteral("PriznakEAN"), QStringLiteral("0")).toInt();
}

// Fills the page from the saved settings. The order matters near the end: the test for the extra
// label lines reads the combo boxes filled further up. Setting a control from code does not emit
// the signals connected in BuildUi, so the handlers that must follow a change are called here
// directly.
void LabelPrintPage::MainShown(TCustomIniFile &ini)
{
    // An exception while the printers are listed ends only this block; the settings below are
    // still loaded.
    try {
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        if (!printers.isEmpty()) {
            cbPrint->clear();
            cbPrint->addItems(printers);
            // The system's default printer is selected first and the saved one after it, so the
            // saved one wins. If that printer is no longer installed, findText gives -1 and the
            // default stays selected.
            const int current = cbPrint->findText(QPrinterInfo::defaultPrinterName(), Qt::MatchExactly);
            if (current >= 0)
                cbPrint->setCurrentIndex(current);
            const int chosen =
                cbPrint->findText(ini.ReadString(kSticker, QStringLiteral("Printer"), QString()), Qt::MatchExactly);
            if (chosen >= 0)
                cbPrint->setCurrentIndex(chosen);
        }
    } catch (...) {
    }

    // Only the text "0" clears the tick. A missing key, or other text, leaves the box ticked; the
    // same holds for the numbering and preview boxes.
    cbCZ->setChecked(ini.ReadString(kSticker, QStringLiteral("PrintCZ"), QStringLiteral("1")) != QLatin1String("0"));
    cbNom->setChecked(ini.ReadString(kSticker, QStringLiteral("PrintNom"), QStringLiteral("1")) != QLatin1String("0"));

    // These keys depend on ProductGroup, so it must hold the current group by now. setEditText
    // also accepts text that is not among the list's items.
    cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
    cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
    edDS3->setText(ReadSetting(ini, keys::Ds3(ProductGroup)));
    edDS4->setText(ReadSetting(ini, keys::Ds4(ProductGroup)));

    const QString tip = ini.ReadString(kSticker, QStringLiteral("TipLabel"), QStringLiteral("0"));
    // Accepts exactly one digit from 0 to 8, so toInt below cannot fail. An empty value, "9" or
    // "12" leaves the list as it is.
    if (tip.size() == 1 && tip[0] >= QLatin1Char('0') && tip[0] <= QLatin1Char('8')) {
        SelectIndex(cbRazm, tip.toInt(), -1);
        // Selecting the index from code does not run cbRazmChange, so the bar code panel of
        // layouts 5 and 6 is shown here.
        if (tip == QLatin1String("5") || tip == QLatin1String("6"))
            pEAN13->show();
    }

    cbView->setChecked(ini.ReadString(kSticker, QStringLiteral("Preview"), QStringLiteral("1")) != QLatin1String("0"));
    cbViewClick();
    LabelTemplateFile = ReadSetting(ini, keys::LabelTemplate);

    // One filled line of the two is enough to turn the extra fields on; edDS3 and edDS4 do not
    // count.
    if (!cbProduction->currentText().isEmpty() || !cbGender->currentText().isEmpty()) {
        cbOstatki->setChecked(true);
        cbOstatkiClick();
    } else {
        cbOstatki->setChecked(false);
    }
}

// Reads again only the two lines that depend on the product group and sit in combo boxes. edDS3,
// edDS4 and the tick of the extra fields stay as they are.
void LabelPrintPage::MainActivating(TCustomIniFile &ini)
{
    cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
    cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
}

void LabelPrintPage::MainActivated()
{
    // The user's label templates replace the built-in layouts in the list.
    labels::ListLabelTemplates(*this);
}

// Runs the handler for the tick as it stands, without changing the tick.
void LabelPrintPage::TokenActivated()
{
    cbOstatkiClick();
}

// The label printing receives the page before BuildUi has run, so its constructor must not touch
// the page's widgets.
LabelPrintPage::LabelPrintPage(PageContext &ctx, QWidget *parent)
    : QWidget(parent),
      m_ctx(ctx),
      m_printing(std::make_unique<labels::LabelPrinting>(ctx, *this))
{
    setObjectName(QStringLiteral("tsPrint"));
    BuildUi();
}

LabelPrintPage::~LabelPrintPage() = default;

// Call it once, when the code table exists: a second call would connect everything again and run
// the handlers twice for each signal. With the page as the receiver, Qt drops the connections when
// the page is destroyed.
void LabelPrintPage::ConnectHandlers()
{
    CodeTable &codes = m_ctx.Codes();
    connect(&codes, &CodeTable::rowChosen, this, &LabelPrintPage::DrawRow);
    // Clears only the name of the current table. The PDF button keeps the last name it used
    // separately and goes on offering it until a new one arrives.
    connect(&codes, &CodeTable::cleared, this, [this] { m_printing->LabelPdfFileName.clear(); });
    // The range follows the table.
    connect(&codes, &CodeTable::rowsCounted, this, [this](int rows) { edK->setText(QString::number(rows)); });
    connect(&codes, &CodeTable::numberingRestarted, this, [this] { edFirstNMB->setText(QStringLiteral("1")); });
    connect(&codes, &CodeTable::labelFileNamed, this,
            [this](const QString &name) { m_printing->LabelPdfFileName = name; });
}

// Draws the preview of one table row. Rows count from 0 and the number passed on from 1, so row 0
// is drawn as number 1. The tick for cutting the tail is read at each draw.
void LabelPrintPage::DrawRow(int row)
{
    // A row without a code (an empty table) has no symbol to show, and no message to give.
    const StringGrid *grid = m_ctx.Codes().Grid();
    const QString code = grid->Cells(1, row);
    const QString symbol = CodeSymbolText(code, grid->Cells(2, row), cbTail->isChecked());
    m_printing->DrawDataMatrix(code.isEmpty() ? QByteArray() : labels::SymbolBytes(symbol), row + 1);
}

// The profile passed in is not used; the group is taken from ProductGroup, which must already be
// the new one when this is called.
void LabelPrintPage::ApplyGroup(const GroupProfile *)
{
    {
        // The block ends the life of the ini object before cbOstatkiClick runs below.
        TIniFile ini(SettingsFileName());
        cbProduction->setEditText(ReadSetting(ini, keys::Manufacture(ProductGroup)));
        cbGender->setEditText(ReadSetting(ini, keys::Purpose(ProductGroup)));
    }
    if (!cbProduction->currentText().isEmpty() || !cbGender->currentText().isEmpty()) {
        cbOstatki->setChecked(true);
        cbOstatkiClick();
    } else {
        cbOstatki->setChecked(false);
    }
}

void LabelPrintPage::ApplyControls(const TableState &table)
{
    for (QWidget *w : std::initializer_list<QWidget *>{sbPrintCsv, sbPrintPdf, cbView})
        w->setEnabled(table.codes);
}

// Creates the widgets from top to bottom and connects the handlers last, when the widgets they use
// all exist. Nothing here reads settings; LoadSettings and MainShown fill the values in later.
void LabelPrintPage::BuildUi()
{
    auto *page = new QVBoxLayout(Scrolled(this));
    // Layout list and the designer.
    pMaket = Panel("pMaket", this);
    QHBoxLayout *maket = Line(pMaket);
    cbRazm = Combo("cbRazm", pMaket);
    // The position in this list is the layout number that cbRazmChange and the saved TipLabel rely
    // on, so the order of the captions matters.
    cbRazm->addItems(labels::BuiltInLayoutCaptions());
    sbEdTiket = Button("sbEdTiket", QStringLiteral("  Редактировать этикетку"), pMaket);
    maket->addWidget(new QLabel(QStringLiteral("Макет этикетки:"), pMaket));
    maket->addWidget(cbRazm, 1);
    maket->addWidget(sbEdTiket);
    page->addWidget(pMaket);

    // Printer, numbering, logo and the print range.
    Panel9 = Panel("Panel9", this);
    auto *p9 = new QFormLayout(Panel9);
    p9->setContentsMargins(0, 0, 0, 0);
    cbPrint = Combo("cbPrint", Panel9);
    p9->addRow(QStringLiteral("Принтер: "), cbPrint);
    auto *numbering = new QWidget(Panel9);
    QHBoxLayout *nom = Line(numbering);
    Make(cbNom, "cbNom", QStringLiteral("Нумеровать этикетки начиная с №"), numbering);
    Make(edFirstNMB, "edFirstNMB", numbering);
    edFirstNMB->setText(QStringLiteral("1"));
    nom->addWidget(cbNom);
    nom->addWidget(edFirstNMB);
    nom->addStretch();
    p9->addRow(numbering);
    Make(cbCZ, "cbCZ", QStringLiteral("Печатать логотип \"Честный знак\""), Panel9);
    p9->addRow(cbCZ);
    auto *range = new QWidget(Panel9);
    QHBoxLayout *rangeLine = Line(range);
    Make(Label7, "Label7", QStringLiteral("Диапазон печати  с:"), range);
    Make(edN, "edN", range);
    Make(Label8, "Label8", QStringLiteral("по:"), range);
    Make(edK, "edK", range);
    for (QWidget *w : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(edN), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(edK)})
        rangeLine->addWidget(w);
    rangeLine->addStretch();
    p9->addRow(range);
    // The pattern also lets through an empty field, 0 and very large numbers. For the PDF,
    // PageRangeRecords turns these into the first or last page: with 250 labels, one to a page,
    // "0" to "999" gives records 0 to 249.
    for (QLineEdit *e : {edN, edK, edFirstNMB})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    page->addWidget(Panel9);

    // The extra label lines.
    PanelObuv = Panel("PanelObuv", this);
    auto *obuv = new QFormLayout(PanelObuv);
    obuv->setContentsMargins(0, 0, 0, 0);
    cbGender = Combo("cbGender", PanelObuv, true);
    cbGender->addItems({QStringLiteral("Одежда детская"), QStringLiteral("Одежда мужская"),
                        QStringLiteral("Одежда женская"), QStringLiteral("Одежда унисекс")});
    // Adding items to an empty combo box selects the first one. Without this reset the line would
    // start with that item's text instead of being empty.
    cbGender->setCurrentIndex(-1);
    cbProduction = Combo("cbProduction", PanelObuv, true);
    cbProduction->addItems({QStringLiteral("Ввезена в РФ"), QStringLiteral("Произведена в РФ")});
    cbProduction->setCurrentIndex(-1);
    cbProduction->setToolTip(QStringLiteral("Способ выпуска товара в оборот"));
    Make(edDS3, "edDS3", PanelObuv);
    Make(edDS4, "edDS4", PanelObuv);
    obuv->addRow(QStringLiteral("Доп. строка 1:"), cbGender);
    obuv->addRow(QStringLiteral("Доп. строка 2: "), cbProduction);
    obuv->addRow(QStringLiteral("Доп. строка 3: "), edDS3);
    obuv->addRow(QStringLiteral("Доп. строка 4: "), edDS4);
    PanelObuv->hide();
    page->addWidget(PanelObuv);

    // The bar code of the EAN-13 layouts.
    pEAN13 = Panel("pEAN13", this);
    QHBoxLayout *ean = Line(pEAN13);
    Make(cbEAN13, "cbEAN13", QStringLiteral("Печатать EAN13:"), pEAN13);
    Make(edEan13, "edEan13", pEAN13);
    // The EAN-13 the settings window makes: digits only.
    edEan13->setMaxLength(13);
    edEan13->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edEan13));
    sbEANParam = Tool("sbEANParam", QStringLiteral("Параметры"), pEAN13);
    ean->addWidget(cbEAN13);
    ean->addWidget(edEan13);
    ean->addWidget(sbEANParam);
    ean->addStretch();
    // The field and its button appear with the tick (cbEAN13Click), the whole panel with layout 5
    // or 6.
    edEan13->hide();
    sbEANParam->hide();
    pEAN13->hide();
    page->addWidget(pEAN13);

    auto *options = new QWidget(this);
    QHBoxLayout *optionLine = Line(options);
    Make(cbView, "cbView", QStringLiteral("Просмотр"), options);
    cbView->setToolTip(QStringLiteral("Предварительный просмотр перед печатью"));
    Make(cbOstatki, "cbOstatki", QStringLiteral("Дополнительные поля на этикетках"), options);
    optionLine->addWidget(cbView);
    optionLine->addWidget(cbOstatki);
    optionLine->addStretch();
    page->addWidget(options);

    // The DataMatrix preview with its save button and the tail cut.
    auto *preview = new QWidget(this);
    QHBoxLayout *previewLine = Line(preview);
    Make(imgBarcode, "imgBarcode", preview);
    imgBarcode->setFixedSize(125, 125);
    imgBarcode->setAlignment(Qt::AlignCenter);
    auto *previewTools = new QWidget(preview);
    auto *toolsColumn = new QVBoxLayout(previewTools);
    toolsColumn->setContentsMargins(0, 0, 0, 0);
    SpeedButton5 =
        Tool("SpeedButton5", QStringLiteral("..."), previewTools, QStringLiteral("Сохранить DataMatrix, как рисунок"));
    Make(cbTail, "cbTail", QStringLiteral("Обрезать криптохвост"), previewTools);
    cbTail->setToolTip(QStringLiteral("Обрезать криптохвост"));
    toolsColumn->addWidget(SpeedButton5);
    toolsColumn->addWidget(cbTail);
    toolsColumn->addStretch();
    previewLine->addWidget(imgBarcode);
    previewLine->addWidget(previewTools);
    previewLine->addStretch();
    page->addWidget(preview);

    auto *buttons = new QWidget(this);
    QHBoxLayout *buttonLine = Line(buttons);
    sbPrintCsv = Button("sbPrintCsv", QStringLiteral("Распечатать этикетки"), buttons);
    sbPrintPdf = Button("sbPrintPdf", QStringLiteral("Сохранить в PDF"), buttons,
                        QStringLiteral("Сохранить этикетки в PDF-файл"));
    buttonLine->addWidget(sbPrintCsv);
    buttonLine->addWidget(sbPrintPdf);
    buttonLine->addStretch();
    page->addWidget(buttons);
    page->addStretch();

    // Rows of the one-label print; never shown.
    sgKodData = Make<StringGrid>("sgKodData", this);
    // Without fixed rows and columns, the single row 0 is a data row.
    sgKodData->SetFixedRows(0);
    sgKodData->SetFixedCols(0);
    sgKodData->SetRowCount(1);
    sgKodData->SetColCount(3);
    sgKodData->hide();

    // The signals activated and clicked come from the user's actions only, not from
    // setCurrentIndex or setChecked. Code that changes these controls has to call the handler
    // itself.
    connect(cbRazm, qOverload<int>(&QComboBox::activated), this, [this] { cbRazmChange(); });
    connect(cbNom, &QCheckBox::clicked, this, [this] { cbNomClick(); });
    connect(cbView, &QCheckBox::clicked, this, [this] { cbViewClick(); });
    connect(cbEAN13, &QCheckBox::clicked, this, [this] { cbEAN13Click(); });
    connect(sbEANParam, &QToolButton::clicked, this, &LabelPrintPage::sbEANParamClick);
    connect(cbOstatki, &QCheckBox::clicked, this, [this] { cbOstatkiClick(); });
    connect(sbEdTiket, &QPushButton::clicked, this, &LabelPrintPage::sbEdTiketClick);
    // Comes on Enter or when the field loses focus. The PDF button calls the same handler if the
    // table's first cell still differs from the field.
    connect(edFirstNMB, &QLineEdit::editingFinished, this, [this] { edFirstNMBExit(); });
    connect(cbTail, &QCheckBox::clicked, this, [this] { cbTailClick(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &LabelPrintPage::SpeedButton5Click);
    connect(sbPrintCsv, &QPushButton::clicked, this, &LabelPrintPage::sbPrintCsvClick);
    connect(sbPrintPdf, &QPushButton::clicked, this, &LabelPrintPage::sbPrintPdfClick);
}

void LabelPrintPage::sbEANParamClick()
{
    EANForm->exec();
}

// Layout 5 ticks the bar code box itself, while layout 6 only shows the panel and keeps the tick
// as it was. Going from 5 to another layout such as 3 hides the panel but does not clear the tick.
void LabelPrintPage::cbRazmChange()
{
    const int layout = cbRazm->currentIndex();
    pEAN13->setVisible(layout == 5 || layout == 6);
    if (layout == 5) {
        cbEAN13->setChecked(true);
        cbEAN13Click();
    }
}

// Takes the state from the box and not from the signal, so it also works when called after
// setChecked, as cbRazmChange does.
void LabelPrintPage::cbEAN13Click()
{
    const bool ticked = cbEAN13->isChecked();
    edEan13->setVisible(ticked);
    sbEANParam->setVisible(ticked);
    // Narrow beside the extra label fields.
    if (ticked && cbOstatki->isChecked())
        edEan13->setFixedWidth(89);
}

// Does nothing while the form does not exist; otherwise it returns only when the form is closed.
void LabelPrintPage::pdf2Click()
{
    if (FastPdfForm)
        FastPdfForm->exec();
}
