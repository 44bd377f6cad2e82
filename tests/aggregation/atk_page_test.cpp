// The page "АТК" as a user drives it: the rows of each kind, the three documents the fake
// national system receives signed, the refusals, the forming file, the participant's ATK
// codes and the contents of a chosen ATK loaded into the code table.
#include "aggregation/atk_page.h"

#include "aggregation/core/aggregation_texts.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "codes/code_table.h"
#include "core/shared_state.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "services/upload_xml.h"
#include "support/parsed_xml.h"
#include "support/signed_program.h"
#include "support/test_text.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace TrueApiDocsFake;
using JsonReplyFake::Json;

namespace {

// The request that fetches the participant's list of ATK codes goes to this path. The tests set
// the reply for it with a POST answer, while the contents of one chosen ATK come from the cis fake
// and are counted in its Blocks().
const QString kSearch = QStringLiteral("/api/v4/true-api/cises/search");

// Ten digits whose last is the check digit of a Russian INN. The weights 2 4 10 3 5 9 4 6 8 over
// the first nine digits give 267, and 267 mod 11 is 3. With a last digit of 4 the INN has the
// right length but is wrong, which the refusal test relies on.
const QString kAtkInn = QStringLiteral("7707083893");
// 25 characters holding the participant's INN, and another participant's.
const QString kOwnAtk = QStringLiteral("1") + kAtkInn + QStringLiteral("00000000000001");
// Differs from kOwnAtk in its last digit alone, so both pass as the participant's own and the
// table's contents tell which of the two was loaded.
const QString kOtherOwnAtk = QStringLiteral("1") + kAtkInn + QStringLiteral("00000000000002");
// As long as the own ones, 1 + 10 + 14 = 25 characters, so a refusal can come from the INN inside
// it and not from the length.
const QString kForeignAtk = QStringLiteral("1") + QStringLiteral("5001007322") + QStringLiteral("00000000000001");

const QString kAtkCode1 = QStringLiteral("0104600000000017215aaaa00000001");
const QString kAtkCode2 = QStringLiteral("0104600000000017215aaaa00000002");
// The JSON library escapes what the text would break on.
const QString kQuoted = QStringLiteral(R"(010460000000001721"q\x)");

// The question before a send: its last letter before "?" is the Latin T.
const QString kAtkSendQuestion =
    QStringLiteral("Вы уверены, что хотите отправить документ в ГИС М") + QLatin1Char('T') + QLatin1Char('?');

using Sent = TrueApiDocsFake::SentDocument;

// The page "АТК" reached by its tab, a participant signed in, the fake national system
// creating documents and answering code information and the search.
class AtkPageTest : public SignedProgramTest<>
{
protected:
    // Built on the base fixture's fake, which exists by then because bases are constructed before
    // members. It answers for the codes given to SetInfo and records the blocks of codes it was
    // asked about.
    CisFake::CisService cis{fake};
    // A new folder for each test, removed with the fixture, so Files() starts out empty.
    QTemporaryDir dir;
    // Borrowed, like page below: SetUp takes both from the running program and nothing here
    // deletes them.
    TMarkirovka *m = nullptr;
    AtkPage *page = nullptr;

