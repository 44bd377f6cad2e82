// The acceptance event's body: which type codes take the dated body, both bodies byte for
// byte as the service expects them, and values that JSON must escape.
#include "edo/core/acceptance_body.h"

#include "platform/cp1251.h"
#include "support/test_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using AcceptanceJsonText = nlohmann::json;

// Complete parameters in which only the type code varies, so a difference between two bodies comes
// from the code. The participant's name has quotes because the body with author treats them
// specially.
edo::AcceptanceParams PlainAcceptance(const char *typeCode)
{
    edo::AcceptanceParams p;
    p.typeCode = U(typeCode);
    p.signerName = U("Пётр");
    p.signerSurname = U("Петров");
    p.signerPatronymic = U("Петрович");
    p.signerPost = U("Директор");
    p.participantName = U("ООО \"Ромашка\"");
    p.inn = U("7701234567");
    p.date = 1768554307;
    return p;
}

// The body with author, the pieces one after another.
QByteArray AuthorAcceptanceText(const char *name, const char *inn, const char *signerName, const char *surname,
                                const char *patronymic)
{
    // The arguments are pasted in as they are, so callers pass text that is already escaped. The
    // INN appears twice, after the participant's name and in the signer. The content code is the
    // number 1 here, while the dated body has it as the text "1".
    return QByteArray(
               "{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":1}},\"author\":{\"name\":\"")
           + name + ", ИНН " + inn + "\"}," + "\"signer\":{\"name\":\"" + signerName + "\",\"surname\":\"" + surname
           + "\",\"patronymic\":\"" + patronymic + "\"," + "\"inn\":\"" + inn
           + "\",\"details\":\"\",\"authority\":2,\"status\":4,\"grounds\":\"Должностные обязанности\"}}}";
}

AcceptanceJsonText ParsedAcceptance(const QByteArray &body)
{
    // parse() throws on malformed JSON, so a broken body fails the test that asked for it.
    return AcceptanceJsonText::parse(body.toStdString());
}

