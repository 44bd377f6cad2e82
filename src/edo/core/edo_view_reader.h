#pragma once
#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/string_table.h"

#include <optional>

// The УПД as the document viewer shows it: read as text, not parsed as XML. Attribute and
// tag names are found as text and what follows them is taken, so every version of the
// format reads with one set of names; a value is never rejected.
namespace edo {

// The viewer's goods columns.
enum EdoViewColumn : int {
    kViewNo = 0,
    kViewName,
    kViewOkei,
    kViewUnit, // never filled: the column stays hidden
    kViewQuantity,
    kViewPrice,
    kViewCost,
    kViewRate,
    kViewVat,
    kViewAmount,
    kViewCodes,
    kViewProductCode,
    kViewArticle,
    kViewColumnCount
};
// The column's title ("№", "Наименование", ...).
QString EdoViewTitle(int column);

// A seller or buyer; a member is set only when the document gives its source.
struct EdoViewParty {
    std::optional<QString> name;
    std::optional<QString> innKpp;
    std::optional<QString> address;
};

struct EdoViewDocument {
    // ИдФайл.
    std::optional<QString> fileId;
    // The title kind by Функция ("  Счет-фактура № " / "  Товарная накладная № ").
    std::optional<QString> kind;
    // Number and " от " date, set when the document has its header.
    std::optional<QString> numberDate;
    // The currency line ("Валюта: российский рубль, 643", empty for another currency).
    std::optional<QString> currency;
    std::optional<EdoViewParty> seller;
    std::optional<EdoViewParty> buyer;
    // kViewColumnCount columns; row 0 is left for the titles, each goods line follows.
    StringTable goods;
    // One EDO code line per marking code: N;"code";;"name";"price";N.
    QStringList codes;

    EdoViewDocument();
};

// The text of a document's bytes: windows-1251 when its ИдФайл is written in that code
// page, else UTF-8; bytes that are not UTF-8 either are read as windows-1251.
QString DecodeEdoDocument(const QByteArray &bytes);

// Why a document's text does not read whole as XML, and where: the line and the position in
// it (both from 1) where reading stopped.
struct EdoViewFault {
    enum Kind { Empty, NotXml, Cut, Broken };
    Kind kind = Broken;
    qint64 line = 1;
    qint64 position = 1;
};
// Nothing when the text is one whole XML document. The viewer reads by names, not as XML, so
// a cut or foreign text would show as a broken goods line: it is checked first.
std::optional<EdoViewFault> FindEdoViewFault(QStringView text);
// The fault in the user's words: "текст документа обрывается (строка 3, позиция 7)".
QString EdoViewFaultText(const EdoViewFault &fault);
// "Не удалось прочитать документ ЭДО лайт «id»: " + the fault (without an id "Не удалось
// прочитать документ: "), and "Не удалось прочитать файл " + name + ": " + the fault.
QString EdoUnreadDocumentText(const QString &id, const EdoViewFault &fault);
QString EdoUnreadFileText(const QString &fileName, const EdoViewFault &fault);

// Reads the document; `separator` is the decimal separator its amounts are shown with.
EdoViewDocument ReadEdoView(QStringView text, QChar separator);

// An amount written with a point as "%9.2f" with `separator`; a text that is not a number
// counts as 0.
QString EdoViewAmount(QStringView text, QChar separator);
// The zero of the VAT column: "0" + separator + "00".
QString EdoViewZero(QChar separator);

// Whether a goods row's count of codes (column 10) says it has codes.
bool EdoViewRowHasCodes(const QString &count);

// The totals of the goods rows (row 1 on): the amounts with VAT and the codes; a cell that is
// not a number is left out.
struct EdoViewTotals {
    double amount = 0;
    qint64 codes = 0;
    bool anyCodes = false; // some row has codes
};
EdoViewTotals SumEdoView(const StringTable &goods, QChar separator);
// "Всего к оплате: " + amount + "      Кодов в документе: " + codes, numbers grouped in
// thousands as `locale` writes them.
QString EdoViewTotalsText(const EdoViewTotals &totals, const QLocale &locale);

} // namespace edo
