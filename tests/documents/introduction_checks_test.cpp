/*
 * Checks which problem CheckIntroductionPage reports first for a page, and with which message,
 * control and flags. Most tests start from a page that passes for its kind, spoil one or two
 * fields and compare the result, so a failure points at a single step. The order of the steps
 * matters, because a page with several faults reports the earliest. The last two tests cover
 * helpers: the date held in a declaration number and the country list whose items the page's
 * country field accepts.
 */
#include "core/oksm_countries.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_checks.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace documents;

namespace {

// Its last digit is a check digit: 7707083894, one higher, is refused below. The declaration
// number after it is 23 characters long, 8, 6 and 7 digits with two slashes.
const QString kValidInn = QStringLiteral("7707083893");
const QString kFtsNumber = QStringLiteral("10702070/250324/3012345");

// A page that passes every step before the TN VED for its kind.
IntroductionCheckParams FilledIntroduction(const QString &kind)
{
    IntroductionCheckParams p;
    p.kind = kind;
    p.inn = kValidInn;
    p.otherInn = QStringLiteral("500100732259");
    p.primaryDocument = QStringLiteral("ПД-1");
    p.exporterInn = QStringLiteral("190000001");
    p.exporterName = QStringLiteral("ООО \"Экспорт\"");
    p.declaration = kFtsNumber;
    p.tnved = QStringLiteral("6109100000");
    // Without this the kinds that carry a TN VED would end in a question about an unknown code
    // instead of passing.
    p.tnvedInReference = true;
    return p;
}

// Initialised by position, so a case that expects paint must also spell out problemKind and
// emptyControl before it.
struct IntroductionCase {
    const char *name;
    QString kind;
    // Applied to a freshly filled page, so cases cannot affect one another.
    std::function<void(IntroductionCheckParams &)> change;
    QString message; // empty: the check passes
    const char *control = "";
    FormProblem::Kind problemKind = FormProblem::Kind::Stop;
    // Expected in the cases where a declaration number has the right length but no slash in place.
    bool emptyControl = false;
    // Expected for a wrong check digit and for a bad second INN of a contract, but not for an own
    // INN of 11 digits.
    bool paint = false;
};

void ExpectIntroduction(const IntroductionCase &c)
{
    IntroductionCheckParams p = FilledIntroduction(c.kind);
    c.change(p);
    const IntroductionCheck check = CheckIntroductionPage(p);
    // The flags are compared only when the helper returns true.
    if (!ExpectFirstProblem(check.problem, c.name, c.message, c.control, c.problemKind))
        return;
    EXPECT_EQ(check.emptyControl, c.emptyControl) << c.name;
    EXPECT_EQ(check.paint, c.paint) << c.name;
}

// For cases where the filled page is checked as it is.
const auto kNothing = [](IntroductionCheckParams &) {};

} // namespace

TEST(IntroductionChecks, ElevenDigitInnAsksForTheOwnerButForTheContractProducer)
{
    // The valid INN with a digit added. Eleven fits neither the 10-digit nor the 12-digit form, so
    // the check stops at the length.
    const auto eleven = [](IntroductionCheckParams &p) { p.inn = QStringLiteral("77070838931"); };
    for (const QString *kind :
         {&kKindRussia, &kKindPersons, &kKindCrossborder, &kKindFts, &kKindLeftovers, &kKindImport})
        ExpectIntroduction({"11 digits", *kind, eleven, kOwnerInnNeeded, "INN_CZ"});
    // The default owner value means that the page's INN is the producer's, hence the other
    // message. Setting owner to 1 below turns it back into the owner's.
    ExpectIntroduction({"contract, producer", kKindContract, eleven, kProducerInnNeeded, "INN_CZ"});
    ExpectIntroduction({"contract, owner", kKindContract,
                        [&](IntroductionCheckParams &p) {
                            eleven(p);
                            p.owner = 1;
                        },
                        kOwnerInnNeeded, "INN_CZ"});
}

