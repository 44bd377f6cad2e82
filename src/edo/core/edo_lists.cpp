/*
 * Turns the service's JSON replies into a table of display strings and corrects the count sent
 * with a list request. Both directions run through ReadEdoList, which puts the titles in row 0 and
 * hands the elements one by one to a row builder. The builder checks the required fields before it
 * makes the row, so a row is whole or absent. Filling ends at the first element that fails, and
 * the counters in EdoListRead let the caller report the place. The text caches live for one read.
 */
#include "edo/core/edo_lists.h"

#include "edo/core/edo_texts.h"
#include "services/json_reply.h"

#include <QHash>

#include <cstdint>
#include <cstdio>
#include <limits>

namespace edo {

namespace {

using EdoListJson = nlohmann::json;

// Service dates are UTC; the journal shows Moscow time.
constexpr int32_t kEdoListMoscowBias = -180;

EdoListJson EdoListParsed(const QString &reply)
{
    const QByteArray utf8 = reply.toUtf8();
    return ParseJsonText(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// A JSON whole number within [low, high]; text that looks like a number is no number.
bool EdoListWhole(const EdoListJson &item, const char *key, qint64 low, qint64 high, qint64 &out)
{
    const auto it = item.find(key);
    if (it == item.end())
        return false;
    // The library counts unsigned numbers as integers too, so they are tested first:
    // 18446744073709551615 read as signed would become -1 and pass the range of a type or status.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > std::uint64_t(high))
            return false;
        out = qint64(v);
    } else if (it->is_number_integer()) {
        out = it->get<std::int64_t>();
    } else {
        return false;
    }
    return out >= low && out <= high;
}

// The party of an element: an object, or the element can't be read.
bool EdoListParty(const EdoListJson &item, const char *key, QString &name, QString &inn)
{
    const auto it = item.find(key);
    if (it == item.end() || !it->is_object())
        return false;
    name = MemberText(*it, "name");
    inn = MemberText(*it, "inn");
    return true;
}

// The bounds match the casts made later: type and status go on as 32-bit signed values, dates as
// 32-bit unsigned seconds, so no cast cuts a value.
constexpr qint64 kEdoListIntMin = std::numeric_limits<int32_t>::min();
constexpr qint64 kEdoListIntMax = std::numeric_limits<int32_t>::max();
constexpr qint64 kEdoListStampMax = std::numeric_limits<uint32_t>::max();

// Texts a long list repeats: a day's date, a type's or a status's name, each made once a read.
struct EdoListTexts {
    QHash<qint64, QString> days;
    QHash<qint64, QString> types;
    QHash<qint64, QString> statuses;

    // As EDO_UnixTimeToStr(seconds, Moscow): the day's date from it, the time of day counted.
    QString Date(qint64 seconds)
    {
        // Subtracting the negative bias adds three hours: 75600 (21:00 UTC) becomes 86400, which
        // is day 1 at 00:00:00. The row builders let through no negative seconds, so the quotient
        // and remainder are not negative either.
        const qint64 wall = seconds - qint64(kEdoListMoscowBias) * 60;
        auto day = days.constFind(wall / 86400);
        if (day == days.cend()) {
            const QString whole = EDO_UnixTimeToStr(uint32_t(seconds), kEdoListMoscowBias);
            // The date and its two blanks, without "hh:mm:ss".
            day = days.insert(wall / 86400, whole.left(whole.size() - 8));
        }
        const int inDay = int(wall % 86400);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", inDay / 3600, inDay / 60 % 60, inDay % 60);
        return *day + QLatin1String(clock);
    }
    QString Type(qint64 code)
    {
        auto it = types.constFind(code);
        if (it == types.cend())
            it = types.insert(code, EDO_TipDok(int32_t(code)));
        return *it;
    }
    // The cache key is the code without the direction, so one EdoListTexts must not serve both
    // incoming and outgoing rows.
    QString Status(qint64 code, bool incoming)
    {
        auto it = statuses.constFind(code);
        if (it == statuses.cend())
            it = statuses.insert(code, incoming ? EDO_StatusDokInput(int(code)) : EDO_StatusDokOutput(int(code)));
        return *it;
    }
};

// Leaves row untouched when it returns false. The cells follow the order of EdoIncomingTitles, so
// a column moved in one place has to move in the other. The type goes in twice: its name in the
// sixth cell, the field's own text in the last.
bool IncomingRow(const EdoListJson &item, int number, EdoListTexts &texts, QStringList &row)
{
    QString name, inn;
    qint64 type = 0, status = 0, date = 0, created = 0;
    if (!item.is_object() || !EdoListParty(item, "sender", name, inn)
        || !EdoListWhole(item, "type", kEdoListIntMin, kEdoListIntMax, type)
        || !EdoListWhole(item, "status", kEdoListIntMin, kEdoListIntMax, status)
        || !EdoListWhole(item, "date", 0, kEdoListStampMax, date)
        || !EdoListWhole(item, "create_time_stamp", 0, kEdoListStampMax, created))
        return false;
    row = {QString::number(number),
           MemberText(item, "number"),
           EdoAmountText(MemberText(item, "total_price")),
           name,
           inn,
           texts.Type(type),
           texts.Status(status, true),
           texts.Date(date).left(10),
           texts.Date(created),
           MemberText(item, "id"),
           MemberText(item, "type")};
    return true;
}

// Works as IncomingRow does, in the order of EdoOutgoingTitles. The amounts are not among the
// checked fields, so a missing one does not fail the element.
bool OutgoingRow(const EdoListJson &item, int number, EdoListTexts &texts, QStringList &row)
{
    QString name, inn;
    qint64 type = 0, status = 0, date = 0;
    if (!item.is_object() || !EdoListParty(item, "recipient", name, inn)
        || !EdoListWhole(item, "type", kEdoListIntMin, kEdoListIntMax, type)
        || !EdoListWhole(item, "status", kEdoListIntMin, kEdoListIntMax, status)
        || !EdoListWhole(item, "date", 0, kEdoListStampMax, date))
        return false;
    row = {QString::number(number),
           MemberText(item, "number"),
           texts.Date(date).left(10),
           name,
           inn,
           texts.Type(type),
           texts.Status(status, false),
           EdoAmountText(MemberText(item, "total_price")),
           EdoAmountText(MemberText(item, "total_vat_amount")),
           MemberText(item, "id")};
    return true;
}

// rowOf must yield as many cells as there are titles. With five elements and the third unreadable,
// rowsRead and stoppedAt both end as 2 and the table keeps three rows, the titles included.
EdoListRead ReadEdoList(const QString &reply, const QStringList &titles,
                        bool (*rowOf)(const EdoListJson &, int, EdoListTexts &, QStringList &))
{
    EdoListRead read;
    read.table = StringTable(int(titles.size()), 1);
    read.table.SetRows(0, titles);
    const EdoListJson parsed = EdoListParsed(reply);
    if (!parsed.is_object())
        return read;
    const auto items = parsed.find("items");
    if (items == parsed.end() || !items->is_array())
        return read;
    // An empty journal and an unreadable reply both give the title row alone; this flag tells them
    // apart.
    read.isList = true;
    read.itemCount = int(items->size());
    read.table.SetRowCount(read.itemCount + 1);
    QStringList row;
    EdoListTexts texts;
    for (const EdoListJson &item : *items) {
        if (!rowOf(item, read.rowsRead + 1, texts, row)) {
            // Rows are read without gaps, so the number read so far is also the zero-based index
            // of the failed element.
            read.stoppedAt = read.rowsRead;
            break;
        }
        ++read.rowsRead;
        read.table.SetRows(read.rowsRead, row);
    }
    read.table.SetRowCount(read.rowsRead + 1);
    return read;
}

} // namespace

QStringList EdoIncomingTitles()
{
    return {QStringLiteral("№"),      QStringLiteral("Номер документа"),
            QStringLiteral("Сумма"),  QStringLiteral("Отправитель"),
            QStringLiteral("ИНН"),    QStringLiteral("Тип документа"),
            QStringLiteral("Статус"), QStringLiteral("Дата"),
            QStringLiteral("Создан"), QStringLiteral("ID документа"),
            QStringLiteral("Тип")};
}

QStringList EdoOutgoingTitles()
{
    return {QStringLiteral("№"),
            QStringLiteral("Номер документа"),
            QStringLiteral("Дата"),
            QStringLiteral("Получатель"),
            QStringLiteral("ИНН"),
            QStringLiteral("Тип документа"),
            QStringLiteral("Статус документа"),
            QStringLiteral("Сумма"),
            QStringLiteral("НДС"),
            QStringLiteral("ID документа")};
}

EdoListRead ReadEdoIncomingList(const QString &reply)
{
    return ReadEdoList(reply, EdoIncomingTitles(), IncomingRow);
}

EdoListRead ReadEdoOutgoingList(const QString &reply)
{
    return ReadEdoList(reply, EdoOutgoingTitles(), OutgoingRow);
}

bool EdoListHasNoItems(const QString &reply)
{
    const EdoListJson parsed = EdoListParsed(reply);
    if (!parsed.is_object())
        return false;
    const auto items = parsed.find("items");
    // The array test has to come before empty(), which the library also answers with true for
    // null.
    return items != parsed.end() && items->is_array() && items->empty();
}

// Cuts the text by position and makes no number of it, so nothing is rounded. "-5" loses its sign,
// is padded to "005", splits into "0" and "05" and comes out as "-0.05".
QString EdoAmountText(const QString &kopecks)
{
    QString digits = kopecks;
    QString sign;
    // A negative amount keeps its sign in front of the roubles, not inside the padding.
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    while (digits.size() < 3)
        digits.prepend(QLatin1Char('0'));
    return sign + digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
}

// " +007 " gives "7", "20000" gives "10000", and "0", "-5" and "12a" give "100".
QString CorrectedEdoCount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("100");
    const qsizetype start = t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+') ? 1 : 0;
    if (start == t.size())
        return QStringLiteral("100");
    for (qsizetype i = start; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return QStringLiteral("100");
    // Past the loop the text is an optional sign and ASCII digits, so a failed conversion means
    // overflow.
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Digits too many for a number are a count far above the limit.
    if (!ok)
        return t.startsWith(QLatin1Char('-')) ? QStringLiteral("100") : QStringLiteral("10000");
    if (n > 10000)
        return QStringLiteral("10000");
    if (n < 1)
        return QStringLiteral("100");
    // The number as the service reads it: no sign, no leading zeros.
    return QString::number(n);
}

EdoListRefusal ReadEdoListRefusal(const QString &reply)
{
    const EdoListJson parsed = EdoListParsed(reply);
    return {MemberText(parsed, "error"), MemberText(parsed, "message")};
}

QString EdoIncomingRefusalText(int status)
{
    return QStringLiteral("Ошибка (") + QString::number(status)
           + QStringLiteral(") при получении входящих документов ЭДО. Попробуйте повторить запрос позже");
}

QString EdoOutgoingRefusalText(int status, const QString &reply)
{
    // The pieces are joined with +, so a percent sign in the service's text is not taken for a
    // placeholder.
    const EdoListRefusal refusal = ReadEdoListRefusal(reply);
    return QStringLiteral("Ошибка получения журнала документов.(") + QString::number(status) + QStringLiteral(") ")
           + refusal.error + QStringLiteral(". Описание ") + refusal.message;
}

// Expects a read that stopped, with stoppedAt 0 or more, and turns that index into a position
// counted from 1: stoppedAt 2 of 5 elements reads as document 3 of 5, with 2 shown.
QString EdoIncompleteListText(const EdoListRead &read)
{
    return QStringLiteral("Журнал документов получен не полностью: документ %1 из %2 не удалось прочитать, "
                          "показаны документы до него (%3)")
        .arg(read.stoppedAt + 1)
        .arg(read.itemCount)
        .arg(read.rowsRead);
}

} // namespace edo
