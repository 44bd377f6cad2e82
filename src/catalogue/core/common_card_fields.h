// Editor fields that several card groups share word for word: the card frame and its GTIN
// strip, the attribute boxes, the country, the permit documents and the hidden good id.
#pragma once

#include "catalogue/core/card_descriptor.h"

namespace nk {

// The country an editor that presets one starts with.
QString RussiaCountryItem();

// The frame "gbGtin" around the whole card.
EditorField CardFrameBox();
// The panel "pGtin" holding the card kind and the GTIN.
EditorField GtinPanel(const char *group);
// The card kind list "cbTovarGtin", its first kind chosen.
EditorField CardKindField(const QString &label, const QStringList &kinds);
// The GTIN box "acGtinBox": 13 digits.
EditorField GtinCodeField(const QString &label, bool beside, bool pasteAllowed);
// The button "sbGenerateGTIN" with its tool tip.
EditorField GenerateGtinButton(const QString &label);
// The button "sbMyGtin" beside it.
EditorField FillAvailableGtinButton();
// The frame "gbTovar" ("Карточка товара") opening the editor with its GTIN strip: the card
// kind, the GTIN box and the two GTIN buttons, without tool tips.
QList<EditorField> ProductCardFrame(const QStringList &kinds);
// The box "gbSpisok" of the attributes chosen from lists.
EditorField ListedAttributesBox(const char *group);
// The box of the attributes the user types.
EditorField TypedAttributesBox(const char *control, const char *group);
// The box of the attributes that may stay empty.
EditorField OptionalAttributesBox(const char *control, const char *group);
// The check "ckbMy": the user writes the name.
EditorField OwnNameCheck(const char *group);
// The product name "mmNK" the name rule builds, typed only while "ckbMy" is ticked; `maxLength` 0:
// any length.
EditorField BuiltNameMemo(const char *group, const QString &label = QString(), int maxLength = 0);
// The brand "ACcbBrand" ("Брэнд: ") over no list of its own, "Без товарного знака" at first, in
// the name.
EditorField UnlistedBrandField(const char *group);

struct CountryFieldLook {
    QString label;
    const char *group = "";
    QString initial;
    bool rebuildsName = false;
    FieldTab tab = FieldTab::Editor;
};
// The country combo "ACcbCountry" over the OKSM list, upper case.
EditorField CountryField(const CountryFieldLook &look);

// The declaration and the certificate of conformity, each with its date (today at first).
// On the optional tab the dates carry their tool tips.
QList<EditorField> PermitDocumentFields(const char *group, FieldTab tab);

// The button "cbContry" beside the country: the country into every row of the table.
EditorField FillCountryButton(const QString &label, const char *group);
// The check "cbNoSert" on the optional tab: no permit document is required.
EditorField NoPermitsCheck(const char *group);
// The state registration certificate "edSGR"; on the optional tab with its tool tip.
EditorField RegistrationField(const char *group, FieldTab tab);

// The refusal letter "edOtkP" on the optional tab, shown while "cbNoSert" is ticked, with an
// example for its tool tip.
EditorField RefusalLetterField(const char *group);

// The hidden, read-only good id "edGoodId".
EditorField GoodIdField();

// The three kinds in the frame "gbGtin": a product card, a set card (the set editor, hiding
// `hiddenForSet`) and a technical card without a GTIN; the set grid's GTIN, count and name.
CardKindRules ProductSetTechnicalKinds(const QStringList &hiddenForSet);
// A form with the marketplace kinds: a product card, a set card, then an industrial-marking card
// and set in place of the technical card, neither with a GTIN (the set laid out as the set card).
// A card read from the catalogue takes KitTechSimSet.
CardKindRules ProductSetMarketplaceKinds(const QStringList &hiddenForSet);
// The questions before a GTIN is generated: for a product, for a set, none for a technical card.
QStringList ProductAndSetGtinQuestions();

// The check's first steps: the name "mmNK" and the brand "ACcbBrand" must not be blank.
QList<CheckStep> NameAndBrandChecks();
// The questions before a GTIN is generated, for a product and for a set, that name creating
// or editing.
QStringList EditProductAndSetGtinQuestions();
// The refusal letter "edOtkP" labelled over "edSGR", standing for the five permit fields.
void SetPermitRefusal(CardEditorRules &rules);

// The table's permit columns: the registration, the declaration and the certificate with their
// dates, each written while "cbNoSert" is clear and its document holds text.
QList<CardColumn> PermitDocumentColumns();
// The column "Резерв": never written, so never shown with its title.
CardColumn ReservedColumn();
// The column "Id в каталоге" of the hidden good id, kept when a row is added or corrected.
CardColumn CatalogueIdColumn();

// The box "Идентификация участников оборота товаров" on the optional tab, in `group`, with the
// importer "edImporter", the producer "edProduser" and the supplier's code "edKodProd" in it.
QList<EditorField> ParticipantFields(const char *box, const char *group);
// The article kind "cbArtikul" ("Модель", "Артикул", "Модель / Артикул"; "Артикул" at first) and,
// beside it, the article "edArtikul" of at most 50 characters, both in `group` and in the name.
QList<EditorField> ArticleFields(const char *group);

} // namespace nk
