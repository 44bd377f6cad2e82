// The card table's group tools: a client's order sheet turned into card rows, and the own
// cards' GTINs written into the rows of the same name.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/core/own_card_rules.h"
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

// The reference's node texts in tree order, from the second node on.
QStringList ReferenceNodes(const CardForm &form)
{
    // Stays empty when the form has no reference.
    QStringList nodes;
    const DescriptionForm *reference = nk::DescriptionFormOf(&form);
    if (!reference)
        return nodes;
    // Each node comes before its children, as in a fully opened tree. The named std::function lets
    // the lambda call itself.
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
    // Boxes are known by object name, not caption; a form without the group yields an empty set.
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
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the earlier
    // file whole.
    QSaveFile out(ProgramFile(file.name));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        out.commit();
}

// An order sheet's messages in order: errors in an error box, the rest as plain messages.
void ShowOrderSheetMessages(const QList<nk::OrderSheetMessage> &messages)
{
    for (const nk::OrderSheetMessage &message : messages) {
        if (message.error)
            CurrentDialogs().AskDialog(message.text, MsgDlgType::Error, mbOK);
        else
            ShowMessage(message.text);
    }
}

} // namespace

void CardForm::BuildGroupTools()
{
    auto *line = qobject_cast<QBoxLayout *>(sbRek->parentWidget()->layout());
    // Tools follow sbRek in the order of the descriptor: with sbRek at 3, they go to 4, 5 and so
    // on. sbRek must already sit in a box layout.
    int at = line->indexOf(sbRek) + 1;
    for (const nk::GroupTool &tool : m_d.tools) {
        QToolButton *button = ui::Tool(tool.button, tool.caption, sbRek->parentWidget(), tool.hint);
        line->insertWidget(at++, button);
        // One button for each tool, in the same order: FillGtinByName finds a tool's button by its
        // index.
        GroupTools << button;
        switch (tool.kind) {
        case nk::GroupToolKind::OrderSheet:
            connect(button, &QToolButton::clicked, this, &CardForm::OrderSheetClick);
            break;
        case nk::GroupToolKind::GtinsByName:
            connect(button, &QToolButton::clicked, this, &CardForm::GtinsByNameClick);
            break;
        case nk::GroupToolKind::OrderRework:
            connect(button, &QToolButton::clicked, this, &CardForm::OrderReworkClick);
            break;
        case nk::GroupToolKind::Hook:
            // The lambda keeps a reference into m_d.tools, so that list must stay as it is while
            // the button can be clicked.
            connect(button, &QToolButton::clicked, this, [this, &tool] { GroupToolClick(tool); });
            break;
        }
    }
}

// Gathers the form's lists first, lets RunOrderSheet change the table in a single edit, then
// carries out what the run reports: files, messages, refitting.
void CardForm::OrderSheetClick()
{
    if (CardTableMode != QLatin1String("TK") || sgNK->RowCount() < 2)
        return;
    const nk::OrderSheetRules &r = m_d.orderSheet;
    nk::OrderSheetLists lists;
    // The descriptor's own kinds replace KindList as soon as there is at least one.
    lists.kinds = r.allowedKinds.isEmpty() ? KindList : r.allowedKinds;
    lists.countries = EntriesOf(qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Country)));
    lists.standard =
        EntriesOf(qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.standardField)))).value(r.standardEntry);
    lists.tnvedNodes = ReferenceNodes(*this);
    lists.flags = TickedNameFlags(*this);
    nk::OrderSheetRun run;
    // run is filled inside the edit and read after it, so the edit has to be finished before the
    // files and messages are handled.
    sgNK->EditTable([&](StringTable &table) { run = nk::RunOrderSheet(m_d, lists, table); });
    for (const nk::OrderSheetFile &file : run.files)
        WriteUnlistedValues(file);
    ShowOrderSheetMessages(run.messages);
    if (run.refit)
        AutoSizeCardTable(0);
    // An incomplete run has still written its files and shown its messages, but its button stays
    // and the total isn't updated.
    if (!run.complete)
        return;
    // sender() is null when the method is called directly rather than by a click; the first tool
    // button is then hidden instead.
    if (auto *button = qobject_cast<QToolButton *>(sender()))
        button->hide();
    else if (!GroupTools.isEmpty())
        GroupTools.first()->hide();
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
}

// Unlike the order sheet, this doesn't depend on the table's mode and leaves its button visible
// afterwards.
void CardForm::OrderReworkClick()
{
    const nk::OrderReworkRules &r = m_d.orderRework;
    nk::OrderReworkInputs in;
    in.countries = EntriesOf(qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Country)));
    in.standard = ControlText(FieldByName(QString::fromLatin1(r.standardField)));
    // An empty flag name means the form has no such choice and counts as ticked; a named box that
    // can't be found counts as unticked. The name itself must not be null.
    const auto ticked = [this](const char *flag) {
        if (!*flag)
            return true;
        const auto *box = findChild<QCheckBox *>(QString::fromLatin1(flag));
        return box && box->isChecked();
    };
    in.brandInName = ticked(r.brandFlag);
    in.volumeInName = ticked(r.volumeFlag);
    nk::OrderSheetRun run;
    sgNK->EditTable([&](StringTable &table) { run = nk::RunOrderRework(m_d, in, table); });
    ShowOrderSheetMessages(run.messages);
    if (run.refit)
        AutoSizeCardTable(0);
    // The titles' row isn't counted.
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
}

void CardForm::GtinsByNameClick()
{
    FillGtinByName(nk::GtinByNameOf(m_d));
}

void CardForm::GroupToolClick(const nk::GroupTool &tool)
{
    Q_UNUSED(tool);
}

// Titles the column, runs the rules over the table while they fetch the own cards through page,
// then reports and refits. The order matters: messages and settings wait until the table edit is
// over.
void CardForm::FillGtinByName(const nk::GtinByNameRules &rules)
{
    sgNK->EditTable([&](StringTable &table) { nk::TitleGtinByName(rules, table); });
    // Lets the new title be painted before the requests keep the thread busy.
    QCoreApplication::processEvents();
    nk::GtinByNameRun run;
    {
        // The inner block ends the hourglass before any message is shown; run is declared outside
        // it because it is read afterwards.
        HourglassScope busy;
        const nk::ListRange range = nk::ListRangeOf(m_d.ownCards, dtpStartGS->date(), dtpStartTime->time(),
                                                    dtpStopGS->date(), dtpStopTime->time());
        const QString status = nk::GoodStatusOf(cbStatusNK->currentText());
        // Binds the period, status and key, so the rules choose nothing but the offset. It
        // captures range and status by reference and so must not be kept beyond this block.
        const auto page = [&](int offset) {
            return GetProductList(offset, range.from, range.to, status, ProducerApiKey, m_d.calls);
        };
        sgNK->EditTable([&](StringTable &table) {
            run = nk::RunGtinsByName(rules, cbStatusNK->currentText(), m_d.status0Text, page, table);
        });
    }
    for (const QString &message : run.messages)
        ShowMessage(message);
    if (run.openSettings)
        sbSettingsGSClick();
    QCoreApplication::processEvents();
    AutoSizeCardTable(0);
    if (rules.hidesOrderSheet)
        for (int i = 0; i < m_d.tools.size() && i < GroupTools.size(); ++i)
            if (m_d.tools[i].kind == nk::GroupToolKind::OrderSheet)
                GroupTools[i]->hide();
}
