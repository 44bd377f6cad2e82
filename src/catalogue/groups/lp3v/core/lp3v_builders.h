#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/group_services.h"

#include <QStringList>

// The first-layer clothing form's pieces that a close group (protective clothing) builds on,
// with its own lists and additions.
namespace lp3v {

// The lists the editor's clothing fields offer.
struct ClothingFieldLists {
    QStringList headings;
    QStringList genders;
    QStringList regulations;
    int regulationInitial = 0; // the index of the regulation shown first
    QStringList heights;
    QStringList consumerAges;
};

// The editor's fields: the kind and GTIN strip, the listed, typed and optional attributes.
QList<nk::EditorField> ClothingFields(const QStringList &cardKinds, const ClothingFieldLists &lists);
// The index in ClothingFields() right after the GTIN strip's buttons.
inline constexpr int kAfterGtinButtons = 6;
// The prepared card's 31 columns.
QList<nk::CardColumn> ClothingColumns();
// The editor's check and questions.
nk::CardEditorRules ClothingEditorRules();
// The table's check before its feed.
void AddClothingTableCheck(nk::CardDescriptor &d);
// The form's members both groups share, from the product group to the table check: the caller
// names its caption, tags and fields, then its own differences.
void FillClothingForm(nk::CardDescriptor &d);

// The own cards: a card loaded by its GTIN into the editor, its card row and its GTIN base line.
QList<nk::AttrField> ClothingEditorFill();
nk::CardRowRules ClothingCardRow();
nk::GtinBaseRecipe ClothingGtinBase();

// The clothing name: the first word of the kind chooses the gender's ending, "ё" among the
// neuter endings.
nk::NameRule ClothingNameRule();

// The table feed's gender, size and composition, in this order.
QList<nk::FeedAttrRule> ClothingTableWearAttrs();
// The table feed's consumer age and regulation, the last attributes.
QList<nk::FeedAttrRule> ClothingTableTailAttrs();
// The editor feed's attributes, by control name, each for the group to put in its order.
struct ClothingEditorAttrs {
    nk::FeedAttrRule kind;
    nk::FeedAttrRule ownKind; // only for a kind "НЕТ В СПРАВОЧНИКЕ"
    nk::FeedAttrRule article;
    nk::FeedAttrRule colour;
    nk::FeedAttrRule gender;
    nk::FeedAttrRule size;
    nk::FeedAttrRule composition;
    nk::FeedAttrRule country;
    QList<nk::FeedAttrRule> tail; // the consumer age and the regulation, the last attributes
};
ClothingEditorAttrs ClothingEditorAttrRules();
// One card or a table sent as a unit or technical card, the name as typed.
nk::FeedSending ClothingSending();

// The records of the group's cards: their fields, kind and status, of the clothing product
// group; the caller names the groups and codes it keeps.
nk::GtinRecordRules ClothingRecordRules();
// The main window's code table titles and the order grid's.
void SetClothingServiceTitles(nk::GroupServices &s);

// A settings key whose default and standard value are `value`.
nk::CardSettingKey ClothingSettingKey(const char *key, const char *control, nk::SettingType type, const QString &value);
// A name-composition box, in the order the name group shows them.
nk::CardSettingKey ClothingNameFlag(const char *key, const char *control, const QString &label, bool ticked);
// The settings tab: `dates`, the request keys, `ownFlags`, the name boxes and the card kind
// flag; the name group's caption and the guidance memo.
void AddClothingSettings(nk::CardDescriptor &d, const QList<nk::CardSettingKey> &dates,
                         const QList<nk::CardSettingKey> &ownFlags);

} // namespace lp3v
