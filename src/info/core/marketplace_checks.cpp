/*
 * Checks a marketplace table before its codes are withdrawn and words each step for the protocol.
 * The functions that drop rows return the codes they removed, and the matching result functions
 * turn such lists into protocol lines. SortIntoLists only sorts row numbers and StatusResult looks
 * their codes up again, so the status lines have to be built before KeepRows or DropRows changes
 * the table. ProtocolFileBytes finally joins the collected lines into the content of the file.
 */
#include "info/core/marketplace_checks.h"

#include "core/product_groups.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <algorithm>

namespace marketplace {

namespace {

QString Count(qsizetype n)
{
    return QString::number(n);
}

bool Blank(const QString &text)
{
    return TrimControls(text).isEmpty();
}

// A list's codes, the separator and `found`; `none` alone for an empty list.
QStringList ListLines(const QStringList &codes, const QString &found, const QString &none)
{
    if (codes.isEmpty())
        return {none};
    QStringList lines = codes;
    lines << kProtocolSeparator << found;
    return lines;
}

} // namespace

// The INN is checked first, so with both conditions unmet only the INN is reported. An empty
// result lets the run start.
CheckStart CheckMarketplaceStart(const QString &inn, bool tokenOk)
{
    if (!CheckINN(inn))
        return StopCheck<CheckStart>(QStringLiteral("Введен некорректный ИНН участника оборота"), "INN_CZ", true);
    if (!tokenOk)
        return StopCheck<CheckStart>(QStringLiteral("Для списания кодов необходимо настроить прямой обмен с ГИС МТ"),
                                     "");
    return {};
}

// Blocks only when the rules of the product group ask for a place of sale and the identifier is
// blank; nullopt means there is nothing to object to.
FormCheck CheckMarketplacePlace(const QString &productGroup, const QString &fias)
{
    if (!GroupRulesOf(productGroup).salePlaceNeeded || !Blank(fias))
        return std::nullopt;
    return FormProblem{QStringLiteral("Вывод из оборота без указания места осуществления деятельности не возможен")
                           + kCrLf
                           + QStringLiteral("Добавьте МОД в профиле личного кабинета честного знака и повторите вывод"),
                       QString(), FormProblem::Kind::Stop};
}

QStringList ProtocolHeader(bool wildberries, const QString &fileName, int rowCount)
{
    return {QString(),
            wildberries ? QStringLiteral("ПРОТОКОЛ ПРОВЕРКИ И ВЫГРУЗКИ ФАЙЛА ОТ WILDBERRIES")
                        : QStringLiteral("ПРОТОКОЛ ПРОВЕРКИ И ВЫГРУЗКИ ФАЙЛА ОТ OZON"),
            QStringLiteral("Проверяем файл:") + QString(10, QLatin1Char(' ')) + fileName,
            QStringLiteral("Количество кодов в файле: ") + Count(rowCount), QString()};
}

QStringList DuplicateResult(int repeats)
{
    return {kProtocolSeparator,
            repeats > 0
                ? QStringLiteral("Обнаружено ") + Count(repeats) + QStringLiteral(" повторов. Все дубли были удалены")
                : QStringLiteral("Повторов не обнаружено."),
            QString()};
}

// Row numbers are collected first and deleted in one go, because deleting inside the loop would
// shift the rows still to be tested.
QStringList DropRowsWithoutReceipt(StringTable &table)
{
    std::vector<int> rows;
    for (int row = 0; row < table.RowCount(); ++row)
        if (Blank(table.Cells(kReceiptColumn, row)))
            rows.push_back(row);
    return DropRows(table, rows);
}

QStringList ReceiptResult(const QStringList &dropped)
{
    QStringList lines = ListLines(dropped,
                                  QStringLiteral("Не заполнен номер кассового чека для ") + Count(dropped.size())
                                      + QStringLiteral(" кодов.Они были удалены"),
                                  QStringLiteral("Номер кассового чека заполнен для всех кодов"));
    lines << QString();
    return lines;
}

// Turns numbers counted from 1 into row indexes counted from 0: "3, x,5,0" gives 2 and 4. Parts
// that are no positive number are passed over. Order and repeats stay as written, and the upper
// limit is not tested here; DropRows deals with all three.
std::vector<int> RowsOfNumberList(const QString &numbers)
{
    std::vector<int> rows;
    for (const QString &part : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok && number > 0)
            rows.push_back(number - 1);
    }
    return rows;
}

// Accepts row numbers in any order, with repeats or outside the table. In a table of 4 rows, {5,
// 2, 2, -1} is sorted, reduced to {-1, 2, 5} and then to {2}, so just row 2 goes. The result has
// one entry per deleted row, in table order.
QStringList DropRows(StringTable &table, const std::vector<int> &rows)
{
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // unique removes only neighbouring repeats, so the sort has to come first.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    sorted.erase(
        std::remove_if(sorted.begin(), sorted.end(), [&table](int row) { return row < 0 || row >= table.RowCount(); }),
        sorted.end());
    // The codes must be read before the deletion, after which these numbers would point at other
    // rows.
    const QStringList codes = CodesOf(table, sorted);
    table.DeleteRows(sorted);
    return codes;
}

