/*
 * Builds the "О программе" dialog and opens it as a modal window. Its site and mail lines are
 * plain labels that act as links: the dialog installs itself as their event filter and turns
 * pointer events into underlining or a click. A click hands the address to the desktop's default
 * browser or mail program. The addresses come from two free functions, used both for the label
 * text and for the link, so what is shown and what is opened stay the same.
 */
#include "app/about_box.h"

#include "app/app_icon.h"
#include "platform/dialogs.h"
#include "platform/gui/qt_dialogs.h"
#include "services/service_hosts.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel *LinkLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = ui::Make<QLabel>(name, text, parent);
    label->setCursor(Qt::PointingHandCursor);
    PaintText(label, Qt::blue);
    return label;
}

void Underline(QLabel *label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

} // namespace

QString ProgramPageUrl()
{
    return ServiceUrl(Service::Maker, QStringLiteral("/korvana/"));
}

QString SupportMailAddress()
{
    return QStringLiteral("support@korvana.ru");
}

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("О программе"));
    auto *layout = new QVBoxLayout(this);
    // The dialog follows its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *top = new QGridLayout;
    auto *picture = ui::Make<QLabel>("ProgramIcon", this);
    picture->setPixmap(AppIcon().pixmap(64, 64));
    top->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
    // The lines are UTF-8 bytes, hence fromUtf8 below. Their number, 4, is repeated in the loop
    // and in the picture's row span, so a new line means changing all three.
    const char *lines[] = {"Korvana (Корвана)", "Версия 7 от 04.05.2026",
                           "Программа для работы с маркировкой для товарной группы", "БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"};
    for (int i = 0; i < 4; ++i)
        top->addWidget(new QLabel(QString::fromUtf8(lines[i]), this), i, 1);
    layout->addLayout(top);

    auto *links = new QGridLayout;
    links->addWidget(new QLabel(QStringLiteral("Сайт:"), this), 0, 0);
    Label2 = LinkLabel(ProgramPageUrl(), "Label2", this);
    links->addWidget(Label2, 0, 1);
    links->addWidget(new QLabel(QStringLiteral("E-Mail:"), this), 1, 0);
    lbMail = LinkLabel(SupportMailAddress(), "lbMail", this);
    links->addWidget(lbMail, 1, 1);
    layout->addLayout(links);

    ui::Make(BitBtn1, "BitBtn1", QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The filters are installed after both labels exist, because eventFilter tells them apart by
    // comparing pointers.
    Label2->installEventFilter(this);
    lbMail->installEventFilter(this);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Focus is given on each showing and not in the constructor, so Enter or Space closes the box
    // at once.
    QDialog::showEvent(event);
    FormActivate();
}

void TAboutBox::FormActivate()
{
    BitBtn1->setFocus();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // When `site` is false inside the branch, the watched object must be the mail label, so one
    // flag is enough to choose the handler.
    const bool site = watched == Label2;
    if (site || watched == lbMail) {
        switch (event->type()) {
        case QEvent::Enter: site ? Label2MouseMove() : lbMailMouseMove(); break;
        case QEvent::Leave: site ? Label2MouseLeave() : lbMailMouseLeave(); break;
        // The release is consumed here, so the label does not process it; entering and leaving
        // continue to the base class and the label.
        case QEvent::MouseButtonRelease: site ? Label2Click() : lbMailClick(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A failure to open the browser or the mail program is not reported.
void TAboutBox::Label2Click()
{
    QDesktopServices::openUrl(QUrl(ProgramPageUrl()));
}

void TAboutBox::lbMailClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + SupportMailAddress()));
}

void TAboutBox::Label2MouseMove()
{
    Underline(Label2, true);
}

void TAboutBox::Label2MouseLeave()
{
    Underline(Label2, false);
}

void TAboutBox::lbMailMouseMove()
{
    Underline(lbMail, true);
}

void TAboutBox::lbMailMouseLeave()
{
    Underline(lbMail, false);
}

void ShowAboutBox()
{
    // exec() blocks until the box is closed, so the dialog can be owned locally and is destroyed
    // on return, although it also has a parent.
    auto box = std::make_unique<TAboutBox>(DialogOwner());
    box->exec();
}
