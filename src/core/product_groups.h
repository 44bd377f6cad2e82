#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// One caption of the main window's group selector and how the document pages
// are laid out for it.
struct GroupProfile {
    QString caption;        // text of cbGrupp
    QString code;           // ProductGroup
    QStringList eaeuCountries;  // non-empty: the EAEU shipment is offered with these countries
    bool hideEaesBoxAgain = false;  // the box goes, its panel stays
    bool osuShown = false;          // pOsuShip and cbOSU
    // Utilisation page: the tab and its panels; nullopt leaves what the common reset set.
    std::optional<bool> utilisationTab, fiasPanel, srokGodnPanel, adresVibPanel, fiasUtilPanel;
    bool srokGodnKorHidden = false;
    bool naborHidden = false, returnHidden = false, remarkHidden = false, writeoffHidden = false;
    QString introductionKinds;      // letters of the kinds added after "Производство РФ"
    bool permitPlus = false;        // "Свидетельство о гос. регистрации" in the permit lists
    QStringList extraReasons;       // appended to the common withdrawal reasons
    bool shortPackages = false;     // no "Набор (КИН)"
    bool shortRemarkReasons = false;
    bool expiryAsDate = false;      // cbVidSrok on "Дата"
    bool bioCorrection = false;     // no declaration panel, tall VSD panel, no permit box
    bool analogMenuHidden = false;
    bool numbersPanel = false;
    bool alcoholPanel = false;
};

// The sixteen captions of the selector, in its order.
const QList<GroupProfile> &GroupProfiles();
// The profile of a caption; nullptr for an unknown one.
const GroupProfile *GroupProfileByCaption(const QString &caption);

// Introduction kinds by their letter (K, F, T, I, O, V).
QString IntroductionKindName(QChar letter);

// Tables of the national-system groups, looked up by exact code.
QString ProductGroupIdOf(const QString &code);     // numeric id as text, empty when none
QString TovarGruppaOf(const QString &code);        // Russian name, "Не определена" when none
QString ProductGroupQueryOf(const QString &code);  // "?productGroupId=N" or "/all"

// The group caption at start.
inline const char16_t *kStartGroupCaption = u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ";
