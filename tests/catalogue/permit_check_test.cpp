// The check of a permit document in the national system: the request, the outcome, the
// formatted reply, and the two pages' buttons with the permit-document window.
#include "app/windows.h"
#include "catalogue/core/permit_check.h"
#include "catalogue/info_rd.h"
#include "catalogue/modal_after_request.h"
#include "codes/codes_test.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "fake/json_reply_fake.h"
#include "fake/rd_list_fake.h"
#include "fake/test_ca.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "services/exchange_log.h"
#include "support/test_text.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

using Colour = nk::RdLine::Colour;

// Follows a permit check from the request body to the saved text. The plain functions are tested
// first, on replies that RdListFake renders and RdReplyText turns into a string; FormatRdReply
// makes a list of styled lines out of them, which RdTexts and RdLineOf take apart. The window
// tests then point the settings at a fake service, click the button on each page and compare what
// was sent, shown, told and logged. Their SetUp must have chosen a product group and set a token
// before a button is clicked.
QString RdReplyText(const QList<RdListFake::Document> &documents, const QStringList &errors = {})
{
    return QString::fromUtf8(RdListFake::Reply(documents, errors).body);
}

// Strips the styling so that the order and wording of lines can be compared in one go, empty lines
// included.
QStringList RdTexts(const QList<nk::RdLine> &lines)
{
    QStringList texts;
    for (const nk::RdLine &l : lines)
        texts << l.text;
    return texts;
}

// Finds the first line whose whole text matches, or nullptr. The pointer leads into the caller's
// list, so pass a named list that outlives its use, not a temporary, and check for null before
// reading it.
const nk::RdLine *RdLineOf(const QList<nk::RdLine> &lines, const QString &text)
{
    for (const nk::RdLine &l : lines)
        if (l.text == text)
            return &l;
    return nullptr;
}

TEST(PermitCheck, RequestBodyKindsAndOutcomes)
{
    // The number is trimmed of the spaces and the tab around it but keeps its inner space, and the
    // date goes out as year-month-day.
    EXPECT_EQ(
        nk::RdListBody(QStringLiteral("CONFORMITY_CERTIFICATE"), QStringLiteral("  РОСС RU.1 \t"), QDate(2023, 5, 17)),
        QStringLiteral("{\"documents\":[{\"type\":\"CONFORMITY_CERTIFICATE\",\"number\":\"РОСС RU.1\","
                       "\"dateFrom\":\"2023-05-17\"}]}")
            .toUtf8());
    // A quote in the number stays inside its string.
    EXPECT_TRUE(nk::RdListBody(QString(), QStringLiteral("N\"1"), QDate(2024, 1, 2)).contains("\"N\\\"1\""));

    // Codes match whole and by case: the lower-case spelling and the one with a trailing
    // underscore give an empty text, just as an empty code does.
    const std::pair<const char *, const char16_t *> kinds[] = {
        {"CONFORMITY_CERTIFICATE", u"СЕРТИФИКАТ СООТВЕТСТВИЯ"},
        {"CONFORMITY_DECLARATION", u"ДЕКЛАРАЦИЯ О СООТВЕТСТВИИ"},
        {"STATE_REGISTRATION_CERTIFICATE", u"СВИДЕТЕЛЬСТВО О ГОСУДАРСТВЕННОЙ РЕГИСТРАЦИИ"},
        {"conformity_certificate", u""},
        {"CONFORMITY_CERTIFICATE_", u""},
        {"", u""},
    };
    for (const auto &[code, text] : kinds)
        EXPECT_EQ(nk::RdTypeText(QString::fromLatin1(code)), QString::fromUtf16(text)) << code;

    struct Case {
        int status;
        const char *body;
        const char16_t *message;
    };
    // Only status 200 gives an empty message, which means that the check went through; even 201 is
    // reported as an error. Status 0 is no answer and has a text of its own, while the other
    // errors quote the reply's body as it came.
    const Case cases[] = {
        {0, "", u"Сервер честного знака не отвечает или отсутствует интернет"},
        {200, "{}", u""},
        {400, "{\"error\":\"bad\"}",
         u"Сервер честного знака вернул ошибку (400) {\"error\":\"bad\"}\r\nВозможно Вы ошиблись с видом документа или "
         u"номером"},
        {201, "x",
         u"Сервер честного знака вернул ошибку (201) x\r\nВозможно Вы ошиблись с видом документа или номером"},
    };
    for (const Case &c : cases) {
        WebReply reply;
        reply.status = c.status;
        reply.text = QString::fromLatin1(c.body);
        EXPECT_EQ(nk::RdCheckOutcomeOf(reply).message, QString::fromUtf16(c.message)) << c.status;
    }
}

