// The page "Наборы" as a user drives it: set-code files chosen through "Открыть файл с
// кодами наборов", the composition of every set from the fake National Catalogue, the
// colours of the rows and "Удалить".
#include "aggregation/sets_page.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "fake/set_cards_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "widgets/busy.h"
#include "widgets/cell_look.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

using SetCardsFake::Member;
using SetCardsFake::SetCard;

namespace {

// Set GTINs as the catalogue is asked for them (13 digits) and codes of those sets.
const QString kLoadGtinA = QStringLiteral("4600000000017");
const QString kLoadGtinB = QStringLiteral("4600000000024");
const QString kLoadGtinC = QStringLiteral("4600000000031");
const QString kMemberA = QStringLiteral("04600000000901");
const QString kMemberB = QStringLiteral("04600000000902");

// The code of set `n` of a GTIN: "01", "0" + the 13 digits, "21" and a serial (31 characters).
QString LoadSetCode(const QString &gtin, int n)
{
    return QStringLiteral("010") + gtin + QStringLiteral("21") + QStringLiteral("s%1").arg(n, 12, 10, QLatin1Char('0'));
}
// The line of a file: the code, GS and its key.
QString Line(const QString &gtin, int n)
{
    return LoadSetCode(gtin, n) + kGs + QStringLiteral("93ab%1").arg(n, 2, 10, QLatin1Char('0'));
}

const QString kNoSets = QStringLiteral("В выбранном файле отсутствуют КИН (коды идентификации наборов)");
const QString kNoMembers = QStringLiteral("Вы загрузили коды наборов в карточках которых не указаны вложенные ГТИН\r\n"
                                          "Создание наборов для таких карточек в программе не возможно!");

// The page reached by its tab in a group that shows it, the catalogue on the fake service,
// a national-system token held.
class SetsLoadTest : public ProgramTest
{
protected:
    FakeService fake;
    SetCardsFake::Catalogue catalogue{fake};
    TMarkirovka *m = nullptr;
    SetsPage *page = nullptr;
    StringGrid *sets = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(
            TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path())
                .replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nCatalogue=%1\n").arg(fake.Host()))
            + QStringLiteral("[Application]\nPathSet=/start/sets\n"));
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")));
        emit groups->activated(groups->currentIndex());
        CurrentToken = QStringLiteral("tok-1");
        page = m->tsNabor;
        sets = page->sgNabor;
        QTabBar *bar = m->PageControl1->tabBar();
        const int tab = m->PageControl1->indexOf(page);
        ASSERT_TRUE(m->PageControl1->isTabVisible(tab));
        ASSERT_EQ(bar->tabText(tab), QStringLiteral("Наборы"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);

        catalogue.AddCard(kLoadGtinA, SetCard{QStringLiteral("Набор носков"), true, {{kMemberA, 3}, {kMemberB, 1}}});
        catalogue.AddCard(kLoadGtinB, SetCard{QStringLiteral("Набор варежек"), true, {{kMemberB, 2}}});
        catalogue.AddCard(kLoadGtinC, SetCard{QStringLiteral("Носки"), false, {}});
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
    }

