// The TN VED heading, the word lists that follow it, the card kind and the name.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_settings_rules.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <functional>

using nk::FieldRole;

namespace {

// Runs `refill` just before the box's list opens: a press on the box (on an editable
// box's arrow: its line takes the other presses) or a key that opens the list.
class BeforeDropDown : public QObject
{
public:
    // The filter is made a child of the box, so Qt deletes it together with the box. That is why
    // the callers below can drop the pointer that `new` gives them.
    BeforeDropDown(QComboBox *box, std::function<void()> refill) : QObject(box), m_refill(std::move(refill))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter sees the press before the box does, so the list is already refilled when
        // the box reacts to it and opens.
        if (event->type() == QEvent::MouseButtonPress) {
            m_refill();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool arrow = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
            // A plain arrow key only steps through the entries, so it refills nothing. F4, or an
            // arrow held with Alt, opens the list and therefore refills it first.
            if (key->key() == Qt::Key_F4 || (arrow && key->modifiers().testFlag(Qt::AltModifier)))
                m_refill();
        }
        // False passes the event on to the box. True would swallow the press or key, and the list
        // would not open.
        return false;
    }

private:
    std::function<void()> m_refill;
};

// A list's entries replaced; no entry chosen.
void Replace(QComboBox *box, const QStringList &entries)
{
    // Without the blocker, clearing and adding would emit change signals, and handlers such as
    // UpdateMemo would run on a half-filled box. Callers that want those handlers to run choose an
    // entry after this function returns.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    // Qt may choose the first entry by itself when an empty box gets its items. This takes that
    // choice back, so the caller decides which entry stands.
    box->setCurrentIndex(-1);
}

// --- Headings by category ---
// The kind just chosen: the category's lists filled again where the kind refills them, else
// only the fields shown by kind and category follow.
void FollowKindInCategory(CardForm &form)
{
    const nk::CardDescriptor &d = form.Descriptor();
    const QString category = ControlText(form.FieldByRole(FieldRole::Category));
    if (d.headings.kindRefillsCategory && !d.headings.categoryTable.isEmpty() && !category.trimmed().isEmpty())
        form.FillCategoryLists(category);
    else
        form.ShowByKindAndCategory();
}

} // namespace

void CardForm::ConnectHeadings()
{
    const nk::HeadingRules &r = m_d.headings;
    // `activated` comes only from the user's choice, not from setCurrentIndex. Code that sets one
    // of these boxes must therefore call the handler itself, as FillEditorFromCard does with
    // cbTnved_GChange and cbTovarGtinSelect.
    if (auto *groups = qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup)))
        connect(groups, &QComboBox::activated, this, [this] { cbTnved_GChange(); });
    if (auto *subtype = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.subtypeField))))
        connect(subtype, &QComboBox::activated, this, [this] { cbTip6302Change(); });
    if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind)))
        connect(kind, &QComboBox::activated, this, [this] { cbTovarGtinSelect(); });
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind))) {
        connect(kinds, &QComboBox::activated, this, [this] { ACcbVidSelect(); });
        // The lambda reads KindList when the list is about to open, not when the filter is made.
        // FillKindList and FillAccessoryKinds can therefore just store a new list and leave the
        // box and its text alone.
        new BeforeDropDown(kinds, [this, kinds] { ReplaceEntriesKeepingText(kinds, KindList); });
    }
    if (auto *colours = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Colour))) {
        new BeforeDropDown(colours, [this, colours] { ReplaceEntriesKeepingText(colours, ColourList); });
        if (!r.colourCompletion.isEmpty()) {
            auto *completer = new QCompleter(r.colourCompletion, colours);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            // A typed fragment is found anywhere inside a colour, not just at its start: "blue"
            // also offers "dark blue".
            completer->setFilterMode(Qt::MatchContains);
            colours->setCompleter(completer);
        }
    }
    if (auto *textiles = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.textileField))))
        new BeforeDropDown(textiles, [this, textiles] { ReplaceEntriesKeepingText(textiles, TextileList); });
    // The code's hint repeats its text.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10))) {
        connect(codes, &QComboBox::currentTextChanged, codes, &QWidget::setToolTip);
        // Qt runs slots in the order they were connected. CodeHeadingChange thus replaces the
        // categories and kinds first, and ApplyCodePresets, connected below, puts the code's
        // presets over them. Swapping the two connections would wipe preset categories.
        if (r.headingFromCode)
            connect(codes, &QComboBox::activated, this, [this] { CodeHeadingChange(); });
        // A code the user chooses or types presets its fields; one the form sets does not.
        if (!m_d.codePresets.isEmpty()) {
            connect(codes, &QComboBox::activated, this, [this] { ApplyCodePresets(); });
            if (QLineEdit *line = codes->lineEdit())
                connect(line, &QLineEdit::textEdited, this, [this] { ApplyCodePresets(); });
        }
    } else if (auto *code = qobject_cast<QLineEdit *>(FieldByRole(FieldRole::Tnved10));
               code && !m_d.codePresets.isEmpty()) {
        // `textEdited` is emitted for the user's typing but not for setText, so filling the code
        // from a loaded card does not start the presets here.
        connect(code, &QLineEdit::textEdited, this, [this] { ApplyCodePresets(); });
    }

    // The attributes the name is made of rebuild it as they change.
    for (const nk::EditorField &f : m_d.fields) {
        if (!f.rebuildsName)
            continue;
        // These connections use the change signals rather than the user-only ones, so values set
        // by presets, headings or a loaded card rebuild the name as well.
        QWidget *w = FieldByName(QString::fromLatin1(f.control));
        if (auto *box = qobject_cast<QComboBox *>(w))
            connect(box, &QComboBox::currentTextChanged, this, [this] { UpdateMemo(); });
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, [this] { UpdateMemo(); });
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            connect(memo, &QPlainTextEdit::textChanged, this, [this] { UpdateMemo(); });
    }
}

