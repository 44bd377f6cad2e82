// The radio-electronics form's flows without a window: a listed card's details as a row, the
// GTIN base lines, the code-table fill's places, the order station's GTIN lines, the sets feed,
// the package feed and the workbook's width.
#include "app/markirovka.h"
#include "catalogue/catalogue_caption_fixture.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/radio/core/radio_descriptor.h"
#include "catalogue/groups/radio/core/radio_flows.h"
#include "connection/signed_in_test.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/string_table.h"
#include "fake/gtin_list_fake.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace radio_flows_data {

namespace {

// Goes into the "ИНН произв." field of the GTIN base lines. TitleLineAndCardLines passes the same
// number with blanks around it to show that the line gets it trimmed.
const QString kRadioFlowsInn = QStringLiteral("7707083893");

// The flows on a descriptor of the radio table's width with a country list of its form.
const nk::CardDescriptor &RadioFlowsDescriptor()
{
    // Built once, on the first call, so the returned reference stays valid for the whole run and
    // the tests share one descriptor. The flows are added last, to a descriptor that already has
    // its width and its country field.
    static const nk::CardDescriptor d = [] {
        nk::CardDescriptor made;
        made.tableWidth = 32;
        nk::EditorField country;
        country.control = "ACcbCountry";
        country.role = nk::FieldRole::Country;
        // An entry is "number: NAME (two letters|three letters)". The tests go through it both
        // ways: a country name of a card ends as "CN", and "CN" in a row ends as the whole entry
        // "156: КИТАЙ (CN|CHN)". Three entries are enough, and "ZZ" stays a code that the list
        // lacks.
        country.list = {U("036: АВСТРАЛИЯ (AU|AUS)"), U("156: КИТАЙ (CN|CHN)"), U("643: РОССИЯ (RU|RUS)")};
        made.fields << country;
        AddRadioFlows(made);
        return made;
    }();
    return d;
}

// Reads the JSON the way a service answer is read and turns its first card into a row. The listed
// GTIN is passed apart from the card, in 13 digits, and is what column 14 is expected to show.
QStringList RadioFlowsRow(const char *json, const char *listedGtin = "4600000000107")
{
    const NkCards cards = NkReadCards(QString::fromUtf8(json));
    // A reply without cards gives an empty row. QStringList::value() past the end returns an empty
    // string and doesn't fail, so an unread card is noticed by a size check or by a cell expected
    // to hold text, not by a cell expected to be blank.
    if (cards.cards.isEmpty())
        return {};
    return nk::CardToRow(RadioFlowsDescriptor(), cards.cards.first(), U(listedGtin));
}

// --- "РЕКВИЗИТЫ": a listed card's details as a row of the 32 columns -----------------------

TEST(RadioFlowsDetails, CardAsRow)
{
    // One card with an attribute for nearly each column. Special cases are mixed in: a category
    // that starts with digits, a country in lower case with blanks around it, values that carry
    // their unit in attr_value_type, one document with ":::" and one without, and the id 99999,
    // whose value is expected in no column.
    const QStringList row = RadioFlowsRow(
        R"({"result":[{"good_id":55,"good_name":"Блок питания","brand_name":"Вольт","good_status":"published",)"
        R"("categories":[{"cat_name":"85 Электрические машины"},{"cat_name":"Блоки питания"}],)"
        R"("identified_by":[{"value":"04600000000107","type":"gtin"}],"good_attrs":[)"
        R"({"attr_id":3959,"attr_value":"8504"},{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},)"
        R"({"attr_id":23828,"attr_value":"ИСТОЧНИК"},{"attr_id":13914,"attr_value":"BP-1","attr_value_type":"Модель"},)"
        R"({"attr_id":3961,"attr_value":"27.11.50.120"},{"attr_id":23819,"attr_value":"ФНН-1"},)"
        R"({"attr_id":2463,"attr_value":"РРП-2"},{"attr_id":13933,"attr_value":"8504408300"},)"
        R"({"attr_id":2630,"attr_value":" кнр (китайская народная республика) "},)"
        R"({"attr_id":24003,"attr_value":"МОЩНОСТЬ"},{"attr_id":24004,"attr_value":"5","attr_value_type":"Вт"},)"
        R"({"attr_id":24005,"attr_value":"60","attr_value_type":"Вт"},{"attr_id":23300,"attr_value":"ОП-3"},)"
        R"({"attr_id":23765,"attr_value":"СГР-4"},{"attr_id":23557,"attr_value":"ЕАЭС N RU Д-1:::2024-05-17"},)"
        R"({"attr_id":23561,"attr_value":"СС-9"},{"attr_id":23811,"attr_value":"ДА"},)"
        R"({"attr_id":2503,"attr_value":"Завод"},{"attr_id":2482,"attr_value":"Импорт"},)"
        R"({"attr_id":13797,"attr_value":"K-7"},{"attr_id":99999,"attr_value":"чужой"}]}]})");
    // Has to stop the test here: value() would give empty strings for a row that is too short, and
    // the blank cells 24 and 25 would then pass for the wrong reason.
    ASSERT_EQ(row.size(), 32);
    // Some cells are derived. 13914 fills 5 with its value and 6 with its type; 24004 and 24005 do
    // the same for 16 to 19. "ЕАЭС N RU Д-1:::2024-05-17" is cut at ":::" into the number in 22
    // and the date in 23, turned into 17.05.2024. The country name with the blanks becomes CN in
    // 13, and 12 takes the category that has no leading digits.
    const struct {
        int col;
        const char *text;
    } cells[] = {{0, "8504"},
                 {1, "Блок питания"},
                 {2, "Вольт"},
                 {3, "НЕТ В СПРАВОЧНИКЕ"},
                 {4, "ИСТОЧНИК"},
                 {5, "BP-1"},
                 {6, "Модель"},
                 {7, "27.11.50.120"},
                 {8, "ФНН-1"},
                 {9, "РРП-2"},
                 {10, "8504408300"},
                 {11, "Единица товара"},
                 {12, "Блоки питания"},
                 {13, "CN"},
                 {14, "4600000000107"},
                 {15, "МОЩНОСТЬ"},
                 {16, "5"},
                 {17, "Вт"},
                 {18, "60"},
                 {19, "Вт"},
                 {20, "ОП-3"},
                 {21, "СГР-4"},
                 {22, "ЕАЭС N RU Д-1"},
                 {23, "17.05.2024"},
                 // A certificate without ":::" writes neither its number nor its date.
                 {24, ""},
                 {25, ""},
                 {26, "ДА"},
                 {27, "Завод"},
                 {28, "Импорт"},
                 {29, "K-7"},
                 {30, "55"},
                 {31, "Опубликована"}};
    for (const auto &c : cells)
        EXPECT_EQ(row.value(c.col), U(c.text)) << c.col;
}

// A listed card's kind: a kit, a technical card, an industrial-marking card, a set, in this order.
TEST(RadioFlowsDetails, KindOfTheCard)
{
    // The first three cases also set flags of kinds further down, so they fail if the order of the
    // checks changes. "Набор ИМ" needs is_sim and is_set together; either one alone gives another
    // kind. A flag that is present but false counts as not set, which leaves the trade unit.
    const struct {
        const char *flags;
        const char *kind;
    } kinds[] = {{R"("is_kit":true,"is_set":true,"is_tech_gtin":true)", "Комплект"},
                 {R"("is_tech_gtin":true,"is_sim":true,"is_set":true)", "Техническая карточка"},
                 {R"("is_sim":true,"is_set":true)", "Набор ИМ"},
                 {R"("is_sim":true)", "Карточка ИМ"},
                 {R"("is_set":true)", "Набор"},
                 {R"("is_sim":false)", "Единица товара"}};
    for (const auto &k : kinds) {
        const std::string json = std::string(R"({"result":[{"good_id":1,)") + k.flags + "}]}";
        EXPECT_EQ(RadioFlowsRow(json.c_str()).value(11), U(k.kind)) << k.flags;
        // The same card goes through the form's own descriptor as well, so the kind rule holds
        // there and not just on the small descriptor built above. No column but 11 is compared, so
        // the listed GTIN "1" has no effect on the result.
        const NkCards cards = NkReadCards(QString::fromStdString(json));
        ASSERT_EQ(cards.cards.size(), 1);
        EXPECT_EQ(nk::CardToRow(RadioDescriptor(), cards.cards.first(), U("1")).value(11), U(k.kind)) << k.flags;
    }
}

// The group comes from its own attribute, else from the ten-digit code; only digits-led categories
// leave the category empty.
TEST(RadioFlowsDetails, HeadingAndCategory)
{
    // There is no attribute 3959 here, so the group is cut from the ten-digit code of 13933:
    // "8539490000" gives "8539". The single category begins with "85", and column 12 stays blank.
    QStringList row = RadioFlowsRow(R"({"result":[{"good_id":1,"categories":[{"cat_name":"85 Машины"}],)"
                                    R"("good_attrs":[{"attr_id":13933,"attr_value":"8539490000"}]}]})");
    EXPECT_EQ(row.value(0), U("8539"));
    EXPECT_EQ(row.value(12), QString());
    // A card with nothing but its id still makes a full row. The status text in column 31 proves
    // that the card was read, which the blank group alone would not.
    row = RadioFlowsRow(R"({"result":[{"good_id":1}]})");
    EXPECT_EQ(row.value(0), QString());
    EXPECT_EQ(row.value(31), U("Не известно"));
}

// --- The GTIN base --------------------------------------------------------------------------

TEST(RadioFlowsGtinBase, TitleLineAndCardLines)
{
    const nk::CardDescriptor &d = RadioFlowsDescriptor();
    // Titles with a blank inside are quoted and the others are bare. The 17 titles stand in the
    // order of the fields of a card's line, so a field moved in one has to move in the other; the
    // run of bare separators after them belongs to the title line.
    EXPECT_EQ(nk::BaseTitleLine(d.gtinBase) + (d.gtinBase.endSeparator ? QString() : QString()),
              U("№;GTIN;\"Наименование товара\";\"Товарный знак\";\"Вид товара\";Артикул/Модель;\"№ ФНН\";"
                "\"№ РПП\";\"Переменная характеристика\";Номинал;\"ТН ВЭД\";ОКПД2;Страна;Country;\"ИНН произв.\";"
                "Статус;\"Тип карточки\";;;;;;;;;;;;;"));
    // A row in the layout that CardToRow gives, with the unset columns left as empty strings. The
    // quotes in the name and the model are there to show how the line escapes them.
    QStringList row(32);
    row[1] = U("Блок \"Мега\"");
    row[2] = U("Вольт");
    row[3] = U("НЕТ В СПРАВОЧНИКЕ");
    row[4] = U("ИСТОЧНИК");
    row[5] = U("BP \"1\"");
    row[6] = U("Модель");
    row[7] = U("27.11.50.120");
    row[8] = U("ФНН-1");
    row[9] = U("РРП-2");
    row[10] = U("8504408300");
    row[11] = U("Единица товара");
    row[13] = U("CN");
    row[14] = U("4600000000107");
    row[15] = U("МОЩНОСТЬ");
    row[18] = U("60");
    row[31] = U("Опубликована");
    // How the fields are derived: the line starts with 0, the GTIN is padded from 13 to 14 digits,
    // and inner quotes become &quot;. "НЕТ В СПРАВОЧНИКЕ" in column 3 gives way to the text of
    // column 4, and the type is put before the model: "Модель BP &quot;1&quot;". The code from
    // column 10 comes before that from column 7, and CN is written twice, as the whole list entry
    // and as the code itself.
    EXPECT_EQ(nk::BaseLine(d, row, U(" 7707083893 ")),
              U("0;04600000000107;\"Блок &quot;Мега&quot;\";\"Вольт\";\"ИСТОЧНИК\";\"Модель BP &quot;1&quot;\";"
                "\"ФНН-1\";\"РРП-2\";\"МОЩНОСТЬ\";\"60\";8504408300;27.11.50.120;\"156: КИТАЙ (CN|CHN)\";CN;"
                "7707083893;\"Опубликована\";\"Единица товара\";"));
    // A kind of the list is written as it is; a country the list lacks gives two quotes.
    row[3] = U("ЛАМПА");
    row[13] = U("ZZ");
    const QString line = nk::BaseLine(d, row, kRadioFlowsInn);
    EXPECT_TRUE(line.contains(U(";\"Вольт\";\"ЛАМПА\";"))) << line.toStdString();
    EXPECT_TRUE(line.contains(U(";\"\";ZZ;"))) << line.toStdString();
}

// A run appends its rows after the file's lines, a GTIN written before too; the title line only
// into a new file. A row whose card never came back writes no line.
TEST(RadioFlowsGtinBase, RunsAppendAndSkipRowsWithoutACard)
{
    const nk::CardDescriptor &d = RadioFlowsDescriptor();
    // Row 0 is the title row; rows 1 and 2 are two listed cards. What tells them apart for
    // BaseLines is column 14: row 2 has a name but no GTIN there, so two listed cards give one
    // line.
    StringTable table(32, 3);
    table.SetCells(1, 1, U("Блок"));
    table.SetCells(14, 1, U("4600000000107"));
    table.SetCells(1, 2, U("Не вернулась")); // the listing's name, no GTIN of a card
    const QStringList lines = nk::BaseLines(d, table, kRadioFlowsInn);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(U("0;04600000000107;\"Блок\";")));

