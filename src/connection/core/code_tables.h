#pragma once
#include <QString>

#include <QtCore/qcontainerfwd.h>

// Codes of the national system and the order station turned into the Russian
// texts shown to the user. Comparison is exact (case-sensitive); the first row
// of a code in table order wins. Each table has its own rule for a code it
// doesn't know (noted per function).

QString TypeDocument(const QString &code);    // document type; unknown: the code
QString LK_Prichina(const QString &code);     // withdrawal / write-off reason; unknown: the code
QString StatusDocument(const QString &code);  // document processing status; unknown: the code
QString EmissionType(const QString &code);    // "text (CODE)"; unknown: the code
QString StatusExtKM(const QString &code);     // extended code status; unknown: empty
QString TipUpak(const QString &code);         // "text (CODE)"; unknown: "Не определен (CODE)"
QString StatusKM(const QString &code);        // marking-code status; unknown: the code
QString OrderStatusText(const QString &code); // order / buffer status; unknown: "Неизвестен"
// Release method text of the new-order form -> the quoted code for the order
// body ("\"PRODUCTION\"" ...); unknown: "\"\"".
QString ReleaseMethodCode(const QString &releaseMethodText);
QString PermitDocTypeName(const QString &code); // permit-document kind; unknown: the code

enum class CodeTableId {
    TypeDocument,
    LK_Prichina,
    StatusDocument,
    EmissionType,
    StatusExtKM,
    TipUpak,
    StatusKM,
    OrderStatus,
    ReleaseMethod,
    PermitDocType,
};

// The codes of a table in table order (variant codes included).
QStringList CodeTableCodes(CodeTableId table);
