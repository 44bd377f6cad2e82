// The bicycle form against the fake catalogue as its user works it: the order tools "1" and "2"
// on a client's order, the own-card list with a leftovers card opened from it, "РЕКВИЗИТЫ" making
// card rows and the GTIN base, a listed card loaded into the editor, and a card made by analogy.
#include "catalogue/card_controls.h"
#include "catalogue/groups/bicycle/bicycle_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/modal_after_request.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace bicycle_catalogue {

namespace {

using namespace CatalogueFake;

// Used both by the fixture's constructor and by ChooseGroup in the analogue test, so one spelling
// opens the group on either path.
const QString kBcCaption = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ");

// Gives 13 digits, 4607000000001 for 1, with no check digit worked out. The LL suffix matters, as
// the number doesn't fit 32 bits. The GTIN base is expected to hold the same code padded to 14
// digits, 04607000000001.
QString BcGtin(int i)
{
    return QString::number(4607000000000LL + i);
}

// A motor bicycle of every attribute the map places.
Card BcMotorCard()
{
    // The last number in an Attr is the attribute's id, the second string its value and the third
    // the value's type or unit. Frame size and power carry their unit in that third string ("19"
    // with "дюйм"), while the tyre profile and the rim keep theirs in attributes of their own,
    // 23853 and 23851, and use the third string for the axle. The order of the two 3959 entries
    // matters: swapped, the card would no longer stand under 8711. Attribute 23557 packs the
    // declaration's number and date around ":::".
    Card c = CardOf(BcGtin(1), U("Велосипед \"Вихрь\""),
                    {
                        Attr{"", "8711", {}, 3959},
                        Attr{"", "8712", {}, 3959},
                        Attr{"", "8711601000", {}, 13933},
                        Attr{"", U("Stels"), {}, 2504},
                        Attr{"", U("V-1"), U("Модель"), 13914},
                        Attr{"", U("ВЕЛОСИПЕД С ЭЛЕКТРИЧЕСКИМ ДВИГАТЕЛЕМ"), {}, 12},
                        Attr{"", "2023", {}, 15141},
                        Attr{"", "19", U("дюйм"), 15144},
                        Attr{"", U("АЛЮМИНИЙ"), {}, 15147},
                        Attr{"", U("ДИСКОВАЯ"), U("Задняя ось"), 15150},
                        Attr{"", U("МЯГКАЯ"), {}, 15153},
                        Attr{"", U("мм"), {}, 23853},
                        Attr{"", "55", U("Передняя ось"), 23854},
                        Attr{"", U("дюйм"), {}, 23851},
                        Attr{"", "26", U("Все оси"), 23852},
                        Attr{"", U("ЭЛЕКТРИЧЕСКИЙ"), {}, 14259},
                        Attr{"", "250", U("Вт"), 15198},
                        Attr{"", "21.5", {}, 15565},
                        Attr{"", U("ПРУЖИННЫЙ"), {}, 21687},
                        Attr{"", U("США"), {}, 2630},
                        Attr{"", U("Д-4567:::2024-03-05"), {}, 23557},
                        Attr{"", U("ООО \"Завод\""), {}, 2503},
                        Attr{"", U("ООО Импорт"), {}, 2482},
                        Attr{"", "K-77", {}, 13797},
                    });
    // The same id as the first entry of BcListed; the two have to agree, for the tests look for
    // "501" after a list and a card were both read.
    c.goodId = QStringLiteral("501");
    c.brand = U("Stels");
    c.status = QStringLiteral("published");
    // Two categories, of which the card row is expected to show just the first, in column 25.
    c.categories = {U("Велосипеды с электрическим двигателем"), U("23 Прочее")};
    return c;
}

// A leftovers card: technical, its group named by two digits.
Card BcLeftoversCard()
{
    // The kind is in mixed case here and expected in capitals in the dialog. Attribute 13914 has
    // no type, unlike the motor card's "Модель".
    Card c = CardOf(BcGtin(2), U("Остатки"),
                    {Attr{"", "95", {}, 3959}, Attr{"", U("Велосипед трехколесный"), {}, 12},
                     Attr{"", U("Stels"), {}, 2504}, Attr{"", U("Pilot 310"), {}, 13914}});
    c.isTechGtin = true;
    c.goodId = QStringLiteral("502");
    return c;
}

// The order fixes the grid rows the tests click: the motor card in row 1, the leftovers card in
// row 2. The last string decides who is listed: 8711601000 and 95 stay, 6403990500 is dropped.
// GTINs and ids must match those of the two cards above. The details tests take only the first
// entry.
QList<ListedGood> BcListed()
{
    return {{BcGtin(1), U("Велосипед \"Вихрь\""), QStringLiteral("published"), QStringLiteral("501"),
             QStringLiteral("8711601000")},
            {BcGtin(2), U("Остатки"), QStringLiteral("draft"), QStringLiteral("502"), QStringLiteral("95")},
            {BcGtin(3), U("Ботинки"), QStringLiteral("draft"), QStringLiteral("503"), QStringLiteral("6403990500")}};
}

// The helpers work through the fixture's pointer f, so they are called only while a form is open,
// inside Opened.
class BicycleCatalogueTest : public GroupFormFixture<TNC_bicycle_frm>
{
protected:
    BicycleCatalogueTest() : GroupFormFixture(kBcCaption, QStringLiteral("tok-bicycle-2"), "not the bicycle form") { }

