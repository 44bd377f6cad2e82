// The medical-device group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/wheelchairs/core/wheelchairs_category.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_rules.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A list beside the field before it, its first entry (or `initial`) chosen.
EditorField MedBeside(const char *control, const QStringList &entries, const QString &initial, const char *group,
                      bool rebuildsName = true)
{
    // The list attaches to whatever field precedes it, so each call must stay directly after its
    // text field: edKolUpak, edSrokSlug and edVolume here. All three calls leave rebuildsName at
    // its default, so changing a unit rebuilds the name.
    return {.control = control,
            .kind = FieldKind::List,
            .list = entries,
            .initial = initial,
            .rebuildsName = rebuildsName,
            .group = group,
            .beside = true};
}

// A hidden box the category handler ticks: the columns and the check follow it.
EditorField MedMark(const char *control)
{
    // The box carries the category's decision as an ordinary field value, "1" or "0", so columns
    // and check steps can test it by control name without knowing any category. It stays hidden
    // because the user is not meant to tick it.
    return {.control = control, .kind = FieldKind::Check, .shown = ShowWhen::Hidden, .group = "gbSam"};
}

// Builds the list in display order from shared field helpers and the group's own entries. The card
// kinds are read from d, so they must be set before this runs; MakeWheelchairs does so before it
// calls AddWheelchairsEditor.
QList<EditorField> WheelchairsFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    EditorField gtin = GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/true);
    // The same length as gtinLength in the editor rules below; change the two together.
    gtin.maxLength = 13;
    // The second entry is chosen at the start through value(1), which gives an empty string
    // instead of failing if the list holds fewer than two.
    const QStringList groups = wheelchairs::GroupEntries();
    // Fields refer to each other by control name: group names the box or panel a field sits in,
    // and each panel declared here comes before the fields placed in it. Hiding a panel such as
    // pFunk therefore takes acFunk and acSposob with it. The panels and boxes marked Hidden must
    // agree with StartHidden, and those left visible with StartShown, or the first display would
    // differ from the state a category change starts from.
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Товар:"), d.cardKinds),
        gtin,
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = groups,
         .initial = groups.value(1),
         .role = R::TnvedGroup,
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
         .label = QStringLiteral("Собственный вид: "),
         .role = R::OwnKind,
         .rebuildsName = true,
         .shown = ShowWhen::Hidden,
         .group = "gbSpisok"},
        {.control = "cbSrokIsp",
         .kind = K::List,
         .label = QStringLiteral("Срок использ.= "),
         .list = {QStringLiteral("СРОК ГОДНОСТИ"), QStringLiteral("СРОК СЛУЖБЫ"),
                  QStringLiteral("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")},
         .initial = QStringLiteral("СРОК ГОДНОСТИ"),
         .group = "gbSpisok",
         .hint = QStringLiteral("Характеристика срока использования товара")},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok"},
        {.control = "pTru", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "acTru", .kind = K::List, .label = QStringLiteral("Код вида ТРУ: "), .group = "pTru"},
        {.control = "pFunk", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "acFunk",
         .kind = K::List,
         .label = QStringLiteral("Назначение: "),
         .list = {QStringLiteral("КОМПЕНСИРУЮЩЕЕ"), QStringLiteral("КОРРИГИРУЮЩЕЕ"), QStringLiteral("РАЗГРУЖАЮЩЕЕ")},
         .initial = QStringLiteral("КОМПЕНСИРУЮЩЕЕ"),
         .group = "pFunk",
         .hint = QStringLiteral("Функциональное назначение")},
        {.control = "acSposob",
         .kind = K::List,
         .label = QStringLiteral("Cпособ: "),
         .list = {QStringLiteral("ВКЛАДЫВАЕМОЕ В ОБУВЬ"), QStringLiteral("НАДЕВАЕМОЕ НА СТОПУ")},
         .initial = QStringLiteral("ВКЛАДЫВАЕМОЕ В ОБУВЬ"),
         .group = "pFunk",
         .hint = QStringLiteral("Способ использования")},
        CountryField({.label = QStringLiteral("Страна : "),
                      .group = "gbSpisok",
                      .initial = RussiaCountryItem(),
                      .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbSpisok"),
        // Never shown by this form; the name still reads them and a loaded card may set them.
        {.control = "pPol", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "cbPol",
         .kind = K::List,
         .label = QStringLiteral("Целевой пол: "),
         .list = {QStringLiteral("ЖЕНСКИЙ"), QStringLiteral("МУЖСКОЙ"), QStringLiteral("БЕЗ УКАЗАНИЯ ПОЛА"),
                  QStringLiteral("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)")},
         .initial = QStringLiteral("ЖЕНСКИЙ"),
         .rebuildsName = true,
         .group = "pPol"},
        {.control = "pColor", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "ACcbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .role = R::Colour,
         .rebuildsName = true,
         .group = "pColor"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование: "), .group = "gbSam"},
        {.control = "mmNK", .kind = K::Memo, .role = R::Name, .group = "gbName"},
        OwnNameCheck("gbSam"),
        UnlistedBrandField("gbSam"),
        {.control = "pArtikul", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSam"},
    };
    // The helper returns several fields, so the list is closed after pArtikul and they are
    // appended as its content. The panel opens only for the categories whose layout shows
    // pArtikul: the disinfection equipment and the computed tomography scanners.
    fields += ArticleFields("pArtikul");
    // Continues the typed fields in display order. pSostav, pKol and pSize start visible and are
    // hidden by category, while ckSteril, ckOdnoras and pVolume start hidden and are shown by
    // category. A test tube, for example, loses pSize and pSostav and gains the other three, but
    // keeps pKol.
    fields += QList<EditorField>{
        {.control = "pSostav", .kind = K::Panel, .group = "gbSam"},
        {.control = "mmSostav",
         .label = QStringLiteral("Состав изделия: "),
         .initial = QStringLiteral("Хлопок 100%"),
         .role = R::Composition,
         .rebuildsName = true,
         .group = "pSostav"},
        {.control = "pKol", .kind = K::Panel, .group = "gbSam"},
        {.control = "edKolUpak",
         .label = QStringLiteral("Количество: "),
         .maxLength = 50,
         .group = "pKol",
         .hint = QStringLiteral("Количество единиц в упаковке")},
        MedBeside("cbColUpak",
                  {QStringLiteral("шт."), QStringLiteral("пакетик"), QStringLiteral("пакетиков"),
                   QStringLiteral("саше"), QStringLiteral("пара"), QStringLiteral("пары")},
                  QStringLiteral("шт."), "pKol"),
        {.control = "pSize", .kind = K::Panel, .group = "gbSam"},
        {.control = "acSize", .kind = K::Combo, .label = QStringLiteral("Размер: "), .role = R::Size, .group = "pSize"},
        {.control = "ckSteril",
         .kind = K::Check,
         .label = QStringLiteral("Является стерильным"),
         .shown = ShowWhen::Hidden,
         .group = "gbSam"},
        {.control = "edSrokSlug", .label = QStringLiteral("Срок службы: "), .maxLength = 50, .group = "gbSam"},
        MedBeside("cbSrokSlug", {QStringLiteral("сут; дн"), QStringLiteral("мес"), QStringLiteral("г; лет")},
                  QStringLiteral("г; лет"), "gbSam"),
        {.control = "ckOdnoras",
         .kind = K::Check,
         .label = QStringLiteral("Является одноразовым"),
         .shown = ShowWhen::Hidden,
         .group = "gbSam"},
        {.control = "edRegMed",
         .label = QStringLiteral("Рег. удостоверен: "),
         .rebuildsName = true,
         .group = "gbSam",
         .hint = QStringLiteral("Регистрационное удостоверение")},
        {.control = "SpeedButton2",
         .kind = K::Button,
         .label = QStringLiteral("..."),
         .group = "gbSam",
         .hint = QStringLiteral("Выбор модели из реестра Росздравнадзора"),
         .beside = true},
        {.control = "pVolume", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSam"},
        {.control = "edVolume",
         .label = QStringLiteral("Объем/вес нетто"),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "pVolume"},
        MedBeside("cbVolume", {QStringLiteral("мл"), QStringLiteral("л"), QStringLiteral("г"), QStringLiteral("кг")},
                  QStringLiteral("мл"), "pVolume"),
        GoodIdField(),
        // The optional tab shows for every card kind but a set: its box stays ticked, out of sight.
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .initial = QStringLiteral("1"),
         .role = R::OptionalBox,
         .shown = ShowWhen::Hidden,
         .group = "gbSam"},
    };
    // The same seven names as CategoryMarks, which the clearing rule uses and whose values
    // CategoryMarkValues supplies. A new mark has to be added in both lists, or the columns and
    // check steps that name it would have no box to follow.
    for (const char *mark :
         {wheelchairs::kMarkNine, wheelchairs::kMarkSize, wheelchairs::kMarkSingleUse, wheelchairs::kMarkTubes,
          wheelchairs::kMarkTru, wheelchairs::kMarkProsthesis, wheelchairs::kMarkQuantity})
        fields << MedMark(mark);
    // The optional tab: permits, participants and the consumer's height and age.
    fields += QList<EditorField>{
        {.control = "gbDop",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты, заполнение которых не обязательно"),
         .tab = extra},
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra,
         .group = "gbDop"},
        RegistrationField("gbDocs", extra),
    };
    // The permit fields go inside gbDocs, declared just above, and on the same tab as their box.
    // The no-permits check and the refusal letter come after them, within the same box.
    fields += PermitDocumentFields("gbDocs", extra);
    fields += QList<EditorField>{
        NoPermitsCheck("gbDocs"),
        RefusalLetterField("gbDocs"),
    };
    // The participants get a box of their own, gbUOT, nested in gbDop beside the permits, so the
    // height and age that follow belong to gbDop directly.
    fields += ParticipantFields("gbUOT", "gbDop");
    fields += QList<EditorField>{
        {.control = "edRost", .label = QStringLiteral("Рост: "), .rebuildsName = true, .tab = extra, .group = "gbDop"},
        // The consumer ages of the clothing forms, the empty one first and chosen.
        {.control = "cbAge",
         .kind = K::List,
         .label = QStringLiteral("Возраст потребителя:"),
         .list = wheelchairs::List("consumer_ages"),
         .tab = extra,
         .group = "gbDop"},
    };
    return fields;
}

// The 28 columns of the prepared cards' table. Which cells a card added writes follows its
// category through the hidden marks the category handler ticks.
QList<CardColumn> WheelchairsColumns()
{
    using namespace wheelchairs;
    // Titles and entries contain Cyrillic text, so they are converted as UTF-8; a Latin-1
    // conversion would garble them.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // The base of most columns: a title and the control its cell is taken from. The helpers below
    // take such a column by value, change their copy and return it, so they can be nested freely,
    // as in exact(marked(...)).
    auto field = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    // The cell is written only while the named hidden box is ticked, which ties it to the category
    // and not to whether the source panel happens to be visible.
    auto marked = [&](QString title, const char *source, const char *mark) {
        CardColumn c = field(title, source);
        c.whenTicked = mark;
        return c;
    };
    // On loading, a cell must equal one of the entries, and otherwise the first entry is taken, so
    // their order matters. The service life unit lists "г; лет" first here although the editor's
    // list begins with "сут; дн": the fallback then equals the editor's initial choice.
    auto exact = [](CardColumn c, const QStringList &entries) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        c.loadFallback = entries.value(0);
        return c;
    };
    // For the two columns fed by check boxes, ckOdnoras and ckSteril, whose cells hold a yes or no
    // instead of text.
    auto yesNo = [&](CardColumn c) {
        c.yesNo = true;
        return c;
    };
    // The columns the titles leave alone are titled only while they show (a card of their category).
    auto untitled = [&](const char *title, const char *source, const char *mark) {
        // Used for the sterile, volume, volume unit and goods code columns. The same mark governs
        // the cell, so title and content both depend on the category.
        CardColumn c = marked(t(title), source, mark);
        c.titleWhileShown = true;
        return c;
    };
    // Holds a place in the table so that the columns after it keep their positions; dropping one
    // would shift everything to its right. Five are used: the 15th, the 20th and the last three.
    auto blank = [] {
        CardColumn c = ReservedColumn();
        c.titleWhileShown = true;
        return c;
    };
    // The one column with the opposite condition: the cell is written unless the prosthesis mark
    // is ticked. An ordinary category therefore needs no mark of its own to have its certificate
    // written.
    CardColumn certificate = field(t("Рег. удостоверение"), "edRegMed");
    certificate.whenUnticked = kMarkProsthesis;
    // The cell holds the country's code instead of the list text, and only when a country is
    // chosen. Loading therefore looks for the entry that contains the cell's value, since a code
    // alone would not equal a whole entry.
    CardColumn country{.title = t("Страна"),
                       .sourceField = "ACcbCountry",
                       .countryCode = true,
                       .whenFilled = "ACcbCountry",
                       .load = LoadMatch::CountryContains,
                       .titleWhileShown = true};
    // A size may be typed by hand in the combo box, so loading works on the text first and on the
    // beginning of an entry second, with no fallback that would replace an unlisted size.
    CardColumn size = marked(t("Размер"), "acSize", kMarkSize);
    size.load = LoadMatch::TextThenBegins;
    // The order is the table's column order. For category id 31212 the quantity, its unit, the
    // composition, the size and the single-use cells are written, while sterile and volume stay
    // out because they need 30186. The first column keeps four characters of the chosen group, so
    // an entry starting with 8539 gives 8539, and loading finds the entry again by that beginning;
    // the full code has its own column further on.
    return {
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith},
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        field(t("Вид товара"), "ACcbVid"),
        marked(t("Количество"), "edKolUpak", kMarkNine),
        exact(marked(t("ЕИ кол-ва"), "cbColUpak", kMarkNine),
              {t("шт."), t("пакетик"), t("пакетиков"), t("саше"), t("пара"), t("пары")}),
        exact(field(t("Характеристика срока использования"), "cbSrokIsp"),
              {t("СРОК ГОДНОСТИ"), t("СРОК СЛУЖБЫ"), t("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")}),
        field(t("Срок службы"), "edSrokSlug"),
        exact(field(t("ЕИ срока"), "cbSrokSlug"), {t("г; лет"), t("сут; дн"), t("мес")}),
        certificate,
        yesNo(marked(t("Одноразовый"), "ckOdnoras", kMarkSingleUse)),
        marked(t("Состав"), "mmSostav", kMarkNine),
        size,
        country,
        blank(),
        yesNo(untitled("Стерильный", "ckSteril", kMarkTubes)),
        untitled("Объем/вес нетто", "edVolume", kMarkTubes),
        exact(untitled("ЕИ объема", "cbVolume", kMarkTubes), {t("мл"), t("л"), t("г"), t("кг")}),
        untitled("Код вида ТРУ", "acTru", kMarkTru),
        blank(),
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .firstChars = 10, .load = LoadMatch::TextThenBegins},
        field(t("ГТИН"), "acGtinBox"),
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), SetCardKind(), TechCardKind()},
         .loadFallback = UnitCardKind()},
        {.title = t("Категория"), .sourceField = "cbKategoriya", .load = LoadMatch::BeginsWith},
        CatalogueIdColumn(),
        blank(),
        blank(),
        blank(),
    };
}

