#include "aggregation/core/sets_reader.h"
#include "aggregation/sets_page.h"
#include "connection/core/suz_text.h"
#include "connection/true_api_page.h"
#include "fake/json_reply_fake.h"
#include "fake/raw_server.h"
#include "fake/suz_codes_fake.h"
#include "fake/suz_create_fake.h"
#include "fake/suz_list_fake.h"
#include "orders/core/code_files.h"
#include "orders/order_station_page.h"
#include "orders_test.h"
#include "platform/cp1251.h"
#include "platform/new_file.h"
#include "platform/program_dir.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <atomic>

using JsonReplyFake::Json;
using SuzListFake::Buffer;
using SuzListFake::Order;

namespace {

const QString kContinue = QStringLiteral("Вы хотите продолжить работу с кодами?");
const QString kNextSteps = QStringLiteral("Дальнейшие действия с кодами");

Buffer ActiveBuffer(const QString &gtin, int available, int total = -1)
{
    Buffer b;
    b.gtin = gtin;
    b.bufferStatus = QStringLiteral("ACTIVE");
    b.availableCodes = available;
    b.totalCodes = total < 0 ? available : total;
    return b;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The bytes of a code file holding the codes.
QByteArray CodesFileOf(const QStringList &codes)
{
    QByteArray bytes;
    for (const QString &code : codes)
        bytes += ToCp1251(code) + "\r\n";
    return bytes;
}

QStringList FilesIn(const QString &folder, const QStringList &patterns = {QStringLiteral("*")})
{
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class CodeDownloadTest : public OrdersTest
{
protected:
    std::unique_ptr<SuzListFake::Station> station;
    std::unique_ptr<SuzCodesFake::Station> codes;

    void SetUp() override
    {
        OrdersTest::SetUp();
        station = std::make_unique<SuzListFake::Station>(fake);
        codes = std::make_unique<SuzCodesFake::Station>(fake);
        fake.Answer(QStringLiteral("GET"), SuzCreateFake::kBalancePath,
                    SuzCreateFake::Balance(QStringLiteral("100000")));
    }

    // A creation stamp in milliseconds, hours before the pinned now: the list shows the
    // newest first.
    static qint64 HoursAgo(int hours) { return (PinnedNow().toSecsSinceEpoch() - hours * 3600) * 1000; }
    static Order O(const QString &id, int hoursAgo, const QList<Buffer> &buffers,
                   const QString &group = QStringLiteral("bio"))
    {
        Order o;
        o.orderId = id;
        o.createdTimestamp = HoursAgo(hoursAgo);
        o.buffers = buffers;
        o.productGroup = group;
        return o;
    }

    // Where a download puts its files with no saved options: a folder of the day in KIZ.
    static QString Kiz(const QString &name = QString())
    {
        return ProgramFile(QStringLiteral("KIZ/") + PinnedNow().toString(QStringLiteral("dd.MM.yyyy/"))) + name;
    }

    void Click(QAbstractButton *button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // "Получить статус заказов".
    void LoadList() { Click(f->tsSUZ->btnStatus); }
    // The row's pop-up item "Получить коды".
    void GetCodesOfRow(int row)
    {
        SelectRow(row);
        ASSERT_TRUE(f->Results().N1->isVisible());
        f->Results().N1->trigger();
        QApplication::processEvents();
    }
    // The mode of "Скачать массив кодов", then the button.
    void DownloadInMode(int row, const QString &mode)
    {
        SelectRow(row);
        ASSERT_TRUE(f->tsSUZ->cbViborKod->isVisible());
        Pick(f->tsSUZ->cbViborKod, mode);
        Click(f->tsSUZ->btnGetKode);
    }

    QString Cell(int col, int row) const { return f->Results().sgZakaz->Cells(col, row); }
    // Status, received and available of a row.
    QStringList StateOf(int row) const { return {Cell(6, row), Cell(8, row), Cell(9, row)}; }

    QStringList CodeRows() const
    {
        QStringList rows;
        for (int r = 0; r < m->sgKod->RowCount(); ++r)
            rows << m->sgKod->Cells(0, r) + QLatin1Char('|') + m->sgKod->Cells(1, r) + QLatin1Char('|')
                        + m->sgKod->Cells(2, r);
        return rows;
    }
    static QStringList RowsOf(const QStringList &codes)
    {
        QStringList rows;
        for (int i = 0; i < codes.size(); ++i) {
            const qsizetype gs = codes[i].indexOf(kGs);
            rows << QString::number(i + 1) + QLatin1Char('|') + codes[i].left(gs) + QLatin1Char('|') + codes[i].mid(gs);
        }
        return rows;
    }

    // The settings key as the options window writes it.
    static void SetOption(const char *key, bool on)
    {
        TIniFile ini(SettingsFileName());
        ini.WriteBool(QStringLiteral("Application"), QString::fromLatin1(key), on);
    }
};

// The codes of a sub-order go into a code file byte for byte as issued: cp1251, GS as the
// byte 0x1D whether the reply escaped it or left the six characters "\u001D" in any case,
// CR LF after every line. The row is received, the raw reply file goes, and Yes loads the
// file into the code table.
TEST_F(CodeDownloadTest, CodesBecomeAFileWithTheGsByte)
{
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 3)})});
    const QString c1 = QStringLiteral("0104600000000001215abc\"de/fghij");
    // One GS escaped by the JSON, two left as text in the code, upper and lower case.
    codes->SetCodes(QStringLiteral("o-1"), g(1),
                    Json(200, R"({"omsId":"oms-7","codes":["0104600000000001215abc\"de/fghij\u001d93dGh1",)"
                              R"("0104600000000001215bbbbbbbbbbbb\\u001D93xY+/",)"
                              R"("0104600000000001215cccccccccccc\\u001d93ZZ9\\u001d"],"blockId":"b-1"})"));
    OpenOrderPage();
    LoadList();
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    const qsizetype balances = Received(QStringLiteral("GET"), SuzCreateFake::kBalancePath).size();

    GetCodesOfRow(1);

    const QString path = Kiz(QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_3.csv"));
    const QStringList issued = {c1 + kGs + QStringLiteral("93dGh1"),
                                QStringLiteral("0104600000000001215bbbbbbbbbbbb") + kGs + QStringLiteral("93xY+/"),
                                QStringLiteral("0104600000000001215cccccccccccc") + kGs + QStringLiteral("93ZZ9")
                                    + kGs};
    EXPECT_EQ(FileBytes(path), CodesFileOf(issued));
    EXPECT_EQ(FilesIn(Kiz()), QStringList({QFileInfo(path).fileName()}));
    // The request of the sub-order's available codes.
    const auto asked = Received(QStringLiteral("GET"), SuzCodesFake::Station::CodesPath());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].query,
              QStringLiteral("orderId=o-1&gtin=") + g(1) + QStringLiteral("&quantity=3&lastBlockId=0&omsId=oms-7"));
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("clienttoken")), SuzFake::kClientToken);
    // The raw reply is gone once its codes are in the file.
    EXPECT_EQ(FilesIn(ProgramDir(), {QStringLiteral("order_*")}), QStringList());

    EXPECT_EQ(StateOf(1), QStringList({"Получен", "3", "0"}));
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("КМ успешно сохранены в файл ") + path);
    // The account balance is read again after the run.
    EXPECT_EQ(Received(QStringLiteral("GET"), SuzCreateFake::kBalancePath).size(), balances + 1);
    EXPECT_EQ(f->Results().sgZakazShad->Rows(1).mid(6, 4), QStringList({"Получен", "3", "3", "0"}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList({QStringLiteral("Коды маркировки успешно сохранены в файл") + kCrLf + path + kCrLf + kCrLf
                           + kContinue}));
    EXPECT_EQ(dialogs->Log().value(0).caption, kNextSteps);

    // Yes: the codes fill the code table, the file is named in the status bar and the
    // national-system window closes.
    EXPECT_EQ(CodeRows(), RowsOf(issued));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_FALSE(f->isVisible());
}