    // An order in the clothing layout put into the card table as opening its workbook would.
    void PutOrder(const QList<QStringList> &rows)
    {
        // Clearing comes first, so that no cells of an earlier table remain under the order. Mode
        // "TK" marks the table as card rows, as opposed to the "AL" of an own-card list.
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        f->sgNK->SetColCount(16);
        // One row more than the order has, as row 0 holds the titles; order row r lands in grid
        // row r + 1.
        f->sgNK->SetRowCount(int(rows.size()) + 1);
        // Eleven titles for sixteen columns: the last five stay untitled, and button "1" is
        // expected to write into two of them, the country code in 13 and the card's kind in 15.
        f->sgNK->SetRows(0, {U("Количество"), U("Вид изделия"), U("Целевой пол"), U("Бренд"), U("Артикул"), U("Цвет"),
                             U("Тип размера"), U("Рама"), U("Прочее"), U("ТН ВЭД"), U("Страна")});
        for (int r = 0; r < rows.size(); ++r)
            f->sgNK->SetRows(r + 1, rows[r]);
    }
    // findChild gives null for a name the form doesn't have, so the callers test the pointer
    // before they click.
    QToolButton *Tool(const char *name) const { return f->findChild<QToolButton *>(QString::fromLatin1(name)); }
    void DoubleClickRow(int row)
    {
        // Model rows count the title row too, so the row given here is the grid's own and the
        // first card is row 1.
        const QModelIndex index = f->sgNK->model()->index(row, 2);
        // visualRect is of use for a click only when the cell lies inside the viewport, hence the
        // scrolling before it.
        f->sgNK->scrollTo(index);
        // The plain click is needed: a Qt item view takes a double click on an index it hasn't
        // seen pressed for a mere press and emits no doubleClicked.
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        QTest::mouseDClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
    }
};

// Button "1" on a client's order: five and three of one bicycle merged into eight, «США» coded,
// every row a technical card of the form's own wording, the counts told, the button hidden.
TEST_F(BicycleCatalogueTest, OrderToolMergesTheOrder)
{
    Opened([&] {
        // The fields follow PutOrder's titles, quantity in column 0 and country in column 10. The
        // rest is equal in both rows, so these two alone can keep them apart.
        auto row = [](const char *quantity, const char *country) {
            return QStringList{U(quantity), U("велосипед bmx"), U("ЖЕНСКИЙ"), U("нет"), U("B-2"),
                               U(""),       U("ДЮЙМ"),          U("20"),      U(""),    U("8712003000"),
                               U(country)};
        };
        // The second country differs in case and has spaces around it. Compared as typed, the rows
        // would stay two, with 5 and 3, instead of one with 8.
        PutOrder({row("5", "США"), row("3", " сша ")});
        QToolButton *one = Tool("sbCheck");
        ASSERT_TRUE(one && one->isVisible());
        EXPECT_EQ(one->text(), U("1"));
        // Drops what was told while the form opened, so the exact list below holds this click's
        // messages alone.
        dialogs->Clear();
        QTest::mouseClick(one, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(0, 1), U("8"));
        // The name is put together from the row: the kind with a capital first letter, the sex in
        // lower case, then frame, size and article. The frame's "20" serves for the size as well,
        // the size column being empty, and neither the brand "нет" nor the empty colour leaves a
        // trace.
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Велосипед bmx женский, рама 20, размер 20, артикул B-2"));
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("US"));
        EXPECT_EQ(f->sgNK->Cells(15, 1), U("Техническая карточка"));
        EXPECT_EQ(f->sgNK->Cells(15, 0), U("Признак"));
        EXPECT_FALSE(one->isVisible()) << "a complete run hides it";
        // Counts the rows left, not the codes: one card, though its quantity is 8.
        EXPECT_EQ(f->lbItog->text(), U("1"));
        // The whole list is compared, so the order of the messages counts too. The second sets the
        // client's 8 codes against 8 after the merge, which shows that joining rows lost none.
        EXPECT_EQ(dialogs->Texts(),
                  (QStringList{U("Количество кодов в заказе: 8"),
                               U("Количество кодов в заказе клиента: 8\r\nКоличество кодов  после  обработки: 8"),
                               U("Сохраните таблицу для последующей работы")}));
    });
}

