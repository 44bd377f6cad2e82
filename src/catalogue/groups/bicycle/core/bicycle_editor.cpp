// The bicycle group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// These texts are the entries of the brake, rim and profile axle lists, the exact-match load
// entries of the two wheel columns, and the attribute type in the feeds. Rewording one changes all
// three, and rows saved with the old wheel axle text no longer match.
QStringList BicycleAxles()
{
    return {QStringLiteral("Все оси"), QStringLiteral("Передняя ось"), QStringLiteral("Задняя ось")};
}

// Rim and profile both start at "дюйм", the second entry, so the order here does not set their
// default.
QStringList BicycleLengthUnits()
{
    return {QStringLiteral("мм"), QStringLiteral("дюйм")};
}

// A drop-down list of the group's own entries, the first chosen.
EditorField BicycleList(const char *control, const QString &label, const char *group, bool upper = true)
{
    // The control name doubles as the key of the entry list, so renaming a control needs the same
    // change in FieldEntries. For an empty list value(0) gives an empty string, not an
    // out-of-range read.
    const QStringList entries = bicycle::FieldEntries(control);
    return {.control = control,
            .kind = FieldKind::List,
            .label = label,
            .list = entries,
            .initial = entries.value(0),
            .upperCase = upper,
            .group = group};
}

// A unit or axle list beside the field before it.
EditorField BicycleBeside(const char *control, const QStringList &entries, const QString &initial, const char *group)
{
    // The list has no label and takes its place from the order of the fields: it must come
    // straight after the control it qualifies, as cbTipRR follows edRama.
    return {.control = control,
            .kind = FieldKind::List,
            .list = entries,
            .initial = initial,
            .group = group,
            .beside = true};
}

// "Заполнить" beside the country, on the optional tab with it.
EditorField CountryButton()
{
    EditorField f = FillCountryButton(QStringLiteral("Заполнить   "), "gbDop");
    f.tab = FieldTab::Additional;
    return f;
}

