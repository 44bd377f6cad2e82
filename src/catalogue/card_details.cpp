// "РЕКВИЗИТЫ": the listed cards' full details into card rows, and the participant's GTIN
// base file that the national-system window and the label fields read.
#include "catalogue/card_form.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "connection/gtin_list.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/catalogue_request.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

// The base file's lines of the table's card rows merged into the participant's file; the
// error text, empty when written (or when there is no participant or no base file).
QString WriteGtinBase(const nk::CardDescriptor &d, const StringTable &table, const QString &inn,
                      const QString &mainCaption)
{
    const QStringList lines = nk::BaseLines(d, table, inn);
    if (inn.trimmed().isEmpty() || lines.isEmpty())
        return QString();
    const QString caption = d.gtinBaseByMainCaption ? mainCaption : d.caption;
    return nk::SaveGtinBaseLines(d.gtinBase, GtinFileName(caption, d.fileTag, inn, QStringLiteral(".txt")), lines);
}

QString BatchFailedText(int batch, int batches, const QStringList &gtins, const QString &why, int written)
{
    return QStringLiteral("Реквизиты карточек получены не полностью: пакет %1 из %2 (GTIN %3 - %4) не получен.")
               .arg(batch)
               .arg(batches)
               .arg(gtins.value(0), gtins.value(gtins.size() - 1))
           + QLatin1String(kCrLf) + why + QLatin1String(kCrLf)
           + QStringLiteral("Карточек записано в базу GTIN: %1").arg(written);
}

} // namespace

void CardForm::sbRekClick()
{
    if (CardTableMode != QLatin1String("AL") || sgNK->RowCount() < 2)
        return;
    const int n = std::clamp(udKolGs->value(), 1, 25);
    const int rows = sgNK->RowCount() - 1;
    const QList<QStringList> batches = nk::DetailBatches(sgNK->Table(), n);
    // The details land in a copy: the table changes only once every batch came.
    StringTable table(m_d.tableWidth, sgNK->RowCount());
    for (int r = 0; r < sgNK->RowCount(); ++r)
        table.SetRows(r, sgNK->Rows(r));
    nk::ListedRows listed(m_d, table);
    pb1->setRange(1, n < rows ? rows / n : 2);
    pb1->setValue(1);
    pb1->show();
    pStatNK->hide();
    int failed = -1;
    QString why;
    const nk::CardRowRules &rules = m_d.cardRow;
    const bool goesOn = !rules.batchNotReceived.isEmpty() || !rules.batchUnreadable.isEmpty();
    {
        HourglassScope busy;
        for (int i = 0; i < batches.size() && failed < 0; ++i) {
            if (batches[i].size() == n)
                pb1->setValue(pb1->value() + 1);
            QCoreApplication::processEvents();
            const WebReply reply = NkGetCards(batches[i], false, m_d.calls);
            const NkCards cards = reply.status == 200 ? NkReadCards(reply.text) : NkCards{};
            if (goesOn) {
                // Its rows keep what the list gave them; the next batch is asked all the same.
                if (reply.status == 0 || reply.text.isEmpty())
                    ShowMessage(rules.batchNotReceived);
                else if (!cards.read || cards.cards.isEmpty())
                    ShowMessage(rules.batchUnreadable);
                else
                    listed.Convert(cards.cards, table);
                continue;
            }
            if (reply.status != 200) {
                why = QStringLiteral("Ошибка (%1) ").arg(reply.status)
                      + nk::NkHttpStatusText(reply.status, m_d.status0Text);
                failed = i;
            } else if (!cards.read) {
                why = nk::NkUnreadableReplyText(reply.status, NkCall::OwnCards);
                failed = i;
            } else {
                listed.Convert(cards.cards, table);
            }
        }
    }
    if (m_d.cardRow.cellsOnOneLine)
        nk::CellsOnOneLine(table);
    pb1->reset();
    pb1->hide();
    const QString inn = m_context ? m_context->Inn() : QString();
    if (failed >= 0) {
        // What came before the failed batch is kept in the base file; the table stays as listed,
        // so "РЕКВИЗИТЫ" can be asked again.
        const QString error = WriteGtinBase(m_d, table, inn, m_context ? m_context->GroupCaption() : QString());
        pStatNK->show();
        ShowMessage(BatchFailedText(failed + 1, int(batches.size()), batches[failed], why,
                                    error.isEmpty() ? int(nk::BaseLines(m_d, table, inn).size()) : 0));
        if (!error.isEmpty())
            ShowMessage(error);
        return;
    }
    sgNK->SetFixedCols(0);
    sgNK->SetTable(std::move(table));
    sgNK->SetColWidths(1, 400);
    sbRek->hide();
    AutoSizeCardTable(1);
    TitleSgNKByRow();
    AutoSizeCardTable(0);
    CardTableMode = QStringLiteral("TK");
    if (const QString error = SaveGtinBase(); !error.isEmpty())
        ShowMessage(error);
    if (sgNK->Row() != 1)
        sgNK->SetRow(1); // acts as a click on it
    else
        LoadRowIntoEditor(1);
}

QString CardForm::SaveGtinBase()
{
    return WriteGtinBase(m_d, sgNK->Table(), m_context ? m_context->Inn() : QString(),
                         m_context ? m_context->GroupCaption() : QString());
}