// A quantity that doesn't read stops button "1" before the merge: the rows are named, no row
// goes, the quantities stay, and the button stays for the corrected order.
TEST_F(BicycleCatalogueTest, OrderToolNamesTheUnreadQuantities)
{
    Opened([&] {
        auto row = [](const char *quantity) {
            return QStringList{U(quantity), U("ВЕЛОСИПЕД BMX"), U("ЖЕНСКИЙ"), U(""), U("B-2"), U(""), U(""), U("20"),
                               U(""),       U("8712003000"),    U("")};
        };
        // Rows 1 and 3 read well and are alike but for the quantity, so a merge that merely
        // skipped the bad rows would join them into 8. "5 шт" starts with a digit and still has to
        // count as unread. The bad ones stand in rows 2 and 4, the numbers the message must name.
        PutOrder({row("5"), row("5 шт"), row("3"), row("два")});
        QToolButton *one = Tool("sbCheck");
        ASSERT_NE(one, nullptr);
        dialogs->Clear();
        QTest::mouseClick(one, Qt::LeftButton);
        // The title row and all four order rows.
        EXPECT_EQ(f->sgNK->RowCount(), 5);
        EXPECT_EQ(f->sgNK->Cols(0).mid(1), (QStringList{U("5"), U("5 шт"), U("3"), U("два")}));
        // Only the presence of this message is checked, unlike in the test above; other messages
        // may stand beside it.
        EXPECT_TRUE(dialogs->Texts().contains(
            U("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку\r\nСтроки: 2, 4")))
            << dialogs->Texts().join(" | ").toStdString();
        EXPECT_TRUE(one->isVisible());
    });
}

