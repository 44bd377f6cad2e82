// Building sets on the page "Наборы" as a user does it: the sets table filled, the item codes
// opened from a file with "Открыть файлы с кодами товаров", "Создать наборы" pressed, the
// questions answered; the print list, the leftovers and the checks against the fake national
// system.
#include "aggregation/sets_page.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "documents/introduction_page.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"
#include "support/program_fixture.h"
#include "support/signed_program.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBuildGtinA = QStringLiteral("4600000000017");
const QString kBuildGtinB = QStringLiteral("4600000000024");
const QString kSetTail = kGsChar + QStringLiteral("93sett");

// Item code n of a 13-digit GTIN, and its tail.
QString BuildItem(const QString &gtin, int n)
{
    return QStringLiteral("010") + gtin + QStringLiteral("21") + QStringLiteral("s%1").arg(n, 6, 10, QLatin1Char('0'));
}
QString ItemTail(int n)
{
    return kGsChar + QStringLiteral("93t%1").arg(n, 3, 10, QLatin1Char('0'));
}
QString BuildSetCode(int n)
{
    return QStringLiteral("0104600000000999215") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

const QString kCheckQuestion =
    QStringLiteral("ВНИМАНИЕ!") + kCrLf
    + QStringLiteral("Все коды единиц, входящие в набор должны быть в обороте (кроме ввоза наборов в РФ)") + kCrLf
    + QStringLiteral("Будет проведена проверка которая может занять продолжительное время") + kCrLf
    + QStringLiteral("Если Вы уверены, что все коды в обороте, то можете от нее отказаться") + kCrLf + kCrLf
    + QStringLiteral("Проверить коды в таблице?");

class SetsBuildTest : public SignedProgramTest<>
{
protected:
    CisFake::CisService cis{fake};
    QTemporaryDir dir;
    TMarkirovka *m = nullptr;
    SetsPage *page = nullptr;

    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
        m->INN_CZ->setText(QStringLiteral("7707083893"));
        page = m->tsNabor;
        QTabBar *bar = m->PageControl1->tabBar();
        const int tab = m->PageControl1->indexOf(page);
        ASSERT_EQ(bar->tabText(tab), QStringLiteral("Наборы"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
    }
    void TearDown() override
    {
        SignedProgramTest::TearDown();
        TableMode = QStringLiteral("CZ");
    }

    void ChooseGroup(const QString &caption)
    {
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(caption));
        emit groups->activated(groups->currentIndex());
    }

    // The sets table as the set-code loading leaves it: number, code, tail, "НАБОР", name, members.
    void FillSets(const QList<QStringList> &members)
    {
        StringGrid *grid = page->sgNabor;
        int cols = 5;
        for (const QStringList &row : members)
            cols = std::max(cols, int(5 + row.size()));
        grid->SetColCount(cols);
        grid->SetRowCount(int(members.size()));
        for (int row = 0; row < members.size(); ++row)
            grid->SetRows(row, QStringList{QString::number(row + 1), BuildSetCode(row + 1), kSetTail,
                                           QStringLiteral("НАБОР"), QStringLiteral("Набор носков")}
                                   + members[row]);
        page->sbNaborCode->show();
    }
    QList<QStringList> SetsOf(int count, const QStringList &members) { return QList<QStringList>(count, members); }

    // Item codes with their tails in a file opened with "Открыть файлы с кодами товаров".
    void LoadItems(const QStringList &codes)
    {
        QByteArray bytes;
        for (int i = 0; i < codes.size(); ++i)
            bytes += (codes[i] + ItemTail(i + 1)).toUtf8() + "\r\n";
        const QString path = dir.filePath(QStringLiteral("items%1.txt").arg(++m_files));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs->QueueFile(path);
        ASSERT_TRUE(page->sbNaborCode->isVisibleTo(page));
        QTest::mouseClick(page->sbNaborCode, Qt::LeftButton);
        ASSERT_EQ(m->sgKod->Cols(1).mid(0, codes.size()), codes);
    }
    QStringList Items(const QString &gtin, int count, int first = 1)
    {
        QStringList items;
        for (int n = first; n < first + count; ++n)
            items << BuildItem(gtin, n);
        return items;
    }

    // Presses "Создать наборы" with the answers given to its questions in order.
    void Build(std::initializer_list<int> answers)
    {
        dialogs->Clear();
        for (int a : answers)
            dialogs->QueueAnswer(a);
        ASSERT_TRUE(page->sbCreateNabor->isVisibleTo(page));
        QTest::mouseClick(page->sbCreateNabor, Qt::LeftButton);
    }

    // Every code answered: items in circulation (domestic unless imported), set codes applied.
    void AnswerCodes(const QStringList &items, const QString &itemStatus = QStringLiteral("INTRODUCED"),
                     const char *emission = "LOCAL")
    {
        for (const QString &code : items)
            cis.SetInfo(code, CisFake::Info(code, itemStatus, {{"emissionType", emission}, {"packageType", "UNIT"}}));
        for (int row = 0; row < page->sgNabor->RowCount(); ++row) {
            const QString set = page->sgNabor->Cells(1, row);
            cis.SetInfo(set, CisFake::Info(set, QStringLiteral("APPLIED"), {{"packageType", "SET"}}));
        }
    }

    QStringList Asked() const { return dialogs->Texts(QStringLiteral("ask")); }
    QStringList Column(int col) const { return m->sgKod->Cols(col); }
    static QString LogFile(const QString &stem, const QString &more = QString())
    {
        return TempProgramHome::Path() + QStringLiteral("/Logs/") + stem + QLatin1Char('_')
               + PinnedNow().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + more + QStringLiteral(".txt");
    }
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // The requests of the set-code check: those holding set codes only.
    QList<QStringList> SetCodeRequests() const
    {
        QList<QStringList> found;
        for (const QStringList &block : cis.Blocks())
            if (std::all_of(block.begin(), block.end(),
                            [](const QString &c) { return c.contains(QLatin1String("0999")); }))
                found << block;
        return found;
    }

    // Ends a death test's child: its folders go, as the fixture's end would take them.
    [[noreturn]] void LeaveChild(int code)
    {
        dir.remove();
        QDir(store.Path()).removeRecursively();
        QDir(TempProgramHome::Path()).removeRecursively();
        QDir(TestCa::Instance().Folder()).removeRecursively();
        std::fflush(stderr);
        std::_Exit(code);
    }

private:
    int m_files = 0;
};

const QString kPrintStem = QStringLiteral("Коды для печати наборов");
const QString kLeftoverStem = QStringLiteral("Не использованные в наборах коды");

TEST_F(SetsBuildTest, ThreeSetsOfTwoFromFiveCodesBuildTwoWithoutTheCheck)
{
    FillSets(SetsOf(3, {kBuildGtinA, kBuildGtinA}));
    const QStringList items = Items(kBuildGtinA, 5);
    LoadItems(items);
    // Asked whether to build 2 of 3, then the check declined.
    Build({mrOk, mrCancel});
    const QStringList asked = Asked();
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked[0], QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
                            + QStringLiteral("Получится сформировать 2 наборов из 3 возможных") + kCrLf
                            + QStringLiteral("Создаем 2 наборов?"));
    EXPECT_EQ(asked[1], kCheckQuestion);
    // The fifth code went into the third set: nothing is left over.
    EXPECT_FALSE(QFileInfo::exists(LogFile(kLeftoverStem)));
    EXPECT_EQ(page->sgNabor->Cells(3, 2), QStringLiteral("ОШИБКА"));
    EXPECT_EQ(page->sgNabor->Rows(2).mid(5), QStringList({items[4], kBuildGtinA}));

    // The print list: each set code, then its members, with their tails; no request went out.
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_EQ(TableMode, QStringLiteral("NABOR"));
    EXPECT_EQ(Column(1), QStringList({BuildSetCode(1), items[0], items[1], BuildSetCode(2), items[2], items[3]}));
    EXPECT_EQ(Column(2), QStringList({kSetTail, ItemTail(1), ItemTail(2), kSetTail, ItemTail(3), ItemTail(4)}));
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3", "4", "5", "6"}));
    const QString printFile = LogFile(kPrintStem);
    EXPECT_EQ(Read(printFile),
              (BuildSetCode(1) + kSetTail + kCrLf + items[0] + ItemTail(1) + kCrLf + items[1] + ItemTail(2) + kCrLf
               + BuildSetCode(2) + kSetTail + kCrLf + items[2] + ItemTail(3) + kCrLf + items[3] + ItemTail(4) + kCrLf)
                  .toUtf8());
    EXPECT_EQ(asked[2], QStringLiteral("ВНИМАНИЕ!  Коды с готовыми наборами сохранены в файл: ") + kCrLf + printFile
                            + kCrLf + QStringLiteral("Вы можете распечатать их позже!"));
    // No numbering without the check.
    for (int col = 0; col < m->sgKodZ->ColCount(); ++col)
        EXPECT_FALSE(m->sgKodZ->Cells(col, 0).startsWith(QLatin1String("[Pr"))) << col;
    for (QToolButton *b : {page->sbSaveGIS, page->sbSaveNaborXml, page->sbSaveNaborXlsx, page->sbCreateNabor})
        EXPECT_TRUE(b->isVisibleTo(page) && b->isEnabled()) << b->objectName().toStdString();

    // A click on a title keeps the print list's order; in the usual mode it sorts.
    const QStringList order = Column(1);
    StringGrid *titles = m->sgKodZ;
    const QPoint title = titles->visualRect(titles->model()->index(0, 1)).center();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(Column(1), order);
    TableMode = QStringLiteral("CZ");
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    EXPECT_NE(Column(1), order) << "the title click reached no sort";
}

