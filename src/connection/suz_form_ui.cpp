// Controls of the national-system window. Each named control is a member whose
// objectName is its name, so other windows and tests find it.
#include "connection/suz_form.h"

#include "orders/order_station_page.h"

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
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ui;

// Paints the cells of the shared grid and of the new-order grid as the window wants
// them: status colours, the highlighted current row, right-aligned number columns and
// centred navy titles.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    GridCellDelegate(TSUZ_Form *form, StringGrid *grid, bool zakaz)
        : QStyledItemDelegate(grid), m_form(form), m_zakaz(zakaz)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        const GridCellLook look = m_zakaz ? m_form->ZakazCellLook(col, row) : m_form->NewCellLook(col, row);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = option.rect;
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell, look.background);
        painter->setPen(look.text);
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        const int top = cell.top() + 2;
        const int inset = m_zakaz ? 2 : (look.alignment & Qt::AlignRight ? 4 : 2);
        int left;
        if (look.alignment & Qt::AlignHCenter)
            left = cell.left() + 2 + (cell.width() - metrics.horizontalAdvance(text) - 4) / 2;
        else if (look.alignment & Qt::AlignRight)
            left = cell.right() + 1 - inset - metrics.horizontalAdvance(text);
        else
            left = cell.left() + inset;
        painter->drawText(QPoint(left, top + metrics.ascent()), text);
        painter->restore();
    }

private:
    TSUZ_Form *m_form;
    bool m_zakaz;
};

