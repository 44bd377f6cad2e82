/*
 * Turns one finished print into a text entry and adds it to a journal file in the settings format.
 * WritePrintJournal decides whether there is anything to do, JournalText builds the text from the
 * pages JournalPages works out, and AppendPrintJournal reads the old file, picks an unused section
 * name and writes old bytes and new entry back together. No state is kept between calls, so the
 * file itself is what tells which section names are taken.
 */
#include "labels/core/print_journal.h"

#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

namespace labels {

namespace {

// Blanks around the number are accepted; empty text, other characters or a value too big for int
// give nullopt.
std::optional<int> WholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString OneLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The names of the file's sections, case-folded.
QStringList SectionNames(const QString &text)
{
    QStringList names;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            // A header without "]" still counts, with the rest of the line as its name.
            names << (close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed().toCaseFolded();
        }
    }
    return names;
}

} // namespace

std::vector<int> JournalPages(const QString &pageRange, int pageCount, int copies)
{
    std::vector<int> pages;
    const QString range = pageRange.trimmed();
    if (range.isEmpty()) {
        for (int c = 0; c < copies; ++c)
            for (int n = 1; n <= pageCount; ++n)
                pages.push_back(n);
        return pages;
    }
    if (const auto n = WholeNumber(range)) {
        // The clamp matters: a negative count cast to size_t would become huge.
        pages.insert(pages.end(), size_t(std::max(copies, 0)), *n);
        return pages;
    }
    static const QRegularExpression span(QStringLiteral("^\\s*([+-]?\\d+)\\s*-\\s*([+-]?\\d+)\\s*$"));
    const QRegularExpressionMatch m = span.match(range);
    if (m.hasMatch()) {
        const auto a = WholeNumber(m.captured(1)), b = WholeNumber(m.captured(2));
        // A bound too big for int falls through to the list below, which skips it. With 2 copies
        // "2-4" gives 2, 3, 4, 2, 3, 4, and "4-2" gives no pages.
        if (a && b) {
            for (int c = 0; c < copies; ++c)
                for (int n = *a; n <= *b; ++n)
                    pages.push_back(n);
            return pages;
        }
    }
    // With 2 copies "1,3-5,7" gives 1, 1, 7, 7.
    for (const QString &part : range.split(QLatin1Char(','))) {
        if (const auto n = WholeNumber(part))
            pages.insert(pages.end(), size_t(std::max(copies, 0)), *n);
    }
    return pages;
}

QString JournalText(const PrintJournalEntry &entry)
{
    QString text;
    text += entry.copies < 2 ? QStringLiteral("Коды отправлены на печать")
                             : QStringLiteral("ВНИМАНИЕ! Коды распечатаны в ") + QString::number(entry.copies)
                                   + QStringLiteral(" экземплярах");
    text += kCrLf;
    text += QStringLiteral("Файл: ") + OneLine(entry.sourceFile) + kCrLf;
    text += QStringLiteral("Принтер: ") + OneLine(entry.printer) + QStringLiteral(" Этикетка: ") + OneLine(entry.layout)
            + kCrLf;
    const QString range = OneLine(entry.pageRange);
    text += QStringLiteral("Диапазон печати:  ") + (range.isEmpty() ? QStringLiteral("Все страницы") : range) + kCrLf;
    const int pageCount = int(entry.codes.size());
    for (const int n : JournalPages(range, pageCount, entry.copies)) {
        // The range may name pages beyond the codes, or zero and below; they keep their line with
        // an empty code.
        const QString code = n >= 1 && n <= pageCount ? OneLine(entry.codes[n - 1]) : QString();
        text += QStringLiteral("(№") + QString::number(n).leftJustified(5, QLatin1Char(' ')) + QStringLiteral(") ")
                + code + kCrLf;
    }
    return text;
}

bool AppendPrintJournal(const QString &fileName, const QDateTime &when, const QString &info)
{
    QByteArray bytes;
    {
        // The block closes the file before commit() replaces it, which Windows may refuse while it
        // is open.
        QFile f(fileName);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return false;
            bytes = f.readAll();
            // A partial read must stop here, or the rewrite below would drop the older entries.
            if (f.error() != QFileDevice::NoError)
                return false;
        }
    }
    const QStringList sections = SectionNames(FromCp1251(bytes));
    const QString stamp =
        when.toString(DateFormatSettings.ShortDateFormat + QLatin1Char(' ') + DateFormatSettings.LongTimeFormat);
    QString section = stamp;
    // Names are compared case-folded, as SectionNames returns them.
    for (int n = 2; sections.contains(section.toCaseFolded()); ++n)
        section = stamp + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');

    QString entry;
    // A new section starts after a blank line, as the settings files have them.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n\r\n") && !bytes.endsWith("\n\n")) {
        entry += kCrLf;
        if (!bytes.endsWith('\n'))
            entry += kCrLf;
    }
    entry += QLatin1Char('[') + section + QLatin1Char(']') + kCrLf;
    entry += QStringLiteral("Info=") + info + kCrLf;

    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Old bytes go back unconverted; only the new entry is encoded.
    const QByteArray data = bytes + ToCp1251(entry);
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool WritePrintJournal(const QString &adminPassword, const QString &fileName, const QDateTime &when,
                       const PrintJournalEntry &entry)
{
    if (adminPassword.isEmpty() || fileName.isEmpty() || !QFileInfo(fileName).absoluteDir().exists())
        return true;
    return AppendPrintJournal(fileName, when, JournalText(entry));
}

} // namespace labels
