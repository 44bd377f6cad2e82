// Controls of the main window. Each named control is a member whose objectName
// is its name, so other windows and tests find it.
#include "app/markirovka.h"

#include "aggregation/aggregation_pages.h"
#include "aggregation/pack_contents_view.h"
#include "app/code_table_links.h"
#include "app/company_lookup.h"
#include "catalogue/card_groups.h"
#include "codes/code_table.h"
#include "connection/catalogue_card.h"
#include "core/product_groups.h"
#include "documents/document_faces.h"
#include "documents/document_pages.h"
#include "documents/places.h"
#include "documents/volume_sort_panel.h"
#include "documents/volume_sort_switch.h"
#include "edo/edo_opener.h"
#include "info/crpt_form.h"
#include "info/marketplace_run.h"
#include "labels/core/label_layout.h"
#include "labels/label_pages.h"
#include "orders/utilisation_face.h"
#include "pages/shell_page.h"
#include "scanners/code_scanners.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"
#include "widgets/text_filter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ui;

// Shared by the OpenFile action's caption and hint, the nFileOpen menu item and the sbOpenCsv
// hint, so the routes to one command keep one wording.
const QString kOpenCodeFile = QStringLiteral("Открыть файл с кодами маркировки");

} // namespace

// Builds the window in one pass: menus and tool bar, participant panel, pages, code table, status
// bar, then the CodeTable and CodeScanners objects, and the connections between them last. The
// order matters because members stay null until their line runs. Codes() dereferences codeTable,
// which is made late, so page constructors may keep the context they are given but must not ask it
// for the codes.
void TMarkirovka::BuildUi()
{
    auto *central = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    setCentralWidget(central);

    // Main menu.
    Make(MainMenu1, "MainMenu1", this);
    setMenuBar(MainMenu1);
    QMenu *file = Menu("nFile", QStringLiteral("Файл"), MainMenu1);
    // Belongs to no menu: it is the one command behind the menu item and the tool button, which
    // both trigger it further down.
    Make(OpenFile, "OpenFile", kOpenCodeFile, this);
    OpenFile->setToolTip(kOpenCodeFile);
    nFileOpen = MenuItem("nFileOpen", kOpenCodeFile, file);
    nFileOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    nSaveKM = MenuItem("nSaveKM", QStringLiteral("Сохранить коды маркировки как...(csv,txt,xlsx)"), file);
    nSaveKM->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    nSaveCSV = MenuItem("nSaveCSV", QStringLiteral("Сохранить данные всей таблицы"), file);
    nSaveCSV->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    Excel1 = MenuItem("Excel1", QStringLiteral("Импорт таблицы из Excel"), file);
    // A line edit with the focus claims Ctrl+X for cutting text, so the import starts from this
    // key only while the focus is elsewhere.
    Excel1->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    pdf1 = MenuItem("pdf1", QStringLiteral("Импорт кодов из pdf"), file);
    pdf1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    epspdf1 = MenuItem("epspdf1", QStringLiteral("Преобразовать eps в pdf и csv"), file);
    // Its parent is the menu bar itself, not a drop-down list, so a click on the bar runs N4Click
    // directly.
    N4 = MenuItem("N4", QStringLiteral("Честный знак"), MainMenu1);
    QMenu *catalogue = Menu("nCatalogue", QStringLiteral("Национальный каталог"), MainMenu1);
    nNK = MenuItem("nNK", QStringLiteral("Карточки товаров"), catalogue);
    nAnalogAdd = MenuItem("nAnalogAdd", QStringLiteral("Создать карточку по аналогу"), catalogue);
    QMenu *options = Menu("nOptions", QStringLiteral("Опции"), MainMenu1);
    GTIN1 = MenuItem("GTIN1", QStringLiteral("Расширенное описание GTIN"), options);
    N11 = MenuItem("N11", QStringLiteral("Разбить файл csv на несколько частей"), options);
    nDopRek = MenuItem("nDopRek", QStringLiteral("Открыть файл с дополнительными реквизитами"), options);
    nDopRek->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    pdf2 = MenuItem("pdf2", QStringLiteral("Групповое создание этикеток"), options);
    nDuble = MenuItem("nDuble", QStringLiteral("Проверить КМ на повторы"), options);
    nViwAgregat = MenuItem("nViwAgregat", QStringLiteral("Просмотр КМ в упаковках"), options);
    nTSD = MenuItem("nTSD", QStringLiteral("Просмотр файла выгрузки из ТСД"), options);
    QAction *crpt1 = MenuItem("crpt1", QStringLiteral("Просмотр файла выгрузки из ККТ *.crpt"), options);
    connect(crpt1, &QAction::triggered, this, [this] { crpt1Click(*this); });
    // Marketplace files, their check and withdrawal on the page "Вывод из оборота".
    // The run itself comes with the withdrawal page it works on (BuildPages).
    QAction *WildBerriz1 = MenuItem("WildBerriz1", QStringLiteral("Работа с документами от Wildberries"), options);
    // marketplaceRun is still null when this line runs. The lambda reads the member only at the
    // click, by which time BuildPages has set it; passing the pointer itself as the receiver would
    // hand connect a null. The two items below work the same way.
    connect(WildBerriz1, &QAction::triggered, this, [this] { marketplaceRun->WildBerriz1Click(); });
    QAction *OZON1 = MenuItem("OZON1", QStringLiteral("Работа с документами от OZON"), options);
    connect(OZON1, &QAction::triggered, this, [this] { marketplaceRun->OZON1Click(); });
    QAction *Lamoda1 = MenuItem("Lamoda1", QStringLiteral("Преобразовать акт расхождения Lamoda"), options);
    connect(Lamoda1, &QAction::triggered, this, [this] { marketplaceRun->Lamoda1Click(); });
    nRegister = MenuItem("nRegister", QStringLiteral("Инвертировать регистр символов в кодах"), options);
    nRusEng = MenuItem("nRusEng", QStringLiteral("Заменить русские символы в кодах на английские"), options);
    QAction *xml1 = MenuItem("xml1", QStringLiteral("Изменить налоговую ставку в xml УПД"), options);
    connect(xml1, &QAction::triggered, this, [this] { xml1Click(*this); });
    QMenu *help = Menu("nHelp", QStringLiteral("Помощь"), MainMenu1);
    N6 = MenuItem("N6", QStringLiteral("О программе"), help);
    N8 = MenuItem("N8", QStringLiteral("Настройки"), help);
    N12 = MenuItem("N12", QStringLiteral("Проверить обновления"), help);
    Make(VvodOborot, "VvodOborot", QStringLiteral("Ввод в оборот"), this);

    // Tool bar.
    Make(CoolBar1, "CoolBar1", this);
    CoolBar1->setMovable(false);
    addToolBar(CoolBar1);
    sbChZ = Tool("sbChZ", QStringLiteral("ГИС МТ"), CoolBar1, QStringLiteral("Прямая работа с ГИС МТ (Честный знак)"));
    sbNkGS = Tool("sbNkGS", QStringLiteral("Каталог"), CoolBar1, QStringLiteral("Переход в национальный каталог"));
    sbFullTovar =
        Tool("sbFullTovar", QStringLiteral("Товары"), CoolBar1, QStringLiteral("Расширенное описание товаров"));
    sbWB = Tool("sbWB", QStringLiteral("Wildberries"), CoolBar1,
                QStringLiteral("Работа с отчетами, актами и УПД от Wildberries"));
    sbOzon = Tool("sbOzon", QStringLiteral("OZON"), CoolBar1, QStringLiteral("Работа с отчетами и УПД от Ozon"));
    sbOpenCsv = Tool("sbOpenCsv", QStringLiteral("Открыть"), CoolBar1, kOpenCodeFile);
    sbSkaner = Tool("sbSkaner", QStringLiteral("Сканер"), CoolBar1, QStringLiteral("Сканировать этикетки"));
    // This list alone sets the order on the bar: opening a file and scanning come first, although
    // their buttons are created last.
    for (QToolButton *b : {sbOpenCsv, sbSkaner, sbChZ, sbNkGS, sbFullTovar, sbWB, sbOzon})
        CoolBar1->addWidget(b);

    // Participant panel.
    pPG_User = Panel("pPG_User", central);
    auto *user = new QHBoxLayout(pPG_User);
    user->setContentsMargins(0, 0, 0, 0);
    Make(INN_CZ, "INN_CZ", pPG_User);
    InstallInnKeyFilter(INN_CZ);
    // What a paste or a drop brings is filtered as the keys are, then cut to the 12 digits.
    FilterText(INN_CZ, {.allowed = QStringLiteral("0123456789"), .limit = 12});
    INN_CZ->setPlaceholderText(QStringLiteral("ИНН"));
    Make(edPolz, "edPolz", pPG_User);
    BitBtn6 = Button("BitBtn6", QStringLiteral("Получить информацию по ИНН"), pPG_User);
    sbSettings = Tool("sbSettings", QStringLiteral("..."), pPG_User, QStringLiteral("Настройки программы"));
    pTgGrupp = Panel("pTgGrupp", pPG_User);
    auto *grp = new QHBoxLayout(pTgGrupp);
    grp->setContentsMargins(0, 0, 0, 0);
    cbGrupp = Combo("cbGrupp", pTgGrupp);
    // Item i is profile i. The first item added becomes the current one, but no handler is
    // connected yet, so filling the list starts no group selection.
    for (const GroupProfile &g : GroupProfiles())
        cbGrupp->addItem(g.caption);
    grp->addWidget(cbGrupp);
    user->addWidget(new QLabel(QStringLiteral("ИНН участника:"), pPG_User));
    user->addWidget(INN_CZ);
    user->addWidget(BitBtn6);
    user->addWidget(new QLabel(QStringLiteral("Участник:"), pPG_User));
    user->addWidget(edPolz, 1);
    user->addWidget(pTgGrupp);
    user->addWidget(sbSettings);
    mainLayout->addWidget(pPG_User);

    // Document pages.
    pViborDoc = Panel("pViborDoc", central);
    auto *docs = new QVBoxLayout(pViborDoc);
    docs->setContentsMargins(0, 0, 0, 0);
    Make(PageControl1, "PageControl1", pViborDoc);
    docs->addWidget(PageControl1);
    // An event filter gets the tab bar's events before the bar does and can swallow them, while
    // QTabWidget's own currentChanged comes only after the switch. From this line on eventFilter
    // can run while the rest of the window is still being built, so it must cope with members that
    // are null.
    PageControl1->tabBar()->installEventFilter(this);
    // Sets m_print, m_utilisation, places and marketplaceRun. The connections below copy or
    // dereference the first three, so this call has to stay above them.
    BuildPages();

    // Code table: a header grid over the codes.
    Make(sgKodZ, "sgKodZ", central);
    // With no fixed rows or columns the titles are ordinary cells, which report clicks like any
    // other. Both grids start with three columns, so that each title has a column under it.
    sgKodZ->SetFixedCols(0);
    sgKodZ->SetFixedRows(0);
    sgKodZ->SetRowCount(1);
    sgKodZ->SetColCount(3);
    // One row and a little room for the frame: a row height of 24 pixels gives a limit of 28.
    // Without the limit the layout could give the titles height that the codes need.
    sgKodZ->setMaximumHeight(sgKodZ->DefaultRowHeight() + 4);
    // The header grid only shows the column titles.
    sgKodZ->setSelectionMode(QAbstractItemView::NoSelection);
    // In a grid one row high a vertical bar would only cover part of the last title.
    sgKodZ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Works on a copy of the palette: the cell background takes the button colour, so the row
    // looks like a header, and the copy is then set back on this grid alone.
    QPalette titles = sgKodZ->palette();
    titles.setColor(QPalette::Base, titles.color(QPalette::Button));
    sgKodZ->setPalette(titles);
    Make(sgKod, "sgKod", central);
    sgKod->SetFixedCols(0);
    sgKod->SetFixedRows(0);
    sgKod->SetRowCount(1);
    sgKod->SetColCount(3);
    Make(pmCZ, "pmCZ", this);
    N1 = MenuItem("N1", QStringLiteral("Удалить"), pmCZ);
    N1->setShortcut(QKeySequence(Qt::Key_Delete));
    // The default context is the whole window, where Delete pressed outside the table could remove
    // codes. This one limits the key to the widgets that hold the action and their children.
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The limited shortcut needs the action on the grid itself. Being in the pop-up menu alone
    // would not make Delete work while the grid has the focus.
    sgKod->addAction(N1);
    N2 = MenuItem("N2", QStringLiteral("Распечатать"), pmCZ);
    nShowDoc = MenuItem("nShowDoc", QStringLiteral("Просмотр документа"), pmCZ);
    // Starts hidden; the code table receives the item as controls.showDoc and so can bring it
    // back.
    nShowDoc->setVisible(false);
    // Shown only with a token (GoodToken, ResetToken).
    N9 = MenuItem("N9", QStringLiteral("Проверить в ГИС МТ"), pmCZ);
    N1rus1 = MenuItem("N1rus1", QStringLiteral("Проверить в ГС1 РУС"), pmCZ);

    pSearsh = Panel("pSearsh", central);
    auto *tools = new QHBoxLayout(pSearsh);
    tools->setContentsMargins(0, 0, 0, 0);
    sbSaveXlsx = Tool("sbSaveXlsx", QStringLiteral("Excel"), pSearsh, QStringLiteral("Сохранить таблицу в Excel"));
    sbDel = Tool("sbDel", QStringLiteral("-1"), pSearsh, QStringLiteral("Удалить запись"));
    sbDelAll = Tool("sbDelAll", QStringLiteral("-N"), pSearsh, QStringLiteral("Удалить диапазон записей"));
    btnClear = Tool("btnClear", QStringLiteral("X"), pSearsh, QStringLiteral("Очистить таблицу"));
    btnCheck = Tool("btnCheck", QStringLiteral("?"), pSearsh, QStringLiteral("Проверить статус кодов"));
    btnCheckGS = Tool("btnCheckGS", QStringLiteral("ГС1"), pSearsh, QStringLiteral("Заполнить таблицу данными из ГС1"));
    // An explicit hide survives the showing of the parent window, and a box layout leaves no gap
    // for a hidden widget, so the button takes no room until something shows it.
    btnCheckGS->hide();
    btnFillGTIN =
        Tool("btnFillGTIN", QStringLiteral("GTIN"), pSearsh, QStringLiteral("Заполнить таблицу по сохраненным GTIN"));
    for (QToolButton *b : {sbSaveXlsx, sbDel, sbDelAll, btnClear, btnCheck, btnCheckGS, btnFillGTIN})
        tools->addWidget(b);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(QStringLiteral("Поиск: "), pSearsh));
    Make(edSearch, "edSearch", pSearsh);
    edSearch->setMaximumWidth(260);
    sbSearch = Tool("sbSearch", QStringLiteral("Найти"), pSearsh, QStringLiteral("Поиск в таблице"));
    tools->addWidget(edSearch);
    tools->addWidget(sbSearch);
    tools->addStretch(1);
    Make(lbItog, "lbItog", QStringLiteral("0"), central);

    // Made without a parent. addLayout below gives it to tableLayout, which then owns it and moves
    // its widgets, pSearsh and lbItog among them, from central to the table's widget.
    auto *tableBar = new QHBoxLayout;
    tableBar->addWidget(pSearsh, 1);
    tableBar->addWidget(new QLabel(QStringLiteral("Всего:"), central));
    tableBar->addWidget(lbItog);

    auto *split = new QSplitter(Qt::Vertical, central);
    // Added before the table's widget is created, because a splitter takes in a child as soon as
    // it is constructed on it. The pages are therefore the upper pane and the table the lower one.
    split->addWidget(pViborDoc);
    auto *table = new QWidget(split);
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addLayout(tableBar);
    tableLayout->addWidget(sgKodZ);
    tableLayout->addWidget(sgKod, 1);
    // Volume-sort accounting: its grid under the codes, shown while the accounting is on.
    pOSU = new VolumeSortPanel(*this, table);
    tableLayout->addWidget(pOSU);
    split->addWidget(table);
    mainLayout->addWidget(split, 1);

    // Status bar.
    Make(sBar, "sBar", this);
    setStatusBar(sBar);
    Make(sBarPanel0, "sBarPanel0", sBar);
    Make(sBarPanel1, "sBarPanel1", sBar);
    sBar->addWidget(sBarPanel0);
    sBar->addWidget(sBarPanel1, 1);
    Make(ProgressBar1, "ProgressBar1", sBar);
    sBar->addPermanentWidget(ProgressBar1);
    Make(mSleep, "mSleep", sBar);
    mSleep->setReadOnly(true);
    // A text editor asks for far more height than a status bar has. One text line plus 8 pixels
    // keeps the bar low: a font height of 16 gives 24.
    mSleep->setFixedSize(60, sBar->fontMetrics().height() + 8);
    mSleep->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSleep->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sBar->addPermanentWidget(mSleep);
    mSleep->hide();

    Make(CoolTrayIcon1, "CoolTrayIcon1", this);
    Make(Timer2, "Timer2", this);
    // Half a minute, in milliseconds. Only the interval is set here; the timer does not tick until
    // it is started.
    Timer2->setInterval(30000);
    connect(Timer2, &QTimer::timeout, this, &TMarkirovka::Timer2Timer);

    // Gathers pointers to widgets that already exist, so this block must follow the code that
    // makes them. The widgets remain children of the window's own tree.
    CodeTableControls controls;
    controls.codes = sgKod;
    controls.titles = sgKodZ;
    controls.status = sBar;
    controls.panel0 = sBarPanel0;
    controls.panel1 = sBarPanel1;
    controls.progress = ProgressBar1;
    controls.search = edSearch;
    controls.showDoc = nShowDoc;
    // Codes() is usable only after this assignment. Even the CodeTable constructor, which is given
    // the window, must not call it, since the member is set once the constructor has returned.
    codeTable = new CodeTable(*this, controls, this);
    scanners = new CodeScanners(*this, CoolTrayIcon1, this);

    // Handlers.
    connect(cbGrupp, qOverload<int>(&QComboBox::activated), this, [this] { cbGruppSelect(); });
    // textChanged also fires when code sets the text, textEdited below only when the user edits
    // it. An INN filled in by the program therefore runs INN_CZChange but does not by itself mark
    // the name for a new look-up on leaving the field.
    connect(INN_CZ, &QLineEdit::textChanged, this, [this] { INN_CZChange(); });
    // Leaving the field is seen by eventFilter; only the user's edits count.
    connect(INN_CZ, &QLineEdit::textEdited, this, [this] { m_innEdited = true; });
    INN_CZ->installEventFilter(this);
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(N4, &QAction::triggered, this, &TMarkirovka::N4Click);
    // The catalogue's opener is enabled while the chosen caption has a card form.
    const auto catalogueOpener = [this] {
        // The choice goes by the caption's text, not by the item's index, and sets the menu item
        // and the tool button together so that they cannot disagree.
        const bool built = nk::CardFormBuilt(cbGrupp->currentText());
        nNK->setEnabled(built);
        sbNkGS->setEnabled(built);
    };
    // Run once by hand, because the list was filled before the signal was connected and the first
    // caption would otherwise leave both openers unchecked.
    catalogueOpener();
    // currentTextChanged also fires when code changes the group, whereas the activated signal used
    // above for cbGruppSelect comes only from the user. Code that sets the group must therefore
    // call cbGruppSelect itself, while the openers follow without help.
    connect(cbGrupp, &QComboBox::currentTextChanged, this, catalogueOpener);
    connect(nNK, &QAction::triggered, this, &TMarkirovka::nNKClick);
    // The copy of a card, the GTIN list and the file splitter.
    connect(nAnalogAdd, &QAction::triggered, this, &TMarkirovka::nAnalogAddClick);
    connect(GTIN1, &QAction::triggered, this, &TMarkirovka::GTIN1Click);
    connect(N11, &QAction::triggered, this, &TMarkirovka::N11Click);
    // Code table: the menu items and buttons are the main window's, the work the table's.
    connect(OpenFile, &QAction::triggered, codeTable, &CodeTable::OpenFileExecute);
    // The menu item and the tool button only trigger OpenFile, which alone is connected to the
    // table. Connecting them to OpenFileExecute as well would run it twice for one click.
    connect(nFileOpen, &QAction::triggered, OpenFile, &QAction::trigger);
    connect(sbOpenCsv, &QToolButton::clicked, OpenFile, &QAction::trigger);
    // The lambdas below capture this pointer by value, so it must be read after BuildPages has set
    // m_print, and a later change of the member would not reach them.
    LabelPrintFace *print = m_print;
    // CutsTails() is asked at the moment of saving, so the file follows the print page's current
    // setting and not the one at start-up.
    connect(nSaveKM, &QAction::triggered, codeTable, [this, print] { codeTable->nSaveKMClick(print->CutsTails()); });
    connect(nSaveCSV, &QAction::triggered, codeTable, &CodeTable::nSaveCSVClick);
    connect(sbSaveXlsx, &QToolButton::clicked, codeTable, &CodeTable::sbSaveXlsxClick);
    connect(Excel1, &QAction::triggered, codeTable, &CodeTable::Excel1Click);
    connect(nDuble, &QAction::triggered, codeTable, &CodeTable::nDubleClickClick);
    packContents = new PackContentsView(*this, this);
    connect(nViwAgregat, &QAction::triggered, packContents, &PackContentsView::nViwAgregatClick);
    connect(nTSD, &QAction::triggered, codeTable, &CodeTable::nTSDClick);
    connect(nRegister, &QAction::triggered, codeTable, &CodeTable::nRegisterClick);
    connect(nRusEng, &QAction::triggered, codeTable, &CodeTable::nRusEngClick);
    connect(btnClear, &QToolButton::clicked, codeTable, &CodeTable::Clear);
    connect(sbDel, &QToolButton::clicked, codeTable, &CodeTable::sbDelClick);
    connect(N1, &QAction::triggered, codeTable, &CodeTable::N1Click);
    connect(sbDelAll, &QToolButton::clicked, codeTable, &CodeTable::sbDelAllClick);
    connect(sbSearch, &QToolButton::clicked, codeTable, &CodeTable::sbSearchClick);
    connect(btnCheck, &QToolButton::clicked, codeTable, &CodeTable::btnCheckClick);
    connect(N9, &QAction::triggered, codeTable, &CodeTable::N9Click);
    connect(nShowDoc, &QAction::triggered, codeTable, &CodeTable::nShowDocClick);
    connect(N1rus1, &QAction::triggered, this, [this] { CheckChosenCodeInCatalogue(Codes()); });
    // The inner lambda is a callback for the filling code, which can thus reset the shipment
    // page's choice of name without knowing that page.
    connect(btnCheckGS, &QToolButton::clicked, this,
            [this] { FillCodesFromCatalogue(Codes(), [this] { ShipmentPageOf(this)->ResetNameChoice(); }); });
    connect(sgKod, &StringGrid::cellSelected, codeTable, [this] { codeTable->sgKodClick(); });
    // The header grid has no fixed rows: its titles are plain cells of row 0.
    connect(sgKodZ, &StringGrid::cellClicked, codeTable, [this](int col, int) { codeTable->sgKodZMouseUp(col); });
    // Dereferences scanners and works on the finished window, so it has to come after both the
    // code table and the scanners are made.
    ConnectCodeTable(*this, *scanners);
    connect(N6, &QAction::triggered, this, &TMarkirovka::N6Click);
    connect(N8, &QAction::triggered, this, &TMarkirovka::N8Click);
    connect(N12, &QAction::triggered, this, &TMarkirovka::N12Click);
    connect(sbChZ, &QToolButton::clicked, this, &TMarkirovka::sbChZClick);
    connect(sbSkaner, &QToolButton::clicked, scanners, &CodeScanners::sbSkanerClick);
    connect(sbNkGS, &QToolButton::clicked, this, &TMarkirovka::sbNkGSClick);
    connect(sbFullTovar, &QToolButton::clicked, this, &TMarkirovka::sbFullTovarClick);
    connect(sbWB, &QToolButton::clicked, this, &TMarkirovka::sbWBClick);
    connect(sbOzon, &QToolButton::clicked, this, &TMarkirovka::sbOzonClick);

    connect(sbSettings, &QToolButton::clicked, this, &TMarkirovka::sbSettingsClick);
    UtilisationFace *utilisation = m_utilisation;
    utilisation->ConnectHandlers();
    // Labels.
    QWidget *printPage = print->Widget();
    connect(N2, &QAction::triggered, printPage, [print] { print->N2Click(); });
    connect(pdf2, &QAction::triggered, printPage, [print] { print->pdf2Click(); });
    connect(pdf1, &QAction::triggered, scanners, &CodeScanners::pdf1Click);
    connect(epspdf1, &QAction::triggered, scanners, &CodeScanners::epspdf1Click);
    connect(nDopRek, &QAction::triggered, printPage, [print] { print->nDopRekClick(); });
    connect(btnFillGTIN, &QToolButton::clicked, printPage, [print] { print->btnFillGTINClick(); });
    // A scan with "print the label" ticked prints the new row's label.
    connect(scanners, &CodeScanners::labelAsked, printPage, [print] { print->N2Click(); });
    // Slots of one signal run in the order they were connected. Moving this call or the set-up
    // calls after it changes which handler goes first wherever they share a signal.
    places->ConnectHandlers();
    // OpenModForm is private to the window, so the places object asks for the form by a signal. An
    // empty address opens it with the address field not prefilled.
    connect(places, &PlacesOfActivity::placeFormWanted, this, [this](const QString &address) { OpenModForm(address); });
    // Takes both pages and the panel by reference. pOSU is made with the table area, after
    // BuildPages, so the switch cannot be created along with the pages.
    volumeSort = new VolumeSortSwitch(*this, *ShipmentPageOf(this), *WithdrawalPageOf(this), *pOSU, this);
    utilisation->ConnectReportPage();
    // Runs after the grid's signals are connected, so a selection it makes in the table already
    // reaches sgKodClick.
    codeTable->SetUp();
    print->ConnectHandlers();
}

