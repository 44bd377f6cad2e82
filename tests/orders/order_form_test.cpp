// The new-order form of the order page: the lists of each product group, the key rules
// of its fields and the lines of the new order, sets with enclosures included.
#include "connection/gtin_list.h"
#include "connection/true_api_page.h"
#include "fake/json_reply_fake.h"
#include "fake/suz_form_fake.h"
#include "orders/core/order_profiles.h"
#include "orders/order_station_page.h"
#include "orders_test.h"
#include "platform/cp1251.h"
#include "support/program_fixture.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>

using JsonReplyFake::Json;
using SuzFormFake::Enclosed;
using namespace order_text;

namespace {

// These two captions are compared with the text shown in the payment box, so they must match the
// form letter for letter. Payment by emission and payment by application are the two values that
// OrderPayment stands for in the table of groups.
const QString kMetodEmission = QStringLiteral("Оплата по эмиссии");
const QString kMetodApplication = QStringLiteral("Оплата по нанесению");
const QString kTooManyGtins = QStringLiteral("Количество GTIN в одном заказе не должно превышать 150000!");
const QString kShortLength = QStringLiteral("Длина GTIN должна быть 14 символов!");
// All 14 digits, the length the form insists on. The leading zero matters: one test types the same
// number without it, 4600000000015, and expects this constant in the line.
const QString kGtinA = QStringLiteral("04600000000015");
const QString kGtinB = QStringLiteral("04600000000022");
const QString kChemistryGroup = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");
// Unix seconds of the pinned local time 15.03.2026 10:20:30 read as if it were UTC.
const QString kPinnedSeconds = QStringLiteral("1773570030");

} // namespace

// ---- The table of groups ----

