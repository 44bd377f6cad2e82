// The card editor's controls, made from the descriptor's fields.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"
#include "platform/clock.h"

#include "widgets/form_builder.h"
#include "widgets/text_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace nk;

namespace {

// Drops the keys a field does not take: characters outside its filter (control keys
// such as a paste included, Backspace and the moving keys excepted) and characters past
// its maximum length. What comes in by any route passes the field's text filter as well;
// the length here counts keys, so an entry chosen from a combo box's list
// ("6101201000: ...") is not cut or refused.
class KeyFilter : public QObject
{
public:
    KeyFilter(const QString &allowed, int maxLength, QLineEdit *edit, bool paste = false)
        : QObject(edit),
          m_allowed(allowed),
          m_maxLength(maxLength),
          m_edit(edit),
          m_paste(paste)
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_paste && (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy)))
            return false;
        if (!m_allowed.isEmpty() && key->matches(QKeySequence::Paste))
            return true;
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
            || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return false;
        if (!m_allowed.isEmpty()) {
            for (QChar c : text)
                if (!m_allowed.contains(c))
                    return true;
        }
        if (m_maxLength > 0 && text.at(0) >= QLatin1Char(' ')
            && m_edit->text().size() - m_edit->selectedText().size() + text.size() > m_maxLength)
            return true;
        return false;
    }

private:
    QString m_allowed;
    int m_maxLength;
    QLineEdit *m_edit;
    bool m_paste;
};

// Runs `changed` as the tab page it watches shows or hides.
class EditorTabWatch : public QObject
{
public:
    EditorTabWatch(QWidget *page, std::function<void()> changed) : QObject(page), m_changed(std::move(changed))
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

// The typing rules of a one-line text: on an edit directly, on a combo box through its
// line (keys reach both). The text filter serves every route text comes in; the key filter
// keeps the keys the field refuses. A combo box bounds what comes by the general bound only:
// the program puts codes there longer than a key may type.
void ApplyTyping(const EditorField &f, QLineEdit *line, QComboBox *box)
{
    const int limit = box || f.maxLength <= 0 ? kTextFieldLimit : f.maxLength;
    FilterText(line, {.allowed = f.keyFilter, .limit = limit, .upperCase = f.upperCase}, box);
    if (f.readOnly)
        line->setReadOnly(true);
    if (f.keyFilter.isEmpty() && f.maxLength <= 0)
        return;
    auto *filter = new KeyFilter(f.keyFilter, f.maxLength, line, f.pasteAllowed);
    line->installEventFilter(filter);
    if (box)
        box->installEventFilter(filter);
}

// A box as wide as the editor gives it, not as its longest entry: the code and regulation
// entries would otherwise push half the editor out of sight.
void NarrowToLayout(QComboBox *combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
}

QWidget *MakeControl(const EditorField &f, QWidget *parent)
{
    const char *name = f.control;
    switch (f.kind) {
    case FieldKind::Edit: {
        auto *edit = ui::Edit(name, parent);
        edit->setText(f.initial);
        edit->setPlaceholderText(f.placeholder);
        ApplyTyping(f, edit, nullptr);
        return edit;
    }
    case FieldKind::Combo: {
        auto *combo = ui::Combo(name, parent, true);
        NarrowToLayout(combo);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(f.list);
        combo->setEditText(f.initial);
        ApplyTyping(f, combo->lineEdit(), combo);
        return combo;
    }
    case FieldKind::List: {
        auto *combo = ui::Combo(name, parent);
        NarrowToLayout(combo);
        combo->addItems(f.list);
        if (!f.initial.isEmpty())
            combo->setCurrentIndex(combo->findText(f.initial));
        combo->setEnabled(!f.readOnly);
        return combo;
    }
    case FieldKind::Check: {
        auto *box = ui::Make<QCheckBox>(name, f.label, parent);
        box->setChecked(f.initial == QLatin1String("1"));
        return box;
    }
    case FieldKind::Date: {
        auto *date = ui::DatePicker(name, parent);
        if (f.initial == QLatin1String("today"))
            date->setDate(Today());
        else if (!f.initial.isEmpty())
            date->setDate(QDate::fromString(f.initial, QStringLiteral("dd.MM.yyyy")));
        date->setReadOnly(f.readOnly);
        return date;
    }
    case FieldKind::Memo: {
        QPlainTextEdit *memo = ui::Make<BoundedMemo>(name, f.maxLength > 0 ? f.maxLength : kTextFieldLimit, parent);
        memo->setPlainText(f.initial);
        memo->setPlaceholderText(f.placeholder);
        memo->setReadOnly(f.readOnly);
        memo->setMaximumHeight(60);
        return memo;
    }
    case FieldKind::Number: {
        auto *number = ui::Make<QSpinBox>(name, parent);
        number->setMaximum(f.maxLength > 0 ? f.maxLength : 999999);
        number->setValue(f.initial.toInt());
        number->setReadOnly(f.readOnly);
        return number;
    }
    case FieldKind::GroupBox: {
        auto *box = ui::Make<QGroupBox>(name, f.label, parent);
        new QVBoxLayout(box);
        return box;
    }
    case FieldKind::Panel: {
        auto *panel = ui::Panel(name, parent);
        new QVBoxLayout(panel);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        return panel;
    }
    case FieldKind::Button: return ui::Button(name, f.label, parent);
    }
    return nullptr;
}

// Whether the field's caption is part of the control itself rather than a label beside it.
bool CaptionInControl(FieldKind kind)
{
    return kind == FieldKind::Check || kind == FieldKind::GroupBox || kind == FieldKind::Panel
           || kind == FieldKind::Button;
}

} // namespace

