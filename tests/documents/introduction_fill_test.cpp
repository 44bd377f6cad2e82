// The fill of the code table from the code information and the catalogue cards that the
// introduction page's check runs, against the fake True API and catalogue.
#include "codes/codes_test.h"
#include "documents/introduction_fill.h"
#include "documents/introduction_golden.h"
#include "documents/permit_grid_panel.h"
#include "fake/catalogue_fake.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"

#include <QLineEdit>
#include <QToolButton>

using namespace CatalogueFake;

namespace {

// Serves both as the text of INN_CZ and as the name of the settings section where a later test
// writes CountNK, so the two can't drift apart.
const QString kFillInn = QStringLiteral("7701234567");
using introduction_golden::kCodeA1;
using introduction_golden::kCodeA2;
using introduction_golden::kCodeB;
using introduction_golden::kCodeC;
using introduction_golden::kGtinA;
using introduction_golden::kGtinB;
using introduction_golden::kGtinC;
const QString kCardsBox = QStringLiteral("Ошибка получения реквизитов");

} // namespace

class IntroductionFill : public CodesTest
{
protected:
    // Declared before cis and lists because both are built on it: members are constructed in the
    // order of declaration and destroyed in reverse.
    FakeService fake;
    CisFake::CisService cis{fake};
    CardLists lists{fake};
    PermitGridPanel *panel = nullptr;
    QWidget *pDopVvod = nullptr;

    // The base's SetUp comes first, since the steps after it use the window m and the settings
    // file. The hosts of both services lead to the same fake, and the codes are entered last, when
    // their information is already registered.
    void SetUp() override
    {
        CodesTest::SetUp();
        TIniFile ini(SettingsFileName());
        for (const char *service : {"TrueApi", "Catalogue"})
            ini.WriteString(QStringLiteral("Hosts"), QString::fromLatin1(service), fake.Host());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
        CurrentToken = QStringLiteral("tok-1");
        TableMode = QStringLiteral("CZ");
        m->INN_CZ->setText(kFillInn);
        panel = new PermitGridPanel(m);
        pDopVvod = new QWidget(m);
        // Shown explicitly, so isVisibleTo(m) is true before the fill and a later false means that
        // the fill hid it.
        pDopVvod->show();
        // The code information: GTIN, package kind, TN VED and a document of its own.
        for (const QString &code : {kCodeA1, kCodeA2, kCodeB, kCodeC})
            cis.SetInfo(code, CisFake::Info(code, QStringLiteral("EMITTED"),
                                            introduction_golden::CardCodeFields(code, "3304990000")));
        // The two codes of GTIN A stand in rows 0 and 2 with the set's code between them, so a
        // permit has to reach rows that aren't neighbours.
        FillCodes({kCodeA1, kCodeB, kCodeA2, kCodeC});
    }
    // CurrentToken isn't a member of the fixture and would keep its value for the next test.
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
    }

    bool Fill(bool permits = true) { return FillIntroductionFromCards(*m, *panel, pDopVvod, permits); }
    // Row 0 of sgRd is left out, so entry 0 of the result belongs to grid row 1.
    QStringList RdColumn(int col) const { return panel->sgRd->Cols(col).mid(1); }
    // Columns 17, 18 and 19: the permit's kind, number and date. The titles are in a grid of their
    // own, so row 0 is the first code.
    QStringList Permit(int row) const { return Grid()->Rows(row).mid(17, 3); }
};