// Each factory is given the window as context, the page control and the typed member for its page,
// and returns the page as a ShellPage. The faces are fetched from the window afterwards, so every
// such look-up must follow the making of its page.
void TMarkirovka::BuildPages()
{
    // All pages are made first, then put into the page control in tab order. The print
    // page comes first: the label printing of the others' work is its.
    ShellPage *printing = MakeLabelPrintPage(*this, PageControl1, tsPrint);
    // Labels() dereferences m_print, so it is set before the other factories run; a page that asks
    // for the label printing while it is being built would otherwise hit a null pointer.
    m_print = LabelPrintPageOf(this);
    // A braced list is evaluated from left to right, so the order of the lines is the order of
    // creation as well as of the tabs: printing is tab 0 and "АТК" tab 11. Moving a line changes
    // both.
    const std::vector<std::pair<ShellPage *, QString>> pages = {
        {printing, QStringLiteral("Печать кодов")},
        {MakeIntroductionPage(*this, PageControl1, tsIntroduse), QStringLiteral("Ввод в оборот")},
        {MakeShipmentPage(*this, PageControl1, tsShipment), QStringLiteral("Отгрузка")},
        {MakeWithdrawalPage(*this, PageControl1, tsReceipt), QStringLiteral("Вывод из оборота")},
        {MakeReturnPage(*this, PageControl1, tsReturn), QStringLiteral("Возврат в оборот")},
        {MakeRemarkPage(*this, PageControl1, tsRemark), QStringLiteral("Перемаркировка")},
        {MakeWriteOffPage(*this, PageControl1, tsWriteoff), QStringLiteral("Списание")},
        {MakeCorrectionPage(*this, PageControl1, tsKorrekt), QStringLiteral("Корректировка")},
        {MakeUtilisationPage(*this, PageControl1, tsUtilisation), QStringLiteral("Нанесение")},
        {MakeSetsPage(*this, PageControl1, tsNabor), QStringLiteral("Наборы")},
        {MakeAggregationPage(*this, PageControl1, TabSheet6), QStringLiteral("Формирование упаковки")},
        {MakeAtkPage(*this, PageControl1, TabSheet9), QStringLiteral("АТК")},
    };
    // The first page added to an empty tab widget becomes the current one, so the print page is
    // the one in front at first.
    for (const auto &[page, caption] : pages)
        PageControl1->addTab(page->Widget(), caption);
    m_utilisation = UtilisationPageOf(this);

    // The marketplace panel's buttons.
    WithdrawalFace *receipt = WithdrawalPageOf(this);
    // Made before the marketplace run, which takes it by reference. Both also need the withdrawal
    // page, so neither can move above the list of pages.
    places = new PlacesOfActivity(*this, *receipt, *m_utilisation, this);
    marketplaceRun = new MarketplaceRun(*this, *receipt, *places, this);
    // The run exists by now, so it can be the receiver itself, unlike in the menu connections of
    // BuildUi, which have to go through lambdas.
    connect(receipt->sbCheckWB, &QPushButton::clicked, marketplaceRun, &MarketplaceRun::sbCheckWBClick);
    connect(receipt->sbVivodWB, &QPushButton::clicked, marketplaceRun, &MarketplaceRun::sbVivodWBClick);
}

