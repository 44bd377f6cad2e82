#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class StringTable;

// The write-off (WRITE_OFF) built from what the write-off page and the code table hold:
// params in, JSON out.
namespace documents {

// The value of dropoutReason for a reason text, compared exactly; "OTHER" for any text
// the table lacks.
QString WriteOffReasonCode(const QString &reason);
// The reasons the page's list offers, in order.
QStringList WriteOffReasonItems();
// The reason the list starts on.
extern const QString kWriteOffDefaultReason;

// The kinds of primary document, as the items of cbVidAkt.
enum class WriteOffDocumentKind {
    DestructionAct, // "Акт уничтожения"
    Other,          // "Прочее": the document's name is typed in edNamePD
};

// The page's fields as the send gathers them, named after their controls; texts as typed.
struct WriteOffParams {
    QString INN_CZ;
    QString cbReason; // the reason's text
    WriteOffDocumentKind cbVidAkt = WriteOffDocumentKind::DestructionAct;
    QString edNamePD;
    QDate DateKill;
    QString DocKill;
    // The code table (sgKod), column 1 the code. Not owned; must outlive the build.
    const StringTable *sgKod = nullptr;
};

// The body, one code per row of the table in table order.
nlohmann::ordered_json WriteOffJson(const WriteOffParams &p);
// The body as the sender takes it: UTF-8, no blanks between tokens.
QByteArray WriteOffBody(const WriteOffParams &p);

} // namespace documents
