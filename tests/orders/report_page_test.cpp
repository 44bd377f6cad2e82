// The page "Нанесение": the checks before a utilisation or dropout report, the
// status pre-check against the fake national system, the product-data fields, and
// the report bodies and register as plain code.
#include "documents/introduction_page.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "orders/core/report_body.h"
#include "orders/order_station_page.h"
#include "orders/utilisation_page.h"
#include "orders_test.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <optional>

using report::ExpiryKind;

namespace {

// 36 characters long, the length the page asks of a place id. Tests that need a malformed id cut
// this one short, for example chopped(1) gives 35.
const QString kVetis = QStringLiteral("3fa85f64-5717-4562-b3fc-2c963f66afa6");
// Differs from kVetis, so a body that put one id in the member meant for the other would not match
// the expected text.
const QString kFias = QStringLiteral("0c5b2444-70a0-4932-980c-b4dc0d3f02b5");
// A company's INN with its check digit.
const QString kOwnerInn = QStringLiteral("7701234560");

// A code of 31 characters: "01", the GTIN, "21" and a serial of 13.
QString Code(int n)
{
    // The fixed part is 19 characters: "01", 14 of GTIN, "21" and the first serial digit 5. The
    // number is padded with zeros to 12 more, so Code(1) ends in "5000000000001". Cutting or
    // adding at the end changes just the serial: left(24) leaves a serial of 6, seven more
    // characters make one of 20.
    return QStringLiteral("0104600000000017215%1").arg(n, 12, 10, QLatin1Char('0'));
}

// GS, "93" and a check code of 4: seven characters in all, the length by which the short form is
// told from the long one.
QString ShortTail()
{
    return kGs + QStringLiteral("93ab+c");
}

// GS, "91", a key of 4, GS, "92" and a check code of 44: 54 characters.
QString LongTail()
{
    return kGs + QStringLiteral("91EE10") + kGs + QStringLiteral("92") + QString(44, QLatin1Char('x'));
}

// The user clicks the arrow of a date picker: its calendar drops down.
void DropDownCalendar(QDateTimeEdit *picker)
{
    // A date edit with a calendar popup is drawn as a combo box, so the style is asked where the
    // arrow of such a box lies. The option has to describe an editable, framed box with its
    // subcontrols, as the arrow's rectangle is worked out from it.
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    // A press is enough, since the popup opens on the press and not on the release. The point is
    // the middle of the arrow, which keeps the helper free of pixel positions that differ between
    // styles.
    QTest::mousePress(
        picker, Qt::LeftButton, {},
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker).center());
}

