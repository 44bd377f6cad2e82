/*
 * Rewrites an EPS file so that its page starts at 0 0 and supplies what is needed to run
 * GhostScript on the result. WriteFixedEps drives the text side: it reads the source, evens out
 * the line breaks, lets FixBoundingBox replace the header and ends with the grestore that answers
 * the gsave written there. The functions for names, options and processes share no state with it;
 * their caller joins them. The file steps report EpsError codes, which EpsErrorMessage turns into
 * text, while RunAndWait gives an exit code or -1.
 */
#include "scanners/eps_convert.h"

#include "core/text_helpers.h"
#include "platform/program_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QByteArray kBoundingBox = "%%BoundingBox:";
const QByteArray kGrestore = "grestore\r\n";

// Folds one byte at a time in place, so no lowered copy of the text is made. A text shorter than
// `what` gives -1.
qsizetype IndexOfNoCase(const QByteArray &text, const QByteArray &what)
{
    const QByteArray lower = what.toLower();
    for (qsizetype at = 0; at + what.size() <= text.size(); ++at) {
        qsizetype i = 0;
        while (i < what.size() && char(QChar::toLower(uchar(text[at + i]))) == lower[i])
            ++i;
        if (i == what.size())
            return at;
    }
    return -1;
}

// A short write counts as a failure just as -1 does.
bool WriteAll(QFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

// A CR is written as CR LF at once and remembered, so that an LF right after it is swallowed: the
// blocks "a\r" and "\nb" give "a\r\n" and "b", while "\r\r" gives two breaks. The blocks of one
// file must come in order with the same flag.
QByteArray NormaliseLineBreaks(const QByteArray &text, bool *pendingCr)
{
    bool skipLf = pendingCr && *pendingCr;
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n' && skipLf) {
            skipLf = false;
            continue;
        }
        skipLf = c == '\r';
        if (c == '\r' || c == '\n')
            out += kCrLf;
        else
            out += c;
    }
    if (pendingCr)
        *pendingCr = skipLf;
    return out;
}

// "%%BoundingBox: 10 20 110 70" gives a page of 100 by 50 and a translation of -10 -20. Only whole
// numbers are taken: "10.5" or "(atend)" is kEpsBadBoundingBox. `fixed` is changed on success
// alone, and the caller has to close its gsave.
int FixBoundingBox(const QByteArray &text, QByteArray &fixed)
{
    const qsizetype at = IndexOfNoCase(text, kBoundingBox);
    if (at < 0)
        return kEpsNoBoundingBox;
    qsizetype pos = at + kBoundingBox.size();
    qlonglong n[4] = {};
    for (int i = 0; i < 4; ++i) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        qsizetype end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n')
            ++end;
        // The first three end with a blank, the fourth with a blank or the line's end.
        const bool ended = end < text.size() ? (text[end] == ' ' || (i == 3 && text[end] == '\r')) : i == 3;
        bool ok = false;
        n[i] = text.mid(pos, end - pos).toLongLong(&ok);
        if (!ok || !ended)
            return kEpsBadBoundingBox;
        pos = end;
    }
    // Blanks after the fourth number are dropped, so the rest goes on from the line's own break.
    if (pos < text.size() && text[pos] == ' ')
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    // The absolute value keeps the size positive when the corners come in reverse order.
    const QByteArray w = QByteArray::number(qAbs(n[2] - n[0]));
    const QByteArray h = QByteArray::number(qAbs(n[3] - n[1]));
    fixed = text.left(at);
    fixed += "%%BoundingBox: 0 0 " + w + ' ' + h + kCrLf;
    fixed += "<< /PageSize [" + w + ' ' + h + "] >> setpagedevice\r\n";
    fixed += "gsave " + QByteArray::number(-n[0]) + ' ' + QByteArray::number(-n[1]) + " translate\r\n";
    fixed += text.mid(pos);
    return kEpsOk;
}

// A small file gets its temporary EPS only after the bounding box proved good; for a large one it
// already exists, still empty, when a bounding box error is returned. A set `cancel` ends the
// reading but is no error code, so the caller has to look at its flag before using the output.
int WriteFixedEps(const QString &source, const QString &tempEps, const std::atomic<bool> &cancel, QString *cause)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return kEpsCannotOpen;
    if (in.size() <= kEpsWholeFileLimit) {
        QByteArray text;
        for (;;) {
            const QByteArray block = in.read(kEpsBlock);
            text += block;
            if (block.size() < kEpsBlock || cancel)
                break;
        }
        QByteArray fixed;
        const int error = FixBoundingBox(NormaliseLineBreaks(text), fixed);
        if (error != kEpsOk)
            return error;
        QFile out(tempEps);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !WriteAll(out, fixed + kGrestore))
            return kEpsCannotWrite;
        return kEpsOk;
    }

    QFile out(tempEps);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kEpsCannotCreate;
    // Kept across all the blocks: a CR at byte 1024 with its LF at byte 1025 would otherwise
    // become two breaks.
    bool pendingCr = false;
    QByteArray fixed;
    const int error = FixBoundingBox(NormaliseLineBreaks(in.read(kEpsBlock), &pendingCr), fixed);
    if (error != kEpsOk)
        return error;
    if (!WriteAll(out, fixed))
        return kEpsCannotWrite;
    while (!cancel) {
        const QByteArray block = in.read(kEpsBlock);
        if (!WriteAll(out, NormaliseLineBreaks(block, &pendingCr)))
            return kEpsCannotWrite;
        // A short block means the end of the file or a failed read; in.error() tells them apart
        // after the loop.
        if (block.size() < kEpsBlock)
            break;
    }
    if (in.error() != QFileDevice::NoError) {
        if (cause)
            *cause = QStringLiteral("Ошибка чтения файла: ") + in.errorString();
        return kEpsOther;
    }
    if (!WriteAll(out, kGrestore))
        return kEpsCannotWrite;
    return kEpsOk;
}

