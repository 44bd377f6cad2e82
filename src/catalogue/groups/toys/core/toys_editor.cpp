// The toys group: editor fields, card columns, the card check, the card kinds and the name.
#include "catalogue/groups/toys/core/toys_check.h"
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The list is built in order: the common frame, the typed attributes, the listed ones, the
// optional ones and last the fields of the additional tab. Fields are tied together by control
// name, so a group such as "pModArtSos" or "pSostav" has to match the panel's control exactly, and
// the panels added here stand before the fields put in them. The frame is made from d.cardKinds,
// which must be filled before this runs.
QList<EditorField> ToysFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    const auto hidden = ShowWhen::Hidden;
    QList<EditorField> fields = ProductCardFrame(d.cardKinds);
    // Entries 2 and 3 are addressed by position, so these labels depend on the order in which
    // ProductCardFrame returns its fields. The button inserted at 4 lands right after the GTIN
    // field and leaves both positions as they were. The frame must hold at least four entries for
    // these indexes to be valid.
    fields[2].label = QStringLiteral("Тип карточки:");
    fields[3].label = QStringLiteral("ГТИН:");
    // The public card of the GTIN typed, read into the editor.
    fields.insert(4, {.control = "sbSearchGTIN",
                      .kind = FieldKind::Button,
                      .label = QStringLiteral("Найти"),
                      .group = "pGtin",
                      .hint = QStringLiteral("Заполнить реквизиты из карточки ГТИН в Национальном каталоге"),
                      .beside = true});
    fields += QList<EditorField>{
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbTovar"),
        BuiltNameMemo("gbSamost", QStringLiteral("Наименование"), 250),
        OwnNameCheck("gbSamost"),
        UnlistedBrandField("gbSamost"),
    };
    // last() is the unlisted brand field, because it ends the list just appended. A field added
    // after it there would take this label instead.
    fields.last().label = QStringLiteral("Брэнд: ");
    // The panel is added on its own so that it precedes the article fields, which are given its
    // name as their group.
    fields += QList<EditorField>{{.control = "pModArtSos", .kind = K::Panel, .group = "gbSamost"}};
    fields += ArticleFields("pModArtSos");
    fields += QList<EditorField>{
        {.control = "pSrokSlug", .kind = K::Panel, .group = "pModArtSos"},
        {.control = "cbSrokSlug",
         .kind = K::List,
         .label = QStringLiteral("Срок службы:"),
         .list = toys::LifeUnits(),
         .initial = QStringLiteral("г; лет"),
         .rebuildsName = true,
         .group = "pSrokSlug"},
        // Digits and one decimal point; a comma is taken as the point.
        {.control = "edSrokSlug",
         .maxLength = 50,
         .keyFilter = QStringLiteral("0123456789.,"),
         .group = "pSrokSlug",
         .beside = true},
        {.control = "pSostav", .kind = K::Panel, .shown = hidden, .group = "pModArtSos"},
        {.control = "mmSostav",
         .kind = K::Memo,
         .label = QStringLiteral("Состав изделия: "),
         .role = R::Composition,
         .group = "pSostav"},
        // Chosen from lists.
        ListedAttributesBox("gbTovar"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = toys::Groups(),
         .initial = toys::Groups().value(0),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия:"),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbVidMy",
         .label = QStringLiteral("Свой вид:"),
         .role = R::OwnKind,
         .rebuildsName = true,
         .shown = hidden,
         .group = "gbSpisok",
         .beside = true},
        {.control = "pAge", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbAge",
         .kind = K::List,
         .label = QStringLiteral("Возраст ребенка:"),
         .list = toys::Ages(),
         .initial = QStringLiteral("ОТ 1 ГОДА"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "pAge",
         .hint = QStringLiteral("Минимальный возраст ребенка")},
        {.control = "acPrivod",
         .kind = K::Combo,
         .label = QStringLiteral("Тип привода:"),
         .list = toys::Drives(),
         .initial = toys::Drives().value(0),
         .upperCase = true,
         .shown = hidden,
         .group = "pAge",
         .hint = QStringLiteral("Тип привода в движение"),
         .beside = true},
        {.control = "acOKPD",
         .kind = K::Combo,
         .label = QStringLiteral("ОКПД:"),
         .list = toys::OkpdEntries(),
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "acbMaterial",
         .kind = K::Combo,
         .label = QStringLiteral("Материал:"),
         .list = toys::StartMaterials(),
         .initial = QStringLiteral("ПЛАСТМАССА"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok",
         .hint = QStringLiteral("Материал изделия")},
        {.control = "cbCharakter",
         .kind = K::List,
         .label = QStringLiteral("Использование:"),
         .list = toys::Usages(),
         .initial = toys::ServiceLife(),
         .group = "gbSpisok",
         .hint = QStringLiteral("Характеристика срока использования товара")},
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok"},
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbTovar"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbNeObyaz"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbSert",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        RegistrationField("gbSert", extra),
    };
    fields += PermitDocumentFields("gbSert", extra);
    // edOtkP carries the refusal letter and starts hidden. The refusal column, the permits test in
    // toys_check and the OK answer of the permits question all find it by this control name, so a
    // rename has to reach all of them.
    fields += QList<EditorField>{
        NoPermitsCheck("gbSert"),
        {.control = "edOtkP", .tab = extra, .shown = hidden, .group = "gbSert", .beside = true},
        {.control = "cbAutoRD",
         .kind = K::Check,
         .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
         .tab = extra,
         .group = "gbSert"},
    };
    fields += ParticipantFields("gbUchastniki", "");
    // The country sits on the additional tab but is the last piece of ToysName, hence
    // rebuildsName.
    fields << CountryField({.label = QStringLiteral("Страна производства: "),
                            .group = "gbUchastniki",
                            .rebuildsName = true,
                            .tab = extra});
    return fields;
}

// The prepared cards' 32 columns; 29 and 30 hold the catalogue's id and status of a card read back.
QList<CardColumn> ToysColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // Used by the status column alone. That column names no source field, so the editor has no
    // value of its own to put there on adding, correcting or loading.
    const auto keep = ColumnUse::Keep;
    // The refusal letter depends on both its tick and its text. The two boxes in ticks are the
    // same ones that the OK answer of the permits question sets in ToysEditorRules; keep the two
    // places in step.
    CardColumn refusal = FieldColumn(t("Отказное письмо"), "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.whenFilled = "edOtkP";
    refusal.ticks = {QStringLiteral("cbNotMandat"), QStringLiteral("cbNoSert")};
    // Attaching needs a document to attach, so the condition lists the registration, the
    // declaration and the certificate but not edOtkP: a card with just a refusal letter does not
    // meet it. The ticks set up by the helper are cleared, so this column brings none of its own.
    CardColumn attach = OptionalTabColumn(t("Прикреплять РД к кодам"), "cbAutoRD", "");
    attach.yesNo = true;
    attach.whenAnyFilled = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("edSS")};
    attach.ticks.clear();
    // The cell takes the first ten characters of the field, the length of a full TN VED code, so
    // the matching on load also has to accept an entry that merely begins with the cell's text.
    CardColumn code = FieldColumn(t("ТН ВЭД 10"), "edTNVED", LoadMatch::NoneThenBegins);
    code.firstChars = 10;
    // Twelve characters are exactly a code of the form XX.XX.XX.XXX: nine digits and three points.
    // Any words after the code in the chosen entry are cut off, and on load the entry is found
    // again by its beginning.
    CardColumn okpd = FieldColumn(t("ОКПД2"), "acOKPD", LoadMatch::TextThenBegins);
    okpd.firstChars = 12;
    CardColumn drive = FieldColumn(t("Привод в движение"), "acPrivod");
    drive.writtenFor = toys::DriveCodes();
    drive.titleWhileShown = true;
    CardColumn composition = FieldColumn(t("Состав"), "mmSostav");
    composition.titleWhileShown = true;
    CardColumn country = FieldColumn(t("Страна"), "ACcbCountry", LoadMatch::CountryContains);
    country.countryCode = true;
    // A row of a card already in the catalogue brings its id: the card goes again as itself.
    CardColumn catalogueId = CatalogueIdColumn();
    catalogueId.titleWhileShown = true;
    // The order here is the table's layout, counted from 0: the TN VED group is 0, the GTIN 14,
    // the catalogue's id 29, the status 30 and the composition 31. A column put in the middle
    // shifts all those after it, and the count must stay equal to d.tableWidth in AddToysEditor.
    // The first column keeps four characters, so a group entry starting with 9503 is written as
    // 9503 and matched by that beginning on load.
    return {
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith},
        FieldColumn(t("Наименование товара"), "mmNK"),
        FieldColumn(t("Товарный знак"), "ACcbBrand"),
        FieldColumn(t("Вид изделия"), "ACcbVid"),
        {.title = t("Арт.Тип"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Модель"), t("Артикул"), t("Модель / Артикул")},
         .loadFallback = t("Артикул")},
        FieldColumn(t("Артикул"), "edArtikul"),
        FieldColumn(t("Материал изделия"), "acbMaterial"),
        FieldColumn(t("Возраст"), "cbAge", LoadMatch::BeginsWith),
        FieldColumn(t("Использование"), "cbCharakter", LoadMatch::BeginsWith),
        FieldColumn(t("Срок службы тип"), "cbSrokSlug", LoadMatch::BeginsWith),
        FieldColumn(t("Срок службы"), "edSrokSlug"),
        code,
        okpd,
        drive,
        {.title = t("ГТИН"), .sourceField = "acGtinBox", .asTypedOnAdd = true},
        {.title = t("Признак карточки"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), SetCardKind(), TechCardKind()}},
        country,
        FieldColumn(t("Категория"), "cbKategoriya", LoadMatch::BeginsWith),
        refusal,
        PermitColumn(t("Свидетельство о гос. регистрации"), "edSGR", "edSGR"),
        PermitColumn(t("Декларация о соответствии"), "edDS", "edDS"),
        PermitDateColumn(t("Дата ДС"), "tDS", "edDS"),
        PermitColumn(t("Сертификат соответствия"), "edSS", "edSS"),
        PermitDateColumn(t("Дата СС"), "tSS", "edSS"),
        attach,
        OptionalTabColumn(t("Производитель"), "edProduser", "edProduser"),
        OptionalTabColumn(t("Импортер"), "edImporter", "edImporter"),
        OptionalTabColumn(t("Код товара"), "edKodProd", "edKodProd"),
        FieldColumn(t("Вид товара (собственный)"), "ACcbVidMy"),
        catalogueId,
        {.title = t("Статус"), .onAdd = keep, .onCorrect = keep, .onLoad = keep, .titleWhileShown = true},
        composition,
    };
}