// Decodes a report body as UTF-8, so that Cyrillic text in it compares as characters and a failed
// comparison prints readable text.
QString Text(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Plain code.

TEST(ReportCodeCheck, CodeLengthAndShapeByGroup)
{
    const QString lpError = QStringLiteral("Длина кода ТГ lp должна быть 31 символ");
    // Each row is checked by itself. An empty error means the code is accepted; a null and an
    // empty QString compare equal, so either may be returned for that.
    const struct {
        const char *group;
        QString code;
        QString error;
    } cases[] = {
        {"lp", Code(1), QString()},
        {"lp", Code(1).left(30), lpError},
        {"lp", Code(1) + QStringLiteral("x"), lpError},
        {"lp", QStringLiteral("02") + Code(1).mid(2), lpError},
        // "21" must stand right after the GTIN, not anywhere in the code.
        {"lp", QStringLiteral("0104600000000017") + QStringLiteral("15") + QStringLiteral("2100000000012"), lpError},
        {"bio", Code(1), QString()},
        {"bio", Code(1).left(24), QStringLiteral("Длина кода ТГ bio должна быть 31 символ")},
        {"chemistry", Code(1).left(24), QString()},
        {"chemistry", Code(1), QStringLiteral("Длина кода ТГ chemistry должна быть 24 символа")},
        {"radio", Code(1) + QStringLiteral("1234567"), QString()},
        {"radio", Code(1), QStringLiteral("Длина кода ТГ radio должна быть 38 символа")},
        {"gadgets", Code(1) + QStringLiteral("1234567"), QString()},
        {"gadgets", Code(1), QStringLiteral("Длина кода ТГ gadgets должна быть 38 символа")},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it; the group and code
    // are printed to tell which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(report::CodeError(QString::fromLatin1(c.group), c.code), c.error)
            << c.group << " " << c.code.toStdString();
}

// The tail is judged in steps and the first step that fails gives the message. Seven characters
// select the short form, which must begin with "93" after GS; other lengths go through "91", the
// inner GS, "92" and last the total of 54.
TEST(ReportCodeCheck, TailOfShortAndLongForm)
{
    const QString noGs = QStringLiteral("Отсутствует разделитель GS");
    const QString not93 = QStringLiteral("Код проверки должен начинаться с 93");
    const QString not91 = QStringLiteral("Ключ проверки должен начинаться с 91");
    const QString noInnerGs = QStringLiteral("Отсутствует разделитель GS перед \"криптохвостом\"");
    const QString not92 = QStringLiteral("Код проверки должен начинаться с 92");
    const QString length = QStringLiteral("Длина ключа и кода проверки не равна 54 символам");
    // Together with the parts before it this fills a tail to 54 characters: 1 + 2 + 4 + 1 + 2 +
    // 44. The row with "x" in place of the inner GS also has 54, so there the separator alone is
    // at fault.
    const QString x44(44, QLatin1Char('x'));
    const struct {
        QString tail;
        QString error;
    } cases[] = {
        {ShortTail(), QString()},
        {LongTail(), QString()},
        {QString(), noGs},
        {QStringLiteral("93ab+c"), noGs},
        {QStringLiteral("\n93ab+c"), noGs},
        {kGs + QStringLiteral("92ab+c"), not93},
        // Eight characters are no short tail: the long form is asked for.
        {kGs + QStringLiteral("93ab+cd"), not91},
        {kGs + QStringLiteral("91EE10x92") + x44, noInnerGs},
        // Seven characters are always the short form.
        {kGs + QStringLiteral("91EE10"), not93},
        {kGs + QStringLiteral("91EE1"), noInnerGs},
        {kGs + QStringLiteral("91EE10") + kGs + QStringLiteral("93") + x44, not92},
        {LongTail().chopped(1), length},
        {LongTail() + QStringLiteral("x"), length},
    };
    // GS is an unprintable character, so it is shown as "~" in the text of a failure.
    for (const auto &c : cases)
        EXPECT_EQ(report::TailError(c.tail), c.error)
            << QString(c.tail).replace(kGs, QStringLiteral("~")).toStdString();
}

// Months and years follow the calendar and fall back to the last day of a shorter month:
// 31.08.2024 plus 6 months is 28.02.2025, and 29.02.2024 plus 1 year is 28.02.2025. Days are
// counted one by one, so 28.02.2024 plus 366 passes 29 February and lands on 28.02.2025.
TEST(ReportExpiry, DaysCalendarMonthsAndYears)
{
    const struct {
        ExpiryKind kind;
        QDate produced;
        int count;
        // An invalid date stands for "nothing to compute". The kinds Date and None give it
        // whatever the count is, so a caller has to deal with it before showing or sending the
        // result.
        QDate expiry;
    } cases[] = {
        {ExpiryKind::Month, QDate(2024, 8, 31), 6, QDate(2025, 2, 28)},
        {ExpiryKind::Month, QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {ExpiryKind::Month, QDate(2024, 8, 15), 0, QDate(2024, 8, 15)},
        {ExpiryKind::Year, QDate(2024, 2, 29), 1, QDate(2025, 2, 28)},
        {ExpiryKind::Year, QDate(2024, 2, 29), 4, QDate(2028, 2, 29)},
        {ExpiryKind::Day, QDate(2024, 12, 31), 1, QDate(2025, 1, 1)},
        {ExpiryKind::Day, QDate(2024, 2, 28), 366, QDate(2025, 2, 28)},
        {ExpiryKind::Date, QDate(2024, 8, 31), 6, QDate()},
        {ExpiryKind::None, QDate(2024, 8, 31), 6, QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report::ExpiryDate(c.kind, c.produced, c.count), c.expiry)
            << int(c.kind) << " " << c.produced.toString(Qt::ISODate).toStdString() << " + " << c.count;
}

// Fills in every product-data value at once, whichever group is tested. A member that a group
// should not send would therefore turn up in its body and break the comparison. Tests change u
// first and then call Body, which builds the text from u as it stands.
class ReportBody : public ::testing::Test
{
protected:
    report::Utilisation u;
    void SetUp() override
    {
        // One code with each form of tail, so the array shows both a single GS and two of them in
        // one code.
        u.codes = {Code(1) + ShortTail(), Code(2) + LongTail()};
        u.produced = QDate(2026, 3, 14);
        u.expiry = QDate(2027, 3, 14);
        // Left on by default, so that lp, radio and gadgets show that they send no expiry even
        // when one is given.
        u.withExpiry = true;
        u.vetisGuid = kVetis;
        // Ten digits mark a company. The check digit is not looked at when a body is built: by the
        // usual weights the last digit for 770123456 would be 0, as in kOwnerInn.
        u.inn = QStringLiteral("7701234567");
        u.kpp = QStringLiteral("770101001");
        u.fiasId = kFias;
        // Differs from kpp on purpose: radio and gadgets must send this one and soft drinks the
        // other, and equal values would not show a mix-up.
        u.placeKpp = QStringLiteral("770102002");
        u.alcohol = QStringLiteral("0.5");
        u.batch = QStringLiteral("B-1");
        u.series = QStringLiteral("S-2");
    }
    // The sntins member as the station reads it: GS written as \u001d.
    QString Sntins() const
    {
        return QStringLiteral("\"sntins\":[\"") + Code(1) + QStringLiteral("\\u001d93ab+c\",\"") + Code(2)
               + QStringLiteral("\\u001d91EE10\\u001d92") + QString(44, QLatin1Char('x')) + QStringLiteral("\"]");
    }
    // Changes u.productGroup and leaves it set, so a later direct call of UtilisationBody would
    // use the group of the last Body call.
    QString Body(const QString &group)
    {
        u.productGroup = group;
        const QByteArray body = report::UtilisationBody(u);
        // JSON allows no bare control characters inside a string, so a GS that slipped through
        // unescaped would make the body unreadable to a strict parser.
        EXPECT_FALSE(body.contains('\x1d')) << "a raw GS in the body";
        return Text(body);
    }
    // A null attributes string leaves the whole "attributes" member out, while an empty text that
    // is not null would give "attributes":{}. The test for sets and packages rests on this
    // difference.
    QString Expected(const QString &group, const QString &attributes) const
    {
        return QStringLiteral("{\"productGroup\":\"") + group + QStringLiteral("\",") + Sntins()
               + (attributes.isNull() ? QString() : QStringLiteral(",\"attributes\":{") + attributes + QLatin1Char('}'))
               + QLatin1Char('}');
    }
};

// Whole bodies are compared as text, so the order of the members counts as much as their values. A
// new member for one group belongs at its exact place in the expected string.
TEST_F(ReportBody, UnitCodesCarryTheGroupsMembersInOrder)
{
    const QString produced = QStringLiteral("\"productionDate\":\"2026-03-14\"");
    const QString expiry = QStringLiteral(",\"expirationDate\":\"2027-03-14\"");
    EXPECT_EQ(Body(QStringLiteral("bio")),
              Expected(QStringLiteral("bio"), produced + expiry + QStringLiteral(",\"vetisGuid\":\"") + kVetis + "\""));
    EXPECT_EQ(Body(QStringLiteral("wheelchairs")),
              Expected(QStringLiteral("wheelchairs"),
                       produced + expiry + QStringLiteral(",\"batchNumber\":\"B-1\",\"seriesNumber\":\"S-2\"")));
    // Groups with nothing of their own: the two dates are all they send, although batch, alcohol
    // and place are filled in.
    for (const char *group : {"autofluids", "toys", "antiseptic"})
        EXPECT_EQ(Body(QString::fromLatin1(group)), Expected(QString::fromLatin1(group), produced + expiry));
    EXPECT_EQ(Body(QStringLiteral("chemistry")),
              Expected(QStringLiteral("chemistry"), produced + expiry + QStringLiteral(",\"alcoholVolume\":\"0.5\"")));
    EXPECT_EQ(Body(QStringLiteral("softdrinks")),
              Expected(QStringLiteral("softdrinks"),
                       produced + expiry
                           + QStringLiteral(",\"participantId\":\"7701234567\",\"kpp\":\"770101001\",\"fiasId\":\"")
                           + kFias + "\""));
    // The expiry date is given and switched on, yet this group sends the production date alone.
    EXPECT_EQ(Body(QStringLiteral("lp")), Expected(QStringLiteral("lp"), produced));

    // Empty optional members are left out; "Нет" sends no expiry.
    u.vetisGuid.clear();
    // Batch and series are cleared together because wheelchairs sends both; the body must then end
    // after the date, without empty members or a trailing comma.
    u.batch.clear();
    u.series.clear();
    u.withExpiry = false;
    EXPECT_EQ(Body(QStringLiteral("bio")), Expected(QStringLiteral("bio"), produced));
    EXPECT_EQ(Body(QStringLiteral("wheelchairs")), Expected(QStringLiteral("wheelchairs"), produced));
}

// Switching the expiry off removes a member from the middle of the list, so this also checks that
// the commas around the gap come out right.
TEST_F(ReportBody, ChemistryWithoutExpiryHasProductionDateAndAlcoholOnly)
{
    u.withExpiry = false;
    EXPECT_EQ(Body(QStringLiteral("chemistry")),
              Expected(QStringLiteral("chemistry"),
                       QStringLiteral("\"productionDate\":\"2026-03-14\",\"alcoholVolume\":\"0.5\"")));
}

// The length of the INN decides between the two members: 10 digits give the KPP of the place, 12
// digits give the FIAS id. One of them is sent, not both.
TEST_F(ReportBody, RadioNamesKppForACompanyAndFiasForAPerson)
{
    for (const char *group : {"radio", "gadgets"}) {
        const QString g = QString::fromLatin1(group);
        // Set again on each pass, because the pass for the previous group left the 12-digit INN in
        // u.
        u.inn = QStringLiteral("7701234567");
        EXPECT_EQ(Body(g), Expected(g, QStringLiteral("\"productionDate\":\"2026-03-14\",\"kpp\":\"770102002\"")));
        u.inn = QStringLiteral("500100732259");
        EXPECT_EQ(Body(g),
                  Expected(g, QStringLiteral("\"productionDate\":\"2026-03-14\",\"fiasId\":\"") + kFias + "\""));
    }
    // Soft drinks send the KPP of a company only.
    u.inn = QStringLiteral("500100732259");
    // A search for the member is enough here, as the full soft drinks body was compared in an
    // earlier test.
    EXPECT_FALSE(Body(QStringLiteral("softdrinks")).contains(QStringLiteral("\"kpp\"")));
}

// With unitCodes off, the dates, the VETIS id and the alcohol disappear. Groups that have nothing
// else lose "attributes" as a whole, while soft drinks keep the participant, KPP and FIAS id,
// which describe the sender and not the goods.
TEST_F(ReportBody, SetsAndGroupPackagesCarryNoProductData)
{
    u.unitCodes = false;
    EXPECT_EQ(Body(QStringLiteral("bio")), Expected(QStringLiteral("bio"), QString()));
    EXPECT_EQ(Body(QStringLiteral("chemistry")), Expected(QStringLiteral("chemistry"), QString()));
    EXPECT_EQ(Body(QStringLiteral("softdrinks")),
              Expected(QStringLiteral("softdrinks"),
                       QStringLiteral("\"participantId\":\"7701234567\",\"kpp\":\"770101001\",\"fiasId\":\"") + kFias
                           + "\""));
}

TEST_F(ReportBody, TypedValuesAreEscapedAndReadBackUnchanged)
{
    // Quote, backslash, tab and line break each need an escape in JSON, and the Cyrillic word
    // checks that UTF-8 survives. The code below holds a quote and a backslash too, inside a
    // serial that still has 13 characters.
    u.batch = QStringLiteral("Партия \"7\"\\1");
    u.series = QStringLiteral("a\tb\r\nc");
    u.codes = {QStringLiteral("01046000000000172150abc\"def\\ghi") + ShortTail()};
    // The comma expression sets the group first and then yields u. UtilisationBody is called
    // directly since the raw bytes are wanted here and not the decoded text.
    const QByteArray body = report::UtilisationBody((u.productGroup = QStringLiteral("wheelchairs"), u));
    // The last argument turns exceptions off: a body that can't be parsed comes back as a
    // discarded value, which the next line reports together with the body.
    const nlohmann::json json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << body.constData();
    EXPECT_EQ(QString::fromStdString(json["attributes"]["batchNumber"].get<std::string>()), u.batch);
    EXPECT_EQ(QString::fromStdString(json["attributes"]["seriesNumber"].get<std::string>()), u.series);
    EXPECT_EQ(QString::fromStdString(json["sntins"][0].get<std::string>()), u.codes[0]);
}

// The reason stands before the codes here, whereas the attributes of a utilisation report follow
// them. The body is compared as a whole, so an added "attributes" member would fail the test.
TEST(ReportDropoutBody, ReasonAndCodesButNeverAttributes)
{
    EXPECT_EQ(Text(report::DropoutBody(QStringLiteral("bio"), QStringLiteral("DEFECT"),
                                       {Code(1) + ShortTail(), Code(2) + ShortTail()})),
              QStringLiteral("{\"productGroup\":\"bio\",\"dropoutReason\":\"DEFECT\",\"sntins\":[\"") + Code(1)
                  + QStringLiteral("\\u001d93ab+c\",\"") + Code(2) + QStringLiteral("\\u001d93ab+c\"]}"));
}

// Each test gets its own folder, removed with the fixture, so the register does not exist until
// the first report is written to it.
class ReportRegister : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString File() const { return dir.filePath(QStringLiteral("reports.ini")); }
    QString Read() const
    {
        // Opened without text mode, so the \r\n line ends reach the comparison as they are in the
        // file. A file that can't be opened reads as an empty string.
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? FromCp1251(f.readAll()) : QString();
    }
};

TEST_F(ReportRegister, EachReportSentIsAddedAndNoneIsLost)
{
    const QString first = QStringLiteral("a1b2c3d4-0000-4000-8000-000000000001");
    const QString second = QStringLiteral("a1b2c3d4-0000-4000-8000-000000000002");
    // The report id is the key and the time of sending its value. The first call has to create the
    // file and the section, the second has to add its line below without touching the first.
    report::RegisterReport(File(), first, QStringLiteral("14.03.2026_09:00:01"));
    report::RegisterReport(File(), second, QStringLiteral("15.03.2026_10:20:30"));
    EXPECT_EQ(Read(), QStringLiteral("[active report]\r\n") + first + QStringLiteral("=14.03.2026_09:00:01\r\n")
                          + second + QStringLiteral("=15.03.2026_10:20:30\r\n"));

    // An id that can't be a key is refused as a whole: the register stays as it was.
    EXPECT_THROW(report::RegisterReport(File(), QStringLiteral("x=y"), QStringLiteral("15.03.2026_10:20:31")),
                 EIniFileException);
    // Written unchecked, the line break in this id would start a new section in the file, just as
    // the "=" in the id before it would end the key too early.
    EXPECT_THROW(report::RegisterReport(File(), QStringLiteral("x\r\n[other]"), QStringLiteral("t")),
                 EIniFileException);
    // The heading and the two entries make three lines, so neither refused id left even a part of
    // itself behind.
    EXPECT_EQ(Read().count(QLatin1Char('\n')), 3);
    // Milliseconds are cut off and not rounded: 7:08:09.999 stays 07:08:09. Day, month and hour
    // are padded to two digits.
    EXPECT_EQ(report::SentAtText(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9, 999))),
              QStringLiteral("05.03.2026_07:08:09"));
}

// ---------------------------------------------------------------------------------------------
// The page, driven as the user does.

class ReportPageTest : public OrdersTest
{
protected:
    // Optional so that it can be built on the base fixture's fake after the base has been set up,
    // and dropped before the base is torn down.
    std::optional<CisFake::CisService> cis;

    void SetUp() override
    {
        OrdersTest::SetUp();
        cis.emplace(fake);
        // A valid INN for all the tests below; without one, sending stops at the INN message
        // before it gets to the checks they are about.
        m->INN_CZ->setText(kOwnerInn);
        QTabBar *bar = m->PageControl1->tabBar();
        // The page is opened by a real click on its tab, so whatever the program does on a page
        // change happens here as well.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m->PageControl1->indexOf(m->tsUtilisation)).center());
        ASSERT_EQ(m->PageControl1->currentWidget(), m->tsUtilisation);
        // Dietary supplements: a place id of the right length, no expiry.
        m->tsUtilisation->acbFias->setEditText(kVetis);
        // With no expiry there is no date to compare, so a test that is not about dates gets past
        // those checks.
        Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Нет"));
        // Off unless a test turns it on; otherwise each sending would first ask the status service
        // about the codes.
        m->tsUtilisation->cbCheckUtil->setChecked(false);
        // Setting up may raise dialogs of its own. Clearing them last lets each test compare the
        // whole log with what it caused itself.
        dialogs->Clear();
    }
    void TearDown() override
    {
        // The service was built on the fake, so it goes before the base fixture is torn down.
        cis.reset();
        OrdersTest::TearDown();
    }

    // The user picks an entry of a list.
    static void Pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        // ASSERT leaves just this helper: the calling test goes on, with the box unchanged.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Changing the index from code does not send activated, which Qt keeps for choices made by
        // the user, so it is sent by hand. It goes out even if the entry was already the current
        // one, as when a user picks it again.
        emit box->activated(index);
    }

    // Row i holds Code(i), counted from 0, so the codes are all different and a code can be told
    // from its row.
    static QStringList Codes(int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i)
            lines << Code(i) + ShortTail();
        return lines;
    }

    void Send()
    {
        // A click on a disabled button does nothing, and a test that expects no dialogs would then
        // pass for the wrong reason.
        ASSERT_TRUE(m->tsUtilisation->sbOtchet->isEnabled());
        // The whole handler runs inside this call, dialogs included, so the answers must be queued
        // before Send and in the order in which the questions come.
        m->tsUtilisation->sbOtchet->click();
    }
    // Texts of one kind of dialog since the last Clear: "message" tells, "ask" and "box" put a
    // question, "choose" offers several buttons. The texts add up over several sendings.
    QStringList Shown(const QString &kind) const { return dialogs->Texts(kind); }
    // Columns of the code table: 0 is the row number, 1 the code, 2 the tail with its GS, 3 the
    // status or "ERROR", 4 the explanation of the error.
    QStringList Column(int col) const { return m->sgKod->Cols(col); }
    // The space at the end belongs to the text and is compared too. This question comes after the
    // checks, so seeing it shows that a report has passed them.
    static QString Confirmation() { return QStringLiteral("Вы уверены, что хотите отправить отчет о нанесении? "); }
    // Tells the fake service the status of each line, pairing the two lists by position; statuses
    // must be at least as long as lines.
    void KnowStatuses(const QStringList &lines, const QStringList &statuses)
    {
        for (int i = 0; i < lines.size(); ++i) {
            // The service knows a code without its tail, so the line is cut at the first GS.
            const QString code = lines[i].section(kGs, 0, 0);
            cis->SetInfo(code, CisFake::Info(code, statuses[i]));
        }
    }
};

