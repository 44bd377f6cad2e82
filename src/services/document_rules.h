#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include <string_view>
#include <vector>

// What the circulation documents share: which member a code goes under, the dates and
// time stamps of their bodies, prices in kopecks and the cutting of a long run of codes
// into several documents.

// The member a document puts a code under, by the code's length. A code of 18
// characters is an SSCC without its "00", one of 20 an SSCC with it; a document that
// takes packages names them under packageKey.
struct ProductKeyRule {
    std::string_view documentType;
    std::string_view unitKey;
    std::string_view packageKey; // empty: every code goes under unitKey
    bool packageAt18 = false;
    bool packageAt20 = false;
};

// The rule of a document type ("LP_INTRODUCE_GOODS", ...); nullptr for a type without one.
const ProductKeyRule *ProductKeyRuleOf(std::string_view documentType);
// The member for a code of `codeLength` characters under `rule`.
std::string_view ProductKey(const ProductKeyRule &rule, qsizetype codeLength);

// A date as the bodies write it, "yyyy-mm-dd".
QString IsoDate(const QDate &date);
// A catalogue card's date "dd.mm.yyyy" as "yyyy-mm-dd"; today's date (the Clock's)
// when the text is empty after trimming; empty when it is no date.
QString CardDateIso(const QString &cardDate);
// The moment in UTC, "yyyy-MM-ddThh:mm:ss.zzzZ", whatever zone it was taken in.
QString UtcTimeStamp(const QDateTime &moment);
// The Clock's time of day on `day` (a local date, as a date picker holds it), in UTC as
// UtcTimeStamp writes it.
QString UtcTimeStampOn(const QDate &day);

// A rouble amount with at most two decimals ("1234,56", "1234.5", "1 234", blanks and
// no-break spaces between digit groups allowed) as kopecks, a digit string without
// leading zeros ("123456", "0"); empty when the text is no such amount.
QString Kopecks(const QString &price);

// Rows first to last of a table, both included.
struct RowRange {
    int first = 0;
    int last = 0;
    bool operator==(const RowRange &) const = default;
};
// Rows 0 .. rowCount - 1 cut in order into consecutive parts of partSize rows, the last
// part perhaps shorter. A part size below 1 gives one part; no rows give no part.
std::vector<RowRange> CutIntoParts(int rowCount, int partSize);
// As above with the part size as typed; a text that is no whole number gives one part.
std::vector<RowRange> CutIntoParts(int rowCount, const QString &partSize);

// The national system's code of a permit-document kind text ("Сертификат соответствия",
// "Декларация о соответствии", "Свидетельство о гос. регистрации"); empty for any other text.
QString PermitDocTypeCode(const QString &kind);
// The OKSM code of an EAEU country by its index in the list "Белоруссия", "Киргизия",
// "Казахстан", "Армения"; empty for any other index.
QString EaeuCountryCode(int index);