TEST_F(SetsBuildTest, LeftoversGoToTheirFileWhichNeverReplacesAnother)
{
    FillSets(SetsOf(3, {kBuildGtinA, kBuildGtinB}));
    QStringList items;
    for (int n = 1; n <= 3; ++n)
        items << BuildItem(kBuildGtinA, n) << BuildItem(kBuildGtinB, n);
    // The seventh code, of a GTIN no set holds, has the first GTIN in its serial: it serves no
    // member, though it comes first.
    const QString seventh =
        QStringLiteral("010") + QStringLiteral("4600000000031") + QStringLiteral("21") + kBuildGtinA;
    items.insert(0, seventh);
    LoadItems(items);
    // A file of the same name from earlier in the same second.
    QDir().mkpath(TempProgramHome::Path() + QStringLiteral("/Logs"));
    const QString earlier = LogFile(kLeftoverStem);
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    // The warning about the file, then the check declined.
    Build({mrOk, mrCancel});
    const QString written = LogFile(kLeftoverStem, QStringLiteral("(1)"));
    EXPECT_EQ(Read(earlier), QByteArray("earlier"));
    EXPECT_EQ(Read(written), (seventh + kCrLf).toUtf8());
    const QStringList asked = Asked();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked[0], QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
                            + QStringLiteral("При формировании наборов были использованы не все коды в таблице") + kCrLf
                            + QStringLiteral("Они сохранены в файл ") + written);
    EXPECT_EQ(Column(1).size(), 9);
    EXPECT_FALSE(Column(1).contains(seventh));
}

