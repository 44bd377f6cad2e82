/*
 * Builds editor fields, table columns, card kind rules and checks as plain values that card groups
 * assemble into their own forms. The parts refer to each other by control name: a field's group, a
 * tick condition, a column's source and the refusal rules repeat strings such as "pGtin",
 * "cbNoSert" or "edSGR" that another function here gives to its field. Renaming a control
 * therefore means changing each string that names it. The order of a returned list matters too,
 * since a field marked `beside` does not say which field it stands next to. The builders keep
 * nothing between calls, so a caller may alter what it gets.
 */
#include "catalogue/core/common_card_fields.h"

#include "core/oksm_countries.h"

namespace nk {

QString RussiaCountryItem()
{
    // The numeric code, the name and the two letter codes in one string, in upper case like the
    // text CountryField holds.
    return QStringLiteral("643: РОССИЯ (RU|RUS)");
}

EditorField CardFrameBox()
{
    EditorField f;
    f.control = "gbGtin";
    f.kind = FieldKind::GroupBox;
    f.label = QStringLiteral("Карточка товара");
    return f;
}

EditorField GtinPanel(const char *group)
{
    EditorField f;
    f.control = "pGtin";
    f.kind = FieldKind::Panel;
    f.role = FieldRole::GtinGroup;
    f.group = group;
    return f;
}

EditorField CardKindField(const QString &label, const QStringList &kinds)
{
    EditorField f;
    f.control = "cbTovarGtin";
    f.kind = FieldKind::List;
    f.label = label;
    f.list = kinds;
    // value(0) gives an empty string for an empty list, so a form without kinds starts with no
    // choice instead of reading out of range.
    f.initial = kinds.value(0);
    f.role = FieldRole::CardKind;
    // The group is fixed, so the editor also needs GtinPanel, which creates "pGtin"; the GTIN box
    // and both GTIN buttons depend on it in the same way.
    f.group = "pGtin";
    return f;
}

EditorField GtinCodeField(const QString &label, bool beside, bool pasteAllowed)
{
    EditorField f;
    f.control = "acGtinBox";
    f.kind = FieldKind::Combo;
    f.label = label;
    // An upper bound only: a code of fewer than 13 digits still fits the box, so its length has to
    // be checked elsewhere.
    f.maxLength = 13;
    f.keyFilter = QStringLiteral("0123456789");
    f.role = FieldRole::Gtin;
    f.group = "pGtin";
    f.beside = beside;
    f.pasteAllowed = pasteAllowed;
    return f;
}

EditorField GenerateGtinButton(const QString &label)
{
    EditorField f;
    f.control = "sbGenerateGTIN";
    f.kind = FieldKind::Button;
    f.label = label;
    f.group = "pGtin";
    f.hint = QStringLiteral("Сгенерировать новый код товара (GTIN)");
    return f;
}

EditorField FillAvailableGtinButton()
{
    EditorField f;
    f.control = "sbMyGtin";
    f.kind = FieldKind::Button;
    f.label = QStringLiteral("Заполнить доступными ");
    f.group = "pGtin";
    f.beside = true;
    return f;
}

QList<EditorField> ProductCardFrame(const QStringList &kinds)
{
    // The frame and the buttons are built here instead of through CardFrameBox, GenerateGtinButton
    // and FillAvailableGtinButton, because the frame's control and the captions differ. The button
    // controls are the same, so adding those shared buttons to this frame would repeat their
    // names.
    EditorField frame;
    frame.control = "gbTovar";
    frame.kind = FieldKind::GroupBox;
    frame.label = QStringLiteral("Карточка товара");
    EditorField generate;
    generate.control = "sbGenerateGTIN";
    generate.kind = FieldKind::Button;
    generate.label = QStringLiteral("Сгенерировать новый код товара      (ГТИН)");
    generate.group = "pGtin";
    EditorField available;
    available.control = "sbMyGtin";
    available.kind = FieldKind::Button;
    available.label = QStringLiteral("Заполнить доступными");
    available.group = "pGtin";
    available.beside = true;
    // Containers come before their contents: the frame, the panel in it, then the fields in the
    // panel. `available` has to follow `generate` directly, as that is the button it stands
    // beside.
    return {frame,
            GtinPanel("gbTovar"),
            CardKindField(QStringLiteral("Товар:"), kinds),
            GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/false, /*pasteAllowed=*/false),
            generate,
            available};
}

EditorField ListedAttributesBox(const char *group)
{
    EditorField f;
    f.control = "gbSpisok";
    f.kind = FieldKind::GroupBox;
    f.label = QStringLiteral("Реквизиты, которые нужно выбрать из списка");
    f.group = group;
    return f;
}

