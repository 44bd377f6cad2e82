#pragma once
// What every benchmark program sets up the same way: the window system, its counts,
// its program folder, dialogs that answer nothing, and the peak memory it reports.
#include "paired_runs.h"
#include "platform/dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

// Windows are made without a display unless QT_QPA_PLATFORM says otherwise.
inline void UseOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The count in the environment variable, or `fallback` when it is unset or not positive.
inline int BenchCount(const char *variable, int fallback)
{
    const char *env = std::getenv(variable);
    return env && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}

// Points the program at a fresh folder for this run; false when none could be made.
inline bool UseProgramHome(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    qputenv("KORVANA_HOME", QFile::encodeName(home.path()));
    return true;
}

// Every service host of Korvana.ini on this machine, `service` (if any) at `port`, the
// others at a closed port.
inline QString BenchHostLines(const QString &service = QString(), int port = 9)
{
    QString text;
    for (const char *name : {"TrueApi", "Suz", "Catalogue", "EdoLite", "Suggestion", "Registry", "TimeStamp", "Maker"})
        text += QLatin1String(name) + QStringLiteral("=127.0.0.1:")
                + QString::number(QLatin1String(name) == service ? port : 9) + QStringLiteral("\r\n");
    return text;
}

// Korvana.ini's [Hosts] for a bench: `service` at 127.0.0.1:port, trusting the CA file,
// and every other service at a closed port so that nothing leaves the machine.
inline QString BenchHostsSettings(const QString &service, int port, const QString &caPemPath)
{
    return QStringLiteral("[Hosts]\r\nExtraCA=") + QDir::toNativeSeparators(caPemPath) + QStringLiteral("\r\n")
           + BenchHostLines(service, port);
}

// `program args...` as a reader can paste it, after `prefix` (e.g. "LC_ALL=C").
inline std::string CommandLine(const QString &program, const QStringList &args, const std::string &prefix = {})
{
    std::vector<std::string> words{program.toStdString()};
    for (const QString &arg : args)
        words.push_back(arg.toStdString());
    return (prefix.empty() ? std::string() : prefix + ' ') + ShellCommand(words);
}

// The source tree's folder (bench/support/bench_paths.cpp).
const char *BenchSourceDir();

// The code generator: KORVANA_GEN_CODES, else tools/gen-codes of the shared folder
// beside the source tree.
inline QString GenCodesPath()
{
    const QString env = qEnvironmentVariable("KORVANA_GEN_CODES");
    if (!env.isEmpty())
        return env;
    return QDir(QString::fromUtf8(BenchSourceDir())).absoluteFilePath(QStringLiteral("../shared/tools/gen-codes"));
}

// Writes `count` codes of the generator (`options` after the count) into `path`; false, said
// on stderr, when it fails or writes nothing.
inline bool RunGenCodes(const QString &path, int count, const QStringList &options = {})
{
    QProcess gen;
    gen.setStandardOutputFile(path);
    gen.start(GenCodesPath(), QStringList{QString::number(count)} + options);
    if (!gen.waitForFinished(-1) || gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0
        || QFileInfo(path).size() == 0) {
        std::fprintf(stderr, "gen-codes (%s) failed: %s\n", qPrintable(GenCodesPath()), qPrintable(gen.errorString()));
        return false;
    }
    return true;
}

// `cut -c3-16 | LC_ALL=C sort | uniq -c` of a code file, timed from its start to its
// last line: the outside side of every count of codes per GTIN.
struct CutSortUniqRun {
    bool ok = false;
    double seconds = 0;
    size_t lines = 0; // one per GTIN
};

inline CutSortUniqRun RunCutSortUniq(const QString &codeFile)
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("CODES"), codeFile);
    shell.setProcessEnvironment(env);
    const auto start = std::chrono::steady_clock::now();
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cut -c3-16 \"$CODES\" | sort | uniq -c")});
    CutSortUniqRun run;
    run.ok = shell.waitForFinished(-1) && shell.exitCode() == 0;
    const QByteArray out = shell.readAllStandardOutput();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.lines = size_t(out.count('\n'));
    return run;
}

// One run of the pipeline as a side of a paired comparison: its seconds, or nothing; the
// lines it wrote go to `lines`.
inline std::optional<double> CutSortUniqSide(const QString &codeFile, size_t &lines)
{
    const CutSortUniqRun run = RunCutSortUniq(codeFile);
    lines = run.lines;
    if (!run.ok)
        return std::nullopt;
    return run.seconds;
}

// RunCutSortUniq's pipeline as a reader can run it.
inline std::string CutSortUniqCommand(const QString &codeFile)
{
    return "CODES=" + ShellCommand({codeFile.toStdString()})
           + " LC_ALL=C sh -c 'cut -c3-16 \"$CODES\" | sort | uniq -c'";
}

// zint's batch mode: one GS1 DataMatrix PNG per line of `input` written into `folder` (made
// empty first). KORVANA_ZINT names another zint.
inline QString ZintProgram()
{
    const QString env = qEnvironmentVariable("KORVANA_ZINT");
    return env.isEmpty() ? QStringLiteral("/usr/bin/zint") : env;
}
inline QStringList ZintArgs(const QString &input, const QString &folder)
{
    return {QStringLiteral("-b"),       QStringLiteral("71"),
            QStringLiteral("--square"), QStringLiteral("--gs1"),
            QStringLiteral("--gssep"),  QStringLiteral("--batch"),
            QStringLiteral("-i"),       input,
            QStringLiteral("-o"),       QDir(folder).filePath(QStringLiteral("~~~~~.png"))};
}
// The zint command as a reader can run it.
inline std::string ZintCommand(const QString &input, const QString &folder)
{
    return CommandLine(ZintProgram(), ZintArgs(input, folder));
}
// Where a bench working in `work` keeps zint's input (its codes in GS1 form: AIs in
// brackets) and the PNG files zint writes.
inline QString ZintInputFile(const QString &work)
{
    return QDir(work).filePath(QStringLiteral("zint.txt"));
}
inline QString ZintPngFolder(const QString &work)
{
    return QDir(work).filePath(QStringLiteral("png"));
}

