#pragma once
#include "core/text_helpers.h"

#include <QString>
#include <QStringList>

// The participant's GTIN list: the files it is kept in beside the program, the True API
// requests that build it and the texts its rows are made of. The window side (the
// request flow, the saved list shown in sgZakaz) is TSUZ_Form's.

// The group tag of the GTIN files: "lp3v" and "lp4v" for the two later clothing captions
// (they share the code "lp" with the first), else the group code.
QString GtinGroupTag(const QString &caption, const QString &productGroup);

// "Gtin_" + tag + "_" + INN + extension beside the program. The tag and the INN pass
// CleanFileName first, so neither can lead the name out of the program's folder.
QString GtinFileName(const QString &caption, const QString &productGroup, const QString &inn, const QString &extension);
// The saved list (".txt") and the per-GTIN card settings (".ini") of the main window's
// group caption, ProductGroup and the trimmed INN_CZ.
QString GtinBaseFile();
QString GtinCardIniFile();

// One row as a ";"-separated text: a field that holds a blank, a control character, ";"
// or a double quote is put in double quotes, its own double quotes doubled.
QString DelimitedRow(const QStringList &fields);
// SplitDelimitedRow, its reverse, is in core/text_helpers.h.

// The text of a card's status code.
QString CardStatusText(const QString &code);

// The reply's whole number `total`; fallback when it cannot be read.
int ReadReplyTotal(const QString &reply, int fallback);
// `results`[].`gtin` in order; empty when the list cannot be read.
QStringList ReadReplyGtins(const QString &reply);

// The row texts of the cards of a product/info or product/search reply, made by the
// national-system window's fall-back layout: false with nothing appended when the reply
// has no readable, non-empty `results`. Accepted GTINs are appended to gtins.
bool GtinRowsDefault(const QString &reply, const QString &productGroup, bool onlyPublished, QStringList &rows,
                     QStringList &gtins);

// True API requests of the list (GET and POST with the bearer token). The status is set
// only when a reply came, so callers set it to 0 first.
// GET /api/v4/true-api/product/gtin: the reply is emptied and the status set to 0 first.
void GetProductGtins(bool includeSubaccount, int limit, int page, QString &reply, int &status);
// POST /api/v4/true-api/product/info with {"gtins":[...]}.
void GetProductInfo(const QStringList &gtins, QString &reply, int &status);
// GET /api/v3/product/search: the reply on 200, otherwise an error text beginning "ОШИБКА!".
QString SearchProducts(int limit, int offset, int page, int &status);
