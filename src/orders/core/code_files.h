#pragma once
#include "core/string_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The order station's code files without the window: the codes of a reply as the
// file's bytes, the files' names, writing them and reading them back into rows.
//
// A code file holds one sub-order's codes in cp1251, one code per line as the
// station issued it (the code, GS as the byte 0x1D, the crypto tail), every line
// ended by CR LF, no byte-order mark, no header.
namespace codefiles {

// The lines of a code file for the "codes" of a code reply (the body as it came,
// UTF-8), in the reply's order. The JSON escape of GS is decoded by the parser; a
// six-character text "\u001D" that is left in a code (in any letter case) becomes
// the byte too. nullopt when the reply has no "codes" array or it is empty.
std::optional<QByteArray> CodesFileBytes(const QByteArray &replyBody);

// The name a sub-order's codes take by default:
// "order_<orderId>_gtin_<gtin>_quantity_<quantity>.csv". Each piece passes
// CleanFileName, so the name stays one name inside its folder.
QString DefaultCodesFileName(const QString &orderId, const QString &gtin, const QString &quantity);

// The longest path, folder and name together, in characters, that code files take.
constexpr qsizetype kPathLimit = 258;
// The file systems' limit of one name: 255 bytes of UTF-8 (255 UTF-16 units on Windows).
constexpr qsizetype kNameLimit = 255;
// True when folder + name keeps within both limits.
bool FitsFileSystem(const QString &folder, const QString &name);

// How the product group names its code files (the order options' boxes).
struct Naming {
    QString group;         // ProductGroup
    bool renaming = false; // "Переименовывать заказы"
    // The group's three part boxes, in the order of the columns they take: the
    // name (12), then 14, then 15.
    bool part12 = false;
    bool part14 = false;
    bool part15 = false;
};

// The group's name for the codes of an order-list row (its cells by column: 3 GTIN,
// 4 count, 12 name, 14 and 15 the product attributes, 16 the code kind), or empty
// when the default name stays. Every cell passes CleanFileName.
QString GroupCodesFileName(const Naming &naming, const QStringList &row);

// name, or when folder + name exists the first of name less its last four characters
// + "(1).csv", "(2).csv", ... that doesn't.
QString UniqueCodesFileName(const QString &folder, const QString &name);

// True when folder + name is a file right inside folder: name is one plain name,
// not "." or "..", with no separator.
bool StaysInFolder(const QString &folder, const QString &name);

// The code table's rows for the lines of code files (their bytes, one after the
// other): column 0 the row number from 1, a line with GS cut at its first GS into
// the code (column 1) and GS with the rest (column 2), a line without GS whole in
// column 1. Lines end at LF with an optional CR before it.
StringTable CodeLinesTable(const QList<QByteArray> &files);

} // namespace codefiles
