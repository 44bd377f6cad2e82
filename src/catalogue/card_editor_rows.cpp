// The card editor's rows: the check, adding a card, correcting a row, loading a row, the
// permit switch, the optional tab and the country of the whole table.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/description_form.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using nk::FieldRole;

namespace {

// A loaded field's text into its control; a date that doesn't read gives today and false.
bool Load(QWidget *w, const nk::FieldLoad &f)
{
    // The load mode decides what a text without a matching entry leaves in the box. A negative
    // entry means no match, and setCurrentIndex(-1) then clears the choice.
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        const int entry = nk::EntryFor(f, EntriesOf(box));
        if (f.match == nk::LoadMatch::Text) {
            SetControlText(box, f.text);
        } else if (f.match == nk::LoadMatch::TextThenBegins) {
            // The text goes in first so that it stays when no entry matches; a found entry then
            // replaces it with its own full text.
            box->setEditText(f.text);
            if (entry >= 0)
                box->setCurrentIndex(entry);
        } else if (f.match == nk::LoadMatch::CountryContains) {
            // A country the list doesn't hold leaves the box empty, so the row's unmatched text
            // doesn't stand there as if it had been chosen.
            box->setCurrentIndex(entry);
            if (entry < 0)
                box->setEditText(QString());
        } else if (f.match == nk::LoadMatch::CodePageForm) {
            // No entry chosen: the text is the box's own (an own grade).
            box->setCurrentIndex(entry);
            if (entry < 0)
                SetControlText(box, f.text);
        } else if (entry != nk::kEntryUnchanged) {
            // kEntryUnchanged leaves the box as it stood, which is different from -1: that one
            // takes the choice away.
            box->setCurrentIndex(entry);
        }
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        check->setChecked(f.text == QLatin1String("1"));
    } else if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
        // An empty date counts as read and leaves the picker alone, so the caller neither reports
        // it nor keeps it as unreadable.
        if (f.text.isEmpty())
            return true;
        // Text that doesn't fit kDateFormat gives an invalid QDate. The picker has to show some
        // date, so it gets today's, and false tells the caller that the row's own text is not what
        // the picker shows.
        const QDate read = QDate::fromString(f.text, kDateFormat);
        date->setDateTime(read.isValid() ? read.startOfDay() : Now());
        return read.isValid();
    } else {
        SetControlText(w, f.text);
    }
    return true;
}

} // namespace

// Must run after BuildEditor, because the fields are looked up by name or role. A control the
// descriptor leaves out is found as null and its connection is skipped.
void CardForm::ConnectEditorRows()
{
    if (auto *reference = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("SpeedButton3"))))
        connect(reference, &QPushButton::clicked, this, &CardForm::SpeedButton3Click);
    connect(sbSaveGtin, &QPushButton::clicked, this, &CardForm::sbSaveGtinClick);
    connect(sbCorrect, &QPushButton::clicked, this, &CardForm::sbCorrectClick);
    // The clicked signal comes from the user only; setChecked doesn't raise it. Code that changes
    // the box therefore has to call cbNoSertClick itself, as ClearCardPanel and LoadRowIntoEditor
    // do.
    if (auto *noPermits = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::NoPermits)))
        connect(noPermits, &QCheckBox::clicked, this, &CardForm::cbNoSertClick);
    if (auto *country = qobject_cast<QPushButton *>(FieldByName(QString::fromLatin1(m_d.editor.countryButton))))
        connect(country, &QPushButton::clicked, this, &CardForm::cbContryClick);
    // A field its failed check step painted gets its colour back once its text changes.
    for (const nk::CheckStep &step : m_d.editor.check) {
        // A step that paints nothing gives null here, and null fails both casts below, so it gets
        // no connection.
        QWidget *painted = step.paints ? FieldByName(QString::fromLatin1(step.field)) : nullptr;
        if (auto *box = qobject_cast<QComboBox *>(painted)) {
            // Typing in an editable box raises editTextChanged; a fixed list has no edit text and
            // reports a choice through currentTextChanged alone. Both are connected so that either
            // kind of box loses its colour.
            connect(box, &QComboBox::editTextChanged, this, [box] { PaintRequired(box, false); });
            connect(box, &QComboBox::currentTextChanged, this, [box] { PaintRequired(box, false); });
        } else if (auto *edit = qobject_cast<QLineEdit *>(painted)) {
            connect(edit, &QLineEdit::textChanged, this, [edit] { PaintRequired(edit, false); });
        }
    }
    // A picker changed after a row loaded its unreadable date no longer keeps the row's text.
    for (const nk::EditorField &f : m_d.fields)
        if (auto *date = qobject_cast<QDateTimeEdit *>(FieldByName(QString::fromLatin1(f.control))))
            connect(date, &QDateTimeEdit::dateChanged, this,
                    [this, name = date->objectName()] { m_unreadDates.remove(name); });
}