// Button "2" reads every page of the own cards (2500: three pages) and writes the bicycle cards'
// GTINs and ids under the columns it titles; a clothing card of the same name is passed over.
TEST_F(BicycleCatalogueTest, GtinToolOverThreePages)
{
    // The replies are served in the order scripted, one to a page. The total of 2500 is what calls
    // for three pages of 1000, though each page here carries only a card or two. The clothing
    // "Рама" comes first, so matching by name alone would give row 2 the id 12 instead of 13.
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(
            2500, {{.gtin = "4600000000011", .name = U("Велосипед \"Лев\""), .goodId = "11", .tnved = "8712003000"},
                   {.gtin = "4600000000028", .name = U("Рама"), .goodId = "12", .tnved = "6203421100"}}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(2500, {{.gtin = "4600000000035", .name = U("Рама"), .goodId = "13", .tnved = "8714911001"}}));
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(2500, {{.gtin = "4600000000042", .name = U("Мопед"), .goodId = "14", .tnved = "8711100000"}}));
    Opened([&] {
        f->ClearSgNk();
        f->CardTableMode = QStringLiteral("TK");
        // Sixteen columns, so 26 and 27, where the button's results are read, lie beyond the width
        // set here.
        f->sgNK->SetColCount(16);
        f->sgNK->SetRowCount(5);
        // Row 1 has its quotes written as &quot;, the catalogue has them plain, and the two must
        // still match. "Самокат" has no card in any page, so its row has to stay empty.
        for (const auto &[row, name] :
             {std::pair{1, "Велосипед &quot;Лев&quot;"}, {2, "Рама"}, {3, "Мопед"}, {4, "Самокат"}})
            f->sgNK->SetCells(1, row, U(name));
        QToolButton *two = Tool("sbPerebor");
        ASSERT_TRUE(two && two->isVisible());
        dialogs->Clear();
        QTest::mouseClick(two, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(26, 0), U("GTIN"));
        EXPECT_EQ(f->sgNK->Cells(27, 0), U("good_ID"));
        // The catalogue's 13 digits come out as 14, with a zero in front: 4600000000011 becomes
        // 04600000000011.
        EXPECT_EQ(f->sgNK->Cols(26).mid(1),
                  (QStringList{U("04600000000011"), U("04600000000035"), U("04600000000042"), QString()}));
        EXPECT_EQ(f->sgNK->Cols(27).mid(1), (QStringList{U("11"), U("13"), U("14"), QString()}));
        EXPECT_EQ(f->sgNK->Cols(14).mid(1), QStringList(4, QString())) << "nothing under the columns it doesn't title";
        // The name without a card is passed over without a message.
        EXPECT_EQ(dialogs->Texts(), QStringList());
    });
    // Comparing the full list of offsets proves the step of 1000, the order and that no fourth
    // page is asked for.
    QStringList offsets;
    for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
        offsets << QUrlQuery(r.query).queryItemValue(QStringLiteral("offset"));
    EXPECT_EQ(offsets, (QStringList{U("0"), U("1000"), U("2000")}));
}

// The own-card list keeps the bicycle cards and a leftovers card ("95"); a double click on the
// leftovers card opens "Упрощенное описание для остатков" with what the card says.
TEST_F(BicycleCatalogueTest, LeftoversCardFromTheListOpensItsDialog)
{
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(3, BcListed()));
    // The flag false puts these among the own cards; the analogue test passes true for a public
    // one.
    catalogue.SetCards(false, {BcMotorCard(), BcLeftoversCard()});
    Opened([&] {
        // DoubleClickRow aims by the cell's place on screen, so the window has to be shown before
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        ASSERT_EQ(f->CardTableMode, QStringLiteral("AL"));
        ASSERT_EQ(f->sgNK->RowCount(), 3) << "the footwear card is not listed";
        // In the "AL" list the GTIN stands in column 2, in the card rows of "РЕКВИЗИТЫ" in column
        // 26.
        EXPECT_EQ(f->sgNK->Cells(1, 2), BcGtin(2));
        // The values are copied out while the dialog is open. Once it has closed, the returned
        // pointer is only compared with null and never followed.
        bool toys = false;
        QString title, kind, model;
        const TVeloForm *seen = WithModalAfterRequest<TVeloForm>([&] { DoubleClickRow(2); },
                                                                 [&](TVeloForm *velo) {
                                                                     title = velo->windowTitle();
                                                                     toys = velo->rbToyVelo->isChecked();
                                                                     kind = velo->cbVidOst->currentText();
                                                                     model = velo->edModelOst->text();
                                                                 });
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(title, U("Упрощенное описание для остатков"));
        EXPECT_TRUE(toys);
        EXPECT_EQ(kind, U("ВЕЛОСИПЕД ТРЕХКОЛЕСНЫЙ"));
        EXPECT_EQ(model, U("Pilot 310"));
        // Read after the dialog is gone: the editor behind it has taken the card's id as well.
        EXPECT_EQ(Text("edGoodId"), U("502"));
    });
    // One request, though the row gets a click and then a double click, and it names the GTIN of
    // row 2, not that of the first card.
    const QList<FakeService::Request> asked = catalogue.Requests(Call::OwnCard);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QUrlQuery(asked[0].query).queryItemValue(QStringLiteral("gtin")), BcGtin(2));
}