void CardForm::BuildEditor()
{
    // Every box lays its lines one under the other.
    auto columnOf = [](QWidget *box) { return qobject_cast<QVBoxLayout *>(box->layout()); };
    QHash<QWidget *, QHBoxLayout *> lastLine;
    // Tab pages scroll: the editor is taller than the left column.
    QWidget *pages[] = {ui::Scrolled(TabSheet1), ui::Scrolled(TabSheet2)};
    for (QWidget *page : pages)
        (new QVBoxLayout(page))->setContentsMargins(4, 4, 4, 4);

    bool optionalTab = false;
    QCheckBox *optionalBox = nullptr;
    for (const EditorField &f : m_d.fields) {
        const bool underTable = !*f.group && f.tab == FieldTab::UnderTable;
        QWidget *box = *f.group     ? m_fields.value(QString::fromLatin1(f.group))
                       : underTable ? pErr->parentWidget()
                                    : pages[f.tab == FieldTab::Additional ? 1 : 0];
        if (!box) // a group that isn't made (yet): the lint test reports it
            continue;
        optionalTab = optionalTab || f.tab == FieldTab::Additional;
        QWidget *control = MakeControl(f, box);
        QLabel *label = nullptr;
        if (!f.label.isEmpty() && !CaptionInControl(f.kind)) {
            label = new QLabel(f.label, box);
            label->setObjectName(QString::fromLatin1(f.control) + QLatin1String("Label"));
            label->setBuddy(control);
            label->setToolTip(f.hint);
        }
        if (!f.hint.isEmpty())
            control->setToolTip(f.hint);

        if (underTable) {
            // Between the table and the error panel, in the order of the fields.
            columnOf(box)->insertWidget(columnOf(box)->indexOf(pErr), control);
        } else if (f.kind == FieldKind::GroupBox || f.kind == FieldKind::Panel) {
            columnOf(box)->addWidget(control);
            lastLine.remove(box);
        } else {
            QHBoxLayout *line = f.beside ? lastLine.value(box) : nullptr;
            if (!line) {
                auto *row = new QWidget(box);
                line = ui::Line(row);
                columnOf(box)->addWidget(row);
                lastLine.insert(box, line);
            }
            if (label)
                line->addWidget(label);
            line->addWidget(control, f.kind == FieldKind::Button ? 0 : 1);
        }
        if (f.shown != ShowWhen::Always) {
            control->hide();
            if (label)
                label->hide();
        }

        m_fields.insert(QString::fromLatin1(f.control), control);
        if (f.role != FieldRole::None)
            m_fieldsByRole.insert(int(f.role), control);
        if (f.role == FieldRole::OptionalBox)
            optionalBox = qobject_cast<QCheckBox *>(control);
    }
    for (QWidget *page : pages)
        columnOf(page)->addStretch(1);

    // Fields that follow a box show while it is ticked, whoever ticks it.
    for (const EditorField &f : m_d.fields)
        if (f.shown == ShowWhen::BoxTicked)
            if (auto *box = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(f.whileTicked))))
                connect(box, &QCheckBox::toggled, this,
                        [this, name = QString::fromLatin1(f.control)] { ShowWhileTicked(name); });

    // A field the user types only by choice (the own name) is open exactly while its box is
    // ticked, whoever ticks it: the loading of a card and a set's kind tick it too.
    for (const EditorField &f : m_d.fields) {
        QWidget *control = FieldByName(QString::fromLatin1(f.control));
        auto *box = *f.typedWhileTicked
                        ? qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(f.typedWhileTicked)))
                        : nullptr;
        if (!control || !box)
            continue;
        control->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }

    // Fields of some codes follow the group and the code, whoever changes them.
    if (std::any_of(m_d.fields.cbegin(), m_d.fields.cend(),
                    [](const EditorField &f) { return f.shown == ShowWhen::ByCode; })
        || std::any_of(m_d.columns.cbegin(), m_d.columns.cend(),
                       [](const nk::CardColumn &c) { return !c.writtenFor.isEmpty() || !c.notWrittenFor.isEmpty(); })) {
        for (FieldRole role : {FieldRole::TnvedGroup, FieldRole::Tnved10}) {
            QWidget *w = FieldByRole(role);
            if (auto *box = qobject_cast<QComboBox *>(w))
                connect(box, &QComboBox::currentTextChanged, this, &CardForm::ShowByCode);
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                connect(edit, &QLineEdit::textChanged, this, &CardForm::ShowByCode);
        }
        ShowByCode();
    }
    if (m_d.kindsFollowCategory || !m_d.headings.categoryTable.isEmpty())
        if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category)))
            connect(categories, &QComboBox::activated, this, &CardForm::cbKategoriyaSelect);

    // What lies under the table belongs to the first tab: another tab in front hides it,
    // however it came to the front.
    new EditorTabWatch(TabSheet1, [this] {
        for (const EditorField &f : m_d.fields) {
            if (f.tab != FieldTab::UnderTable)
                continue;
            if (f.shown == ShowWhen::BoxTicked)
                ShowWhileTicked(QString::fromLatin1(f.control));
            else if (f.shown == ShowWhen::Always && !*f.group)
                ShowControl(FieldByName(QString::fromLatin1(f.control)), TabSheet1->isVisibleTo(this));
        }
    });

    // The optional tab shows while its box is ticked: in front when ticked, the first tab
    // in front when unticked.
    if (optionalTab && optionalBox) {
        if (!optionalBox->isChecked())
            PageControl1->setTabVisible(1, false);
        connect(optionalBox, &QCheckBox::clicked, this, &CardForm::cbNotMandatClick);
    }
}

