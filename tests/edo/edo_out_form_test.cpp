// The outgoing-УПД window loading its document: the main-menu opener on УПД files, an
// outgoing document of EDO lite, the OZON code check with its notice and the codes by
// OZON id.
#include "edo/edo_out_form.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_columns.h"
#include "edo/message_form.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"
#include "edo/upd_window_fixtures.h"
#include "fake/cis_fake.h"
#include "fake/edo_lite_fake.h"
#include "fake/edo_party_fake.h"
#include "fake/test_ca.h"
#include "labels/label_print_page.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

using upd_window::GoodsLine501;
using upd_window::Kiz;
using upd_window::KizCount;

// SetUp enters this INN as the participant's own. It is also the seller in Upd(), so in the code
// checks a code in circulation with this owner is the kind that stays in the document.
const QString kOwnInn = QStringLiteral("7701234567");
// An owner that is neither the participant nor OZON: its codes form the group that the cbVlad box
// governs. It also serves as a ten-digit buyer, for whom the KPP field is shown.
const QString kOtherInn = QStringLiteral("5009876543");
// Used in two roles: as the owner of codes already handed to OZON, and as the buyer of a new
// document, where it fixes the document kind.
const QString kOzonSellerInn = QStringLiteral("7704217370");
// The answer to bytes without the ВерсФорм mark, such as a binary or an empty file.
const QString kBadUpd = QStringLiteral("Вы загрузили не корректный xml для УПД");
// The answer to a text that does carry ВерсФорм but is cut off or has unbalanced tags.
const QString kBadStructure = QStringLiteral("Загруженный xml-документ имеет не корректную структуру");

// An УПД of format 5.01 from ООО "Ромашка" to ИП Ильин with these goods lines.
QString Upd(const QString &lines)
{
    // The seller's name holds &quot; entities, so the window must show plain quotes after reading
    // it. The buyer is an ИП with a twelve-digit INN and no КПП, which makes the window hide the
    // buyer's KPP field.
    return upd_window::Upd501(
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО &quot;Ромашка&quot;\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>"),
        QStringLiteral("<СвИП ИННФЛ=\"500100732259\"><ФИО Фамилия=\"Ильин\" Имя=\"Иван\"/></СвИП>"), lines);
}

// The EdoDocCodes line of a code.
QString CodeLine(int line, const QString &code)
{
    // The first arg() fills all three %1 places and the second fills %2: CodeLine(2, X) gives
    // 2;"X";;"Платье 2";"   100,00";2. The third field, for a cut tail, stays empty because these
    // codes are short.
    return QStringLiteral("%1;\"%2\";;\"Платье %1\";\"   100,00\";%1").arg(line).arg(code);
}

} // namespace

// Drives the program's own outgoing-УПД window and main window against a fake service. Tests set
// the shared globals (SignData, EdoDocCodes, CurrentToken) and the window's id and status, then
// open the window or call its handlers, since those values choose what the window does.
class EdoOutFormTest : public ProgramTest
{
protected:
    // Hosts() points EDO lite, the suggestions and the True API at this one fake; OzonCheckTest
    // later moves the True API to a fake of its own.
    FakeService edo;
    // Holds the УПД files to be opened and goes away with the fixture. Its path is also the folder
    // that must end up in the PathDM setting.
    QTemporaryDir files;

    void SetUp() override
    {
        // The settings must be written after the base has set up its environment and before
        // Start(), so that the program comes up with the fake's address already in place.
        ProgramTest::SetUp();
        WriteSettings(Hosts());
        Start();
        // A failure here leaves w null and skips the test body, but TearDown still runs; that is
        // why the derived TearDown checks w before closing it.
        ASSERT_NE(EDO_OutForm, nullptr);
        w = EDO_OutForm;
        m = Markirovka;
        m->INN_CZ->setText(kOwnInn);
        // Signed in: the window's look-ups need the token, and without one nothing is sent.
        CurrentToken = QStringLiteral("tok-edo-0");
    }
    void TearDown() override
    {
        // The globals are reset after the program is taken down. They outlive the fixture, so a
        // token, a document or a table mode left here would reach the next test in the same
        // process.
        ProgramTest::TearDown();
        CurrentToken.clear();
        SignData.clear();
        TableMode = QStringLiteral("CZ");
    }

