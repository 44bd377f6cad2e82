// The checks before a УПД is built, without the window: the order of the look-ups and
// questions, the refusals with their messages and the control each one focuses.
#include "edo/core/upd_checks.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/upd_columns.h"

#include <gtest/gtest.h>

#include <functional>

using namespace upd;

namespace {

// A goods grid: row 0 the titles, then one row per entry of name|quantity|price|rate.
StringTable Goods(const QStringList &rows)
{
    // One row more than the entries, because row 0 is kept for the titles and stays unfilled here.
    // An empty list therefore gives a table with the title row alone, which is what the case
    // without goods rows relies on.
    StringTable t(kColumnCount, int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList f = rows[r].split(u'|');
        // SetCells takes the column first and the row second. The written number equals the table
        // row, so row numbers in the expected messages need no shift.
        t.SetCells(kNo, r + 1, QString::number(r + 1));
        t.SetCells(kGtin, r + 1, QStringLiteral("04600000000011"));
        // An empty entry still produces a row, only with an empty name, so a missing name can be
        // tested without losing the row.
        t.SetCells(kName, r + 1, f.value(0));
        // The default applies only when the field is absent from the entry. "А|0" gives quantity
        // 0, price 100,00 and rate 20%, whereas an empty field between two bars would stay empty.
        // To change the rate, an entry has to spell out quantity and price as well.
        t.SetCells(kQuantity, r + 1, f.value(1, QStringLiteral("2")));
        t.SetCells(kPrice, r + 1, f.value(2, QStringLiteral("100,00")));
        // Cost, VAT and amount are fixed and agree with the defaults only: 2 × 100,00 = 200,00,
        // 20% of that is 40,00, together 240,00. An entry with another quantity, price or rate
        // keeps these figures, and the 22% case is still expected to pass, so these tests do not
        // count on the sums being compared.
        t.SetCells(kCost, r + 1, QStringLiteral("200,00"));
        t.SetCells(kRate, r + 1, f.value(3, QStringLiteral("20%")));
        t.SetCells(kVat, r + 1, QStringLiteral("40,00"));
        t.SetCells(kAmount, r + 1, QStringLiteral("240,00"));
    }
    return t;
}

// A complete new document of an organisation to an organisation, address by parts.
struct Fixture {
    // The input holds a pointer to this member. A case may assign a whole new table to it, since
    // the address stays the same, but a copied Fixture would still point at the table of the one
    // it was copied from.
    StringTable goods = Goods({QStringLiteral("Платье")});
    UpdCheckInput in;
    // Builds a document expected to pass with no problem, so that a case fails for the one thing
    // it changes.
    Fixture()
    {
        in.number = QStringLiteral("15");
        // The values go in by position, and nearly all are strings, so a reordered field in the
        // party type could still compile and shift the data. The ten-digit INN makes the seller an
        // organisation, which keeps the rules for entrepreneurs out of the cases that do not ask
        // for them.
        in.seller = {QStringLiteral("7701234567"),
                     QStringLiteral("ООО Ромашка"),
                     QStringLiteral("770101001"),
                     QStringLiteral("2LT-1"),
                     QStringLiteral("Москва"),
                     false,
                     QStringLiteral("77"),
                     QStringLiteral("Мясницкая"),
                     QStringLiteral("1"),
                     QString(),
                     QString(),
                     QStringLiteral("1027700000001")};
        // Same order of values as for the seller. The last one is empty and the complete document
        // still passes, so the buyer is not required to have it.
        in.buyer = {QStringLiteral("5009876543"),
                    QStringLiteral("ООО Лютик"),
                    QStringLiteral("500901001"),
                    QStringLiteral("2LT-2"),
                    QStringLiteral("Химки"),
                    false,
                    QStringLiteral("50"),
                    QStringLiteral("Ленина"),
                    QStringLiteral("2"),
                    QString(),
                    QString(),
                    QString()};
        in.goods = &goods;
        // Without this a document that passes would come back with the WriteCache action, while
        // the table of cases below expects None throughout.
        in.done.cacheWritten = true;
    }
};

} // namespace

