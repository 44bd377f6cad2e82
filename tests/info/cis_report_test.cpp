// The code-information report as the user reaches it: a row of the code table, the
// pop-up item "Проверить в ГИС МТ", the window with the report and the code's history.
#include "info/info_test.h"

#include "connection/core/suz_text.h"
#include "fake/json_reply_fake.h"
#include "widgets/busy.h"

#include <QLineEdit>

using namespace CisHistoryFake;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QString kDashes(87, QLatin1Char('-'));
const QString kInfoTitle = QStringLiteral("           ИНФОРМАЦИЯ О КОДЕ МАРКИРОВКИ");
const QString kHistoryTitle = QStringLiteral("           ИСТОРИЯ КОДА МАРКИРОВКИ");
const QString kNotFound = QStringLiteral("КОД МАРКИРОВКИ НЕ НАЙДЕН В СИСТЕМЕ ИЛИ СОДЕРЖИТ ОШИБКУ!");
const QString kNoHistory = QStringLiteral("ИСТОРИЯ КОДА МАРКИРОВКИ НЕ НАЙДЕНА В СИСТЕМЕ");
// Both labels are padded to 40 characters, the column where values start, so 47 characters of a
// value fit before a line is cut at 87.
const QString kDoc = QStringLiteral("                  Документ:             ");
const QString kDocId = QStringLiteral("                  ID документа:         ");

// Gives each text the same colour, so an expected report is put together from one call per run of
// equally coloured lines.
QList<ReportLine> ReportLines(const QColor &colour, const QStringList &texts)
{
    QList<ReportLine> lines;
    for (const QString &t : texts)
        lines << ReportLine{t, colour};
    return lines;
}

// Three black lines open the report in these tests, even when nothing is known about the code. The
// first line of information is therefore lines[3], and tests that index into the report rely on
// this count.
QList<ReportLine> Head(const QString &code)
{
    return ReportLines(kBlack, {kInfoTitle, QStringLiteral("         ") + code, QStringLiteral(" ")});
}

// The lines of the full information after the status line (FullCisInfo).
QStringList FullTail()
{
    // The tests edit this list by position and label: the extended status must stay first, since
    // one test removes it with removeFirst() and another inserts the withdrawal reason right
    // behind it. The group name comes from TovarGruppa itself, so only its place and the code in
    // brackets are fixed here.
    return {QStringLiteral("Расширенный статус КИ:                  (WAIT_SHIPMENT) Ожидает приемку"),
            QStringLiteral("Товарная группа:                        ") + TSUZ_Form::TovarGruppa(QStringLiteral("bio"))
                + QStringLiteral(" (bio)"),
            QStringLiteral("ТН ВЭД:                                 2106909200"),
            QStringLiteral("Тип упаковки:                           Единица товара (UNIT)"),
            QStringLiteral("Производитель товара:                   ООО \"Фабрика\""),
            QStringLiteral("ИНН производителя товара:               7701234567"),
            QStringLiteral("Cобственник товара:                     ООО \"Ромашка\""),
            QStringLiteral("ИНН собственника товара:                7707654321"),
            QStringLiteral("Текущий владелец товара (агент):        ООО \"Агент\""),
            QStringLiteral("ИНН агента:                             7709999999"),
            QStringLiteral("Экспортер:                              ТОО \"Экспорт\""),
            QStringLiteral("Дата эмиссии КИ:                        15.01.2024  08:30"),
            QStringLiteral("Тип эмиссии:                            Производство РФ (LOCAL)"),
            QStringLiteral("Дата производства:                      20.01.2024  00:00"),
            QStringLiteral("Дата нанесения:                         21.01.2024  09:05"),
            QStringLiteral("Дата ввода в оборот:                    01.02.2024  12:00"),
            QStringLiteral("Дата окончания срока годности:          31.01.2026  23:59"),
            QStringLiteral("Ветеринарно-сопроводительный документ:  ВСД-123")};
}

