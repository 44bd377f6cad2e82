#pragma once
// The code-to-text tables of EDO lite and the small text routines the УПД code shares.
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace edo {

// The Russian name of an EDO document type; "Неизвестный документ" for another code.
QString EDO_TipDok(int32_t code);
// The status of an incoming / outgoing EDO document; "Неизвестный статус" for another code.
QString EDO_StatusDokInput(int code);
QString EDO_StatusDokOutput(int code);

// The region of a two-digit code as a 5.03 address names it; empty for another code.
QString NaimRegion(int code);
// The region as the EDO document viewer and the УПД reader word it; "Не известный регион"
// for another code.
QString KodRegion(int code);

// The moment of an EDO time stamp as wall-clock time: the bias is in minutes west of UTC
// (-180 gives Moscow time). Its date and time are that wall-clock time; the value is marked
// UTC only so that no local zone shifts it.
QDateTime EdoUnixToDateTime(uint32_t seconds, int32_t biasMinutes);
// That moment as the EDO lists show it: the short date, two blanks, hh:mm:ss.
QString EDO_UnixTimeToStr(uint32_t seconds, int32_t biasMinutes);

// Every double quote as "&quot;".
QString QuotesToEntities(const QString &text);
// A text as an EDO XML file writes it: the five XML special characters as entities (the
// ampersand first, so no entity is escaped twice), and every character the file's code
// page (cp1251) lacks as a numeric character reference.
QString EdoXmlEscape(const QString &text);
// The same appended to `out`: for long documents, without a text per value.
void EdoXmlEscapeTo(QString &out, QStringView text);
// Every comma and every `separator` as a point: numbers of the grid as XML writes them.
QString DecimalToPoint(const QString &text, QChar separator);

} // namespace edo