// Plays the part of the window. Each call to CheckUpdEdo names one next step, the caller carries
// it out, records it in the done flags and calls again. Progress lives in the input, so a flag
// left unset would bring the same step back.
TEST(UpdChecks, LookUpsComeInOrderBeforeTheQuestions)
{
    // Every look-up the check needs, in the order it asks for them, each once.
    Fixture f;
    // Sets up a need for each step at once: no seller id, neither street nor house for both
    // parties, and an unwritten cache. The order of the answers then comes from the check and not
    // from what happens to be missing.
    f.in.seller.edoId.clear();
    f.in.seller.street.clear();
    f.in.seller.house.clear();
    f.in.buyer.street.clear();
    f.in.buyer.house.clear();
    // Twelve digits make the seller an entrepreneur, and together with the empty OGRN below this
    // calls for the LookUpSeller step.
    f.in.seller.inn = QStringLiteral("770123456789");
    f.in.seller.ogrn.clear();
    f.in.done.cacheWritten = false;

    UpdCheck c = CheckUpdEdo(f.in);
    EXPECT_EQ(c.action, CheckAction::FetchSellerEdoId);
    // The flag and the value are both needed. With the flag set and the id still blank, the next
    // call would refuse the document, as a case in the next test shows.
    f.in.done.sellerEdoFetched = true;
    f.in.seller.edoId = QStringLiteral("2LT-1");

    c = CheckUpdEdo(f.in);
    EXPECT_EQ(c.action, CheckAction::SuggestSellerAddress);
    // Only the flag is set and the address stays empty, as if the suggestion had brought nothing.
    // That is what turns the next answer from a look-up into a question.
    f.in.done.sellerAddressSuggested = true;
    c = CheckUpdEdo(f.in);
    ASSERT_TRUE(c.problem);
    // Ask marks a problem the user may accept and go on from, in contrast to Stop, which the table
    // of refusals expects.
    EXPECT_EQ(c.problem->kind, FormProblem::Kind::Ask);
    EXPECT_EQ(c.problem->message,
              QStringLiteral("Адрес продавца заполнен не полностью. Вы уверены, что хотите оставить его таким?"));
    EXPECT_EQ(c.problem->control, QStringLiteral("edSellerAdres"));
    EXPECT_EQ(c.dialog, CheckDialog::WarningOkCancel);
    // The pointer to a member of done tells which flag a "yes" has to set. It must be checked
    // before use, because going through a null one is undefined.
    ASSERT_NE(c.accepted, nullptr);
    // Records the consent without the caller knowing which question was asked. The same line
    // serves the buyer's address and the questions about marking codes.
    f.in.done.*c.accepted = true;

    c = CheckUpdEdo(f.in);
    // The buyer's address comes up only after the seller's has been both looked up and accepted,
    // so the two parties are not mixed.
    EXPECT_EQ(c.action, CheckAction::SuggestBuyerAddress);
    f.in.done.buyerAddressSuggested = true;
    c = CheckUpdEdo(f.in);
    ASSERT_TRUE(c.problem);
    EXPECT_EQ(c.problem->control, QStringLiteral("edClientAdres"));
    f.in.done.*c.accepted = true;

    c = CheckUpdEdo(f.in);
    EXPECT_EQ(c.action, CheckAction::LookUpSeller);
    // The OGRN is left empty after the look-up, and the check still moves on: a look-up that finds
    // nothing does not block an entrepreneur.
    f.in.done.sellerLookedUp = true;
    c = CheckUpdEdo(f.in);
    // Writing the cache is the last step, and it is reached only once the look-ups and questions
    // before it are settled.
    EXPECT_EQ(c.action, CheckAction::WriteCache);
    f.in.done.cacheWritten = true;
    c = CheckUpdEdo(f.in);
    EXPECT_EQ(c.action, CheckAction::None);
}