    // EDO lite on the fake, and the look-ups a new document's parties make (suggestions, EDO ids)
    // too, so none of them leaves the machine.
    QString Hosts() const
    {
        // One arg() fills both %1 places with the same host. The two keys join the section that
        // Settings() leaves open, so a test that adds sections must append them after this text.
        return EdoLiteFake::Settings(edo) + QStringLiteral("Suggestion=%1\nTrueApi=%1\n").arg(edo.Host());
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        // A name used again overwrites the earlier file, because WriteOnly truncates; the loop
        // over bad files relies on this with bad.xml.
        const QString path = files.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value. The file is closed when f goes out of scope, so its bytes are written out before
        // the caller gets the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Opens the window through open(); act runs once it stands, and the test closes it
    // then. True when the window closed by itself before (act not run).
    bool ClosedByItself(const std::function<void()> &open, const std::function<void()> &act = {})
    {
        // Stays false when the window has gone before the timer fires, and also when it was not
        // shown at all, as after a cancelled file dialog. Both cases return true.
        bool closedByTest = false;
        // The window's showing fills it and makes its look-ups in event loops of their own: the
        // test steps in at the first turn of the window's own loop, after anything the showing
        // queued (a window that closes itself does so through a queued close).
        AfterWindowShown shown(w, [&] {
            // Having shown as the context object drops a timer still pending when the helper is
            // destroyed, so the lambda cannot run after this function's locals are gone.
            QTimer::singleShot(0, &shown, [&] {
                if (!w->isVisible())
                    return;
                // Set before act runs, so the result records that the window was standing even if
                // a check inside act returns early.
                closedByTest = true;
                if (act)
                    act();
                // Ends the modal loop that open() is waiting in. It comes after act, so act still
                // sees the window open and filled.
                w->reject();
            });
        });
        // Must block until the window closes, as a menu command ending in a modal window or exec()
        // does. With a plain show() it would return at once and the visibility check below would
        // fail.
        open();
        EXPECT_FALSE(w->isVisible());
        return !closedByTest;
    }

    // The main-menu command "Изменить налоговую ставку в xml УПД" on a file chosen in its dialog.
    bool OpenUpdFile(const QString &path, const std::function<void()> &act = {})
    {
        // The answer is queued before the command is triggered, because the file dialog is asked
        // for inside trigger(). An empty path plays the user cancelling the dialog.
        dialogs->QueueFile(path);
        return ClosedByItself([this] { m->findChild<QAction *>(QStringLiteral("xml1"))->trigger(); }, act);
    }

    // The main table as the status check leaves it: code, status text and owner INN.
    void CheckedTable(const QList<QStringList> &rows)
    {
        // Cells are addressed by column first, then row. This table has no header row of its own,
        // so the first code stands in row 0.
        StringGrid *t = m->sgKod;
        t->SetRowCount(int(rows.size()));
        // Thirteen columns make index 12, the owner's INN, a valid column; the code is in column 1
        // and the status text in column 3.
        t->SetColCount(13);
        for (int r = 0; r < rows.size(); ++r) {
            t->SetCells(1, r, rows[r][0]);
            t->SetCells(3, r, rows[r][1]);
            t->SetCells(12, r, rows[r][2]);
        }
    }

    // Goods rows of the grid: line number and number of codes.
    void GridRows(const QList<QPair<QString, QString>> &rows)
    {
        // Row 0 is the grid's header, so goods line r goes to row r + 1 and the grid needs one row
        // more than there are lines. Only the number and code-count columns are written here.
        w->sgEDO->SetRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            w->sgEDO->SetCells(upd::kNo, r + 1, rows[r].first);
            w->sgEDO->SetCells(upd::kCodes, r + 1, rows[r].second);
        }
    }

    // Both pointers are borrowed from the program's globals in SetUp; the fixture does not delete
    // the windows.
    TEDO_OutForm *w = nullptr;
    TMarkirovka *m = nullptr;
};

TEST_F(EdoOutFormTest, MenuOpensACp1251File)
{
    // The same text must come back in SignData and UpdXmlText, so the round trip through cp1251
    // and the file may not change a character.
    const QString text = Upd(GoodsLine501(1, {Kiz(1), Kiz(2)}));
    const QString path = WriteFile(QStringLiteral("upd.xml"), ToCp1251(text));
    // Any value other than 1 will do: loading a file sets this field back to 1, while cancelling
    // the dialog leaves it alone.
    m->tsPrint->edFirstNMB->setText(QStringLiteral("15"));
    // Gives the file dialog a starting folder that differs from the file's own, so the later check
    // can tell the remembered folder from the one read.
    WriteSettings(Hosts() + QStringLiteral("[Application]\nPathDM=/upd/folder\n"));

    // Proves that the checks in the lambda ran; without it they could be skipped unnoticed.
    bool open = false;
    EXPECT_FALSE(OpenUpdFile(path, [&] {
        open = true;
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("УПД на отгрузку по ЭДО"));
        EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlDM"));
        EXPECT_EQ(w->edEdoStatus->text(), QStringLiteral("Черновик"));
        // A draft offers both buttons; "Подписать УПД" does nothing for a re-rated file.
        EXPECT_TRUE(w->sbSaveDoc->isEnabled());
        EXPECT_TRUE(w->sbSignOUT->isEnabled());
        EXPECT_TRUE(w->sbPrice->isVisibleTo(w));
        // The document read into the window: parties, its one goods line and its codes.
        EXPECT_EQ(w->edSellerINN->text(), QStringLiteral("7701234567"));
        EXPECT_EQ(w->edSeller->text(), QStringLiteral("ООО \"Ромашка\""));
        EXPECT_EQ(w->edClientINN->text(), QStringLiteral("500100732259"));
        // The buyer's INN has twelve digits, so there is no KPP to show.
        EXPECT_FALSE(w->edClientKPP->isVisibleTo(w));
        // The header row plus one goods line; edKM counts that line's two codes and edPos the
        // single position.
        EXPECT_EQ(w->sgEDO->RowCount(), 2);
        EXPECT_EQ(w->sgEDO->Cells(upd::kName, 1), QStringLiteral("Платье 1"));
        EXPECT_EQ(w->edKM->text(), QStringLiteral("2"));
        EXPECT_EQ(w->edPos->text(), QStringLiteral("1"));
    }));
    EXPECT_TRUE(open);
    // A single entry means the file dialog was the only one, with no message after it. ASSERT
    // protects the at(0) that follows.
    ASSERT_EQ(dialogs->Log().size(), 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    const ScriptedDialogs::Shown &shown = dialogs->Log().at(0);
    EXPECT_EQ(shown.kind, QStringLiteral("open"));
    EXPECT_EQ(shown.text, QStringLiteral("Выбор файла УПД"));
    EXPECT_EQ(shown.filter, QStringLiteral("Файл УПД|*.xml"));
    EXPECT_EQ(shown.dir, QStringLiteral("/upd/folder"));
    // The setting has moved from /upd/folder to the folder of the chosen file.
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathDM=") + files.path())) << Settings().toStdString();
    EXPECT_EQ(SignData, text);
    EXPECT_EQ(w->UpdXmlText, text);
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(m->sBar->toolTip(), path);
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
}

