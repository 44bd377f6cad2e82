// The participant's GTIN list: its file names, its row texts and the request flow of the
// national-system window against the fake True API.
#include "app/markirovka.h"
#include "connection/gtin_list.h"
#include "connection/signed_in_test.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "fake/gtin_list_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "orders/order_station_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_test.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest/QTest>

using GtinCard = GtinListFake::Card;
using GtinCatalogue = GtinListFake::Catalogue;
using TrueApiDocsFake::CertificateFolder;
using TrueApiDocsFake::HostSettings;

namespace {

// The INN has a valid check digit, which the window demands before it sends a request. kListFile
// repeats both this INN and the group "bio", so the two constants must change together.
const QString kGtinListInn = QStringLiteral("7707083893");
const QString kListFile = QStringLiteral("Gtin_bio_7707083893.txt");

QString QueryOf(const FakeService::Request &r)
{
    return r.query;
}

} // namespace

TEST(GtinListNames, GroupTagAndFolder)
{
    struct Case {
        const char16_t *caption;
        const char *group;
        const char *tag;
    };
    // The caption can refine the tag inside one group: two of the "lp" captions get a tag of their
    // own, while the third "lp" caption and "shoes" give back the group unchanged.
    for (const Case &c :
         {Case{u"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "lp", "lp3v"}, Case{u"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "lp", "lp4v"},
          Case{u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "lp", "lp"}, Case{u"ОБУВНЫЕ ТОВАРЫ", "shoes", "shoes"}})
        EXPECT_EQ(GtinGroupTag(QString::fromUtf16(c.caption), QString::fromLatin1(c.group)),
                  QString::fromLatin1(c.tag));

    EXPECT_EQ(
        GtinFileName(QStringLiteral("ОБУВНЫЕ ТОВАРЫ"), QStringLiteral("shoes"), kGtinListInn, QStringLiteral(".ini")),
        ProgramFile(QStringLiteral("Gtin_shoes_7707083893.ini")));
    // An INN or tag with folder parts still names a file right in the program's folder.
    for (const auto &[group, inn] : {std::pair{"../..", "1"}, std::pair{"bio", "../../etc/x"},
                                     std::pair{"bio", "..\\..\\x"}, std::pair{"a/b", "c:d"}}) {
        const QFileInfo file(
            GtinFileName(QString(), QString::fromLatin1(group), QString::fromLatin1(inn), QStringLiteral(".txt")));
        // Compares the folder with that of a plain name. A slash left in from the group or the INN
        // would start a new folder part and make the two differ.
        EXPECT_EQ(file.absolutePath(), QFileInfo(ProgramFile(QStringLiteral("x"))).absolutePath()) << inn;
        EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("Gtin_"))) << file.fileName().toStdString();
    }
}

// Fields with blanks, ";", quotes or control characters travel in quotes and come back
// whole; an unquoted field is never split at a blank.
TEST(GtinListText, DelimitedRowsComeBackWhole)
{
    // The GS literal is cut in two because a \x escape takes every hex digit that follows, and
    // "93AbC1" consists of nothing else. The last two rows check that one empty field and two
    // empty fields stay distinct after the round trip.
    const QList<QStringList> rows = {
        {"1", "0104600000000015",
         "\x1d"
         "93AbC1",
         "", "x"},
        {"a;b", "Платье \"Весна\"", "с пробелом", "\"", ";"},
        {""},
        {"", ""},
    };
    for (const QStringList &row : rows)
        EXPECT_EQ(SplitDelimitedRow(DelimitedRow(row)), row) << DelimitedRow(row).toStdString();
    // Only the plain "1" goes bare. The blank and the control character each bring quotes, and a
    // quote inside a field is doubled as well, so q" becomes "q""".
    EXPECT_EQ(DelimitedRow({"1", "a b", "q\"", "\x1d"}), QStringLiteral("1;\"a b\";\"q\"\"\";\"\x1d\""));
    // The closing ";" opens one more field, so this text has four fields, the last of them empty.
    EXPECT_EQ(SplitDelimitedRow(QStringLiteral("1;два слова;\"x;y\";")), QStringList({"1", "два слова", "x;y", ""}));
}

