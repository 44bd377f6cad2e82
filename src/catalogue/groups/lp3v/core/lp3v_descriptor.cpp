// The first-layer and children's clothing group's card form as data.
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace lp3v {

using namespace nk;

// The editor: the kind and GTIN strip, the typed attributes, the listed ones and the
// optional ones; the permits, participants and consumer properties on the optional tab.
QList<EditorField> ClothingFields(const QStringList &cardKinds, const ClothingFieldLists &lists)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    const auto hidden = ShowWhen::Hidden;
    // The frame, the GTIN panel, the card kind, the code and the two buttons have to stay the
    // first six entries: kAfterGtinButtons is 6 and points at the listed attributes box that
    // follows them. Adding or removing an entry above that box means changing the constant too. An
    // empty list is tolerated, since value(0) then gives an empty string, and so is a
    // regulationInitial outside its list.
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Тип карточки:"), cardKinds),
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/false),
        GenerateGtinButton(QStringLiteral("Сгенерировать")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = lists.headings,
         .initial = lists.headings.value(0),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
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
         .shown = hidden,
         .group = "gbSpisok",
         .hint = QStringLiteral("Самостоятельное указание вида изделия если его нет в справочнике"),
         .beside = true},
        {.control = "cbPol",
         .kind = K::List,
         .label = QStringLiteral("Целевой пол: "),
         .list = lists.genders,
         .initial = lists.genders.value(0),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .upperCase = true,
         .role = R::Colour,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "cbStandart",
         .kind = K::List,
         .label = QStringLiteral("Регламент: "),
         .list = lists.regulations,
         .initial = lists.regulations.value(lists.regulationInitial),
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbGtin"),
        {.control = "mmNK",
         .kind = K::Memo,
         .label = QStringLiteral("Наименование: "),
         .role = R::Name,
         .group = "gbSamost"},
        OwnNameCheck("gbSamost"),
    };
    // The list is put together in steps because shared blocks sit between the form's own fields,
    // and the order of the appends is the order of the result. These fields land between the
    // own-name check and the optional box.
    fields += lp::TypedClothingFields();
    fields += QList<EditorField>{
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbGtin"),
        CountryField({.label = QStringLiteral("Страна : "),
                      .group = "gbNeObyaz",
                      .initial = RussiaCountryItem(),
                      .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить"), "gbNeObyaz"),
        GoodIdField(),
        // The optional tab.
        {.control = "gbRazresh",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbRazresh"),
        RegistrationField("gbRazresh", FieldTab::Additional),
        {.control = "edOtkP",
         .tab = extra,
         .shown = hidden,
         .group = "gbRazresh",
         .hint = QStringLiteral("Например: Отказное письмо № 123 от 01.02.2024"),
         .beside = true},
    };
    // The document fields name gbRazresh as their group and go on the same tab as that box, so
    // both arguments have to change together if the box moves.
    fields += PermitDocumentFields("gbRazresh", extra);
    fields += QList<EditorField>{
        {.control = "gbUchastniki",
         .kind = K::GroupBox,
         .label = QStringLiteral("Идентификация участников оборота товаров"),
         .tab = extra},
        {.control = "edProduser", .label = QStringLiteral("Производитель: "), .tab = extra, .group = "gbUchastniki"},
        {.control = "edImporter", .label = QStringLiteral("Импортер: "), .tab = extra, .group = "gbUchastniki"},
        {.control = "edKodProd",
         .label = QStringLiteral("Код товара поставщика: "),
         .tab = extra,
         .group = "gbUchastniki",
         .hint = QStringLiteral("Код товара в учетной системе поставщика")},
        {.control = "gbPotreb", .kind = K::GroupBox, .label = QStringLiteral("Потребительские свойства"), .tab = extra},
        {.control = "edRost",
         .kind = K::Combo,
         .label = QStringLiteral("Рост: "),
         .list = lists.heights,
         .rebuildsName = true,
         .tab = extra,
         .group = "gbPotreb"},
        {.control = "cbAge",
         .kind = K::List,
         .label = QStringLiteral("Возраст потребителя:"),
         .list = lists.consumerAges,
         .upperCase = true,
         .tab = extra,
         .group = "gbPotreb"},
    };
    return fields;
}

// The prepared card's 31 columns: the clothing group's with one layout, from the permits on
// as there.
QList<CardColumn> ClothingColumns()
{
    // The titles are Cyrillic narrow literals, so they are read as UTF-8; fromLatin1 would turn
    // each letter into two wrong characters.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const auto begins = LoadMatch::BeginsWith;
    const auto noneThen = LoadMatch::NoneThenBegins;
    // The heading column takes four characters of cbTnved_G: an entry beginning "6109" gives
    // "6109". The table feed takes its group from this column by the same title, also with four
    // characters, so the two settings belong together.
    QList<CardColumn> columns{
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = begins},
    };
    // These columns stand before the gender column, so a change in their number shifts the
    // positions that upperCase and workbookDateColumns give as plain numbers.
    columns += lp::NamedClothingColumns();
    // The table feed finds its values by these titles: "Целевой пол", "Тип размера", "Размер",
    // "Состав" and "Регламент/Стандарт" are repeated in ClothingTableWearAttrs() and
    // ClothingTableTailAttrs(), so a title has to be renamed in both places. "Признак" is matched
    // exactly on loading: "Единица товара" is kept, and other text falls back to "Техническая
    // карточка".
    columns += QList<CardColumn>{
        FieldColumn(t("Целевой пол"), "cbPol", begins),
        {.title = t("Тип размера"), .sourceField = "acCbSizeType", .load = begins},
        FieldColumn(t("Размер"), "ACcbSize"),
        FieldColumn(t("Состав"), "mmSostav"),
        {.title = t("ТН ВЭД 10"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .correctFrom = 10,
         .load = LoadMatch::TextThenBegins},
        FieldColumn(t("Регламент/Стандарт"), "cbStandart", noneThen),
        FieldColumn(t("Вид товара (при отсутствии)"), "ACcbVidMy"),
        FieldColumn(t("ГТИН"), "acGtinBox"),
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Единица товара")},
         .loadFallback = t("Техническая карточка"),
         .asTypedOnAdd = true},
        {.title = t("Страна"), .sourceField = "ACcbCountry", .countryCode = true, .load = LoadMatch::CountryContains},
        {.title = t("Категория"), .sourceField = "cbKategoriya", .load = noneThen, .asTypedOnAdd = true},
    };
    // One heading column and the eleven above make 12, so the two shared blocks have to supply 19
    // between them to reach the 31 set as tableWidth.
    columns += lp::PermitAndConsumerColumns();
    return columns;
}

// The check in its order: the own kind, name and brand, the GTIN by the card kind, a set
// passes, then the article, the size and the composition.
CardEditorRules ClothingEditorRules()
{
    CardEditorRules r;
    r.check = lp::ClothingCheck();
    r.gtinQuestions = EditProductAndSetGtinQuestions() << QString();
    // The permit rules are added to a CardEditorRules that already has its check and questions.
    // keptOnClear is assigned after this call and replaces the list as a whole, so only the GTIN
    // box and cbNotMandat are in it.
    lp::AddClothingPermitRules(r);
    r.keptOnClear = {QStringLiteral("acGtinBox"), QStringLiteral("cbNotMandat")};
    return r;
}

// The table's check before its feed: the most cards, the kinds, the codes, the kind, colour
// and gender columns in upper case, then the own kind of every "НЕТ В СПРАВОЧНИКЕ".
void AddClothingTableCheck(CardDescriptor &d)
{
    TableCheck &check = d.tableCheck;
    check.used = true;
    // The limit is inclusive, as the message says: 500 cards pass and 501 are too many. The %1 in
    // the text stands for this number, so the wording needs no edit when the limit changes.
    check.maxCards = 500;
    check.tooManyCards = QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                        "Разделите таблицу на части и попробуйте снова");
    // Sets are left out here although the form's cardKinds has three entries. The refusal text
    // names the same two kinds and has to follow this list.
    check.kinds = {UnitCardKind(), TechCardKind()};
    check.kindRefusal = QStringLiteral("Не для всех товаров в таблице заполнен признак карточек\r\n"
                                       "Укажите его в колонке \"Признак\" (Единица товара или Техническая карточка)");
    // These are column positions, not titles, so a column inserted before the gender column makes
    // them point at the wrong cells.
    check.upperCase = {5, 6, 7};
    check.ownKinds = true;
    check.coloursOfCompletion = true;
    // GTINs are handled 100 at a time, so a full table of 500 cards makes five batches. The pause
    // and the two waits below are in milliseconds: 5, 5 and 3 seconds.
    check.gtinBatch = 100;
    check.batchPauseMs = 5000;
    check.pollWaitMs = 5000;
    check.otherPollWaitMs = 3000;
}