// For a contract the second INN belongs to the opposite party, so its message is the reverse of
// the one for the page's own INN: the owner is asked for by default, the producer once owner is 1.
// Other kinds ignore that field, and blanks alone do not count as a primary document.
TEST(IntroductionChecks, TheStepsBeforeTheTnved)
{
    const IntroductionCase cases[] = {
        {"wrong check digit", kKindRussia, [](IntroductionCheckParams &p) { p.inn = QStringLiteral("7707083894"); },
         kParticipantInnWrong, "INN_CZ", FormProblem::Kind::Stop, false, true},
        {"12-digit INN", kKindPersons, [](IntroductionCheckParams &p) { p.inn = QStringLiteral("500100732259"); }, {}},
        {"contract: other INN of 11, producer", kKindContract,
         [](IntroductionCheckParams &p) { p.otherInn = QStringLiteral("50010073225"); }, kOwnerInnNeeded, "edHu",
         FormProblem::Kind::Stop, false, true},
        {"contract: other INN of 11, owner", kKindContract,
         [](IntroductionCheckParams &p) {
             p.otherInn = QStringLiteral("50010073225");
             p.owner = 1;
         },
         kProducerInnNeeded, "edHu", FormProblem::Kind::Stop, false, true},
        {"other INN of another kind", kKindRussia, [](IntroductionCheckParams &p) { p.otherInn.clear(); }, {}},
        {"crossborder: blank primary document", kKindCrossborder,
         [](IntroductionCheckParams &p) { p.primaryDocument = QStringLiteral("  "); }, kPrimaryDocumentNeeded,
         "edPDNamber"},
        {"crossborder: exporter INN", kKindCrossborder, [](IntroductionCheckParams &p) { p.exporterInn.clear(); },
         kExporterInnNeeded, "eExportInn"},
        {"crossborder: exporter name", kKindCrossborder, [](IntroductionCheckParams &p) { p.exporterName.clear(); },
         kExporterNameNeeded, "eNameInn"},
        {"persons pass", kKindPersons, kNothing, {}},
    };
    for (const IntroductionCase &c : cases)
        ExpectIntroduction(c);
}

TEST(IntroductionChecks, DeclarationNumberForms)
{
    // Returns the change for a case. The pointer is captured, not the characters, which is enough
    // for string literals because they live as long as the program.
    const auto declaration = [](const char *number) {
        return [number](IntroductionCheckParams &p) { p.declaration = QString::fromLatin1(number); };
    };
    for (const QString *kind : {&kKindFts, &kKindImport}) {
        // Blanks around the number are ignored, then 23 characters are needed, then a slash at the
        // 9th or the 16th place. One of the two is enough: "12345678/12345671234567" passes. The
        // length comes before the form, so a number of 22 characters gets the length message.
        const IntroductionCase cases[] = {
            {"8/6/7", *kind, declaration("10702070/250324/3012345"), {}},
            {"blanks around", *kind, declaration(" 10702070/250324/3012345 "), {}},
            {"slash at 9th only", *kind, declaration("12345678/12345671234567"), {}},
            {"slash at 16th only", *kind, declaration("123456789123456/1234567"), {}},
            {"blank", *kind, declaration("   "), kDeclarationNeeded, "edFTS"},
            {"22 characters", *kind, declaration("10702070/250324/301234"), kDeclarationLength, "edFTS"},
            {"24 characters", *kind, declaration("10702070/250324/30123456"), kDeclarationLength, "edFTS"},
            {"no slash", *kind, declaration("10702070-250324-3012345"), kDeclarationForm, "edFTS",
             FormProblem::Kind::Stop, true},
        };
        for (const IntroductionCase &c : cases)
            ExpectIntroduction(c);
    }
    // The leftovers' declaration may stay empty; once typed it has the same forms.
    const auto custom = [](const char *number) {
        return [number](IntroductionCheckParams &p) { p.customDeclaration = QString::fromLatin1(number); };
    };
    // A blank passes here, whereas the kinds above demand a number. In the last case digits stand
    // in place of both slashes, which keeps the length at 23 and reaches the check of the form.
    const IntroductionCase leftovers[] = {
        {"empty", kKindLeftovers, custom(" "), {}},
        {"8/6/7", kKindLeftovers, custom("10702070/250324/3012345"), {}},
        {"short", kKindLeftovers, custom("10702070/250324"), kDeclarationLength, "edCustom"},
        {"no slash", kKindLeftovers, custom("10702070725032473012345"), kDeclarationForm, "edCustom",
         FormProblem::Kind::Stop, true},
    };
    for (const IntroductionCase &c : leftovers)
        ExpectIntroduction(c);
}

