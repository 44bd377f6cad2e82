/*
 * Builds the scanning window once, in the constructor, and routes what the user does to the
 * handler methods of the same class. Button and box clicks arrive through signal connections,
 * while keys and focus changes of the two text fields pass through eventFilter first. The COM-port
 * and phone panels start hidden and are shown later from the stored settings by FormActivate.
 * Closing is gathered in hideEvent, so FormClose runs whichever way the window is dismissed.
 */
#include "scanners/scan_form.h"

#include "scanners/window_caption.h"
#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using ui::Button;
using ui::Make;

namespace {

// The button is only created here, with its group box as parent; the constructor adds it to the
// group's layout.
QRadioButton *Radio(const char *name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *radio = Make<QRadioButton>(name, caption, parent);
    radio->setToolTip(hint);
    return radio;
}

} // namespace

// The scanners object is kept by reference and used by later handlers, so it has to outlive the
// window.
TfrmSkan::TfrmSkan(CodeScanners &scanners, QWidget *parent)
    : ActivatedDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_scanners(scanners)
{
    setObjectName(QStringLiteral("frmSkan"));
    setWindowTitle(QStringLiteral("Сканируем Data Matrix"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // Needs the title set and the layout already attached to the window, because the width is
    // computed from the caption of the layout's parent widget.
    KeepCaptionWhole(layout);

    Make(edStringScaner, "edStringScaner", this);
    // The filter sees Enter and the loss of focus before the line edit does, which is how a typed
    // scan is taken without a button.
    edStringScaner->installEventFilter(this);
    layout->addWidget(edStringScaner);

    Make(RadioGroup1, "RadioGroup1", QStringLiteral("Режим работы сканера"), this);
    auto *modes = new QVBoxLayout(RadioGroup1);
    // The four buttons share RadioGroup1 as parent, so Qt keeps them exclusive: checking one
    // unchecks the others without further code.
    rbAdd =
        Radio("rbAdd", QStringLiteral("Добавление кодов в таблицу"),
              QStringLiteral("Каждый отсканированный код будет добавляться в последнюю строчку таблицы"), RadioGroup1);
    rbVerify = Radio("rbVerify", QStringLiteral("Сверка кодов в таблице с оригиналом"),
                     QStringLiteral("При совпадении отсканированного кода с кодом в таблице  строка станет зеленой, "
                                    "если не найдена, красной"),
                     RadioGroup1);
    rbDell = Radio("rbDell", QStringLiteral("Удаление кодов при совпадении"),
                   QStringLiteral("При совпадении кода в таблице с отсканированным, он будет удален в таблице"),
                   RadioGroup1);
    rbInfo = Radio("rbInfo", QStringLiteral("Получение информации о коде"), QString(), RadioGroup1);
    // A starting choice that lasts until FormActivate selects the stored mode. No connection
    // exists yet, so no handler runs.
    rbAdd->setChecked(true);
    for (QRadioButton *radio : {rbAdd, rbVerify, rbDell, rbInfo})
        modes->addWidget(radio);
    layout->addWidget(RadioGroup1);

    Make(cbEanYes, "cbEanYes", QStringLiteral("Разрешить EAN 13"), this);
    Make(cbPrintDuble, "cbPrintDuble", QStringLiteral("+ Печать этикетки"), this);
    cbPrintDuble->setToolTip(QStringLiteral("Распечатка дубликата сканируемой этикетки"));
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(cbEanYes);
    boxes->addWidget(cbPrintDuble);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    // The COM-port scanner.
    Make(UseCOMSkan, "UseCOMSkan", QStringLiteral("СОМ-сканер"), this);
    layout->addWidget(UseCOMSkan);
    Panel2 = ui::Panel("Panel2", this);
    auto *com = ui::Line(Panel2);
    Make(SkanerCOM, "SkanerCOM", Panel2);
    SkanerCOM->setEditable(true);
    SkanerCOM->setMinimumWidth(260);
    bbOpen = Button("bbOpen", QStringLiteral("Подключить"), Panel2);
    bbClose = Button("bbClose", QStringLiteral("Отключить"), Panel2);
    bbOpen->hide();
    bbClose->hide();
    com->addWidget(SkanerCOM, 1);
    com->addWidget(bbOpen);
    com->addWidget(bbClose);
    Panel2->hide();
    layout->addWidget(Panel2);

    // The phone scanner.
    Make(cbAndr, "cbAndr", QStringLiteral("Android-сканер"), this);
    layout->addWidget(cbAndr);
    pAndr = ui::Panel("pAndr", this);
    auto *phone = ui::Line(pAndr);
    Make(lbIpMy, "lbIpMy", QStringLiteral("IP компьютера: "), pAndr);
    Make(cbIpMy, "cbIpMy", pAndr);
    cbIpMy->setMinimumWidth(140);
    Make(lbPort, "lbPort", QStringLiteral("Порт: "), pAndr);
    Make(edPort, "edPort", QStringLiteral("7778"), pAndr);
    // Five characters are enough for the highest TCP port, 65535.
    edPort->setMaxLength(5);
    // Room for five digits: the row is narrow and would squeeze the port out of sight.
    edPort->setFixedWidth(edPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    edPort->installEventFilter(this);
    bbOpenAndro = Button("bbOpenAndro", QStringLiteral("Подключить"), pAndr);
    bbCloseAndro = Button("bbCloseAndro", QStringLiteral("Отключить"), pAndr);
    bbOpenAndro->hide();
    bbCloseAndro->hide();
    // The list type is spelled out because the pointers have different widget types, from which
    // the compiler could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{lbIpMy, cbIpMy, lbPort, edPort, bbOpenAndro, bbCloseAndro})
        phone->addWidget(w);
    phone->addStretch(1);
    pAndr->hide();
    layout->addWidget(pAndr);

    sbCheckTSD = Button("sbCheckTSD", QStringLiteral("Сравнить с выгрузкой из ТСД"), this);
    layout->addWidget(sbCheckTSD);
    auto *buttons = new QHBoxLayout;
    BitBtn1 = Button("BitBtn1", QStringLiteral("Сохранить настройки"), this);
    bbCloseForm = Button("bbCloseForm", QStringLiteral("Закрыть окно"), this);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(bbCloseForm);
    layout->addLayout(buttons);

    // The buttons and boxes are connected through clicked, which setChecked does not emit. That
    // lets handlers change each other's controls without a chain of calls: rbVerifyClick unticks
    // cbEanYes, and if that ran cbEanYesClick the mode would jump straight back to rbAdd.
    connect(rbAdd, &QRadioButton::clicked, this, [this] { rbAddClick(); });
    connect(rbVerify, &QRadioButton::clicked, this, [this] { rbVerifyClick(); });
    connect(rbDell, &QRadioButton::clicked, this, [this] { rbDellClick(); });
    connect(rbInfo, &QRadioButton::clicked, this, [this] { rbInfoClick(); });
    connect(cbEanYes, &QCheckBox::clicked, this, [this] { cbEanYesClick(); });
    connect(UseCOMSkan, &QCheckBox::clicked, this, [this] { UseCOMSkanClick(); });
    // A port picked from the list hands the focus back to the input line; typing a path must not.
    connect(SkanerCOM, &QComboBox::activated, this, [this] { SkanerCOMChange(); });
    connect(bbOpen, &QPushButton::clicked, this, [this] { bbOpenClick(); });
    connect(bbClose, &QPushButton::clicked, this, [this] { bbCloseClick(); });
    connect(cbAndr, &QCheckBox::clicked, this, [this] { cbAndrClick(); });
    connect(bbOpenAndro, &QPushButton::clicked, this, [this] { bbOpenAndroClick(); });
    connect(bbCloseAndro, &QPushButton::clicked, this, [this] { bbCloseAndroClick(); });
    connect(sbCheckTSD, &QPushButton::clicked, this, [this] { sbCheckTSDClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bbCloseForm, &QPushButton::clicked, this, [this] { bbCloseFormClick(); });
}

TfrmSkan::~TfrmSkan() = default;

// Every way the window goes (its buttons, Escape, the window's close box) closes it.
void TfrmSkan::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for example when the window is minimised.
    // It must not run FormClose, which tidies the code table and writes a copy of the log.
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

// Returning true takes the event away from the watched field. For key presses the answer of the
// field's own key filter decides, so a key that filter refuses to take is typed as usual.
bool TfrmSkan::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == edStringScaner)
            return edStringScanerKeyPress(key);
        if (watched == edPort)
            return edPortKeyPress(key);
    }
    // Leaving the line for another control; not another window taking the focus (a
    // message shown for the scan just taken).
    if (event->type() == QEvent::FocusOut && watched == edStringScaner) {
        // With a popup, such as the line's context menu, or another window in front, the text
        // stays in the line and is not yet read as a scan. Tab or a click on another control does
        // read it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edStringScanerExit();
    }
    // The focus event is passed on even after the scan was taken, so the line edit still does its
    // own work on losing the focus.
    return QDialog::eventFilter(watched, event);
}