// The output name and the input file are not in the list, so the caller has to add them.
QStringList BuildGhostScriptArgs()
{
    return {QStringLiteral("-q"),
            QStringLiteral("-dSAFER"),
            QStringLiteral("-dNOPAUSE"),
            QStringLiteral("-dBATCH"),
            QStringLiteral("-sDEVICE=pdfwrite"),
            QStringLiteral("-dPDFSETTINGS=/default"),
            QStringLiteral("-r600"),
            QStringLiteral("-dProcessColorModel=/DeviceRGB"),
            QStringLiteral("-dCompatibilityLevel=1.3"),
            QStringLiteral("-dDOINTERPOLATE"),
            QStringLiteral("-dUseFlateCompression=true"),
            QStringLiteral("-dAutoRotatePages=/None")};
}

// `cause` is shown for kEpsOther alone. kEpsOk has no text of its own and falls to the default.
QString EpsErrorMessage(int code, const QString &source, const QString &tempEps, const QString &cause)
{
    const QString gap = QStringLiteral("\r\r");
    switch (code) {
    case kEpsOther:
        if (cause.isEmpty())
            return QStringLiteral("Недокументированная ошибка при конвертации файла:") + gap + source;
        return QStringLiteral("Не удалось сконвертировать файл:") + gap + source + gap + cause;
    case kEpsCannotCreate: return QStringLiteral("Не удалось создать временный файл:") + gap + tempEps;
    case kEpsCannotOpen: return QStringLiteral("Не удалось открыть файл:") + gap + source;
    case kEpsNoBoundingBox: return QStringLiteral("Не удается найти ограничивающую рамку в файле:") + gap + source;
    case kEpsBadBoundingBox: return QStringLiteral("Поврежденная ограничивающая рамка в файле:") + gap + source;
    case kEpsCannotWrite: return QStringLiteral("Не удалось записать файл:") + gap + tempEps;
    default: return QStringLiteral("Недокументированная ошибка");
    }
}

// Only the last extension is cut: "a.b.eps" as number 3 gives "a.b.pdf" beside it and "eps3.pdf"
// as GhostScript's output. Numbers must differ within a run, or two sources would share work
// files.
EpsNames EpsFileNames(const QString &source, const QString &workFolder, int number)
{
    const QFileInfo info(source);
    const QString workBase = QDir(workFolder).filePath(QStringLiteral("eps") + QString::number(number));
    EpsNames names;
    names.target = QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    names.gsOutput = workBase + QStringLiteral(".pdf");
    names.tempEps = workBase + QStringLiteral(".eps2pdf.tmp-of-eps");
    return names;
}

QString GhostScriptProgram()
{
#ifdef Q_OS_WIN
    return ProgramFile(QStringLiteral("gswin32c.exe"));
#else
    return QStandardPaths::findExecutable(QStringLiteral("gs"));
#endif
}

// The options make the program quit by itself; whatever exit code it then gives, other than -1,
// counts as present.
bool GhostScriptPresent(const QString &program)
{
    if (program.isEmpty())
        return false;
    return RunAndWait(program, {QStringLiteral("-q"), QStringLiteral("-dNODISPLAY"), QStringLiteral("-dNOPAUSE"),
                                QStringLiteral("-dBATCH")})
           != -1;
}

// After a normal end *error receives the program's output even when the exit code is 0, so success
// is told by the code and not by an empty text.
int RunAndWait(const QString &program, const QStringList &args, QString *error, const std::atomic<bool> *cancel)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input meets the end of the file instead of waiting forever.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = process.errorString();
        return -1;
    }
    // Waits in slices of 100 ms, so a set `cancel` is noticed soon.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100)) {
        if (cancel && *cancel) {
            process.kill();
            // The killed process has to be gone before the return, so that it no longer holds its
            // files.
            process.waitForFinished(-1);
            if (error)
                *error = QStringLiteral("остановлено");
            return -1;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        if (error)
            *error = process.errorString();
        return -1;
    }
    if (error)
        *error = QString::fromLocal8Bit(process.readAll()).trimmed().right(2000);
    return process.exitCode();
}