// The check: the name, the brand, the certificate, the service life, the quantity while its
// panel shows, the size of the categories that have one, then the GTIN by the card kind; the
// certificate in its form (a number, ":::" and the model) but for prosthesis parts.
CardEditorRules WheelchairsEditorRules()
{
    using S = CheckStepKind;
    // The steps name controls and marks as strings, so renaming a field in WheelchairsFields means
    // renaming it here and in the columns as well.
    CardEditorRules r;
    // The certificate has two steps: the first asks for any text, the second for the ":::"
    // separator, so "123:::ABC" meets both and "123" only the first. The exception for prosthesis
    // parts lifts the second step alone. The quantity step follows kMarkQuantity, which mirrors
    // the visible panel, whereas the quantity column follows kMarkNine; changing one mark does not
    // change the other.
    r.check = {
        {.step = S::Required, .field = "mmNK", .message = QStringLiteral("Необходимо заполнить наименование товара")},
        {.step = S::Required, .field = "ACcbBrand", .message = QStringLiteral("Необходимо заполнить товарный знак")},
        {.step = S::Required,
         .field = "edRegMed",
         .message = QStringLiteral("Необходимо указать номер регистрационного удостоверения Росздравнадзора")},
        // A number, ":::" and the model; a prosthesis part, whose row never carries it, in any form.
        {.step = S::Contains,
         .field = "edRegMed",
         .message = wheelchairs::CertificateFormText(),
         .needle = QStringLiteral(":::"),
         .unlessField = "cbKategoriya",
         .unlessValues = {wheelchairs::ProsthesisPartsCategory()}},
        {.step = S::Required,
         .field = "edSrokSlug",
         .message = QStringLiteral("Необходимо указать срок службы товара")},
        {.step = S::Required,
         .field = "edKolUpak",
         .message = QStringLiteral("Необходимо указать количество единиц употребления в потребительской упаковке"),
         .whileTicked = wheelchairs::kMarkQuantity},
        {.step = S::Required,
         .field = "acSize",
         .message = QStringLiteral("Необходимо указать размер изделия"),
         .whileTicked = wheelchairs::kMarkSize},
        {.step = S::Gtin, .field = "acGtinBox"},
    };
    // Takes the shared questions as a starting point; the next statement cuts them to one per card
    // kind. Its right side is built completely before the assignment, so reading the list while
    // replacing it is sound, and value() gives an empty question if the shared list is shorter.
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    // By the kinds' entries: a unit, a set, a technical card (none).
    r.gtinQuestions = {r.gtinQuestions.value(0), r.gtinQuestions.value(1), QString()};
    // Thirteen characters, as many as the GTIN field accepts.
    r.gtinLength = 13;
    SetPermitRefusal(r);
    r.countryButton = "cbContry";
    // The category's marks stay as the category set them.
    r.keptOnClear = wheelchairs::CategoryMarks();
    return r;
}

} // namespace

// Fills the editor part of the descriptor: fields, columns, check rules, card kind rules and the
// catalogue ids. The other parts are added by their own functions, so this one leaves the caption,
// headings and services alone.
void AddWheelchairsEditor(nk::CardDescriptor &d)
{
    // Reads d.cardKinds while it builds the card kind list; called on a descriptor without them,
    // the list would have no kinds to offer. The GTIN questions and the loading entries of the
    // kind column follow the same order of unit, set and technical card, so a change of kinds
    // touches all three.
    d.fields = WheelchairsFields(d);
    d.columns = WheelchairsColumns();
    d.editor = WheelchairsEditorRules();
    // "Набор" takes the set editor in place of "Добавить в таблицу"; a technical card has no GTIN.
    d.cardKindRules = ProductSetTechnicalKinds({});
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = wheelchairs::kCatalogueGroupId;
}
