// The notice of the codes that cannot go into an OZON УПД.
#include "edo/message_form.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Shown only on the two boxes whose tick the user may really remove.
const QString kRemovedOrKept = QStringLiteral("Если галка установлена, то коды будут удалены из УПД, иначе оставлены");

// A panel holding its box alone, so the caller shows or hides the group as a whole.
QWidget *BoxPanel(const char *name, QCheckBox *&box, const char *boxName, QWidget *parent, const QString &hint)
{
    // The box is ticked here, before the constructor connects its signals, so setting the start
    // state runs no handler.
    QWidget *panel = Panel(name, parent);
    auto *line = Line(panel);
    Make(box, boxName, panel);
    box->setChecked(true);
    box->setToolTip(hint);
    line->addWidget(box);
    return panel;
}

} // namespace

// Builds the notice with one panel per group of codes, each ticked at first. The outcome is read
// from two places: the dialog result says whether the УПД goes on, and the ticks of cbVlad and
// cbVibil say whether those groups are removed.
TMessageForm::TMessageForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(QStringLiteral("Уведомление"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    // Ties the window to its content's size: it shrinks when a panel is hidden, and the user can't
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Make(Label1, "Label1", QStringLiteral("ВНИМАНИЕ! Обнаружены КИЗ, которые не могут находиться в УПД"), this);
    Make(Label2, "Label2", QStringLiteral("Они будут удалены из документа!"), this);
    Make(
        Label3, "Label3",
        QStringLiteral("Если Вы уверены, что их удалять не нужно,  то снимите галки с позиций, которые нужно оставить"),
        this);
    QFont bold = Label1->font();
    bold.setBold(true);
    for (QLabel *l : {Label1, Label2}) {
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
    }
    Label3->setWordWrap(true);
    for (QLabel *l : {Label1, Label2, Label3})
        layout->addWidget(l);

    layout->addWidget(BoxPanel("pOz", cbOZ, "cbOZ", this, QString()));
    layout->addWidget(BoxPanel("pVlad", cbVlad, "cbVlad", this, kRemovedOrKept));
    layout->addWidget(BoxPanel("pVibil", cbVibil, "cbVibil", this, kRemovedOrKept));
    layout->addWidget(BoxPanel("pError", cbError, "cbError", this, QString()));
    // The panel is found again as the parent of its box, which holds only while the box is a
    // direct child of its panel.
    pOz = cbOZ->parentWidget();
    pVlad = cbVlad->parentWidget();
    pVibil = cbVibil->parentWidget();
    pError = cbError->parentWidget();

    auto *buttons = new QHBoxLayout;
    SpeedButton1 = Button("SpeedButton1", QStringLiteral("Применить"), this);
    SpeedButton2 = Button("SpeedButton2", QStringLiteral("Отмена УПД"), this);
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    layout->addLayout(buttons);

    // Any untick of these two, the user's or the program's, is undone at once.
    connect(cbOZ, &QCheckBox::toggled, this, [this] { cbOZClick(); });
    connect(cbError, &QCheckBox::toggled, this, [this] { cbErrorClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TMessageForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TMessageForm::SpeedButton2Click);
}

// Setting the tick back emits toggled once more and calls this again, but then the box is checked
// and nothing happens, so the calls end after one round.
void TMessageForm::cbOZClick()
{
    if (!cbOZ->isChecked())
        cbOZ->setChecked(true);
}

void TMessageForm::cbErrorClick()
{
    if (!cbError->isChecked())
        cbError->setChecked(true);
}

void TMessageForm::SpeedButton1Click()
{
    accept();
}

// Esc and the window's close button also end in reject, so the caller can't tell them from this
// button and needn't.
void TMessageForm::SpeedButton2Click()
{
    reject();
}

void TMessageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *owner = parentWidget()) {
        // Done at each showing, since the owner may have moved. The top-level window is used
        // because the parent may be a widget inside it.
        const QRect frame = owner->window()->frameGeometry();
        // rect() starts at 0,0, so its centre is the offset to take off. With the owner's centre
        // at 500,400 and a dialog of 300 by 200, the offset is 149,99 and the corner lands at
        // 351,301.
        move(frame.center() - rect().center());
    }
}
