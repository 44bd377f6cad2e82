// The document viewer's reading of a УПД: the same document in either code page, the
// parties and their addresses, the goods lines with their VAT and codes, and the totals.
#include "edo/core/edo_view_reader.h"

#include "edo/upd_fixtures.h"
#include "platform/cp1251.h"
#include "support/test_text.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace edo;

namespace {

// A document of one or more goods lines around the given header and lines.
QString ViewerDoc(const QString &header, const QString &lines, const QString &fileId = QStringLiteral("ON_TEST_1"))
{
    // The closing totals carry their own СумНал of 9.99 after the lines. A goods line without tax
    // must still show zero, so a reader that searched past the end of its line would be caught by
    // this value.
    return U("<?xml version=\"1.0\"?>\n<Файл ИдФайл=\"") + fileId
           + U("\" ВерсФорм=\"5.03\">\n<Документ Функция=\"СЧФДОП\">\n") + header + U("\n<ТаблСчФакт>\n") + lines
           + U("\n<ВсегоОпл СтТовУчНалВсего=\"1\"><СумНалВсего><СумНал>9.99</СумНал></СумНалВсего></ВсегоОпл>\n"
               "</ТаблСчФакт>\n</Документ>\n</Файл>\n");
}

// A header with the seller's and buyer's parts inside.
QString ViewerHeader(const QString &seller, const QString &buyer)
{
    // The parts are pasted in as markup, not escaped, so callers pass finished elements and write
    // quotes inside values as &quot;. The number, date and currency are the same for each caller.
    return U("<СвСчФакт НомерДок=\"B-5\" ДатаДок=\"16.01.2024\" КодОКВ=\"643\">\n<СвПрод>") + seller
           + U("</СвПрод>\n<СвПокуп>") + buyer + U("</СвПокуп>\n</СвСчФакт>");
}

// Each line ends with a newline, so several can be joined with a plus. Attributes and inner markup
// go in unescaped, and without inner markup the element is an empty pair of tags.
QString ViewerLine(const char *attributes, const char *inner = "")
{
    return U("<СведТов ") + U(attributes) + U(">") + U(inner) + U("</СведТов>\n");
}

// The comma is the decimal separator handed to the reader, which is why expected amounts look like
// "   100,50" whatever the system locale. FindEdoViewFault is not called here, so tests may pass
// fragments that are not whole XML.
EdoViewDocument ReadViewerDoc(const QString &text)
{
    return ReadEdoView(text, kComma);
}

} // namespace

