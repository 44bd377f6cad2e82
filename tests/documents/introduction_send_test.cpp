// The introduction page's two buttons as a user drives them: the signed documents the fake
// national system receives, and the files for upload by hand.
#include "codes/code_table.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "documents/code_table_fill.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_checks.h"
#include "documents/introduction_golden.h"
#include "documents/introduction_window.h"
#include "documents/permit_grid_panel.h"
#include "fake/catalogue_fake.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "services/upload_xml.h"
#include "support/signed_program.h"
#include "support/test_text.h"
#include "support/zoned_clock_scope.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <nlohmann/json.hpp>

using namespace introduction_golden;
using namespace TrueApiDocsFake;

namespace {

// Path the leftovers test queues one-off replies on; the other tests rely on the standing answers
// that Accepting() sets up.
const QString kCreate = QStringLiteral("/api/v3/true-api/lk/documents/create");

// The kinds in the order of their list.
const QString *const kKindTexts[] = {
    &documents::kKindRussia, &documents::kKindContract,  &documents::kKindPersons, &documents::kKindCrossborder,
    &documents::kKindFts,    &documents::kKindLeftovers, &documents::kKindImport};

using Sent = TrueApiDocsFake::SentDocument;

// Drives one live introduction page with both fakes and scripted dialogs behind it. The members
// are built before SetUp() runs, so the clock is already pinned and in Moscow time when the
// program starts.
class IntroductionSendTest : public SignedProgramTest<IntroductionWindowTest>
{
protected:
    // Moscow time, so the receipt moment in UTC differs from the local one.
    ZonedClockScope zone{"MSK-3", PinnedNow()};
    // Holds only what the page writes, since Files() compares the whole listing. The folder is
    // created anew for each test and removed with the fixture.
    QTemporaryDir dir;
    IntroductionPage *page = nullptr;

    void SetUp() override
    {
        // The order matters. The settings are written before Open(), which starts the program, and
        // page is null until Open() returns, so nothing may touch it earlier.
        SignedProgramTest::SetUp();
        WriteSignedSettings();
        page = Open();
        HoldToken();
        Accepting();
    }

    static void PutCodes(const QStringList &codes) { PutCodesIntoTable(codes); }

    // Replaces the text of each field through key events, so the page sees textEdited and any
    // validator runs as it would for a user; setText() would skip both. Text is trimmed before
    // typing, so blanks around a parameter never reach the page.
    static void Type(std::initializer_list<std::pair<QLineEdit *, QString>> fields)
    {
        for (const auto &[edit, text] : fields) {
            edit->clear();
            // Key by key; keyClicks takes ASCII only.
            for (const QChar ch : text.trimmed()) {
                // Qt's key codes for ASCII letters and digits equal the upper-case character, so
                // 'a' becomes Key_A. A Cyrillic letter has no such code and travels as
                // Key_unknown, with the character carried in the event's text.
                const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, edit, key, QString(ch), Qt::NoModifier);
            }
            // A character dropped by a length limit or a validator is reported here with the
            // field's name, instead of surfacing later as a body that differs from its golden.
            EXPECT_EQ(edit->text(), text.trimmed()) << edit->objectName().toStdString();
        }
    }

    // The kind chosen and the fields both roads read typed.
    void TypeCommon(const QString &kind, const QString &inn, const QDate &date, const QString &tnved, int owner,
                    const QString &otherInn, const QString &declaration, const QString &permitKind,
                    const QString &permit)
    {
        Choose(page->cbVvodVid, kind);
        Type({{Markirovka->INN_CZ, inn},
              {page->edTnVED, tnved},
              {page->edHu, otherInn},
              {page->edFTS, declaration},
              {page->edSertSootv, permit}});
        page->DateVvod->setDate(date);
        page->cbHu->setCurrentIndex(owner);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user.
        // It is emitted by hand so that the page's handler runs; Choose() does the same for the
        // boxes picked by text.
        emit page->cbHu->activated(owner);
        Choose(page->cbSertSootv, permitKind);
    }

