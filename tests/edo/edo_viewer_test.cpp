// The EDO document viewer "Просмотр документа" of a started program: a document read from a
// file or fetched from EDO lite (a fake) by its id, shown in its fields, grid and totals; the
// bottom bar's groups; the printed form and the three downloads through the save dialog.
#include "edo/edo_viewer.h"

#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/national_system.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "edo/upd_fixtures.h"
#include "fake/edo_lite_fake.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/program_test.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <functional>

using EdoLiteFake::IncomingDocs;

// The files the program asks the desktop to open.
class ViewerUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

namespace {

const QString kViewerDocId = QStringLiteral("in-7f3a");
const QString kViewerOtherId = QStringLiteral("in-9b1c");
const QByteArray kViewerPdf = QByteArrayLiteral("%PDF-1.4\n\xe2\xe3\xcf\xd3\r\n%%EOF\n");
const QByteArray kViewerZip = QByteArrayLiteral("PK\x03\x04\x14\x00\x00\x00\x08\x00\xff\xfe\r\n\x00\x80zip");
// The file id of upd_501_schfdop.xml.
const QString kViewerFileId = QStringLiteral("ON_NSCHFDOPPR_2BM-7701234567-770101001_2BM-7709876543-770901001_20240115_"
                                             "1a2b3c4d-0000-0000-0000-000000000001");

QByteArray ViewerFixtureBytes(const char *name)
{
    return ReadAll(upd_fixtures::DataDir() + QLatin1String(name));
}

} // namespace

class EdoViewerTest : public ProgramTest
{
protected:
    FakeService fake;
    IncomingDocs incoming{fake};
    EdoLiteFake::OutgoingDocs outgoing{fake};
    ViewerUrlRecorder opened;
    QLocale savedLocale;
    Tfrm_EDO *v = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        WriteSettings(EdoLiteFake::Settings(fake));
        CurrentToken = QStringLiteral("viewer-token");
        Start();
        v = frm_EDO;
        ASSERT_NE(v, nullptr);
        incoming.AddDocument(kViewerDocId, ViewerFixtureBytes("upd_501_schfdop.xml"));
        incoming.AddDocument(kViewerOtherId, ViewerFixtureBytes("golden/upd_503_vikupwb.xml"));
        incoming.SetPdf(kViewerPdf);
        incoming.SetArchive(kViewerZip);
        outgoing.SetContent(QStringLiteral("out-1"), "<out/>");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        EdoDocCodes->clear();
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        CurrentToken.clear();
        QLocale::setDefault(savedLocale);
        ProgramTest::TearDown();
    }

    // Shows the viewer modally as its openers do; `look` runs once it is up, then it closes.
    // False when it never came up.
    bool ShowViewer(const std::function<void()> &look)
    {
        bool shown = false;
        QObject guard;
        int tries = 0;
        std::function<void()> whenShown = [&] {
            if (QApplication::activeModalWidget() != v) {
                if (++tries < 2000)
                    QTimer::singleShot(1, &guard, whenShown);
                return;
            }
            shown = true;
            look();
            v->close();
        };
        QTimer::singleShot(0, &guard, whenShown);
        v->exec();
        return shown;
    }

    // Opens the document of EDO lite as the journal does: kind, id, type and sign group set.
    bool ShowById(const QString &id, const std::function<void()> &look)
    {
        v->SetTitleKind(U("  Счет-фактура № "));
        v->edEDO_id->setText(id);
        v->edTipEdo->setText(QStringLiteral("1"));
        v->SetSignGroupVisible(true);
        EdoDocCodes->clear();
        return ShowViewer(look);
    }

    // The colour the grid paints near the bottom-left corner of a cell (away from its text).
    QColor CellColour(int col, int row)
    {
        const QImage image = v->sgEDO->viewport()->grab().toImage();
        const QRect cell = v->sgEDO->visualRect(v->sgEDO->model()->index(row, col));
        return image.pixelColor(cell.left() + 1, cell.bottom() - 1);
    }

    QStringList Messages() const { return dialogs->Texts(QStringLiteral("message")); }

    QList<FakeService::Request> IncomingRequests() const { return incoming.Received(); }
};

