/*
 * Decides whether an outgoing УПД can be written, and hands the caller one thing at a time: a step
 * to carry out, a refusal, a question, or an empty result when nothing is left. The checks change
 * neither the input nor the progress in it, so the caller runs them again after a step or an
 * accepted question, with the matching flag set. CheckUpdEdo goes from the EDO ids through
 * addresses, seller lookup, goods names and cache writing to the document's own values, where each
 * party and goods row is checked down to its first fault. CheckKizOZnull compares code counts with
 * quantities in the same resumable way, while CheckSigner is a single pass over the signer's
 * fields.
 */
#include "edo/core/upd_checks.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/edo_texts.h"
#include "edo/core/new_upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "edo/core/upd_texts.h"
#include "edo/core/vat_rates.h"

#include <QRegularExpression>
#include <QStringList>

namespace upd {

namespace {

// This text and the next can stand in an EDO id field in place of an id, so a field that is not
// blank may still hold no id.
const QString kOtherOperator = QStringLiteral("УОТ использует другого оператора ЭДО");
const QString kNotRegistered = QStringLiteral("Организация не зарегистрирована");
const QString kModeWB = QStringLiteral("xmlWB");
const QString kModeOZ = QStringLiteral("xmlOZ");
const QString kModeVikupWB = QStringLiteral("vikupWB");
const QString kNoVatWord = QStringLiteral("без НДС");

// The 5.01 format knows the turnover codes 1 to 8 only.
constexpr int kLastTurnoverCode501 = 8;

// Both limits are inclusive and count QString units of the untrimmed cell: an article of 50
// passes, one of 51 is refused.
constexpr int kArticleLength = 50;
constexpr int kGoodsCodeLength = 100;

// A result with an action and no problem: there is nothing to tell the user, and the checks have
// to be run again once the action is done.
UpdCheck Step(CheckAction action)
{
    UpdCheck c;
    c.action = action;
    return c;
}

UpdCheck Stop(const QString &message, const char *control, CheckDialog dialog = CheckDialog::Plain)
{
    UpdCheck c;
    c.problem = FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop};
    c.dialog = dialog;
    return c;
}

// `accepted` points to the progress flag that silences this question. Unless it is set before the
// next run, the same question comes back.
UpdCheck Ask(const QString &message, const char *control, bool CheckProgress::*accepted)
{
    UpdCheck c;
    c.problem = FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Ask};
    c.dialog = CheckDialog::WarningOkCancel;
    c.accepted = accepted;
    return c;
}

// Adds the grid cell to a result that is already built. Row numbers are those of the grid, where
// row 0 holds the titles, so they match the numbers in the messages.
UpdCheck AtCell(UpdCheck c, int row, int column)
{
    c.row = row;
    c.column = column;
    return c;
}

// Expects trimmed text: `$` also matches before a final line feed, which would then count towards
// the length. Without the Unicode option `\d` takes ASCII digits only.
bool AllDigits(const QString &text, int length)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return text.size() == length && digits.match(text).hasMatch();
}

// Tests the shape alone, 10 or 12 digits after trimming; the check digits of the number are not
// verified.
bool InnShape(const QString &inn)
{
    const QString t = inn.trimmed();
    return AllDigits(t, 10) || AllDigits(t, 12);
}

// Looks at the length only, so it means something just for an INN that InnShape has accepted.
bool IsPerson(const CheckParty &p)
{
    return p.inn.trimmed().size() == 12;
}

bool Blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The address goes into the document as one line (ticked, or neither street nor house).
bool AddressAsLine(const CheckParty &p)
{
    // One of the two is enough for an address in parts: with house "5" and no street the result is
    // false, and the region code becomes compulsory.
    return p.addressAsLine || (Blank(p.street) && Blank(p.house));
}

// A region code the document can carry: one or two digits naming a region.
bool KnownRegion(const QString &code)
{
    const QString t = code.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    // The pattern is tested first, so toInt gets one or two digits. "7" and "07" both look up
    // region 7, while "077" fails on its length.
    return digits.match(t).hasMatch() && !edo::NaimRegion(t.toInt()).isEmpty();
}