// The check is a list of steps whose order matters. The steps for the kind and the composition
// come first, then the name and brand, then the GTIN. KindDone closes the check for a set, so the
// article, service life, OKPD and permit steps after it concern the other kinds; a step that sets
// need too belongs above it. The permits question is last, so it comes up once the required fields
// are in order.
CardEditorRules ToysEditorRules()
{
    using S = CheckStepKind;
    const QString set = SetCardKind();
    CardEditorRules r;
    // A step with cardKind applies to that kind, one with exceptKind to the others.
    // CompositionGiven returns false, and so raises the message, just when the material is the
    // mixed one and mmSostav is blank; with "ПЛАСТМАССА" the composition may stay empty.
    r.check = {
        {.step = S::OwnKind,
         .field = "ACcbVidMy",
         .message = QStringLiteral("Необходимо заполнить собственный вид изделия"),
         .cardKind = set},
        {.step = S::Refused,
         .field = "mmSostav",
         .message = QStringLiteral("При выборе материала изделия \"КОМБИНИРОВАННЫЙ\" необходимо заполнить состав "
                                   "изделия"),
         .exceptKind = set,
         .passes = toys::CompositionGiven},
    };
    r.check += NameAndBrandChecks();
    // The service life is excused for the usages at positions 0 and 2 of toys::Usages(), so
    // reordering that list changes which usages need it. value() gives an empty string for a
    // position out of range, so a shortened list would not fail visibly here. The OKPD has two
    // steps: an empty field gets its own message before the format is looked at.
    r.check += QList<CheckStep>{
        {.step = S::Gtin, .field = "acGtinBox"},
        {.step = S::KindDone, .cardKind = set},
        {.field = "edArtikul", .message = QStringLiteral("Необходимо заполнить артикул")},
        {.field = "edSrokSlug",
         .message = QStringLiteral("Необходимо заполнить срок службы товара"),
         .unlessField = "cbCharakter",
         .unlessValues = {toys::Usages().value(0), toys::Usages().value(2)}},
        {.field = "acOKPD", .message = QStringLiteral("Необходимо выбрать/заполнить ОКПД")},
        {.step = S::Okpd2Format,
         .field = "acOKPD",
         .message = QStringLiteral("ОКПД должен быть в формате XX.XX.XX.XXX")},
    };
    // No permit document: OK marks the card as leftovers without documents, Cancel opens the extra
    // attributes for them and ends the check.
    CheckStep permits{
        .step = S::Question, .field = "edDS", .message = toys::NoPermitsQuestion(), .passes = toys::PermitsGivenStep};
    // The text written to edOtkP makes PermitsGiven true, so the next check of the same card
    // passes without asking again. The reason must therefore never be blank.
    permits.onOk = {{.control = "cbNotMandat", .text = QStringLiteral("1")},
                    {.control = "cbNoSert", .text = QStringLiteral("1")},
                    {.control = "edOtkP", .text = toys::LeftoversReason()}};
    // Cancel fills in no document, so the question returns at the next check until a permit or a
    // refusal letter is entered.
    permits.onCancel = {{.control = "cbNotMandat", .text = QStringLiteral("1")}};
    // OK writes to edOtkP, which lies on the additional tab; this flag brings the user back to the
    // first one.
    permits.okShowsFirstTab = true;
    // The step is copied into the list here, so its answers and flags have to be set before this
    // line.
    r.check << permits;
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    r.gtinQuestions << QString();
    r.gtinLength = 13;
    SetPermitRefusal(r);
    // Clearing the editor leaves the group, the optional box and the name's switches.
    r.keptOnClear = {QStringLiteral("cbTnved_G"), QStringLiteral("cbNotMandat")};
    return r;
}