TEST(IntroductionChecks, SplitSizeAndCountryOfTheLeftovers)
{
    // Both arguments are captured by copy, as the returned function runs after this call has
    // ended.
    const auto split = [](const char *size, bool ticked = true) {
        return [=](IntroductionCheckParams &p) {
            p.split = ticked;
            p.splitSize = QString::fromLatin1(size);
        };
    };
    // The copy capture duplicates the QString itself, so the temporary passed in may disappear
    // before the case runs.
    const auto country = [](const QString &text) { return [=](IntroductionCheckParams &p) { p.country = text; }; };
    // A size must be at least 1, but is looked at only while the box is ticked. For the country,
    // two letters pass even with blanks around them, while three leading characters pass as "112"
    // and not as "ABC" or "11A".
    const IntroductionCase cases[] = {
        {"size 0", kKindLeftovers, split("0"), kSplitSizeWrong, "edSplitFile"},
        {"size empty", kKindLeftovers, split(""), kSplitSizeWrong, "edSplitFile"},
        {"size 1", kKindLeftovers, split("1"), {}},
        {"size 5000", kKindLeftovers, split("5000"), {}},
        {"0 while unticked", kKindLeftovers, split("0", false), {}},
        {"country AB", kKindLeftovers, country(QStringLiteral("AB")), {}},
        {"country ABC", kKindLeftovers, country(QStringLiteral("ABC")), kCountryFromList, "ACcbCountry"},
        {"country 11A", kKindLeftovers, country(QStringLiteral("11A: X")), kCountryFromList, "ACcbCountry"},
        {"country of the list", kKindLeftovers, country(QStringLiteral("112: БЕЛАРУСЬ (BY|BLR)")), {}},
        {"country blanks", kKindLeftovers, country(QStringLiteral("  AB  ")), {}},
    };
    for (const IntroductionCase &c : cases)
        ExpectIntroduction(c);
}

TEST(IntroductionChecks, TnvedTypedOrFromTheCards)
{
    for (const QString *kind : {&kKindRussia, &kKindContract, &kKindCrossborder, &kKindImport}) {
        IntroductionCheckParams p = FilledIntroduction(*kind);
        // Nine digits and two blanks make 11 characters. The length message shows that the blanks
        // don't help, and trimTnved is set along with it.
        p.tnved = QStringLiteral(" 610910000 ");
        IntroductionCheck check = CheckIntroductionPage(p);
        ASSERT_TRUE(check.problem) << kind->toStdString();
        EXPECT_EQ(check.problem->message, kTnvedLength);
        EXPECT_EQ(check.problem->control, QStringLiteral("edTnVED"));
        EXPECT_TRUE(check.trimTnved);

        // A code the reference lacks is asked about; the reference's own passes.
        p.tnved = QStringLiteral(" 6109100000");
        // The code now has its ten digits, so the check gets as far as the reference. The question
        // quotes it without the leading blank.
        p.tnvedInReference = false;
        check = CheckIntroductionPage(p);
        ASSERT_TRUE(check.problem);
        EXPECT_EQ(check.problem->kind, FormProblem::Kind::Ask);
        EXPECT_EQ(check.problem->message, TnvedNotFoundQuestion(QStringLiteral("6109100000")));
        EXPECT_TRUE(check.problem->message.endsWith(QStringLiteral("оставить код 6109100000 ?")));
        EXPECT_FALSE(check.fillFromCards);
        EXPECT_TRUE(check.trimPermit);
        p.tnvedInReference = true;
        EXPECT_FALSE(CheckIntroductionPage(p).problem);

        // Either box of the cards asks about the fill instead, whatever was typed.
        for (bool permits : {false, true}) {
            // "61" would fail on its length, so getting the question instead proves that the cards
            // are considered before the typed code. Both flags are written on each pass, leaving
            // exactly one of them on.
            p.tnved = QStringLiteral("61");
            p.tnvedFromCards = !permits;
            p.permitsFromCards = permits;
            check = CheckIntroductionPage(p);
            ASSERT_TRUE(check.problem);
            EXPECT_EQ(check.problem->kind, FormProblem::Kind::Ask);
            EXPECT_EQ(check.problem->message, kFillFromCardsQuestion);
            EXPECT_TRUE(check.fillFromCards);
        }
    }
    // The other kinds carry no TN VED.
    for (const QString *kind : {&kKindPersons, &kKindFts, &kKindLeftovers}) {
        // One character, and absent from the reference: either would be reported for the kinds
        // above.
        IntroductionCheckParams p = FilledIntroduction(*kind);
        p.tnved = QStringLiteral("1");
        p.tnvedInReference = false;
        EXPECT_FALSE(CheckIntroductionPage(p).problem) << kind->toStdString();
    }
}

