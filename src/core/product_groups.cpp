/*
 * Keeps three constant tables about product groups and the lookups that read them. A profile is
 * found by its caption and describes the layout of the pages; its code is the key to the other two
 * tables, the rules for reports, orders and other documents, and the ids, names and balance
 * queries. Profiles and rules are built on first use and not changed afterwards, so lookups can
 * hand out pointers and references into them. A miss raises no error but is answered differently:
 * nullptr for a profile, default rules for a code, a fallback text for a name or query.
 */
#include "core/product_groups.h"

#include <QHash>

namespace {

// One row per caption, in the selector's order.
QList<GroupProfile> MakeProfiles()
{
    // Pieces that several rows share, so an edit here reaches each row using the name: belarus
    // goes into clothing, its two copies and the tires, but not into the shoes, which spell out a
    // list of their own.
    const QStringList belarus{QStringLiteral("Республика Беларусь")};
    const QStringList armenia{QStringLiteral("Республика Армения")};
    const QString returnToPerson = QStringLiteral("Возврат физическому лицу");
    const QString vending = QStringLiteral("Реализация через вендинговый аппарат");
    const QString expiry = QStringLiteral("Истечение срока годности");
    const QString production = QStringLiteral("Использование для производственных целей");
    // Unset and false differ: noTab decides about the tab alone and leaves the four panels as the
    // common reset set them, while `plain` states false for fiasPanel and adresVibPanel and so
    // overrides the reset. Only fiasUtilPanel stays unset there.
    const UtilisationPanels noTab{.tab = false};
    const UtilisationPanels withoutExpiry{.tab = true, .srokGodnPanel = false};
    const UtilisationPanels plain{.tab = true, .fiasPanel = false, .srokGodnPanel = true, .adresVibPanel = false};

    // A row names just the fields that depart from the defaults in GroupProfile. Designated
    // initializers must follow the order in which the struct declares its fields, so moving a
    // field there means moving it in the rows here. This row is also the base of the two copies
    // below: a field added to it reaches them too.
    const GroupProfile clothing{.caption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"),
                                .code = QStringLiteral("lp"),
                                .eaeuCountries = belarus,
                                .utilisation = noTab,
                                .srokGodnKorHidden = true,
                                .introductionKinds = QStringLiteral("KFTIV"),
                                .permitPlus = true,
                                .extraReasons = {returnToPerson}};
    // The later clothing captions share the code; their GTIN lists have names of their own.
    GroupProfile firstLayer = clothing;
    // The code stays "lp", so GroupRulesOf() and the id, name and query lookups answer alike for
    // all three clothing captions. Whatever has to differ between them must be a field of the
    // profile.
    firstLayer.caption = QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");
    firstLayer.gtinListTag = QStringLiteral("lp3v");
    firstLayer.setItemsAsLeftovers = true;
    GroupProfile protective = clothing;
    protective.caption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
    // Compared with clothing's "KFTIV" this adds the O, which IntroductionKindName() turns into
    // "Маркировка остатков".
    protective.introductionKinds = QStringLiteral("KFTIOV");
    protective.gtinListTag = QStringLiteral("lp4v");

    // The one profile, with its copy below, that sets fiasUtilPanel. Its counterpart is
    // ReportPlace::FiasOrKpp in the rules of "radio" and "gadgets"; the two tables are not linked,
    // so a change of the place of activity has to be made in both.
    const GroupProfile radio{.caption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"),
                             .code = QStringLiteral("radio"),
                             .utilisation = {.tab = true, .srokGodnPanel = false, .fiasUtilPanel = true},
                             .srokGodnKorHidden = true,
                             .naborHidden = true,
                             .returnHidden = true,
                             .remarkHidden = true,
                             .writeoffHidden = true,
                             .introductionKinds = QStringLiteral("KTIOV")};
    // Takes over radio's whole layout, hidden parts included. Unlike the clothing copies it gets a
    // code of its own, and with that its own row in the rules and in the code table, which are not
    // inherited from radio.
    GroupProfile gadgets = radio;
    gadgets.caption = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");
    gadgets.code = QStringLiteral("gadgets");

    // The order of these rows is the order of the selector. Captions must be unique, because the
    // lookup by caption stops at the first match; codes may repeat, as "lp" does. The "bio" row
    // takes its caption from kStartGroupCaption, so the caption shown at start is sure to have a
    // profile.
    return {
        clothing,
        firstLayer,
        protective,
        {.caption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ"),
         .code = QStringLiteral("shoes"),
         .eaeuCountries = {QStringLiteral("Республика Беларусь"), QStringLiteral("Республика Казахстан")},
         .utilisation = noTab,
         .srokGodnKorHidden = true,
         .naborHidden = true,
         .introductionKinds = QStringLiteral("KFTI"),
         .extraReasons = {returnToPerson},
         .shortPackages = true},
        {.caption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА"),
         .code = QStringLiteral("perfumery"),
         .eaeuCountries = armenia,
         .hideEaesBoxAgain = true,
         .utilisation = noTab,
         .srokGodnKorHidden = true,
         .introductionKinds = QStringLiteral("KFTI"),
         .permitPlus = true,
         .extraReasons = {returnToPerson, vending}},
        {.caption = QStringLiteral("ШИНЫ И ПОКРЫШКИ"),
         .code = QStringLiteral("tires"),
         .eaeuCountries = belarus,
         .utilisation = noTab,
         .srokGodnKorHidden = true,
         .naborHidden = true,
         .introductionKinds = QStringLiteral("KFTI"),
         .extraReasons = {returnToPerson},
         .shortPackages = true},
        {.caption = QString::fromUtf16(kStartGroupCaption),
         .code = QStringLiteral("bio"),
         .eaeuCountries = armenia,
         .osuShown = true,
         .utilisation = {.tab = true, .fiasPanel = true, .srokGodnPanel = true, .adresVibPanel = true},
         .introductionKinds = QStringLiteral("KTIV"),
         .extraReasons = {vending, expiry},
         .shortRemarkReasons = true,
         .expiryAsDate = true,
         .bioCorrection = true},
        {.caption = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ"),
         .code = QStringLiteral("bicycle"),
         .utilisation = withoutExpiry,
         .srokGodnKorHidden = true,
         .naborHidden = true,
         .returnHidden = true,
         .introductionKinds = QStringLiteral("KFTIV"),
         .extraReasons = {returnToPerson, production},
         .shortPackages = true},
        {.caption = QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ"),
         .code = QStringLiteral("wheelchairs"),
         .utilisation = plain,
         .introductionKinds = QStringLiteral("KTIV"),
         .permitPlus = true,
         .extraReasons = {production, QStringLiteral("Использование для медицинского применения"), vending, expiry},
         .shortRemarkReasons = true,
         .analogMenuHidden = true,
         .numbersPanel = true},
        {.caption = QStringLiteral("АНТИСЕПТИКИ"),
         .code = QStringLiteral("antiseptic"),
         .osuShown = true,
         .utilisation = plain,
         .introductionKinds = QStringLiteral("KTIV"),
         .permitPlus = true,
         .extraReasons = {vending, expiry},
         .shortRemarkReasons = true,
         .expiryAsDate = true},
        {.caption = QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"),
         .code = QStringLiteral("toys"),
         .utilisation = plain,
         .srokGodnKorHidden = true,
         .introductionKinds = QStringLiteral("KFTIOV"),
         .permitPlus = true,
         .shortRemarkReasons = true},
        {.caption = QStringLiteral("МОТОРНЫЕ МАСЛА"),
         .code = QStringLiteral("autofluids"),
         .eaeuCountries = armenia,
         .utilisation = plain,
         .introductionKinds = QStringLiteral("KTIV"),
         .permitPlus = true,
         .shortRemarkReasons = true},
        {.caption = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"),
         .code = QStringLiteral("chemistry"),
         .eaeuCountries = armenia,
         .osuShown = true,
         .utilisation = plain,
         .introductionKinds = QStringLiteral("KTIOV"),
         .permitPlus = true,
         .alcoholPanel = true},
        {.caption = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ"),
         .code = QStringLiteral("furslp"),
         .utilisation = withoutExpiry,
         .srokGodnKorHidden = true,
         .naborHidden = true,
         .writeoffHidden = true,
         .introductionKinds = QStringLiteral("KTIV")},
        radio,
        gadgets,
    };
}

// The fields point to string literals, so the table needs no construction at run time and a
// QString is made only when a lookup returns a field. For the name, nullptr and empty are not the
// same: TovarGruppaOf() tests the pointer, so an empty name would be returned as it is, without
// the fallback text.
struct GroupCode {
    const char16_t *code;
    const char16_t *id;   // empty: none
    const char16_t *name; // nullptr: none
    const char16_t *query;
};

// Every group code the national system knows here: id, Russian name, balance query.
constexpr GroupCode kGroupCodes[] = {
    {u"lp", u"1", u"Предметы одежды, бельё постельное, столовое, туалетное и кухонное", u"?productGroupId=1"},
    {u"clothes", u"", u"Одежда, белье", u"/all"},
    {u"shoes", u"2", u"Обувные товары", u"?productGroupId=2"},
    {u"tobacco", u"3", u"Табачные изделия", u"?productGroupId=3"},
    {u"perfumery", u"4", u"Духи и туалетная вода", u"?productGroupId=4"},
    {u"tires", u"5", u"Шины и покрышки", u"?productGroupId=5"},
    {u"electronics", u"6", u"Фотокамеры (кроме кинокамер)", u"?productGroupId=6"},
    {u"pharma", u"7", nullptr, u"?productGroupId=7"},
    {u"milk", u"8", u"Молочная продукция", u"?productGroupId=8"},
    {u"bicycle", u"9", u"Велосипеды и велосипедные рамы", u"?productGroupId=9"},
    {u"wheelchairs", u"10", u"Медицинские изделия", u"?productGroupId=10"},
    {u"alcohol", u"11", u"Алкоголь", u"?productGroupId=11"},
    {u"otp", u"12", u"Альтернативная табачная продукция", u"?productGroupId=12"},
    {u"water", u"13", u"Питьевая вода", u"?productGroupId=13"},
    {u"furs", u"14", u"Товары из натурального меха", u"?productGroupId=14"},
    {u"beer", u"15", u"Пиво,слабоалкогольные напитки", u"?productGroupId=15"},
    {u"ncp", u"16", u"Никотиносодержащая продукция", u"?productGroupId=16"},
    {u"bio", u"17", u"Биологически активные добавки", u"?productGroupId=17"},
    {u"antiseptic", u"19", u"Антисептики и дезинфицирующие средства", u"?productGroupId=19"},
    {u"petfood", u"20", u"Корма для животных", u"?productGroupId=20"},
    {u"seafood", u"21", u"Морепродукты", u"?productGroupId=21"},
    {u"nabeer", u"22", u"Безалкогольное пиво", u"?productGroupId=22"},
    {u"softdrinks", u"23", u"Соковая продукция и безалкогольные напитки", u"?productGroupId=23"},
    {u"vetpharma", u"26", u"Ветеринарные препараты", u"?productGroupId=26"},
    {u"toys", u"27", u"Игры и игрушки для детей", u"?productGroupId=27"},
    {u"radio", u"28", u"Радиоэлектронная продукция", u"?productGroupId=28"},
    {u"titan", u"31", u"Титановая металлопродукция", u"?productGroupId=31"},
    {u"conserve", u"32", u"Консервированная продукция", u"?productGroupId=32"},
    {u"vegetableoil", u"33", u"Растительные масла", u"?productGroupId=33"},
    {u"opticfiber", u"34", u"Оптоволокно и оптоволоконная продукция", u"?productGroupId=34"},
    {u"chemistry", u"35", u"Косметика, бытовая химия и товары личной гигиены", u"?productGroupId=35"},
    {u"books", u"36", u"Печатная продукция", u"?productGroupId=36"},
    {u"grocery", u"37", u"Бакалейная продукция", u"?productGroupId=37"},
    {u"pharmaraw", u"38", u"Фармацевтическое сырьё", u"?productGroupId=38"},
    {u"construction", u"39", u"Строительные материалы", u"?productGroupId=39"},
    {u"fire", u"40", u"Пиротехника", u"?productGroupId=40"},
    {u"heater", u"41", u"Отопительные приборы", u"?productGroupId=41"},
    {u"cableraw", u"42", u"Кабельно-проводниковая продукция", u"?productGroupId=42"},
    {u"autofluids", u"43", u"Моторные масла", u"?productGroupId=43"},
    {u"polymer", u"44", u"Полимерные трубы", u"?productGroupId=44"},
    {u"sweets", u"45", u"Сладости и кондитерские изделия", u"?productGroupId=45"},
    {u"carparts", u"46", u"Автозапчасти и комплектующие транспортных средств", u"?productGroupId=46"},
    {u"furslp", u"", u"Натуральный мех", u"?productGroupId=49"},
    {u"nicotindev", u"", nullptr, u"?productGroupId=50"},
    {u"gadgets", u"", u"Ноутбуки и смартфоны", u"?productGroupId=51"},
};

// Walks the table and compares the whole code, case included: "lp" is found, "LP" is not. The
// result points into the constant table, so it stays valid and nobody has to free it.
const GroupCode *FindGroupCode(const QString &code)
{
    for (const GroupCode &g : kGroupCodes)
        if (code == QStringView(g.code))
            return &g;
    // Having rules does not imply having a row here: "meat", "homeware" and "fertilizers" are in
    // MakeRules() but not in this table, so their id, name and query come from the fallbacks of
    // the callers below.
    return nullptr;
}

// Each code has one row at most, and the row holds only its departures from GroupRules. A changed
// default in that struct therefore changes every group that does not name the field, also the
// codes without a row. Some flags, such as orderPaymentType and receiptCodeSplit, are true by
// default, which is why rows write out false for them.
QList<GroupRules> MakeRules()
{
    // The first titles of the GTIN list's attribute columns. A gtinListTitles list has one entry
    // for each of the six columns, and QString() holds the place of a column without a title: the
    // sweets give five titles and one empty entry. Leaving an entry out would move the later
    // titles to the wrong columns.
    const QString volume = QStringLiteral("Объем, вес нетто");
    const QString pack = QStringLiteral("Тип упаковки");
    const QString material = QStringLiteral("Материал упаковки");
    using P = ReportPlace;
    using N = NameParts;
    // The code lengths are independent fields, and setting one does not move the others. Chemistry
    // sets both tailCutLength and reportCodeLength to 24; radio raises only the report length to
    // 38 and still cuts tails at 31; milk changes only receiptCodeLength, to 24.
    return {
        {.code = QStringLiteral("lp"),
         .nameParts = N::Lp,
         .orderPaymentType = false,
         .setsDownloadedApart = true,
         .cardFormFillsTable = true},
        {.code = QStringLiteral("furslp"), .nameParts = N::Lp, .cardFormFillsTable = true, .setsAsAggregation = true},
        {.code = QStringLiteral("shoes"), .nameParts = N::Shoes, .orderPaymentType = false, .salePlaceNeeded = true},
        {.code = QStringLiteral("perfumery"),
         .nameParts = N::Chemistry,
         .orderPaymentType = false,
         .setsDownloadedApart = true,
         .salePlaceNeeded = true},
        {.code = QStringLiteral("tires"), .orderPaymentType = false, .salePlaceNeeded = true},
        {.code = QStringLiteral("electronics"), .orderPaymentType = false},
        {.code = QStringLiteral("chemistry"),
         .tailCutLength = 24,
         .reportCodeLength = 24,
         .reportExpiry = true,
         .reportAlcohol = true,
         .nameParts = N::Chemistry,
         .cardFormFillsTable = true,
         .noAggregationFiles = true,
         .osuReasons = OsuReasons::UpToExpiry,
         .correctsExpiry = true},
        {.code = QStringLiteral("toys"),
         .reportExpiry = true,
         .nameParts = N::Toys,
         .repairsShortCodes = true,
         .cardFormFillsTable = true,
         .noAggregationFiles = true,
         .salePlaceNeeded = true},
        {.code = QStringLiteral("autofluids"),
         .reportExpiry = true,
         .orderWithoutListAsks = false,
         .repairsShortCodes = true,
         .cardFormFillsTable = true,
         .noAggregationFiles = true,
         .correctsExpiry = true},
        {.code = QStringLiteral("radio"),
         .reportCodeLength = 38,
         .reportPlace = P::FiasOrKpp,
         .nameParts = N::Radio,
         .cardFormFillsTable = true,
         .setsAsAggregation = true,
         .salePlaceNeeded = true},
        {.code = QStringLiteral("gadgets"),
         .reportCodeLength = 38,
         .reportPlace = P::FiasOrKpp,
         .nameParts = N::Gadgets,
         .cardFormFillsTable = true,
         .savedListQuotedAttributes = true,
         .setsAsAggregation = true,
         .salePlaceNeeded = true},
        {.code = QStringLiteral("milk"),
         .nameParts = N::Milk,
         .osuReasons = OsuReasons::UpToExpiry,
         .osuWithdrawalBox = true,
         .weighsCodes = true,
         .receiptCodeLength = 24,
         .updVolumeSortRows = true},
        {.code = QStringLiteral("grocery"),
         .codeFilesByName = true,
         .gtinListTitles = {volume, pack, material, QString(), QString(), QString()}},
        {.code = QStringLiteral("sweets"),
         .codeFilesByName = true,
         .gtinListTitles = {volume, pack, material, QStringLiteral("Начинка"), QStringLiteral("Состав"), QString()}},
        {.code = QStringLiteral("nabeer"),
         .codeFilesByName = true,
         .code25BeforeCheck = true,
         .gtinListTitles = {QStringLiteral("Объем"), pack, material, QStringLiteral("Алкоголь"), QString(), QString()}},
        {.code = QStringLiteral("softdrinks"),
         .reportExpiry = true,
         .reportPlace = P::Participant,
         .codeFilesByName = true,
         .osuReasons = OsuReasons::All,
         .osuWithdrawalBox = true,
         .salePlaceNeeded = true,
         .updVolumeSortRows = true},
        // Water names the place of activity like the soft drinks.
        {.code = QStringLiteral("water"), .salePlaceNeeded = true, .updVolumeSortRows = true},
        {.code = QStringLiteral("beer"), .code25BeforeCheck = true},
        {.code = QStringLiteral("bio"),
         .reportExpiry = true,
         .reportNeedsVetis = true,
         .listHasVetColumns = true,
         .introductionWithoutPermit = true,
         .osuReasons = OsuReasons::AdjustmentOnly,
         .correctsExpiry = true,
         .correctsVsd = true,
         .correctsWithoutPermits = true,
         .ownerCheckOnShipment = false},
        {.code = QStringLiteral("wheelchairs"), .reportExpiry = true, .reportBatch = true, .correctsExpiry = true},
        {.code = QStringLiteral("antiseptic"),
         .reportExpiry = true,
         .osuReasons = OsuReasons::AdjustmentOnly,
         .correctsExpiry = true},
        {.code = QStringLiteral("carparts"), .setsAsAggregation = true},
        {.code = QStringLiteral("meat"), .setsAsAggregation = true},
        {.code = QStringLiteral("polymer"), .setsAsAggregation = true},
        {.code = QStringLiteral("nicotindev"), .setsAsAggregation = true},
        {.code = QStringLiteral("homeware"), .setsAsAggregation = true},
        {.code = QStringLiteral("fertilizers"), .setsAsAggregation = true},
        {.code = QStringLiteral("petfood"), .osuReasons = OsuReasons::All, .osuWithdrawalBox = true},
        {.code = QStringLiteral("vegetableoil"), .osuReasons = OsuReasons::All, .osuWithdrawalBox = true},
        {.code = QStringLiteral("conserve"), .osuReasons = OsuReasons::UpToExpiry},
        {.code = QStringLiteral("seafood"), .osuReasons = OsuReasons::UpToExpiry, .osuWithdrawalBox = true},
        // A tobacco receipt's code string is no marking code to split.
        {.code = QStringLiteral("tobacco"), .receiptCodeSplit = false, .updTobaccoFlag = true},
        {.code = QStringLiteral("otp"), .receiptCodeSplit = false, .updTobaccoFlag = true},
        {.code = QStringLiteral("ncp"), .receiptCodeSplit = false, .updTobaccoFlag = true},
    };
}

} // namespace

