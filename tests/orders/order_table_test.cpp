// Order tables of the order page: order files read into the new order, unload files read
// into the shared grid, the grid written to a workbook, the search of the GTIN list and
// the deleting of order lines.
#include "orders/order_station_page.h"
#include "orders/order_table.h"

#include "codes/core/xlsx_reader.h"
#include "codes/core/xlsx_writer.h"
#include "codes/workbook_look.h"
#include "connection/gtin_list.h"
#include "info/unload_tasks_page.h"
#include "orders_test.h"
#include "platform/cp1251.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// Shown when a workbook can't be imported; the constant below is its counterpart for text files.
const QString kOpenFailed = QStringLiteral("Ошибка! Не удалось открыть файл с заказом");
const QString kReadFailed = QStringLiteral("Не удалось прочитать данные из файла");
// The order of the two entries gives the filter index: 1 is the workbook, 2 the text file.
// OpenOrderFile passes that index.
const QString kOrderFilter =
    QStringLiteral("Файл для заказа кодов маркировки(*.xlsx)|*.xlsx|Файл для заказа кодов маркировки (*.csv)|*.csv");
const QString kSetWithAttachments = QStringLiteral("Набор с вложениями");

// GTINs of 14 digits, the form in which the list stores them. The same code without its leading 0
// is the EAN-13 that order files may hold.
const QString kJuice = QStringLiteral("04600000000015");
const QString kWater = QStringLiteral("04600000000022");
const QString kTomato = QStringLiteral("04600000000039");

// One card of the saved GTIN list: 30 fields, number and GTIN first.
QStringList Card(const QString &gtin, const QString &name, const QString &brand = QStringLiteral("Марка"))
{
    // Makes 30 empty fields, so the indexes below are column numbers of the list. Field 0 is left
    // for SaveGtinList, which numbers the cards.
    QStringList card(30);
    card[1] = gtin;
    card[2] = name;
    card[3] = brand;
    card[28] = QStringLiteral("Единица товара");
    return card;
}

} // namespace

TEST(OrderTableText, QuotedFieldsKeepDelimitersQuotesAndBlanks)
{
    struct Case {
        const char16_t *line;
        char delimiter;
        QStringList fields;
    };
    // Unquoted fields lose their outer blanks, quoted ones keep them. A doubled quote inside
    // quotes stands for one, and a quote in the middle of an unquoted field is plain text. Text
    // after a closing quote is joined on, so "q"tail gives qtail, and an unclosed quote runs to
    // the end of the line. A delimiter at the end adds an empty field, and an empty line is one
    // empty field.
    const Case cases[] = {
        {u"4600000000015;10", ';', {"4600000000015", "10"}},
        {u" 046 ; 10 ", ';', {"046", "10"}},
        {u"a;", ';', {"a", ""}},
        {u";", ';', {"", ""}},
        {u"", ';', {""}},
        {u"Сок томатный;2", ';', {"Сок томатный", "2"}},
        {u"\"x;y\" ;z", ';', {"x;y", "z"}},
        {u"\"Платье \"\"Весна\"\", синее\",1", ',', {"Платье \"Весна\", синее", "1"}},
        {u"\"  \";\"\"", ';', {"  ", ""}},
        {u"ab\"c;d", ';', {"ab\"c", "d"}},
        {u"\"q\"tail;d", ';', {"qtail", "d"}},
        {u"\"open;to the end", ';', {"open;to the end"}},
        {u"a\tb,\"1,5\"", ',', {"a\tb", "1,5"}},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        EXPECT_EQ(SplitQuotedFields(line, QLatin1Char(c.delimiter)), c.fields) << line.toStdString();
    }
}

