#pragma once
#include <QString>
#include <QStringList>

// The fixed words of the outgoing УПД: units, the document's function and names, the
// lists of the kind, turnover and withdrawal combos and what each item writes.
namespace upd {

// The unit of a goods line: its OKEI code and the name 5.03 writes beside it.
struct OkeiUnit {
    QString code;
    QString name;
};
// The unit word of the goods grid (any case, whole word); "796" "шт" for any other word.
OkeiUnit OkeiUnitEdo(const QString &unitWord);
QString OkeiCodeEdo(const QString &unitWord);

// The document kinds of cbVidDoc: item 0 invoice and shipping document, item 1 shipping only.
const QStringList &DocumentKinds();
// "СЧФДОП" for item 0, "ДОП" for any other item.
QString UpdFunction(int kind);
// The document's name by its kind (5.03 НаимДокОпр, the shipping document's name).
QString UpdDocumentName(int kind);
// ПоФактХЖ, the same for every document.
QString ShipmentDocumentName();

// The turnover items of cbOborot in 5.01 and 5.03.
const QStringList &TurnoverTexts(bool v503);
// What an item writes (5.01 ОбстФормСЧФ, 5.03 СпОбстФДОП); empty for item 0 and items
// the list does not have.
QString TurnoverCode(bool v503, int item);

// The withdrawal reasons of cbReasonVib: item 0 a blank, then items 1 to 4.
const QStringList &WithdrawalReasons();

} // namespace upd
