// GTINs for the card editor and the card table: one generated, the available ones, and the
// missing ones of the table before it is sent.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Gets GTINs from the catalogue for the editor's GTIN box and for the card table, using
// ProducerApiKey and the descriptor's call settings in each request. The two button handlers start
// alike: the card's id is cleared, a kind without a GTIN can end the run, and one request follows.
// A reply is judged in a fixed order: status, readability, wrong GTINs, then an empty list, so
// each message fits the first thing that failed. The table is filled either from the list of
// available GTINs or, before a send, by batches of generated ones, where a false result stops the
// send.
constexpr int kGtinColumnWidth = 90;
// Applies only when the descriptor gives no pause above 0 in its sending part and its table check
// isn't used.
constexpr int kBatchPauseMs = 5000;

// "techgtin" of the participant: whether the catalogue refused to generate GTINs.
void RecordTechGtin(const CardForm &form, bool refused)
{
    // A group whose descriptor has no such key keeps no mark, so the settings file isn't opened at
    // all.
    const nk::CardSettingKey *key = nk::FindSettingKey(form.Descriptor(), nk::kTechGtinKey);
    if (!key)
        return;
    TIniFile ini(SettingsFileName());
    nk::WriteCardSetting(ini, *key, form.SettingsPlace(), refused ? QStringLiteral("1") : QStringLiteral("0"));
}

// A new source of the GTIN makes the editor's card a new one: its catalogue id goes, and
// the GTIN box, enabled, is returned.
QComboBox *NewGtinSource(CardForm &form)
{
    // The id goes before any request is made, so it stays cleared even when the catalogue then
    // gives nothing.
    if (auto *goodId = qobject_cast<QLineEdit *>(form.FieldByRole(nk::FieldRole::GoodId)))
        goodId->clear();
    auto *box = qobject_cast<QComboBox *>(form.FieldByRole(nk::FieldRole::Gtin));
    if (box)
        box->setEnabled(true);
    return box;
}

QString StatusText(const CardForm &form, int status)
{
    return nk::NkHttpStatusText(status, form.Descriptor().status0Text);
}

} // namespace

// Looks the buttons up among the controls made from the descriptor, so those must exist first; a
// button the group doesn't have gives nullptr and is skipped.
void CardForm::ConnectGtins()
{
    if (auto *generate = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("sbGenerateGTIN"))))
        connect(generate, &QPushButton::clicked, this, &CardForm::sbGenerateGTINClick);
    if (auto *available = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("sbMyGtin"))))
        connect(available, &QPushButton::clicked, this, &CardForm::sbMyGtinClick);
}

void CardForm::sbGenerateGTINClick()
{
    QComboBox *box = NewGtinSource(*this);
    if (!box)
        return;
    const nk::GtinTexts &texts = m_d.gtinTexts;
    // Only some groups ask for this check. A kind that carries no GTIN leaves the box empty and
    // disabled and sends nothing; with no kind box or nothing chosen the index is -1 and the
    // request goes out.
    if (texts.generateNeedsGtinKind) {
        const nk::CardKindRules &kinds = m_d.cardKindRules;
        const auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
        const int index = kind ? kind->currentIndex() : -1;
        if (index >= 0 && index < kinds.kinds.size() && !kinds.kinds.at(index).gtin) {
            box->setEditText(QString());
            box->setEnabled(false);
            return;
        }
    }
    WebReply reply;
    {
        HourglassScope busy;
        reply = GenerateGtin(1, ProducerApiKey, m_d.calls);
    }
    // With no text of its own for a lost connection, status 0 falls through to the next check and
    // is reported there with its number.
    if (reply.status == 0 && !texts.generateNoConnection.isEmpty()) {
        ShowMessage(texts.generateNoConnection);
        return;
    }
    if (reply.status != 200) {
        ShowMessage(texts.generateStatus.arg(reply.status) + StatusText(*this, reply.status));
        return;
    }
    const NkDrafts drafts = NkReadDrafts(reply.text);
    // A reply that doesn't read refuses nothing: the kind and the participant's mark stay.
    if (!drafts.read) {
        ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::NewGtins));
        return;
    }
    // Wrong GTINs are no refusal: the kind stays.
    if (!drafts.wrong.isEmpty())
        ShowMessage(nk::WrongReplyGtinsText(drafts.wrong));
    // A reply can hold good GTINs beside wrong ones: after the message about the wrong ones, the
    // good ones still fill the box and count as a success.
    if (!drafts.gtins.isEmpty()) {
        ReplaceEntries(box, drafts.gtins);
        RecordTechGtin(*this, false);
        return;
    }
    if (!drafts.wrong.isEmpty())
        return;
    // Reached only when the reply was read and held neither good nor wrong GTINs, which is what
    // counts as a refusal.
    ShowMessage(texts.refusalBefore + drafts.error + texts.refusalAfter);
    auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
    // Stays -1 when the group names no kind for a refusal or the box lacks that entry; the chosen
    // kind is then left alone, but the refusal is still recorded.
    const int technical = kind && !texts.refusalKind.isEmpty() ? kind->findText(texts.refusalKind) : -1;
    if (technical >= 0) {
        kind->setCurrentIndex(technical);
        cbTovarGtinSelect();
    }
    RecordTechGtin(*this, true);
}

