// The antiseptic group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_kinds.h"

#include "catalogue/core/common_card_fields.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A volume or a share: digits and one decimal separator, typed as "," or ".".
const QString kAntisepticDecimal = QStringLiteral("0123456789,.");
const QString kAntisepticNoBrand = QStringLiteral("Без товарного знака");

QStringList AntisepticUnits()
{
    return {QStringLiteral("мл"), QStringLiteral("л"), QStringLiteral("г"), QStringLiteral("кг")};
}
QStringList AntisepticPurposes()
{
    return {QStringLiteral("АНТИСЕПТИК ДЛЯ КОЖИ")};
}
QStringList AntisepticFillings()
{
    return {QStringLiteral("ЖИДКОСТЬ"),  QStringLiteral("ПЕНКА"),   QStringLiteral("ГЕЛЬ"),
            QStringLiteral("КРЕМ-ГЕЛЬ"), QStringLiteral("РАСТВОР"), QStringLiteral("СПРЕЙ")};
}
QStringList AntisepticAlcohols()
{
    return {QStringLiteral("ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"), QStringLiteral("ИЗОПРОПИЛОВЫЙ СПИРТ (ПРОПАНОЛ-2)"),
            QStringLiteral("ПРОПИЛОВЫЙ СПИРТ (ПРОПАНОЛ-1)")};
}
QStringList AntisepticShareBases()
{
    return {QStringLiteral("ПО МАССЕ"), QStringLiteral("ПО ОБЪЕМУ")};
}

// The editor: the kind and GTIN strip, the listed attributes (the category, the purpose and
// the hidden group follow the code), the typed ones with the active substance, and the
// permit documents and the country.
QList<EditorField> AntisepticFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto hidden = ShowWhen::Hidden;
    const QStringList groups = antiseptic::TnvedGroups();
    const QStringList codes = antiseptic::TnvedCodes();
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Признак товара: "), d.cardKinds),
        // Digits only: the paste key is dropped too.
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/false),
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид товара: "),
         .initial = QStringLiteral("ГЕЛЬ"),
         .upperCase = true,
         .role = R::Kind,
         .group = "gbSpisok"},
        {.control = "edTNVED",
         .kind = K::List,
         .label = QStringLiteral("ТН ВЭД ЕАС:"),
         .list = codes,
         .initial = codes.value(0),
         .role = R::Tnved10,
         .group = "gbSpisok"},
        // The group of the chosen code, never shown: the card table's first column.
        {.control = "cbTnved_G",
         .kind = K::List,
         .list = groups,
         .initial = groups.value(0),
         .role = R::TnvedGroup,
         .shown = hidden,
         .group = "gbSpisok"},
        // The category, the purpose and the filling follow the code; only the filling shows,
        // for the disinfectants.
        {.control = "pKategoriya", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "cbKategoriya",
         .kind = K::Combo,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "pKategoriya"},
        {.control = "pTipB", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "cbPurpose",
         .kind = K::List,
         .label = QStringLiteral("Назначение товара:"),
         .list = AntisepticPurposes(),
         .initial = AntisepticPurposes().value(0),
         .group = "pTipB",
         .readOnly = true},
        {.control = "pFormat", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "cbFormat",
         .kind = K::List,
         .label = QStringLiteral("Наполнение:"),
         .list = AntisepticFillings(),
         .initial = AntisepticFillings().value(0),
         .upperCase = true,
         .rebuildsName = true,
         .group = "pFormat"},
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbGtin"),
        {.control = "cbArtikul",
         .kind = K::List,
         .label = QStringLiteral("Объем / вес   тип: "),
         .list = AntisepticUnits(),
         .initial = QStringLiteral("мл"),
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "edVolume",
         .label = QStringLiteral("Значение:"),
         .maxLength = 50,
         .keyFilter = kAntisepticDecimal,
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .initial = kAntisepticNoBrand,
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "mmNK",
         .kind = K::Memo,
         .label = QStringLiteral("Наименование: "),
         .role = R::Name,
         .group = "gbSamost"},
        OwnNameCheck("gbSamost"),
        // The active substance: alcohol with its kind and share, or another substance.
        {.control = "pVesch", .kind = K::Panel, .group = "gbSamost"},
        {.control = "cbSpirt",
         .kind = K::Check,
         .label = QStringLiteral("Спирт"),
         .group = "pVesch",
         .hint = QStringLiteral("Действующим веществом является спирт")},
        {.control = "edDV",
         .label = QStringLiteral("Название:"),
         .maxLength = 50,
         .group = "pVesch",
         .hint = QStringLiteral("Действующее вещество кроме спирта"),
         .beside = true},
        {.control = "cmbSpirt",
         .kind = K::List,
         .label = QStringLiteral("Тип:"),
         .list = AntisepticAlcohols(),
         .initial = AntisepticAlcohols().value(0),
         .shown = hidden,
         .group = "pVesch",
         .beside = true},
        {.control = "pSpirtParam", .kind = K::Panel, .shown = hidden, .group = "pVesch"},
        {.control = "cbSpirtDolya",
         .kind = K::List,
         .label = QStringLiteral("Концентрация: "),
         .list = AntisepticShareBases(),
         .initial = AntisepticShareBases().value(0),
         .group = "pSpirtParam"},
        {.control = "edPercent",
         .label = QStringLiteral("%:"),
         .maxLength = 5,
         .keyFilter = kAntisepticDecimal,
         .group = "pSpirtParam",
         .hint = QStringLiteral("Концентрация спирта, %"),
         .beside = true},
        // Not obligatory: the permit documents, the registration and the country.
        OptionalAttributesBox("gbNeObyaz", "gbGtin"),
    };
    fields += PermitDocumentFields("gbNeObyaz", FieldTab::Editor);
    fields += QList<EditorField>{
        RegistrationField("gbNeObyaz", FieldTab::Editor),
        CountryField({.label = QStringLiteral("Страна: "), .group = "gbNeObyaz", .initial = RussiaCountryItem()}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbNeObyaz"),
        // Hidden: the card's catalogue id, the optional-attributes switch the form never
        // shows, and the mark of a card made like an existing product.
        GoodIdField(),
        {.control = "cbNotMandat", .kind = K::Check, .role = R::OptionalBox, .shown = hidden},
        {.control = "cbCopyTovar", .kind = K::Check, .shown = hidden},
    };
    return fields;
}

