#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The utilisation and dropout reports of the page "Нанесение", kept apart from the
// window: the checks of one code, the expiry arithmetic, the report bodies and the
// register of the reports sent.

namespace report {

// The station takes at most this many codes in one report.
constexpr int kMaxCodes = 30000;

// Kinds of the expiry list cbVidSrok, by index.
enum class ExpiryKind { Day = 0, Month = 1, Year = 2, Date = 3, None = 4 };

// Why the code part of a table row (column 1) can't go into a report of the group;
// empty when it can.
QString CodeError(const QString &group, const QString &code);
// Why the GS and tail of a row (column 2) can't go into a report; empty when they can.
QString TailError(const QString &tail);

// The expiry of goods made on `produced` that keep `count` days, calendar months or
// years (twelve months each; a day the month lacks becomes its last day). Invalid for
// the kinds "Дата" and "Нет", which give no date to compute.
QDate ExpiryDate(ExpiryKind kind, const QDate &produced, int count);

// What the page says about a utilisation report, the texts trimmed as they are sent.
struct Utilisation {
    QString productGroup;
    QStringList codes;     // code, GS and tail of every row
    bool unitCodes = true; // cbTipKod is "Единица товара"
    QDate produced;
    bool withExpiry = false; // the expiry kind is not "Нет"
    QDate expiry;
    QString vetisGuid; // acbFias
    QString inn;       // the participant
    QString kpp;       // edKPP
    QString fiasId;    // acbFiasUtil
    QString placeKpp;  // acbKppUtil
    QString alcohol;   // edAlk
    QString batch;     // edPart
    QString series;    // edSer
};

// The JSON bodies, built with the JSON library: every value a string, escaped (a GS
// inside a code goes as \u001d), members in the station's order, no blanks.
QByteArray UtilisationBody(const Utilisation &u);
QByteArray DropoutBody(const QString &productGroup, const QString &reason, const QStringList &codes);

// The register of the reports sent beside the program: "reports.ini".
QString RegisterFileName();
// The key "<reportId>" = time in its section "active report". The file only grows;
// the write replaces it whole or not at all. Raises EIniFileException when refused.
void RegisterReport(const QString &fileName, const QString &reportId, const QString &sentAt);
// The time of sending as the register and the report list write it.
QString SentAtText(const QDateTime &at);

} // namespace report
