// The tyres group: editor fields, card columns, the card check and the card kinds.
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/core/tires_parts.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The load index a new card shows: the list's entry for 95 (the form has long offered
// "95: (650 КГ)", a load that index doesn't carry; 95 is sent either way).
QString TiresDefaultIndex()
{
    // The text comes from the list, so that the box starts on an entry it really offers. The colon
    // in the prefix ties the match to the whole number 95, and the first such line wins.
    for (const QString &entry : tires::LoadIndexes())
        if (entry.startsWith(QStringLiteral("95:")))
            return entry;
    // Reached only when the list has no line for 95. The bare number is what the columns and feeds
    // keep of a full entry anyway, as they cut it at the colon.
    return QStringLiteral("95");
}

// Builds the form as one flat list, in which group names the box a field sits in. The control
// names are the link to the rest: the columns, the check, the editor's feed and the fill from a
// read card refer to fields by these texts, so a renamed control has to be renamed in all of them,
// and the compiler won't notice a missed one.
QList<EditorField> TiresFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    // These texts do more than fill the box: the chosen one goes out as the value type of
    // attribute 13914, and TiresColumns compares a loaded cell with the same words, so the
    // spelling has to agree in both places.
    const QStringList articleKinds{QStringLiteral("Модель"), QStringLiteral("Артикул"),
                                   QStringLiteral("Модель / Артикул")};
    // Sent as the value type of the width, attribute 14210. A new card starts with the first
    // entry, so the order matters: millimetres go with the initial width of 195.
    const QStringList widthUnits{QStringLiteral("мм"), QStringLiteral("дюйм")};
    // The text has to begin with the four digits: column 0 and the editor's feed both keep only
    // its first four characters, here 4011. It is the list's single entry and its panel is hidden,
    // so there is nothing for the user to choose.
    const QString heading = QStringLiteral("4011: Шины и покрышки пневматические резиновые новые");
    // A box stands ahead of the fields that name it as their group, as gbSert does before the
    // registration field. The initial values together make one ordinary tyre, 195/65 R15 95T:
    // width 195 mm, ratio 65 %, radial, a 15 inch rim, load index 95 and speed T.
    QList<EditorField> fields{
        {.control = "gbTovar", .kind = K::GroupBox, .label = QStringLiteral("Карточка товара")},
        GtinPanel("gbTovar"),
        CardKindField(QStringLiteral("Товар:"), d.cardKinds),
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/false),
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbTovar"),
        BuiltNameMemo("gbSamost", QStringLiteral("Наименование: ")),
        OwnNameCheck("gbSamost"),
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .list = tires::Brands(),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "cbArtikul",
         .kind = K::List,
         .label = QStringLiteral("Модель/Артикул: "),
         .list = articleKinds,
         .initial = QStringLiteral("Модель"),
         .role = R::ArticleKind,
         .rebuildsName = true,
         .group = "gbSamost"},
        // A few tyre models are offered; any other is typed.
        {.control = "acbArtikul",
         .kind = K::Combo,
         .list = tires::Models(),
         .role = R::Article,
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "acCbSizeType",
         .kind = K::List,
         .label = QStringLiteral("Профиль ширина:"),
         .list = widthUnits,
         .initial = widthUnits.value(0),
         .group = "gbSamost"},
        // A width in millimetres or inches: a number; a paste keeps its digits and marks.
        {.control = "edProfil",
         .initial = QStringLiteral("195"),
         .keyFilter = QStringLiteral("0123456789.,"),
         .rebuildsName = true,
         .group = "gbSamost",
         .hint = QStringLiteral("Ширина профиля шины (камеры), мм/дюйм"),
         .beside = true,
         .pasteAllowed = true},
        {.control = "acbPercent",
         .kind = K::Combo,
         .label = QStringLiteral("Профиль %:"),
         .list = tires::Ratios(),
         .initial = QStringLiteral("65"),
         .rebuildsName = true,
         .group = "gbSamost",
         .hint = QStringLiteral("Номинальное отношение высоты профиля шины к его ширине, %")},
        {.control = "ACcbDiam",
         .label = QStringLiteral("Диаметр обода: "),
         .initial = QStringLiteral("15"),
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "edDiamEi",
         .initial = QStringLiteral("дюйм"),
         .group = "gbSamost",
         .readOnly = true,
         .beside = true},
        // Chosen from lists.
        ListedAttributesBox("gbTovar"),
        {.control = "pGrupp", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = {heading},
         .initial = heading,
         .role = R::TnvedGroup,
         .group = "pGrupp",
         .readOnly = true},
        {.control = "ACcbVid",
         .kind = K::List,
         .label = QStringLiteral("Конструкция: "),
         .list = tires::Constructions(),
         .initial = QStringLiteral("РАДИАЛЬНЫЙ (R)"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok",
         .hint = QStringLiteral("Тип конструкции  каркаса шины")},
        {.control = "sbSposobG",
         .kind = K::Combo,
         .list = tires::Sealings(),
         .initial = tires::Sealings().value(0),
         .group = "gbSpisok",
         .beside = true},
        {.control = "cbSezon",
         .kind = K::List,
         .label = QStringLiteral("Сезонность: "),
         .list = tires::Seasons(),
         .initial = QStringLiteral("ЛЕТНИЕ ШИНЫ"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "acbSpeed",
         .kind = K::Combo,
         .label = QStringLiteral("Скорость (кат.): "),
         .list = tires::Speeds(),
         .initial = QStringLiteral("T: (190 км/ч)"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok",
         .hint = QStringLiteral("Категория скорости")},
        {.control = "acbIndex",
         .kind = K::Combo,
         .label = QStringLiteral("Нагрузка: "),
         .list = tires::LoadIndexes(),
         .initial = TiresDefaultIndex(),
         .rebuildsName = true,
         .group = "gbSpisok",
         .hint = QStringLiteral("Индекс нагрузки на шину")},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbTovar"),
        {.control = "cbKategoria",
         .kind = K::List,
         .label = QStringLiteral("Категория: "),
         .list = tires::Categories(),
         .role = R::Category,
         .group = "gbNeObyaz"},
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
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
    // The tick and the letter work together in the editor's feed: the letter goes only with text
    // in it and with both cbNoSert and cbNotMandat ticked, and then the registration, declaration
    // and certificate stay out.
    fields += QList<EditorField>{
        NoPermitsCheck("gbSert"),
        RefusalLetterField("gbSert"),
    };
    fields += ParticipantFields("gbUchastniki", "");
    return fields;
}

// The prepared cards' 30 columns. 17 ("Страна") is never written by this form; 28 and 29
// hold the catalogue's id and status of a card read back.
QList<CardColumn> TiresColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const auto keep = ColumnUse::Keep;
    // Made apart from the list below because two members of the helper's column still change: both
    // tie the letter to cbNoSert, without which the editor's feed doesn't send it either.
    CardColumn refusal = OptionalTabColumn(t("Отказное письмо"), "edOtkP", "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.ticks << QStringLiteral("cbNoSert");
    // The load index and the speed are written as the text before their first colon.
    auto cut = [](CardColumn c) {
        // "T: (190 км/ч)" is written as "T". As the cell then holds only the start of an entry,
        // both columns wrapped in cut load with TextThenBegins, to get back to the full one.
        c.form.cutAtColon = true;
        return c;
    };
    CardColumn code = FieldColumn(t("ТН ВЭД 10"), "edTNVED", LoadMatch::NoneThenBegins);
    // An entry such as "4011100003: ..." leaves the bare code 4011100003 in the table. The table's
    // feed sends this column as attribute 13933 and also takes the group from it, here 4011, so
    // the description mustn't reach the cell.
    code.firstChars = 10;
    code.correctFrom = 10;
    // The order is a contract, as other code uses these columns by number from 0: the workbooks'
    // dates 21 and 23, the website template's 15 to 17, the read card's rows and the GTIN base. A
    // column put in the middle shifts them, and tableWidth and workbookColumns hold the count of
    // 30. The titles bind as well, since the table's feed finds its values by title, for instance
    // "Модель" for attribute 13914.
    return {
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .onLoad = keep, .firstChars = 4},
        FieldColumn(t("Наименование товара"), "mmNK"),
        FieldColumn(t("Товарный знак"), "ACcbBrand"),
        {.title = t("Арт.Тип"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Артикул"), t("Модель")},
         .loadFallback = t("Модель / Артикул")},
        FieldColumn(t("Модель"), "acbArtikul"),
        {.title = t("ЕИ ширины"),
         .sourceField = "acCbSizeType",
         .load = LoadMatch::Exact,
         .loadEntries = {t("мм"), t("дюйм")}},
        FieldColumn(t("Ширина профиля"), "edProfil"),
        FieldColumn(t("% высоты к ширине"), "acbPercent"),
        FieldColumn(t("Конструкция"), "ACcbVid", LoadMatch::BeginsWith),
        FieldColumn(t("D обода"), "ACcbDiam"),
        cut(FieldColumn(t("Индекс нагрузки"), "acbIndex", LoadMatch::TextThenBegins)),
        cut(FieldColumn(t("Категория скорости"), "acbSpeed", LoadMatch::TextThenBegins)),
        FieldColumn(t("Сезонность"), "cbSezon", LoadMatch::NoneThenBegins),
        FieldColumn(t("Герметизация"), "sbSposobG", LoadMatch::NoneThenBegins),
        code,
        {.title = t("ГТИН"), .sourceField = "acGtinBox", .asTypedOnAdd = true},
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), TechCardKind()}},
        {.title = t("Страна"), .onAdd = ColumnUse::Empty, .onCorrect = keep, .onLoad = keep, .titleWhileShown = true},
        {.title = t("Категория"), .sourceField = "cbKategoria", .load = LoadMatch::NoneThenBegins},
        PermitColumn(t("Свидетельство о ГР"), "edSGR", "edSGR"),
        PermitColumn(t("Декларация о соответствии"), "edDS", "edDS"),
        PermitDateColumn(t("Дата ДС"), "tDS", "edDS"),
        PermitColumn(t("Сертификат соответствия"), "edSS", "edSS"),
        PermitDateColumn(t("Дата СС"), "tSS", "edSS"),
        OptionalTabColumn(t("Производитель"), "edProduser", "edProduser"),
        OptionalTabColumn(t("Импортер"), "edImporter", "edImporter"),
        OptionalTabColumn(t("Код товара"), "edKodProd", "edKodProd"),
        refusal,
        // Always titled: the table's feed finds the catalogue's ids by it.
        {.title = t("Id в каталоге"), .onAdd = keep, .onCorrect = keep, .onLoad = keep},
        // The status of a card read back: shown, never titled or sent.
        {.title = QStringLiteral(" "), .onAdd = keep, .onCorrect = keep, .onLoad = keep, .titleWhileShown = true},
    };
}