TEST(GtinListText, RowsOfTheFallBackLayout)
{
    QList<GtinCard> cards = GtinListFake::Cards(4);
    cards[0].goodStatus = QStringLiteral("archived");
    cards[1].name = QStringLiteral("Сок \"Яблоко\"");
    cards[1].isSet = true;
    cards[2].goodStatus = QStringLiteral("notsigned");
    cards[3].isTechGtin = true;
    const QString reply = QString::fromUtf8(GtinListFake::CardsReply(cards).body);

    QStringList rows, gtins;
    ASSERT_TRUE(GtinRowsDefault(reply, QStringLiteral("bio"), true, rows, gtins));
    // With the flag set, the archived and the unsigned card drop out, leaving the second and the
    // fourth. Their rows keep the numbers 2 and 4.
    ASSERT_EQ(rows.size(), 2);
    // The counter counts skipped cards too.
    EXPECT_EQ(rows[0],
              QStringLiteral("2;") + cards[1].gtin
                  + QStringLiteral(";\"Сок &quot;Яблоко&quot;\";\"Марка\";\"UNIT\";\" \";\" \";\" \";\" \";\" \";"
                                   "\" \";Набор;\"Опубликована\";"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("4;") + cards[3].gtin));
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(";Техническая карточка;\"Опубликована\";")));
    EXPECT_EQ(gtins, QStringList({cards[1].gtin, cards[3].gtin}));

    // Emptied by hand, so that the count below belongs to the next call alone, whether the
    // function appends or replaces.
    rows.clear();
    ASSERT_TRUE(GtinRowsDefault(reply, QStringLiteral("bio"), false, rows, gtins));
    // Without the flag the unsigned card comes back as the middle row, but the archived one is
    // still left out: three rows of four cards.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(";\"Ожидает подписания\";")));

    rows.clear();
    // An empty result list and a text that can't be parsed give the same false, and neither leaves
    // a row behind.
    EXPECT_FALSE(GtinRowsDefault(QStringLiteral("{\"results\":[]}"), QStringLiteral("bio"), true, rows, gtins));
    EXPECT_FALSE(GtinRowsDefault(QStringLiteral("not json"), QStringLiteral("bio"), true, rows, gtins));
    EXPECT_TRUE(rows.isEmpty());
}

// Drives the window as a user would and looks at both ends: what the fake service received, and
// what reached the grids, the dialogs and the list file. Cards, one-off answers and dialog answers
// must be in place before Request(), since the click sets off the whole exchange.
class GtinListTest : public SignedInTest
{
protected:
    // Held by pointer because it is built on the fake service, which is ready for it only after
    // the base SetUp.
    std::unique_ptr<GtinCatalogue> catalogue;

    void SetUp() override
    {
        SignedInTest::SetUp();
        catalogue = std::make_unique<GtinCatalogue>(fake);
        m->INN_CZ->setText(kGtinListInn);
        // The queries with "pg=bio" and the name in kListFile rest on this group. A fatal failure
        // here keeps the test body from running.
        ASSERT_EQ(ProductGroup, QStringLiteral("bio"));
    }
    // A real click and not a direct call, so a disabled button would send nothing.
    void Request() { QTest::mouseClick(f->TabSheet2->sbGetGtin, Qt::LeftButton); }

