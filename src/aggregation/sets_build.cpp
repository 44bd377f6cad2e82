// Building the sets of the page "Наборы": item codes paired with the members of every set,
// the leftovers, the checks in the national system and the print list.
#include "aggregation/sets_page.h"

#include "aggregation/core/sets_body.h"
#include "aggregation/core/sets_checks.h"
#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/document_faces.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

void Error(const QString &text)
{
    CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK);
}

void Warning(const QString &text)
{
    CurrentDialogs().AskDialog(text, MsgDlgType::Warning, mbOK);
}

// Shows the problem of a check; true when the build stops there.
bool Stops(const FormCheck &check)
{
    // An empty check means no problem was found, so the build goes on.
    if (!check)
        return false;
    // A problem of the kind Ask leaves the choice to the user: confirming gives false and the
    // build goes on, declining gives true and it stops.
    if (check->kind == FormProblem::Kind::Ask)
        return !ConfirmedOk(check->message, MsgDlgType::Confirmation);
    Error(check->message);
    return true;
}

// Writes the bytes into a new file "<stem>_<time>.txt" of the Logs folder beside the program.
// A file of that name already there (one written in the same second) stays as it is: the
// new one is numbered "(1)", "(2)", ... The path of the file written, or of the one that
// could not be, in `path`.
bool WriteLogFile(const QString &stem, const QByteArray &bytes, QString &path)
{
    const QString target = ProgramFile(QStringLiteral("Logs/")) + stem + QLatin1Char('_')
                           + Now().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + QStringLiteral(".txt");
    const QString written = WriteFreeFile(target, bytes);
    path = QDir::toNativeSeparators(written.isEmpty() ? target : written);
    return !written.isEmpty();
}

// A progress bar of the steps 0 .. `steps`, shown with its first step made.
void StartProgress(QProgressBar *bar, int steps)
{
    bar->setRange(0, steps);
    bar->setValue(0);
    bar->show();
    // With `steps` 3 the bar starts at 1 of 3, so two more steps fill it.
    bar->setValue(bar->value() + 1);
}

void StopProgress(QProgressBar *bar)
{
    bar->hide();
    bar->reset();
}

} // namespace

void SetsPage::sbNaborCodeClick()
{
    if (HourglassShown())
        return;
    m_ctx.Codes().OpenFileExecute();
    // An empty sets table still has its one empty row: it holds no set.
    const bool sets = sgNabor->RowCount() > 1 || !sgNabor->Cells(sets::kCodeColumn, 0).isEmpty();
    sbCreateNabor->setVisible(m_ctx.Codes().Grid()->RowCount() > 1 && sets);
    m_ctx.ControlsChanged();
    m_ctx.ShowTokenState(!CurrentToken.isEmpty());
}