// The prepared card's 24 titled columns; the table's 25th stays empty.
QList<CardColumn> AntisepticColumns(const CardDescriptor &d)
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto trimmed = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    auto typed = [&](QString title, const char *source) {
        CardColumn c = trimmed(title, source);
        c.asTypedOnAdd = true;
        return c;
    };
    auto exact = [](CardColumn c, const QStringList &entries, const QString &fallback = {}) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        c.loadFallback = fallback;
        return c;
    };
    // Written only while the field is filled (trimmed), emptied by a correction otherwise.
    auto filled = [&](QString title, const char *source, const char *whenFilled) {
        CardColumn c = trimmed(title, source);
        c.whenFilled = whenFilled;
        return c;
    };
    CardColumn group = trimmed(t("Группа ТНВЭД"), "cbTnved_G");
    group.firstChars = 4;
    group.load = LoadMatch::BeginsWith;
    CardColumn code = trimmed(t("ТН ВЭД 10"), "edTNVED");
    code.firstChars = 10;
    code.load = LoadMatch::BeginsWith;
    CardColumn alcohol = trimmed(t("Действующее вещество спирт"), "cbSpirt");
    alcohol.yesNo = true;
    CardColumn goodId{.title = t("ID товара"), .sourceField = "edGoodId", .onAdd = ColumnUse::Empty};
    CardColumn country{.title = t("Страна"),
                       .sourceField = "ACcbCountry",
                       .countryCode = true,
                       .whenFilled = "ACcbCountry",
                       .load = LoadMatch::CountryContains};
    CardColumn declarationDate = filled(t("Дата ДС"), "tDS", "edDS");
    declarationDate.titledWith = 19;
    CardColumn certificateDate = filled(t("Дата СС"), "tSS", "edSS");
    certificateDate.titledWith = 21;
    QList<CardColumn> columns{
        group,
        typed(t("Наименование"), "mmNK"),
        typed(t("Товарный знак"), "ACcbBrand"),
        typed(t("Объем/Вес"), "edVolume"),
        exact(trimmed(t("ЕИ"), "cbArtikul"), AntisepticUnits(), QStringLiteral("мл")),
        typed(t("Вид товара"), "ACcbVid"),
        // The purpose loads as the list's only entry, whatever the row holds.
        exact(trimmed(t("Назначение товара"), "cbPurpose"), {}, AntisepticPurposes().value(0)),
        alcohol,
        exact(trimmed(t("Выражение концентрации"), "cbSpirtDolya"), AntisepticShareBases()),
        exact(trimmed(t("Тип спирта"), "cmbSpirt"), AntisepticAlcohols()),
        typed(t("Концентрация спирта"), "edPercent"),
        typed(t("Действующее вещество кроме спирта"), "edDV"),
        code,
        exact(trimmed(t("Форма"), "cbFormat"), AntisepticFillings()),
        typed(t("ГТИН"), "acGtinBox"),
        // Any other kind loads as a technical card.
        exact(trimmed(t("Признак"), "cbTovarGtin"), d.cardKinds, QStringLiteral("Техническая карточка")),
        trimmed(t("Категория"), "cbKategoriya"),
        goodId,
        country,
        filled(t("Декларация о соответствии"), "edDS", "edDS"),
        declarationDate,
        filled(t("Сертификат соответствия"), "edSS", "edSS"),
        certificateDate,
        filled(t("Свидетельство о ГР"), "edSGR", "edSGR"),
    };
    // The optional columns are titled only while they show.
    for (int col : {8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23})
        columns[col].titleWhileShown = true;
    return columns;
}

