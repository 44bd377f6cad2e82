// The code check before a УПД to the marketplace: local faults, then status and owner from the national system.
#include "documents/shipment_page.h"

#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/shipment_checks.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <utility>

using namespace documents;

namespace {

// The window stays painted between the requests; the user's input waits until the check ends.
void ShowError(const QString &text)
{
    // The dialog has one button, so its answer is not read.
    CurrentDialogs().AskDialog(text, MsgDlgType::Error, mbOK);
}

void HideProgress(QProgressBar *bar)
{
    bar->setValue(0);
    bar->hide();
}

const std::pair<int, const char16_t *> kTitles[] = {
    {kShipStatusColumn, u"Статус"},
    {kShipErrorColumn, u"Описание ошибки"},
    {kShipOwnerInnColumn, u"ИНН Владельца"},
    {kShipOwnerNameColumn, u"Владелец"},
    {kShipProductColumn, u"Наименование в ЧЗ"},
};

} // namespace

// Marks local faults, then asks for the codes in batches, then judges status and owner and offers
// to delete the faulty rows. False means that the shipment must not go on: no token, a failed
// request, a refusal or an empty table. The marks made so far stay in the grid for the user to
// read.
bool ShipmentPage::CheckCodesForShipment()
{
    CodeTable &table = m_ctx.Codes();
    StringGrid *grid = table.Grid();
    StringGrid *titles = table.Titles();
    // The button widens both grids first; a narrower table would lose the marks.
    if (grid->ColCount() < kShipColumns)
        grid->SetColCount(kShipColumns);
    if (titles->ColCount() < kShipColumns)
        titles->SetColCount(kShipColumns);

    // Taken once and used both for the local faults and for the replies, so no row may be added,
    // moved or deleted in between. That is why the deletion waits until the end.
    const CodeFirstRows firstRows = FirstRowsOfCodes(grid->Table());
    QString summary;
    grid->EditTable([&](StringTable &t) { summary = MarkLocalFaults(t, firstRows); });
    table.CorrektColumn();
    ProcessEventsWithoutInput();

    // Tested after the local check, so the user sees those marks even without a token.
    if (!TokenOk) {
        ShowError(QStringLiteral("Для отгрузки по ЭДО необходимо настроить прямой обмен с ГИС МТ"));
        return false;
    }

    QProgressBar *progress = table.Progress();
    // Integer division drops the part batch and the 1 makes up for it: rows for two and a half
    // batches give 2 + 1 = 3 steps. QProgressBar ignores a value above its maximum, so a surplus
    // step leaves the bar where it is.
    progress->setRange(0, grid->RowCount() / kShipBatchRows + 1);
    progress->setValue(0);
    progress->show();
    progress->setValue(progress->value() + 1);

    for (const QString &body : ShipmentBatches(grid->Table())) {
        ProcessEventsWithoutInput();
        int status = 0;
        QString reply;
        GetInfoCIS(body, status, reply);
        // One failed batch ends the whole check, since codes without an answer can't be judged.
        // Results of earlier batches stay in the table.
        if (status != 200) {
            ProcessEventsWithoutInput();
            ShowError(QStringLiteral("ОШИБКА (") + QString::number(status)
                      + QStringLiteral(") при получении информации о кодах") + kCrLf
                      + QStringLiteral("Попробуйте сформировать УПД позже"));
            HideProgress(progress);
            return false;
        }
        progress->setValue(progress->value() + 1);
        bool applied = false;
        grid->EditTable([&](StringTable &t) { applied = ApplyCodeInfoReply(reply, t, firstRows); });
        if (!applied) {
            ShowError(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Не удалось получить информацию по кодам")
                      + kCrLf + QStringLiteral("Попробуйте проверить позже"));
            HideProgress(progress);
            ShowError(QStringLiteral("Не удалось получить данные из ГИС МТ"));
            return false;
        }
    }
    HideProgress(progress);

    const bool ownerCheck = GroupRulesOf(ProductGroup).ownerCheckOnShipment;
    // Runs after the last batch, when the replies are all in the table. Its findings are added to
    // the local faults, so the user answers a single question about both.
    grid->EditTable([&](StringTable &t) { summary += MarkStatusAndOwner(t, m_ctx.Inn().trimmed(), ownerCheck); });

    for (const auto &[column, title] : kTitles)
        titles->SetCells(column, 0, QString::fromUtf16(title));
    table.CorrektColumn();
    ProcessEventsWithoutInput();

    if (summary.isEmpty())
        return true;
    // A refusal keeps the faulty rows and their marks, and the shipment stops.
    if (CurrentDialogs().AskDialog(DeleteFaultyQuestion(summary), MsgDlgType::Error, mbOK | mbCancel) != mrOk)
        return false;

    bool left = false;
    {
        // The inner block ends the hourglass before any message can open.
        const HourglassScope hourglass;
        grid->EditTable([&](StringTable &t) { left = DeleteFaultyRows(t); });
    }
    // No row survived, so the table is cleared as a whole and there is nothing to ship.
    if (!left) {
        table.Clear();
        ProcessEventsWithoutInput();
        ShowMessage(QStringLiteral("Не осталось ни одного кода для отгрузки"));
        return false;
    }
    // The table's row count under the main window's code table.
    if (auto *total = m_ctx.Window()->findChild<QLabel *>(QStringLiteral("lbItog")))
        total->setText(QString::number(grid->RowCount()));
    ProcessEventsWithoutInput();
    return true;
}