// The control names are plain Latin text, but `whose` is a Russian word put into the messages and
// has to be read as UTF-8.
struct PartyControls {
    const char *inn;
    const char *name;
    const char *address;
    const char *whose; // "продавца", "покупателя"
};
const PartyControls kSellerControls{"edSellerINN", "edSeller", "edSellerAdres", "продавца"};
const PartyControls kBuyerControls{"edClientINN", "edClient", "edClientAdres", "покупателя"};

// The values of a party the document needs, in the order of the window.
std::optional<UpdCheck> CheckPartyValues(const CheckParty &p, const PartyControls &c, bool seller, bool withAddress)
{
    const QString whose = QString::fromUtf8(c.whose);
    // Comes first because the person test below trusts the length of the INN.
    if (!InnShape(p.inn))
        return Stop(QStringLiteral("ИНН %1 должен состоять из 10 или 12 цифр").arg(whose), c.inn);
    if (IsPerson(p)) {
        if (Blank(p.surname) || Blank(p.firstName))
            return Stop(QStringLiteral("Не указаны фамилия и имя %1 - индивидуального предпринимателя. "
                                       "Заполните их по ИНН")
                            .arg(whose),
                        c.inn);
        // A blank ОГРНИП passes here; only one that is filled in must have 15 digits. The buyer's
        // is not looked at.
        if (seller && !Blank(p.ogrn) && !AllDigits(p.ogrn.trimmed(), 15))
            return Stop(QStringLiteral("ОГРНИП %1 должен состоять из 15 цифр").arg(whose), c.inn);
    }
    // The seller's name stands in the document also when it is a person.
    if ((seller || !IsPerson(p)) && Blank(p.name))
        return Stop(QStringLiteral("Не указано наименование %1").arg(whose), c.name);
    // Marketplace documents leave here, as they need the party's INN and names but not its
    // address.
    if (!withAddress)
        return std::nullopt;
    // An address written as one line needs only some text, whereas an address in parts stands or
    // falls by its region code.
    if (AddressAsLine(p)) {
        if (Blank(p.address))
            return Stop(QStringLiteral("Не указан адрес %1").arg(whose), c.address);
    } else if (!KnownRegion(p.regionCode)) {
        // A code typed but naming no region is told apart from one not given.
        const QString code = p.regionCode.trimmed();
        // An empty code gives the "не указан" wording; a code such as "123" is quoted back in the
        // other one.
        const QString fault = code.isEmpty() ? QStringLiteral("В адресе %1 не указан код региона").arg(whose)
                                             : QStringLiteral("В адресе %1 неверный код региона: %2").arg(whose, code);
        return Stop(fault
                        + QStringLiteral(". Заполните адрес по ИНН или отметьте \"Адрес в УПД будет указан строкой\""),
                    c.address);
    }
    return std::nullopt;
}

// Grid columns whose cells must read as numbers. Their order decides which fault of a row is
// reported first.
const struct {
    int column;
    const char *title;
} kNumberColumns[] = {
    {kQuantity, "Кол-во"}, {kPrice, "Цена без НДС"}, {kCost, "Стоимость без НДС"},
    {kVat, "НДС"},         {kAmount, "Сумма c НДС"},
};

