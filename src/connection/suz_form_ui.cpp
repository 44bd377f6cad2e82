// Controls of the national-system window. Each named control is a member whose
// objectName is its name, so other windows and tests find it.
#include "connection/suz_form.h"

#include "connection/true_api_page.h"
#include "edo/edo_page.h"
#include "info/unload_tasks_page.h"
#include "orders/order_station_page.h"
#include "orders/result_grid.h"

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

// Builds the window from top to bottom: header panels, tabs over the shared grid, then the error
// line. Signals are connected at the end, because the connections dereference controls of the
// pages and of the result grid, which have to exist by then.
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
    // A click on a tab goes to the tab bar, while Ctrl+Tab is handled by the tab widget itself, so
    // the window filters the events of both.
    PageControl1->tabBar()->installEventFilter(this);
    PageControl1->installEventFilter(this);

    // The grid area under the pages, shared by them.
    m_results = new ResultGrid(*this, this);
    QWidget *gridArea = m_results->Area;

    // Pages in tab order.
    TabSheet2 = new TrueApiPage(PageControl1);
    // The pages receive this window as their context, and its Results() dereferences m_results.
    // The grid is therefore made before the pages that take the context.
    tsSUZ = new OrderStationPage(*this, PageControl1);
    // Adding the action to the window as well lets a shortcut of it work outside the order-station
    // page.
    addAction(tsSUZ->actionAddGtinZakaz);
    TabSheet3 = new EdoPage(*this, PageControl1);
    tsReport = new UnloadTasksPage(*this, PageControl1);

    // The order of these calls gives the tab indexes, and they must agree with SuzPage: 0 for
    // TabSheet2, 1 for tsSUZ, 2 for TabSheet3 and 3 for tsReport. A page inserted in between needs
    // the enum changed too.
    PageControl1->addTab(TabSheet2, QStringLiteral("ГИС МТ"));
    PageControl1->addTab(tsSUZ, QStringLiteral("  СУЗ  "));
    PageControl1->addTab(TabSheet3, QStringLiteral("  ЭДО"));
    PageControl1->addTab(tsReport, QStringLiteral("Выгрузки"));

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(PageControl1);
    split->addWidget(gridArea);
    // Index 1 is the grid area. It takes the extra height when the window grows, while the pages
    // keep theirs.
    split->setStretchFactor(1, 1);
    mainLayout->addWidget(split, 1);

    Make(lbErr, "lbErr", this);
    lbErr->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    lbErr->setWordWrap(true);
    mainLayout->addWidget(lbErr);

    // Handlers.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // currentChanged also fires when code switches the page, so the handler runs only if
        // m_userPageChange was set beforehand. The flag is cleared before the call, so it serves
        // one change and a switch made inside PageControl1Change does not run the handler again.
        if (!m_userPageChange)
            return;
        m_userPageChange = false;
        PageControl1Change();
    });
    connect(m_results->sgZakaz, &StringGrid::cellSelected, this, [this] { sgZakazClick(); });
    connect(m_results->sgZakaz, &StringGrid::cellDoubleClicked, this, [this] { sgZakazDblClick(); });
    connect(m_results->nViewDoc, &QAction::triggered, this, [this] { nViewDocClick(); });
    connect(tsSUZ->sbOptionSuz, &QToolButton::clicked, this, [this] { sbOptionSuzClick(); });
    connect(TabSheet2->sbStop, &QPushButton::clicked, this, [this] { sbStopClick(); });
    connect(TabSheet2->btnInfoOneKM, &QPushButton::clicked, this, [this] { btnInfoOneKMClick(); });
    connect(TabSheet2->sbGetGtin, &QPushButton::clicked, this, [this] { sbGetGtinClick(); });
    connect(tsSUZ->sbViewGtin, &QToolButton::clicked, this, [this] { sbViewGtinClick(); });
    connect(TabSheet2->btnGetMyCIS, &QPushButton::clicked, this, [this] { btnGetMyCISClick(); });
    connect(TabSheet2->btnGetToken, &QPushButton::clicked, this, [this] { btnGetTokenClick(); });
    // activated comes from the user's choice and not from setCurrentIndex, and it comes even when
    // the same entry is picked again. With the hidden list at 0, picking row 2 runs
    // cmbCertificatesChange, which moves the hidden list to 2. Picking row 2 once more finds equal
    // indexes and refreshes just the tooltip, so the token button is not reset.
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
    connect(tsSUZ->sbSearchGtin, &QToolButton::clicked, this, [this] { sbSearchGtinClick(); });
    WatchConnectionKeys();
}