TEST(AcceptanceBody, TypeCodeChoosesTheBody)
{
    // Six codes take the dated body. The others are near misses: a prefix ("52"), a longer code
    // ("5240"), a blank on either side and a neighbour ("521") show that the whole text has to
    // match.
    const struct {
        const char *code;
        bool dated;
    } cases[] = {
        {"520", true},   {"522", true},   {"524", true},  {"820", true}, {"822", true},
        {"824", true},   {"502", false},  {"", false},    {"52", false}, {"5240", false},
        {" 524", false}, {"524 ", false}, {"521", false}, {"0", false},  {"FOO", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The predicate and the body are checked together, since they must agree: a body has
        // either the author or the date, not both and not neither.
        EXPECT_EQ(edo::IsDatedAcceptance(U(c.code)), c.dated);
        const AcceptanceJsonText body = ParsedAcceptance(edo::AcceptanceBody(PlainAcceptance(c.code)));
        EXPECT_EQ(body["content"].contains("author"), !c.dated);
        EXPECT_EQ(body["content"]["acceptance"].contains("date"), c.dated);
    }
}

TEST(AcceptanceBody, DatedBodyIsByteExact)
{
    // The date goes in as a bare number, without quotes. The signer has a position and way_confirm
    // but no INN.
    const QByteArray expected =
        QByteArray("{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":\"1\"},\"date\":")
        + "1768554307" + "}," + "\"signer\":{\"name\":\"" + "Пётр" + "\",\"surname\":\"" + "Петров"
        + "\",\"patronymic\":\"" + "Петрович" + "\",\"position\":\"" + "Директор" + "\",\"way_confirm\":\"1\"}}}";
    EXPECT_EQ(edo::AcceptanceBody(PlainAcceptance("524")), expected);
    // The participant has no place in it.
    edo::AcceptanceParams other = PlainAcceptance("824");
    // A different participant and another of the dated codes must give the very same bytes.
    other.participantName = U("ИП Иванов");
    other.inn = U("500100732259");
    EXPECT_EQ(edo::AcceptanceBody(other), expected);
}

TEST(AcceptanceBody, AuthorBodyIsByteExactWithItsQuotesAsEntities)
{
    // JSON would need only a backslash before these quotes; the service's body has them as &quot;
    // instead.
    const QByteArray expected =
        AuthorAcceptanceText("ООО &quot;Ромашка&quot;", "7701234567", "Пётр", "Петров", "Петрович");
    for (const char *code : {"502", "", "506"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(edo::AcceptanceBody(PlainAcceptance(code)), expected);
    }
    // No post in it, whatever the dialog holds.
    edo::AcceptanceParams withoutPost = PlainAcceptance("502");
    // The expected text is unchanged, so an empty post leaves no trace in the body with author.
    withoutPost.signerPost.clear();
    EXPECT_EQ(edo::AcceptanceBody(withoutPost), expected);
}

TEST(AcceptanceBody, EmptyFieldsStayEmptyTexts)
{
    // Nothing but the type code is set, so the date's default of 0 is checked too. With no name
    // and no INN the author's name is still ", ИНН ", because the separator does not depend on the
    // values.
    edo::AcceptanceParams p;
    p.typeCode = U("502");
    EXPECT_EQ(edo::AcceptanceBody(p), AuthorAcceptanceText("", "", "", "", ""));
    p.typeCode = U("520");
    EXPECT_EQ(edo::AcceptanceBody(p),
              QByteArray("{\"status\":4,\"content\":{\"acceptance\":{\"content_code\":{\"code\":\"1\"},\"date\":0},"
                         "\"signer\":{\"name\":\"\",\"surname\":\"\",\"patronymic\":\"\",\"position\":\"\","
                         "\"way_confirm\":\"1\"}}}"));
}

// Quotes, backslashes, a line break and "ё" come back from a JSON reader as they were
// typed; only the participant's quotes turn into entities.
TEST(AcceptanceBody, SpecialCharactersRoundTrip)
{
    edo::AcceptanceParams p;
    p.signerName = U("Пё\"тр\\");
    p.signerSurname = U("О'Нил \\\"ё\"");
    p.signerPatronymic = U("Сер\nгеевич\t");
    p.signerPost = U("Гл. \"бух\\галтер\"");
    p.participantName = U("ООО \"Ёлка\\Палка\"");
    p.inn = U("77\"01");
    // A negative value shows that the sign is kept and the number is still written without quotes.
    p.date = -5;
    for (const char *code : {"502", "520"}) {
        SCOPED_TRACE(code);
        p.typeCode = U(code);
        const QByteArray body = edo::AcceptanceBody(p);
        // The line break in the patronymic must be written as an escape; a raw one inside a string
        // is not valid JSON.
        EXPECT_FALSE(body.contains('\n'));
        // Declared outside the macro, which runs its statement in a block of its own.
        AcceptanceJsonText parsed;
        ASSERT_NO_THROW(parsed = ParsedAcceptance(body)) << body.toStdString();
        const AcceptanceJsonText &signer = parsed["content"]["signer"];
        EXPECT_EQ(U(signer["name"].get<std::string>().c_str()), p.signerName);
        EXPECT_EQ(U(signer["surname"].get<std::string>().c_str()), p.signerSurname);
        EXPECT_EQ(U(signer["patronymic"].get<std::string>().c_str()), p.signerPatronymic);
        if (edo::IsDatedAcceptance(p.typeCode)) {
            EXPECT_EQ(U(signer["position"].get<std::string>().c_str()), p.signerPost);
            EXPECT_EQ(parsed["content"]["acceptance"]["date"], -5);
        } else {
            // The signer's INN is escaped as ordinary JSON text, so its quote comes back as a
            // quote.
            EXPECT_EQ(U(signer["inn"].get<std::string>().c_str()), p.inn);
            // Entities replace the quotes of the participant's name only: its backslash and the
            // quote in the INN, though part of the same string, come back as typed.
            EXPECT_EQ(U(parsed["content"]["author"]["name"].get<std::string>().c_str()),
                      U("ООО &quot;Ёлка\\Палка&quot;, ИНН 77\"01"));
        }
    }
}

TEST(AcceptanceBody, EventXmlReadInItsOwnEncoding)
{
    // The letter Ё is one byte in windows-1251 and two in UTF-8, so reading the bytes in the wrong
    // encoding cannot give this text.
    const QString text = U("<Файл ИдФайл=\"ON_1\">Ёлка</Файл>");
    const struct {
        const char *name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"windows-1251", ToCp1251(U("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") + text),
         U("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") + text},
        {"single quotes, capitals", ToCp1251(U("<?xml version='1.0' encoding='WINDOWS-1251'?>") + text),
         U("<?xml version='1.0' encoding='WINDOWS-1251'?>") + text},
        {"utf-8", (U("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + text).toUtf8(),
         U("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + text},
        {"no declaration", text.toUtf8(), text},
        // A name in the body is not the declaration.
        {"windows-1251 in the body", (text + U("windows-1251")).toUtf8(), text + U("windows-1251")},
        {"empty", QByteArray(), QString()},
    };
    // The declaration stays in the result unchanged, even though the text is no longer in the
    // encoding it names. Its quotes may be single or double and the name in either case; without a
    // declaration the bytes are read as UTF-8.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edo::EventXmlText(c.bytes), c.expected);
    }
}

} // namespace