    static QString File(const QString &name, const QByteArray &bytes)
    {
        WriteProgramFile(name, bytes);
        return ProgramFile(name);
    }
    QString CodesFile(const QString &name, const QStringList &lines)
    {
        return File(name, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }

    // The files chosen in the dialog of "Открыть файл с кодами наборов".
    void Open(const QStringList &files)
    {
        for (const QString &f : files)
            dialogs->QueueFile(f);
        ASSERT_TRUE(page->sbOpenKIN->isVisible());
        QTest::mouseClick(page->sbOpenKIN, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A set row as the table shows it after the composition.
    static QStringList SetRowOf(int number, const QString &gtin, int n, const QStringList &rest)
    {
        return QStringList{QString::number(number), LoadSetCode(gtin, n),
                           kGs + QStringLiteral("93ab%1").arg(n, 2, 10, QLatin1Char('0'))}
               + rest;
    }
    QList<QStringList> Rows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < sets->RowCount(); ++r)
            rows << sets->Rows(r);
        return rows;
    }
    // Codes in the main code table, as an earlier load left them.
    void PutCodes()
    {
        m->sgKod->SetRowCount(2);
        m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000901215item1"));
        m->sgKod->SetCells(1, 1, QStringLiteral("0104600000000901215item2"));
        TableMode = QStringLiteral("Agregat");
    }
};

// Sets of one GTIN in a row cost one request; the members stand unit by unit from column 5;
// the code table is emptied for the item codes and "Открыть файлы с кодами товаров" shows.
TEST_F(SetsLoadTest, LoadsSetsWithTheirCompositionAndGetsReadyForItemCodes)
{
    PutCodes();
    const QString a = kMemberA;
    const QString b = kMemberB;
    const QString first =
        CodesFile(QStringLiteral("first.csv"), {Line(kLoadGtinA, 1), Line(kLoadGtinA, 2), Line(kLoadGtinA, 3)});
    const QString second = CodesFile(QStringLiteral("second.txt"), {Line(kLoadGtinB, 4), Line(kLoadGtinA, 5)});
    Open({first, second});

    EXPECT_EQ(dialogs->Texts(), QStringList({QStringLiteral("Файл с кодами маркировки наборов")}));
    const ScriptedDialogs::Shown &shown = dialogs->Log().value(0);
    EXPECT_EQ(shown.kind, QStringLiteral("open-many"));
    EXPECT_EQ(shown.dir, QStringLiteral("/start/sets"));
    EXPECT_EQ(shown.filter, QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) |*.csv;*.txt"));

    EXPECT_EQ(Rows(), QList<QStringList>({
                          SetRowOf(1, kLoadGtinA, 1, {"НАБОР", "Набор носков", a, a, a, b}),
                          SetRowOf(2, kLoadGtinA, 2, {"НАБОР", "Набор носков", a, a, a, b}),
                          SetRowOf(3, kLoadGtinA, 3, {"НАБОР", "Набор носков", a, a, a, b}),
                          SetRowOf(4, kLoadGtinB, 4, {"НАБОР", "Набор варежек", b, b, QString(), QString()}),
                          SetRowOf(5, kLoadGtinA, 5, {"НАБОР", "Набор носков", a, a, a, b}),
                      }));
    // A, B, A: three runs of one GTIN, three requests.
    EXPECT_EQ(catalogue.AskedOrder(), QStringList({kLoadGtinA, kLoadGtinB, kLoadGtinA}));
    const QList<FakeService::Request> asked = fake.Received(QStringLiteral("GET"), QStringLiteral("/v3/product"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));

    EXPECT_TRUE(page->sbNaborCode->isVisible());
    EXPECT_TRUE(page->sbCreateNabor->isHidden());
    EXPECT_EQ(m->sgKod->RowCount(), 1);
    EXPECT_EQ(m->sgKod->Cells(1, 0), QString());
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    for (int c = 0; c < sets->ColCount(); ++c)
        EXPECT_GT(sets->ColWidths(c), 0) << c;

    TIniFile ini(SettingsFileName());
    const QString folder = QFileInfo(first).absolutePath();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("PathSet"), QString()), folder);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Application"), QStringLiteral("PathCIS"), QString()), folder);
}

// Three rows of one GTIN cost one request, whatever the files; A, B, A cost three.
TEST_F(SetsLoadTest, OneRequestPerRunOfEqualGtins)
{
    const struct {
        QStringList lines;
        int asked;
    } cases[] = {
        {{Line(kLoadGtinA, 1), Line(kLoadGtinA, 2), Line(kLoadGtinA, 3)}, 1},
        {{Line(kLoadGtinA, 1), Line(kLoadGtinB, 2), Line(kLoadGtinA, 3)}, 3},
    };
    for (const auto &c : cases) {
        const int before = int(catalogue.AskedOrder().size());
        Open({CodesFile(QStringLiteral("codes.csv"), c.lines)});
        EXPECT_EQ(catalogue.AskedOrder().size() - before, c.asked);
        EXPECT_EQ(sets->RowCount(), 3);
    }
}