// GtEditKeyPress: the GTIN and INN fields take digits, Backspace, copy and paste from
// the keyboard; every other key that would type a character is dropped. Keys that type
// nothing (arrows, Delete, Home, Tab) pass.
class DigitKeys : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        return !(text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'));
    }
};

} // namespace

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

    // Page "ГИС МТ".
    TabSheet2 = Panel("TabSheet2", PageControl1);
    {
        QWidget *content = Scrolled(TabSheet2);
        auto *page = new QVBoxLayout(content);

        Panel13 = Panel("Panel13", content);
        auto *certificate = Line(Panel13);
        Make(Label12, "Label12", Panel13);
        cmbCertificates = Combo("cmbCertificates", Panel13);
        cmbCertificates->setMinimumWidth(420);
        cmbThumbprint = Combo("cmbThumbprint", Panel13, true);
        cmbINN = Combo("cmbINN", Panel13, true);
        cmbPerson = Combo("cmbPerson", Panel13, true);
        for (QComboBox *hidden : {cmbThumbprint, cmbINN, cmbPerson})
            hidden->hide();
        btnGetToken = Button("btnGetToken", QStringLiteral("Настроить обмен с ГИС МТ"), Panel13);
        btnToken = Button("btnToken", QStringLiteral("Обмен с ГИС МТ настроен"), Panel13);
        btnToken->hide();
        SpeedButton1 = Tool("SpeedButton1", QStringLiteral("ЛК"), Panel13,
                            QStringLiteral("Переход в ЛК \"Честный знак\""));
        certificate->addWidget(Label12);
        certificate->addWidget(cmbCertificates, 1);
        certificate->addWidget(cmbThumbprint);
        certificate->addWidget(cmbINN);
        certificate->addWidget(cmbPerson);
        certificate->addWidget(btnGetToken);
        certificate->addWidget(btnToken);
        certificate->addWidget(SpeedButton1);
        page->addWidget(Panel13);

        // Shown instead of the certificate list when the certificate store can't be reached.
        Panel12 = Panel("Panel12", content);
        auto *warning = new QVBoxLayout(Panel12);
        warning->setContentsMargins(0, 0, 0, 0);
        warning->setSpacing(0);
        for (const QString &text : {QStringLiteral("ВНИМАНИЕ!"), QStringLiteral("На компьютере не установлен КриптоПРО CSP "),
                                    QStringLiteral("Многие функции будут недоступны.")}) {
            auto *l = new QLabel(text, Panel12);
            l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
            warning->addWidget(l);
        }
        Panel12->hide();
        page->addWidget(Panel12);

        Make(cb1, "cb1", QStringLiteral("Сохранять протокол обмена"), content);
        cb1->hide();
        page->addWidget(cb1);

        auto *cards = new QHBoxLayout;
        sbGetGtin = Button("sbGetGtin", QStringLiteral("Запросить опубликованные карточки"), content);
        Make(cbOnlyPub, "cbOnlyPub", QStringLiteral("Только опубликованные"), content);
        cbOnlyPub->setToolTip(QStringLiteral("Только опубликованные карточки готовые ко вводу в оборот"));
        cbOnlyPub->setChecked(true);
        Make(cbSubAkk, "cbSubAkk", QStringLiteral("В том числе предоставленные по субаккаунту"), content);
        Make(pbStat, "pbStat", content);
        pbStat->hide();
        cards->addWidget(sbGetGtin);
        cards->addWidget(cbOnlyPub);
        cards->addWidget(cbSubAkk);
        cards->addWidget(pbStat);
        cards->addStretch(1);
        page->addLayout(cards);

        auto *journal = Make<QGroupBox>("gbDokument", QStringLiteral("Документы и кассовые чеки"), content);
        auto *journalLine = Line(journal);
        journalLine->setContentsMargins(4, 4, 4, 4);
        cbTipDoc = Combo("cbTipDoc", journal, true);
        dtDokN = DatePicker("dtDokN", journal);
        dtDokE = DatePicker("dtDokE", journal);
        sbAllDok = Button("sbAllDok", QStringLiteral("Запросить документы"), journal);
        journalLine->addWidget(cbTipDoc, 1);
        journalLine->addWidget(new QLabel(QStringLiteral("С даты:"), journal));
        journalLine->addWidget(dtDokN);
        journalLine->addWidget(new QLabel(QStringLiteral("по дату:"), journal));
        journalLine->addWidget(dtDokE);
        journalLine->addWidget(sbAllDok);
        page->addWidget(journal);

        // Own codes: the filters of the search, its start button.
        auto *own = Make<QGroupBox>("gbMyCis", QStringLiteral("Коды маркировки"), content);
        auto *ownLine = Line(own);
        ownLine->setContentsMargins(4, 4, 4, 4);
        pOtbor = Panel("pOtbor", own);
        auto *filters = new QGridLayout(pOtbor);
        filters->setContentsMargins(0, 0, 0, 0);
        const auto caption = [this](const QString &text, QWidget *buddy) {
            auto *label = new QLabel(text, pOtbor);
            label->setBuddy(buddy);
            return label;
        };
        cbStatKM = Combo("cbStatKM", pOtbor);
        cbStatKM->addItems({QStringLiteral("Любой статус"), QStringLiteral("Эмитирован"), QStringLiteral("Нанесен"),
                            QStringLiteral("В обороте"), QStringLiteral("Выбыл"), QStringLiteral("Списан"),
                            QStringLiteral("Расформирован")});
        cbStatKM->setCurrentIndex(3);
        GtEdit = Edit("GtEdit", pOtbor);
        GtEdit->setMaxLength(14);
        cbTipEmiss = Combo("cbTipEmiss", pOtbor);
        cbTipEmiss->addItems({QStringLiteral("Любой"), QStringLiteral("Производство РФ"), QStringLiteral("Ввезён в РФ"),
                              QStringLiteral("Маркировка остатков"), QStringLiteral("Ввезён из стран ЕАЭС"),
                              QStringLiteral("Перемаркировка"), QStringLiteral("Принят на комиссию от ФЛ")});
        InnEdit = Edit("InnEdit", pOtbor, QStringLiteral("ИНН производителя"));
        InnEdit->setMaxLength(12);
        for (QLineEdit *digits : {GtEdit, InnEdit}) {
            // Typed keys are filtered; the validator refuses a paste (key or menu) with a non-digit.
            digits->installEventFilter(new DigitKeys(digits));
            digits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), digits));
        }
        TypeEdit = Combo("TypeEdit", pOtbor);
        TypeEdit->addItems({QStringLiteral("Производитель"), QStringLiteral("Собственник")});
        TypeEdit->setEnabled(false);
        Make(cbKITU, "cbKITU", QStringLiteral("Только упаковки"), pOtbor);
        cbKITU->setToolTip(QStringLiteral("Запрашивать только упаковки"));
        cbAgr = Combo("cbAgr", pOtbor);
        cbAgr->addItems({QStringLiteral("Любое состояние"), QStringLiteral("В агрегате"), QStringLiteral("Не в агрегате")});
        Make(cbDateEmis, "cbDateEmis", QStringLiteral("Учитывать дату эмиссии"), pOtbor);
        pDateEmis = Panel("pDateEmis", pOtbor);
        auto *emission = Line(pDateEmis);
        dtEmisN = DatePicker("dtEmisN", pDateEmis);
        dtEmisEnd = DatePicker("dtEmisEnd", pDateEmis);
        emission->addWidget(caption(QStringLiteral("С даты:"), dtEmisN));
        emission->addWidget(dtEmisN);
        emission->addWidget(caption(QStringLiteral("по дату:"), dtEmisEnd));
        emission->addWidget(dtEmisEnd);
        emission->addStretch(1);
        pDateEmis->hide();
        filters->addWidget(caption(QStringLiteral("Статус КМ: "), cbStatKM), 0, 0);
        filters->addWidget(cbStatKM, 0, 1);
        filters->addWidget(caption(QStringLiteral("GTIN: "), GtEdit), 0, 2);
        filters->addWidget(GtEdit, 0, 3);
        filters->addWidget(caption(QStringLiteral("Тип эмиссии: "), cbTipEmiss), 0, 4);
        filters->addWidget(cbTipEmiss, 0, 5);
        filters->addWidget(caption(QStringLiteral("ИНН: "), InnEdit), 1, 0);
        filters->addWidget(InnEdit, 1, 1);
        filters->addWidget(TypeEdit, 1, 2, 1, 2);
        filters->addWidget(cbKITU, 1, 4);
        filters->addWidget(caption(QStringLiteral("Агрегация:  "), cbAgr), 2, 0);
        filters->addWidget(cbAgr, 2, 1);
        filters->addWidget(cbDateEmis, 2, 2, 1, 2);
        filters->addWidget(pDateEmis, 2, 4, 1, 2);
        filters->setColumnStretch(6, 1);
        btnGetMyCIS = Button("btnGetMyCIS", QStringLiteral("Запросить доступные коды"), own);
        btnInfoOneKM = Button("btnInfoOneKM", QStringLiteral("Информация по CIS"), own);
        btnInfoOneKM->hide();
        ownLine->addWidget(pOtbor, 1);
        ownLine->addWidget(btnGetMyCIS, 0, Qt::AlignBottom);
        page->addWidget(own);

        pWait = Panel("pWait", content);
        auto *wait = Line(pWait);
        Make(Gauge1, "Gauge1", pWait);
        Gauge1->setRange(0, 100);
        Gauge1->setValue(0);
        Gauge1->setTextVisible(false);
        {
            // Green on the button face; the search turns it red and back as it laps.
            QPalette gauge = Gauge1->palette();
            gauge.setColor(QPalette::Base, gauge.color(QPalette::Button));
            gauge.setColor(QPalette::Window, gauge.color(QPalette::Button));
            gauge.setColor(QPalette::Highlight, QColor(0, 128, 0));
            Gauge1->setPalette(gauge);
        }
        Make(lbKol, "lbKol", pWait);
        sbStop = Button("sbStop", QStringLiteral("ПРЕРВАТЬ"), pWait);
        wait->addWidget(Gauge1, 1);
        wait->addWidget(lbKol);
        wait->addWidget(sbStop);
        pWait->hide();
        page->addWidget(pWait);

        Make(Memo1, "Memo1", content);
        Memo1->hide();
        page->addWidget(Memo1);
        page->addStretch(1);
    }

    // Page "СУЗ".
    tsSUZ = new OrderStationPage(PageControl1);
    addAction(tsSUZ->actionAddGtinZakaz);

    // Page "ЭДО".
    TabSheet3 = Panel("TabSheet3", PageControl1);
    {
        QWidget *content = Scrolled(TabSheet3);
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

    // Page "Выгрузки".
    tsReport = Panel("tsReport", PageControl1);
    {
        QWidget *content = Scrolled(tsReport);
        auto *page = new QVBoxLayout(content);
        sbGetTask = Button("sbGetTask", QStringLiteral("Сохранить архив с заданием"), content);
        auto *line = new QHBoxLayout;
        line->addWidget(sbGetTask);
        line->addStretch(1);
        page->addLayout(line);
        page->addStretch(1);
    }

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
    sbSaveGtinXls = Tool("sbSaveGtinXls", QStringLiteral("Сохранить"), pKnopki, QStringLiteral("Сохранить в формате Excel"));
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
    sgZakaz->setItemDelegate(new GridCellDelegate(this, sgZakaz, true));
    sgNew->setItemDelegate(new GridCellDelegate(this, sgNew, false));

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
    connect(tsSUZ->sbOptionSuz, &QToolButton::clicked, this, [this] { sbOptionSuzClick(); });
    connect(sbStop, &QPushButton::clicked, this, [this] { sbStopClick(); });
    connect(btnInfoOneKM, &QPushButton::clicked, this, [this] { btnInfoOneKMClick(); });
    connect(sbGetGtin, &QPushButton::clicked, this, [this] { sbGetGtinClick(); });
    connect(cbOnlyPub, &QCheckBox::clicked, this, [this] { cbOnlyPubClick(); });
    connect(tsSUZ->sbViewGtin, &QToolButton::clicked, this, [this] { sbViewGtinClick(); });
    connect(btnGetMyCIS, &QPushButton::clicked, this, [this] { btnGetMyCISClick(); });
    // As the old check box did, a change made in code runs the handler too.
    connect(cbDateEmis, &QCheckBox::toggled, this, [this] { cbDateEmisClick(); });
    connect(btnGetToken, &QPushButton::clicked, this, [this] { btnGetTokenClick(); });
    connect(cmbCertificates, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        cmbCertificatesClick();
        // The lists move together: a differing hidden index means another entry was picked.
        if (index != cmbThumbprint->currentIndex())
            cmbCertificatesChange();
    });
    connect(cmbThumbprint, qOverload<int>(&QComboBox::activated), this, [this] { cmbThumbprintChange(); });
    connect(tsSUZ->btnProverka, &QPushButton::clicked, this, [this] { btnProverkaClick(); });
    connect(tsSUZ->sbBalans, &QPushButton::clicked, this, [this] { sbBalansClick(); });
    connect(tsSUZ->bbSchet, &QPushButton::clicked, this, [this] { bbSchetClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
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
    connect(tsSUZ->btnGetKode, &QPushButton::clicked, this, [this] { btnGetKodeClick(); });
    connect(tsSUZ->btnGetKodeTwise, &QPushButton::clicked, this, [this] { btnGetKodeTwiseClick(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    WatchConnectionKeys();
}
