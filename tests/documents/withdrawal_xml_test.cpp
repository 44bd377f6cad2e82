/*
 * Writes withdrawal documents to real files and checks the XML that comes out. Each test fills a
 * WithdrawalParams through Page() and a code table, and Write() passes it to WriteWithdrawalFile()
 * and reads the file back. One test compares the bytes of a whole file; the others parse the
 * result and look at the names, order and texts of the elements. The reason decides which header
 * elements, document lines and cost appear, and for some reasons the writer returns a message and
 * leaves no file.
 */
#include "documents/core/withdrawal_xml.h"
#include "documents/withdrawal_golden.h"
#include "support/test_text.h"

#include "documents/core/documents_texts.h"
#include "support/parsed_xml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using documents::WithdrawalParams;
using namespace withdrawal_golden;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty directory.
// Calls of Write() inside one test share the path, and a later file takes the place of the earlier
// one.
class WithdrawalXml : public ::testing::Test
{
protected:
    // Must stay declared before path, whose initializer uses it; members are initialized in order
    // of declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Вывод из оборота.xml"));

    // The file written, or "<message>" when nothing was.
    QByteArray Write(const WithdrawalParams &params)
    {
        // An empty message means success. The angle brackets around a message let a test compare
        // it in the same way as file contents.
        const QString message = documents::WriteWithdrawalFile(path, params);
        if (!message.isEmpty())
            return "<" + message.toUtf8() + ">";
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
};

TEST_F(WithdrawalXml, RetailFileIsVersionEightWithCostAndDocumentPerProduct)
{
    // The file cannot hold a GS: the table's codes are cut at it.
    const StringTable table = WithdrawalCodeTable({QStringLiteral("010460043993125621JgXJ5.T"), U(kCode2)});
    WithdrawalParams p = Page(U("Розничная реализация"), table);
    // "Прочее" gives the type OTHER and brings in the custom name, where the ampersand of "Акт &
    // чек" has to be written as &amp;.
    p.cbVidDoc = U("Прочее");
    p.edNameDoc = U("Акт & чек");
    // The end of a product is the same for both codes, as number, date and kind come from the page
    // and not from the table. It includes the closing tag.
    const QByteArray product = "<primary_document_number>15</primary_document_number>\r\n"
                               "<primary_document_date>2026-03-14</primary_document_date>\r\n"
                               "<primary_document_type>OTHER</primary_document_type>\r\n"
                               "<primary_document_custom_name>Акт &amp; чек</primary_document_custom_name>\r\n"
                               "</product>\r\n";
    // Lines end in CR LF, the last one too. The codes stand in CDATA, so they are not escaped as
    // the custom name is. Without table prices both products get the page's one cost.
    const QByteArray expected = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                           "<withdrawal version=\"8\">\r\n"
                                           "<trade_participant_inn>7707083893</trade_participant_inn>\r\n"
                                           "<withdrawal_type>RETAIL</withdrawal_type>\r\n"
                                           "<withdrawal_date>2026-03-15</withdrawal_date>\r\n"
                                           "<products_list>\r\n"
                                           "<product>\r\n"
                                           "<cis><![CDATA[010460043993125621JgXJ5.T]]></cis>\r\n"
                                           "<cost>1250</cost>\r\n")
                                + product
                                + "<product>\r\n"
                                  "<cis><![CDATA[0104600439931256215Rr7qM]]></cis>\r\n"
                                  "<cost>1250</cost>\r\n"
                                + product
                                + "</products_list>\r\n"
                                  "</withdrawal>\r\n";
    // As text, so a failure shows the lines.
    EXPECT_EQ(Write(p).toStdString(), expected.toStdString());
}

TEST_F(WithdrawalXml, DistanceFileHoldsOnlyCodeAndCostAndKeepsAQuoteInTheCode)
{
    // The code has a quote in the middle; it must come back from the parser unchanged.
    const QString quoted = U("0104600439931256215R\"7qM");
    const StringTable table = WithdrawalCodeTable({quoted, U(kCode2)}, {QStringLiteral("3,5"), QStringLiteral("7")});
    WithdrawalParams p = Page(U("Дистанционная продажа"), table);
    // Takes the cost from the table's rows instead of the page's single price. The decimal comma
    // is understood and the result is multiplied by 100: "3,5" gives 350 and "7" gives 700.
    p.ckbTabPrice = true;
    p.cbPriceKol = 3;
    const ParsedXml parsed(Write(p));
    ASSERT_TRUE(parsed.result) << parsed.result.description();
    // name() and value() return char pointers, so EXPECT_EQ would compare addresses here.
    EXPECT_STREQ(parsed.Root().name(), "withdrawal");
    EXPECT_STREQ(parsed.Root().attribute("version").value(), "8");
    EXPECT_EQ(parsed.Texts("products_list", "product", "cis"), QStringList({quoted, U(kCode2)}));
    EXPECT_EQ(parsed.Texts("products_list", "product", "cost"), QStringList({"350", "700"}));
    for (const pugi::xml_node &product : parsed.Root().child("products_list").children("product")) {
        // The names are gathered in file order, so an extra element, such as a primary document
        // line, fails as surely as a wrong order.
        QStringList names;
        for (const pugi::xml_node &child : product.children())
            names << QString::fromLatin1(child.name());
        EXPECT_EQ(names, QStringList({"cis", "cost"}));
    }
}

