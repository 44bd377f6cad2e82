#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// What a scanner reports for the symbols of an image: the symbology identifier
// ("]d2", "]d1", "]E0" ...) followed by the data, GS kept as the byte 0x1D.
// Only the formats asked for are looked for; the image gets a white border, so
// symbols drawn edge to edge are found too.
enum class SymbolFormat { DataMatrix, Ean13, Code39, Code128 };
QList<QByteArray> ReadSymbols(const QImage &image, SymbolFormat format);
// The one symbol of that format; empty when there is none or several.
QByteArray ReadSymbol(const QImage &image, SymbolFormat format);
// The one symbol of that format as a GS1 scanner shows GS1 data: the application
// identifiers in brackets, "(00)046..." (00 and 01 of fixed length, any other up to a GS);
// empty when there is none, several, or its data is not GS1 (no FNC1 first).
QByteArray ReadGs1Symbol(const QImage &image, SymbolFormat format);
