// The clothing-and-linen form's headings and name as data.
#include "catalogue/groups/lp/core/lp_headings.h"

#include "catalogue/groups/lp/core/lp_lists.h"

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

constexpr int kLinenCode = 6302;
// These numbers only link a setup to its entry in kindLists. Setups and Headings must use the same
// ones, or a heading would point to a list that is not there.
constexpr int kClothingKinds = 2;
constexpr int kLinenKinds = 4;

QList<HeadingSetup> Setups()
{
    // The clothing setup names no headings, so it is the general one; the other two list the
    // headings they are for.
    HeadingSetup clothing{.kindList = kClothingKinds, .categories = lp::ClothingCategories()};
    // Starts as a copy of the clothing setup and changes only what differs, so a member added to
    // clothing above this line reaches the accessories too. Here the kinds depend on the category,
    // through the pair given in categoryKinds.
    HeadingSetup accessories = clothing;
    accessories.headings = {6214, 6215};
    accessories.categories = lp::AccessoryCategories();
    accessories.category = 2;
    accessories.kindsByCategory = true;
    // With gender off, the cbPol box offers ages instead of genders and the name leaves that piece
    // out. The values set for cbPol use entry 2, the same age the editor starts with.
    HeadingSetup linen{.headings = {kLinenCode},
                       .kindList = kLinenKinds,
                       .gender = false,
                       .categories = lp::LinenCategories(),
                       .bySubtype = true,
                       .nameWithoutGender = true,
                       .tkValues = {{.control = "ACcbTextil", .text = QStringLiteral("ХЛОПКОВАЯ ТКАНЬ")},
                                    {.control = "ACcbColor", .text = QStringLiteral("БЕЛЫЙ")},
                                    {.control = "cbPol", .entry = 2}}};
    return {clothing, accessories, linen};
}

// Every heading's codes; the linen heading's by linen type.
void AddCodes(HeadingRules &r)
{
    // An ordinary heading gets one entry without a subtype. Heading 6302 gets one for each linen
    // type, because its codes can only be looked up together with the type.
    for (const QString &entry : lp::Headings()) {
        const int heading = HeadingNumber(entry);
        if (heading != kLinenCode) {
            r.codes << HeadingCodes{.heading = heading, .codes = lp::TnvedCodes(heading)};
            continue;
        }
        for (const QString &type : lp::LinenTypes())
            r.codes << HeadingCodes{.heading = heading, .subtype = type, .codes = lp::TnvedCodes(heading, type)};
    }
}

void AddPresets(HeadingRules &r)
{
    for (const QString &entry : lp::Headings()) {
        const int heading = HeadingNumber(entry);
        // A heading without a preset adds nothing to the list. The check also protects the reads
        // of p below, which need a value.
        if (const auto p = lp::PresetOf(heading))
            r.presets << HeadingPreset{.heading = heading,
                                       .values = {{.control = "cbPol", .text = p->gender},
                                                  {.control = "ACcbColor", .text = p->colour},
                                                  {.control = "ACcbVid", .text = p->kind},
                                                  {.control = "acCbSizeType", .text = p->sizeType},
                                                  {.control = "ACcbSize", .text = p->size},
                                                  {.control = "mmSostav", .text = p->composition}}};
    }
    // Linen presets set the kind alone and are told apart by subtype, so changing the linen type
    // changes the proposed kind but not the colour, size or composition.
    for (const QString &type : lp::LinenTypes())
        r.presets << HeadingPreset{.heading = kLinenCode,
                                   .subtype = type,
                                   .values = {{.control = "ACcbVid", .text = lp::LinenPresetKind(type)}}};
}

// Gathers what the editor does when a heading is chosen: which setup applies, which lists its
// boxes get, which codes are on offer and which values are filled in. Controls and panels are
// named by text, so these names must match the ones in LpFields.
HeadingRules Headings()
{
    HeadingRules r;
    r.setups = Setups();
    r.kindLists = {{kClothingKinds, lp::ClothingKinds()}, {kLinenKinds, lp::LinenKinds()}};
    r.firstKindList = kLinenKinds;
    r.categoryKinds = {{lp::AccessoryCategories(), lp::AccessoryKinds()}};
    AddCodes(r);
    AddPresets(r);
    // The composition is given no text, the size type takes its first entry and the size becomes
    // "38".
    r.values = {
        {.control = "mmSostav"}, {.control = "acCbSizeType", .entry = 0}, {.control = "ACcbSize", .text = "38"}};
    r.layoutShown = {QStringLiteral("acCbSizeType")};
    r.layoutHidden = {QStringLiteral("pTip6302")};
    r.subtypeField = "cbTip6302";
    r.subtypePanel = "pTip6302";
    // One box has two readings. For a setup with gender it shows the genders under the first
    // label; for linen it shows the ages under the second, together with the textile panel.
    r.genderField = "cbPol";
    r.genders = lp::Genders();
    r.ages = lp::Ages();
    r.genderLabel = QStringLiteral("Целевой пол:");
    r.ageLabel = QStringLiteral("Возраст:");
    r.ageOnlyPanel = "pTextil";
    r.colours = lp::Colours();
    r.colourCompletion = lp::ColourBox();
    r.textiles = lp::Textiles();
    r.sizeTypes = lp::SizeTypes();
    r.textileField = "ACcbTextil";
    return r;
}

CardKindRules CardKinds()
{
    // The kinds stand in the order of cardKinds, so the set is the third and the technical card
    // the fourth. A set hides the own-name check and both parts of the optional fields. Its table
    // has three columns, and setTitles and setWidths must keep the same length.
    return {.frame = "gbTovar",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Карточка комплекта")},
                      {.caption = QStringLiteral("Карточка набора"),
                       .set = true,
                       .hidden = {QStringLiteral("ckbMy"), QStringLiteral("gbNeObyaz"), QStringLiteral("cbNotMandat")}},
                      {.caption = QStringLiteral("Техническая карточка"), .gtin = false}},
            .setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")},
            .setWidths = {90, 50, 307}};
}

} // namespace

namespace lp {

using namespace nk;

// Kind, gender, brand, colour, size, height, composition, article, country.
NameRule ClothingName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    // The shared garment rule supplies the gender part; the pieces are then assigned as a whole,
    // so nothing added to them before this point would remain.
    NameRule n = GarmentGenders(3);
    // The pieces are joined in this order, each bringing its own separator as a prefix. Colour
    // "БЕЛЫЙ" and size "38" give ", цвет белый, размер 38": colours are held in capitals, and
    // textCase lowers them for the name. Height is marked skipEmpty, so an empty box does not
    // leave ", рост " behind.
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .field2 = "ACcbVidMy"},
        {.part = P::Gender, .flag = "cbZPol", .field = "cbPol"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbColor", .field = "ACcbColor", .prefix = QStringLiteral(", цвет "), .textCase = lower},
        {.flag = "cbRazmer", .field = "ACcbSize", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbRost", .field = "edRost", .prefix = QStringLiteral(", рост "), .skipEmpty = true},
        {.flag = "cbMaterial", .field = "mmSostav", .prefix = QStringLiteral(", состав: "), .textCase = lower},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    // When the kind box holds this entry, the base piece takes its text from field2, the user's
    // own kind, so the words "not listed" do not end up in the product name.
    n.ownKindEntry = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
    return n;
}

} // namespace lp

void AddLpHeadings(nk::CardDescriptor &d)
{
    d.headings = Headings();
    d.cardKindRules = CardKinds();
    d.name = lp::ClothingName();
}