// A file read into the window: title, currency, parties, the goods grid with its titles and
// hidden columns, the totals and the groups of the bottom bar; the codes in EdoDocCodes.
TEST_F(EdoViewerTest, AFileShowsTheDocument)
{
    const QString path = upd_fixtures::DataDir() + QStringLiteral("upd_501_schfdop.xml");
    v->edEDO_id->clear();
    ASSERT_TRUE(v->ReadEDOFile(path));
    EXPECT_EQ(v->edFileEDO->text(), kViewerFileId);

    QStringList titles;
    QList<int> widths;
    QStringList row1, row2;
    QColor quantityGreen, codesGreen, nameColour, row2Codes;
    bool skan = false, sign = true, view = true, close = false, fixed = false;
    ASSERT_TRUE(ShowViewer([&] {
        for (int c = 0; c < v->sgEDO->ColCount(); ++c) {
            titles << v->sgEDO->Cells(c, 0);
            widths << v->sgEDO->ColWidths(c);
        }
        row1 = v->sgEDO->Table().Rows(1);
        row2 = v->sgEDO->Table().Rows(2);
        fixed = v->sgEDO->FixedRows() == 1;
        skan = v->pnSkanEDO->isVisible();
        sign = v->pnSignEDO->isVisible();
        view = v->pnViewEDO->isVisible();
        close = v->pnCloseEDO->isVisible();
        // The second row is current, so the first shows its own colours.
        v->sgEDO->SetRow(2);
        quantityGreen = CellColour(4, 1);
        codesGreen = CellColour(10, 1);
        nameColour = CellColour(6, 1);
        row2Codes = CellColour(10, 2);
    }));
    EXPECT_EQ(v->pNameSF->text(), U("  Счет-фактура № A-17 от 15.01.2024"));
    EXPECT_EQ(v->pOKV->text(), U("Валюта: российский рубль, 643"));
    EXPECT_EQ(v->edSeller->text(), U("Иванов Иван Иванович"));
    EXPECT_EQ(v->edSellerINN->text(), U("500100732259"));
    EXPECT_EQ(v->edSellerAdres->text(), U("Москва город, 101000, Москва, ул. Тверская, д.1"));
    EXPECT_EQ(v->edClient->text(), U("ООО \"Ромашка\""));
    EXPECT_EQ(v->edClientINN->text(), U("7709876543/770901001"));
    EXPECT_EQ(v->edClientAdres->text(), U("г. Москва, ул. Лесная, д. 5"));

    // "ЕИ" is never shown; no line has a seller's article, so that column goes with its title.
    EXPECT_EQ(titles,
              (QStringList{U("№"), U("Наименование"), U("ОКЕИ"), QString(), U("Кол-во"), U("Цена"), U("Сумма без НДС"),
                           U("Ставка НДС"), U("НДС"), U("Сумма с НДС"), U("КИ"), U("Код товара"), QString()}));
    ASSERT_EQ(widths.size(), 13);
    EXPECT_EQ(widths[3], -1);
    EXPECT_EQ(widths[12], -1);
    for (int c : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_GE(widths[c], 10) << c;
    EXPECT_TRUE(fixed);
    EXPECT_EQ(row1,
              (QStringList{U("1"), U("Кроссовки \"Бег\""), U("796"), QString(), U("4"), U("   100,50"), U("   402,00"),
                           U("20%"), U("    80,40"), U("   482,40"), U("4"), U("A-100"), QString()}));
    EXPECT_EQ(row2[7], U("без НДС"));
    EXPECT_EQ(row2[8], U("0,00"));
    EXPECT_EQ(row2[10], U("0"));
    EXPECT_EQ(v->lbItogEDO->text(), U("Всего к оплате: 507,40      Кодов в документе: 4"));

    EXPECT_TRUE(skan);
    EXPECT_FALSE(sign);
    EXPECT_FALSE(view);
    EXPECT_TRUE(close);
    EXPECT_EQ(quantityGreen, QColor(192, 220, 192));
    EXPECT_EQ(codesGreen, QColor(192, 220, 192));
    EXPECT_NE(nameColour, QColor(192, 220, 192));
    EXPECT_NE(row2Codes, QColor(192, 220, 192));

    ASSERT_EQ(EdoDocCodes->size(), 4);
    EXPECT_EQ(EdoDocCodes->at(0),
              U("1;\"0104600000000011215ABC&quot;1\";;\"Кроссовки &quot;Бег&quot;\";\"   100,50\";1"));
    EXPECT_TRUE(EdoDocCodes->at(3).startsWith(U("1;\"PKG0001\";")));
    EXPECT_TRUE(IncomingRequests().isEmpty());
}

// A document without codes: no code check, the codes column shown with its zeros. The
// parties of the document before don't stay.
TEST_F(EdoViewerTest, NoCodesHidesTheCodeCheck)
{
    v->edEDO_id->clear();
    v->ReadEDOString(FromCp1251(ViewerFixtureBytes("upd_501_schfdop.xml")));
    v->ReadEDOString(U("<Файл><Документ Функция=\"ДОП\"><СвСчФакт НомерДок=\"7\">"
                       "<СвПокуп><СвЮЛУч ИННЮЛ=\"7704217370\" НаимОрг=\"ООО Б\"/></СвПокуп></СвСчФакт>"
                       "<ТаблСчФакт><СведТов НомСтр=\"1\" НаимТов=\"Чай\" СтТовУчНал=\"1500.5\"></СведТов>"
                       "</ТаблСчФакт></Документ></Файл>"));
    bool skan = true;
    int codesWidth = 0;
    QString codesTitle;
    ASSERT_TRUE(ShowViewer([&] {
        skan = v->pnSkanEDO->isVisible();
        codesWidth = v->sgEDO->ColWidths(10);
        codesTitle = v->sgEDO->Cells(10, 0);
    }));
    EXPECT_FALSE(skan);
    EXPECT_GE(codesWidth, 10);
    EXPECT_EQ(codesTitle, U("КИ"));
    EXPECT_EQ(v->sgEDO->Cells(10, 1), U("0"));
    EXPECT_EQ(v->pNameSF->text(), U("  Товарная накладная № 7"));
    EXPECT_EQ(v->edSeller->text(), QString());
    EXPECT_EQ(v->edSellerAdres->text(), QString());
    EXPECT_EQ(v->edClient->text(), U("ООО Б"));
    EXPECT_EQ(v->edClientINN->text(), U("7704217370"));
    EXPECT_EQ(v->pOKV->text(), QString());
    EXPECT_EQ(v->lbItogEDO->text(), U("Всего к оплате: 1") + QChar(0xA0) + U("500,50      Кодов в документе: 0"));
}

// A handed-over text that is not one whole document shows nothing of itself nor of the
// document before: the viewer says why and where.
TEST_F(EdoViewerTest, AHandedOverTextNotReadWholeIsSaid)
{
    v->edEDO_id->clear();
    v->ReadEDOString(FromCp1251(ViewerFixtureBytes("upd_501_schfdop.xml")));
    ASSERT_EQ(v->edSeller->text(), U("Иванов Иван Иванович"));
    EdoDocCodes->clear();
    v->ReadEDOString(U("<Файл ИдФайл=\"F\">\n<ТаблСчФакт><СведТов НомСтр=\"1\" НаимТов=\"Ча"));
    bool fail = false, totals = true;
    QString failText;
    ASSERT_TRUE(ShowViewer([&] {
        fail = v->lbFailEDO->isVisible();
        failText = v->lbFailEDO->text();
        totals = v->lbItogEDO->isVisible();
    }));
    EXPECT_TRUE(fail);
    EXPECT_EQ(failText, U("Не удалось прочитать документ: текст документа обрывается (строка 2, позиция 43)"));
    EXPECT_FALSE(totals);
    EXPECT_EQ(v->sgEDO->RowCount(), 1);
    EXPECT_EQ(v->edSeller->text(), QString());
    EXPECT_EQ(v->edFileEDO->text(), QString());
    EXPECT_TRUE(EdoDocCodes->isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
}

// A file that can't be opened is named in the message.
TEST_F(EdoViewerTest, AMissingFileIsNamed)
{
    const QString path = TempProgramHome::Path() + QStringLiteral("/нет.xml");
    EXPECT_FALSE(v->ReadEDOFile(path));
    EXPECT_EQ(Messages(), QStringList{U("Не удалось открыть файл ") + path});
    EXPECT_TRUE(v->EdoDocText().isEmpty());
}

// Shown with an id: the document is fetched and read; sign and view-and-save groups shown.
TEST_F(EdoViewerTest, AnIdFetchesTheDocument)
{
    v->edSellerINN->setText(QStringLiteral("stale"));
    bool sign = false, view = false, skan = false, fail = true;
    ASSERT_TRUE(ShowById(kViewerDocId, [&] {
        sign = v->pnSignEDO->isVisible();
        view = v->pnViewEDO->isVisible();
        skan = v->pnSkanEDO->isVisible();
        fail = v->lbFailEDO->isVisible();
    }));
    EXPECT_TRUE(sign);
    EXPECT_TRUE(view);
    EXPECT_TRUE(skan);
    EXPECT_FALSE(fail);
    EXPECT_EQ(v->pNameSF->text(), U("  Счет-фактура № A-17 от 15.01.2024"));
    EXPECT_EQ(v->edSellerINN->text(), U("500100732259"));
    EXPECT_EQ(v->edFileEDO->text(), kViewerFileId);
    EXPECT_EQ(v->sgEDO->RowCount(), 3);
    EXPECT_EQ(EdoDocCodes->size(), 4);
    EXPECT_EQ(v->EdoDocText(), FromCp1251(ViewerFixtureBytes("upd_501_schfdop.xml")));
    const QList<FakeService::Request> asked = IncomingRequests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].path, EdoLiteFake::IncomingContentPath(kViewerDocId));
}