// The limit is tested from both sides: 30 000 rows are examined down to the last, 30 001 are
// turned away as a whole.
TEST_F(ReportPageTest, AtMostThirtyThousandCodesAreExamined)
{
    // The last code is too short: it is found among 30 000 rows ...
    QStringList lines = Codes(30000);
    // 30 characters in place of 31, in the row with index 29999.
    lines.last() = Code(29999).chopped(1) + ShortTail();
    OpenCodes(lines);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Не все коды в таблице (1) корректны или не содержат криптографическую "
                                         "часть\r\nУдалите ошибочные и попробуйте снова")});
    // Cells takes the column first and then the row, counted from 0, so this is row 30 000 of the
    // table.
    EXPECT_EQ(m->sgKod->Cells(3, 29999), QStringLiteral("ERROR"));
    EXPECT_EQ(m->sgKod->Cells(4, 29999), QStringLiteral("Длина кода ТГ bio должна быть 31 символ"));
    // A good row is left without a mark, not given one that says it is right.
    EXPECT_EQ(m->sgKod->Cells(3, 29998), QString());
    // The headings live in a grid of their own, so the row numbers of sgKod start with the first
    // code.
    EXPECT_EQ(m->sgKodZ->Cells(3, 0), QStringLiteral("Статус"));
    EXPECT_EQ(m->sgKodZ->Cells(4, 0), QStringLiteral("Расшифровка ошибки"));

    // ... while 30 001 rows are refused before any code is looked at.
    dialogs->Clear();
    lines.append(Code(30000) + ShortTail());
    OpenCodes(lines);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Количество кодов в отчете не должно превышать 30000\r\nРазделите коды на "
                                         "части и попробуйте снова")});
    // The faulty code still stands in this row. An empty status therefore shows that the count was
    // checked before the codes, and that the mark of the earlier run is gone.
    EXPECT_EQ(m->sgKod->Cells(3, 29999), QString());

    // 30 000 good rows go on to the question before sending.
    dialogs->Clear();
    OpenCodes(Codes(30000));
    // Cancel at the final question ends the run there, so the test needs no connection to the
    // station.
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_TRUE(Shown(QStringLiteral("message")).isEmpty());
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
}