TEST(OrderTableText, ExportNamesByPageAndGrid)
{
    const QString inn = QStringLiteral("7701234567");
    const QString group = QStringLiteral("Молочная продукция");
    struct Case {
        int page;
        const char *mode;
        const char16_t *name;
    };
    // The name depends on page and grid mode together: GTIN has a name on pages 0 and 1 but none
    // on 4, and EXCEL counts as the GTIN list on page 1 alone. An empty name stands for a pair
    // without one. The name for page 3 carries the product group.
    const Case cases[] = {
        {1, "ZAKAZ", u"Реестр заказов СУЗ Korvana ИНН 7701234567"},
        {1, "GTIN", u"Описание GTIN Korvana ИНН 7701234567"},
        {1, "EXCEL", u"Описание GTIN Korvana ИНН 7701234567"},
        {0, "DOKUMENT", u"Реестр документов Korvana ИНН 7701234567"},
        {0, "VOUCHER", u"Реестр кассовых чеков Korvana ИНН 7701234567"},
        {0, "GTIN", u"Описание GTIN Korvana ИНН 7701234567"},
        {0, "EXCEL", u""},
        {0, "ZAKAZ", u""},
        {2, "EDO_IN", u"Реестр документов ЭДО Korvana ИНН 7701234567"},
        {2, "EDO_OU", u"Реестр документов ЭДО Korvana ИНН 7701234567"},
        {3, "TACK", u"Статистика отклонений Молочная продукция ИНН 7701234567"},
        {4, "GTIN", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderTableExportName(c.page, QString::fromLatin1(c.mode), inn, group), QString::fromUtf16(c.name))
            << c.page << " " << c.mode;
}

class OrderTableTest : public OrdersTest
{
protected:
    // ProductGroup is global and some tests assign it directly, so the value has to be put back
    // for whatever runs next.
    QString m_savedGroup;

    void SetUp() override
    {
        OrdersTest::SetUp();
        m_savedGroup = ProductGroup;
        // In with an empty name is the folder itself, trailing slash included. WriteFile and
        // WriteOrderBook need it to exist.
        QDir().mkpath(In(QString()));
    }
    void TearDown() override
    {
        OrdersTest::TearDown();
        ProductGroup = m_savedGroup;
    }

    // Files the user picks lie in a folder of their own.
    static QString In(const QString &name) { return TempProgramHome::Path() + QStringLiteral("/in/") + name; }

    static QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        QFile file(In(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is closed as the function returns, which writes out buffered bytes before the
        // page reads it.
        return file.fileName();
    }

    // An order workbook: a title row, then the rows.
    static QString WriteOrderBook(const QString &name, const QList<QStringList> &rows, int columns = 3)
    {
        WorkbookLayout layout;
        layout.sheetName = QStringLiteral("Лист1");
        layout.titles = QStringList({"Количество", "GTIN", "Описание"});
        const QString path = In(name);
        // value(col) gives an empty text past the end of a short row, so rows of three cells can
        // be written to a sheet of 14 or 40 columns.
        EXPECT_TRUE(WriteWorkbook(path, layout, columns, int(rows.size()),
                                  [&](int col, int row) { return rows[row].value(col); }));
        return path;
    }

    // The saved GTIN list of the participant, as the list request writes it (a double
    // quote of a name as "&quot;").
    static void SaveGtinList(const QList<QStringList> &cards)
    {
        // As many fields as Card makes; most titles are left empty because the tests don't read
        // them.
        QStringList titles(30);
        titles[0] = QStringLiteral("№");
        titles[1] = QStringLiteral("GTIN");
        titles[2] = QStringLiteral("Наименование товара");
        titles[3] = QStringLiteral("Товарный знак");
        titles[28] = QStringLiteral("Тип карточки");
        QString text = DelimitedRow(titles) + QStringLiteral("\r\n");
        for (int i = 0; i < cards.size(); ++i) {
            // Works on a copy, so the number and the escaped quotes don't get into the caller's
            // card.
            QStringList card = cards[i];
            card[0] = QString::number(i + 1);
            card[2].replace(QLatin1Char('"'), QStringLiteral("&quot;"));
            text += DelimitedRow(card) + QStringLiteral("\r\n");
        }
        QFile file(GtinBaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Must be on disk before the page is opened, since opening it is what loads the list into
        // the grid.
        file.write(ToCp1251(text));
    }

    // The order page, with what its opening showed forgotten.
    void OpenPage()
    {
        OpenOrderPage();
        // Without this, messages from the opening would shift the log, and Log()[0] would not be
        // the dialog a test has caused.
        dialogs->Clear();
    }

    // The user opens an order file with the tool bar's button, choosing its filter.
    void OpenOrderFile(const QString &path, int filterIndex)
    {
        // The answers are queued ahead of the click because the dialog runs inside it.
        dialogs->QueueFile(path);
        dialogs->QueueFilterIndex(filterIndex);
        QTest::mouseClick(f->Results().sbOpenXls, Qt::LeftButton);
    }

    // The row of the GTIN list shown with that GTIN.
    int ListRow(const QString &gtin) const
    {
        for (int r = 1; r < f->Results().sgZakaz->RowCount(); ++r)
            if (f->Results().sgZakaz->Cells(1, r) == gtin)
                return r;
        return -1;
    }
    bool Marked(const QString &gtin) const
    {
        // Column 21 of the list holds "1" for a GTIN that is in the new order. Imports set it and
        // deleting lines clears it.
        return f->Results().sgZakaz->Cells(21, ListRow(gtin)) == QLatin1String("1");
    }

    QStringList NewOrderColumn(int col) const { return f->Results().sgNew->Cols(col).mid(1); }

    void ChooseCodeKind(const QString &kind)
    {
        // The entries of the box depend on the page's state, so a missing kind is added first;
        // otherwise findText would give -1 and select nothing.
        if (f->tsSUZ->cbTipKM->findText(kind) < 0)
            f->tsSUZ->cbTipKM->addItem(kind);
        f->tsSUZ->cbTipKM->setCurrentIndex(f->tsSUZ->cbTipKM->findText(kind));
    }

    // The user moves to a line of the new order.
    void ChooseNewOrderLine(int row)
    {
        f->Results().sgNew->SetRow(row);
        // Confirms the grid took the row before a delete acts on it. Row 0 is the title, so order
        // lines start at 1.
        ASSERT_EQ(f->Results().sgNew->Row(), row);
    }
};

// A text file of GTIN;quantity: an EAN-13 gets its "0", a GTIN of 14 stays; every line is
// sought in the GTIN list for its name and marks the list; the dialog keeps its folder.
TEST_F(OrderTableTest, TextOrderFileFillsTheNewOrder)
{
    SaveGtinList({Card(kJuice, QStringLiteral("Сок \"Яблоко\"")), Card(kWater, QStringLiteral("Вода"))});
    OpenPage();
    // The file mixes CRLF and LF, has a blank line and ends without a line break. The third GTIN
    // already begins with 0 but has 13 digits, so it still gets one more and becomes
    // 00460000000009: length decides, not the first digit.
    const QString file =
        WriteFile(QStringLiteral("order.csv"), "4600000000015;10\r\n04600000000022;5\n\n0460000000009;1");
    OpenOrderFile(file, 2);

    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Выбор файла для заказа кодов"));
    EXPECT_EQ(dialogs->Log()[0].filter, kOrderFilter);
    // The title and three lines; the blank line makes no row.
    ASSERT_EQ(f->Results().sgNew->RowCount(), 4);
    EXPECT_EQ(f->Results().sgNew->ColCount(), 6);
    // A text file holds neither release method nor code kind, so all lines take what the page has
    // selected.
    const QString method = f->tsSUZ->cbMetod->currentText();
    const QString kind = f->tsSUZ->cbTipKM->currentText();
    EXPECT_EQ(f->Results().sgNew->Rows(0),
              QStringList({" № ", "GTIN", "Способ выпуска", "Кол-во", "Тип КМ", "Наименование"}));
    EXPECT_EQ(f->Results().sgNew->Rows(1), QStringList({"1", kJuice, method, "10", kind, "Сок \"Яблоко\""}));
    EXPECT_EQ(f->Results().sgNew->Rows(2), QStringList({"2", kWater, method, "5", kind, "Вода"}));
    // This GTIN isn't in the list; its line is kept all the same, with an empty name.
    EXPECT_EQ(f->Results().sgNew->Rows(3), QStringList({"3", "00460000000009", method, "1", kind, ""}));
    EXPECT_GT(f->Results().sgNew->ColWidths(5), 15);
    EXPECT_TRUE(Marked(kJuice));
    EXPECT_TRUE(Marked(kWater));
    // The mode is the same for text files and workbooks.
    EXPECT_EQ(ZakazGridMode, QStringLiteral("EXCEL"));
    EXPECT_FALSE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->Results().sbClearZ->isHidden());
    EXPECT_FALSE(f->Results().sbDelString->isHidden());
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());

    // The next dialog starts where the file was; a first line of 11 digits is refused and
    // the new order stays as it was.
    dialogs->Clear();
    OpenOrderFile(WriteFile(QStringLiteral("short.csv"), "46000000000;10\r\n04600000000022;5\r\n"), 2);
    // The remembered folder has no trailing slash, hence the chop.
    EXPECT_EQ(dialogs->Log()[0].dir, In(QString()).chopped(1));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({"ОШИБКА! Вы открываете файл неверного формата\r\nФайл должен содержать GTIN (EAN-13) и "
                           "количество, разделенные точкой с запятой"}));
    // The second line of the refused file is well formed, yet nothing of the file is taken.
    EXPECT_EQ(f->Results().sgNew->RowCount(), 4);
    EXPECT_EQ(f->Results().sgNew->Cells(1, 1), kJuice);
}

