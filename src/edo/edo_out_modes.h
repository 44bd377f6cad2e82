#pragma once
#include <QString>

// What the outgoing-УПД window holds: the kinds of marketplace and re-rated documents.
inline const QString kModeWB = QStringLiteral("xmlWB");
inline const QString kModeOZ = QStringLiteral("xmlOZ");
inline const QString kModeDM = QStringLiteral("xmlDM");
inline const QString kModeVikupWB = QStringLiteral("vikupWB");
inline const QString kModeOzOk = QStringLiteral("xmlOZ_OK");
inline const QString kModeOzNull = QStringLiteral("xmlOZ_null");

// The modes of a document read from an XML text (SignData): fixed but for its goods and codes.
inline bool IsXmlDocumentMode(const QString &mode)
{
    return mode == kModeWB || mode == kModeOZ || mode == kModeDM || mode == kModeOzNull;
}