// A file of the name that exists already is never overwritten: the codes take the name
// with "(1)", the next download of the same sub-order "(2)".
TEST_F(CodeDownloadTest, ExistingNamesGetANumber)
{
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 10)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 10)));
    const QString name = QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_10");
    ASSERT_TRUE(QDir().mkpath(Kiz()));
    {
        QFile earlier(Kiz(name + QStringLiteral(".csv")));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier codes\r\n");
    }
    OpenOrderPage();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        LoadList();
        ASSERT_EQ(StateOf(1), QStringList({"Активен", "0", "10"}));
        dialogs->Clear();
        dialogs->QueueAnswer(mrNo);
        GetCodesOfRow(1);
        const QString path = Kiz(name + QStringLiteral("(%1).csv").arg(run));
        EXPECT_EQ(FileBytes(path), CodesFileOf(SuzCodesFake::Codes(g(1), 10)));
        EXPECT_EQ(f->lbErr->text().left(28), QStringLiteral("КМ успешно сохранены в файл "))
            << f->lbErr->text().toStdString();
        EXPECT_TRUE(dialogs->Texts(QStringLiteral("box")).value(0).contains(path));
    }
    EXPECT_EQ(FileBytes(Kiz(name + QStringLiteral(".csv"))), QByteArray("earlier codes\r\n"));
    EXPECT_EQ(FilesIn(Kiz()).size(), 3);
}

// With the save dialog, the folder and the chosen name together may hold 258 characters;
// 259 are refused with the message, nothing is asked of the station and no file made.
TEST_F(CodeDownloadTest, PathOf258IsTakenAnd259Refused)
{
    SetOption("Suz_myDir", true);
    SetOption("Suz_myFolder", false); // the chosen folder itself
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // A folder whose path with its trailing separator has `length` characters.
    const auto folderOf = [&base](int length) {
        QString path = base.path();
        while (path.size() + 1 < length) {
            const int part = qMin(200, length - 1 - int(path.size()) - 1);
            path += QLatin1Char('/') + QString(qMax(part, 1), QLatin1Char(path.size() % 2 ? 'a' : 'b'));
        }
        EXPECT_EQ(path.size() + 1, length);
        EXPECT_TRUE(QDir().mkpath(path));
        return path + QLatin1Char('/');
    };
    const QString chosen = QStringLiteral("codes-of-order1.csv");
    ASSERT_EQ(chosen.size(), 19);
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 2)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 2)));
    OpenOrderPage();
    LoadList();

    const QString longFolder = folderOf(240);
    dialogs->Clear();
    dialogs->QueueFile(longFolder + chosen);
    DownloadInMode(1, QStringLiteral("Подзаказ"));
    // The save dialog opens in the program's folder, offering no name in this mode.
    ASSERT_EQ(dialogs->Log().value(0).kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs->Log().value(0).dir, ProgramDir());
    EXPECT_EQ(dialogs->Log().value(0).fileName, QString());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Вы выбрали слишком длинный путь для сохранения заказов") + kCrLf
                           + QStringLiteral("Сократите длину наименования папок по пути сохранения") + kCrLf + kCrLf
                           + longFolder + kCrLf + chosen}));
    EXPECT_TRUE(codes->CodesAsked().isEmpty());
    EXPECT_EQ(FilesIn(longFolder), QStringList());
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "2"}));

    const QString folder = folderOf(239);
    dialogs->Clear();
    dialogs->QueueFile(folder + chosen);
    dialogs->QueueAnswer(mrNo);
    DownloadInMode(1, QStringLiteral("Подзаказ"));
    // The dialog opens where the last choice was made.
    EXPECT_EQ(dialogs->Log().value(0).dir, longFolder);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList());
    EXPECT_EQ(FileBytes(folder + chosen), CodesFileOf(SuzCodesFake::Codes(g(1), 2)));
    EXPECT_EQ(StateOf(1), QStringList({"Получен", "2", "0"}));
}

