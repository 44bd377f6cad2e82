// What a document-information reply shows in the document window, per document type, without the window:
// header lines, the code grid, the particulars and the buttons.
#include "info/core/doc_info_texts.h"

#include "info/doc_info_fixtures.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace info;

namespace {

// The INN passed as the participant's own in each context here. It decides ATK documents: a body
// holding nothing but this INN counts as empty, while one with 7709876543 keeps its table.
const QString kOwnInn = QStringLiteral("7701234567");

// The group matters to the receipt code split, where "tobacco" gives other cells than "shoes";
// tests that don't depend on it take the default.
DocInfoView Render(const QString &text, const QString &group = QStringLiteral("shoes"))
{
    return RenderDocInfo(text, DocInfoContext{group, kOwnInn});
}

// "{18}" stands for the fixtures' code number 18.
QString Expand(const char *text)
{
    // Each pass searches again from the start of the text. The loop ends because the inserted code
    // has no braces, so a replacement can't match again. For "1|{18}|Ботинки" the number is padded
    // to five digits and the row becomes "1|010460123456789321Code00018|Ботинки".
    QString out = QString::fromUtf8(text);
    static const QRegularExpression number(QStringLiteral("\\{(\\d+)\\}"));
    QRegularExpressionMatch match;
    // The match must be renewed after a replacement, since the code is longer than its placeholder
    // and shifts the positions that follow.
    while ((match = number.match(out)).hasMatch())
        out.replace(match.capturedStart(), match.capturedLength(),
                    QStringLiteral("010460123456789321Code%1").arg(match.captured(1).toInt(), 5, 10, QLatin1Char('0')));
    return out;
}

QStringList Lines(std::initializer_list<const char *> lines)
{
    // Text without a placeholder passes through Expand unchanged, so literal rows and rows with
    // codes can be mixed freely in one list.
    QStringList out;
    for (const char *line : lines)
        out << Expand(line);
    return out;
}

// Every row of the grid, its cells joined by "|".
QStringList Grid(const DocInfoView &view)
{
    // The title row comes first, so a grid with two data rows gives three lines. Empty cells leave
    // their bars, as in "2|{27}||", which makes a comparison check the number of columns too. A
    // single row with nothing in it gives one empty string.
    QStringList rows;
    for (int row = 0; row < view.grid.RowCount(); ++row)
        rows << view.grid.Rows(row).join(QLatin1Char('|'));
    return rows;
}

// The buttons as the user finds them, and how the table gives way to the JSON.
QString Buttons(const DocInfoView &view)
{
    // The suffixes come in a fixed order, and expected strings must follow it: off, gone, +sign,
    // +kode, +vozvrat, then the JSON state. A disabled save button with the JSON shown reads
    // "Перенести в главную таблицу off raw". Disabled and hidden are separate flags, so "gone"
    // without "off" means the button is hidden but still enabled.
    QString text = view.saveCaption;
    if (!view.saveEnabled)
        text += QStringLiteral(" off");
    if (!view.saveVisible)
        text += QStringLiteral(" gone");
    if (view.signVisible)
        text += QStringLiteral(" +sign");
    if (view.kodeVisible)
        text += QStringLiteral(" +kode");
    if (view.vozvratVisible)
        text += QStringLiteral(" +vozvrat");
    // The two JSON states get different words because they go with different treatment of the save
    // button: "raw" is expected with "off", "raw-gone" with "gone".
    if (view.raw == DocRawView::ButtonOff)
        text += QStringLiteral(" raw");
    if (view.raw == DocRawView::ButtonGone)
        text += QStringLiteral(" raw-gone");
    return text;
}

// The header's own lines past the type line: Label4 (by type), Label5, Panel5's caption and code.
QString Header(const DocInfoView &view)
{
    // Label5 and Panel5 add a part only when they have something to show, so a plain status line
    // as the expected text also proves that both are absent.
    QString text = view.label4;
    if (!view.label5.isEmpty())
        text += QStringLiteral(" / ") + view.label5;
    // Visibility decides here, not the text: a code left in a hidden panel would not appear in the
    // result.
    if (view.panel5Visible)
        text += QStringLiteral(" / ") + view.label6 + QLatin1Char(' ') + view.edKITU;
    return text;
}

// Used as the whole result of Buttons, this bare caption also asserts that the save button is
// visible and enabled, that no extra button is shown and that the JSON stays hidden.
const char *const kTransfer = "Перенести в главную таблицу";
// The two trailing spaces are part of the text: they separate the status from the description, as
// in "СТАТУС: Обработан  desc". They remain when the description is empty, so trimming this
// constant would break the comparisons.
const char *const kOkStatus = "СТАТУС: Обработан  ";

// One fixture and what it must show. The type is both the name of the reply's file and the type
// code expected back in the view.
struct FixtureCase {
    const char *type;
    QStringList grid;
    // Lines of the particulars panel; an empty list also means that the panel must be hidden.
    QStringList kkt;
    // Compared with the result of Header, so parts after the status follow a " / ".
    const char *header;
    const char *buttons;
};

TEST(DocInfoTextsTest, EveryTypeRendersItsReply)
{
    // In the RECEIPT row the literal is broken after \x1D on purpose: a hex escape takes in as
    // many hex digits as follow it, so "\x1D91" in one piece would be read as a single, longer
    // escape. A grid of one empty string stands for a type that fills no table, such as the
    // cancellations.
    const FixtureCase cases[] = {
        {"OST_DESCRIPTION",
         Lines({"№|GTIN|Целевой пол|Способ выпуска|", "1|04601234567893|MALE|REMAINS|",
                "2|04601234567800|FEMALE|REMAINS|"}),
         {},
         kOkStatus,
         "Сохранить GTIN"},
        {"LP_INTRODUCE_OST", Lines({"№|КИ (Код идентификации)", "1|{1}", "2|{2}"}), {}, kOkStatus, kTransfer},
        {"LP_INTRODUCE_GOODS",
         Lines({"№|КИ (Код идентификации)|Дата производства|Код ТН ВЭД", "1|{3}|2024-01-10|6403",
                "2|046012345678900017|2024-01-11|"}),
         {},
         kOkStatus,
         kTransfer},
        {"EAS_CROSSBORDER_EXPORT",
         Lines({"№|КИ (Код идентификации)|Описание|Упаковка|ГТИН", "1|{4}|Туфли|UNIT|04601234567893",
                "2|{5}||UNIT|04601234567893"}),
         {},
         "Получатель ИНН: BY190123456",
         kTransfer},
        {"CIS_INFORMATION_CHANGE",
         Lines({"№|КИ (Код идентификации)|Разрешительные документы||",
                "1|{6}|Сертификат соответствия № RU C-1 от 2024-01-01||",
                "2|{7}|Сертификат соответствия № RU C-1 от 2024-01-01||",
                "3|{8}|Декларация соответствия №RU Д-2 от 2024-01-02Свидетельство о гос. регистрации №RU.77.01 от "
                "2024-01-03||",
                "4|{9}|Декларация соответствия №RU Д-2 от 2024-01-02Свидетельство о гос. регистрации №RU.77.01 от "
                "2024-01-03||"}),
         {},
         kOkStatus,
         kTransfer},
        {"SETS_AGGREGATION",
         Lines({"№|КИН (Код идентификации набора)|Название|Тип эмиссии|Тип|Статус",
                "1|0104601234567800215Set001|Набор подарочный|LOCAL|SET|EMITTED"}),
         {},
         kOkStatus,
         kTransfer},
        {"CROSSBORDER",
         Lines({"№|КИ (Код идентификации)|Код ТН ВЭД|Разрешительный документ|Номер разрешительного документа|Дата",
                "1|{10}|6403|CONFORMITY_CERTIFICATE|ЕАЭС BY/112 11.01|2024-02-01", "2|046012345678900024|6403|||"}),
         {},
         "Страна экспортер: Республика Беларусь (112) / Экспортер: ОАО \"Минскобувь\"",
         kTransfer},
        {"LK_INDI_COMMISSIONING",
         Lines({"№|КИ (Код идентификации)|Дата приемки|Наименование товара", "1|{11}|20.02.2024|Шуба",
                "2|{12}|21.02.2024|"}),
         {},
         kOkStatus,
         kTransfer},
        {"LP_FTS_INTRODUCE_XML", Lines({"№|КИ (Код идентификации)", "1|{13}"}), {}, kOkStatus, kTransfer},
        {"LP_FTS_INTRODUCE",
         Lines({"№|КИ (Код идентификации)|", "1|{14}|UNIT", "2|046012345678900031|LEVEL1"}),
         {},
         kOkStatus,
         kTransfer},
        // Its particulars take the place of the error list.
        {"EAS_CROSSBORDER",
         Lines({"№|КИ (Код идентификации)|ТН ВЭД|Цена|НДС|Эмитент|Наименование",
                "1|{15}|6403|120000|20000|Беларусь|Ботинки"}),
         Lines({"Экспортер:  ОАО \"Минскобувь\"    ID: 190123456", "Оператор ЕЭАС:  Оператор ЕАЭС    ID: 7705555555",
                "Получатель:  ООО \"Ромашка\"    ИНН: 7709876543"}),
         "СТАТУС: Ожидает приемку  ", "Перенести в главную таблицу +sign"},
        {"LP_ACCEPT_GOODS",
         Lines({"№|КИ (Код идентификации)||", "1|{16}|Ботинки|true", "2|{17}|Туфли|false"}),
         {},
         kOkStatus,
         kTransfer},
        // The product without a code adds no row; the others keep their positions.
        {"LP_SHIP_GOODS",
         Lines({"№|КИ (Код идентификации)|Наименование", "1|{18}|Ботинки", "3|046012345678900048|Короб"}),
         {},
         kOkStatus,
         kTransfer},
        {"LK_RECEIPT", Lines({"№|КИ (Код идентификации)|Цена", "1|{19}|0,07", "2|{20}|1,00"}),
         Lines({"Причина вывода из оборота: Розничная продажа (RETAIL)",
                "Первичный документ: Кассовый чек № 42 от 01.03.2024",
                "Код страны импортера: Казахстан (398)   ИНН (или аналог) импортера: KZ-123",
                "ИНН Покупателя: 7709876543"}),
         kOkStatus, "Перенести в главную таблицу +vozvrat"},
        {"LP_RETURN", Lines({"№|КИ (Код идентификации)|", "1|{21}|"}),
         Lines({"СПИСОК ОШИБОК", "Код не найден", "Неверный владелец"}), "СТАТУС: Обработан с ошибками  Ошибки",
         "Перенести в главную таблицу off"},
        {"LK_REMARK",
         Lines({"№|КИ (новый)|КИ (старый)|Наименование товара|ГТИН|ТН ВЭД|Дата",
                "1|{22}|{23}|Пальто|04601234567893|6201100000|01.03.2024", "2|{24}||Куртка|||"}),
         {},
         "СТАТУС: Обработан   / Причина перемаркировки: Испорчен",
         "Перенести в главную таблицу +kode"},
        {"LK_GTIN_RECEIPT", Lines({"№|ГТИН (GTIN)|Количество", "1|04601234567893|5"}),
         Lines(
             {"Причина вывода из оборота: Истечение срока годности (EXPIRY)", "Первичный документ: Акт списания № 5"}),
         kOkStatus, "ВЕРНУТЬ В ОБОРОТ"},
        {"LK_RECEIPT_CANCEL",
         {QString()},
         Lines({"Id документа для отмены: 0c1d2e3f-4a5b-6c7d-8e9f-001122334455"}),
         kOkStatus,
         "Перенести в главную таблицу off"},
        {"LK_GTIN_RECEIPT_CANCEL",
         {QString()},
         Lines({"Id документа для отмены: a1b2c3d4-0000-1111-2222-333344445555"}),
         "СТАТУС: Обработан с ошибками  ",
         "Перенести в главную таблицу off"},
        {"LK_KM_CANCELLATION", Lines({"№|КИ (Код идентификации)|", "1|{25}|KM_SPOILED"}), {}, kOkStatus, kTransfer},
        {"WRITE_OFF", Lines({"№|КИ (Код идентификации)||", "1|{26}||", "2|{27}||"}),
         Lines({"Причина выбытия: Утрата", "Адрес выбытия:  г. Москва, ул. Тверская, 1",
                "Первичный документ №:  8 от 2024-02-28"}),
         kOkStatus, kTransfer},
        // Unit form: each unit's uitus, then its sntins; the last unit's code stays in the header.
        {"AGGREGATION_DOCUMENT",
         Lines({"№|КИ (Код идентификации)|Наименование товара|Группа|Тип эмиссии",
                "1|{28}|Туфли|Обувные товары|Производство РФ (LOCAL)", "2|{29}|||", "3|{30}|||"}),
         {},
         "СТАТУС: Обработан   / Серийный код транспортной упаковки (КИТУ): 046012345678900062",
         kTransfer},
        {"ATK_AGGREGATION",
         Lines({"№|КИ (Код идентификации)", "1|{31}", "2|{32}"}),
         {},
         "СТАТУС: Обработан   / Агрегированный таможенный код (АТК): ATK0000000000000000001",
         kTransfer},
        {"ATK_TRANSFORMATION",
         Lines({"№|КИ (Код идентификации)|Наименование", "1|{33}|Сапоги"}),
         {},
         "СТАТУС: Обработан   / Агрегированный таможенный код (АТК): ATK0000000000000000002    ADDING",
         kTransfer},
        {"ATK_DISAGGREGATION", Lines({"№|ATK", "1|ATK0000000000000000003"}), {}, kOkStatus, kTransfer},
        {"UNIVERSAL_TRANSFER_DOCUMENT",
         Lines({"№|КИ (Код идентификации)|Наименование товара|Артикул|Тип кода", "1|{34}|Туфли|ART-1|UNIT"}),
         Lines({"ОТПРАВИТЕЛЬ: ООО \"Вега\"  ИНН: 7701234567  КПП: 770101001", "АДРЕС: г. Москва",
                "Оператор ЭДО: Оператор-ЦРПТ", "", "ПОЛУЧАТЕЛЬ: ООО \"Ромашка\"  ИНН: 7709876543"}),
         kOkStatus, kTransfer},
        {"UNIVERSAL_CANCEL_DOCUMENT",
         {QString()},
         {},
         "СТАТУС: Обработан   / ОТПРАВИТЕЛЬ: ООО \"Вега\"  ИНН: 7701234567",
         "Перенести в главную таблицу off raw"},
        {"RECEIPT",
         {Expand("№|КИ (Код идентификации)|Код проверки|Наименование товара|Цена"),
          QStringLiteral("1|0104601234567893215Abc12\x1D"
                         "91EE06|\x1D"
                         "92abcdefghijklmnop|Туфли|0,07"),
          Expand("2|04601234567893||Пакет|1,00")},
         Lines({"Отправитель: ИП Петров  ИНН: 770123456789",
                "Адрес расчета: г. Москва, ул. Ленина, 2  Место расчета: Магазин",
                "Фискальный накопитель №: 9960440300112233", "Кассир: Иванова"}),
         kOkStatus,
         kTransfer},
    };
    for (const FixtureCase &c : cases) {
        // Names the type in a failure message, as the checks below are shared by the whole table.
        SCOPED_TRACE(c.type);
        const QString reply = doc_info_fixtures::Reply(QString::fromUtf8(c.type));
        // Reply gives an empty string when the file can't be opened, so a missing fixture is
        // reported here and not as a string of grid differences. An ASSERT leaves the test
        // function, so the types after the failing one are not checked in that run.
        ASSERT_FALSE(reply.isEmpty());
        const DocInfoView view = Render(reply);
        ASSERT_FALSE(view.notJson);
        EXPECT_EQ(view.typeCode, QString::fromUtf8(c.type));
        EXPECT_EQ(Grid(view), c.grid);
        EXPECT_EQ(view.kktLines, c.kkt);
        // Ties the panel's visibility to its content: text in a hidden panel, or a visible panel
        // with no lines, fails.
        EXPECT_EQ(view.kktVisible, !c.kkt.isEmpty());
        EXPECT_EQ(Header(view), QString::fromUtf8(c.header));
        EXPECT_EQ(Buttons(view), QString::fromUtf8(c.buttons));
        // A grid with rows has its fixed title row and number column.
        if (view.grid.RowCount() > 1) {
            // Checked only beyond one row, because a table with the title row alone may have no
            // fixed row; the empty unit form of an aggregation expects fixedRows to be 0.
            EXPECT_EQ(view.fixedRows, 1);
            EXPECT_EQ(view.fixedCols, 1);
            EXPECT_EQ(view.gridLineWidth, 1);
        }
    }
}

// The common header: number, date part, status line and its colour, the type line.
TEST(DocInfoTextsTest, HeaderOfAShipment)
{
    const DocInfoView view = Render(doc_info_fixtures::Reply(QStringLiteral("LP_SHIP_GOODS")));
    // The type line is built from the Russian title, the type code in brackets and the date part,
    // which brings its own two leading spaces.
    EXPECT_EQ(view.label1, QStringLiteral("Документ: Отгрузка (LP_SHIP_GOODS)  от 05.03.2024 10:15"));
    EXPECT_EQ(view.number, QStringLiteral("b7c1d2e3-1034-4a5b-8c9d-0e1f2a3b4c5d"));
    // Number and date part are joined with nothing in between; the gap comes from the date part
    // itself.
    EXPECT_EQ(view.edit1, view.number + QStringLiteral("  от 05.03.2024 10:15"));
    EXPECT_EQ(view.status, QStringLiteral("CHECKED_OK"));
    EXPECT_TRUE(view.label4Green);
    // On while a filled table is shown. It is expected off where the JSON takes the table's place,
    // where the table is hidden and for a transfer document without rows.
    EXPECT_TRUE(view.finalAutoSize);
}

// The ordered JSON type keeps keys in the order they were added, so the text the renderer gets has
// the same layout as the document built in the test.
QString DocText(const nlohmann::ordered_json &doc)
{
    return QString::fromStdString(doc.dump());
}

// A minimal valid document that tests change field by field. The body goes in as a string, so the
// dumped document holds JSON text inside JSON and the renderer has to parse it a second time. With
// no download status set, the status field alone decides colour and text.
nlohmann::ordered_json ShipmentDoc(const std::string &body)
{
    return {{"number", "N-1"},
            {"docDate", "2024-03-05T10:15"},
            {"type", "LP_SHIP_GOODS"},
            {"status", "CHECKED_OK"},
            {"body", body}};
}

// Gives exactly one data row, "1|C1|D1", so tests of the header don't end up in the branch that
// shows the JSON for an empty body.
const std::string kOneProduct = R"({"products":[{"uit_code":"C1","product_description":"D1"}]})";

// The date is formatted from 16 characters on, the length of "2024-03-05T10:15", and anything past
// the minutes is dropped. One character less and the raw text is attached to the number as it
// stands: "N-1" and "2024-03-05T10:1" give "N-12024-03-05T10:1". An empty date adds nothing.
TEST(DocInfoTextsTest, DatePartBy15And16Characters)
{
    struct Case {
        const char *docDate;
        const char *edit1;
        // Starts with the bracket that closes the type code, so the check also covers what stands
        // directly before the date.
        const char *label1Tail;
    } const cases[] = {
        {"2024-03-05T10:1", "N-12024-03-05T10:1", ")2024-03-05T10:1"},
        {"2024-03-05T10:15", "N-1  от 05.03.2024 10:15", ")  от 05.03.2024 10:15"},
        {"2024-03-05T10:15:30.123456Z", "N-1  от 05.03.2024 10:15", ")  от 05.03.2024 10:15"},
        {"", "N-1", ")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.docDate);
        auto doc = ShipmentDoc(kOneProduct);
        doc["docDate"] = c.docDate;
        const DocInfoView view = Render(DocText(doc));
        EXPECT_EQ(view.edit1, QString::fromUtf8(c.edit1));
        // The comparison yields just true or false, so the actual line is printed to make a
        // failure readable.
        EXPECT_TRUE(view.label1.endsWith(QString::fromUtf8(c.label1Tail))) << qPrintable(view.label1);
    }
}

// An empty number counts as missing, even though its key is present, and the document's id takes
// its place.
TEST(DocInfoTextsTest, NumberFallsBackToTheDocumentId)
{
    auto doc = ShipmentDoc(kOneProduct);
    doc["number"] = "";
    doc["documentId"] = "ID-7";
    EXPECT_EQ(Render(DocText(doc)).number, QStringLiteral("ID-7"));
}

// The download status goes before the document status: CHECKED_NOT_OK beats CHECKED_OK and turns
// the line from green. A blank one, even a single space, falls back to the document status. With
// both empty the line keeps its frame, "СТАТУС: " plus nothing plus two spaces and the
// description, hence three spaces before "desc".
TEST(DocInfoTextsTest, StatusColourAndText)
{
    struct Case {
        const char *downloadStatus;
        const char *status;
        bool green;
        // Null skips the text check for rows that are there for the colour alone.
        const char *label4;
    } const cases[] = {
        {"WAIT_ACCEPTANCE", "CHECKED_OK", true, "СТАТУС: Ожидает приемку  desc"},
        {"CHECKED_NOT_OK", "CHECKED_OK", false, "СТАТУС: Обработан с ошибками  desc"},
        {"ACCEPTED", "", true, nullptr},
        {" ", "CHECKED_OK", true, "СТАТУС: Обработан  desc"},
        {"", "IN_PROGRESS", false, nullptr},
        {"", "", false, "СТАТУС:   desc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.downloadStatus);
        auto doc = ShipmentDoc(kOneProduct);
        // Both statuses are written for each row, as the result depends on the pair and
        // ShipmentDoc brings a CHECKED_OK of its own.
        doc["downloadStatus"] = c.downloadStatus;
        doc["status"] = c.status;
        doc["downloadDesc"] = "desc";
        const DocInfoView view = Render(DocText(doc));
        EXPECT_EQ(view.label4Green, c.green);
        if (c.label4) {
            EXPECT_EQ(view.label4, QString::fromUtf8(c.label4));
        }
    }
}

// The fixture is an array holding one document; its element is dumped alone and must render alike.
// The plain JSON type sorts keys, so the bare text may also differ from the fixture in key order,
// which must not matter.
TEST(DocInfoTextsTest, AReplyInBracketsRendersAsTheBareObject)
{
    const QString reply = doc_info_fixtures::Reply(QStringLiteral("LK_RECEIPT"));
    const auto array = nlohmann::json::parse(reply.toStdString());
    const QString bare = QString::fromStdString(array.front().dump());
    const DocInfoView wrapped = Render(reply);
    const DocInfoView plain = Render(bare);
    EXPECT_EQ(Grid(wrapped), Grid(plain));
    EXPECT_EQ(wrapped.kktLines, plain.kktLines);
    EXPECT_EQ(wrapped.label1, plain.label1);
    EXPECT_EQ(wrapped.edit1, plain.edit1);
    // The title row and two codes. Without this check two equally empty grids would pass the
    // comparison above.
    EXPECT_EQ(Grid(plain).size(), 3);
}

// Covers empty text, plain words, an array without an object in it, bare values and JSON cut off
// in the middle. Each sets notJson and leaves the header empty.
TEST(DocInfoTextsTest, TextThatIsNoJsonObjectRendersNothing)
{
    for (const char *text :
         {"", "oops", "[]", "[1]", "42", "\"text\"", "{\"number\":", "[{\"type\":\"LP_SHIP_GOODS\""}) {
        SCOPED_TRACE(text);
        const DocInfoView view = Render(QString::fromUtf8(text));
        EXPECT_TRUE(view.notJson);
        EXPECT_TRUE(view.label1.isEmpty());
        // The table of a view that rendered nothing still has one row, so a row count of 1 must
        // not be taken as a sign of data.
        EXPECT_EQ(view.grid.RowCount(), 1);
    }
    // Blanks around the brackets and a trailing line break are accepted, and a type without a
    // renderer is no reason to report the text as not JSON.
    EXPECT_FALSE(Render(QStringLiteral(" [ {\"type\":\"X\"} ]\r\n")).notJson);
}

// The list opens with its title, then one line per error. A string is shown without quotes,
// anything else as compact JSON, so the object stays {"code":5}.
TEST(DocInfoTextsTest, ErrorsGoFirstIntoTheParticulars)
{
    auto doc = ShipmentDoc(kOneProduct);
    doc["errors"] = nlohmann::ordered_json::parse(R"(["first",{"code":5}])");
    EXPECT_EQ(Render(DocText(doc)).kktLines,
              QStringList({QStringLiteral("СПИСОК ОШИБОК"), QStringLiteral("first"), QStringLiteral("{\"code\":5}")}));
    // An empty array counts as no errors: the title line is not added and the panel stays hidden.
    doc["errors"] = nlohmann::ordered_json::array();
    EXPECT_FALSE(Render(DocText(doc)).kktVisible);
}

// A type of no renderer shows its header and an empty table, the transfer button on.
TEST(DocInfoTextsTest, UnknownTypeShowsTheHeaderOnly)
{
    auto doc = ShipmentDoc(kOneProduct);
    doc["type"] = "SOMETHING_NEW";
    const DocInfoView view = Render(DocText(doc));
    // With no title known for the type, its code stands in for the title and so appears twice.
    EXPECT_EQ(view.label1, QStringLiteral("Документ: SOMETHING_NEW (SOMETHING_NEW)  от 05.03.2024 10:15"));
    // One row whose joined cells give an empty string: no titles are set, although the body holds
    // a product.
    EXPECT_EQ(Grid(view), QStringList{QString()});
    EXPECT_EQ(Buttons(view), QString::fromUtf8(kTransfer));
    EXPECT_EQ(view.raw, DocRawView::None);
}

// The row count also selects which checks run, since a table without data and a table replaced by
// JSON have the same number of grid rows.
struct BodyCase {
    const char *type;
    const char *body; // null: no body at all
    const char *buttons;
    int rows; // data rows; -1 when the JSON is shown
};

// Which bodies give way to the JSON depends on the type. A shipment does so when it has just the
// two flags and both are false, in whatever order or spacing; with sale set to true the table
// stays, with no rows. Introductions hide the save button, the other JSON cases here disable it.
TEST(DocInfoTextsTest, EmptyAndExactBodiesShowTheJson)
{
    const BodyCase cases[] = {
        {"LP_SHIP_GOODS", R"({"withdrawal_from_turnover":false,"sale":false})", "Перенести в главную таблицу off raw",
         -1},
        {"LP_SHIP_GOODS", R"({ "sale":false, "withdrawal_from_turnover":false })",
         "Перенести в главную таблицу off raw", -1},
        {"LP_SHIP_GOODS", R"({"withdrawal_from_turnover":false,"sale":true})", kTransfer, 0},
        {"LP_SHIP_GOODS", "", "Перенести в главную таблицу off raw", -1},
        {"LP_SHIP_GOODS", "{}", "Перенести в главную таблицу off raw", -1},
        {"LP_SHIP_GOODS", nullptr, "Перенести в главную таблицу off raw", -1},
        {"LP_SHIP_GOODS", "not json", "Перенести в главную таблицу off raw", -1},
        {"EAS_CROSSBORDER_EXPORT", "  {}  ", "Перенести в главную таблицу off raw", -1},
        {"EAS_CROSSBORDER_EXPORT", "{\"products\":[", "Перенести в главную таблицу off raw", -1},
        {"LP_INTRODUCE_GOODS", "{}", "Перенести в главную таблицу gone raw-gone", -1},
        {"LP_INTRODUCE_GOODS", R"({"products":[]})", "Перенести в главную таблицу gone raw-gone", -1},
        {"LP_INTRODUCE_OST", R"({"inn":"1"})", "Перенести в главную таблицу gone raw-gone", -1},
        {"LP_ACCEPT_GOODS", R"({"products":[]})", "Перенести в главную таблицу off raw", -1},
        {"LP_ACCEPT_GOODS", R"({"products":[{"uit_code":"C"}]})", kTransfer, 1},
        // ATK documents of nothing but the participant's own INN.
        {"ATK_AGGREGATION", R"({"trade_participant_inn":"7701234567"})", "Перенести в главную таблицу off raw", -1},
        {"ATK_TRANSFORMATION_CSV", R"({"trade_participant_inn":"7701234567"})", "Перенести в главную таблицу off raw",
         -1},
        {"ATK_DISAGGREGATION", R"({"trade_participant_inn":"7701234567"})", "Перенести в главную таблицу off raw", -1},
        {"ATK_AGGREGATION", R"({"trade_participant_inn":"7709876543"})", kTransfer, 0},
        {"ATK_AGGREGATION", R"({"trade_participant_inn":"7701234567","products_list":[{"ki":"C"}]})", kTransfer, 1},
        // A re-marking never shows the JSON.
        {"LK_REMARK", "", "Перенести в главную таблицу", 0},
        {"LK_REMARK", "[1]", "Перенести в главную таблицу", 0},
        {"LK_RECEIPT", "{}", "Перенести в главную таблицу off raw", -1},
        {"WRITE_OFF", "{}", "Перенести в главную таблицу off raw", -1},
        {"UNIVERSAL_TRANSFER_DOCUMENT", "{}", "Перенести в главную таблицу off raw", -1},
    };
    for (const BodyCase &c : cases) {
        // A null pointer must not be joined to a string, so the missing body gets a label of its
        // own.
        SCOPED_TRACE(std::string(c.type) + " " + (c.body ? c.body : "(none)"));
        auto doc = ShipmentDoc("");
        doc["type"] = c.type;
        // A missing key and an empty string are different inputs with a row each. A null pointer
        // can't be assigned as text, so the key is removed instead.
        if (c.body)
            doc["body"] = c.body;
        else
            doc.erase("body");
        const DocInfoView view = Render(DocText(doc));
        EXPECT_EQ(Buttons(view), QString::fromUtf8(c.buttons));
        if (c.rows < 0) {
            EXPECT_FALSE(view.finalAutoSize);
            EXPECT_EQ(view.grid.RowCount(), 1);
        } else {
            // This is what tells a table with 0 data rows from the JSON case, as RowCount is 1 in
            // both.
            EXPECT_EQ(view.raw, DocRawView::None);
            // One more than the data rows, for the title row.
            EXPECT_EQ(view.grid.RowCount(), c.rows + 1);
        }
    }
}

// A body given as an object (not as its text) renders the same.
TEST(DocInfoTextsTest, BodyAsAnObject)
{
    auto doc = ShipmentDoc("");
    // The body is now a nested object, so the dumped document has no escaped inner text and the
    // renderer must take it without a second parse.
    doc["body"] = nlohmann::ordered_json::parse(kOneProduct);
    EXPECT_EQ(Grid(Render(DocText(doc))),
              QStringList({QStringLiteral("№|КИ (Код идентификации)|Наименование"), QStringLiteral("1|C1|D1")}));
    // The body of two false flags must be recognised in object form too, not by its text alone.
    doc["body"] = {{"withdrawal_from_turnover", false}, {"sale", false}};
    EXPECT_EQ(Render(DocText(doc)).raw, DocRawView::ButtonOff);
}

// The date column appears once some product has a date; other rows leave the cell blank, as in
// "2|B|". The name column needs its key next to a date: an empty name beside a date keeps the
// column, while names without a date add none. Dates with and without a time part both come out as
// 20.02.2024.
TEST(DocInfoTextsTest, IndividualCommissioningDropsColumnsNoRowHas)
{
    struct Case {
        const char *products;
        QStringList grid;
    } const cases[] = {
        {R"([{"uit":"A","product_receiving_date":"2024-02-20T00:00:00Z"},{"uit":"B"}])",
         Lines({"№|КИ (Код идентификации)|Дата приемки", "1|A|20.02.2024", "2|B|"})},
        {R"([{"uit":"A","productName":"Шуба"},{"uit":"B","productName":"Шапка"}])",
         Lines({"№|КИ (Код идентификации)", "1|A", "2|B"})},
        {R"([{"uit":"A"}])", Lines({"№|КИ (Код идентификации)", "1|A"})},
        {R"([{"uit":"A","product_receiving_date":"2024-02-20","productName":""}])",
         Lines({"№|КИ (Код идентификации)|Дата приемки|Наименование товара", "1|A|20.02.2024|"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.products);
        // The product list is pasted in as text, so each case can control exactly which keys are
        // present; an absent name and an empty one give different columns.
        auto doc = ShipmentDoc(std::string(R"({"products_list":)") + c.products + "}");
        doc["type"] = "LK_INDI_COMMISSIONING_CSV";
        EXPECT_EQ(Grid(Render(DocText(doc))), c.grid);
    }
}

// Rows stop at an element that cannot be read; those made so far stay.
TEST(DocInfoTextsTest, AnUnreadableElementEndsTheRows)
{
    // The number 5 is no product, so reading stops there and C3 is not listed even though it is
    // valid. This differs from a product without a code, which is skipped while later ones still
    // get rows.
    auto doc = ShipmentDoc(R"({"products":[{"uit_code":"C1"},5,{"uit_code":"C3"}]})");
    EXPECT_EQ(Grid(Render(DocText(doc))),
              QStringList({QStringLiteral("№|КИ (Код идентификации)|Наименование"), QStringLiteral("1|C1|")}));
    doc["type"] = "LK_REMARK";
    doc["body"] = R"({"products":[{"new_uin":"N1","last_uin":"L1"},"x"]})";
    // Four titles are blank because no row fills those columns; the two code columns are titled.
    EXPECT_EQ(Grid(Render(DocText(doc))),
              QStringList({QStringLiteral("№|КИ (новый)|КИ (старый)||||"), QStringLiteral("1|N1|L1||||")}));
}

// An aggregation body comes in two forms. Here the codes are in a flat list and the package code
// is taken from the first product, SSCC-1, not from the second; in the unit form it is the last
// unit's code that stays.
TEST(DocInfoTextsTest, AggregationCodeListForm)
{
    auto doc = ShipmentDoc(R"({"cisesList":["C1","C2"],"products":[{"cis":"SSCC-1"},{"cis":"SSCC-2"}]})");
    doc["type"] = "AGGREGATION_DOCUMENT_XML";
    DocInfoView view = Render(DocText(doc));
    EXPECT_EQ(Grid(view), Lines({"№|КИ (Код идентификации)|||", "1|C1|||", "2|C2|||"}));
    EXPECT_EQ(Header(view), QStringLiteral("СТАТУС: Обработан   / Серийный код транспортной упаковки (КИТУ): SSCC-1"));
    EXPECT_EQ(view.widenColumn1, 20);

    // Without products there is no package code, so its panel is hidden, while the one code still
    // gets its row.
    doc["body"] = R"({"cisesList":["C1"]})";
    view = Render(DocText(doc));
    EXPECT_FALSE(view.panel5Visible);
    EXPECT_EQ(view.grid.RowCount(), 2);

    // Units, even empty ones, take the unit form.
    doc["body"] = R"({"aggregationUnits":[],"cisesList":["C1"]})";
    // The presence of the units key picks the form, not its content: the empty array wins over the
    // code list, so C1 gives no row, and the five-column table has just its "№" title and no fixed
    // row.
    view = Render(DocText(doc));
    EXPECT_EQ(Grid(view), Lines({"№||||"}));
    EXPECT_EQ(view.widenColumn1, 0);
    EXPECT_EQ(view.fixedRows, 0);
}

// The same reply that fills the particulars also leaves separate fields for the acceptance. By
// their values, idTax and nameTax hold the exporter, idSender and nameSender the operator, idRes
// and nameRes the recipient.
TEST(DocInfoTextsTest, EaeuShipmentKeepsItsParticularsForTheAcceptance)
{
    const DocInfoView view = Render(doc_info_fixtures::Reply(QStringLiteral("EAS_CROSSBORDER")));
    EXPECT_EQ(QStringList({view.idTax, view.nameTax, view.idSender, view.nameSender, view.idRes, view.nameRes,
                           view.docN, view.docDate, view.transDate}),
              QStringList({"190123456", "ОАО \"Минскобувь\"", "7705555555", "Оператор ЕАЭС", "7709876543",
                           "ООО \"Ромашка\"", "EX-17", "2024-03-01", "2024-03-02"}));
    auto doc = nlohmann::ordered_json::parse(doc_info_fixtures::Reply(QStringLiteral("EAS_CROSSBORDER")).toStdString());
    // Both statuses must change, because the download status goes before the other and would
    // otherwise keep the document waiting for acceptance. The index is needed as the reply is an
    // array.
    doc[0]["status"] = doc[0]["downloadStatus"] = "CHECKED_OK";
    // The sign button belongs to a document that awaits acceptance; once it is processed the
    // button goes.
    EXPECT_FALSE(Render(QString::fromStdString(doc.dump())).signVisible);
}

// A reason without codes is a third state beside table and JSON: the body isn't empty, so its JSON
// is not shown, but there is nothing to list or to transfer. Only the particulars remain, with
// EXPIRY turned into its Russian text. An empty "{}" body shows the JSON instead.
TEST(DocInfoTextsTest, WriteOffWithoutCodesHidesTheTable)
{
    auto doc = ShipmentDoc(R"({"dropoutReason":"EXPIRY"})");
    doc["type"] = "WRITE_OFF";
    const DocInfoView view = Render(DocText(doc));
    EXPECT_FALSE(view.gridVisible);
    EXPECT_EQ(view.raw, DocRawView::None);
    EXPECT_FALSE(view.saveEnabled);
    EXPECT_FALSE(view.finalAutoSize);
    EXPECT_EQ(view.kktLines, QStringList{QStringLiteral("Причина выбытия: Истечение срока годности")});
}

TEST(DocInfoTextsTest, ColumnsTitledOnlyWhenSomeCellIsFilled)
{
    // The GTIN key is there but empty, which doesn't count as filled, so that column has no title.
    // The gender column gets one although just the second row has a value.
    auto doc = ShipmentDoc(R"({"products_list":[{"gtin":""},{"product_gender":"MALE"}]})");
    doc["type"] = "OST_DESCRIPTION_CSV";
    DocInfoView view = Render(DocText(doc));
    EXPECT_EQ(Grid(view), Lines({"№||Целевой пол||", "1||||", "2||MALE||"}));
    EXPECT_FALSE(view.saveVisible); // nothing to save without a GTIN

    doc["type"] = "LK_REMARK";
    doc["body"] = R"({"products":[{"new_uin":"N1","remarking_date":" 2024-03-01 "}]})";
    view = Render(DocText(doc));
    // The columns keep their places when untitled, so the date is still the seventh cell. Its
    // surrounding blanks are trimmed, and a date without a time part is left in ISO form.
    EXPECT_EQ(Grid(view), Lines({"№|КИ (новый)|||||Дата", "1|N1|||||2024-03-01"}));
    // This body has a new code and a date but neither an old code nor a cause, so the extra button
    // and the cause line stay away and rb1 is checked.
    EXPECT_FALSE(view.kodeVisible);
    EXPECT_TRUE(view.rb1Checked);
    EXPECT_TRUE(view.label5.isEmpty());
}

TEST(DocInfoTextsTest, TransferDocumentLayoutAndEmptyParties)
{
    const DocInfoView full = Render(doc_info_fixtures::Reply(QStringLiteral("UNIVERSAL_TRANSFER_DOCUMENT")));
    // This type sets larger heights of its own, so the panel has room for the sender and recipient
    // lines.
    EXPECT_EQ(full.headerHeight, 250);
    EXPECT_EQ(full.kktHeight, 170);
    EXPECT_TRUE(full.finalAutoSize);

    // A seller with nothing but a KPP and no buyer at all. Both title lines stay, with a blank
    // line between them; the missing INN leaves no label. The three spaces before "КПП" are the
    // one after the colon and the two that lead the part, with an empty name in between.
    auto doc = ShipmentDoc(R"({"sellerInfo":{"kpp":"1"}})");
    doc["type"] = "UNIVERSAL_TRANSFER_DOCUMENT";
    const DocInfoView view = Render(DocText(doc));
    EXPECT_EQ(view.kktLines, Lines({"ОТПРАВИТЕЛЬ:   КПП: 1", "", "ПОЛУЧАТЕЛЬ: "}));
    EXPECT_EQ(view.grid.RowCount(), 1);
    EXPECT_FALSE(view.finalAutoSize);
}

// The same receipt is rendered for each group, so differences in the first row come from the group
// alone.
struct ReceiptCase {
    const char *group;
    const char *first; // row 1 of the grid
};

TEST(DocInfoTextsTest, ReceiptCodeSplitByGroup)
{
    // The code is cut at a group separator (\x1D), which goes to the check cell. Shoes are cut
    // before the 92 part, so 91EE06 stays with the code; milk is cut before the 91 part, so both
    // parts move. For tobacco, otp and ncp the code cell shows the GTIN, the 14 digits after the
    // leading 01 (04601234567893), and the check cell is empty.
    const ReceiptCase cases[] = {
        {"shoes", "1|0104601234567893215Abc12\x1D"
                  "91EE06|\x1D"
                  "92abcdefghijklmnop|Туфли|0,07"},
        {"milk", "1|0104601234567893215Abc12|\x1D"
                 "91EE06\x1D"
                 "92abcdefghijklmnop|Туфли|0,07"},
        {"tobacco", "1|04601234567893||Туфли|0,07"},
        {"otp", "1|04601234567893||Туфли|0,07"},
        {"ncp", "1|04601234567893||Туфли|0,07"},
    };
    const QString reply = doc_info_fixtures::Reply(QStringLiteral("RECEIPT"));
    for (const ReceiptCase &c : cases) {
        SCOPED_TRACE(c.group);
        // Reading with value gives an empty string when the grid has no second row, so a short
        // grid fails the comparison and doesn't index out of range.
        EXPECT_EQ(Grid(Render(reply, QString::fromUtf8(c.group))).value(1), QString::fromUtf8(c.first));
    }
}

// Each part brings its own spacing and is left out when its field is absent; the comma joins INN
// and KPP. With no sender fields the title goes too, but one empty line remains in the list.
TEST(DocInfoTextsTest, ReceiptSenderLine)
{
    struct Case {
        nlohmann::ordered_json sender;
        const char *line;
    } const cases[] = {
        {{{"senderName", "ИП"}, {"senderInn", "1"}, {"senderKpp", "2"}}, "Отправитель: ИП  ИНН: 1,  КПП: 2"},
        {{{"senderInn", "1"}}, "Отправитель:  ИНН: 1"},
        {{{"senderName", "ИП"}}, "Отправитель: ИП"},
        {nlohmann::ordered_json::object(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = nlohmann::ordered_json::parse(R"({"type":"RECEIPT_RETURN","content":{"receipt":{"items":[]}}})");
        // Merges the case's fields into the top level of the document, beside the content, and
        // leaves the type and the receipt as they are.
        doc.update(c.sender);
        const DocInfoView view = Render(DocText(doc));
        EXPECT_EQ(view.kktLines, QStringList{QString::fromUtf8(c.line)});
        // A receipt without items keeps its table and particulars; an empty item list doesn't
        // switch this type to the JSON.
        EXPECT_EQ(view.raw, DocRawView::None);
    }
}

TEST(DocInfoTextsTest, WithdrawalParticularsLeaveOutEmptyLines)
{
    // The importer's id has blanks around it that must be trimmed. There is no reason, number,
    // country or buyer here, so those lines are left out entirely and not printed with an empty
    // value.
    auto doc = ShipmentDoc(R"({"document_type":"OTHER","importer_id":" KZ-1 ","withdrawal_type_other":"Брак",
        "state_contract_id":"GK-5","products":[{"cis":"C","product_cost":""}]})");
    doc["type"] = "LK_RECEIPT_XML";
    // An unsuccessful status disables the transfer, while the return button stays.
    doc["status"] = "CHECKED_NOT_OK";
    const DocInfoView view = Render(DocText(doc));
    EXPECT_EQ(view.kktLines, Lines({"ИНН (или аналог) импортера: KZ-1", "Описание причины: Брак",
                                    "Идентификатор гос. контракта: GK-5"}));
    // An empty price is treated as zero kopecks and shown as 0,00, not as a blank cell.
    EXPECT_EQ(Grid(view).value(1), QStringLiteral("1|C|0,00"));
    EXPECT_EQ(Buttons(view), QStringLiteral("Перенести в главную таблицу off +vozvrat"));
}

// Every _XML / _CSV twin renders as its type.
TEST(DocInfoTextsTest, TwinsRenderAsTheirType)
{
    // The first name is the fixture that gets rendered, the list holds the types that must look
    // the same. A few are types under other names, not file variants, such as LP_SHIP_RECEIPT for
    // a shipment and RECEIPT_RETURN for a receipt. A new twin in the renderer needs an entry here
    // to be covered.
    const std::pair<const char *, std::vector<const char *>> twins[] = {
        {"OST_DESCRIPTION", {"OST_DESCRIPTION_XML", "OST_DESCRIPTION_CSV"}},
        {"LP_INTRODUCE_OST", {"LP_INTRODUCE_OST_XML", "LP_INTRODUCE_OST_CSV"}},
        {"LP_INTRODUCE_GOODS", {"LP_INTRODUCE_GOODS_XML", "LP_INTRODUCE_GOODS_CSV"}},
        {"EAS_CROSSBORDER_EXPORT", {"EAS_CROSSBORDER_EXPORT_CSV"}},
        {"SETS_AGGREGATION", {"SETS_AGGREGATION_CSV", "SETS_AGGREGATION_XML"}},
        {"CROSSBORDER", {"CROSSBORDER_XML", "CROSSBORDER_CSV"}},
        {"LK_INDI_COMMISSIONING", {"LK_INDI_COMMISSIONING_XML", "LK_INDI_COMMISSIONING_CSV"}},
        {"LP_FTS_INTRODUCE_XML", {"LP_FTS_INTRODUCE_CSV"}},
        {"LP_SHIP_GOODS",
         {"LP_SHIP_GOODS_XML", "LP_SHIP_GOODS_CSV", "LP_SHIP_RECEIPT", "LP_SHIP_RECEIPT_XML", "LP_SHIP_RECEIPT_CSV"}},
        {"LK_RECEIPT", {"LK_RECEIPT_XML", "LK_RECEIPT_CSV"}},
        {"LP_RETURN", {"LP_RETURN_XML", "LP_RETURN_CSV"}},
        {"LK_REMARK", {"LK_REMARK_XML", "LK_REMARK_CSV"}},
        {"LK_KM_CANCELLATION",
         {"LK_KM_CANCELLATION_XML", "LK_KM_CANCELLATION_CSV", "LK_APPLIED_KM_CANCELLATION",
          "LK_APPLIED_KM_CANCELLATION_XML", "LK_APPLIED_KM_CANCELLATION_CSV"}},
        {"AGGREGATION_DOCUMENT", {"AGGREGATION_DOCUMENT_XML", "AGGREGATION_DOCUMENT_CSV"}},
        {"ATK_AGGREGATION", {"ATK_AGGREGATION_XML", "ATK_AGGREGATION_CSV"}},
        {"ATK_TRANSFORMATION", {"ATK_TRANSFORMATION_XML", "ATK_TRANSFORMATION_CSV"}},
        {"ATK_DISAGGREGATION", {"ATK_DISAGGREGATION_XML", "ATK_DISAGGREGATION_CSV"}},
        {"RECEIPT", {"RECEIPT_RETURN"}},
    };
    for (const auto &[type, others] : twins) {
        const QString reply = doc_info_fixtures::Reply(QString::fromUtf8(type));
        // The reference is rendered from the untouched reply, once per type, and doesn't change
        // while the twins are tried.
        const DocInfoView own = Render(reply);
        for (const char *twin : others) {
            SCOPED_TRACE(twin);
            auto doc = nlohmann::ordered_json::parse(reply.toStdString());
            // Just the type changes, so a difference can come from nothing else in the reply.
            doc[0]["type"] = twin;
            const DocInfoView view = Render(QString::fromStdString(doc.dump()));
            // The type line is not compared, since it contains the type code and has to differ
            // between twins.
            EXPECT_EQ(Grid(view), Grid(own));
            EXPECT_EQ(view.kktLines, own.kktLines);
            EXPECT_EQ(Header(view), Header(own));
            EXPECT_EQ(Buttons(view), Buttons(own));
        }
    }
}

TEST(DocInfoTextsTest, WindowRoutines)
{
    // Kopecks are handled as digits with the last two after the comma. Short values are filled
    // with zeros on the left: "7" acts as "007" and gives 0,07, empty text gives 0,00, and "12345"
    // gives 123,45.
    const std::pair<const char *, const char *> money[] = {{"7", "0,07"},   {"100", "1,00"}, {"5", "0,05"},
                                                           {"250", "2,50"}, {"", "0,00"},    {"12345", "123,45"},
                                                           {"007", "0,07"}};
    for (const auto &[kopecks, text] : money)
        EXPECT_EQ(KopecksToMoney(QString::fromUtf8(kopecks)), QString::fromUtf8(text)) << kopecks;

    EXPECT_EQ(IsoDateToRu(QStringLiteral("2024-03-01T12:00:00Z")), QStringLiteral("01.03.2024"));
    // Without a time part the text is returned as it came, unlike the full form in the line above.
    EXPECT_EQ(IsoDateToRu(QStringLiteral("2024-03-01")), QStringLiteral("2024-03-01"));
    EXPECT_EQ(PrimaryDocumentKind(QStringLiteral("UTD")), QStringLiteral("Универсальный передаточный документ"));
    EXPECT_EQ(PrimaryDocumentKind(QStringLiteral("DESTRUCTION_ACT")), QStringLiteral("Акт уничтожения"));
    // The lookup respects case, and an unknown kind is returned unchanged, so the user still sees
    // the raw value.
    EXPECT_EQ(PrimaryDocumentKind(QStringLiteral("utd")), QStringLiteral("utd"));
    EXPECT_EQ(EaeuCountryByCode(QStringLiteral("051")), QStringLiteral("Армения (051)"));
    // A code that isn't in the table comes back as it is, without a name or brackets. Codes are
    // text, so the leading zero of "051" counts.
    EXPECT_EQ(EaeuCountryByCode(QStringLiteral("643")), QStringLiteral("643"));
    EXPECT_EQ(EaeuCountryByNumber(1), QStringLiteral("Армения"));
    EXPECT_EQ(EaeuCountryByNumber(5), QStringLiteral("Россия"));
    // Numbers count from 1 to 5; those just outside, 6 and 0, come back as digits and not as a
    // neighbouring country.
    EXPECT_EQ(EaeuCountryByNumber(6), QStringLiteral("6"));
    EXPECT_EQ(EaeuCountryByNumber(0), QStringLiteral("0"));
}

} // namespace