// All rows are checked even after a bad one, and the message gives their number: rows 2, 4 and 5
// make the (3) in its text.
TEST_F(ReportPageTest, BadCodesAndTailsAreMarkedRowByRow)
{
    OpenCodes({Code(1) + ShortTail(), Code(2) + kGs + QStringLiteral("92ab+c"), Code(3) + LongTail(),
               Code(4).left(30) + kGs + QStringLiteral("93ab+cd"), Code(5) + kGs + QStringLiteral("93ab+cd")});
    Send();
    EXPECT_EQ(Column(3), (QStringList{QString(), QStringLiteral("ERROR"), QString(), QStringLiteral("ERROR"),
                                      QStringLiteral("ERROR")}));
    // A row whose code is wrong tells that, not what its tail lacks.
    EXPECT_EQ(Column(4), (QStringList{QString(), QStringLiteral("Код проверки должен начинаться с 93"), QString(),
                                      QStringLiteral("Длина кода ТГ bio должна быть 31 символ"),
                                      QStringLiteral("Ключ проверки должен начинаться с 91")}));
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Не все коды в таблице (3) корректны или не содержат криптографическую "
                                         "часть\r\nУдалите ошибочные и попробуйте снова")});
    // One bad row is enough to stop the report before the user is asked to confirm it.
    EXPECT_TRUE(Shown(QStringLiteral("ask")).isEmpty());
}

