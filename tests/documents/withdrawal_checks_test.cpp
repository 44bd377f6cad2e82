/*
 * Checks the rules applied to the withdrawal page before its document is sent: the first problem
 * to report, the form of prices, and whether a place of activity must be named. The functions take
 * plain values and tables, so no window is needed. Page cases start from a form that passes and
 * change a few fields, so a reported problem comes from that change. The price and place functions
 * are called directly, and an empty optional from them means no price or nothing to ask.
 */
#include "documents/core/withdrawal_checks.h"

#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace documents;

namespace {

// Ten digits stand for an organisation and twelve for a person. Both have correct check digits;
// the wrong numbers used below, 7707083894 and 500100732258, differ just in the last one.
const QString kOrganisation = QStringLiteral("7707083893");
const QString kPerson = QStringLiteral("500100732259");

// A retail withdrawal by cash receipt that passes.
WithdrawalCheckParams Filled()
{
    WithdrawalCheckParams p;
    p.hasCode = true;
    p.reason = QStringLiteral("Розничная реализация");
    p.inn = kOrganisation;
    p.number = QStringLiteral("15");
    p.kind = QStringLiteral("Кассовый чек");
    return p;
}

// One row of the page table: a change to the passing form and the outcome expected from it.
struct WithdrawalCase {
    const char *name;
    // Gets a fresh copy from Filled(), so cases do not affect each other and their order is free.
    std::function<void(WithdrawalCheckParams &)> change;
    QString message; // empty: the check passes
    // Object name of the field the problem belongs to. It stays empty for problems tied to no
    // field, such as a page without codes.
    const char *control = "";
    bool paint = false;
    bool dropDown = false;
};

void Expect(const WithdrawalCase &c)
{
    WithdrawalCheckParams p = Filled();
    c.change(p);
    const WithdrawalCheck check = CheckWithdrawalPage(p);
    // The marks on the field are compared only if this returns true; otherwise there is nothing
    // further to look at.
    if (!ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop))
        return;
    EXPECT_EQ(check.paint, c.paint) << c.name;
    EXPECT_EQ(check.dropDown, c.dropDown) << c.name;
}

// Changes the reason and leaves the other fields as Filled() set them. The returned function keeps
// the bare pointer, which is fine for string literals as they live as long as the program.
auto Reason(const char *text)
{
    return [text](WithdrawalCheckParams &p) { p.reason = QString::fromUtf8(text); };
}

} // namespace

