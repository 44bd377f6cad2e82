/*
 * Adds to the common card form what the bio group needs: a percentage share with up-down arrows,
 * memos that grow on a click and shrink when left, and a category that follows the chosen code
 * under heading 1212. The constructor finds the fields by role or name, and skips the wiring of
 * one that isn't there. Field signals and the event filter then lead to the handlers below. The
 * share's text and its arrows mirror each other, so each direction has to stop the echo of the
 * other.
 */
#include "catalogue/groups/bio/bio_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "platform/dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The one heading whose categories are chosen by the user, and its code of aquatic plants
// (the first category; the others take the second).
constexpr int kBioChosenCategories = 1212;
const QString kBioChosenHeading = QStringLiteral("1212");
const QString kBioAquaticCode = QStringLiteral("1212210000");
constexpr int kBioMostShare = 100;

// The memos' heights: one line, and grown by the click. The storage conditions have their own.
struct BioMemoHeights {
    const char *memo;
    int low, high;
};
constexpr BioMemoHeights kBioMemos[] = {
    {"mSostav", 21, 85}, {"edOblast", 21, 85}, {"mRekom", 21, 85}, {"mUslovia", 21, 59}};

// Looks the memo up by its object name. Null means the widget isn't one of the four, which the
// event filter and both memo handlers rely on to leave it alone.
const BioMemoHeights *BioHeightsOf(const QObject *memo)
{
    for (const BioMemoHeights &h : kBioMemos)
        if (memo->objectName() == QLatin1String(h.memo))
            return &h;
    return nullptr;
}

} // namespace

TNC_bio_frm::TNC_bio_frm(PageContext *context, QWidget *parent) : CardForm(BioDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_bio_frm::ckbMyClick);
    // Connecting doesn't fire the signal, so the name field's first state is set by hand.
    ckbMyClick();
    if (QWidget *share = FieldByName(QStringLiteral("edDolya"))) {
        share->installEventFilter(this);
        // The up-down arrows right after the share on its line.
        udXc = new QSpinBox(share->parentWidget());
        udXc->setObjectName(QStringLiteral("udXc"));
        udXc->setRange(0, kBioMostShare);
        udXc->setFixedWidth(20);
        udXc->setToolTip(share->toolTip());
        if (auto *line = qobject_cast<QBoxLayout *>(share->parentWidget()->layout()))
            line->insertWidget(line->indexOf(share) + 1, udXc);
        connect(udXc, &QSpinBox::valueChanged, this, &TNC_bio_frm::udXcClick);
        // The arrows step from whatever the share holds.
        if (auto *edit = qobject_cast<QLineEdit *>(share))
            connect(edit, &QLineEdit::textChanged, udXc, [this](const QString &text) {
                // Without the blocker the clamped value would go back through udXcClick into the
                // text being typed: "150" would turn into "100" before edDolyaKeyUp could report
                // it, and a cleared field would become "0".
                const QSignalBlocker quiet(udXc);
                udXc->setValue(qBound(0, text.toInt(), kBioMostShare));
            });
    }
    // activated comes only from the user's own choice, so refilling the codes from the program
    // doesn't change the category.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)))
        connect(codes, &QComboBox::activated, this, &TNC_bio_frm::edTNVEDSelect);
    for (const BioMemoHeights &h : kBioMemos)
        if (auto *memo = qobject_cast<QPlainTextEdit *>(FieldByName(QString::fromLatin1(h.memo)))) {
            // Both filters are needed: focus changes reach the memo itself, while mouse clicks
            // land on its viewport.
            memo->installEventFilter(this);
            memo->viewport()->installEventFilter(this);
            memo->setFixedHeight(h.low);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
}

void TNC_bio_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    if (QWidget *categories = FieldByRole(nk::FieldRole::Category))
        categories->setEnabled(heading == kBioChosenCategories);
    // The product types of the heading's category, the first one chosen.
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind)))
        ReplaceEntries(kinds, KindList);
}

void TNC_bio_frm::cbTovarGtinSelect()
{
    // The common handling runs first, then the bio rules are laid over it. With no kind chosen the
    // index is -1 and the card counts as no set. Choosing a set locks the own-name box without
    // changing its tick and clears ckbVetis; going back to another kind unlocks the box but
    // doesn't restore that tick.
    CardForm::cbTovarGtinSelect();
    const auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
    const nk::CardKindRules &kinds = Descriptor().cardKindRules;
    const int index = kind ? kind->currentIndex() : -1;
    const bool set = index >= 0 && index < kinds.kinds.size() && kinds.kinds.at(index).set;
    if (QWidget *own = FieldByRole(nk::FieldRole::OwnName))
        own->setEnabled(!set);
    if (set)
        if (auto *vet = qobject_cast<QCheckBox *>(FieldByName(QStringLiteral("ckbVetis"))))
            vet->setChecked(false);
}

