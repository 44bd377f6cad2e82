// "Импорт кодов из pdf": the codes of a PDF file's DataMatrix symbols into the code table
// and into a text file beside the PDF.
#include "scanners/pdf_import.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "scanners/code_scanners.h"
#include "scanners/core/pdf_codes.h"
#include "scanners/scan_codes.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <optional>
#include <thread>

namespace {

// Only this command opens PDF files from this folder.
const SettingKey kPathPdf{"Application", "PathPDF"};

// Reads the symbols on threads of their own while the window thread shows the pages
// done and a button that stops the read; a long file never freezes the program.
PdfSymbols ReadPdfWithProgress(const QString &name, int dpi, QWidget *parent)
{
    // The reader thread uses these three locals by reference, so they must outlive it; the join
    // before the return ensures that.
    PdfReadProgress progress;
    PdfSymbols result;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        result = ReadPdfSymbols(name, dpi, &progress);
        // Set only after the result is assigned, so a timer tick that sees it true knows the read
        // has ended.
        done = true;
    });

    // A range of 0 to 0 shows a bar without a value, for the time before the page count is known.
    QProgressDialog dialog(QStringLiteral("Чтение pdf-файла..."), QStringLiteral("Остановить"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("pdfProgress"));
    dialog.setWindowTitle(QStringLiteral("Импорт кодов маркировки из pdf"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // With either left on, reaching the last page would reset the dialog while the reader may
    // still be working.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    QEventLoop loop;
    // The button only asks for a stop. The loop below still waits for `done`, so the reader ends
    // by itself and its status reaches the caller.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.stop = true;
        dialog.setLabelText(QStringLiteral("Остановка..."));
    });
    QTimer timer;
    timer.setInterval(50);
    // Widgets belong to the window thread, so a timer there polls the counters instead of the
    // reader thread updating the dialog.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (done) {
            loop.quit();
            return;
        }
        const int pages = progress.pages;
        // A count of 0 means the pages are not known yet; after a stop request the page text must
        // not overwrite the stopping text.
        if (pages > 0 && !progress.stop) {
            dialog.setMaximum(pages);
            dialog.setValue(progress.pagesDone);
            dialog.setLabelText(QStringLiteral("Прочитано страниц: %1 из %2").arg(int(progress.pagesDone)).arg(pages));
        }
    });
    timer.start();
    dialog.show();
    // A reader that finishes between this check and the loop's start is still noticed, by the next
    // tick at most 50 ms later.
    if (!done)
        loop.exec();
    timer.stop();
    // Destroying a joinable std::thread ends the program, and the result may be read only once the
    // thread has finished.
    reader.join();
    return result;
}

} // namespace

// The columns are laid out before the check for an empty list, so a call without codes only
// prepares the grid and leaves its rows alone.
void FillSymbolCodes(CodeTable &table, const QStringList &codes, int tailWidth, CodeCut split)
{
    StringGrid *grid = table.Grid();
    grid->SetColCount(4);
    table.Titles()->SetColCount(4);
    grid->SetColWidths(2, tailWidth);
    grid->SetColWidths(3, -1);
    grid->SetGridLineWidth(1);
    if (codes.isEmpty())
        return;
    grid->EditTable([&](StringTable &t) {
        t.SetRowCount(int(codes.size()));
        for (int r = 0; r < codes.size(); ++r) {
            const auto [code, tail] = split(codes[r]);
            t.SetCells(0, r, QString::number(r + 1));
            t.SetCells(1, r, code);
            t.SetCells(2, r, tail);
        }
    });
}

// The table is cleared before the read starts. A stopped read, a failed one or one without codes
// returns early, leaving the table without its former rows and sending no `pdfImported`.
void CodeScanners::pdf1Click()
{
    CodeTable &table = Codes();
    int dpi = 0;
    QString folder;
    {
        TIniFile ini(SettingsFileName());
        dpi = PdfDpiValue(ReadSetting(ini, keys::PdfDpi, QStringLiteral("200")));
        folder = ReadSetting(ini, kPathPdf);
    }
    const QString name = CurrentDialogs().OpenFile(QStringLiteral("Импорт кодов маркировки из pdf"), folder,
                                                   QStringLiteral("PDF файлы (*.pdf)|*.pdf"));
    if (name.isEmpty())
        return;
    {
        // Saved as soon as a file is chosen, so the folder is remembered even if the read then
        // fails.
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, kPathPdf, QFileInfo(name).absolutePath());
    }
    // Scans arriving from here on would land in a table the import replaces.
    const ScanHold hold(*this);
    table.ShowLoadedFile(name);
    table.RestartNumbering();

    ShowMessage(PdfTimeNotice(FileSizePlusTwo(name)));

    table.Clear();
    table.ShowLoadedFile(name);
    // No codes yet: this call only gives the cleared table its columns.
    FillSymbolCodes(table, {}, 800, SplitPdfCode);

    // Being optional, the hourglass can be ended before a message box instead of at the end of the
    // method.
    std::optional<HourglassScope> busy(std::in_place);
    const PdfSymbols read = ReadPdfWithProgress(name, dpi, m_ctx.Window());
    if (read.status != PdfSymbols::Status::Ok) {
        busy.reset();
        if (read.status == PdfSymbols::Status::Stopped)
            ShowMessage(QStringLiteral("Чтение pdf-файла остановлено, коды не загружены"));
        else
            ShowMessage(QStringLiteral("Не удалось прочитать pdf-файл: ") + PdfReadErrorText(read.error));
        return;
    }

    // Texts that are empty after cleaning are left out here, so the row numbers later run without
    // gaps.
    QStringList codes;
    for (const QString &text : read.texts) {
        const QString code = CleanPdfSymbolText(text);
        if (!code.isEmpty())
            codes << code;
    }
    // Pages not drawn or read short are named, so a missing code has its cause.
    const QString notes = PdfReadNotes(read, dpi);
    if (codes.isEmpty()) {
        busy.reset();
        ShowMessage(QStringLiteral("Не удалось распознать ни одного кода")
                    + (notes.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + notes));
        return;
    }

    // The ending is added, not replaced: codes.pdf gives codes.pdf.txt.
    const QString output = name + QStringLiteral(".txt");
    if (WriteCodesText(output, codes)) {
        ShowMessage(QStringLiteral("Коды успешно сохранены в файл") + kCrLf + output);
    } else {
        // A failed save does not stop the import; the table is filled all the same.
        busy.reset();
        ShowMessage(QStringLiteral("Не удалось сохранить коды в текстовый файл"));
    }

    FillSymbolCodes(table, codes, 800, SplitPdfCode);
    busy.reset();
    if (!notes.isEmpty())
        ShowMessage(notes);

    // Faulty codes are only reported. They stay in the table and the import still completes.
    QString faulty;
    table.CheckKM(faulty);
    if (!faulty.isEmpty())
        ShowMessage(QStringLiteral("В кодах маркировки ") + faulty + QStringLiteral(" обнаружены ошибки") + kCrLf
                    + QStringLiteral("Удалите эти коды или устраните ошибки"));
    table.CorrektColumn();
    table.ContentsChanged();
    emit pdfImported();
}
