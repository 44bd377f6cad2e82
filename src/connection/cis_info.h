#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <string>
#include <vector>

class StringGrid;
class StringTable;

// Code information of the national system. The status is the HTTP status, 0 when no
// reply came; bodies are JSON arrays of codes as text.
void InfoCIS_Full(const QString &body, int &status, QString &reply);
// As InfoCIS_Full with the longer keep-alive; callers set status to 0 first.
void GetInfoCIS(const QString &body, int &status, QString &reply);
void InfoCIS_Short(const QString &body, int &status, QString &reply);
// escapedCode: one code already passed through EscapeQueryValue.
void InfoCIS_History(const QString &escapedCode, int &status, QString &reply);
// Status and data of rows first..last of a code grid (titles: its title grid); outCode:
// 0 no reply, 998 empty reply, 999 no results, else the HTTP status.
bool InfoRangeCISTrueApi(StringGrid *grid, StringGrid *titles, int first, int last, int &outCode);
// The status column of rows first..last.
void InfoStatusAllCIS(StringGrid *grid, StringGrid *titles, int first, int last);
// One search request for the participant's packages; without a reply status stays
// as the caller set it.
void GetOnlyAgregat(int &status, QString &reply);
// The card data of the GTINs from the national system.
void GetInfoGtinTrueApi(const QStringList &gtins, QString &reply, int &status);

// Plain pieces of the code-information requests.

// A JSON array of codes written as text: each code through EscapeQuotes between
// double quotes, comma-separated; "[]" for none.
QString CodesJsonArray(const QStringList &codes);

// "dd.mm.yyyy" from characters 9-10, 6-7 and 1-4 of an ISO date; empty for a text
// shorter than 10 characters.
QString IsoDateToStr(const QString &iso);

// The codes of a block of the code table as they are sent and matched: the body
// (UTF-8 JSON array) and, per code, the first row of the block that holds it.
struct CisBlock {
    QByteArray body;
    QHash<QByteArray, int> rowOf; // UTF-8 code -> first row
    int codes = 0;
};
// Column-1 texts of rows first..last: with `trimmed` each is trimmed and empty ones are
// left out (rows past the table count as empty); without, every row of the table in the
// range is sent as it stands. The rows are matched by the text sent.
CisBlock CisBlockOfRows(const StringTable &table, int first, int last, bool trimmed);

// How the answers of a code-information reply go into the code table.
enum class CisLayout {
    Status,      // the 23-column status layout
    Marketplace, // 14 columns: only 3, 4 and 10 to 13 are written
    Errors,      // per-code errors of a refused request: 3 "ERROR", 4 the error
};

constexpr int kCisColumns = 23;

// The cells one reply item writes into its row; `written` has a bit per column.
struct CisRowCells {
    int row = -1;
    quint32 written = 0;
    std::array<QString, kCisColumns> cells;
    void Set(int col, const QString &text)
    {
        cells[size_t(col)] = text;
        written |= 1u << col;
    }
};

// A code-information reply (or a short status list) read against the rows of a block.
struct CisReplyRows {
    bool results = false;          // the reply is a non-empty array
    QString errorMessage;          // `error_message` of an object reply
    std::vector<CisRowCells> rows; // in reply order; items whose code is in no row are left out
};

// Reads a cises/info reply. An item is matched to the row whose text equals its
// `requestedCis` (or `cis` when that is empty, or does not match). Items without a
// `cisInfo` object are passed over; any reply that is not JSON reads as no results.
CisReplyRows ReadCisInfoReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf, CisLayout layout);
// The same reading through the whole parsed tree. ReadCisInfoReply reads replies of the
// usual shape in one pass without the tree and gives way to this one for the others.
CisReplyRows ReadCisInfoTree(const QByteArray &reply, const QHash<QByteArray, int> &rowOf, CisLayout layout);

// Reads a cises/short/list reply: column 3 of the row whose text equals `cis` gets the
// status text.
CisReplyRows ReadCisShortReply(const QByteArray &reply, const QHash<QByteArray, int> &rowOf);

// Writes the cells into the table (rows outside it are passed over), one row write each.
void WriteCisRows(StringTable &table, const std::vector<CisRowCells> &rows);

// Runs `read` beside the window thread when the reply is large, the event loop going on
// without user input meanwhile; small replies are read in place.
CisReplyRows ReadBesideWindow(qsizetype replyBytes, const std::function<CisReplyRows()> &read);
