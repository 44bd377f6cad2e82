// A megabyte pasted as one line (no blank to break it, the worst case of Qt's line layout,
// which grows with the square of the line) into each kind of text field of a card form: the
// name memo of a group that bounds it (250 characters), any other memo (the general bound,
// 4000), a one-line field of the general bound and a one-line field of its own (50). Each
// field cuts the paste to its bound before the text reaches its layout. Measured next to
// pasting only what the field keeps into a plain field of the same kind and size: what the
// cut costs beyond laying out the kept text. The two run alternately, KORVANA_BENCH_RUNS
// pairs (at least 5). Goals: the median paired ratio within 2x, and the paste, shown, under
// 100 ms (median). Once, beside them, what a plain memo takes for 64 KB of the same line,
// the freeze the bound prevents.
//
// KORVANA_BENCH_MB sets another size of the paste (default 1).
#include "widgets/text_filter.h"

#include "bench_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Counts the notices of a cut without printing them, one a paste.
class QuietDialogs : public BenchDialogs
{
public:
    void ShowMessage(const QString &) override { ++shown; }
};

QString g_paste;

// The field pasted into, shown at the size of the editor's fields, and painted: the layout
// Qt does for what it shows.
std::optional<double> PasteShown(QWidget *field, const std::function<void()> &paste, const std::function<int()> &length,
                                 int expected)
{
    field->resize(300, 60);
    field->show();
    const auto start = std::chrono::steady_clock::now();
    paste();
    QApplication::processEvents();
    field->repaint();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (length() != expected) {
        std::fprintf(stderr, "the field holds %d characters, not %d\n", length(), expected);
        return std::nullopt;
    }
    return seconds;
}

std::optional<double> PasteIntoMemo(QPlainTextEdit &memo, const QString &text, int expected)
{
    memo.clear();
    QApplication::clipboard()->setText(text);
    return PasteShown(
        &memo, [&] { memo.paste(); }, [&] { return int(memo.toPlainText().size()); }, expected);
}

std::optional<double> PasteIntoLine(QLineEdit &edit, const QString &text, int expected)
{
    edit.clear();
    QApplication::clipboard()->setText(text);
    return PasteShown(
        &edit, [&] { edit.paste(); }, [&] { return int(edit.text().size()); }, expected);
}

struct FieldKind {
    const char *name;
    int bound;
    bool memo;
};

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const int megabytes = BenchCount("KORVANA_BENCH_MB", 1);
    QApplication app(argc, argv);
    QuietDialogs dialogs;
    SetDialogs(&dialogs);
    g_paste = QString(megabytes << 20, QLatin1Char('W'));

    const FieldKind kinds[] = {
        {"name memo of its own bound", 250, true},
        {"memo of the general bound", kTextFieldLimit, true},
        {"one-line field of the general bound", kTextFieldLimit, false},
        {"one-line field of its own bound", 50, false},
    };
    bool ok = true;
    for (const FieldKind &kind : kinds) {
        const QString kept = g_paste.left(kind.bound);
        BoundedMemo memo(kind.bound);
        QPlainTextEdit plainMemo;
        QLineEdit line, plainLine;
        FilterText(&line, {.allowed = QString(), .limit = kind.bound, .upperCase = false});
        const int before = dialogs.shown;
        const PairedRuns paired = RunPaired(
            kind.name,
            [&] {
                return kind.memo ? PasteIntoMemo(memo, g_paste, kind.bound) : PasteIntoLine(line, g_paste, kind.bound);
            },
            [&] {
                return kind.memo ? PasteIntoMemo(plainMemo, kept, kind.bound)
                                 : PasteIntoLine(plainLine, kept, kind.bound);
            });
        const std::string label = QStringLiteral("%1 MB pasted into a %2 (%3 kept)")
                                      .arg(megabytes)
                                      .arg(kind.name)
                                      .arg(kind.bound)
                                      .toStdString();
        ok = ReportGoal(label, paired, 2.0, "the kept text pasted into a plain field of the same kind") && ok;
        const double ms = paired.MedianProgram() * 1000;
        const bool quick = paired.ok && ms < 100;
        std::printf("  %s: median %.1f ms, goal under 100 ms: %s; cuts told: %d\n", kind.name, ms,
                    quick ? "met" : "NOT met", dialogs.shown - before);
        ok = ok && quick;
    }

    // What the bound prevents: a plain memo laying out 64 KB of one line.
    QPlainTextEdit unbounded;
    const QString sample = g_paste.left(64 << 10);
    const std::optional<double> frozen = PasteIntoMemo(unbounded, sample, int(sample.size()));
    if (frozen)
        std::printf("  without a bound: 64 KB of one line in a plain memo takes %.0f ms\n", *frozen * 1000);
    SetDialogs(nullptr);
    return ok ? 0 : 1;
}