// The same document as windows-1251 bytes and as UTF-8 bytes reads identically; a
// windows-1251 document without its file id is still read in its code page.
TEST(EdoViewerReader, EitherCodePageReadsTheSame)
{
    // Each character used here exists in windows-1251, including Ё, Ж and №. One outside that page
    // would be lost in the conversion, and the two decoded texts could no longer match.
    const QString text = ViewerDoc(
        ViewerHeader(U("<СвЮЛУч НаимОрг=\"ООО &quot;Вега&quot;\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"
                       "<АдрИнф АдрТекст=\"г. Москва, ул. Лесная\"/>"),
                     U("<СвИП ИННФЛ=\"500100732259\"><ФИО Фамилия=\"Иванов\" Имя=\"Иван\"/></СвИП>")),
        ViewerLine("НомСтр=\"1\" НаимТов=\"Ёлка №1\" КолТов=\"2\" ЦенаТов=\"10\"", "<КИЗ>010460000000001121Ж</КИЗ>"),
        U("ON_ЁЖ_1"));
    const QByteArray cp1251 = ToCp1251(text);
    const QByteArray utf8 = text.toUtf8();
    // If both byte forms were equal, the comparisons below would prove nothing about telling the
    // code pages apart, so the test stops here.
    ASSERT_NE(cp1251, utf8);
    EXPECT_EQ(DecodeEdoDocument(cp1251), text);
    EXPECT_EQ(DecodeEdoDocument(utf8), text);
    QString withoutId = text;
    withoutId.replace(U("ИдФайл"), U("Ид"));
    EXPECT_EQ(DecodeEdoDocument(ToCp1251(withoutId)), withoutId);

    const EdoViewDocument a = ReadViewerDoc(DecodeEdoDocument(cp1251));
    const EdoViewDocument b = ReadViewerDoc(DecodeEdoDocument(utf8));
    EXPECT_EQ(a.fileId, U("ON_ЁЖ_1"));
    EXPECT_EQ(a.fileId, b.fileId);
    EXPECT_EQ(a.seller->name, b.seller->name);
    // An entrepreneur has no НаимОрг; the name is put together from the parts of ФИО with single
    // spaces.
    EXPECT_EQ(a.buyer->name, U("Иванов Иван"));
    EXPECT_EQ(a.buyer->name, b.buyer->name);
    // Row 0 is kept for the column headings, so one goods line makes two rows. The check is an
    // ASSERT because row 1 is read next.
    ASSERT_EQ(a.goods.RowCount(), 2);
    EXPECT_EQ(a.goods.Rows(1), b.goods.Rows(1));
    EXPECT_EQ(a.goods.Cells(kViewName, 1), U("Ёлка №1"));
    EXPECT_EQ(a.codes, b.codes);
    // The fields of a code line are the goods line's number, the code, an empty field, the name,
    // the price and the number again. The price is padded to nine characters, so 10 becomes four
    // spaces and "10,00".
    EXPECT_EQ(a.codes, QStringList{U("1;\"010460000000001121Ж\";;\"Ёлка №1\";\"    10,00\";1")});
}

