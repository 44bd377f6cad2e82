#pragma once
#include "codes/core/xlsx_writer.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class StringTable;
struct XlsxSheet;

// Prices of the outgoing УПД's goods rows: the price files the user loads (a workbook made
// from the template, or text lines "GTIN;price"), the template itself and the changes the
// price dialog makes to all rows of the goods grid. Rows are those of sgEDO (row 0 the
// titles); the numbers are written with the separator given, the system's in the window.
namespace upd {

// "0.00", "0,00" or "0" + separator + "00"; an empty price is not zero.
bool IsZeroPrice(const QString &price, QChar separator);
// A price typed or read from a file in its two-decimal form: "," and "." become the
// separator; a text that is no number gives "0" + separator + "00".
QString PriceText(const QString &text, QChar separator);
// The price lowered by percent (1..99): a price above 0 becomes price - price * percent / 100
// with two decimals; 0, a negative price and a text that is no number stay as they are.
QString LoweredPrice(const QString &price, int percent, QChar separator);

// The single price into every row, or only into the rows whose price is zero.
void SetPriceOfRows(StringTable &rows, const QString &price, bool onlyZero, QChar separator);
// Every price lowered by percent; 0 changes nothing.
void LowerPrices(StringTable &rows, int percent, QChar separator);
// The rate text and the VAT-included flag ("1" / "0") into every row.
void SetRateOfRows(StringTable &rows, const QString &rate, bool vatIncluded);

// A text price file as lines, read as cp1251 text. nullopt when it can't be read, is no
// text (a NUL byte: a workbook or another binary file chosen as text) or is too large to
// be a price list.
std::optional<QStringList> ReadPriceFileLines(const QString &fileName);
// The key a row's GTIN is looked for with in the text lines: without a leading "0".
QString PriceLineKey(const QString &gtin);
// The price of a GTIN in the text lines: the text after the first ";" of the first line
// that contains the key and has a non-empty (trimmed) text there; nullopt when none has.
std::optional<QString> FindLinePrice(const QStringList &lines, const QString &gtin);

// One data row of a price workbook (columns A to F of the template).
struct PriceWorkbookRow {
    QString price;       // A
    QString gtin;        // B
    QString name;        // C
    QString productCode; // D
    QString article;     // E
    QString ozonId;      // F
};
// The rows of the first sheet after the title row whose cell B is not empty.
std::vector<PriceWorkbookRow> PriceWorkbookRows(const XlsxSheet &sheet);

// The row's price put into its two-decimal form, an empty quantity made "1", and
// price x quantity into the cost and the amount (both "0" + separator + "00" with the
// price when either is no number). The row is then to be recomputed.
void PriceRow(StringTable &rows, int row, const QString &price, QChar separator);
// The prices of the text lines into the rows; the rows changed, in order.
std::vector<int> ApplyLinePrices(StringTable &rows, const QStringList &lines, QChar separator);
// The workbook rows into the first goods row of the same GTIN (exactly): price, name,
// product code, article and OZON id, each when its cell is not empty. The rows changed, in
// order of the workbook; a GTIN of no goods row is passed over.
std::vector<int> ApplyWorkbookRows(StringTable &rows, const std::vector<PriceWorkbookRow> &data, QChar separator);

// The OZON ids and product codes of the goods rows, to be kept per GTIN.
struct OzonIds {
    QString gtin; // trimmed
    QString ozonId;
    QString productCode;
};
// Rows with a GTIN and an OZON id or a product code (each trimmed, empty when missing).
std::vector<OzonIds> OzonIdsOfRows(const StringTable &rows);
// The OZON ids of the participant beside the program: "!OZON!_" + the trimmed INN + ".ini".
QString OzonIdIniFile(const QString &participantInn);
// OzonId and OzonArt of every row, each when not empty, into the settings file (section =
// the GTIN).
void WriteOzonIds(const std::vector<OzonIds> &ids, const QString &iniFile);

// The price template: its layout ("Цены на товары", titles, widths from the grid's
// columns; a hidden column counts 0) and its cells.
WorkbookLayout PriceTemplateLayout(const QString &gtinTitle, const std::vector<int> &gridWidths);
// The template's cell (col 0..5) of goods row `row` (1..).
QString PriceTemplateCellText(const StringTable &rows, int col, int row);
// The text template: the GTIN of every goods row followed by ";", CR LF lines, cp1251.
QByteArray PriceTextTemplate(const StringTable &rows);

} // namespace upd
