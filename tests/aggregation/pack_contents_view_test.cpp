// The codes inside packages through "Опции" → "Просмотр КМ в упаковках", and the members of
// the table's packages with their status check, against the fake True API.
#include "codes/cis_codes_test.h"

#include "aggregation/pack_contents_view.h"
#include "fake/json_reply_fake.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTcpServer>

using namespace CisFake;
using JsonReplyFake::Json;

namespace {

// An SSCC of 18 digits numbered n.
QString PackSscc(int n)
{
    // 10 fixed digits and n filled up with zeros to 8: PackSscc(1) is 146000000000000001. An n of
    // more than eight digits would break the length of 18 by which the code is known as a package.
    return QStringLiteral("1460000000%1").arg(n, 8, 10, QLatin1Char('0'));
}

// A marking code of 31 characters: package p, member n.
QString PackItem(int p, int n)
{
    // 19 fixed characters, 4 for the package and 8 for the member make 31. The package is part of
    // the code, so a column of codes shows which package each came from.
    return QStringLiteral("0104600000000017215%1%2").arg(p, 4, 10, QLatin1Char('0')).arg(n, 8, 10, QLatin1Char('0'));
}

QStringList PackItems(int p, int count)
{
    QStringList items;
    for (int n = 0; n < count; ++n)
        items << PackItem(p, n);
    return items;
}

// The first column expected after a view: the rows numbered from 1 without gaps.
QStringList Numbers(int count)
{
    QStringList numbers;
    for (int n = 1; n <= count; ++n)
        numbers << QString::number(n);
    return numbers;
}

// Differs from kItem25 in its second digit: "02" at the start is no GTIN prefix, so this one is
// opened as a package while the other is kept as a marking code.
const QString kAtk25 = QStringLiteral("0204600000000017211234567");
const QString kItem25 = QStringLiteral("0104600000000017211234567");
const QString kOdd38 = PackItem(9, 9) + QStringLiteral("1234567");

QString Continue(const QString &code)
{
    return QStringLiteral("Не удалось просмотреть коды в упаковке ") + code
           + QStringLiteral("\r\nПродолжить проверку?");
}

} // namespace

// Each test fills the table, runs the command and compares three records: what the fake was asked,
// what the dialogs showed and what the table holds. The requests for single packages are in
// Blocks(), those for the members of the whole table in ShortBlocks().
class PackContentsViewTest : public CisCodesTest
{
protected:
    void Pack(const QString &code, const QStringList &children) { cis.SetInfo(code, PackInfo(code, children)); }

    // The menu item as the user finds it under "Опции".
    void View()
    {
        QMenu *options = m->menuBar()->findChild<QMenu *>(QStringLiteral("nOptions"));
        ASSERT_NE(options, nullptr);
        QAction *item = nullptr;
        for (QAction *a : options->actions())
            if (a->text() == QStringLiteral("Просмотр КМ в упаковках"))
                item = a;
        ASSERT_NE(item, nullptr);
        // trigger() does nothing on a disabled action, so without this check a disabled item would
        // look like a view that changed nothing.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    // The packages asked for, one request each.
    QStringList Asked() const
    {
        QStringList asked;
        // The codes of one request are joined by commas, so two packages asked for together would
        // give one entry and fail the comparison.
        for (const QStringList &block : cis.Blocks())
            asked << block.join(QLatin1Char(','));
        return asked;
    }
    QStringList Boxes() const { return dialogs->Texts(QStringLiteral("box")); }
};

TEST_F(PackContentsViewTest, OneSsccBecomesItsTwelveCodesNumberedFromOne)
{
    Pack(PackSscc(1), PackItems(1, 12));
    FillCodes({PackSscc(1)});
    View();
    EXPECT_EQ(Asked(), QStringList({PackSscc(1)}));
    EXPECT_EQ(Column(1), PackItems(1, 12));
    EXPECT_EQ(Column(0), Numbers(12));
    // The table keeps its plain form of number and code; only LoadPackContents widens it and
    // changes TableMode.
    EXPECT_EQ(Grid()->ColCount(), 2);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_FALSE(m->ProgressBar1->isVisible());
}

// The result is 1 + 3 + 1 codes from the packages in table order, then the two marking codes, then
// the code of no kind: 8 rows. The message names row 2, where that code stood before the view,
// although it ends up in row 8.
TEST_F(PackContentsViewTest, TwoPackagesThenTheKeptCodesAndTheCodeOfNoKindNamedOnce)
{
    // The second package is an SSCC with "00"; the first box holds one code.
    const QString sscc20 = QStringLiteral("00") + PackSscc(2);
    Pack(PackSscc(1), {PackItem(1, 0)});
    Pack(sscc20, PackItems(2, 3));
    Pack(kAtk25, {PackItem(3, 0)});
    FillCodes({PackItem(7, 7), kOdd38, PackSscc(1), kItem25, sscc20, kAtk25});
    View();
    EXPECT_EQ(Asked(), QStringList({PackSscc(1), sscc20, kAtk25}));
    EXPECT_EQ(Column(1), QStringList({PackItem(1, 0), PackItem(2, 0), PackItem(2, 1), PackItem(2, 2), PackItem(3, 0),
                                      PackItem(7, 7), kItem25, kOdd38}));
    EXPECT_EQ(Column(0), Numbers(8));
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Коды, которые не являются ни упаковкой, ни кодом маркировки, "
                                                      "оставлены в таблице без просмотра:\r\nстрока 2: ")
                                       + kOdd38}));
}