// Unlike generating, this checks the kind in every group, and it hands the list on to the card
// table as well as to the box.
void CardForm::sbMyGtinClick()
{
    QComboBox *box = NewGtinSource(*this);
    if (!box)
        return;
    const nk::CardKindRules &kinds = m_d.cardKindRules;
    if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind))) {
        const int index = kind->currentIndex();
        if (index >= 0 && index < kinds.kinds.size() && !kinds.kinds.at(index).gtin) {
            box->setEditText(QString());
            box->setEnabled(false);
            return;
        }
    }
    WebReply reply;
    {
        HourglassScope busy;
        reply = NkGetAvailableGtins(ProducerApiKey, m_d.calls);
    }
    const nk::GtinTexts &texts = m_d.gtinTexts;
    if (reply.status == 0) {
        ShowMessage(texts.availableNoConnection);
        return;
    }
    if (reply.status != 200) {
        ShowMessage(texts.availableStatus.arg(reply.status) + StatusText(*this, reply.status));
        return;
    }
    const NkDrafts drafts = NkReadDrafts(reply.text);
    // A reply that doesn't read is no "none": neither the box nor the table takes anything.
    if (!drafts.read) {
        ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::AvailableGtins));
        return;
    }
    if (!drafts.wrong.isEmpty())
        ShowMessage(nk::WrongReplyGtinsText(drafts.wrong));
    else if (drafts.gtins.isEmpty() && !texts.availableNone.isEmpty())
        ShowMessage(texts.availableNone);
    // An empty list doesn't end the run: the box keeps the entries it had, and those are offered
    // to the table below.
    if (!drafts.gtins.isEmpty()) {
        ReplaceEntries(box, drafts.gtins);
        if (auto *frame = qobject_cast<QGroupBox *>(FieldByName(QString::fromLatin1(kinds.frame))))
            if (!kinds.kinds.isEmpty())
                frame->setTitle(kinds.kinds.first().caption);
    }

    // The table's rows without a GTIN take the list's entries that no row holds yet.
    const bool sets = CardTableMode == QLatin1String("NABOR");
    // In any other mode, such as "AL", the table takes nothing and the run ends with the box
    // filled.
    if (!sets && CardTableMode != QLatin1String("TK"))
        return;
    const nk::GtinColumns columns = sets ? nk::SetGtinColumns(m_d) : nk::CardGtinColumns(m_d);
    const QStringList entries = EntriesOf(box);
    QStringList left = nk::GtinsNotInTable(entries, sgNK->Table(), columns);
    // WriteGtins returns how many it used from the front, and mid drops that many: with five GTINs
    // and two rows lacking one, two are written and the last three stay in the list.
    sgNK->EditTable([&](StringTable &table) { left = left.mid(nk::WriteGtins(table, columns, left)); });
    if (!sets && columns.gtin >= 0)
        sgNK->SetColWidths(columns.gtin, kGtinColumnWidth);
    // Equal lists mean no entry was written or already stood in the table, so the box needs no
    // change.
    if (left == entries)
        return;
    // The box keeps what it shows unless that GTIN went to the table or stood there.
    const QString shown = box->currentText();
    // The shown text is read before the entries are replaced. With entries A, B, C and A written
    // to the table, a shown A is not put back, while a shown B or a typed text outside the list
    // is.
    ReplaceEntries(box, left);
    if (!entries.contains(shown) || left.contains(shown))
        box->setEditText(shown);
}