// Without names in the list the name column stays hidden.
TEST_F(OrderTableTest, TextOrderFileWithoutListedGtinsHidesTheNames)
{
    SaveGtinList({Card(kWater, QStringLiteral("Вода"))});
    OpenPage();
    OpenOrderFile(WriteFile(QStringLiteral("order.csv"), "04600000000015;10\r\n"), 2);
    ASSERT_EQ(f->Results().sgNew->RowCount(), 2);
    // A width of -1 is a hidden column: not one line got a name from the list.
    EXPECT_EQ(f->Results().sgNew->ColWidths(5), -1);
    EXPECT_EQ(f->Results().sgNew->Cells(5, 0), QString());
    EXPECT_FALSE(Marked(kWater));
}

// The workbook: rows with a quantity become lines, a description keeps its quotes and
// blanks, columns past the 25th are not read, a set with enclosures is ordered as a set.
TEST_F(OrderTableTest, WorkbookRowsWithAQuantityBecomeOrderLines)
{
    SaveGtinList({Card(kJuice, QStringLiteral("Сок")), Card(kWater, QStringLiteral("Вода")),
                  Card(kTomato, QStringLiteral("Томат"))});
    OpenPage();
    // The first call makes sure "Набор" is among the entries, the second selects the set with
    // enclosures. The import then has to switch the box back to "Набор" itself.
    ChooseCodeKind(QStringLiteral("Набор"));
    ChooseCodeKind(kSetWithAttachments);
    const QString description = QStringLiteral("Сок \"Яблоко\"  0,5 л; «новый» @ \"\"");
    // An empty quantity and one of blanks both drop the row, while " 3 " is trimmed to 3. Quantity
    // comes first here, unlike in the text file, where the GTIN does.
    QList<QStringList> rows = {
        {"5", kJuice, description},
        {"", kWater, "пропущена: нет количества"},
        {"  ", kWater, "пропущена: одни пробелы"},
        {" 3 ", kTomato, "Томат"},
    };
    for (QStringList &row : rows) {
        // Pads each row from 3 to 40 cells so that index 39, the fortieth column, can be filled;
        // it must leave no trace in the six columns of the new order.
        row = row.mid(0, 3) + QStringList(37);
        row[39] = QStringLiteral("сороковая колонка");
    }
    OpenOrderFile(WriteOrderBook(QStringLiteral("order.xlsx"), rows, 40), 1);

    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty())
        << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    const QString kind = QStringLiteral("Набор");
    EXPECT_EQ(f->tsSUZ->cbTipKM->currentText(), kind);
    const QString method = f->tsSUZ->cbMetod->currentText();
    ASSERT_EQ(f->Results().sgNew->RowCount(), 3);
    EXPECT_EQ(f->Results().sgNew->ColCount(), 6);
    EXPECT_EQ(f->Results().sgNew->Rows(0),
              QStringList({"№", "GTIN", "Способ выпуска", "Кол-во", "Тип КМ", "Описание GTIN"}));
    EXPECT_EQ(f->Results().sgNew->Rows(1), QStringList({"1", kJuice, method, "5", kind, description}));
    // Numbered 2 although it is the fourth data row of the sheet: lines are counted after the
    // skipped rows are gone.
    EXPECT_EQ(f->Results().sgNew->Rows(2), QStringList({"2", kTomato, method, "3", kind, "Томат"}));
    EXPECT_TRUE(Marked(kJuice));
    EXPECT_FALSE(Marked(kWater));
    EXPECT_TRUE(Marked(kTomato));
    EXPECT_EQ(ZakazGridMode, QStringLiteral("EXCEL"));
    EXPECT_FALSE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->Results().pKnopki->isHidden());
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());

    // A workbook without a quantity leaves no new order.
    OpenOrderFile(WriteOrderBook(QStringLiteral("empty.xlsx"), {{"", kJuice, "нет"}}), 1);
    // A readable workbook without usable rows replaces the earlier order by an empty one and
    // clears its marks. A file that can't be read leaves both untouched.
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    EXPECT_FALSE(f->tsSUZ->btnZakasCreate->isEnabled());
    EXPECT_FALSE(Marked(kJuice));
}

