#pragma once
#include <QString>

class TCustomIniFile;

// The keys of the settings file Korvana.ini, each declared once here with its
// section, and read and written through the functions below, so a key is
// spelled in one place. (Keys that only one file uses stay in that file.)

// A key of a fixed section.
struct SettingKey {
    const char *section;
    const char *key;
};

// A key of a section or name made at run time: the participant's own section
// is named by its INN, some keys carry the product group.
struct SettingName {
    SettingName(const SettingKey &k) : section(QString::fromLatin1(k.section)), key(QString::fromLatin1(k.key)) { }
    SettingName(const QString &s, const QString &k) : section(s), key(k) { }
    QString section;
    QString key;
};

QString ReadSetting(TCustomIniFile &ini, const SettingName &name, const QString &def = QString());
void WriteSetting(TCustomIniFile &ini, const SettingName &name, const QString &value);
bool SettingExists(TCustomIniFile &ini, const SettingName &name);
void DeleteSetting(TCustomIniFile &ini, const SettingName &name);
bool ReadSettingBool(TCustomIniFile &ini, const SettingName &name, bool def);
void WriteSettingBool(TCustomIniFile &ini, const SettingName &name, bool value);
int ReadSettingInt(TCustomIniFile &ini, const SettingName &name, int def);
void WriteSettingInt(TCustomIniFile &ini, const SettingName &name, int value);

