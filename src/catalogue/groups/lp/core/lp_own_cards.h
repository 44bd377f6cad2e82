#pragma once
#include "catalogue/core/card_descriptor.h"

// The clothing-and-linen form's own cards: the headings its list keeps, where a card's
// attributes go in the editor and in the card row, and the GTIN base line.
void AddLpOwnCards(nk::CardDescriptor &d);

// What the first-layer clothing form's own cards share with these.
namespace lp {

// Attribute ids of the catalogue's clothing cards.
enum LpAttr {
    kLpAttrKind = 12,
    kLpAttrSize = 35,
    kLpAttrColour = 36,
    kLpAttrConsumerAge = 557,
    kLpAttrName = 2478,
    kLpAttrComposition = 2483,
    kLpAttrImporter = 2482,
    kLpAttrProducer = 2503,
    kLpAttrBrand = 2504,
    kLpAttrCountry = 2630,
    kLpAttrHeading = 3959,
    kLpAttrSupplierCode = 13797,
    kLpAttrRegulation = 13836,
    kLpAttrArticle = 13914,
    kLpAttrTnved = 13933,
    kLpAttrTextile = 13967,
    kLpAttrGender = 14013,
    kLpAttrHeight = 14024,
    kLpAttrItemSize = 15435,
    kLpAttrRefusal = 23300,
    kLpAttrDeclaration = 23557,
    kLpAttrCertificate = 23561,
    kLpAttrRegistration = 23765,
    kLpAttrOwnKind = 23828,
};

// A card loaded by its GTIN: the code, composition, item size, brand, name, registration,
// producer, importer, supplier's code and colour first.
QList<nk::AttrField> ClothingFillHead();
// Then, last: the regulation, the declaration, the certificate, the refusal, the article and
// the country.
QList<nk::AttrField> ClothingFillTail();
// The card row's fixed columns: heading, name, brand, GTIN, kind, category, id and status.
nk::CardRowRules ClothingCardRowFrame();
// The card row's attributes from the code in 11 to the age in 28.
QList<nk::AttrColumn> ClothingRowTail();

} // namespace lp
