// The order-station calls of the reports: the texts of statuses, reasons and receipt
// results, and sending, status, receipt and receipt document against the fake station.
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "orders/core/report_texts.h"
#include "orders/report_calls.h"
#include "report_test.h"

using JsonReplyFake::Json;
using SuzReportsFake::ReportId;

// The lookup is exact and case-sensitive: SUCCESS has its text, while success falls through to the
// unknown-status text, which quotes the code in brackets so that the user can report it. The empty
// code has a text of its own because ReportInfo returns an empty string when a status request is
// refused, and the follow-up then shows that text.
TEST(ReportTexts, StatusOfEveryCodeUnknownAndEmpty)
{
    const struct {
        const char *code;
        const char *text;
    } cases[] = {
        {"DRAFT", "Отчет получен СУЗ (Черновик)"},
        {"PENDING", "Отчет находится в ожидании"},
        {"READY_TO_SEND", "Отчет готов к отправке в РЭ"},
        {"IN_PROGRESS", "Отчет в обработке"},
        {"SUCCESS", "Отчет обработан успешно"},
        {"FAILED", "Отчет обработан с ошибкой"},
        {"PARTIALLY", "Отчет обработан частично"},
        {"REJECTED", "Отчет отклонен"},
        {"SENT", "Отчет отправлен"},
        {"PROCESSED", "Отчет обработан"},
        {"CHECK", "Выполняется проверка отчёта"},
        {"ACCEPTED", "Неизвестный статус (ACCEPTED)"},
        {"success", "Неизвестный статус (success)"},
        {"", "Ошибка в запросе"},
    };
    // The code is streamed into each failure because EXPECT_EQ does not stop the loop, and several
    // rows can fail in one run.
    for (const auto &c : cases)
        EXPECT_EQ(ReportStatus(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
}

// DropoutReason turns a position in the reason list into the station's code, so the order of the
// codes is the contract. Inserting one in the middle would make later positions send a different
// reason.
TEST(ReportTexts, DropoutReasonByListIndex)
{
    // Thirteen codes, so the valid positions are 0 to 12.
    const QStringList codes{"DEFECT",          "EXPIRY",       "QA_SAMPLES",    "PRODUCT_RECALL", "COMPLAINTS",
                            "PRODUCT_TESTING", "DEMO_SAMPLES", "OTHER",         "DAMAGE_LOSS",    "DESTRUCTION",
                            "LIQUIDATION",     "CONFISCATION", "OWN_USE_EXCISE"};
    for (int i = 0; i < codes.size(); ++i)
        EXPECT_EQ(DropoutReason(i), codes[i]) << i;
    // Position 11 is also written out by hand, because the dropout test of the follow-up picks it
    // in cbBrak and expects CONFISCATION in the body.
    EXPECT_EQ(DropoutReason(11), QStringLiteral("CONFISCATION"));
    // A Qt combo box reports -1 when nothing is chosen, so that value must give an empty code and
    // not read outside the list. 13 is the first position past the end.
    EXPECT_EQ(DropoutReason(-1), QString());
    EXPECT_EQ(DropoutReason(13), QString());
}

// KvitStatus works in two ways. Codes such as 0, 9, 34 and 132 have one text whatever the
// description says; codes 1, 2 and 41 cover several causes, and the description decides between
// them.
TEST(ReportTexts, ReceiptResultByCodeAndDescription)
{
    // Near misses stand beside the matches: a trailing blank, a small first letter or a cut-off
    // phrase gives an empty text, not a guess. Codes 5 and 10 give an empty text too, even when
    // the description is one that code 1 would recognise.
    const struct {
        int code;
        const char *description;
        const char *text;
    } cases[] = {
        {0, "whatever", "Обработка кода завершена успешно"},
        {1, "Code has already been utilised", "Код был нанесен ранее"},
        {1, "CIS has already been dropped_out", "Код был списан ранее"},
        {1, "Document processing was failed", "Обработка документов прервана"},
        {1, "Duplicate",
         "Указанный код является дубликатом. Причины:\r\n1. Запрошена эмиссия одного и того же кода\r\n2. В отчете о "
         "нанесении один код указан несколько раз\r\n3. Получено несколько одинаковых отчетов"},
        // Descriptions of codes 1 and 2 are compared whole.
        {1, "Duplicate ", ""},
        {1, "code has already been utilised", ""},
        {1, "", ""},
        {2, "There is no emission for code", "Отсутствует эмиссия кода"},
        {2, "Not exists KM",
         "Указанный код отсутствует в системе. Причины:\r\n1. Указана ТГ, которая не соответствует товарной группе "
         "кода маркировки\r\n2. Для кода отсутствует эмиссия\r\n3. Указан неверный формат кода"},
        {2, "Not exists", ""},
        {5, "Code has already been utilised", ""},
        {10, "", ""},
        {9, "", "УОТ не является владельцем КМ"},
        {34, "x", "В отчете указан неверная дата производства"},
        {41, "Report not valid tag PATY", "В отчете указан неверный (не валидный) тип платности биллинга"},
        {41, "Report not valid tag PATY!", ""},
        // Code 41's second text: the words anywhere in the description.
        {41, "Tariff X is not supported by product group lp",
         "В отчете о нанесении указан тип тарифа, не поддерживаемый для данной ТГ"},
        {41, "is not supported", ""},
        {132, "", "В отчете указано неверное описание условий хранения товара"},
    };
    // Code and description are both printed on failure, since the code alone repeats across rows.
    for (const auto &c : cases)
        EXPECT_EQ(KvitStatus(c.code, QString::fromUtf8(c.description)), QString::fromUtf8(c.text))
            << c.code << " " << c.description;
}

// Adds nothing to ReportTest; it only gives the tests of the single calls a suite name of their
// own, so they can be filtered apart from the follow-up tests.
class ReportCallsTest : public ReportTest
{
};

// A report goes as the UTF-8 bytes of its body, signed, with the client token; the
// station's id comes back. The dropout goes to its own path.
TEST_F(ReportCallsTest, ReportsArePostedSignedAndGiveTheStationsId)
{
    const QString body = QStringLiteral("{\"productGroup\":\"bio\",\"sntins\":[\"010460\\u001d93ab\"],\"x\":\"Ёж\"}");
    // Different ids for the two kinds of report, so that an answer taken from the wrong path would
    // show.
    station->SetUtilisation(SuzReportsFake::Accepted(ReportId(7)));
    station->SetDropout(SuzReportsFake::Accepted(ReportId(8)));
    EXPECT_EQ(NewReportApplication(*f, body), ReportId(7));
    EXPECT_EQ(KillReportApplication(*f, body), ReportId(8));
    EXPECT_TRUE(Shown(QStringLiteral("message")).isEmpty());

    // The station lists both kinds of report in the order they came, hence utilisation first and
    // dropout second.
    const auto sent = station->ReportsSent();
    // An assertion that stops the test, because the entries are indexed next.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].path, SuzReportsFake::Station::UtilisationPath());
    EXPECT_EQ(sent[1].path, SuzReportsFake::Station::DropoutPath());
    for (const auto &s : sent) {
        EXPECT_EQ(s.body, body.toUtf8());
        EXPECT_EQ(s.clientToken, SuzFake::kClientToken);
        // The signature is checked against the very bytes posted. Signing the text before its
        // conversion to UTF-8, or changing the body after signing, would break it.
        const TrueApiDocsFake::CmsCheck check = TrueApiDocsFake::VerifyCms(s.signature, body.toUtf8());
        EXPECT_TRUE(check.ok);
        // Detached means that the signature does not carry the signed content, so the station
        // needs the body itself to verify it.
        EXPECT_TRUE(check.detached);
    }
    // Read from the underlying fake service, which keeps the query string of the request.
    const auto posts = fake.Received(QStringLiteral("POST"), SuzReportsFake::Station::UtilisationPath());
    ASSERT_EQ(posts.size(), 1);
    // The whole query is compared, so an added parameter fails here as well.
    EXPECT_EQ(posts[0].query, QStringLiteral("omsId=") + SuzFake::kOmsId);
}

// Both senders share one message form: a heading with the kind of report and the HTTP status, then
// what could be read from the reply. The returned id is empty in each case, which is how a caller
// learns that nothing was registered by the station.
TEST_F(ReportCallsTest, ARefusedReportNamesEveryErrorAndGivesNoId)
{
    // Two global errors and one field error, to fix the order in the message: global errors first,
    // then field errors, each closed by its own line break.
    const QByteArray errors =
        R"({"globalErrors":[{"error":"Неверный ИНН"},{"error":"Нет прав"}],"fieldErrors":[{"fieldError":"sntins пуст"}]})";
    // The rows differ in what the reply offers. The first has error lists, the second is not JSON
    // and leaves the heading alone, and the third is a 200 without a report id, whose raw body is
    // shown with no line break after it.
    const struct {
        bool dropout;
        FakeService::Reply reply;
        QString message;
    } cases[] = {
        {false, Json(400, errors),
         QStringLiteral("Ошибка создания отчета о нанесении (400):\r\nНеверный ИНН\r\nНет прав\r\nsntins пуст\r\n")},
        {true, Json(500, "Internal Server Error"), QStringLiteral("Ошибка создания отчета о отбраковке (500):\r\n")},
        // Taken without an id: said, not passed over.
        {false, Json(200, R"({"omsId":"oms-7"})"),
         QStringLiteral("Ошибка создания отчета о нанесении (200):\r\n{\"omsId\":\"oms-7\"}")},
    };
    for (const auto &c : cases) {
        // The log collects across calls, so without clearing it the second row would also see the
        // first row's message.
        dialogs->Clear();
        (c.dropout ? station->SetDropout(c.reply) : station->SetUtilisation(c.reply));
        // The body can be an empty object, as the fake's reply is set in advance for each row.
        const QString id = c.dropout ? KillReportApplication(*f, QStringLiteral("{}"))
                                     : NewReportApplication(*f, QStringLiteral("{}"));
        EXPECT_EQ(id, QString());
        // Comparing with a one-element list also proves that the refusal is announced once.
        EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{c.message});
    }
}

// ReportInfo returns the raw status code, while the user sees its text from ReportStatus followed
// by the station's reason. Callers can therefore branch on the code without parsing a message.
TEST_F(ReportCallsTest, StatusWithReasonAndRefusals)
{
    const QString id = ReportId(3);
    // SetInfo takes a list of replies; one is enough for the single request made here.
    station->SetInfo(id, {SuzReportsFake::Info(id, QStringLiteral("REJECTED"), QStringLiteral("Коды не найдены"))});
    EXPECT_EQ(ReportInfo(*f, id), QStringLiteral("REJECTED"));
    EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{QStringLiteral("Отчет отклонен\r\nКоды не найдены")});
    EXPECT_EQ(station->InfoAsked(), QStringList{id});
    const auto got = fake.Received(QStringLiteral("GET"), SuzReportsFake::Station::InfoPath());
    ASSERT_EQ(got.size(), 1);
    // The order of the parameters is fixed too: the report id first, then omsId.
    EXPECT_EQ(got[0].query, QStringLiteral("reportId=") + id + QStringLiteral("&omsId=") + SuzFake::kOmsId);

    // An empty error list is treated like a missing one: both end in the advice to try later. Once
    // there is an error to name, its text replaces that advice.
    const struct {
        FakeService::Reply reply;
        QString message;
    } refusals[] = {
        {Json(500, "{}"), QStringLiteral("Ошибка при проверке статуса отчета (500). Попробуйте позже")},
        {Json(500, R"({"globalErrors":[]})"),
         QStringLiteral("Ошибка при проверке статуса отчета (500). Попробуйте позже")},
        {SuzFake::GlobalError(404, QStringLiteral("Отчет не найден")),
         QStringLiteral("Ошибка при проверке статуса отчета (404)\r\nОтчет не найден\r\n")},
    };
    for (const auto &c : refusals) {
        dialogs->Clear();
        station->SetInfo(id, {c.reply});
        // The empty status is the sign of a failed request that the follow-up relies on.
        EXPECT_EQ(ReportInfo(*f, id), QString());
        EXPECT_EQ(Shown(QStringLiteral("message")), QStringList{c.message});
    }

    // A status without a reason says nothing.
    dialogs->Clear();
    station->SetStatuses(id, {QStringLiteral("CHECK")});
    EXPECT_EQ(ReportInfo(*f, id), QStringLiteral("CHECK"));
    // The entire log is checked, so no dialog of another kind may appear either.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// GetReceipts answers through its two reference arguments and walks the results in order. The text
// is taken from each result read, so the last one stands, whereas the document id changes only
// when a result brings one.
TEST_F(ReportCallsTest, ReceiptGivesTheLastResultAndTheLastProcessedDocument)
{
    const QString id = ReportId(4);
    using R = SuzReportsFake::Result;
    // In "last wins" the codes are 0, 9 and 3 with documents d-1, d-2 and none: the text comes
    // from code 3, the id stays d-2. In "bad code" d-4 has been read before x1 stops the parsing,
    // so the id is kept and only the text turns into the error.
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString docId;
        QString result;
    } cases[] = {
        {"one",
         SuzReportsFake::Receipt({R{1, QStringLiteral("Code has already been utilised"), QStringLiteral("d-1")}}),
         QStringLiteral("d-1"), QStringLiteral("Код был нанесен ранее")},
        {"code 5", SuzReportsFake::Receipt({R{5, QStringLiteral("Code has already been utilised"), QString()}}),
         QStringLiteral("caller"), QString()},
        {"last wins",
         SuzReportsFake::Receipt({R{0, QString(), QStringLiteral("d-1")}, R{9, QString(), QStringLiteral("d-2")},
                                  R{3, QString(), QString(), true}}),
         QStringLiteral("d-2"), QStringLiteral("Указаны неверные (не валидные) данные для отчета")},
        {"code as text", SuzReportsFake::Receipt({R{12, QString(), QStringLiteral("d-3"), true}}),
         QStringLiteral("d-3"), QStringLiteral("Отсутствует карточка товара (GTIN) в НК")},
        // A code that is no number: what was read before it stays.
        {"bad code",
         Json(
             200,
             R"({"results":[{"code":0,"operations":[{"operationType":"RNMS_GIS_PROCESSED","docId":"d-4"}]},{"code":"x1"}]})"),
         QStringLiteral("d-4"), QStringLiteral("Ошибка обработки ответа")},
        {"no results", Json(200, R"({"omsId":"oms-7"})"), QStringLiteral("caller"),
         QStringLiteral("Ошибка обработки ответа")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        station->SetReceipt(id, c.reply);
        // Marker values tell an argument left alone from one that was cleared: code 5 empties the
        // result but leaves "caller" in place.
        QString docId = QStringLiteral("caller");
        QString result = QStringLiteral("earlier");
        GetReceipts(*f, id, docId, result);
        EXPECT_EQ(docId, c.docId);
        EXPECT_EQ(result, c.result);
        // A reply that cannot be parsed is reported through the result text alone, without a
        // dialog.
        EXPECT_TRUE(dialogs->Log().isEmpty());
    }

    // A refusal: the errors, two blanks and the field errors as JSON text.
    dialogs->Clear();
    station->SetReceipt(
        id, Json(400, R"({"globalErrors":[{"error":"Нет квитанции"}],"fieldErrors":[{"fieldError":"resultDocId"}]})"));
    QString docId = QStringLiteral("caller");
    QString result = QStringLiteral("earlier");
    GetReceipts(*f, id, docId, result);
    // On a refusal the document id is left alone but the result is cleared, so an earlier text
    // cannot pass for this report's.
    EXPECT_EQ(docId, QStringLiteral("caller"));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Ошибка получения квитанции отчета о нанесении (400):\r\nНет "
                                         "квитанции\r\n  [{\"fieldError\":\"resultDocId\"}]")});
}

// GetDocument does not interpret the reply; the text goes back whole, and an empty string means
// failure.
TEST_F(ReportCallsTest, DocumentIsTheWholeReplyOrNothing)
{
    const QString id = ReportId(5);
    // The reply is kept in a variable so that its body can be compared byte for byte with what
    // comes back.
    const FakeService::Reply document =
        SuzReportsFake::Document({{Code(1), QStringLiteral("Обработка кода завершена успешно")}});
    station->SetDocument(id, QStringLiteral("d-1"), document);
    EXPECT_EQ(GetDocument(*f, id, QStringLiteral("d-1")).toUtf8(), document.body);
    EXPECT_EQ(station->DocumentsAsked(), QStringList{id + QStringLiteral("/d-1")});
    EXPECT_TRUE(dialogs->Log().isEmpty());

    // No document d-2 was set, so the fake answers 404 with its own error text, which reaches the
    // user in the same form as the other refusals.
    EXPECT_EQ(GetDocument(*f, id, QStringLiteral("d-2")), QString());
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Ошибка получения документа квитанции (404):\r\nОтчет не найден\r\n")});
}