// A listed card opened by a double click fills the editor by the group's map: its code and
// group, units and axles, the engine, the country, the declaration's number and date.
TEST_F(BicycleCatalogueTest, ListedCardFillsTheEditorByTheMap)
{
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(3, BcListed()));
    catalogue.SetCards(false, {BcMotorCard()});
    Opened([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        // Cleared after the list is read, so the empty list expected at the end speaks for the
        // opening of the card alone.
        dialogs->Clear();
        DoubleClickRow(1);
        // Each control's name with the text it must show. One attribute may fill two controls:
        // 15144 gives "19" to edRama and "дюйм" to cbTipRR, and 23557 is cut at ":::", its left
        // part going to edDS and its right part to tDS.
        const struct {
            const char *control, *text;
        } cases[] = {
            {"cbTovarGtin", "Единица товара"},
            {"mmNK", "Велосипед \"Вихрь\""},
            {"ACcbBrand", "Stels"},
            {"edArtikul", "V-1"},
            {"cbArtikul", "Модель"},
            {"ACcbVid", "ВЕЛОСИПЕД С ЭЛЕКТРИЧЕСКИМ ДВИГАТЕЛЕМ"},
            {"acbGod", "2023"},
            {"edRama", "19"},
            {"cbTipRR", "дюйм"},
            {"cbRama", "АЛЮМИНИЙ"},
            {"acbTormoz", "ДИСКОВАЯ"},
            {"cbTormozTip", "Задняя ось"},
            {"cbVilka", "МЯГКАЯ"},
            {"cbProfilEi", "мм"},
            {"edProfil", "55"},
            {"accbProfilType", "Передняя ось"},
            {"cbObodEi", "дюйм"},
            {"edObod", "26"},
            {"acCbObodType", "Все оси"},
            {"cbDvig", "ЭЛЕКТРИЧЕСКИЙ"},
            {"edPover", "250"},
            {"cbPoverEi", "Вт"},
            {"edMassa", "21.5"},
            {"acbAmort", "ПРУЖИННЫЙ"},
            {"edDS", "Д-4567"},
            {"edProduser", "ООО \"Завод\""},
            {"edImporter", "ООО Импорт"},
            {"edKodProd", "K-77"},
            {"edGoodId", "501"},
        };
        for (const auto &c : cases)
            EXPECT_EQ(Text(c.control), U(c.text)) << c.control;
        // Only the beginning is compared, as the control shows more text after the code. 8711 is
        // the first of the card's two 3959 values.
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("8711: ")));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("8711601000")));
        // The card names the country in words, "США"; the editor shows it under its numeric code,
        // while a card row has the letters "US".
        EXPECT_TRUE(Text("ACcbCountry").startsWith(U("840: "))) << Text("ACcbCountry").toStdString();
        // The catalogue's 2024-03-05 turned into day, month and year.
        EXPECT_EQ(ControlText(Field("tDS")), U("05.03.2024"));
        EXPECT_FALSE(Field("acGtinBox")->isEnabled());
        EXPECT_TRUE(Shown("pDvig"));
        EXPECT_EQ(dialogs->Texts(), QStringList());
    });
}