void TNC_bio_frm::ClearCardPanel()
{
    CardForm::ClearCardPanel();
    // A tick that changes here also enables the name field, through toggled and ckbMyClick.
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        own->setChecked(true);
    SetControlText(FieldByName(QStringLiteral("edDolya")), QStringLiteral("0"));
}

void TNC_bio_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    // A missing box counts as unticked and leaves the name locked.
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}

void TNC_bio_frm::edDolyaKeyUp()
{
    QWidget *share = FieldByName(QStringLiteral("edDolya"));
    bool ok = false;
    const int value = ControlText(share).toInt(&ok);
    // 100 passes, 101 is reported and reset to 0. Empty or non-numeric text fails the conversion
    // and stays as typed.
    if (ok && value > kBioMostShare) {
        ShowMessage(QStringLiteral("Процентная доля не может быть больше 100%"));
        SetControlText(share, QStringLiteral("0"));
    }
}

void TNC_bio_frm::edTNVEDSelect()
{
    // Under the other headings the code has no say in the category.
    if (!ControlText(FieldByRole(nk::FieldRole::TnvedGroup)).startsWith(kBioChosenHeading))
        return;
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category));
    if (!categories)
        return;
    const bool aquatic = ControlText(FieldByRole(nk::FieldRole::Tnved10)).startsWith(kBioAquaticCode);
    // Code 1212210000 gives entry 0, any other code entry 1. If the list is too short for that
    // entry, the index becomes -1 and nothing is selected.
    const int entry = aquatic ? 0 : 1;
    categories->setCurrentIndex(entry < categories->count() ? entry : -1);
    // The order matters: the category is set first, the kinds are filled from its text, and only
    // then does the combo box take over KindList.
    FillAccessoryKinds(categories->currentText());
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind)))
        ReplaceEntries(kinds, KindList);
    UpdateMemo();
}

void TNC_bio_frm::udXcClick(int share)
{
    QWidget *edit = FieldByName(QStringLiteral("edDolya"));
    // A step from 5 to 6 writes "6" into the field; its textChanged then sets the arrows to the
    // same 6 with signals blocked, and the exchange ends there.
    if (ControlText(edit) != QString::number(share))
        SetControlText(edit, QString::number(share));
}

void TNC_bio_frm::MemoMouseUp(QPlainTextEdit *memo)
{
    const BioMemoHeights *h = BioHeightsOf(memo);
    // A memo already grown is left as it is, so further clicks inside it change nothing.
    if (!h || memo->height() == h->high)
        return;
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFixedHeight(h->high);
}

void TNC_bio_frm::MemoExit(QPlainTextEdit *memo)
{
    const BioMemoHeights *h = BioHeightsOf(memo);
    if (!h)
        return;
    if (memo->height() != h->low) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setFixedHeight(h->low);
    }
    // Blanks alone are no text: the placeholder shows again.
    if (!memo->placeholderText().isEmpty() && !memo->toPlainText().isEmpty() && memo->toPlainText().trimmed().isEmpty())
        memo->clear();
}

// Only watches: every event still goes on to the common form, whose answer decides whether it is
// consumed.
bool TNC_bio_frm::eventFilter(QObject *watched, QEvent *event)
{
    // On release the typed character is already in the field, so the check sees the new value.
    if (event->type() == QEvent::KeyRelease && watched == FieldByName(QStringLiteral("edDolya")))
        edDolyaKeyUp();
    // The click arrives at the viewport, so the memo is its parent. For a watched object whose
    // parent is no plain text edit the cast gives null and the click is ignored.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto *memo = qobject_cast<QPlainTextEdit *>(watched->parent()); memo && BioHeightsOf(memo))
            MemoMouseUp(memo);
    if (event->type() == QEvent::FocusOut)
        if (auto *memo = qobject_cast<QPlainTextEdit *>(watched); memo && BioHeightsOf(memo))
            MemoExit(memo);
    return CardForm::eventFilter(watched, event);
}