// A card that is no set and a reply of another shape mark their own rows only; such a row is
// drawn light red, a set light green, the current row in red letters.
TEST_F(SetsLoadTest, RowsThatAreNoSetsAreMarkedAndDrawnLightRed)
{
    const QString broken = QStringLiteral("4600000000048");
    catalogue.SetReply(broken, FakeService::Reply{502, "<html>Bad gateway</html>", QStringLiteral("text/html"), {}});
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinC, 1), Line(broken, 2), Line(kLoadGtinB, 3)})});

    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList());
    EXPECT_EQ(Rows(), QList<QStringList>({
                          SetRowOf(1, kLoadGtinC, 1, {"ОШИБКА", "Носки", QString(), QString()}),
                          SetRowOf(2, broken, 2, {"ОШИБКА", "Не найден", QString(), QString()}),
                          SetRowOf(3, kLoadGtinB, 3, {"НАБОР", "Набор варежек", kMemberB, kMemberB}),
                      }));
    EXPECT_TRUE(page->sbNaborCode->isVisible());

    sets->SetRow(2);
    const QColor red(255, 170, 170);
    const QColor green(204, 255, 204);
    const struct {
        int row;
        QColor background;
        QColor text;
    } looks[] = {{0, red, Qt::black}, {1, red, Qt::black}, {2, green, Qt::red}};
    for (const auto &l : looks) {
        const GridCellLook look = page->sgNaborDrawCell(4, l.row);
        EXPECT_EQ(look.background, l.background) << l.row;
        EXPECT_EQ(look.text, l.text) << l.row;
    }
    // The current row that is no set keeps its light red.
    sets->SetRow(0);
    EXPECT_EQ(page->sgNaborDrawCell(1, 0).background, red);
    EXPECT_EQ(page->sgNaborDrawCell(1, 0).text, QColor(Qt::red));

    // What the grid shows on screen: the background of the second column's cells.
    sets->SetRow(2);
    sets->repaint();
    const QImage shot = sets->viewport()->grab().toImage();
    for (const auto &l : looks) {
        const QRect cell = sets->visualRect(sets->model()->index(l.row, 1));
        EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.bottom() - 2), l.background) << l.row;
    }
}

// No card is a set: the message, the table a single hidden empty column; "Открыть файлы с
// кодами товаров" shows and the code table is cleared all the same.
TEST_F(SetsLoadTest, NoSetAtAllLeavesOneHiddenColumn)
{
    PutCodes();
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinC, 1), Line(kLoadGtinC, 2)})});

    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({kNoSets}));
    EXPECT_EQ(sets->RowCount(), 1);
    EXPECT_EQ(sets->ColCount(), 1);
    EXPECT_EQ(sets->Cells(0, 0), QString());
    EXPECT_EQ(sets->ColWidths(0), -1);
    EXPECT_TRUE(page->sbNaborCode->isVisible());
    EXPECT_EQ(m->sgKod->Cells(1, 0), QString());
}

// Sets whose cards list no member: the codes stay, nothing to build, the code table kept.
TEST_F(SetsLoadTest, SetsWithoutMembersCannotBeBuilt)
{
    PutCodes();
    catalogue.AddCard(kLoadGtinA, SetCard{QStringLiteral("Пустой набор"), true, {}});
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1)})});

    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({kNoMembers}));
    EXPECT_EQ(Rows(), QList<QStringList>({SetRowOf(1, kLoadGtinA, 1, {"НАБОР", "Пустой набор"})}));
    EXPECT_TRUE(page->sbNaborCode->isHidden());
    EXPECT_EQ(m->sgKod->Cells(1, 1), QStringLiteral("0104600000000901215item2"));
}

// Without a token the codes are loaded and cut, the catalogue is not asked.
TEST_F(SetsLoadTest, WithoutTokenTheCodesStayWithoutComposition)
{
    CurrentToken.clear();
    page->sbSaveGIS->show();
    // 24 characters and the key without GS: cut by its length.
    const QString code24 = QStringLiteral("010") + kLoadGtinB + QStringLiteral("21s00002");
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1), code24 + QStringLiteral("93ab02")})});

    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Невозможно получить информацию по КИН. Настройте обмен с ГИС МТ")}));
    EXPECT_EQ(Rows(),
              QList<QStringList>({SetRowOf(1, kLoadGtinA, 1, {}), {"2", code24, kGs + QStringLiteral("93ab02")}}));
    EXPECT_TRUE(catalogue.AskedOrder().isEmpty());
    EXPECT_TRUE(page->sbNaborCode->isHidden());
    EXPECT_TRUE(page->sbCreateNabor->isHidden());
    EXPECT_TRUE(page->sbSaveGIS->isHidden());
}