std::optional<UpdCheck> CheckGoodsRow(const UpdCheckInput &in, int row)
{
    const StringTable &g = *in.goods;
    const QString rate = g.Cells(kRate, row);
    // Stops at the first cell that is not a number. After the loop the quantity is known to be
    // readable, which the test below it relies on.
    for (const auto &n : kNumberColumns) {
        // A line without VAT writes no VAT amount.
        if (n.column == kVat && rate == kNoVatWord)
            continue;
        const QString text = g.Cells(n.column, row);
        // The title and the cell text go into one arg call, so a "%1" typed in the cell is shown
        // as it is and not taken for a placeholder.
        if (!CellNumber(text, in.separator))
            return AtCell(Stop(QStringLiteral("В строке %1 в графе \"%2\" не число: \"%3\"")
                                   .arg(row)
                                   .arg(QString::fromUtf8(n.title), text),
                               "sgEDO"),
                          row, n.column);
    }
    // Dereferencing is allowed because the loop has refused an unreadable quantity, and only the
    // VAT column can be skipped there. Under 5.01 a zero or negative quantity passes this check.
    if (in.format503 && *CellNumber(g.Cells(kQuantity, row), in.separator) <= 0)
        return AtCell(Stop(QStringLiteral("В строке %1 количество должно быть больше нуля").arg(row), "sgEDO"), row,
                      kQuantity);
    // A rate that 5.01 refuses but 5.03 takes gets a message advising the other format; a rate
    // outside the chosen format otherwise is only reported.
    if (!RateAllowed(rate, in.format503)) {
        const QString message =
            !in.format503 && RateAllowed(rate, true)
                ? QStringLiteral("Ставка НДС %1 в строке %2 не предусмотрена форматом 5.01. Выберите формат 5.03")
                      .arg(rate)
                      .arg(row)
                : QStringLiteral("Ставка НДС \"%1\" в строке %2 не предусмотрена форматом %3")
                      .arg(rate)
                      .arg(row)
                      .arg(in.format503 ? QStringLiteral("5.03") : QStringLiteral("5.01"));
        return AtCell(Stop(message, "sgEDO"), row, kRate);
    }
    // Only 5.03 writes the goods code and the article.
    if (in.format503 && g.Cells(kArticle, row).size() > kArticleLength)
        return AtCell(
            Stop(QStringLiteral("Артикул в строке %1 длиннее %2 символов").arg(row).arg(kArticleLength), "sgEDO"), row,
            kArticle);
    if (in.format503 && g.Cells(kProductCode, row).size() > kGoodsCodeLength)
        return AtCell(
            Stop(QStringLiteral("Код товара в строке %1 длиннее %2 символов").arg(row).arg(kGoodsCodeLength), "sgEDO"),
            row, kProductCode);
    return std::nullopt;
}

// What the document written from the window's own fields needs beyond the checks above.
UpdCheck CheckDocumentValues(const UpdCheckInput &in)
{
    const bool marketplace = in.mode == kModeWB || in.mode == kModeOZ || in.mode == QLatin1String("xmlOZ_OK");
    if (marketplace) {
        // Their documents come whole; only the seller's signer part is the window's.
        if (auto c = CheckPartyValues(in.seller, kSellerControls, true, false))
            return *c;
        return {};
    }
    if (Blank(in.number))
        return Stop(QStringLiteral("Не указан номер документа"), "edNamberSF");
    if (auto c = CheckPartyValues(in.seller, kSellerControls, true, true))
        return *c;
    if (auto c = CheckPartyValues(in.buyer, kBuyerControls, false, true))
        return *c;
    // The code text is compared as a number: 8 passes and 9 is refused. Text that is no number
    // converts to 0 and passes, and kinds other than 1 are not tested.
    if (!in.format503 && in.kind == 1 && TurnoverCode(false, in.turnover).toInt() > kLastTurnoverCode501)
        return Stop(QStringLiteral("Этот вид оборота не предусмотрен форматом 5.01. Выберите формат 5.03"), "cbOborot");
    // The title row is counted, so a RowCount of 1 means a grid without goods.
    if (!in.goods || in.goods->RowCount() < 2)
        return Stop(QStringLiteral("В документе нет ни одной строки с товаром"), "sgEDO");
    for (int row = 1; row < in.goods->RowCount(); ++row)
        if (auto c = CheckGoodsRow(in, row))
            return *c;
    return {};
}

} // namespace

// Takes a comma or a point as the decimal sign whatever the locale: "12,50" and "12.50" both reach
// ReadAmount as "12.50". The result is empty when the text can't be read, so callers must test it
// before use.
std::optional<long double> CellNumber(const QString &text, QChar separator)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return ReadAmount(t, separator);
}

