#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// What a category of the medical-device group does to the editor: the panels it shows, the
// size list, the codes of the kind of goods and the hidden marks the card's columns and check
// follow (which cells a card added writes, which fields its check asks for).
namespace wheelchairs {

// The category the certificate column of a row stays empty for.
QString ProsthesisPartsCategory();

// The hidden marks, by control name: each ticked while the category is one of its own.
inline constexpr char kMarkNine[] = "ckKatNine";         // the nine categories with quantity and composition
inline constexpr char kMarkSize[] = "ckKatSize";         // a size written and required
inline constexpr char kMarkSingleUse[] = "ckKatOdnoras"; // "Одноразовый" written (tubes, masks)
inline constexpr char kMarkTubes[] = "ckKatProbirka";    // sterile and volume written (tubes)
inline constexpr char kMarkTru[] = "ckKatTru";           // the code of the kind of goods written
inline constexpr char kMarkProsthesis[] = "ckKatProtez"; // the certificate column left empty
inline constexpr char kMarkQuantity[] = "ckKatKol";      // the quantity panel shown: the quantity required
QStringList CategoryMarks();

struct CategoryLayout {
    QStringList shown;  // panels and boxes shown, after the start state
    QStringList hidden; // and hidden
    QString sizeKey; // "ПЕРЧАТКИ", "ПЕРЧАТКИ_Х", "МАСКИ" or none (the size field left as it was)
    QStringList tru; // the codes of the kind of goods; the panel shows with them
    QHash<QString, bool> marks;
};

// The state every category starts from: these shown, those hidden.
QStringList StartShown();
QStringList StartHidden();
// What a category (compared exactly) sets up; an unknown name only the start state.
CategoryLayout LayoutOfCategory(const QString &category);
// The hidden marks of a category as the editor's values hold them ("1" ticked, "0" not).
QHash<QString, QString> CategoryMarkValues(const QString &category);

} // namespace wheelchairs