// The lines above the status for a code without a parent. A parent's line goes between the first
// two and turns what follows maroon, so the packaging test builds this part by hand.
QStringList FullHead(const QString &code)
{
    return {QStringLiteral("Код идентификации (cis):                ") + code,
            QStringLiteral("Код товара (GTIN):                      04601234567893"),
            QStringLiteral("Наименование товара:                    Витамин С, таблетки 500 мг"),
            QStringLiteral("Брэнд:                                  Здоровье")};
}

} // namespace

// Registers the replies a report is made of: the information, the history and one document per id,
// as the id is part of the path. A test sets them up first, then opens the report through CheckRow
// or ReportOfRow and compares the lines read from the window or the requests the fake received.
class CisReportTest : public InfoTest
{
protected:
    void AnswerInfo(const FakeService::Reply &reply) { fake.Answer(QStringLiteral("POST"), kInfoPath, reply); }
    void AnswerHistory(const FakeService::Reply &reply) { fake.Answer(QStringLiteral("POST"), kHistoryPath, reply); }
    void AnswerDoc(const QString &id, const QString &type)
    {
        fake.Answer(QStringLiteral("GET"), DocInfoPath(id), DocumentReply(type));
    }
};

// Follows one code through all three requests. The lines up to the brand are black, the INTRODUCED
// status turns the text green, and nothing after it changes the colour back, so the history is
// green too.
TEST_F(CisReportTest, CodeInCirculationIsGreenFromItsStatusLineOn)
{
    AnswerInfo(InfoReply(FullCisInfo(kCode)));
    AnswerHistory(HistoryReply(
        {{QStringLiteral("2024-02-01T12:00:00.000Z"), QStringLiteral("INTRODUCED"), QStringLiteral("doc-1")}}));
    AnswerDoc(QStringLiteral("doc-1"), QStringLiteral("LP_INTRODUCE_GOODS"));

    QString caption;
    bool panelShown = false;
    QString ean;
    QList<ReportLine> lines;
    // The callback only copies values out, which keeps the checks below independent of the window
    // still being open.
    ASSERT_TRUE(CheckRow(1, [&] {
        caption = InfoKM->windowTitle();
        panelShown = InfoKM->Panel2->isVisible();
        ean = InfoKM->edEanT->text();
        lines = Report();
    }));
    EXPECT_EQ(caption, QStringLiteral("Информация о коде маркировки в ГИС МТ"));
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(ean, kEan);

    QList<ReportLine> expected = Head(kCode) + ReportLines(kBlack, FullHead(kCode));
    expected << ReportLine{QStringLiteral("Статус товара/КИ:                       В ОБОРОТЕ (INTRODUCED)"), kGreen};
    expected += ReportLines(kGreen, FullTail());
    // The history follows in the colour the report ended with.
    expected += ReportLines(kGreen, {QString(), kDashes, kHistoryTitle,
                                     QStringLiteral("01.02.2024 12:00  Статус:               В ОБОРОТЕ"),
                                     kDoc + QStringLiteral("Ввод в оборот. Производство РФ"), kDocId + "doc-1"});
    EXPECT_EQ(lines, expected);
    for (const ReportLine &l : lines)
        EXPECT_EQ(l.size, 12) << l;

    // One code as a JSON array (the quote escaped), the history of the code as the
    // query escapes it, the document of the entry; all with the token.
    const QList<FakeService::Request> got = fake.Received();
    // Stops the test on a wrong count, because got[0] to got[2] are read next. The fixed indexes
    // also check the order: information, history, then the document whose id the history supplied.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].path, kInfoPath);
    EXPECT_EQ(got[0].body, QByteArray("[\"0104601234567893215Ab\\\"c%+efgh1\"]"));
    EXPECT_EQ(got[1].method, QStringLiteral("POST"));
    EXPECT_EQ(got[1].path, kHistoryPath);
    EXPECT_EQ(got[1].query, QStringLiteral("cis=") + EscapeQueryValue(kCode));
    EXPECT_EQ(got[2].method, QStringLiteral("GET"));
    EXPECT_EQ(got[2].path, DocInfoPath(QStringLiteral("doc-1")));
    EXPECT_EQ(got[2].query, QString());
    for (const FakeService::Request &r : got)
        EXPECT_EQ(r.headers.value("authorization"), QStringLiteral("Bearer tok-1"));
    EXPECT_TRUE(Messages().isEmpty());
}