    // The folder is removed with all it holds when this object goes out of scope, so each run
    // starts without a base file, which the check of the title line depends on.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gtin_radio_7707083893.txt"));
    // An empty text means success. Saving the same lines twice stands for two runs: the first
    // creates the file with title and line, the second adds its line although the GTIN is already
    // there, which makes 1 + 1 + 1 = 3 lines.
    ASSERT_TRUE(nk::SaveGtinBaseLines(d.gtinBase, path, lines).isEmpty());
    ASSERT_TRUE(nk::SaveGtinBaseLines(d.gtinBase, path, lines).isEmpty());
    QString text;
    ASSERT_TRUE(ReadCp1251File(path, text));
    // The file is read back as CP1251 with "\r\n" line ends. Skipping empty parts drops the piece
    // that a closing line end leaves, so the count of 3 is about written lines.
    const QStringList written = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(0), nk::BaseTitleLine(d.gtinBase));
    EXPECT_EQ(written.at(1), lines.first());
    EXPECT_EQ(written.at(2), lines.first());

    // A base that can't be read is not replaced by the run's lines: the run says so.
    const QString unreadable = dir.filePath(QStringLiteral("Gtin_radio_unreadable.txt"));
    // A folder under the file's name can't be opened as a file. This brings about the failed read
    // without touching access rights, which would not stop a privileged user.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    EXPECT_FALSE(nk::SaveGtinBaseLines(d.gtinBase, unreadable, lines).isEmpty());
    EXPECT_TRUE(QFileInfo(unreadable).isDir());
}