// The clothing group names the file after the ticked parts: name, colour and size, an
// empty colour leaving its place between the commas, then the GTIN and the count.
TEST_F(CodeDownloadTest, ClothingFileTakesTheProductsName)
{
    ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    station->SetOrders({O(QStringLiteral("o-lp"), 1, {ActiveBuffer(g(1), 100)}, QStringLiteral("lp"))});
    station->SetProducts(QStringLiteral("o-lp"),
                         {{g(1).toStdString(), {{"name", "Платье"}, {"color", ""}, {"size", "42"}}}});
    codes->SetCodes(QStringLiteral("o-lp"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 4)));
    OpenOrderPage();
    LoadList();
    ASSERT_EQ(Cell(12, 1), QStringLiteral("Платье"));
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);

    GetCodesOfRow(1);

    const QString name = QStringLiteral("Платье, , 42_gtin_") + g(1) + QStringLiteral("_100 шт.csv");
    EXPECT_EQ(FilesIn(Kiz()), QStringList({name}));
    EXPECT_EQ(FileBytes(Kiz(name)), CodesFileOf(SuzCodesFake::Codes(g(1), 4)));
}

// With no saved options the options window shows "Сохранять заказы в отдельных папках"
// and "Дату" ticked, and the download does what it shows: the file goes into a folder
// of the day in KIZ. Unticked and saved, the next file goes straight into KIZ.
TEST_F(CodeDownloadTest, FilesGoWhereTheOptionsWindowSays)
{
    station->SetOrders(
        {O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 2)}), O(QStringLiteral("o-2"), 2, {ActiveBuffer(g(2), 3)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 2)));
    codes->SetCodes(QStringLiteral("o-2"), g(2), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(2), 3)));
    OpenOrderPage();
    WithOptions([](TOptionSUZform *w) {
        EXPECT_TRUE(w->cbMyFolder->isChecked());
        EXPECT_FALSE(w->cbName->isChecked());
        EXPECT_FALSE(w->cbInn->isChecked());
        EXPECT_TRUE(w->cbDate->isChecked());
    });
    LoadList();
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);
    GetCodesOfRow(1);
    const QString first = QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_2.csv");
    EXPECT_EQ(FilesIn(ProgramFile(QStringLiteral("KIZ/15.03.2026"))), QStringList({first}));
    EXPECT_EQ(FilesIn(ProgramFile(QStringLiteral("KIZ"))), QStringList());

    WithOptions([](TOptionSUZform *w) {
        ClickBox(w->cbMyFolder);
        SaveOptions(w);
    });
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);
    GetCodesOfRow(2);
    EXPECT_EQ(FilesIn(ProgramFile(QStringLiteral("KIZ"))),
              QStringList({QStringLiteral("order_o-2_gtin_") + g(2) + QStringLiteral("_quantity_3.csv")}));
    EXPECT_EQ(FilesIn(ProgramFile(QStringLiteral("KIZ/15.03.2026"))), QStringList({first}));
}

// A name of more than 255 bytes is refused as a path too long is, even when its
// characters are few enough: nothing is asked of the station.
TEST_F(CodeDownloadTest, NameOfMoreThan255BytesIsRefused)
{
    ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    QString product(130, QChar(u'Ж')); // 260 bytes of UTF-8
    station->SetOrders({O(QStringLiteral("o-lp"), 1, {ActiveBuffer(g(1), 4)}, QStringLiteral("lp"))});
    station->SetProducts(QStringLiteral("o-lp"),
                         {{g(1).toStdString(), {{"name", product.toStdString()}, {"color", ""}, {"size", "42"}}}});
    codes->SetCodes(QStringLiteral("o-lp"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 4)));
    OpenOrderPage();
    LoadList();
    ASSERT_EQ(Cell(12, 1), product);
    dialogs->Clear();

    GetCodesOfRow(1);

    const QString name = product + QStringLiteral(", , 42_gtin_") + g(1) + QStringLiteral("_4 шт.csv");
    ASSERT_LE(Kiz().size() + name.size(), 258);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Вы выбрали слишком длинный путь для сохранения заказов") + kCrLf
                           + QStringLiteral("Сократите длину наименования папок по пути сохранения") + kCrLf + kCrLf
                           + Kiz() + kCrLf + name}));
    EXPECT_TRUE(codes->CodesAsked().isEmpty());
    EXPECT_EQ(FilesIn(Kiz()), QStringList());
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "4"}));
}

// The copy of the reply beside the program takes the default name, long with a long
// order id: when it can't be made the user is told so, and the codes still reach their
// file under the product's name.
TEST_F(CodeDownloadTest, ReplyCopyThatCannotBeMadeIsReported)
{
    ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    const QString orderId = QStringLiteral("o-") + QString(230, QLatin1Char('x'));
    station->SetOrders({O(orderId, 1, {ActiveBuffer(g(1), 4)}, QStringLiteral("lp"))});
    station->SetProducts(orderId, {{g(1).toStdString(), {{"name", "Платье"}, {"color", ""}, {"size", "42"}}}});
    codes->SetCodes(orderId, g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 4)));
    OpenOrderPage();
    LoadList();
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);

    GetCodesOfRow(1);

    const QString raw = QStringLiteral("order_") + orderId + QStringLiteral("_gtin_") + g(1)
                        + QStringLiteral("_quantity_4_") + PinnedNow().toString(QStringLiteral("ddMMyy_hhmm"))
                        + QStringLiteral(".txt");
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList({QStringLiteral("Вы выбрали слишком длинный путь для сохранения заказов") + kCrLf
                           + QStringLiteral("Сократите длину наименования папок по пути сохранения") + kCrLf + kCrLf
                           + ProgramDir() + kCrLf + raw}));
    const QString name = QStringLiteral("Платье, , 42_gtin_") + g(1) + QStringLiteral("_4 шт.csv");
    EXPECT_EQ(FilesIn(Kiz()), QStringList({name}));
    EXPECT_EQ(FileBytes(Kiz(name)), CodesFileOf(SuzCodesFake::Codes(g(1), 4)));
    EXPECT_EQ(StateOf(1), QStringList({"Получен", "4", "0"}));
}

