#pragma once
#include <QString>
#include <QStringList>

class QComboBox;

class QLabel;
class QWidget;

// The card editor's controls read and written alike by every handler of the card form.

// The text of a control as the plain rules take it: an edit's, a box's or a memo's text;
// a ticked box "1" (unticked empty); a date "dd.MM.yyyy"; a number in decimal.
QString ControlText(const QWidget *w);
// A text put into a control: an editable box's text, a list's entry of that text.
void SetControlText(QWidget *w, const QString &text);
// The label the editor made beside a control; nullptr without one.
QLabel *LabelOf(const QWidget *control);
// A control shown or hidden with its label.
void ShowControl(QWidget *control, bool shown);
// The entries of a box's drop-down, in order.
QStringList EntriesOf(const QComboBox *box);
// A box's drop-down replaced by these entries, quietly, the first shown (none: empty).
void ReplaceEntries(QComboBox *box, const QStringList &entries);
// The same, but the text the box holds is kept (and its entry chosen where there is one).
void ReplaceEntriesKeepingText(QComboBox *box, const QStringList &entries);
