/*
 * Fills the permit table from the catalogue's cards, with every request and message going through
 * the caller's hooks. FillRdFromCatalogue gathers the distinct GTINs and passes them to
 * FetchRdBatches, which cuts them into batches for AskBatch; a good reply goes on to
 * FillRdFromCards, which finds each card's row by GTIN and writes into it. GTINs left without a
 * document after that pass are asked again one at a time. The table is the one state the steps
 * share: the second pass is chosen from what the first wrote, so the order of the passes matters.
 */
#include "catalogue/core/permit_fill.h"

#include "catalogue/core/catalogue_cards.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/permit_table.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"

#include <algorithm>

namespace {

constexpr int kMaxBatch = 25;

// The GTIN of a card: its first identifier when that is a "gtin", 14 digits with zeros.
QString CardGtin(const nlohmann::json &card)
{
    // Just the first identifier is examined: a card that lists its gtin second gives an empty text
    // here and is passed over by FillRdFromCards.
    const nlohmann::json ids = ArrayOrEmpty(card, "identified_by");
    if (ids.empty() || MemberText(ids[0], "type") != QLatin1String("gtin"))
        return QString();
    // A 13-digit "4601234567890" becomes "04601234567890", the 14-character form the table's GTIN
    // column holds; without the zeros the row would not be found.
    return MemberText(ids[0], "value").rightJustified(14, QLatin1Char('0'));
}

// Starts at row 1 because row 0 holds the titles. With duplicate GTINs the first row wins and the
// others stay unwritten.
int RowOfGtin(const StringTable &rd, const QString &gtin)
{
    for (int r = 1; r < rd.RowCount(); ++r)
        if (rd.Cells(rd::kGtin, r) == gtin)
            return r;
    return -1;
}

void WriteAttr(StringTable &rd, int row, const nlohmann::json &attr)
{
    static const std::pair<int, const char *> kKinds[] = {
        {23765, "Свидетельство о гос. регистрации"},
        {23561, "Сертификат соответствия"},
        {23557, "Декларация о соответствии"},
    };
    // An attr_id that isn't a number ends the work here, so it can't be taken for an id of 0.
    bool isNumber = false;
    const int id = MemberText(attr, "attr_id").toInt(&isNumber);
    if (!isNumber)
        return;
    const QString value = MemberText(attr, "attr_value");
    for (const auto &[kindId, kind] : kKinds)
        if (id == kindId) {
            // These three kinds carry number and date in one value, split here. All three cells
            // are written together, so a later document replaces an earlier one whole.
            const PermitValue permit = SplitPermitValue(value);
            rd.SetCells(rd::kKind, row, QString::fromUtf8(kind));
            rd.SetCells(rd::kNumber, row, permit.number);
            rd.SetCells(rd::kDate, row, permit.date);
            return;
        }
    // A refusal letter's value goes into the number undivided. The date is emptied so that the
    // date of a document written earlier doesn't stay beside it.
    if (id == 23300) {
        rd.SetCells(rd::kKind, row, QStringLiteral("Отказное письмо"));
        rd.SetCells(rd::kNumber, row, value);
        rd.SetCells(rd::kDate, row, QString());
    } else if (id == 13933) {
        // Touches its own column alone, so its place among the attributes doesn't matter.
        rd.SetCells(rd::kTnVed, row, value);
    }
}

// One batch: asked, refused or written. A refusal of the last batch only tells.
RdFetch AskBatch(StringTable &rd, const QStringList &batch, bool last, const RdFillHooks &hooks)
{
    // Stepped once per batch, before the request, so a repeat for public cards doesn't move the
    // bar twice.
    hooks.step();
    NkCardsReply reply = hooks.request(batch, false);
    // Status 0 means no reply at all, and asking for public cards would not help; any other
    // refusal gets one more try.
    if (reply.status != 200 && reply.status != 0)
        reply = hooks.request(batch, true);
    if (reply.status != 200) {
        hooks.pending();
        const QString text = RdRequestErrorText(reply);
        // With nothing left to ask there is no question to put. Stopped also makes
        // FillRdFromCatalogue skip the one-by-one pass.
        if (last) {
            hooks.error(text, false);
            return RdFetch::Stopped;
        }
        // "Yes" gives Done although this batch wrote nothing: its rows stay unfilled, and Unfilled
        // picks them up for the second pass.
        return hooks.error(text + kCrLf + QStringLiteral("Продолжить заполнение?"), true) ? RdFetch::Done
                                                                                          : RdFetch::Stopped;
    }
    if (FillRdFromCards(rd, reply.text) == CardsReplyRead::Unreadable) {
        hooks.error(QStringLiteral("ОШИБКА!") + kCrLf
                        + QStringLiteral("Ответ национального каталога не удалось прочитать. Разрешительные "
                                         "документы из карточек не заполнены"),
                    false);
        return RdFetch::Unreadable;
    }
    hooks.pending();
    return RdFetch::Done;
}

// The GTINs to retry alone: those whose rows have neither a document kind nor a ready mark.
QStringList Unfilled(const StringTable &rd, const QStringList &gtins)
{
    QStringList left;
    for (const QString &gtin : gtins) {
        bool filled = false;
        // One filled row is enough for a GTIN. A card that brought just a name or a TN VED leaves
        // both cells empty, so its GTIN is asked again.
        for (int r = 1; r < rd.RowCount() && !filled; ++r)
            filled = rd.Cells(rd::kGtin, r) == gtin
                     && !(rd.Cells(rd::kKind, r).isEmpty() && rd.Cells(rd::kReady, r).isEmpty());
        if (!filled)
            left << gtin;
    }
    return left;
}

} // namespace