// One run of zint writing the PNG files of `input` into a fresh `folder`: its wall time, or
// nothing (the reason on stderr) when it failed; `pngs` gets the count of files written.
inline std::optional<double> RunZintPngs(const QString &input, const QString &folder, int *pngs)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess zint;
    const auto start = std::chrono::steady_clock::now();
    zint.start(ZintProgram(), ZintArgs(input, folder));
    const bool ok = zint.waitForFinished(-1) && zint.exitStatus() == QProcess::NormalExit && zint.exitCode() == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "zint failed: %s\n", zint.readAllStandardError().constData());
        return std::nullopt;
    }
    if (pngs)
        *pngs = int(QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).size());
    return seconds;
}

// A memory figure of /proc/self/status ("VmHWM", "VmRSS"), in MB.
inline double StatusMb(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(name) + ':';
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
    return 0;
}

// The longest wait, in ms, of a 5 ms timer of this thread's event loop while work runs:
// how long the window would stand frozen. `totalMs` gets the time of the whole work.
inline qint64 LongestTimerStallMs(const std::function<void()> &work, qint64 *totalMs = nullptr)
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start();
    work();
    if (totalMs)
        *totalMs = clock.elapsed();
    longest = std::max(longest, clock.elapsed() - last);
    tick.stop();
    return longest;
}

// The process's peak resident memory (VmHWM) so far, in MB.
inline double PeakResidentMb()
{
    return StatusMb("VmHWM");
}

// The peak resident memory that `work` adds, in MB, so that runs of one process can be
// compared: freed memory is handed back first and the peak set back to what is resident
// now (/proc/self/clear_refs).
inline double PeakGrowthMb(const std::function<void()> &work)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusMb("VmRSS");
    work();
    return StatusMb("VmHWM") - before;
}

// Dialogs for a run nobody watches: each message goes to stderr and is counted, every
// question is declined (MessageBox gives messageBoxAnswer), and a file dialog that opens
// gives `file` (none when empty).
class BenchDialogs : public Dialogs
{
public:
    int shown = 0;
    int messageBoxAnswer = mrCancel;
    QString file;

    void ShowMessage(const QString &text) override
    {
        ++shown;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    int MessageBox(const QString &text, const QString &, unsigned) override
    {
        ShowMessage(text);
        return messageBoxAnswer;
    }
    int AskDialog(const QString &text, MsgDlgType, MsgDlgButtons) override
    {
        ShowMessage(text);
        return mrCancel;
    }
    QString OpenFile(const QString &, const QString &, const QString &, int *) override { return file; }
    QStringList OpenFiles(const QString &, const QString &, const QString &, int *filterIndex) override
    {
        if (file.isEmpty())
            return {};
        if (filterIndex)
            *filterIndex = 1;
        return {file};
    }
    QString SaveFile(const QString &, const QString &, const QString &, const QString &, int *) override { return {}; }
    int ChooseButton(const QString &, const QString &, const QStringList &) override { return -1; }
    QString ChooseFolder(const QString &, const QString &) override { return {}; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    bool AskSecret(const QString &, const QString &, QString &) override { return false; }
};

// One run of a command-line tool reading `input` and writing `output`: its wall time in
// seconds, or nothing when it failed.
inline std::optional<double> TimedToolRun(const QString &program, const QStringList &args, const QString &input,
                                          const QString &output,
                                          const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setStandardInputFile(input);
    tool.setStandardOutputFile(output, QIODevice::Truncate);
    const auto start = std::chrono::steady_clock::now();
    tool.start(program, args);
    const bool ok = tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok)
        return std::nullopt;
    return took.count();
}

// The first line a tool prints for --version (xmllint on stderr): a tool's figure differs
// much between machines, so a reader should know which one it was.
inline QString ToolVersionLine(const QString &program)
{
    QProcess version;
    version.start(program, {QStringLiteral("--version")});
    version.waitForFinished(-1);
    const QByteArray text = version.readAllStandardError() + version.readAllStandardOutput();
    return QString::fromLocal8Bit(text.left(text.indexOf('\n'))).trimmed();
}

// One `xmllint --noout` of the file: its wall time, or nothing when it failed (said on stderr).
inline std::optional<double> TimedXmllintNoout(const QString &xmllint, const QString &file)
{
    const std::optional<double> seconds =
        TimedToolRun(xmllint, {QStringLiteral("--noout"), file}, QString(), QProcess::nullDevice());
    if (!seconds)
        std::fprintf(stderr, "xmllint --noout failed (libxml2-utils)\n");
    return seconds;
}

// The xmllint on the PATH; empty, with the skip said, when it is not installed.
inline QString FindXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        std::printf("xmllint not found (libxml2-utils): the comparison is skipped\n");
    return xmllint;
}

// The reference as a report names it: the `xmllint --noout` command line and the tool's version.
inline std::string XmllintNooutReference(const QString &xmllint, const QString &file)
{
    return CommandLine(xmllint, {QStringLiteral("--noout"), file}) + "  (" + ToolVersionLine(xmllint).toStdString()
           + ")";
}
