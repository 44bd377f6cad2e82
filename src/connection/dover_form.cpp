/*
 * A modal dialog that ends with one INN in MchdInn, picked from a list of organisations or typed
 * by hand. FillOrganisations sets up the list and turns to PrepareInnPrompt when no usable entry
 * is left. Button1Click tells the two modes apart by whether m_lines is empty, so the lines and
 * the radio buttons must be filled and cleared together. The dialog is accepted only with an INN
 * of the right shape.
 */
#include "connection/dover_form.h"

#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// FillOrganisations puts it between name and INN, and Button1Click looks for it to get the INN
// back; both must use the same text.
const QString kInnMarker = QStringLiteral(" ИНН ");

// The INN becomes MchdInn, the participant INN and the name of a settings
// section: only 10 or 12 digits are taken, from a reply or typed.
bool InnShape(const QString &inn)
{
    return (inn.size() == 10 || inn.size() == 12) && IsDigits(inn);
}

} // namespace

// Builds the widgets but sets up neither mode. Until FillOrganisations or PrepareInnPrompt has
// run, the list is empty and OK reads the edit field.
TDoverForm::TDoverForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DoverForm"));
    setWindowTitle(QStringLiteral("Доступные доверенности"));
    setModal(true);
    resize(520, 300);

    auto *layout = new QVBoxLayout(this);
    ui::Make(pNameForm, "pNameForm", this);
    pNameForm->setAlignment(Qt::AlignCenter);
    pNameForm->setWordWrap(true);
    layout->addWidget(pNameForm);

    ui::Make(ScrollBox1, "ScrollBox1", this);
    ScrollBox1->setWidgetResizable(true);
    auto *content = new QWidget(ScrollBox1);
    auto *contentLayout = new QVBoxLayout(content);
    ui::Make(RRGrupp, "RRGrupp", content);
    PaintText(RRGrupp, Qt::blue);
    // Layout and button group are children of RRGrupp and go with it; the radio buttons added
    // later are its children too.
    m_itemsLayout = new QVBoxLayout(RRGrupp);
    m_group = new QButtonGroup(RRGrupp);
    ui::Make(edInnMcd, "edInnMcd", content);
    QFont bold = edInnMcd->font();
    bold.setBold(true);
    edInnMcd->setFont(bold);
    contentLayout->addWidget(RRGrupp);
    contentLayout->addWidget(edInnMcd);
    contentLayout->addStretch(1);
    ScrollBox1->setWidget(content);
    layout->addWidget(ScrollBox1, 1);

    ui::Make(Button1, "Button1", QStringLiteral("ОК"), this);
    // Keeps Enter in the edit field from pressing OK, which a dialog does with auto-default
    // buttons.
    Button1->setAutoDefault(false);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, &TDoverForm::Button1Click);
}

void TDoverForm::ClearItems()
{
    // The loop runs over a copy of the list, so buttons can leave the group meanwhile. Deleting a
    // button also takes it out of the layout and the group box.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_lines.clear();
}

void TDoverForm::FillOrganisations(const QList<QPair<QString, QString>> &organisations)
{
    // Entries whose INN isn't 10 or 12 digits are dropped silently, so the list can be shorter
    // than the reply or empty.
    QStringList lines;
    for (const auto &[fullName, inn] : organisations)
        if (InnShape(inn))
            lines << fullName + kInnMarker + inn;
    // No organisation with an INN to work for: the user types one.
    if (lines.isEmpty()) {
        PrepareInnPrompt();
        return;
    }
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // std::unique drops only neighbours, so the sort must come first and use the same case-blind
    // comparison. Lines differing only in case become one, the earliest given; one INN under two
    // different names stays twice.
    std::stable_sort(lines.begin(), lines.end(), less);
    lines.erase(std::unique(lines.begin(), lines.end(), same), lines.end());

    ClearItems();
    const int n = int(lines.size());
    // Five lines give a group of 115 and a window of 240 pixels. With 21 the group is 399 high,
    // the window stops at 450 and the rest is reached by scrolling.
    if (n > 20) {
        RRGrupp->setFixedHeight(n * 19);
        resize(width(), 450);
    } else {
        RRGrupp->setFixedHeight(n * 19 + 20);
        resize(width(), n * 20 + 140);
    }
    for (const QString &line : lines) {
        // An "&" of a name is shown, not taken for a shortcut.
        auto *item = new QRadioButton(QString(line).replace(QLatin1Char('&'), QStringLiteral("&&")), RRGrupp);
        PaintText(item, Qt::black);
        m_group->addButton(item);
        m_itemsLayout->addWidget(item);
    }
    // Keeps the lines with their single "&", in the order of the buttons, so a button's index
    // finds its line.
    m_lines = lines;
    // Needs the buttons in place; with the first one checked, OK has a choice from the start.
    SetItemIndex(0);
    edInnMcd->hide();
    edInnMcd->clear();
    pNameForm->setText(QStringLiteral("Выберите организацию от имени которой будете работать"));
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TDoverForm::PrepareInnPrompt()
{
    // A list left from an earlier choice would answer for the typed INN.
    ClearItems();
    // The empty group box would otherwise still take up room above the edit field.
    RRGrupp->setFixedHeight(0);
    edInnMcd->clear();
    edInnMcd->show();
    pNameForm->setText(QStringLiteral("Введите ИНН организации, от имени которой будете работать"));
    resize(width(), 156);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TDoverForm::Button1Click()
{
    // Lines present mean the list mode, and the edit field is then not looked at.
    const QStringList items = Items();
    if (!items.isEmpty()) {
        const int index = ItemIndex();
        if (index < 0)
            return;
        const QString &line = items[index];
        // The last marker is the one that was appended, so a name containing " ИНН " itself does
        // no harm: "Союз ИНН Плюс ИНН 7701234567" gives "7701234567".
        const QString inn = line.mid(line.lastIndexOf(kInnMarker) + kInnMarker.size());
        if (!InnShape(inn))
            return;
        MchdInn = inn;
        accept();
        return;
    }
    // Blanks around a pasted INN are forgiven. Any other wrong shape leaves the dialog open and
    // MchdInn unchanged, without a message.
    const QString inn = edInnMcd->text().trimmed();
    if (InnShape(inn)) {
        MchdInn = inn;
        accept();
    }
}

QStringList TDoverForm::Items() const
{
    return m_lines;
}

int TDoverForm::ItemIndex() const
{
    // The group lists its buttons in the order they were added, which is the order of m_lines; -1
    // means none is checked.
    const QList<QAbstractButton *> buttons = m_group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void TDoverForm::SetItemIndex(int index)
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    // An index out of range, as with an empty list, changes nothing.
    if (index >= 0 && index < buttons.size())
        buttons[index]->setChecked(true);
}
