// The withdrawal of a marketplace table, one LK_RECEIPT per cash receipt, and the results.
#include "info/marketplace_run.h"

#include "codes/code_table.h"
#include "connection/core/document_info_call.h"
#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/document_faces.h"
#include "info/core/marketplace_body.h"
#include "pages/page_context.h"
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

#include <optional>

namespace {

// Sends one document for each receipt in the table and then, if the user wishes, asks how the
// documents were processed. The grid itself keeps the state: the answer to each sending is written
// into the "created" column, where a repeated run finds the receipts already done and
// ReadReceiptResults finds the document numbers. The document's date, number and place are read
// from the page's fields, so the receipt's row must be shown before its document is sent. The
// steps are logged in the memo mmWB, from which the protocol file is written.
void StartWithdrawalProgress(QProgressBar *bar, int maximum)
{
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->show();
}

void EndProgress(QProgressBar *bar)
{
    bar->reset();
    bar->hide();
}

} // namespace

// Either branch leads to one run of the row click, which fills the page's fields for the receipt;
// calling both would run it twice.
void MarketplaceRun::ShowReceiptRow(int row)
{
    // A move of the current row runs the row click itself.
    if (m.Codes().Grid()->Row() == row)
        m.Codes().sgKodClick();
    else
        m.Codes().Grid()->SetRow(row);
}

// Takes the products from the argument but the date, number and place from the page, so
// ShowReceiptRow must have run for this receipt first. The status starts at 0, and CreatedText
// turns it and the answer into the text the grid keeps.
QString MarketplaceRun::SendReceiptWithdrawal(const std::vector<marketplace::ReceiptProduct> &products,
                                              const QString &productGroup)
{
    const WithdrawalFace *page = &m_receipt;
    marketplace::ReceiptParams p;
    p.date = page->DateSpisan->date();
    p.number = page->DocVivod->text();
    p.inn = m.Inn();
    p.fiasId = page->acbFiasReceipt->currentText();
    p.kpp = page->acbKppReceipt->currentText();
    p.products = products;
    QString answer;
    int status = 0;
    m.Sender().Post(QString::fromUtf8(marketplace::ReceiptBody(p)), QStringLiteral("LK_RECEIPT"), productGroup,
                    m.Thumbprint(), answer, status);
    return marketplace::CreatedText(status, answer, p.date);
}

void MarketplaceRun::sbVivodWBClick()
{
    if (!ConfirmedOk(
            QStringLiteral("         Вы уверены, что хотите вывести коды из оборота?\r\nВся работа в программе "
                           "будет заблокирована, до окончания вывода"),
            MsgDlgType::Warning))
        return;
    QPushButton *vivod = m_receipt.sbVivodWB;
    // No second run from the pending messages of this one.
    vivod->setEnabled(false);
    StringGrid *grid = m.Codes().Grid();
    // The result columns must exist before the loop writes into them; the titles grid gets the
    // same count to stay in step.
    grid->SetColCount(marketplace::kWithdrawalColumns);
    m.Codes().Titles()->SetColCount(marketplace::kWithdrawalColumns);
    m.Codes().Titles()->SetCells(marketplace::kCreatedColumn, 0, QStringLiteral("Результат создания"));
    m.Codes().Titles()->SetCells(marketplace::kProcessedColumn, 0, QStringLiteral("Результат обработки"));
    QPlainTextEdit *memo = m_receipt.mmWB;
    memo->clear();
    m_receipt.mmWB->appendPlainText(TableMode == QLatin1String("WB")
                                        ? QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ WILDBERRIES ")
                                        : QStringLiteral("     ПРОТОКОЛ ВЫВОДА ИЗ ОБОРОТА ПО ОТЧЕТУ OZON "));
    m_receipt.mmWB->appendPlainText(QString());
    StartWithdrawalProgress(m.Codes().Progress(), grid->RowCount());
    // Held in an optional so that the wait cursor can be ended by hand before a dialog opens;
    // std::in_place builds the scope inside it without a copy.
    std::optional<HourglassScope> hourglass(std::in_place);

    // Receipts whose document a run before a lost connection created are not sent again.
    const std::vector<marketplace::ReceiptGroup> groups = marketplace::ReceiptGroups(grid->Table());
    // The groups are formed once and hold row numbers, so no row may be removed or sorted until
    // the loop ends.
    for (const marketplace::ReceiptGroup &group : groups) {
        if (group.created)
            continue;
        ShowReceiptRow(group.leader);
        m_receipt.mmWB->appendPlainText(QStringLiteral("Выводим из оборота код ")
                                        + grid->Cells(marketplace::kCodeColumn, group.leader) + QStringLiteral(" ..."));
        // Starts at 1 because the leader's code is already logged above. For rows 4, 7, 9 led by
        // 4, rows 7 and 9 get a "+", while the answer for the whole receipt goes into row 4.
        for (size_t i = 1; i < group.rows.size(); ++i) {
            const int row = group.rows[i];
            grid->SetCells(marketplace::kCreatedColumn, row, QStringLiteral("+"));
            m_receipt.mmWB->appendPlainText(QStringLiteral("   +дополнительный код ")
                                            + grid->Cells(marketplace::kCodeColumn, row));
        }
        const QString result =
            SendReceiptWithdrawal(marketplace::ReceiptProducts(grid->Table(), group), group.productGroup);
        grid->SetCells(marketplace::kCreatedColumn, group.leader, result);
        m_receipt.mmWB->appendPlainText(result);
        // A lost connection stops the whole run, as the next receipts would meet the same. The
        // button is enabled again so that the user can repeat it; the text stays in the leader's
        // row.
        if (result == marketplace::kNoServer) {
            EndProgress(m.Codes().Progress());
            hourglass.reset();
            vivod->setEnabled(true);
            ShowMessage(result);
            return;
        }
        // The bar follows the leader's row number, not the number of documents sent, as its
        // maximum is the row count.
        m.Codes().Progress()->setValue(group.leader);
        QCoreApplication::processEvents();
    }
    EndProgress(m.Codes().Progress());
    hourglass.reset();
    m.Codes().CorrektColumn();

    // Declining the results saves the protocol without asking; after the results have been read,
    // saving is a question of its own.
    if (!ConfirmedOk(QStringLiteral("Отправка документов завершена\r\nВы хотите узнать результат их обработки?"),
                     MsgDlgType::Warning)) {
        SaveWithdrawalProtocol();
        return;
    }
    // The message has been shown and the bar ended by then; no protocol is written on this path.
    if (!ReadReceiptResults())
        return;
    EndProgress(m.Codes().Progress());
    m.Codes().CorrektColumn();
    if (ConfirmedOk(QStringLiteral("Отправка документов завершена\r\nВы хотите сохранить протокол?"),
                    MsgDlgType::Warning))
        SaveWithdrawalProtocol();
}

