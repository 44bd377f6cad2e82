#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/string_table.h"
#include "core/text_helpers.h"

#include <optional>

// A УПД (format 5.01, 5.02 or 5.03) read as text: plain, case-sensitive searches for fixed
// markers, the first occurrence in the part looked at, values cut out by position. No tree is
// built and nothing is rejected, so the files of every version and marketplace read with one
// set of markers. Each goods line is read once, walking forward: the time grows with the size
// of the document only.
namespace upd {

// One party (seller or buyer). All four texts are emptied before the party is read.
struct UpdParty {
    QString inn;
    QString kpp;
    QString name;
    QString address;
    // ИННЮЛ shows the KPP, ИННФЛ hides it; neither leaves it as it was.
    std::optional<bool> kppVisible;
};

// The basis of transfer; each member only when the window's field is to change.
struct UpdBasis {
    std::optional<QString> number;
    // An invalid date: the current date and time.
    std::optional<QDate> date;
    std::optional<QString> name;
};

// The parts of a 5.03 file id (ИдФайл) and its signer; a part not cut leaves its field empty,
// except the receiver and sender ids, which are then left as they were.
struct UpdFileId {
    QString nameUpd; // the first two parts: ON_NSCHFDOPPR
    std::optional<QString> receiver;
    std::optional<QString> sender;
    QString date; // yyyymmdd
    QString uid;
    QString flags; // what follows the sixth "_"
    QString surname;
    QString name;
    QString patronymic;
};

struct UpdDocument {
    // ВерсФорм as written; none when the attribute is absent.
    std::optional<QString> version;
    // The format selector: "5.01" only for ВерсФорм "5.01"; 5.02 and unknown read as 5.03.
    bool format503 = true;
    // The document kind by Функция: 0 "Счет-фактура и первичный документ" for СЧФДОП, else 1
    // "Первичный документ"; the header then sets it again (none: no header).
    int kind = 0;
    std::optional<int> headerKind;
    // The turnover kind (cbOborot) and whether it can be chosen; none leaves the combo as
    // the format's change left it.
    std::optional<int> turnoverIndex;
    std::optional<bool> turnoverEnabled;
    // ИдОтпр / ИдПол.
    std::optional<QString> senderId;
    std::optional<QString> receiverId;
    // The document's number and date (none: the field stays; an invalid date: current).
    std::optional<QString> number;
    std::optional<QDate> date;
    std::optional<UpdParty> seller;
    std::optional<UpdParty> buyer;
    UpdBasis basis;
    // Only for the 5.03 selection.
    std::optional<UpdFileId> fileId;
    // The goods grid's rows (columns of upd_columns.h): row 0 is the title row, the goods
    // lines follow.
    StringTable goods;
    // One line per code, in document order, as the code list of the window holds them.
    QStringList codes;

    UpdDocument();
    // The kind the window ends with.
    int FinalKind() const { return headerKind.value_or(kind); }
};

// `separator` is the decimal separator the grid's numbers are written with.
UpdDocument ReadUpd(const QString &text, QChar separator = SystemDecimalSeparator());

// Reads one goods line (the text of a СведТов element) into `goods` and `codes`: a new row
// when it has НомСтр, otherwise the last row gets the values.
void ReadUpdGoodsLine(QStringView line, StringTable &goods, QStringList &codes, QChar separator);

// The one-line address of the parts of a Russian address (region name, index, city, street,
// house, flat).
QString AdrRFText(QStringView text);

// --- Prices written back into a loaded document ---

// A goods row's values as the grid holds them (numbers with the system separator).
struct GoodsLinePrices {
    QString rate;   // column 7
    QString price;  // column 5
    QString cost;   // column 6
    QString vat;    // column 8
    QString amount; // column 9
};

// The totals as the window shows them.
struct TotalsPrices {
    QString cost;   // edSummNoNds
    QString vat;    // edSummNDS
    QString amount; // edSummAll
    // Every row without VAT: the total VAT is written as "без НДС".
    bool withoutVat = false;
};

// НомСтр of a goods line as a number; 0 when absent or not a number.
int GoodsLineNumber(QStringView line);

// The line's rate, price, cost, VAT and amount with VAT replaced in place by `row`; the rest of
// the text stays byte for byte. An empty grid value leaves its value. The VAT follows the rate:
// "без НДС" is written <БезНДС>без НДС</БезНДС>, any other rate the nested amount.
QString RewriteGoodsLinePrices(QStringView line, const GoodsLinePrices &row, QChar separator);
// `totals` is the text from <ВсегоОп on: the cost, VAT and amount totals replaced in place.
QString RewriteTotalsPrices(QStringView totals, const TotalsPrices &sums, QChar separator);

struct UpdRewrite {
    QString text;
    // The first goods row whose rate format 5.01 cannot carry (5%, 7%, 22%): the text is
    // then returned unchanged. 0 when every rate fits.
    int rowOutsideFormat = 0;
};

// The whole document: every goods line by the grid row of its НомСтр (a line whose number is
// 0 or outside the grid stays), then the totals.
UpdRewrite RewriteUpdPrices(const QString &text, const StringTable &grid, const TotalsPrices &sums,
                            QChar separator = SystemDecimalSeparator());

} // namespace upd