TEST_F(SetsBuildTest, AFailedWriteIsReported)
{
    FillSets(SetsOf(1, {kBuildGtinA}));
    LoadItems(Items(kBuildGtinA, 2));
    // "Logs" is a file: no folder, no file in it.
    WriteProgramFile(QStringLiteral("Logs"), "not a folder");
    // The report about the file, then the check declined.
    Build({mrOk, mrCancel});
    const QStringList asked = Asked();
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked[0], QStringLiteral("ОШИБКА! Не удалось сохранить файл ") + LogFile(kLeftoverStem));
    EXPECT_EQ(asked.last(), QStringLiteral("ОШИБКА! Не удалось сохранить файл ") + LogFile(kPrintStem));
    // The print list is built all the same.
    EXPECT_EQ(Column(1), QStringList({BuildSetCode(1), BuildItem(kBuildGtinA, 1)}));
}

TEST_F(SetsBuildTest, OneItemRowLeavesTheButtonHidden)
{
    FillSets(SetsOf(1, {kBuildGtinA}));
    LoadItems(Items(kBuildGtinA, 1));
    EXPECT_FALSE(page->sbCreateNabor->isVisibleTo(page));
    LoadItems(Items(kBuildGtinA, 2));
    EXPECT_TRUE(page->sbCreateNabor->isVisibleTo(page));
}

TEST_F(SetsBuildTest, NoCompleteSetBuildsNothing)
{
    FillSets(SetsOf(2, {kBuildGtinB}));
    const QStringList items = Items(kBuildGtinA, 2);
    LoadItems(items);
    Build({});
    EXPECT_EQ(Asked(),
              QStringList({QStringLiteral("Не удалось создать ни одного набора. Проверьте открываемые файлы.")}));
    EXPECT_EQ(Column(1), items);
    EXPECT_TRUE(
        QDir(TempProgramHome::Path() + QStringLiteral("/Logs")).entryList({kPrintStem + QLatin1Char('*')}).isEmpty());
}

TEST_F(SetsBuildTest, TheAcceptedCheckNumbersTheSets)
{
    HoldToken();
    FillSets(SetsOf(2, {kBuildGtinA, kBuildGtinB}));
    const QStringList items = {BuildItem(kBuildGtinA, 1), BuildItem(kBuildGtinB, 1), BuildItem(kBuildGtinA, 2),
                               BuildItem(kBuildGtinB, 2)};
    LoadItems(items);
    AnswerCodes(items);
    Build({mrOk});
    EXPECT_EQ(SetCodeRequests(), QList<QStringList>({{BuildSetCode(1), BuildSetCode(2)}}));
    EXPECT_EQ(Column(1), QStringList({BuildSetCode(1), items[0], items[1], BuildSetCode(2), items[2], items[3]}));
    const int col = m->sgKod->ColCount() - 1;
    EXPECT_EQ(m->sgKodZ->Cells(col, 0), QStringLiteral("[Pr%1]").arg(col - 2));
    EXPECT_EQ(Column(col), QStringList({QStringLiteral("Набор 1"), QStringLiteral("1/1"), QStringLiteral("1/2"),
                                        QStringLiteral("Набор 2"), QStringLiteral("2/1"), QStringLiteral("2/2")}));
}