// Lays the editor out for the chosen card kind in two passes: everything any kind can alter goes
// back to a common state, then the chosen kind's differences are applied. No record of the
// previous kind is needed. Calling this also empties the GTIN and the card's id, so code that has
// values for them must set them afterwards.
void CardForm::cbTovarGtinSelect()
{
    const nk::CardKindRules &k = m_d.cardKindRules;
    auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind));
    if (!kind || k.kinds.isEmpty())
        return;
    // What every kind starts from.
    QWidget *gtin = FieldByRole(FieldRole::Gtin);
    ShowControl(gtin, true);
    if (gtin) {
        gtin->setEnabled(true);
        SetControlText(gtin, QString());
    }
    for (const QString &button : k.gtinButtons)
        ShowControl(FieldByName(button), true);
    // The previous kind isn't known here, so the fields hidden by every kind are shown. The loop
    // near the end hides again just those of the chosen kind.
    for (const nk::CardKindLayout &layout : k.kinds)
        for (const QString &name : layout.hidden)
            ShowControl(FieldByName(name), true);
    pNabor->hide();
    sbSaveGtin->show();
    nAddNabor->setVisible(false);
    if (auto *optional = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::OptionalBox)))
        PageControl1->setTabVisible(1, optional->isChecked());
    const nk::HeadingRules &r = m_d.headings;
    const nk::HeadingSetup *setup = SetupOf(r, CurrentHeading());
    ShowControl(FieldByName(QString::fromLatin1(r.subtypePanel)), setup && setup->bySubtype);
    SetControlText(FieldByRole(FieldRole::GoodId), QString());

    const int index = kind->currentIndex();
    // With no kind chosen (index -1), or an entry past the described kinds, the common state
    // stands and only the category step follows.
    if (index < 0 || index >= k.kinds.size()) {
        FollowKindInCategory(*this);
        return;
    }
    const nk::CardKindLayout &layout = k.kinds.at(index);
    if (auto *frame = qobject_cast<QGroupBox *>(FieldByName(QString::fromLatin1(k.frame))))
        frame->setTitle(layout.caption);
    if (layout.set) {
        pNabor->show();
        // The tick must come before the name is emptied: UpdateMemo returns at once while the box
        // is ticked, so later field changes don't build a unit's name into the set's.
        if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::OwnName)))
            own->setChecked(true);
        SetControlText(FieldByRole(FieldRole::Name), QString());
        // The grid is widened for the titles but not narrowed: 2 columns and 3 titles give 3
        // columns, 5 columns and 3 titles stay 5.
        sgNabor->SetColCount(qMax(sgNabor->ColCount(), int(k.setTitles.size())));
        for (int col = 0; col < k.setTitles.size(); ++col) {
            sgNabor->SetCells(col, 0, k.setTitles.at(col));
            if (col < k.setWidths.size())
                sgNabor->SetColWidths(col, k.setWidths.at(col));
        }
        sbSaveGtin->hide();
        PageControl1->setTabVisible(1, false);
        nAddNabor->setVisible(m_d.setsMode);
    }
    if (!layout.gtin) {
        ShowControl(gtin, false);
        for (const QString &button : k.gtinButtons)
            ShowControl(FieldByName(button), false);
    }
    for (const QString &name : layout.hidden)
        ShowControl(FieldByName(name), false);
    // This comes last because the category step shows or hides fields by kind, and would be
    // overridden by the layout loops above.
    FollowKindInCategory(*this);
}