TEST_F(IntroductionFill, TnVedFromTheCodeInformationAndPermitsFromTheCards)
{
    // GTIN B gets no card on purpose: it is the set, and the fill must cope with a GTIN the
    // catalogue doesn't return.
    lists.SetCards(false, {CardOf(kGtinA, QStringLiteral("Крем"),
                                  {PermitAttr(kConformityCertificate, QStringLiteral("РОСС RU.1:::2023-04-05"))}),
                           CardOf(kGtinC, QStringLiteral("Мыло"),
                                  {PermitAttr(CatalogueFake::kRefusalLetter, QStringLiteral("ОП-7"))})});
    ASSERT_TRUE(Fill());
    EXPECT_EQ(Column(16), QStringList(4, QStringLiteral("3304990000")));
    // The GTINs come in ascending order, ending 7800, 7817, 7893, and not in the order A, B, C of
    // the code rows. The catalogue requests below have the same order.
    EXPECT_EQ(RdColumn(0), QStringList({kGtinB, kGtinC, kGtinA}));
    // The set needs no document; the refusal letter is a document.
    EXPECT_EQ(RdColumn(5),
              QStringList({QStringLiteral("РД не нужен"), QStringLiteral("РД указан"), QStringLiteral("РД указан")}));
    // The card's value is split at ":::" into number and date, and 2023-04-05 is turned into
    // 05.04.2023. The letter "ОП-7" has no such part, so its date cell stays empty.
    const QStringList certificate = {QStringLiteral("Сертификат соответствия"), QStringLiteral("РОСС RU.1"),
                                     QStringLiteral("05.04.2023")};
    EXPECT_EQ(Permit(0), certificate);
    EXPECT_EQ(Permit(2), certificate);
    EXPECT_EQ(Permit(1), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(Permit(3), QStringList({QStringLiteral("Отказное письмо"), QStringLiteral("ОП-7"), QString()}));
    EXPECT_EQ(Titles()->Rows(0).mid(17, 3),
              QStringList({QStringLiteral("Вид разрешительного документа"),
                           QStringLiteral("Номер разрешительного документа"), QStringLiteral("Дата РД")}));
    EXPECT_FALSE(panel->isVisibleTo(m));
    EXPECT_TRUE(pDopVvod->isVisibleTo(m));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    // One batch of the three GTINs, then the one without a card alone.
    EXPECT_EQ(lists.Requests(),
              (QList<QPair<bool, QStringList>>{{false, {kGtinB, kGtinC, kGtinA}}, {false, {kGtinB}}}));

    // Without the permits only the code information is taken, the catalogue isn't asked.
    ASSERT_TRUE(Fill(false));
    // Still the two requests of the first fill, because the fake keeps counting through the test.
    EXPECT_EQ(lists.Requests().size(), 2);
}

TEST_F(IntroductionFill, NoAtTheQuestionStopsTheFillAndShowsTheGrid)
{
    // With CountNK at 1 a request carries a single GTIN, so the refusal meets kGtinB alone and the
    // other two are still waiting when the question comes.
    TIniFile(SettingsFileName()).WriteString(kFillInn, QStringLiteral("CountNK"), QStringLiteral("1"));
    lists.Refuse(false, Refusal(404, {QStringLiteral("Карточка не найдена")}));
    lists.Refuse(true, Refusal(404, {QStringLiteral("Карточка не найдена")}));
    // Queued before the fill, as the question is asked and answered inside that call.
    dialogs->QueueAnswer(mrNo);
    EXPECT_FALSE(Fill());
    // The first GTIN asked as own and public cards, then "Нет": nothing more.
    const auto requests = lists.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], (QPair<bool, QStringList>{false, {kGtinB}}));
    EXPECT_EQ(requests[1], (QPair<bool, QStringList>{true, {kGtinB}}));
    ASSERT_EQ(dialogs->Log().size(), 2);
    EXPECT_EQ(dialogs->Log()[0].caption, kCardsBox);
    EXPECT_EQ(dialogs->Log()[0].text,
              QStringLiteral("ОШИБКА (404)!\r\nКарточка не найдена\r\n\r\nПродолжить заполнение?"));
    EXPECT_EQ(dialogs->Log()[1].text, QStringLiteral("Не во всех карточках присутствует разрешительная документация"));
    EXPECT_TRUE(panel->isVisibleTo(m));
    EXPECT_FALSE(pDopVvod->isVisibleTo(m));
    // The set is marked as needing no document even though its card was refused. The rows of GTIN
    // C and A stay empty because the fill stopped before them.
    EXPECT_EQ(RdColumn(5), QStringList({QStringLiteral("РД не нужен"), QString(), QString()}));
    EXPECT_EQ(Permit(0), QStringList({QString(), QString(), QString()}));

    // The panel's close button hides it and tells the page.
    int closed = 0;
    QObject::connect(panel, &PermitGridPanel::closed, [&] { ++closed; });
    panel->sbCloseTabGtin->click();
    EXPECT_FALSE(panel->isVisibleTo(m));
    EXPECT_EQ(closed, 1);
}

// A catalogue reply the program can't read leaves the code table and sgRd as they were.
TEST_F(IntroductionFill, UnreadableCardRepliesLeaveTableAndGridAlone)
{
    // A mark in the first row under the titles, which a rebuilt grid would lose.
    panel->sgRd->SetCells(0, 1, QStringLiteral("before"));
    // Three ways to be unreadable: no JSON at all, valid JSON without a result list, and JSON cut
    // off in the middle of a string.
    for (const QByteArray &body : {QByteArray("<html>Bad Gateway</html>"), QByteArray("{\"status\":\"ok\"}"),
                                   QByteArray("{\"result\":[{\"identified_by\":[{\"type\":\"gt")}) {
        dialogs->Clear();
        // The number of requests so far is the index of the next one, so the body meets the fill
        // below in each pass.
        lists.ReplyAt(int(lists.Requests().size()), JsonReplyFake::Json(200, body));
        // Takes the TN VED from the code information first. The snapshot then already holds it,
        // and a difference after the full fill could come only from the cards.
        ASSERT_TRUE(Fill(false));
        const QStringList table = TableRows();
        EXPECT_FALSE(Fill()) << body.toStdString();
        EXPECT_EQ(TableRows(), table) << body.toStdString();
        // The title row and the marked row: no rows were added for the three GTINs.
        EXPECT_EQ(panel->sgRd->RowCount(), 2);
        EXPECT_EQ(panel->sgRd->Cells(0, 1), QStringLiteral("before"));
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("ОШИБКА!\r\nОтвет национального каталога не удалось "
                                                               "прочитать. Разрешительные документы из карточек не "
                                                               "заполнены")});
        EXPECT_FALSE(panel->isVisibleTo(m));
    }
}