    // The page filled as the golden bodies read it.
    void TypeBody(const IntroductionParams &p)
    {
        // The enumerator's value is the index into kKindTexts, so that array has to keep the order
        // of the enum. A kind added to one and not the other would pick the wrong text or read
        // past the end.
        TypeCommon(*kKindTexts[int(p.kind)], p.INN_CZ, p.DateVvod, p.edTnVED, p.cbHu, p.edHu, p.edFTS, p.cbSertSootv,
                   p.edSertSootv);
        Type({{page->edNameTovar, p.edNameTovar},
              {page->eExportInn, p.eExportInn},
              {page->eNameInn, p.eNameInn},
              {page->edPDNamber, p.edPDNamber},
              {page->edKodTo, p.edKodTo},
              {page->edCustom, p.edCustom}});
        // Set by index only, so activated is not emitted for this box, unlike the two chosen by
        // text below.
        page->cbTrans->setCurrentIndex(p.cbTrans);
        Choose(page->cbReshTamog, p.cbReshTamog);
        Choose(page->ACcbCountry, p.ACcbCountry);
        // click() toggles, so it is sent only when the state differs from the wanted one. Kinds
        // that do not show the box leave it as it is.
        if (page->cbAddRD->isVisible() && page->cbAddRD->isChecked() != p.cbAddRD)
            page->cbAddRD->click();
        // Dates after the numbers they are read from.
        for (const auto &[picker, date] :
             {std::pair{page->PDDate, p.PDDate}, std::pair{page->dtFTS, p.dtFTS},
              std::pair{page->DateSertSootv, p.DateSertSootv}, std::pair{page->dtCustom, p.dtCustom}})
            picker->setDate(date);
    }

    // The page filled as the golden files read them.
    void TypeFile(const IntroductionFileParams &p)
    {
        // The same common fields as for a body, but the kind arrives as text here rather than as
        // an enumerator.
        TypeCommon(p.cbVvodVid, p.INN_CZ, p.DateVvod, p.edTnVED, p.cbHu, p.edHu, p.edFTS, p.cbSertSootv, p.edSertSootv);
        page->dtFTS->setDate(p.dtFTS);
        page->DateSertSootv->setDate(p.DateSertSootv);
        QStringList codes;
        // Only the code of a row is put into the table. The TN VED and permit columns a row may
        // carry are not typed, so the file has to take them from the page's fields.
        for (const IntroductionFileRow &row : p.rows)
            codes << row.code;
        PutCodes(codes);
    }

    void Send()
    {
        // A fatal assertion leaves only this helper, not the test that called it. The caller then
        // goes on and fails on its own check of what was received.
        ASSERT_TRUE(page->btnGisSendVvod->isVisible());
        page->btnGisSendVvod->click();
    }

    // Reads what the fake has recorded. Tests that send in a loop call Accepting() before each
    // round and then expect only that round's documents here.
    QList<Sent> Received() const { return TrueApiDocsFake::SentDocuments(fake); }

    // Lists folders as well as files, so comparing with a single name also catches a second file
    // or a folder created by mistake.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
};

// The window stays open across the kinds, so a value left behind by one kind that leaks into the
// next shows up as a body different from its golden.
TEST_F(IntroductionSendTest, EveryKindSendsItsGoldenBodySigned)
{
    PutCodes({QString::fromLatin1(kCode18), QString::fromLatin1(kCode20), QString::fromLatin1(kCode31)});
    // A reference to the grid's own table, not a copy, so the expected values are built from the
    // very rows the page sends.
    const StringTable &table = Markirovka->sgKod->Table();
    for (const GoldenBody &c : kGoldenBodies) {
        Accepting();
        // Each send waits for the processing; the receipt moment is taken anew.
        PinClock(PinnedNow());
        TypeBody(Page(c.kind, table));
        Send();
        // The received type, body and signature belong to the same document, so a body that is
        // right but sent under another kind's type fails too.
        const QList<Sent> sent = Received();
        ASSERT_EQ(sent.size(), 1) << c.type;
        EXPECT_EQ(sent[0].type, QString::fromLatin1(c.type));
        EXPECT_EQ(sent[0].document, Golden(c.golden)) << c.type;
        EXPECT_TRUE(sent[0].signature.ok && sent[0].signature.detached) << c.type;
        EXPECT_TRUE(dialogs->Texts(QStringLiteral("ask")).contains(documents::kSendToGisQuestion)) << c.type;
    }
}