TEST(OrderProfiles, ClothingCaptionsHaveRowsOfTheirOwn)
{
    // All three lookups use the one group code lp, so only the caption can tell these profiles
    // apart.
    const OrderProfile &plain = OrderProfileOf(QStringLiteral("lp"), QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    const OrderProfile &firstLayer = OrderProfileOf(QStringLiteral("lp"), kFirstLayerCaption);
    const OrderProfile &protective = OrderProfileOf(QStringLiteral("lp"), kProtectiveCaption);
    EXPECT_EQ(plain.codeKinds, QStringList({kUnit, kKit, kSet, kSetWithEnclosures}));
    EXPECT_EQ(firstLayer.codeKinds, QStringList({kUnit, kSet, kSetWithEnclosures}));
    EXPECT_EQ(protective.codeKinds, firstLayer.codeKinds);
    const QStringList methods = {kProduction, kImport, kRemarking, kCommission};
    EXPECT_EQ(plain.methods, methods);
    EXPECT_EQ(firstLayer.methods, methods);
    // Protective clothing has the four common methods in the same order with leftovers added at
    // the end, so the positions of the first four agree in all three profiles.
    EXPECT_EQ(protective.methods, methods + QStringList{kLeftovers});
    EXPECT_EQ(plain.method, 0);
    // The method field is an index into methods, not a caption. Here it must point at the appended
    // entry, index 4. QStringList::value gives an empty string for an index out of range, so a bad
    // default fails the comparison instead of stopping the program.
    EXPECT_EQ(protective.methods.value(protective.method), kLeftovers);
    EXPECT_EQ(plain.technicalMethods, QStringList({kRemarking}));
    // The order counts as well as the content: leftovers stand first, and leftovers is the method
    // the form switches to when a technical GTIN is added with a wrong one.
    EXPECT_EQ(protective.technicalMethods, QStringList({kLeftovers, kRemarking}));
    for (const OrderProfile *p : {&plain, &firstLayer, &protective}) {
        EXPECT_EQ(p->payment, OrderPayment::ByEmission);
        EXPECT_FALSE(p->paymentByMethod);
        EXPECT_EQ(p->titles[0], QStringLiteral("Цвет"));
        // Three column numbers of the GTIN list, in the order of the titles. The colour, the first
        // title, is read from column 6, the second title from column 7 and the third from column
        // 5.
        EXPECT_EQ(p->listColumns, (std::array<int, 3>{6, 7, 5}));
        EXPECT_EQ(p->enclosureColumns, (std::array<int, 3>{6, 7, 5}));
    }
}

// The groups that have no caption in the main window are reached by their code only.
TEST(OrderProfiles, GroupsWithoutACaption)
{
    // One row holds the whole expected profile of a group. The two column arrays are separate
    // because they can differ: grocery reads attributes from columns 5, 6 and 7 of the list but
    // has none for enclosures, while softdrinks uses 7, 5 and 6 for both.
    struct Case {
        const char *group;
        QStringList kinds;
        QStringList methods;
        OrderPayment payment;
        bool shortCode;
        bool ownerInn;
        std::array<QString, 3> titles;
        std::array<int, 3> listColumns;
        std::array<int, 3> enclosureColumns;
    };
    const QStringList all = {kUnit, kSet, kSetWithEnclosures, kGroupPack};
    // A column of -1 means that the attribute is not taken from the list. Zero could not serve for
    // this, as it is a valid column number.
    const std::array<int, 3> none{-1, -1, -1};
    // clang-format off
    const Case cases[] = {
        {"nabeer", all, {kProduction, kImport, kRemarking}, OrderPayment::ByApplication, false, false, {}, none, none},
        {"grocery", all, {kProduction, kImport}, OrderPayment::ByApplication, true, true,
         {"Объем, вес нетто", "Тип упаковки", "Материал упаковки"}, {5, 6, 7}, none},
        {"sweets", all, {kProduction, kImport}, OrderPayment::ByApplication, true, true,
         {"Объем, вес нетто", "Тип упаковки", "Материал упаковки"}, {5, 6, 7}, none},
        {"softdrinks", all, {kProduction, kImport}, OrderPayment::ByApplication, false, true,
         {"Объем", "Тип упаковки", "Материал упаковки"}, {7, 5, 6}, {7, 5, 6}},
        {"milk", {kUnit, kSet, kGroupPack}, {kProduction, kImport}, OrderPayment::ByApplication, false, true,
         {"Упаковка", "Вес/Объем", "Жирность"}, {5, 7, 13}, none},
        {"water", {kUnit, kGroupPack}, {kProduction, kImport, kRemarking}, OrderPayment::ByApplication, false, false,
         {}, none, none},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        // The caption passed here belongs to tyres in each case, on purpose. A lookup that let the
        // caption win over the code would return the tyre profile, whose only kind is the unit,
        // and the comparison of kinds would fail.
        const OrderProfile &p = OrderProfileOf(QString::fromLatin1(c.group), QStringLiteral("ШИНЫ И ПОКРЫШКИ"));
        EXPECT_TRUE(p.known);
        EXPECT_EQ(p.codeKinds, c.kinds);
        EXPECT_EQ(p.methods, c.methods);
        EXPECT_EQ(p.method, 0);
        EXPECT_EQ(p.payment, c.payment);
        EXPECT_EQ(p.shortCode, c.shortCode);
        EXPECT_EQ(p.ownerInn, c.ownerInn);
        EXPECT_FALSE(p.kindsFixed);
        EXPECT_EQ(p.titles, c.titles);
        EXPECT_EQ(p.listColumns, c.listColumns);
        EXPECT_EQ(p.enclosureColumns, c.enclosureColumns);
    }
    // A code that the table does not hold still gives a usable profile, marked by known being
    // false. The fallback asks for the owner's INN and lets the payment depend on the method, so
    // callers need no special branch to read it.
    const OrderProfile &other = OrderProfileOf(QStringLiteral("tobacco"), QString());
    EXPECT_FALSE(other.known);
    EXPECT_TRUE(other.ownerInn);
    EXPECT_TRUE(other.paymentByMethod);
    EXPECT_FALSE(other.kindsFixed);
    // Radio and gadgets share titles; only radio's lines take attributes from the list.
    EXPECT_EQ(OrderProfileOf(QStringLiteral("radio"), QString()).listColumns, (std::array<int, 3>{3, 5, 4}));
    // Titles without columns are a valid combination: the heading of the second attribute is
    // there, yet no list column feeds it.
    EXPECT_EQ(OrderProfileOf(QStringLiteral("gadgets"), QString()).listColumns, none);
    EXPECT_EQ(OrderProfileOf(QStringLiteral("gadgets"), QString()).titles[1], QStringLiteral("Артикул"));
}

// ---- The form in the window ----

class OrderFormTest : public OrdersTest
{
protected:
    QStringList Line(int row) const { return f->Results().sgNew->Rows(row).mid(0, 10); }
    // The heading row is not counted. Tests of an empty order ask for fewer than 1 line rather
    // than exactly 0, so they hold whether the grid has its heading row yet or no rows at all.
    int Lines() const { return f->Results().sgNew->RowCount() - 1; }
    static QStringList Items(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Rewrites just the catalogue's address in the settings text and keeps the other keys. Line
    // ends are brought to a plain newline first, and the pattern stops at the end of the line, so
    // the key after it is not swallowed. If the text has no Catalogue key, nothing is replaced.
    void PointCatalogueAt(const QString &host)
    {
        WriteSettings(Settings()
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .replace(QRegularExpression(QStringLiteral("Catalogue=[^\r\n]*")),
                                   QStringLiteral("Catalogue=") + host));
    }
};

// One GTIN, method and kind is one line: a second add raises its quantity; another kind
// makes a line of its own. Lines take their name from the GTIN list and mark its row.
TEST_F(OrderFormTest, SameGtinSumsIntoOneLineAnotherKindAddsALine)
{
    // The GTIN to be ordered is put in row 2 of the list, behind another one, so that a mark
    // placed on the first row by mistake would show. The quotes in its name check that they reach
    // the order line unchanged.
    WriteGtinList({{kGtinB, QStringLiteral("Упаковка"), {}, kGroupPack}, {kGtinA, QStringLiteral("Витамин \"C\"")}});
    OpenOrderPage();
    ASSERT_EQ(ProductGroup, QStringLiteral("bio"));
    // isHidden reports the widget's own flag and not whether its parents are on screen, so the
    // result does not depend on which page or window is showing.
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->tsSUZ->btnZakasCreate->isEnabled());

    Add(kGtinA, QStringLiteral("5"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(f->Results().sgNew->Rows(0).mid(0, 6),
              QStringList({"№", "GTIN", "Способ выпуска", "Кол-во", "Тип КМ", "Наименование"}));
    EXPECT_EQ(f->Results().sgNew->FixedRows(), 1);
    EXPECT_EQ(f->Results().sgNew->FixedCols(), 1);
    EXPECT_EQ(Line(1), QStringList({"1", kGtinA, kProduction, "5", kUnit, "Витамин \"C\"", "", "", "", ""}));
    // Column 21 of the GTIN list carries the mark of an ordered row. Row 2 gets it and row 1 stays
    // empty, which shows that the row is found by its GTIN.
    EXPECT_EQ(f->Results().sgZakaz->Cells(21, 2), QStringLiteral("1"));
    EXPECT_EQ(f->Results().sgZakaz->Cells(21, 1), QString());
    EXPECT_FALSE(f->Results().pSgNew->isHidden());
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());
    EXPECT_FALSE(f->Results().sbClearZ->isHidden());
    EXPECT_FALSE(f->Results().sbDelString->isHidden());
    // bio has no attributes and no sets: those columns stay out of sight.
    EXPECT_EQ(f->Results().sgNew->ColWidths(6), -1);
    EXPECT_EQ(f->Results().sgNew->ColWidths(9), -1);

    // The button does what F2 does.
    TypeGtin(kGtinA);
    TypeQuantity(QStringLiteral("7"));
    QTest::mouseClick(f->tsSUZ->btnAddGtinZakaz, Qt::LeftButton);
    ASSERT_EQ(Lines(), 1);
    // The line held 5 and the button adds 7, so the sum is 12 and no second line appears.
    EXPECT_EQ(f->Results().sgNew->Cells(3, 1), QStringLiteral("12"));

    Pick(f->tsSUZ->cbTipKM, kGroupPack);
    Add(kGtinA, QStringLiteral("3"));
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Line(2).mid(0, 5), QStringList({"2", kGtinA, kProduction, "3", kGroupPack}));
    EXPECT_EQ(f->Results().sgNew->Cells(3, 1), QStringLiteral("12"));
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
}

// 150 000 codes is the most for one line: a larger quantity or sum is cut with a message.
TEST_F(OrderFormTest, QuantityOfALineStopsAt150000)
{
    OpenOrderPage();
    // The limit is applied in two steps, first to the typed quantity and then to the sum. With
    // 100000 in the line, 60000 passes the first step, but 160000 fails the second, so the line
    // becomes 60000. With 999999 the field is cut to 150000 first, the sum of 250000 fails too,
    // and the line takes 150000.
    struct Case {
        const char *first;  // quantity of a line added first, or null
        const char *second; // the quantity then added
        bool message;
        const char *line;
        const char *field;
    } cases[] = {
        {nullptr, "150000", false, "150000", "150000"},
        {nullptr, "150001", true, "150000", "150000"},
        {"100000", "50000", false, "150000", "50000"},
        // The sum would pass the limit: the line takes the new quantity alone.
        {"100000", "60000", true, "60000", "60000"},
        {"100000", "999999", true, "150000", "150000"},
    };
    // Counts the cases and serves two purposes: it ends the GTIN, so case 1 gets 04600000000101,
    // and it is the row where that case's line must stand, since each case adds exactly one line.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second);
        // A GTIN of its own, so no case sums into another's line.
        const QString gtin = QStringLiteral("046000000001%1").arg(++n, 2, 10, QLatin1Char('0'));
        if (c.first)
            Add(gtin, QString::fromLatin1(c.first));
        // Drops whatever the first add reported, so the check below sees only the dialogs of the
        // second one.
        dialogs->Clear();
        Add(gtin, QString::fromLatin1(c.second));
        ASSERT_EQ(Lines(), n);
        EXPECT_EQ(f->Results().sgNew->Cells(1, n), gtin);
        EXPECT_EQ(f->Results().sgNew->Cells(3, n), QString::fromLatin1(c.line));
        EXPECT_EQ(f->tsSUZ->edQuantity->text(), QString::fromLatin1(c.field));
        const QStringList messages = dialogs->Texts(QStringLiteral("message"));
        if (c.message)
            EXPECT_TRUE(messages.contains(kTooManyGtins)) << messages.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(OrderFormTest, GtinOfThirteenDigitsGetsALeadingZeroShorterIsRefused)
{
    OpenOrderPage();
    Add(QString(), QStringLiteral("5"));
    EXPECT_EQ(dialogs->Texts(), QStringList({"Вы не ввели GTIN, который хотите добавить в заказ!"}));
    dialogs->Clear();
    // Twelve digits are one short of the padding rule: only a 13-digit number gets its zero. A
    // single digit is refused in the same way and is not padded up to 14.
    for (const char *gtin : {"460000000001", "0"}) {
        Add(QString::fromLatin1(gtin), QStringLiteral("5"));
        EXPECT_EQ(dialogs->Texts(), QStringList({kShortLength})) << gtin;
        dialogs->Clear();
    }
    EXPECT_LT(Lines(), 1);
    EXPECT_TRUE(f->Results().pSgNew->isHidden());

    // Thirteen digits are accepted silently and stored as 14, so later comparisons by GTIN work on
    // the full form.
    Add(QStringLiteral("4600000000015"), QStringLiteral("5"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(f->Results().sgNew->Cells(1, 1), kGtinA);
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// A technical card's GTIN may be ordered only for re-marking, and never as a set.
TEST_F(OrderFormTest, TechnicalGtinOnlyForRemarkingAndNotForSets)
{
    const QString technical = QStringLiteral("02900000000011");
    OpenOrderPage();
    // Each refusal corrects one field and adds nothing, so three presses are needed: the first
    // moves the method from import to re-marking, the second moves the kind from set to unit, and
    // the third adds the line.
    Pick(f->tsSUZ->cbMetod, kImport);
    Add(technical, QStringLiteral("5"));
    EXPECT_EQ(dialogs->Texts(), QStringList({"Вы добавляете ГТИН технической карточки!\r\nСпособ выпуска для него "
                                             "может быть только ПЕРЕМАРКИРОВКА"}));
    EXPECT_EQ(f->tsSUZ->cbMetod->currentText(), kRemarking);
    EXPECT_LT(Lines(), 1);

    dialogs->Clear();
    Pick(f->tsSUZ->cbTipKM, kSet);
    // Only the key is pressed, as the GTIN and the quantity stay in their fields after a refusal.
    // The line added at the end still shows the 5 typed at the start.
    PressF2();
    EXPECT_EQ(dialogs->Texts(),
              QStringList({"Вы добавляете ГТИН технической карточки. Он не может использоваться для наборов"}));
    EXPECT_EQ(f->tsSUZ->cbTipKM->currentText(), kUnit);
    EXPECT_LT(Lines(), 1);

    dialogs->Clear();
    PressF2();
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Line(1).mid(1, 4), QStringList({technical, kRemarking, "5", kUnit}));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(OrderFormTest, TechnicalGtinOfProtectiveClothingOffersLeftovers)
{
    ChooseGroup(kProtectiveCaption);
    OpenOrderPage();
    // Leftovers is the default method of this group, so another one has to be picked first, or the
    // refusal would not come up.
    Pick(f->tsSUZ->cbMetod, kProduction);
    Add(QStringLiteral("02900000000011"), QStringLiteral("5"));
    EXPECT_EQ(dialogs->Texts(), QStringList({"Вы добавляете технический ГТИН. Способ выпуска для него может быть "
                                             "только \"Маркировка остатков\" или \"Перемаркировка\""}));
    EXPECT_EQ(f->tsSUZ->cbMetod->currentText(), kLeftovers);
    EXPECT_LT(Lines(), 1);
}

TEST_F(OrderFormTest, EveryLineHasTheMethodOfLineOne)
{
    OpenOrderPage();
    Pick(f->tsSUZ->cbMetod, kImport);
    Add(kGtinA, QStringLiteral("5"));
    Pick(f->tsSUZ->cbMetod, kProduction);
    Add(kGtinB, QStringLiteral("5"));
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(dialogs->Log()[0].text,
              QStringLiteral("Способ выпуска товаров в пределах одного заказа должен быть одинаков: ") + kImport);
    EXPECT_EQ(Lines(), 1);
}

// A set with enclosures: the catalogue names its GTINs; each becomes a line under the
// set's id with the set's quantity times its own. Adding the set again only raises the
// set line.
TEST_F(OrderFormTest, SetWithEnclosuresAddsItsGtinsUnderOneId)
{
    const QString set = QStringLiteral("04600000000039");
    const QString shortGtin = QStringLiteral("4600000000046"); // 13 digits in the catalogue
    ChooseGroup(kChemistryGroup);
    // The lists of attributes name list columns, while the order line shows them by title: brand
    // from 3, volume from 5, kind of goods from 4. For the day cream this turns columns 3, 4 and 5
    // into brand, 50 ml, cream. An attribute without a value, as with the night cream, leaves an
    // empty cell.
    WriteGtinList({{set, QStringLiteral("Набор кремов"), {{3, QStringLiteral("Брэнд А")}}, kSet},
                   {QStringLiteral("0") + shortGtin,
                    QStringLiteral("Крем дневной"),
                    {{3, QStringLiteral("Марка")}, {4, QStringLiteral("Крем")}, {5, QStringLiteral("50 мл")}}},
                   {kGtinA, QStringLiteral("Крем ночной")}});
    // One enclosed quantity is a JSON number and the other a string, and both must be read. The
    // set is ordered 4 times, so the lines get 4 × 2 = 8 and 4 × 3 = 12.
    SuzFormFake::AnswerCards(fake, {{set, SuzFormFake::SetCard(set, {{shortGtin, 2}, {kGtinA, "3"}})}});
    OpenOrderPage();
    Pick(f->tsSUZ->cbTipKM, kSetWithEnclosures);
    EXPECT_FALSE(f->tsSUZ->edID->isEnabled());
    Add(set, QStringLiteral("4"));

    // One request for the set is enough: the names and attributes of the enclosed GTINs come from
    // the local list.
    EXPECT_EQ(SuzFormFake::AskedGtins(fake), QStringList({set}));
    const auto asked = fake.Received(QStringLiteral("GET"), SuzFormFake::ProductPath());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));

    // The id is a prefix, a number and the seconds of the pinned clock. It is the link between a
    // set and its enclosures, so all three lines must carry the same one.
    const QString id = QStringLiteral("Nabor1") + kPinnedSeconds;
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(f->Results().sgNew->Rows(0).mid(6, 4), QStringList({"Брэнд", "Объем/вес", "Вид товара", "Id набора"}));
    EXPECT_EQ(Line(1),
              QStringList({"1", set, kProduction, "4", kSetWithEnclosures, "Набор кремов", "Брэнд А", "", "", id}));
    EXPECT_EQ(Line(2), QStringList({"2", "0" + shortGtin, kProduction, "8", kUnit, "Крем дневной", "Марка", "50 мл",
                                    "Крем", id}));
    EXPECT_EQ(Line(3), QStringList({"3", kGtinA, kProduction, "12", kUnit, "Крем ночной", "", "", "", id}));
    // The set's row and those of its enclosures are marked (the list may show the sets only).
    const QStringList ordered = {set, "0" + shortGtin, kGtinA};
    // With only a heading in the list, the loop below would run no checks and pass.
    ASSERT_GE(f->Results().sgZakaz->RowCount(), 2);
    for (int row = 1; row < f->Results().sgZakaz->RowCount(); ++row)
        if (ordered.contains(f->Results().sgZakaz->Cells(1, row))) {
            EXPECT_EQ(f->Results().sgZakaz->Cells(21, row), QStringLiteral("1")) << row;
        }
    EXPECT_GT(f->Results().sgNew->ColWidths(9), 0);
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();

    // The set line goes from 4 to 5 without a second request to the catalogue. The enclosures keep
    // 8 and 12, as they are not multiplied again when the set's quantity is raised.
    Add(set, QStringLiteral("1"));
    EXPECT_EQ(SuzFormFake::AskedGtins(fake).size(), 1);
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(f->Results().sgNew->Cells(3, 1), QStringLiteral("5"));
    EXPECT_EQ(f->Results().sgNew->Cells(3, 2), QStringLiteral("8"));
    EXPECT_EQ(f->Results().sgNew->Cells(3, 3), QStringLiteral("12"));
}

// An enclosed quantity that is not a number gives a line of 1; a set quantity that is
// not a number counts as 1.
TEST_F(OrderFormTest, EnclosedQuantitiesThatAreNotNumbers)
{
    const QString set = QStringLiteral("04600000000039");
    ChooseGroup(kChemistryGroup);
    SuzFormFake::AnswerCards(fake, {{set, SuzFormFake::SetCard(set, {{kGtinA, "два"}, {kGtinB, nullptr}})}});
    OpenOrderPage();
    Pick(f->tsSUZ->cbTipKM, kSetWithEnclosures);
    Add(set, QStringLiteral("4"));
    ASSERT_EQ(Lines(), 3);
    // The result is 1 and not 4: where the enclosed quantity cannot be read, the set's quantity of
    // 4 is not multiplied in. A word and a null are treated alike.
    EXPECT_EQ(f->Results().sgNew->Cells(3, 2), QStringLiteral("1"));
    EXPECT_EQ(f->Results().sgNew->Cells(3, 3), QStringLiteral("1"));
}

// Whatever goes wrong with the catalogue, the set line stays and no enclosure is added.
TEST_F(OrderFormTest, CatalogueFailuresKeepTheSetLine)
{
    const QString set = QStringLiteral("04600000000039");
    const QString noSets =
        QStringLiteral("ОШИБКА!\r\nНе удалось получить информацию по наборам\r\nПопробуйте позже или "
                       "добавьте коды единиц самостоятельно");
    // The first two cases are failures of the exchange and end in a message. The other four come
    // with status 200 but without usable enclosures and end in a question. Status 0 is only a sign
    // to the loop below to change the address.
    const struct Case {
        const char *name;
        FakeService::Reply reply; // status 0: the catalogue does not answer
        const char *kind;
        QString text;
    } cases[] = {
        {"no connection", Json(0, ""), "message",
         QStringLiteral("Не удалось получить информацию о составе набора\r\nНациональный каталог не доступен или "
                        "отсутствует интернет")},
        {"500", Json(500, "oops"), "message",
         QStringLiteral("Ошибка получения информации о наборе (500)\r\nПопробуйте позже или добавьте коды единиц "
                        "самостоятельно")},
        {"empty result", Json(200, R"({"result":[]})"), "ask", noSets},
        {"no enclosures", SuzFormFake::SetCard(set, {}), "ask", noSets},
        {"not json", Json(200, "<html>"), "ask", noSets},
        {"not a set", SuzFormFake::SetCard(set, {{kGtinA, 1}}, false), "ask",
         QStringLiteral("ОШИБКА!\r\nВы добавляете ГТИН не от набора и он не содержит вложений\r\nВыберите другой ГТИН "
                        "для заказа наборов с вложениями")},
    };
    ChooseGroup(kChemistryGroup);
    // Each case's set has a GTIN of its own.
    QList<QPair<QString, FakeService::Reply>> cards;
    // The first 12 digits of the set's number and a two-digit ending make 14 digits again: case 0
    // gets 04600000000010. With a shared GTIN the second case would only raise the first line, and
    // the catalogue would not be asked.
    for (int i = 0; i < int(std::size(cases)); ++i)
        cards.append({set.left(12) + QString::number(10 + i), cases[i].reply});
    SuzFormFake::AnswerCards(fake, cards);
    OpenOrderPage();
    Pick(f->tsSUZ->cbTipKM, kSetWithEnclosures);
    const QString catalogue = fake.Host();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        // Port 1 of the local machine stands for a catalogue that cannot be reached. The other
        // cases use the fake service, which answers by the GTIN asked for.
        PointCatalogueAt(c.reply.status == 0 ? QStringLiteral("127.0.0.1:1") : catalogue);
        Add(cards[i].first, QStringLiteral("2"));
        const int line = i + 1;
        ASSERT_EQ(Lines(), line);
        EXPECT_EQ(Line(line).mid(1, 4), QStringList({cards[i].first, kProduction, "2", kSetWithEnclosures}));
        // The clock is pinned, so the seconds are equal for every set in this test and the number
        // alone keeps the ids apart: Nabor1 for the first line, Nabor2 for the second and so on. A
        // failed request still uses up its number, as the set line stays.
        EXPECT_EQ(f->Results().sgNew->Cells(9, line), QStringLiteral("Nabor%1").arg(line) + kPinnedSeconds);
        ASSERT_EQ(dialogs->Log().size(), 1);
        EXPECT_EQ(dialogs->Log()[0].kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(dialogs->Log()[0].text, c.text);
        PointCatalogueAt(catalogue);
    }
}

TEST_F(OrderFormTest, TiresOrderUnitsAndPayOnEmission)
{
    ChooseGroup(QStringLiteral("ШИНЫ И ПОКРЫШКИ"));
    OpenOrderPage();
    EXPECT_EQ(Items(f->tsSUZ->cbTipKM), QStringList({kUnit}));
    EXPECT_FALSE(f->tsSUZ->cbTipKM->isEnabled());
    EXPECT_EQ(Items(f->tsSUZ->cbMetod), QStringList({kProduction, kImport, kRemarking}));
    // Re-marking opens the owner's INN panel in some other groups, so it is tried here along with
    // import to show that the tyre group overrides that rule and that the payment stays locked for
    // both.
    for (const QString &method : {kRemarking, kImport}) {
        Pick(f->tsSUZ->cbMetod, method);
        EXPECT_EQ(f->tsSUZ->cbOplata->currentText(), kMetodEmission);
        EXPECT_FALSE(f->tsSUZ->cbOplata->isEnabled());
        EXPECT_TRUE(f->tsSUZ->pProdInn->isHidden());
    }
    EXPECT_TRUE(f->tsSUZ->cbShort->isHidden());
    // The quantity field takes up the room of the short-code box when that box is hidden: 169 wide
    // here, 49 in the groups that show it.
    EXPECT_EQ(f->tsSUZ->edQuantity->width(), 169);
}

// The owner's INN is asked for re-marking, leftovers and goods from outside production,
// except in the groups that never have it.
TEST_F(OrderFormTest, OwnerInnPanelByGroupAndMethod)
{
    // The method is held by reference, which works because the cases name constants that outlive
    // the table.
    struct Case {
        const char16_t *caption;
        const QString &method;
        bool shown;
    };
    const Case cases[] = {
        {u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", kRemarking, true},
        {u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", kOutside, true},
        {u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", kImport, false},
        {u"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", kLeftovers, true},
        {u"ШИНЫ И ПОКРЫШКИ", kRemarking, false},
        {u"НАТУРАЛЬНЫЙ МЕХ", kOutside, false},
        {u"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", kOutside, false},
    };
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        SCOPED_TRACE(caption.toStdString() + " " + c.method.toStdString());
        ChooseGroup(caption);
        OpenOrderPage();
        Pick(f->tsSUZ->cbMetod, c.method);
        EXPECT_EQ(!f->tsSUZ->pProdInn->isHidden(), c.shown);
        // The window is used again for the next case, so it is put away before another group is
        // chosen.
        f->hide();
    }
}

// Radio: one kind for goods from outside production, three otherwise; payment follows.
TEST_F(OrderFormTest, RadioKindsFollowTheMethod)
{
    ChooseGroup(QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"));
    OpenOrderPage();
    EXPECT_FALSE(f->tsSUZ->cbShort->isHidden());
    EXPECT_EQ(f->tsSUZ->edQuantity->width(), 49);
    Pick(f->tsSUZ->cbMetod, kOutside);
    EXPECT_EQ(Items(f->tsSUZ->cbTipKM), QStringList({kUnit}));
    EXPECT_FALSE(f->tsSUZ->cbTipKM->isEnabled());
    EXPECT_EQ(f->tsSUZ->cbOplata->currentText(), kMetodEmission);
    EXPECT_FALSE(f->tsSUZ->cbOplata->isEnabled());

    // Going from outside production back to own production checks that the list of kinds is built
    // anew and both boxes are unlocked, and not merely that they start out right.
    Pick(f->tsSUZ->cbMetod, kProduction);
    EXPECT_EQ(Items(f->tsSUZ->cbTipKM), QStringList({kUnit, kSet, kGroupPack}));
    EXPECT_TRUE(f->tsSUZ->cbTipKM->isEnabled());
    EXPECT_EQ(f->tsSUZ->cbOplata->currentText(), kMetodApplication);
    EXPECT_TRUE(f->tsSUZ->cbOplata->isEnabled());
}

// Milk has no caption: its code is set before the window shows. Its lines take the
// package, weight and fat content from the list.
TEST_F(OrderFormTest, MilkTitlesAndAttributesComeFromItsColumns)
{
    ProductGroup = QStringLiteral("milk");
    // The three columns, 5, 7 and 13, are not adjacent, so reading three neighbouring columns
    // would put a wrong value in the fat content.
    WriteGtinList({{kGtinA,
                    QStringLiteral("Молоко"),
                    {{5, QStringLiteral("бутылка")}, {7, QStringLiteral("1 л")}, {13, QStringLiteral("3.2")}}}});
    OpenOrderPage();
    EXPECT_EQ(Items(f->tsSUZ->cbTipKM), QStringList({kUnit, kSet, kGroupPack}));
    EXPECT_EQ(Items(f->tsSUZ->cbMetod), QStringList({kProduction, kImport}));
    Pick(f->tsSUZ->cbTipKM, kUnit);
    Add(kGtinA, QStringLiteral("5"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(f->Results().sgNew->Rows(0).mid(6, 3), QStringList({"Упаковка", "Вес/Объем", "Жирность"}));
    EXPECT_EQ(Line(1).mid(5, 4), QStringList({"Молоко", "бутылка", "1 л", "3.2"}));
}

TEST_F(OrderFormTest, FieldsTakeOnlyTheKeysTheyAllow)
{
    OpenOrderPage();
    TypeQuantity(QStringLiteral("1a2 -3,"));
    EXPECT_EQ(f->tsSUZ->edQuantity->text(), QStringLiteral("123"));
    // Cutting is blocked even with everything selected, so the text must still be 123 afterwards.
    f->tsSUZ->edQuantity->selectAll();
    QTest::keyClick(f->tsSUZ->edQuantity, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f->tsSUZ->edQuantity->text(), QStringLiteral("123"));
    // Moves to the end without extending the selection. If the selection were kept, Backspace
    // would erase all three digits and not just the last one.
    f->tsSUZ->edQuantity->end(false);
    QTest::keyClick(f->tsSUZ->edQuantity, Qt::Key_Backspace);
    EXPECT_EQ(f->tsSUZ->edQuantity->text(), QStringLiteral("12"));
    // Unlike cutting, pasting from the keyboard is allowed: 12 with the 7 from the clipboard gives
    // 127.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(f->tsSUZ->edQuantity, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->tsSUZ->edQuantity->text(), QStringLiteral("127"));

    TypeGtin(QStringLiteral("46x0.1"));
    EXPECT_EQ(f->tsSUZ->cbGtin->currentText(), QStringLiteral("4601"));

    // The owner's INN is checked as a digit completes 10 characters; Backspace marks it.
    Pick(f->tsSUZ->cbMetod, kRemarking);
    ASSERT_FALSE(f->tsSUZ->pProdInn->isHidden());
    // The letter is dropped, which leaves ten digits. The last one is the check digit of a
    // ten-digit INN: the weights 2, 4, 10, 3, 5, 9, 4, 6, 8 on the first nine give 267, and 267
    // modulo 11 is 3. So the ending 3 clears the mark.
    QTest::keyClicks(f->tsSUZ->edProdInn, QStringLiteral("77070838a93"));
    EXPECT_EQ(f->tsSUZ->edProdInn->text(), QStringLiteral("7707083893"));
    EXPECT_NE(PaintedColor(f->tsSUZ->edProdInn), kRequiredColor);
    QTest::keyClick(f->tsSUZ->edProdInn, Qt::Key_Backspace);
    EXPECT_EQ(PaintedColor(f->tsSUZ->edProdInn), kRequiredColor);
    // Ten characters again, but the check digit should be 3, so length alone does not clear the
    // mark.
    QTest::keyClick(f->tsSUZ->edProdInn, Qt::Key_4);
    EXPECT_EQ(PaintedColor(f->tsSUZ->edProdInn), kRequiredColor);
    QTest::keyClick(f->tsSUZ->edProdInn, Qt::Key_Backspace);
    QTest::keyClick(f->tsSUZ->edProdInn, Qt::Key_3);
    EXPECT_NE(PaintedColor(f->tsSUZ->edProdInn), kRequiredColor);

    // The contact person is required.
    QTest::keyClicks(f->tsSUZ->edFIO, QStringLiteral("Ivanov"));
    EXPECT_NE(PaintedColor(f->tsSUZ->edFIO), kRequiredColor);
    // The field is emptied from code and not by keys, so the mark has to follow the text itself
    // and not only key presses.
    f->tsSUZ->edFIO->clear();
    EXPECT_EQ(PaintedColor(f->tsSUZ->edFIO), kRequiredColor);
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrderFormTest, LeavingTheQuantityChecksIt)
{
    OpenOrderPage();
    // The text left in the field is always one the order can hold: nothing typed becomes 0, and
    // 150001 is cut to 150000. The limit message here differs from the one shown when a line is
    // added, and its closing space is part of the comparison.
    const struct {
        const char *typed;
        const char *message;
        const char *left;
    } cases[] = {
        {"", "Введите количество кодов для заказа", "0"},
        {"150001", "Одна товарная позиция (КТ, GTIN) в одном заказе не должна превышать 150000 ", "150000"},
        {"150000", nullptr, "150000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->Clear();
        TypeQuantity(QString::fromLatin1(c.typed));
        QTest::keyClick(f->tsSUZ->edQuantity, Qt::Key_Return);
        EXPECT_EQ(dialogs->Texts(), c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList());
        EXPECT_EQ(f->tsSUZ->edQuantity->text(), QString::fromLatin1(c.left));
    }
}

// Only a line's quantity can be changed by hand, and only to digits.
TEST_F(OrderFormTest, OnlyTheQuantityCellIsEdited)
{
    OpenOrderPage();
    Add(kGtinA, QStringLiteral("5"));
    ASSERT_EQ(Lines(), 1);
    StringGrid *grid = f->Results().sgNew;
    const auto doubleClick = [grid](int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, col)).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(1, col)).center());
    };
    doubleClick(1);
    EXPECT_FALSE(grid->Editable());
    doubleClick(3);
    ASSERT_TRUE(grid->Editable());
    QLineEdit *editor = nullptr;
    // The editor is created by the grid and has no name to ask for, so it is found as the visible
    // line edit inside the viewport.
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    // Selecting the old 5 lets the typed text replace it. The letter and the minus are refused,
    // which leaves 20.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2a-0"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the key is done with.
    QApplication::processEvents();
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("20"));
    // A single click on another column must end the editable state, or the next cell could be
    // changed as well.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());
    EXPECT_FALSE(grid->Editable());
}

TEST_F(OrderFormTest, ShortCodeBoxWarnsWhenTicked)
{
    OpenOrderPage();
    ASSERT_FALSE(f->tsSUZ->cbShort->isHidden());
    EXPECT_EQ(f->tsSUZ->edQuantity->width(), 49);
    QTest::mouseClick(f->tsSUZ->cbShort, Qt::LeftButton);
    EXPECT_TRUE(f->tsSUZ->cbShort->isChecked());
    EXPECT_EQ(dialogs->Texts(), QStringList({"Укороченный код настоятельно не рекомендуется, так как не каждый "
                                             "контрагент его принимает. Подумайте..."}));
    // Unticking is silent: the warning belongs to switching the short code on, not to each click
    // on the box.
    dialogs->Clear();
    QTest::mouseClick(f->tsSUZ->cbShort, Qt::LeftButton);
    EXPECT_FALSE(f->tsSUZ->cbShort->isChecked());
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// A set with enclosures has no production-order id; the list goes back to all cards.
TEST_F(OrderFormTest, ChoosingAKindSetsTheOrderIdField)
{
    ChooseGroup(kChemistryGroup);
    OpenOrderPage();
    Pick(f->tsSUZ->cbTipKM, kSetWithEnclosures);
    EXPECT_FALSE(f->tsSUZ->edID->isEnabled());
    EXPECT_TRUE(f->Results().edSearch->text().isEmpty());
    // Going back to units has to undo the lock, and the field's background must return to the
    // normal base colour.
    Pick(f->tsSUZ->cbTipKM, kUnit);
    EXPECT_TRUE(f->tsSUZ->edID->isEnabled());
    EXPECT_EQ(PaintedColor(f->tsSUZ->edID), QApplication::palette().color(QPalette::Base));
}

// F2 adds lines on the order page only.
TEST_F(OrderFormTest, F2DoesNothingOnOtherPages)
{
    OpenOrderPage();
    // The page is changed by a click on its tab, so the form's own reaction to the change runs
    // too. The assertion after it makes sure the order page has really been left.
    QTabBar *bar = f->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f->PageControl1->indexOf(f->TabSheet2)).center());
    ASSERT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    Add(kGtinA, QStringLiteral("5"));
    EXPECT_LT(Lines(), 1);
    // The key is ignored without a word: no line, and no dialog that refuses it either.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}