    QList<FakeService::Request> Received(const QString &path) const
    {
        QList<FakeService::Request> out;
        for (const FakeService::Request &r : fake.Received())
            if (r.path == path)
                out << r;
        return out;
    }
    // The file is CP1251 with CRLF line ends. Skipping empty parts drops the piece after the last
    // CRLF, so the size is the heading plus one line for each card.
    static QStringList ListLines()
    {
        return FromCp1251(ReadProgramFile(kListFile)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// 2 500 published cards: the count, one page of 2 500 and three blocks of card data; the
// rows fill the grid and the list file, whose names keep "&quot;".
TEST_F(GtinListTest, PublishedCardsAreAskedInBlocksAndSaved)
{
    QList<GtinCard> cards = GtinListFake::Cards(2500);
    cards[1].name = QStringLiteral("Сок \"Яблоко\"");
    catalogue->SetCards(cards);
    OpenWindow();
    Request();

    const auto pages = Received(GtinCatalogue::GtinPath());
    ASSERT_EQ(pages.size(), 2);
    // The first request asks for a single card just to learn the total, which then becomes the
    // limit of the second.
    EXPECT_EQ(QueryOf(pages[0]), QStringLiteral("includeSubaccount=false&limit=1&page=0&pg=bio"));
    EXPECT_EQ(QueryOf(pages[1]), QStringLiteral("includeSubaccount=false&limit=2500&page=0&pg=bio"));
    EXPECT_EQ(pages[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    QList<qsizetype> blocks;
    for (const QStringList &b : catalogue->InfoBlocks())
        blocks << b.size();
    // 2500 GTINs go out as 1000 + 1000 + 500. The check of the last GTIN below shows that the
    // short final block isn't cut off.
    EXPECT_EQ(blocks, QList<qsizetype>({1000, 1000, 500}));
    EXPECT_EQ(catalogue->InfoBlocks()[2].last(), cards.last().gtin);
    EXPECT_TRUE(Received(GtinCatalogue::SearchPath()).isEmpty());

    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2501);
    EXPECT_EQ(f->Results().sgZakaz->ColCount(), 23);
    EXPECT_EQ(f->Results().sgZakaz->Rows(0).mid(0, 3), QStringList({"№", "GTIN", "Наименование товара"}));
    // Row 0 is the heading, so cards[1] stands in row 2. The grid shows plain quotes where the
    // file keeps the entity.
    EXPECT_EQ(f->Results().sgZakaz->Rows(2).mid(0, 4), QStringList({"2", cards[1].gtin, "Сок \"Яблоко\"", "Марка"}));
    EXPECT_EQ(f->Results().sgTovarShad->Rows(2), f->Results().sgZakaz->Rows(2));
    EXPECT_EQ(f->Results().pColGtin->text(), QStringLiteral("2500  "));
    EXPECT_EQ(f->tsSUZ->cbGtin->count(), 2500);
    EXPECT_EQ(f->tsSUZ->cbGtin->currentText(), cards[0].gtin);
    EXPECT_TRUE(f->TabSheet2->pbStat->isHidden());

    const QStringList lines = ListLines();
    ASSERT_EQ(lines.size(), 2501);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("№;GTIN;\"Наименование товара\";")));
    EXPECT_TRUE(
        lines[2].startsWith(QStringLiteral("2;") + cards[1].gtin + QStringLiteral(";\"Сок &quot;Яблоко&quot;\";")))
        << lines[2].toStdString();
    // A saved line must split into as many fields as the grid has columns, or the list would shift
    // when it is read back.
    EXPECT_EQ(SplitDelimitedRow(lines[1]).size(), 23);
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
}

// No published cards: the information box, then the search of all cards, saved with 30 columns.
TEST_F(GtinListTest, NoPublishedCardsFallsBackToTheSearch)
{
    catalogue->SetCards(GtinListFake::Cards(3));
    // The one-off answer reports a total of 0 although the catalogue holds three cards, so the
    // window has to find them by the other road.
    fake.AnswerOnce(QStringLiteral("GET"), GtinCatalogue::GtinPath(), GtinListFake::CardsReply({}, 0));
    OpenWindow();
    Request();

    EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
              QStringList({"У Вас нет опубликованных карточек для товарной группы БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"}));
    const auto searches = Received(GtinCatalogue::SearchPath());
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(QueryOf(searches[0]), QStringLiteral("limit=1&offset=0&page=0&pg=bio"));
    // Unlike the published road, the second search doesn't take the total as its limit: it asks
    // for 10000 even with three cards.
    EXPECT_EQ(QueryOf(searches[1]), QStringLiteral("limit=10000&offset=0&page=0&pg=bio"));
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 4);
    EXPECT_EQ(f->Results().sgZakaz->ColCount(), 30);
    const QStringList lines = ListLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(SplitDelimitedRow(lines[3]).size(), 30);
}

// Both roads refused: the errors are shown and no list file is written.
TEST_F(GtinListTest, RefusedRequestsWriteNoFile)
{
    // One refusal for each road: the 500 on the published cards doesn't end the request, it leads
    // on to the search, which gets the 503.
    fake.AnswerOnce(QStringLiteral("GET"), GtinCatalogue::GtinPath(),
                    JsonReplyFake::ErrorReply(500, QStringLiteral("сбой")));
    fake.AnswerOnce(QStringLiteral("GET"), GtinCatalogue::SearchPath(),
                    JsonReplyFake::ErrorReply(503, QStringLiteral("занято")));
    OpenWindow();
    Request();

    // The two errors land in different places, the first in a message box and the second in the
    // window's error label.
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({"Ошибка (500).  сбой"}));
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("ОШИБКА!  при получения GTIN. (503). Описание: занято"));
    // A file left here would make the next request ask about saved GTINs that were never received.
    EXPECT_FALSE(QFileInfo::exists(ProgramFile(kListFile)));
}