// "РЕКВИЗИТЫ": each listed card becomes a row of the 40 columns by the group's map (the first
// 3959 the group), and its line of 26 fields goes into the participant's GTIN base.
TEST_F(BicycleCatalogueTest, DetailsMakeCardRowsAndTheBaseLine)
{
    const QString base = QStringLiteral("Gtin_bicycle_") + kInn + QStringLiteral(".txt");
    // The file is compared whole at the end, so one left by an earlier run must go first.
    QFile::remove(ProgramFile(base));
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, {BcListed().first()}));
    catalogue.SetCards(false, {BcMotorCard()});
    Opened([&] {
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        ASSERT_TRUE(f->sbRek->isVisible());
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        EXPECT_EQ(f->sgNK->ColCount(), 40);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        // Forty empty strings: the columns not listed below, 30 and 33 to 35, are thereby checked
        // to be empty.
        QStringList expected(40);
        // Type and unit columns don't keep one order: the article's type (3) comes before its
        // value (4), while sizes have the value first. The status "published" is shown as
        // "Опубликована", the country as "US".
        const QList<std::pair<int, const char *>> cells = {
            {0, "8711"},
            {1, "Велосипед \"Вихрь\""},
            {2, "Stels"},
            {3, "Модель"},
            {4, "V-1"},
            {5, "ВЕЛОСИПЕД С ЭЛЕКТРИЧЕСКИМ ДВИГАТЕЛЕМ"},
            {6, "2023"},
            {7, "19"},
            {8, "дюйм"},
            {9, "АЛЮМИНИЙ"},
            {10, "ДИСКОВАЯ"},
            {11, "Задняя ось"},
            {12, "МЯГКАЯ"},
            {13, "55"},
            {14, "мм"},
            {15, "Передняя ось"},
            {16, "26"},
            {17, "дюйм"},
            {18, "Все оси"},
            {19, "ЭЛЕКТРИЧЕСКИЙ"},
            {20, "250"},
            {21, "Вт"},
            {22, "21.5"},
            {23, "8711601000"},
            {24, "Единица товара"},
            {25, "Велосипеды с электрическим двигателем"},
            {26, "4607000000001"},
            {27, "501"},
            {28, "Опубликована"},
            {29, "US"},
            {31, "Д-4567"},
            {32, "05.03.2024"},
            {36, "ООО \"Завод\""},
            {37, "ООО Импорт"},
            {38, "K-77"},
            {39, "ПРУЖИННЫЙ"},
        };
        for (const auto &[col, text] : cells)
            expected[col] = U(text);
        const QStringList row = f->sgNK->Rows(1);
        // value() gives an empty string past the end of a short row, so a missing column fails as
        // a mismatch and doesn't stop the test.
        for (int c = 0; c < 40; ++c)
            EXPECT_EQ(row.value(c), expected[c]) << "column " << c;
    });
    const QString titles = U("\"№\";\"GTIN\";\"Наименование товара\";\"Бренд\";\"Вид товара\";\"Артикул\";"
                             "\"Материал рамы\";\"Размер рамы\";\"Модельный год\";\"Масса, кг\";\"Тормозная система\";"
                             "\"Тип передней вилки\";\"Диаметр обода\";\"ЕИ\";\"Ширина профиля шины\";\"ЕИ\";"
                             "\"Тип двигателя\";\"Мощность\";\"Страна\";\"С2\";\"ИНН произв.\";\"Группа ТН ВЭД\";"
                             "\"ТН ВЭД 10\";\"Статус карточки\";\"Id товара\";\"Признак\";");
    // Here type or unit is joined to its value: "19 дюйм", "250 Вт", "ДИСКОВАЯ Задняя ось". For
    // rim and tyre the axle is joined and the unit has a field of its own, as in "26 Все оси" and
    // "дюйм". The country's name stays empty and only its code is written. Quotes within the name
    // become &quot;, so they can't end the field, and each line closes with a semicolon.
    const QString line = U("0;04607000000001;\"Велосипед &quot;Вихрь&quot;\";\"Stels\";"
                           "\"ВЕЛОСИПЕД С ЭЛЕКТРИЧЕСКИМ ДВИГАТЕЛЕМ\";\"V-1\";\"АЛЮМИНИЙ\";\"19 дюйм\";\"2023\";"
                           "\"21.5\";\"ДИСКОВАЯ Задняя ось\";\"МЯГКАЯ\";\"26 Все оси\";\"дюйм\";\"55 Передняя ось\";"
                           "\"мм\";\"ЭЛЕКТРИЧЕСКИЙ\";\"250 Вт\";\"\";\"US\";\"7707083893\";\"8711\";\"8711601000\";"
                           "\"Опубликована\";\"501\";\"Единица товара\";");
    const QByteArray bytes = ReadProgramFile(base);
    // Compares the raw bytes, so encoding, title line and both line ends count; on a mismatch the
    // file is printed decoded.
    EXPECT_TRUE(bytes == ToCp1251(titles + "\r\n" + line + "\r\n")) << FromCp1251(bytes).toStdString();
}