// The caller picks the control name, and the fields meant for this box must give the same name as
// their group.
EditorField TypedAttributesBox(const char *control, const char *group)
{
    EditorField f;
    f.control = control;
    f.kind = FieldKind::GroupBox;
    f.label = QStringLiteral("Реквизиты, которые нужно заполнить самостоятельно");
    f.group = group;
    return f;
}

EditorField OptionalAttributesBox(const char *control, const char *group)
{
    EditorField f;
    f.control = control;
    f.kind = FieldKind::GroupBox;
    f.label = QStringLiteral("Реквизиты, заполнение которых не обязательно");
    f.group = group;
    return f;
}

EditorField OwnNameCheck(const char *group)
{
    EditorField f;
    f.control = "ckbMy";
    f.kind = FieldKind::Check;
    f.label = QStringLiteral("Самостоятельное указание наименования");
    f.role = FieldRole::OwnName;
    f.group = group;
    return f;
}

EditorField BuiltNameMemo(const char *group, const QString &label, int maxLength)
{
    EditorField f;
    f.control = "mmNK";
    f.kind = FieldKind::Memo;
    f.label = label;
    f.maxLength = maxLength;
    f.role = FieldRole::Name;
    f.group = group;
    // This is the control of OwnNameCheck; without that check in the editor there is no box to
    // tick for typing a name.
    f.typedWhileTicked = "ckbMy";
    return f;
}

EditorField CountryField(const CountryFieldLook &look)
{
    EditorField f;
    f.control = "ACcbCountry";
    f.kind = FieldKind::Combo;
    f.label = look.label;
    f.list = OksmCountryItems();
    f.initial = look.initial;
    f.upperCase = true;
    f.role = FieldRole::Country;
    f.rebuildsName = look.rebuildsName;
    f.tab = look.tab;
    f.group = look.group;
    return f;
}

QList<EditorField> PermitDocumentFields(const char *group, FieldTab tab)
{
    // Decides only whether the dates get tool tips; the fields and their order are the same on
    // either tab.
    const bool onOptionalTab = tab == FieldTab::Additional;
    const auto document = [&](const char *control, const QString &label) {
        EditorField f;
        f.control = control;
        f.label = label;
        f.tab = tab;
        f.group = group;
        return f;
    };
    const auto date = [&](const char *control, FieldRole role, const QString &hint) {
        EditorField f;
        f.control = control;
        f.kind = FieldKind::Date;
        // The word itself, not a date worked out here, so the field does not depend on the day it
        // was built.
        f.initial = QStringLiteral("today");
        f.role = role;
        f.tab = tab;
        f.group = group;
        if (onOptionalTab)
            f.hint = hint;
        f.beside = true;
        return f;
    };
    // Each date comes right after its document, which is what pairs tDS with edDS and tSS with
    // edSS.
    return {document("edDS", QStringLiteral("Декларация о соответствии: ")),
            date("tDS", FieldRole::PermitDate, QStringLiteral("Дата декларации о соответствии")),
            document("edSS", QStringLiteral("Сертификат соответствия : ")),
            date("tSS", FieldRole::CertificateDate, QStringLiteral("Дата сертификата соответствия"))};
}

// Belongs directly after CountryField in the field list, with the same group, since it stands
// beside the field before it.
EditorField FillCountryButton(const QString &label, const char *group)
{
    EditorField f;
    f.control = "cbContry";
    f.kind = FieldKind::Button;
    f.label = label;
    f.group = group;
    f.hint = QStringLiteral("Заполнить страну во всех строках таблицы");
    f.beside = true;
    return f;
}

EditorField NoPermitsCheck(const char *group)
{
    EditorField f;
    // Other builders hang on this tick: RefusalLetterField shows its field while it is set, and
    // PermitDocumentColumns writes its columns while it is clear.
    f.control = "cbNoSert";
    f.kind = FieldKind::Check;
    f.label = QStringLiteral("Требования подтверждения соответствия отсутствуют");
    f.role = FieldRole::NoPermits;
    f.tab = FieldTab::Additional;
    f.group = group;
    return f;
}

EditorField RegistrationField(const char *group, FieldTab tab)
{
    EditorField f;
    f.control = "edSGR";
    f.label = QStringLiteral("Свидетельство о ГР: ");
    f.tab = tab;
    f.group = group;
    if (tab == FieldTab::Additional)
        f.hint = QStringLiteral("Свидетельство о Государственной регистрации");
    return f;
}

