#pragma once
#include "core/form_check.h"
#include "info/core/marketplace_columns.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class StringTable;

// The check of a marketplace table ("Контроль") without its window: what stops it before it
// starts, the rows each stage drops and the lines of its protocol.
namespace marketplace {

inline const QString kProtocolSeparator = QStringLiteral("===============================");
inline const QString kWithdrawOperation = QStringLiteral("Вывод из оборота");

struct CheckStart {
    FormCheck problem;
    bool paint = false; // the control is painted as wrong
};

// The participant INN (INN_CZ) and the direct exchange with the national system (TokenOk).
CheckStart CheckMarketplaceStart(const QString &inn, bool tokenOk);
// The place of activity the group needs for a sale (its FIAS id, acbFiasReceipt): the message
// that ends the check when it is blank, nothing when it is given or the group needs none.
FormCheck CheckMarketplacePlace(const QString &productGroup, const QString &fias);

// The protocol's opening lines for a report of `wildberries` or OZON read from `fileName`.
QStringList ProtocolHeader(bool wildberries, const QString &fileName, int rowCount);
// What follows the repeated codes the duplicate stage listed.
QStringList DuplicateResult(int repeats);

// Drops the rows whose receipt number is blank; the codes of the dropped rows, in order. The
// other rows keep their order and cells.
QStringList DropRowsWithoutReceipt(StringTable &table);
QStringList ReceiptResult(const QStringList &dropped);

// The rows of a list of numbers from 1 as "3, 7, " (a row check's result), from 0.
std::vector<int> RowsOfNumberList(const QString &numbers);
// Drops the rows (from 0) and gives their codes in table order.
QStringList DropRows(StringTable &table, const std::vector<int> &rows);
// What follows the heading of the character stage; nothing when no code was marked.
QStringList CharsResult(const QStringList &marked);

// The four lists of the status stage, rows from 0 in table order; every row is in one.
struct ResultLists {
    std::vector<int> notFound;
    std::vector<int> otherOwner;
    std::vector<int> withdrawn;
    std::vector<int> toWithdraw;
};
ResultLists SortIntoLists(const StringTable &table, const QString &participantInn);
// The lines after "Проверка статуса кодов...": the lists not found, other owner and withdrawn.
QStringList StatusResult(const StringTable &table, const ResultLists &lists);
// The lines of the stage "Проверка кодов для вывода...", its heading included.
QStringList WithdrawResult(const QStringList &codes);
// The codes (column 1) of the rows.
QStringList CodesOf(const StringTable &table, const std::vector<int> &rows);
// The table becomes exactly the rows, in that order, with all their cells.
void KeepRows(StringTable &table, const std::vector<int> &rows);

// "Proverka_WB_<dd.mm.yyyy_hh.nn.ss>.txt" or "Proverka_OZON_...".
QString ProtocolFileName(bool wildberries, const QDateTime &at);
// The memo's lines as the protocol file holds them: cp1251, each line ended by CR LF.
QByteArray ProtocolFileBytes(const QStringList &lines);

} // namespace marketplace