// Goes through all rows, but only those whose "created" text yields a document number are asked
// about. Each costs a wait of 8 seconds, so 10 documents take at least 80. Results written before
// a lost connection stay in the grid.
bool MarketplaceRun::ReadReceiptResults()
{
    StringGrid *grid = m.Codes().Grid();
    m_receipt.mmWB->appendPlainText(QString());
    m_receipt.mmWB->appendPlainText(QStringLiteral("ПРОВЕРКА РЕЗУЛЬТАТОВ ОБРАБОТКИ ДОКУМЕНТОВ"));
    m_receipt.mmWB->appendPlainText(QString());
    StartWithdrawalProgress(m.Codes().Progress(), grid->RowCount());
    for (int row = 0; row < grid->RowCount(); ++row) {
        // Moved before the skip, so rows without a document count too and the bar reaches its end
        // with the last row.
        m.Codes().Progress()->setValue(m.Codes().Progress()->value() + 1);
        const QString id = marketplace::CreatedDocumentId(grid->Cells(marketplace::kCreatedColumn, row));
        if (id.isEmpty())
            continue;
        m_receipt.mmWB->appendPlainText(QStringLiteral("Проверяем результат обработки документа ") + id);
        QCoreApplication::processEvents();
        // The national system needs a moment before the result can be asked for; the window
        // keeps painting meanwhile.
        Wait(8000);
        QCoreApplication::processEvents();
        QString reply;
        int status = 0;
        // The documents are no receipts of the journal, whatever the shared grid shows now.
        GetDocInfoTrueApi(id, QStringLiteral("DOKUMENT"), false, reply, status);
        // Zero is also the starting value, so a call that sets no status counts as a lost
        // connection.
        if (status == 0) {
            ShowMessage(QStringLiteral("Сервер честного знака не доступен. Смотрите результат в журнале документов"));
            EndProgress(m.Codes().Progress());
            return false;
        }
        const QString text = marketplace::ProcessedText(status, reply);
        grid->SetCells(marketplace::kProcessedColumn, row, text);
        m_receipt.mmWB->appendPlainText(text);
        m_receipt.mmWB->appendPlainText(QString());
    }
    return true;
}

// The file name takes its date from the user's short date format, and its prefix from the same
// TableMode test that chose the memo's heading; any mode but "WB" is named OZON.
void MarketplaceRun::SaveWithdrawalProtocol()
{
    QString date = Today().toString(DateFormatSettings.ShortDateFormat);
    // A date format with slashes must not reach into folders.
    date.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('\\'), QLatin1Char('.'));
    const QString name =
        (TableMode == QLatin1String("WB") ? QStringLiteral("Protokol_WB_") : QStringLiteral("Protokol_OZON_")) + date
        + QStringLiteral(".txt");
    // Taken before the result line is added, so the file does not contain it. The memo's "\n"
    // breaks become CR LF, with one more at the end of the file.
    const QStringList lines = m_receipt.mmWB->toPlainText().split(QLatin1Char('\n'));
    // An earlier run of the day keeps its file.
    const QString path = WriteFreeFile(ProgramFile(name), ToCp1251(lines.join(kCrLf) + kCrLf));
    // A failure is told both in the memo and in a message box, since no file is left to show for
    // the run; success is noted in the memo alone.
    if (path.isEmpty()) {
        m_receipt.mmWB->appendPlainText(QStringLiteral("Протокол отправки сохранить не удалось"));
        ShowMessage(QStringLiteral("Отправка документов завершена. Протокол сохранить не удалось."));
        return;
    }
    m_receipt.mmWB->appendPlainText(QStringLiteral("Протокол отправки успешно сохранен в файл ")
                                    + QDir::toNativeSeparators(path));
}