// Milk: the package, weight and fat content travel with the line, the code kind follows
// the card in the list.
TEST_F(OrderTableTest, MilkLinesCarryTheirAttributes)
{
    ProductGroup = QStringLiteral("milk");
    QStringList pack = Card(kJuice, QStringLiteral("Молоко"));
    // Indexes 5, 7 and 13 are package, weight and fat, both in the saved list and in the order
    // workbook. Field 18 makes the card a group package, and "true" in field 16 makes it a set.
    pack[5] = QStringLiteral("пакет");
    pack[7] = QStringLiteral("1 л");
    pack[13] = QStringLiteral("3,2");
    pack[18] = QStringLiteral("inner-pack");
    QStringList set = Card(kWater, QStringLiteral("Кефир"));
    set[16] = QStringLiteral("true");
    QStringList unit = Card(kTomato, QStringLiteral("Сметана"));
    SaveGtinList({pack, set, unit});
    OpenPage();

    QStringList row(14);
    row[0] = QStringLiteral("2");
    row[1] = kJuice;
    row[2] = QStringLiteral("Молоко 1 л");
    // Differs from the card on purpose (bottle against carton, 0,9 l against 1 l, 2,5 against
    // 3,2), so the result shows which source was used.
    row[5] = QStringLiteral("бутылка");
    row[7] = QStringLiteral("0,9 л");
    row[13] = QStringLiteral("2,5");
    QStringList second = {"1", kWater, "Кефир"};
    QStringList third = {"4", kTomato, "Сметана"};
    OpenOrderFile(WriteOrderBook(QStringLiteral("milk.xlsx"), {row, second, third}, 14), 1);

    ASSERT_EQ(f->Results().sgNew->RowCount(), 4);
    EXPECT_EQ(f->Results().sgNew->Rows(0).mid(6), QStringList({"Упаковка", "Вес/Объем", "Жирность"}));
    // The three attributes come from the workbook, while the code kind before them comes from the
    // list.
    EXPECT_EQ(f->Results().sgNew->Rows(1).mid(4),
              QStringList({"Групповая потреб. упаковка", "Молоко 1 л", "бутылка", "0,9 л", "2,5"}));
    EXPECT_EQ(f->Results().sgNew->Cells(4, 2), QStringLiteral("Набор"));
    EXPECT_EQ(f->Results().sgNew->Cells(4, 3), QStringLiteral("Единица товара"));

    // From a text file the attributes come from the list.
    OpenOrderFile(WriteFile(QStringLiteral("milk.csv"), "04600000000015;7\r\n04600000000039;1\r\n"), 2);
    ASSERT_EQ(f->Results().sgNew->RowCount(), 3);
    EXPECT_EQ(f->Results().sgNew->ColCount(), 9);
    EXPECT_EQ(f->Results().sgNew->Rows(0).mid(5), QStringList({"Наименование", "Упаковка", "Вес/объем", "Жирность"}));
    // The same GTIN now shows carton, 1 l and 3,2, the values of the card, because a text file has
    // just GTIN and quantity.
    EXPECT_EQ(f->Results().sgNew->Rows(1).mid(3),
              QStringList({"7", "Групповая потреб. упаковка", "Молоко", "пакет", "1 л", "3,2"}));
    EXPECT_EQ(f->Results().sgNew->Rows(2).mid(4, 2), QStringList({"Единица товара", "Сметана"}));
    for (int c : {6, 7, 8})
        EXPECT_GT(f->Results().sgNew->ColWidths(c), 15) << c;
}

