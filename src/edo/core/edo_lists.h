#pragma once
#include "core/string_table.h"

#include <QString>
#include <QStringList>

// The EDO lite document lists as the national-system window's journal shows them: the
// replies read into rows, the amounts and the count field's rules, and the texts of the
// journal's outcomes. Nothing here touches a window.
namespace edo {

// Titles of the incoming list (11 columns) and of the outgoing list (10 columns).
QStringList EdoIncomingTitles();
QStringList EdoOutgoingTitles();

// A list reply read: the title row and one row per element read, in order.
struct EdoListRead {
    // The reply is a JSON object with an "items" array.
    bool isList = false;
    // Elements of "items", and rows read from them.
    int itemCount = 0;
    int rowsRead = 0;
    // The element (counted from 0) that could not be read and ended the filling; -1 when
    // every element was read.
    int stoppedAt = -1;
    StringTable table{1, 1};

    bool Complete() const { return isList && stoppedAt < 0; }
};

// The incoming list: an element needs "sender" (an object), and whole numbers in "type",
// "status", "date" and "create_time_stamp"; dates are shown in Moscow time.
EdoListRead ReadEdoIncomingList(const QString &reply);
// The outgoing list: an element needs "recipient" (an object), and whole numbers in "type",
// "status" and "date".
EdoListRead ReadEdoOutgoingList(const QString &reply);

// A reply that is a JSON object whose "items" is an empty array: a period without documents,
// however the service wrote it.
bool EdoListHasNoItems(const QString &reply);

// Kopecks written as text shown as roubles: "5" -> "0.05", "45678" -> "456.78", "" -> "0.00".
QString EdoAmountText(const QString &kopecks);

// The count field's text as the request takes it: a whole number from 1 to 10000 ("100" for
// anything else, "10000" above).
QString CorrectedEdoCount(const QString &text);

// "error" and "message" of a refused list; empty when absent or the reply isn't JSON.
struct EdoListRefusal {
    QString error;
    QString message;
};
EdoListRefusal ReadEdoListRefusal(const QString &reply);

// The journal's texts.
inline const QString kEdoIncomingNoReply = QStringLiteral("Сервер ЭДО не отвечает или отсутствует интернет");
inline const QString kEdoOutgoingNoReply = QStringLiteral("Сервер ЭДО лайт не отвечает или отсутствует интернет");
inline const QString kEdoDomainMissing = QStringLiteral("Domain does not exist");
inline const QString kEdoDomainMissingText = QStringLiteral("Ошибка: Домен не существует");
inline const QString kEdoEmptyReplyText = QStringLiteral("Ошибка получения журнала документов. Нет ответа от сервера");
inline const QString kEdoUnreadableReplyText =
    QStringLiteral("Ошибка получения журнала документов. Ответ сервера не удалось прочитать");
inline const QString kEdoLatestShownText =
    QStringLiteral("За выбранный период входящих документов нет. Показаны 20 последних входящих документов");
inline const QString kEdoNoIncomingText = QStringLiteral("Входящих документов ЭДО нет");
// Status other than 200 on the incoming list.
QString EdoIncomingRefusalText(int status);
// Status other than 200 on the outgoing list, with the service's "error" and "message".
QString EdoOutgoingRefusalText(int status, const QString &reply);
// A list whose filling stopped at an element: how many rows came and where it stopped.
QString EdoIncompleteListText(const EdoListRead &read);

} // namespace edo