bool CardForm::FillMissingGtins()
{
    const nk::GtinColumns columns = nk::CardGtinColumns(m_d);
    const int missing = int(nk::RowsWithoutGtin(sgNK->Table(), columns).size());
    if (missing > 0) {
        // Any answer but OK stops the send before a GTIN is requested.
        if (CurrentDialogs().AskDialog(
                QStringLiteral("Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для "
                               "отсутствующих %1?")
                    .arg(missing),
                MsgDlgType::Warning, mbOK | mbCancel)
            != mrOk)
            return false;
        // The descriptor's batch size counts only when its table check is used, and is raised to
        // at least 1: a size of 0 with three rows missing makes three requests of one.
        const QList<int> batches =
            nk::GtinBatches(missing, m_d.tableCheck.used ? qMax(1, m_d.tableCheck.gtinBatch) : 100);
        for (int i = 0; i < batches.size(); ++i) {
            // No wait comes before the first batch. A table check in use sets the pause even when
            // its value is 0.
            if (i > 0) // the catalogue's pace
                Wait(m_d.sending.gtinBatchPauseMs > 0 ? m_d.sending.gtinBatchPauseMs
                     : m_d.tableCheck.used            ? m_d.tableCheck.batchPauseMs
                                                      : kBatchPauseMs);
            QCoreApplication::processEvents();
            WebReply reply;
            {
                HourglassScope busy;
                reply = GenerateGtin(batches.at(i), ProducerApiKey, m_d.calls);
            }
            // Failing here keeps the GTINs that earlier batches wrote. If 250 were missing and the
            // second request fails after 100 were written, the next run counts 150.
            if (reply.status == 0) {
                ShowMessage(QStringLiteral("Сервер Национального каталога не отвечает или отсутствует интернет"));
                return false;
            }
            if (reply.status != 200) {
                const QString fail = m_d.sending.gtinFail.isEmpty()
                                         ? QStringLiteral("Ошибка (%1) при генерации GTIN. Описание: ")
                                         : m_d.sending.gtinFail;
                ShowMessage(fail.arg(reply.status) + StatusText(*this, reply.status));
                return false;
            }
            const NkDrafts drafts = NkReadDrafts(reply.text);
            if (!drafts.read) {
                ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::NewGtins));
                return false;
            }
            // The whole reply is dropped, its good GTINs included, unlike in the button handlers.
            if (!drafts.wrong.isEmpty()) {
                // Cards are not sent with some of their GTINs missing.
                ShowMessage(nk::WrongReplyGtinsText(drafts.wrong));
                return false;
            }
            if (drafts.gtins.isEmpty()) {
                ShowMessage(drafts.error
                            + QStringLiteral("\r\nВы можете создавать технические карточки для перемаркировки"));
                return false;
            }
            // What is left of the drafts when no row lacks a GTIN any more is dropped.
            sgNK->EditTable([&](StringTable &table) { nk::WriteGtins(table, columns, drafts.gtins); });
        }
        // The catalogue may hand out fewer than asked: those rows can't be sent.
        const int still = int(nk::RowsWithoutGtin(sgNK->Table(), columns).size());
        // If 100 were asked for and 98 came, two rows are still blank: the 98 stay in the table,
        // and the send is refused.
        if (still > 0) {
            CurrentDialogs().AskDialog(
                QStringLiteral("Национальный каталог выдал меньше ГТИН, чем запрошено. Строк без ГТИН "
                               "осталось: %1\r\nКарточки не отправлены. Попробуйте снова")
                    .arg(still),
                MsgDlgType::Error, mbOK);
            return false;
        }
    }
    // Also reached when nothing was missing; -1 means the descriptor has no GTIN column to fit.
    if (columns.gtin >= 0)
        sgNK->SetColWidths(columns.gtin, kGtinColumnWidth);
    return true;
}