// Takes a snapshot of the editor as text, keyed by control name; the check, the row builder and
// the one-card feed all work from it. Boxes and panels are written last, over whatever ControlText
// gave for them. They are tested with isHidden, not isVisible, so a panel on a tab that isn't in
// front still reads as open.
QHash<QString, QString> CardForm::EditorValues() const
{
    QHash<QString, QString> values;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        values.insert(it.key(), ControlText(it.value()));
    // A box or panel of fields reads as open while it is not hidden (collapsed).
    for (const nk::EditorField &f : m_d.fields)
        if (f.kind == nk::FieldKind::GroupBox || f.kind == nk::FieldKind::Panel)
            if (const QWidget *panel = FieldByName(QString::fromLatin1(f.control)))
                values.insert(QString::fromLatin1(f.control),
                              panel->isHidden() ? QString() : QString::fromLatin1(nk::kPanelOpen));
    return values;
}

// Puts a check step's prepared answers into the controls. The list's order counts, since a check
// box runs its click handler at once and later values are written after whatever that handler
// changed.
void CardForm::WriteAnswerValues(const QList<nk::FieldValue> &values)
{
    for (const nk::FieldValue &v : values) {
        QWidget *w = FieldByName(QString::fromLatin1(v.control));
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // Ticked as a click would tick it: the box's own handler follows.
            const bool tick = v.text == QLatin1String("1");
            box->setChecked(tick);
            // setChecked alone doesn't raise clicked, so the handlers connected to it would not
            // run.
            emit box->clicked(tick);
        } else if (auto *list = qobject_cast<QComboBox *>(w); list && v.entry >= 0) {
            // An entry past the end chooses nothing: entry 3 in a list of three (0 to 2) becomes
            // -1. A negative entry doesn't get here and is written as text below.
            list->setCurrentIndex(v.entry < list->count() ? v.entry : -1);
        } else {
            SetControlText(w, v.text);
        }
    }
}

