// The footwear group's card form as data.
#include "catalogue/groups/shoes/core/shoes_descriptor.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_parts.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Builds the footwear card form as one descriptor: fields, table columns, check steps, heading
// lists, card kinds, name pieces and settings. Small builders return one part each, and MakeShoes
// joins them before handing the result to the functions that add feeds, services and tools. The
// parts refer to one another by text and by position: control names such as "edArtikul", column
// titles, and column numbers counted from 0. A renamed control or a moved column therefore has to
// be followed in the other lists that mention it.
const QString kShoesMaterial = QStringLiteral("Натуральная кожа");

// Starts from the shared product frame, which receives the card kinds, and appends the footwear
// fields in order. A field names its parent in .group; the panels and the permit box written out
// here are listed ahead of the fields placed in them.
QList<EditorField> ShoesFields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    const auto hidden = ShowWhen::Hidden;
    QList<EditorField> fields = ProductCardFrame(cardKinds);
    fields += QList<EditorField>{
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbTovar"),
        BuiltNameMemo("gbSamost", QStringLiteral("Наименование: ")),
        OwnNameCheck("gbSamost"),
        UnlistedBrandField("gbSamost"),
    };
    fields += ArticleFields("gbSamost");
    // Of the three materials only edVerch rebuilds the name, because ShoesName has a piece for it
    // and none for the sole or the lining. A field that gains a name piece needs the same mark.
    // Further down, value(0) picks the first entry of a list as the initial text and gives an
    // empty string, not a failure, if the list is empty.
    fields += QList<EditorField>{
        {.control = "edPodosva",
         .kind = K::Combo,
         .label = QStringLiteral("Материал низа:"),
         .initial = QStringLiteral("ПЭТ"),
         .group = "gbSamost"},
        {.control = "edVerch",
         .kind = K::Combo,
         .label = QStringLiteral("Материал верха:"),
         .initial = kShoesMaterial,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "edPodkladka",
         .kind = K::Combo,
         .label = QStringLiteral("Подкладка:"),
         .initial = kShoesMaterial,
         .group = "gbSamost"},
        // Chosen from lists.
        ListedAttributesBox("gbTovar"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = shoes::Headings(),
         .initial = shoes::Headings().value(0),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "pNoTnVed", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "sbPodborTNVED",
         .kind = K::Button,
         .label = QStringLiteral("Я не знаю ТН ВЭД ЕАЭС (подбор по параметрам)"),
         .group = "pNoTnVed"},
        {.control = "ACcbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .upperCase = true,
         .role = R::Colour,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbSize",
         .kind = K::Combo,
         .label = QStringLiteral("Размер:"),
         .list = shoes::Sizes(),
         .keyFilter = QStringLiteral("0123456789,-"),
         .role = R::Size,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbTovar"),
        CountryField({.label = QStringLiteral("Страна: "), .group = "gbNeObyaz", .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbNeObyaz"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbNeObyaz"},
        {.control = "cbKategoria",
         .kind = K::List,
         .label = QStringLiteral("Категория: "),
         .list = shoes::Categories(),
         .role = R::Category,
         .group = "gbNeObyaz"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbSert",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbSert"),
        RegistrationField("gbSert", FieldTab::Additional),
        {.control = "edOtkP",
         .kind = K::Combo,
         .list = shoes::RefusalReasons(),
         .initial = shoes::RefusalReasons().value(0),
         .tab = extra,
         .shown = hidden,
         .group = "gbSert",
         .hint = QStringLiteral("Основание для отсутствия разрешительной документации"),
         .beside = true},
    };
    fields += PermitDocumentFields("gbSert", extra);
    fields += ParticipantFields("gbUchastniki", "");
    return fields;
}

// The prepared card's 28 columns (30 once "РЕКВИЗИТЫ" has filled them); 15 shows no title
// and 24 one only while read cards fill it; the editor writes neither.
QList<CardColumn> ShoesColumns()
{
    // The titles double as keys: the table's feed rules look cells up by the same words, such as
    // "Код ТНВЭД 10". A title changed here alone would no longer match its rule.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // Used for adding, correcting and loading alike in columns 15, 22 and 24, none of which names
    // a source control to copy from.
    const auto keep = ColumnUse::Keep;
    const QStringList optional = {QStringLiteral("cbNotMandat")};
    // Columns made here depend on the cbNotMandat tick, the same box the editor's feed tests
    // before it sends the documents and participants.
    auto extra = [&](QString title, const char *source) {
        return CardColumn{.title = title, .optional = true, .sourceField = source, .ticks = optional};
    };
    // A date is tied to the number of its document, not to the optional tick: tDS goes with edDS
    // and tSS with edSS.
    auto date = [&](QString title, const char *source, const char *number) {
        CardColumn c{.title = title, .optional = true, .sourceField = source};
        c.whenFilled = number;
        return c;
    };
    CardColumn refusal = extra(t("Отказное письмо"), "edOtkP");
    refusal.whenTicked = "cbNoSert";
    // The refusal column lists two boxes, cbNotMandat from extra() and cbNoSert added here. The
    // append changes this column's own copy of the list, so the other optional columns still name
    // one box.
    refusal.ticks << QStringLiteral("cbNoSert");
    // The order is a contract, as MakeShoes refers to columns by position. Counting from 0, "Дата
    // ДС" is 18 and "Дата СС" is 20, the two date columns named there, and "Признак" is 14. A
    // column inserted earlier shifts those numbers and the table width. The heading and the full
    // code are separate columns: 0 takes four characters of cbTnved_G, 11 takes ten of edTNVED.
    return {
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith},
        FieldColumn(t("Наименование товара"), "mmNK"),
        FieldColumn(t("Товарный знак"), "ACcbBrand"),
        {.title = t("Артикул вид"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Артикул"), t("Модель")},
         .loadFallback = t("Модель / Артикул")},
        FieldColumn(t("Артикул"), "edArtikul"),
        FieldColumn(t("Вид обуви"), "ACcbVid"),
        FieldColumn(t("Цвет"), "ACcbColor"),
        FieldColumn(t("Размер"), "ACcbSize"),
        FieldColumn(t("Материал верха"), "edVerch"),
        FieldColumn(t("Материал подкладки"), "edPodkladka"),
        FieldColumn(t("Материал низа/подошвы"), "edPodosva"),
        {.title = t("Код ТНВЭД 10"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .load = LoadMatch::TextThenBegins,
         .asTypedOnAdd = true},
        {.title = t("Страна"), .sourceField = "ACcbCountry", .countryCode = true, .load = LoadMatch::CountryContains},
        FieldColumn(t("ГТИН"), "acGtinBox"),
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Единица товара")},
         .loadFallback = t("Техническая карточка"),
         .asTypedOnAdd = true},
        {.title = QStringLiteral(" "), .onAdd = keep, .onCorrect = keep, .onLoad = keep},
        extra(t("Свидетельство о ГР"), "edSGR"),
        extra(t("Декларация о соответствии"), "edDS"),
        date(t("Дата ДС"), "tDS", "edDS"),
        extra(t("Сертификат соответствия"), "edSS"),
        date(t("Дата СС"), "tSS", "edSS"),
        {.title = t("Категория"), .sourceField = "cbKategoria", .load = LoadMatch::BeginsWith, .asTypedOnAdd = true},
        {.title = t("Id товара"), .onAdd = keep, .onCorrect = keep, .onLoad = keep, .titleWhileShown = true},
        refusal,
        // The document's id the catalogue's card names; read cards fill it.
        {.title = t("Id документа"), .onAdd = keep, .onCorrect = keep, .onLoad = keep, .titleWhileShown = true},
        extra(t("Производитель"), "edProduser"),
        extra(t("Импортер"), "edImporter"),
        extra(t("Код товара"), "edKodProd"),
    };
}

// A code of ten characters or more; a shorter one is refused.
bool ShoesCodeWhole(const CardDescriptor &, const QHash<QString, QString> &values)
{
    // Spaces at the ends do not count: "6403510500 " trims to 10 characters and passes, "640351"
    // has 6 and fails. A missing field reads as an empty string of size 0 and fails too.
    return values.value(QStringLiteral("edTNVED")).trimmed().size() >= 10;
}

// A code the footwear reference holds asks nothing.
bool ShoesCodeListed(const CardDescriptor &, const QHash<QString, QString> &values)
{
    // False here belongs to a question step, so the user may keep the code, unlike the refusal
    // tied to ShoesCodeWhole. The text is trimmed as it is there, so both steps judge the same
    // code.
    return shoes::InTnvedTree(values.value(QStringLiteral("edTNVED")).trimmed());
}

CardEditorRules ShoesEditorRules()
{
    using S = CheckStepKind;
    // %1 takes the words for the card and %2 takes 29 spaces that indent the second line. Both go
    // in through one arg() call, so a percent sign in the first text would not be taken for a
    // marker.
    auto question = [](const char *what) {
        return QStringLiteral(
                   "Для создания (редактирования) %1 необходимо указать ГТИН.\r\n%2Сгенерировать новый ГТИН?")
            .arg(QString::fromUtf8(what), QString(29, QLatin1Char(' ')));
    };
    CardEditorRules r;
    r.check = NameAndBrandChecks();
    // The footwear steps follow the shared name and brand checks, and their order matters for
    // edTNVED: empty, too short, then unlisted. An empty code would also fail the length test, so
    // the emptiness step has to come first for its own message to be the one shown. The question
    // is built with "%1" in place of the code, since no code is known while the descriptor is
    // being made.
    r.check += QList<CheckStep>{
        {.step = S::Gtin, .field = "acGtinBox"},
        {.field = "edArtikul", .message = QStringLiteral("Необходимо заполнить артикул")},
        // The code's three steps paint its box when they fail.
        {.field = "edTNVED", .message = QStringLiteral("Необходимо выбрать ТН ВЭД 10"), .paints = true},
        {.step = S::Refused,
         .field = "edTNVED",
         .message = QStringLiteral("Код ТН ВЭД должен быть десятизначным"),
         .passes = ShoesCodeWhole,
         .paints = true},
        {.step = S::Question,
         .field = "edTNVED",
         .message = shoes::UnlistedCodeQuestion(QStringLiteral("%1")),
         .passes = ShoesCodeListed,
         .paints = true},
        {.field = "ACcbVid", .message = QStringLiteral("Необходимо выбрать вид изделия")},
        {.field = "ACcbColor", .message = QStringLiteral("Необходимо выбрать цвет изделия")},
        {.field = "ACcbSize", .message = QStringLiteral("Необходимо указать размер")},
        {.field = "edVerch", .message = QStringLiteral("Необходимо указать материал верха")},
        {.field = "edPodkladka", .message = QStringLiteral("Необходимо указать материал подкладки")},
        {.field = "edPodosva", .message = QStringLiteral("Необходимо указать материал подошвы")},
    };
    // The entries follow the order of the card kinds. The technical card, second, is marked as
    // having no GTIN in ShoesCardKinds, so it has no question text.
    r.gtinQuestions = {question("товара"), QString()};
    r.refusalField = "edOtkP";
    // edOtkP is declared without a label, so the caption for the refusal reason is tied to the
    // edSGR field.
    r.refusalLabelField = "edSGR";
    r.refusalLabel = QStringLiteral("Основание для отсутствия: ");
    // Numbers and dates of the permits are listed together; edOtkP stays out, being the reason
    // given when there are no permits.
    r.permitFields = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("tDS"), QStringLiteral("edSS"),
                      QStringLiteral("tSS")};
    // These keep their values when the editor is cleared, which suits a run of similar cards. The
    // article's kind, cbArtikul, is among them, but the article itself, edArtikul, is not.
    r.keptOnClear = {QStringLiteral("cbTnved_G"),  QStringLiteral("cbKategoria"), QStringLiteral("cbArtikul"),
                     QStringLiteral("edProduser"), QStringLiteral("edImporter"),  QStringLiteral("edKodProd"),
                     QStringLiteral("cbNotMandat")};
    // A different control from cbCountry, which is the settings flag for the country in the name;
    // the two spellings must not be merged.
    r.countryButton = "cbContry";
    return r;
}