TEST(WithdrawalChecks, FirstProblemOfThePage)
{
    const WithdrawalCase cases[] = {
        {"filled", [](auto &) {}, {}},
        {"no code", [](auto &p) { p.hasCode = false; }, kWithdrawalNoCodes},
        {"no code under volume-sort accounting",
         [](auto &p) {
             // The grid has a quantity here, so the message shows that codes are required under
             // volume-sort accounting too.
             p.hasCode = false;
             p.volumeSort = true;
             p.anyQuantity = true;
         },
         kWithdrawalNoCodes},
        {"packing has no value", Reason("Фасовка"), WithdrawalReasonWithoutValue(QStringLiteral("Фасовка")),
         "cbPrichina"},
        {"recall has no value", Reason("Отзыв товаров с рынка"),
         WithdrawalReasonWithoutValue(QStringLiteral("Отзыв товаров с рынка")), "cbPrichina"},
        {"volume-sort grid without a quantity", [](auto &p) { p.volumeSort = true; }, kWithdrawalNoQuantity, "sgOSU"},
        {"volume-sort grid with a quantity",
         [](auto &p) {
             // Pairs with the case before it: volumeSort alone stops on the missing quantity, and
             // anyQuantity lifts that.
             p.volumeSort = true;
             p.anyQuantity = true;
         },
         {}},
        {"no participant", [](auto &p) { p.inn = QStringLiteral("  "); }, kParticipantInnMissing, "INN_CZ", true},
        {"wrong participant", [](auto &p) { p.inn = QStringLiteral("7707083894"); }, kParticipantInnIncorrect, "INN_CZ",
         true},
        {"person as participant", [](auto &p) { p.inn = kPerson; }, {}},
        {"no number", [](auto &p) { p.number = QStringLiteral(" "); }, kPrimaryDocumentNumberMissing, "DocVivod"},
        {"no number for a distance sale",
         [](auto &p) {
             // Number and kind are both cleared, as this reason is not based on a primary
             // document.
             p.reason = QStringLiteral("Дистанционная продажа");
             p.kind.clear();
             p.number.clear();
         },
         {}},
        {"no number for a cancellation",
         [](auto &p) {
             // Unlike the distance sale above, a cancellation still needs the number.
             p.reason = QStringLiteral("Аннулирование неиспользованных КМ");
             p.number.clear();
         },
         kPrimaryDocumentNumberMissing, "DocVivod"},
        {"kind other without a name", [](auto &p) { p.kind = QStringLiteral("Прочее"); },
         kWithdrawalDocumentNameMissing, "edNameDoc", true},
        {"kind other with a name",
         [](auto &p) {
             // The name is required for this kind alone; the cash receipt in Filled() passes
             // without one.
             p.kind = QStringLiteral("Прочее");
             p.documentName = QStringLiteral("Акт");
         },
         {}},
        {"donation without a buyer",
         [](auto &p) {
             // The number is still "15" from Filled(), so the missing buyer is the first problem
             // found.
             p.reason = QStringLiteral("Безвозмездная передача");
             p.kind = QStringLiteral("Товарная накладная");
         },
         kWithdrawalDonationBuyerMissing, "edPokINN", true},
        {"donation to a wrong buyer",
         [](auto &p) {
             // A buyer that is typed but wrong gets another message than a missing one, though the
             // same field is painted.
             p.reason = QStringLiteral("Безвозмездная передача");
             p.buyerInn = QStringLiteral("500100732258");
         },
         kWithdrawalBuyerInnWrong, "edPokINN", true},
        {"donation to a buyer",
         [](auto &p) {
             // A donation may go to a person: a twelve-digit INN is accepted.
             p.reason = QStringLiteral("Безвозмездная передача");
             p.buyerInn = kPerson;
         },
         {}},
        {"own use without a buyer", Reason("Использование для собственных нужд"), {}},
        {"table prices without a column", [](auto &p) { p.tablePrice = true; }, kWithdrawalPriceColumnMissing,
         "cbPriceKol", false, true},
        {"table prices from a column",
         [](auto &p) {
             // Column 0 is a real choice. The value left by Filled() stands for no column, as the
             // case before this one shows, so a test for zero would be wrong.
             p.tablePrice = true;
             p.priceColumn = 0;
         },
         {}},
        {"a loss takes no price",
         [](auto &p) {
             // No column is chosen here either, but a loss carries no price, so the setting is
             // ignored.
             p.reason = QStringLiteral("Утрата");
             p.tablePrice = true;
         },
         {}},
        // The field is painted while it is short; the check leaves the id to the system.
        {"contract id of 24 digits",
         [](auto &p) {
             p.reason = QStringLiteral("Продажа по государственному контракту");
             p.number.clear();
         },
         {}},
    };
    for (const WithdrawalCase &c : cases)
        Expect(c);
}

TEST(WithdrawalChecks, ExporterIdHasTheLengthOfItsCountry)
{
    // Builds the change for one country and id. The country is a position in the list, not a code,
    // and the lengths follow it: 9 digits for 0, 14 for 1, 12 for 2 and 8 for 3.
    const auto eaeu = [](int country, const char *id) {
        return [country, id](WithdrawalCheckParams &p) {
            p.reason = QStringLiteral("Трансграничная продажа в страны ЕАЭС");
            // Cleared to show that this reason needs no document number; otherwise that problem
            // would come up instead.
            p.number.clear();
            p.kind = QStringLiteral("Не указывается");
            p.country = country;
            p.exporterId = QString::fromLatin1(id);
        };
    };
    const WithdrawalCase cases[] = {
        {"no exporter", eaeu(0, " "), kWithdrawalExporterMissing, "edINNexp"},
        {"Belarus 9", eaeu(0, "123456789"), {}},
        {"Belarus 8", eaeu(0, "12345678"), WithdrawalExporterLength(0), "edINNexp"},
        {"Kyrgyzstan 14", eaeu(1, "12345678901234"), {}},
        {"Kyrgyzstan 12", eaeu(1, "123456789012"), WithdrawalExporterLength(1), "edINNexp"},
        {"Kazakhstan 12", eaeu(2, "123456789012"), {}},
        {"Kazakhstan 9", eaeu(2, "123456789"), WithdrawalExporterLength(2), "edINNexp"},
        {"Armenia 8", eaeu(3, "12345678"), {}},
        {"Armenia 9", eaeu(3, "123456789"), WithdrawalExporterLength(3), "edINNexp"},
    };
    for (const WithdrawalCase &c : cases)
        Expect(c);
    // Pins the wording, since the cases above compare the message with the same function that
    // makes it.
    EXPECT_EQ(WithdrawalExporterLength(3),
              QStringLiteral("ИНН (или аналог) экспортера в Армении должен быть восьмизначным"));
}

