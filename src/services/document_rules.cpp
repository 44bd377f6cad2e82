/*
 * Turns table values into the pieces of document bodies: member names, ISO dates, UTC stamps,
 * kopeck amounts, row ranges and codes. The functions keep no state between calls. Most report
 * unusable input by an empty string or nullptr instead of throwing, so a caller has to check the
 * result before writing it into a body.
 */
#include "services/document_rules.h"

#include "core/text_helpers.h"
#include "platform/clock.h"

#include <iterator>

namespace {

// clang-format off
const ProductKeyRule kProductKeyRules[] = {
    {"LP_INTRODUCE_GOODS",        "uit_code", "uitu_code", true,  true},
    {"LK_CONTRACT_COMMISSIONING", "uit",      "uitu",      true,  false},
    {"LK_INDI_COMMISSIONING",     "uit",      "uitu",      true,  false},
    {"CROSSBORDER",               "ki",       "kitu",      true,  false},
    {"LP_FTS_INTRODUCE",          "ki",       "",          false, false},
    {"LP_GOODS_IMPORT",           "uit_code", "",          false, false},
    {"LP_INTRODUCE_OST",          "ki",       "kitu",      true,  false},
    {"REAGGREGATION_DOCUMENT",    "uit_uitu", "kitu",      true,  true},
};
// clang-format on

// Kopecks fit a qint64 with room to spare up to this many rouble digits.
constexpr int kMaxRoubleDigits = 15;

bool IsGroupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

// The pointer leads into the static table, so it stays valid for the whole run and must not be
// freed. The match is exact and case-sensitive.
const ProductKeyRule *ProductKeyRuleOf(std::string_view documentType)
{
    for (const ProductKeyRule &rule : kProductKeyRules)
        if (rule.documentType == documentType)
            return &rule;
    return nullptr;
}

// With LP_INTRODUCE_GOODS a 20-character code goes under "uitu_code"; with CROSSBORDER, which
// takes packages at 18 only, the same code goes under "ki".
std::string_view ProductKey(const ProductKeyRule &rule, qsizetype codeLength)
{
    const bool package = (codeLength == 18 && rule.packageAt18) || (codeLength == 20 && rule.packageAt20);
    return package && !rule.packageKey.empty() ? rule.packageKey : rule.unitKey;
}

QString IsoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString CardDateIso(const QString &cardDate)
{
    const QString text = TrimControls(cardDate);
    if (text.isEmpty())
        return IsoDate(Today());
    const std::optional<QDateTime> read = ReadDateTime(text);
    return read ? IsoDate(read->date()) : QString();
}

QString UtcTimeStamp(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString UtcTimeStampOn(const QDate &day)
{
    // The clock is read once and in local time, because the day is local too. In a UTC+3 zone,
    // 01:30 on 5 March becomes 22:30Z on 4 March. An invalid day means the present moment.
    const QDateTime now = Now().toLocalTime();
    return UtcTimeStamp(day.isValid() ? QDateTime(day, now.time()) : now);
}

QString Kopecks(const QString &price)
{
    const QString text = price.trimmed();
    qint64 roubles = 0;
    int roubleDigits = 0;
    int decimals = -1; // digits after the separator; -1 before it
    qint64 fraction = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit also accepts digits of other scripts; the ASCII check keeps the subtraction
        // below within 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            const int digit = c.unicode() - '0';
            if (decimals < 0) {
                // Leading zeros don't count towards the limit, so "0005" has one rouble digit.
                if ((roubleDigits > 0 || digit > 0) && ++roubleDigits > kMaxRoubleDigits)
                    return {};
                roubles = roubles * 10 + digit;
            } else if (++decimals > 2) {
                return {};
            } else {
                fraction = fraction * 10 + digit;
            }
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && decimals < 0 && i > 0) {
            // From here digits count as decimals. A second separator, or one in first place as in
            // ",50", makes the text no amount.
            decimals = 0;
        } else if (!(IsGroupBlank(c) && decimals < 0 && i > 0)) {
            return {};
        }
    }
    // Zero decimals means a separator with nothing after it, as in "12,".
    if (text.isEmpty() || decimals == 0)
        return {};
    // For "1234.5" the fraction 5 becomes 50, giving 123450.
    if (decimals == 1)
        fraction *= 10;
    return QString::number(roubles * 100 + fraction);
}

std::vector<RowRange> CutIntoParts(int rowCount, int partSize)
{
    std::vector<RowRange> parts;
    if (rowCount <= 0)
        return parts;
    if (partSize < 1)
        partSize = rowCount;
    // Ten rows by 4 give 0-3, 4-7 and 8-9; the last part ends at the last row.
    for (int first = 0; first < rowCount; first += partSize)
        parts.push_back({first, partSize >= rowCount - first ? rowCount - 1 : first + partSize - 1});
    return parts;
}

std::vector<RowRange> CutIntoParts(int rowCount, const QString &partSize)
{
    bool ok = false;
    const int size = partSize.trimmed().toInt(&ok);
    // A typed 0 or negative number does parse, and the overload above turns it into one part.
    return CutIntoParts(rowCount, ok ? size : rowCount);
}

QString PermitDocTypeCode(const QString &kind)
{
    if (kind == QStringLiteral("Сертификат соответствия"))
        return QStringLiteral("CONFORMITY_CERTIFICATE");
    if (kind == QStringLiteral("Декларация о соответствии"))
        return QStringLiteral("CONFORMITY_DECLARATION");
    if (kind == QStringLiteral("Свидетельство о гос. регистрации"))
        return QStringLiteral("STATE_REGISTRATION_CERTIFICATE");
    return {};
}

QString EaeuCountryCode(int index)
{
    // Kept as strings so that "051" doesn't lose its leading zero.
    static const char *const kCodes[] = {"112", "417", "398", "051"};
    return index >= 0 && index < int(std::size(kCodes)) ? QString::fromLatin1(kCodes[index]) : QString();
}