// Makes three attempts on one page: cancelled, refused by a check, then sent. The settings are
// compared as a whole text after the first two, so any key written too early fails, not just the
// kind.
TEST_F(IntroductionSendTest, CancelSendsNothingAndSavesNothing)
{
    PutCodes({QString::fromLatin1(kCode31)});
    TypeBody(Page(Kind::FtsIntroduce, Markirovka->sgKod->Table()));
    const QString saved = QStringLiteral("VidS=") + documents::kKindFts;
    const QString before = Settings();
    // The line must be absent at the start, or finding it after the last send would prove nothing.
    ASSERT_FALSE(before.contains(saved));

    // Queued before the click because the question is answered while Send() is still running. The
    // later sends queue no answer, and the question is then accepted.
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kSendToGisQuestion});
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(Settings(), before);

    // A failed check sends nothing either.
    dialogs->Clear();
    // Eleven digits, the valid ten plus a 1. An INN has 10 digits for an organisation or 12 for a
    // person, so this length fits neither.
    Type({{Markirovka->INN_CZ, QStringLiteral("77070838931")}});
    Send();
    // The list holds the refusal alone, which shows that the check runs before the question about
    // sending is asked.
    EXPECT_EQ(dialogs->Texts(), QStringList{documents::kOwnerInnNeeded});
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(Settings(), before);

    // Sent: the page is kept in [Entering].
    dialogs->Clear();
    Type({{Markirovka->INN_CZ, QStringLiteral("7707083893")}});
    Send();
    EXPECT_EQ(Received().size(), 1);
    EXPECT_TRUE(Settings().contains(saved));
}

TEST_F(IntroductionSendTest, LeftoversGoInPartsOfTheChosenSize)
{
    QStringList codes;
    // The five-digit tail runs from 00000 to 11999, so every code is unique and its place in the
    // table can be told from its text.
    for (int i = 0; i < 12000; ++i)
        codes << QStringLiteral("0104601234567890215aB3$cD%e") + QString::number(i).rightJustified(5, QLatin1Char('0'));
    PutCodes(codes);
    const IntroductionParams values = Page(Kind::IntroduceOst, Markirovka->sgKod->Table());
    // Compared as a whole, so the status, the two blanks and the line break before the service's
    // description all count.
    const QString refusal = QStringLiteral("Ошибка создания документа ")
                            + TSUZ_Form::TypeDocument(QStringLiteral("LP_INTRODUCE_OST"))
                            + QStringLiteral(" (400) Описание:  \r\nНеверный документ");
    // 12000 codes by 5000 give 5000 + 5000 + 2000, and a size of 20000 exceeds the total and gives
    // one part. The last case refuses the second part and still expects three, because a refusal
    // must not stop the parts after it.
    const struct {
        const char *size;
        bool refuseSecond;
        std::vector<size_t> sizes;
    } cases[] = {
        {"5000", false, {5000, 5000, 2000}},
        {"20000", false, {12000}},
        {"5000", true, {5000, 5000, 2000}},
    };
    // Typed once for all the cases; only the part size changes between them, so the page has to
    // keep its fields after a send, even after a refused one.
    TypeBody(values);
    if (!page->cbSplitFile->isChecked())
        page->cbSplitFile->click();
    for (const auto &c : cases) {
        Accepting();
        if (c.refuseSecond) {
            // One-off replies are used up in the order they were queued: part 1 is created, part 2
            // gets the 400, and part 3 falls back to the standing answer from Accepting().
            fake.AnswerOnce(kPost, kCreate, Created(QStringLiteral("doc-1")));
            fake.AnswerOnce(kPost, kCreate, JsonReplyFake::ErrorReply(400, QStringLiteral("Неверный документ")));
        }
        Type({{page->edSplitFile, QString::fromLatin1(c.size)}});
        Send();
        // The refused part is counted as well, since the fake records what was posted whatever it
        // replied.
        const QList<Sent> sent = Received();
        ASSERT_EQ(sent.size(), qsizetype(c.sizes.size())) << c.size;
        // Every code once, in table order.
        int row = 0;
        // row is not reset between parts. With parts of 5000 the second must begin at codes[5000]
        // and the third at codes[10000], so a lost, repeated or swapped code fails at once.
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_TRUE(sent[i].signature.ok) << i;
            const nlohmann::json body = nlohmann::json::parse(sent[i].document.toStdString());
            ASSERT_EQ(body["products_list"].size(), c.sizes[i]) << c.size << " part " << i;
            for (const nlohmann::json &product : body["products_list"])
                ASSERT_EQ(product["ki"], codes[row++].toStdString());
        }
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).count(refusal), c.refuseSecond ? 1 : 0) << c.size;
    }
}

