#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <utility>

// Marking codes read from the DataMatrix symbols of PDF files: the pages are drawn with
// poppler and the symbols read with zxing-cpp. A GS1 symbol's text starts with a GS for
// its leading FNC1 and keeps its group separators as GS.

// The resolution of [Application] PdfDpi; a text that is no positive number gives 200.
int PdfDpiValue(const QString &text);

// The file's size in bytes plus 2; 0 when it can't be opened.
qint64 FileSizePlusTwo(const QString &fileName);

// The notice shown before a PDF is read: an estimate of 100 000 bytes a second above
// 5 000 000 (size plus 2), else the general notice.
QString PdfTimeNotice(qint64 sizePlusTwo);

// One symbol text as the import keeps it: blanks and control characters trimmed, a
// leading GS dropped, then a first character other than "0" dropped, then a leading GS
// dropped again. Empty: skip it.
QString CleanPdfSymbolText(const QString &text);

// Code and tail of an imported code: split at the first GS (kept with the tail), else by
// length (78: 24 + rest, 85 or 129: 31 + rest), else the whole text is the code.
std::pair<QString, QString> SplitPdfCode(const QString &code);

// Code and tail of a text read from a converted EPS file: its first character (the FNC1)
// is dropped, the code ends before the next GS; without a GS a text shorter than 32 is
// the code whole, a longer one gives characters 2..32 and the rest.
std::pair<QString, QString> SplitConvertedCode(const QString &text);

// The text shown after "Не удалось прочитать pdf-файл: " for a reader error.
QString PdfReadErrorText(const QString &error);

// Writes the codes one a line, ended by CR LF, in cp1251; an existing file is replaced
// only once the new one is complete.
bool WriteCodesText(const QString &fileName, const QStringList &codes);

// What a running read reports and how it is stopped; shared with the reading threads.
struct PdfReadProgress {
    std::atomic<int> pages{0}; // set once the document is open
    std::atomic<int> pagesDone{0};
    std::atomic<bool> stop{false};     // set by anyone to stop the read
    std::atomic<qint64> pixelsPeak{0}; // the most pixels of drawn pages held at once
};

// Pixels of drawn pages the reading threads may hold at once (about 8 bytes each while a
// page is drawn and read): at a high resolution fewer pages are read side by side, a
// page larger than the whole budget alone.
inline constexpr qint64 kPdfPixelBudget = 160'000'000;

// A page that seems to hold more symbols than were read on it.
struct PdfShortPage {
    int page = 0; // from 1
    int read = 0;
    int expected = 0;
    bool operator==(const PdfShortPage &) const = default;
};

struct PdfSymbols {
    enum class Status {
        Ok,
        CannotOpen, // no such file, or not readable
        NotPdf,
        Locked,  // needs a password
        Stopped, // stopped through the progress; `texts` is empty
    };
    Status status = Status::Ok;
    QString error; // the reason, in the user's words, unless Ok
    QStringList texts;
    int pages = 0;
    QList<int> notDrawn; // pages (from 1) that could not be drawn at the resolution asked
    // Pages with fewer symbols read than symbol-like places on them, or (but the last
    // page) fewer than most pages of the file.
    QList<PdfShortPage> shortPages;
};

// Reads every DataMatrix symbol of every page at `dpi`, pages in order, the symbols of a
// page in reading order (top to bottom, left to right), duplicates kept. The pages are
// shared between `threads` threads (0: one per processor) within `pixelBudget`.
PdfSymbols ReadPdfSymbols(const QString &fileName, int dpi, PdfReadProgress *progress = nullptr, int threads = 0,
                          qint64 pixelBudget = kPdfPixelBudget);

// What the user should know of a read that went through: pages not drawn at `dpi` (with
// the advice to lower [Application] PdfDpi) and pages that look short. Empty when none.
QString PdfReadNotes(const PdfSymbols &read, int dpi);