// A reply of status 200 without codes writes no code file: the row stays active and
// ready for another try; the raw reply stays beside the program. A reply nested
// 100 000 levels deep reads as one without codes, and the program goes on.
TEST_F(CodeDownloadTest, NoCodesNoFile)
{
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const struct {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"no codes", R"({"omsId":"oms-7","codes":[],"blockId":"b-1"})"},
        {"codes nested too deep", "{\"codes\":[" + deep + "]}"},
    };
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 5)})});
    OpenOrderPage();
    LoadList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        codes->SetCodes(QStringLiteral("o-1"), g(1), Json(200, c.body));
        dialogs->Clear();

        GetCodesOfRow(1);

        EXPECT_EQ(dialogs->Texts(), QStringList({"Ошибка при получении подзаказа. Попробуйте скачать повторно"}));
        EXPECT_EQ(FilesIn(Kiz()), QStringList());
        EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "5"}));
        const QStringList raw = FilesIn(ProgramDir(), {QStringLiteral("order_*")});
        ASSERT_EQ(raw.size(), 1);
        EXPECT_EQ(raw[0], QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_5_")
                              + PinnedNow().toString(QStringLiteral("ddMMyy_hhmm")) + QStringLiteral(".txt"));
        EXPECT_EQ(ReadProgramFile(raw[0]), c.body);
        EXPECT_TRUE(f->tsSUZ->btnGetKode->isEnabled());
    }
    EXPECT_EQ(codefiles::CodesFileBytes(QByteArray(100000, '[')), std::nullopt);
}

// A reply that breaks off before its end is no reply: no code file, not even part of
// one, and the row stays ready to download again.
TEST_F(CodeDownloadTest, ReplyCutOffLeavesNoFile)
{
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 2)})});
    OpenOrderPage();
    LoadList();

    const QByteArray start = SuzCodesFake::CodesReply(SuzCodesFake::Codes(g(1), 2)).left(60);
    RawServer cut("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n" + start, false,
                  true);
    // The station answers the connection check, then its codes come from the broken server.
    const QByteArray host = fake.Host().toLatin1();
    const QByteArray cutHost = "127.0.0.1:" + QByteArray::number(cut.Port());
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/api/v3/ping"), [host, cutHost](const FakeService::Request &) {
        const QString settings = QStringLiteral("Korvana.ini");
        WriteProgramFile(settings, ReadProgramFile(settings).replace(QByteArray("Suz=") + host, "Suz=" + cutHost));
        return Json(200, R"({"omsId":"oms-7"})");
    });
    dialogs->Clear();

    GetCodesOfRow(1);

    EXPECT_EQ(dialogs->Texts(), QStringList({"Станция управления заказами не доступна или отсутствует интернет"}));
    EXPECT_EQ(FilesIn(Kiz()), QStringList());
    EXPECT_EQ(FilesIn(ProgramDir(), {QStringLiteral("order_*")}), QStringList());
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "2"}));
}

// A download from a list narrowed by the status filter marks the same sub-order in the
// whole list, which "Любой" brings back.
TEST_F(CodeDownloadTest, FilteredListKeepsTheReceivedRow)
{
    Buffer ready = ActiveBuffer(g(2), 0);
    ready.bufferStatus = QStringLiteral("READY");
    station->SetOrders(
        {O(QStringLiteral("o-ready"), 1, {ready}), O(QStringLiteral("o-active"), 2, {ActiveBuffer(g(1), 2)})});
    codes->SetCodes(QStringLiteral("o-active"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 2)));
    OpenOrderPage();
    LoadList();
    Pick(f->Results().cbStatusZakaz, QStringLiteral("Активен"));
    ASSERT_EQ(f->Results().sgZakaz->RowCount(), 2);
    ASSERT_EQ(Cell(1, 1), QStringLiteral("o-active"));
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);

    GetCodesOfRow(1);

    EXPECT_EQ(StateOf(1), QStringList({"Получен", "2", "0"}));
    Pick(f->Results().cbStatusZakaz, QStringLiteral("Любой"));
    ASSERT_EQ(f->Results().sgZakaz->Cols(1).mid(1), QStringList({"o-ready", "o-active"}));
    EXPECT_EQ(StateOf(1), QStringList({"Доступен", "0", "0"}));
    EXPECT_EQ(StateOf(2), QStringList({"Получен", "2", "0"}));
}

#ifdef Q_OS_UNIX
// A code file whose write breaks off (a full disk) is not left half written under its
// name, nor under the fallback name; the row stays ready and the next try writes it.
TEST_F(CodeDownloadTest, WriteBrokenOffLeavesNoFile)
{
    const QStringList issued = SuzCodesFake::Codes(g(1), 300);
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 300)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(issued));
    OpenOrderPage();
    LoadList();
    dialogs->Clear();
    {
        FileSizeLimit full(6000);
        GetCodesOfRow(1);
    }
    // The copy of the reply beside the program could not be made either: the user is told.
    const QString raw = QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_300_")
                        + PinnedNow().toString(QStringLiteral("ddMMyy_hhmm")) + QStringLiteral(".txt");
    EXPECT_EQ(dialogs->Texts(),
              QStringList({QStringLiteral("Не удалось сохранить ответ СУЗ в файл ") + ProgramFile(raw),
                           QStringLiteral("Ошибка при получении подзаказа. Попробуйте скачать повторно")}));
    EXPECT_EQ(FilesIn(ProgramDir(), {QStringLiteral("order_*")}), QStringList());
    EXPECT_EQ(f->lbErr->text(), QStringLiteral("При сохранении заказов произошла ошибка, попробуйте скачать повторно"));
    EXPECT_EQ(FilesIn(Kiz()), QStringList());
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "300"}));

    dialogs->Clear();
    dialogs->QueueAnswer(mrNo);
    GetCodesOfRow(1);
    const QString name = QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_300.csv");
    EXPECT_EQ(FilesIn(Kiz()), QStringList({name}));
    EXPECT_EQ(FileBytes(Kiz(name)), CodesFileOf(issued));
}
#endif

