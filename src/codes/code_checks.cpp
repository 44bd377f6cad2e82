// Checks of the codes in the code table: characters and tails offline, the status of every
// code in the national system.
#include "codes/code_table.h"

#include "codes/core/code_check_rules.h"
#include "connection/cis_info.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <optional>

namespace {

// The most rows asked about in one request; longer tables are checked in blocks of this size.
constexpr int kBlockRows = 1000;

// In these two modes btnCheckClick keeps the existing columns before the check and writes a
// different set of titles after it.
bool IsMarketplace()
{
    return TableMode == QLatin1String("WB") || TableMode == QLatin1String("OZ");
}

// The window stays painted and its timers run while the check goes on; what the user
// does meanwhile waits until it ends, as it does during each request.
const char *const kStatusTitles[] = {
    "№",
    "КИ (код идентификации)",
    "Ключ и код проверки",
    "Статус",
    "Расширенный статус",
    "Наименование (Pr3)",
    "Брэнд (4)",
    "ГТИН (5)",
    "Тип эмиссии",
    "Вид оборота",
    "Упаковка",
    "Владелец (9)",
    "ИНН владельца (10)",
    "Производитель (11)",
    "ИНН производителя (12)",
    "Дата эмиссии",
    "ТН ВЭД 10 (14)",
    "Разрешительный документ",
    "№ разрешительного документа",
    "Дата РД",
    "ТГ",
    "Срок годности",
    "Вложения",
};

} // namespace

// Marks the rows whose code in column 1 has bad characters and returns their numbers in rows,
// which is left empty if there are none.
void CodeTable::CheckCodeChars(QString &rows)
{
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    rows.clear();
    const std::vector<int> failed = BadCharRows(sgKod->Cols(1));
    if (failed.empty())
        return;
    // The mark needs a status column to show in.
    if (sgKod->ColCount() < 4) {
        // Column 3 exists only from four columns on; the title grid is widened along with the
        // codes.
        sgKod->SetColCount(4);
        sgKodZ->SetColCount(4);
    }
    rows = RowNumbers(failed);
    sgKod->EditTable([&](StringTable &t) {
        for (const int r : failed)
            t.SetCells(3, r, QStringLiteral("ERROR"));
    });
}

// Checks only the form of the tail in column 2, offline. It must begin with a GS separator, and
// one longer than 8 characters must have another at index 7. The reason goes into column 4 beside
// the ERROR in column 3.
void CodeTable::CheckKM(QString &rows)
{
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    rows.clear();
    sgKod->SetColCount(5);
    sgKodZ->SetColCount(5);
    sgKod->EditTable([&](StringTable &t) {
        const auto mark = [&](int r, const QString &why) {
            t.SetCells(3, r, QStringLiteral("ERROR"));
            t.SetCells(4, r, why);
            rows += RowNumbers({r});
        };
        for (int r = 0; r < t.RowCount(); ++r) {
            const qsizetype length = t.Cells(1, r).size();
            if (length == 18 || length == 20) // package codes carry no tail
                continue;
            const QString tail = t.Cells(2, r);
            // Must come first: front() may not be called on an empty string.
            if (tail.isEmpty()) {
                mark(r, QStringLiteral("Отсутствует \"криптохвост\""));
                continue;
            }
            if (tail.front() != kGroupSeparator)
                mark(r, QStringLiteral("Отсутствует разделитель GS"));
            if (tail.size() > 8 && tail.at(7) != kGroupSeparator)
                mark(r, QStringLiteral("Отсутствуют разделители GS"));
        }
    });
}