// A document the service doesn't give is said so in the window, not shown as an empty one;
// the document before leaves nothing behind.
TEST_F(EdoViewerTest, AFailedFetchIsSaid)
{
    ASSERT_TRUE(ShowById(kViewerDocId, [] {}));
    bool fail = false, skan = true;
    QString failText;
    ASSERT_TRUE(ShowById(QStringLiteral("in-unknown"), [&] {
        fail = v->lbFailEDO->isVisible();
        failText = v->lbFailEDO->text();
        skan = v->pnSkanEDO->isVisible();
    }));
    EXPECT_TRUE(fail);
    EXPECT_EQ(failText, U("Не удалось получить документ (404)"));
    EXPECT_FALSE(skan);
    EXPECT_EQ(v->sgEDO->RowCount(), 1);
    EXPECT_EQ(v->edSeller->text(), QString());
    EXPECT_EQ(v->edFileEDO->text(), QString());
    EXPECT_EQ(v->pOKV->text(), QString());
    EXPECT_EQ(v->pNameSF->text(), U("  Счет-фактура № "));
    EXPECT_EQ(v->lbItogEDO->text(), U("Всего к оплате: 0,00      Кодов в документе: 0"));
    EXPECT_TRUE(Messages().isEmpty());

    // Without an answer at all.
    WriteSettings(QStringLiteral("[Hosts]\nEdoLite=127.0.0.1:1\n"));
    ASSERT_TRUE(ShowById(kViewerDocId, [&] { failText = v->lbFailEDO->text(); }));
    EXPECT_EQ(failText, U("Не удалось получить документ: сервер ЭДО лайт не ответил"));
}