// Meant to be called repeatedly. The order matters: earlier steps may fill the fields that later
// checks read, and every run starts from the top with the current values.
UpdCheck CheckUpdEdo(const UpdCheckInput &in)
{
    const CheckProgress &done = in.done;
    // A blank seller id is fetched once. If it is still blank with the flag set, the next check
    // refuses it instead of asking for the fetch again.
    if (Blank(in.seller.edoId) && !done.sellerEdoFetched)
        return Step(CheckAction::FetchSellerEdoId);
    if (in.seller.edoId == kOtherOperator || Blank(in.seller.edoId)) {
        UpdCheck c = Stop(QStringLiteral("Не заполнен идентификатор ЭДО продавца. Создание УПД не возможно!"), "edEdo",
                          CheckDialog::ErrorOkCancel);
        c.clearControl = true;
        return c;
    }
    // The buyer's id has no fetch step, so a blank one is refused at once.
    if (in.buyer.edoId == kOtherOperator || Blank(in.buyer.edoId) || in.buyer.edoId.trimmed() == kNotRegistered) {
        UpdCheck c = Stop(QStringLiteral("Не заполнен идентификатор ЭДО покупателя. Создание УПД не возможно!"),
                          "edEdoB", CheckDialog::ErrorOkCancel);
        c.clearControl = true;
        return c;
    }
    if (in.mode != kModeWB && in.mode != kModeOZ) {
        // Incomplete means neither street nor house, and the address not marked as one line.
        // Filling either field or ticking the mark ends the prompts below.
        const auto incomplete = [](const CheckParty &p) {
            return p.street.isEmpty() && p.house.isEmpty() && !p.addressAsLine;
        };
        // The suggestion comes before the question, and the address is tested anew on each run. An
        // address completed by the suggestion therefore never leads to the question.
        if (incomplete(in.seller)) {
            if (!done.sellerAddressSuggested)
                return Step(CheckAction::SuggestSellerAddress);
            if (!done.sellerAddressAccepted)
                return Ask(QStringLiteral("Адрес продавца заполнен не полностью. Вы уверены, что хотите оставить его "
                                          "таким?"),
                           "edSellerAdres", &CheckProgress::sellerAddressAccepted);
        }
        // Reached only when the seller's address is complete or accepted as it is, so the two
        // parties are not asked about together.
        if (incomplete(in.buyer)) {
            if (!done.buyerAddressSuggested)
                return Step(CheckAction::SuggestBuyerAddress);
            if (!done.buyerAddressAccepted)
                return Ask(QStringLiteral("Адрес покупателя заполнен не полностью. Вы уверены, что хотите оставить "
                                          "его таким?"),
                           "edClientAdres", &CheckProgress::buyerAddressAccepted);
        }
    }
    // The lookup is requested once. If the ОГРН still hasn't 15 characters afterwards, the run
    // goes on, and the value checks at the end refuse one that is filled in wrongly.
    if (in.seller.inn.size() == 12 && in.seller.ogrn.size() != 15 && !done.sellerLookedUp)
        return Step(CheckAction::LookUpSeller);
    if (in.goods) {
        for (int row = 1; row < in.goods->RowCount(); ++row)
            if (Blank(in.goods->Cells(kName, row)))
                return AtCell(
                    Stop(QStringLiteral("Не во всех строках документа указано наименование (первая  %1)").arg(row),
                         "sgEDO"),
                    row, kName);
    }
    // Placed after the name check and before the remaining ones: a grid with a nameless row does
    // not get this far, but a refusal further down comes when the cache step is already done.
    if (!done.cacheWritten)
        return Step(CheckAction::WriteCache);
    // For this buyer every goods row needs an ID, except in the "xmlOZ" mode.
    if (in.buyer.inn.trimmed() == kOzonInn && in.mode != kModeOZ && in.goods) {
        for (int row = 1; row < in.goods->RowCount(); ++row)
            if (Blank(in.goods->Cells(kOzonId, row)))
                return AtCell(Stop(QStringLiteral("ОШИБКА!") + kCrLf
                                       + QStringLiteral("Вы отгружаете УПД на OZON и для каждого товара необходимо "
                                                        "указать ID")
                                       + kCrLf
                                       + QStringLiteral("Заполнить эти данные можно выгрузив xml из личного кабинета "
                                                        "OZON"),
                                   "sgEDO", CheckDialog::ErrorOk),
                              row, kOzonId);
    }
    return CheckDocumentValues(in);
}