// If all the codes have already got past the emitted status, no report is needed. The box then
// names the next step: introduction for applied codes, nothing more for introduced ones.
TEST_F(ReportPageTest, StatusPreCheckStopsWhenNothingIsLeftToReport)
{
    const QStringList lines = Codes(3);
    OpenCodes(lines);
    m->tsUtilisation->cbCheckUtil->setChecked(true);

    KnowStatuses(lines, {QStringLiteral("APPLIED"), QStringLiteral("APPLIED"), QStringLiteral("APPLIED")});
    Send();
    // The size of the whole log is checked, so a confirmation question or a message after the box
    // would fail the test as well.
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("box"));
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("ВНИМАНИЕ!\r\nВсе коды уже нанесены. Создавать отчет не "
                                                     "требуется\r\n\r\nОсталось ввести их в оборот "));
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Подтверждение ввода в оборот"));
    // The program takes the user to the page where the remaining step is done.
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsIntroduse);
    EXPECT_EQ(Column(3), QStringList(3, QStringLiteral("НАНЕСЕН")));

    dialogs->Clear();
    KnowStatuses(lines, {QStringLiteral("INTRODUCED"), QStringLiteral("INTRODUCED"), QStringLiteral("INTRODUCED")});
    // The introduction page is the current one now, but the button needs to be enabled and not
    // visible for a click to work.
    Send();
    ASSERT_EQ(dialogs->Log().size(), 1);
    EXPECT_EQ(dialogs->Log()[0].text,
              QStringLiteral("ВНИМАНИЕ!\r\nВсе коды уже введены в оборот. Создавать отчет не требуется\r\n\r\nВсе "
                             "необходимые действия проведены. Товар можно отгружать"));
    EXPECT_EQ(dialogs->Log()[0].caption, QStringLiteral("Подтверждение готовности к отгрузке"));
    // One request for each of the two sendings: the statuses are asked for anew and not kept from
    // the first time.
    EXPECT_EQ(cis->Blocks().size(), 2);
}

TEST_F(ReportPageTest, StatusPreCheckOffersToDropCodesNotEmitted)
{
    const QStringList lines = Codes(4);
    OpenCodes(lines);
    m->tsUtilisation->cbCheckUtil->setChecked(true);
    // Rows 1 and 3 can't be in a report, which gives the (2) in the question; the codes in rows 2
    // and 4 may stay.
    KnowStatuses(lines, {QStringLiteral("APPLIED"), QStringLiteral("EMITTED"), QStringLiteral("INTRODUCED"),
                         QStringLiteral("EMITTED")});
    const QString question = QStringLiteral("ВНИМАНИЕ!\r\nЧасть кодов в таблице (2) не могут находиться в "
                                            "отчете\r\n\r\nУдалить коды в недопустимом статусе?");

    // No: the table stays and nothing is sent.
    dialogs->QueueAnswer(mrNo);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{question});
    EXPECT_EQ(dialogs->Log().last().caption, QStringLiteral("Подтверждение удаления части кодов"));
    EXPECT_TRUE(Shown(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(m->sgKod->RowCount(), 4);

    // Yes: the emitted codes stay, numbered anew, and the report is asked for.
    dialogs->Clear();
    // The first answer goes to the box about removal, the second to the question before sending.
    dialogs->QueueAnswer(mrYes);
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{question});
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
    EXPECT_EQ(m->sgKod->RowCount(), 2);
    // Removing rows would leave the numbers 2 and 4, so the first column has to be filled again.
    EXPECT_EQ(Column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Codes count from 0, so Code(1) and Code(3) are the second and fourth lines. Their tails must
    // move up with them, as the report needs code and tail together.
    EXPECT_EQ(Column(1), (QStringList{Code(1), Code(3)}));
    EXPECT_EQ(Column(2), (QStringList{ShortTail(), ShortTail()}));
    EXPECT_EQ(Column(3), QStringList(2, QStringLiteral("ЭМИТИРОВАН")));
}

// With nothing to remove there is no box at all, and the check leads straight to the confirmation.
TEST_F(ReportPageTest, StatusPreCheckGoesOnWhenEveryCodeIsEmitted)
{
    const QStringList lines = Codes(2);
    OpenCodes(lines);
    m->tsUtilisation->cbCheckUtil->setChecked(true);
    KnowStatuses(lines, {QStringLiteral("EMITTED"), QStringLiteral("EMITTED")});
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_TRUE(Shown(QStringLiteral("box")).isEmpty());
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
    // Both codes go in a single request, without their tails.
    EXPECT_EQ(cis->Blocks(), QList<QStringList>{(QStringList{Code(0), Code(1)})});
}

// After a failed request the statuses are unknown. Counting unknown as "not emitted" would offer
// to delete good codes, so the run has to stop with the table as it was.
TEST_F(ReportPageTest, AStatusCheckThatFailsNeverOffersToDropTheCodes)
{
    OpenCodes(Codes(2));
    m->tsUtilisation->cbCheckUtil->setChecked(true);
    cis->SetStatus(500);
    Send();
    EXPECT_TRUE(Shown(QStringLiteral("box")).isEmpty());
    EXPECT_TRUE(Shown(QStringLiteral("ask")).isEmpty());
    EXPECT_EQ(m->sgKod->RowCount(), 2);
}

TEST_F(ReportPageTest, ARepeatTheUserKeepsIsAskedAboutOnce)
{
    // The first and third lines are the same code, so three rows hold two different codes.
    const QStringList lines{Code(1) + ShortTail(), Code(2) + ShortTail(), Code(1) + ShortTail()};
    OpenCodes(lines);
    m->tsUtilisation->cbCheckUtil->setChecked(true);
    KnowStatuses(lines, QStringList(3, QStringLiteral("EMITTED")));

    // "НЕТ": the repeat stays and the walk is not run again. The national system
    // answers a code once, so the repeat is then offered for removal.
    const QString question = QStringLiteral("ВНИМАНИЕ!\r\nЧасть кодов в таблице (1) не могут находиться в "
                                            "отчете\r\n\r\nУдалить коды в недопустимом статусе?");
    // This dialog is answered by button index: 0 is "ДА", 2 is "НЕТ", and -1 means it was closed
    // without a choice.
    dialogs->QueueAnswer(2);
    dialogs->QueueAnswer(mrNo);
    Send();
    // One question in all: a walk that started over after "НЕТ" would find the same repeat and ask
    // again without end.
    EXPECT_EQ(Shown(QStringLiteral("choose")).size(), 1);
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{question});
    EXPECT_EQ(m->sgKod->RowCount(), 3);

    // Closing the question ends the walk the same way.
    dialogs->Clear();
    dialogs->QueueAnswer(-1);
    dialogs->QueueAnswer(mrNo);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("choose")).size(), 1);
    EXPECT_EQ(Shown(QStringLiteral("box")), QStringList{question});

    // "ДА": the repeat goes, the next walk finds none.
    dialogs->Clear();
    dialogs->QueueAnswer(0);
    // With the repeat gone both remaining rows are emitted, so no box comes and this answer goes
    // to the confirmation.
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("choose")).size(), 1);
    EXPECT_EQ(m->sgKod->RowCount(), 2);
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
}