namespace {

// The source fields of the columns a code gate keeps empty for the card of this code.
QSet<QString> GatedOutFields(const nk::CardDescriptor &d, const nk::CardCode &code)
{
    QSet<QString> fields;
    for (const nk::CardColumn &c : d.columns)
        if (*c.sourceField && nk::ColumnGatedOut(c, code))
            fields << QString::fromLatin1(c.sourceField);
    return fields;
}

bool HasCodeGate(const nk::CardDescriptor &d, const QString &field)
{
    for (const nk::CardColumn &c : d.columns)
        if (field == QLatin1String(c.sourceField) && (!c.writtenFor.isEmpty() || !c.notWrittenFor.isEmpty()))
            return true;
    return false;
}

// The code of the card in the editor, as the by-code rules read it.
nk::CardCode EditorCardCode(const CardForm &f)
{
    const nk::CardDescriptor &d = f.Descriptor();
    nk::EditorValues values;
    for (FieldRole role : {FieldRole::TnvedGroup, FieldRole::Tnved10})
        if (const QString name = nk::FieldOfRole(d, role); !name.isEmpty())
            values.insert(name, ControlText(f.FieldByName(name)));
    return nk::EditorCode(d, values);
}

} // namespace

void CardForm::ShowWhileTicked(const QString &control)
{
    for (const EditorField &f : m_d.fields)
        if (f.shown == ShowWhen::BoxTicked && control == QLatin1String(f.control)) {
            const auto *box = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(f.whileTicked)));
            const bool tabShown = f.tab != FieldTab::UnderTable || TabSheet1->isVisibleTo(this);
            const bool gatedOut =
                HasCodeGate(m_d, control) && GatedOutFields(m_d, EditorCardCode(*this)).contains(control);
            ShowControl(FieldByName(control), box && box->isChecked() && tabShown && !gatedOut);
        }
}

