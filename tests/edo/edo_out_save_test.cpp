// "Сохранить УПД в xml" of the outgoing-УПД window, driven as a user drives it: a new document
// opened as the shipment page opens it, the signer typed into the signer dialog, the file
// named in the scripted file dialog. The file holds the built document and a CR LF, or,
// when anything stops the save, nothing is written.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/string_table.h"
#include "documents/shipment_page.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_marketplace.h"
#include "edo/edo_out_window.h"
#include "edo/sign_form.h"
#include "edo/upd_fixtures.h"
#include "edo/upd_schema.h"
#include "edo/upd_window_fixtures.h"
#include "fake/edo_party_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "support/settings_value.h"
#include "widgets/required_field.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using namespace EdoPartyFake;

namespace {

using upd_window::kGoldenGuid;

const QString kSavedMessage = QStringLiteral("Черновик УПД успешно записан в файл ");
const QString kXmlFilter = QStringLiteral("XML-данные (*.xml)|*.xml");

} // namespace

class EdoOutSaveTest : public EdoOutWindowTest
{
protected:
    FakeService fake;
    QTemporaryDir folder;
    // What the signer dialog is given to do (none: the signer typed and the file button pressed).
    std::function<void(TSignForm *)> signAct;

    void SetUp() override
    {
        EdoOutWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PinClock(QDateTime(QDate(2026, 1, 16), QTime(9, 5, 7)));
        upd::PinUpdGuid(kGoldenGuid);
        CurrentToken = QStringLiteral("token-1");
    }
    void TearDown() override
    {
        form->hide();
        CurrentToken.clear();
        upd::UnpinUpdGuid();
        UnpinClock();
        EdoOutWindowTest::TearDown();
    }

    // The new document of the golden files, opened as the shipment page opens it: invoice
    // "A-17" of 15.01.2026 with one goods row of two codes, the basis typed in.
    void OpenNewDocument()
    {
        form->hide();
        WriteSettings(TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path() + QStringLiteral("/Certificates"))
                      + QString::fromUtf8(upd_window::kGoldenParties));
        ASSERT_NO_FATAL_FAILURE(upd_window::OpenGoldenDocument(form, grid));
        fake.Clear();
        dialogs->Clear();
    }

    // Clicks "Сохранить УПД в xml"; `sign` acts on the signer dialog while it is shown (none:
    // the signer typed in and the file button pressed). Whether the dialog was shown.
    bool ClickSave(const std::function<void(TSignForm *)> &sign = {})
    {
        bool shown = false;
        upd_window::ClickWithSigner(form, form->sbSaveDoc, [&](TSignForm *d) {
            shown = true;
            if (sign) {
                sign(d);
            } else {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Сохранение УПД в xml"));
                EXPECT_EQ(d->bbSave->text(), QStringLiteral("Сохранить УПД в xml для загрузки в ЭДО"));
                upd_window::TypeGoldenSigner(d);
                QTest::mouseClick(d->bbSave, Qt::LeftButton);
            }
        });
        return shown;
    }

    void ChooseFormat(int item)
    {
        form->cbFormatSF->setCurrentIndex(item);
        form->cbFormatSFChange();
        form->cbVidDoc->setCurrentIndex(0);
        form->cbVidDocChange();
    }

    QStringList FolderFiles() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(EdoOutSaveTest, SavedFileIsTheBuiltDocumentWithCrLf)
{
    const struct {
        const char *golden;
        int format;
        QString proposed; // the name the file dialog offers
        QString chosen;   // the name the user confirms
        QString written;  // the file that is written
    } cases[] = {
        {"upd_503_schfdop_withdrawal.xml", 1,
         QStringLiteral("ON_NSCHFDOPPR_2LT-7709876543_2LT-7701234567_20260115_") + kGoldenGuid
             + QStringLiteral("_0_1_0_0_0_00.xml"),
         QStringLiteral("upd.xml"), QStringLiteral("upd.xml")},
        // 5.01 offers its id without the extension, which the save adds.
        {"upd_501_schfdop_org.xml", 0,
         QStringLiteral("ON_NSCHFDOPPRMARK_2LT-7709876543_2LT-7701234567_20260115_") + kGoldenGuid,
         QStringLiteral("ON_NSCHFDOPPRMARK_2LT-7709876543_2LT-7701234567_20260115_") + kGoldenGuid,
         QStringLiteral("ON_NSCHFDOPPRMARK_2LT-7709876543_2LT-7701234567_20260115_") + kGoldenGuid
             + QStringLiteral(".xml")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        OpenNewDocument();
        if (c.format == 0) {
            ChooseFormat(0);
            form->cbReasonVib->setCurrentIndex(0);
        }
        dialogs->QueueFile(folder.filePath(c.chosen));
        EXPECT_TRUE(ClickSave());

        const QString path = folder.filePath(c.written);
        const QByteArray saved = upd_window::FileBytes(path);
        EXPECT_EQ(FromCp1251(saved).toStdString(), FromCp1251(upd_window::Golden(c.golden) + "\r\n").toStdString());
        EXPECT_EQ(saved, upd_window::Golden(c.golden) + "\r\n");
        EXPECT_EQ(ValidateUpdAgainstSchema(saved), QString());
        EXPECT_EQ(FolderFiles(), QStringList{c.written});

        ASSERT_EQ(dialogs->Texts(QStringLiteral("save")).size(), 1);
        const ScriptedDialogs::Shown &asked = dialogs->Log().at(dialogs->Log().size() - 2);
        EXPECT_EQ(asked.kind, QStringLiteral("save"));
        EXPECT_EQ(asked.filter, kXmlFilter);
        EXPECT_EQ(asked.fileName, c.proposed);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  QStringList{kSavedMessage + QDir::toNativeSeparators(path)});

        // The next document gets the next number; the kinds are kept for the seller.
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), QStringLiteral("A-18"));
        EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("A-18"));
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFVid")), QStringLiteral("0"));
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFOborot")), QStringLiteral("-1"));
        // The signer dialog's button is its own again.
        EXPECT_EQ(SignForm->bbSave->text(), QStringLiteral("Сохранить черновик"));
        EXPECT_EQ(SignForm->bbSave->toolTip(), QStringLiteral("Сохранить черновик в ЭДО Лайт без подписания"));
        QFile::remove(path);
    }
}

