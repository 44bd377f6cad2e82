/*
 * Reads and writes form widgets through plain QWidget pointers, finding the real kind with
 * qobject_cast, so callers need not know what a field was made as. Labels are tied to their
 * controls by object name alone. Both list replacements hold back the box's signals while they
 * refill it. No state is kept here between calls.
 */
#include "catalogue/card_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

QString ControlText(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (const auto *box = qobject_cast<const QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("1") : QString();
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(w))
        return date->date().toString(QStringLiteral("dd.MM.yyyy"));
    if (const auto *number = qobject_cast<const QSpinBox *>(w))
        return QString::number(number->value());
    // A null pointer fails each cast above, so it also ends here as empty text.
    return {};
}

void SetControlText(QWidget *w, const QString &text)
{
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        // In a box that isn't editable, a text without an entry gives index -1, which clears the
        // selection.
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(box->findText(text));
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(text);
    }
}

QLabel *LabelOf(const QWidget *control)
{
    if (!control || !control->parentWidget())
        return nullptr;
    // The lookup relies on the name BuildEditor gives: control "X" has the label "XLabel".
    return control->parentWidget()->findChild<QLabel *>(control->objectName() + QLatin1String("Label"));
}

void ShowControl(QWidget *control, bool shown)
{
    if (!control)
        return;
    control->setVisible(shown);
    if (QLabel *label = LabelOf(control))
        label->setVisible(shown);
}

QStringList EntriesOf(const QComboBox *box)
{
    QStringList entries;
    // A form without the list (no regulation list of an order sheet) has no entries.
    for (int i = 0; box && i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

void ReplaceEntries(QComboBox *box, const QStringList &entries)
{
    // Handlers connected to the box don't run during the refill, so the caller refreshes what
    // depends on it.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    box->setEditText(entries.value(0));
}

void ReplaceEntriesKeepingText(QComboBox *box, const QStringList &entries)
{
    if (!box)
        return;
    // Read before clear(), which would empty the edit line too.
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(box->findText(text));
    if (box->isEditable())
        box->setEditText(text);
}