void CardForm::ShowByCode()
{
    const nk::CardCode code = EditorCardCode(*this);
    const QSet<QString> gatedOut = GatedOutFields(m_d, code);
    for (const EditorField &f : m_d.fields) {
        const QString name = QString::fromLatin1(f.control);
        // A field whose column the code keeps empty is not offered; back in, it shows as its own rule says.
        if (gatedOut.contains(name))
            ShowControl(FieldByName(name), false);
        else if (f.shown == ShowWhen::ByCode)
            ShowControl(FieldByName(name), nk::ShownForCode(f, code));
        else if (HasCodeGate(m_d, name) && f.shown == ShowWhen::Always)
            ShowControl(FieldByName(name), true);
        else if (HasCodeGate(m_d, name) && f.shown == ShowWhen::BoxTicked)
            ShowWhileTicked(name);
    }
}

void CardForm::cbKategoriyaSelect()
{
    if (!m_d.headings.categoryTable.isEmpty()) {
        FillCategoryLists(ControlText(FieldByRole(FieldRole::Category)));
        UpdateMemo();
        return;
    }
    FillAccessoryKinds(ControlText(FieldByRole(FieldRole::Category)));
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind)))
        ReplaceEntries(kinds, KindList);
    UpdateMemo();
}

// --- Headings by category ---

namespace {

// A box's entries from a category's list, the first chosen; an empty list leaves the text.
void CategoryListInto(QComboBox *box, const QStringList &entries)
{
    if (!box)
        return;
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    if (box->isEditable())
        box->setEditText(entries.isEmpty() ? text : entries.first());
    if (!entries.isEmpty())
        box->setToolTip(entries.first());
}

} // namespace

void CardForm::FillCategories(int heading)
{
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    if (!categories)
        return;
    ReplaceEntries(categories, nk::CategoriesOf(m_d.headings, heading));
    FillCategoryLists(categories->currentText());
}

void CardForm::FillCategoryLists(const QString &category)
{
    const nk::HeadingRules &r = m_d.headings;
    const nk::CategoryVocabulary *v = nk::VocabularyOf(r, CurrentHeading(), category);
    const nk::CategoryVocabulary none;
    if (!v)
        v = &none;
    KindList = v->kinds;
    CategoryListInto(qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind)), v->kinds);
    CategoryListInto(qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)), v->codes);
    CategoryListInto(qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.okpd2Field))), v->okpd2);
    // The characteristic's lists are the category's alone: none leaves them empty.
    if (auto *types = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.characteristicField))))
        ReplaceEntries(types, v->characteristicTypes);
    for (const QString &unit : r.characteristicUnitFields)
        if (auto *units = qobject_cast<QComboBox *>(FieldByName(unit)))
            ReplaceEntries(units, v->characteristicUnits);
    ShowByKindAndCategory();
}

void CardForm::ShowByKindAndCategory()
{
    const nk::HeadingRules &r = m_d.headings;
    const QString kind = ControlText(FieldByRole(FieldRole::CardKind)).trimmed();
    const QString category = ControlText(FieldByRole(FieldRole::Category)).trimmed();
    const nk::CategoryVocabulary *v = nk::VocabularyOf(r, CurrentHeading(), category);
    for (const EditorField &f : m_d.fields) {
        if (f.shown != ShowWhen::ByKindAndCategory)
            continue;
        bool shown = !(!kind.isEmpty() && f.hideKinds.contains(kind)) && !f.hideCategories.contains(category);
        if (*r.characteristicPanel && qstrcmp(f.control, r.characteristicPanel) == 0)
            shown = shown && v && !v->characteristicTypes.isEmpty();
        ShowControl(FieldByName(QString::fromLatin1(f.control)), shown);
    }
}