// Each activation empties the national-system window's error line.
TEST_F(EdoViewerTest, ActivationEmptiesTheErrorLine)
{
    ASSERT_NE(SUZ_Form, nullptr);
    SUZ_Form->lbErr->setText(QStringLiteral("Ошибка"));
    v->edEDO_id->clear();
    QString during;
    ASSERT_TRUE(ShowViewer([&] { during = SUZ_Form->lbErr->text(); }));
    EXPECT_TRUE(during.isEmpty());
}

// The three downloads through the save dialog: its title, filter and offered name, the bytes
// as the service gave them, the extension added only when missing, the message.
TEST_F(EdoViewerTest, DownloadsWriteTheServicesBytes)
{
    const QString dir = TempProgramHome::Path();
    struct Case {
        void (Tfrm_EDO::*save)(const QString &, bool);
        const char *chosen;
        const char *written;
        const char *title;
        const char *filter;
        const char *message;
        QByteArray bytes;
    };
    const Case cases[] = {
        {&Tfrm_EDO::SaveXML_EDO, "a.xml", "a.xml", "Cохранение xml-документа", "Файл документа ЭДО (*.xml)|*.xml",
         "Xml-документ успешно сохранен в файл ", ViewerFixtureBytes("golden/upd_503_vikupwb.xml")},
        {&Tfrm_EDO::SaveXML_EDO, "b", "b.xml", "Cохранение xml-документа", "Файл документа ЭДО (*.xml)|*.xml",
         "Xml-документ успешно сохранен в файл ", ViewerFixtureBytes("golden/upd_503_vikupwb.xml")},
        {&Tfrm_EDO::SavePDF_EDO, "p.PDF", "p.PDF", "Cохранение документа в формате pdf",
         "Файл формата pdf (*.pdf)|*.pdf", "Документ успешно сохранен в файл ", kViewerPdf},
        {&Tfrm_EDO::SaveZIP_EDO, "z.xml", "z.xml.zip", "Cохранение архива документооборота ЭДО",
         "Файлы архива документооборота ЭДО (*.zip)|*.zip", "Zip-архив успешно сохранен в файл ", kViewerZip},
    };
    for (const Case &c : cases) {
        dialogs->Clear();
        dialogs->QueueFile(dir + u'/' + QLatin1String(c.chosen));
        (v->*c.save)(kViewerOtherId, true);
        const QString written = dir + u'/' + QLatin1String(c.written);
        EXPECT_EQ(ReadAll(written), c.bytes) << c.written;
        ASSERT_EQ(dialogs->Log().size(), 2) << c.written;
        const ScriptedDialogs::Shown &save = dialogs->Log()[0];
        EXPECT_EQ(save.kind, QStringLiteral("save"));
        EXPECT_EQ(save.text, U(c.title));
        EXPECT_TRUE(save.text.startsWith(QLatin1Char('C'))) << "a Latin C";
        EXPECT_EQ(save.filter, U(c.filter));
        EXPECT_EQ(save.fileName, kViewerOtherId);
        EXPECT_EQ(Messages(), QStringList{U(c.message) + written});
    }
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/a.xml.xml")));
}