    // The order matters: the settings are written before Start, and the global Markirovka is read
    // after it. A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no
    // test runs on a null window or on the wrong page.
    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        AnswerAccepted();
        cis.SetInfo(kOwnAtk, CisFake::PackInfo(kOwnAtk, {kAtkCode1, kQuoted}));
        cis.SetInfo(kOtherOwnAtk, CisFake::PackInfo(kOtherOwnAtk, {kAtkCode2}));
        QComboBox *groups = m->cbGrupp;
        // setCurrentIndex does not emit activated, the signal Qt keeps for a choice made by the
        // user, so the next line emits it by hand. Kind() and the choice from the ATK list do the
        // same.
        groups->setCurrentIndex(groups->findText(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")));
        emit groups->activated(groups->currentIndex());
        m->INN_CZ->setText(kAtkInn);
        HoldToken();
        m->GoodToken();
        page = m->TabSheet9;
        QTabBar *bar = m->PageControl1->tabBar();
        const int tab = m->PageControl1->indexOf(page);
        ASSERT_EQ(bar->tabText(tab), QStringLiteral("АТК"));
        // The page is opened by a click in the middle of its tab rather than by setting the
        // current page, so whatever the program does when the tab changes runs as it does for a
        // user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), page);
        // Whatever was shown during start and sign-in is dropped, since the tests compare the
        // whole dialog log or its first entry.
        dialogs->Clear();
    }
    void TearDown() override
    {
        // TableMode is a global and outlives the fixture. Without the reset, a mode left by one
        // test would be the starting mode of the next one in the same process.
        SignedProgramTest::TearDown();
        TableMode = QStringLiteral("CZ");
    }

    void Kind(int index)
    {
        page->cBoxATK->setCurrentIndex(index);
        emit page->cBoxATK->activated(index);
    }
    // Typed key by key into the ATK field.
    void TypeAtk(const QString &text)
    {
        page->cbATK_A->setFocus();
        QTest::keyClicks(page->cbATK_A, text);
    }
    // The table as a code import leaves it while a token is held.
    void PutCodes(const QStringList &codes)
    {
        // The grid has no heading row: row 0 is the first code, with its number counted from 1 in
        // column 0 and the code in column 1.
        m->Codes().Clear();
        StringGrid *grid = m->sgKod;
        grid->SetRowCount(int(codes.size()));
        for (int row = 0; row < codes.size(); ++row) {
            grid->SetCells(0, row, QString::number(row + 1));
            grid->SetCells(1, row, codes[row]);
        }
        // The cells were written straight into the grid, so the buttons are brought up to date by
        // hand, and then the state of a held token is applied over them.
        m->EnableButton();
        m->GoodToken();
    }
    void Send()
    {
        // isVisibleTo asks whether the button would show if the page did, whatever the state of
        // the window. A failed ASSERT leaves Send() alone and not the test that called it, so the
        // checks after the call still run.
        ASSERT_TRUE(page->btnATK->isVisibleTo(page));
        QTest::mouseClick(page->btnATK, Qt::LeftButton);
    }

    // The fake's record grows through the whole test and is not cleared between cases. Loops
    // therefore take its size first and look at what was added after it.
    QList<Sent> Received() const { return TrueApiDocsFake::SentDocuments(fake); }
    QStringList Messages() const { return dialogs->Texts(QStringLiteral("message")); }
    // The error dialogs of the checks.
    QStringList Errors() const { return dialogs->Texts(QStringLiteral("ask")); }
    QStringList Column(int col) const { return m->sgKod->Cols(col); }
    // Taken from the application's palette for this class of widget and not from the widget's own,
    // so it stays the unpainted colour even while the field is marked as required.
    QColor WindowColour() const { return QApplication::palette(page->cbATK_A).color(QPalette::Base); }
    // Folders are listed too, so a folder made by mistake would be noticed. QDir sorts by name,
    // which gives the comparisons a fixed order.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
};

// Kind 1 works on an existing ATK and needs its code and an operation, kind 2 needs the code
// alone, and kind 0 has the file button instead. The cases run 1, 2, 0, so the rows shown for one
// kind have to be hidden again for the next.
TEST_F(AtkPageTest, EachKindShowsItsRows)
{
    const struct {
        int kind;
        bool code, operation, file;
    } cases[] = {{1, true, true, false}, {2, true, false, false}, {0, false, false, true}};
    EXPECT_FALSE(page->pKodATK->isVisibleTo(page));
    EXPECT_FALSE(page->pTipATK->isVisibleTo(page));
    for (const auto &c : cases) {
        Kind(c.kind);
        EXPECT_EQ(page->pKodATK->isVisibleTo(page), c.code) << c.kind;
        EXPECT_EQ(page->pTipATK->isVisibleTo(page), c.operation) << c.kind;
        EXPECT_EQ(page->sbATK_XML->isVisibleTo(page), c.file) << c.kind;
    }
    EXPECT_EQ(page->sbATK_XML->text(), QStringLiteral("Создать файл"));
    EXPECT_EQ(page->cbTipATK->currentText(), QStringLiteral("Добавление"));
}

// The bodies are compared as text, so the order of the members counts as well as their values.
// Kind 0 takes its codes from the table; kinds 1 and 2 name the ATK from the field, and kind 1
// adds the codes loaded for it.
TEST_F(AtkPageTest, TheThreeDocumentsGoSignedWithTheirBodies)
{
    // An opening piece without its closing brace; the rest of each body closes it.
    const QString inn = QStringLiteral(R"({"trade_participant_inn":"7707083893",)");
    // The second code is kQuoted as JSON has to carry it: its quote becomes \" and its backslash
    // \\. Left unescaped, the quote would end the string early.
    const QString children =
        QStringLiteral(R"("products_list":[{"ki":"%1"},{"ki":"010460000000001721\"q\\x"}]})").arg(kAtkCode1);
    const struct {
        int kind;
        int operation;
        const char *type;
        QString body;
    } cases[] = {
        {0, 0, "ATK_AGGREGATION",
         inn + QStringLiteral(R"("products_list":[{"ki":"%1"},{"ki":"%2"}]})").arg(kAtkCode2, kAtkCode1)},
        {1, 1, "ATK_TRANSFORMATION",
         inn + QStringLiteral(R"("atk":"%1","transformation_type":"REMOVING",)").arg(kOwnAtk) + children},
        {1, 0, "ATK_TRANSFORMATION",
         inn + QStringLiteral(R"("atk":"%1","transformation_type":"ADDING",)").arg(kOwnAtk) + children},
        {2, 0, "ATK_DISAGGREGATION", inn + QStringLiteral(R"("products_list":[{"atk":"%1"}]})").arg(kOwnAtk)},
    };
    for (const auto &c : cases) {
        const qsizetype before = Received().size();
        dialogs->Clear();
        Kind(c.kind);
        if (c.kind == 0) {
            PutCodes({kAtkCode2, kAtkCode1});
        } else {
            // The ATK chosen: the table becomes its contents.
            page->cbATK_A->clearEditText();
            // The last of the 25 keys loads the contents, which replace the codes of the case
            // before. The ASSERT that follows stops the test if they did not arrive, since the
            // body is built from them.
            TypeAtk(kOwnAtk);
            ASSERT_EQ(Column(1), QStringList({kAtkCode1, kQuoted})) << c.type;
            page->cbTipATK->setCurrentIndex(c.operation);
        }
        // No answer is queued for the question, and the scripted dialogs then let the send go on.
        // CancelSendsNothing has to queue its refusal.
        Send();
        const QList<Sent> sent = Received().mid(before);
        ASSERT_EQ(sent.size(), 1) << c.type;
        EXPECT_EQ(sent[0].type, QString::fromLatin1(c.type));
        EXPECT_EQ(QString::fromUtf8(sent[0].document), c.body) << c.type;
        EXPECT_TRUE(sent[0].signature.ok && sent[0].signature.detached) << c.type;
        // The question and the refusals of the checks are both of the kind "ask", so the question
        // standing first means that no check complained before it. value(0) gives an empty string
        // on an empty list, where an index would stop the program.
        EXPECT_EQ(Errors().value(0), kAtkSendQuestion) << c.type;
    }
}