// The file's УПД opens beside the code table: the codes the user works on stay where they were.
TEST_F(EdoOutFormTest, MenuLeavesTheCodeTableAsItWas)
{
    // Codes 7 and 8 do not occur in the file, which holds 1 and 2, so any transfer of the
    // document's codes into the table would show.
    StringGrid *codes = m->sgKod;
    codes->SetRowCount(2);
    for (int r = 0; r < 2; ++r) {
        codes->SetCells(0, r, QString::number(r + 1));
        codes->SetCells(1, r, Kiz(r + 7));
    }
    m->EnableButton();
    const QString path = WriteFile(QStringLiteral("upd.xml"), ToCp1251(Upd(GoodsLine501(1, {Kiz(1), Kiz(2)}))));
    QStringList during;
    // The column is copied while the window stands open, so a table cleared during the opening and
    // refilled on closing would be noticed as well.
    EXPECT_FALSE(OpenUpdFile(path, [&] { during = codes->Cols(1); }));
    EXPECT_EQ(during, (QStringList{Kiz(7), Kiz(8)}));
    EXPECT_EQ(codes->RowCount(), 2);
    EXPECT_EQ(codes->Cols(1), (QStringList{Kiz(7), Kiz(8)}));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
}

TEST_F(EdoOutFormTest, MenuOpensAUtf8File)
{
    // "И" is D0 98 in UTF-8: the one byte cp1251 has no letter for.
    const QString text = Upd(GoodsLine501(1, {Kiz(1)}));
    ASSERT_TRUE(text.contains(QStringLiteral("Ильин")));
    // EF BB BF is the UTF-8 byte-order mark. Comparing SignData with text shows that the mark does
    // not get into the document.
    const QString path = WriteFile(QStringLiteral("utf8.xml"), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    EXPECT_FALSE(OpenUpdFile(path, [] {}));
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
    EXPECT_EQ(SignData, text);
    EXPECT_EQ(w->UpdXmlText, text);

    // The same with LF line ends: the text handed over joins the lines with CR LF.
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The file gets one more line feed at its end, and the expected text has no line break for it.
    // Only the joins between lines become CR LF.
    EXPECT_FALSE(OpenUpdFile(WriteFile(QStringLiteral("lf.xml"), lf.toUtf8() + "\n"), [] {}));
    EXPECT_EQ(SignData, text);
}

TEST_F(EdoOutFormTest, FilesThatAreNoUpdCloseTheWindowWithTheirMessage)
{
    // A sound document that the cases below damage, so each failure comes from the one change made
    // to it.
    const QString upd = Upd(GoodsLine501(1, {Kiz(1), Kiz(2)}));
    const struct {
        const char *what;
        // The binary case passes its length, 20, because the bytes contain zeros; built from the
        // bare literal, the array would end at the first zero, after eight bytes.
        QByteArray bytes;
        // The ВерсФорм mark decides between the two messages: it survives in the cut texts and in
        // the one with a missing closing tag, so those get the structure message, in cp1251 and in
        // UTF-8 alike.
        QString message;
    } cases[] = {
        {"no ВерсФорм", ToCp1251(QString(upd).replace(QStringLiteral("ВерсФорм"), QStringLiteral("Верс"))), kBadUpd},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), kBadUpd},
        {"empty", QByteArray(), kBadUpd},
        {"cut off", ToCp1251(upd.left(upd.indexOf(QStringLiteral("</НомСредИдентТов>")))), kBadStructure},
        {"cut off UTF-8", upd.toUtf8().left(upd.toUtf8().indexOf("<ВсегоОпл")), kBadStructure},
        {"a tag left open", ToCp1251(QString(upd).replace(QStringLiteral("</СвСчФакт>"), QString())), kBadStructure},
    };
    for (const auto &c : cases) {
        // Clears the messages of the previous case, so the comparison below sees exactly one
        // message. It must come before OpenUpdFile, which queues the file for the dialog.
        dialogs->Clear();
        EXPECT_TRUE(OpenUpdFile(WriteFile(QStringLiteral("bad.xml"), c.bytes))) << c.what;
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{c.message}) << c.what;
        // Nothing of the file reached the grid.
        EXPECT_LE(w->sgEDO->RowCount(), 2) << c.what;
        // An empty grid may keep a blank row under its header, so the row count alone proves
        // little and the name cell of row 1 is checked too.
        EXPECT_TRUE(w->sgEDO->Cells(upd::kName, 1).isEmpty()) << c.what;
        EXPECT_TRUE(EdoDocCodes->isEmpty()) << c.what;
    }
}

TEST_F(EdoOutFormTest, CancelledFileDialogOpensNothing)
{
    // Planted values: an empty path must leave the shared document, the first-number field and the
    // remembered folder untouched.
    SignData = QStringLiteral("earlier");
    m->tsPrint->edFirstNMB->setText(QStringLiteral("15"));
    EXPECT_TRUE(OpenUpdFile(QString()));
    EXPECT_EQ(SignData, QStringLiteral("earlier"));
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("15"));
    EXPECT_FALSE(Settings().contains(QStringLiteral("PathDM")));
}

// -- an outgoing document of EDO lite ------------------------------------------