TEST(WithdrawalChecks, PriceIsNormalisedToTwoDecimalsWithTheSystemSeparator)
{
    const QChar comma(QLatin1Char(','));
    // A dot and a comma are both read as the decimal mark, and the separator argument decides
    // which one is written: "12,5" with a dot gives "12.50". Empty text counts as zero. A nullptr
    // marks text that must be refused, including "inf" and "1e30", which a plain conversion to
    // double would accept.
    const std::tuple<const char *, QChar, const char *> cases[] = {
        {"12.5", comma, "12,50"},      {"12,5", comma, "12,50"}, {" 7 ", comma, "7,00"},
        {"", comma, "0,00"},           {"0", comma, "0,00"},     {"12,5", QLatin1Char('.'), "12.50"},
        {"1250,00", comma, "1250,00"}, {"abc", comma, nullptr},  {"1,2,3", comma, nullptr},
        {"-5", comma, nullptr},        {"inf", comma, nullptr},  {"1e30", comma, nullptr},
    };
    for (const auto &[text, separator, expected] : cases) {
        const std::optional<QString> price = NormalisedPrice(QString::fromLatin1(text), separator);
        if (!expected)
            EXPECT_FALSE(price) << text << " gave " << price->toStdString();
        else
            EXPECT_EQ(price.value_or(QStringLiteral("<none>")), QString::fromLatin1(expected)) << text;
    }
    // FieldPrice never reports a failure for these inputs: empty and unreadable text both become
    // zero.
    EXPECT_EQ(FieldPrice(QString(), comma), QStringLiteral("0,00"));
    EXPECT_EQ(FieldPrice(QStringLiteral("abc"), comma), QStringLiteral("0,00"));
}

TEST(WithdrawalChecks, PriceColumnAsksOnceAboutCellsThatAreNoNumber)
{
    // A new table for each run, since normalising rewrites the cells. The prices are in column 2,
    // and the other columns stay empty.
    const auto table = [] {
        StringTable t(3, 5);
        const char *prices[] = {"12.5", "abc", "", "x", "3"};
        for (int row = 0; row < 5; ++row)
            t.SetCells(2, row, QString::fromLatin1(prices[row]));
        return t;
    };
    StringTable agreed = table();
    // Rows count from 0. "abc" in row 1 is no number but is not empty, so row 2 is the first empty
    // one. Column 1 was never filled and gives row 0.
    EXPECT_EQ(FirstEmptyPrice(agreed, 2), 2);
    EXPECT_EQ(FirstEmptyPrice(agreed, 1), 0);
    QList<int> asked;
    EXPECT_TRUE(NormalisePriceColumn(agreed, 2, QLatin1Char(','), [&](int row) {
        asked << row;
        return true;
    }));
    // Row 1 holds "abc". Agreeing once covers the rest: "x" in row 3 becomes "0,00" without
    // another question.
    EXPECT_EQ(asked, QList<int>{1});
    EXPECT_EQ(agreed.Cols(2), QStringList({"12,50", "0,00", "0,00", "0,00", "3,00"}));

    StringTable refused = table();
    EXPECT_FALSE(NormalisePriceColumn(refused, 2, QLatin1Char(','), [](int) { return false; }));
    // Refusing stops at row 1 without undoing what came before. Row 0 is already "12,50", while
    // "3" in the last row was not reached and keeps its form.
    EXPECT_EQ(refused.Cols(2), QStringList({"12,50", "abc", "", "x", "3"}));
}