// No GTIN list at all: the user is asked whether to order anyway; No stops the import.
TEST_F(OrderTableTest, WithoutAGtinListTheUserDecides)
{
    OpenPage();
    // No list was saved, so the grid has at most its title row, and that is what brings up the
    // question.
    ASSERT_LT(f->Results().sgZakaz->RowCount(), 2);
    const QString book = WriteOrderBook(QStringLiteral("order.xlsx"), {{"5", kJuice, "Сок"}});
    const QString text = WriteFile(QStringLiteral("order.csv"), "04600000000015;10\r\n");
    // Picks the question boxes out of the log, which also records the file dialog and plain
    // messages.
    const auto boxes = [this] {
        QList<ScriptedDialogs::Shown> out;
        for (const ScriptedDialogs::Shown &s : dialogs->Log())
            if (s.kind == QLatin1String("box"))
                out << s;
        return out;
    };

    dialogs->QueueAnswer(mrNo);
    OpenOrderFile(book, 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].caption, QStringLiteral("Подтверждение создания заказа"));
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Для Вашего ИНН нет доступных GTIN и возможно заказ будет отклонен\r\n"
                                              "Создаем в любом случае?"));
    // Refusing the question ends a workbook import with the general open error; refusing it for a
    // text file, further down, shows no such message.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).last(), kOpenFailed);
    EXPECT_NE(ZakazGridMode, QStringLiteral("EXCEL"));

    dialogs->Clear();
    // Set by hand so that its state afterwards tells whether the text import went through: still
    // disabled after No, enabled after Yes.
    f->tsSUZ->btnZakasCreate->setEnabled(false);
    dialogs->QueueAnswer(mrNo);
    OpenOrderFile(text, 2);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Для Вашего ИНН нет доступных GTIN и вероятно заказ будет отклонен\r\n"
                                              "Создаем в любом случае?"));
    EXPECT_FALSE(dialogs->Texts(QStringLiteral("message")).contains(kOpenFailed));
    EXPECT_FALSE(f->tsSUZ->btnZakasCreate->isEnabled());

    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    OpenOrderFile(text, 2);
    EXPECT_EQ(ZakazGridMode, QStringLiteral("EXCEL"));
    EXPECT_TRUE(f->tsSUZ->btnZakasCreate->isEnabled());

    // Automotive fluids are ordered without a list and without the question.
    ProductGroup = QStringLiteral("autofluids");
    // The import before has left EXCEL behind, which would make the expectation below hold even if
    // this import did nothing.
    ZakazGridMode = QStringLiteral("GTIN");
    dialogs->Clear();
    OpenOrderFile(book, 1);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(ZakazGridMode, QStringLiteral("EXCEL"));
    EXPECT_FALSE(dialogs->Texts(QStringLiteral("message")).contains(kOpenFailed));
}

TEST_F(OrderTableTest, UnreadableFilesLeaveTheGridsAlone)
{
    SaveGtinList({Card(kJuice, QStringLiteral("Сок"))});
    OpenPage();
    // A good order comes first, so there are lines and marks that the failed imports could damage.
    OpenOrderFile(WriteFile(QStringLiteral("order.csv"), "04600000000015;10\r\n"), 2);
    ASSERT_EQ(f->Results().sgNew->RowCount(), 2);
    dialogs->Clear();

    OpenOrderFile(In(QStringLiteral("missing.csv")), 2);
    OpenOrderFile(WriteFile(QStringLiteral("broken.xlsx"), "PK not a workbook"), 1);
    // The missing text file reports first, then the workbook that isn't one, each with the message
    // of its own kind.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({kReadFailed, kOpenFailed}));
    EXPECT_EQ(f->Results().sgNew->RowCount(), 2);
    EXPECT_EQ(f->Results().sgNew->Cells(1, 1), kJuice);
    EXPECT_TRUE(Marked(kJuice));
}

