/*
 * Checks that a reply nested too deeply counts as a reply without values, first in the JSON
 * helpers and then through the document sender. Nested() builds the bracket texts for both parts.
 * The second part starts the program against a fake service, lets it answer a sent document with
 * such a text, and reads from the recorded dialogs what the user would see.
 */
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/core/document_sender.h"
#include "connection/suz_form.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "services/exchange_log.h"
#include "services/json_reply.h"
#include "support/program_test.h"

using namespace TrueApiDocsFake;
using JsonReplyFake::Json;

namespace {

// Nested(2, "1") gives [[1]]; with no inner text the innermost array is empty.
QByteArray Nested(int depth, const QByteArray &inner = QByteArray())
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

} // namespace

TEST(JsonReply, NestingBeyondTheCapReadsAsAReplyWithoutValues)
{
    // The enclosing object is a level too: 1 + 511 arrays make 512 and are read, 1 + 512 make 513
    // and are not.
    const struct {
        QByteArray reply;
        bool read;
    } cases[] = {
        {"{\"error_message\":" + Nested(511, "1") + "}", true},
        {"{\"error_message\":" + Nested(512, "1") + "}", false},
        {Nested(100000), false},
        // Brackets inside strings, escaped quotes included, aren't nesting.
        {"{\"error_message\":\"" + QByteArray(2000, '[') + "\\\"" + QByteArray(2000, '{') + "\"}", true},
        {"not JSON", false},
    };
    for (const auto &c : cases) {
        const nlohmann::json json = ParseReply(QString::fromLatin1(c.reply));
        EXPECT_EQ(!json.is_discarded(), c.read) << c.reply.left(40).constData();
        if (c.read)
            EXPECT_FALSE(MemberText(json, "error_message").isEmpty());
        else
            EXPECT_TRUE(MemberText(json, "error_message").isEmpty());
    }
    // A reply some reader parsed on its own: its member is not written out.
    const nlohmann::json direct = nlohmann::json::parse("{\"globalErrors\":" + Nested(100000).toStdString() + "}");
    // The library parses such a depth without recursion, but its dump calls itself for each level
    // and could exhaust the stack, so MemberText needs a limit of its own beside the one in
    // ParseReply.
    EXPECT_TRUE(MemberText(direct, "globalErrors").isEmpty());
}

class DeepReplyTest : public ProgramTest
{
protected:
    FakeService fake;
    CertificateFolder store;

    void SetUp() override
    {
        ProgramTest::SetUp();
        const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        // The settings name the fake host and the certificate, so they must be written before
        // Start().
        WriteSettings(HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=") + thumbprint);
        Start();
        // Drops what start-up left in the fake; the token and the group are set afterwards for the
        // same reason.
        fake.Clear();
        CurrentToken = QStringLiteral("tok-1");
        ProductGroup = QStringLiteral("milk");
        ExchangeLogOn = false;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // The token is global and would otherwise pass into the next test.
        CurrentToken.clear();
    }
};

// About 200 KB of brackets from the service: the sender reports the refusal
// without an error text, or the result without a status, and the program goes on.
TEST_F(DeepReplyTest, ADeeplyNestedReplyIsAnUnreadableReply)
{
    const QString type = QStringLiteral("LP_INTRODUCE_GOODS");
    const QString typeName = TSUZ_Form::TypeDocument(type);
    const QByteArray deep = Nested(100000, "\"x\"");
    const QString create = QStringLiteral("/api/v3/true-api/lk/documents/create");

    fake.Answer(QStringLiteral("POST"), create, Json(400, "{\"error_message\":" + deep + "}"));
    Markirovka->Sender().Send(QStringLiteral("{}"), type, Markirovka->Thumbprint());
    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Ошибка создания документа ") + typeName
                                             + QStringLiteral(" (400) Описание:  \r\n")}));

    // Both are emptied, so the refusal above can't answer the second send or count among its
    // dialogs.
    fake.Clear();
    dialogs->Clear();
    fake.Answer(QStringLiteral("POST"), create, Created(QStringLiteral("doc-1")));
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/doc/doc-1/info"), Json(200, deep));
    Markirovka->Sender().Send(QStringLiteral("{}"), type, Markirovka->Thumbprint());
    // The first text belongs to the creation, the second to the status, which reads as for an
    // empty status code.
    ASSERT_EQ(dialogs->Texts().size(), 2);
    EXPECT_EQ(dialogs->Texts()[1], QStringLiteral("Статус обработки документа ") + TSUZ_Form::StatusDocument(QString())
                                       + QStringLiteral("\r\n"));
}
