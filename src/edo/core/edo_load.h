#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Loading a УПД into the outgoing window without the window: the text handed over, its
// well-formedness, the codes the OZON check rejects and their removal, the code counts
// by GTIN and the code lines of the document.
namespace edo {

// The marker of the format version every УПД carries.
inline const QString kVersionMarker = QStringLiteral("ВерсФорм=\"");
inline const QString kOzonInn = QStringLiteral("7704217370");
inline const QString kStatusIntroduced = QStringLiteral("В ОБОРОТЕ");
inline const QString kStatusRetired = QStringLiteral("ВЫБЫЛ");

// The bytes a cp1251 text was read from. The one byte cp1251 leaves unassigned (0x98)
// is read as U+FFFD and comes back as 0x98, so a UTF-8 file read as cp1251 is whole.
QByteArray Cp1251BytesOf(const QString &text);

// The document text to read from a text handed over as cp1251: as it is when it carries
// the version marker, else its bytes read as UTF-8 (a leading byte-order mark dropped)
// when those carry it. Null when neither does.
QString UpdTextOf(const QString &handedOver);

// True when the text is one well-formed XML document.
bool IsWellFormedXml(const QString &text);

// A code of the main table after the status check: its status text and owner INN.
struct CheckedCode {
    QString code;
    QString status;
    QString ownerInn;
};

// The groups of codes the OZON check reports.
struct RejectedCounts {
    int ozon = 0;       // owned by OZON already
    int otherOwner = 0; // owned by neither the participant nor OZON
    int badStatus = 0;  // neither in circulation nor retired
    int retired = 0;
    bool Any() const { return ozon || otherOwner || badStatus || retired; }
};
RejectedCounts CountRejected(const QList<CheckedCode> &codes, const QString &participantInn);

// The codes to take out of the document, sorted, each once: those owned by OZON and those
// in a status other than in circulation or retired always, retired ones and those of
// another owner as the user chose.
QStringList RejectedCodes(const QList<CheckedCode> &codes, const QString &participantInn, bool removeRetired,
                          bool removeOtherOwner);

// The codes removed from a УПД text.
struct CodeRemoval {
    enum class Outcome { Done, NotParsed, NoTable };
    Outcome outcome = Outcome::Done;
    QString xml;                // the changed text (Done only)
    QMap<QString, int> perLine; // codes removed per goods line (its НомСтр)
    int removed = 0;
};
// Takes each listed code out of the goods lines' code lists once (an emptied list goes
// too); the rest of the text stays as it was.
CodeRemoval RemoveCodes(const QString &xml, const QStringList &codes);

// The codes per GTIN (the 14 characters after the first two), GTINs in sorted order.
QMap<QString, int> CodesPerGtin(const QStringList &codes);

// A line of EdoDocCodes: line number;"code";;"name";"price";line number.
struct EdoCodeLine {
    QString line;
    QString code;
    QString name;
    QString price;
};
EdoCodeLine SplitEdoCodeLine(const QString &text);

// A code of the main table: the first 31 characters, and the rest as the table keeps a
// tail (a short rest as it is, a longer one as GS, its first six characters, GS, the rest).
QPair<QString, QString> CodeAndTail(const QString &code);

} // namespace edo