// Files that give no set codes leave the table and the buttons as they were.
TEST_F(SetsLoadTest, FilesWithoutSetCodesLeaveTheTableAlone)
{
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1)})});
    const QList<QStringList> before = Rows();
    ASSERT_EQ(before.size(), 1);
    page->sbCreateNabor->show();

    QByteArray zip("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    const struct {
        QStringList files;
        QString message;
    } cases[] = {
        {{ProgramFile(QStringLiteral("gone.csv"))}, QStringLiteral("Не удалось открыть файл с кодами наборов")},
        {{File(QStringLiteral("empty.csv"), QByteArray())}, QStringLiteral("Не удалось открыть файл с кодами наборов")},
        {{File(QStringLiteral("codes.zip"), zip + "x")},
         QStringLiteral("Файл codes.zip не является текстовым файлом с кодами наборов")},
        {{File(QStringLiteral("short.csv"), "\xEF\xBB\xBF\r\n01046000000000172112345\r\n")},
         QStringLiteral("В выбранном Вами файле отсутствуют коды маркировки")},
    };
    for (const auto &c : cases) {
        dialogs->Clear();
        Open(c.files);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList({c.message}));
        EXPECT_EQ(Rows(), before);
        EXPECT_TRUE(page->sbNaborCode->isVisible());
        EXPECT_TRUE(page->sbCreateNabor->isVisible());
    }
    // Cancelling the dialog changes nothing either.
    dialogs->Clear();
    Open({});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList());
    EXPECT_EQ(Rows(), before);
}

// While the hourglass shows the button does nothing.
TEST_F(SetsLoadTest, NothingWhileTheHourglassShows)
{
    dialogs->QueueFile(CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1)}));
    {
        HourglassScope busy;
        QTest::mouseClick(page->sbOpenKIN, Qt::LeftButton);
    }
    EXPECT_TRUE(dialogs->Log().isEmpty());
    EXPECT_EQ(sets->Cells(1, 0), QString());
}

// "Удалить" takes the current row out and renumbers; the current row keeps its place, or
// goes up from the last; the only row is emptied instead.
TEST_F(SetsLoadTest, DeleteRemovesTheCurrentRowAndEmptiesTheOnlyOne)
{
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1), Line(kLoadGtinB, 2), Line(kLoadGtinA, 3)})});
    ASSERT_EQ(sets->RowCount(), 3);

    sets->SetRow(1);
    page->N18->trigger();
    EXPECT_EQ(sets->RowCount(), 2);
    EXPECT_EQ(sets->Cols(0), QStringList({"1", "2"}));
    EXPECT_EQ(sets->Cols(1), QStringList({LoadSetCode(kLoadGtinA, 1), LoadSetCode(kLoadGtinA, 3)}));
    EXPECT_EQ(sets->Row(), 1);

    page->N18->trigger();
    EXPECT_EQ(sets->Cols(1), QStringList({LoadSetCode(kLoadGtinA, 1)}));
    EXPECT_EQ(sets->Row(), 0);

    const int cols = sets->ColCount();
    page->N18->trigger();
    EXPECT_EQ(sets->RowCount(), 1);
    EXPECT_EQ(sets->ColCount(), cols);
    EXPECT_EQ(sets->Rows(0).join(QString()), QString());
}

// A click closes a cell opened for editing and keeps what was typed.
TEST_F(SetsLoadTest, AClickClosesTheCellEditor)
{
    Open({CodesFile(QStringLiteral("codes.csv"), {Line(kLoadGtinA, 1), Line(kLoadGtinB, 2)})});
    sets->SetRow(0);
    sets->SetCol(4);
    QTest::keyClick(sets, Qt::Key_F2);
    QPointer<QLineEdit> editor = sets->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("Мой набор"));
    page->sgNaborClick();
    EXPECT_EQ(sets->Cells(4, 0), QStringLiteral("Мой набор"));
    QApplication::processEvents();
    EXPECT_TRUE(!editor || editor->isHidden());
}

} // namespace