class EdoOutgoingTest : public EdoOutFormTest
{
protected:
    // The outgoing EDO list's view: the id and the list's status set, the window shown.
    void ShowDocument(const QString &id)
    {
        // The id and the status are set before show(), since showing the window is what loads the
        // document by them.
        w->edEDO_id->setText(id);
        w->edEdoStatus->setText(QStringLiteral("Подписан"));
        // Emptied so that codes found afterwards can only come from the document being shown.
        EdoDocCodes->clear();
        // Not modal, unlike exec(): the call returns with the window open, the test checks it as
        // it stands, and TearDown closes it.
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window is closed while the program still exists, before the base takes it down. w is
        // null if SetUp stopped early.
        if (w)
            w->close();
        EdoOutFormTest::TearDown();
    }
};

TEST_F(EdoOutgoingTest, DocumentIsFetchedByItsIdAsCp1251)
{
    // Differs from the token set in SetUp, so the header check shows that the request uses the
    // token current at the time of sending.
    CurrentToken = QStringLiteral("tok-edo");
    const QString text = Upd(GoodsLine501(1, {Kiz(1), Kiz(2)}));
    EdoLiteFake::AnswerContent(edo, QStringLiteral("5f1c-77"), ToCp1251(text));
    ShowDocument(QStringLiteral("5f1c-77"));

    const auto received = edo.Received(QStringLiteral("GET"), EdoLiteFake::ContentPath(QStringLiteral("5f1c-77")));
    // One showing makes one request; ASSERT also guards the received[0] reads below.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-edo"));
    EXPECT_EQ(received[0].headers.value(QStringLiteral("content-type")),
              QStringLiteral("application/json; charset=UTF-8"));
    EXPECT_EQ(w->UpdXmlText, text);
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
    EXPECT_TRUE(w->isVisible());
    // In a new draft these two buttons are enabled, as EnterPressesNoButton requires; for a signed
    // document being viewed they are not.
    EXPECT_FALSE(w->sbIdEdo->isEnabled());
    EXPECT_FALSE(w->sbIdEdoB->isEnabled());
}

TEST_F(EdoOutgoingTest, AnIdIsOnePathSegment)
{
    // The fake answers under the escaped path only. Sent as it is, the slash would split the id
    // into two segments and the question mark would start a query, and no document would be found.
    EdoLiteFake::AnswerContent(edo, QStringLiteral("a%2Fb%3Fc"), ToCp1251(Upd(GoodsLine501(1, {Kiz(1)}))));
    ShowDocument(QStringLiteral("a/b?c"));
    EXPECT_EQ(edo.Received(QStringLiteral("GET"), EdoLiteFake::ContentPath(QStringLiteral("a%2Fb%3Fc"))).size(), 1);
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
}