// The button takes a set with enclosures out with its enclosed lines; the pop-up item only
// the line chosen. The list forgets the GTINs taken out.
TEST_F(OrderTableTest, DeletingLinesOfTheNewOrder)
{
    const QStringList gtins = {"04600000000015", "04600000000022", "04600000000039", "04600000000046",
                               "04600000000053", "04600000000060", "04600000000077", "04600000000084"};
    QList<QStringList> cards;
    for (const QString &g : gtins)
        cards << Card(g, QStringLiteral("Товар ") + g.right(3));
    SaveGtinList(cards);
    OpenPage();

    // The new order as adding a set with enclosures leaves it.
    const QString unit = QStringLiteral("Единица товара");
    const QList<QStringList> lines = {
        {"1", gtins[0], "", "1", kSetWithAttachments, "", "", "", "", "Nabor1"},
        {"2", gtins[1], "", "2", unit, "", "", "", "", "Nabor1"},
        {"3", gtins[2], "", "1", unit, "", "", "", "", ""},
        {"4", gtins[3], "", "3", unit, "", "", "", "", "Nabor1"},
        {"5", gtins[4], "", "1", kSetWithAttachments, "", "", "", "", "Nabor5"},
        {"6", gtins[5], "", "2", unit, "", "", "", "", "Nabor5"},
        {"7", gtins[6], "", "1", kSetWithAttachments, "", "", "", "", ""},
        {"8", gtins[7], "", "1", unit, "", "", "", "", ""},
    };
    f->Results().sgNew->SetRowCount(int(lines.size()) + 1);
    f->Results().sgNew->SetColCount(10);
    f->Results().sgNew->SetFixedRows(1);
    f->Results().sgNew->SetFixedCols(1);
    for (int i = 0; i < lines.size(); ++i) {
        f->Results().sgNew->SetRows(i + 1, lines[i]);
        // An import would have marked these GTINs; filling the grid by hand doesn't, so it is done
        // here for the unmarking to have something to clear.
        f->Results().sgZakaz->SetCells(21, ListRow(lines[i][1]), QStringLiteral("1"));
    }
    f->Results().pSgNew->show();
    f->Results().sbDelString->show();
    f->Results().sbClearZ->show();

    ChooseNewOrderLine(1);
    QTest::mouseClick(f->Results().sbDelString, Qt::LeftButton);
    EXPECT_EQ(NewOrderColumn(1), QStringList({gtins[2], gtins[4], gtins[5], gtins[6], gtins[7]}));
    EXPECT_EQ(NewOrderColumn(0), QStringList({"1", "2", "3", "4", "5"}));
    for (int i : {0, 1, 3})
        EXPECT_FALSE(Marked(gtins[i])) << i;
    for (int i : {2, 4, 5})
        EXPECT_TRUE(Marked(gtins[i])) << i;

    ChooseNewOrderLine(2);
    f->Results().MenuItem1->trigger();
    EXPECT_EQ(NewOrderColumn(1), QStringList({gtins[2], gtins[5], gtins[6], gtins[7]}));
    EXPECT_FALSE(Marked(gtins[4]));
    EXPECT_TRUE(Marked(gtins[5]));

    // A set line without a set id takes no other line with it.
    ChooseNewOrderLine(3);
    QTest::mouseClick(f->Results().sbDelString, Qt::LeftButton);
    EXPECT_EQ(NewOrderColumn(1), QStringList({gtins[2], gtins[5], gtins[7]}));

    for (int left = 3; left > 0; --left) {
        ChooseNewOrderLine(1);
        f->Results().MenuItem1->trigger();
    }
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    EXPECT_TRUE(f->Results().sbDelString->isHidden());
    EXPECT_TRUE(f->Results().sbClearZ->isHidden());
    // Deleting lines asks nothing, unlike clearing the whole order.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(OrderTableTest, ClearingTheNewOrderAsksFirst)
{
    SaveGtinList({Card(kJuice, QStringLiteral("Сок")), Card(kWater, QStringLiteral("Вода"))});
    OpenPage();
    OpenOrderFile(WriteFile(QStringLiteral("order.csv"), "04600000000015;10\r\n04600000000022;5\r\n"), 2);
    ASSERT_EQ(f->Results().sgNew->RowCount(), 3);
    ASSERT_FALSE(f->Results().sbClearZ->isHidden());
    dialogs->Clear();

    // Cancel comes first and must change nothing; the second click on the same order then
    // confirms.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(f->Results().sbClearZ, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList({"Вы уверены, что хотите очистить данные в таблице?"}));
    EXPECT_EQ(f->Results().sgNew->RowCount(), 3);

    dialogs->QueueAnswer(mrOk);
    QTest::mouseClick(f->Results().sbClearZ, Qt::LeftButton);
    EXPECT_EQ(f->Results().sgNew->RowCount(), 1);
    EXPECT_EQ(f->Results().sgNew->Cells(1, 0), QString());
    EXPECT_TRUE(f->Results().pSgNew->isHidden());
    EXPECT_TRUE(f->Results().sbClearZ->isHidden());
    // Clearing also takes the marks off the GTIN list, as deleting the lines one by one does.
    EXPECT_FALSE(Marked(kJuice));
    EXPECT_FALSE(Marked(kWater));
}

// The order list: every column as the grid has it, the hidden order id in column B 200
// pixels wide, titles bold and bordered, the row numbers left out.
TEST_F(OrderTableTest, ExportOfTheOrderListShowsTheOrderId)
{
    OpenPage();
    // The order list as the status request leaves it, the order id hidden.
    ZakazGridMode = QStringLiteral("ZAKAZ");
    StringGrid *g = f->Results().sgZakaz;
    g->SetRowCount(3);
    g->SetColCount(8);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    g->SetRows(0, {"№", "ID заказа", "GTIN", "Наименование", "", "", "Статус", "Кол-во"});
    g->SetRows(1, {"1", "b6fe8a5c-0001", kJuice, "Сок \"Яблоко\"", "", "", "Активен", "10"});
    g->SetRows(2, {"2", "b6fe8a5c-0002", kWater, "Вода", "", "", "Закрыт", "0"});
    for (int c = 0; c < g->ColCount(); ++c)
        ResultGrid::AutoSizeColumn(g, c);
    // Done after the auto-sizing, which would otherwise make the order id column visible again.
    g->SetColWidths(1, -1);
    // Expected widths are taken before the export. A hidden column counts as 0 and not as -1, and
    // the order id column is then set to the 200 pixels the export gives it.
    QList<int> widths;
    for (int c = 0; c < g->ColCount(); ++c)
        widths << std::max(g->ColWidths(c), 0);
    widths[1] = 200;

    // Named without an extension: the export has to add .xlsx itself, and the book is looked for
    // under that name.
    const QString file = In(QStringLiteral("orders"));
    dialogs->QueueFile(file);
    f->Results().sbSaveGtinXls->click();
    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Реестр заказов СУЗ Korvana ИНН ") + SuzFake::kInn);

    const QString book = file + QStringLiteral(".xlsx");
    const XlsxReadResult read = ReadXlsxFirstSheet(book);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    EXPECT_EQ(read.sheet.cells.Rows(0), g->Rows(0));
    // Equal to grid row 1 except for the first cell, where the number is left out; the title row
    // keeps its "№".
    EXPECT_EQ(read.sheet.cells.Rows(1),
              QStringList({"", "b6fe8a5c-0001", kJuice, "Сок \"Яблоко\"", "", "", "Активен", "10"}));
    EXPECT_EQ(read.sheet.cells.Cells(1, 2), QStringLiteral("b6fe8a5c-0002"));
    EXPECT_EQ(read.sheet.rowCount, 3);
    EXPECT_EQ(ColumnPixels(book), widths);
    EXPECT_STREQ(WorkbookPart(book, QStringLiteral("xl/workbook.xml")).Node("//sheet").attribute("name").value(),
                 "Список документов");
    const WorkbookPart sheet(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("paperSize").value(), "9");
    EXPECT_STREQ(sheet.Node("//pageSetup").attribute("orientation").value(), "landscape");
    const CellLook title = LookOf(book, "B1");
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.centred);
    EXPECT_EQ(title.thinSides, 4);
    // Two data cells, a GTIN-list neighbour of the title and one in the last row, must have
    // neither bold type nor borders.
    for (const char *ref : {"B2", "D3"}) {
        const CellLook look = LookOf(book, ref);
        EXPECT_FALSE(look.bold) << ref;
        EXPECT_EQ(look.thinSides, 0) << ref;
    }
}

