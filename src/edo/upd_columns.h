#pragma once

// The columns of the outgoing УПД's goods grid (sgEDO); rows from 1 are goods lines.
namespace upd {

enum Column : int {
    kNo = 0,       // line number
    kGtin = 1,     // GTIN, or the code of a whole package
    kName = 2,     // goods name
    kQuantity = 3, // quantity, system decimal separator
    kUnit = 4,     // OKEI code, "шт" or "кг"
    kPrice = 5,    // price without VAT
    kCost = 6,     // cost without VAT
    kRate = 7,     // VAT rate text
    kVat = 8,      // VAT amount
    kAmount = 9,   // amount with VAT
    kCodes = 10,   // number of marking codes of the line
    kOzonId = 11,  // the marketplace's product id
    kProductCode = 12,
    kArticle = 13,
    kVatIncluded = 14, // hidden: "1" when the line's amounts include VAT
    kColumnCount = 15
};

} // namespace upd