const QList<GroupRules> &AllGroupRules()
{
    // Built by the first call, and only once even if threads race for it, as the language
    // guarantees for a local static. Later calls return the same list, so references to its
    // elements stay valid.
    static const QList<GroupRules> rules = MakeRules();
    return rules;
}

// There is always an object to return, so callers need no null check. To learn whether a code has
// a row, look at the `code` of the result: it is empty in the fallback and filled in the rows.
const GroupRules &GroupRulesOf(const QString &code)
{
    // The loop variable has to be a reference: the function returns it, and a copy would be gone
    // after the return.
    for (const GroupRules &r : AllGroupRules())
        if (r.code == code)
            return r;
    // Static for the same reason, since the caller gets a reference to it. All unknown codes, the
    // empty one included, share this one object.
    static const GroupRules none;
    return none;
}

const QList<GroupProfile> &GroupProfiles()
{
    // Building on the first call instead of at program start keeps the list independent of the
    // order in which other globals are initialized.
    static const QList<GroupProfile> profiles = MakeProfiles();
    return profiles;
}

// The caption must match character for character, spaces included: "ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)" is
// found only with the space after its bracket. The pointer refers to the shared list, so callers
// must not delete it.
const GroupProfile *GroupProfileByCaption(const QString &caption)
{
    for (const GroupProfile &g : GroupProfiles())
        if (g.caption == caption)
            return &g;
    // An empty caption ends here too, as no row has one, so check the result before use.
    return nullptr;
}

