// The page "АТК" of the main window: its controls, their layout and the rows each kind shows.
#include "aggregation/atk_page.h"

#include "aggregation/aggregation_pages.h"
#include "aggregation/pack_contents_view.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

AtkPage::AtkPage(PageContext &context, QWidget *parent)
    : QWidget(parent),
      m_ctx(context),
      m_packContents(new PackContentsView(context, this))
{
    setObjectName(QStringLiteral("TabSheet9"));
    auto *page = new QVBoxLayout(Scrolled(this));
    Make(Panel41, "Panel41", this);
    auto *rows = new QVBoxLayout(Panel41);
    rows->setContentsMargins(0, 0, 0, 0);

    cBoxATK = Combo("cBoxATK", Panel41);
    cBoxATK->addItems({QStringLiteral("Формирование АТК"), QStringLiteral("Трансформация АТК"),
                       QStringLiteral("Расформирование АТК")});
    cBoxATK->setMinimumWidth(260);
    cbATK_A = Combo("cbATK_A", Panel41, true);
    cbATK_A->lineEdit()->setMaxLength(25);
    cbATK_A->setMinimumWidth(260);
    // The letters of ATK in this caption are Latin.
    sbAtkGet = Button("sbAtkGet", QStringLiteral("Запросить ATK"), Panel41);
    sbAtkGet->setEnabled(false);
    cbTipATK = Combo("cbTipATK", Panel41);
    cbTipATK->addItems({QStringLiteral("Добавление"), QStringLiteral("Изъятие")});
    sbATK_XML = Button("sbATK_XML", QStringLiteral("Создать файл "), Panel41);
    btnATK = Button("btnATK", QStringLiteral("Отправить в ГИС МТ"), Panel41);
    btnATK->hide();

    rows->addWidget(LabeledRow(Panel42, "Panel42", QStringLiteral("Вид документа: "), Panel41, {cBoxATK}));
    rows->addWidget(LabeledRow(pKodATK, "pKodATK", QStringLiteral("Выбор АТК: "), Panel41, {cbATK_A, sbAtkGet},
                               QStringLiteral("Агрегированный таможенный код")));
    rows->addWidget(LabeledRow(pTipATK, "pTipATK", QStringLiteral("Тип операции: "), Panel41, {cbTipATK}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbATK_XML);
    buttons->addWidget(btnATK);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    pKodATK->hide();
    pTipATK->hide();
    page->addWidget(Panel41);
    page->addStretch(1);
    Connect();
}

void AtkPage::Connect()
{
    connect(cBoxATK, &QComboBox::currentIndexChanged, this, [this] { cBoxATKChange(); });
    connect(btnATK, &QPushButton::clicked, this, [this] { btnATKClick(); });
    connect(sbATK_XML, &QPushButton::clicked, this, [this] { sbATK_XMLClick(); });
    connect(sbAtkGet, &QPushButton::clicked, this, [this] { sbAtkGetClick(); });
    // A typed code is never added to the list: the list holds what the national system returned.
    cbATK_A->setInsertPolicy(QComboBox::NoInsert);
    // Typing and choosing from the list load the code; filling the list does not.
    connect(cbATK_A->lineEdit(), &QLineEdit::textEdited, this, [this] { cbATK_AChange(); });
    connect(cbATK_A, &QComboBox::activated, this, [this] { cbATK_AChange(); });
    // The combo box passes its keys on to its line edit without the line edit's filters.
    cbATK_A->installEventFilter(this);
    cbATK_A->lineEdit()->installEventFilter(this);
}

void AtkPage::cBoxATKChange()
{
    const int kind = cBoxATK->currentIndex();
    const bool forming = kind == 0;
    pKodATK->setVisible(!forming);
    pTipATK->setVisible(kind == 1);
    sbATK_XML->setVisible(forming);
    if (forming)
        sbATK_XML->setText(QStringLiteral("Создать файл"));
    // Without the file button the send button takes the row.
    btnATK->setMinimumWidth(forming ? 0 : 430);
}

void AtkPage::ApplyToken(const TokenView &token)
{
    const bool sending = token.held && token.codes;
    btnATK->setVisible(sending);
    sbATK_XML->setFixedWidth(sending ? 255 : 431);
    sbAtkGet->setEnabled(token.held);
}

void AtkPage::ApplyControls(const TableState &table)
{
    sbATK_XML->setEnabled(table.codes);
}

bool AtkPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == cbATK_A || watched == cbATK_A->lineEdit()))
        cbATK_AKeyPress();
    return QWidget::eventFilter(watched, event);
}

void AtkPage::cbATK_AKeyPress()
{
    // Judged before the key takes effect: the 25th character typed leaves the field
    // painted until the next key.
    PaintRequired(cbATK_A, cbATK_A->currentText().size() != kAtkLength);
}

ShellPage *MakeAtkPage(PageContext &context, QWidget *parent, AtkPage *&named)
{
    named = new AtkPage(context, parent);
    return named;
}
