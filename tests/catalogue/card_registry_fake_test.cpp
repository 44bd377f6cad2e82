// The medical-device register's fake as the program's request function reaches it: models of
// a number given, a number it doesn't know, the scripted refusal, a body that is no JSON and a
// host where nothing listens; and the number read back from the filter as it was encoded.
#include "fake/registry_fake.h"
#include "fake/test_ca.h"
#include "services/json_reply.h"
#include "services/web_request.h"
#include "support/program_test.h"

#include <gtest/gtest.h>

// The models name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

const QString kRegistryNumber = QStringLiteral("РЗН 2015/3359");

// The number encoded as the program sends it: blanks, dots, "%", "&", "=", "@", line breaks and
// every byte of a letter outside ASCII as "%" and two upper-case hex digits, "/" as it is.
QString RegistryEncoded(const QString &text)
{
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 || QByteArrayView("\n\r %&.=@").contains(char(b)))
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(char(b));
    }
    return out;
}

WebReply RegistryAsk(const QString &number)
{
    WebRequest r;
    r.service = Service::Registry;
    r.path = RegistryFake::DataPath();
    r.query = QStringLiteral("?userKey=k&identifier=%1&filters=Registration_number%7C%2%7CEXACT")
                  .arg(RegistryFake::DatasetIdentifier(), RegistryEncoded(number));
    r.log = WebRequest::Log::Never;
    return SendRequest(r);
}

class RegistryFakeTest : public ProgramTest
{
protected:
    FakeService fake;
    RegistryFake::Register registry{fake};

    void SetUp() override
    {
        ProgramTest::SetUp();
        PointRegistryAt(fake.Host());
    }
    static void PointRegistryAt(const QString &host)
    {
        WriteSettings(QStringLiteral("[Hosts]\nRegistry=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
    }
};

TEST_F(RegistryFakeTest, ModelsOfAGivenNumberElseNotFound)
{
    registry.SetModels(kRegistryNumber, {{.label = QStringLiteral("Маска \"трёхслойная\"")},
                                         {.label = QStringLiteral("Маска детская"), .dateEnd = "2030-01-01"}});
    const WebReply found = RegistryAsk(kRegistryNumber);
    ASSERT_EQ(found.status, 200);
    const nlohmann::json body = ParseJsonText(found.text.toStdString());
    EXPECT_EQ(body.at("total"), 2);
    ASSERT_EQ(body.at("list").size(), 2u);
    EXPECT_EQ(body.at("list")[0][0], (nlohmann::json{{"column", "Label"}, {"value", "Маска \"трёхслойная\""}}));
    EXPECT_EQ(body.at("list")[1].back(),
              (nlohmann::json{{"column", "Registration_date_end"}, {"value", "2030-01-01"}}));

    // A number that only begins as the given one is another number.
    const nlohmann::json other = ParseJsonText(RegistryAsk(kRegistryNumber.left(8)).text.toStdString());
    EXPECT_EQ(other.at("total"), 0);
    EXPECT_TRUE(other.at("list").empty());

    const QList<FakeService::Request> asked = registry.Requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(RegistryFake::FilteredNumber(asked[0]), kRegistryNumber);
    EXPECT_EQ(RegistryFake::RawQueryValue(asked[0], QStringLiteral("identifier")), RegistryFake::DatasetIdentifier());
    EXPECT_EQ(RegistryFake::RawQueryValue(asked[0], QStringLiteral("filters")),
              QStringLiteral("Registration_number%7C%D0%A0%D0%97%D0%9D%202015/3359%7CEXACT"));
}

TEST_F(RegistryFakeTest, NumbersWithCharactersSpecialToAQueryReadBack)
{
    for (const QString &number : {QStringLiteral("A&B=C"), QStringLiteral("50%.@"), QStringLiteral("a|b"),
                                  QStringLiteral("РЗН 2015/3359:::Маска"), QStringLiteral("line\nbreak")}) {
        registry.SetModels(number, {{.label = QStringLiteral("M")}});
        EXPECT_EQ(ParseJsonText(RegistryAsk(number).text.toStdString()).at("total"), 1) << number.toStdString();
        EXPECT_EQ(RegistryFake::FilteredNumber(registry.Requests().back()), number);
    }
}

TEST_F(RegistryFakeTest, ScriptedRepliesAndNoConnection)
{
    registry.SetModels(kRegistryNumber, {{.label = QStringLiteral("M")}});
    registry.ScriptOnce(RegistryFake::Refusal(403, QStringLiteral("Неверный ключ")));
    registry.ScriptOnce(RegistryFake::NotJson(502));
    const WebReply refused = RegistryAsk(kRegistryNumber);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(ParseJsonText(refused.text.toStdString()).at("resultText"), "Неверный ключ");
    const WebReply notJson = RegistryAsk(kRegistryNumber);
    EXPECT_EQ(notJson.status, 502);
    EXPECT_TRUE(ParseJsonText(notJson.text.toStdString()).is_discarded());
    // The queue used up, the models again; then a reply for every request.
    EXPECT_EQ(ParseJsonText(RegistryAsk(kRegistryNumber).text.toStdString()).at("total"), 1);
    registry.Script(RegistryFake::ModelsReply({}, 3));
    const nlohmann::json emptyList = ParseJsonText(RegistryAsk(kRegistryNumber).text.toStdString());
    EXPECT_EQ(emptyList.at("total"), 3);
    EXPECT_TRUE(emptyList.at("list").empty());

    PointRegistryAt(RegistryFake::NoConnectionHost());
    const WebReply none = RegistryAsk(kRegistryNumber);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.failure, WebFailure::NoConnection);
}

} // namespace