TEST_F(EdoOutgoingTest, NoDocumentTellsTheUserWhy)
{
    // Gives the fake a document under another id, which the second half of the test asks for once
    // the host is changed.
    EdoLiteFake::AnswerContent(edo, QStringLiteral("known"), ToCp1251(Upd(GoodsLine501(1, {Kiz(1)}))));
    // Planted so that the check below proves a failed fetch empties the text instead of leaving
    // the previous document in place.
    w->UpdXmlText = QStringLiteral("an earlier document");
    ShowDocument(QStringLiteral("unknown"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Не удалось получить документ из ЭДО лайт. Код ответа сервера: 404")});
    EXPECT_TRUE(w->UpdXmlText.isEmpty());
    EXPECT_TRUE(w->edKM->text().isEmpty());
    // show() does nothing on a window that is already visible, so it must be closed before the
    // second load.
    w->close();

    // The service out of reach.
    dialogs->Clear();
    // Points EDO lite at a local port where no service is expected to listen. The connection then
    // fails with no status code, which has a message of its own.
    WriteSettings(QStringLiteral("[Hosts]\nEdoLite=127.0.0.1:1\n"));
    // The fake would have answered this id, so the failure can only come from the changed host.
    ShowDocument(QStringLiteral("known"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Сервер ЭДО лайт не доступен или отсутствует интернет")});
}

TEST_F(EdoOutgoingTest, AReplyThatIsNoXmlFillsNothing)
{
    const QString text = Upd(GoodsLine501(1, {Kiz(1), Kiz(2)}));
    // The first half still carries ВерсФорм, so the reply is taken for an УПД and fails on its
    // structure. No part of it may reach the grid or the code list.
    EdoLiteFake::AnswerContent(edo, QStringLiteral("cut"), ToCp1251(text.left(text.size() / 2)));
    ShowDocument(QStringLiteral("cut"));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{kBadStructure});
    EXPECT_TRUE(EdoDocCodes->isEmpty());
    EXPECT_TRUE(w->sgEDO->Cells(upd::kName, 1).isEmpty());
}

// -- the OZON code check -----------------------------------------------------

TEST_F(EdoOutFormTest, RejectedCodesLeaveTheDocumentAsTheBoxesSay)
{
    // A owned by OZON, B by another participant, C emitted only, D retired, E the
    // participant's own in circulation.
    const QString a = Kiz(1), b = Kiz(2), c = Kiz(3), d = Kiz(4), e = Kiz(5);
    const QString text = Upd(GoodsLine501(1, {a, b, c}) + GoodsLine501(2, {d, e}));
    const struct {
        // The states of cbVibil and cbVlad. Codes a and c go in all four cases, since neither of
        // these boxes governs them.
        bool retired, otherOwner;
        QStringList removed;
        QString line1, line2, codes;
    } cases[] = {
        {true, true, {a, b, c, d}, "0", "1", "1"},
        {false, true, {a, b, c}, "0", "2", "2"},
        {true, false, {a, c, d}, "1", "1", "2"},
        {false, false, {a, c}, "1", "2", "3"},
    };
    for (const auto &k : cases) {
        // The table, the counts and the document are set anew in each pass, because the removal
        // changes SignData and the grid's counts.
        CheckedTable({{a, QStringLiteral("В ОБОРОТЕ"), kOzonSellerInn},
                      {b, QStringLiteral("В ОБОРОТЕ"), kOtherInn},
                      {c, QStringLiteral("ЭМИТИРОВАН"), kOwnInn},
                      {d, QStringLiteral("ВЫБЫЛ"), kOwnInn},
                      {e, QStringLiteral("В ОБОРОТЕ"), kOwnInn}});
        GridRows({{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("2")}});
        MessageForm->cbVibil->setChecked(k.retired);
        MessageForm->cbVlad->setChecked(k.otherOwner);
        SignData = text;
        // This id makes FormShow remove the rejected codes from the document in SignData instead
        // of loading a document.
        w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
        // Called directly, so the removal runs without the window being shown and without a modal
        // loop.
        w->FormShow();
        for (const QString &code : {a, b, c, d, e})
            EXPECT_EQ(KizCount(SignData, code), k.removed.contains(code) ? 0 : 1)
                << code.toStdString() << " retired " << k.retired << " other " << k.otherOwner;
        EXPECT_EQ(w->sgEDO->Cells(upd::kCodes, 1), k.line1);
        EXPECT_EQ(w->sgEDO->Cells(upd::kCodes, 2), k.line2);
        EXPECT_EQ(w->edKM->text(), k.codes);
        EXPECT_TRUE(dialogs->Texts().isEmpty());
    }
}

// The document the removal leaves is what goes out: a real one stays valid against its schema.
TEST_F(EdoOutFormTest, RejectedCodesLeaveADocumentTheSchemaAccepts)
{
    const QString text = upd_fixtures::ReadFixture("upd_503_00030.xml");
    // An empty string means the schema found no error. Checking before the removal makes sure a
    // later error was caused by it.
    ASSERT_EQ(ValidateUpdAgainstSchema(ToCp1251(text)), QString());
    const QString kept = QStringLiteral("0104600000000028215QWE1");
    const QString ozon = QStringLiteral("0104600000000028215QWE2");
    // One of the line's three codes is OZON's, so the line keeps two codes and its list does not
    // become empty.
    CheckedTable({{kept, QStringLiteral("В ОБОРОТЕ"), kOwnInn},
                  {ozon, QStringLiteral("В ОБОРОТЕ"), kOzonSellerInn},
                  {QStringLiteral("0104600000000028215QWE3"), QStringLiteral("В ОБОРОТЕ"), kOwnInn}});
    GridRows({{QStringLiteral("1"), QStringLiteral("3")}});
    SignData = text;
    w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
    w->FormShow();
    EXPECT_FALSE(SignData.contains(ozon));
    EXPECT_TRUE(SignData.contains(kept));
    EXPECT_EQ(ValidateUpdAgainstSchema(ToCp1251(SignData)), QString());
}

TEST_F(EdoOutFormTest, RemovalRefusesADocumentItCannotRead)
{
    // A code that must be removed, so the removal has work to do and gets as far as reading the
    // document.
    CheckedTable({{Kiz(1), QStringLiteral("В ОБОРОТЕ"), kOzonSellerInn}});
    const struct {
        // Cutting ten characters breaks the closing tag, so the text cannot be parsed. The second
        // document parses but has neither goods lines nor the totals element; the replace matches
        // that element literally, so it depends on the exact text the fixture writes.
        QString text, message;
    } cases[] = {
        {Upd(GoodsLine501(1, {Kiz(1)})).chopped(10), QStringLiteral("Не удалось разобрать xml")},
        {Upd(QString()).replace(QStringLiteral("<ВсегоОпл СтТовБезНДСВсего=\"0.00\" СтТовУчНалВсего=\"0.00\"/>\r\n"),
                                QString()),
         QStringLiteral("xml не содержит табличной части")},
    };
    for (const auto &k : cases) {
        dialogs->Clear();
        SignData = k.text;
        w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
        w->FormShow();
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{k.message});
        // A refused document must stay exactly as it was, with no half-done removal.
        EXPECT_EQ(SignData, k.text);
    }
}

// Adds a separate True API fake to the fixture, so the owners and statuses of codes can be set and
// the status requests counted apart from EDO lite traffic.
class OzonCheckTest : public EdoOutFormTest
{
protected:
    FakeService api;
    // Declared after api because it is built on it: members are initialised in the order of their
    // declaration.
    CisFake::CisService cis{api};
    // Passed to WhenNoticeShown, which answers the notice while the window's handler is still
    // running.
    QTimer watch;

    void SetUp() override
    {
        EdoOutFormTest::SetUp();
        TIniFile ini(SettingsFileName());
        // Replaces just the TrueApi key that the base SetUp pointed at edo. The program has
        // already started by then, so the test depends on the address being read when the check is
        // made.
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), api.Host());
        CurrentToken = QStringLiteral("tok-1");
    }
};

