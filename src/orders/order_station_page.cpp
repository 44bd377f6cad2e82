// Controls of the order-station page. Each named control is a member whose objectName
// is its name, so other windows and tests find it.
#include "orders/order_station_page.h"

#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "pages/page_context.h"
#include "widgets/string_grid.h"

#include "widgets/form_builder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

// Builds the order-station page and ties its controls, and those of the shared result grid, to the
// page's handlers. The grid is borrowed from the context, so the context and its results must
// outlive the page. Controls are created first and connected second, because the connections use
// the member pointers that BuildUi fills. Handlers take no arguments and read what they need from
// the controls, which makes hidden fields and combo positions part of the page's state.
OrderStationPage::OrderStationPage(SuzContext &ctx, QWidget *parent)
    : QWidget(parent),
      m_ctx(ctx),
      m_grid(ctx.Results())
{
    // Other windows and tests look the page up by this name, so changing it breaks such lookups.
    setObjectName(QStringLiteral("tsSUZ"));
    BuildUi();
    ConnectHandlers();
}

// Read from the shell on each call, so a changed participant takes effect at once. The status
// check uses it to choose the order register file, which is why stray blanks are trimmed.
QString OrderStationPage::ParticipantInn() const
{
    return m_ctx.Shell().Inn().trimmed();
}