// "Все коды" asks for every downloadable sub-order in turn; after an error the user may
// stop: No leaves the rows after it unasked, and the one file written is offered alone.
TEST_F(CodeDownloadTest, AllCodesStopsWhenTheUserSaysNo)
{
    station->SetOrders(
        {O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 2)}), O(QStringLiteral("o-0"), 2, {ActiveBuffer(g(4), 0, 5)}),
         O(QStringLiteral("o-2"), 3, {ActiveBuffer(g(2), 3)}), O(QStringLiteral("o-3"), 4, {ActiveBuffer(g(3), 4)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 2)));
    codes->SetCodes(QStringLiteral("o-2"), g(2), SuzFake::GlobalError(400, QStringLiteral("Превышен лимит запросов")));
    codes->SetCodes(QStringLiteral("o-3"), g(3), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(3), 4)));
    OpenOrderPage();
    LoadList();
    ASSERT_EQ(f->Results().sgZakaz->Cols(1).mid(1), QStringList({"o-1", "o-0", "o-2", "o-3"}));
    dialogs->Clear();
    dialogs->QueueAnswer(mrNo); // no more after the error
    dialogs->QueueAnswer(mrNo); // the file is not loaded

    DownloadInMode(1, QStringLiteral("Все коды"));

    EXPECT_EQ(codes->CodesAsked(), QStringList({QStringLiteral("o-1/") + g(1) + QStringLiteral("/2"),
                                                QStringLiteral("o-2/") + g(2) + QStringLiteral("/3")}));
    const QString path = Kiz(QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_2.csv"));
    EXPECT_EQ(FilesIn(Kiz()), QStringList({QFileInfo(path).fileName()}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList({QStringLiteral("ОШИБКА 400") + kCrLf + QStringLiteral("Error: Превышен лимит запросов")
                               + kCrLf + QStringLiteral("Продолжить получение?"),
                           QStringLiteral("Коды маркировки успешно сохранены в файл") + kCrLf + path + kCrLf + kCrLf
                               + kContinue}));
    EXPECT_EQ(dialogs->Log().value(0).caption, QStringLiteral("Ошибка получения кодов"));
    EXPECT_EQ(StateOf(1), QStringList({"Получен", "2", "0"}));
    EXPECT_EQ(StateOf(3), QStringList({"Активен", "0", "3"}));
    EXPECT_EQ(StateOf(4), QStringList({"Активен", "0", "4"}));
    // One file: no merged file.
    EXPECT_EQ(FilesIn(ProgramFile(QStringLiteral("Logs"))), QStringList());
    EXPECT_FALSE(f->TabSheet2->pbStat->isVisible());
}

// "Заказ" fetches the downloadable sub-orders of the selected row's order only; their
// files are merged into one in Logs and Yes loads all their codes.
TEST_F(CodeDownloadTest, OrderModeTakesTheOrdersSubOrders)
{
    Buffer ready = ActiveBuffer(g(3), 0, 4);
    ready.bufferStatus = QStringLiteral("READY");
    station->SetOrders({O(QStringLiteral("o-other"), 1, {ActiveBuffer(g(4), 2)}),
                        O(QStringLiteral("o-1"), 2, {ActiveBuffer(g(1), 2), ready, ActiveBuffer(g(2), 3)})});
    codes->SetCodes(QStringLiteral("o-1"), g(1), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(1), 2)));
    codes->SetCodes(QStringLiteral("o-1"), g(2), SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(g(2), 3)));
    OpenOrderPage();
    LoadList();
    // Newest first; the sub-orders of one order by their cells, descending.
    ASSERT_EQ(f->Results().sgZakaz->Cols(3).mid(1), QStringList({g(4), g(3), g(2), g(1)}));
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);

    DownloadInMode(3, QStringLiteral("Заказ"));

    EXPECT_EQ(codes->CodesAsked(), QStringList({QStringLiteral("o-1/") + g(2) + QStringLiteral("/3"),
                                                QStringLiteral("o-1/") + g(1) + QStringLiteral("/2")}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList({QStringLiteral("Все заказы успешно сохранены") + kCrLf
                           + QStringLiteral("Всего создано файлов 2 шт.") + kCrLf + kCrLf + kContinue}));
    const QStringList all = SuzCodesFake::Codes(g(2), 3) + SuzCodesFake::Codes(g(1), 2);
    const QStringList merged = FilesIn(ProgramFile(QStringLiteral("Logs")));
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Logs/") + merged[0]), CodesFileOf(all));
    EXPECT_EQ(CodeRows(), RowsOf(all));
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "2"}));
    EXPECT_FALSE(f->isVisible());
}

class CodeDownloadSetsTest : public CodeDownloadTest
{
protected:
    // The set GTIN's card, a set of A x3 and B x1, and an item GTIN's card, no set.
    QString setGtin = g(7);
    QString itemGtin = g(1);
    std::shared_ptr<std::atomic<int>> cardsAsked = std::make_shared<std::atomic<int>>(0);

    void SetUp() override
    {
        CodeDownloadTest::SetUp();
        ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
        station->SetOrders({O(QStringLiteral("o-set"), 1, {ActiveBuffer(setGtin, 2)}, QStringLiteral("lp")),
                            O(QStringLiteral("o-item"), 2, {ActiveBuffer(itemGtin, 3)}, QStringLiteral("lp"))});
        station->SetProducts(QStringLiteral("o-set"),
                             {{setGtin.toStdString(), {{"name", "Набор носков"}, {"isSet", true}}}});
        station->SetProducts(QStringLiteral("o-item"), {{itemGtin.toStdString(), {{"name", "Носки"}}}});
        codes->SetCodes(QStringLiteral("o-set"), setGtin, SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(setGtin, 2)));
        codes->SetCodes(QStringLiteral("o-item"), itemGtin,
                        SuzCodesFake::CodesAnswer(SuzCodesFake::Codes(itemGtin, 3)));
        const std::string set = setGtin.mid(1).toStdString();
        const auto asked = cardsAsked;
        fake.Handle(QStringLiteral("GET"), QStringLiteral("/v3/product"), [set, asked](const FakeService::Request &r) {
            ++*asked;
            const std::string gtin = QUrlQuery(r.query).queryItemValue(QStringLiteral("gtin")).toStdString();
            if (gtin != set)
                return JsonReplyFake::JsonBody(nlohmann::json{{"result", nlohmann::json::array()}});
            const nlohmann::json members = nlohmann::json::array(
                {{{"gtin", "04600000000901"}, {"quantity", 3}}, {{"gtin", "04600000000902"}, {"quantity", 1}}});
            return JsonReplyFake::JsonBody(nlohmann::json{
                {"result",
                 nlohmann::json::array(
                     {{{"gtin", set}, {"is_set", true}, {"good_name", "Набор носков"}, {"set_gtins", members}}})}});
        });
        OpenOrderPage();
        LoadList();
        ASSERT_EQ(Cell(16, 1), QStringLiteral("Набор"));
        dialogs->Clear();
    }
};

