// The radio-electronics group: own cards listed and read back into the editor.
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_parts.h"

// The fields name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A card's attributes into the editor: the code's group first (its categories and lists),
// then each attribute into its control.
QList<AttrField> RadioEditorFill()
{
    using F = AttrFill;
    return {
        {13933, "cbTnved_G", F::Heading, "edTNVED"},
        {3961, "acOKPD", F::Kind},
        {2504, "ACcbBrand"},
        {23765, "edSGR"},
        {2503, "edProduser"},
        {2482, "edImporter"},
        {13797, "edKodProd"},
        {23821, "edKolNabor"},
        {16271, "mmSostavNabor"},
        {23828, "ACcbVidMy"},
        {13914, "edArtikul", F::ArticleKind, "cbArtikul"},
        {12, "ACcbVid", F::Kind},
        {24003, "cbVidPX", F::BeginsWith},
        {24004, "edMinPX", F::ValueAndType, "cbMinPX"},
        {24005, "edMaxPX", F::ValueAndType, "cbMaxPX"},
        {23819, "edFNN"},
        {2463, "edRRPP"},
        {23515, "edSrokSlug", F::ValueAndType, "cbSrokSlug"},
        {23811, "cbAutoRD", F::Ticked},
        {2630, "ACcbCountry", F::Country},
        {23557, "edDS", F::NumberAndDate, "tDS"},
        {23561, "edSS", F::NumberAndDate, "tSS"},
        {23300, "edOtkP", F::Refusal, "cbNoSert"},
    };
}

} // namespace

void AddRadioServices(nk::CardDescriptor &d)
{
    OwnCardRules &own = d.ownCards;
    // Only the cards of the form's nine groups are listed.
    for (const int group : radio::Groups())
        own.listHeadings << QString::number(group);
    own.editorFill = RadioEditorFill();
    own.setPanel = "pSostavNabor";
    own.setPanelFields = {QStringLiteral("edKolNabor"), QStringLiteral("mmSostavNabor")};
    own.rateLimitLine = QStringLiteral("Следующую карточку получится создать через ");
    own.pagesToTotalThousands = true;
    // The search button and a listed card's double click read into an emptied editor and package grid.
    d.cardSearchButton = "sbSearchGTIN";
    d.readClearsEditor = true;
}
