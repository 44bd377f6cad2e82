/*
 * Runs the code check over one string table whose fault column is the state shared by all steps.
 * MarkLocalFaults sets that column to "0" and marks what the table alone reveals, ShipmentBatches
 * turns the rows still at "0" into request bodies, ApplyCodeInfoReply writes each reply back, and
 * MarkStatusAndOwner judges the result. DeleteFaultyRows then removes whatever is not "0". The
 * steps rely on this order, and the index from FirstRowsOfCodes holds only while rows keep their
 * places, so it must be rebuilt after a deletion.
 */
#include "documents/core/shipment_checks.h"

#include "codes/core/code_check_rules.h"
#include "connection/core/code_tables.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"

#include <QSet>

#include <nlohmann/json.hpp>
#include <vector>

namespace documents {

namespace {

using JsonValue = nlohmann::json;

// The text form of ShipFault::None. The fault column is compared as text, so this must stay equal
// to what Mark would write for None.
const QString kNoFault = QStringLiteral("0");
const QString kError = QStringLiteral("ERROR");
const QString kInCirculation = QStringLiteral("В ОБОРОТЕ");

// An SSCC is shorter than a unit code and still ships.
constexpr int kMinCodeLength = 31;
constexpr int kPackageCodeLength = 18;

// Copies the row, changes three cells and writes it back, so the other columns survive. The table
// must already reach the fault column. A second call would replace the first fault, which is why
// callers pass over rows already marked.
void Mark(StringTable &table, int row, ShipFault fault, const QString &status, const QString &error)
{
    QStringList cells = table.Rows(row);
    cells[kShipStatusColumn] = status;
    cells[kShipErrorColumn] = error;
    cells[kShipFaultColumn] = QString::number(int(fault));
    table.SetRows(row, cells);
}

QString Count(qsizetype n)
{
    return QString::number(n);
}

} // namespace

CodeFirstRows FirstRowsOfCodes(const StringTable &table)
{
    const QStringList codes = table.Cols(kShipCodeColumn);
    CodeFirstRows rows;
    rows.reserve(codes.size());
    // QHash::insert replaces an existing value, so without the test the last row of a repeated
    // code would win. Codes A, B, A give A→0 and B→1.
    for (int r = 0; r < codes.size(); ++r)
        if (!rows.contains(codes[r]))
            rows.insert(codes[r], r);
    return rows;
}

// A row gets at most one fault, by precedence: repeated, then foreign characters, then too short.
// Each total therefore counts only rows that no earlier check took. The index must come from this
// table in its present row order.
QString MarkLocalFaults(StringTable &table, const CodeFirstRows &firstRows)
{
    // Must precede the reset below, which writes to a column that a narrower table does not have.
    if (table.ColCount() < kShipColumns)
        table.SetColCount(kShipColumns);
    const int rowCount = table.RowCount();
    for (int r = 0; r < rowCount; ++r)
        table.SetCells(kShipFaultColumn, r, kNoFault);

    const QStringList codes = table.Cols(kShipCodeColumn);
    std::vector<bool> faulty(size_t(rowCount), false);
    QString summary;

    QSet<int> repeated; // the first rows of the codes met again
    for (int r = 0; r < rowCount; ++r) {
        // A code absent from the index falls back to its own row and is not a repeat. For A, B, A
        // row 2 finds 0 and is marked, and the message names row 1 because the user counts from 1.
        const int first = firstRows.value(codes[r], r);
        if (first == r)
            continue;
        faulty[size_t(r)] = true;
        repeated.insert(first);
        Mark(table, r, ShipFault::Repeated, kError,
             QStringLiteral("Повторяющийся код из строки ") + QString::number(first + 1));
    }
    // Counts distinct codes, not surplus rows: A, A, A marks two rows but reports 1.
    if (!repeated.isEmpty())
        summary += QStringLiteral("Дубликаты ") + Count(repeated.size()) + QStringLiteral(" кодов;") + kCrLf;

    int foreign = 0;
    for (const int r : BadCharRows(codes)) {
        if (faulty[size_t(r)])
            continue;
        faulty[size_t(r)] = true;
        ++foreign;
        Mark(table, r, ShipFault::ForeignChars, kError, QStringLiteral("Русские символы в коде"));
    }
    if (foreign > 0)
        summary += QStringLiteral("Русские символы в кодах. Всего ") + Count(foreign) + QStringLiteral(" шт.;") + kCrLf;

    int shorter = 0;
    for (int r = 0; r < rowCount; ++r) {
        const qsizetype length = codes[r].size();
        // Below 31 characters only a length of exactly 18 passes, so 17, 20 and an empty code are
        // all marked.
        if (faulty[size_t(r)] || length >= kMinCodeLength || length == kPackageCodeLength)
            continue;
        faulty[size_t(r)] = true;
        ++shorter;
        Mark(table, r, ShipFault::TooShort, kError, QStringLiteral("Длина кода меньше минимального (31)"));
    }
    if (shorter > 0)
        summary += QStringLiteral("Длина кода меньше минимальной (31). Всего ") + Count(shorter)
                   + QStringLiteral(" шт.;") + kCrLf;
    return summary;
}

// Splits by rows, not by codes: 2500 rows without a fault and with codes give bodies of 1000, 1000
// and 500. A blank fault cell is not "0", so a table that never went through MarkLocalFaults
// yields no bodies.
QStringList ShipmentBatches(const StringTable &table)
{
    const QStringList faults = table.Cols(kShipFaultColumn);
    QStringList bodies;
    JsonValue batch = JsonValue::array();
    int rows = 0;
    const auto send = [&] {
        // Rows with an empty code count towards the batch but add nothing to it, so a batch can
        // end up without codes; it is dropped rather than sent as an empty array.
        if (!batch.empty())
            bodies << QString::fromStdString(batch.dump());
        batch = JsonValue::array();
        rows = 0;
    };
    for (int r = 0; r < faults.size(); ++r) {
        if (faults[r] != kNoFault)
            continue;
        const QString code = table.Cells(kShipCodeColumn, r);
        if (!code.isEmpty())
            batch.push_back(code.toStdString());
        if (++rows == kShipBatchRows)
            send();
    }
    // Sends the last, partly filled batch; after exactly 2000 rows the counter is already 0 here.
    if (rows > 0)
        send();
    return bodies;
}

bool ApplyCodeInfoReply(const QString &reply, StringTable &table, const CodeFirstRows &firstRows)
{
    // As the array "results" of the reply wrapped in an object: anything but a non-empty
    // array is no answer.
    const QByteArray text = reply.toUtf8();
    const JsonValue items = ParseJsonText(std::string_view(text.constData(), size_t(text.size())));
    if (!items.is_array() || items.empty())
        return false;
    // Done only once the reply is known to be usable, so a refused reply leaves the table as it
    // was. The writes below need columns up to the product name.
    if (table.ColCount() < kShipColumns)
        table.SetColCount(kShipColumns);
    for (const JsonValue &item : items) {
        if (!item.is_object())
            continue;
        const auto info = item.find("cisInfo");
        if (info == item.end() || !info->is_object())
            continue;
        const auto cis = info->find("cis");
        if (cis == info->end() || !cis->is_string())
            continue;
        const std::string &code = cis->get_ref<const std::string &>();
        // The lookup is an exact match, and -1 stands for a code the table does not hold. Later
        // repeats of a code stay unfilled.
        const int row = firstRows.value(QString::fromUtf8(code.data(), qsizetype(code.size())), -1);
        if (row < 0)
            continue;
        QStringList cells = table.Rows(row);
        cells[kShipStatusColumn] = StatusKM(MemberText(*info, "status"));
        cells[kShipOwnerInnColumn] = MemberText(*info, "ownerInn");
        cells[kShipOwnerNameColumn] = MemberText(*info, "ownerName");
        cells[kShipProductColumn] = MemberText(*info, "productName");
        table.SetRows(row, cells);
    }
    return true;
}

// Builds the index anew on each call; for several replies to one table, build it once and use the
// other overload.
bool ApplyCodeInfoReply(const QString &reply, StringTable &table)
{
    return ApplyCodeInfoReply(reply, table, FirstRowsOfCodes(table));
}

// Call it after the replies of all batches are applied, since a status still empty is taken as a
// code that was not found. The owner is looked at only for codes in circulation, so a row enters
// one total at most.
QString MarkStatusAndOwner(StringTable &table, const QString &participantInn, bool ownerCheck)
{
    const QStringList faults = table.Cols(kShipFaultColumn);
    const QStringList statuses = table.Cols(kShipStatusColumn);
    const QStringList owners = table.Cols(kShipOwnerInnColumn);
    int badStatus = 0;
    int foreign = 0;
    for (int r = 0; r < faults.size(); ++r) {
        if (faults[r] != kNoFault)
            continue;
        const QString &status = statuses[r];
        if (status != kInCirculation) {
            ++badStatus;
            // `status` refers to the list read before the loop, so the message still shows the
            // received status although Mark overwrites that cell.
            Mark(table, r, ShipFault::Status, status.isEmpty() ? QStringLiteral("НЕ НАЙДЕН") : kError,
                 QStringLiteral("Не допустимый статус кода (") + status + QLatin1Char(')'));
        } else if (ownerCheck && owners[r] != participantInn) {
            ++foreign;
            Mark(table, r, ShipFault::Owner, kError,
                 QStringLiteral("Собственник кода ") + table.Cells(kShipOwnerNameColumn, r));
        }
    }
    QString summary;
    if (badStatus > 0)
        summary += QStringLiteral("Не допустимый статус кода для отгрузки. Всего ") + Count(badStatus)
                   + QStringLiteral(" шт.;") + kCrLf;
    if (foreign > 0)
        summary += QStringLiteral("Вам не принадлежат ") + Count(foreign) + QStringLiteral(" кодов") + kCrLf;
    return summary;
}

QString DeleteFaultyQuestion(const QString &summary)
{
    // Summary lines already end in kCrLf, so the two added here set the question apart with blank
    // lines.
    return QStringLiteral("ВНИМАНИЕ! Обнаружены ошибки и УПД будет отклонен:") + kCrLf + summary + kCrLf + kCrLf
           + QStringLiteral("        УДАЛИТЬ ОШИБОЧНЫЕ КОДЫ?");
}

bool DeleteFaultyRows(StringTable &table)
{
    // Row indexes are gathered before the deletion because removing rows shifts those below. Any
    // text other than "0" counts as a fault, including a blank cell.
    const QStringList faults = table.Cols(kShipFaultColumn);
    std::vector<int> faulty;
    for (int r = 0; r < faults.size(); ++r)
        if (faults[r] != kNoFault)
            faulty.push_back(r);
    table.DeleteRows(faulty);
    // An emptied table is recognised by a single row without a code, not by a row count of zero.
    if (table.RowCount() == 1 && table.Cells(kShipCodeColumn, 0).isEmpty())
        return false;
    for (int r = 0; r < table.RowCount(); ++r)
        table.SetCells(kShipNumberColumn, r, QString::number(r + 1));
    return true;
}

} // namespace documents