// A batch of details that doesn't come is told as the catalogue failed it, and the run goes on:
// the table turns to cards all the same.
TEST_F(BicycleCatalogueTest, FailedDetailsBatchIsTold)
{
    // Only the body is emptied, the rest of the reply keeps its defaults, so the message comes
    // from the missing body and not from an error set here.
    FakeService::Reply emptyBody;
    emptyBody.body = QByteArray();
    // The two failures have texts of their own: an empty body is details not received, a body that
    // isn't JSON is an answer not understood.
    const struct {
        const char *what;
        FakeService::Reply reply;
        const char *shown;
    } cases[] = {
        {"no body", emptyBody, "Не удалось получить реквизиты товаров. Попробуйте позже"},
        {"no JSON", NotJson(), "Не удалось разобрать ответ Национального каталога. Попробуйте позже"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, {BcListed().first()}));
        // OwnCards is the batch request behind "РЕКВИЗИТЫ"; a double click on a listed card asks
        // by OwnCard instead.
        catalogue.ScriptOnce(Call::OwnCards, c.reply);
        Opened([&] {
            QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
            ASSERT_TRUE(f->sbRek->isVisible());
            dialogs->Clear();
            QTest::mouseClick(f->sbRek, Qt::LeftButton);
            // Exactly one message for one failed batch.
            EXPECT_EQ(dialogs->Texts(), QStringList{U(c.shown)});
            EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        });
    }
}

// A card made by analogy from the main window's code table: the public card read into the editor
// as a new technical card under its caption, without the other card's id, so its draft creates a
// card of its own.
TEST_F(BicycleCatalogueTest, AnalogueIsANewTechnicalCardWithoutTheOtherId)
{
    // The id differs from the motor card's 501, so if one is carried over, it can be traced to the
    // public card.
    Card publicCard = BcMotorCard();
    publicCard.goodId = QStringLiteral("778899");
    catalogue.SetCards(true, {publicCard});
    ChooseGroup(kBcCaption);
    // Row 0 is the title row. The GTIN goes into column 1 of row 1, and that row is made current
    // before the menu action is triggered.
    m->sgKod->SetRowCount(2);
    m->sgKod->SetCells(1, 1, BcGtin(1));
    m->sgKod->SetRow(1);
    // The form shows once the catalogue has answered.
    const TNC_bicycle_frm *shown = WithModalAfterRequest<TNC_bicycle_frm>(
        [&] { m->nAnalogAdd->trigger(); },
        [&](TNC_bicycle_frm *form) {
            // This test doesn't go through Opened, so f is set by hand, before the calls below
            // that read the form and its controls.
            f = form;
            EXPECT_EQ(Text("edGoodId"), QString()) << "the other card's id is not kept";
            EXPECT_EQ(Text("cbTovarGtin"), U("Техническая карточка"));
            EXPECT_EQ(Text("acGtinBox"), QString());
            EXPECT_FALSE(Field("acGtinBox")->isEnabled());
            EXPECT_EQ(qobject_cast<QGroupBox *>(Field("gbGtin"))->title(), U("Техническая карточка"));
            // The attributes do come over; what is left behind is the id and the GTIN.
            EXPECT_EQ(Text("edPover"), U("250"));
            dialogs->Clear();
            // Saved while the form is still open, since the shown pointer is used afterwards only
            // for the null check.
            QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        });
    ASSERT_NE(shown, nullptr) << dialogs->Texts().join('|').toStdString();
    const QList<FakeService::Request> feeds = catalogue.Requests(Call::Feed);
    ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join('|').toStdString();
    const auto feed = nlohmann::json::parse(feeds.first().body.toStdString());
    ASSERT_TRUE(feed.is_array() && feed.size() == 1) << feed.dump();
    // The key itself must be absent; an empty good_id would fail too.
    EXPECT_FALSE(feed[0].contains("good_id")) << feed.dump();
    // The default 0 makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(feed[0].value("is_tech_gtin", 0), 1) << feed.dump();
}

} // namespace

} // namespace bicycle_catalogue