TEST_F(PackContentsViewTest, APackageNotFoundStaysInItsPlaceWhenTheUserGoesOn)
{
    Pack(PackSscc(2), PackItems(2, 2));
    // Overrides the reply to the first request, counted from 0; the second is answered from Pack()
    // as usual.
    cis.ReplyAt(0, Json(200, QByteArrayLiteral("{}")));
    FillCodes({PackSscc(1), PackSscc(2), PackItem(7, 7)});
    dialogs->QueueAnswer(mrYes);
    View();
    EXPECT_EQ(Asked(), QStringList({PackSscc(1), PackSscc(2)}));
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Упаковка (КИТУ, КИГУ, АТК) ") + PackSscc(1)
                                       + QStringLiteral(" не найдена в системе")}));
    EXPECT_EQ(Boxes(), QStringList({Continue(PackSscc(1))}));
    // The unopened package stands where its contents would have been, ahead of those of the
    // second, so the user can see which one is left.
    EXPECT_EQ(Column(1), QStringList({PackSscc(1), PackItem(2, 0), PackItem(2, 1), PackItem(7, 7)}));
}

// Package 3 has contents ready in the fake, so its absence from the requests shows that the answer
// "no" ended the reading. What was read before the failure is kept, and the packages after it stay
// as codes.
TEST_F(PackContentsViewTest, NoAfterAFailedPackageKeepsItAndThePackagesNotYetRead)
{
    Pack(PackSscc(1), PackItems(1, 2));
    Pack(PackSscc(3), PackItems(3, 2));
    cis.ReplyAt(1, Json(500, QByteArrayLiteral(R"({"error_message":"Сбой"})")));
    FillCodes({PackSscc(1), PackSscc(2), PackSscc(3), PackItem(7, 7)});
    dialogs->QueueAnswer(mrNo);
    View();
    EXPECT_EQ(Asked(), QStringList({PackSscc(1), PackSscc(2)}));
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Ошибка (500).Сбой")}));
    EXPECT_EQ(Boxes(), QStringList({Continue(PackSscc(2))}));
    EXPECT_EQ(Column(1), QStringList({PackItem(1, 0), PackItem(1, 1), PackSscc(2), PackSscc(3), PackItem(7, 7)}));
}

// Replies of a shape the reader does not know leave the table as it was.
TEST_F(PackContentsViewTest, AnUnreadableReplyKeepsTheTable)
{
    // A page that is not JSON, a "child" that is a string and not a list, and a list cut off
    // before its end.
    const QList<QByteArray> replies = {
        QByteArrayLiteral("<html>Bad gateway</html>"),
        QByteArray(R"([{"cisInfo":{"cis":")" + PackSscc(1).toUtf8() + R"(","child":")" + PackItem(1, 0).toUtf8()
                   + R"("}}])"),
        QByteArray(R"([{"cisInfo":{"cis":")" + PackSscc(1).toUtf8() + R"(","child":[")" + PackItem(1, 0).toUtf8()),
    };
    for (const QByteArray &reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        // The fake counts requests through the whole test, so the number made so far is the index
        // of the next one.
        cis.ReplyAt(int(cis.Blocks().size()), Json(200, reply));
        FillCodes({PackSscc(1), PackItem(7, 7)});
        const QStringList before = TableRows();
        dialogs->Clear();
        View();
        EXPECT_EQ(Messages(), QStringList({QStringLiteral("Ответ ГИС МТ по упаковке ") + PackSscc(1)
                                           + QStringLiteral(" не удалось прочитать")}));
        EXPECT_EQ(TableRows(), before);
    }
}