// Asks at most two questions, first about rows without codes, then about counts that differ from
// the quantity. Accepting the first only lets the next run reach the second.
UpdCheck CheckKizOZnull(const UpdCheckInput &in)
{
    if (Blank(in.buyer.edoId))
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Вы не указали идентификатор ЭДО ОЗОНА"),
                    "edEdoB", CheckDialog::ErrorOk);
    if (!in.goods)
        return {};
    const StringTable &g = *in.goods;
    // An empty count and "0" both mean no codes. Such rows belong to the first question and are
    // left out of the mismatch list.
    const auto noCodes = [](const QString &count) { return count.isEmpty() || count == QLatin1String("0"); };
    int missing = 0;
    for (int row = 1; row < g.RowCount(); ++row)
        if (noCodes(g.Cells(kCodes, row)))
            ++missing;
    if (missing != 0 && !in.done.missingCodesAccepted)
        return Ask(QStringLiteral("ВНИМАНИЕ!") + kCrLf
                       + QStringLiteral("Не для всех товаров (всего %1) указаны коды маркировки").arg(missing) + kCrLf
                       + QStringLiteral("Отправить УПД без кодов маркировки?"),
                   "", &CheckProgress::missingCodesAccepted);
    QString lines;
    int mismatches = 0;
    constexpr int kListed = 10;
    for (int row = 1; row < g.RowCount(); ++row) {
        const QString codes = g.Cells(kCodes, row);
        // Compared as texts: a quantity of "10,00" against 10 codes is a mismatch.
        if (noCodes(codes) || codes == g.Cells(kQuantity, row))
            continue;
        // Every mismatch is counted but only the first ten are listed. With 13 of them the text
        // has ten lines and then "и еще в 3 строках".
        if (++mismatches <= kListed)
            lines += QStringLiteral("Строка %1\tКоличество %2\tКодов %3").arg(row).arg(g.Cells(kQuantity, row), codes)
                     + kCrLf;
    }
    if (mismatches > kListed)
        lines += QStringLiteral("и еще в %1 строках").arg(mismatches - kListed);
    if (mismatches == 0 || in.done.mismatchAccepted)
        return {};
    // The empty control name is passed because the question concerns the grid as a whole and not
    // one field.
    return Ask(QStringLiteral("ВНИМАНИЕ!") + kCrLf
                   + QStringLiteral("Количество кодов маркировки не соответствует количеству товаров") + kCrLf + kCrLf
                   + lines + kCrLf + kCrLf + QStringLiteral("Отправить УПД c несоответствиями?"),
               "", &CheckProgress::mismatchAccepted);
}

// Returns the first missing value in the order post, surname, name, and nothing when all are
// there. A blank post is a fault only if `postAsked` is set; the patronymic is not checked.
FormCheck CheckSigner(const QString &surname, const QString &name, const QString &post, bool postAsked)
{
    if (postAsked && Blank(post))
        return FormProblem{QStringLiteral("Необходимо указать должность подписанта"), QStringLiteral("edPost")};
    if (Blank(surname))
        return FormProblem{QStringLiteral("Не указана фамилия подписанта"), QStringLiteral("edFam")};
    if (Blank(name))
        return FormProblem{QStringLiteral("Не указано имя подписанта"), QStringLiteral("edName")};
    return std::nullopt;
}

} // namespace upd