// Asks for the status of every row and fills the table. Returns true only if no request reported a
// problem; a refused start, a stop or a failed block gives false, even when the user chose to go
// on after it.
bool CodeTable::btnCheckClick()
{
    // Events are processed during the check, so this keeps a second one from starting inside the
    // first.
    if (HourglassShown())
        return false;
    StringGrid *sgKod = m_codes;
    StringGrid *sgKodZ = m_titles;
    QProgressBar *ProgressBar1 = m_progress;
    emit statusCheckStarted();

    if (!IsMarketplace()) {
        const int cols = std::max(sgKod->ColCount(), 4);
        // Stale statuses never mix with new ones.
        sgKod->BeginUpdate();
        // Cutting down to three columns drops the old results, and widening again brings the
        // columns back empty. A table of 7 columns goes to 3 and back to 7, all within one update
        // of the grid.
        sgKod->SetColCount(3);
        sgKod->SetColCount(cols);
        sgKod->EndUpdate();
        sgKodZ->SetColCount(std::max(sgKodZ->ColCount(), 4));
        for (int c = 2; c < sgKodZ->ColCount(); ++c)
            sgKodZ->SetCells(c, 0, QString());
        sgKod->SetColWidths(2, -1);
        sgKodZ->SetColWidths(2, -1);
        sgKod->SetColWidths(3, 2000);
        sgKodZ->SetColWidths(3, 2000);
        ProcessEventsWithoutInput();
    }

    sgKod->SetRow(0);
    emit checkRunning(true);
    // Cursor and tool bar come back however the check ends, an error of the request
    // layer included.
    struct Release {
        CodeTable *table;
        // Held in an optional so that the hourglass can be ended early, before a message box
        // opens, and not only at the end of the scope.
        std::optional<HourglassScope> hourglass{std::in_place};
        bool done = false;
        void operator()()
        {
            hourglass.reset();
            // An early release is followed by the destructor's call, and the flag keeps the signal
            // from being sent twice.
            if (!done)
                emit table->checkRunning(false);
            done = true;
        }
        ~Release() { (*this)(); }
    } release{this};

    const int count = sgKod->RowCount();
    int outCode = 0;
    bool complete = true;
    if (count <= kBlockRows) {
        const bool ok = InfoRangeCISTrueApi(sgKod, sgKodZ, 0, count - 1, outCode);
        // An empty result means the reply was good; otherwise it holds the kind of failure and its
        // message.
        if (const auto found = CheckCodeStatusReply({ok, outCode, false, sgKod->Cols(1)})) {
            release();
            const CodeStatusFailure failure = found->failure;
            // Marks the offending rows in the table; the list of row numbers is not used here.
            if (failure == CodeStatusFailure::BadChars) {
                QString rows;
                CheckCodeChars(rows);
            }
            ShowMessage(found->problem.message);
            if (failure != CodeStatusFailure::BadChars && failure != CodeStatusFailure::Unreachable)
                CorrektColumn();
            return false;
        }
    } else {
        // 2500 rows give a range of 0 to 3. The bar starts at 1, so it shows movement while the
        // first request runs.
        ProgressBar1->setRange(0, count / kBlockRows + 1);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        ProcessEventsWithoutInput();
        const auto resetProgress = [ProgressBar1] {
            ProgressBar1->reset();
            ProgressBar1->hide();
        };
        int start = 0;
        // The last row of a block is inclusive, hence one less than the block size.
        int span = kBlockRows - 1;
        while (start < count) {
            const bool ok = InfoRangeCISTrueApi(sgKod, sgKodZ, start, start + span, outCode);
            if (const auto found = CheckCodeStatusReply({ok, outCode, true, {}})) {
                // A stop ends the whole check at once; with other problems the user decides
                // whether the next block is tried.
                if (found->problem.kind == FormProblem::Kind::Stop) {
                    release();
                    resetProgress();
                    ShowMessage(found->problem.message);
                    return false;
                }
                complete = false;
                if (MessageBox(found->problem.message, QStringLiteral("Ошибка проверки статуса"),
                               MB_YESNO | MB_ICONERROR)
                    != mrYes)
                    break;
            }
            start += kBlockRows;
            // Shortens the last block to the rows left. With 2500 rows the blocks are 0 to 999,
            // 1000 to 1999 and 2000 to 2499. With exactly 2000 the start reaches the count and the
            // loop ends.
            if (start + span >= count)
                span = count - start - 1;
            if (start < count) {
                sgKod->SetRow(start);
            } else {
                start = count;
                sgKod->SetRow(0);
            }
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            ProcessEventsWithoutInput();
        }
        Wait(100);
        resetProgress();
        ProcessEventsWithoutInput();
    }

    // Rows the national system said nothing about.
    sgKod->EditTable([](StringTable &t) {
        // Without a status column there is nowhere to write the mark.
        if (t.ColCount() < 4)
            return;
        for (int r = 0; r < t.RowCount(); ++r)
            if (t.Cells(3, r).isEmpty())
                t.SetCells(3, r, QStringLiteral("НЕ НАЙДЕН"));
    });
    ProcessEventsWithoutInput();
    // The requests may have changed the number of columns, so the title grid follows before titles
    // are written.
    sgKodZ->SetColCount(sgKod->ColCount());
    CorrektColumn();
    const int cols = sgKodZ->ColCount();
    if (!IsMarketplace()) {
        // Bounded by both the grid and the title list; hidden columns, those of width -1, get no
        // title.
        for (int c = 0; c < cols && c < int(std::size(kStatusTitles)); ++c)
            if (sgKodZ->ColWidths(c) != -1)
                sgKodZ->SetCells(c, 0, QString::fromUtf8(kStatusTitles[c]));
    } else {
        // Only the listed columns are retitled; the others keep the headings they had.
        const std::pair<int, const char *> titles[] = {
            {3, "Статус"}, {4, "Расширинный статус"}, {10, "ИНН владельца"}, {11, "Наименование"},
            {12, "ТГ"},    {13, "ИНН агента"}};
        for (const auto &[c, title] : titles)
            if (c < cols && sgKodZ->ColWidths(c) != -1)
                sgKodZ->SetCells(c, 0, QString::fromUtf8(title));
    }
    CorrektColumn();
    release();
    return complete;
}