TEST_F(IntroductionSendTest, FileWrittenOnceWithItsExtension)
{
    // Holds the function rather than the bytes, so the expected file is built at the moment of
    // comparison.
    const struct {
        const QString &kind;
        QByteArray (*golden)();
        bool sscc18; // the golden file has a third row
    } kinds[] = {
        {documents::kKindRussia, IntroduceRfFile, false},
        {documents::kKindPersons, IndividualsFile, true},
        {documents::kKindFts, ImportFtsFile, false},
    };
    // The name chosen, the file written.
    const std::pair<const char *, const char *> names[] = {{"Ввод", "Ввод.xml"}, {"Ввод.XML", "Ввод.XML"}};
    // Every kind is saved under both names. A bare name gains .xml, while one already ending in
    // .XML keeps its own case and does not become .XML.xml.
    for (const auto &k : kinds) {
        for (const auto &[chosen, written] : names) {
            dialogs->Clear();
            IntroductionFileParams params = FileParams(k.kind);
            if (k.sscc18)
                params.rows.push_back(Row(kSscc18));
            TypeFile(params);
            const QString path = dir.filePath(QString::fromUtf8(written));
            // The name has to be queued first, because the click returns only after the save
            // dialog has been answered and the file written.
            dialogs->QueueFile(dir.filePath(QString::fromUtf8(chosen)));
            page->btnVvodOborotXML->click();

            ASSERT_EQ(Files(), QStringList{QString::fromUtf8(written)}) << qPrintable(k.kind) << ' ' << chosen;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), k.golden()) << qPrintable(k.kind);
            EXPECT_EQ(dialogs->Texts(QStringLiteral("save")), QStringList{documents::kIntroductionFileTitle});
            // Texts() and Log() run in parallel, so the position of the title in one picks the
            // dialog's full entry, with its proposed name, in the other.
            EXPECT_EQ(dialogs->Log()[dialogs->Texts().indexOf(documents::kIntroductionFileTitle)].fileName,
                      documents::IntroductionFileProposedName(k.kind));
            EXPECT_EQ(dialogs->Log().last().text, documents::IntroductionFileWritten(path));
            EXPECT_TRUE(Settings().contains(QStringLiteral("VidS=") + k.kind)) << qPrintable(k.kind);
            // Leaves the folder empty for the next round, whose listing must hold just its own
            // file. QFile closes the file before removing it.
            file.remove();
        }
    }
}