// Runs the check again and again until it has nothing left to ask. Each pass ends in true, in
// false, or in a confirmation stored in answers for the next pass. If the user accepts a question
// at step 3, for instance, 3 joins questionsPassed and the whole check runs again with it. A false
// result can still leave fields changed, by values the check wrote or by an answer's own values.
bool CardForm::CheckCard()
{
    QWidget *gtin = FieldByRole(FieldRole::Gtin);
    nk::CardCheckAnswers answers;
    for (;;) {
        // Read anew on each pass, because a generated GTIN, an answer's values or the check's own
        // corrections may have changed the controls since the last one.
        QHash<QString, QString> values = EditorValues();
        // The set's first component, for the check of a set.
        values.insert(QString::fromLatin1(nk::kFirstSetGtin), sgNabor->Cells(0, 1));
        values.insert(QString::fromLatin1(nk::kFirstSetCount), sgNabor->Cells(1, 1));
        // A form without a GTIN field is checked as if the field were enabled.
        const nk::CardCheck check = nk::CheckCard(m_d, values, !gtin || gtin->isEnabled(), answers);
        // Only a differing value is written back, so a control that already shows it isn't
        // touched.
        for (auto it = check.written.cbegin(); it != check.written.cend(); ++it)
            if (QWidget *w = FieldByName(it.key()); w && ControlText(w) != it.value())
                SetControlText(w, it.value());
        // The set's grid is made apart from the descriptor's fields, so its name is matched here
        // instead of being looked up.
        QWidget *focus = check.focus == QLatin1String(nk::kSetGrid) ? sgNabor : FieldByName(check.focus);
        // The step can lie outside the list, so its range is tested before each indexing. The
        // colour is put on before the switch and so already shows while the dialog is open.
        if (check.step >= 0 && check.step < m_d.editor.check.size() && m_d.editor.check[check.step].paints)
            PaintRequired(focus, true);
        switch (check.ask) {
        // The only way out with true: a pass that asks nothing.
        case nk::CardAsk::None: return true;
        case nk::CardAsk::Message:
            ShowMessage(check.message);
            if (focus)
                focus->setFocus();
            // A list the user must choose from opens for the choice.
            if (auto *list = qobject_cast<QComboBox *>(focus); list && check.step >= 0
                                                               && check.step < m_d.editor.check.size()
                                                               && m_d.editor.check[check.step].dropsDown)
                list->showPopup();
            return false;
        case nk::CardAsk::GenerateGtin:
            if (CurrentDialogs().AskDialog(check.message, MsgDlgType::Warning, mbOK | mbCancel) != mrOk) {
                if (focus)
                    focus->setFocus();
                return false;
            }
            sbGenerateGTINClick();
            // The generator's outcome is read from the field itself: if it is still empty, no GTIN
            // came and the check fails. Otherwise the break leaves just the switch, and the loop
            // checks the card with the new GTIN.
            if (ControlText(gtin).isEmpty())
                return false;
            answers.gtinGenerated = true;
            break;
        case nk::CardAsk::Question: {
            const bool ok = CurrentDialogs().AskDialog(check.message, MsgDlgType::Warning, mbOK | mbCancel) == mrOk;
            if (check.step >= 0 && check.step < m_d.editor.check.size()) {
                const nk::CheckStep &step = m_d.editor.check[check.step];
                // Both answers can write values. Those of Cancel are written too, before the check
                // is given up, so the editor shows their effect when the user returns to it.
                WriteAnswerValues(ok ? step.onOk : step.onCancel);
                if (ok && step.okShowsFirstTab)
                    PageControl1->setCurrentIndex(0);
            }
            if (!ok) {
                if (focus)
                    focus->setFocus();
                return false;
            }
            answers.questionsPassed << check.step;
            break;
        }
        case nk::CardAsk::ExistingCard: {
            if (CurrentDialogs().AskDialog(check.message, MsgDlgType::Warning, mbOK | mbCancel) == mrOk) {
                answers.existingConfirmed = true;
                break;
            }
            // Declining the existing card frees the GTIN field: it is emptied and enabled again so
            // that another number can be entered.
            SetControlText(gtin, QString());
            gtin->setEnabled(true);
            // A kind without a GTIN lays its editor out anew; the others take one typed.
            const auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind));
            // The box's index is also the index into the kind rules, so the entries and the rules
            // must stay in the same order. With no kind chosen the index is -1 and the GTIN field
            // simply gets the focus.
            const int entry = kind ? kind->currentIndex() : -1;
            if (entry >= 0 && entry < m_d.cardKindRules.kinds.size() && !m_d.cardKindRules.kinds.at(entry).gtin)
                cbTovarGtinSelect();
            else
                gtin->setFocus();
            return false;
        }
        }
    }
}

// Empties the editor but spares the controls named in keptOnClear. The card table is not touched.
void CardForm::ClearCardPanel()
{
    for (const nk::EditorField &f : m_d.fields) {
        const QString name = QString::fromLatin1(f.control);
        QWidget *w = FieldByName(name);
        if (!w || m_d.editor.keptOnClear.contains(name))
            continue;
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            // This box loses its entries as well as its text, because they were set up for the
            // heading chosen before.
            if (f.role == FieldRole::Tnved10)
                box->clear();
            if (box->isEditable())
                box->setEditText(QString());
            else // a list with an empty entry shows it
                box->setCurrentIndex(box->findText(QString()));
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(false);
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
            // A picker can't be empty, so a cleared one shows a fixed date, 1 January 2020.
            date->setDate(QDate(2020, 1, 1));
        } else {
            SetControlText(w, QString());
        }
    }
    // Unticking the box in code raised no click, so the permit fields are brought back by hand.
    cbNoSertClick();
    // Row 0 keeps its titles; the other rows stay in number and lose only their text.
    for (int r = 1; r < sgNabor->RowCount(); ++r)
        for (int col = 0; col < sgNabor->ColCount(); ++col)
            sgNabor->SetCells(col, r, QString());
    pNabor->hide();
    // These texts belong to the row loaded last. Left here, they would be written over the picker
    // dates at the next correction.
    m_unreadDates.clear();
    if (m_d.packageRowsEditable)
        ClearPackageGrid();
}