// Carries the catalogue id through the editor unseen; CatalogueIdColumn names this control as its
// source.
EditorField GoodIdField()
{
    EditorField f;
    f.control = "edGoodId";
    f.role = FieldRole::GoodId;
    f.shown = ShowWhen::Hidden;
    f.readOnly = true;
    return f;
}

CardKindRules ProductSetTechnicalKinds(const QStringList &hiddenForSet)
{
    CardKindRules r;
    r.frame = "gbGtin";
    r.gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")};
    CardKindLayout product;
    product.caption = QStringLiteral("Карточка товара");
    CardKindLayout set;
    set.caption = QStringLiteral("Карточка набора");
    set.set = true;
    set.hidden = hiddenForSet;
    CardKindLayout technical;
    technical.caption = QStringLiteral("Техническая карточка");
    technical.gtin = false;
    // The order is relied on: ProductSetMarketplaceKinds takes the product at index 0 and the set
    // at index 1, and ProductAndSetGtinQuestions lists its texts in this same order.
    r.kinds = {product, set, technical};
    r.setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")};
    // Widths pair with the titles by position: 90 for the GTIN, 50 for the count, 307 for the
    // name.
    r.setWidths = {90, 50, 307};
    return r;
}

CardKindRules ProductSetMarketplaceKinds(const QStringList &hiddenForSet)
{
    CardKindRules r = ProductSetTechnicalKinds(hiddenForSet);
    CardKindLayout sim;
    sim.caption = QStringLiteral("Карточка индустриальной маркировки (ИМ)");
    sim.gtin = false;
    // A copy of the set kind, so it keeps `set` and the fields hidden for a set; only the caption
    // and the GTIN flag change.
    CardKindLayout simSet = r.kinds.value(1);
    simSet.caption = QStringLiteral("Карточка набора индустриальной маркировки (ИМ)");
    simSet.gtin = false;
    // The new list is built in full before it replaces the old one, so value(0) and value(1) still
    // read the product and the set. The technical kind at index 2 is dropped.
    r.kinds = {r.kinds.value(0), r.kinds.value(1), sim, simSet};
    r.readOrder = KindOrder::KitTechSimSet;
    return r;
}

QStringList ProductAndSetGtinQuestions()
{
    // One text per kind of ProductSetTechnicalKinds; the last stays empty because the technical
    // kind has no GTIN. The spaces indent the second line of the message.
    return {QStringLiteral("Для создания товара необходимо указать ГТИН\r\n") + QString(9, QLatin1Char(' '))
                + QStringLiteral("Сгенерировать новый ГТИН?"),
            QStringLiteral("Для создания набора необходимо указать ГТИН\r\n") + QString(8, QLatin1Char(' '))
                + QStringLiteral("Сгенерировать новый ГТИН?"),
            QString()};
}

QList<CheckStep> NameAndBrandChecks()
{
    auto cleaned = [](const char *field, const QString &message) {
        CheckStep step;
        step.step = CheckStepKind::Cleaned;
        step.field = field;
        step.message = message;
        return step;
    };
    // The name comes first, then the brand. The steps know only the control names, so the editor
    // must hold fields called "mmNK" and "ACcbBrand", such as those of BuiltNameMemo and
    // UnlistedBrandField.
    return {cleaned("mmNK", QStringLiteral("Необходимо указать название товара")),
            cleaned("ACcbBrand", QStringLiteral("Необходимо указать товарный знак"))};
}

QStringList EditProductAndSetGtinQuestions()
{
    // The shared tail ends the sentence and starts the indented second line, so the texts before
    // it carry no full stop.
    const QString ask =
        QStringLiteral(".\r\n") + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?");
    // Two entries only, against three in ProductAndSetGtinQuestions: there is no element at index
    // 2 for a third kind.
    return {QStringLiteral("Для создания (редактирования) товара необходимо указать ГТИН") + ask,
            QStringLiteral("Для создания (редактирования) набора необходимо указать ГТИН") + ask};
}

// Touches only the refusal members of the caller's rules. `permitFields` is assigned, not appended
// to, so entries set before the call are lost.
void SetPermitRefusal(CardEditorRules &rules)
{
    rules.refusalField = "edOtkP";
    // "edSGR" has two parts here: its label takes the refusal text, and it is also one of the
    // permit fields the letter stands for.
    rules.refusalLabelField = "edSGR";
    rules.refusalLabel = QStringLiteral("Основание для отсутствия: ");
    rules.permitFields = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("tDS"),
                          QStringLiteral("edSS"), QStringLiteral("tSS")};
}