// Each case takes a fresh complete document, changes a little and names the first problem
// expected. An empty message means the document must pass. Many cases come in pairs around a
// limit, so a rule made too strict shows up as well as one made too loose.
TEST(UpdChecks, FirstProblemNamedAndFocused)
{
    const QString sellerEdo = QStringLiteral("Не заполнен идентификатор ЭДО продавца. Создание УПД не возможно!");
    const QString buyerEdo = QStringLiteral("Не заполнен идентификатор ЭДО покупателя. Создание УПД не возможно!");
    const QString ozon = QStringLiteral("ОШИБКА!") + kCrLf
                         + QStringLiteral("Вы отгружаете УПД на OZON и для каждого товара необходимо указать ID")
                         + kCrLf + QStringLiteral("Заполнить эти данные можно выгрузив xml из личного кабинета OZON");
    // The control is the one to be focused. Row and column point at a cell of the goods grid, or
    // are both -1 when the problem lies outside a particular cell.
    const struct {
        const char *name;
        // Takes the whole Fixture and not just the input, so that a case can also replace or edit
        // the goods table.
        std::function<void(Fixture &)> change;
        // Compared in full, including how the input is quoted: region code " 80 " is expected back
        // as 80 without its blanks, while the price "1 234,5" keeps its inner one.
        QString message;
        const char *control;
        CheckDialog dialog;
        int row, column;
    } cases[] = {
        {"complete", [](Fixture &) {}, QString(), "", CheckDialog::Plain, -1, -1},
        {"seller id of another operator",
         [](Fixture &f) { f.in.seller.edoId = QStringLiteral("УОТ использует другого оператора ЭДО"); }, sellerEdo,
         "edEdo", CheckDialog::ErrorOkCancel, -1, -1},
        {"seller id blank after the look-up",
         [](Fixture &f) {
             // Blanks count as no id. The flag below is needed too, since without it the check
             // would ask for the id to be fetched before refusing it.
             f.in.seller.edoId = QStringLiteral("  ");
             f.in.done.sellerEdoFetched = true;
         },
         sellerEdo, "edEdo", CheckDialog::ErrorOkCancel, -1, -1},
        // The buyer's text is refused trimmed, the seller's only exactly.
        {"seller not registered is an id",
         [](Fixture &f) { f.in.seller.edoId = QStringLiteral("Организация не зарегистрирована"); }, QString(), "",
         CheckDialog::Plain, -1, -1},
        {"buyer not registered",
         [](Fixture &f) { f.in.buyer.edoId = QStringLiteral(" Организация не зарегистрирована "); }, buyerEdo, "edEdoB",
         CheckDialog::ErrorOkCancel, -1, -1},
        {"buyer blanks", [](Fixture &f) { f.in.buyer.edoId = QStringLiteral("   "); }, buyerEdo, "edEdoB",
         CheckDialog::ErrorOkCancel, -1, -1},
        {"names missing: the first row named",
         [](Fixture &f) {
             // Rows 2, 4 and 5 have no name, one of them holding a blank and two being empty. Only
             // the first, row 2, is reported.
             f.goods = Goods({QStringLiteral("А"), QStringLiteral(" "), QStringLiteral("Б"), QString(), QString()});
         },
         QStringLiteral("Не во всех строках документа указано наименование (первая  2)"), "sgEDO", CheckDialog::Plain,
         2, kName},
        {"OZON buyer without an id",
         [](Fixture &f) {
             // This INN is the one the check takes for OZON's. It makes an id necessary in the
             // goods rows, and the blank written below counts as a missing one.
             f.in.buyer.inn = QStringLiteral("7704217370");
             f.goods.SetCells(kOzonId, 1, QStringLiteral(" "));
         },
         ozon, "sgEDO", CheckDialog::ErrorOk, 1, kOzonId},
        {"OZON buyer in a buyout notice",
         [](Fixture &f) {
             // A buyout notice is not exempt from the rule. The id column needs no clearing here
             // because Goods leaves it unfilled.
             f.in.mode = QStringLiteral("vikupWB");
             f.in.buyer.inn = QStringLiteral("7704217370");
         },
         ozon, "sgEDO", CheckDialog::ErrorOk, 1, kOzonId},
        // OZON's own document carries its ids.
        {"OZON document needs no ids",
         [](Fixture &f) {
             f.in.mode = QStringLiteral("xmlOZ");
             f.in.buyer.inn = QStringLiteral("7704217370");
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"number empty", [](Fixture &f) { f.in.number = QStringLiteral(" "); },
         QStringLiteral("Не указан номер документа"), "edNamberSF", CheckDialog::Plain, -1, -1},
        {"seller INN with a trailing blank", [](Fixture &f) { f.in.seller.inn = QStringLiteral("7701234567 "); },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"seller INN of 11 digits", [](Fixture &f) { f.in.seller.inn = QStringLiteral("77012345678"); },
         QStringLiteral("ИНН продавца должен состоять из 10 или 12 цифр"), "edSellerINN", CheckDialog::Plain, -1, -1},
        {"buyer INN with a letter", [](Fixture &f) { f.in.buyer.inn = QStringLiteral("500987654O"); },
         QStringLiteral("ИНН покупателя должен состоять из 10 или 12 цифр"), "edClientINN", CheckDialog::Plain, -1, -1},
        {"seller name empty", [](Fixture &f) { f.in.seller.name.clear(); },
         QStringLiteral("Не указано наименование продавца"), "edSeller", CheckDialog::Plain, -1, -1},
        {"buyer name empty", [](Fixture &f) { f.in.buyer.name = QStringLiteral(" "); },
         QStringLiteral("Не указано наименование покупателя"), "edClient", CheckDialog::Plain, -1, -1},
        {"entrepreneur buyer without a name of its own",
         [](Fixture &f) {
             // The twelve-digit INN makes the buyer an entrepreneur. A surname without a first
             // name is not enough when the name is empty, and the INN control gets the focus
             // because the data are filled in from it.
             f.in.buyer.inn = QStringLiteral("500100732259");
             f.in.buyer.name.clear();
             f.in.buyer.surname = QStringLiteral("Ильин");
         },
         QStringLiteral("Не указаны фамилия и имя покупателя - индивидуального предпринимателя. Заполните их по ИНН"),
         "edClientINN", CheckDialog::Plain, -1, -1},
        {"entrepreneur buyer with surname and name",
         [](Fixture &f) {
             // With both surname and first name present, the empty name is no longer a problem,
             // unlike for a ten-digit INN.
             f.in.buyer.inn = QStringLiteral("500100732259");
             f.in.buyer.name.clear();
             f.in.buyer.surname = QStringLiteral("Ильин");
             f.in.buyer.firstName = QStringLiteral("Иван");
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"OGRNIP of 14 digits",
         [](Fixture &f) {
             f.in.seller.inn = QStringLiteral("770123456789");
             f.in.seller.surname = QStringLiteral("Петров");
             f.in.seller.firstName = QStringLiteral("Пётр");
             // Fourteen digits, one short of the fifteen required. An empty value is treated
             // differently, as the next case shows.
             f.in.seller.ogrn = QStringLiteral("30477010000001");
             f.in.done.sellerLookedUp = true;
         },
         QStringLiteral("ОГРНИП продавца должен состоять из 15 цифр"), "edSellerINN", CheckDialog::Plain, -1, -1},
        {"entrepreneur seller without OGRNIP",
         [](Fixture &f) {
             f.in.seller.inn = QStringLiteral("770123456789");
             f.in.seller.surname = QStringLiteral("Петров");
             f.in.seller.firstName = QStringLiteral("Пётр");
             f.in.seller.ogrn.clear();
             // An entrepreneur with an empty OGRN would otherwise get the LookUpSeller action
             // first, and the loop below accepts only None. Once looked up, the missing number is
             // let through.
             f.in.done.sellerLookedUp = true;
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"region 7 is known", [](Fixture &f) { f.in.seller.regionCode = QStringLiteral("7"); }, QString(), "",
         CheckDialog::Plain, -1, -1},
        {"region xx", [](Fixture &f) { f.in.seller.regionCode = QStringLiteral("xx"); },
         QStringLiteral("В адресе продавца неверный код региона: xx. Заполните адрес по ИНН или отметьте \"Адрес в "
                        "УПД будет указан строкой\""),
         "edSellerAdres", CheckDialog::Plain, -1, -1},
        {"region 80 names none", [](Fixture &f) { f.in.buyer.regionCode = QStringLiteral(" 80 "); },
         QStringLiteral("В адресе покупателя неверный код региона: 80. Заполните адрес по ИНН или отметьте \"Адрес в "
                        "УПД будет указан строкой\""),
         "edClientAdres", CheckDialog::Plain, -1, -1},
        {"region code of blanks", [](Fixture &f) { f.in.buyer.regionCode = QStringLiteral("  "); },
         QStringLiteral("В адресе покупателя не указан код региона. Заполните адрес по ИНН или отметьте \"Адрес в УПД "
                        "будет указан строкой\""),
         "edClientAdres", CheckDialog::Plain, -1, -1},
        {"address as a line needs no region",
         [](Fixture &f) {
             // The region code matters only for an address given by parts. As a line, the address
             // needs its text instead, which the next case blanks to get a refusal.
             f.in.buyer.regionCode.clear();
             f.in.buyer.addressAsLine = true;
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"address line empty",
         [](Fixture &f) {
             f.in.buyer.addressAsLine = true;
             f.in.buyer.address = QStringLiteral("  ");
         },
         QStringLiteral("Не указан адрес покупателя"), "edClientAdres", CheckDialog::Plain, -1, -1},
        {"turnover 10 in 5.01",
         [](Fixture &f) {
             f.in.format503 = false;
             f.in.kind = 1;
             // The value set is not the number in the case name: 6 stands for turnover 10 here,
             // and 5 for turnover 8 in the next case. The two neighbours mark where format 5.01
             // stops accepting.
             f.in.turnover = 6;
         },
         QStringLiteral("Этот вид оборота не предусмотрен форматом 5.01. Выберите формат 5.03"), "cbOborot",
         CheckDialog::Plain, -1, -1},
        {"turnover 8 in 5.01",
         [](Fixture &f) {
             f.in.format503 = false;
             f.in.kind = 1;
             f.in.turnover = 5;
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"no goods rows", [](Fixture &f) { f.goods = Goods({}); },
         QStringLiteral("В документе нет ни одной строки с товаром"), "sgEDO", CheckDialog::Plain, -1, -1},
        {"5% in 5.01",
         [](Fixture &f) {
             f.in.format503 = false;
             // Row 1 keeps the default 20% and passes, so the message must name row 2. It also
             // advises format 5.03, which the 12% case does not, as no format there takes that
             // rate.
             f.goods = Goods({QStringLiteral("А"), QStringLiteral("Б|2|100,00|5%")});
         },
         QStringLiteral("Ставка НДС 5% в строке 2 не предусмотрена форматом 5.01. Выберите формат 5.03"), "sgEDO",
         CheckDialog::Plain, 2, kRate},
        {"22% in 5.03", [](Fixture &f) { f.goods = Goods({QStringLiteral("А|2|100,00|22%")}); }, QString(), "",
         CheckDialog::Plain, -1, -1},
        {"a rate no format knows", [](Fixture &f) { f.goods = Goods({QStringLiteral("А|2|100,00|12%")}); },
         QStringLiteral("Ставка НДС \"12%\" в строке 1 не предусмотрена форматом 5.03"), "sgEDO", CheckDialog::Plain, 1,
         kRate},
        {"quantity 0 in 5.03", [](Fixture &f) { f.goods = Goods({QStringLiteral("А|0,000")}); },
         QStringLiteral("В строке 1 количество должно быть больше нуля"), "sgEDO", CheckDialog::Plain, 1, kQuantity},
        {"quantity 0 in 5.01",
         [](Fixture &f) {
             // The rule that a quantity must be above zero holds for 5.03 only; the same zero is
             // refused in the case before.
             f.in.format503 = false;
             f.goods = Goods({QStringLiteral("А|0")});
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"price with a thousands blank", [](Fixture &f) { f.goods = Goods({QStringLiteral("А|2|1 234,5")}); },
         QStringLiteral("В строке 1 в графе \"Цена без НДС\" не число: \"1 234,5\""), "sgEDO", CheckDialog::Plain, 1,
         kPrice},
        {"price with a point", [](Fixture &f) { f.goods = Goods({QStringLiteral("А|2|1234.5")}); }, QString(), "",
         CheckDialog::Plain, -1, -1},
        {"VAT empty without VAT",
         [](Fixture &f) {
             f.goods = Goods({QStringLiteral("А|2|100,00|без НДС")});
             // Goods always writes 40,00, so the cell has to be emptied after the table is
             // replaced. An empty VAT is fine with this rate, while at 20% it is refused as not
             // being a number.
             f.goods.SetCells(kVat, 1, QString());
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"VAT empty at 20%", [](Fixture &f) { f.goods.SetCells(kVat, 1, QString()); },
         QStringLiteral("В строке 1 в графе \"НДС\" не число: \"\""), "sgEDO", CheckDialog::Plain, 1, kVat},
        {"article of 51", [](Fixture &f) { f.goods.SetCells(kArticle, 1, QString(51, u'А')); },
         QStringLiteral("Артикул в строке 1 длиннее 50 символов"), "sgEDO", CheckDialog::Plain, 1, kArticle},
        {"article of 50", [](Fixture &f) { f.goods.SetCells(kArticle, 1, QString(50, u'А')); }, QString(), "",
         CheckDialog::Plain, -1, -1},
        {"goods code of 101", [](Fixture &f) { f.goods.SetCells(kProductCode, 1, QString(101, u'1')); },
         QStringLiteral("Код товара в строке 1 длиннее 100 символов"), "sgEDO", CheckDialog::Plain, 1, kProductCode},
        {"long article in 5.01 is not written",
         [](Fixture &f) {
             // The same 51 characters are refused in the default format, so the length rule
             // depends on the format.
             f.in.format503 = false;
             f.goods.SetCells(kArticle, 1, QString(51, u'А'));
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        // A marketplace document keeps its own rows and parties: only the seller's signer part counts.
        {"Wildberries document with a bad rate",
         [](Fixture &f) {
             // Three changes that count against an ordinary document are put together: format
             // 5.01, an empty number and a 5% rate. None may be reported in this mode.
             f.in.mode = QStringLiteral("xmlWB");
             f.in.format503 = false;
             f.in.number.clear();
             f.goods = Goods({QStringLiteral("А|2|100,00|5%")});
         },
         QString(), "", CheckDialog::Plain, -1, -1},
        {"Wildberries document with a bad seller INN",
         [](Fixture &f) {
             f.in.mode = QStringLiteral("xmlWB");
             // The exemption does not reach the seller's own data, so a three-digit INN is still
             // refused.
             f.in.seller.inn = QStringLiteral("123");
         },
         QStringLiteral("ИНН продавца должен состоять из 10 или 12 цифр"), "edSellerINN", CheckDialog::Plain, -1, -1},
    };
    for (const auto &c : cases) {
        Fixture f;
        c.change(f);
        const UpdCheck check = CheckUpdEdo(f.in);
        // Holds for refusals too: a problem comes without an action. A case whose data call for a
        // look-up must therefore set the matching done flag itself.
        EXPECT_EQ(check.action, CheckAction::None) << c.name;
        if (c.message.isEmpty()) {
            // The text is streamed only on failure, and the condition guards the access because
            // the check may fail to convert a missing problem into a message.
            EXPECT_FALSE(check.problem) << c.name << ": "
                                        << (check.problem ? check.problem->message.toStdString() : "");
            continue;
        }
        // Must be an ASSERT, since the lines below read through the problem. A failure here ends
        // the test, and the remaining cases are not run.
        ASSERT_TRUE(check.problem) << c.name;
        EXPECT_EQ(check.problem->message, c.message) << c.name;
        EXPECT_EQ(check.problem->control, QString::fromLatin1(c.control)) << c.name;
        EXPECT_EQ(check.problem->kind, FormProblem::Kind::Stop) << c.name;
        EXPECT_EQ(check.dialog, c.dialog) << c.name;
        // The control is to be emptied exactly where the dialog is ErrorOkCancel, which in this
        // table means the refused ЭДО ids. The OZON refusals use ErrorOk and leave their cell as
        // it is.
        EXPECT_EQ(check.clearControl, c.dialog == CheckDialog::ErrorOkCancel) << c.name;
        EXPECT_EQ(check.row, c.row) << c.name;
        EXPECT_EQ(check.column, c.column) << c.name;
    }
}

// Checks the look-up and the question together for the seller: a case either gets both, one after
// the other, or neither. A house or a street alone is enough to avoid them, as is an address given
// as a line.
TEST(UpdChecks, AddressQuestionsOnlyWhereTheWindowWritesTheAddress)
{
    const struct {
        const char *name;
        QString mode;
        QString street, house;
        bool asLine;
        bool asks;
    } cases[] = {
        {"street and house empty", QString(), QString(), QString(), false, true},
        {"house only", QString(), QString(), QStringLiteral("1"), false, false},
        {"address as a line", QString(), QString(), QString(), true, false},
        {"Wildberries document", QStringLiteral("xmlWB"), QString(), QString(), false, false},
        {"OZON document", QStringLiteral("xmlOZ"), QString(), QString(), false, false},
        {"buyout notice", QStringLiteral("vikupWB"), QString(), QString(), false, true},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.in.mode = c.mode;
        f.in.seller.street = c.street;
        f.in.seller.house = c.house;
        f.in.seller.addressAsLine = c.asLine;
        // The seller's id is present in the fixture, so no fetch comes before the address step and
        // the first call already shows it.
        const UpdCheck check = CheckUpdEdo(f.in);
        EXPECT_EQ(check.action == CheckAction::SuggestSellerAddress, c.asks) << c.name;
        // Set in all cases, including those where nothing was suggested, to see that the flag
        // alone does not bring up a question.
        f.in.done.sellerAddressSuggested = true;
        const UpdCheck after = CheckUpdEdo(f.in);
        // The problem is tested before its kind is read, so a document with no problem simply
        // counts as not asking.
        EXPECT_EQ(after.problem && after.problem->kind == FormProblem::Kind::Ask, c.asks) << c.name;
    }
}

// Walks one document through CheckKizOZnull: first the refusal for a blank id, then two questions
// that are accepted in turn, then the shortened list of mismatches. The done flags carry over
// between calls, so the order of the steps matters.
TEST(UpdChecks, OzonDocumentWithoutCodes)
{
    // Builds a table from pairs of quantity and number of codes, both as text. The other cells
    // keep the defaults of Goods.
    const auto rows = [](const QList<QPair<QString, QString>> &quantityAndCodes) {
        StringTable t = Goods(QStringList(quantityAndCodes.size(), QStringLiteral("А")));
        for (int r = 0; r < quantityAndCodes.size(); ++r) {
            t.SetCells(kQuantity, r + 1, quantityAndCodes[r].first);
            t.SetCells(kCodes, r + 1, quantityAndCodes[r].second);
        }
        return t;
    };
    Fixture f;
    f.in.mode = QStringLiteral("xmlOZ_null");

    // A blank id stops the check before the rows are looked at, so the goods table can still be
    // the fixture's.
    f.in.buyer.edoId = QStringLiteral(" ");
    UpdCheck c = CheckKizOZnull(f.in);
    ASSERT_TRUE(c.problem);
    EXPECT_EQ(c.problem->message, QStringLiteral("ОШИБКА!\r\nВы не указали идентификатор ЭДО ОЗОНА"));
    EXPECT_EQ(c.problem->control, QStringLiteral("edEdoB"));
    EXPECT_EQ(c.dialog, CheckDialog::ErrorOk);
    f.in.buyer.edoId = QStringLiteral("2BM-1");

    // Rows without codes are asked about first, then the mismatches.
    f.goods = rows({{QStringLiteral("10"), QStringLiteral("10")},
                    {QStringLiteral("2"), QString()},
                    {QStringLiteral("10,00"), QStringLiteral("10")},
                    {QStringLiteral("1"), QStringLiteral("0")}});
    // Rows 2 and 4 count as having no codes, one being empty and the other "0", which gives the
    // total of 2 in the message. Row 1 matches and row 3 waits for the second question.
    c = CheckKizOZnull(f.in);
    ASSERT_TRUE(c.problem);
    EXPECT_EQ(c.problem->kind, FormProblem::Kind::Ask);
    EXPECT_EQ(c.problem->message, QStringLiteral("ВНИМАНИЕ!\r\nНе для всех товаров (всего 2) указаны коды "
                                                 "маркировки\r\nОтправить УПД без кодов маркировки?"));
    f.in.done.*c.accepted = true;
    c = CheckKizOZnull(f.in);
    ASSERT_TRUE(c.problem);
    // Row 3 is listed although 10,00 and 10 are the same number, so the comparison goes by the
    // text of the cells. Rows 2 and 4 are not listed again, having been covered by the first
    // question.
    EXPECT_EQ(c.problem->message, QStringLiteral("ВНИМАНИЕ!\r\nКоличество кодов маркировки не соответствует количеству "
                                                 "товаров\r\n\r\nСтрока 3\tКоличество 10,00\tКодов 10\r\n\r\n\r\n"
                                                 "Отправить УПД c несоответствиями?"));
    f.in.done.*c.accepted = true;
    // With both questions accepted the same goods pass, even though the mismatches are still
    // there.
    EXPECT_FALSE(CheckKizOZnull(f.in).problem);

    // Twelve mismatches: ten lines, then the rest counted.
    QList<QPair<QString, QString>> twelve;
    // Row i + 1 gets i + 1 codes against a quantity of 50, so all twelve rows differ. None is
    // empty or zero, which keeps the question about missing codes from coming first.
    for (int i = 0; i < 12; ++i)
        twelve.append({QStringLiteral("50"), QString::number(i + 1)});
    f.goods = rows(twelve);
    // Takes back the consent given above; otherwise the question about mismatches would be
    // skipped.
    f.in.done = {};
    c = CheckKizOZnull(f.in);
    ASSERT_TRUE(c.problem);
    QString lines;
    // Both places take the same number, because row i was given i codes.
    for (int i = 1; i <= 10; ++i)
        lines += QStringLiteral("Строка %1\tКоличество 50\tКодов %1\r\n").arg(i);
    EXPECT_EQ(c.problem->message, QStringLiteral("ВНИМАНИЕ!\r\nКоличество кодов маркировки не соответствует количеству "
                                                 "товаров\r\n\r\n")
                                      + lines
                                      + QStringLiteral("и еще в 2 строках\r\n\r\nОтправить УПД c несоответствиями?"));
}

// A blank counts as missing for the surname and the post alike. The post matters only when it is
// asked for, so the same signer without one passes in one case and is refused in another.
TEST(UpdChecks, SignerNamed)
{
    const struct {
        const char *name;
        QString surname, firstName, post;
        bool postAsked;
        QString message;
        const char *control;
    } cases[] = {
        {"complete", QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Директор"), true, QString(), ""},
        {"post not asked", QStringLiteral("Иванов"), QStringLiteral("Иван"), QString(), false, QString(), ""},
        {"post blank", QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral(" "), true,
         QStringLiteral("Необходимо указать должность подписанта"), "edPost"},
        {"surname blank", QStringLiteral(" "), QStringLiteral("Иван"), QString(), false,
         QStringLiteral("Не указана фамилия подписанта"), "edFam"},
        {"name empty", QStringLiteral("Иванов"), QString(), QString(), false,
         QStringLiteral("Не указано имя подписанта"), "edName"},
    };
    for (const auto &c : cases) {
        // CheckSigner gets the texts directly and returns the problem itself, without the actions,
        // dialog and cell that CheckUpdEdo adds.
        const FormCheck problem = CheckSigner(c.surname, c.firstName, c.post, c.postAsked);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(problem) << c.name;
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->message, c.message) << c.name;
        EXPECT_EQ(problem->control, QString::fromLatin1(c.control)) << c.name;
    }
}