// A foreign ATK has the right length, and the own ATK cut to 24 characters still holds the whole
// INN, so each refused case breaks one rule. Kind 0 forms a new ATK and must pass whatever is left
// in the field.
TEST_F(AtkPageTest, AForeignOrShortAtkIsRefusedForItsDocumentsOnly)
{
    const QString foreign =
        QStringLiteral("Вы пытаетесь работать с АТК, принадлежащим другому юр. лицу. Введите свой АТК.");
    const QString length = QStringLiteral("Длина АТК должна быть точно 25 символов");
    const struct {
        int kind;
        QString atk;
        QString refusal; // none: sent
    } cases[] = {
        {1, kForeignAtk, foreign},     {2, kForeignAtk, foreign},   {1, kOwnAtk.left(24), length},
        {2, kOwnAtk.left(24), length}, {0, kForeignAtk, QString()}, {0, kOwnAtk.left(24), QString()},
    };
    PutCodes({kAtkCode1});
    for (const auto &c : cases) {
        const qsizetype before = Received().size();
        Kind(c.kind);
        // The field keeps what was typed for another kind.
        page->cbATK_A->setEditText(c.atk);
        // The paint of the case before is taken off, so the colour checked below can come from
        // this Send() alone.
        PaintRequired(page->cbATK_A, false);
        dialogs->Clear();
        Send();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(Errors().value(0), kAtkSendQuestion) << c.kind;
            EXPECT_EQ(Received().size(), before + 1) << c.kind;
            continue;
        }
        // The refusal is the whole list: the check comes before the question, and the question is
        // not asked after it.
        EXPECT_EQ(Errors(), QStringList{c.refusal}) << c.kind << " " << c.atk.toStdString();
        EXPECT_EQ(Received().size(), before) << c.kind;
        EXPECT_EQ(PaintedColor(page->cbATK_A), kRequiredColor) << c.kind;
        EXPECT_EQ(Column(1), QStringList{kAtkCode1}) << c.kind;
    }

    // A wrong INN is the participant's field's fault, whatever the ATK.
    Kind(1);
    page->cbATK_A->setEditText(kOwnAtk);
    PaintRequired(page->cbATK_A, false);
    // The ATK in the field still holds the INN ending in 3, so it no longer matches the
    // participant either. One message about the INN shows that the INN is checked first and stops
    // the rest, which is why the ATK field stays unpainted.
    m->INN_CZ->setText(QStringLiteral("7707083894"));
    const qsizetype sent = Received().size();
    dialogs->Clear();
    Send();
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("Введен некорректный ИНН участника оборота")});
    EXPECT_EQ(PaintedColor(m->INN_CZ), kRequiredColor);
    EXPECT_NE(PaintedColor(page->cbATK_A), kRequiredColor);
    EXPECT_EQ(Received().size(), sent);
}

