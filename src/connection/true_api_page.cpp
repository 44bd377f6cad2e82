// Controls of the national-system page. Each named control is a member whose objectName
// is its name, so other windows and tests find it.
#include "connection/true_api_page.h"

#include "documents/documents_journal.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// GtEditKeyPress: the GTIN and INN fields take digits, Backspace, copy and paste from
// the keyboard; every other key that would type a character is dropped. Keys that type
// nothing (arrows, Delete, Home, Tab) pass.
class DigitKeys : public QObject
{
public:
    using QObject::QObject;

    // Returning true swallows the event before the field sees it; returning false lets the field
    // handle it as usual. The tests run from the exceptions to the rule, since several of the keys
    // let through early would fail the digit test at the end.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // The shortcuts are matched before the text is looked at, because a Ctrl combination can
        // carry a control character as its text, which is no digit and would be dropped below.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
            return false;
        switch (key->key()) {
        // These keys can carry a control character as their text, such as a tab for Tab, so they
        // must leave before the digit test. Without this the user could neither erase a digit nor
        // leave the field with Tab.
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false;
        default: break;
        }
        const QString text = key->text();
        // Arrows, Home and bare modifier keys have no text, so there is nothing to filter.
        if (text.isEmpty())
            return false;
        // True means dropped: "5" gives false and reaches the field, "a" gives true and is lost.
        // The comparison with '0' and '9' also keeps out digits of other scripts, which
        // QChar::isDigit would accept.
        return !(text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'));
    }
};

} // namespace

// BuildUi must run first, because the connections dereference the check boxes it creates. Its own
// setChecked calls come before the connections, so it has to leave the caption and the date panel
// in the state the handlers would give.
TrueApiPage::TrueApiPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    BuildUi();
    // The clicked signal comes from the user's click and not from setChecked. Code that changes
    // this box has to call cbOnlyPubClick itself if the caption should follow, unlike the date box
    // below.
    connect(cbOnlyPub, &QCheckBox::clicked, this, [this] { cbOnlyPubClick(); });
    // As the old check box did, a change made in code runs the handler too.
    connect(cbDateEmis, &QCheckBox::toggled, this, [this] { cbDateEmisClick(); });
}

// The caption for the ticked box must stay the same text that BuildUi gives the button at the
// start.
void TrueApiPage::cbOnlyPubClick()
{
    // The button has no glyph here, so only its caption follows the box.
    sbGetGtin->setText(cbOnlyPub->isChecked() ? QStringLiteral("Запросить опубликованные карточки")
                                              : QStringLiteral("Запросить все карточки"));
}

// Hides the whole panel with both pickers and their captions. The dates chosen in it survive, so
// ticking the box again brings them back.
void TrueApiPage::cbDateEmisClick()
{
    pDateEmis->setVisible(cbDateEmis->isChecked());
}

