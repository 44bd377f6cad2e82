#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

#include <vector>

class StringTable;

// Readers of the national system's replies about the codes inside packages.

// What a code of the table is, by its trimmed length: 18 or 20 a package (SSCC with or
// without "00"), 24 or 31 a marking code, 25 a marking code when it is "01" + GTIN + "21" +
// serial and an ATK otherwise; any other length is neither.
enum class PackCodeKind { Package, Item, Neither };
PackCodeKind PackCodeKindOf(const QString &code);

// The codes of column 1 sorted by kind, each list in table order, codes trimmed; empty
// cells are passed over.
struct PackCodeSort {
    QStringList packages;
    QStringList items;
    QStringList neither;
    QList<int> neitherRows; // 1-based rows of `neither`
};
PackCodeSort SortPackCodes(const QStringList &codes);
// The one message naming the codes that are neither; empty when there are none.
QString NeitherCodesMessage(const PackCodeSort &sort);

// The children of one package from its cises/info reply, or the message that says why
// none were read.
struct PackChildren {
    QStringList children;
    QString message; // empty when children were read
};
PackChildren ReadPackChildren(int status, const QString &reply, const QString &code);

// One member row of the table's packages from a cises/short/list reply: the member, its
// package and the package's status, extended status and kind as texts.
struct PackContentRow {
    QString member;
    QString package;
    QString status;
    QString statusEx;
    QString packageType;
    bool operator==(const PackContentRow &) const = default;
};
// Each package's texts are kept once and its members' UTF-8 bytes back to back, so a reply of
// a hundred thousand members makes no text object per member.
struct PackContents {
    struct Package {
        QString package;
        QString status;
        QString statusEx;
        QString packageType;
        size_t memberCount = 0;
    };
    std::vector<Package> packages;  // packages in reply order
    std::string members;            // the members' UTF-8, package after package, in array order
    std::vector<size_t> memberEnds; // where each member ends in `members`
    QString message;                // empty when rows were read

    size_t RowCount() const { return memberEnds.size(); }
    // One row per member, in order.
    std::vector<PackContentRow> Rows() const;
};
PackContents ReadPackContents(int status, const QString &reply);

// The message of a table whose package statuses (column 3, row by row) forbid the
// removal of members: the first written-off and the first dissolved row; empty when none.
QString PackStatusProblem(const QStringList &statuses);

// The table of the packages' members: number, member, package, its status, extended status
// and kind in six columns, written as bytes (a fill of a hundred thousand rows).
void FillPackContents(StringTable &t, const PackContents &contents);