// Valid only once BuildPages has set m_print, as there is no null check. The result is a reference
// obtained from the print page's face, not a new object.
labels::LabelPrinting &TMarkirovka::Labels()
{
    return m_print->Printing();
}

// Passes the pointer straight on and keeps no copy in the window. It must not be called before the
// pages are built.
void TMarkirovka::SetOrderStation(SuzContext *station)
{
    m_utilisation->SetStation(station);
}

// GoodToken runs second, so a control that both calls set ends up in its token state. With an
// empty token nothing is reset here: only EnableButton runs, and taking the token state away is
// left to ResetToken.
void TMarkirovka::ControlsAndTokenChanged()
{
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

// The tab widget hands out plain QWidget pointers, so the cast picks out the pages that are
// ShellPage objects and skips the rest. count() includes tabs hidden by SetTabVisible, so hidden
// pages are returned too and stay up to date with the group and the token.
std::vector<ShellPage *> TMarkirovka::ShellPages() const
{
    std::vector<ShellPage *> pages;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (auto *page = dynamic_cast<ShellPage *>(PageControl1->widget(i)))
            pages.push_back(page);
    return pages;
}

// The index is looked up on each call, and a page that is not in the control gives -1 and is
// ignored. Hidden tabs keep their index, so the order of the pages never shifts. Hiding the
// current tab makes Qt select another one.
void TMarkirovka::SetTabVisible(QWidget *page, bool visible)
{
    const int i = PageControl1->indexOf(page);
    if (i >= 0)
        PageControl1->setTabVisible(i, visible);
}

// Switches without a mouse or key event on the tab bar, so the filter installed there gets no such
// event to refuse. A page that is not in the control leaves the current one in place.
void TMarkirovka::OpenPage(QWidget *page)
{
    PageControl1->setCurrentWidget(page);
}

// Tells whether the tab is offered, not whether its page is on the screen: a shown tab that is not
// the current one still gives true. A page outside the control gives false.
bool TMarkirovka::TabVisible(QWidget *page) const
{
    const int i = PageControl1->indexOf(page);
    return i >= 0 && PageControl1->isTabVisible(i);
}
