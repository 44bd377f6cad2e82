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
    // Hidden, kept by the VAT recomputation of a line whose amounts include VAT: the price
    // with VAT the line was given, and the price without VAT worked out from it. While the
    // price column still holds the latter, the next recomputation starts from the former, so
    // recomputing (another rate, another quantity) never shrinks the amounts. Whoever writes
    // a new price may empty both; a price that differs from kPriceFromVat is taken as new anyway.
    kPriceWithVat = 15,
    kPriceFromVat = 16,
    kColumnCount = 17
};

} // namespace upd