// --- The code-table fill ----------------------------------------------------------------------

TEST(RadioFlowsCodeFill, PlacesOfTheAttributes)
{
    const nk::CodeFillRules &r = RadioFlowsDescriptor().codeFill;
    EXPECT_TRUE(r.fills);
    // The problems are joined into the failure message, so a clash in the rules is named in the
    // test log and not just counted.
    EXPECT_TRUE(nk::CodeFillProblems(r).isEmpty()) << nk::CodeFillProblems(r).join(QLatin1Char('\n')).toStdString();
    // In the work table row 0 holds titles, row 1 the attribute ids, and the GTINs follow from row
    // 2 in the order given: 4600000000107 is row 2 and 4600000000114 is row 3.
    StringTable work = nk::CodeFillWorkTable(r, {U("4600000000107"), U("4600000000114")});
    const QString reply = QString::fromUtf8(
        R"({"result":[{"good_id":7,"good_name":"Лампа","brand_name":"Свет","good_status":"published",)"
        R"("good_detailed_status":["published","notsigned"],"categories":[{"cat_name":"85 Код"},{"cat_name":"Лампы"}],)"
        R"("identified_by":[{"value":"04600000000107","type":"gtin"}],"good_attrs":[)"
        R"({"attr_id":23557,"attr_name":"Декларация","attr_value":"Д-1:::2024-03-05"},)"
        R"({"attr_id":12,"attr_name":"Вид","attr_value":"ЛАМПА"},)"
        R"({"attr_id":13914,"attr_name":"Модель","attr_value":"L-1","attr_value_type":"Модель"},)"
        R"({"attr_id":24004,"attr_name":"Минимум","attr_value":"5","attr_value_type":"Вт"},)"
        R"({"attr_id":24005,"attr_name":"Номинал","attr_value":"60","attr_value_type":"Вт"},)"
        R"({"attr_id":2503,"attr_name":"Производитель","attr_value":"Завод"},)"
        R"({"attr_id":777,"attr_name":"Цоколь","attr_value":"E27","attr_value_type":"тип"},)"
        R"({"attr_id":"x","attr_name":"Не число","attr_value":"-"}]},)"
        R"({"good_id":8,"is_sim":true,"is_set":true,"identified_by":[{"value":"04600000000114","type":"gtin"}],"good_attrs":[)"
        R"({"attr_id":23765,"attr_name":"СГР","attr_value":"СГР-2:::2023-12-01"}]}]})");
    // The reply names the cards by 14 digits while the table holds 13, so the cards must be
    // matched across the leading zero. The returned list names the GTINs that were found, in the
    // table's form.
    EXPECT_EQ(nk::WriteFillCards(r, work, reply), QStringList({U("4600000000107"), U("4600000000114")}));
    const struct {
        int col;
        int row;
        // Most attributes have a fixed column, with a value's type in the column after it, titled
        // "Тип". The minimum and the nominal get a blank in front: "5" becomes " 5". Id 777 has no
        // place and takes the free column 29, with its name in row 0, its id in row 1 and its type
        // in column 30. The two detailed statuses are joined with "; " in column 93.
        const char *text;
    } cells[] = {{1, 2, "Лампа"},
                 {2, 2, "Свет"},
                 {3, 2, "ЛАМПА"},
                 {3, 0, "Вид"},
                 {5, 2, "L-1"},
                 {6, 2, "Модель"},
                 {6, 0, "Тип"},
                 {13, 2, " 5"},
                 {14, 2, "Вт"},
                 {14, 0, "Тип"},
                 {15, 2, " 60"},
                 {16, 2, "Вт"},
                 {17, 2, "Завод"},
                 {24, 2, "Д-1"},
                 {25, 2, "05.03.2024"},
                 {25, 0, "Дата ДС"},
                 {26, 3, "СГР-2"},
                 {27, 3, "01.12.2023"},
                 {26, 0, "СГР"},
                 {27, 0, "Дата СГР"},
                 {29, 0, "Цоколь"},
                 {29, 1, "777"},
                 {29, 2, "E27"},
                 {30, 2, "тип"},
                 {91, 2, "Единица товара"},
                 {92, 2, "Опубликована"},
                 {93, 2, "Опубликована; Ожидает подписания"},
                 {94, 2, "7"},
                 {91, 3, "Набор ИМ"},
                 {95, 2, "Лампы"}};
    for (const auto &c : cells)
        EXPECT_EQ(work.Cells(c.col, c.row), U(c.text)) << c.col << "," << c.row;
}

