#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// EPS files of the national system's web account turned into PDF files with GhostScript,
// whose DataMatrix codes are then read (pdf_codes.h). The plain steps of one file.

// Error codes of a conversion step; each has its message (EpsErrorMessage).
enum EpsError : int {
    kEpsOk = 0,
    kEpsOther = -1,         // any other fault; its cause goes with it
    kEpsCannotCreate = -2,  // the temporary EPS can't be created (large files)
    kEpsCannotOpen = -3,    // the source can't be opened
    kEpsNoBoundingBox = -4, // no "%%BoundingBox:"
    kEpsBadBoundingBox = -5,
    kEpsCannotWrite = -6, // the temporary EPS can't be created or written (small files)
};

// Files up to this size are read whole; larger ones are copied block by block.
inline constexpr qint64 kEpsWholeFileLimit = 1048576;
inline constexpr qint64 kEpsBlock = 1024;

// Every line break (CR LF, a bare LF, a lone CR) made CR LF. `pendingCr` carries a CR
// that ended the previous block, so a CR LF split between two blocks stays one break.
QByteArray NormaliseLineBreaks(const QByteArray &text, bool *pendingCr = nullptr);

// Moves the page so the bounding box starts at 0 0 and gives the page its size: the
// first "%%BoundingBox:" line (case ignored) becomes "%%BoundingBox: 0 0 W H", a page
// size and a translation. `text` has CR LF line breaks. kEpsOk, kEpsNoBoundingBox or
// kEpsBadBoundingBox.
int FixBoundingBox(const QByteArray &text, QByteArray &fixed);

// Writes the temporary EPS of `source` with its bounding box fixed and "grestore" at the
// end: whole up to kEpsWholeFileLimit bytes, else block by block with the bounding box in
// the first block. The source is only read. Stops early when `cancel` is set. An error
// code; kEpsOther with `cause` filled for an unexpected fault.
int WriteFixedEps(const QString &source, const QString &tempEps, const std::atomic<bool> &cancel,
                  QString *cause = nullptr);

// GhostScript's options, each its own argument: pdfwrite at 600 dpi.
QStringList BuildGhostScriptArgs();

// The message of an error code for the source S and its temporary EPS.
QString EpsErrorMessage(int code, const QString &source, const QString &tempEps, const QString &cause = QString());

// The names used for one source file: the PDF beside it, and the work files in
// `workFolder` under a name of our own made of the file's `number` in the run.
// GhostScript reads "%" in its output name as a page template, so the source's name
// never reaches it.
struct EpsNames {
    QString target;   // S with the extension ".pdf"
    QString gsOutput; // work base + ".pdf"
    QString tempEps;  // work base + ".eps2pdf.tmp-of-eps"
};
EpsNames EpsFileNames(const QString &source, const QString &workFolder, int number);

// GhostScript's console program: on Windows gswin32c.exe of the program's folder, else the
// system's "gs" found on the PATH (empty when there is none).
QString GhostScriptProgram();
// True when the program can be started.
bool GhostScriptPresent(const QString &program);
// Runs the program with its arguments and waits for it; its exit code, or -1 when it
// can't be started (with the reason in *error) or did not end normally. A set `cancel`
// ends the program early (-1).
int RunAndWait(const QString &program, const QStringList &args, QString *error = nullptr,
               const std::atomic<bool> *cancel = nullptr);