// Most members are assigned outright, so a caller has to put its own differences after this call
// or lose them. The fields are left to the caller, because their lists differ by group, and so are
// the caption, the file tag and the class names.
void FillClothingForm(CardDescriptor &d)
{
    d.productGroup = QStringLiteral("lp");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    // The caller passes this list on to ClothingFields() for the card kind field, which is why the
    // shared part has to run before the fields are built.
    d.cardKinds = {UnitCardKind(), SetCardKind(), TechCardKind()};
    // A refused generation: the catalogue's reason, then what can be done instead.
    PlainRefusalWords(d.gtinTexts);
    d.columns = ClothingColumns();
    d.listColumns = CatalogueListColumns();
    // The width is a number of its own, not taken from d.columns, so it has to be changed together
    // with ClothingColumns().
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    d.setsMode = true;
    d.setColumns = SetTableColumns();
    // A 14-digit GTIN beginning with "0" goes as 13 digits.
    d.sets.dropLeadingZero = true;
    d.editor = ClothingEditorRules();
    // The search compares in lower case; every column keeps its title.
    d.searchCaseSensitive = false;
    // The workbook is one column wider than the table, 32 against 31. The date columns below are
    // given by number and have to move with any column added before them.
    d.workbookColumns = 32;
    d.workbookDateColumns = {21, 23};
    d.workbookRefusesTemplate = true;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    AddClothingTableCheck(d);
}

} // namespace lp3v