// --- The order station's GTIN lines and the windows' titles -------------------------------------

TEST(RadioFlowsServices, GtinLinesOfTheGroupOnly)
{
    // Four cards, each for one outcome: 107 is published in group 28, 114 is archived, 121 belongs
    // to group 27, and 138 is a draft of group 28. With the flag false 107 and 138 remain; with
    // true the draft is left out too.
    const QString reply = QString::fromUtf8(R"({"results":[
        {"gtin":"04600000000107","name":"Блок \"Мега\"","brand":"Вольт","productKind":"НЕТ В СПРАВОЧНИКЕ",
         "productKindOther":"ИСТОЧНИК","model":"BP-1","federalSupplyItemNumber":"Ф\"1","industrialRegistryNumber":"Р-2",
         "variableType":"МОЩНОСТЬ","variablePropertyMax":"60","tnVedCode10":"8504408300","okpd2Group":"27.11.50.120",
         "country":"КИТАЙ","countryAlpha2":"CN","inn":"7707083893","goodStatus":"published","productGroupId":"28"},
        {"gtin":"04600000000114","goodStatus":"archived","productGroupId":"28"},
        {"gtin":"04600000000121","goodStatus":"published","productGroupId":"27"},
        {"gtin":"04600000000138","productKind":"ЛАМПА","goodStatus":"draft","productGroupId":"28"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(RadioGtinRows(reply, false, rows, gtins));
    EXPECT_EQ(gtins, QStringList({U("04600000000107"), U("04600000000138")}));
    ASSERT_EQ(rows.size(), 2);
    // Fields are quoted apart from the number and the GTIN. The number is the card's place in the
    // reply, not among the kept rows: 138 is fourth there and its row starts with 4 although it is
    // the second row. Missing values are written as "", so the fields keep their positions under
    // the grid's titles.
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Блок &quot;Мега&quot;";"Вольт";"ИСТОЧНИК";"BP-1";"Ф"1";"Р-2";)"
                            R"("МОЩНОСТЬ";"60";"8504408300";"27.11.50.120";"КИТАЙ";"CN";"7707083893";)"
                            R"("Опубликована";"Единица товара")"));
    EXPECT_EQ(rows.at(1), U(R"(4;04600000000138;"";"";"ЛАМПА";"";"";"";"";"";"";"";"";"";"";"Черновик";)"
                            R"("Единица товара")"));
    // Both lists are reused, so they are emptied first; otherwise rows left from the call before
    // could be taken for results of this one.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(RadioGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList{U("04600000000107")});
    // Every card left out: true with nothing; no results: false.
    rows.clear();
    EXPECT_TRUE(RadioGtinRows(U(R"({"results":[{"gtin":"1","goodStatus":"archived","productGroupId":"28"}]})"), false,
                              rows, gtins));
    EXPECT_TRUE(rows.isEmpty());
    // Empty text and text that isn't JSON give the same false as a reply without results, so a
    // caller can tell "no usable answer" from "answered, but no card of the group was kept".
    for (const char *none : {"", "{}", R"({"results":[]})", "not json"})
        EXPECT_FALSE(RadioGtinRows(U(none), false, rows, gtins)) << none;

    // The card kind: a kit, a technical card, an industrial-marking card, a set, in this order.
    const struct {
        // The same order of kinds as for a listed card, read from this service's own flag names
        // (isKit, not is_kit). Here too the earlier cases set flags of later kinds, so that the
        // order itself is checked.
        const char *flags;
        const char *kind;
    } kinds[] = {{R"("isKit":true,"isSet":true)", "Комплект"},
                 {R"("isTechGtin":true,"isSim":true,"isSet":true)", "Техническая карточка"},
                 {R"("isSim":true,"isSet":true)", "Набор ИМ"},
                 {R"("isSim":true)", "Карточка ИМ"},
                 {R"("isSet":true)", "Набор"},
                 {R"("isSim":false)", "Единица товара"}};
    for (const auto &k : kinds) {
        rows.clear();
        ASSERT_TRUE(
            RadioGtinRows(QString::fromUtf8(R"({"results":[{"gtin":"1","goodStatus":"draft","productGroupId":"28",)")
                              + U(k.flags) + QStringLiteral("}]}"),
                          false, rows, gtins));
        ASSERT_EQ(rows.size(), 1) << k.flags;
        // The kind is the last field and no separator follows it. The quotes on both sides make
        // the comparison cover the whole field.
        EXPECT_TRUE(rows.first().endsWith(QLatin1Char('"') + U(k.kind) + QLatin1Char('"'))) << k.flags;
    }

    const nk::GroupServices &s = RadioFlowsDescriptor().services;
    // The 17 titles of the order grid match the 17 fields of a GTIN row by index: 6 stands over
    // the "№ ФНН" value and 13 over the two-letter country. In the code table the same fields sit
    // three columns further right: the name moves from 2 to 5, the code from 10 to 13, the kind
    // from 16 to 19.
    ASSERT_EQ(s.codeTableTitles.size(), 20);
    EXPECT_EQ(s.codeTableTitles.at(5), U("Наименование [Pr3]"));
    EXPECT_EQ(s.codeTableTitles.at(11), U("Переменная характеристика"));
    EXPECT_EQ(s.codeTableTitles.at(13), U("ТН ВЭД (11)"));
    EXPECT_EQ(s.codeTableTitles.at(19), U("Тип карточки"));
    ASSERT_EQ(s.orderGridTitles.size(), 17);
    EXPECT_EQ(s.orderGridTitles.at(6), U("№ ФНН"));
    EXPECT_EQ(s.orderGridTitles.at(13), U("Country"));
    EXPECT_EQ(s.gtinRows, &RadioGtinRows);
}