// The six digits from the 10th place are day, month and two-digit year, so 250324 is 25 March
// 2024. The second number has a digit at the 9th place and its slash at the 16th, and still gives
// the date once trimmed.
TEST(IntroductionChecks, DeclarationDateFromTheNumber)
{
    EXPECT_EQ(DeclarationDate(QStringLiteral("10702070/250324/3012345")), QDate(2024, 3, 25));
    EXPECT_EQ(DeclarationDate(QStringLiteral(" 107020701250324/3012345 ")), QDate(2024, 3, 25));
    EXPECT_EQ(DeclarationDate(QStringLiteral("10702070/310224/3012345")), std::nullopt); // 31 February
    // No date from either: this one is 22 characters long, and the next has the full 23 but its
    // slashes stand at the end.
    EXPECT_EQ(DeclarationDate(QStringLiteral("10702070/2503243012345")), std::nullopt);
    EXPECT_EQ(DeclarationDate(QStringLiteral("107020702503243012345//")), std::nullopt);
}

TEST(IntroductionChecks, CountryListOfTheClassifier)
{
    const QStringList items = OksmCountryItems();
    ASSERT_EQ(items.size(), 251);
    // An item is the code, the name and both letter codes. The code is text, so "036" keeps its
    // leading zero.
    EXPECT_EQ(items.at(0), QStringLiteral("895: АБХАЗИЯ (AB|ABH)"));
    EXPECT_EQ(items.at(1), QStringLiteral("036: АВСТРАЛИЯ (AU|AUS)"));
    EXPECT_EQ(items.last(), QStringLiteral("392: ЯПОНИЯ (JP|JPN)"));
    EXPECT_TRUE(items.contains(QStringLiteral("643: РОССИЯ (RU|RUS)")));
    EXPECT_TRUE(items.contains(QStringLiteral("112: БЕЛАРУСЬ (BY|BLR)")));
    // Sets drop duplicates, so a size of 251 at the end proves that no code repeats. They hold
    // std::string to compare contents rather than pointers.
    std::set<std::string> codes, alpha2, alpha3;
    QString previous;
    for (const OksmCountry &c : OksmCountries()) {
        codes.insert(c.code);
        alpha2.insert(c.alpha2);
        alpha3.insert(c.alpha3);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(name, name.toUpper());
        // Strictly ascending by UTF-16 value, not by the rules of a locale, which also rules out
        // repeated names. The first comparison is against a null string, which sorts before any
        // name that isn't empty.
        EXPECT_LT(previous, name);
        previous = name;
    }
    EXPECT_EQ(codes.size(), 251u);
    EXPECT_EQ(alpha2.size(), 251u);
    EXPECT_EQ(alpha3.size(), 251u);
}
