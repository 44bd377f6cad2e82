// The check of a marketplace table against the national system, with its protocol.
#include "info/marketplace_run.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/string_table.h"
#include "documents/document_faces.h"
#include "documents/places.h"
#include "info/core/marketplace_checks.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "widgets/busy.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace marketplace;

namespace {

} // namespace

// Checks a loaded marketplace table and cuts it down to the codes that can be withdrawn. The
// participant, the token and, where the product group needs it, the place of sale are verified
// first; a problem there stops the run. The table then passes through repeated codes, missing
// receipt numbers, wrong characters and finally the status of the codes, so the status is asked
// only for rows that survived the earlier steps. Each step writes its result to the memo mmWB,
// which is saved as the protocol at the end. What remains in the grid is the input of the
// withdrawal, whose button is enabled only if something is left.
bool MarketplaceRun::CheckBeforeCheck()
{
    const CheckStart start = CheckMarketplaceStart(m.Inn(), TokenOk);
    if (start.problem) {
        // The participant's INN field, found by name as the problem's focus finds it.
        if (start.paint)
            PaintRequired(m.Window()->findChild<QWidget *>(QStringLiteral("INN_CZ")), true);
        ShowFormProblem(m.Window(), start.problem);
        return false;
    }
    m_places.ChangeYUL_FL();
    m_places.LoadPlacesFromIni();

    WithdrawalFace *page = &m_receipt;
    if (!GroupRulesOf(ProductGroup).salePlaceNeeded)
        return true;
    // A non-null result is a problem, so the place is fetched only when the one on the page does
    // not pass.
    if (CheckMarketplacePlace(ProductGroup, page->acbFiasReceipt->currentText()))
        m_places.bbMyModClick();
    // A place stored for the marketplace wins, but nothing stored must not empty the place
    // just fetched from the national system.
    QComboBox *const fields[] = {page->acbFiasReceipt, page->acbAdresReceipt, page->acbKppReceipt};
    // Kept in the order of `fields`, so that index i below means the same box in both.
    QStringList fetched;
    for (const QComboBox *box : fields)
        fetched << box->currentText();
    m_places.LoadPlacesFromIni();
    // With "A" fetched, a stored "B" stays, while a stored blank or a text of spaces gives way to
    // "A". Boxes that are not editable are left alone.
    for (int i = 0; i < 3; ++i)
        if (fields[i]->isEditable() && fields[i]->currentText().trimmed().isEmpty())
            fields[i]->setEditText(fetched.at(i));
    // The place is judged again after the fetch and the reload. ShowFormProblem returns true when
    // there was a problem to show, hence the negation.
    return !ShowFormProblem(m.Window(), CheckMarketplacePlace(ProductGroup, page->acbFiasReceipt->currentText()));
}

// Writes through a cursor of its own, so the user's caret and selection in the memo stay put. The
// block is inserted before the text: "A" and "B" added to an empty memo give an empty line, "A",
// "B".
void MarketplaceRun::AddProtocol(const QStringList &lines)
{
    QTextCursor cursor(m_receipt.mmWB->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString &line : lines) {
        cursor.insertBlock();
        cursor.insertText(line);
    }
}

// The text is taken before the closing line is appended, so the file itself does not say where it
// was saved. An empty path means that writing failed.
void MarketplaceRun::SaveCheckProtocol(bool wildberries)
{
    const QString text = m_receipt.mmWB->toPlainText();
    const QString path = WriteFreeFile(ProgramFile(ProtocolFileName(wildberries, Now())),
                                       ProtocolFileBytes(text.split(QLatin1Char('\n'))));
    m_receipt.mmWB->appendPlainText(path.isEmpty() ? QStringLiteral("Протокол проверки сохранить не удалось")
                                                   : QStringLiteral("Протокол проверки успешно сохранен в файл ")
                                                         + QDir::toNativeSeparators(path));
}

