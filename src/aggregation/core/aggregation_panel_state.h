#pragma once
#include "aggregation/core/aggregation_body.h"

#include <QString>
#include <QStringList>

// What the aggregation panel of the page "Формирование упаковки" shows for the kind,
// package type, action and table mode chosen: one table, so every handler that changes
// one of them lays the panel out the same way.
namespace aggregation {

// The actions of cbActionSSCC by caption (the list may hold only Single and AnyType).
enum class PanelAction { Single, GenerateSscc, SsccPackages, AnyType, None };

QString ActionCaption(PanelAction action);
// None for a text that names no action (an emptied list).
PanelAction ActionOfCaption(const QString &caption);
// The path of the action's help page on the maker's site; empty for None.
QString ActionHelpPath(PanelAction action);

// The items of cbActionSSCC and the one selected.
struct ActionList {
    QStringList items;
    int selected = 0;
};
// All four actions for SSCC packages, Single and AnyType for the others; in "Agregat"
// mode the table is already divided, so AnyType is chosen. A kind other than aggregation
// has no action row: Single.
ActionList PanelActions(AggregationKind kind, PackageType type, bool agregatMode);

struct PanelInput {
    AggregationKind kind = AggregationKind::Aggregation;
    PackageType type = PackageType::Sscc;
    PanelAction action = PanelAction::Single;
    bool agregatMode = false; // TableMode "Agregat": one row per member, column 2 its package
    bool removal = false;     // cbTipOperaz "Изъятие"
};

// Visibility is of the row or panel named; a false row is hidden.
struct PanelView {
    bool pActionSSCC = false;
    bool pVidAgregat = false;
    bool pTipUpak = false;
    bool pSSCC = false;
    bool pKITU = false;
    bool pTipAgregat = false;
    bool pKillAll = false;
    // A box whose row is hidden must not act unseen on the dispatch.
    bool uncheckKillAll = false;
    QString killAllCaption;
    QString fileCaption; // cbtnAgregatXML
    QString lbSsCc;
    // btnSSCCRnd, sbPrintSSCC and cbClearSSCC: an SSCC typed by hand only.
    bool ssccButtons = false;
    bool cbTypeUpakEnabled = true;
    bool sbTsdAgrShown = false;
    bool sbTsdAgrEnabled = false;
    // The panels beside: SSCC lists, packages from files.
    bool pSSCCxxx = false;
    bool pGenerateSSCC = false;
    bool pDivide = false;
    bool pMassKitu = false;
    bool pOpenXlsTsd = false;
    bool pOpenCsvAgr = false;
};

PanelView PanelState(const PanelInput &in);

// The title of column 2 of the code table in "Agregat" mode.
QString PackageColumnTitle(PackageType type);

// The send and file buttons and the others that follow the code table and the token.
struct ButtonsInput {
    bool tokenHeld = false;
    bool codes = false;        // column 1 of the first row holds a code
    bool firstRowSscc = false; // ... of 18 or 20 characters
    bool agregatMode = false;
    bool killAllChecked = false;
    PanelAction action = PanelAction::Single;
};

struct PanelButtons {
    bool sendShown = false;       // btnAgregat
    bool sendEnabled = false;     // btnAgregat
    bool fileEnabled = false;     // cbtnAgregatXML
    bool divisionEnabled = false; // bDivSScc, bDivKitu
    bool listEnabled = false;     // sbPrintAllSSCC, sbSaveSsccExcel
    bool checkEnabled = false;    // sbCheckSSCC
    bool killAllEnabled = false;  // cbKillAll
    bool packageEnabled = false;  // cbATK
    bool requestEnabled = false;  // btnSSCCGet
};

PanelButtons PanelButtonState(const ButtonsInput &in);

// The participant's packages of a kind ("BOX") out of the reply of the search of codes
// with children: the codes in reply order, or the message to show.
struct PackageList {
    bool refill = false; // the list is replaced by codes (possibly by none)
    QStringList codes;
    QString message;
};

// `none`: the message when the reply lists no package of the kind.
PackageList ReadPackageList(int status, const QString &reply, const QString &packageType, const QString &none);
extern const QString kNoBoxes; // no transport package
extern const QString kNoAtk;   // no aggregated customs code

} // namespace aggregation
