// The clothing form's feeds byte for byte as the catalogue received them: one case per
// rule of the card table's feed ({case, sparse row, flag, exact feed}) and of the
// editor's ({case, editor values, exact feed}), and the package item.
#include "catalogue/card_feed.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/catalogue_calls.h"
#include "core/string_table.h"

using namespace CatalogueFake;

namespace {

using Values = QList<QPair<QString, QString>>;

// The row or the editor's values with the case's own over them, in the base's order (the
// group and the card kind first: the editor's handlers refill lists after them).
Values Over(const Values &base, const Values &own)
{
    // Works on a copy, so kRow and kEditor stay the same for the case that follows. A key that the
    // base has keeps its position and only changes its value: {"Гр.ТНВЭД", "6302"} still comes
    // first, with 6302 in place of 6101.
    Values all = base;
    // The case's pairs are applied one by one, so if a case named the same key twice, the later
    // value would win.
    for (const auto &[key, value] : own) {
        // A linear search by key; the first match is the one replaced, so a base should hold a key
        // once. The lambda reads key, a structured binding, through its capture, which standard
        // C++ allows from C++20.
        auto it = std::find_if(all.begin(), all.end(), [&](const auto &p) { return p.first == key; });
        // A key missing from the base goes to the end, in the order the case gives it. kRow has no
        // "Страна", so {"Страна", "RU"} lands after "Признак". The append may move the list's
        // storage, which does no harm here because the iterator is looked up again for the next
        // pair.
        if (it != all.end())
            it->second = value;
        else
            all.append({key, value});
    }
    return all;
}

// A clothing unit of the table.
const Values kRow{
    {"Гр.ТНВЭД", "6101"},
    {"Наименование товара", "Куртка"},
    {"Товарный знак", "Север"},
    {"Арт.Тип", "Артикул"},
    {"Артикул", "A-1"},
    {"Вид изделия", "КУРТКА"},
    {"Цвет", "СИНИЙ"},
    {"Целевой пол", "МУЖСКОЙ"},
    {"Тип размера", "РОССИЯ"},
    {"Размер", "48"},
    {"Состав", "ХЛОПОК 100%"},
    {"ТН ВЭД 10", "6101201000"},
    {"Регламент/Стандарт", "ТР ТС 017/2011"},
    {"ГТИН", "4600000000103"},
    {"Признак", "Единица товара"},
};

// The same card in the editor, every control the feed reads.
const Values kEditor{
    {"cbTnved_G", "6101"},
    {"cbTovarGtin", "Единица товара"},
    {"ckbMy", "1"},
    {"acGtinBox", "4600000000103"},
    {"mmNK", "Куртка"},
    {"ACcbBrand", "Север"},
    {"cbKategoriya", ""},
    {"ACcbVid", "КУРТКА"},
    {"ACcbVidMy", ""},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"ACcbColor", "СИНИЙ"},
    {"cbPol", "МУЖСКОЙ"},
    {"ACcbTextil", ""},
    {"mmSostav", "ХЛОПОК 100%"},
    {"acCbSizeType", "РОССИЯ"},
    {"ACcbSize", "48"},
    {"edTNVED", "6101201000"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"cbNoSert", ""},
    {"edOtkP", ""},
    {"edSGR", ""},
    {"edDS", ""},
    {"tDS", "15.03.2026"},
    {"edSS", ""},
    {"tSS", "15.03.2026"},
    {"edProduser", ""},
    {"edImporter", ""},
    {"edKodProd", ""},
    {"edRost", ""},
    {"cbAge", ""},
    {"cbStandart", "ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""},
    {"edGoodId", ""},
};

// Two helpers that push one card through the form, by the table or by the editor, and return the
// body that arrived. Both compare the number of recorded feeds before and after the save, so a
// save that sends nothing gives a marker text instead of the body of an earlier case. The form is
// passed in and reused across the cases of a test, therefore each call has to set up its whole
// input itself.
class LpFeed : public CardFeedTest
{
protected:
    // Sends the table of one row and gives the body received.
    QByteArray TableFeed(CardForm *f, const Values &row, int flag)
    {
        // Cells are keyed by column title, so on this path the order of the pairs in the row
        // doesn't matter; it matters only to EditorFeed. Should a title occur twice, the later
        // insert replaces the earlier one.
        QHash<QString, QString> cells;
        for (const auto &[title, text] : row)
            cells.insert(title, text);
        // One row is loaded, which is why the expected feeds are arrays with a single object.
        // Values of an earlier case must not survive the load: the 4304 case runs after two cases
        // that fill "Страна" and expects no attribute 2630.
        LoadPreparedCards(f, {SparseRow(f, cells)});
        // Taken after the load and right before the save, so that only what the save itself sends
        // counts as new.
        const int before = int(Feeds().size());
        // The flag shows up in the body as "moderation": 1 in most cases, 0 in the draft.
        f->SaveModerationAll(flag);
        // The list of feeds grows over the test, hence the comparison with the count and not a
        // check for an empty list. The marker isn't JSON, so it can't equal an expected feed, and
        // the failing case says plainly that nothing was sent.
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
    // The editor's counterpart of TableFeed: fills the controls by name, saves the one card and
    // returns the newest body, or the same marker when the count hasn't grown.
    QByteArray EditorFeed(CardForm *f, const Values &values, int flag)
    {
        // Controls keep their contents between cases, and this loop is what resets them. That is
        // why kEditor lists blank controls too: after the case with edGoodId "5551", the linen
        // case gets its empty edGoodId from the base and is sent as a new card again. A control
        // used by a new case therefore belongs in kEditor as well. The pairs are set strictly in
        // list order, so cbTnved_G is in place before ACcbVid or ACcbSize.
        for (const auto &[name, text] : values)
            SetControl(f, name, text);
        // Counted after the controls are filled, so a feed caused by filling them would not be
        // taken for the result of the save.
        const int before = int(Feeds().size());
        // Saves the card now in the editor, while TableFeed goes through SaveModerationAll. The
        // two paths order the attributes differently: here 12 comes before 13914 and 2483 before
        // 35, in the table's feed it is the other way round.
        f->SaveModerationOne(flag);
        // Gives the last body, so if a save sent several, the final one would be compared.
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
};

// Runs the table's rules as data. The short code is sent for 6101, 6210 and 6302, the ten digits
// for 4304 and 6211. A country goes out as "RU" but not as "RUS". A filled "Id в каталоге" turns "
// 778899 " into the number 778899 and drops what identifies a new card. The comparison is of exact
// bytes, so the order of JSON members and attributes is part of what is tested, and a harmless
// looking reordering in the builder fails here.
TEST_F(LpFeed, TableFeeds)
{
    // Add a case by giving only what differs from kRow. In the 6302 case the titles no longer
    // match the meaning of the cells: "ЛЕН" under "Тип размера" goes to 13967, "ЛЕН 100%" under
    // "Размер" to 2483, and "150Х200" under "Состав" to 15435. "Возраст" holds "ДЕТСКИЙ" there and
    // isn't sent, since 557 already carries "ВЗРОСЛЫЙ" from "Целевой пол".
    const struct {
        // Printed when an expectation fails, the only sign of which case it was, because the cases
        // share one loop.
        const char *name;
        // Pairs laid over kRow by Over. An empty text is a value too: {"ГТИН", ""} blanks the
        // base's code, and the technical card is sent without "gtin".
        Values own;
        // Handed to SaveModerationAll and expected back as the value of "moderation".
        int flag;
        // Written as adjacent raw strings that the compiler joins, so the line breaks between them
        // aren't part of the feed. Inside a raw string \" is a backslash and a quote, exactly the
        // two bytes of the JSON escape, whereas in the ordinary literals of the input it is a
        // quote alone. A piece ends at the first closing bracket followed by a quote, so that pair
        // can't occur within one.
        const char *feed;
        // Equals the loaded text except in the case with an empty size type: there the save puts
        // "---" in the table as well as in attr_value_type.
        const char *sizeTypeAfter; // "Тип размера" in the table after the send
    } cases[] = {
        {"6101 unit without category, country RU",
         {{"Страна", "RU"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":2630,"attr_value":"RU"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"draft, country RUS not sent",
         {{"Страна", "RUS"}},
         0,
         R"([{"gtin":"4600000000103","moderation":0,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"4304 sends the whole code",
         {{"Гр.ТНВЭД", "4304"}, {"ТН ВЭД 10", "4304000000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"4304000000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"4304000000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6211 sends the ten digits",
         {{"Гр.ТНВЭД", "6211"}, {"ТН ВЭД 10", "6211430000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6211430000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6211430000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6210 sends four digits from the table",
         {{"Гр.ТНВЭД", "6210"}, {"ТН ВЭД 10", "6210109000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6210","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6210109000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"kit with a category",
         {{"Признак", "Комплект"}, {"Категория", "Головные уборы"}},
         1,
         R"([{"is_kit":1,"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север",)"
         R"("categories":[30728],"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"set",
         {{"Признак", "Набор"}},
         1,
         R"([{"is_set":1,"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"technical card",
         {{"Признак", "Техническая карточка"}, {"ГТИН", ""}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"existing card: no GTIN, tnved, brand, categories or 13933",
         {{"Id в каталоге", " 778899 "}, {"Категория", "Головные уборы"}},
         1,
         R"([{"good_id":778899,"moderation":1,"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"empty size type written as ---",
         {{"Тип размера", ""}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"---"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "---"},
        {"a declaration date that doesn't read drops the declaration only",
         {{"Отказное письмо", "ОП-1"},
          {"Свидетельство о гос. регистрации", "СГР-1"},
          {"Декларация о соответствии", "Д-1"},
          {"Дата ДС", "32.01.2026"},
          {"Сертификат соответствия", "С-1"},
          {"Дата СС", "05.02.2026"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":23300,"attr_value":"ОП-1","attr_value_type":"ДА"},{"attr_id":23765,"attr_value":"СГР-1"},)"
         R"({"attr_id":23561,"attr_value":"С-1:::2026-02-05"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"6302 takes columns 7 to 10 in the linen layout",
         {{"Гр.ТНВЭД", "6302"},
          {"Вид изделия", "ПРОСТЫНЯ"},
          {"Целевой пол", "ВЗРОСЛЫЙ"},
          {"Тип размера", "ЛЕН"},
          {"Размер", "ЛЕН 100%"},
          {"Состав", "150Х200"},
          {"Возраст", "ДЕТСКИЙ"},
          {"ТН ВЭД 10", "6302100000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6302","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"ПРОСТЫНЯ"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13967,"attr_value":"ЛЕН"},)"
         R"({"attr_id":2483,"attr_value":"ЛЕН 100%"},{"attr_id":15435,"attr_value":"150Х200"},)"
         R"({"attr_id":13933,"attr_value":"6302100000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "ЛЕН"},
        {"own kind when the kind is not listed",
         {{"Вид изделия", "НЕТ В СПРАВОЧНИКЕ"}, {"Вид товара (при отсутствии)", " ПОНЧО "}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ПОНЧО"},)"
         R"({"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"participants, height and age",
         {{"Производитель", "ООО \"Фабрика\""},
          {"Импортер", " Импорт "},
          {"Код товара", "K-1"},
          {"Рост", "170-176"},
          {"Возраст", "ВЗРОСЛЫЙ"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2503,"attr_value":"ООО \"Фабрика\""},{"attr_id":2482,"attr_value":"Импорт"},)"
         R"({"attr_id":13797,"attr_value":"K-1"},{"attr_id":14024,"attr_value":"170-176"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
        {"quotes, backslashes, tabs, line breaks, characters outside cp1251",
         {{"Наименование товара", "Платье \"Лето\" \\ A\tB\nC ✓ 😀"},
          {"Товарный знак", "З\"нак\\"},
          {"Артикул", "\"}]},{\"x\":\""}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"З\"нак\\",)"
         R"("good_name":"Платье \"Лето\" \\ A\tB\nC ✓ 😀",)"
         R"("good_attrs":[{"attr_id":13914,"attr_value":"\"}]},{\"x\":\"","attr_value_type":"Артикул"},)"
         R"({"attr_id":12,"attr_value":"КУРТКА"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":13933,"attr_value":"6101201000"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011"}]}])",
         "РОССИЯ"},
    };
    // Comes before the form is opened, as in the other form tests here; the bodies compared below
    // are those the fake catalogue received.
    StartOnFake();
    // One form serves all the cases, so they also check that a send leaves nothing behind that
    // would change the next feed.
    WithForm([&](CardForm *f) {
        // Index of the "Тип размера" column, looked up once before the cases run and used for the
        // check after each send.
        int sizeType = 0;
        // Searching by title keeps the test valid when columns are moved or inserted. A match is
        // the loop's only exit, so the descriptor must contain this title; renaming the column
        // means changing it here and in the cases.
        while (f->Descriptor().columns[sizeType].title != "Тип размера")
            ++sizeType;
        // The expectations don't stop the loop, so one run reports the failing cases together and
        // not just the first.
        for (const auto &c : cases) {
            // Both sides are turned into std::string, which compares byte by byte and prints a
            // mismatch as text. The expected side ends at the first zero byte, so a feed
            // containing one couldn't be written in this form.
            EXPECT_EQ(TableFeed(f, Over(kRow, c.own), c.flag).toStdString(), std::string(c.feed)) << c.name;
            // Has to follow TableFeed, as it reads what the save left in the table. Row 1 is the
            // loaded card. This catches a save that sends "---" but leaves the cell empty, or one
            // that alters a size type that was already filled.
            EXPECT_EQ(f->sgNK->Cells(sizeType, 1), QString::fromUtf8(c.sizeTypeAfter)) << c.name;
        }
    });
}

// The editor's rules, which differ from the table's in several places. 6210 sends 6210109000 and
// not four digits. An existing card still sends 13933, which the table leaves out. The country is
// taken from the entry's brackets, so "643: РОССИЯ (RU|RUS)" gives RU, while a typed "РОССИЯ"
// gives no 2630. In linen the composition stays in mmSostav and the size in ACcbSize, with no
// shift of fields.
TEST_F(LpFeed, EditorFeeds)
{
    // The same layout as in TableFeeds without the check of the table, since this path starts from
    // controls. The permit cases belong together: with cbNoSert on, only the letter is sent, as
    // 23300; with it off, the letter is left out and the three permits go. The base's dates of
    // 15.03.2026 aren't sent while the numbers beside them are empty.
    const struct {
        // Shown on failure; several names repeat those of the table's cases so that the two feeds
        // for one rule can be found and compared.
        const char *name;
        // Pairs laid over kEditor. The first case leaves this empty and so sends the base as it
        // stands.
        Values own;
        // 0 only in the draft case, which at the same time checks that "Головные уборы" becomes
        // categories [30728].
        int flag;
        const char *feed;
    } cases[] = {
        {"6101 unit, the country's code from its entry",
         {},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"draft with a known category",
         {{"cbKategoriya", "Головные уборы"}},
         0,
         R"([{"gtin":"4600000000103","moderation":0,"tnved":"6101","brand":"Север","categories":[30728],)"
         R"("good_name":"Куртка","good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"a typed country without the code",
         {{"ACcbCountry", "РОССИЯ"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"6210 sends the ten digits from the editor",
         {{"cbTnved_G", "6210"}, {"edTNVED", "6210109000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6210109000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6210109000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"4304 sends the whole code",
         {{"cbTnved_G", "4304"}, {"edTNVED", "4304000000"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"4304000000","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"4304000000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"a refusal letter with cbNoSert suppresses the permits",
         {{"cbNoSert", "1"}, {"edOtkP", " ОП-1 "}, {"edSGR", "СГР-1"}, {"edDS", "Д-1"}, {"edSS", "С-1"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23300,"attr_value":"ОП-1","attr_value_type":"ДА"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"permits with their dates, the letter without the box",
         {{"edOtkP", "ОП-1"},
          {"edSGR", " СГР-1"},
          {"edDS", "Д-1"},
          {"tDS", "01.02.2026"},
          {"edSS", "С-1"},
          {"tSS", "03.04.2026"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":23765,"attr_value":"СГР-1"},)"
         R"({"attr_id":23557,"attr_value":"Д-1:::2026-02-01"},{"attr_id":23561,"attr_value":"С-1:::2026-04-03"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"kit",
         {{"cbTovarGtin", "Комплект"}},
         1,
         R"([{"is_kit":1,"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"existing card",
         {{"edGoodId", "5551"}, {"cbKategoriya", "Головные уборы"}},
         1,
         R"([{"good_id":5551,"moderation":1,"good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"linen",
         {{"cbTnved_G", "6302"},
          {"ACcbVid", "ПРОСТЫНЯ"},
          {"cbPol", "ВЗРОСЛЫЙ"},
          {"ACcbTextil", "ЛЕН"},
          {"ACcbSize", "150Х200"},
          {"edTNVED", "6302100000"},
          {"cbAge", "ДЕТСКИЙ"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6302","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"ПРОСТЫНЯ"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},{"attr_id":13967,"attr_value":"ЛЕН"},)"
         R"({"attr_id":2483,"attr_value":"ХЛОПОК 100%"},{"attr_id":15435,"attr_value":"150Х200"},)"
         R"({"attr_id":13933,"attr_value":"6302100000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"participants, height and age",
         {{"edProduser", "ООО \"Фабрика\""},
          {"edImporter", " Импорт "},
          {"edKodProd", "K-1"},
          {"edRost", "170-176"},
          {"cbAge", "ВЗРОСЛЫЙ"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":2503,"attr_value":"ООО \"Фабрика\""},)"
         R"({"attr_id":2482,"attr_value":"Импорт"},{"attr_id":13797,"attr_value":"K-1"},)"
         R"({"attr_id":14024,"attr_value":"170-176"},{"attr_id":557,"attr_value":"ВЗРОСЛЫЙ"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"own kind when the kind is not listed",
         {{"ACcbVid", "НЕТ В СПРАВОЧНИКЕ"}, {"ACcbVidMy", " ПОНЧО "}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север","good_name":"Куртка",)"
         R"("good_attrs":[{"attr_id":12,"attr_value":"НЕТ В СПРАВОЧНИКЕ"},{"attr_id":23828,"attr_value":"ПОНЧО"},)"
         R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},{"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ХЛОПОК 100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
        {"quotes, backslashes, tabs, line breaks, characters outside cp1251",
         {{"mmNK", "Платье \"Лето\" \\ A\tB\nC ✓ 😀"},
          {"ACcbBrand", "З\"нак\\"},
          {"edArtikul", "\"}]},{\"x\":\""},
          {"mmSostav", "ЛЁН\r\n100%"}},
         1,
         R"([{"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"З\"нак\\",)"
         R"("good_name":"Платье \"Лето\" \\ A\tB\nC ✓ 😀","good_attrs":[{"attr_id":12,"attr_value":"КУРТКА"},)"
         R"({"attr_id":13914,"attr_value":"\"}]},{\"x\":\"","attr_value_type":"Артикул"},)"
         R"({"attr_id":36,"attr_value":"СИНИЙ"},)"
         R"({"attr_id":14013,"attr_value":"МУЖСКОЙ"},{"attr_id":2483,"attr_value":"ЛЁН\n100%"},)"
         R"({"attr_id":35,"attr_value":"48","attr_value_type":"РОССИЯ"},{"attr_id":13933,"attr_value":"6101201000"},)"
         R"({"attr_id":2630,"attr_value":"RU"},{"attr_id":13836,"attr_value":"ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\""}]}])"},
    };
    // The fake is started anew for this test, before the form, just as in TableFeeds.
    StartOnFake();
    // The editor is reused from case to case, so the order of the cases matters when a control
    // fails to reset: a leftover value would appear in the feed of a later case.
    WithForm([&](CardForm *f) {
        // Over is called for each case on the untouched kEditor, so a case doesn't build on the
        // one before it.
        for (const auto &c : cases)
            EXPECT_EQ(EditorFeed(f, Over(kEditor, c.own), c.flag).toStdString(), std::string(c.feed)) << c.name;
    });
}

// A set sent from the editor is a different body from the table's "set" case: the components go in
// set_gtins, and the clothing attributes give way to the single 23768 with the number 1. The sends
// share one form, first as a new card, then as an existing one.
TEST_F(LpFeed, EditorSetSendsItsComponents)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        // The components are put straight into the set's table, since SetControl is used for the
        // controls with a single text. They are filled once and serve both sends, which also shows
        // that the first send doesn't clear them.
        f->sgNabor->EditTable([](StringTable &t) {
            // Three rows for two components: row 0 isn't a component and is left alone. The count
            // is set before rows 1 and 2 are written.
            t.SetRowCount(3);
            // GTIN, quantity and name, in that order. The text "2" is expected as the number 2,
            // and the name isn't part of the feed.
            t.SetRows(1, {"4600000000103", "2", "Носки"});
            // A second component with another quantity, so that mixing up the rows or repeating
            // the first one would change the body. The feed keeps the order of the rows.
            t.SetRows(2, {"4600000000097", "1", "Носки"});
        });
        // The category is filled on purpose: a set is expected without "categories", although the
        // same control gives [30728] for a unit. The rest of kEditor, such as colour and
        // composition, is filled too and must stay out of the feed.
        EXPECT_EQ(EditorFeed(f, Over(kEditor, {{"cbTovarGtin", "Набор"}, {"cbKategoriya", "Головные уборы"}}), 1),
                  QByteArray(R"([{"is_set":1,"gtin":"4600000000103","moderation":1,"tnved":"6101","brand":"Север",)"
                             R"("good_name":"Куртка","set_gtins":[{"quantity":2,"gtin":"4600000000103"},)"
                             R"({"quantity":1,"gtin":"4600000000097"}],)"
                             R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])"));
        // With edGoodId given, the card is identified by good_id alone: is_set, gtin, tnved and
        // brand disappear, while set_gtins and 23768 remain. The flag 0 shows that the draft value
        // also reaches this kind of body.
        EXPECT_EQ(EditorFeed(f, Over(kEditor, {{"cbTovarGtin", "Набор"}, {"edGoodId", "5551"}}), 0),
                  QByteArray(R"([{"good_id":5551,"moderation":0,"good_name":"Куртка",)"
                             R"("set_gtins":[{"quantity":2,"gtin":"4600000000103"},)"
                             R"({"quantity":1,"gtin":"4600000000097"}],)"
                             R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])"));
    });
}

// The package path without a form: a level is built into a feed, sent, and the reply turned into a
// message for the user. Both ends are checked, the message and the body received.
TEST_F(LpFeed, PackageItem)
{
    // No form is opened here, but the fake is still needed to answer the send and record it.
    StartOnFake();
    // All the fields used are texts, yet goodId and count must come out as the numbers 12345 and
    // 6. The codes stay quoted, which keeps the leading zero of 04600000000103. The quote in the
    // name checks the escaping. Designated initialisers have to follow the order in which
    // PackageLevel declares its members.
    const nk::PackageLevel level{.goodId = "12345",
                                 .containedGtin = "04600000000103",
                                 .packageGtin = "24600000000107",
                                 .count = "6",
                                 .levelText = "Транспортная",
                                 .name = "Короб \"6Х\""};
    // A lambda called on the spot, so that answer can be const and the raw reply doesn't outlive
    // the step that needs it.
    const nk::FeedAnswer answer = [&] {
        // The 1 is the moderation flag and is expected in the body as "moderation":1.
        const WebReply r = NkSendFeed(nk::BuildPackageFeed(level, 1).feed);
        // Gets the same 1 as the builder did; the two have to agree, because the message tells the
        // user that the package went to moderation.
        return nk::PackageFeedAnswer(r.status, r.text, 1, QString());
    }();
    // The text is compared whole. The id feed-1 is in none of the values passed in by the test, so
    // its presence shows that it was read from the reply.
    EXPECT_EQ(answer.message, "Упаковка успешно создана и отправлена на модерацию. Присвоен feed_id feed-1");
    // ASSERT and not EXPECT, because the next check reads element 0 and must not run on an empty
    // list. It also makes sure that the package was sent once.
    ASSERT_EQ(Feeds().size(), 1);
    // The contained item comes first with multiplier 1 as "trade-unit"; the package follows with
    // multiplier 6, its "Транспортная" level written as "box". Both attributes carry the package's
    // GTIN, and 13763 holds the contained one as its value. Note that attr_value_type stands
    // before attr_value here, the reverse of the clothing feeds.
    EXPECT_EQ(Feeds()[0],
              QByteArray(R"([{"good_id":12345,"moderation":1,"identified_by":[{"value":"04600000000103",)"
                         R"("type":"gtin","multiplier":1,"level":"trade-unit"},{"value":"24600000000107",)"
                         R"("type":"gtin","multiplier":6,"level":"box"}],"good_attrs":[{"attr_id":4424,)"
                         R"("attr_value":"Короб \"6Х\"","gtin":"24600000000107"},{"attr_id":13763,)"
                         R"("attr_value_type":"gtin","attr_value":"04600000000103","gtin":"24600000000107"}]}])"));
}

} // namespace