// Once the header is written, both ways out save the protocol; a failed precondition returns
// earlier, with no file written.
void MarketplaceRun::sbCheckWBClick()
{
    WithdrawalFace *page = &m_receipt;
    StringGrid *grid = m.Codes().Grid();
    page->mmWB->clear();
    if (!CheckBeforeCheck())
        return;
    const bool wildberries = TableMode == QLatin1String("WB");

    // The emptied memo holds one empty line already: the protocol's first.
    AddProtocol(ProtocolHeader(wildberries, m.Codes().StatusPanel(1)->text(), grid->RowCount()).mid(1));

    AddProtocol({QStringLiteral("Проверка дублей в таблице...")});
    int repeats = 0;
    // Lists each repeated code in the memo.
    m.Codes().SortKode(grid, marketplace::kCodeColumn, false, repeats);
    AddProtocol(DuplicateResult(repeats));
    m.ControlsChanged();
    ProcessEventsWithoutInput();

    AddProtocol({QStringLiteral("Проверка заполнения номера кассового чека...")});
    // From here on the count is carried by subtraction: 10 rows with 3 dropped for want of a
    // receipt leave 7. It must be lowered at each step that drops rows, since it decides whether
    // the status is asked at all.
    int rows = grid->RowCount();
    QStringList dropped;
    grid->EditTable([&dropped](StringTable &table) { dropped = DropRowsWithoutReceipt(table); });
    rows -= int(dropped.size());
    AddProtocol(ReceiptResult(dropped));
    m.ControlsChanged();
    ProcessEventsWithoutInput();

    if (rows <= 0) {
        m.Codes().Clear();
        page->pDopKKT->hide();
        page->pFiasAdr->hide();
        page->sbVivodWB->setEnabled(false);
        AddProtocol({QStringLiteral("Кодов для вывода не найдено!!!"), QString()});
        SaveCheckProtocol(wildberries);
        return;
    }

    AddProtocol({QStringLiteral("Проверка кодов на наличие кириллицы...")});
    QString marked;
    m.Codes().CheckCodeChars(marked);
    // CheckCodeChars reports the rows as a text list of numbers; RowsOfNumberList turns it into
    // rows to drop.
    if (!marked.isEmpty()) {
        QStringList codes;
        grid->EditTable([&](StringTable &table) { codes = DropRows(table, RowsOfNumberList(marked)); });
        rows -= int(codes.size());
        AddProtocol(CharsResult(codes));
        m.ControlsChanged();
        ProcessEventsWithoutInput();
    }

    AddProtocol({QStringLiteral("Проверка статуса кодов...")});
    // Without a code left there is nothing to ask about.
    if (rows > 0)
        m.Codes().btnCheckClick();
    // With no rows left the lists are empty and the remaining steps still run, so the protocol
    // gets its closing sections and the page is reset below.
    const ResultLists lists = rows > 0 ? SortIntoLists(grid->Table(), m.Inn()) : ResultLists{};
    AddProtocol(StatusResult(grid->Table(), lists));

    // The lists hold row numbers of the uncut table, so the codes must be collected before
    // KeepRows shortens it.
    const QStringList toWithdraw = CodesOf(grid->Table(), lists.toWithdraw);
    grid->EditTable([&lists](StringTable &table) {
        KeepRows(table, lists.toWithdraw);
        // The kept rows now stand together from 0: former rows 2, 5 and 6 are numbered 1, 2, 3.
        for (int row = 0; row < int(lists.toWithdraw.size()); ++row)
            table.SetCells(0, row, QString::number(row + 1));
    });
    AddProtocol(WithdrawResult(toWithdraw));

    m.ControlsChanged();
    ShowColumns({QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"), QString(), QStringLiteral("Статус"),
                 QString(), QStringLiteral("№ чека"), QStringLiteral("Дата чека"), QStringLiteral("№ ККТ"),
                 QStringLiteral("Цена"), QStringLiteral("Операция"), QStringLiteral("ИНН"),
                 QStringLiteral("Наименование")});
    m.Codes().CorrektColumn();

    if (!toWithdraw.isEmpty()) {
        page->sbVivodWB->setEnabled(true);
    } else {
        m.Codes().Clear();
        page->pDopKKT->hide();
        page->pFiasAdr->hide();
        page->sbVivodWB->setEnabled(false);
    }
    // The table is now cut to its result, so a second check needs a new load, which enables the
    // button again.
    page->sbCheckWB->setEnabled(false);
    SaveCheckProtocol(wildberries);
}
