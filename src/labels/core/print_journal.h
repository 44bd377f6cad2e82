#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The print journal: an administrator's record of every label print, in a file of
// the settings format. One print is one section named by the date and time, with one
// key "Info" whose value runs over several lines:
//
//   [dd.MM.yyyy hh:mm:ss]
//   Info=Коды отправлены на печать
//   Файл: <file the table came from>
//   Принтер: <printer> Этикетка: <layout>
//   Диапазон печати:  <range, or "Все страницы">
//   (№1    ) <code of page 1>
//   ...
namespace labels {

struct PrintJournalEntry {
    int copies = 1;
    QString sourceFile; // the file the table was loaded from; empty when none
    QString printer;
    QString layout;    // the layout caption or template name
    QString pageRange; // as the print options give it; empty: all pages
    // The code printed on page n is codes[n - 1]; a page beyond them has no code.
    QStringList codes;
};

// The pages the journal lists for a page range, in order, each as often as printed:
// empty: every page, the whole run once per copy; "n": n once per copy; "a-b": a to b,
// the whole run once per copy; anything else is a list split at ",", where each
// whole number n gives n once per copy and every other part (ranges too) is skipped.
std::vector<int> JournalPages(const QString &pageRange, int pageCount, int copies);

// The text of "Info": every line ended by CR LF. CR and LF inside the values are removed,
// so no value can start lines of its own in the file.
QString JournalText(const PrintJournalEntry &entry);

// Adds one entry to the journal file, written whole or not at all (temporary file, then
// rename). The section is the date and time; when a print in the same second already
// has it, " (2)", " (3)" ... is added, so no entry is overwritten. False when the file
// could not be read or written.
bool AppendPrintJournal(const QString &fileName, const QDateTime &when, const QString &info);

// The journal step of a print: nothing unless both the administrator password and the
// journal file are set and the file's folder exists. False only when a write failed.
bool WritePrintJournal(const QString &adminPassword, const QString &fileName, const QDateTime &when,
                       const PrintJournalEntry &entry);

} // namespace labels