// The packages stand apart, in rows 1 and 3. Had the table been rebuilt, both would have moved
// ahead of the marking code; as none was opened, it keeps its order and the tail after the 0x1D
// separator.
TEST_F(PackContentsViewTest, WithoutAConnectionEveryCodeStaysWithItsTail)
{
    // A port that was open a moment ago and is closed now.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    UseTrueApiHost(QStringLiteral("127.0.0.1:%1").arg(port));
    FillCodes({PackSscc(1), PackItem(7, 7) + QChar(0x1D) + QStringLiteral("91EE0792abc"), PackSscc(2), kOdd38});
    const QStringList before = TableRows();
    // One answer for each of the two packages that fail.
    dialogs->QueueAnswer(mrYes);
    dialogs->QueueAnswer(mrYes);
    View();
    const QString noServer = QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет");
    EXPECT_EQ(Boxes(), QStringList({Continue(PackSscc(1)), Continue(PackSscc(2))}));
    EXPECT_EQ(Messages(), QStringList({noServer, noServer,
                                       QStringLiteral("Коды, которые не являются ни упаковкой, ни кодом маркировки, "
                                                      "оставлены в таблице без просмотра:\r\nстрока 4: ")
                                           + kOdd38}));
    EXPECT_EQ(TableRows(), before);
}

// Marking codes alone give nothing to open, so the command stops before any request. kItem25 has
// the length of an ATK and must not count as one here.
TEST_F(PackContentsViewTest, ATableWithoutPackagesIsRefusedAsItIs)
{
    FillCodes({PackItem(7, 7), kItem25});
    const QStringList before = TableRows();
    View();
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_EQ(Boxes(), QStringList({QStringLiteral("В таблице отсутствуют КИТУ (КИГУ), смотреть нечего!\r\nСчитайте "
                                                   "КИТУ (КИГУ) сканером или загрузите из csv (pdf).")}));
    EXPECT_EQ(TableRows(), before);
}

// ---- Members of the table's packages ----

TEST_F(PackContentsViewTest, LoadPackContentsFillsTheMembersAndTheStatusCheckNamesTheBadPackage)
{
    // Package 2 is written off and package 3 has no children. The three go out in one request in
    // table order, and package 3 then drops out of the table, because rows are made from children.
    Pack(PackSscc(1), PackItems(1, 2));
    cis.SetInfo(PackSscc(2), PackInfo(PackSscc(2), {PackItem(2, 0)}, QStringLiteral("WRITTEN_OFF")));
    cis.SetInfo(PackSscc(3), Info(PackSscc(3)));
    FillCodes({PackSscc(1), PackSscc(3), PackSscc(2)});
    ASSERT_TRUE(m->packContents->LoadPackContents());
    EXPECT_EQ(cis.ShortBlocks(), QList<QStringList>({{PackSscc(1), PackSscc(3), PackSscc(2)}}));
    EXPECT_EQ(TableMode, QStringLiteral("Agregat"));
    const QString box = QStringLiteral("Упаковка 2-го уровня(Коробка) (LEVEL2)");
    EXPECT_EQ(TableRows(),
              QStringList({QStringLiteral("1|") + PackItem(1, 0) + "|" + PackSscc(1) + "|В ОБОРОТЕ||" + box,
                           QStringLiteral("2|") + PackItem(1, 1) + "|" + PackSscc(1) + "|В ОБОРОТЕ||" + box,
                           QStringLiteral("3|") + PackItem(2, 0) + "|" + PackSscc(2) + "|СПИСАН||" + box}));
    EXPECT_EQ(Titles()->Cells(2, 0), QStringLiteral("Упаковка"));
    EXPECT_EQ(Titles()->Cells(4, 0), QStringLiteral("Статус упаковки"));
    EXPECT_EQ(Titles()->Cells(5, 0), QStringLiteral("Вид упаковки"));
    // Judged on the loaded rows: row 3 is the member of package 2, which was also third in the
    // table before the load.
    EXPECT_FALSE(m->packContents->CheckPackStatus());
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("В таблице найдены упаковки с не допустимым статусом:\r\nСПИСАН "
                                                      "(строка 3)\r\n\r\nУдалите их из таблицы и попробуйте снова")}));
}

// The reply is checked before the table is touched, so after a failure the codes and TableMode are
// as they were. The three replies are an empty list, text that is not JSON and "children" of the
// wrong type.
TEST_F(PackContentsViewTest, LoadPackContentsKeepsTheTableWhenNothingCanBeRead)
{
    const QList<FakeService::Reply> replies = {
        Json(200, QByteArrayLiteral("[]")), NotJson(),
        Json(200, QByteArrayLiteral(R"([{"result":{"cis":"x","children":"y"}}])"))};
    for (const FakeService::Reply &reply : replies) {
        cis.ReplyAt(int(cis.ShortBlocks().size()), reply);
        FillCodes({PackSscc(1), PackSscc(2)});
        const QStringList before = TableRows();
        dialogs->Clear();
        EXPECT_FALSE(m->packContents->LoadPackContents());
        EXPECT_EQ(Messages(), QStringList({QStringLiteral("Не удалось получить информацию по упаковкам")}));
        EXPECT_EQ(TableRows(), before);
        EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    }
    FillCodes({PackSscc(1)});
    // The table holds a plain package code and no loaded statuses, so there is nothing to object
    // to and the check passes.
    EXPECT_TRUE(m->packContents->CheckPackStatus());
}
