#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The data of the card table's group tools a descriptor holds: where the own cards' GTINs go by
// name, and how an order table is reworked into technical cards. Columns are the table's, -1 none.
namespace nk {

// Which listed cards a table's rows take, and where.
struct GtinByNameRules {
    QStringList prefixes{};                     // cards whose TN VED begins with one of these; empty: every card
    int name = -1;                              // the row's name compared with the card's (its quotes as "&quot;")
    bool trimmedName = true;                    // the row's name trimmed first
    int gtin = -1;                              // "0" + the card's GTIN written here
    int goodId = -1;                            // the card's catalogue id written here
    QString gtinTitle = QStringLiteral("GTIN"); // empty: the column keeps its title
    QString goodIdTitle = QStringLiteral("good_ID");

    // --- Further titles, and the order sheet's button ---
    QList<QPair<int, QString>> titles{}; // other columns a run titles so
    bool hidesOrderSheet = false;        // a run hides the order sheet's button (its work is done)
};

// An order table's columns and what the rework does with them.
struct OrderReworkRules {
    int quantity = 0, name = 1, brand = 2, unit = 3, volume = 4, package = 5, material = 6, type = 7;
    int standard = -1;              // an empty regulation gets the text of `standardField`; -1: left as it is
    const char *standardField = ""; // the form's regulation list
    int country = 10;
    int kind = 12;
    int oldName = -1; // the name as the order wrote it is kept here, and the new one starts after its first comma
    int columns = 0;  // the table given this many columns first; 0: as it is
    QString noBrand = QStringLiteral("Без товарного знака");
    QList<QPair<QString, QString>> countryAliases; // a country as written, read as the list's name
    const char *brandFlag = "";                    // the box that puts the brand into the names; "": always
    const char *volumeFlag = "";                   // the box that puts the volume into the names; "": always
};

} // namespace nk
