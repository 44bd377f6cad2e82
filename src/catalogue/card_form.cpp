// The card-form engine: the window every group's card form is, built from its descriptor.
#include "catalogue/card_form.h"

#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

QLabel *HeaderLabel(const char *name, QWidget *parent, const QString &style)
{
    auto *label = Make<QLabel>(name, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// Builds the window from top to bottom, then the editor from the descriptor, then the connections,
// and runs FormCreate last. The order matters: the connecting methods look up fields and use
// buttons that must exist by then. Most widgets get a parent as they are made and are deleted with
// it.
CardForm::CardForm(const nk::CardDescriptor &descriptor, PageContext *context, QWidget *parent)
    : ActivatedDialog(parent),
      m_d(descriptor),
      m_context(context)
{
    // The object name is the class name without its first letter: "TSomeForm" gives "SomeForm".
    setObjectName(m_d.formClass.mid(1));
    setWindowTitle(m_d.windowCaption);
    // This replaces the dialog's whole set of flags, so the window can be maximised and closed but
    // has no minimise button.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1200, 760);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);

    // Header.
    Panel11 = Panel("Panel11", this);
    auto *header = Line(Panel11);
    header->addWidget(pGruppNk = HeaderLabel("pGruppNk", Panel11, QStringLiteral("font-weight: bold; color: maroon;")));
    header->addWidget(pINN = HeaderLabel("pINN", Panel11, QStringLiteral("font-weight: bold;")));
    header->addWidget(pNameUOT = HeaderLabel("pNameUOT", Panel11, QStringLiteral("font-weight: bold; color: blue;")));
    header->addStretch(1);
    rows->addWidget(Panel11);

    auto *split = new QSplitter(Qt::Horizontal, this);
    rows->addWidget(split, 1);

    // Left: the editor tabs and the action panel.
    auto *left = Panel("pLeft", split);
    auto *leftRows = new QVBoxLayout(left);
    leftRows->setContentsMargins(0, 0, 0, 0);
    Make(PageControl1, "PageControl1", left);
    // Other methods address the tabs by number: 0 for the required fields, 1 for the optional
    // ones, which cbNotMandatClick shows or hides, and 2 for the settings, hidden at the start. A
    // tab put between them would shift those numbers.
    PageControl1->addTab(Make(TabSheet1, "TabSheet1"), QStringLiteral("Обязательные реквизиты"));
    PageControl1->addTab(Make(TabSheet2, "TabSheet2"), QStringLiteral("Дополнительные реквизиты"));
    PageControl1->addTab(Make(tsSettings, "tsSettings"), QStringLiteral("Настройки"));
    PageControl1->setTabVisible(2, false);
    leftRows->addWidget(PageControl1, 1);
    pKnopki = Panel("pKnopki", left);
    // Two rows, so the four captions fit the editor's width.
    auto *buttons = new QGridLayout(pKnopki);
    buttons->setContentsMargins(0, 0, 0, 0);
    sbSaveGtin = Button("sbSaveGtin", QStringLiteral("Добавить в таблицу"), pKnopki);
    sbCorrect = Button("sbCorrect", QString(), pKnopki, QStringLiteral("Обновить данные в выбранной строке таблице"));
    sbCorrect->hide();
    sbSaveOneKard = Button("sbSaveOneKard", QStringLiteral("Сохранить черновик одной карточки"), pKnopki);
    sbModerationOne = Button("sbModerationOne", QStringLiteral("Отправить одну карточку на модерацию"), pKnopki);
    sbCorrect->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    buttons->addWidget(sbSaveGtin, 0, 0);
    buttons->addWidget(sbCorrect, 0, 1);
    buttons->addWidget(sbSaveOneKard, 1, 0);
    buttons->addWidget(sbModerationOne, 1, 1);
    // The empty third column takes the spare width, so the buttons keep to the left.
    buttons->setColumnStretch(2, 1);
    leftRows->addWidget(pKnopki);
    left->setMinimumWidth(460);

    // Right: the table's tool bar, the table, the error panel.
    auto *right = Panel("pRight", split);
    auto *rightRows = new QVBoxLayout(right);
    rightRows->setContentsMargins(0, 0, 0, 0);
    auto *toolBar = Panel("pToolNK", right);
    auto *tools = Line(toolBar);
    cbClearNK = Tool("cbClearNK", QStringLiteral("Очистить"), toolBar, QStringLiteral("Очистить таблицу"));
    sbOpenNK =
        Tool("sbOpenNK", QStringLiteral("Открыть"), toolBar, QStringLiteral("Открыть файл с описаниями товаров"));
    sbDelOne = Tool("sbDelOne", QStringLiteral("Удалить"), toolBar, QStringLiteral("Удалить выделенную строку"));
    sbSaveXlsx = Tool("sbSaveXlsx", QStringLiteral("Сохранить"), toolBar,
                      QStringLiteral("Сохранить таблицу для дальнейшей работы"));
    sbRek = Tool("sbRek", QStringLiteral("РЕКВИЗИТЫ"), toolBar, QStringLiteral("Запросить все реквизиты карточек"));
    for (QToolButton *b : {cbClearNK, sbOpenNK, sbDelOne, sbSaveXlsx, sbRek})
        tools->addWidget(b);
    tools->addStretch(1);
    pSearsh = Panel("pSearsh", toolBar);
    auto *search = Line(pSearsh);
    search->addWidget(new QLabel(QStringLiteral("Поиск: "), pSearsh));
    search->addWidget(edSearch = Edit("edSearch", pSearsh, QStringLiteral("Поиск в таблице")));
    search->addWidget(sbSearch = Tool("sbSearch", QStringLiteral("Найти"), pSearsh, QStringLiteral("Поиск в таблице")));
    tools->addWidget(pSearsh);
    pStatNK = Panel("pStatNK", toolBar);
    auto *filter = Line(pStatNK);
    filter->addWidget(new QLabel(QStringLiteral("Отбор: "), pStatNK));
    filter->addWidget(cbStatOtbor = Combo("cbStatOtbor", pStatNK));
    cbStatOtbor->addItems({QStringLiteral("Любой статус"), QStringLiteral("Опубликована"),
                           QStringLiteral("На модерации"), QStringLiteral("Ожидает подписания"),
                           QStringLiteral("Черновик"), QStringLiteral("Требует изменений"),
                           QStringLiteral("В архиве")});
    tools->addWidget(pStatNK);
    // Of the five table buttons only sbOpenNK is visible at first, as the table is still empty.
    // Adding a card shows sbDelOne and, where the descriptor wants it, the search panel. The casts
    // give the braced list a single element type, without which the loop wouldn't compile.
    for (QWidget *w : {static_cast<QWidget *>(cbClearNK), static_cast<QWidget *>(sbDelOne),
                       static_cast<QWidget *>(sbSaveXlsx), static_cast<QWidget *>(sbRek), pSearsh, pStatNK})
        w->hide();
    rightRows->addWidget(toolBar);
    BuildGroupTools();
    Make(sgNK, "sgNK", right);
    rightRows->addWidget(sgNK, 1);
    // This second grid has a parent but no place in the layout and is hidden, so it takes no room
    // beside sgNK.
    Make(sgNkShad, "sgNkShad", right);
    sgNkShad->hide();
    pErr = Panel("pErr", right);
    auto *err = new QVBoxLayout(pErr);
    err->setContentsMargins(0, 0, 0, 0);
    err->addWidget(Make(mmErr, "mmErr", pErr));
    mmErr->setReadOnly(true);
    mmErr->setStyleSheet(QStringLiteral("color: green;"));
    pErr->hide();
    rightRows->addWidget(pErr);
    // Extra width goes to pane 1, the table, when the window grows; the editor pane has no stretch
    // of its own.
    split->setStretchFactor(1, 1);
    // Wide enough for the settings tab's captions beside their pickers.
    split->setSizes({560, 640});

    // The table's pop-up menu.
    Make(pmNK, "pmNK", this);
    N1 = MenuItem("N1", QStringLiteral("Просмотр"), pmNK);
    N4 = MenuItem("N4", QStringLiteral("Подписать"), pmNK);
    N2 = MenuItem("N2", QStringLiteral("На модерацию"), pmNK);
    nDelKart = MenuItem("nDelKart", QStringLiteral("Удалить из таблицы"), pmNK);
    nAddNabor = MenuItem("nAddNabor", QStringLiteral("Добавить в набор"), pmNK);
    sgNK->SetPopupMenu(pmNK);

    // Bottom bar.
    auto *bottom = Panel("pBottom", this);
    auto *bar = Line(bottom);
    pSignAll = Panel("pSignAll", bottom);
    Line(pSignAll)->addWidget(sbSignAll = Button("sbSignAll", QStringLiteral("Подписать все карточки"), pSignAll));
    pModerat = Panel("pModerat", bottom);
    Line(pModerat)->addWidget(sbModerat = Button("sbModerat", QStringLiteral("Отправить все на модерацию"), pModerat));
    sbGetNK = Button("sbGetNK", QStringLiteral("Запросить карточки из ГС1 Rus в статусе:"), bottom);
    cbStatusNK = Combo("cbStatusNK", bottom);
    pDraft = Panel("pDraft", bottom);
    Line(pDraft)->addWidget(sbDraft = Button("sbDraft", QStringLiteral("Сохранить все в черновиках"), pDraft));
    // The order of this list, not the order of creation, sets the places in the bar.
    for (QWidget *w : {pSignAll, pModerat, static_cast<QWidget *>(sbGetNK), static_cast<QWidget *>(cbStatusNK), pDraft})
        bar->addWidget(w);
    // All three start hidden. sbSaveGtinClick shows pModerat and pDraft once the table holds a
    // prepared card, and hides pSignAll.
    pSignAll->hide();
    pModerat->hide();
    pDraft->hide();
    // The stretch pushes the settings button and the total to the right edge.
    bar->addStretch(1);
    sbSettingsGS = Tool("sbSettingsGS", QString(), bottom, QStringLiteral("Настройки"));
    sbSettingsGS->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    bar->addWidget(sbSettingsGS);
    bar->addWidget(Make(lbItog, "lbItog", bottom));
    lbItog->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    rows->addWidget(bottom);
    Make(pb1, "pb1", this);
    pb1->hide();
    rows->addWidget(pb1);

    // Comes before the set editor and the connections, since from here on they find the fields by
    // role and name.
    BuildEditor();
    // The set editor lies under the card kind strip, hidden until the kind is "Набор".
    pNabor = Panel("pNabor", TabSheet1);
    (new QVBoxLayout(pNabor))->setContentsMargins(0, 0, 0, 0);
    pNabor->layout()->addWidget(Make(sgNabor, "sgNabor", pNabor));
    pNabor->hide();
    BuildSetEditor();
    // Without the strip, pNabor stays a plain child of the first tab, outside its layout.
    if (QWidget *kindStrip = FieldByRole(nk::FieldRole::GtinGroup)) {
        // The strip must lie directly in a widget laid out by a QVBoxLayout, as the panel is
        // inserted into that same column.
        auto *column = qobject_cast<QVBoxLayout *>(kindStrip->parentWidget()->layout());
        // The place is counted from the strip: if it is item 2, the panel becomes item 3 and what
        // was below moves down.
        column->insertWidget(column->indexOf(kindStrip) + 1, pNabor);
    }
    BuildSettingsTab();
    ConnectTable();
    ConnectShell();
    ConnectEditorRows();
    ConnectHeadings();
    ConnectSending();
    ConnectGtins();
    ConnectOwnCards();
    ConnectPublication();
    if (m_d.packageGrid)
        MakePackagePanel();
    // The table starts as one empty cell, not the grid's default rows.
    ClearSgNk();
    // Last, so that it finds every control built, connected and at its starting state.
    FormCreate();
}

CardForm::~CardForm()
{
    // Hidden while its members live: the editor's watches follow the hiding.
    hide();
    // The child widgets still exist here, because the base class deletes them only after this body
    // has ended.
    FormDestroy();
}

QWidget *CardForm::FieldByRole(nk::FieldRole role) const
{
    // A role the descriptor doesn't use gives null, so callers test the result or pass it to a
    // cast, which takes null.
    return m_fieldsByRole.value(int(role), nullptr);
}

QWidget *CardForm::FieldByName(const QString &control) const
{
    // Looks in the same map that EditorValues walks, so a name found here is also a key in its
    // snapshot. An unknown or empty name gives null.
    return m_fields.value(control, nullptr);
}
