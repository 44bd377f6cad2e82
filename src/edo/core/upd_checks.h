#pragma once
// The checks of the outgoing УПД before it is built, without the window: the window
// gathers its fields into UpdCheckInput, asks for the next step, makes the look-ups the
// step names itself and shows the problem. The checks ask for each look-up at the point
// where it belongs, so the window repeats the call until a problem or the end comes.
#include "core/form_check.h"

#include <QChar>
#include <QString>

#include <optional>

class StringTable;

namespace upd {

// A grid number: "," or the separator as the decimal mark, blanks around it ignored. A
// thousands blank ("1 234,5") is no number, as the grid's arithmetic reads it.
std::optional<long double> CellNumber(const QString &text, QChar separator);

// A seller or buyer as the window shows it.
struct CheckParty {
    QString inn; // as typed
    QString name;
    QString kpp;
    QString edoId;
    QString address; // the address as one line
    bool addressAsLine = false;
    QString regionCode;
    QString street;
    QString house;
    QString surname; // an entrepreneur's name parts
    QString firstName;
    QString ogrn; // the seller's OGRN or OGRNIP
};

// What the window has done so far for this check run.
struct CheckProgress {
    bool sellerEdoFetched = false;
    bool sellerAddressSuggested = false;
    bool sellerAddressAccepted = false; // the user kept the incomplete address
    bool buyerAddressSuggested = false;
    bool buyerAddressAccepted = false;
    bool sellerLookedUp = false;
    bool cacheWritten = false;
    bool missingCodesAccepted = false; // CheckKizOZnull's questions answered OK
    bool mismatchAccepted = false;
};

struct UpdCheckInput {
    QString mode; // the window's mode word
    bool format503 = true;
    int kind = 0;      // document kind: 0 invoice and primary document, 1 primary document
    int turnover = -1; // index of the turnover kind
    QString number;
    CheckParty seller;
    CheckParty buyer;
    const StringTable *goods = nullptr; // the goods grid, row 0 the titles
    QChar separator = QLatin1Char(',');
    CheckProgress done;
};

// A look-up the window makes before the check goes on.
enum class CheckAction { None, FetchSellerEdoId, SuggestSellerAddress, SuggestBuyerAddress, LookUpSeller, WriteCache };

// How the problem is shown: a plain message, or a dialog of a type with its buttons.
enum class CheckDialog { Plain, ErrorOk, ErrorOkCancel, WarningOkCancel };

struct UpdCheck {
    CheckAction action = CheckAction::None;
    // The problem: kind Ask goes on after OK (the window then marks its progress flag),
    // Stop ends the check.
    FormCheck problem;
    CheckDialog dialog = CheckDialog::Plain;
    bool clearControl = false; // the refused text is emptied
    int row = -1;              // the goods grid's cell to select
    int column = -1;
    // The progress flag an Ask answered OK sets.
    bool CheckProgress::*accepted = nullptr;
};

// CheckUpdEdo: the next step for a new document, a buyout notice and the marketplace
// documents that carry codes. Nothing to do and no problem: the document may be built.
UpdCheck CheckUpdEdo(const UpdCheckInput &in);
// CheckKizOZnull: an OZON document that came without codes.
UpdCheck CheckKizOZnull(const UpdCheckInput &in);

// The signer the dialog names: surname and name are required; so is the post where the
// dialog asks for it. Controls are the dialog's.
FormCheck CheckSigner(const QString &surname, const QString &name, const QString &post, bool postAsked);

} // namespace upd