namespace keys {

// [CRPT]: the exchange with the national system.
inline constexpr SettingKey ThumbPrint{"CRPT", "ThumbPrint"}; // the participant's certificate
inline constexpr SettingKey TokenDate{"CRPT", "TokenDate"};   // the token's end, "dd.mm.yyyy hh:nn:00"
inline constexpr SettingKey TokenCrpt{"CRPT", "TokenCRPT"};   // a token an older program left in the clear
inline constexpr SettingKey MchdInn{"CRPT", "MCHdINN"};       // INN signed for under a power of attorney

// [Ovner]: the participant and the signer.
inline constexpr SettingKey OwnerInn{"Ovner", "INN"};
inline constexpr SettingKey OwnerUser{"Ovner", "User"};
inline constexpr SettingKey OwnerPerson{"Ovner", "Person"};

// [Application]
inline constexpr SettingKey LastGrupp{"Application", "LastGrupp"}; // the group caption, written only
// Folders of file dialogs: each opens in its folder and keeps the folder of the chosen file.
inline constexpr SettingKey PathTsd{"Application", "PathTSD"};         // the last data-terminal file
inline constexpr SettingKey PathSaveCsv{"Application", "PathSaveCsv"}; // the last code-list export
inline constexpr SettingKey PathReadXls{"Application", "PathReadXls"}; // the last workbook import
inline constexpr SettingKey PathCis{"Application", "PathCIS"};         // the last code file opened
inline constexpr SettingKey PathUpak{"Application", "PathUpak"};       // the last package-code file
inline constexpr SettingKey PathAgr{"Application", "PathAgr"};         // the last aggregation workbook
// Codes may be ordered for unpublished cards ("1" / "0"); off keeps the GTIN list to
// published cards.
inline constexpr SettingKey SuzNotPablic{"Application", "Suz_notPablic"};
// The resolution PDF pages are read at (dots per inch), "200" by default.
inline constexpr SettingKey PdfDpi{"Application", "PdfDpi"};
// Printing labels shows a progress window (a bool, on by default).
inline constexpr SettingKey Progress{"Application", "Progress"};

// [Skaner]: the COM-port scanner.
inline constexpr SettingKey UseComSkaner{"Skaner", "UseCOMSkaner"}; // "1": opened at start
// The port as the port list shows it, only its part before the first blank is used: on
// Windows "COM" and the number, elsewhere the device path.
inline constexpr SettingKey ComPort{"Skaner", "COM"};
inline constexpr SettingKey SkanerMode{"Skaner", "SkanerMode"}; // ScannerMode: 0 add, 1 verify, 2 delete, 3 info

// [Skaner]: the phone scanner link.
inline constexpr SettingKey UseAndroid{"Skaner", "UseAndroid"}; // 1: listen for the phone from start
inline constexpr SettingKey AndIP{"Skaner", "AndIP"};           // the address listened on
inline constexpr SettingKey AndPort{"Skaner", "AndPort"};       // the port listened on
inline constexpr SettingKey AndServer{"Skaner", "AndServer"};   // keyboard mode (PhoneServerMode)

// [Sticker]: the print page's options as it last printed.
inline constexpr SettingKey LabelPrinter{"Sticker", "Printer"};
inline constexpr SettingKey LabelSize{"Sticker", "TipLabel"};      // index of the label size
inline constexpr SettingKey LabelPrintCode{"Sticker", "PrintCZ"};  // "1": the code's text is printed
inline constexpr SettingKey LabelPrintName{"Sticker", "PrintNom"}; // "1": the product's name is printed
inline constexpr SettingKey LabelPreview{"Sticker", "Preview"};    // "1": labels are previewed first
// The user's label layout file, its folder, and the layout file last printed.
inline constexpr SettingKey LabelTemplate{"Sticker", "PathMaket"};
inline constexpr SettingKey LabelTemplateDir{"Sticker", "PathDIR"};
inline constexpr SettingKey LabelTemplateLast{"Sticker", "Path"};

// [Shipment]: the last recipient of a shipment; [ShipEAES]: of a shipment to the EAEU.
inline constexpr SettingKey ShipmentRecipient{"Shipment", "Recipient"};
inline constexpr SettingKey ShipmentRecipientInn{"Shipment", "Recipient_INN"};
inline constexpr SettingKey EaesRecipientInn{"ShipEAES", "INN_Resiver"};
inline constexpr SettingKey EaesCountry{"ShipEAES", "Country"}; // index of the country
inline constexpr SettingKey EaesGln{"ShipEAES", "GLN"};

// The participant's own section, named by its INN.
SettingName OmsId(const QString &inn);        // the order station's omsId
SettingName IdConnect(const QString &inn);    // the connection id of the order station
SettingName SuzToken(const QString &inn);     // an order-station token an older program left in the clear
SettingName SuzTokenDate(const QString &inn); // the order-station token's end, "dd.mm.yyyy hh:nn:00"
SettingName EdoId(const QString &inn);        // the EDO lite id
SettingName Person(const QString &inn);       // the signer
// The counterparty cache of the outgoing УПД: what a seller or buyer last had, in the
// section of its INN (EDO_ID is EdoId above).
enum class PartyKey {
    FullName,      // full_name
    FullAddress,   // full_adress
    AddressAsLine, // my_adress, "1" / "0"
    Kpp,           // kpp
    Ogrn,          // ogrn (sellers only)
    Country,       // country
    PostalCode,    // postal_code
    RegionCode,    // region_code
    Region,        // region
    Area,          // area
    City,          // city
    Settlement,    // settlement
    Street,        // street
    House,         // house
    Block,         // block
    Flat,          // flat
    Geo,           // geo
    Status,        // Status
    Surname,       // Surname
    Name,          // Name
    Patronymic,    // Patronymic
};
SettingName Party(const QString &inn, PartyKey key);
// The invoice number of the participant's next document and the post its signer signs under.
SettingName NumberSF(const QString &inn);
SettingName SignerPost(const QString &inn);
// A seller's outgoing УПД: the document kind and turnover kind of its last document (item
// indexes), and whether to warn of an EDO id of another operator ("YES" / "NO").
SettingName SFVid(const QString &inn);
SettingName SFOborot(const QString &inn);
SettingName SFWarning(const QString &inn);
// The new-order form as the last created orders left it.
SettingName PaymentType(const QString &inn);   // index of the payment entry
SettingName ReleaseMethod(const QString &inn); // index of the release method
SettingName MethodText(const QString &inn);    // text of the release method

// [Sticker], per product group: texts of the label's extra lines.
SettingName Manufacture(const QString &group);
SettingName Purpose(const QString &group);
SettingName Ds3(const QString &group); // the label's line "Ds3"
SettingName Ds4(const QString &group); // the label's line "Ds4"

// The counted EAN-13 and the barcode mode of labels ("0" to "3"), kept in the
// participant's own section; without an INN the main window keeps them in [Sticker]
// and the EAN window in [MarkEAN].
SettingName Ean13(const QString &section);
SettingName EanMode(const QString &section);

// OZON's ids of a GTIN in the participant's OZON file (!OZON!_<INN>.ini).
SettingName OzonId(const QString &gtin);
SettingName OzonArt(const QString &gtin);

} // namespace keys