// A saved list is kept unless the user confirms; No shows it without a request.
TEST_F(GtinListTest, SavedListIsShownOnNo)
{
    // Written before the click, since the file's presence is what brings up the question. Its rows
    // have just three fields, yet the grid below still gets 30 columns.
    WriteProgramFile(kListFile, ToCp1251(QStringLiteral("№;GTIN;\"Наименование товара\"\r\n"
                                                        "1;04600000000015;\"Сок &quot;Яблоко&quot;\"\r\n"
                                                        "2;04600000000022;Вода\r\n")));
    OpenWindow();
    dialogs->QueueAnswer(mrNo);
    Request();

    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Подтверждение запроса GTIN"));
    EXPECT_EQ(
        dialogs->Log()[0].text,
        QStringLiteral("Для Вашего ИНН уже есть сохраненные GTIN.\r\n\r\nВы уверены, что хотите запросить их заново?"));
    EXPECT_TRUE(fake.Received().isEmpty());
    EXPECT_EQ(ZakazGridMode, QStringLiteral("GTIN"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 3);
    EXPECT_EQ(f->Results().sgZakaz->ColCount(), 30);
    // Cells takes the column first: column 2 is the name, row 1 the first card. The entity from
    // the file is turned back into quotes.
    EXPECT_EQ(f->Results().sgZakaz->Cells(2, 1), QStringLiteral("Сок \"Яблоко\""));
    EXPECT_EQ(f->tsSUZ->cbGtin->count(), 2);
    EXPECT_EQ(f->Results().pColGtin->text(), QStringLiteral("2  "));

    // Yes asks again and replaces the file.
    catalogue->SetCards(GtinListFake::Cards(1));
    dialogs->QueueAnswer(mrYes);
    Request();
    // The heading and one card. The old file had three lines, so the new list took its place and
    // wasn't added to it.
    EXPECT_EQ(ListLines().size(), 2);
}

// The box chooses the road: unticked, every card is searched for at once.
TEST_F(GtinListTest, OnlyPublishedBoxNamesTheRequest)
{
    OpenWindow();
    ASSERT_TRUE(f->TabSheet2->cbOnlyPub->isChecked());
    // A click on a disabled box is ignored, so the box is enabled first, whatever state the window
    // left it in.
    f->TabSheet2->cbOnlyPub->setEnabled(true);
    QTest::mouseClick(f->TabSheet2->cbOnlyPub, Qt::LeftButton);
    EXPECT_EQ(f->TabSheet2->sbGetGtin->text(), QStringLiteral("Запросить все карточки"));
    catalogue->SetCards(GtinListFake::Cards(2));
    Request();
    EXPECT_TRUE(Received(GtinCatalogue::GtinPath()).isEmpty());
    // The count and then the list, as in the fallback, but with no question to the published road
    // before them.
    EXPECT_EQ(Received(GtinCatalogue::SearchPath()).size(), 2);
    EXPECT_EQ(f->Results().sgZakaz->RowCount(), 3);

    QTest::mouseClick(f->TabSheet2->cbOnlyPub, Qt::LeftButton);
    EXPECT_EQ(f->TabSheet2->sbGetGtin->text(), QStringLiteral("Запросить опубликованные карточки"));
}

TEST_F(GtinListTest, TheParticipantsInnIsCheckedFirst)
{
    OpenWindow();
    // "12345" fails by its length. 7707083894 has ten digits but a wrong check digit: the weighted
    // sum of the first nine is 267, 267 mod 11 is 3, so the last digit must be 3, not 4.
    for (const auto &[inn, text] : {std::pair{"12345", "Для получения списка GTIN нужен ИНН собственника."},
                                    std::pair{"7707083894", "Введен некорректный ИНН собственника"}}) {
        // Cleared on each pass, so that the comparison sees only the message of this INN.
        dialogs->Clear();
        m->INN_CZ->setText(QString::fromLatin1(inn));
        Request();
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({QString::fromUtf8(text)}));
    }
    // Checked after the loop, so it speaks for the second INN only.
    EXPECT_EQ(PaintedColor(m->INN_CZ), kRequiredColor);
    EXPECT_TRUE(fake.Received().isEmpty());
}