namespace {

using namespace nk;

// Builds the descriptor in a fixed order: the names, the shared clothing members, the fields, then
// the group's own parts. Each later step works on what the earlier ones left in d and may replace
// it.
CardDescriptor MakeLp3v()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)");
    d.fileTag = QStringLiteral("lp3v");
    d.formClass = QStringLiteral("TNC_lp3v_frm");
    d.descriptionClass = QStringLiteral("Tlp3v_OpisanieFRM");
    lp3v::FillClothingForm(d);
    // d.cardKinds is read here, so FillClothingForm() has to come first; before it the card kind
    // field would get an empty list. regulationInitial counts from zero, so 1 shows the second
    // regulation at the start.
    d.fields = lp3v::ClothingFields(d.cardKinds, {.headings = lp3v::Headings(),
                                                  .genders = lp3v::Genders(),
                                                  .regulations = lp3v::Regulations(),
                                                  .regulationInitial = 1,
                                                  .heights = lp3v::Heights(),
                                                  .consumerAges = lp3v::ConsumerAges()});
    // A table without a set sends nothing.
    d.sets.noSetsText = QStringLiteral("В таблице нет наборов для отправки");
    // The group's own parts come after the shared filling, so that a member both of them set ends
    // up with the group's value.
    AddLp3vSettings(d);
    AddLp3vHeadings(d);
    AddLp3vFeeds(d);
    AddLp3vOwnCards(d);
    AddLp3vTools(d);
    AddLp3vServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &Lp3vDescriptor()
{
    // Built once, on the first call, and shared by later callers as a constant. Initialisation of
    // a local static is thread-safe in C++, and waiting for the first call avoids depending on the
    // start-up order of other files.
    static const nk::CardDescriptor d = MakeLp3v();
    return d;
}
