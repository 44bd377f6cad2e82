// The card table's group tools: a client's order sheet turned into card rows, and the own
// cards' GTINs written into the rows of the same name.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/description_form.h"
#include "core/string_table.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "services/catalogue_request.h"
#include "services/json_reply.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSaveFile>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int kToolListPage = 1000;

// The reference's node texts in tree order, from the second node on.
QStringList ReferenceNodes(const CardForm &form)
{
    QStringList nodes;
    const DescriptionForm *reference = nk::DescriptionFormOf(&form);
    if (!reference)
        return nodes;
    std::function<void(const QTreeWidgetItem *)> walk = [&](const QTreeWidgetItem *node) {
        nodes << node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < reference->TreeView1->topLevelItemCount(); ++i)
        walk(reference->TreeView1->topLevelItem(i));
    return nodes.mid(1);
}

// Ticked boxes of the name's composition.
QSet<QString> TickedNameFlags(const CardForm &form)
{
    QSet<QString> flags;
    if (form.gbFullName)
        for (const QCheckBox *box : form.gbFullName->findChildren<QCheckBox *>())
            if (box->isChecked())
                flags.insert(box->objectName());
    return flags;
}

// Beside the program, one value a line; a file that can't be written is left.
void WriteUnlistedValues(const nk::OrderSheetFile &file)
{
    QByteArray bytes;
    for (const QString &line : file.lines)
        bytes += ToCp1251(line) + "\r\n";
    QSaveFile out(ProgramFile(file.name));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        out.commit();
}

} // namespace

void CardForm::BuildGroupTools()
{
    auto *line = qobject_cast<QBoxLayout *>(sbRek->parentWidget()->layout());
    int at = line->indexOf(sbRek) + 1;
    for (const nk::GroupTool &tool : m_d.tools) {
        QToolButton *button = ui::Tool(tool.button, tool.caption, sbRek->parentWidget(), tool.hint);
        line->insertWidget(at++, button);
        GroupTools << button;
        switch (tool.kind) {
        case nk::GroupToolKind::OrderSheet:
            connect(button, &QToolButton::clicked, this, &CardForm::OrderSheetClick);
            break;
        case nk::GroupToolKind::GtinsByName:
            connect(button, &QToolButton::clicked, this, &CardForm::GtinsByNameClick);
            break;
        }
    }
}

void CardForm::OrderSheetClick()
{
    if (CardTableMode != QLatin1String("TK") || sgNK->RowCount() < 2)
        return;
    const nk::OrderSheetRules &r = m_d.orderSheet;
    nk::OrderSheetLists lists;
    lists.kinds = KindList;
    lists.countries = EntriesOf(qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Country)));
    lists.standard =
        EntriesOf(qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.standardField)))).value(r.standardEntry);
    lists.tnvedNodes = ReferenceNodes(*this);
    lists.flags = TickedNameFlags(*this);
    nk::OrderSheetRun run;
    sgNK->EditTable([&](StringTable &table) { run = nk::RunOrderSheet(m_d, lists, table); });
    for (const nk::OrderSheetFile &file : run.files)
        WriteUnlistedValues(file);
    for (const nk::OrderSheetMessage &message : run.messages) {
        if (message.error)
            CurrentDialogs().AskDialog(message.text, MsgDlgType::Error, mbOK);
        else
            ShowMessage(message.text);
    }
    if (run.refit)
        AutoSizeCardTable(0);
    if (!run.complete)
        return;
    if (auto *button = qobject_cast<QToolButton *>(sender()))
        button->hide();
    else if (!GroupTools.isEmpty())
        GroupTools.first()->hide();
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
}

void CardForm::GtinsByNameClick()
{
    const nk::OrderSheetRules &r = m_d.orderSheet;
    if (sgNK->ColCount() <= qMax(r.gtin, r.goodId))
        sgNK->SetColCount(qMax(r.gtin, r.goodId) + 1);
    sgNK->SetCells(r.gtin, 0, r.gtinTitle);
    sgNK->SetCells(r.goodId, 0, r.goodIdTitle);
    QCoreApplication::processEvents();
    {
        HourglassScope busy;
        const QDateTime from(dtpStartGS->date(), dtpStartTime->time());
        const QDateTime to(dtpStopGS->date(), dtpStopTime->time());
        const QString status = nk::GoodStatusOf(cbStatusNK->currentText());
        const QString none = QStringLiteral("У Вас нет черновиков и карточек в статусе: ") + cbStatusNK->currentText();
        auto failed = [&](int code) {
            return QStringLiteral("Ошибка (%1) при запросе карточек. Описание: ").arg(code)
                   + nk::NkHttpStatusText(code, m_d.status0Text);
        };
        // A page's cards into the rows; false when the paging ends.
        auto take = [&](const WebReply &reply) {
            const NkProductListPage page = NkReadProductList(reply.text);
            if (!page.read) {
                ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::ProductList));
                return false;
            }
            if (page.goods.isEmpty()) {
                ShowMessage(none);
                return false;
            }
            sgNK->EditTable([&](StringTable &table) { nk::FillGtinsByName(m_d, page.goods, table); });
            return true;
        };
        const WebReply first = GetProductList(0, from, to, status, ProducerApiKey);
        if (first.status == 200) {
            const int total = NkReadProductList(first.text).total;
            if (take(first)) {
                for (int offset = kToolListPage; offset < total; offset += kToolListPage) {
                    const WebReply page = GetProductList(offset, from, to, status, ProducerApiKey);
                    if (page.status != 200)
                        ShowMessage(failed(page.status));
                    else if (!take(page))
                        break;
                }
            }
        } else if (first.status == 413) {
            ShowMessage(NkErrorsText(first.text) + QStringLiteral("Количество Ваших карточек в Национальном каталоге ")
                        + QString::number(NkReadProductList(first.text).total)
                        + QStringLiteral("\r\nИзмените диапазон дат запроса в настройках и повторите запрос"));
            sbSettingsGSClick();
        } else {
            ShowMessage(failed(first.status));
        }
    }
    QCoreApplication::processEvents();
    AutoSizeCardTable(0);
}