// The name offered is the shown document's file id only for that document; another
// document is offered under its own id.
TEST_F(EdoViewerTest, TheOfferedNameBelongsToTheDocument)
{
    ASSERT_TRUE(ShowById(kViewerDocId, [] {}));
    ASSERT_EQ(v->edFileEDO->text(), kViewerFileId);
    v->SaveXML_EDO(kViewerDocId, true);
    v->SaveXML_EDO(kViewerOtherId, true);
    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].fileName, kViewerFileId);
    EXPECT_EQ(log[1].fileName, kViewerOtherId);
    // A cancelled dialog asks nothing of the service.
    EXPECT_EQ(IncomingRequests().size(), 1);
    EXPECT_TRUE(Messages().isEmpty());
}

// A refused download, a file that can't be written and an id not of the service's form.
TEST_F(EdoViewerTest, DownloadFailures)
{
    const QString dir = TempProgramHome::Path();
    dialogs->QueueFile(dir + QStringLiteral("/x.zip"));
    v->SaveZIP_EDO(QStringLiteral("in-unknown"), true);
    EXPECT_EQ(Messages(), QStringList{U("Не удалось скачать zip-архив документооборота. Попробуйте позже")});
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/x.zip")));

    // The folder chosen is gone: nothing is left half written.
    dialogs->Clear();
    dialogs->QueueFile(dir + QStringLiteral("/gone/y.pdf"));
    v->SavePDF_EDO(kViewerDocId, true);
    EXPECT_EQ(Messages(), QStringList{U("Не удалось сохранить pdf-документ")});
    EXPECT_FALSE(QDir(dir + QStringLiteral("/gone")).exists());

    // A folder of the chosen name is not written over.
    dialogs->Clear();
    QDir(dir).mkdir(QStringLiteral("dir.xml"));
    dialogs->QueueFile(dir + QStringLiteral("/dir.xml"));
    v->SaveXML_EDO(kViewerDocId, true);
    EXPECT_EQ(Messages(), QStringList{U("Не удалось сохранить xml-документ")});

    const int asked = IncomingRequests().size();
    const struct {
        const char *id;
        const char *message;
    } refused[] = {
        {"../x", "Недопустимый идентификатор документа ЭДО лайт: «../x»"},
        {"a/b", "Недопустимый идентификатор документа ЭДО лайт: «a/b»"},
        {"", "Недопустимый идентификатор документа ЭДО лайт"},
    };
    for (const auto &[id, message] : refused) {
        dialogs->Clear();
        dialogs->QueueFile(dir + QStringLiteral("/w.xml"));
        v->SaveXML_EDO(U(id), true);
        EXPECT_EQ(Messages(), QStringList{U(message)}) << id;
        EXPECT_TRUE(dialogs->Texts(QStringLiteral("save")).isEmpty()) << id;
    }
    EXPECT_EQ(IncomingRequests().size(), asked);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/w.xml")));
}