CardEditorRules TiresEditorRules()
{
    using S = CheckStepKind;
    auto required = [](const char *field, const char *message) {
        return CheckStep{.step = S::Required, .field = field, .message = QString::fromUtf8(message)};
    };
    CardEditorRules r;
    // The load index has two steps: the first catches an empty box with its own message, the
    // second a number outside 0 to 279, the range of the list's entries. The unclassified entry
    // holds no number, so exceptText lets it through; without that, a choice the list offers would
    // be refused.
    r.check = {
        required("acbArtikul", "Необходимо заполнить артикул"),
        required("edProfil", "Необходимо указать ширину профиля"),
        required("acbPercent", "Необходимо указать отношение высоты профиля к ширине"),
        required("mmNK", "Необходимо заполнить наименование"),
        required("ACcbBrand", "Необходимо указать товарный знак"),
        required("acbSpeed", "Необходимо выбрать категорию скорости"),
        required("acbIndex", "Необходимо указать индекс нагрузки"),
        {.step = S::NumberInRange,
         .field = "acbIndex",
         .message = QStringLiteral("Индекс нагрузки на шину должен быть числом от 0 до 279"),
         .minValue = 0,
         .maxValue = 279,
         .exceptText = tires::Unclassified()},
        {.step = S::Gtin, .field = "acGtinBox", .gtinLengths = {13, 14}},
    };
    // 13 or 14 characters ask nothing; 14 are a GTIN only with 0 in front (as a loaded card's are).
    r.gtinQuestions = {QStringLiteral("Для создания карточки товара необходимо указать ГТИН.\r\n")
                           + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?"),
                       QString()};
    // Called after check and gtinQuestions are set: an assignment after it would replace whatever
    // it had put there.
    SetPermitRefusal(r);
    // Clearing the editor leaves the group, the name's switches and the optional box.
    r.keptOnClear = {QStringLiteral("cbTnved_G"), QStringLiteral("cbNotMandat")};
    return r;
}

// The rows hold no kind name, so they stand in the order of d.cardKinds: unit card, then technical
// card. The technical card has gtin off, in step with the feeds, whose head for it carries
// IsTechGtin in place of Gtin.
CardKindRules TiresCardKinds()
{
    return {.frame = "gbTovar",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Техническая карточка"), .gtin = false}}};
}

} // namespace

// Has to run after d.cardKinds is set, because TiresFields turns it into the choices of the card
// kind field; the other three builders take nothing from d. Each assignment replaces the whole
// member, so fields or columns added to d earlier would be lost.
void AddTiresEditor(nk::CardDescriptor &d)
{
    d.fields = TiresFields(d);
    d.columns = TiresColumns();
    d.editor = TiresEditorRules();
    d.cardKindRules = TiresCardKinds();
}