// Rebuilds the editor for the chosen group entry: the common layout first, then the heading's own
// setup, then the card kind or the first code, then the name. The order matters, since each step
// may show, hide or refill what an earlier one left.
void CardForm::cbTnved_GChange()
{
    const nk::HeadingRules &r = m_d.headings;
    auto *groups = qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup));
    if (!groups) {
        // No group step: the categories are the table's own.
        if (!r.categoryTable.isEmpty()) {
            // Without a group box there is no heading to narrow the table by, so the categories
            // are filled for heading 0.
            FillCategories(0);
            UpdateMemo();
        }
        return;
    }
    const QString entry = groups->currentText();
    groups->setToolTip(entry);
    // The heading's panel shows the whole entry as its hint too.
    for (const nk::EditorField &f : m_d.fields)
        if (f.role == FieldRole::TnvedGroup && *f.group)
            if (QWidget *panel = FieldByName(QString::fromLatin1(f.group)))
                panel->setToolTip(entry);

    // The layout every heading starts from, with the size types.
    for (const QString &name : r.layoutHidden)
        ShowControl(FieldByName(name), false);
    for (const QString &name : r.layoutShown)
        ShowControl(FieldByName(name), true);
    // A label may still carry the wording of an earlier heading, as FillAgeGenderLists renames
    // one. The fields of the common layout get their descriptor's labels back before the new
    // heading is applied.
    for (const nk::EditorField &f : m_d.fields) {
        const QString name = QString::fromLatin1(f.control);
        if (r.layoutShown.contains(name) || r.layoutHidden.contains(name))
            if (QLabel *label = LabelOf(FieldByName(name)))
                label->setText(f.label);
    }
    if (auto *sizeTypes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::SizeType)))
        Replace(sizeTypes, SizeTypeList);

    const int heading = nk::HeadingOf(r, entry);
    ApplyTnvedGroup(heading);

    if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind))) {
        const int index = kind->currentIndex();
        // The layout steps above may have shown fields that a set hides, so the set's layout is
        // applied again. This path ends here: no first code is chosen, and the GTIN is emptied
        // along the way.
        if (index >= 0 && index < m_d.cardKindRules.kinds.size() && m_d.cardKindRules.kinds.at(index).set) {
            cbTovarGtinSelect();
            return;
        }
    }
    const nk::HeadingSetup *setup = SetupOf(r, heading);
    ShowControl(FieldByName(QString::fromLatin1(r.subtypePanel)), setup && setup->bySubtype);
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10))) {
        if (codes->count() > 0)
            codes->setCurrentIndex(0);
        // ApplyTnvedGroup empties the code box with its signals blocked, so the connected hint
        // isn't told. Setting it here keeps an old code's hint from staying on an empty list.
        codes->setToolTip(codes->currentText());
    }
    UpdateMemo();
}