TEST_F(OzonCheckTest, NoticeShowsTheGroupsAndItsAnswerDecides)
{
    // One code for each of three groups plus a good one. There is no code with an inadmissible
    // status, so that panel must stay hidden.
    const QString a = Kiz(1), b = Kiz(2), d = Kiz(4), e = Kiz(5);
    upd_window::KnowCode(cis, a, QStringLiteral("INTRODUCED"), kOzonSellerInn);
    upd_window::KnowCode(cis, b, QStringLiteral("INTRODUCED"), kOtherInn);
    upd_window::KnowCode(cis, d, QStringLiteral("RETIRED"), kOwnInn);
    upd_window::KnowCode(cis, e, QStringLiteral("INTRODUCED"), kOwnInn);
    const QString text = Upd(GoodsLine501(1, {a, b}) + GoodsLine501(2, {d, e}));
    // Restores the whole starting state before each pass: the first answer empties the id, and the
    // second changes the document and the counts.
    const auto prepare = [&] {
        *EdoDocCodes = QStringList{CodeLine(1, a), CodeLine(1, b), CodeLine(2, d), CodeLine(2, e)};
        GridRows({{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("2"), QStringLiteral("2")}});
        SignData = text;
        // With this id the button's handler also checks the codes with the True API, besides
        // moving them to the main table.
        w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
    };

    // Closing the notice counts as "Отмена УПД": the document is dropped as it is.
    prepare();
    // The expectations on the panels live in the callback and would be skipped silently if no
    // notice came.
    bool shown = false;
    // Must be armed before the click is simulated, since the handler waits for the notice's answer
    // and returns only after it.
    WhenNoticeShown(watch, [&](TMessageForm *f) {
        shown = true;
        EXPECT_TRUE(f->pOz->isVisibleTo(f));
        EXPECT_TRUE(f->pVlad->isVisibleTo(f));
        EXPECT_TRUE(f->pVibil->isVisibleTo(f));
        EXPECT_FALSE(f->pError->isVisibleTo(f));
        EXPECT_EQ(f->cbOZ->text(), QStringLiteral("Владелец КИЗ уже ОЗОН (передавали УПД ранее) (1 шт.)"));
        EXPECT_EQ(f->cbVlad->text(), QStringLiteral("Вы не являетесь владельцем кодов (1 шт.)"));
        EXPECT_EQ(f->cbVibil->text(), QStringLiteral("Коды выбыли из оборота (1 шт.)"));
        f->close();
    });
    w->sbSkanEDOClick();
    EXPECT_TRUE(shown);
    // An emptied id is how the window drops the document, while the text in SignData keeps all its
    // codes.
    EXPECT_TRUE(w->edEDO_id->text().isEmpty());
    EXPECT_EQ(SignData, text);
    // The codes stand in the main table with their statuses, the document's parties on the shipment page.
    ASSERT_EQ(m->sgKod->RowCount(), 4);
    EXPECT_EQ(m->sgKod->Cells(1, 0), a);
    // The service's RETIRED arrives here as the Russian status text, the same form that
    // CheckedTable supplies to the removal.
    EXPECT_EQ(m->sgKod->Cells(3, 2), QStringLiteral("ВЫБЫЛ"));
    EXPECT_EQ(m->sgKod->Cells(12, 1), kOtherInn);

    // "Применить" with the other owner's codes kept.
    prepare();
    WhenNoticeShown(watch, [](TMessageForm *f) {
        // Unticking the box keeps b, although the check flagged it; a and d still go.
        f->cbVlad->setChecked(false);
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    });
    w->sbSkanEDOClick();
    EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlOZ_OK"));
    EXPECT_EQ(KizCount(SignData, a), 0);
    EXPECT_EQ(KizCount(SignData, b), 1);
    EXPECT_EQ(KizCount(SignData, d), 0);
    EXPECT_EQ(KizCount(SignData, e), 1);
    // Four codes less a and d leaves b and e.
    EXPECT_EQ(w->edKM->text(), QStringLiteral("2"));
}

TEST_F(OzonCheckTest, CleanCodesShowNoNotice)
{
    const QString e = Kiz(5);
    // The participant's own code in circulation falls into none of the rejected groups.
    upd_window::KnowCode(cis, e, QStringLiteral("INTRODUCED"), kOwnInn);
    *EdoDocCodes = QStringList{CodeLine(1, e)};
    const QString text = Upd(GoodsLine501(1, {e}));
    SignData = text;
    w->edEDO_id->setText(QStringLiteral("xmlOZ_OK"));
    // No callback is armed here to answer a notice, so the test counts on none being shown.
    w->sbSkanEDOClick();
    EXPECT_EQ(SignData, text);
    EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlOZ_OK"));
    // Shows that the check did run, with a single request, and that the document is unchanged
    // because nothing was found, not because the check was skipped.
    EXPECT_EQ(cis.Blocks().size(), 1);
}

TEST_F(EdoOutFormTest, CodesOfADocumentWithoutAnyGoToTheMainTableOnlyWithCodes)
{
    // With no codes to hand over, the handler stops with a message.
    EdoDocCodes->clear();
    w->sbSkanEDOClick();
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("В выбранном документе отсутствуют коды маркировки")});
}

// -- codes by OZON id ---------------------------------------------------------