// The name is put together piece by piece in the order of the list, and each piece brings its own
// separator as a prefix, so a switched-off piece leaves no stray comma. With the kind "КУКЛА", the
// brand "АБВ", the material "ПЛАСТМАССА", the age "ОТ 1 ГОДА" and the article 12, the part before
// the country reads "КУКЛА АБВ, пластмасса, возраст от 1 года, артикул 12".
NameRule ToysName()
{
    using P = NamePart;
    NameRule n;
    // This is the entry of ACcbVid that stands for the user's own kind, which is why the first
    // piece names ACcbVidMy as its second field.
    n.ownKindEntry = toys::OwnKindEntry();
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    n.countryFirstParenthesis = true;
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .field2 = "ACcbVidMy"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        // An empty piece writes neither its words nor its comma.
        {.part = P::Text,
         .flag = "cbMaterial",
         .field = "acbMaterial",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .skipEmpty = true},
        {.part = P::Text,
         .flag = "cbVozrast",
         .field = "cbAge",
         .prefix = QStringLiteral(", возраст "),
         .textCase = NameCase::Lower,
         .skipEmpty = true},
        {.part = P::Text,
         .flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = NameCase::Lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" "),
         .labelledValue = true},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    return n;
}

} // namespace

// Needs d.cardKinds filled beforehand, since the fields are built from it; MakeToys sets it before
// calling here. The fields, columns, check and name refer to one another by control name alone, so
// a misspelt name is not caught by the compiler.
void AddToysEditor(nk::CardDescriptor &d)
{
    d.fields = ToysFields(d);
    d.columns = ToysColumns();
    d.editor = ToysEditorRules();
    d.name = ToysName();
    d.cardKindRules = ProductSetTechnicalKinds({});
    // Set after the assignment above, which replaces the whole cardKindRules and would wipe an
    // earlier frame.
    d.cardKindRules.frame = "gbTovar";
    // Must equal the number of columns returned by ToysColumns, indexes 0 to 31.
    d.tableWidth = 32;
    // The same control name as the button ToysFields inserts beside the GTIN.
    d.cardSearchButton = "sbSearchGTIN";
}
