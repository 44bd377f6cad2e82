// Controls of the national-system window. Each named control is a member whose
// objectName is its name, so other windows and tests find it.
#include "connection/suz_form.h"

#include "connection/true_api_page.h"
#include "edo/edo_page.h"
#include "info/unload_tasks_page.h"
#include "orders/order_station_page.h"

#include "widgets/cell_look.h"
#include "widgets/drop_down_watch.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

void TSUZ_Form::BuildUi()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(2, 2, 2, 2);

    // Group, participant and user panels.
    auto *header = new QHBoxLayout;
    Make(pGrupp, "pGrupp", this);
    Make(pINN, "pINN", this);
    Make(pNameUOT, "pNameUOT", this);
    for (QLabel *l : {pGrupp, pINN, pNameUOT}) {
        l->setFrameShape(QFrame::StyledPanel);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    header->addWidget(pGrupp, 2);
    header->addWidget(pINN, 1);
    header->addWidget(pNameUOT, 3);
    mainLayout->addLayout(header);

    Make(PageControl1, "PageControl1", this);
    PageControl1->tabBar()->installEventFilter(this);
    PageControl1->installEventFilter(this);

    // Pages in tab order.
    TabSheet2 = new TrueApiPage(PageControl1);
    tsSUZ = new OrderStationPage(PageControl1);
    addAction(tsSUZ->actionAddGtinZakaz);
    TabSheet3 = new EdoPage(PageControl1);
    tsReport = new UnloadTasksPage(PageControl1);

    PageControl1->addTab(TabSheet2, QStringLiteral("ГИС МТ"));
    PageControl1->addTab(tsSUZ, QStringLiteral("  СУЗ  "));
    PageControl1->addTab(TabSheet3, QStringLiteral("  ЭДО"));
    PageControl1->addTab(tsReport, QStringLiteral("Выгрузки"));

    // The grid area: tool panel, new-order lines, the shared grid.
    auto *gridArea = new QWidget(this);
    auto *grids = new QVBoxLayout(gridArea);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(2);

    pKnopki = Panel("pKnopki", gridArea);
    auto *tools = Line(pKnopki);
    sbOpenXls = Tool("sbOpenXls", QStringLiteral("Excel"), pKnopki,
                     QStringLiteral("Открыть Excel файл с данными для заказа кодов маркировки"));
    sbSaveGtinXls =
        Tool("sbSaveGtinXls", QStringLiteral("Сохранить"), pKnopki, QStringLiteral("Сохранить в формате Excel"));
    sbClearZ = Tool("sbClearZ", QStringLiteral("Очистить таблицу"), pKnopki);
    sbDelString = Tool("sbDelString", QStringLiteral("Удалить строку"), pKnopki);
    sbTask_SgKod = Tool("sbTask_SgKod", QStringLiteral("Коды в таблицу"), pKnopki);
    Make(pColGtin, "pColGtin", pKnopki);
    for (QWidget *w : std::initializer_list<QWidget *>{sbOpenXls, sbSaveGtinXls, sbClearZ, sbDelString, sbTask_SgKod})
        tools->addWidget(w);
    pSearsh = Panel("pSearsh", pKnopki);
    {
        auto *search = Line(pSearsh);
        cbSearch = Combo("cbSearch", pSearsh);
        cbSearch->setStyleSheet(QStringLiteral("color: gray;"));
        edSearch = Edit("edSearch", pSearsh, QStringLiteral("Поиск в таблице"));
        QFont bold = edSearch->font();
        bold.setBold(true);
        edSearch->setFont(bold);
        sbSearch = Tool("sbSearch", QStringLiteral("Найти"), pSearsh);
        search->addWidget(cbSearch);
        search->addWidget(edSearch);
        search->addWidget(sbSearch);
    }
    pStatusZ = Panel("pStatusZ", pKnopki);
    {
        auto *status = Line(pStatusZ);
        cbStatusZakaz = Combo("cbStatusZakaz", pStatusZ);
        status->addWidget(new QLabel(QStringLiteral("Статус: "), pStatusZ));
        status->addWidget(cbStatusZakaz);
    }
    pStatusZ->hide();
    tools->addWidget(pSearsh);
    tools->addWidget(pStatusZ);
    tools->addStretch(1);
    tools->addWidget(pColGtin);
    sbClearZ->hide();
    sbDelString->hide();
    sbTask_SgKod->hide();
    pKnopki->hide();
    grids->addWidget(pKnopki);

    pSgNew = Panel("pSgNew", gridArea);
    auto *newOrder = new QVBoxLayout(pSgNew);
    newOrder->setContentsMargins(0, 0, 0, 0);
    Make(sgNew, "sgNew", pSgNew);
    Make(pmNew, "pmNew", this);
    MenuItem1 = MenuItem("MenuItem1", QStringLiteral("Удалить"), pmNew);
    MenuItem1->setShortcut(QKeySequence(Qt::Key_Delete));
    MenuItem1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    sgNew->addAction(MenuItem1);
    sgNew->SetPopupMenu(pmNew);
    newOrder->addWidget(sgNew);
    pSgNew->hide();
    grids->addWidget(pSgNew);

    Make(sgZakaz, "sgZakaz", gridArea);
    Make(pmZakaz, "pmZakaz", this);
    N1 = MenuItem("N1", QStringLiteral("Получить коды"), pmZakaz);
    N2 = MenuItem("N2", QStringLiteral("Копировать"), pmZakaz);
    nViewDoc = MenuItem("nViewDoc", QStringLiteral("Просмотр"), pmZakaz);
    pmCloseZ = MenuItem("pmCloseZ", QStringLiteral("Закрыть подзаказ"), pmZakaz);
    DelString = MenuItem("DelString", QStringLiteral("Удалить из таблицы"), pmZakaz);
    nSignZakaz = MenuItem("nSignZakaz", QStringLiteral("Аннулировать заказ"), pmZakaz);
    sgZakaz->SetPopupMenu(pmZakaz);
    grids->addWidget(sgZakaz, 1);

    Make(sgZakazShad, "sgZakazShad", gridArea);
    sgZakazShad->hide();
    grids->addWidget(sgZakazShad);
    Make(sgTovarShad, "sgTovarShad", gridArea);
    sgTovarShad->hide();
    grids->addWidget(sgTovarShad);

    for (StringGrid *g : {sgZakaz, sgNew, sgZakazShad, sgTovarShad}) {
        g->SetDefaultRowHeight(18);
        g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    }
    sgZakaz->setItemDelegate(
        new CellLookDelegate(sgZakaz, [this](int col, int row) { return ZakazCellLook(col, row); }));
    sgNew->setItemDelegate(new CellLookDelegate(sgNew, [this](int col, int row) { return NewCellLook(col, row); }));

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(PageControl1);
    split->addWidget(gridArea);
    split->setStretchFactor(1, 1);
    mainLayout->addWidget(split, 1);

    Make(lbErr, "lbErr", this);
    lbErr->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    lbErr->setWordWrap(true);
    mainLayout->addWidget(lbErr);

    // Handlers.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_userPageChange)
            return;
        m_userPageChange = false;
        PageControl1Change();
    });
    connect(sgZakaz, &StringGrid::cellSelected, this, [this] { sgZakazClick(); });
    connect(sgZakaz, &StringGrid::cellDoubleClicked, this, [this] { sgZakazDblClick(); });
    connect(sgZakaz, &StringGrid::titleClicked, this, [this](int col) { sgZakazMouseUp(col); });
    // The current row is painted as a whole: repaint when it moves.
    for (StringGrid *g : {sgZakaz, sgNew})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, g->viewport(),
                [g] { g->viewport()->update(); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    connect(nViewDoc, &QAction::triggered, this, [this] { nViewDocClick(); });
    connect(tsSUZ->sbOptionSuz, &QToolButton::clicked, this, [this] { sbOptionSuzClick(); });
    connect(TabSheet2->sbStop, &QPushButton::clicked, this, [this] { sbStopClick(); });
    connect(TabSheet2->btnInfoOneKM, &QPushButton::clicked, this, [this] { btnInfoOneKMClick(); });
    connect(TabSheet2->sbGetGtin, &QPushButton::clicked, this, [this] { sbGetGtinClick(); });
    connect(tsSUZ->sbViewGtin, &QToolButton::clicked, this, [this] { sbViewGtinClick(); });
    connect(TabSheet2->btnGetMyCIS, &QPushButton::clicked, this, [this] { btnGetMyCISClick(); });
    connect(TabSheet2->btnGetToken, &QPushButton::clicked, this, [this] { btnGetTokenClick(); });
    connect(TabSheet2->cmbCertificates, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        cmbCertificatesClick();
        // The lists move together: a differing hidden index means another entry was picked.
        if (index != TabSheet2->cmbThumbprint->currentIndex())
            cmbCertificatesChange();
    });
    connect(TabSheet2->cmbThumbprint, qOverload<int>(&QComboBox::activated), this, [this] { cmbThumbprintChange(); });
    connect(tsSUZ->btnProverka, &QPushButton::clicked, this, [this] { btnProverkaClick(); });
    connect(tsSUZ->sbBalans, &QPushButton::clicked, this, [this] { sbBalansClick(); });
    connect(tsSUZ->bbSchet, &QPushButton::clicked, this, [this] { bbSchetClick(); });
    connect(TabSheet2->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The order page.
    connect(tsSUZ->cbMetod, qOverload<int>(&QComboBox::activated), this, [this] { cbMetodChange(); });
    connect(tsSUZ->actionAddGtinZakaz, &QAction::triggered, this, [this] { actionAddGtinZakazExecute(); });
    connect(tsSUZ->cbTipKM, qOverload<int>(&QComboBox::activated), this, [this] { cbTipKMSelect(); });
    connect(tsSUZ->cbShort, &QCheckBox::clicked, this, [this] { tsSUZ->cbShortClick(); });
    connect(tsSUZ->edQuantity, &QLineEdit::editingFinished, this, [this] { tsSUZ->edQuantityExit(); });
    connect(sgNew, &StringGrid::cellDoubleClicked, this, [this] { sgNewDblClick(); });
    connect(sgNew, &StringGrid::cellSelected, this, [this] { sgNewClick(); });
    connect(tsSUZ->edFIO, &QLineEdit::textChanged, this, [this] { tsSUZ->edFIOChange(); });
    connect(tsSUZ->edProdInn, &QLineEdit::editingFinished, this, [this] { tsSUZ->edProdInnExit(); });
    connect(tsSUZ->cbSposobKM, qOverload<int>(&QComboBox::activated), this, [this] { tsSUZ->cbSposobKMChange(); });
    connect(tsSUZ->sbSearchGtin, &QToolButton::clicked, this, [this] { sbSearchGtinClick(); });
    connect(tsSUZ->btnZakasCreate, &QPushButton::clicked, this, [this] { btnZakasCreateClick(); });
    connect(tsSUZ->btnStatus, &QPushButton::clicked, this, [this] { btnStatusClick(); });
    connect(tsSUZ->btnAccess, &QPushButton::clicked, this, [this] { btnAccessClick(); });
    connect(cbStatusZakaz, qOverload<int>(&QComboBox::activated), this, [this] { cbStatusZakazSelect(); });
    connect(tsSUZ->tmZakaz, &QTimer::timeout, this, [this] { tmZakazTimer(); });
    connect(tsSUZ->tmr2, &QTimer::timeout, this, [this] { tmr2Timer(); });
    connect(pmCloseZ, &QAction::triggered, this, [this] { pmCloseZClick(); });
    connect(DelString, &QAction::triggered, this, [this] { DelStringClick(); });
    connect(nSignZakaz, &QAction::triggered, this, [this] { nSignZakazClick(); });
    connect(tsSUZ->sbClozeAllZakaz, &QPushButton::clicked, this, [this] { sbClozeAllZakazClick(); });
    connect(sbOpenXls, &QToolButton::clicked, this, [this] { sbOpenXlsClick(); });
    connect(sbSaveGtinXls, &QToolButton::clicked, this, [this] { sbSaveGtinXlsClick(); });
    connect(sbSearch, &QToolButton::clicked, this, [this] { sbSearchClick(); });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { sbSearchClick(); });
    OnDropDown(cbSearch, [this] { cbSearchDropDown(); });
    connect(sbDelString, &QToolButton::clicked, this, [this] { sbDelStringClick(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(sbClearZ, &QToolButton::clicked, this, [this] { sbClearZClick(); });
    connect(sbTask_SgKod, &QToolButton::clicked, tsReport, &UnloadTasksPage::sbTask_SgKodClick);
    connect(tsSUZ->btnGetKode, &QPushButton::clicked, this, [this] { btnGetKodeClick(); });
    connect(tsSUZ->btnGetKodeTwise, &QPushButton::clicked, this, [this] { btnGetKodeTwiseClick(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    WatchConnectionKeys();
}
