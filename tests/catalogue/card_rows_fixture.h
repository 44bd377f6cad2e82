#pragma once
#include <QList>
#include <QStringList>

class CardForm;

// The card table's rows until the editor and the download of own cards fill it.

// Prepared cards ("TK"), 31 cells each, without titles. GTINs of different lengths and an
// empty one show text order; one brand holds "Знак", which also stands in a title.
QList<QStringList> PreparedCardRows();
// Own cards as listed ("AL"): the titles, then 11 cards numbered 1 to 11, one of each
// detailed status, a joined "Черновик, Требует изменений", and a name with double quotes.
QList<QStringList> ListedCardRows();
// Sets ("NABOR"): the titles and two components.
QList<QStringList> SetRows();

// The rows put into the form's table as adding cards would: 31 columns, titles, fitted.
void LoadPreparedCards(CardForm *form, const QList<QStringList> &rows);
// The list put into the table and its hidden copy as the download would ("AL").
void LoadListedCards(CardForm *form, const QList<QStringList> &rows);
// The sets put into the table as opening a sets workbook would ("NABOR").
void LoadSets(CardForm *form, const QList<QStringList> &rows);
