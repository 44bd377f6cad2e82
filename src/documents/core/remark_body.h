#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class StringTable;

// The re-marking as the signed document LK_REMARK and as the file "remark" version 7 for
// upload by hand: each new code of the code table with the old code it replaces.
namespace documents {

// The page's fields as the send gathers them, named after their controls.
struct RemarkParams {
    QString INN_CZ; // the participant, as typed
    QDate DateRemark;
    int cbReasonRemark = 0; // the cause's index
    QString edTnVedRemark;  // the TN VED of every code, unless cbTnTab
    bool cbTnTab = false;   // TN VED per code from column 16 of the code table
    bool cbSertDoc = false; // a permit document goes with every code
    int cbVidSert = 1;      // 0 certificate, 1 declaration, 2 state registration certificate
    QString edSgrRemark;    // its number
    QDate dtpSgrRemark;     // its date of issue
    // sgOldKod column 1 from row 1: the old code of code-table row i is oldCodes[i].
    QStringList oldCodes;
    // The code table: column 1 the new code, 16 its TN VED. Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// The permit block's type by the kind's index; empty for any other index.
QString RemarkPermitType(int index);

nlohmann::ordered_json RemarkJson(const RemarkParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray RemarkBody(const RemarkParams &p);

// Writes the file at `path` (the name already final). An empty text when it is written,
// else the message to show.
QString WriteRemarkFile(const QString &path, const RemarkParams &p);

} // namespace documents