TEST_F(EdoOutFormTest, CodesAreCountedByOzonId)
{
    // GTINs, through which a code is tied to its OZON id. The table below has three codes of x,
    // one of y and one of z.
    const QString x = QStringLiteral("04600000000017"), y = QStringLiteral("04600000000024"),
                  z = QStringLiteral("04600000000031");
    CheckedTable(
        {{Kiz(1, x), {}, {}}, {Kiz(2, y), {}, {}}, {Kiz(3, x), {}, {}}, {Kiz(4, z), {}, {}}, {Kiz(5, x), {}, {}}});
    // The file is named after the participant's INN and has a section for each GTIN. z has an
    // article but no OzonId, so its code counts towards no row.
    WriteProgramFile(
        QStringLiteral("!OZON!_7701234567.ini"),
        ToCp1251(QStringLiteral("[%1]\r\nOzonId=111\r\n[%2]\r\nOzonId=222\r\n[%3]\r\nOzonArt=A-3\r\n").arg(x, y, z)));
    // Also blanks the code counts, so a number left by the previous count cannot pass for a new
    // one.
    const auto grid = [&](const QStringList &ids) {
        w->sgEDO->SetRowCount(int(ids.size()) + 1);
        for (int r = 0; r < ids.size(); ++r) {
            w->sgEDO->SetCells(upd::kOzonId, r + 1, ids[r]);
            w->sgEDO->SetCells(upd::kCodes, r + 1, QString());
        }
    };
    // The first row of an id gets the count; a row left without one makes the total 0.
    grid({QStringLiteral("222"), QStringLiteral("111"), QStringLiteral("111"), QStringLiteral("333")});
    w->CountCodesByOzonId();
    // mid(1) skips the header. Id 222 gets y's one code and the first 111 gets x's three; the
    // second 111 and the unknown 333 stay blank.
    EXPECT_EQ(w->sgEDO->Cols(upd::kCodes).mid(1),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QString(), QString()}));
    EXPECT_EQ(w->edKM->text(), QStringLiteral("0"));

    grid({QStringLiteral("222"), QStringLiteral("111")});
    // Both rows now have a count, so the total is their sum, 1 + 3 = 4.
    w->CountCodesByOzonId();
    EXPECT_EQ(w->edKM->text(), QStringLiteral("4"));

    // An OZON document without codes is counted so and keeps its mode for the later steps.
    SignData = Upd(GoodsLine501(1, {}, {}, QStringLiteral("111")) + GoodsLine501(2, {}, {}, QStringLiteral("222")));
    // The draft starts as a plain xmlOZ document. Its goods lines have OZON ids but no codes, so
    // opening it counts the codes of the main table, still filled from above, and changes the id
    // to xmlOZ_null.
    w->edEDO_id->setText(QStringLiteral("xmlOZ"));
    w->edEdoStatus->setText(QStringLiteral("Черновик"));
    EXPECT_FALSE(ClosedByItself([&] { w->exec(); }, [] {}));
    EXPECT_EQ(w->edEDO_id->text(), QStringLiteral("xmlOZ_null"));
    EXPECT_EQ(w->edKM->text(), QStringLiteral("4"));
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("message")).isEmpty());
}

// -- the header and a new document's parties ------------------------------------

TEST_F(EdoOutFormTest, FormatAndKindSetTheTurnoverKinds)
{
    // The format is fixed until "Формат:" is double-clicked.
    EXPECT_FALSE(w->cbFormatSF->isEnabled());
    QTest::mouseDClick(w->Label21, Qt::LeftButton);
    ASSERT_TRUE(w->cbFormatSF->isEnabled());
    // Reads the whole list in order, so the tests below catch a changed, missing or moved entry.
    const auto items = [&] {
        QStringList out;
        for (int i = 0; i < w->cbOborot->count(); ++i)
            out << w->cbOborot->itemText(i);
        return out;
    };
    w->cbVidDoc->setCurrentIndex(1);
    // Starts from the second format, so that the Up key has an entry to move to.
    w->cbFormatSF->setCurrentIndex(1);
    w->cbFormatSF->setFocus();
    // A key press counts as the user's choice, and QComboBox then emits activated as well;
    // setCurrentIndex would emit only the change signals.
    QTest::keyClick(w->cbFormatSF, Qt::Key_Up);
    EXPECT_EQ(w->edVersUPD->text(), QStringLiteral("5.01"));
    EXPECT_EQ(items(),
              (QStringList{"Продажа", "Передача агенту", "Возврат от агента", "Закупка через агента",
                           "Возврат закупки через агента", "Возврат от Покупателя Продавцу", "Расчет по чеку ККТ"}));
    // The list was refilled for the other format, and its first entry is chosen again. In the 5.03
    // list that entry is blank.
    EXPECT_EQ(w->cbOborot->currentIndex(), 0);
    QTest::keyClick(w->cbFormatSF, Qt::Key_Down);
    EXPECT_EQ(w->edVersUPD->text(), QStringLiteral("5.03"));
    EXPECT_EQ(items(), (QStringList{"", "Передача агенту", "Возврат от агента", "Возврат от покупателя Продавцу",
                                    "Передача на хранение", "Возврат с хранения"}));
    EXPECT_EQ(w->cbOborot->currentIndex(), 0);
    EXPECT_TRUE(w->cbOborot->isEnabled());

    // "Счет-фактура и первичный документ" has no turnover kind.
    w->cbVidDoc->setFocus();
    // Moves from kind 1 to kind 0. An index of -1 means that nothing is chosen, which differs from
    // the blank entry at index 0.
    QTest::keyClick(w->cbVidDoc, Qt::Key_Up);
    EXPECT_EQ(w->cbOborot->currentIndex(), -1);
    EXPECT_FALSE(w->cbOborot->isEnabled());
    QTest::keyClick(w->cbVidDoc, Qt::Key_Down);
    EXPECT_EQ(w->cbOborot->currentIndex(), 0);
    EXPECT_TRUE(w->cbOborot->isEnabled());
}