// The GTIN list goes out as an order form: an empty first column "Количество" 90 wide.
TEST_F(OrderTableTest, ExportOfTheGtinListLeavesRoomForQuantities)
{
    SaveGtinList({Card(kJuice, QStringLiteral("Сок")), Card(kWater, QStringLiteral("Вода"))});
    OpenPage();
    ASSERT_FALSE(f->Results().sbSaveGtinXls->isHidden());
    // Already ends in .xlsx, so the extension must not be added a second time.
    const QString book = In(QStringLiteral("list.xlsx"));
    dialogs->QueueFile(book);
    QTest::mouseClick(f->Results().sbSaveGtinXls, Qt::LeftButton);
    EXPECT_EQ(dialogs->Log()[0].fileName, QStringLiteral("Описание GTIN Korvana ИНН ") + SuzFake::kInn);

    const XlsxReadResult read = ReadXlsxFirstSheet(book);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok);
    // The quantity column takes the place of the row numbers, so GTIN stays at index 1. This is
    // the column order the order import reads, and a filled-in export can be opened as an order.
    EXPECT_EQ(read.sheet.cells.Rows(0).mid(0, 3), QStringList({"Количество", "GTIN", "Наименование товара"}));
    EXPECT_EQ(read.sheet.cells.Rows(2).mid(0, 3), QStringList({"", kWater, "Вода"}));
    EXPECT_EQ(ColumnPixels(book).value(0), 90);
    EXPECT_STREQ(WorkbookPart(book, QStringLiteral("xl/workbook.xml")).Node("//sheet").attribute("name").value(),
                 "Описания товаров");
}