TEST_F(ReportPageTest, ParticipantAndPageChecks)
{
    OpenCodes(Codes(1));
    // Eight digits fail on length and get a message of their own, different from the one for a
    // wrong check digit.
    m->INN_CZ->setText(QStringLiteral("77012345"));
    Send();
    // Right length, wrong check digit: the weights 2, 4, 10, 3, 5, 9, 4, 6, 8 over 770123456 give
    // 176, which divides by 11 without remainder, so the last digit has to be 0 and not 8.
    m->INN_CZ->setText(QStringLiteral("7701234568"));
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              (QStringList{QStringLiteral("Для формирования отчета о нанесении необходимо ввести корректный ИНН "
                                          "собственника."),
                           QStringLiteral("Введен некорректный ИНН собственника")}));
    m->INN_CZ->setText(kOwnerInn);

    // A place id of another length: the user declines to ask for it.
    dialogs->Clear();
    // 35 characters. A malformed id leads to an offer to fetch the right one, while a missing id,
    // tested below, may be sent after a question.
    m->tsUtilisation->acbFias->setEditText(kVetis.chopped(1));
    dialogs->QueueAnswer(mrNo);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")),
              QStringList{QStringLiteral("Идентификатор площадки в ВЕТИС состоит из 36 символов\r\nВведите корректный "
                                         "идентификатор или запросите его из программы\r\n\r\nЗапросить "
                                         "идентификатор площадки?")});

    // No place id: sent without one only when the user says so.
    dialogs->Clear();
    m->tsUtilisation->acbFias->setEditText(QString());
    // No ends the first sending. The second one asks the same again, since the answer is not
    // remembered, and goes on to the confirmation after Yes.
    dialogs->QueueAnswer(mrNo);
    Send();
    dialogs->QueueAnswer(mrYes);
    dialogs->QueueAnswer(mrCancel);
    Send();
    const QString noPlace = QStringLiteral("Вы не указали идентификатор площадки в ВЕТИС\r\nЕго заполнение не "
                                           "обязательно только для перемаркировки\r\n\r\nОтправить отчет без "
                                           "идентификатора?");
    // Three questions from two sendings, as the log is not cleared between them.
    EXPECT_EQ(Shown(QStringLiteral("ask")), (QStringList{noPlace, noPlace, Confirmation()}));
}

TEST_F(ReportPageTest, ProductionAndExpiryDates)
{
    OpenCodes(Codes(1));
    // The program's clock is pinned in tests, so the limits around "today" can't shift if a run
    // passes midnight.
    const QDate today = PinnedNow().date();

    // Made the day after tomorrow: refused, made today instead.
    m->tsUtilisation->dtpProduce->setDate(today.addDays(2));
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Дата производства не может быть позднее текущей даты + 1 день")});
    // The refused date is replaced at once, so a second click would send today's date.
    EXPECT_EQ(m->tsUtilisation->dtpProduce->date(), today);

    // Tomorrow is accepted; an expiry before it is refused and asked for as a date.
    dialogs->Clear();
    // The last day still allowed. The expiry set below is one day earlier, so that check is the
    // one to stop the sending.
    m->tsUtilisation->dtpProduce->setDate(today.addDays(1));
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Дата"));
    m->tsUtilisation->dtpSrokGodn->setDate(today);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Срок годности не может быть раньше даты производства")});
    EXPECT_EQ(m->tsUtilisation->cbVidSrok->currentText(), QStringLiteral("Дата"));
    EXPECT_TRUE(m->tsUtilisation->dtpSrokGodn->isEnabled());
    // The page not only refuses but opens the calendar of the expiry field for the user to choose
    // another date.
    EXPECT_TRUE(m->tsUtilisation->dtpSrokGodn->calendarWidget()->isVisible());
    // An open popup would stay over the page and could take the input meant for the next steps.
    m->tsUtilisation->dtpSrokGodn->calendarWidget()->window()->hide();

    // An expiry on the day of production is asked about.
    dialogs->Clear();
    m->tsUtilisation->dtpProduce->setDate(today);
    m->tsUtilisation->dtpSrokGodn->setDate(today);
    // Cancel here ends the sending before the usual confirmation, which is why a single question
    // is expected.
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")),
              QStringList{QStringLiteral("Вы уверены, что срок годности закончится СЕГОДНЯ?")});

    // No expiry: no date to compare.
    dialogs->Clear();
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Нет"));
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
}

// The limit on the production date holds as soon as a date is chosen, without waiting for the
// report to be sent.
TEST_F(ReportPageTest, ProductionDateChosenInTheCalendar)
{
    const QDate today = PinnedNow().date();
    DropDownCalendar(m->tsUtilisation->dtpProduce);
    QCalendarWidget *calendar = m->tsUtilisation->dtpProduce->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    calendar->setSelectedDate(today.addDays(3));
    // Return accepts the selected day and closes the popup. The key goes to the inner widget that
    // has the focus, or to the calendar itself if none has.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Дата производства не может быть позднее текущей даты + 1 день")});
    EXPECT_EQ(m->tsUtilisation->dtpProduce->date(), today);

    dialogs->Clear();
    DropDownCalendar(m->tsUtilisation->dtpProduce);
    // One day ahead is still within the limit, so the choice stands without a message. It is the
    // same calendar object as before, opened a second time.
    calendar->setSelectedDate(today.addDays(1));
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_TRUE(Shown(QStringLiteral("message")).isEmpty());
    EXPECT_EQ(m->tsUtilisation->dtpProduce->date(), today.addDays(1));
}