// The kind by Функция, number and date from either pair of names, and the currency.
TEST(EdoViewerReader, KindNumberAndCurrency)
{
    // The optionals keep two outcomes apart: nullopt when there is nothing to show from, and an
    // empty string when the place was read but gave no text.
    struct Case {
        const char *text;
        std::optional<QString> kind;
        std::optional<QString> numberDate;
        std::optional<QString> currency;
    };
    // A missing Функция and the value СЧФ both leave the kind unset. The number and date are unset
    // only without a header; a header with neither gives an empty string. The " от " comes with
    // the date alone, so a lone number reads "7" and a lone date " от 16.01.2024". Currency 978
    // gives an empty string, a header without КодОКВ gives nullopt. НомерДок is both the end of
    // РеквНомерДок and the start of НомерДокОсн, so a match has to check both edges of the name.
    const Case cases[] = {
        {"<Документ Функция=\"СЧФДОП\"><СвСчФакт НомерСчФ=\"A-1\" ДатаСчФ=\"01.02.2024\" КодОКВ=\"643\"></СвСчФакт>",
         U("  Счет-фактура № "), U("A-1 от 01.02.2024"), U("Валюта: российский рубль, 643")},
        // A number of another document inside the header is not the document's own.
        {"<Документ Функция=\"ДОП\"><СвСчФакт НомерДок=\"B-5\" ДатаДок=\"16.01.2024\">"
         "<ДокПодтвОтгрНом РеквНомерДок=\"X\" РеквДатаДок=\"01.01.2000\"/></СвСчФакт>",
         U("  Товарная накладная № "), U("B-5 от 16.01.2024"), std::nullopt},
        {"<Документ Функция=\"СЧФ\"><СвСчФакт НомерСчФ=\"7\" КодОКВ=\"978\"></СвСчФакт>", std::nullopt, U("7"),
         QString()},
        {"<Документ><СвСчФакт ДатаДок=\"16.01.2024\"></СвСчФакт>", std::nullopt, U(" от 16.01.2024"), std::nullopt},
        {"<Документ Функция=\"ДОП\">", U("  Товарная накладная № "), std::nullopt, std::nullopt},
        // Only the whole names count: a header whose only number and date are another
        // document's shows neither, wherever that other document stands.
        {"<Документ Функция=\"ДОП\"><СвСчФакт><ДокПодтвОтгрНом РеквНомерДок=\"X\" РеквДатаДок=\"01.01.2000\"/>"
         "</СвСчФакт>",
         U("  Товарная накладная № "), QString(), std::nullopt},
        {"<Документ><СвСчФакт РеквНомерДок=\"X\" ДатаДок=\"16.01.2024\"></СвСчФакт>", std::nullopt, U(" от 16.01.2024"),
         std::nullopt},
        {"<Документ><СвСчФакт РеквДатаДок=\"01.01.2000\" НомерДок=\"9\" ДатаДок=\"02.01.2024\"></СвСчФакт>",
         std::nullopt, U("9 от 02.01.2024"), std::nullopt},
        {"<Документ><СвСчФакт ИспрНомерСчФ=\"4\" НомерДокОсн=\"5\"></СвСчФакт>", std::nullopt, QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        const EdoViewDocument doc = ReadViewerDoc(U(c.text));
        // These compare optional with optional, so an empty string where nullopt is expected
        // fails, and the reverse too.
        EXPECT_EQ(doc.kind, c.kind) << c.text;
        EXPECT_EQ(doc.numberDate, c.numberDate) << c.text;
        EXPECT_EQ(doc.currency, c.currency) << c.text;
    }
}

// A document is read only when its text is one whole XML document; otherwise the fault says
// why and where reading stopped (line and position from 1; a cut text stops at its end).
TEST(EdoViewerReader, OnlyAWholeDocumentIsRead)
{
    const QString head =
        U("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Файл ИдФайл=\"F\">\r\n<ТаблСчФакт>\r\n");
    const QString whole = head + U("<СведТов НомСтр=\"1\" НаимТов=\"Чай\"/>\r\n</ТаблСчФакт>\r\n</Файл>\r\n");
    using F = EdoViewFault;
    struct Case {
        const char *what;
        QString text;
        std::optional<F> fault;
    };
    // A cut is placed at the last character present: "<Свед" has five, so position 5, while a cut
    // right after a line break gives position 1 of the new line. A forbidden character is reported
    // at itself: the NUL follows 20 characters and stands at 21. For crossed tags and a second
    // root the position is the end of the offending tag, the seventh character in both. Text that
    // does not begin as XML is NotXml at 1, 1 even when tags occur further on. A byte order mark
    // is passed over, so alone it counts as empty.
    const Case cases[] = {
        {"whole", whole, std::nullopt},
        {"whole, blank lines after", whole + U("\n\n"), std::nullopt},
        {"whole, with a byte order mark", QChar(QChar::ByteOrderMark) + whole, std::nullopt},
        {"whole, bare LF", QString(whole).replace(U("\r\n"), U("\n")), std::nullopt},
        // `<СведТов НомСтр="1" НаимТов="Ча` is 31 characters.
        {"cut in a value", head + U("<СведТов НомСтр=\"1\" НаимТов=\"Ча"), F{F::Cut, 4, 31}},
        {"cut in a name", head + U("<Свед"), F{F::Cut, 4, 5}},
        {"cut after a whole line", head, F{F::Cut, 4, 1}},
        {"cut before the last closing tag", whole.left(whole.indexOf(U("</Файл>"))), F{F::Cut, 6, 1}},
        {"a NUL in a value", U("<Файл>\n<СведТов НаимТов=\"Ча") + QChar(0) + U("й\"/>\n</Файл>"), F{F::Broken, 2, 21}},
        {"closing tags crossed", U("<Файл><Документ>\n</Файл></Документ>"), F{F::Broken, 2, 7}},
        {"two documents", U("<Файл/>\n<Файл/>"), F{F::Broken, 2, 7}},
        {"a printed form", DecodeEdoDocument(QByteArrayLiteral("%PDF-1.4\n\xe2\xe3\xcf\xd3\r\n%%EOF\n")),
         F{F::NotXml, 1, 1}},
        {"a zip archive", DecodeEdoDocument(QByteArrayLiteral("PK\x03\x04\x14\x00\x00\x00<Файл/>")),
         F{F::NotXml, 1, 1}},
        {"a service's JSON", U("{\"error\":\"<Файл/>\"}"), F{F::NotXml, 1, 1}},
        {"empty", QString(), F{F::Empty, 1, 1}},
        {"blanks only", U(" \r\n\t"), F{F::Empty, 1, 1}},
        {"a byte order mark only", QString(QChar(QChar::ByteOrderMark)), F{F::Empty, 1, 1}},
    };
    for (const Case &c : cases) {
        const std::optional<F> fault = FindEdoViewFault(c.text);
        // Both sides must agree on whether there is a fault before either is dereferenced. Without
        // this, a fault that was expected but not found would slip through the skip below.
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.what;
        if (!fault)
            continue;
        EXPECT_EQ(fault->kind, c.fault->kind) << c.what;
        EXPECT_EQ(fault->line, c.fault->line) << c.what;
        EXPECT_EQ(fault->position, c.fault->position) << c.what;
    }
}

// The fault in the user's words, with what could not be read.
TEST(EdoViewerReader, AFaultIsSaidInRussian)
{
    using F = EdoViewFault;
    // The position is part of the message for three kinds. An empty document has none worth
    // showing, so its 1, 1 is left out.
    const struct {
        F fault;
        const char *text;
    } cases[] = {
        {F{F::Cut, 4, 31}, "текст документа обрывается (строка 4, позиция 31)"},
        {F{F::Broken, 2, 21}, "нарушена разметка XML (строка 2, позиция 21)"},
        {F{F::NotXml, 1, 1}, "это не XML-документ (строка 1, позиция 1)"},
        {F{F::Empty, 1, 1}, "документ пуст"},
    };
    // The struct of the table has no name, so the loop variable has to be auto.
    for (const auto &c : cases)
        EXPECT_EQ(EdoViewFaultText(c.fault), U(c.text)) << c.text;
    const F cut{F::Cut, 12, 40};
    // With an id the message names the service and puts the id in quotation marks. With an empty
    // id, as in the next check, both drop out and only "документ" remains, with no empty quotation
    // marks.
    EXPECT_EQ(
        EdoUnreadDocumentText(U("in-7f3a"), cut),
        U("Не удалось прочитать документ ЭДО лайт «in-7f3a»: текст документа обрывается (строка 12, позиция 40)"));
    EXPECT_EQ(EdoUnreadDocumentText(QString(), cut),
              U("Не удалось прочитать документ: текст документа обрывается (строка 12, позиция 40)"));
    // A file is named by its full path, without quotation marks, and the fault text follows in the
    // same form as for a document.
    EXPECT_EQ(EdoUnreadFileText(U("/tmp/УПД.xml"), cut),
              U("Не удалось прочитать файл /tmp/УПД.xml: текст документа обрывается (строка 12, позиция 40)"));
}

// Parties: names, INN/KPP and the address written out or built from its parts.
TEST(EdoViewerReader, Parties)
{
    // Fields that a party lacks are written as empty strings here, and the checks below turn an
    // unset optional into the same.
    struct Case {
        const char *party;
        QString name;
        QString innKpp;
        QString address;
    };
    // A built address starts with the region's name, then index, city, street, house and flat, and
    // a missing part takes its comma with it. The region comes in the words of KodRegion, so 92
    // keeps its trailing space, and 85 is unknown to that table. Without a КПП the INN stands
    // alone, with no slash. A missing first name leaves no double space: "Петров Петрович". Where
    // АдрТекст is given, it is shown as written.
    const Case cases[] = {
        {"<СвЮЛУч НаимОрг=\"ООО &quot;Вега&quot; &amp; К\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"
         "<АдрРФ Индекс=\"101000\" КодРегион=\"77\" Город=\"Москва\" Улица=\"Тверская\" Дом=\"1\" Кварт=\"5\"/>",
         U("ООО \"Вега\" & К"), U("7701234567/770101001"), U("Москва город, 101000, Москва, ул. Тверская, д.1, к.5")},
        {"<СвИП ИННФЛ=\"500100732259\"><ФИО Фамилия=\"Иванов\" Имя=\"Иван\" Отчество=\"Иванович\"/></СвИП>"
         "<АдрРФ КодРегион=\"92\"/>",
         U("Иванов Иван Иванович"), U("500100732259"), U("Севастополь город ")},
        {"<ФИО Фамилия=\"Петров\" Отчество=\"Петрович\"/><АдрРФ КодРегион=\"85\" Город=\"Н\"/>", U("Петров Петрович"),
         QString(), U("Не известный регион, Н")},
        // A region code that is not a number names no region; the rest is read on.
        {"<СвЮЛУч ИННЮЛ=\"7704217370\" НаимОрг=\"ООО Интернет\"/><АдрРФ КодРегион=\"7x\" Дом=\"3\"/>",
         U("ООО Интернет"), U("7704217370"), U("Не известный регион, д.3")},
        {"<СвЮЛУч НаимОрг=\"ООО Р\" ИННЮЛ=\"7709876543\" КПП=\"770901001\"/>"
         "<АдрИнф КодСтр=\"643\" АдрТекст=\"г. Москва, &quot;Сити&quot;\"/>",
         U("ООО Р"), U("7709876543/770901001"), U("г. Москва, \"Сити\"")},
    };
    for (const Case &c : cases) {
        const QString party = U(c.party);
        // The same markup serves as seller and buyer, so one row exercises both sections; the
        // goods table stays without lines.
        const EdoViewDocument doc = ReadViewerDoc(ViewerDoc(ViewerHeader(party, party), QString()));
        ASSERT_TRUE(doc.seller && doc.buyer) << c.party;
        EXPECT_EQ(doc.seller->name.value_or(QString()), c.name) << c.party;
        EXPECT_EQ(doc.seller->innKpp.value_or(QString()), c.innKpp) << c.party;
        EXPECT_EQ(doc.seller->address.value_or(QString()), c.address) << c.party;
        // The buyer's address is checked against the seller's, which shows that both sections go
        // through the same rules.
        EXPECT_EQ(doc.buyer->address, doc.seller->address);
    }
    // A header without the parties leaves them unread.
    const EdoViewDocument bare = ReadViewerDoc(U("<СвСчФакт НомерДок=\"1\"></СвСчФакт>"));
    // A missing section is an unset optional, not a party with blank fields, so users of the
    // document must test it before reading a name.
    EXPECT_FALSE(bare.seller);
    EXPECT_FALSE(bare.buyer);
}

// A goods line's cells: amounts as "%9.2f" with the comma, the VAT's inner value or zero,
// names decoded, an attribute found only under its whole name.
TEST(EdoViewerReader, GoodsLineCells)
{
    // In the first line ДефОКЕИ_Тов stands before ОКЕИ_Тов, so a search by the tail of a name
    // would return "-" instead of 796. Its tax is a СумНал inside a СумНал, and the inner one
    // holds the amount. The second line has a price that is no number and a tax given as words;
    // the third has neither price nor tax.
    const QString lines =
        ViewerLine("НомСтр=\"1\" НаимТов=\"Кроссовки &quot;Бег&quot;\" ДефОКЕИ_Тов=\"-\" ОКЕИ_Тов=\"796\" КолТов=\"4\" "
                   "ЦенаТов=\"100.5\" СтТовБезНДС=\"402.00\" НалСт=\"20%\" СтТовУчНал=\"482.40\"",
                   "<Акциз><БезАкциз>без акциза</БезАкциз></Акциз><СумНал><СумНал>80.40</СумНал></СумНал>"
                   "<ДопСведТов КодТов=\"A&amp;1\" АртикулТов=\"ART-9\"/>")
        + ViewerLine("НомСтр=\"2\" НаимТов=\"Носки\" КолТов=\"2.5\" ЦенаТов=\"abc\" СтТовБезНДС=\"1234567.5\" "
                     "НалСт=\"без НДС\" СтТовУчНал=\"25\"",
                     "<СумНал><БезНДС>без НДС</БезНДС></СумНал>")
        + ViewerLine("НомСтр=\"3\" НаимТов=\"Без налога\" СтТовУчНал=\"1\"");
    const EdoViewDocument doc = ReadViewerDoc(ViewerDoc(QString(), lines));
    ASSERT_EQ(doc.goods.RowCount(), 4);
    // The reader leaves the heading row blank but at full width, so filling in the titles is up to
    // its user.
    EXPECT_EQ(doc.goods.Rows(0), QStringList(kViewColumnCount));
    // Width 9 puts three spaces before 100,50. The quantity is copied as text, not formatted, and
    // the code count is "0" when the line has no codes.
    EXPECT_EQ(doc.goods.Rows(1),
              (QStringList{U("1"), U("Кроссовки \"Бег\""), U("796"), QString(), U("4"), U("   100,50"), U("   402,00"),
                           U("20%"), U("    80,40"), U("   482,40"), U("0"), U("A&1"), U("ART-9")}));
    // The price "abc" is formatted as a zero with padding, while a tax without an amount is the
    // bare text "0,00". The width is only a minimum: 1234567,50 takes ten characters and is not
    // cut. The quantity 2.5 keeps its point, since only amounts get the comma.
    EXPECT_EQ(doc.goods.Rows(2),
              (QStringList{U("2"), U("Носки"), QString(), QString(), U("2.5"), U("     0,00"), U("1234567,50"),
                           U("без НДС"), U("0,00"), U("    25,00"), U("0"), QString(), QString()}));
    // The nearest СумНал after this line belongs to the document's totals, 9.99, and must not be
    // taken for the line's tax.
    EXPECT_EQ(doc.goods.Cells(kViewVat, 3), U("0,00"));
    // An absent price stays an empty cell, unlike an unreadable one, which becomes zero.
    EXPECT_EQ(doc.goods.Cells(kViewPrice, 3), QString());
    // КодТов and АртикулТов fill cells of the row but are not marking codes, so the code list
    // stays empty.
    EXPECT_TRUE(doc.codes.isEmpty());
}

// Codes: КИЗ first, then НомУпак, then ИдентТрансУпак, each one line with its goods line's
// number, name and price; quotes as &quot;. A line without НомСтр adds to the row before.
TEST(EdoViewerReader, CodesOfALine)
{
    // The package number stands before the КИЗ elements in the markup, yet it must come after them
    // in the list: the order goes by kind of code, not by place. One code holds a raw quote, which
    // would break the quoted field if it were kept as it is.
    const QString lines =
        ViewerLine("НомСтр=\"1\" НаимТов=\"Кроссовки &quot;Бег&quot;\" КолТов=\"4\" ЦенаТов=\"100.5\"",
                   "<ДопСведТов><НомСредИдентТов><НомУпак>PKG0001</НомУпак></НомСредИдентТов>"
                   "<НомСредИдентТов><КИЗ>0104600000000011215ABC\"1</КИЗ><КИЗ>0104600000000011215ABC2</КИЗ>"
                   "<КИЗ>0104600000000011215ABC3</КИЗ></НомСредИдентТов></ДопСведТов>")
        + ViewerLine("НомСтр=\"10\" НаимТов=\"Куртка\" ЦенаТов=\"5\"",
                     "<ДопСведТов><НомСредИдентТов ИдентТрансУпак=\"046000000000000017\"/></ДопСведТов>")
        + ViewerLine("НаимТов=\"Куртка\"", "<КИЗ>K2</КИЗ>");
    const EdoViewDocument doc = ReadViewerDoc(ViewerDoc(QString(), lines));
    // The heading and two goods rows: the third element has no НомСтр and so gets no row of its
    // own.
    ASSERT_EQ(doc.goods.RowCount(), 3);
    // Three КИЗ and one package make four. The next row counts its transport package and the K2 of
    // the unnumbered line, which makes two.
    EXPECT_EQ(doc.goods.Cells(kViewCodes, 1), U("4"));
    EXPECT_EQ(doc.goods.Cells(kViewCodes, 2), U("2"));
    // The tail closes the quoted code and adds the empty field, name, price and line number. The
    // name keeps &quot; here, while the goods cell shows real quotes, because these fields are
    // themselves wrapped in quotes.
    const QString tail1 = U("\";;\"Кроссовки &quot;Бег&quot;\";\"   100,50\";1");
    const QString tail10 = U("\";;\"Куртка\";\"     5,00\";10");
    // K2 carries number 10 and price 5,00 although its own element has neither; both come from the
    // row it was added to.
    EXPECT_EQ(doc.codes,
              (QStringList{U("1;\"0104600000000011215ABC&quot;1") + tail1, U("1;\"0104600000000011215ABC2") + tail1,
                           U("1;\"0104600000000011215ABC3") + tail1, U("1;\"PKG0001") + tail1,
                           U("10;\"046000000000000017") + tail10, U("10;\"K2") + tail10}));
}

// The totals: amounts with VAT and codes of the goods rows, grouped as the locale writes.
TEST(EdoViewerReader, Totals)
{
    // Columns come first and rows second, both in the constructor and in SetCells. Row 0 holds the
    // headings, which must add nothing to the sums.
    StringTable goods(kViewColumnCount, 4);
    goods.SetCells(kViewAmount, 0, U("Сумма с НДС"));
    goods.SetCells(kViewCodes, 0, U("КИ"));
    goods.SetCells(kViewAmount, 1, U("1234567,50"));
    goods.SetCells(kViewCodes, 1, U("1000"));
    // Amounts are summed from the formatted cells, so the leading padding and the comma both have
    // to be understood.
    goods.SetCells(kViewAmount, 2, U("     0,25"));
    goods.SetCells(kViewCodes, 2, U("0"));
    // Text that is no number counts as zero in both columns, so this row leaves the totals at
    // 1234567,50 + 0,25 and 1000.
    goods.SetCells(kViewAmount, 3, U("x"));
    goods.SetCells(kViewCodes, 3, U("x"));
    const EdoViewTotals totals = SumEdoView(goods, kComma);
    EXPECT_DOUBLE_EQ(totals.amount, 1234567.75);
    EXPECT_EQ(totals.codes, 1000);
    EXPECT_TRUE(totals.anyCodes);
    const QString nbsp = QString(QChar(0xA0));
    // The locale is passed in, so the result does not depend on the machine. Russian grouping uses
    // the no-break space U+00A0; an ordinary space in the expected text would not match.
    EXPECT_EQ(EdoViewTotalsText(totals, QLocale(QLocale::Russian, QLocale::Russia)),
              U("Всего к оплате: 1") + nbsp + U("234") + nbsp + U("567,75      Кодов в документе: 1") + nbsp
                  + U("000"));

    // A table whose only goods row has the count "0" has no codes at all, so the flag must not be
    // set just because the cell is filled.
    StringTable none(kViewColumnCount, 2);
    none.SetCells(kViewCodes, 1, U("0"));
    EXPECT_FALSE(SumEdoView(none, kComma).anyCodes);
    EXPECT_FALSE(EdoViewRowHasCodes(QString()));
    EXPECT_FALSE(EdoViewRowHasCodes(U("0")));
    // The count "10" ends in a zero but is not zero, so the whole cell has to be judged, not one
    // character of it.
    EXPECT_TRUE(EdoViewRowHasCodes(U("10")));
}

// The test files read back: the document's number and date, its parties, lines and codes.
TEST(EdoViewerReader, TestFilesReadBack)
{
    // The lines field counts goods lines without the heading row, and codes is the total over the
    // whole document.
    struct Case {
        const char *file;
        const char *kind;
        const char *numberDate;
        const char *seller;
        const char *sellerInn;
        const char *buyerInn;
        int lines;
        int codes;
    };
    // The rows cover both kinds of document, a seller who is an entrepreneur and has no КПП, a
    // buyer with an INN alone, and a document with a goods line but no codes.
    const Case cases[] = {
        {"upd_501_schfdop.xml", "  Счет-фактура № ", "A-17 от 15.01.2024", "Иванов Иван Иванович", "500100732259",
         "7709876543/770901001", 2, 4},
        {"upd_503_00030.xml", "  Счет-фактура № ", "B-5 от 16.01.2024", "ООО \"Вега\"", "7701234567/770101001",
         "7709876543/770901001", 1, 3},
        {"golden/upd_501_dop_ip_turnover.xml", "  Товарная накладная № ", "A-17 от 15.01.2026", "Иванов Иван Иванович",
         "500100732259", "7709876543/770901001", 1, 2},
        {"golden/upd_503_dop_00030.xml", "  Товарная накладная № ", "A-17 от 15.01.2026", "ООО \"Вега\"",
         "7701234567/770101001", "7709876543/770901001", 1, 2},
        {"golden/upd_503_kiz_and_package.xml", "  Счет-фактура № ", "A-17 от 15.01.2026", "ООО \"Вега\"",
         "7701234567/770101001", "7709876543/770901001", 1, 3},
        {"golden/upd_503_package_two.xml", "  Счет-фактура № ", "A-17 от 15.01.2026", "ООО \"Вега\"",
         "7701234567/770101001", "7709876543/770901001", 2, 2},
        {"golden/upd_503_ozon_buyer.xml", "  Счет-фактура № ", "A-17 от 15.01.2026", "ООО \"Вега\"",
         "7701234567/770101001", "7704217370", 1, 2},
        {"golden/upd_503_vikupwb.xml", "  Счет-фактура № ", "A-17 от 15.01.2026", "ООО \"Вега\"",
         "7701234567/770101001", "7709876543/770901001", 1, 0},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = ReadAll(upd_fixtures::DataDir() + QLatin1String(c.file));
        // With no bytes the remaining checks would only repeat the same failure, so an empty read
        // stops the test under the file's name.
        ASSERT_FALSE(bytes.isEmpty()) << c.file;
        // The fault check runs apart from the reading, because the reader also accepts fragments
        // and would not show that a file is cut.
        EXPECT_FALSE(FindEdoViewFault(DecodeEdoDocument(bytes))) << c.file;
        const EdoViewDocument doc = ReadViewerDoc(DecodeEdoDocument(bytes));
        EXPECT_EQ(doc.kind, U(c.kind)) << c.file;
        EXPECT_EQ(doc.numberDate, U(c.numberDate)) << c.file;
        ASSERT_TRUE(doc.seller && doc.buyer) << c.file;
        EXPECT_EQ(doc.seller->name, U(c.seller)) << c.file;
        EXPECT_EQ(doc.seller->innKpp, U(c.sellerInn)) << c.file;
        EXPECT_EQ(doc.buyer->innKpp, U(c.buyerInn)) << c.file;
        EXPECT_EQ(doc.goods.RowCount() - 1, c.lines) << c.file;
        EXPECT_EQ(doc.codes.size(), c.codes) << c.file;
        const EdoViewTotals totals = SumEdoView(doc.goods, kComma);
        // The list of codes and the count cells in the goods rows are two separate results of one
        // reading. Checking both against the same number catches a code that was listed but not
        // counted in its row, or the reverse.
        EXPECT_EQ(totals.codes, c.codes) << c.file;
        EXPECT_EQ(totals.anyCodes, c.codes > 0) << c.file;
    }
}