QList<CardColumn> PermitDocumentColumns()
{
    auto permit = [](const char *title, const char *source, const char *filled) {
        CardColumn c;
        // The titles arrive as narrow literals, so the Cyrillic survives only if the compiler
        // stores them as UTF-8.
        c.title = QString::fromUtf8(title);
        c.sourceField = source;
        c.optional = true;
        c.whenUnticked = "cbNoSert";
        // A date column tests its document, not itself. The date box starts at today and so holds
        // a value from the outset: with "edDS" empty, testing "tDS" would put today's date in a
        // row that has no declaration.
        c.whenFilled = filled;
        return c;
    };
    return {
        permit("Свидетельство о гос. регистрации", "edSGR", "edSGR"),
        permit("Декларация о соответствии", "edDS", "edDS"),
        permit("Дата ДС", "tDS", "edDS"),
        permit("Сертификат соответствия", "edSS", "edSS"),
        permit("Дата СС", "tSS", "edSS"),
    };
}

CardColumn ReservedColumn()
{
    CardColumn c;
    c.title = QStringLiteral("Резерв");
    // Keep is set for adding, correcting and loading alike, and no source field is named, so none
    // of the three has anything to write.
    c.onAdd = ColumnUse::Keep;
    c.onCorrect = ColumnUse::Keep;
    c.onLoad = ColumnUse::Keep;
    return c;
}

CardColumn CatalogueIdColumn()
{
    CardColumn c;
    c.title = QStringLiteral("Id в каталоге");
    c.sourceField = "edGoodId";
    // The column has a source, yet adding and correcting leave the cell alone. `onLoad` stays at
    // its default, unlike in ReservedColumn.
    c.onAdd = ColumnUse::Keep;
    c.onCorrect = ColumnUse::Keep;
    return c;
}

QList<EditorField> ParticipantFields(const char *box, const char *group)
{
    const auto extra = FieldTab::Additional;
    EditorField frame;
    frame.control = box;
    frame.kind = FieldKind::GroupBox;
    frame.label = QStringLiteral("Идентификация участников оборота товаров");
    frame.tab = extra;
    frame.group = group;
    auto typed = [&](const char *control, const QString &label) {
        EditorField f;
        f.control = control;
        f.label = label;
        f.tab = extra;
        // `box` serves twice, as the frame's control and as the group of the typed fields, which
        // puts them inside the frame; the frame itself sits in the caller's `group`.
        f.group = box;
        return f;
    };
    EditorField code = typed("edKodProd", QStringLiteral("Код товара поставщика: "));
    code.hint = QStringLiteral("Код товара в учетной системе поставщика");
    return {frame, typed("edImporter", QStringLiteral("Импортер: ")),
            typed("edProduser", QStringLiteral("Производитель: ")), code};
}

QList<EditorField> ArticleFields(const char *group)
{
    EditorField kind;
    kind.control = "cbArtikul";
    kind.kind = FieldKind::List;
    kind.label = QStringLiteral("Модель/Артикул: ");
    kind.list = {QStringLiteral("Модель"), QStringLiteral("Артикул"), QStringLiteral("Модель / Артикул")};
    // Must be spelled exactly as one of the list items above.
    kind.initial = QStringLiteral("Артикул");
    kind.role = FieldRole::ArticleKind;
    kind.rebuildsName = true;
    kind.group = group;
    EditorField article;
    article.control = "edArtikul";
    article.maxLength = 50;
    article.role = FieldRole::Article;
    article.rebuildsName = true;
    article.group = group;
    // Stands beside the article kind, so it has to stay second in the returned list.
    article.beside = true;
    return {kind, article};
}

EditorField UnlistedBrandField(const char *group)
{
    EditorField f;
    // NameAndBrandChecks tests this control by name, so the two must agree.
    f.control = "ACcbBrand";
    f.kind = FieldKind::Combo;
    f.label = QStringLiteral("Брэнд: ");
    f.initial = QStringLiteral("Без товарного знака");
    f.role = FieldRole::Brand;
    f.rebuildsName = true;
    f.group = group;
    return f;
}

EditorField RefusalLetterField(const char *group)
{
    EditorField f;
    f.control = "edOtkP";
    f.tab = FieldTab::Additional;
    // Works together with `whileTicked` below: this makes the field depend on a tick box, and that
    // one names the box, the control of NoPermitsCheck.
    f.shown = ShowWhen::BoxTicked;
    f.group = group;
    f.hint = QStringLiteral("На пример: Отказное письмо №123 от 10.04.2022 г.");
    f.whileTicked = "cbNoSert";
    return f;
}

} // namespace nk
