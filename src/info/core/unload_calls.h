#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Unload tasks of the national system: the bodies of a new task, the reading of the
// task results, and the three True API requests of the unload page. No window.
namespace unload {

// The task kinds of the page's list, by index.
enum TaskKind { kViolations = 0, kProductCards = 1 };

struct TaskParams {
    int kind = -1; // a TaskKind; anything else has no body
    QDate start;   // the violation period (violation statistics only)
    QDate stop;
    QString productGroupId; // the national system's numeric group id as text ("17")
};

// The body of a new task as sent (UTF-8, no blanks); empty for an unknown kind.
QByteArray TaskBody(const TaskParams &p);

// The outcome of one request: the HTTP status (0 when no reply came) and the reply text.
struct CallReply {
    int status = 0;
    QString text;
};

// POST /api/v3/true-api/dispenser/tasks.
CallReply PostTask(const QByteArray &body);
// GET /api/v3/true-api/dispenser/results, the first page of at most 100 results of the group.
CallReply GetResults(const QString &productGroupId);

// Archives of several GiB are normal; the whole download may take this long.
constexpr qint64 kMostArchiveBytes = qint64(2) << 30;
constexpr int kArchiveDeadlineMs = 60 * 60 * 1000;

// GET /api/v3/true-api/dispenser/results/<id>/file: a 200 reply streams into `fileName`
// (replaced whole, never left half-written); other replies come back as text. The id must
// have passed CheckResultId.
CallReply DownloadArchive(const QString &resultId, const QString &fileName);

// An id from a reply names a file and a piece of a URL path: only Latin letters, digits,
// "-" and "_" pass. Empty when it passes, else the message to show.
QString CheckResultId(const QString &id);

// The messages of the unload page that come from a reply.
QString TaskError(int status, const QString &reply);    // a refused new task
QString ResultsError(int status, const QString &reply); // a refused result list

// The created task's fields in the grid's order: id, name, createDate, currentStatus, orgInn,
// periodicity, productGroupCode, timeoutSecs.
QStringList CreatedTaskFields(const QString &reply);
QStringList CreatedTaskTitles();

// The result list as the grid shows it: the title row, then one row of 8 cells per
// listed result (number, id, available, archiveSize, taskId, generationStartDate,
// fileDeleteDate, errorMessage), dates rewritten, numbered from 1.
struct ResultTable {
    QList<QStringList> rows; // rows[0] are the titles
    int listed() const { return int(rows.size()) - 1; }
};
// `all`: every result; otherwise only those whose `available` is "AVAILABLE".
ResultTable ReadResults(const QString &reply, bool all);

// "2024-05-06T07:08:09" as "06.05.2024  07:08"; a trimmed text under 16 characters as it is.
QString ResultDate(const QString &text);

} // namespace unload