// In "Все коды" of the clothing group a set sub-order's file goes apart: with ordinary
// files in the same run, all lines are merged (sets first), the ordinary codes fill the
// code table and the set codes the sets table, with the composition from the catalogue.
TEST_F(CodeDownloadSetsTest, SetsGoToTheSetsTableBesideOrdinaryCodes)
{
    dialogs->QueueAnswer(mrYes);
    DownloadInMode(1, QStringLiteral("Все коды"));

    const QStringList setCodes = SuzCodesFake::Codes(setGtin, 2);
    const QStringList itemCodes = SuzCodesFake::Codes(itemGtin, 3);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")),
              QStringList({QStringLiteral("Все заказы успешно сохранены") + kCrLf
                           + QStringLiteral("Всего создано файлов 2 шт.") + kCrLf + kCrLf + kContinue}));
    const QStringList merged = FilesIn(ProgramFile(QStringLiteral("Logs")));
    EXPECT_EQ(merged,
              QStringList({QStringLiteral("AllCode_7701234567_")
                           + PinnedNow().toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + QStringLiteral(".txt")}));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Logs/") + merged.value(0)), CodesFileOf(setCodes + itemCodes));
    EXPECT_EQ(FilesIn(Kiz()),
              QStringList({QStringLiteral("Набор носков_gtin_") + setGtin + QStringLiteral("_2 шт.csv"),
                           QStringLiteral("Носки, , _gtin_") + itemGtin + QStringLiteral("_3 шт.csv")}));

    EXPECT_EQ(CodeRows(), RowsOf(itemCodes));
    StringGrid *sets = m->tsNabor->sgNabor;
    ASSERT_EQ(sets->RowCount(), 2);
    const QString a = QStringLiteral("04600000000901");
    const QString b = QStringLiteral("04600000000902");
    for (int r = 0; r < 2; ++r) {
        const qsizetype gs = setCodes[r].indexOf(kGs);
        EXPECT_EQ(sets->Rows(r), QStringList({QString::number(r + 1), setCodes[r].left(gs), setCodes[r].mid(gs),
                                              "НАБОР", "Набор носков", a, a, a, b}));
    }
    // Two codes of one GTIN, one catalogue request.
    EXPECT_EQ(cardsAsked->load(), 1);
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsNabor);
    EXPECT_FALSE(m->tsNabor->sbNaborCode->isHidden());
    EXPECT_FALSE(m->tsNabor->sbCreateNabor->isHidden());
    EXPECT_FALSE(f->isVisible());
}

// When only set codes came in "Все коды", they fill the code table (through the merged
// file of the run) and the sets table is left alone.
TEST_F(CodeDownloadSetsTest, OnlySetsFillTheCodeTable)
{
    codes->SetCodes(QStringLiteral("o-item"), itemGtin, SuzFake::GlobalError(500, QStringLiteral("Сбой")));
    const int setRows = m->tsNabor->sgNabor->RowCount();
    const int setCols = m->tsNabor->sgNabor->ColCount();
    dialogs->QueueAnswer(mrYes); // go on after the error
    dialogs->QueueAnswer(mrYes); // load the codes
    DownloadInMode(1, QStringLiteral("Все коды"));

    const QStringList setCodes = SuzCodesFake::Codes(setGtin, 2);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(1), QStringLiteral("Все заказы успешно сохранены") + kCrLf
                                                                  + QStringLiteral("Всего создано файлов 1 шт.") + kCrLf
                                                                  + kCrLf + kContinue);
    const QStringList merged = FilesIn(ProgramFile(QStringLiteral("Logs")));
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Logs/") + merged[0]), CodesFileOf(setCodes));
    EXPECT_EQ(CodeRows(), RowsOf(setCodes));
    EXPECT_EQ(m->tsNabor->sgNabor->RowCount(), setRows);
    EXPECT_EQ(m->tsNabor->sgNabor->ColCount(), setCols);
    EXPECT_EQ(m->tsNabor->sgNabor->Cells(1, 0), QString());
    EXPECT_EQ(cardsAsked->load(), 0);
    EXPECT_TRUE(m->tsNabor->sbCreateNabor->isHidden());
}