// The entry marked as paid (ОПЛАЧЕН) is the first APPLIED one of the reply, dated 21.01; those of
// 25.01 and 05.01 read ПОЛУЧЕН. On the sorted list 05.01 comes first, so the mark cannot be
// decided after sorting.
TEST_F(CisReportTest, AppliedCodeHistoryMarksPaymentInReplyOrderThenSortsOldestFirst)
{
    Json info = FullCisInfo(kCode);
    info["status"] = "APPLIED";
    info["statusEx"] = "EMPTY";
    AnswerInfo(InfoReply(info));
    // An id of 60 characters: behind the 40-character label the line has 100, so it is cut after
    // 87 and the last 13 sevens go to the next line.
    const QString longId = QStringLiteral("b-") + QString(58, QLatin1Char('7'));
    AnswerHistory(HistoryReply({
        {QStringLiteral("2024-01-21T09:05:00Z"), QStringLiteral("APPLIED"), QStringLiteral("a-1")},
        {QStringLiteral("2024-01-10T10:00:00Z"), QStringLiteral("EMITTED"), QStringLiteral("e-1")},
        {QStringLiteral("2024-01-25T11:00:00Z"), QStringLiteral("APPLIED"), longId},
        {QStringLiteral("2024-01-05T07:00:00Z"), QStringLiteral("APPLIED"), QString()},
    }));
    AnswerDoc(QStringLiteral("a-1"), QStringLiteral("AGGREGATION_DOCUMENT"));
    AnswerDoc(longId, QStringLiteral("LP_INTRODUCE_GOODS"));
    // e-1 is not answered (404): its entry has no document line.

    const QList<ReportLine> lines = ReportOfRow(1);
    QList<ReportLine> expected = Head(kCode) + ReportLines(kBlack, FullHead(kCode));
    expected << ReportLine{QStringLiteral("Статус товара/КИ:                       НАНЕСЕН (APPLIED)"), kRed};
    QStringList tail = FullTail();
    tail.removeFirst(); // the extended status EMPTY is left out
    expected += ReportLines(kRed, tail);
    const QString longLine = kDocId + longId;
    // The entry of 05.01 has no document id and takes one line. e-1 has an id but no answer, so it
    // loses the document line and keeps the ID line.
    expected += ReportLines(kRed, {QString(), kDashes, kHistoryTitle,
                                   QStringLiteral("05.01.2024 07:00  Статус:               НАНЕСЕН (ПОЛУЧЕН)"),
                                   QStringLiteral("10.01.2024 10:00  Статус:               ЭМИТИРОВАН"), kDocId + "e-1",
                                   QStringLiteral("21.01.2024 09:05  Статус:               НАНЕСЕН (ОПЛАЧЕН)"),
                                   kDoc + QStringLiteral("Агрегация"), kDocId + "a-1",
                                   QStringLiteral("25.01.2024 11:00  Статус:               НАНЕСЕН (ПОЛУЧЕН)"),
                                   kDoc + QStringLiteral("Ввод в оборот. Производство РФ"), longLine.left(87),
                                   QString(40, QLatin1Char(' ')) + longLine.mid(87)});
    EXPECT_EQ(lines, expected);

    // The documents are asked for in reply order; the entry without one asks nothing.
    QStringList docs;
    for (const FakeService::Request &r : fake.Received())
        if (r.method == QLatin1String("GET"))
            docs << r.path;
    EXPECT_EQ(docs, QStringList(
                        {DocInfoPath(QStringLiteral("a-1")), DocInfoPath(QStringLiteral("e-1")), DocInfoPath(longId)}));
}

