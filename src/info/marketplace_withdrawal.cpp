// The withdrawal of a marketplace table, one LK_RECEIPT per cash receipt, and the results.
#include "info/marketplace_run.h"

#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/withdrawal_page.h"
#include "info/core/marketplace_body.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>

#include <optional>

namespace {

bool Confirmed(const QString &question)
{
    return ShowAskDialog(question, MsgDlgType::Warning, mbOK | mbCancel) == mrOk;
}

void Protocol(const QString &line)
{
    Markirovka->tsReceipt->mmWB->appendPlainText(line);
}

void StartProgress(int maximum)
{
    QProgressBar *bar = Markirovka->ProgressBar1;
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->show();
}

void EndProgress()
{
    Markirovka->ProgressBar1->reset();
    Markirovka->ProgressBar1->hide();
}

} // namespace

void MarketplaceRun::ShowReceiptRow(int row)
{
    // A move of the current row runs the row click itself.
    if (m.sgKod->Row() == row)
        m.sgKodClick();
    else
        m.sgKod->SetRow(row);
}

QString MarketplaceRun::SendReceiptWithdrawal(const std::vector<marketplace::ReceiptProduct> &products,
                                              const QString &productGroup)
{
    const WithdrawalPage *page = m.tsReceipt;
    marketplace::ReceiptParams p;
    p.date = page->DateSpisan->date();
    p.number = page->DocVivod->text();
    p.inn = m.INN_CZ->text();
    p.fiasId = page->acbFiasReceipt->currentText();
    p.kpp = page->acbKppReceipt->currentText();
    p.products = products;
    QString answer;
    int status = 0;
    SUZ_Form->NewDocTrueApi(QString::fromUtf8(marketplace::ReceiptBody(p)), QStringLiteral("LK_RECEIPT"), answer,
                            status, productGroup);
    return marketplace::CreatedText(status, answer, p.date);
}

void MarketplaceRun::sbVivodWBClick()
{
    if (!Confirmed(QStringLiteral("         Вы уверены, что хотите вывести коды из оборота?\r\nВся работа в программе "
                                  "будет заблокирована, до окончания вывода")))
        return;
    QPushButton *vivod = m.tsReceipt->sbVivodWB;
    // No second run from the pending messages of this one.
    vivod->setEnabled(false);
    StringGrid *grid = m.sgKod;
    grid->SetColCount(marketplace::kWithdrawalColumns);
    m.sgKodZ->SetColCount(marketplace::kWithdrawalColumns);
    m.sgKodZ->SetCells(marketplace::kCreatedColumn, 0, QStringLiteral("Результат создания"));
    m.sgKodZ->SetCells(marketplace::kProcessedColumn, 0, QStringLiteral("Результат обработки"));
    QPlainTextEdit *memo = m.tsReceipt->mmWB;
    memo->clear();
    Protocol(TableMode == QLatin1String("WB") ? QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ WILDBERRIES ")
                                              : QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ OZON "));
    Protocol(QString());
    StartProgress(grid->RowCount());
    std::optional<HourglassScope> hourglass(std::in_place);

    // Receipts whose document a run before a lost connection created are not sent again.
    const std::vector<marketplace::ReceiptGroup> groups = marketplace::ReceiptGroups(grid->Table());
    for (const marketplace::ReceiptGroup &group : groups) {
        if (group.created)
            continue;
        ShowReceiptRow(group.leader);
        Protocol(QStringLiteral("Выводим из оборота код ") + grid->Cells(marketplace::kCodeColumn, group.leader)
                 + QStringLiteral(" ..."));
        for (size_t i = 1; i < group.rows.size(); ++i) {
            const int row = group.rows[i];
            grid->SetCells(marketplace::kCreatedColumn, row, QStringLiteral("+"));
            Protocol(QStringLiteral("   +дополнительный код ") + grid->Cells(marketplace::kCodeColumn, row));
        }
        const QString result =
            SendReceiptWithdrawal(marketplace::ReceiptProducts(grid->Table(), group), group.productGroup);
        grid->SetCells(marketplace::kCreatedColumn, group.leader, result);
        Protocol(result);
        if (result == marketplace::kNoServer) {
            EndProgress();
            hourglass.reset();
            vivod->setEnabled(true);
            ShowMessage(result);
            return;
        }
        m.ProgressBar1->setValue(group.leader);
        QCoreApplication::processEvents();
    }
    EndProgress();
    hourglass.reset();
    m.CorrektColumn();

    if (!Confirmed(QStringLiteral("Отправка документов завершена\r\nВы хотите узнать результат их обработки?"))) {
        SaveWithdrawalProtocol();
        return;
    }
    if (!ReadReceiptResults())
        return;
    EndProgress();
    m.CorrektColumn();
    if (Confirmed(QStringLiteral("Отправка документов завершена\r\nВы хотите сохранить протокол?")))
        SaveWithdrawalProtocol();
}

bool MarketplaceRun::ReadReceiptResults()
{
    StringGrid *grid = m.sgKod;
    Protocol(QString());
    Protocol(QStringLiteral("ПРОВЕРКА РЕЗУЛЬТАТОВ ОБРАБОТКИ ДОКУМЕНТОВ"));
    Protocol(QString());
    StartProgress(grid->RowCount());
    for (int row = 0; row < grid->RowCount(); ++row) {
        m.ProgressBar1->setValue(m.ProgressBar1->value() + 1);
        const QString id = marketplace::CreatedDocumentId(grid->Cells(marketplace::kCreatedColumn, row));
        if (id.isEmpty())
            continue;
        Protocol(QStringLiteral("Проверяем результат обработки документа ") + id);
        QCoreApplication::processEvents();
        // The national system needs a moment before the result can be asked for; the window
        // keeps painting meanwhile.
        Wait(8000);
        QCoreApplication::processEvents();
        QString reply;
        int status = 0;
        {
            // The documents are no receipts of the journal, whatever the shared grid shows now.
            QScopedValueRollback<QString> documents(ZakazGridMode, QStringLiteral("DOKUMENT"));
            SUZ_Form->GetDocForIdTrueApi(id, false, reply, status);
        }
        if (status == 0) {
            ShowMessage(QStringLiteral("Сервер честного знака не доступен. Смотрите результат в журнале документов"));
            EndProgress();
            return false;
        }
        const QString text = marketplace::ProcessedText(status, reply);
        grid->SetCells(marketplace::kProcessedColumn, row, text);
        Protocol(text);
        Protocol(QString());
    }
    return true;
}

void MarketplaceRun::SaveWithdrawalProtocol()
{
    QString date = Today().toString(DateFormatSettings.ShortDateFormat);
    // A date format with slashes must not reach into folders.
    date.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('\\'), QLatin1Char('.'));
    const QString name =
        (TableMode == QLatin1String("WB") ? QStringLiteral("Protokol_WB_") : QStringLiteral("Protokol_OZON_")) + date
        + QStringLiteral(".txt");
    const QStringList lines = m.tsReceipt->mmWB->toPlainText().split(QLatin1Char('\n'));
    // An earlier run of the day keeps its file.
    const QString path = WriteFreeFile(ProgramFile(name), ToCp1251(lines.join(kCrLf) + kCrLf));
    if (path.isEmpty()) {
        Protocol(QStringLiteral("Протокол отправки сохранить не удалось"));
        ShowMessage(QStringLiteral("Отправка документов завершена. Протокол сохранить не удалось."));
        return;
    }
    Protocol(QStringLiteral("Протокол отправки успешно сохранен в файл ") + QDir::toNativeSeparators(path));
}