CardsReplyRead FillRdFromCards(StringTable &rd, const QString &reply)
{
    if (reply.isEmpty())
        return CardsReplyRead::Read;
    const nlohmann::json parsed = ParseReply(reply);
    if (!parsed.is_object())
        return CardsReplyRead::Unreadable;
    const auto result = parsed.find("result");
    // "{}" counts as no cards, while an object with other members but no `result`, such as an
    // error, is unreadable.
    if (result == parsed.end())
        return parsed.empty() ? CardsReplyRead::Read : CardsReplyRead::Unreadable;
    if (!result->is_array())
        return CardsReplyRead::Unreadable;
    // Widened before any write, as the name goes into the last of the columns used here.
    if (rd.ColCount() <= rd::kName)
        rd.SetColCount(rd::kColumns);
    for (const nlohmann::json &card : *result) {
        if (!card.is_object())
            continue;
        const QString gtin = CardGtin(card);
        // Cards are matched by GTIN, not by position, so the reply's order is free and a card
        // nobody asked for is skipped.
        const int row = gtin.isEmpty() ? -1 : RowOfGtin(rd, gtin);
        if (row < 0)
            continue;
        rd.SetCells(rd::kName, row, MemberText(card, "good_name"));
        for (const nlohmann::json &attr : ArrayOrEmpty(card, "good_attrs"))
            WriteAttr(rd, row, attr);
    }
    return CardsReplyRead::Read;
}

QString RdRequestErrorText(const NkCardsReply &reply)
{
    // Without a reply there is no catalogue message to quote, so this case has its own text.
    if (reply.status == 0)
        return QStringLiteral("ОШИБКА!") + kCrLf
               + QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
    const QString errors = NkErrorsText(reply.text);
    return QStringLiteral("ОШИБКА (") + QString::number(reply.status) + QStringLiteral(")!") + kCrLf
           + (errors.isEmpty() ? QStringLiteral("Не удалось получить реквизиты по ГТИН из каталога") : errors);
}

// Full batches are sent inside the loop and the remainder after it, marked as last. With 60 GTINs
// and a size of 25 the requests hold 25, 25 and 10. The first result other than Done ends the run,
// and rows already written stay.
RdFetch FetchRdBatches(StringTable &rd, const QStringList &gtins, int batchSize, const RdFillHooks &hooks)
{
    QStringList batch;
    for (const QString &gtin : gtins) {
        batch << gtin;
        if (batch.size() < batchSize)
            continue;
        const RdFetch fetched = AskBatch(rd, batch, false, hooks);
        if (fetched != RdFetch::Done)
            return fetched;
        batch.clear();
    }
    return batch.isEmpty() ? RdFetch::Done : AskBatch(rd, batch, true, hooks);
}

bool FillRdFromCatalogue(StringTable &rd, int batchSize, const RdFillHooks &hooks)
{
    // Keeps the size at 1 or more, which the division for the progress bar below depends on.
    batchSize = std::clamp(batchSize, 1, kMaxBatch);
    QStringList pending;
    for (int r = 1; r < rd.RowCount(); ++r)
        if (!rd.Cells(rd::kGtin, r).isEmpty())
            pending << rd.Cells(rd::kGtin, r);
    // std::unique drops equal neighbours only, so the list must be sorted first.
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    if (pending.isEmpty())
        return true;

    // The division drops the remainder and the 1 makes up for it: 60 GTINs by 25 give 2 + 1 = 3
    // steps.
    hooks.progress(int(pending.size()) / batchSize + 1);
    const RdFetch first = FetchRdBatches(rd, pending, batchSize, hooks);
    // The bar is hidden before any return, so giving up doesn't leave it on screen.
    hooks.progress(0);
    if (first == RdFetch::Unreadable)
        return false;
    // After Stopped the list is emptied: the second pass is skipped, but the titles are still set
    // and the result is true.
    pending = first == RdFetch::Done ? Unfilled(rd, pending) : QStringList();

    if (!pending.isEmpty()) {
        hooks.progress(int(pending.size()));
        RdFetch alone = RdFetch::Done;
        for (const QString &gtin : pending) {
            // A list of one GTIN makes a request of one card, so a GTIN that spoiled its batch no
            // longer holds back the others.
            alone = FetchRdBatches(rd, {gtin}, batchSize, hooks);
            if (alone != RdFetch::Done)
                break;
        }
        hooks.progress(0);
        if (alone == RdFetch::Unreadable)
            return false;
    }

    // Reached after a stopped fill too; a table without GTINs or an unreadable reply returns
    // earlier and gets no titles.
    const QStringList titles = RdTitles();
    for (int c = 0; c < titles.size(); ++c)
        rd.SetCells(c, 0, titles[c]);
    return true;
}

int RdBatchSize(TCustomIniFile &ini, const QString &inn)
{
    if (inn.trimmed().isEmpty())
        return kMaxBatch;
    bool isNumber = false;
    const int n = ini.ReadString(inn.trimmed(), QStringLiteral("CountNK"), QString()).trimmed().toInt(&isNumber);
    // "0" gives 1, "100" gives 25, and "abc" or a missing key gives 25.
    return isNumber ? std::clamp(n, 1, kMaxBatch) : kMaxBatch;
}