TEST_F(IntroductionSendTest, NoFileForKindsWithoutAFormatOrAFolder)
{
    PutCodes({QString::fromLatin1(kCode31)});
    for (const QString &kind : {documents::kKindCrossborder, documents::kKindLeftovers, documents::kKindImport}) {
        dialogs->Clear();
        // All three kinds reuse the leftovers values and only then switch the kind, as the refusal
        // depends on the kind alone. It must also come before the save dialog, hence the empty
        // list of saves.
        TypeBody(Page(Kind::IntroduceOst, Markirovka->sgKod->Table()));
        Choose(page->cbVvodVid, kind);
        page->btnVvodOborotXML->click();
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{documents::XmlNotSupported(kind)});
        EXPECT_TRUE(dialogs->Texts(QStringLiteral("save")).isEmpty());
        EXPECT_EQ(Files(), QStringList()) << qPrintable(kind);
    }

    // A folder that is not there: no file, the error, and [Entering] as it was.
    dialogs->Clear();
    TypeFile(FileParams(documents::kKindFts));
    // Taken after typing and before the click, so the comparison covers only the failed write: the
    // page is saved to the settings once the file exists, not before.
    const QString before = Settings();
    dialogs->QueueFile(dir.filePath(QStringLiteral("нет такой папки/Ввод")));
    page->btnVvodOborotXML->click();
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")), QStringList{upload_xml::kFileCreateError});
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(Settings(), before);
}