// Whatever stops the save before the file is written leaves no file, an old file as it was,
// and the invoice number where it stood.
TEST_F(EdoOutSaveTest, StoppedSaveWritesNothing)
{
    const QDir home(folder.path());
    // A name the file system takes but the temporary file beside it does not.
    const QString longName = home.filePath(QString(245, QLatin1Char('x')) + QStringLiteral(".xml"));
    const QString lockedFolder = home.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(home.mkpath(QStringLiteral("locked")));
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::ExeOwner);
    const bool root = QFileInfo(lockedFolder).isWritable(); // root writes anyway
    const QString locked = lockedFolder + QStringLiteral("/upd.xml");
    const QString missing = home.filePath(QStringLiteral("missing/upd.xml"));
    const auto failed = [](const QString &path) {
        return QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path);
    };

    const struct {
        const char *name;
        std::function<void()> change;
        QString path;      // the file the dialog names (empty: the dialog is cancelled)
        bool askedForFile; // the file dialog came
        QString message;   // the start of the one message shown
        bool replaceAsked = false;
    } cases[] = {
        {"file dialog cancelled", {}, QString(), true, QString()},
        {"check refused", [this] { TypeKeys(form->edNamberSF, QString()); }, QString(), false,
         QStringLiteral("Не указан номер документа")},
        {"signer dialog cancelled",
         [this] { signAct = [](TSignForm *d) { QTest::mouseClick(d->BitBtn3, Qt::LeftButton); }; }, QString(), false,
         QString()},
        {"name too long for its temporary file", {}, longName, true, failed(longName)},
        {"missing folder", {}, missing, true, failed(missing)},
        {"read-only folder", {}, locked, true, failed(locked)},
        // The extension added after the dialog names a file that is there.
        {"existing file not to be replaced", {}, longName.chopped(4), true, QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (root && c.path == locked)
            continue;
        {
            QFile old(longName);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        OpenNewDocument();
        signAct = {};
        if (c.change)
            c.change();
        if (!c.path.isEmpty())
            dialogs->QueueFile(c.path);
        if (c.replaceAsked)
            dialogs->QueueAnswer(mrCancel);
        ClickSave(signAct);

        EXPECT_EQ(dialogs->Texts(QStringLiteral("save")).size(), c.askedForFile ? 1 : 0);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
                  c.replaceAsked ? QStringList{QFileInfo(longName).fileName()
                                               + QStringLiteral(" уже существует.\r\nВы хотите заменить его?")}
                                 : QStringList());
        const QStringList messages = dialogs->Texts(QStringLiteral("message"));
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages, QStringList());
        } else {
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        }
        EXPECT_EQ(upd_window::FileBytes(longName), QByteArray("old\r\n"));
        EXPECT_FALSE(QFile::exists(missing));
        EXPECT_EQ(QDir(lockedFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(FolderFiles(), QStringList{QFileInfo(longName).fileName()});
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), kNoSetting);
        EXPECT_EQ(Markirovka->tsShipment->DocNamber->text(), QStringLiteral("A-17"));
    }
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The seller's EDO id of another operator: the question, its answers, and the seller who
// asked not to be reminded.
TEST_F(EdoOutSaveTest, SellerOfAnotherOperatorAskedUntilToldNotTo)
{
    const QString question = QStringLiteral(
        "ВНИМАНИЕ!\r\nОтгрузка возможна только по ЭДО лайт а Вы указали идентификатор другого оператора\r\n"
        "Заполнить идентификатор продавца данными ЭДО лайт?");
    const struct {
        const char *name;
        int answer; // index of the button pressed, -1 the question closed
        FakeService::Reply lookUp;
        QString edo;  // edEdo afterwards
        bool painted; // edEdo in the colour of a field to correct
        bool saved;
        QString warning; // SFWarning afterwards
    } cases[] = {
        {"ДА, EDO lite knows the seller", 0, EdoId(QStringLiteral("2LT-7701234567-1")),
         QStringLiteral("2LT-7701234567-1"), false, true, kNoSetting},
        {"ДА, EDO lite does not", 0, EdoIdRefused(404, QStringLiteral("не найден")), QString(), true, false,
         kNoSetting},
        {"НЕТ", 1, EdoId(QStringLiteral("2LT-1")), QStringLiteral("2BM-7701234567"), true, true, kNoSetting},
        {"БОЛЬШЕ НЕ НАПОМИНАТЬ", 2, EdoId(QStringLiteral("2LT-1")), QStringLiteral("2BM-7701234567"), false, true,
         QStringLiteral("NO")},
        {"closed", -1, EdoId(QStringLiteral("2LT-1")), QStringLiteral("2BM-7701234567"), false, true,
         QStringLiteral("NO")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewDocument();
        TypeKeys(form->edEdo, QStringLiteral("2BM-7701234567"));
        fake.Answer(QStringLiteral("GET"), EdoIdPath(upd_window::kGoldenSellerInn), c.lookUp);
        dialogs->QueueAnswer(c.answer);
        const QString path = folder.filePath(QStringLiteral("upd.xml"));
        dialogs->QueueFile(path);
        EXPECT_EQ(ClickSave(), c.saved);

        QStringList asked;
        for (const ScriptedDialogs::Shown &s : dialogs->Log())
            if (s.kind == QLatin1String("choose"))
                asked << s.caption + QLatin1Char('|') + s.text + QLatin1Char('|') + s.filter;
        EXPECT_EQ(asked, QStringList{QStringLiteral("Не верный идентификатор ЭДО Лайт|") + question
                                     + QStringLiteral("|ДА|НЕТ|БОЛЬШЕ НЕ НАПОМИНАТЬ")});
        EXPECT_EQ(form->edEdo->text(), c.edo);
        EXPECT_EQ(PaintedColor(form->edEdo) == kRequiredColor, c.painted);
        EXPECT_EQ(QFile::exists(path), c.saved);
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("SFWarning")), c.warning);
        if (!c.saved) {
            EXPECT_TRUE(dialogs->Texts(QStringLiteral("message"))
                            .contains(QStringLiteral("Не удалось получить идентификатор ЭДО лайт\r\n"
                                                     "Заполните его самостоятельно")));
            EXPECT_EQ(form->focusWidget(), form->edEdo);
        }
        if (c.saved) {
            EXPECT_TRUE(FromCp1251(upd_window::FileBytes(path)).contains(c.edo));
        }
        QFile::remove(path);
    }

    // Told not to be reminded, the seller is not asked again.
    OpenNewDocument();
    TIniFile(SettingsFileName())
        .WriteString(upd_window::kGoldenSellerInn, QStringLiteral("SFWarning"), QStringLiteral("NO"));
    TypeKeys(form->edEdo, QStringLiteral("2BM-7701234567"));
    dialogs->QueueFile(folder.filePath(QStringLiteral("upd.xml")));
    EXPECT_TRUE(ClickSave());
    for (const ScriptedDialogs::Shown &s : dialogs->Log())
        EXPECT_NE(s.kind, QStringLiteral("choose"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("upd.xml"))));
}