// Applies a heading from general to particular: values common to all headings, then the heading's
// panels, lists and category, then the codes, and last the presets for prepared cards. Later
// values overwrite earlier ones, so the order decides which one stands.
void CardForm::ApplyTnvedGroup(int heading)
{
    const nk::HeadingRules &r = m_d.headings;
    auto set = [this](const nk::FieldValue &v) {
        QWidget *w = FieldByName(QString::fromLatin1(v.control));
        auto *box = qobject_cast<QComboBox *>(w);
        // An entry number chooses from a box, and one beyond the list chooses nothing: entry 3 in
        // a box of 3 entries gives -1. A negative entry, or a control that is no box, takes the
        // text instead.
        if (box && v.entry >= 0)
            box->setCurrentIndex(v.entry < box->count() ? v.entry : -1);
        else
            SetControlText(w, v.text);
    };
    for (const nk::FieldValue &v : r.values)
        set(v);
    if (!r.categoryTable.isEmpty())
        FillCategories(heading);
    // A heading without a setup ends here, and the lists and panels handled below keep what they
    // held.
    const nk::HeadingSetup *setup = SetupOf(r, heading);
    if (!setup)
        return;
    ShowHeadingPanels(*setup);
    const bool prepared = CardTableMode == QLatin1String("TK");
    FillKindList(setup->kindList);
    FillAgeGenderLists(setup->gender);
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    if (categories) {
        Replace(categories, setup->categories);
        // Replace left nothing chosen with signals blocked. Choosing here is outside that blocker,
        // so the handlers connected to the category box see the new entry.
        categories->setCurrentIndex(setup->category < categories->count() ? setup->category : -1);
    }
    if (setup->bySubtype)
        ShowControl(FieldByName(QString::fromLatin1(r.subtypePanel)), true);
    if (prepared)
        for (const nk::FieldValue &v : setup->tkValues)
            set(v);
    // The subtype is read after the values above, which may have set it, and both the codes and
    // the presets below depend on it. A heading that isn't split by subtype passes an empty text.
    const QString subtype =
        setup->bySubtype ? ControlText(FieldByName(QString::fromLatin1(r.subtypeField))) : QString();
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10))) {
        const QSignalBlocker quiet(codes);
        codes->clear();
        codes->addItems(CodesOf(r, heading, subtype));
        codes->setCurrentIndex(-1);
        codes->setEditText(QString());
    }
    // This replaces the list stored by FillKindList above, so it has to wait until the category
    // has been chosen.
    if (setup->kindsByCategory && categories)
        FillAccessoryKinds(categories->currentText());
    if (prepared)
        for (const nk::FieldValue &v : PresetOf(r, heading, subtype))
            set(v);
}

// The heading is worked out anew from the controls at each call, from the code where the
// descriptor says so and otherwise from the group entry. There is no stored heading to keep in
// step.
int CardForm::CurrentHeading() const
{
    const nk::HeadingRules &r = m_d.headings;
    if (r.headingFromCode)
        return nk::CodeHeading(r, ControlText(FieldByRole(FieldRole::Tnved10)));
    return nk::HeadingOf(r, ControlText(FieldByRole(FieldRole::TnvedGroup)));
}

void CardForm::ShowHeadingPanels(const nk::HeadingSetup &setup)
{
    // Hiding comes before showing, so a panel named in both lists ends up shown.
    for (const QString &name : setup.hidden)
        ShowControl(FieldByName(name), false);
    for (const QString &name : setup.shown)
        ShowControl(FieldByName(name), true);
}

void CardForm::CodeHeadingChange()
{
    const nk::HeadingRules &r = m_d.headings;
    const nk::HeadingSetup *setup = SetupOf(r, CurrentHeading());
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    // A heading without a setup offers no kind and no category; its panels stay as they are.
    KindList = setup ? KindsOf(r, setup->kindList) : QStringList();
    if (categories)
        Replace(categories, setup ? setup->categories : QStringList());
    if (setup)
        ShowHeadingPanels(*setup);
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind))) {
        Replace(kinds, KindList);
        // Unlike the group step, which leaves the kind box to refill on opening, this one fills it
        // at once and chooses the first kind, or none when the list is empty.
        kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
    }
    if (categories && setup)
        categories->setCurrentIndex(setup->category < categories->count() ? setup->category : -1);
    if (QWidget *codes = FieldByRole(FieldRole::Tnved10))
        codes->setToolTip(ControlText(codes));
    UpdateMemo();
}

// Gathers what the name is built from (field texts, chosen entries, settings texts and ticked
// flags) and hands it to BuildName. It reads the controls afresh each time, so it can be called
// after any change. With the own-name box ticked it leaves the name alone.
void CardForm::UpdateMemo()
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::OwnName)); own && own->isChecked())
        return;
    QWidget *memo = FieldByRole(FieldRole::Name);
    if (!memo || m_d.name.pieces.isEmpty())
        return;
    nk::NameInputs in;
    for (const QString &field : NameFields(m_d.name)) {
        QWidget *w = FieldByName(field);
        in.texts.insert(field, ControlText(w));
        // A box gives its entry number besides its text. The number is -1 while nothing is chosen,
        // so both must be read together.
        if (const auto *box = qobject_cast<QComboBox *>(w))
            in.entries.insert(field, box->currentIndex());
    }
    // The settings tab's texts the name is framed with.
    for (const QString &key : NameSettings(m_d.name))
        if (const nk::CardSettingKey *k = nk::FindSettingKey(m_d, key.toLatin1().constData()); k && *k->control)
            in.texts.insert(key, ControlText(findChild<QWidget *>(QString::fromLatin1(k->control))));
    // Only ticked flags are recorded. An unticked box and a box the form lacks look the same to
    // BuildName.
    for (const nk::NamePiece &p : m_d.name.pieces)
        if (*p.flag)
            if (const auto *box = findChild<QCheckBox *>(QString::fromLatin1(p.flag)); box && box->isChecked())
                in.flags.insert(QString::fromLatin1(p.flag));
    if (const char *upper = m_d.name.upperCaseFlag; *upper)
        if (const auto *box = findChild<QCheckBox *>(QString::fromLatin1(upper)); box && box->isChecked())
            in.flags.insert(QString::fromLatin1(upper));
    const nk::HeadingSetup *setup = SetupOf(m_d.headings, CurrentHeading());
    in.withoutGender = setup && setup->nameWithoutGender;
    SetControlText(memo, nk::BuildName(m_d.name, in));
}

