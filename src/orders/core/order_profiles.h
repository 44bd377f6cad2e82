#pragma once
#include <QString>
#include <QStringList>

#include <array>

// What the new-order form offers for each product group: code kinds, release methods,
// the payment box, the short-code box, and where the order lines' columns 6 to 8 come
// from. One row per group code; the two later clothing captions of "lp" have rows of
// their own.

// Texts of the code kinds and release methods as the order station's lists show them.
namespace order_text {
inline const QString kUnit = QStringLiteral("Единица товара");
inline const QString kSet = QStringLiteral("Набор");
inline const QString kSetWithEnclosures = QStringLiteral("Набор с вложениями");
inline const QString kGroupPack = QStringLiteral("Групповая потреб. упаковка");
inline const QString kKit = QStringLiteral("Комплект");

inline const QString kProduction = QStringLiteral("Производство в РФ");
inline const QString kImport = QStringLiteral("Ввезен в РФ (Импорт)");
inline const QString kRemarking = QStringLiteral("Перемаркировка");
inline const QString kCommission = QStringLiteral("Принят на комиссию");
inline const QString kOutside = QStringLiteral("Вне производства, импорта");
inline const QString kLeftovers = QStringLiteral("Маркировка остатков");

// Captions of the main window under which "lp" orders differ.
inline const QString kFirstLayerCaption = QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");
inline const QString kProtectiveCaption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
} // namespace order_text

// How the payment box stands after the lists are filled.
enum class OrderPayment {
    Unchanged,
    ByApplication, // enabled, "Оплата по нанесению" chosen
    ByEmission,    // "Оплата по эмиссии" chosen, disabled
};

struct OrderProfile {
    QString group;   // ProductGroup
    QString caption; // empty: every caption of the group without a row of its own
    // False for a group without a row: its lists stay as the previous group left them.
    bool known = true;
    QStringList codeKinds;
    QStringList methods;
    int method = 0; // the method chosen first
    OrderPayment payment = OrderPayment::Unchanged;
    bool shortCode = false;  // offers "Укороченный КМ"
    bool kindsFixed = false; // the code-kind list stays on its first entry
    // A re-marking, leftover or outside method asks for the card owner's INN.
    bool ownerInn = true;
    // Every method but "Вне производства, импорта" turns payment to "Оплата по нанесению".
    bool paymentByMethod = true;
    // The only methods a technical card's GTIN (beginning "029") may be ordered with in
    // place of production or import; the first is chosen for the user.
    QStringList technicalMethods{order_text::kRemarking};
    // Creating the order, technical GTINs are told "Маркировка остатков" is their only method
    // (else "Перемаркировка").
    bool technicalAsLeftovers = false;
    // Not empty: the kinds offered for every method but "Вне производства, импорта", which
    // offers codeKinds only, fixed.
    QStringList kindsOutsideMethod;
    // Titles of the order grid's columns 6, 7, 8 (empty texts when the group has none).
    std::array<QString, 3> titles;
    // The GTIN-list columns that fill columns 6, 7, 8 of a line; -1: none.
    std::array<int, 3> listColumns{-1, -1, -1};
    // The same for the enclosed lines of a set, read from the hidden copy of the list.
    std::array<int, 3> enclosureColumns{-1, -1, -1};
};

// The row of a group code under the main window's caption; a row with known false when
// the group has none.
const OrderProfile &OrderProfileOf(const QString &group, const QString &caption);
// Every row, in the table's order.
const QList<OrderProfile> &OrderProfiles();