// A window that holds a document already uploaded to EDO lite saves nothing.
TEST_F(EdoOutSaveTest, UploadedDocumentIsNotSaved)
{
    OpenNewDocument();
    form->edEDO_id->setText(QStringLiteral("3f1c0a5e-0000-4000-8000-000000000001"));
    dialogs->QueueFile(folder.filePath(QStringLiteral("upd.xml")));
    EXPECT_FALSE(ClickSave());
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(FolderFiles(), QStringList());
}

// A УПД whose VAT rates were changed is saved without a signer, under the path it was loaded
// from (the file dialog asks before it is overwritten), with only its rates and amounts changed.
TEST_F(EdoOutSaveTest, ReRatedDocumentSavedOverItsOwnFile)
{
    const QString fixture =
        FromCp1251(upd_window::FileBytes(upd_fixtures::DataDir() + QStringLiteral("upd_503_00030.xml")));
    ASSERT_FALSE(fixture.isEmpty());
    QString utf8 = fixture;
    utf8.replace(QStringLiteral("encoding=\"windows-1251\""), QStringLiteral("encoding=\"utf-8\""));
    // The file keeps the encoding it declares.
    const struct {
        const char *name;
        QByteArray file;
        std::function<QByteArray(const QString &)> encode;
    } cases[] = {
        {"windows-1251", ToCp1251(fixture), [](const QString &t) { return ToCp1251(t); }},
        {"utf-8", utf8.toUtf8(), [](const QString &t) { return t.toUtf8(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        const QString path = folder.filePath(QStringLiteral("upd.xml"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        dialogs->QueueFile(path);
        QString loaded;
        bool signerShown = true;
        QObject guard;
        std::function<void()> whenOpen = [&] {
            if (!form->isVisible()) {
                QTimer::singleShot(0, &guard, whenOpen);
                return;
            }
            loaded = SignData;
            grid->SetCells(upd::kRate, 1, QStringLiteral("10%"));
            grid->SetCells(upd::kVat, 1, QStringLiteral("30,00"));
            dialogs->QueueFile(path);
            signerShown = ClickSave([](TSignForm *d) { d->reject(); });
            form->reject();
        };
        QTimer::singleShot(0, &guard, whenOpen);
        Markirovka->findChild<QAction *>(QStringLiteral("xml1"))->trigger();

        EXPECT_FALSE(signerShown);
        ASSERT_FALSE(loaded.isEmpty());
        QString expected = loaded;
        expected.replace(QStringLiteral("НалСт=\"22%\""), QStringLiteral("НалСт=\"10%\""));
        expected.replace(QStringLiteral("<СумНал>66.00</СумНал>"), QStringLiteral("<СумНал>30.00</СумНал>"));
        // The amounts with VAT stand as they were: the price dialog keeps them when it changes a rate.
        expected.replace(QStringLiteral("</СведТов>\r\n      <ВсегоОпл"), QStringLiteral("</СведТов><ВсегоОпл"));
        const QByteArray saved = upd_window::FileBytes(path);
        EXPECT_EQ(saved, c.encode(expected) + "\r\n");
        EXPECT_EQ(ValidateUpdAgainstSchema(saved), QString());

        QStringList proposed;
        for (const ScriptedDialogs::Shown &s : dialogs->Log())
            if (s.kind == QLatin1String("save"))
                proposed << s.fileName;
        EXPECT_EQ(proposed, QStringList{path});
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                  QStringList{kSavedMessage + QDir::toNativeSeparators(path)});
        // Only a new document takes an invoice number.
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), kNoSetting);
    }
}

// A completed document's text as its file's bytes.
TEST(UpdMarketplaceFileBytes, EncodingAsDeclared)
{
    const QString cp = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Файл Имя=\"Ёж\"/>");
    const struct {
        const char *name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"cp1251", cp, ToCp1251(cp)},
        {"utf-8", QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Файл/>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Файл/>").toUtf8()},
        {"UTF-8 in single quotes after blanks", QStringLiteral("  <?xml version='1.0' encoding = 'UTF-8'?><Файл/>"),
         QStringLiteral("  <?xml version='1.0' encoding = 'UTF-8'?><Файл/>").toUtf8()},
        {"utf-8 named only inside the document",
         QStringLiteral("<?xml version=\"1.0\"?><Файл Текст=\"encoding='utf-8'\"/>"),
         ToCp1251(QStringLiteral("<?xml version=\"1.0\"?><Файл Текст=\"encoding='utf-8'\"/>"))},
        {"a letter cp1251 lacks", QStringLiteral("<Файл Имя=\"汉Ё\"/>"),
         ToCp1251(QStringLiteral("<Файл Имя=\"&#27721;Ё\"/>"))},
        {"a character beyond 16 bits",
         QStringLiteral("<Файл Имя=\"") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\"/>"),
         ToCp1251(QStringLiteral("<Файл Имя=\"&#128512;\"/>"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(upd::MarketplaceFileBytes(c.text), c.bytes) << c.name;
}

// An OZON document: the offer to check its codes and the question on rows without codes come
// before the signer; what the user answers decides whether the document is written.
TEST_F(EdoOutSaveTest, OzonDocumentAsksBeforeItIsSaved)
{
    const QString checkQuestion =
        QStringLiteral("ВНИМАНИЕ!\r\nВы подписываете готовый УПД от OZON, в котором могут быть ошибки \r\n\r\n"
                       "Проверить документ на наличие выбывших кодов и их дубликатов?");
    const QString rowsQuestion = QStringLiteral("ВНИМАНИЕ!\r\nНе для всех товаров (всего 1) указаны коды маркировки\r\n"
                                                "Отправить УПД без кодов маркировки?");
    const QString noCodes = QStringLiteral("В выбранном документе отсутствуют коды маркировки");
    const struct {
        const char *name;
        QString codeCount; // edKM
        QString rowCodes;  // the goods row's count of codes
        QList<int> answers;
        QStringList asked;
        QStringList messages; // before the one that names the file written
        bool saved;
        const char *flags; // the flag fields that end the written file id
    } cases[] = {
        {"codes not checked",
         QStringLiteral("2"),
         QStringLiteral("2"),
         {mrCancel},
         {checkQuestion},
         {},
         true,
         "_0_1_0_0_0_00"},
        {"codes checked",
         QStringLiteral("2"),
         QStringLiteral("2"),
         {mrOk},
         {checkQuestion},
         {noCodes},
         true,
         "_0_1_0_0_0_00"},
        {"no codes to check", QStringLiteral(""), QStringLiteral("2"), {}, {}, {}, true, "_0_0_0_0_0_00"},
        {"a row without codes, sent so",
         QStringLiteral("0"),
         QStringLiteral("0"),
         {mrOk},
         {rowsQuestion},
         {},
         true,
         "_0_0_0_0_0_00"},
        {"a row without codes, kept back", QStringLiteral("x"), QString(), {mrCancel}, {rowsQuestion}, {}, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewDocument();
        // The document OZON gave, as the window holds it after loading.
        SignData = FromCp1251(upd_window::Golden("upd_503_schfdop_withdrawal.xml"));
        EdoDocCodes->clear();
        form->edEDO_id->setText(QStringLiteral("xmlOZ"));
        form->edNameUpdFile->setText(QStringLiteral("ON_NSCHFDOPPR"));
        form->edDateEdoFile->setText(QStringLiteral("20260115"));
        form->edUidEdoFile->setText(kGoldenGuid);
        form->edSurnameFile->setText(QStringLiteral("Петров"));
        form->edNameFile->setText(QStringLiteral("Пётр"));
        form->edPatronymicFile->setText(QStringLiteral("Петрович"));
        form->edKM->setText(c.codeCount);
        grid->SetCells(upd::kCodes, 1, c.rowCodes);
        for (const int answer : c.answers)
            dialogs->QueueAnswer(answer);
        const QString path = folder.filePath(QStringLiteral("ozon.xml"));
        dialogs->QueueFile(path);

        EXPECT_EQ(ClickSave(), c.saved);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), c.asked);
        EXPECT_EQ(form->edEDO_id->text(), QStringLiteral("xmlOZ"));
        QStringList messages = c.messages;
        if (c.saved)
            messages << kSavedMessage + QDir::toNativeSeparators(path);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), messages);
        if (c.saved) {
            // Signed by the document's own signer, OZON's document keeps its bytes; its file
            // id names the codes it carries.
            const QByteArray saved = upd_window::FileBytes(path);
            QByteArray expected = upd_window::Golden("upd_503_schfdop_withdrawal.xml") + "\r\n";
            expected.replace(QByteArrayLiteral("_0_1_0_0_0_00\""), QByteArray(c.flags) + '"');
            EXPECT_EQ(saved, expected);
            EXPECT_EQ(ValidateUpdAgainstSchema(saved), QString());
            ASSERT_EQ(dialogs->Texts(QStringLiteral("save")).size(), 1);
        } else {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(dialogs->Texts(QStringLiteral("save")).isEmpty());
        }
        // Only a new document takes an invoice number.
        EXPECT_EQ(IniValue(upd_window::kGoldenSellerInn, QStringLiteral("NumberSF")), kNoSetting);
        QFile::remove(path);
    }
    SignData.clear();
}