// Gives the text for one letter of GroupProfile::introductionKinds. A profile's "KFTI" thus stands
// for four kinds, looked up letter by letter; a new letter in a profile needs a case here as well.
QString IntroductionKindName(QChar letter)
{
    // The labels are Latin capitals. A small letter or a Cyrillic look-alike has another code unit
    // and falls through to the default, which returns an empty name.
    switch (letter.unicode()) {
    case 'K': return QStringLiteral("Контрактное производство РФ");
    case 'F': return QStringLiteral("Получение от физических лиц");
    case 'T': return QStringLiteral("Трансграничная торговля");
    case 'I': return QStringLiteral("Импорт с ФТС");
    case 'O': return QStringLiteral("Маркировка остатков");
    case 'V': return QStringLiteral("Производство вне ЕАЭС");
    default: return QString();
    }
}

QString ProductGroupIdOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    // Empty has two causes that the caller cannot tell apart: an unknown code, or a row without an
    // id. "furslp" and "gadgets" are of the second sort although their queries carry a number, so
    // do not derive the id from the query or the other way round.
    return g ? QString::fromUtf16(g->id) : QString();
}

QString TovarGruppaOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    // The fallback covers both an unknown code and a known one whose name is nullptr, such as
    // "pharma".
    return g && g->name ? QString::fromUtf16(g->name) : QStringLiteral("Не определена");
}

QString ProductGroupQueryOf(const QString &code)
{
    const GroupCode *g = FindGroupCode(code);
    // Both forms bring their own separator, "?" or "/": "shoes" gives "?productGroupId=2", while
    // an unknown code gives "/all", the same text that the row of "clothes" holds.
    return g ? QString::fromUtf16(g->query) : QStringLiteral("/all");
}
