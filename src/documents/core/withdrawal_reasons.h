#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The reasons of a withdrawal from circulation as one table: the value a reason sends, how
// the page lays itself out for it, and what its document and its file carry.
namespace documents {

// A kind of primary document the reason offers, and its document_type.
struct WithdrawalKind {
    QString text;
    const char *type; // "RECEIPT", ...
};

// Who the buyer panel asks for.
enum class WithdrawalBuyer {
    None,
    Optional, // shown in the window colour; sent only when typed
    Required, // painted as needed; always sent
};

// What the description field eOpisan holds.
enum class WithdrawalDescription { None, Contract, Other };

struct WithdrawalReason {
    QString text{};
    const char *value = nullptr; // "action" of the document, withdrawal_type of the file; "" for none
    std::vector<WithdrawalKind> kinds{};
    bool kindFixed = false;    // the kind list is disabled
    bool kindHidden = false;   // the kind label and list are hidden
    bool numberHidden = false; // the number and date of the primary document are hidden and not needed
    bool dateLeft = false;     // the withdrawal date moves into the place of the hidden kind
    bool price = false;        // price per code, in the document as product_cost
    bool place = false;        // place of activity, for the groups that name one
    bool placeInBody = false;  // fias_id and kpp in the document
    bool country = false;      // EAEU country and exporter id
    bool documents = false;    // document_date, document_number, document_type in the document
    WithdrawalBuyer buyer = WithdrawalBuyer::None;
    WithdrawalDescription description = WithdrawalDescription::None;
    bool fileBuyer = false;     // buyer_inn in the file, under the document's rule
    bool fileCost = false;      // cost per product block of the file
    bool fileDocuments = false; // the primary document per product block of the file
};

// The rows of the table, the 23 reasons with a value first.
const std::vector<WithdrawalReason> &WithdrawalReasons();
// The row of a reason text (compared exactly); nullptr for a text not in the table.
const WithdrawalReason *WithdrawalReasonOf(const QString &text);
// The value of a reason text; empty for a text that has none.
QString WithdrawalReasonCode(const QString &text);

// The document_type of a kind text the reason offers; "" for another text.
const char *WithdrawalKindType(const WithdrawalReason &reason, const QString &kind);
// Whether the buyer INN goes into the document: always where it is required, else when typed.
bool WithdrawalBuyerSent(const WithdrawalReason &reason, const QString &buyerInn);

// The kind "Прочее", sent as OTHER with its name.
extern const QString kOtherKind;
// The reason the marketplace tables are withdrawn under.
extern const QString kRemoteSaleReason;

// The list item a stored [RECEIPT] VidReceipt restores: the item of that text, a number
// read as an item index, else the first item.
int StoredReasonIndex(const QStringList &items, const QString &stored);

} // namespace documents
