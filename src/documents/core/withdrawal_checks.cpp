/*
 * Decides whether a withdrawal page can be sent and brings its prices into one written form.
 * CheckWithdrawalPage works on values already gathered and looks up the row of the reason, whose
 * flags choose the checks that apply. The price and place functions are separate steps for the
 * caller, because they need the table or an answer from the user. Nothing is remembered between
 * calls, and NormalisePriceColumn alone changes what it is given, the table.
 */
#include "documents/core/withdrawal_checks.h"

#include "core/product_groups.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"
#include "documents/core/withdrawal_reasons.h"
#include "services/document_rules.h"

#include <QLocale>

#include <cmath>

namespace documents {

namespace {

// Both lengths are compared with the trimmed text, and only the length is tested, not the
// characters.
constexpr int kKppLength = 9;
constexpr int kFiasLength = 36;

WithdrawalCheck WithdrawalStop(const QString &message, const char *control, bool paint = false)
{
    return StopCheck<WithdrawalCheck>(message, control, paint);
}

// Decided by length alone: 10 characters after trimming. Any other length, an empty INN included,
// counts as no organisation, so the place is then judged by the FIAS id and not by the KPP.
bool Organisation(const QString &inn)
{
    return TrimControls(inn).size() == 10;
}

} // namespace

// Index 1, for example, gives 14. The 0 for an index outside the list matches no typed id, so
// CheckWithdrawalPage stops there as well.
int ExporterIdLength(int country)
{
    static const int kLengths[] = {9, 14, 12, 8};
    return country >= 0 && country < 4 ? kLengths[country] : 0;
}

bool WithdrawalTakesPrice(const QString &reason)
{
    const WithdrawalReason *r = WithdrawalReasonOf(reason);
    return r && r->price;
}

WithdrawalCheck CheckWithdrawalPage(const WithdrawalCheckParams &p)
{
    if (!p.hasCode)
        return WithdrawalStop(kWithdrawalNoCodes, "");
    // Sending an empty action or an empty product list would only be refused by the system.
    const WithdrawalReason *reason = WithdrawalReasonOf(p.reason);
    // The pointer is tested first, because a text outside the table has no row. Rows that exist
    // but carry an empty value stop here too, and everything below may rely on a valid row.
    if (!reason || !*reason->value)
        return WithdrawalStop(WithdrawalReasonWithoutValue(p.reason), "cbPrichina");
    if (p.volumeSort && !p.anyQuantity)
        return WithdrawalStop(kWithdrawalNoQuantity, "sgOSU");
    const QString inn = TrimControls(p.inn);
    if (inn.isEmpty())
        return WithdrawalStop(kParticipantInnMissing, "INN_CZ", true);
    if (!CheckINN(inn))
        return WithdrawalStop(kParticipantInnIncorrect, "INN_CZ", true);
    // A reason that hides the number field must not demand it, since the user could not fill it
    // in.
    if (!reason->numberHidden && TrimControls(p.number).isEmpty())
        return WithdrawalStop(kPrimaryDocumentNumberMissing, "DocVivod");
    if (reason->country) {
        const QString id = TrimControls(p.exporterId);
        if (id.isEmpty())
            return WithdrawalStop(kWithdrawalExporterMissing, "edINNexp");
        if (id.size() != ExporterIdLength(p.country))
            return WithdrawalStop(WithdrawalExporterLength(p.country), "edINNexp");
    }
    if (p.kind == kOtherKind && TrimControls(p.documentName).isEmpty())
        return WithdrawalStop(kWithdrawalDocumentNameMissing, "edNameDoc", true);
    if (reason->buyer == WithdrawalBuyer::Required) {
        const QString buyer = TrimControls(p.buyerInn);
        if (buyer.isEmpty())
            return WithdrawalStop(kWithdrawalDonationBuyerMissing, "edPokINN", true);
        if (!CheckINN(buyer))
            return WithdrawalStop(kWithdrawalBuyerInnWrong, "edPokINN", true);
    }
    // Column index 0 is a valid choice, so only a negative index counts as none. The column
    // matters only when the reason takes a price and prices come from the table.
    if (reason->price && p.tablePrice && p.priceColumn < 0) {
        WithdrawalCheck check = WithdrawalStop(kWithdrawalPriceColumnMissing, "cbPriceKol");
        check.dropDown = true;
        return check;
    }
    return {};
}

// With a comma as separator, "12,5" is read as 12.5, fixed to "12.50" and returned as "12,50". An
// empty text takes the same path as "0" and returns "0,00", so it is a valid price and not
// nullopt.
std::optional<QString> NormalisedPrice(const QString &typed, QChar separator)
{
    QString text = TrimControls(typed);
    if (text.isEmpty())
        text = QStringLiteral("0");
    // The C locale used for parsing expects a point, so the comma and any other separator are
    // turned into one first.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (separator != QLatin1Char('.'))
        text.replace(separator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // NaN does not compare below zero, so the finiteness test has to catch it.
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    QString fixed = QString::number(value, 'f', 2);
    // Beyond what kopecks hold it is no price the system takes.
    if (Kopecks(fixed).isEmpty())
        return std::nullopt;
    // The separator goes back in only after Kopecks has seen the text with a point.
    fixed.replace(QLatin1Char('.'), separator);
    return fixed;
}

QString FieldPrice(const QString &text, QChar separator)
{
    return NormalisedPrice(text, separator).value_or(QStringLiteral("0") + separator + QStringLiteral("00"));
}

// Has to run before NormalisePriceColumn if empty cells are to be noticed, since that function
// fills them with zero without asking.
int FirstEmptyPrice(const StringTable &table, int column)
{
    for (int row = 0; row < table.RowCount(); ++row)
        if (TrimControls(table.Cells(column, row)).isEmpty())
            return row;
    return -1;
}

bool NormalisePriceColumn(StringTable &table, int column, QChar separator, const std::function<bool(int row)> &askZero)
{
    const QString zero = QStringLiteral("0") + separator + QStringLiteral("00");
    bool zeroAgreed = false;
    for (int row = 0; row < table.RowCount(); ++row) {
        std::optional<QString> price = NormalisedPrice(table.Cells(column, row), separator);
        if (!price) {
            // One agreement covers the rest of the column. Cells "5", "x", "", "y" with a point as
            // separator ask once, for row 1, and on agreement end as "5.00", "0.00", "0.00",
            // "0.00".
            if (!zeroAgreed && !askZero(row))
                return false;
            zeroAgreed = true;
            price = zero;
        }
        table.SetCells(column, row, *price);
    }
    return true;
}

bool WithdrawalNeedsPlace(const QString &reason, const QString &productGroup)
{
    const WithdrawalReason *r = WithdrawalReasonOf(reason);
    return r && r->place && GroupRulesOf(productGroup).salePlaceNeeded;
}

std::optional<QString> PlaceQuestion(const QString &inn, const QString &kpp, const QString &fias)
{
    if (Organisation(inn)) {
        const QString typed = TrimControls(kpp);
        if (typed.size() == kKppLength)
            return std::nullopt;
        // The second argument tells whether something was typed, so a wrong length can be worded
        // differently from an empty field.
        return WithdrawalPlaceQuestion(true, !typed.isEmpty());
    }
    const QString typed = TrimControls(fias);
    if (typed.size() == kFiasLength)
        return std::nullopt;
    return WithdrawalPlaceQuestion(false, !typed.isEmpty());
}

std::optional<QString> PlaceAfterRequest(const QString &inn, const QString &kpp, const QString &fias, int places,
                                         int fiasPlaces)
{
    const QString field = TrimControls(Organisation(inn) ? kpp : fias);
    // An empty string is still a failed check, only without a message. Callers must test whether
    // the optional holds a value, not whether its text is empty.
    if (field.isEmpty())
        return QString();
    // The user looks at the place the request gave before the codes go.
    if (places == 1)
        return kWithdrawalPlaceReceived;
    // The FIAS count only shapes this message; whether the check fails depends on the field and on
    // the number of places.
    if (places >= 2)
        return WithdrawalPlacesDescribed(fiasPlaces);
    return std::nullopt;
}

} // namespace documents