// Adds the editor's card as a new last row. The check and the refusal both come before the table,
// its mode or its buttons change, so a card that is turned down leaves the table as it was.
void CardForm::sbSaveGtinClick()
{
    UpdateMemo();
    {
        // With the signal blocked, the tab's handler runs through the direct call below, which
        // also covers the case where the first tab was in front already and no signal would come.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    PageControl1Change();
    if (!CheckCard())
        return;
    const QHash<QString, QString> values = EditorValues();
    const bool prepared = CardTableMode == QLatin1String("TK");
    // Only prepared cards meet the card: listed ones are replaced by it.
    if (prepared && sgNK->RowCount() > 1)
        if (const QString refusal = nk::AddRefusal(m_d, sgNK->Table(), values); !refusal.isEmpty()) {
            ShowMessage(refusal);
            return;
        }
    // Must come before the row count is read below, or the new row's index would still count the
    // rows removed here.
    if (CardTableMode == QLatin1String("AL"))
        ClearSgNk();
    CardTableMode = QStringLiteral("TK");
    N1->setVisible(false);
    N2->setVisible(false);
    nDelKart->setVisible(true);
    for (QWidget *w : {static_cast<QWidget *>(sbDelOne), pDraft, pModerat})
        w->show();
    if (m_d.addShowsSearch)
        pSearsh->show();
    pSignAll->hide();

    const nk::CardRow row = nk::RowFromFields(m_d, values, nk::RowWrite::Add);
    // A warning informs but doesn't stop: the row is added all the same.
    if (!row.warning.isEmpty())
        ShowMessage(row.warning);
    // The old row count is the new row's index: a table with titles only has one row, and its
    // first card goes to row 1. The columns are set before the cells, since a cleared table may be
    // a single cell wide.
    const int at = sgNK->RowCount();
    sgNK->BeginUpdate();
    sgNK->SetColCount(m_d.tableWidth);
    sgNK->SetRowCount(at + 1);
    sgNK->SetRows(at, row.cells);
    sgNK->EndUpdate();
    sgNK->SetGridLineWidth(1);
    sgNK->SetFixedRows(1);
    AutoSizeCardTable(1);
    TitleSgNK();
    AutoSizeCardTable(0);

    // The GTIN box offers the next GTIN the table doesn't hold yet.
    if (auto *gtin = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Gtin))) {
        const QStringList left = nk::GtinsNotInTable(EntriesOf(gtin), sgNK->Table(), nk::CardGtinColumns(m_d));
        // A smaller count means the table now holds some of the offered GTINs. With five entries
        // of which one was just added, four are left and replace the list. With nothing removed,
        // the first entry is chosen instead.
        if (left.size() != gtin->count()) {
            // The text is taken before the entries are replaced, so that when the last one goes
            // the box still shows the GTIN just used.
            const QString text = gtin->currentText();
            ReplaceEntries(gtin, left);
            if (left.isEmpty())
                gtin->setEditText(text);
        } else if (gtin->count() > 0) {
            gtin->setCurrentIndex(0);
        }
    }
}

// Writes the editor's values over the selected row. Only prepared cards (mode TK) can be
// corrected, and row 0 is refused because it holds the titles.
void CardForm::sbCorrectClick()
{
    const int row = sgNK->Row();
    if (CardTableMode != QLatin1String("TK") || row < 1 || row >= sgNK->RowCount())
        return;
    // A set (or kit) row is not the editor's to rewrite, whatever kind the editor shows.
    const nk::CardEditorRules &e = m_d.editor;
    const int kindCol = nk::ColumnOfRole(m_d, FieldRole::CardKind);
    if (!e.uncorrectableKinds.isEmpty()
        && (e.uncorrectableKinds.contains(ControlText(FieldByRole(FieldRole::CardKind)))
            || (kindCol >= 0 && e.uncorrectableKinds.contains(sgNK->Cells(kindCol, row).trimmed())))) {
        ShowMessage(e.uncorrectableText);
        return;
    }
    if (e.checkOnCorrect && !CheckCard())
        return;
    QHash<QString, QString> values = EditorValues();
    // A picker that couldn't read its date shows today. Without this step, correcting any other
    // field would write today over the row's own text. The watch on the picker drops the entry
    // once the user picks another date.
    for (auto it = m_unreadDates.cbegin(); it != m_unreadDates.cend(); ++it)
        values.insert(it.key(), it.value());
    const nk::CardRow corrected = nk::RowFromFields(m_d, values, nk::RowWrite::Correct, sgNK->Rows(row));
    if (!corrected.warning.isEmpty())
        ShowMessage(corrected.warning);
    // Correcting doesn't widen the table as adding does, so cells past its last column are cut:
    // ten cells for an eight-column table leave the first eight.
    sgNK->SetRows(row, corrected.cells.mid(0, sgNK->ColCount()));
    AutoSizeCardTable(1);
    TitleSgNKByRow();
    AutoSizeCardTable(0);
}

