/*
 * Checks the introduction page before a document is made and reads the date out of a customs
 * declaration number. CheckIntroductionPage goes from the INNs through the fields of the chosen
 * kind to the TN VED and returns at the first problem, so the user sees one message at a time. Its
 * result carries either a stop, a question or neither, along with flags for the page. Kinds are
 * recognised by their list text, not by the enum.
 */
#include "documents/core/introduction_checks.h"

#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"

namespace documents {

namespace {

// Blocks of 8, 6 and 7 characters plus two slashes: 8 + 1 + 6 + 1 + 7 = 23.
constexpr int kDeclarationNumberLength = 23;

IntroductionCheck Stop(const QString &message, const char *control, bool paint = false)
{
    return StopCheck<IntroductionCheck>(message, control, paint);
}

IntroductionCheck Ask(const QString &message, const char *control)
{
    return AskCheck<IntroductionCheck>(message, control);
}

// Reads index 15, so the text needs at least 16 characters; both callers compare the length with
// 23 first.
bool SlashAt9Or16(const QString &number)
{
    return number.at(8) == QLatin1Char('/') || number.at(15) == QLatin1Char('/');
}

// The declaration number of the FTS import and of the leftovers: its length and its form.
std::optional<IntroductionCheck> CheckDeclaration(const QString &typed, const char *control)
{
    const QString number = typed.trimmed();
    if (number.size() != kDeclarationNumberLength)
        return Stop(documents::kDeclarationLength, control);
    if (!SlashAt9Or16(number)) {
        IntroductionCheck check = Stop(kDeclarationForm, control);
        check.emptyControl = true;
        return check;
    }
    return std::nullopt;
}

// Needs at least three characters, which the caller ensures with its size test.
bool FirstThreeDigits(const QString &text)
{
    for (int i = 0; i < 3; ++i)
        if (!text.at(i).isDigit())
            return false;
    return true;
}

} // namespace

bool KindHasTnved(const QString &kind)
{
    return kind == kKindRussia || kind == kKindContract || kind == kKindCrossborder || kind == kKindImport;
}

IntroductionCheck CheckIntroductionPage(const IntroductionCheckParams &p)
{
    const bool contract = p.kind == kKindContract;
    // The owner's INN is asked for unless a contract producer sends for the owner.
    if (p.inn.size() != 10 && p.inn.size() != 12)
        return Stop(contract && p.owner == 0 ? kProducerInnNeeded : kOwnerInnNeeded, "INN_CZ");
    if (!CheckINN(p.inn))
        return Stop(kParticipantInnWrong, "INN_CZ", true);
    // The participant's side is known from owner, so the message asks for the opposite one: with
    // owner 0 the participant produces and the owner's INN is missing.
    if (contract && p.otherInn.size() != 10 && p.otherInn.size() != 12)
        return Stop(p.owner == 0 ? kOwnerInnNeeded : kProducerInnNeeded, "edHu", true);
    if (p.kind == kKindCrossborder) {
        if (p.primaryDocument.trimmed().isEmpty())
            return Stop(kPrimaryDocumentNeeded, "edPDNamber");
        if (p.exporterInn.trimmed().isEmpty())
            return Stop(kExporterInnNeeded, "eExportInn");
        if (p.exporterName.trimmed().isEmpty())
            return Stop(kExporterNameNeeded, "eNameInn");
    }
    if (p.kind == kKindFts || p.kind == kKindImport) {
        if (p.declaration.trimmed().isEmpty())
            return Stop(kDeclarationNeeded, "edFTS");
        if (auto problem = CheckDeclaration(p.declaration, "edFTS"))
            return *problem;
    }
    if (p.kind == kKindLeftovers) {
        bool whole = false;
        // toInt gives 0 for text that is no number, so "ab", "0" and "-3" all stop here while "50"
        // passes.
        if (p.split && (p.splitSize.trimmed().toInt(&whole) < 1 || !whole))
            return Stop(kSplitSizeWrong, "edSplitFile");
        const QString country = p.country.trimmed();
        // One or two characters, or none, pass without a message.
        if (country.size() > 2 && !FirstThreeDigits(country))
            return Stop(kCountryFromList, "ACcbCountry");
        if (!p.customDeclaration.trimmed().isEmpty())
            if (auto problem = CheckDeclaration(p.customDeclaration, "edCustom"))
                return *problem;
    }
    // Persons, FTS import and leftovers end here with a default result, as they have no TN VED to
    // check.
    if (!KindHasTnved(p.kind))
        return {};
    // Comes before the length test, so a typed TN VED is not checked when either source is the
    // cards.
    if (p.tnvedFromCards || p.permitsFromCards) {
        IntroductionCheck check = Ask(kFillFromCardsQuestion, "");
        check.fillFromCards = true;
        check.trimPermit = true;
        return check;
    }
    const QString tnved = p.tnved.trimmed();
    if (tnved.size() != 10) {
        IntroductionCheck check = Stop(kTnvedLength, "edTnVED");
        check.trimTnved = true;
        return check;
    }
    IntroductionCheck check;
    if (!p.tnvedInReference)
        check = Ask(TnvedNotFoundQuestion(tnved), "edTnVED");
    check.trimTnved = true;
    check.trimPermit = true;
    return check;
}

// For "12345678/150324/1234567" the middle block gives "15.03.2024". A wrong length or an
// impossible date such as 31.02 gives nullopt.
std::optional<QDate> DeclarationDate(const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.size() != kDeclarationNumberLength || !SlashAt9Or16(number))
        return std::nullopt;
    // Characters 10 to 15: day, month and the year of this century.
    const QString text =
        number.mid(9, 2) + QLatin1Char('.') + number.mid(11, 2) + QStringLiteral(".20") + number.mid(13, 2);
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace documents