// Adds nothing to the protocol when no code was marked, unlike the results built with ListLines,
// which then say so in a line of their own.
QStringList CharsResult(const QStringList &marked)
{
    if (marked.isEmpty())
        return {};
    QStringList lines{kProtocolSeparator};
    lines << marked << kProtocolSeparator
          << QStringLiteral("Обнаружено  ") + Count(marked.size())
                 + QStringLiteral(" кодов с кириллицей. Они были удалены")
          << QString();
    return lines;
}

// Puts each row into exactly one list, and the order of the tests decides which. A code of another
// owner that has already left circulation counts as otherOwner, not as withdrawn. The last list
// also takes the participant's own codes whose operation is not the withdrawal one. The owner must
// match exactly, without trimming.
ResultLists SortIntoLists(const StringTable &table, const QString &participantInn)
{
    ResultLists lists;
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString status = table.Cells(kStatusColumn, row);
        // The status check marks the codes the national system left out of its reply.
        if (Blank(status) || status == QStringLiteral("НЕ НАЙДЕН"))
            lists.notFound.push_back(row);
        else if (table.Cells(kOwnerColumn, row) != participantInn)
            lists.otherOwner.push_back(row);
        else if (status != QStringLiteral("ВЫБЫЛ") && status != QStringLiteral("СПИСАН")
                 && TrimControls(table.Cells(kOperationColumn, row)) == kWithdrawOperation)
            lists.toWithdraw.push_back(row);
        else
            lists.withdrawn.push_back(row);
    }
    return lists;
}

// Changes nothing in the table, although its lines speak of codes removed. The lists must be those
// SortIntoLists made from the table in its present state.
QStringList StatusResult(const StringTable &table, const ResultLists &lists)
{
    const auto removed = [](qsizetype n) {
        return QStringLiteral(" ") + Count(n) + QStringLiteral(" кодов.Они были удалены");
    };
    QStringList lines = ListLines(CodesOf(table, lists.notFound),
                                  QStringLiteral("Не найдены в ГИС МТ") + removed(qsizetype(lists.notFound.size())),
                                  QStringLiteral("Все коды найдены в ГИС МТ"));
    lines << QString() << QStringLiteral("Проверка владельца кодов...");
    lines << ListLines(CodesOf(table, lists.otherOwner),
                       QStringLiteral("Не принадлежат владельцу") + removed(qsizetype(lists.otherOwner.size())),
                       QStringLiteral("Все коды принадлежат владельцу"));
    lines << QString() << QStringLiteral("Проверка выбывших кодов...");
    // The count follows this text without a blank.
    lines << ListLines(CodesOf(table, lists.withdrawn),
                       QStringLiteral("Уже выведены из оборота, списаны или с неверной операцией")
                           + Count(qsizetype(lists.withdrawn.size())) + QStringLiteral(" кодов.Они были удалены"),
                       QStringLiteral("Выбывших кодов не обнаружено"));
    lines << QString();
    return lines;
}

QStringList WithdrawResult(const QStringList &codes)
{
    QStringList lines{QStringLiteral("Проверка кодов для вывода...")};
    lines << ListLines(codes,
                       QStringLiteral("Осталось вывести из оборота ") + Count(codes.size()) + QStringLiteral(" кодов"),
                       QStringLiteral("Кодов для вывода не найдено"));
    lines << QString();
    return lines;
}

QStringList CodesOf(const StringTable &table, const std::vector<int> &rows)
{
    QStringList codes;
    codes.reserve(qsizetype(rows.size()));
    for (const int row : rows)
        codes << table.Cells(kCodeColumn, row);
    return codes;
}

// Copies the listed rows, in the order given, into a new table that replaces the old one. The
// numbers are used unchecked, so they must be valid rows of this table.
void KeepRows(StringTable &table, const std::vector<int> &rows)
{
    // The table keeps at least one row: with nothing to keep, a single blank row remains, and a
    // row count of 1 does not prove that a code is left.
    StringTable kept(table.ColCount(), std::max(int(rows.size()), 1));
    for (int i = 0; i < int(rows.size()); ++i)
        kept.SetRows(i, table.Rows(rows[size_t(i)]));
    table = std::move(kept);
}

QString ProtocolFileName(bool wildberries, const QDateTime &at)
{
    // The time is written with dots because Windows does not allow colons in file names.
    return (wildberries ? QStringLiteral("Proverka_WB_") : QStringLiteral("Proverka_OZON_"))
           + at.toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + QStringLiteral(".txt");
}

// Each line, the last included, ends with the line break, and the whole text is converted to code
// page 1251 in one step.
QByteArray ProtocolFileBytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return ToCp1251(text);
}

} // namespace marketplace
