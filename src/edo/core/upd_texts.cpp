/*
 * Translates choices made in the window into the fixed words and codes of the document. Combo
 * items are known by their index alone, so the order of each list is part of its meaning: the
 * functions that turn an item into a code or name rely on the same positions. The lists are built
 * on first use and returned by reference, so callers share one copy that lives until the program
 * ends.
 */
#include "edo/core/upd_texts.h"

#include <array>

namespace upd {

namespace {

struct UnitRow {
    // Has to be in upper case, because OkeiUnitEdo compares it with the upper-cased unit.
    const char *word;
    const char *code;
    const char *name;
};
const std::array<UnitRow, 7> kUnits = {{
    {"Л", "112", "Литр"},
    {"Г", "163", "Грамм"},
    {"КГ", "166", "Килограмм"},
    {"НАБОР", "704", "Набор"},
    {"БУТ", "868", "Бутылка"},
    {"УПАК", "778", "Упаковка"},
    {"КОР", "8751", "Коробка"},
}};

const char *const kShipmentName = "Документ об отгрузке товаров (выполнении работ), передаче имущественных прав "
                                  "(документ об оказании услуг)";

} // namespace

OkeiUnit OkeiUnitEdo(const QString &unitWord)
{
    // Only the case is evened out: "кг" finds 166, but "КГ" with a blank after it falls through to
    // 796.
    const QString word = unitWord.toUpper();
    for (const UnitRow &row : kUnits) {
        if (word == QString::fromUtf8(row.word))
            return {QString::fromUtf8(row.code), QString::fromUtf8(row.name)};
    }
    return {QStringLiteral("796"), QStringLiteral("шт")};
}

QString OkeiCodeEdo(const QString &unitWord)
{
    return OkeiUnitEdo(unitWord).code;
}

const QStringList &DocumentKinds()
{
    static const QStringList kinds = {QStringLiteral("Счет-фактура и первичный документ"),
                                      QStringLiteral("Первичный документ")};
    return kinds;
}

QString UpdFunction(int kind)
{
    return kind == 0 ? QStringLiteral("СЧФДОП") : QStringLiteral("ДОП");
}

QString UpdDocumentName(int kind)
{
    // The shipping name follows "и", so its first letter is lowered: "Счет-фактура и документ об
    // отгрузке...".
    if (kind == 0)
        return QStringLiteral("Счет-фактура и ") + ShipmentDocumentName().left(1).toLower()
               + ShipmentDocumentName().mid(1);
    return ShipmentDocumentName();
}

QString ShipmentDocumentName()
{
    return QString::fromUtf8(kShipmentName);
}

const QStringList &TurnoverTexts(bool v503)
{
    static const QStringList v501 = {
        QStringLiteral("Продажа"),
        QStringLiteral("Передача агенту"),
        QStringLiteral("Возврат от агента"),
        QStringLiteral("Закупка через агента"),
        QStringLiteral("Возврат закупки через агента"),
        QStringLiteral("Возврат от Покупателя Продавцу"),
        QStringLiteral("Расчет по чеку ККТ"),
    };
    static const QStringList v503list = {
        QString(),
        QStringLiteral("Передача агенту"),
        QStringLiteral("Возврат от агента"),
        QStringLiteral("Возврат от покупателя Продавцу"),
        QStringLiteral("Передача на хранение"),
        QStringLiteral("Возврат с хранения"),
    };
    return v503 ? v503list : v501;
}

QString TurnoverCode(bool v503, int item)
{
    // Runs parallel to TurnoverTexts, so an item added or moved there must be added or moved here
    // too. Item 3 gives "6" in 5.01 and "00009" in 5.03; an index of -1, a combo without a
    // selection, gives an empty code.
    static const QStringList v501 = {QString(), "4", "5", "6", "7", "8", "10"};
    static const QStringList v503codes = {QString(), "00005", "00006", "00009", "00030", "00031"};
    const QStringList &codes = v503 ? v503codes : v501;
    return item > 0 && item < codes.size() ? codes.at(item) : QString();
}

const QStringList &WithdrawalReasons()
{
    static const QStringList reasons = {
        QStringLiteral(" "),
        QStringLiteral("1 - Использование для собственных нужд"),
        QStringLiteral("2 - Безвозмездная передача"),
        QStringLiteral("3 - Использование для производственных целей"),
        QStringLiteral("4 - Продажа по государственному контракту"),
    };
    return reasons;
}

} // namespace upd