TEST_F(SetsBuildTest, SetCodesGoOutInRequestsOfAThousand)
{
    HoldToken();
    FillSets(SetsOf(2500, {kBuildGtinA}));
    const QStringList items = Items(kBuildGtinA, 2500);
    LoadItems(items);
    AnswerCodes(items);
    Build({mrOk});
    const QList<QStringList> requests = SetCodeRequests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].size(), 1000);
    EXPECT_EQ(requests[1].size(), 1000);
    EXPECT_EQ(requests[2].size(), 500);
    EXPECT_EQ(requests[2].last(), BuildSetCode(2500));
    EXPECT_EQ(Column(1).size(), 5000);
}

TEST_F(SetsBuildTest, TheChecksStopTheBuild)
{
    const QString applied = QStringLiteral("ВНИМАНИЕ!") + kCrLf
                            + QStringLiteral("Все коды единиц в таблице в статусе НАНЕСЕН") + kCrLf
                            + QStringLiteral("Введите коды в оборот, потом сформируйте наборы!");
    const QString failed = QStringLiteral("ОШИБКА (500) при получении информации о кодах наборов") + kCrLf
                           + QStringLiteral("Попробуйте сформировать наборы позже");
    const struct {
        const char *name;
        bool token;
        const char *status;
        const char *emission;
        bool refuseSets;
        QString message;
    } cases[] = {
        {"no token", false, "INTRODUCED", "LOCAL", false,
         QStringLiteral("ОШИБКА! Настройте обмен с ГИС МТ и попробуйте снова")},
        {"all applied", true, "APPLIED", "LOCAL", false, applied},
        {"the set-code request fails", true, "INTRODUCED", "LOCAL", true, failed},
        {"imported applied codes pass", true, "APPLIED", "FOREIGN", false, QString()},
    };
    for (const auto &c : cases) {
        CurrentToken.clear();
        if (c.token)
            HoldToken();
        m->PageControl1->setCurrentWidget(page);
        FillSets(SetsOf(1, {kBuildGtinA}));
        const QStringList items = Items(kBuildGtinA, 2);
        LoadItems(items);
        AnswerCodes(items, QString::fromLatin1(c.status), c.emission);
        // The code table's status check is the next request, the set codes' the one after.
        if (c.refuseSets)
            cis.ReplyAt(int(cis.Blocks().size() + cis.ShortBlocks().size()) + 1, CisFake::EmptyBody(500));
        Build({mrOk});
        const QStringList asked = Asked();
        if (c.message.isEmpty()) {
            EXPECT_EQ(TableMode, QStringLiteral("NABOR")) << c.name;
            continue;
        }
        EXPECT_EQ(asked.value(asked.size() - 1), c.message) << c.name;
        EXPECT_EQ(TableMode, QStringLiteral("CZ")) << c.name;
        EXPECT_EQ(Column(1), items) << c.name;
        EXPECT_FALSE(m->ProgressBar1->isVisible()) << c.name;
        if (QString::fromLatin1(c.name) == QLatin1String("all applied")) {
            EXPECT_EQ(m->PageControl1->currentWidget(), m->tsIntroduse);
        }
    }
}

TEST_F(SetsBuildTest, ASetCodeReplyNestedTooDeepIsAnsweredWithAMessage)
{
    // The child runs the whole test anew: the fake and the program are its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HoldToken();
    FillSets(SetsOf(1, {kBuildGtinA}));
    const QStringList items = Items(kBuildGtinA, 2);
    LoadItems(items);
    AnswerCodes(items);
    // 200 KB of brackets under the set code's cisInfo, 100 000 levels deep.
    constexpr int kDepth = 100000;
    const QByteArray deep = QByteArray(R"([{"cisInfo":)") + QByteArray(kDepth, '[') + QByteArray(kDepth, ']') + "}]";
    // The code table's status check is the next request, the set codes' the one after.
    cis.ReplyAt(int(cis.Blocks().size() + cis.ShortBlocks().size()) + 1, JsonReplyFake::Json(200, deep));
    const QString told = QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Не удалось получить информацию по наборам")
                         + kCrLf + QStringLiteral("Попробуйте проверить позже");
    // A crash of the child fails the test; so does a build that goes on without a word.
    EXPECT_EXIT(
        {
            Build({mrOk});
            const QStringList asked = Asked();
            const bool stopped = asked.value(asked.size() - 1) == told && TableMode == QStringLiteral("CZ")
                                 && Column(1) == items && SetCodeRequests().size() == 1;
            if (!stopped)
                std::fprintf(stderr, "asked: %s\n", asked.join(QStringLiteral(" | ")).toUtf8().constData());
            LeaveChild(stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
