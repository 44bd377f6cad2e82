#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The utilisation page's tab and panels; nullopt leaves what the common reset set.
struct UtilisationPanels {
    std::optional<bool> tab{}, fiasPanel{}, srokGodnPanel{}, adresVibPanel{}, fiasUtilPanel{};
};

// One caption of the main window's group selector and how the document pages
// are laid out for it.
struct GroupProfile {
    QString caption{};             // text of cbGrupp
    QString code{};                // ProductGroup
    QStringList eaeuCountries{};   // non-empty: the EAEU shipment is offered with these countries
    bool hideEaesBoxAgain = false; // the box goes, its panel stays
    bool osuShown = false;         // pOsuShip and cbOSU
    UtilisationPanels utilisation{};
    bool srokGodnKorHidden = false;
    bool naborHidden = false, returnHidden = false, remarkHidden = false, writeoffHidden = false;
    QString introductionKinds{}; // letters of the kinds added after "Производство РФ"
    bool permitPlus = false;     // "Свидетельство о гос. регистрации" in the permit lists
    QStringList extraReasons{};  // appended to the common withdrawal reasons
    bool shortPackages = false;  // no "Набор (КИН)"
    bool shortRemarkReasons = false;
    bool expiryAsDate = false;  // cbVidSrok on "Дата"
    bool bioCorrection = false; // no declaration panel, tall VSD panel, no permit box
    bool analogMenuHidden = false;
    bool numbersPanel = false;
    bool alcoholPanel = false;
    QString gtinListTag{};            // names the GTIN list file in place of the group code
    bool setItemsAsLeftovers = false; // set items all applied go into circulation as "Маркировка остатков"
};

// The sixteen captions of the selector, in its order.
const QList<GroupProfile> &GroupProfiles();
// The profile of a caption; nullptr for an unknown one.
const GroupProfile *GroupProfileByCaption(const QString &caption);

// Where a utilisation report puts the place of activity.
enum class ReportPlace {
    None,
    Participant, // participant INN, KPP of a legal entity and FIAS, for sets too
    FiasOrKpp,   // FIAS for a person, the place's KPP for a legal entity; unit codes only
};

// Which box of the order-station options names the group's code files.
enum class NameParts { None, Lp, Shoes, Toys, Chemistry, Radio, Gadgets, Milk };

// The withdrawal reasons offered under volume-sort accounting: the first 12, 13 or all 14
// of the list, or only the balance adjustment.
enum class OsuReasons { UpToDisposal, UpToExpiry, All, AdjustmentOnly };

// What differs per national-system group code (ProductGroup), under any caption.
struct GroupRules {
    QString code{};
    int tailCutLength = 31;        // a code cut of its check tail keeps this many characters
    int reportCodeLength = 31;     // a utilisation report's unit code has this length
    bool reportExpiry = false;     // the report carries the expiry date
    bool reportNeedsVetis = false; // the report carries the VETIS place, asked for when empty
    bool reportBatch = false;      // the report carries batch and series numbers
    bool reportAlcohol = false;    // the report carries the alcohol content, which must be given
    ReportPlace reportPlace = ReportPlace::None;
    NameParts nameParts = NameParts::None;  // also: milk orders show the milk options' columns
    bool codeFilesByName = false;           // code files are named from the list's name column without being asked
    bool orderPaymentType = true;           // an order paid by emission says so ("paymentType")
    bool orderWithoutListAsks = true;       // an order made without a GTIN list asks whether to go on
    bool setsDownloadedApart = false;       // "Все коды" downloads sets into files of their own
    bool code25BeforeCheck = false;         // a 31-character code with "93" at 26 is a 25-character code and tail
    bool repairsShortCodes = false;         // codes of an order-station file are repaired when short
    bool cardFormFillsTable = false;        // the group's card form fills the catalogue table itself
    bool listHasVetColumns = false;         // the GTIN list has four more name-like columns
    bool savedListQuotedAttributes = false; // a saved GTIN list quotes its attribute columns too
    QStringList gtinListTitles{};           // titles of the GTIN list's six attribute columns; empty: none
    bool introductionWithoutPermit = false; // the introduction page neither types nor fills a permit document
    bool setsAsAggregation = false;         // a set is sent as an aggregation of the unit type PRODUCT_SET
    bool noAggregationFiles = false;        // packages have no XML files for upload by hand
    OsuReasons osuReasons = OsuReasons::UpToDisposal;
    bool osuWithdrawalBox = false;       // the withdrawal page offers its own volume-sort box
    bool salePlaceNeeded = false;        // a sale's withdrawal names the seller's place of activity
    bool correctsExpiry = false;         // a correction of code data may change the expiry date
    bool correctsVsd = false;            // a correction of code data may change the veterinary document
    bool correctsWithoutPermits = false; // a correction of code data sends no permit documents
    bool weighsCodes = false;            // a new УПД's lines carry the weights of the codes' tails, in kg
    bool ownerCheckOnShipment = true;    // the shipment code check refuses codes of another owner
    bool receiptCodeSplit = true;        // a cash receipt's code string splits into code and check part
    int receiptCodeLength = 31;          // ... where the code part has this many characters
    bool updTobaccoFlag = false;         // an outgoing УПД's file id marks the goods as tobacco
    bool updVolumeSortRows = false;      // an outgoing УПД's multi-pack codes fill the volume-sort grid
};

// The rules of a group code; every field at its default for a code without rules.
const GroupRules &GroupRulesOf(const QString &code);
// Every code with rules of its own.
const QList<GroupRules> &AllGroupRules();

// Introduction kinds by their letter (K, F, T, I, O, V).
QString IntroductionKindName(QChar letter);

// Tables of the national-system groups, looked up by exact code.
QString ProductGroupIdOf(const QString &code);    // numeric id as text, empty when none
QString TovarGruppaOf(const QString &code);       // Russian name, "Не определена" when none
QString ProductGroupQueryOf(const QString &code); // "?productGroupId=N" or "/all"

// The group caption at start.
inline const char16_t *kStartGroupCaption = u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ";