// Fills the editor from a table row in a fixed order: heading, code and kind first, each followed
// by the handler that sets up what depends on it, then the other fields, and last the handlers
// that show or hide parts of the editor.
void CardForm::LoadRowIntoEditor(int row)
{
    if (row < 1 || row >= sgNK->RowCount())
        return;
    const QList<nk::FieldLoad> fields = nk::FieldsFromRow(m_d, sgNK->Rows(row));
    const QString groupField = nk::FieldOfRole(m_d, FieldRole::TnvedGroup);
    const QString codeField = nk::FieldOfRole(m_d, FieldRole::Tnved10);
    const QString kindField = nk::FieldOfRole(m_d, FieldRole::CardKind);
    auto load = [&](const QString &control) {
        for (const nk::FieldLoad &f : fields)
            if (f.control == control)
                Load(FieldByName(control), f);
    };
    // The heading sets up the lists the other fields choose from; the card kind empties
    // the GTIN and the catalogue id, so the row's own come after it.
    load(groupField);
    // A heading without a number is found by the row's code (a glove's "4015" begins no entry).
    if (!m_d.headings.textHeadings.isEmpty())
        if (auto *groups = qobject_cast<QComboBox *>(FieldByName(groupField)))
            if (const int codeCol = nk::ColumnOfField(m_d, codeField); codeCol >= 0) {
                const int entry = nk::EntryOfCode(m_d.headings, EntriesOf(groups), sgNK->Cells(codeCol, row).trimmed());
                if (entry >= 0) {
                    // The signal is held back because cbTnved_GChange is called directly below,
                    // whether or not an entry was found here.
                    const QSignalBlocker quiet(groups);
                    groups->setCurrentIndex(entry);
                }
            }
    // Has to come before the code is loaded, since it prepares the list in which the code is
    // looked for.
    cbTnved_GChange();
    load(codeField);
    // Where the heading follows the code, the row's code sets up the kinds and the category.
    if (m_d.headings.headingFromCode)
        CodeHeadingChange();
    const nk::HeadingRules &r = m_d.headings;
    const auto *code = qobject_cast<QComboBox *>(FieldByName(codeField));
    const int heading = nk::HeadingOf(r, ControlText(FieldByName(groupField)));
    const nk::HeadingSetup *setup = SetupOf(r, heading);
    // A bare ten-digit code has nothing after it to tell a subtype by, so only a longer text is
    // looked up.
    if (code && setup && setup->bySubtype && code->currentText().size() > 10)
        if (const QString subtype = nk::SubtypeOfCode(r, heading, code->currentText()); !subtype.isEmpty())
            SetControlText(FieldByName(QString::fromLatin1(r.subtypeField)), subtype);
    load(kindField);
    cbTovarGtinSelect();

    m_unreadDates.clear();
    QStringList unread;
    for (const nk::FieldLoad &f : fields) {
        // Loading these three again could set off their handlers and undo fields already filled.
        if (f.control == groupField || f.control == codeField || f.control == kindField)
            continue;
        QWidget *w = FieldByName(f.control);
        if (!w || Load(w, f))
            continue;
        // Recorded after Load, not before: setting the picker to today can raise dateChanged, and
        // the watch on it would remove the entry again.
        m_unreadDates.insert(f.control, f.text);
        unread << nk::UnreadableRowDateText(row, m_d.columns.value(f.column).title, f.text);
    }
    RowLoaded(row);
    // Load ticks boxes without a click, so their handlers are run by hand to bring the permits and
    // the optional tab in line with the row.
    cbNoSertClick();
    cbNotMandatClick();
    ACcbVidSelect();
    // The call for the optional tab may have turned to the second page; a loaded row is shown from
    // the first.
    PageControl1->setCurrentIndex(0);
    UpdateMemo();
    N4->setVisible(false);
    if (!unread.isEmpty())
        ShowMessage(unread.join(QLatin1Char('\n')));
}