void CardForm::FillKindList(int listKind)
{
    KindList = KindsOf(m_d.headings, listKind);
}

void CardForm::FillAccessoryKinds(const QString &category)
{
    KindList = nk::KindsForCategory(m_d, category);
}

void CardForm::FillAgeGenderLists(bool gender)
{
    const nk::HeadingRules &r = m_d.headings;
    QWidget *w = FieldByName(QString::fromLatin1(r.genderField));
    if (auto *box = qobject_cast<QComboBox *>(w))
        Replace(box, gender ? r.genders : r.ages);
    if (QLabel *label = LabelOf(w))
        label->setText(gender ? r.genderLabel : r.ageLabel);
    // The age-only panel is the reverse of the gender choice, so the field, its label and this
    // panel must change together.
    ShowControl(FieldByName(QString::fromLatin1(r.ageOnlyPanel)), !gender);
}

void CardForm::cbTip6302Change()
{
    const nk::HeadingSetup *setup = SetupOf(m_d.headings, CurrentHeading());
    // The whole group step runs again, because the codes and presets for the new subtype are
    // picked inside ApplyTnvedGroup. Headings without subtypes need no such rerun.
    if (setup && setup->bySubtype)
        cbTnved_GChange();
}

void CardForm::ApplyCodePresets()
{
    if (m_d.codePresets.isEmpty())
        return;
    // A set's own fields are not a unit's: its kind leaves them as they are.
    if (const auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind))) {
        const int index = kind->currentIndex();
        if (index >= 0 && index < m_d.cardKindRules.kinds.size() && m_d.cardKindRules.kinds.at(index).set)
            return;
    }
    const QString code = ControlText(FieldByRole(FieldRole::Tnved10));
    const QList<nk::FieldValue> values = nk::CodePresetValues(m_d.codePresets, code);
    const QList<nk::FieldEntries> lists = nk::CodePresetLists(m_d.codePresets, code);
    // This runs at each keystroke, so most half-typed codes may match nothing. Such a code leaves
    // the fields as they are.
    if (values.isEmpty() && lists.isEmpty())
        return;
    for (const nk::FieldEntries &l : lists)
        if (auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(l.control)))) {
            // The list's own handlers follow its new entry (a category's kinds).
            box->clear();
            box->addItems(l.entries);
            // Lists are filled before the values below are set, so a value can choose an entry
            // that has only just been added. A selected number past the end chooses nothing: 2 in
            // a list of two entries gives -1.
            box->setCurrentIndex(l.selected < box->count() ? l.selected : -1);
            box->setEnabled(l.enabled);
        }
    for (const nk::FieldValue &v : values) {
        QWidget *w = FieldByName(QString::fromLatin1(v.control));
        auto *box = qobject_cast<QComboBox *>(w);
        if (box && v.entry >= 0)
            box->setCurrentIndex(v.entry < box->count() ? v.entry : -1);
        else
            SetControlText(w, v.text);
    }
    UpdateMemo();
}

void CardForm::ACcbVidSelect()
{
    // The own-kind field is shown only when the descriptor names an entry for it and the chosen
    // kind equals that entry, apart from spaces around it. Without the first test an empty kind
    // would match an empty entry.
    const bool own = !m_d.name.ownKindEntry.isEmpty()
                     && ControlText(FieldByRole(FieldRole::Kind)).trimmed() == m_d.name.ownKindEntry;
    ShowControl(FieldByRole(FieldRole::OwnKind), own);
    UpdateMemo();
}