// --- Sets ---------------------------------------------------------------------------------------

StringTable RadioFlowsSets(const QList<QStringList> &rows)
{
    // Row 0 takes the column titles, so the first row passed in is row 1 of the table. The checks
    // below address cells by that number.
    StringTable table(7, int(rows.size()) + 1);
    table.SetRows(0, RadioFlowsDescriptor().setColumns);
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    return table;
}

// Golden set items: the group's id 28, the whole code, the components' sum; the composition only
// when filled.
TEST(RadioFlowsSets, FeedBodies)
{
    // A row with a GTIN in its first column opens a set, and a row without one adds its component
    // to the set above: quantities 2 and 3 give two set_gtins and the sum "5" in attribute 23821.
    // A component with no set above it yields no item, hence "[]". The sum goes out as text and
    // the group id 28 as a number.
    const struct {
        const char *name;
        QList<QStringList> rows;
        std::string body;
    } cases[] = {
        {"two components with a composition",
         {{U("4600000000107"), U("Набор \"Мастер\""), U("Вольт"), U("8504408300 "), U("Блок и кабель"),
           U("4600000000114"), U("2")},
          {QString(), QString(), QString(), QString(), QString(), U("4600000000121"), U("3")}},
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"8504408300","brand":"Вольт",)"
         R"("good_name":"Набор \"Мастер\"","set_gtins":[{"quantity":2,"gtin":"4600000000114"},)"
         R"({"quantity":3,"gtin":"4600000000121"}],"good_attrs":[{"attr_id":16271,"attr_value":"Блок и кабель"},)"
         R"({"attr_id":23768,"attr_value":28},{"attr_id":23821,"attr_value":"5"}]}])"},
        {"no composition",
         {{U("4600000000107"), U("Набор"), U("Вольт"), U("8504408300"), QString(), U("4600000000114"), U("1")}},
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"8504408300","brand":"Вольт",)"
         R"("good_name":"Набор","set_gtins":[{"quantity":1,"gtin":"4600000000114"}],)"
         R"("good_attrs":[{"attr_id":23768,"attr_value":28},{"attr_id":23821,"attr_value":"1"}]}])"},
        {"no set at all", {{QString(), QString(), QString(), QString(), QString(), U("4600000000114"), U("1")}}, "[]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument ends up as "moderation". The bodies are compared as text, so the order
        // of the keys and the lack of blanks count as well; a key added or moved in the feed has
        // to be changed here too.
        EXPECT_EQ(nk::BuildSetsFeed(RadioFlowsDescriptor(), RadioFlowsSets(c.rows), 1).dump(), c.body);
    }
    EXPECT_FALSE(RadioFlowsDescriptor().sets.noSetsText.isEmpty());
}