// The editor: the kind and GTIN strip; the group's listed attributes in their panels (the group
// shows or hides each); the typed ones; the permits, the country and the participants on the
// optional tab.
QList<EditorField> BicycleFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    // The cap of 13 matches gtinLength in BicycleEditorRules; change the two together.
    EditorField gtin = GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/true);
    gtin.maxLength = 13;
    // Brakes and shock absorber take their entries and first value from BicycleList, then become
    // Combo. Their columns name no load match, while the List fields cbRama and cbVilka load with
    // BeginsWith, so a change of kind calls for a look at the column too.
    EditorField brakes = BicycleList("acbTormoz", QStringLiteral("Тормоз система: "), "pTormoz");
    brakes.kind = K::Combo;
    EditorField shock = BicycleList("acbAmort", QStringLiteral("Амортизатор зад:"), "pAmort");
    shock.kind = K::Combo;
    shock.hint = QStringLiteral("Тип заднего амортизатора");
    EditorField material = BicycleList("cbRama", QStringLiteral("Рама материал: "), "pRama");
    material.rebuildsName = true;
    // Fields name their box or panel by control, and panels are listed ahead of their contents, as
    // pRama before edRama. The engine panel pDvig starts hidden because only group 8711 has an
    // engine.
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Тип карточки:"), d.cardKinds),
        gtin,
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = bicycle::GroupEntries(),
         .initial = bicycle::GroupEntries().value(1),
         .role = R::TnvedGroup,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "pRama", .kind = K::Panel, .group = "gbSpisok"},
        material,
        {.control = "edRama", .label = QStringLiteral("Размер:"), .group = "pRama"},
        BicycleBeside("cbTipRR", {QStringLiteral("см"), QStringLiteral("дюйм")}, QStringLiteral("см"), "pRama"),
        {.control = "pTormoz", .kind = K::Panel, .group = "gbSpisok"},
        brakes,
        BicycleBeside("cbTormozTip", BicycleAxles(), BicycleAxles().value(0), "pTormoz"),
        {.control = "pVilka", .kind = K::Panel, .group = "gbSpisok"},
        BicycleList("cbVilka", QStringLiteral("Вилка: "), "pVilka", false),
        {.control = "acbGod",
         .kind = K::Combo,
         .label = QStringLiteral("Модельный год:"),
         .list = bicycle::ModelYears(),
         .initial = QStringLiteral("2024"),
         .upperCase = true,
         .group = "pVilka"},
        {.control = "pDvig", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        BicycleList("cbDvig", QStringLiteral("Двигитель  тип: "), "pDvig"),
        {.control = "edPover", .label = QStringLiteral("Мощность:"), .group = "pDvig"},
        BicycleBeside("cbPoverEi", {QStringLiteral("л. с."), QStringLiteral("Вт")}, QStringLiteral("л. с."), "pDvig"),
        {.control = "pAmort", .kind = K::Panel, .group = "gbSpisok"},
        shock,
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование: "), .group = "gbSam"},
        {.control = "mmNK", .kind = K::Memo, .role = R::Name, .group = "gbName"},
        OwnNameCheck("gbSam"),
        {.control = "ACcbBrand",
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSam"},
        {.control = "edMassa",
         .label = QStringLiteral("Масса, кг: "),
         .group = "gbSam",
         .hint = QStringLiteral("Конструктивная масса в кг")},
        // The model, the rim and the tyre profile: a frame has none of them.
        {.control = "pModArtSos", .kind = K::Panel, .group = "gbSam"},
        {.control = "pArtikul", .kind = K::Panel, .group = "pModArtSos"},
    };
    // Added between the two literals so that the article controls follow pArtikul and precede the
    // rim row. pArtikul lies in pModArtSos, so hiding that outer panel takes article, rim and
    // profile away together.
    fields += ArticleFields("pArtikul");
    // Rim and profile are each a row of three: axle list, number, unit. The number boxes have no
    // label of their own, so the labelled axle list must stay first. The key filter of edProfil
    // admits both decimal marks, 2.1 as well as 2,1.
    fields += QList<EditorField>{
        {.control = "acCbObodType",
         .kind = K::List,
         .label = QStringLiteral("Размер обода: "),
         .list = BicycleAxles(),
         .initial = BicycleAxles().value(0),
         .group = "pModArtSos"},
        {.control = "edObod", .group = "pModArtSos", .beside = true},
        BicycleBeside("cbObodEi", BicycleLengthUnits(), QStringLiteral("дюйм"), "pModArtSos"),
        {.control = "accbProfilType",
         .kind = K::List,
         .label = QStringLiteral("Ширина профиля: "),
         .list = BicycleAxles(),
         .initial = BicycleAxles().value(0),
         .group = "pModArtSos"},
        // The tyre's width: a number; a paste keeps its digits and marks.
        {.control = "edProfil",
         .keyFilter = QStringLiteral("0123456789.,"),
         .group = "pModArtSos",
         .beside = true,
         .pasteAllowed = true},
        BicycleBeside("cbProfilEi", BicycleLengthUnits(), QStringLiteral("дюйм"), "pModArtSos"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSam"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbDop",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты, заполнение которых не обязательно"),
         .tab = extra},
        CountryField({.label = QStringLiteral("Страна : "),
                      .group = "gbDop",
                      .initial = RussiaCountryItem(),
                      .rebuildsName = true,
                      .tab = extra}),
        CountryButton(),
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra,
         .group = "gbDop"},
        RegistrationField("gbDocs", extra),
    };
    fields += PermitDocumentFields("gbDocs", extra);
    fields += QList<EditorField>{
        NoPermitsCheck("gbDocs"),
        RefusalLetterField("gbDocs"),
    };
    fields += ParticipantFields("gbUOT", "gbDop");
    return fields;
}