// Builds in a fixed order: pair item codes with members, write out the leftovers, optionally check
// the codes online, then replace the code table with the print list. The pairing is written into
// sgNabor at once, so a build that stops later leaves item codes in the member cells. A repeated
// build still works, because MatchSets takes a member that is already an item code as that very
// code.
void SetsPage::sbCreateNaborClick()
{
    if (HourglassShown())
        return;
    StringGrid *codes = m_ctx.Codes().Grid();
    QProgressBar *progress = m_ctx.Codes().Progress();

    sets::SetMatching matching;
    sgNabor->EditTable([&](StringTable &table) { matching = sets::MatchSets(table, codes->Table()); });
    for (int col = 0; col < sgNabor->ColCount(); ++col)
        sgNabor->FitColumnToText(col, 10);
    // Lets the matched table be painted before a dialog covers it, while clicks stay out of the
    // half-done build.
    ProcessEventsWithoutInput();
    if (Stops(sets::CheckMatching(matching)))
        return;

    // WriteLogFile does not make the folder itself, so it has to exist before either of the two
    // files is written.
    QDir().mkpath(ProgramFile(QStringLiteral("Logs")));
    // Leftover codes do not stop the build; they are written to a file and the user is told where,
    // or that writing failed.
    if (!matching.leftovers.isEmpty()) {
        QString path;
        if (WriteLogFile(QStringLiteral("Не использованные в наборах коды"), sets::LinesFileBytes(matching.leftovers),
                         path))
            Warning(sets::LeftoversWarning(path));
        else
            Error(sets::FileNotWritten(path));
    }
    sbSaveNaborXml->show();
    sbSaveNaborXlsx->show();
    // The button is visible but disabled until the checks are passed or declined; the early
    // returns below leave it that way.
    sbSaveNaborXml->setEnabled(false);

    // Declining skips the online checks but not the build. The answer is kept, because the
    // numbering at the end depends on it too.
    const bool checked = ConfirmedOk(sets::kCheckCodesQuestion, MsgDlgType::Confirmation);
    if (checked) {
        if (CurrentToken.isEmpty()) {
            m_ctx.ShowTokenState(false);
            Error(sets::kNoExchange);
            return;
        }
        m_ctx.ShowTokenState(true);
        ProcessEventsWithoutInput();
        // The checks below read the code table, so it is refreshed first.
        m_ctx.Codes().btnCheckClick();
        ProcessEventsWithoutInput();
        const StringTable &table = codes->Table();
        if (Stops(sets::CheckEmitted(table)))
            return;
        // Here a found problem sends the user to the introduction page instead of just stopping:
        // the codes have to be introduced before sets can be made of them.
        if (const FormCheck applied = sets::CheckAllApplied(table)) {
            Warning(applied->message);
            IntroductionFace *page = IntroductionPageOf(m_ctx.Window());
            m_ctx.OpenPage(page->Widget());
            const GroupProfile *profile = m_group;
            const int leftovers = page->cbVvodVid->findText(documents::kKindLeftovers, Qt::MatchExactly);
            // Only a kind the group's list offers can be chosen.
            if (profile && profile->setItemsAsLeftovers && page->cbVvodVid->currentText() != documents::kKindLeftovers
                && leftovers >= 0) {
                page->cbVvodVid->setCurrentIndex(leftovers);
                page->cbVvodVidChange();
            }
            return;
        }
        // The packing is checked only when the status rules did not stop the build, so the user
        // meets one problem at a time.
        if (Stops(sets::CheckStatusRules(table)) || Stops(sets::CheckPacking(table)))
            return;

        StartProgress(progress, sgNabor->RowCount() / sets::kBatchRows + 1);
        ProcessEventsWithoutInput();
        // Each batch is a JSON array of set codes. Rows with an empty code are left out, and a
        // batch with no code at all makes no request.
        for (const QString &batch : sets::SetCodeBatches(sgNabor->Table())) {
            int status = 0;
            QString reply;
            GetInfoCIS(batch, status, reply);
            if (status != 200) {
                Error(sets::SetCodeRequestFailed(status));
                // Each way out of the loop has to hide the bar, as nothing else does it.
                StopProgress(progress);
                return;
            }
            // QProgressBar ignores a value above its maximum. With 150 rows in batches of 100
            // there are 2 steps and the bar starts at 1, so the second batch changes nothing.
            progress->setValue(progress->value() + 1);
            if (Stops(sets::CheckSetCodesReply(reply))) {
                StopProgress(progress);
                return;
            }
        }
        StopProgress(progress);
    }

    sbSaveGIS->show();
    sbSaveNaborXml->setEnabled(true);
    sets::SetPrintList list;
    {
        StartProgress(progress, sgNabor->RowCount() / 100 + 1);
        // The click handlers of this page that test HourglassShown return at once while this scope
        // lives; it ends with the block.
        HourglassScope busy;
        list = sets::BuildPrintList(sgNabor->Table(), codes->Table(), &matching);
        progress->setValue(progress->maximum());
        StopProgress(progress);
    }
    ProcessEventsWithoutInput();
    // The print list has to be built before this, since its entries are looked up in the code
    // table being cleared.
    m_ctx.Codes().Clear();
    TableMode = QStringLiteral("NABOR");
    for (QToolButton *b : {sbSaveGIS, sbSaveNaborXml, sbSaveNaborXlsx, sbCreateNabor})
        b->show();
    codes->SetGridLineWidth(1);
    // The print list is made with three columns (number, code, tail) and is widened here when the
    // code grid has more.
    list.table.SetColCount(std::max(codes->ColCount(), list.table.ColCount()));
    // The table is moved out of the list; from here on just `list.file` is used.
    codes->SetTable(std::move(list.table));

    QString path;
    if (WriteLogFile(QStringLiteral("Коды для печати наборов"), list.file, path))
        Warning(sets::PrintListWarning(path));
    else
        Error(sets::FileNotWritten(path));

    m_ctx.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m_ctx.ShowTokenState(true);
    // The token is tested again because it is shared state and events were processed since the
    // first test.
    if (checked && !CurrentToken.isEmpty())
        NumberSets();
}

void SetsPage::NumberSets()
{
    // The code table now holds the print list, so the package types must be read anew before they
    // can be numbered.
    m_ctx.Codes().btnCheckClick();
    StringGrid *codes = m_ctx.Codes().Grid();
    const int col = codes->ColCount();
    // The numbering relies on the print list's order, each set code followed by its members. A
    // set, two items, a set and one item give "Набор 1", "1/1", "1/2", "Набор 2", "2/1".
    const QStringList numbers = sets::SetNumbers(codes->Cols(sets::kPackageTypeColumn));
    codes->EditTable([&](StringTable &table) {
        // `col` is the old column count and therefore the index of the column added here.
        table.SetColCount(col + 1);
        for (int row = 0; row < numbers.size(); ++row)
            table.SetCells(col, row, numbers[row]);
    });
    m_ctx.Codes().Titles()->SetColCount(col + 1);
    // The title counts from the third column: column 12 gets "[Pr10]".
    m_ctx.Codes().Titles()->SetCells(col, 0, sets::SetNumberTitle(col));
}
