#pragma once
#include <QList>
#include <QStringList>

class CardForm;
class QComboBox;
class QWidget;

// The card table's rows until the editor and the download of own cards fill it.

// Prepared cards ("TK"), 31 cells each, without titles. GTINs of different lengths and an
// empty one show text order; one brand holds "Знак", which also stands in a title.
QList<QStringList> PreparedCardRows();
// Own cards as listed ("AL"): the titles, then 11 cards numbered 1 to 11, one of each
// detailed status, a joined "Черновик, Требует изменений", and a name with double quotes.
QList<QStringList> ListedCardRows();
// Sets ("NABOR"): the titles and two components.
QList<QStringList> SetRows();

// The entry of a list that begins with `start` (or holds it) chosen as the user chooses
// it; false when there is none.
bool ChooseEntry(QComboBox *box, const QString &start, Qt::MatchFlags match = Qt::MatchStartsWith);
// A control's text selected and typed over key by key (a box: its line).
void TypeOver(QWidget *control, const QString &text);
// The card of a prepared row typed into the shown form's editor, its lists chosen, then
// "Добавить в таблицу" clicked. False, nothing clicked, when the row isn't one the editor
// makes without a question (a GTIN of a unit not 13 long, a required field empty, an entry
// not in its list); the table may still refuse it.
bool TypeCardRow(CardForm *form, const QStringList &row);

// The rows put into the form's table: a shown form gets every row it can through the editor
// (TypeCardRow), the others as adding would leave them: 31 columns, titles, fitted.
void LoadPreparedCards(CardForm *form, const QList<QStringList> &rows);
// The list put into the table and its hidden copy as the download would ("AL").
void LoadListedCards(CardForm *form, const QList<QStringList> &rows);
// The sets put into the table as opening a sets workbook would ("NABOR").
void LoadSets(CardForm *form, const QList<QStringList> &rows);
// A row of the table clicked, then double-clicked as the user reads a listed card into the editor.
void ClickCardRow(CardForm *form, int row);
void ReadListedRow(CardForm *form, int row);