TEST_F(WithdrawalXml, HeaderMembersOfTheBuyerContractAndDescription)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    // Buyer and description are filled in whatever the reason, so an element that is absent is
    // left out because of the reason and not for want of a value.
    const auto header = [&](const char *reason, const char *buyer) {
        WithdrawalParams p = Page(U(reason), table);
        p.cbVidDoc = U("Прочее");
        p.edNameDoc = U("Акт");
        p.edPokINN = QString::fromLatin1(buyer);
        p.eOpisan = U("Описание <списания>");
        const ParsedXml parsed(Write(p));
        // ASSERT_TRUE cannot be used here: it returns without a value, and this lambda returns a
        // list.
        EXPECT_TRUE(parsed.result) << reason;
        QStringList names;
        for (const pugi::xml_node &child : parsed.Root().children())
            names << QString::fromLatin1(child.name());
        return names;
    };
    const QStringList lead{"trade_participant_inn", "withdrawal_type", "withdrawal_date"};
    // An optional buyer gets an element only when the INN is filled in.
    EXPECT_EQ(header("Использование для собственных нужд", ""), lead + QStringList{"products_list"});
    EXPECT_EQ(header("Использование для собственных нужд", "500100732259"),
              lead + QStringList({"buyer_inn", "products_list"}));
    // The page offers an optional buyer for this reason too, but the file does not carry it.
    EXPECT_EQ(header("Использование для производственных целей", "500100732259"), lead + QStringList{"products_list"});
    // A required buyer has its element even when the INN is empty.
    EXPECT_EQ(header("Безвозмездная передача", ""), lead + QStringList({"buyer_inn", "products_list"}));
    EXPECT_EQ(header("Продажа по государственному контракту", ""),
              lead + QStringList({"state_contract_id", "products_list"}));
    EXPECT_EQ(header("Другое", ""), lead + QStringList({"withdrawal_type_other", "products_list"}));

    WithdrawalParams other = Page(U("Другое"), table);
    other.cbVidDoc = U("Прочее");
    // Markup characters, quotes and a character outside the basic plane, which takes two QChar
    // units and four UTF-8 bytes, must all survive writing and parsing.
    other.eOpisan = U("Описание <списания> & \"прочее\" 𝄞");
    const ParsedXml parsed(Write(other));
    EXPECT_EQ(TextOf(parsed.Root().child("withdrawal_type_other")), other.eOpisan);
}

TEST_F(WithdrawalXml, ReasonsWithoutAFileWriteNothing)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    for (const char *reason : {"Трансграничная продажа в страны ЕАЭС", "Фасовка"}) {
        const QByteArray written = Write(Page(U(reason), table));
        EXPECT_EQ(written, "<" + documents::XmlNotSupported(U(reason)).toUtf8() + ">");
        // Catches a writer that opens the file before it refuses and so leaves an empty one
        // behind.
        EXPECT_FALSE(QFile::exists(path));
    }
    // The loop compares the message with the function that makes it; only this literal fixes the
    // wording.
    EXPECT_EQ(documents::XmlNotSupported(U("Трансграничная продажа в страны ЕАЭС")),
              U("Документ \"Трансграничная продажа в страны ЕАЭС\" в xml формате не поддерживается ЧЗ"));
}

TEST_F(WithdrawalXml, ProductBlockLinesPerReason)
{
    const StringTable table = WithdrawalCodeTable({U(kCode2)});
    // Turns the first product into "name=text" pieces joined by blanks. A missing node in pugixml
    // has no children, so a file without products gives an empty text and a failed comparison, not
    // a crash.
    const auto lines = [&](const char *reason, const char *kind) {
        WithdrawalParams p = Page(U(reason), table);
        p.cbVidDoc = U(kind);
        const ParsedXml parsed(Write(p));
        QStringList names;
        for (const pugi::xml_node &child : parsed.Root().child("products_list").child("product").children())
            names << QString::fromLatin1(child.name()) + QLatin1Char('=') + TextOf(child);
        return names.join(QLatin1Char(' '));
    };
    // Both pieces end in a blank so that more can follow; where the code stands alone, trimmed()
    // takes it off.
    const QString doc = QStringLiteral("primary_document_number=15 primary_document_date=2026-03-14 ");
    const QString cis = QStringLiteral("cis=0104600439931256215Rr7qM ");
    EXPECT_EQ(lines("Экспорт за пределы стран ЕАЭС", "Таможенная декларация"),
              cis + doc + "primary_document_type=CUSTOMS_DECLARATION");
    EXPECT_EQ(lines("Конфискация", "Универсальный передаточный документ"), cis + doc + "primary_document_type=UTD");
    // With the kind "Прочее" the custom name is written even when it is empty.
    EXPECT_EQ(lines("Утрата", "Прочее"), cis + doc + "primary_document_type=OTHER primary_document_custom_name=");
    // The page shows document fields for this reason, yet the file has only the code. The same
    // holds for production use below, which also drops the price.
    EXPECT_EQ(lines("Истечение срока годности", "Прочее"), cis.trimmed());
    EXPECT_EQ(lines("Использование для производственных целей", "Электронный сертификат"), cis.trimmed());
    EXPECT_EQ(lines("Реализация через вендинговый аппарат", ""), cis + "cost=1250");
}

} // namespace
