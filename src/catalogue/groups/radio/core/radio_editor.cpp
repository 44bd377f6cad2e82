// The radio-electronics group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_parts.h"
#include "catalogue/groups/radio/core/radio_rules.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<EditorField> RadioFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    EditorField gtin = GtinCodeField(QStringLiteral("ГТИН:"), /*beside=*/true, /*pasteAllowed=*/false);
    const QStringList groups = radio::GroupEntries();
    QString firstGroup;
    for (const QString &entry : groups)
        if (entry.startsWith(QString::number(radio::kRadioFirstHeading)))
            firstGroup = entry;
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Товар:"), d.cardKinds),
        gtin,
        // The public card of the GTIN or EAN-13 typed beside it, read into an emptied editor.
        {.control = "sbSearchGTIN",
         .kind = K::Button,
         .label = QStringLiteral("Найти"),
         .group = "pGtin",
         .hint = QStringLiteral("Заполнить реквизиты карточки по ГТИН или EAN-13"),
         .beside = true},
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists: group, category, kind, codes.
        ListedAttributesBox("gbGtin"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = groups,
         .initial = firstGroup,
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbVidMy",
         .kind = K::Combo,
         .label = QStringLiteral("Свой вид:"),
         .role = R::OwnKind,
         .rebuildsName = true,
         .shown = ShowWhen::Hidden,
         .group = "gbSpisok",
         .beside = true},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "acOKPD", .kind = K::Combo, .label = QStringLiteral("ОКПД2: "), .group = "gbSpisok"},
        // The variable characteristic: open while the category has one and the card is no set.
        {.control = "gbPeremen",
         .kind = K::GroupBox,
         .label = QStringLiteral("Переменная характеристика"),
         .shown = ShowWhen::ByKindAndCategory,
         .group = "gbSpisok",
         .hideKinds = {SetCardKind(), SimSetCardKind()}},
        {.control = "cbVidPX", .kind = K::List, .upperCase = true, .group = "gbPeremen"},
        {.control = "pMinMax", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbPeremen"},
        {.control = "edMinPX",
         .label = QStringLiteral("min"),
         .group = "pMinMax",
         .hint = QStringLiteral("Минимальное значение переменной характеристики")},
        {.control = "cbMinPX", .kind = K::List, .group = "pMinMax", .beside = true},
        {.control = "edMaxPX",
         .label = QStringLiteral("max"),
         .group = "pMinMax",
         .hint =
             QStringLiteral("Максимальное значение переменной или номинальное значение фиксированной характеристики"),
         .beside = true},
        {.control = "cbMaxPX", .kind = K::List, .group = "pMinMax", .beside = true},
        // Ticked by the form while the characteristic box is open: the row and the feed follow it.
        {.control = radio::kPeremenOpen, .kind = K::Check, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = radio::kOwnKindChosen, .kind = K::Check, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование"), .group = "gbSam"},
        BuiltNameMemo("gbName", QString(), 250),
        OwnNameCheck("gbSam"),
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSam"},
        {.control = "pModArtSos", .kind = K::Panel, .group = "gbSam"},
    };
    fields += ArticleFields("pModArtSos");
    fields += QList<EditorField>{
        {.control = "gbFNN", .kind = K::Panel, .group = "gbSam"},
        {.control = "edFNN",
         .label = QStringLiteral("Номер ФНН: "),
         .initial = QStringLiteral("ОТСУТСТВУЕТ"),
         .group = "gbFNN"},
        {.control = "edRRPP",
         .label = QStringLiteral("Номер РПП:"),
         .initial = QStringLiteral("ОТСУТСТВУЕТ"),
         .group = "gbFNN",
         .beside = true},
        // The service life: filled by a loaded card, never sent by this form.
        {.control = "pSrokSlug", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSam"},
        {.control = "edSrokSlug", .maxLength = 50, .keyFilter = QStringLiteral("0123456789.,"), .group = "pSrokSlug"},
        {.control = "cbSrokSlug",
         .kind = K::List,
         .list = {QStringLiteral("сут; дн"), QStringLiteral("мес"), QStringLiteral("г; лет")},
         .initial = QStringLiteral("г; лет"),
         .group = "pSrokSlug",
         .beside = true},
        GoodIdField(),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSam"},
        // The optional tab: the country, the permit documents and the participants.
        CountryField({.label = QStringLiteral("Страна производства : "), .rebuildsName = true, .tab = extra}),
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        RegistrationField("gbDocs", extra),
    };
    fields += PermitDocumentFields("gbDocs", extra);
    fields += QList<EditorField>{
        NoPermitsCheck("gbDocs"),
        RefusalLetterField("gbDocs"),
        {.control = "cbAutoRD",
         .kind = K::Check,
         .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
         .initial = QStringLiteral("1"),
         .tab = extra,
         .group = "gbDocs"},
    };
    fields += ParticipantFields("gbUOT", "");
    return fields;
}

// The 32 columns of the prepared cards' table.
QList<CardColumn> RadioColumns(const CardDescriptor &d)
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto field = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    auto begins = [&](CardColumn c) {
        c.load = LoadMatch::BeginsWith;
        return c;
    };
    // Written only while the optional attributes are described.
    auto optional = [&](const char *title, const char *source) {
        CardColumn c = field(t(title), source);
        c.whenTicked = "cbNotMandat";
        c.whenFilled = source;
        return c;
    };
    CardColumn own = field(t("Собственный вид"), "ACcbVidMy");
    own.whenTicked = radio::kOwnKindChosen;
    CardColumn country{.title = t("Страна"),
                       .sourceField = "ACcbCountry",
                       .countryCode = true,
                       .whenTicked = "cbNotMandat",
                       .whenFilled = "ACcbCountry",
                       .load = LoadMatch::CountryContains};
    CardColumn characteristic = field(t("Переменная характеристика (ПХ)"), "cbVidPX");
    characteristic.whenTicked = radio::kPeremenOpen;
    characteristic.load = LoadMatch::BeginsWith;
    // A value and its unit are written while the value is filled.
    auto byCharacteristic = [&](const char *title, const char *source, const char *value) {
        CardColumn c = field(t(title), source);
        c.whenTicked = radio::kPeremenOpen;
        c.whenFilled = value;
        if (QLatin1String(source) != QLatin1String(value)) {
            c.load = LoadMatch::Exact;
            c.emptyLoadsNothing = true;
        }
        return c;
    };
    CardColumn refusal = optional("Отказное письмо", "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.optional = true;
    CardColumn autoRd{.title = t("Прикреплять РД к кодам"),
                      .sourceField = "cbAutoRD",
                      .whenTicked = "cbNotMandat",
                      .yesNo = true,
                      .yesNoAnyCase = true,
                      .whenAnyFilled = {QStringLiteral("edDS"), QStringLiteral("edSS")}};
    QList<CardColumn> columns{
        begins({.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4}),
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        field(t("Вид товара"), "ACcbVid"),
        own,
        field(t("Артикул"), "edArtikul"),
        {.title = t("Арт.Тип"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Модель"), t("Артикул"), t("Модель / Артикул")},
         .loadFallback = t("Модель / Артикул")},
        {.title = t("Код ОКПД2"), .sourceField = "acOKPD", .firstChars = 12, .load = LoadMatch::TextThenBegins},
        field(t("№ ФНН"), "edFNN"),
        field(t("№ РРП"), "edRRPP"),
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .firstChars = 10, .load = LoadMatch::TextThenBegins},
        {.title = t("Признак карточки"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = d.cardKinds},
        begins({.title = t("Категория"), .sourceField = "cbKategoriya"}),
        country,
        field(t("ГТИН"), "acGtinBox"),
        characteristic,
        byCharacteristic("Минимально ПХ", "edMinPX", "edMinPX"),
        byCharacteristic("ЕИ min", "cbMinPX", "edMinPX"),
        byCharacteristic("Номинально (max) ПХ", "edMaxPX", "edMaxPX"),
        byCharacteristic("ЕИ max", "cbMaxPX", "edMaxPX"),
        refusal,
    };
    columns += PermitDocumentColumns();
    columns += QList<CardColumn>{
        autoRd,
        optional("Производитель", "edProduser"),
        optional("Импортер", "edImporter"),
        optional("Код товара", "edKodProd"),
        CatalogueIdColumn(),
        {.title = t("Статус в каталоге"), .onAdd = ColumnUse::Keep, .onCorrect = ColumnUse::Keep},
    };
    for (CardColumn &c : columns)
        if (c.title == t("Статус в каталоге"))
            c.onLoad = ColumnUse::Keep;
    return columns;
}

// The check: the own kind, the name, the brand, the GTIN by the card kind; for cards that are
// no sets the article and the OKPD2 code in its form.
CardEditorRules RadioEditorRules()
{
    using S = CheckStepKind;
    CardEditorRules r;
    const QStringList sets = {SetCardKind(), SimSetCardKind()};
    r.check = {
        {.step = S::OwnKind,
         .field = "ACcbVidMy",
         .message = QStringLiteral("Необходимо заполнить собственный вид изделия"),
         .exceptKinds = sets},
        {.step = S::Cleaned, .field = "mmNK", .message = QStringLiteral("Необходимо указать название товара")},
        {.step = S::Cleaned, .field = "ACcbBrand", .message = QStringLiteral("Необходимо указать товарный знак")},
        {.step = S::Gtin, .field = "acGtinBox", .gtinLengths = {13, 14}},
        {.step = S::Required,
         .field = "edArtikul",
         .message = QStringLiteral("Необходимо заполнить артикул"),
         .exceptKinds = sets},
        {.step = S::Required,
         .field = "acOKPD",
         .message = QStringLiteral("Необходимо выбрать/заполнить ОКПД"),
         .exceptKinds = sets},
        {.step = S::Okpd2Format,
         .field = "acOKPD",
         .message = QStringLiteral("ОКПД должен быть в формате XX.XX.XX.XXX"),
         .exceptKinds = sets},
    };
    // By the kinds' entries: a unit and a set want a GTIN, the marketplace kinds none. 13 or 14
    // characters ask nothing; 14 are a GTIN only with 0 in front (as a loaded card's are).
    const QStringList questions = EditProductAndSetGtinQuestions();
    r.gtinQuestions = {questions.value(0), questions.value(1), QString(), QString()};
    SetPermitRefusal(r);
    // The open characteristic box stays as the category left it.
    r.keptOnClear = {QString::fromLatin1(radio::kPeremenOpen)};
    return r;
}

// The card kinds: a unit, a set, and the marketplace's card and set without a GTIN.
CardKindRules RadioKindRules()
{
    const QStringList setHidden = {QStringLiteral("gbFNN"), QStringLiteral("pModArtSos"), QStringLiteral("ckbMy"),
                                   QStringLiteral("cbNotMandat")};
    // A read card's kind: a kit, then a technical card, then the marketplace kinds, then a set.
    return ProductSetMarketplaceKinds(setHidden);
}

} // namespace

void AddRadioEditor(nk::CardDescriptor &d)
{
    d.fields = RadioFields(d);
    d.columns = RadioColumns(d);
    d.editor = RadioEditorRules();
    d.cardKindRules = RadioKindRules();
    // A card loaded into the editor: no kit read, a technical card selects no kind.
    d.editorKindOrder = nk::KindOrder::TechSimSet;
    // A new card like a published one is a marketplace card.
    d.analogue.kindText = SimCardKind();
}
