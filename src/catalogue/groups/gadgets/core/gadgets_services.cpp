// The laptops-and-smartphones group: own cards, one card read into the editor and the tree.
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/core/gadgets_parts.h"

namespace {

using namespace nk;

// A card's attributes into the editor, each where the form shows it.
QList<AttrField> GadgetsEditorFill()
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
        {13914, "edArtikul", F::ArticleKind, "cbArtikul"},
        {12, "ACcbVid", F::Kind},
        {23819, "edFNN"},
        {2463, "edRRPP"},
        {23811, "cbAutoRD", F::Ticked},
        {2630, "ACcbCountry", F::Country},
        {23557, "edDS", F::NumberAndDate, "tDS"},
        {23561, "edSS", F::NumberAndDate, "tSS"},
        {23300, "edOtkP", F::Refusal, "cbNoSert"},
        {36, "accbColor"},
        {14548, "edDisplay"},
        {21942, "edCpuProduser"},
        {21573, "edCpuModel"},
        {21579, "edOZU", F::ValueAndType, "cbOZU"},
        {21639, "edPZU", F::ValueAndType, "cbPzu"},
    };
}

} // namespace

void AddGadgetsServices(nk::CardDescriptor &d)
{
    OwnCardRules &own = d.ownCards;
    own.listHeadings = {QStringLiteral("8471"), QStringLiteral("8517")};
    own.editorFill = GadgetsEditorFill();
    own.setPanel = "pSostavNabor";
    own.setPanelFields = {QStringLiteral("edKolNabor"), QStringLiteral("mmSostavNabor")};
    own.rateLimitLine = QStringLiteral("Следующую карточку получится создать через ");
    own.pagesToTotalThousands = true;
    // A double click on a listed card, and the search by an EAN-13 (no other length), read it into
    // the emptied editor.
    d.readClearsEditor = true;
    d.cardSearchButton = "sbSearchGTIN";
    d.cardSearchLengths = {13};
    d.cardSearchRefusal = "Введите EAN-13 для заполнения реквизитов";
    d.services.tnvedTree = gadgets::TnvedTree;
}