// Does nothing in this class. It is called when all fields hold the row's values, before the
// permits and tabs are arranged.
void CardForm::RowLoaded(int) { }

// Shows either the permit fields or the refusal field, depending on the box. It works from the
// box's state alone, so it can be called at any time and repeatedly. Without the box nothing
// changes.
void CardForm::cbNoSertClick()
{
    const nk::CardEditorRules &e = m_d.editor;
    const auto *box = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::NoPermits));
    if (!box)
        return;
    const bool none = box->isChecked();
    for (const QString &name : e.permitFields)
        ShowControl(FieldByName(name), !none);
    ShowControl(FieldByName(QString::fromLatin1(e.refusalField)), none);
    // The refusal takes the place of the permit whose label it borrows.
    const QString labelField = QString::fromLatin1(e.refusalLabelField);
    if (QLabel *label = LabelOf(FieldByName(labelField))) {
        // The permit's own caption is looked up in the descriptor, because the label may be
        // showing the refusal's at this point.
        for (const nk::EditorField &f : m_d.fields)
            if (labelField == QLatin1String(f.control))
                label->setText(none ? e.refusalLabel : f.label);
        // Shown in both states, since one of the two fields uses it either way; it comes after the
        // fields above have been shown or hidden.
        label->show();
    }
}

// Without the box the second tab stays hidden. The tab is made visible before it is turned to.
void CardForm::cbNotMandatClick()
{
    const auto *box = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::OptionalBox));
    const bool ticked = box && box->isChecked();
    PageControl1->setTabVisible(1, ticked);
    PageControl1->setCurrentIndex(ticked ? 1 : 0);
}

// With true, cbContryClick asks before it fills the table; false would fill it without a question.
// Clearing the column asks in either case.
bool CardForm::AskCountryForEveryRow() const
{
    return true;
}

void CardForm::cbContryClick()
{
    if (CardTableMode != QLatin1String("TK"))
        return;
    const QString country = ControlText(FieldByRole(FieldRole::Country)).trimmed();
    QString code;
    if (!country.isEmpty()) {
        // The list's entries carry a bar, so a text without one was typed by hand and gives no
        // country code.
        if (!country.contains(QLatin1Char('|'))) {
            ShowMessage(QStringLiteral("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из "
                                       "списка"));
            return;
        }
        code = nk::CountryAlpha2(country);
        if (AskCountryForEveryRow()
            && CurrentDialogs().AskDialog(
                   QStringLiteral("ВНИМАНИЕ! Страна производства будет изменена во всех строках таблицы\r\n\r\n"
                                  "    Вы уверены, что хотите заполнить таблицу выбранной страной?"),
                   MsgDlgType::Warning, mbOK | mbCancel)
                   != mrOk)
            return;
    } else if (CurrentDialogs().AskDialog(
                   QStringLiteral("Вы не выбрали страну производства и она будет удалена во всей таблице\r\n"
                                  "\r\n  Вы уверены, что хотите очистить данные о стране производства ?"),
                   MsgDlgType::Warning, mbOK | mbCancel)
               != mrOk) {
        return;
    }
    const int col = nk::ColumnOfField(m_d, nk::FieldOfRole(m_d, FieldRole::Country));
    if (col < 0)
        return;
    // Filling and clearing share this loop: with no country chosen the code is still empty and
    // wipes the column. Row 0 keeps its title.
    sgNK->EditTable([col, &code](StringTable &table) {
        for (int r = 1; r < table.RowCount(); ++r)
            table.SetCells(col, r, code);
    });
}

void CardForm::SpeedButton3Click()
{
    ShowDescriptionForm();
}

void CardForm::ShowDescriptionForm()
{
    // Without a description form the button does nothing; otherwise exec holds this form until
    // that one closes.
    if (DescriptionForm *reference = nk::DescriptionFormOf(this))
        reference->exec();
}