// A sub-order whose codes were issued already comes again block by block, each into a
// "duble" file of its own; Yes loads a block and goes on, No stops.
TEST_F(CodeDownloadTest, DownloadAgainByBlocks)
{
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 0, 20)})});
    codes->SetBlocks(QStringLiteral("o-1"), g(1),
                     SuzCodesFake::BlocksAnswer(QStringLiteral("o-1"), g(1), {"blk-1", "blk-2", "blk-3"}));
    const QStringList first = SuzCodesFake::Codes(g(1), 2);
    const QStringList second = SuzCodesFake::Codes(g(2), 3);
    codes->SetRetry(QStringLiteral("o-1"), g(1), QStringLiteral("blk-1"), SuzCodesFake::CodesAnswer(first));
    codes->SetRetry(QStringLiteral("o-1"), g(1), QStringLiteral("blk-2"), SuzCodesFake::CodesAnswer(second));
    OpenOrderPage();
    LoadList();
    ASSERT_EQ(Cell(9, 1), QStringLiteral("0"));
    dialogs->Clear();
    dialogs->QueueAnswer(mrYes);
    dialogs->QueueAnswer(mrNo);

    GetCodesOfRow(1);

    EXPECT_EQ(codes->RetryAsked(), QStringList({QStringLiteral("o-1/") + g(1) + QStringLiteral("/blk-1"),
                                                QStringLiteral("o-1/") + g(1) + QStringLiteral("/blk-2")}));
    const QString name = QStringLiteral("order_o-1_gtin_") + g(1) + QStringLiteral("_quantity_20duble");
    EXPECT_EQ(FileBytes(Kiz(name + QStringLiteral(".csv"))), CodesFileOf(first));
    EXPECT_EQ(FileBytes(Kiz(name + QStringLiteral("(1).csv"))), CodesFileOf(second));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).size(), 2);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")).value(1),
              QStringLiteral("Коды маркировки успешно сохранены в файл") + kCrLf + Kiz(name + QStringLiteral("(1).csv"))
                  + kCrLf + kCrLf + QStringLiteral("Вы хотите продолжить с ними работу прямо сейчас?"));
    // The first block fills the code table; the row stays as it was.
    EXPECT_EQ(CodeRows(), RowsOf(first));
    EXPECT_EQ(StateOf(1), QStringList({"Активен", "0", "0"}));
    EXPECT_FALSE(f->isVisible());
}

// What the block list may say instead of blocks.
TEST_F(CodeDownloadTest, DownloadAgainWithoutBlocks)
{
    station->SetOrders({O(QStringLiteral("o-1"), 1, {ActiveBuffer(g(1), 0, 20)})});
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString message;
    } cases[] = {
        {"the sub-order named back",
         Json(200, R"({"omsId":"oms-7","gtin":")" + g(1).toUtf8() + R"(","orderId":"o-1"})"),
         QStringLiteral("Скачать повторно КМ из этого заказа невозможно")},
        {"an empty list", SuzCodesFake::BlocksAnswer(QStringLiteral("o-1"), g(1), {}),
         QStringLiteral("Пришел пустой ответ от СУЗ. Попробуйте снова")},
        {"a refusal", SuzFake::GlobalError(404, QStringLiteral("Нет блоков")),
         QStringLiteral(R"(Ошибка получения кодов (404) {"error":"Нет блоков"})")},
    };
    OpenOrderPage();
    LoadList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        codes->SetBlocks(QStringLiteral("o-1"), g(1), c.reply);
        dialogs->Clear();
        GetCodesOfRow(1);
        EXPECT_EQ(dialogs->Texts(), QStringList({c.message}));
        EXPECT_TRUE(codes->RetryAsked().isEmpty());
    }
    EXPECT_EQ(FilesIn(Kiz()), QStringList());
}

// The file names of the groups, from a row of the order list.
TEST(CodeFileNames, GroupNaming)
{
    // Cells 3 GTIN, 4 count, 12 name, 14 and 15 the attributes, 16 the kind.
    const auto row = [](const char *name, const char *a14, const char *a15, const char *kind) {
        QStringList cells(17);
        cells[3] = QStringLiteral("04600000000017");
        cells[4] = QStringLiteral("100");
        cells[12] = QString::fromUtf8(name);
        cells[14] = QString::fromUtf8(a14);
        cells[15] = QString::fromUtf8(a15);
        cells[16] = QString::fromUtf8(kind);
        return cells;
    };
    const QString tail = QStringLiteral("_gtin_04600000000017_100 шт.csv");
    const struct {
        const char *what;
        codefiles::Naming naming;
        QStringList row;
        QString name; // empty: the default name stays
    } cases[] = {
        {"grocery: name and the filled attributes",
         {"grocery"},
         row("Сыр", "200 г", "", "Единица товара"),
         QStringLiteral("Сыр, 200 г") + tail},
        {"grocery without a name", {"sweets"}, row(" ", "200 г", "", ""), QString()},
        {"boxes: empty ticked parts keep their place",
         {"lp", true, true, true, true},
         row("Платье", "", "42", ""),
         QStringLiteral("Платье, , 42") + tail},
        {"boxes: only the ticked ones",
         {"toys", true, false, true, false},
         row("Мяч", "A-1", "резина", ""),
         QStringLiteral("A-1") + tail},
        {"boxes: none ticked", {"chemistry", true}, row("Крем", "", "", ""), tail},
        {"boxes: renaming off", {"lp", false, true, true, true}, row("Платье", "", "42", ""), QString()},
        {"a set is named after its product",
         {"lp", true, false, true, true},
         row("Набор", "x", "y", "Набор"),
         QStringLiteral("Набор") + tail},
        {"a set without a name", {"lp", true, true, true, true}, row("", "x", "y", "Набор"), QString()},
        {"an internet set counts for radio only",
         {"radio", true, true, false, false},
         row("ТВ", "", "", "Набор ИМ"),
         QStringLiteral("ТВ") + tail},
        {"an internet set is no set for lp",
         {"lp", true, false, true, false},
         row("ТВ", "Синий", "", "Набор ИМ"),
         QStringLiteral("Синий") + tail},
        {"milk",
         {"milk", true},
         row("Молоко", "пакет", "1 л", "3,2"),
         QStringLiteral("100шт_1 л_3,2%_пакет_Молоко.csv")},
        {"all four cells empty", {"lp", true, true, true, true}, row("", "", "", ""), QString()},
        {"a group without naming", {"bio", true, true, true, true}, row("БАД", "", "", ""), QString()},
        {"names from outside stay one name",
         {"grocery"},
         row("../../etc/x", "a\\b", "", ""),
         QStringLiteral("..-..-etc-x, a-b") + tail},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codefiles::GroupCodesFileName(c.naming, c.row), c.name) << c.what;
}