// Two of the dates cannot be read: 2024-03-01 has no time and 30 February does not exist. These
// entries show nothing before the status and keep their reply order, INTRODUCED before RETIRED,
// behind the dated entry, although that one came last in the reply.
TEST_F(CisReportTest, HistoryEntriesWithoutAReadableDateFollowTheDatedOnes)
{
    AnswerInfo(InfoReply(FullCisInfo(kCode)));
    AnswerHistory(HistoryReply({
        {QStringLiteral("2024-03-01"), QStringLiteral("INTRODUCED"), QString()},
        {QStringLiteral("2024-02-30T10:00:00Z"), QStringLiteral("RETIRED"), QString()},
        {QStringLiteral("2024-01-10T10:00:00Z"), QStringLiteral("EMITTED"), QString()},
    }));
    const QList<ReportLine> lines = ReportOfRow(1);
    QStringList history;
    // When the title is not found, indexOf gives -1 and i starts at 0, so the i > 0 test skips the
    // loop and the comparison below fails on an empty list.
    for (qsizetype i = lines.indexOf(ReportLine{kHistoryTitle, kGreen}) + 1; i > 0 && i < lines.size(); ++i)
        history << lines[i].text;
    EXPECT_EQ(history, QStringList({QStringLiteral("10.01.2024 10:00  Статус:               ЭМИТИРОВАН"),
                                    QStringLiteral("  Статус:               В ОБОРОТЕ"),
                                    QStringLiteral("  Статус:               ВЫБЫЛ")}));
}