// The search: every column or one, in any letter case; nothing found says so and keeps the
// list; an empty search brings the whole list back.
TEST_F(OrderTableTest, SearchOfTheGtinList)
{
    // "Сок" occurs in two names and, inside "Сокол", in one brand, so a search by column and one
    // over the whole list give different results.
    SaveGtinList({Card(kJuice, QStringLiteral("Сок \"Яблоко\""), QStringLiteral("Сады")),
                  Card(kWater, QStringLiteral("Вода"), QStringLiteral("Сокол")),
                  Card(kTomato, QStringLiteral("Сок томатный"), QStringLiteral("Поле"))});
    OpenPage();
    EXPECT_TRUE(f->Results().pStatusZ->isHidden());
    EXPECT_FALSE(f->Results().pSearsh->isHidden());
    ASSERT_GE(f->Results().cbSearch->count(), 4);
    // Entry 0 is a prompt and also means all columns; the other entries have the number of the
    // list column they search.
    EXPECT_EQ(f->Results().cbSearch->itemText(0), QStringLiteral("Выберите колонку для поиска"));
    EXPECT_EQ(f->Results().cbSearch->itemText(1), QStringLiteral("GTIN"));
    EXPECT_EQ(f->Results().cbSearch->itemText(3), QStringLiteral("Товарный знак"));
    EXPECT_EQ(f->Results().cbSearch->currentIndex(), 0);
    // The full copy of the list: the title and three cards. Searches start from it, so one that
    // follows a narrowed result can still find the other cards.
    EXPECT_EQ(f->Results().sgTovarShad->RowCount(), 4);
    const auto search = [this](int column, const QString &text) {
        f->Results().cbSearch->setCurrentIndex(column);
        f->Results().edSearch->setText(text);
        QTest::mouseClick(f->Results().sbSearch, Qt::LeftButton);
    };

    // Every column: "СОК" is in two names and a brand.
    search(0, QStringLiteral("СОК"));
    // All three cards match, so the count is that of the whole list.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 4);
    search(0, QStringLiteral("сок т"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Rows(1).mid(0, 4), QStringList({"1", kTomato, "Сок томатный", "Поле"}));
    EXPECT_EQ(f->Results().pColGtin->text(), QStringLiteral("1  "));
    EXPECT_EQ(f->Results().sgZakaz->Row(), 1);
    // The first hit becomes the current row and its GTIN goes into the page's GTIN box.
    EXPECT_EQ(f->tsSUZ->cbGtin->currentText(), kTomato);

    // One column: the brand holds "сок" once; the GTIN column only digits.
    search(3, QStringLiteral("сок"));
    // The grid showed only the tomato card before this, and the water card is found nevertheless.
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Rows(1).mid(0, 4), QStringList({"1", kWater, "Вода", "Сокол"}));
    search(1, QStringLiteral("0015"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    EXPECT_EQ(f->Results().sgZakaz->Cells(2, 1), QStringLiteral("Сок \"Яблоко\""));

    dialogs->Clear();
    search(1, QStringLiteral("Сок"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({"По фильтру Сок ни чего не найдено"}));
    // The single row of the previous search stays when nothing matches.
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 2);

    // With an empty text the chosen column doesn't matter; it is set back to the prompt and all
    // three cards return.
    search(3, QString());
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 4);
    EXPECT_EQ(f->Results().cbSearch->currentIndex(), 0);
    EXPECT_EQ(f->Results().pColGtin->text(), QStringLiteral("3  "));

    // The list shows its column names in black while it is open, grey otherwise.
    EXPECT_TRUE(f->Results().cbSearch->styleSheet().contains(QStringLiteral("gray")));
    f->Results().cbSearch->showPopup();
    EXPECT_TRUE(f->Results().cbSearch->styleSheet().contains(QStringLiteral("black")));
    f->Results().cbSearch->hidePopup();
}

// The unload page reads the national system's unload file: UTF-8 fields in double quotes,
// the fields from column 1 on, the records numbered.
TEST_F(OrderTableTest, UnloadFileFillsTheSharedGrid)
{
    OpenPage();
    QTabBar *bar = f->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f->PageControl1->indexOf(f->tsReport)).center());
    ASSERT_EQ(f->PageControl1->currentWidget(), f->tsReport);

    // Starts with a byte order mark, which must not stick to "cis". The second record ends in LF,
    // has no quotes, blanks around a field and a delimiter at its end, giving a last field that is
    // empty.
    const QString file = WriteFile(QStringLiteral("task.csv"),
                                   QStringLiteral("\uFEFF\"cis\",\"status\",\"Описание, товара\",\"date\"\r\n"
                                                  "\"0104600000000015\",\"APPLIED\",\"Платье \"\"Весна\"\", синее\","
                                                  "\"2024-01-02 10:00:00\"\r\n"
                                                  "0104600000000022,EMITTED, Сок томатный ,\n")
                                       .toUtf8());
    dialogs->QueueFile(file);
    QTest::mouseClick(f->Results().sbOpenXls, Qt::LeftButton);

    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Выбор архива с выгрузкой"));
    EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Файл выгрузки из ЧЗ (*.csv)|*.csv"));
    StringGrid *g = f->Results().sgZakaz;
    ASSERT_EQ(g->RowCount(), 3);
    // The width is fixed at 50 columns, although the file has four fields; those without data stay
    // empty.
    EXPECT_EQ(g->ColCount(), 50);
    EXPECT_EQ(g->Rows(0).mid(0, 6), QStringList({"", "cis", "status", "Описание, товара", "date", ""}));
    EXPECT_EQ(g->Rows(1).mid(0, 5),
              QStringList({"1", "0104600000000015", "APPLIED", "Платье \"Весна\", синее", "2024-01-02 10:00:00"}));
    // Blanks around the unquoted field are trimmed, and column 0 holds the record number, which
    // the file doesn't contain.
    EXPECT_EQ(g->Rows(2).mid(0, 6), QStringList({"2", "0104600000000022", "EMITTED", "Сок томатный", "", ""}));

    // The folder is kept for the next time; an unreadable file leaves the grid.
    dialogs->Clear();
    // This file was not written, so reading it fails, while the dialog must still start in the
    // folder of the file before.
    dialogs->QueueFile(In(QStringLiteral("gone.csv")));
    QTest::mouseClick(f->Results().sbOpenXls, Qt::LeftButton);
    EXPECT_EQ(dialogs->Log()[0].dir, In(QString()).chopped(1));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({kReadFailed}));
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("0104600000000022"));
}