// Builds the page from top to bottom; the order of the addWidget calls is the order on the screen.
// Controls that start hidden are created all the same, so their member pointers can be used once
// the constructor is done. The widgets belong to their Qt parents and are not deleted here.
void TrueApiPage::BuildUi()
{
    // The rows are parented to this inner widget and laid out in it, not in the page itself.
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);

    Panel13 = Panel("Panel13", content);
    auto *certificate = Line(Panel13);
    Make(Label12, "Label12", Panel13);
    cmbCertificates = Combo("cmbCertificates", Panel13);
    cmbCertificates->setMinimumWidth(420);
    cmbThumbprint = Combo("cmbThumbprint", Panel13, true);
    cmbINN = Combo("cmbINN", Panel13, true);
    cmbPerson = Combo("cmbPerson", Panel13, true);
    // These lists are out of the user's sight but still carry data: GetSuzToken reads the current
    // text of cmbThumbprint. Removing one because it is not visible would break such readers.
    for (QComboBox *hidden : {cmbThumbprint, cmbINN, cmbPerson})
        hidden->hide();
    btnGetToken = Button("btnGetToken", QStringLiteral("Настроить обмен с ГИС МТ"), Panel13);
    btnToken = Button("btnToken", QStringLiteral("Обмен с ГИС МТ настроен"), Panel13);
    // Both buttons sit side by side in the same row; the page starts with the set-up button
    // visible and this one hidden.
    btnToken->hide();
    SpeedButton1 = Tool("SpeedButton1", QStringLiteral("ЛК"), Panel13, QStringLiteral("Переход в ЛК \"Честный знак\""));
    certificate->addWidget(Label12);
    // The stretch of 1 hands the spare width of the row to the certificate list.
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
    for (const QString &text :
         {QStringLiteral("ВНИМАНИЕ!"), QStringLiteral("На компьютере не установлен КриптоПРО CSP "),
          QStringLiteral("Многие функции будут недоступны.")}) {
        auto *l = new QLabel(text, Panel12);
        l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
        warning->addWidget(l);
    }
    // A hidden widget takes no room in the layout, so the warning leaves no gap until it is shown.
    Panel12->hide();
    page->addWidget(Panel12);

    Make(cb1, "cb1", QStringLiteral("Сохранять протокол обмена"), content);
    cb1->hide();
    page->addWidget(cb1);

    auto *cards = new QHBoxLayout;
    sbGetGtin = Button("sbGetGtin", QStringLiteral("Запросить опубликованные карточки"), content);
    Make(cbOnlyPub, "cbOnlyPub", QStringLiteral("Только опубликованные"), content);
    cbOnlyPub->setToolTip(QStringLiteral("Только опубликованные карточки готовые ко вводу в оборот"));
    // Agrees with the caption given to sbGetGtin above; changing one start value means changing
    // the other.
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

    gbDokument = new DocumentsJournal(content);
    page->addWidget(gbDokument);

    // Own codes: the filters of the search, its start button.
    auto *own = Make<QGroupBox>("gbMyCis", QStringLiteral("Коды маркировки"), content);
    auto *ownLine = Line(own);
    ownLine->setContentsMargins(4, 4, 4, 4);
    pOtbor = Panel("pOtbor", own);
    auto *filters = new QGridLayout(pOtbor);
    filters->setContentsMargins(0, 0, 0, 0);
    // Makes a label owned by pOtbor and ties it to its field as buddy. The field must therefore
    // exist before its caption is made.
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, pOtbor);
        label->setBuddy(buddy);
        return label;
    };
    cbStatKM = Combo("cbStatKM", pOtbor);
    cbStatKM->addItems({QStringLiteral("Любой статус"), QStringLiteral("Эмитирован"), QStringLiteral("Нанесен"),
                        QStringLiteral("В обороте"), QStringLiteral("Выбыл"), QStringLiteral("Списан"),
                        QStringLiteral("Расформирован")});
    // Index 3 is "В обороте", counted from 0 at "Любой статус". A status inserted above it would
    // silently move this default.
    cbStatKM->setCurrentIndex(3);
    GtEdit = Edit("GtEdit", pOtbor);
    // A GTIN has at most 14 digits.
    GtEdit->setMaxLength(14);
    cbTipEmiss = Combo("cbTipEmiss", pOtbor);
    cbTipEmiss->addItems({QStringLiteral("Любой"), QStringLiteral("Производство РФ"), QStringLiteral("Ввезён в РФ"),
                          QStringLiteral("Маркировка остатков"), QStringLiteral("Ввезён из стран ЕАЭС"),
                          QStringLiteral("Перемаркировка"), QStringLiteral("Принят на комиссию от ФЛ")});
    InnEdit = Edit("InnEdit", pOtbor, QStringLiteral("ИНН производителя"));
    // An INN has 10 digits for an organisation and 12 for a person, so 12 is the upper limit.
    InnEdit->setMaxLength(12);
    for (QLineEdit *digits : {GtEdit, InnEdit}) {
        // Typed keys are filtered; the validator refuses a paste (key or menu) with a non-digit.
        digits->installEventFilter(new DigitKeys(digits));
        // The star accepts the empty text too, so a field can be cleared to leave its filter out.
        // Filter and validator are children of the field and go away with it.
        digits->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), digits));
    }
    TypeEdit = Combo("TypeEdit", pOtbor);
    TypeEdit->addItems({QStringLiteral("Производитель"), QStringLiteral("Собственник")});
    // The list is disabled with its first entry, "Производитель", selected.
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
    // Matches the box, which starts unticked. No toggled signal is sent for a start state, so the
    // panel must be hidden by hand.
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
    // The controls fill columns 0 to 5. The empty column 6 takes the spare width and so keeps them
    // together on the left.
    filters->setColumnStretch(6, 1);
    btnGetMyCIS = Button("btnGetMyCIS", QStringLiteral("Запросить доступные коды"), own);
    btnInfoOneKM = Button("btnInfoOneKM", QStringLiteral("Информация по CIS"), own);
    // This button is put in no layout. Code that wants to show it must also give it a place.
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
        // Base and Window take the button colour so that the unfilled part blends with the panel,
        // while Highlight colours the filled part. Changing a copy of the palette and setting it
        // back leaves the other roles as they were.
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
    // The whole wait row, with gauge, counter and stop button, starts hidden and is shown or
    // hidden as one.
    pWait->hide();
    page->addWidget(pWait);

    Make(Memo1, "Memo1", content);
    Memo1->hide();
    page->addWidget(Memo1);
    // The last stretch takes the spare height, so the rows stay at the top when parts of the page
    // are hidden.
    page->addStretch(1);
}