// Covers the optional parts in one report. The colour changes on the way: black for the code,
// maroon from the parent's line on, red from the RETIRED status on, maroon again for permits and
// licences, and red for the missing history.
TEST_F(CisReportTest, PackagesWithdrawalChildrenPermitsAndLicences)
{
    // The name has 73 characters, 113 with its label: the first line takes 87 and the second the
    // other 26, twenty of the repeated letters and the closing word.
    const QString longName =
        QStringLiteral("Биологически активная добавка к пище ") + QString(30, QChar(0x0416)) + QStringLiteral(" конец");
    Json info = FullCisInfo(kCode);
    info["status"] = "RETIRED";
    info["withdrawReason"] = "RETAIL";
    info["parent"] = "0104601234567893ABCDEFGHI"; // 25 characters: an ATK
    info["productName"] = longName.toStdString();
    info["emissionDate"] = "2024-01-15";          // too short for a time: left out
    info["producedDate"] = "2024-01-20T10";       // likewise
    info["expirationDate"] = "2026-13-40T10:00Z"; // no date: left out
    info["markWithdraw"] = true;
    info["child"] = Json::array({"0104601234567893211", "0104601234567893212"});
    // Two date forms, ISO with a time and dd.mm.yyyy, must both come out as 06.05.2023. The
    // entries with an empty type show that wellNumber alone is enough for a line, while an entry
    // with neither gives none.
    info["certDoc"] = Json::array({
        Json{{"type", "CONFORMITY_CERTIFICATE"}, {"number", "РОСС RU.001"}, {"date", "2023-05-06T00:00:00Z"}},
        Json{{"type", "CONFORMITY_DECLARATION"}, {"number", "ЕАЭС N 7"}, {"date", "06.05.2023"}},
        Json{{"type", ""}, {"wellNumber", "12, 15"}},
        Json{{"type", ""}},
    });
    // A date without a time is enough here, unlike in emissionDate, as the licence line shows the
    // day only.
    info["licences"] = Json::array({Json{{"licenceNumber", "ЛН-42"}, {"licenceDate", "2022-02-03"}}});
    AnswerInfo(InfoReply(info));
    AnswerHistory(JsonReplyFake::Json(200, "{}"));

    const QList<ReportLine> lines = ReportOfRow(1);
    QList<ReportLine> expected = Head(kCode);
    expected << ReportLine{QStringLiteral("Код идентификации (cis):                ") + kCode, kBlack};
    expected +=
        ReportLines(kMaroon, {QStringLiteral("АГРЕГИРОВАН В УПАКОВКУ:                 ATK=0104601234567893ABCDEFGHI"),
                              QStringLiteral("Код товара (GTIN):                      04601234567893")});
    const QString nameLine = QStringLiteral("Наименование товара:                    ") + longName;
    expected += ReportLines(kMaroon, {nameLine.left(87), QString(40, QLatin1Char(' ')) + nameLine.mid(87),
                                      QStringLiteral("Брэнд:                                  Здоровье")});
    expected << ReportLine{QStringLiteral("Статус товара/КИ:                       ВЫБЫЛ (RETIRED)"), kRed};
    QStringList tail = FullTail();
    tail.insert(1, QStringLiteral("Причина выбытия:                        Розничная продажа"));
    // Takes out the three dates that were given unreadable values above; the report drops such a
    // line whole rather than show its label alone.
    tail.removeIf([](const QString &l) {
        return l.startsWith(QStringLiteral("Дата эмиссии")) || l.startsWith(QStringLiteral("Дата производства"))
               || l.startsWith(QStringLiteral("Дата окончания"));
    });
    expected += ReportLines(kRed, tail);
    expected += ReportLines(kRed, {QStringLiteral("ПРОДАН ПО ЧЕКУ НЕ ОТ ВЛАДЕЛЬЦА!         ДА"), QStringLiteral(" "),
                                   QStringLiteral("---------------------------------------- "),
                                   QStringLiteral("Дочерние коды в упаковке:                "),
                                   QString(40, QLatin1Char(' ')) + "0104601234567893211",
                                   QString(40, QLatin1Char(' ')) + "0104601234567893212"});
    expected +=
        ReportLines(kMaroon, {QStringLiteral("               СВЕДЕНИЯ О РАЗРЕШИТЕЛЬНОЙ ДОКУМЕНТАЦИИ   "),
                              QStringLiteral("Сертификат соответствия                 РОСС RU.001 от 06.05.2023"),
                              QStringLiteral("Декларация о соответствии               ЕАЭС N 7 от 06.05.2023"),
                              QStringLiteral("Номера скважин:                         12, 15"),
                              QStringLiteral("             СВЕДЕНИЯ О ЛИЦЕНЗИЯХ НА ПОЛЬЗОВАНИЕ НЕДРАМИ  "),
                              QStringLiteral("Лицензия на пользование недрами:        ЛН-42 от 03.02.2022")});
    expected += ReportLines(kMaroon, {QString(), kDashes, kHistoryTitle});
    expected += ReportLines(kRed, {kNoHistory, QStringLiteral(" ")});
    EXPECT_EQ(lines, expected);
}

// Twenty characters rather than 25, so the parent is shown without the ATK= prefix. Its line is
// lines[4] because three heading lines and the code's own line come before it.
TEST_F(CisReportTest, ParentOfAnotherLengthIsShownAsItIs)
{
    Json info = FullCisInfo(kCode);
    info["parent"] = "00046012345000000012";
    AnswerInfo(InfoReply(info));
    AnswerHistory(JsonReplyFake::Json(200, "{}"));
    const QList<ReportLine> lines = ReportOfRow(1);
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[4],
              (ReportLine{QStringLiteral("АГРЕГИРОВАН В УПАКОВКУ:                 00046012345000000012"), kMaroon}));
}

