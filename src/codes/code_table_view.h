#pragma once
#include <QString>

class StringGrid;

// The look of the main code table: the code grid sgKod and its title grid sgKodZ.

// The byte 0xE8 that starts the text of a code's symbol: not data, it asks the encoder for
// the FNC1 start of a GS1 DataMatrix. Kept as the character of that code (not the cp1251
// letter the byte would be), so no text of a code can be mistaken for it.
inline constexpr char16_t kFnc1Marker = 0xE8;

// The text of a code's DataMatrix symbol: the FNC1 marker, the code proper (column 1) and
// its GS and crypto tail (column 2), the tail left out when it is cut or the code has 13 or
// 14 characters (an EAN or GTIN without a tail).
QString CodeSymbolText(const QString &code, const QString &tail, bool cutTail);

// Fonts, sizes, row selection and cell painting of both grids (sgKodDrawCell and
// sgKodZDrawCell): painted per visible cell, so a table of a million rows scrolls as fast
// as one of ten.
void SetUpCodeGrids(StringGrid *sgKod, StringGrid *sgKodZ);