TEST_F(ReportPageTest, ExpiryFollowsKindCountAndProductionDate)
{
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Месяц"));
    // isVisibleTo asks whether the field would show if the page did, so the answer does not depend
    // on the window being on screen.
    EXPECT_TRUE(m->tsUtilisation->edSrokDay->isVisibleTo(m->tsUtilisation));
    // The date is computed from the count for this kind, so the user can't change it directly.
    EXPECT_FALSE(m->tsUtilisation->dtpSrokGodn->isEnabled());
    m->tsUtilisation->dtpProduce->setDate(QDate(2024, 8, 31));
    m->tsUtilisation->edSrokDay->clear();
    // The letter is dropped as it is typed, and the digit before it is enough to compute the date:
    // 31.08.2024 plus 6 months is 28.02.2025.
    QTest::keyClicks(m->tsUtilisation->edSrokDay, QStringLiteral("6x"));
    EXPECT_EQ(m->tsUtilisation->edSrokDay->text(), QStringLiteral("6"));
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), QDate(2025, 2, 28));

    // A new production date moves the expiry with it.
    m->tsUtilisation->dtpProduce->setDate(QDate(2025, 3, 31));
    // September has 30 days, so 31 March plus 6 months ends on the 30th.
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), QDate(2025, 9, 30));

    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Год"));
    // The count 6 stays when the kind changes and is read in the new unit: six years here, six
    // days below, from 31 March to 6 April.
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), QDate(2031, 3, 31));
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("День"));
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), QDate(2025, 4, 6));

    // A pasted text that is no number is cleared and the date stays.
    m->tsUtilisation->edSrokDay->selectAll();
    // The second character is the letter O, not a zero. Pasting brings in the text as a whole and
    // so gets past the filter on typed keys; the text has to be checked afterwards.
    QApplication::clipboard()->setText(QStringLiteral("1O"));
    QTest::keyClick(m->tsUtilisation->edSrokDay, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m->tsUtilisation->edSrokDay->text(), QString());
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), QDate(2025, 4, 6));

    // For this kind the date is entered by hand: the count is hidden and the date field opened for
    // input.
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Дата"));
    EXPECT_FALSE(m->tsUtilisation->edSrokDay->isVisibleTo(m->tsUtilisation));
    EXPECT_TRUE(m->tsUtilisation->dtpSrokGodn->isVisibleTo(m->tsUtilisation));
    EXPECT_TRUE(m->tsUtilisation->dtpSrokGodn->isEnabled());
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Нет"));
    EXPECT_FALSE(m->tsUtilisation->edSrokDay->isVisibleTo(m->tsUtilisation));
    EXPECT_FALSE(m->tsUtilisation->dtpSrokGodn->isVisibleTo(m->tsUtilisation));
}

TEST_F(ReportPageTest, ReportKindAndCodeKindLayTheirPanelsOut)
{
    // A dropout report carries a reason and no product data, so the code kind and expiry panels
    // give way to the panel with the reason.
    Pick(m->tsUtilisation->cbOtchet, QStringLiteral("Отбраковка"));
    EXPECT_FALSE(m->tsUtilisation->pTipKod->isVisibleTo(m->tsUtilisation));
    EXPECT_FALSE(m->tsUtilisation->pSrokGodn->isVisibleTo(m->tsUtilisation));
    EXPECT_TRUE(m->tsUtilisation->pBrak->isVisibleTo(m->tsUtilisation));
    EXPECT_EQ(m->tsUtilisation->sbOtchet->text(), QStringLiteral("Отправить отчет о отбраковке"));

    Pick(m->tsUtilisation->cbOtchet, QStringLiteral("Нанесение"));
    EXPECT_TRUE(m->tsUtilisation->pTipKod->isVisibleTo(m->tsUtilisation));
    EXPECT_FALSE(m->tsUtilisation->pBrak->isVisibleTo(m->tsUtilisation));
    EXPECT_TRUE(m->tsUtilisation->pSrokGodn->isVisibleTo(m->tsUtilisation));
    EXPECT_TRUE(m->tsUtilisation->pFias->isVisibleTo(m->tsUtilisation));
    EXPECT_EQ(m->tsUtilisation->sbOtchet->text(), QStringLiteral("Отправить отчет о нанесении"));

    // Matches the report body: sets send no dates and no VETIS id, so the fields for them are
    // taken away.
    Pick(m->tsUtilisation->cbTipKod, QStringLiteral("Набор"));
    // The casts give the braced list a single element type; a mix of pointer types would not
    // compile.
    for (QWidget *w : {m->tsUtilisation->pSrokGodn, static_cast<QWidget *>(m->tsUtilisation->dtpProduce),
                       static_cast<QWidget *>(m->tsUtilisation->lbProduce), m->tsUtilisation->pFias})
        EXPECT_FALSE(w->isVisibleTo(m->tsUtilisation)) << w->objectName().toStdString();
    // The list takes the room that the hidden production date leaves free, and must give it back
    // for units below or it would cover that date.
    EXPECT_EQ(m->tsUtilisation->cbTipKod->width(), 345);
    Pick(m->tsUtilisation->cbTipKod, QStringLiteral("Единица товара"));
    for (QWidget *w : {m->tsUtilisation->pSrokGodn, static_cast<QWidget *>(m->tsUtilisation->dtpProduce),
                       static_cast<QWidget *>(m->tsUtilisation->lbProduce), m->tsUtilisation->pFias})
        EXPECT_TRUE(w->isVisibleTo(m->tsUtilisation)) << w->objectName().toStdString();
    EXPECT_EQ(m->tsUtilisation->cbTipKod->width(), 129);
}

TEST_F(ReportPageTest, ChemistryAsksForTheAlcoholContent)
{
    ChooseGroup(QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    // This group uses codes of 24 characters, so the usual 31 would be stopped by the length check
    // before the alcohol is looked at.
    OpenCodes({Code(1).left(24) + ShortTail()});
    // The letter is dropped, the comma becomes a point, and after the first point further
    // separators are ignored: "1,5.,2" ends up as "1.52". The leading 0 in the result is not typed
    // here.
    QTest::keyClicks(m->tsUtilisation->edAlk, QStringLiteral("a1,5.,2"));
    EXPECT_EQ(m->tsUtilisation->edAlk->text(), QStringLiteral("01.52"));
    m->tsUtilisation->edAlk->clear();
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Нет"));
    Send();
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("Вы не указали фактическое содержание этилового спирта\r\nВведите его с "
                                         "точностью до одного знака после точки или оставьте 0")});
    // The empty field is set to 0 and the sending stops, so the user sees the value first and can
    // send it with a second click.
    EXPECT_EQ(m->tsUtilisation->edAlk->text(), QStringLiteral("0"));

    // The chemistry code of 24 characters passes its check.
    dialogs->Clear();
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
}