// Two documents give two blocks, each with its centred heading; the status colours, the
// lines left out when empty and the attributes that carry over from the status line.
TEST(PermitCheck, DocumentsAreFormattedBlockByBlock)
{
    RdListFake::Document valid;
    valid.type = QStringLiteral("CONFORMITY_DECLARATION");
    valid.number = QStringLiteral("ЕАЭС N RU Д-1");
    valid.productType = QStringLiteral("Серийный выпуск");
    valid.status = QStringLiteral("Действует");
    valid.dateFrom = QStringLiteral("2023-05-17");
    valid.applicantProductType = QStringLiteral("ООО");
    valid.applicantProductName = QStringLiteral("Ромашка");
    // A null and an empty string side by side: with neither part filled, the whole manufacturer
    // line must be missing, label included.
    valid.manufacturerProductType = QString();
    valid.manufacturerProductName = QStringLiteral("");
    valid.productName = QStringLiteral("Платья женские");
    valid.article = QStringLiteral("арт. 15");
    RdListFake::Document other;
    // A type without a known text leaves its place empty, so the heading becomes "  77", with the
    // two separating spaces still in front.
    other.type = QStringLiteral("UNKNOWN");
    other.number = QStringLiteral("77");
    // No status text is given here, so the line is worded from the flag: ДЕЙСТВИТЕЛЬНО when
    // active.
    other.active = true;
    // The copy keeps active = true, yet its line must read "Прекращен" in red: a status text takes
    // precedence over the flag.
    RdListFake::Document stopped = other;
    stopped.status = QStringLiteral("Прекращен");

    const QList<nk::RdLine> lines = nk::FormatRdReply(RdReplyText({valid, other, stopped}));
    const QStringList texts = RdTexts(lines);
    // The first 15 lines span the whole first block and the second up to the line after its
    // status. The heading "  77" follows the article directly, with no empty line between the
    // blocks. The third block lies beyond this slice and is covered by the count of status lines
    // below.
    EXPECT_EQ(texts.mid(0, 15),
              QStringList({"", "ДЕКЛАРАЦИЯ О СООТВЕТСТВИИ  ЕАЭС N RU Д-1", "Серийный выпуск", "Статус:    Действует",
                           "", "Дата регистрации:        2023-05-17", "Заявитель:               ООО Ромашка", "",
                           "Платья женские", "", "арт. 15", "  77", "", "Статус:    ДЕЙСТВИТЕЛЬНО", ""}));
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Изготовитель:")));
    EXPECT_EQ(texts.filter(QStringLiteral("Статус:")).size(), 3);

    const nk::RdLine *heading = RdLineOf(lines, QStringLiteral("ДЕКЛАРАЦИЯ О СООТВЕТСТВИИ  ЕАЭС N RU Д-1"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->centred);
    EXPECT_EQ(heading->points, 16);
    EXPECT_TRUE(heading->bold);
    const nk::RdLine *status = RdLineOf(lines, QStringLiteral("Статус:    Действует"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, Colour::Green);
    EXPECT_EQ(status->points, 14);
    EXPECT_TRUE(status->centred);
    const nk::RdLine *date = RdLineOf(lines, QStringLiteral("Дата регистрации:        2023-05-17"));
    ASSERT_NE(date, nullptr);
    // Centring ends with the status line, while its colour and size of 14 points carry on into the
    // lines after it.
    EXPECT_FALSE(date->centred);
    EXPECT_EQ(date->colour, Colour::Green) << "the status line's colour stays";
    EXPECT_EQ(date->points, 14);
    ASSERT_NE(RdLineOf(lines, QStringLiteral("Статус:    ДЕЙСТВИТЕЛЬНО")), nullptr);
    EXPECT_EQ(RdLineOf(lines, QStringLiteral("Статус:    ДЕЙСТВИТЕЛЬНО"))->colour, Colour::Green);
    ASSERT_NE(RdLineOf(lines, QStringLiteral("Статус:    Прекращен")), nullptr);
    EXPECT_EQ(RdLineOf(lines, QStringLiteral("Статус:    Прекращен"))->colour, Colour::Red);

    // The reply above is already built and "stopped" is a separate copy, so the change affects
    // only the new reply, which now words the flag the other way.
    other.active = false;
    EXPECT_TRUE(
        RdTexts(nk::FormatRdReply(RdReplyText({other}))).contains(QStringLiteral("Статус:    НЕ ДЕЙСТВИТЕЛЬНО")));
}

// No documents: the errors in red, or the structure error; a reply that is no JSON object
// named by its status and the call.
TEST(PermitCheck, RepliesWithoutDocuments)
{
    struct Case {
        const char *what;
        QString reply;
        int status;
        QStringList red;
    };
    // The text names status 200 because every case passes that status. It applies to replies that
    // do not parse; a reply that is valid JSON but has neither documents nor errors gets the
    // structure error instead.
    const QString unreadable = QStringLiteral(
        "Не удалось прочитать ответ Честного знака (статус 200) на запрос POST /api/v4/true-api/rd/list");
    const Case cases[] = {
        {"errors",
         RdReplyText({}, {QStringLiteral("Документ не найден"), QStringLiteral("Второй")}),
         200,
         {"Документ не найден", "Второй"}},
        {"neither", RdReplyText({}), 200, {"Ошибка в структуре принятых данных"}},
        {"result not an object", QStringLiteral("{\"result\":[1]}"), 200, {"Ошибка в структуре принятых данных"}},
        {"html", QStringLiteral("<html><body>502 Bad Gateway</body></html>"), 200, {unreadable}},
        {"cut off", QStringLiteral("{\"result\":{\"documents\":[{\"type\":\"CONF"), 200, {unreadable}},
        {"empty", QString(), 200, {unreadable}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<nk::RdLine> lines = nk::FormatRdReply(c.reply, c.status);
        // One more line than the messages, as an empty black line always comes first in these
        // cases. The assertion also keeps the indexing below within the list.
        ASSERT_EQ(lines.size(), c.red.size() + 1);
        EXPECT_EQ(lines[0].text, QString());
        EXPECT_EQ(lines[0].colour, Colour::Black);
        for (int i = 0; i < c.red.size(); ++i) {
            EXPECT_EQ(lines[i + 1].text, c.red[i]);
            EXPECT_EQ(lines[i + 1].colour, Colour::Red);
        }
    }
}

// Fixture for the tests that click the real page buttons, with the service host replaced by a
// local fake.
class PermitCheckWindowTest : public CodesTest
{
protected:
    FakeService fake;

    void SetUp() override
    {
        CodesTest::SetUp();
        TIniFile ini(SettingsFileName());
        // Sends the requests to the fake's host. The test CA is added next to it so that the
        // fake's certificate is accepted.
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-rd");
        // The clothing caption's permit kinds: certificate and declaration.
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")));
        // setCurrentIndex does not emit activated, so the choice is announced by hand, as if the
        // user had made it.
        emit m->cbGrupp->activated(m->cbGrupp->currentIndex());
    }
    void TearDown() override
    {
        ProductGroup = QStringLiteral("bio");
        CodesTest::TearDown();
        // Clears the token from SetUp, so that tok-rd does not stay on for a later test.
        CurrentToken.clear();
    }

    // The controls that both pages have under different names. The pointers are borrowed from the
    // pages, and the name serves only to tell the passes apart in a failure message.
    struct PageInputs {
        const char *page;
        QComboBox *kind;
        QLineEdit *number;
        QDateTimeEdit *date;
        QToolButton *button;
    };
    // Tests loop over this list, so a page added here is put through the same checks without
    // further code.
    QList<PageInputs> Pages() const
    {
        return {{"introduction", m->tsIntroduse->cbSertSootv, m->tsIntroduse->edSertSootv,
                 m->tsIntroduse->DateSertSootv, m->tsIntroduse->sbRdInfo},
                {"correction", m->tsKorrekt->cbVidDocKorr, m->tsKorrekt->edNameDokKorr, m->tsKorrekt->dtpDateSertKorr,
                 m->tsKorrekt->sbSearchRD}};
    }
};

// Each page's button sends its kind, trimmed number and date; the window shows the
// formatted reply and saves it as a text file.
TEST_F(PermitCheckWindowTest, EachPageChecksItsDocumentAndShowsTheReply)
{
    RdListFake::Document d;
    d.type = QStringLiteral("CONFORMITY_CERTIFICATE");
    d.number = QStringLiteral("РОСС RU.1");
    d.status = QStringLiteral("Действует");
    d.productName = QStringLiteral("Куртки мужские");
    RdListFake::Answer(fake, RdListFake::Reply({d}));

    for (const PageInputs &p : Pages()) {
        SCOPED_TRACE(p.page);
        fake.Clear();
        // Given anew after Clear, which starts each page from nothing; the single request asserted
        // below is then this page's own.
        RdListFake::Answer(fake, RdListFake::Reply({d}));
        dialogs->Clear();
        p.kind->setCurrentIndex(p.kind->findText(QStringLiteral("Сертификат соответствия")));
        // findText returns -1 when the page does not offer this kind, and the combo box would then
        // be left without a choice.
        ASSERT_GE(p.kind->currentIndex(), 0);
        p.number->setText(QStringLiteral(" РОСС RU.1 "));
        p.date->setDate(QDate(2023, 5, 17));
        QString shown;
        // The first function starts the request, the second works on the window once it is up. The
        // pointer returned is only compared with null, since the window has been closed by then.
        TInfoRD *window = WithModalAfterRequest<TInfoRD>(
            [&] { p.button->click(); },
            [&](TInfoRD *info) {
                shown = info->reRd->toPlainText();
                const QString file = QDir(TempProgramHome::Path()).filePath(QStringLiteral("проверка"));
                // The file name is queued without an extension, and the saved file is looked for
                // with .txt added.
                dialogs->QueueFile(file);
                QTest::mouseClick(info->SpeedButton2, Qt::LeftButton);
                // The file is expected in code page 1251 with CRLF line ends and one more CRLF at
                // the end. replace changes "shown" itself, which does no harm to the later
                // searches because each looks for text within one line.
                EXPECT_EQ(FromCp1251(ReadAll(file + QStringLiteral(".txt"))),
                          shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
                QTest::mouseClick(info->SpeedButton3, Qt::LeftButton);
            });
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(shown.contains(QStringLiteral("СЕРТИФИКАТ СООТВЕТСТВИЯ  РОСС RU.1")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Куртки мужские")));
        const QList<FakeService::Request> asked = fake.Received(QStringLiteral("POST"), RdListFake::Path());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(QString::fromUtf8(asked[0].body),
                  QStringLiteral("{\"documents\":[{\"type\":\"CONFORMITY_CERTIFICATE\",\"number\":\"РОСС RU.1\","
                                 "\"dateFrom\":\"2023-05-17\"}]}"));
        EXPECT_EQ(asked[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-rd"));
        const QStringList asks = dialogs->Texts(QStringLiteral("ask"));
        ASSERT_EQ(asks.size(), 1);
        EXPECT_TRUE(asks[0].startsWith(QStringLiteral("Информация успешно записана в файл  ")));
        EXPECT_TRUE(asks[0].endsWith(QStringLiteral("проверка.txt")));
    }
}

// A blank number is refused at its field without a request; a refusal and a page of the
// server's are told in a message, not in the window.
TEST_F(PermitCheckWindowTest, BlankNumbersAndRefusals)
{
    for (const PageInputs &p : Pages()) {
        SCOPED_TRACE(p.page);
        fake.Clear();
        dialogs->Clear();
        // Spaces and a tab count as blank. The field is painted in the required colour and the
        // fake must have received nothing.
        p.number->setText(QStringLiteral("  \t "));
        p.button->click();
        EXPECT_EQ(Messages(), QStringList({"Вы не указали номер разрешительного документа для проверки"}));
        EXPECT_EQ(PaintedColor(p.number), kRequiredColor);
        EXPECT_TRUE(fake.Received().isEmpty());

        // Forgets the first refusal, so the list compared below holds only the message for the
        // 404.
        dialogs->Clear();
        fake.Answer(QStringLiteral("POST"), RdListFake::Path(), JsonReplyFake::Json(404, "{\"error\":\"no\"}"));
        p.number->setText(QStringLiteral("N-1"));
        // Clicked without the modal helper, because a refusal is told in a message that the test's
        // dialogs record.
        p.button->click();
        EXPECT_EQ(Messages(), QStringList({"Сервер честного знака вернул ошибку (404) {\"error\":\"no\"}\r\n"
                                           "Возможно Вы ошиблись с видом документа или номером"}));
    }
}

// While the national-system window's "Сохранять протокол обмена" is ticked the check and
// its reply go to the exchange log; unticked, nothing is written.
TEST_F(PermitCheckWindowTest, ExchangeLogFollowsItsSwitch)
{
    RdListFake::Answer(fake, JsonReplyFake::Json(500, "{\"error\":\"down\"}"));
    // A log left from before could already hold these texts and fail the pass with the switch off.
    QFile::remove(ExchangeLogFileName());
    m->tsIntroduse->edSertSootv->setText(QStringLiteral("N-7"));
    // Off comes first: the log is not removed between the passes, so lines written by the ticked
    // pass would still be there for the unticked one.
    for (bool on : {false, true}) {
        SUZ_Form->TabSheet2->cb1->setChecked(on);
        m->tsIntroduse->sbRdInfo->click();
        const QString log = FromCp1251(ReadAll(ExchangeLogFileName()));
        // The request and the reply are looked for separately, as both have to follow the switch.
        EXPECT_EQ(log.contains(QStringLiteral("Document: {\"documents\":[{")), on) << log.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("{\"error\":\"down\"}")), on);
    }
    // The loop ends with the switch on, so it is turned off again to keep later checks out of the
    // log.
    SUZ_Form->TabSheet2->cb1->setChecked(false);
}

} // namespace