HeadingRules ShoesHeadings()
{
    HeadingRules r;
    // One kind list for every group.
    r.setups = {HeadingSetup{.kindList = 1, .categories = shoes::Categories()}};
    // The 1 is a key that has to agree in three places: kindList in the setup above, this pair and
    // firstKindList below.
    r.kindLists = {{1, shoes::Kinds()}};
    r.firstKindList = 1;
    for (const QString &entry : shoes::Headings()) {
        // The entry's text is reduced to its heading number, and the codes are stored under that
        // number. A heading added to shoes::Headings() gets its row here without a change, but
        // shoes::TnvedCodes has to know it as well.
        const int heading = HeadingNumber(entry);
        r.codes << HeadingCodes{.heading = heading, .codes = shoes::TnvedCodes(heading)};
    }
    // Every group change starts the colour and the size again.
    r.values = {{.control = "ACcbColor", .text = QStringLiteral("ЧЕРНЫЙ")},
                {.control = "ACcbSize", .text = QStringLiteral("40")}};
    r.colours = shoes::Colours();
    r.firstHeading = 0;
    return r;
}

CardKindRules ShoesCardKinds()
{
    // The kinds stand in the same order as d.cardKinds, unit first and technical second. Marking
    // the second as having no GTIN agrees with the feed, whose head for it carries IsTechGtin
    // where the unit's carries Gtin.
    return {.frame = "gbTovar",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Техническая карточка"), .gtin = false}}};
}

// Kind, brand, upper material, colour, size, article, country.
NameRule ShoesName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    NameRule n;
    // Pieces are joined in this order, each bringing its own prefix. With the flags but the
    // country's ticked, "БОТИНКИ", brand "Марка", "Натуральная кожа", "ЧЕРНЫЙ", "40" and "Артикул"
    // with "15-2" give "Ботинки Марка, натуральная кожа, цвет черный, размер 40, Артикул 15-2".
    // The kind has no flag, so no setting removes it. The case rules are needed because the kind
    // and colour boxes hold capitals.
    n.pieces = {
        {.field = "ACcbVid", .textCase = NameCase::Capitalized},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbMaterial", .field = "edVerch", .prefix = QStringLiteral(", "), .textCase = lower},
        {.flag = "cbColor", .field = "ACcbColor", .prefix = QStringLiteral(", цвет "), .textCase = lower},
        {.flag = "cbRazmer", .field = "ACcbSize", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    };
    // Brand texts that stand for the absence of a brand, so that a word such as "нет" is not
    // treated as a brand name.
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет"), QStringLiteral("-")};
    return n;
}

CardSettingKey ShoesKey(const char *key, const char *control, SettingType type, const QString &value)
{
    // The default and the standard value start out equal; a key that needs them to differ changes
    // one afterwards, as ShoesNameFlag does.
    return {.key = key, .control = control, .type = type, .defaultValue = value, .standardValue = value};
}

// A name flag: unticked in a new form, kept in the section of the product group.
CardSettingKey ShoesNameFlag(const char *key, const char *control, const QString &label, bool standard)
{
    // Both values start as "0" and the standard one is then replaced: BrandNK ends with default
    // "0" and standard "1", CountryNK with "0" for both.
    CardSettingKey k = ShoesKey(key, control, SettingType::Flag, QStringLiteral("0"));
    k.section = SettingSection::ProductGroup;
    k.standardValue = standard ? QStringLiteral("1") : QStringLiteral("0");
    k.label = label;
    return k;
}

void AddShoesSettings(CardDescriptor &d)
{
    // One section for the technical-card switch: the trimmed INN, as every other key.
    CardSettingKey techGtin = ShoesKey("techgtin", "", SettingType::Flag, QStringLiteral("0"));
    techGtin.section = SettingSection::InnTrimmed;
    // The control names of the six name flags repeat the .flag values in ShoesName, for example
    // cbRazmer for the size; a flag renamed on one side loses its piece. The stop date's value is
    // the word "today", not a fixed date like the start's.
    d.settings = {
        ShoesKey("dateStartGS", "dtpStartGS", SettingType::Date, QStringLiteral("01.01.2020")),
        ShoesKey("dateStopGS", "dtpStopGS", SettingType::Date, QStringLiteral("today")),
        ApiKeySettingKey(),
        ShoesNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        ShoesNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Материал верха"), true),
        ShoesNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        ShoesNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        ShoesNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        ShoesNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        techGtin,
    };
    d.nameGroupCaption = QStringLiteral("Использовать при формировании наименования");
    d.guidance = StandardSettingsGuidance();
    d.checkInnOnSave = false;
    d.settingsTab.emptyKeyKept = true;
}

CardDescriptor MakeShoes()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ОБУВНЫЕ ТОВАРЫ");
    d.productGroup = QStringLiteral("shoes");
    d.fileTag = QStringLiteral("shoes");
    d.formClass = QStringLiteral("TNC_shoes_frm");
    d.descriptionClass = QStringLiteral("Tshoes_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.cardKinds = {UnitCardKind(), TechCardKind()};
    // Needs d.cardKinds to be filled already, because the frame fields are built from it.
    d.fields = ShoesFields(d.cardKinds);
    d.columns = ShoesColumns();
    d.listColumns = CatalogueListColumns();
    // Equals the number of entries in ShoesColumns, whose last, "Код товара", is number 27
    // counting from 0.
    d.tableWidth = 28;
    d.setsMode = false;
    d.editor = ShoesEditorRules();
    d.ownFirstTitle = true;
    d.archivedUnknownGrey = true;
    d.addButtonWide = 445;
    // A sheet of more columns keeps its first 30: every column the table can hold, the read
    // card's document id and the participants included.
    d.workbookColumns = 30;
    // A row without group and name is no card, whatever else it holds.
    d.workbookBlankColumns = 2;
    // Zero-based positions of "Дата ДС" and "Дата СС" in ShoesColumns.
    d.workbookDateColumns = {18, 20};
    // The website's technical-card template becomes technical cards, the kind its check admits.
    d.workbookRefusesTemplate = false;
    // A reference, so the assignments below land in the descriptor itself; a copy would lose them.
    WorkbookTemplateConversion &t = d.workbookTemplate;
    t.convert = true;
    t.message = QStringLiteral("Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических "
                               "карточек\r\nВ таком файле нет информации о стране производства и ГТИН. Он "
                               "используется для перемаркировки");
    // Each pair is a zero-based position and the title ShoesColumns has there, so the two lists
    // have to change together.
    t.titles = {{3, QStringLiteral("Артикул вид")},   {4, QStringLiteral("Артикул")}, {7, QStringLiteral("Размер")},
                {11, QStringLiteral("Код ТНВЭД 10")}, {12, QStringLiteral("Страна")}, {13, QStringLiteral("ГТИН")},
                {14, QStringLiteral("Признак")}};
    // Country and GTIN, the two values the message above says such a workbook does not hold.
    t.emptied = {12, 13};
    // The "Признак" column, which tells a unit from a technical card.
    t.kindColumn = 14;
    d.headings = ShoesHeadings();
    d.cardKindRules = ShoesCardKinds();
    d.name = ShoesName();
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте интернет");
    d.publication.status504Text = QStringLiteral("Карточки опубликованы, но сервер не успел их обработать");
    d.publication.wording = nk::SignAnswerWording::SignedAndErrors;
    d.publication.signNoReplyText = QStringLiteral("Не удалось подписать карточки. Проверьте доступность интернета!");
    d.publication.oneCardNoReplyText =
        QStringLiteral("Не удалось подписать карточку. Проверьте доступность интернета!");
    // These four write into the finished descriptor, so their values win over earlier ones.
    // AddShoesFeeds, for one, replaces both feeds, the table check and the call policies whole,
    // and a value for those set higher up would be lost.
    AddShoesSettings(d);
    AddShoesFeeds(d);
    AddShoesServices(d);
    AddShoesTools(d);
    return d;
}

} // namespace

const nk::CardDescriptor &ShoesDescriptor()
{
    // Must not be reached from another file's static initialiser: kShoesMaterial is a
    // namespace-scope object and might not be constructed by then.
    static const nk::CardDescriptor d = MakeShoes();
    return d;
}

namespace shoes {

QString UnlistedCodeQuestion(const QString &code)
{
    // The code is joined in by concatenation, not through arg(), so a "%1" passed as the code
    // comes out unchanged. ShoesEditorRules relies on this to get a text with the place still
    // open.
    return QStringLiteral("ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике.\r\n  Вы уверены, "
                          "что хотите оставить такой код ")
           + code + QStringLiteral(" ?");
}

} // namespace shoes