TEST_F(IntroductionSendTest, TnVedAndPermitsFilledFromTheCardsGoIntoTheBody)
{
    using namespace CatalogueFake;
    // Each code with a TN VED of its own.
    const std::pair<QString, const char *> tnveds[] = {
        {kCodeA1, "3304990001"}, {kCodeB, "3304990002"}, {kCodeA2, "3304990003"}, {kCodeC, "3304990004"}};
    const nlohmann::json certificate = PermitBlock("CONFORMITY_CERTIFICATE", "РОСС RU.1", "2023-04-05");
    const QString continueQuestion =
        QStringLiteral("ОШИБКА (404)!\r\nКарточка не найдена\r\n\r\nПродолжить заполнение?");
    const struct {
        const char *name;
        bool refused;                              // the catalogue refuses every card request
        std::vector<int> answers;                  // to the fill question, then the next one
        QStringList asked;                         // the first questions, in order
        QStringList ready;                         // sgRd's column of ready marks, GTINs B, C, A
        // C is null although its row is marked as having a permit: its card holds a refusal
        // letter, which gets no block in the body. B keeps its mark even when every card request
        // is refused, so that mark does not come from a card.
        std::map<QString, nlohmann::json> permits; // the block each code sends (null: none)
    } cases[] = {
        {"cards",
         false,
         {mrOk, mrOk},
         {documents::kFillFromCardsQuestion, documents::kSendToGisQuestion},
         {QStringLiteral("РД не нужен"), QStringLiteral("РД указан"), QStringLiteral("РД указан")},
         {{kCodeA1, certificate}, {kCodeB, nullptr}, {kCodeA2, certificate}, {kCodeC, nullptr}}},
        {"refused",
         true,
         {mrOk, mrNo},
         {documents::kFillFromCardsQuestion, continueQuestion},
         {QStringLiteral("РД не нужен"), QString(), QString()},
         {}},
    };
    for (const auto &c : cases) {
        Accepting();
        // Built anew for each case, so the cards or refusals of one case do not carry over into
        // the next.
        CisFake::CisService cis{fake};
        CardLists lists{fake};
        TIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("Catalogue"), fake.Host());
        // One GTIN a request, so a refusal asks whether to go on.
        ini.WriteString(kInn, QStringLiteral("CountNK"), QStringLiteral("1"));
        for (const auto &[code, tnved] : tnveds)
            cis.SetInfo(code, CisFake::Info(code, QStringLiteral("EMITTED"), CardCodeFields(code, tnved)));
        if (c.refused) {
            lists.Refuse(false, Refusal(404, {QStringLiteral("Карточка не найдена")}));
            lists.Refuse(true, Refusal(404, {QStringLiteral("Карточка не найдена")}));
        } else {
            // Only A and C have cards. The attribute packs the number and the date around ":::",
            // and they must arrive in the body as the separate number and date of the certificate
            // block.
            lists.SetCards(false,
                           {CardOf(kGtinA, QStringLiteral("Крем"),
                                   {PermitAttr(kConformityCertificate, QStringLiteral("РОСС RU.1:::2023-04-05"))}),
                            CardOf(kGtinC, QStringLiteral("Мыло"),
                                   {PermitAttr(CatalogueFake::kRefusalLetter, QStringLiteral("ОП-7"))})});
        }
        Markirovka->Codes().Clear();
        PutCodes({kCodeA1, kCodeB, kCodeA2, kCodeC});
        // A permit typed before the boxes are ticked is not the one sent.
        TypeCommon(documents::kKindRussia, kInn, QDate(2026, 3, 10), QStringLiteral("6403990000"), 0, QString(),
                   QString(), QStringLiteral("Декларация о соответствии"), QStringLiteral("ЕАЭС N RU Д-RU.1"));
        for (QCheckBox *box : {page->cbTnvedGS, page->sbSertGS})
            if (!box->isChecked())
                box->click();
        ASSERT_TRUE(page->sbSertGS->isVisible() && page->cbTnvedGS->isVisible()) << c.name;
        for (const int answer : c.answers)
            dialogs->QueueAnswer(answer);
        Send();

        // The questions and the boxes, in the order shown, up to the processing question.
        QStringList asked;
        // Plain messages are left out. Only the leading questions are compared below, because more
        // may follow once a document has been sent.
        for (const ScriptedDialogs::Shown &shown : dialogs->Log())
            if (shown.kind == QStringLiteral("ask") || shown.kind == QStringLiteral("box"))
                asked << shown.text;
        EXPECT_EQ(asked.mid(0, c.asked.size()), c.asked)
            << c.name << ": " << asked.join(QStringLiteral(" | ")).toStdString();
        // mid(1) skips the header row of the grid.
        EXPECT_EQ(page->pTabGtin->sgRd->Cols(5).mid(1), c.ready) << c.name;
        // After a refusal the GTIN grid stays on screen, showing which rows still lack a permit;
        // after a complete fill it is hidden again.
        EXPECT_EQ(page->pTabGtin->isVisible(), c.refused) << c.name;
        const QList<Sent> sent = Received();
        if (c.permits.empty()) {
            EXPECT_TRUE(sent.isEmpty()) << c.name;
            EXPECT_FALSE(dialogs->Texts().contains(documents::kSendToGisQuestion));
            EXPECT_TRUE(dialogs->Texts().contains(
                QStringLiteral("Не во всех карточках присутствует разрешительная документация")));
            continue;
        }
        ASSERT_EQ(sent.size(), 1) << c.name;
        EXPECT_EQ(sent[0].type, QStringLiteral("LP_INTRODUCE_GOODS"));
        const nlohmann::json body = nlohmann::json::parse(sent[0].document.toStdString());
        ASSERT_EQ(body["products"].size(), std::size(tnveds));
        for (const nlohmann::json &product : body["products"]) {
            const QString code = QString::fromStdString(product["uit_code"].get<std::string>());
            // Products are matched by code rather than by position, so this test does not depend
            // on their order.
            const auto tnved =
                std::find_if(std::begin(tnveds), std::end(tnveds), [&](const auto &t) { return t.first == code; });
            ASSERT_NE(tnved, std::end(tnveds)) << product.dump();
            EXPECT_EQ(product["tnved_code"], std::string(tnved->second)) << product.dump();
            const nlohmann::json &permit = c.permits.at(code);
            // A missing block reads as null through value(), so the null expected for B and C
            // means that the key is absent or null.
            EXPECT_EQ(product.value("certificate_document_data", nlohmann::json()), permit) << product.dump();
        }
    }
}

} // namespace