// The refusal has to come once, at the 25th character, and not at each key. It comes before any
// request, so the fake is asked for nothing and the table keeps its code.
TEST_F(AtkPageTest, TypingAForeignAtkLoadsNothing)
{
    PutCodes({kAtkCode1});
    Kind(2);
    TypeAtk(kForeignAtk);
    EXPECT_EQ(Errors(), QStringList{QStringLiteral(
                            "Вы пытаетесь работать с АТК, принадлежащим другому юр. лицу. Введите свой АТК.")});
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_EQ(Column(1), QStringList{kAtkCode1});
}

TEST_F(AtkPageTest, CancelSendsNothing)
{
    PutCodes({kAtkCode1});
    for (int kind : {0, 2}) {
        Kind(kind);
        page->cbATK_A->setEditText(kOwnAtk);
        dialogs->Clear();
        dialogs->QueueAnswer(mrCancel);
        Send();
        // Texts() without a kind takes in messages and errors alike, so after the cancel the user
        // is told nothing more.
        EXPECT_EQ(dialogs->Texts(), QStringList{kAtkSendQuestion}) << kind;
    }
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(Column(1), QStringList{kAtkCode1});
}

TEST_F(AtkPageTest, TheFormingFileHoldsEveryCodeOfTheTable)
{
    PutCodes({kAtkCode1, kQuoted, kAtkCode2});
    // A name that ends in ".xml" in any case keeps it; another gets it.
    const struct {
        QString chosen;
        QString written;
    } cases[] = {
        {QStringLiteral("Формирование"), QStringLiteral("Формирование.xml")},
        {QStringLiteral("АТК.XML"), QStringLiteral("АТК.XML")},
    };
    // The first name gets ".xml" and the second keeps its capital ".XML". Adding the ending by a
    // case-sensitive test would have written "АТК.XML.xml", which the list of files at the end
    // would show.
    for (const auto &c : cases) {
        dialogs->Clear();
        dialogs->QueueFile(dir.filePath(c.chosen));
        QTest::mouseClick(page->sbATK_XML, Qt::LeftButton);
        ASSERT_EQ(dialogs->Log().size(), 2);
        const ScriptedDialogs::Shown &save = dialogs->Log()[0];
        EXPECT_EQ(save.kind, QStringLiteral("save"));
        EXPECT_EQ(save.text, QStringLiteral("Сохранение файла для документа \"Формирование АТК\""));
        EXPECT_EQ(save.filter, QStringLiteral("Файл для загрузки в ЧЗ (*.xml)|*.xml"));
        EXPECT_EQ(save.fileName,
                  QStringLiteral("Формирование АТК ИНН 7707083893_") + Today().toString(QStringLiteral("dd.MM.yyyy")));
        const QString path = dir.filePath(c.written);
        // The text is compared exactly, with the two spaces before the path and the path in the
        // separators of the platform.
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Документ для формирования АТК успешно записан в файл  ")
                                          + QDir::toNativeSeparators(path)});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const ParsedXml parsed(file.readAll());
        ASSERT_TRUE(parsed.result) << parsed.result.description();
        EXPECT_STREQ(parsed.Root().name(), "atk_aggregation");
        EXPECT_STREQ(parsed.Root().attribute("version").value(), "1");
        EXPECT_EQ(TextOf(parsed.Root().child("trade_participant_inn")), kAtkInn);
        // Compared after parsing, so kQuoted must come back with its quote and backslash whatever
        // way the file escapes them, and the codes must keep the order of the table.
        EXPECT_EQ(parsed.Texts("product_list", "packing_product", "ki"), QStringList({kAtkCode1, kQuoted, kAtkCode2}));
    }
    EXPECT_EQ(Files(), QStringList({QStringLiteral("АТК.XML"), QStringLiteral("Формирование.xml")}));
}