// However the reply fails to give a cisInfo object, the window still opens with the not-found
// line, and the history section follows. Even a status of 500 does so when its body has no JSON
// message; the 403 with a message in NoReplyAndRefusalsAreShownWithoutTheWindow keeps the window
// shut.
TEST_F(CisReportTest, RepliesWithoutInformationSayTheCodeWasNotFound)
{
    const struct {
        const char *what;
        FakeService::Reply info;
        QStringList before; // red lines before the not-found line
    } cases[] = {
        {"empty object", JsonReplyFake::Json(200, "{}"), {}},
        {"blank", JsonReplyFake::Json(200, " \r\n"), {}},
        {"empty array", JsonReplyFake::Json(200, "[]"), {}},
        {"not JSON", JsonReplyFake::Json(200, "<html>Bad gateway</html>"), {}},
        {"an error without a JSON message", JsonReplyFake::Json(500, "Internal error"), {}},
        {"no cisInfo",
         InfoReply(Json(), QStringLiteral("Код не найден"), QStringLiteral("404")),
         {QStringLiteral("ОШИБКА (404) Код не найден")}},
        {"cisInfo not an object", JsonReplyFake::Json(200, "[{\"cisInfo\":[1,2]}]"), {}},
    };
    for (const auto &c : cases) {
        fake.Clear();
        AnswerInfo(c.info);
        AnswerHistory(JsonReplyFake::Json(200, "{}"));
        const QList<ReportLine> lines = ReportOfRow(1);
        // An item without cisInfo can still carry an error code and message, which then stand
        // above the not-found line.
        QList<ReportLine> expected = Head(kCode) + ReportLines(kRed, c.before);
        expected += ReportLines(
            kRed, {kNotFound, QStringLiteral(" "), QString(), kDashes, kHistoryTitle, kNoHistory, QStringLiteral(" ")});
        EXPECT_EQ(lines, expected) << c.what;
    }
}

// An error and information in one item do not exclude each other. The error comes right behind the
// three heading lines, and the code's line, black in an ordinary report, is red after it.
TEST_F(CisReportTest, ErrorOfTheItemIsShownAboveItsInformation)
{
    AnswerInfo(InfoReply(FullCisInfo(kCode), QStringLiteral("Нет прав"), QStringLiteral("403")));
    const QList<ReportLine> lines = ReportOfRow(1);
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[3], (ReportLine{QStringLiteral("ОШИБКА (403) Нет прав"), kRed}));
    EXPECT_EQ(lines[4], (ReportLine{QStringLiteral("Код идентификации (cis):                ") + kCode, kRed}));
}

// A failed history request leaves neither heading nor message, so the report ends with the last
// line of FullTail(). A reply of {} differs: it gives the heading and the not-found note.
TEST_F(CisReportTest, HistoryIsLeftOutWhenItsRequestFails)
{
    AnswerInfo(InfoReply(FullCisInfo(kCode)));
    fake.Answer(QStringLiteral("POST"), kHistoryPath, JsonReplyFake::ErrorReply(500, QStringLiteral("Сбой")));
    const QList<ReportLine> lines = ReportOfRow(1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().text, QStringLiteral("Ветеринарно-сопроводительный документ:  ВСД-123"));
    EXPECT_TRUE(Messages().isEmpty());
}

// CheckRow is false when no window came up. A refusal shows the server's own text and an
// unreachable server a general one; after the refusal the history is not requested.
TEST_F(CisReportTest, NoReplyAndRefusalsAreShownWithoutTheWindow)
{
    fake.Answer(QStringLiteral("POST"), kInfoPath, JsonReplyFake::ErrorReply(403, QStringLiteral("Токен истёк")));
    EXPECT_FALSE(CheckRow(0));
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Ошибка: Токен истёк")}));
    EXPECT_TRUE(fake.Received(QStringLiteral("POST"), kHistoryPath).isEmpty());
    EXPECT_EQ(fake.Received()[0].body, QByteArray("[\"0104601234567893210000000000001\"]"));

    dialogs->Clear();
    // Written between two checks, so the second one must pick up the changed setting. The
    // hourglass has to be gone after this failure too.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    EXPECT_FALSE(CheckRow(0));
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")}));
    EXPECT_FALSE(HourglassShown());
}