// The 40 columns of the prepared cards' table. A frame (8714) writes none of the bicycle's
// parts; only a motor bicycle (8711) writes its engine.
QList<CardColumn> BicycleColumns()
{
    // The titles hold Cyrillic letters in UTF-8; read as Latin-1 they would be garbled, and the
    // table feed, which finds columns by title, would miss them.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto field = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    const QStringList frames{QString::number(bicycle::kFrames)};
    const QStringList motors{QString::number(bicycle::kMotorBikes)};
    // A frame's row leaves these cells out, in step with CheckBicycleCard, which returns before
    // the brake, shock, rim and profile steps. The lambda holds field and frames by reference, so
    // it must not outlive this function.
    auto notFrame = [&](QString title, const char *source) {
        CardColumn c = field(title, source);
        c.notWrittenFor = frames;
        return c;
    };
    // The reverse of notFrame: a bicycle of 8712 leaves out engine type, power and unit, even
    // though cbDvig and cbPoverEi are given initial values.
    auto motorOnly = [&](QString title, const char *source) {
        CardColumn c = field(title, source);
        c.writtenFor = motors;
        return c;
    };
    auto begins = [](CardColumn c) {
        c.load = LoadMatch::BeginsWith;
        return c;
    };
    // The entries must equal the editor's list letter for letter: "л. с." with its space does not
    // match "л.с.".
    auto exact = [](CardColumn c, const QStringList &entries) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        return c;
    };
    // whenFilled starts as the column's own field, and permit may replace it. With
    // emptyLoadsNothing off, an empty cell counts on load too.
    auto optional = [&](QString title, const char *source) {
        CardColumn c = field(title, source);
        c.optional = true;
        c.whenFilled = source;
        c.emptyLoadsNothing = false;
        return c;
    };
    // filled names the document's number, so a date hangs on its document: tDS is written only
    // while edDS is filled. The permits also need cbNoSert unticked.
    auto permit = [&](QString title, const char *source, const char *filled) {
        CardColumn c = optional(title, source);
        c.whenUnticked = "cbNoSert";
        c.whenFilled = filled;
        return c;
    };
    // The field's text begins with the four-digit heading, as CheckBicycleCard also relies on. The
    // cell keeps just those characters, such as 8712, so loading has to find the entry by its
    // beginning; an exact match would miss a longer entry.
    CardColumn group{
        .title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith};
    CardColumn articleKind = notFrame(t("Арт.вид"), "cbArtikul");
    articleKind.load = LoadMatch::Exact;
    articleKind.loadEntries = {t("Артикул"), t("Модель")};
    articleKind.loadFallback = t("Модель / Артикул");
    // The mirror image of permit: written while cbNoSert is ticked. Naming cbNoSert in ticks as
    // well lets a loaded letter set the box again, so that box and letter agree.
    CardColumn refusal = optional(t("Отказное письмо"), "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.ticks = {QStringLiteral("cbNoSert")};
    // Positions count. The loops below address columns by index (29 is the country, 39 the shock
    // absorber), so an insertion in the middle shifts them. BicycleTableRules tells repeated
    // titles apart by occurrence: "ЕИ" at 14 is the profile's, at 17 the rim's, at 21 the
    // engine's. A column with a title of its own added at the end disturbs neither.
    QList<CardColumn> columns{
        group,
        field(t("Полное наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        articleKind,
        notFrame(t("Артикул"), "edArtikul"),
        field(t("Вид товара"), "ACcbVid"),
        notFrame(t("Год модели"), "acbGod"),
        field(t("Размер рамы"), "edRama"),
        exact(field(t("ЕИ размера"), "cbTipRR"), {t("см"), t("дюйм")}),
        begins(field(t("Материал рамы"), "cbRama")),
        notFrame(t("Тормозная система"), "acbTormoz"),
        begins(notFrame(t("Ось ТС"), "cbTormozTip")),
        begins(notFrame(t("Передняя вилка"), "cbVilka")),
        notFrame(t("Ширина профиля шины"), "edProfil"),
        exact(notFrame(t("ЕИ"), "cbProfilEi"), BicycleLengthUnits()),
        exact(notFrame(t("Ось"), "accbProfilType"), BicycleAxles()),
        notFrame(t("Диаметр обода"), "edObod"),
        exact(notFrame(t("ЕИ"), "cbObodEi"), BicycleLengthUnits()),
        exact(notFrame(t("Ось"), "acCbObodType"), BicycleAxles()),
        begins(motorOnly(t("Тип двигателя"), "cbDvig")),
        motorOnly(t("Мощность"), "edPover"),
        exact(motorOnly(t("ЕИ"), "cbPoverEi"), {t("л. с."), t("Вт")}),
        field(t("Масса"), "edMassa"),
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .firstChars = 10, .load = LoadMatch::TextThenBegins},
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), TechCardKind(), SetCardKind()},
         .loadFallback = TechCardKind()},
        begins(field(t("Категория"), "cbKategoriya")),
        field(t("ГТИН"), "acGtinBox"),
        field(t("ID товара"), "edGoodId"),
        {.title = t("Статус"), .onAdd = ColumnUse::Empty, .onCorrect = ColumnUse::Empty, .onLoad = ColumnUse::Keep},
        {.title = t("Страна"),
         .optional = true,
         .sourceField = "ACcbCountry",
         .countryCode = true,
         .whenFilled = "ACcbCountry",
         .load = LoadMatch::CountryContains},
        permit(t("Свидетельство о ГР"), "edSGR", "edSGR"),
        permit(t("Декларация о соответствии"), "edDS", "edDS"),
        permit(t("Дата ДС"), "tDS", "edDS"),
        permit(t("Сертификат соответствия"), "edSS", "edSS"),
        permit(t("Дата СС"), "tSS", "edSS"),
        refusal,
        optional(t("Производитель"), "edProduser"),
        optional(t("Импортер"), "edImporter"),
        optional(t("Код товара"), "edKodProd"),
        notFrame(t("Амортизатор"), "acbAmort"),
    };
    // The columns from the article on are titled only while they show.
    for (int col : {3,  4,  6,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})
        columns[col].titleWhileShown = true;
    // A row that holds a country, a refusal letter, a permit or a participant loads with the
    // optional attributes described.
    for (int col : {29, 30, 31, 33, 35, 36, 37, 38})
        columns[col].ticks << QStringLiteral("cbNotMandat");
    // The loop appended to ticks, so the refusal letter (35) now holds both cbNoSert and
    // cbNotMandat. The dates at 32 and 34 need no tick, as their documents at 31 and 33 give it.
    return columns;
}