TEST_F(EdoOutFormTest, NewDocumentTakesItsPartiesFromTheMainWindow)
{
    // Without settings the kind is 1 and the turnover 0. Saved values replace these, -1 included;
    // an SFVid that is not a number falls back to 1 while SFOborot=3 beside it is still used. For
    // OZON as the buyer the kind is locked and the turnover is 1.
    const struct {
        QString buyer, settings;
        int kind, turnover;
        bool kindEnabled;
    } cases[] = {
        {QStringLiteral("500100732259"), QString(), 1, 0, true},
        {QStringLiteral("5009876543"), QStringLiteral("[7701234567]\nSFVid=0\nSFOborot=-1\n"), 0, -1, true},
        {QStringLiteral("5009876543"), QStringLiteral("[7701234567]\nSFVid=x\nSFOborot=3\n"), 1, 3, true},
        {kOzonSellerInn, QString(), 1, 1, false},
    };
    for (const auto &c : cases) {
        // The saved choices stand in a section named after the participant's INN. Writing the
        // settings in each pass gives the case its own choices.
        WriteSettings(Hosts() + c.settings);
        m->tsShipment->INN_Resiv->setText(c.buyer);
        m->tsShipment->DocNamber->setText(QStringLiteral("Н-15"));
        m->tsShipment->DateDoc->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // Drops the requests of the previous case, so the look-up check at the end speaks for this
        // one. The reply is set again afterwards.
        edo.Clear();
        edo.Answer(QStringLiteral("POST"), EdoPartyFake::kPartyPath, EdoPartyFake::NothingFound());
        // An empty id together with the draft status means a new document, filled from the main
        // window's shipment page.
        w->edEDO_id->clear();
        w->edEdoStatus->setText(QStringLiteral("Черновик"));
        EXPECT_FALSE(ClosedByItself([&] { w->exec(); },
                                    [&] {
                                        EXPECT_EQ(w->edSellerINN->text(), kOwnInn);
                                        EXPECT_EQ(w->edClientINN->text(), c.buyer);
                                        EXPECT_EQ(w->edNamberSF->text(), QStringLiteral("Н-15"));
                                        EXPECT_EQ(w->dpDateSF->date(), QDate(2026, 3, 1));
                                        EXPECT_TRUE(w->edSellerKPP->isVisibleTo(w));
                                        // A twelve-digit INN is a person's and has no KPP; the
                                        // ten-digit buyers keep the field.
                                        EXPECT_EQ(w->edClientKPP->isVisibleTo(w), c.buyer.size() != 12);
                                        EXPECT_EQ(w->cbVidDoc->currentIndex(), c.kind);
                                        EXPECT_EQ(w->cbVidDoc->isEnabled(), c.kindEnabled);
                                        EXPECT_EQ(w->cbOborot->currentIndex(), c.turnover);
                                        EXPECT_EQ(w->edVersUPD->text(), QStringLiteral("5.03"));
                                        EXPECT_TRUE(w->edNamberSF->isEnabled());
                                        // A new document is signed and sent from here.
                                        EXPECT_TRUE(w->sbSignOUT->isEnabled());
                                    }))
            << c.buyer.toStdString();
        // The seller the cache does not know was looked up, on the fake.
        EXPECT_FALSE(edo.Received(QStringLiteral("POST"), EdoPartyFake::kPartyPath).isEmpty()) << c.buyer.toStdString();
    }
}

// The window names no default button: Enter, in a field or on a focused button, presses none,
// and the window stays open.
TEST_F(EdoOutFormTest, EnterPressesNoButton)
{
    m->tsShipment->INN_Resiv->setText(QStringLiteral("500100732259"));
    w->edEDO_id->clear();
    w->edEdoStatus->setText(QStringLiteral("Черновик"));
    QStringList pressed;
    // Owns the connections: it is declared after pressed and so destroyed first, which cuts them
    // before the list they write to is gone.
    QObject watch;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        QObject::connect(b, &QPushButton::clicked, &watch, [&pressed, b] { pressed << b->objectName(); });
    // A mix of input fields and buttons, because in a Qt dialog Enter can press the default button
    // from a field, and a focused auto-default button as well.
    const char *targets[] = {"edNamberSF", "edSellerINN", "edEdo",    "edClientINN",
                             "edEdoB",     "sbIdEdo",     "sbIdEdoB", "SpeedButton1"};
    QStringList defaults;
    EXPECT_FALSE(ClosedByItself([&] { w->exec(); },
                                [&] {
                                    // Looked at while the window is open, since QDialog may pick a
                                    // default button of its own when it is shown.
                                    for (QPushButton *b : w->findChildren<QPushButton *>())
                                        if (b->isDefault())
                                            defaults << b->objectName();
                                    for (const char *name : targets) {
                                        QWidget *target = Control<QWidget>(w, name);
                                        if (!target)
                                            continue;
                                        // A hidden or disabled widget would not take the key, and
                                        // the checks below would then pass without testing
                                        // anything.
                                        EXPECT_TRUE(target->isVisible() && target->isEnabled()) << name;
                                        target->setFocus(Qt::TabFocusReason);
                                        QApplication::processEvents();
                                        // Key_Return is the main key and Key_Enter the one on the
                                        // keypad; QDialog treats both as pressing the default
                                        // button.
                                        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                                            QTest::keyClick(target, key);
                                            EXPECT_TRUE(w->isVisible()) << name;
                                        }
                                        EXPECT_EQ(pressed, QStringList{}) << name;
                                        // Emptied so that a press is reported against the widget
                                        // that caused it and not against the following ones too.
                                        pressed.clear();
                                    }
                                }));
    EXPECT_EQ(defaults, QStringList{});
}