// A new file never replaces one that exists, and a name never leads out of its folder.
TEST(CodeFileNames, NewFilesStayInTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_TRUE(WriteNewFile(folder + QStringLiteral("a.csv"), "one\r\n"));
    EXPECT_FALSE(WriteNewFile(folder + QStringLiteral("a.csv"), "two\r\n"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("a.csv")), QByteArray("one\r\n"));
    EXPECT_EQ(FilesIn(folder), QStringList({"a.csv"}));
    EXPECT_EQ(codefiles::UniqueCodesFileName(folder, QStringLiteral("a.csv")), QStringLiteral("a(1).csv"));
    EXPECT_EQ(codefiles::UniqueCodesFileName(folder, QStringLiteral("b.csv")), QStringLiteral("b.csv"));
    for (const char *name : {"..", ".", "", "x/y.csv", "../a.csv"})
        EXPECT_FALSE(codefiles::StaysInFolder(folder, QString::fromLatin1(name))) << name;
    EXPECT_TRUE(codefiles::StaysInFolder(folder, QStringLiteral("..a.csv")));
    EXPECT_EQ(codefiles::DefaultCodesFileName(QStringLiteral("../o"), QStringLiteral("0460/1"), QStringLiteral(" 5 ")),
              QStringLiteral("order_..-o_gtin_0460-1_quantity_5.csv"));
}

// Pieces of names from outside lose every control character, inside too; a name is
// checked by its characters with the folder and by its bytes alone.
TEST(CodeFileNames, ControlCharactersAndLength)
{
    const struct {
        QString in;
        QString out;
    } pieces[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QStringLiteral("a\x1b[31mb"), QStringLiteral("a [31mb")},
        {QStringLiteral("a\x7f") + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("\n\x01 Платье\t\x7f"), QStringLiteral("Платье")},
        {QStringLiteral("a/b:c*d"), QStringLiteral("a-b_c d")},
    };
    for (const auto &c : pieces)
        EXPECT_EQ(CleanFileName(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(
        codefiles::DefaultCodesFileName(QStringLiteral("o\n1"), QStringLiteral("0460\t1"), QStringLiteral("5\x1b")),
        QStringLiteral("order_o 1_gtin_0460 1_quantity_5.csv"));
    QStringList row(17);
    row[3] = QStringLiteral("04600000000017");
    row[4] = QStringLiteral("100");
    row[12] = QStringLiteral("Сыр\nбелый");
    EXPECT_EQ(codefiles::GroupCodesFileName({"grocery"}, row),
              QStringLiteral("Сыр белый_gtin_04600000000017_100 шт.csv"));

    const QString folder = QStringLiteral("/k/");
    const auto ascii = [](int n) { return QString(n - 4, QLatin1Char('a')) + QStringLiteral(".csv"); };
    const auto cyrillic = [](int letters) { return QString(letters, QChar(u'Ж')) + QStringLiteral(".csv"); };
    const struct {
        QString folder;
        QString name;
        bool fits;
    } names[] = {
        {folder, ascii(255), true},
        {folder, ascii(256), false},
        {folder, cyrillic(125), true}, // 254 bytes
#ifdef Q_OS_WIN
        {folder, cyrillic(126), true}, // 130 UTF-16 units
#else
        {folder, cyrillic(126), false}, // 256 bytes in 130 characters
#endif
        {QString(240, QLatin1Char('f')), ascii(18), true},
        {QString(240, QLatin1Char('f')), ascii(19), false},
    };
    for (const auto &c : names)
        EXPECT_EQ(codefiles::FitsFileSystem(c.folder, c.name), c.fits)
            << c.folder.size() << " + " << c.name.toStdString();
}

// Set codes cut from their tails as the sets table keeps them.
TEST(SetCodes, SplitByGsOrLength)
{
    const QString gs(QChar(0x1d));
    const QString c24 = QStringLiteral("010460000000001721abcdef");        // 24 characters
    const QString c31 = QStringLiteral("0104600000000017215abcdefghijkl"); // 31 characters
    const struct {
        QString line;
        QString group;
        QString code;
        QString tail;
    } cases[] = {
        {c31 + gs + QStringLiteral("93ab") + gs + QStringLiteral("x"), "lp", c31,
         gs + QStringLiteral("93ab") + gs + "x"},
        {c24 + QStringLiteral("93abcd"), "lp", c24, gs + QStringLiteral("93abcd")},
        {c24 + QStringLiteral("94abcd"), "lp", c24 + QStringLiteral("94abcd"), QString()},
        {c24 + QStringLiteral("x93abcd"), "beer", c24 + QStringLiteral("x"), gs + QStringLiteral("93abcd")},
        {c24 + QStringLiteral("x93abcd"), "lp", c24 + QStringLiteral("x93abcd"), QString()},
        {c24 + QStringLiteral("xy93abcd"), "bio", c24 + QStringLiteral("xy"), gs + QStringLiteral("93abcd")},
        {c24 + QStringLiteral("91ABCD92") + QString(44, QLatin1Char('s')), "lp", c24,
         gs + QStringLiteral("91ABCD") + gs + QStringLiteral("92") + QString(44, QLatin1Char('s'))},
        {c31 + QStringLiteral("91ABCD92") + QString(44, QLatin1Char('s')), "lp", c31,
         gs + QStringLiteral("91ABCD") + gs + QStringLiteral("92") + QString(44, QLatin1Char('s'))},
        {c31 + QStringLiteral("91ABCD92") + QString(88, QLatin1Char('s')), "lp", c31,
         gs + QStringLiteral("91ABCD") + gs + QStringLiteral("92") + QString(88, QLatin1Char('s'))},
        {c31 + QStringLiteral("91ABCD93") + QString(44, QLatin1Char('s')), "lp",
         c31 + QStringLiteral("91ABCD93") + QString(44, QLatin1Char('s')), QString()},
    };
    for (const auto &c : cases) {
        const SetCodeParts parts = SplitSetCode(c.line, c.group);
        EXPECT_EQ(parts.code, c.code) << c.line.toStdString();
        EXPECT_EQ(parts.tail, c.tail) << c.line.toStdString();
    }
}