// Each connection has the page as its context object, so Qt drops it when the page is destroyed,
// even for senders in the result grid that live on. The lambdas discard the signal's arguments. It
// must run once only: a second run would call each handler twice.
void OrderStationPage::ConnectHandlers()
{
    // activated reports a user's choice, not setCurrentIndex calls, so code can preset the combo
    // without starting the handler. qOverload picks the signature with the index.
    connect(cbMetod, qOverload<int>(&QComboBox::activated), this, [this] { cbMetodChange(); });
    connect(actionAddGtinZakaz, &QAction::triggered, this, [this] { actionAddGtinZakazExecute(); });
    connect(cbTipKM, qOverload<int>(&QComboBox::activated), this, [this] { cbTipKMSelect(); });
    // clicked, unlike toggled, stays silent when code calls setChecked.
    connect(cbShort, &QCheckBox::clicked, this, [this] { cbShortClick(); });
    // editingFinished comes on Enter or when the field loses focus, so the quantity is handled
    // once per entry and not at every key.
    connect(edQuantity, &QLineEdit::editingFinished, this, [this] { edQuantityExit(); });
    connect(m_grid.sgNew, &StringGrid::cellDoubleClicked, this, [this] { sgNewDblClick(); });
    connect(m_grid.sgNew, &StringGrid::cellSelected, this, [this] { sgNewClick(); });
    // textChanged also fires when code sets the text, unlike the editingFinished used for the
    // fields around it.
    connect(edFIO, &QLineEdit::textChanged, this, [this] { edFIOChange(); });
    connect(edProdInn, &QLineEdit::editingFinished, this, [this] { edProdInnExit(); });
    connect(cbSposobKM, qOverload<int>(&QComboBox::activated), this, [this] { cbSposobKMChange(); });
    connect(btnZakasCreate, &QPushButton::clicked, this, [this] { btnZakasCreateClick(); });
    connect(btnStatus, &QPushButton::clicked, this, [this] { btnStatusClick(); });
    connect(btnAccess, &QPushButton::clicked, this, [this] { btnAccessClick(); });
    // The combo belongs to the result grid, but its filter works on the order list, so the handler
    // sits on this page.
    connect(m_grid.cbStatusZakaz, qOverload<int>(&QComboBox::activated), this, [this] { cbStatusZakazSelect(); });
    connect(tmZakaz, &QTimer::timeout, this, [this] { tmZakazTimer(); });
    // This timeout shows the readiness reminder and then reloads the order list.
    connect(tmr2, &QTimer::timeout, this, [this] { tmr2Timer(); });
    connect(m_grid.pmCloseZ, &QAction::triggered, this, [this] { pmCloseZClick(); });
    connect(m_grid.DelString, &QAction::triggered, this, [this] { DelStringClick(); });
    connect(m_grid.nSignZakaz, &QAction::triggered, this, [this] { nSignZakazClick(); });
    connect(sbClozeAllZakaz, &QPushButton::clicked, this, [this] { sbClozeAllZakazClick(); });
    connect(m_grid.sbOpenXls, &QToolButton::clicked, this, [this] { sbOpenXlsClick(); });
    connect(m_grid.sbDelString, &QToolButton::clicked, this, [this] { sbDelStringClick(); });
    connect(m_grid.MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(m_grid.sbClearZ, &QToolButton::clicked, this, [this] { sbClearZClick(); });
    connect(btnGetKode, &QPushButton::clicked, this, [this] { btnGetKodeClick(); });
    connect(btnGetKodeTwise, &QPushButton::clicked, this, [this] { btnGetKodeTwiseClick(); });
    connect(m_grid.N1, &QAction::triggered, this, [this] { N1Click(); });
}

// Creates the controls from top to bottom: connection, new order, optional details, work with
// orders. Widgets get a parent here and are deleted with it by Qt. The order of the addWidget and
// addRow calls sets the places on screen, and hidden controls keep their values and can still be
// read.
void OrderStationPage::BuildUi()
{
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);

    Make(gbCUZ, "gbCUZ", QStringLiteral("      Данные из личного кабинета ЧЗ. Управление заказами"), content);
    auto *connection = Line(gbCUZ);
    connection->setContentsMargins(4, 4, 4, 4);
    edIdConnect = Edit("edIdConnect", gbCUZ,
                       QStringLiteral("ID соединения (из личного кабинета ЧЗ, управление заказами, устройства)"));
    edIdConnect->setMinimumWidth(260);
    edOMS_ID = Edit("edOMS_ID", gbCUZ);
    edOMS_ID->hide();
    // The client token is a secret: shown masked.
    edToken = Edit("edToken", gbCUZ);
    // Masks the display only; text() still returns the real token, which the order handlers test
    // for being empty.
    edToken->setEchoMode(QLineEdit::Password);
    btnProverka = Button("btnProverka", QStringLiteral("Проверить"), gbCUZ);
    btnStatus = Button("btnStatus", QStringLiteral("Получить статус заказов"), gbCUZ);
    sbOptionSuz = Tool("sbOptionSuz", QStringLiteral("..."), gbCUZ, QStringLiteral("Настройки СУЗ"));
    sbBalans = Button("sbBalans", QStringLiteral("Баланс"), gbCUZ);
    sbBalans->hide();
    pBalans = Panel("pBalans", gbCUZ);
    auto *balance = Line(pBalans);
    Make(lbSchet, "lbSchet", QStringLiteral("Лицевой счет № "), pBalans);
    edLS = Edit("edLS", pBalans);
    edLS->setReadOnly(true);
    edLS->setFrame(false);
    Make(lbBalans, "lbBalans", pBalans);
    bbSchet = Button("bbSchet", QStringLiteral("Пополнить"), pBalans);
    balance->addWidget(lbSchet);
    balance->addWidget(edLS);
    balance->addWidget(lbBalans);
    balance->addWidget(bbSchet);
    // Hiding the panel hides the account number, the balance and the button in it with one call.
    pBalans->hide();
    connection->addWidget(new QLabel(QStringLiteral("ID соединения:"), gbCUZ));
    connection->addWidget(edIdConnect);
    connection->addWidget(edOMS_ID);
    connection->addWidget(new QLabel(QStringLiteral("Токен:"), gbCUZ));
    connection->addWidget(edToken);
    connection->addWidget(btnProverka);
    connection->addWidget(btnStatus);
    connection->addWidget(sbOptionSuz);
    connection->addWidget(sbBalans);
    // The stretch takes up the spare width, so the balance panel added after it sits at the right
    // edge.
    connection->addStretch(1);
    connection->addWidget(pBalans);
    page->addWidget(gbCUZ);

    auto *orderLine = new QHBoxLayout;
    Make(gbNewOrder, "gbNewOrder", QStringLiteral("Данные для заказа"), content);
    auto *order = new QFormLayout(gbNewOrder);
    cbMetod = Combo("cbMetod", gbNewOrder);
    cbMetod->setToolTip(QStringLiteral("Способ выпуска товаров в оборот"));
    cbMetod->addItems({QStringLiteral("Производство в РФ"), QStringLiteral("Ввезен в РФ (Импорт)"),
                       QStringLiteral("Перемаркировка"), QStringLiteral("Принят на комиссию"),
                       QStringLiteral("Ввезен в РФ из стран ЕАЭС")});
    cbSposobKM = Combo("cbSposobKM", gbNewOrder);
    cbSposobKM->addItems({QStringLiteral("Автоматически"), QStringLiteral("Пользователем")});
    // Locked on its first entry, "Автоматически", which Qt selects when items are added to an
    // empty combo.
    cbSposobKM->setEnabled(false);
    auto *gtinLine = new QWidget(gbNewOrder);
    auto *gtin = Line(gtinLine);
    cbGtin = Combo("cbGtin", gtinLine, true);
    // 14 is the length of a full GTIN. lineEdit() is null for a combo that is not editable, so
    // this line depends on the combo being created editable.
    cbGtin->lineEdit()->setMaxLength(14);
    sbViewGtin = Tool("sbViewGtin", QStringLiteral("..."), gtinLine, QStringLiteral("Показать сохраненные GTIN"));
    sbSearchGtin = Tool("sbSearchGtin", QStringLiteral("?"), gtinLine);
    gtin->addWidget(cbGtin, 1);
    gtin->addWidget(sbViewGtin);
    gtin->addWidget(sbSearchGtin);
    auto *quantityLine = new QWidget(gbNewOrder);
    auto *quantity = Line(quantityLine);
    edQuantity = Edit("edQuantity", quantityLine);
    // Six characters cap the quantity at 999999.
    edQuantity->setMaxLength(6);
    edQuantity->setText(QStringLiteral("5"));
    Make(cbShort, "cbShort", QStringLiteral("Укороченный КМ"), quantityLine);
    cbShort->setToolTip(QStringLiteral("Укороченный код маркировки"));
    cbShort->hide();
    quantity->addWidget(edQuantity);
    quantity->addWidget(cbShort);
    quantity->addStretch(1);
    cbTipKM = Combo("cbTipKM", gbNewOrder);
    cbTipKM->addItem(QStringLiteral("Единица товара"));
    Make(actionAddGtinZakaz, "actionAddGtinZakaz", QStringLiteral("Добавить ГТИН в заказ (F2)"), this);
    actionAddGtinZakaz->setShortcut(QKeySequence(Qt::Key_F2));
    actionAddGtinZakaz->setShortcutContext(Qt::WindowShortcut);
    btnAddGtinZakaz = Button("btnAddGtinZakaz", actionAddGtinZakaz->text(), gbNewOrder);
    // The button triggers the action instead of calling the handler, so a click and the shortcut
    // take the same path and the action's enabled state governs both.
    connect(btnAddGtinZakaz, &QPushButton::clicked, actionAddGtinZakaz, &QAction::trigger);
    cbOplata = Combo("cbOplata", gbNewOrder);
    cbOplata->addItems({QStringLiteral("Оплата по эмиссии"), QStringLiteral("Оплата по нанесению")});
    order->addRow(QStringLiteral("Способ выпуска: "), cbMetod);
    order->addRow(QStringLiteral("Номера КМ: "), cbSposobKM);
    order->addRow(QStringLiteral("ГТИН:"), gtinLine);
    order->addRow(QStringLiteral("Количество:"), quantityLine);
    order->addRow(QStringLiteral("Тип кода: "), cbTipKM);
    order->addRow(btnAddGtinZakaz);
    order->addRow(QStringLiteral("Способ оплаты:"), cbOplata);
    // Both halves of the line have stretch 1 and so share the width equally.
    orderLine->addWidget(gbNewOrder, 1);

    auto *orderSide = new QVBoxLayout;
    Make(gbDopRek, "gbDopRek", QStringLiteral("Дополнительные (не обязательные) реквизиты"), content);
    auto *extra = new QFormLayout(gbDopRek);
    edID = Edit("edID", gbDopRek, QStringLiteral("Идентификатор производственного заказа"));
    edFIO = Edit("edFIO", gbDopRek);
    pProdInn = Panel("pProdInn", gbDopRek);
    auto *owner = Line(pProdInn);
    edProdInn = Edit("edProdInn", pProdInn, QStringLiteral("ИНН владельца карточки товара"));
    owner->addWidget(new QLabel(QStringLiteral("ИНН владельца: "), pProdInn));
    owner->addWidget(edProdInn);
    pProdInn->hide();
    extra->addRow(QStringLiteral("Идентификатор: "), edID);
    extra->addRow(QStringLiteral("Контактное лицо:"), edFIO);
    extra->addRow(pProdInn);
    orderSide->addWidget(gbDopRek);
    btnZakasCreate = Button("btnZakasCreate", QStringLiteral("Создать заказ (ы)"), content);
    // Starts disabled; creating an order needs something to order first.
    btnZakasCreate->setEnabled(false);
    orderSide->addWidget(btnZakasCreate);
    edZakaz = Edit("edZakaz", content);
    // Never meant for typing: it carries the order number that tmr2Timer puts into its balloon and
    // then clears.
    edZakaz->hide();
    Make(sbAllZ, "sbAllZ", QString(), content);
    sbAllZ->hide();
    orderSide->addStretch(1);
    orderLine->addLayout(orderSide, 1);
    page->addLayout(orderLine);

    Make(gbZakaz, "gbZakaz", QStringLiteral("Работа с заказами"), content);
    auto *codes = Line(gbZakaz);
    codes->setContentsMargins(4, 4, 4, 4);
    btnAccess = Button("btnAccess", QStringLiteral("Проверить доступность КМ"), gbZakaz);
    btnGetKode = Button("btnGetKode", QStringLiteral("Скачать массив кодов"), gbZakaz);
    btnGetKodeTwise = Button("btnGetKodeTwise", QStringLiteral("Скачать повторно массив кодов"), gbZakaz);
    cbViborKod = Combo("cbViborKod", gbZakaz);
    cbViborKod->addItems({QStringLiteral("Заказ"), QStringLiteral("Подзаказ"), QStringLiteral("Все коды")});
    // Index 2 is "Все коды", the widest choice. The index follows the list above, so inserting an
    // entry before it changes the default.
    cbViborKod->setCurrentIndex(2);
    cbViborKod->hide();
    sbClozeAllZakaz = Button("sbClozeAllZakaz", QStringLiteral("Закрыть все заказы"), gbZakaz);
    // Visibility and enabling are separate here: loading the order list enables or disables this
    // button but does not show it.
    sbClozeAllZakaz->hide();
    // The list type is spelled out because the controls are pointers to different classes, from
    // which the compiler cannot deduce a common type.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnAccess, btnGetKode, btnGetKodeTwise, cbViborKod, sbClozeAllZakaz})
        codes->addWidget(w);
    codes->addStretch(1);
    page->addWidget(gbZakaz);

    // Order timers: both off, 1 s until an order sets them.
    tmZakaz = new QTimer(this);
    tmZakaz->setObjectName(QStringLiteral("tmZakaz"));
    tmr2 = new QTimer(this);
    tmr2->setObjectName(QStringLiteral("tmr2"));
    // Only the interval is set; a QTimer does not run before start(). It also repeats by default,
    // which is why both timeout handlers stop their timer.
    for (QTimer *t : {tmZakaz, tmr2})
        t->setInterval(1000);
    // Collects the spare height at the bottom, so the groups stay together at the top of the page.
    page->addStretch(1);
}
