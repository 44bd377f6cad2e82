#pragma once
#include "documents/core/documents_calls.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The documents and receipts journal of the national-system window without the window: its kinds, its two
// requests and the readers of their replies.

namespace documents {

// One kind of the journal's list: what it lists and the type it asks for (empty: every type).
struct JournalKind {
    QString text;
    bool receipts = false;
    QString type;
};

// The kinds in list order.
const QList<JournalKind> &JournalKinds();
// The kind of a list index; an index outside the list (a typed text) lists every document.
JournalKind JournalKindAt(int index);

// A national-system time stamp as the journal shows it ("dd.mm.yyyy  hh:nn"); "Не известно" when missing.
QString JournalStamp(const QString &stamp);

// The query of the documents request: the newest 1000 documents of the dates, of one type (with its XML and CSV
// twins, each a documentType parameter of its own) or of every type.
QString DocumentListQuery(const QDate &from, const QDate &to, const QString &productGroup, const QString &type);
// GET /api/v4/true-api/doc/list with the query.
CallReply GetDocumentList(const QString &query);

// One page of the receipts search. `now` is the current time: an end date of today ends the range there.
struct ReceiptSearch {
    QDate from;
    QDate to;
    QString productGroup;
    QString receiptType; // empty: every receipt
    QString pageToken;   // empty: the first page
};
QByteArray ReceiptSearchBody(const ReceiptSearch &search, const QDateTime &now);
// POST /api/v3/true-api/receipt/search with the body.
CallReply PostReceiptSearch(const QByteArray &body);

// A list reply taken apart: one row per element of "results", the texts of the grid's columns (column 0, the
// row number, left empty).
struct JournalPage {
    int count = -1; // elements of "results"; -1 when the reply can't be read so
    QList<QStringList> rows;
    QString nextPageToken;
};
constexpr int kJournalColumns = 8;
JournalPage ReadDocumentList(const QString &reply);
JournalPage ReadReceiptPage(const QString &reply);
// The grid's titles of each list.
const QStringList &DocumentTitles();
const QStringList &ReceiptTitles();

// A refused request: its "error_message" and the "message" of each of its "errors", each followed by CR LF.
struct JournalError {
    QString message;
    QString errors;
};
JournalError ReadJournalError(const QString &reply);

} // namespace documents
