#include "codes/code_split.h"

#include "codes/core/code_import.h"
#include "core/text_helpers.h"
#include "platform/dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>

#include <vector>

int SplitPartCount = 0;
QString SplitFolder;

namespace {

// A line of the source: where its bytes lie in the file's text.
struct SplitLine {
    qsizetype start;
    qsizetype size;
};

// The non-empty lines of a text file; a line ends at CR LF, LF or a lone CR. A UTF-8
// byte-order mark is no part of the first code.
std::vector<SplitLine> NonEmptyLines(const QByteArray &bytes)
{
    std::vector<SplitLine> lines;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (end > pos)
            lines.push_back({pos, end - pos});
        pos = end;
        if (pos < size && data[pos] == '\r')
            ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos;
    }
    return lines;
}

bool WritePart(const QString &path, const QByteArray &bytes, const std::vector<SplitLine> &lines, size_t first,
               size_t count)
{
    QByteArray text;
    qsizetype total = 0;
    for (size_t i = first; i < first + count; ++i)
        total += lines[i].size + 2;
    text.reserve(total);
    for (size_t i = first; i < first + count; ++i) {
        text.append(bytes.constData() + lines[i].start, lines[i].size);
        text.append(kCrLf, 2);
    }
    // A part is there whole or not at all; an older file of that name is replaced.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString FileBaseName(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile())
        return {};
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool SplitCodeFile(const QString &fileName, const QString &folder, int perPart, QProgressBar *bar)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || perPart < 1)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(kCodeFileUnreadable);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowMessage(kCodeFileUnreadable);
        return false;
    }
    file.close();
    const std::vector<SplitLine> lines = NonEmptyLines(bytes);

    SplitPartCount = 0;
    const size_t n = size_t(perPart);
    const size_t parts = lines.size() / n + (lines.size() % n ? 1 : 0);
    if (bar) {
        bar->setRange(0, int(parts));
        bar->setValue(0);
        bar->show();
    }
    const int digits = int(QString::number(qulonglong(parts)).size());
    // The base name is one name of the folder (no separators), so every part stays beside
    // the source.
    const QString prefix = FileBaseName(fileName).left(14);
    const QDir dir(folder);
    auto partName = [&](int number) {
        return dir.filePath(prefix + QStringLiteral("_N")
                            + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0')) + QStringLiteral(".csv"));
    };

    bool result = true;
    size_t first = 0;
    while (lines.size() - first >= n) {
        if (!WritePart(partName(SplitPartCount + 1), bytes, lines, first, n)) {
            result = false;
            break;
        }
        ++SplitPartCount;
        first += n;
        if (bar)
            bar->setValue(SplitPartCount);
    }
    if (bar) {
        bar->reset();
        bar->hide();
    }
    if (result && first < lines.size()) {
        if (WritePart(partName(SplitPartCount + 1), bytes, lines, first, lines.size() - first))
            ++SplitPartCount;
        else
            result = false;
    }
    return result;
}