TEST_F(AtkPageTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    PutCodes({kAtkCode1});
    // The folder "нет" does not exist, so the file cannot be created. The empty listing afterwards
    // shows that the folder was not made on the way either.
    dialogs->QueueFile(dir.filePath(QStringLiteral("нет/Формирование")));
    QTest::mouseClick(page->sbATK_XML, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{upload_xml::kFileCreateError});
    EXPECT_TRUE(Files().isEmpty());

    // Cancelled: nothing asked after the dialog, nothing written.
    dialogs->Clear();
    // With no file queued the save dialog returns as cancelled, and it is the one entry in the
    // log.
    QTest::mouseClick(page->sbATK_XML, Qt::LeftButton);
    EXPECT_EQ(dialogs->Log().size(), 1);
    EXPECT_TRUE(Files().isEmpty());

    // Without an INN the dialog is never opened.
    dialogs->Clear();
    m->INN_CZ->clear();
    QTest::mouseClick(page->sbATK_XML, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Вы не указали ИНН участника оборота!")});
}

TEST_F(AtkPageTest, TheAtkListTakesTheAtkCodesAndLoadsTheFirst)
{
    const QString box = QStringLiteral("046000000000001234");
    // The JSON library turns a brace list of pairs that start with a string into an object and
    // other lists into an array, so this makes one "result" member holding three objects. The box
    // comes first and must be left out; the other own ATK comes before kOwnAtk, so "the first"
    // means the order of the reply.
    fake.Answer(
        kPost, kSearch,
        JsonReplyFake::JsonBody(nlohmann::json{{"result",
                                                {{{"cis", box.toStdString()}, {"generalPackageType", "BOX"}},
                                                 {{"cis", kOtherOwnAtk.toStdString()}, {"generalPackageType", "ATK"}},
                                                 {{"cis", kOwnAtk.toStdString()}, {"generalPackageType", "ATK"}}}}}));
    PutCodes({kAtkCode1});
    Kind(1);
    // An old text and a painted field are set up on purpose: a successful load has to replace the
    // one and take off the other.
    page->cbATK_A->setEditText(QStringLiteral("1"));
    PaintRequired(page->cbATK_A, true);
    ASSERT_TRUE(page->sbAtkGet->isEnabled());
    QTest::mouseClick(page->sbAtkGet, Qt::LeftButton);
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(page->cbATK_A->count(), 2);
    EXPECT_EQ(page->cbATK_A->itemText(0), kOtherOwnAtk);
    EXPECT_EQ(page->cbATK_A->itemText(1), kOwnAtk);
    EXPECT_EQ(page->cbATK_A->currentText(), kOtherOwnAtk);
    EXPECT_EQ(Column(1), QStringList{kAtkCode2});
    EXPECT_EQ(PaintedColor(page->cbATK_A), WindowColour());

    // Another chosen from the list: the table becomes its contents.
    page->cbATK_A->setCurrentIndex(1);
    emit page->cbATK_A->activated(1);
    EXPECT_EQ(Column(1), QStringList({kAtkCode1, kQuoted}));
    EXPECT_EQ(Column(0), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // One request per ATK, made when it is chosen: filling the list fetched the contents of the
    // first and not of both.
    EXPECT_EQ(cis.Blocks(), QList<QStringList>({{kOtherOwnAtk}, {kOwnAtk}}));
}

// Replies that cannot be used keep the old list, and so does an empty "result". A result that
// holds boxes alone empties the list first and then finds nothing to add, though the user sees the
// same message as for an empty one.
TEST_F(AtkPageTest, TheAtkListTellsWhyItHasNone)
{
    const QString notFound = QStringLiteral("Не найдено ни одного агрегированного таможенного кода");
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString message;
        bool emptied; // the list is refilled with nothing
    } cases[] = {
        {"refused", JsonReplyFake::ErrorReply(500, QStringLiteral("Сбой")), QStringLiteral("Ошибка (500) Сбой"), false},
        {"no result", Json(200, R"({"results":[]})"),
         QStringLiteral("Сервер вернул пустой ответ. Повторите запрос позже"), false},
        {"empty result", Json(200, R"({"result":[]})"), notFound, false},
        {"boxes only", Json(200, R"({"result":[{"cis":"046000000000001234","generalPackageType":"BOX"}]})"), notFound,
         true},
    };
    PutCodes({kAtkCode1});
    Kind(2);
    for (const auto &c : cases) {
        fake.Answer(kPost, kSearch, c.reply);
        page->cbATK_A->clear();
        page->cbATK_A->addItem(kForeignAtk);
        dialogs->Clear();
        QTest::mouseClick(page->sbAtkGet, Qt::LeftButton);
        EXPECT_EQ(Messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(page->cbATK_A->count(), c.emptied ? 0 : 1) << c.name;
        EXPECT_EQ(Column(1), QStringList{kAtkCode1}) << c.name;
    }

    // No answer at all.
    QTcpServer closed;
    // The system gives out a free port, which is closed again at once, so a connection to it is
    // refused without waiting for a timeout.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // Written while the page is open, and the next click already goes there: the host is read from
    // the settings at the time of the request.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:%1").arg(port));
    dialogs->Clear();
    QTest::mouseClick(page->sbAtkGet, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")});
    EXPECT_EQ(Column(1), QStringList{kAtkCode1});
}

TEST_F(AtkPageTest, TypingTheTwentyFifthCharacterLoadsTheAtkAndTheColourFollowsTheKeys)
{
    PutCodes({kAtkCode2});
    Kind(1);
    TypeAtk(kOwnAtk.left(24));
    // Each key is judged on the text before it, so the 24th key saw 23 characters. No contents are
    // asked for until the length is 25.
    EXPECT_EQ(PaintedColor(page->cbATK_A), kRequiredColor);
    EXPECT_EQ(Column(1), QStringList{kAtkCode2});
    EXPECT_TRUE(cis.Blocks().isEmpty());

    TypeAtk(kOwnAtk.right(1));
    EXPECT_EQ(cis.Blocks(), QList<QStringList>{{kOwnAtk}});
    EXPECT_EQ(Column(1), QStringList({kAtkCode1, kQuoted}));
    EXPECT_EQ(Column(0), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // Judged on the text before the key: painted until the next key.
    EXPECT_EQ(PaintedColor(page->cbATK_A), kRequiredColor);
    EXPECT_TRUE(page->btnATK->isVisibleTo(page));
    // End changes no text but is a key, so the 25 characters are judged now and the paint goes.
    // Backspace still sees 25 and leaves the field clean; the End after it sees 24 and paints it
    // again.
    QTest::keyClick(page->cbATK_A, Qt::Key_End);
    EXPECT_EQ(PaintedColor(page->cbATK_A), WindowColour());
    QTest::keyClick(page->cbATK_A, Qt::Key_Backspace);
    QTest::keyClick(page->cbATK_A, Qt::Key_End);
    EXPECT_EQ(PaintedColor(page->cbATK_A), kRequiredColor);
    EXPECT_TRUE(dialogs->Log().isEmpty()) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
