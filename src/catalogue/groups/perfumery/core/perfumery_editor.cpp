// The perfumery group: editor fields, card columns, checks and card kinds.
#include "catalogue/core/common_card_fields.h"
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

#include "catalogue/core/common_card_kinds.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The editor: the kind and GTIN strip, the listed attributes, the typed ones and the
// optional permit documents with the country and the gender. The form has no category and
// no optional tab: their boxes stay hidden.
QList<EditorField> PerfumeryFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto hidden = ShowWhen::Hidden;
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Признак товара: "), d.cardKinds),
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/false),
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = {perfumery::TnvedGroup()},
         .initial = perfumery::TnvedGroup(),
         .role = R::TnvedGroup,
         .group = "gbSpisok",
         .readOnly = true},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Тип упаковки: "),
         .list = perfumery::PackageTypes(),
         .initial = QStringLiteral("КОРОБКА/БОКС"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "ACcbStandart",
         .kind = K::List,
         .label = QStringLiteral("Регламент/стандарт "),
         .list = perfumery::Standards(),
         .initial = perfumery::Standards().value(0),
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "AcCbBox",
         .kind = K::Combo,
         .label = QStringLiteral("Материал упаковки:"),
         .list = perfumery::PackageMaterials(),
         .initial = QStringLiteral("КАРТОН ЛАМИНИРОВАННЫЙ"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "edTNVED",
         .kind = K::List,
         .label = QStringLiteral("ТН ВЭД ЕАС:"),
         .list = perfumery::TnvedCodes(),
         .initial = perfumery::TnvedCodes().value(0),
         .role = R::Tnved10,
         .group = "gbSpisok"},
        // The type chooses the code (the form's hook) and leads the name.
        {.control = "cbTipTNVed",
         .kind = K::List,
         .label = QStringLiteral("Тип парфюмерии:"),
         .list = perfumery::PerfumeTypes(),
         .initial = perfumery::PerfumeTypes().value(0),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbGtin"),
        {.control = "cbArtikul",
         .kind = K::List,
         .label = QStringLiteral("Объем              тип: "),
         .list = perfumery::VolumeUnits(),
         .initial = QStringLiteral("мл"),
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "edVolume",
         .label = QStringLiteral("Значение:"),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Брэнд: "),
         .list = perfumery::Brands(),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование: "), .group = "gbSamost"},
        {.control = "mmNK", .kind = K::Memo, .role = R::Name, .group = "gbName"},
        OwnNameCheck("gbSamost"),
        // Not required: the permit documents, the registration, the country and the gender.
        OptionalAttributesBox("gbNot", "gbGtin"),
    };
    fields += PermitDocumentFields("gbNot", FieldTab::Editor);
    fields += QList<EditorField>{
        RegistrationField("gbNot", FieldTab::Editor),
        CountryField({.label = QStringLiteral("Страна: "), .group = "gbNot", .initial = RussiaCountryItem()}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbNot"),
        {.control = "cbPol",
         .kind = K::List,
         .label = QStringLiteral("Пол целевого потребителя: "),
         .list = perfumery::Genders(),
         .upperCase = true,
         .group = "gbNot"},
        GoodIdField(),
        // Never shown: the form chooses no category and has no optional tab.
        {.control = "cbKategoria", .kind = K::List, .role = R::Category, .shown = hidden},
        {.control = "cbNotMandat", .kind = K::Check, .role = R::OptionalBox, .shown = hidden},
    };
    return fields;
}

// The card table's 19 written columns; the twentieth (untitled) is the staff tools'.
QList<CardColumn> PerfumeryColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto typed = [](QString title, const char *source) {
        return CardColumn{.title = title, .sourceField = source, .asTypedOnAdd = true};
    };
    auto unread = [](CardColumn c) {
        c.onLoad = ColumnUse::Keep;
        return c;
    };
    // A permit number, written with its date only while it is filled.
    auto permit = [&](const char *title, const char *source, const char *filled) {
        return CardColumn{.title = t(title), .sourceField = source, .whenFilled = filled, .emptyLoadsNothing = true};
    };
    CardColumn unit{.title = t("ЕИ"), .sourceField = "cbArtikul", .load = LoadMatch::Exact};
    unit.loadEntries = {QStringLiteral("л"), QStringLiteral("мл")};
    unit.loadFallback = QStringLiteral("---");
    CardColumn gender{.title = t("Целевой пол"), .sourceField = "cbPol", .load = LoadMatch::Exact};
    gender.loadEntries = perfumery::Genders().mid(1);
    gender.loadFallback = perfumery::Genders().value(0);
    gender.emptyFor = perfumery::Genders().value(0); // the first entry is no gender
    return {
        unread({.title = t("Группа ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4}),
        typed(t("Наименование"), "mmNK"),
        typed(t("Брэнд"), "ACcbBrand"),
        unit,
        typed(t("Объем"), "edVolume"),
        typed(t("Упаковка"), "ACcbVid"),
        typed(t("Материал"), "AcCbBox"),
        {.title = t("Парфюмерия"), .sourceField = "cbTipTNVed", .load = LoadMatch::BeginsWithUpper},
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .firstChars = 10, .load = LoadMatch::BeginsWith},
        unread({.title = t("Регламент/Стандарт"), .sourceField = "ACcbStandart"}),
        // An empty country leaves a corrected row's country as it was.
        {.title = t("Страна"),
         .sourceField = "ACcbCountry",
         .countryCode = true,
         .whenFilled = "ACcbCountry",
         .load = LoadMatch::CountryContains,
         .conditionKeeps = true},
        unread(typed(t("ГТИН"), "acGtinBox")),
        unread({.title = t("Признак"), .sourceField = "cbTovarGtin"}),
        gender,
        {.title = t("Свидетельство о ГР"), .sourceField = "edSGR"},
        permit("Декларация о соответствии", "edDS", "edDS"),
        permit("Дата ДС", "tDS", "edDS"),
        permit("Сертификат соответствия", "edSS", "edSS"),
        permit("Дата СС", "tSS", "edSS"),
    };
}

// The check: name and brand, the GTIN by the kind, then the volume of anything but a set.
CardEditorRules PerfumeryEditorRules()
{
    using S = CheckStepKind;
    CardEditorRules r;
    r.check = {
        {.step = S::Cleaned, .field = "mmNK", .message = QStringLiteral("Необходимо указать название товара")},
        {.step = S::Cleaned, .field = "ACcbBrand", .message = QStringLiteral("Необходимо указать товарный знак")},
        {.step = S::Gtin, .field = "acGtinBox"},
        {.step = S::KindDone, .cardKind = SetCardKind()},
        {.step = S::Trimmed, .field = "edVolume", .message = QStringLiteral("Необходимо указать объем")},
    };
    r.gtinQuestions = ProductAndSetGtinQuestions();
    r.countryButton = "cbContry";
    // A correction rewrites the row without the check; a set's row is never rewritten.
    r.checkOnCorrect = false;
    r.uncorrectableKinds = {SetCardKind()};
    r.uncorrectableText = QStringLiteral("Изменение карточки набора из таблицы не возможно");
    return r;
}

CardKindRules PerfumeryCardKinds()
{
    return ProductSetTechnicalKinds({QStringLiteral("gbNot"), QStringLiteral("cbArtikul"), QStringLiteral("edVolume")});
}

GtinTexts PerfumeryGtinTexts()
{
    GtinTexts t;
    t.generateNoConnection = QStringLiteral("Не удалось сгенерировать ГТИН. Национальный каталог не доступен");
    t.generateStatus = QStringLiteral("Ошибка (%1) при генерации GTIN. Описание: ");
    t.refusalBefore.clear();
    t.refusalAfter = QStringLiteral("\r\nПока Вы можете создавать только технические карточки.");
    t.availableNoConnection = QStringLiteral("Не удалось получить свободные ГТИН. Национальный каталог не доступен");
    t.availableStatus = QStringLiteral("Ошибка (%1) при получении GTIN. Описание: ");
    // A technical card needs no GTIN: the button only empties the box.
    t.generateNeedsGtinKind = true;
    return t;
}

} // namespace

void AddPerfumeryEditor(nk::CardDescriptor &d)
{
    d.fields = PerfumeryFields(d);
    d.columns = PerfumeryColumns();
    d.editor = PerfumeryEditorRules();
    d.cardKindRules = PerfumeryCardKinds();
    d.gtinTexts = PerfumeryGtinTexts();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 4;
}