// The check cleans names, brands and compositions in place and drops a leading "0" of 14 digits;
// what it sends parses back to the text.
TEST(RadioFlowsSets, CheckCleansAndTheBodyParsesBack)
{
    // Each value has something to clean or to keep: a backslash becomes "/", the CR and the LF
    // become one blank each, so two blanks stand before "про", and the tab stays. Ω has no place
    // in CP1251 and shows that the brand is not forced through that code page.
    StringTable table = RadioFlowsSets({{U("04600000000107"), U("Набор \\ \"Вольт\"\r\nпро\tдвойной"), U("Бренд\\Ω"),
                                         U("8504408300"), U("Состав\nдва"), U("04600000000114"), U(" 2")}});
    // No value means no complaint. The checks change the table they are given, so they have to run
    // before the feed is built; a feed made from the unchecked table would carry the raw names and
    // 14-digit GTINs.
    ASSERT_FALSE(nk::CheckSetRows(RadioFlowsDescriptor(), table).has_value());
    ASSERT_FALSE(nk::CheckSetGtins(RadioFlowsDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(5, 1), U("4600000000114"));
    EXPECT_EQ(table.Cells(0, 1), U("4600000000107"));
    EXPECT_EQ(table.Cells(1, 1), U("Набор / \"Вольт\"  про\tдвойной"));
    const std::string body = nk::BuildSetsFeed(RadioFlowsDescriptor(), table, 0).dump();
    // Parsing the text back and comparing it with the cleaned cell shows that the quotes and the
    // tab are escaped on the way out and are not lost.
    const nlohmann::json back = nlohmann::json::parse(body);
    EXPECT_EQ(QString::fromStdString(back.at(0).at("good_name").get<std::string>()), table.Cells(1, 1));
    EXPECT_EQ(QString::fromStdString(back.at(0).at("brand").get<std::string>()), U("Бренд/Ω"));
    EXPECT_EQ(back.at(0).at("moderation"), 0);
    // A 14-digit component beginning with another digit is refused.
    table.SetCells(5, 1, U("14600000000114"));
    EXPECT_TRUE(nk::CheckSetRows(RadioFlowsDescriptor(), table).has_value());
}

// An industrial-marking set takes only cards whose GTIN begins "04"; a plain set refuses them.
TEST(RadioFlowsSets, IndustrialMarkingPrefix)
{
    const QString onlyMarked = U("В карточку набора индустриальной маркировки можно добавлять только товары "
                                 "индустриальной маркировки\r\nГТИН таких карточек начинается на 04");
    const QString noMarked =
        U("В наборы нельзя добавлять карточки индустриальной маркировки\r\nИзмените тип карточки на \"Набор ИМ\"");
    // The GTINs are in their 13-digit form, and the prefix must be judged on that: padded to 14
    // digits, the ordinary 4600000000107 would begin with "04" as well. An empty text means the
    // card may be added.
    const struct {
        const char *kind;
        const char *gtin;
        QString refusal;
    } cases[] = {{"Набор ИМ", "0460000000010", QString()},
                 {"Набор ИМ", "4600000000107", onlyMarked},
                 {"Набор", "0460000000010", noMarked},
                 {"Набор", "4600000000107", QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(nk::SetRefusal(RadioDescriptor(), U(c.gtin), U(c.kind)), c.refusal) << c.kind << " " << c.gtin;
}

TEST(RadioFlowsSets, AnswerWords)
{
    // The last argument is the moderation flag the feed was sent with. It alone picks the wording
    // here, since both answers have status 200 and differ only in the feed_id that is quoted.
    const nk::FeedAnswer sent = nk::SetsFeedAnswer(RadioFlowsDescriptor(), 200, U(R"({"result":{"feed_id":"77"}})"), 1);
    EXPECT_EQ(sent.message, U("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id 77"));
    const nk::FeedAnswer drafts =
        nk::SetsFeedAnswer(RadioFlowsDescriptor(), 200, U(R"({"result":{"feed_id":"78"}})"), 0);
    EXPECT_EQ(drafts.message, U("Черновики карточек товаров успешно созданы. Присвоен feed_id 78"));
}

// --- Package levels and workbooks --------------------------------------------------------------

// Two new levels, a group package of 6 and a transport package of 4, after the trade unit.
TEST(RadioFlowsPackages, FeedOfTwoNewLevels)
{
    const nk::CardDescriptor &d = RadioFlowsDescriptor();
    EXPECT_TRUE(d.packageGrid);
    EXPECT_FALSE(d.packageRowsBack);
    // Row 0 is left for titles. The columns are the GTIN, the quantity, the level's name, the
    // product name, the GTIN of the package inside, and the mark "Новая" for a level to be added.
    // Each new row names the GTIN of the row before it, which forms the chain from unit to group
    // package to box.
    StringTable grid(6, 4);
    grid.SetRows(1, {U("04600000000107"), U("1"), U("Потребительская"), U("Блок"), QString(), QString()});
    grid.SetRows(2, {U("14600000000104"), U("6"), U("Групповая"), U("Блок \"6\""), U("04600000000107"), U("Новая")});
    grid.SetRows(3, {U("24600000000101"), U("4"), U("Транспортная"), U("Короб"), U("14600000000104"), U("Новая")});
    // The card's GTIN comes with blanks and leaves without them. The multiplier is the row's own
    // quantity of the next lower level: the box has 4, for four group packages, and not 4 × 6 = 24
    // trade units. The level names turn into "trade-unit", "inner-pack" and "box".
    const nk::PackageRowsFeed feed = nk::BuildPackageRowsFeed(U("55"), U(" 4600000000107 "), grid);
    ASSERT_TRUE(feed.refusal.isEmpty());
    const nlohmann::ordered_json &item = feed.feed.at(0);
    EXPECT_EQ(item.at("identified_by").dump(),
              R"([{"value":"4600000000107","type":"gtin","multiplier":1,"level":"trade-unit"},)"
              R"({"value":"14600000000104","type":"gtin","multiplier":6,"level":"inner-pack"},)"
              R"({"value":"24600000000101","type":"gtin","multiplier":4,"level":"box"}])");
    ASSERT_EQ(item.at("good_attrs").size(), 4u);
    EXPECT_EQ(item.at("good_attrs").at(0).at("attr_value"), "Блок \"6\"");
}

// A saved table reads back with its 32 columns; the dates of the declaration and the certificate
// come back as "dd.mm.yyyy".
TEST(RadioFlowsWorkbook, ReadAtTheTableWidth)
{
    const nk::CardDescriptor &d = RadioFlowsDescriptor();
    // The sheet is wider than the table, 40 columns against 32, so the reader has to cut it to the
    // descriptor's width. The titles T0 to T39 are made up, and the sheet is still taken as a
    // table of cards.
    StringTable cells(40, 2);
    for (int col = 0; col < 40; ++col)
        cells.SetCells(col, 0, QStringLiteral("T%1").arg(col));
    cells.SetCells(0, 1, U("8504"));
    cells.SetCells(1, 1, U("Блок"));
    cells.SetCells(23, 1, U("2024-03-05 00:00:00"));
    cells.SetCells(25, 1, U("05.03.2024"));
    // Column 23 arrives as a date with a time, "2024-03-05 00:00:00", and is turned into
    // 05.03.2024; column 25 already has that form and must come through unchanged. The table is
    // moved in, so cells must not be used after this call.
    const nk::CardSheet sheet = nk::CardTableFromSheet(d, std::move(cells), 40, 2);
    EXPECT_EQ(sheet.kind, nk::CardSheetKind::Cards);
    EXPECT_EQ(sheet.table.ColCount(), 32);
    EXPECT_EQ(sheet.table.Cells(23, 1), U("05.03.2024"));
    EXPECT_EQ(sheet.table.Cells(25, 1), U("05.03.2024"));
}

// The form's own descriptor carries the flows, at its table's width and with its country list.
TEST(RadioFlowsDescriptor, TheFormCarriesItsFlows)
{
    // The tests above mostly use a small descriptor made by hand. These checks tie their numbers
    // to the real form: width 32, date columns 23 and 25, group 28 and 17 base fields. If the form
    // changes, this test fails first and the small descriptor needs the same change.
    const nk::CardDescriptor &d = RadioDescriptor();
    EXPECT_EQ(d.tableWidth, 32);
    EXPECT_EQ(d.workbookColumns, 32);
    EXPECT_EQ(d.workbookDateColumns, QList<int>({23, 25}));
    EXPECT_EQ(d.catalogueGroupId, 28);
    EXPECT_TRUE(d.codeFill.fills);
    EXPECT_EQ(d.gtinBase.fields.size(), 17);
    EXPECT_EQ(d.services.gtinRows, &RadioGtinRows);
    EXPECT_TRUE(d.packageGrid);
    EXPECT_FALSE(d.packageRowsBack);
    // Looks the country up in the form's full list by a longer name than the list's "КИТАЙ" entry
    // above; the part "(CN|" is enough to know the right entry.
    EXPECT_TRUE(nk::CountryEntry(nk::CountriesOf(d), U("КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)")).contains(U("(CN|")));
}

} // namespace

} // namespace radio_flows_data

// --- Through the main window and the national-system window -------------------------------------

namespace radio_flows_windows {

namespace {

using namespace CatalogueFake;

// Chosen by findText, which by default wants an exact match including case, so it must equal the
// caption in the group list letter for letter.
const QString kRadioFlowsCaption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");

// Both tests below serve the same card, so they differ only in how the request for the own cards
// ends: refused, or answered without the card.
class RadioFlowsMainWindowTest : public CatalogueCaptionFixture
{
protected:
    // The three attributes cover three ways into the grid: 12 has a plain column, 24004 brings a
    // value with its unit, and 33333 has no place and goes to the first free column, where its
    // long name is shown as "В упаковке".
    Card Lamp() const
    {
        Card lamp = CardOf(
            QStringLiteral("4600000000107"), U("Лампа"),
            {Attr{U("Вид товара"), U("ЛАМПА"), QString(), 12}, Attr{U("Минимальное значение"), U("5"), U("Вт"), 24004},
             Attr{U("Количество единиц употребления в потребительской упаковке"), U("10"), QString(), 33333}});
        lamp.brand = U("Свет");
        return lamp;
    }
};

// The own cards refused (404): the published ones are asked and written beside every code of
// their GTIN, the minimum with a blank in front, under the label tags.
TEST_F(RadioFlowsMainWindowTest, FillTakesPublishedCardsWhenOwnAreRefused)
{
    // A fatal failure inside a helper only leaves the helper. The wrapper ends the test as well,
    // so the rest doesn't run under another group's caption.
    ASSERT_NO_FATAL_FAILURE(ChooseCaption(kRadioFlowsCaption));
    // The first code is a full marking code: 01, the GTIN 04600000000107, 21, then the serial
    // 5AAAAA. The second is the same GTIN alone, so one card must fill two rows. The third has no
    // card and must stay blank.
    Codes({QStringLiteral("0104600000000107215AAAAA"), QStringLiteral("04600000000107"),
           QStringLiteral("4600000000114")});
    // The flag picks the list: false for the own cards, true for the published ones.
    lists.Refuse(false, Refusal(404, {}));
    lists.SetCards(true, {Lamp()});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    EXPECT_FALSE(lists.Batches(false).isEmpty());
    ASSERT_FALSE(lists.Batches(true).isEmpty());
    for (const char *code : {"0104600000000107215AAAAA", "04600000000107"}) {
        SCOPED_TRACE(code);
        // The row is found by its code and not by a fixed number, so the order of the rows doesn't
        // matter. indexOf gives -1 for a missing code, which the next line stops on.
        const int row = int(Column(1).indexOf(QString::fromLatin1(code)));
        ASSERT_GE(row, 0);
        EXPECT_EQ(Grid()->Cells(4, row), QStringLiteral("4600000000107"));
        EXPECT_EQ(Grid()->Cells(5, row), U("Лампа"));
        EXPECT_EQ(Grid()->Cells(6, row), U("Свет"));
        EXPECT_EQ(Grid()->Cells(7, row), U("ЛАМПА"));
        EXPECT_EQ(Grid()->Cells(17, row), U(" 5"));
        EXPECT_EQ(Grid()->Cells(18, row), U("Вт"));
    }
    const int none = int(Column(1).indexOf(QStringLiteral("4600000000114")));
    ASSERT_GE(none, 0);
    EXPECT_EQ(Grid()->Cells(5, none), QString());
    // The grid stands four columns right of the work table, and the tag's number is the grid
    // column minus two: the name is 1 in the work table, 5 here and Pr3; the minimum is 13, 17 and
    // Pr15; the first free column is 29, 33 and Pr31.
    EXPECT_EQ(Titles()->Cells(5, 0), U("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(7, 0), U("Вид товара [Pr5]"));
    EXPECT_EQ(Titles()->Cells(17, 0), U("Минимальное значение [Pr15]"));
    EXPECT_EQ(Titles()->Cells(18, 0), U("Тип [Pr16]"));
    // An attribute without a place of its own: the first free column (29 of the work table).
    EXPECT_EQ(Titles()->Cells(33, 0), U("В упаковке [Pr31]"));
}

// The own cards answered (200) without the card: the published ones are asked for the GTINs the
// answer lacked.
TEST_F(RadioFlowsMainWindowTest, FillAsksPublishedCardsForWhatTheOwnAnswerLacks)
{
    ASSERT_NO_FATAL_FAILURE(ChooseCaption(kRadioFlowsCaption));
    Codes({QStringLiteral("04600000000107")});
    lists.SetCards(false, {});
    lists.SetCards(true, {Lamp()});

    QTest::mouseClick(m->btnCheckGS, Qt::LeftButton);

    ASSERT_FALSE(lists.Batches(true).isEmpty());
    // The code typed with 14 digits is asked for with 13, the form in which the card is listed.
    EXPECT_EQ(lists.Batches(true).first(), QStringList{QStringLiteral("4600000000107")});
    const int row = int(Column(1).indexOf(QStringLiteral("04600000000107")));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Grid()->Cells(5, row), U("Лампа"));
}

// Adds nothing to the signed-in fixture; the name of its own gives these tests their own suite, as
// TEST_F names the suite after the class.
class RadioFlowsGtinListTest : public SignedInTest
{
};

// The order station's GTIN list under each caption: only the group's cards (radio 28, gadgets 51,
// toys 27 of their codes), never an archived one, in the group's columns and titles.
TEST_F(RadioFlowsGtinListTest, ListsEachGroupsCardsInItsColumns)
{
    // Column 6 is where the three layouts differ, so its title and its cell show which group's
    // columns were used. The kinds differ as well: isSim alone, isSim with isSet, and neither.
    const struct {
        const char *name;
        QString caption;
        QString gtin;
        QString title6;
        QString cell6;
        QString kind;
    } cases[] = {
        {"radio", kRadioFlowsCaption, QStringLiteral("04600000000107"), U("№ ФНН"), U("Ф-1"), U("Карточка ИМ")},
        {"gadgets", U("НОУТБУКИ И СМАРТФОНЫ"), QStringLiteral("04600000000121"), U("Цвет"), U("ЧЕРНЫЙ"), U("Набор ИМ")},
        {"toys", U("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"), QStringLiteral("04600000000138"), U("Возраст ребенка"), U("ОТ 3 ЛЕТ"),
         U("Единица товара")},
    };
    GtinListFake::Catalogue catalogue(fake);
    catalogue.SetCards(GtinListFake::Cards(3));
    m->INN_CZ->setText(QStringLiteral("7707083893"));
    OpenWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(c.caption));
        ASSERT_GE(m->cbGrupp->currentIndex(), 0);
        // Setting the index from code doesn't emit activated(), which Qt sends when the user picks
        // an item, so the signal is sent by hand to make the window follow the caption.
        emit m->cbGrupp->activated(m->cbGrupp->currentIndex());
        // Queued anew in each round because it answers one request. The same reply holds a card of
        // each group and an archived one, so the single GTIN expected below can come only from the
        // filter by the chosen caption.
        fake.AnswerOnce(QStringLiteral("POST"), GtinListFake::Catalogue::InfoPath(),
                        FakeService::Reply{200, QString::fromUtf8(R"({"results":[
            {"gtin":"04600000000107","name":"Блок \"Мега\"","brand":"Вольт","productKind":"НЕТ В СПРАВОЧНИКЕ",
             "productKindOther":"ИСТОЧНИК","federalSupplyItemNumber":"Ф-1","goodStatus":"published",
             "productGroupId":"28","isSim":true},
            {"gtin":"04600000000114","goodStatus":"archived","productGroupId":"28"},
            {"gtin":"04600000000121","name":"Блок \"Мега\"","productKind":"НЕТ В СПРАВОЧНИКЕ",
             "productKindOther":"ИСТОЧНИК","color":"ЧЕРНЫЙ","goodStatus":"published","productGroupId":"51",
             "isSim":true,"isSet":true},
            {"gtin":"04600000000138","name":"Блок \"Мега\"","productKind":"НЕТ В СПРАВОЧНИКЕ",
             "productKindOther":"ИСТОЧНИК","minAgeChild":"ОТ 3 ЛЕТ","goodStatus":"published","productGroupId":"27",
             "tnVedCode10":"9503002100"}]})")
                                                    .toUtf8()});
        // Emptied before the click, so that the count of 1 is this round's result and not an item
        // left from the caption before.
        f->tsSUZ->cbGtin->clear();

        QTest::mouseClick(f->TabSheet2->sbGetGtin, Qt::LeftButton);

        ASSERT_EQ(f->tsSUZ->cbGtin->count(), 1);
        EXPECT_EQ(f->tsSUZ->cbGtin->itemText(0), c.gtin);
        const StringGrid *grid = f->Results().sgZakaz;
        // One title row and at least one card; without this check the cell reads below would go on
        // past a grid that was never filled.
        ASSERT_GE(grid->RowCount(), 2);
        EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("GTIN"));
        EXPECT_EQ(grid->Cells(1, 1), c.gtin);
        EXPECT_EQ(grid->Cells(2, 1), U("Блок \"Мега\""));
        EXPECT_EQ(grid->Cells(4, 1), U("ИСТОЧНИК"));
        EXPECT_EQ(grid->Cells(6, 0), c.title6);
        EXPECT_EQ(grid->Cells(6, 1), c.cell6);
        EXPECT_EQ(grid->Cells(15, 1), U("Опубликована"));
        EXPECT_EQ(grid->Cells(16, 1), c.kind);
    }
}

} // namespace

} // namespace radio_flows_windows