// The check in its order: name and brand, a set's first component, the volume, the kind,
// the alcohol's share (the other substance is the form's hook), then the GTIN.
CardEditorRules AntisepticEditorRules()
{
    using S = CheckStepKind;
    auto cleaned = [](const char *field, const char *message) {
        return CheckStep{.step = S::Cleaned, .field = field, .message = QString::fromUtf8(message)};
    };
    CardEditorRules r;
    r.check = {
        cleaned("mmNK", "Необходимо указать название товара"),
        cleaned("ACcbBrand", "Необходимо указать товарный знак"),
        {.step = S::SetComposition, .cardKind = SetCardKind()},
        {.step = S::Trimmed, .field = "edVolume", .message = QStringLiteral("Необходимо указать объем")},
        {.field = "ACcbVid", .message = QStringLiteral("Необходимо выбрать вид товара из предложенных вариантов")},
        {.field = "edPercent",
         .message = QStringLiteral("Необходимо указать процентное содержание спирта"),
         .whileTicked = "cbSpirt"},
        {.step = S::Gtin, .field = "acGtinBox"},
    };
    r.gtinQuestions = ProductAndSetGtinQuestions();
    r.countryButton = "cbContry";
    r.checkOnCorrect = true;
    r.uncorrectableKinds = {SetCardKind()};
    r.uncorrectableText = QStringLiteral("Изменение карточки набора из таблицы не возможно");
    return r;
}

// The kinds' captions and layouts: a set hides the volume and the active substance, a
// technical card the GTIN.
CardKindRules AntisepticCardKinds()
{
    return ProductSetTechnicalKinds(
        {QStringLiteral("cbArtikul"), QStringLiteral("edVolume"), QStringLiteral("pVesch")});
}

} // namespace

void AddAntisepticEditor(nk::CardDescriptor &d)
{
    d.fields = AntisepticFields(d);
    d.columns = AntisepticColumns(d);
    d.editor = AntisepticEditorRules();
    d.cardKindRules = AntisepticCardKinds();
    // Generating over a technical card only empties and disables the GTIN box.
    d.gtinTexts.generateNeedsGtinKind = true;
    // A refused generation: the catalogue's reason, then what can be done instead.
    nk::PlainRefusalWords(d.gtinTexts);
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 19;
}
