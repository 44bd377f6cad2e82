/*
 * Shows the phone pairing window and draws its QR code. The pairing text sits in the hidden edQR;
 * when the program shows the window, FormShow centres it over its parent and encodes that text
 * into pbPreview, so the text has to be in edQR beforehand. The two buttons end the dialog as
 * accepted or rejected, Label2 serves as a link through the event filter, and cbServer stays
 * ticked only where key typing is supported.
 */
#include "scanners/android_form.h"

#include "platform/dialogs.h"
#include "platform/gui/key_typing.h"
#include "scanners/window_caption.h"
#include "services/service_hosts.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

using ui::Make;

namespace {

// Changes a copy of the label's font and hands the label back, so that calls can be chained, as
// with the pointing cursor of Label2.
QLabel *Styled(QLabel *label, bool bold, const QColor &colour)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    PaintText(label, colour);
    return label;
}

} // namespace

TQrPaintBox::TQrPaintBox(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(260, 260);
}

void TQrPaintBox::SetSymbol(const labels::Symbol &s)
{
    m_symbol = s;
    update();
}

void TQrPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.fillRect(rect(), Qt::white);
    // Whole pixels per module keep every module sharp for the camera.
    const int side = std::min(width(), height());
    // The lower bound of 1 avoids a division by zero when the symbol has no columns.
    const int modules = std::max(m_symbol.columns, 1);
    // The division rounds down: a 260 pixel side with 33 columns gives 7 pixels a module, 231 in
    // all, with a 14 pixel margin at the left and top. A side shorter than the module count still
    // gets 1 pixel per module, and the symbol then runs past the box.
    const int perModule = std::max(side / modules, 1);
    const int drawn = perModule * modules;
    const QRectF box((width() - drawn) / 2, (height() - drawn) / 2, drawn, drawn);
    labels::PaintSymbol(painter, m_symbol, box);
}

TAndroidFRM::TAndroidFRM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AndroidFRM"));
    setWindowTitle(QStringLiteral("Android сканер штрих-кодов"));
    auto *layout = new QVBoxLayout(this);
    KeepCaptionWhole(layout);

    // The pairing text is there for the scanning window to write; the QR code shows it.
    Make(edQR, "edQR", this);
    // edQR belongs to no layout; left visible it would lie over the other widgets in the window's
    // corner.
    edQR->hide();

    auto *start = new QHBoxLayout;
    Make(Label1, "Label1", QStringLiteral("Запустите на телефоне приложение"), this);
    Make(Label2, "Label2", QStringLiteral("Drovalen+"), this);
    Styled(Label2, false, Qt::blue)->setCursor(Qt::PointingHandCursor);
    // QLabel has no plain click signal, so the dialog watches the label's mouse events itself.
    Label2->installEventFilter(this);
    start->addWidget(Label1);
    start->addWidget(Label2);
    start->addStretch(1);
    layout->addLayout(start);

    Make(Label5, "Label5", QStringLiteral("Наведите камеру телефона на QR-код"), this);
    Make(Label6, "Label6", QStringLiteral("расположенный на этой форме"), this);
    layout->addWidget(Label5);
    layout->addWidget(Label6);

    Make(pbPreview, "pbPreview", this);
    layout->addWidget(pbPreview, 1);

    Make(Label7, "Label7", QStringLiteral("После сканирования форма закроется"), this);
    Make(Label8, "Label8", QStringLiteral("Телефон готов к работе!"), this);
    Styled(Label8, true, Qt::red);
    layout->addWidget(Label7);
    layout->addWidget(Label8);

    Make(Label3, "Label3", QStringLiteral("Для передачи кодов в другие программы:"), this);
    Make(Label4, "Label4", QStringLiteral("(блокнот, world, 1С, т.н. эмуляция клавиатуры)"), this);
    Make(cbServer, "cbServer", QStringLiteral("       установите эту галочку"), this);
    QFont bold = cbServer->font();
    bold.setBold(true);
    cbServer->setFont(bold);
    PaintText(cbServer, QColor(0, 128, 0));
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(cbServer);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::Button("BitBtn1", QStringLiteral("Работать со сканером"), this);
    BitBtn2 = ui::Button("BitBtn2", QStringLiteral("Отменить подключение"), this);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user's action, so the setChecked(false) in cbServerClick does not
    // call the handler again.
    connect(cbServer, &QCheckBox::clicked, this, [this] { cbServerClick(); });
}

TAndroidFRM::~TAndroidFRM() = default;

void TAndroidFRM::showEvent(QShowEvent *event)
{
    // QDialog's own handler may place the window, so FormShow moves it afterwards. Spontaneous
    // events, such as a restore after minimising, come from the window system and neither move the
    // window nor encode again.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TAndroidFRM::FormShow()
{
    if (QWidget *main = parentWidget()) {
        const QRect outer = main->frameGeometry();
        // A 400 by 500 window over a parent centred at 960,540 goes to 761,291, since its
        // rect().center() is 199,249.
        move(outer.center() - rect().center());
    }
    pbPreview->SetSymbol(labels::EncodeQrCode(edQR->text().toUtf8()));
}

bool TAndroidFRM::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A failure to open the browser is not reported.
void TAndroidFRM::Label2Click()
{
    QDesktopServices::openUrl(QUrl(ServiceUrl(Service::Maker, QStringLiteral("/drovalen/"))));
}

// Typing into other programs needs a desktop that allows it; where none does the
// box does not stay ticked, so codes keep going into the table.
void TAndroidFRM::cbServerClick()
{
    if (cbServer->isChecked() && !CurrentKeyTyper().Supported()) {
        cbServer->setChecked(false);
        ShowMessage(KeyTypingNotSupportedText());
    }
}