TEST(WithdrawalChecks, PlaceOfActivityIsNeededForSalesOfTheGroupsThatNameIt)
{
    // The reason and the product group must both call for a place. A retail sale of bio needs
    // none, and neither does a loss of shoes.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"Розничная реализация", "shoes", true},
        {"Дистанционная продажа", "toys", true},
        {"Демонстрационные образцы", "perfumery", true},
        {"Реализация через вендинговый аппарат", "gadgets", true},
        {"Розничная реализация", "softdrinks", true},
        {"Розничная реализация", "water", true},
        {"Розничная реализация", "tires", true},
        {"Розничная реализация", "radio", true},
        {"Розничная реализация", "bio", false},
        {"Розничная реализация", "lp", false},
        {"Утрата", "shoes", false},
        {"Использование для собственных нужд", "shoes", false},
    };
    for (const auto &[reason, group, needed] : cases)
        EXPECT_EQ(WithdrawalNeedsPlace(QString::fromUtf8(reason), QString::fromLatin1(group)), needed)
            << reason << " " << group;
}

TEST(WithdrawalChecks, OrganisationNamesAKppOfNineAndAPersonAFiasOf36)
{
    // 36 characters is the length of a GUID in text form. The test content is not hexadecimal, so
    // length alone decides here.
    const QString fias36(36, QLatin1Char('a'));
    // An organisation is judged by its KPP alone: nine characters after trimming are enough, and
    // the empty FIAS id does not matter.
    EXPECT_FALSE(PlaceQuestion(kOrganisation, QStringLiteral(" 770701001 "), QString()));
    EXPECT_EQ(PlaceQuestion(kOrganisation, QString(), fias36), WithdrawalPlaceQuestion(true, false));
    // The second argument tells a field with text of the wrong length from an empty one, which
    // changes the question put to the user.
    EXPECT_EQ(PlaceQuestion(kOrganisation, QStringLiteral("7707"), fias36), WithdrawalPlaceQuestion(true, true));
    EXPECT_FALSE(PlaceQuestion(kPerson, QString(), fias36));
    // The reverse for a person: a complete KPP does not help when the FIAS id is empty.
    EXPECT_EQ(PlaceQuestion(kPerson, QStringLiteral("770701001"), QString()), WithdrawalPlaceQuestion(false, false));
    // One character short of 36, so it counts as typed but wrong.
    EXPECT_EQ(PlaceQuestion(kPerson, QString(), fias36.left(35)), WithdrawalPlaceQuestion(false, true));
    EXPECT_EQ(WithdrawalPlaceQuestion(true, false),
              QStringLiteral("Вы не указали КПП места осуществления деятельности \r\n\r\n"
                             "Запросить существующие МОД из профиля честного знака?"));
}

TEST(WithdrawalChecks, AfterTheRequestOnePlaceOrMoreAreShownBeforeTheCodesGo)
{
    // Still empty: the check fails; the request has said why.
    EXPECT_EQ(PlaceAfterRequest(kOrganisation, QString(), QStringLiteral("f"), 0, 0), QString());
    EXPECT_EQ(PlaceAfterRequest(kOrganisation, QStringLiteral("770701001"), QString(), 1, 1), kWithdrawalPlaceReceived);
    // With several places the count goes into the text, and the user has to pick one before
    // repeating the withdrawal.
    EXPECT_EQ(PlaceAfterRequest(kPerson, QString(), QStringLiteral("f"), 3, 3),
              QStringLiteral("У Вас описано 3 существующих МОД\r\nВыберите нужное по адресу и повторите вывод"));
    // The id is filled and the request brought no places, so there is nothing to show and the
    // withdrawal may go on.
    EXPECT_FALSE(PlaceAfterRequest(kPerson, QString(), QStringLiteral("f"), 0, 0));
    EXPECT_EQ(
        kWithdrawalPlaceReceived,
        QStringLiteral("Место осуществления деятельности (МОД) получено\r\nПроверьте адрес выбытия и повторите вывод"));
}