// The engine's part of the check: the name, the brand, the GTIN by the card kind and a set's
// first component. The group's own steps follow in the form's hook.
CardEditorRules BicycleEditorRules()
{
    using S = CheckStepKind;
    CardEditorRules r;
    // CheckBicycleCard is skipped for sets, so only steps that suit a set as well, or name a kind,
    // belong here: a required weight would block a set, whose edMassa is hidden.
    r.check = {
        {.step = S::Cleaned, .field = "mmNK", .message = QStringLiteral("Необходимо указать название товара")},
        {.step = S::Cleaned, .field = "ACcbBrand", .message = QStringLiteral("Необходимо указать товарный знак")},
        {.step = S::Gtin, .field = "acGtinBox"},
        {.step = S::SetComposition, .field = "acGtinBox", .cardKind = SetCardKind()},
    };
    // The tail starts with the full stop of the sentence before it, then puts the question on a
    // new line. gtinQuestions goes by position, in the order of d.cardKinds; dropping its empty
    // middle string would give the set's question to the technical card.
    const QString ask =
        QStringLiteral(".\r\n") + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?");
    // By the kinds' entries: a unit, a technical card (none), a set.
    r.gtinQuestions = {QStringLiteral("Для создания (редактирования) товара необходимо указать ГТИН") + ask, QString(),
                       QStringLiteral("Для создания (редактирования) набора необходимо указать ГТИН") + ask};
    r.gtinLength = 13;
    r.refusalField = "edOtkP";
    r.refusalLabelField = "edSGR";
    r.refusalLabel = QStringLiteral("Основание для отсутствия: ");
    // The same five controls have columns with whenUnticked. A new permit goes in both places, and
    // its attribute in the suppresses list of the editor feed.
    r.permitFields = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("tDS"), QStringLiteral("edSS"),
                      QStringLiteral("tSS")};
    r.countryButton = "cbContry";
    return r;
}

// A unit, a technical card without a GTIN and (group 9503) a set.
CardKindRules BicycleCardKinds()
{
    // The kinds stand in the order of d.cardKinds: unit, technical card, set. setTitles and
    // setWidths are parallel, so 307 belongs to "Название", and a fourth column needs an entry in
    // both.
    return {
        .frame = "gbGtin",
        .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
        .kinds = {{.caption = QStringLiteral("Карточка товара")},
                  {.caption = QStringLiteral("Техническая карточка"), .gtin = false},
                  {.caption = QStringLiteral("Карточка набора"),
                   .set = true,
                   .hidden = {QStringLiteral("cbNotMandat"), QStringLiteral("pModArtSos"), QStringLiteral("edMassa")}}},
        .setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")},
        .setWidths = {90, 50, 307}};
}

} // namespace

// d.cardKinds must be filled before this call, because BicycleFields passes it to the kind field;
// called earlier, that field would get an empty list. The parts are assigned, so anything they
// held before is replaced.
void AddBicycleEditor(nk::CardDescriptor &d)
{
    d.fields = BicycleFields(d);
    d.columns = BicycleColumns();
    d.editor = BicycleEditorRules();
    d.cardKindRules = BicycleCardKinds();
    // A set's only attribute: the group's id, as the catalogue has long taken it.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 1;
}