// An outgoing document's downloads ask the outgoing side.
TEST_F(EdoViewerTest, AnOutgoingDocumentsContent)
{
    const QString path = TempProgramHome::Path() + QStringLiteral("/out.xml");
    dialogs->QueueFile(path);
    v->SaveXML_EDO(QStringLiteral("out-1"), false);
    EXPECT_EQ(ReadAll(path), QByteArray("<out/>"));
}

// "Просмотреть": the printed form written beside the program under the id and opened;
// "Сохранить" saves by the list's choice.
TEST_F(EdoViewerTest, TheButtonsViewAndSave)
{
    const QString saved = TempProgramHome::Path() + QStringLiteral("/chosen");
    dialogs->QueueFile(saved);
    ASSERT_TRUE(ShowById(kViewerDocId, [&] {
        QTest::mouseClick(v->sbViewPDF, Qt::LeftButton);
        v->cbType->setCurrentIndex(1);
        QTest::mouseClick(v->sbSaveDoc, Qt::LeftButton);
    }));
    const QString pdf = ProgramFile(kViewerDocId + QStringLiteral(".pdf"));
    EXPECT_EQ(ReadAll(pdf), kViewerPdf);
    // The view is followed by the acceptance event, silently.
    ASSERT_EQ(incoming.EventCreations().size(), 1);
    EXPECT_EQ(incoming.EventCreations()[0].path, EdoLiteFake::EventsPath(kViewerDocId));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(pdf));
    EXPECT_EQ(ReadAll(saved + QStringLiteral(".pdf")), kViewerPdf);
    EXPECT_EQ(Messages(), QStringList{U("Документ успешно сохранен в файл ") + saved + QStringLiteral(".pdf")});

    // A printed form the service doesn't give: nothing written, nothing said.
    opened.urls.clear();
    dialogs->Clear();
    v->ViewPDF_EDO(QStringLiteral("in-unknown"), true);
    v->ViewPDF_EDO(QStringLiteral("../x"), true);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("in-unknown.pdf"))));
}

// "Сверка кодов": the document's codes go into the main code table, and the viewer and the
// national-system window close; a goods line without codes says so and the viewer stays.
TEST_F(EdoViewerTest, TheCodeCheckTakesTheCodes)
{
    const QString path = upd_fixtures::DataDir() + QStringLiteral("upd_501_schfdop.xml");
    v->edEDO_id->clear();
    ASSERT_TRUE(v->ReadEDOFile(path));
    ShowNationalSystemWindow();
    ASSERT_TRUE(SUZ_Form->isVisible());
    bool stillOpen = true;
    ASSERT_TRUE(ShowViewer([&] {
        v->cbVidEDO->setCurrentIndex(0);
        QTest::mouseClick(v->sbSkanEDO, Qt::LeftButton);
        stillOpen = v->isVisible();
    }));
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(SUZ_Form->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
    StringGrid *table = Markirovka->sgKod;
    ASSERT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->Rows(0), (QStringList{U("1"), U("0104600000000011215ABC\"1"), QString(), U("Кроссовки \"Бег\""),
                                           U("   100,50"), U("1")}));
    EXPECT_EQ(table->Cells(1, 3), U("PKG0001"));

    // "Позиция" on the line without codes.
    EdoDocCodes->clear();
    ASSERT_TRUE(v->ReadEDOFile(path));
    ASSERT_TRUE(ShowViewer([&] {
        v->sgEDO->SetRow(2);
        v->cbVidEDO->setCurrentIndex(1);
        QTest::mouseClick(v->sbSkanEDO, Qt::LeftButton);
        stillOpen = v->isVisible();
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Messages(), QStringList{U("В выбранном документе отсутствуют коды маркировки")});
    EXPECT_EQ(table->RowCount(), 4);
}

#include "edo_viewer_test.moc"
