/*
 * Shows a prepared report in a modal preview and prints from it as often as the user asks.
 * ShowLabelPreview owns the dialog and draws one page at a time, but leaves the printing to a
 * callback that gets the chosen pages. PreviewReport supplies such a callback for a whole report:
 * it collects the label pieces, prints them, writes the print journal and then tells its caller.
 * Both work on the same LabelPrinter, so the callback reads the copy count from the printer the
 * page dialog was given.
 */
#include "labels/report_preview.h"

#include "codes/code_table.h"
#include "core/shared_state.h"
#include "labels/core/print_journal.h"
#include "labels/label_printer.h"
#include "labels/label_printing.h"
#include "labels/prepared_report.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageRanges>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace labels {
namespace {

// Screen pixels per mm at zoom 1.
constexpr qreal kScreenDots = 4;

QPushButton *ToolButton(QDialog &owner, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, &owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Returns only when the dialog closes, so the lambdas may hold the locals, the report and the
// printer by reference. `print` may run several times or not at all.
void ShowLabelPreview(QWidget &window, LabelPrinter &printer, const PreparedReport &report,
                      const std::function<void(const QPageRanges &chosen)> &print)
{
    QDialog preview(&window);
    preview.setObjectName(QStringLiteral("LabelPreview"));
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    auto *column = new QVBoxLayout(&preview);
    column->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout();
    tools->setContentsMargins(4, 4, 4, 0);
    QPushButton *printButton = ToolButton(preview, "sbPreviewPrint", QStringLiteral("Печать"));
    QPushButton *zoomIn = ToolButton(preview, "sbPreviewZoomIn", QStringLiteral("+"));
    QPushButton *zoomOut = ToolButton(preview, "sbPreviewZoomOut", QStringLiteral("-"));
    auto *page = new QSpinBox(&preview);
    page->setObjectName(QStringLiteral("sePreviewPage"));
    // An empty report still gets the range 1 to 1. Setting the range moves the value from 0 to 1
    // before `show` is connected, so nothing is drawn here.
    page->setRange(1, std::max(1, report.PageCount()));
    auto *pagesLabel = new QLabel(QStringLiteral("Страниц: ") + QString::number(report.PageCount()), &preview);
    pagesLabel->setObjectName(QStringLiteral("lbPreviewPages"));
    QPushButton *close = ToolButton(preview, "sbPreviewClose", QStringLiteral("Закрыть"));
    for (QWidget *w : std::initializer_list<QWidget *>{printButton, zoomIn, zoomOut, page, pagesLabel})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(close);
    column->addLayout(tools);
    auto *scroll = new QScrollArea(&preview);
    auto *shown = new QLabel(scroll);
    shown->setObjectName(QStringLiteral("PreviewPage"));
    shown->setAlignment(Qt::AlignCenter);
    scroll->setWidget(shown);
    // The label fills the viewport while the page is small, which keeps it centred; a larger page
    // gets scroll bars.
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    column->addWidget(scroll, 1);

    qreal zoom = 1;
    // Only the page on screen is drawn; the others stay data.
    const auto show = [&] {
        // The spin box counts from 1, PageImage from 0. At zoom 1.25 a page is drawn at 5 pixels
        // per mm.
        shown->setPixmap(QPixmap::fromImage(report.PageImage(page->value() - 1, kScreenDots * zoom)));
    };
    QObject::connect(page, &QSpinBox::valueChanged, &preview, show);
    QObject::connect(zoomIn, &QPushButton::clicked, &preview, [&] {
        // The limits keep the drawing between 1 and 32 pixels per mm, which bounds the image size.
        zoom = std::min(zoom * 1.25, 8.0);
        show();
    });
    QObject::connect(zoomOut, &QPushButton::clicked, &preview, [&] {
        zoom = std::max(zoom / 1.25, 0.25);
        show();
    });
    QObject::connect(close, &QPushButton::clicked, &preview, &QDialog::reject);
    QObject::connect(printButton, &QPushButton::clicked, &preview, [&] {
        QPageRanges chosen;
        // Cancelling the choice of pages returns to the open preview.
        if (!printer.AskPages(&preview, chosen))
            return;
        print(chosen);
        show();
    });
    // The first page needs this call, since the spin box already stands at 1 and sends no change.
    show();
    // Exactly over the main window.
    preview.setGeometry(window.geometry());
    preview.exec();
}

void PreviewReport(LabelPrinting &printing, const PreparedReport &report, const std::function<void()> &printed)
{
    LabelPrinter printer(printing.PrinterName());
    ShowLabelPreview(*printing.Context().Window(), printer, report, [&](const QPageRanges &chosen) {
        QPrinter &p = printer.Printer();
        // No chosen ranges means the whole report, which Pieces takes as null.
        std::vector<LabelPiece> once = report.Pieces(chosen.isEmpty() ? nullptr : &chosen);
        if (once.empty())
            return;
        const int copies = std::max(1, p.copyCount());
        // A printer that makes no copies of its own gets the report as often as asked.
        std::vector<LabelPiece> run;
        // With 3 copies, the pieces go in once if the printer repeats them itself, else three
        // times; the journal records 3 either way.
        for (int c = 0; c < (p.supportsMultipleCopies() ? 1 : copies); ++c)
            run.insert(run.end(), once.begin(), once.end());
        QString error;
        // A failed print ends here, without a journal entry or a call of `printed`.
        if (!PrintLabelPieces(p, run, &error)) {
            ShowMessage(error.isEmpty() ? QStringLiteral("Ошибка печати") : error);
            return;
        }
        PrintJournalEntry entry;
        entry.copies = copies;
        entry.sourceFile = printing.Context().Codes().StatusPanel(1)->text();
        entry.printer = printer.Name();
        entry.layout = printing.LayoutCaption();
        entry.pageRange = chosen.toString();
        entry.codes = report.Codes(report.Pieces());
        WritePrintJournal(AdminPassword, PrintJournalFile, Now(), entry);
        if (printed)
            printed();
    });
}

} // namespace labels