// A wrong or missing FIAS id does not just block the report: the page offers to load the
// registered places. Declining leaves all as it was, accepting fills the lists.
TEST_F(ReportPageTest, RadioWithoutAPlaceAsksForThePlaces)
{
    ChooseGroup(QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"));
    // 31 + 7 = 38 characters, the length this group needs.
    OpenCodes({Code(1) + QStringLiteral("1234567") + ShortTail()});
    // 20 characters in place of 36, which brings the question about the length and not the one
    // about a missing id.
    m->tsUtilisation->acbFiasUtil->setEditText(kFias.left(20));
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")),
              QStringList{QStringLiteral("Код ФИАС места осуществления деятельности должен состоять из 36 символов "
                                         "\r\n\r\nЗапросить существующие МОД из профиля честного знака?")});

    // The places come into the lists; the user chooses one and sends again.
    dialogs->Clear();
    m->tsUtilisation->acbFiasUtil->setEditText(QString());
    // Two places with different ids and KPPs, so the result shows which of them was taken and the
    // message has to say 2.
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/mods/list"),
                JsonReplyFake::Json(200, QByteArray(R"({"result":[{"fiasId":")") + kFias.toUtf8()
                                             + R"(","address":"Москва","kpp":"770101001"},{"fiasId":")"
                                             + kVetis.toUtf8() + R"(","address":"Тверь","kpp":"690101001"}]})"));
    dialogs->QueueAnswer(mrOk);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")),
              QStringList{QStringLiteral("Вы не указали код ФИАС места осуществления деятельности \r\n\r\nЗапросить "
                                         "существующие МОД из профиля честного знака?")});
    EXPECT_EQ(Shown(QStringLiteral("message")),
              QStringList{QStringLiteral("У Вас описано 2 существующих МОД\r\nВыберите нужное по адресу и повторите "
                                         "отправку отчета")});
    // The first place of the answer is already filled in, so the next sending passes. The current
    // one has stopped all the same, to let the user check the choice.
    EXPECT_EQ(m->tsUtilisation->acbFiasUtil->currentText(), kFias);

    dialogs->Clear();
    dialogs->QueueAnswer(mrCancel);
    Send();
    EXPECT_EQ(Shown(QStringLiteral("ask")), QStringList{Confirmation()});
}

TEST_F(ReportPageTest, SendingRemembersTheExpiryOfTheReport)
{
    // The report now reaches the station: the connection is typed in the national-system
    // window (no connection check then opens that window over the test).
    f->tsSUZ->edIdConnect->setText(SuzFake::kConnectionId);
    f->tsSUZ->edOMS_ID->setText(SuzFake::kOmsId);
    f->tsSUZ->edToken->setText(SuzFake::kClientToken);
    OpenCodes(Codes(1));
    Pick(m->tsUtilisation->cbVidSrok, QStringLiteral("Месяц"));
    m->tsUtilisation->dtpProduce->setDate(QDate(2026, 3, 1));
    QTest::keyClicks(m->tsUtilisation->edSrokDay, QStringLiteral("18"));
    // A cancelled report must leave the settings alone; the values are written once the user has
    // confirmed.
    dialogs->QueueAnswer(mrCancel);
    Send();
    TIniFile ini(SettingsFileName());
    EXPECT_FALSE(ini.ValueExists(kOwnerInn, QStringLiteral("Ut_vid")));

    dialogs->QueueAnswer(mrOk);
    Send();
    // The kind is stored as its position in the list: "Месяц" is the second entry and so 1. The
    // same ini object is read before and after the sending, so these reads must see what the page
    // has written since.
    EXPECT_EQ(ini.ReadString(kOwnerInn, QStringLiteral("Ut_vid"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(kOwnerInn, QStringLiteral("Ut_srok"), QString()), QStringLiteral("18"));
    // 01.03.2026 plus 18 months, stored as day.month.year.
    EXPECT_EQ(ini.ReadString(kOwnerInn, QStringLiteral("Ut_date"), QString()), QStringLiteral("01.09.2027"));
    EXPECT_EQ(ini.ReadString(kOwnerInn, QStringLiteral("vetisGuid"), QString()), kVetis);
}

// The remembered expiry comes back at the next start.
class ReportSettingsTest : public ProgramTest
{
protected:
    TMarkirovka *StartWith(const QString &section)
    {
        // The settings must be in place before Start, which reads them. Both %1 take the same INN,
        // and section follows the heading [INN], so its keys belong to that owner.
        WriteSettings(QStringLiteral("[Ovner]\nINN=%1\n[%1]\n").arg(kOwnerInn) + section);
        Start();
        // Read after Start, as each start makes the window anew; a pointer from before a Stop must
        // not be used again.
        return Markirovka;
    }
};

TEST_F(ReportSettingsTest, KindCountAndDateAreRestored)
{
    // Ut_date is given too, but for this kind the date is computed from the count, so the stored
    // one does not decide.
    TMarkirovka *m = StartWith(QStringLiteral("Ut_vid=1\nUt_srok=6\nUt_date=01.01.2027\n"));
    EXPECT_EQ(m->tsUtilisation->cbVidSrok->currentText(), QStringLiteral("Месяц"));
    EXPECT_EQ(m->tsUtilisation->edSrokDay->text(), QStringLiteral("6"));
    // "Месяц" computes the date from the production date (now).
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), PinnedNow().date().addMonths(6));
}

TEST_F(ReportSettingsTest, AnUnreadableDateGivesAYearAndAnUnreadableKindTheFirst)
{
    // Position 3 is "Дата", the kind that takes its date from the settings. 31 February does not
    // exist, so the date can't be read and one year from now is used.
    TMarkirovka *m = StartWith(QStringLiteral("Ut_vid=3\nUt_date=31.02.2027\n"));
    EXPECT_EQ(m->tsUtilisation->cbVidSrok->currentText(), QStringLiteral("Дата"));
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), PinnedNow().date().addYears(1));
    // The running program has to end before another is started with new settings.
    Stop();
    m = StartWith(QStringLiteral("Ut_vid=x\n"));
    EXPECT_EQ(m->tsUtilisation->cbVidSrok->currentText(), QStringLiteral("День"));
    // Neither a count nor a date was stored, so the expiry stays on the current day.
    EXPECT_EQ(m->tsUtilisation->dtpSrokGodn->date(), PinnedNow().date());
}
