/*
 * Builds the complete description of one card form as plain data: editor fields, table columns,
 * stored settings and a few form-wide switches. Make() assembles it from Fields(), Columns() and
 * Settings(), borrowing the card kinds and list columns from LpDescriptor(). The parts refer to
 * each other by control name, so the strings in Columns() and Settings() have to match those in
 * Fields(). BioShapedDescriptor() runs Make() once and hands out the same constant object from
 * then on.
 */
#include "bio_shaped_descriptor.h"

#include "catalogue/groups/lp/core/lp_descriptor.h"

#include <QHash>
#include <iterator>

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The card kinds serve both as the entries of cbTovarGtin and, through the first of them, as its
// initial value. value(0) yields an empty string for an empty list, where indexing would be out of
// range. The group member nests controls by name: acGtinBox sits in pGtin, which itself sits in
// gbTovar, so renaming a container means changing each entry that names it.
QList<EditorField> Fields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
    // Designated initializers must follow the order in which EditorField declares its members, so
    // a member added to an entry has to go in its declared place.
    return {
        {.control = "gbTovar", .kind = K::GroupBox, .label = QStringLiteral("Карточка товара")},
        {.control = "pGtin", .kind = K::Panel, .role = R::GtinGroup, .group = "gbTovar"},
        {.control = "cbTovarGtin",
         .kind = K::List,
         .label = QStringLiteral("Товар:"),
         .list = cardKinds,
         .initial = cardKinds.value(0),
         .role = R::CardKind,
         .group = "pGtin"},
        {.control = "acGtinBox",
         .kind = K::Combo,
         .label = QStringLiteral("Код (GTIN):"),
         .maxLength = 13,
         .keyFilter = QStringLiteral("0123456789"),
         .role = R::Gtin,
         .group = "pGtin"},
        {.control = "mmNK",
         .kind = K::Memo,
         .label = QStringLiteral("Наименование: "),
         .role = R::Name,
         .group = "gbTovar"},
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbTovar"},
        {.control = "edModel",
         .label = QStringLiteral("Модель: "),
         .maxLength = 50,
         .role = R::Article,
         .group = "gbTovar"},
        {.control = "cbTnved",
         .kind = K::List,
         .label = QStringLiteral("ТН ВЭД: "),
         .list = {QStringLiteral("2106"), QStringLiteral("2936"), QStringLiteral("1302")},
         .initial = QStringLiteral("2106"),
         .role = R::TnvedGroup,
         .group = "gbTovar"},
        {.control = "cbKategoria",
         .kind = K::List,
         .label = QStringLiteral("Категория: "),
         .list = {QStringLiteral("Биологически активные добавки к пище")},
         .initial = QStringLiteral("Биологически активные добавки к пище"),
         .role = R::Category,
         .group = "gbTovar"},
        {.control = "cbDopRek",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbTovar"},
        {.control = "edSrokGodn",
         .kind = K::Number,
         .label = QStringLiteral("Срок годности: "),
         .initial = QStringLiteral("24"),
         .tab = FieldTab::Additional},
        {.control = "edGoodId", .role = R::GoodId, .shown = ShowWhen::Hidden, .readOnly = true},
    };
}

// A column is known by its position alone. The position in titles becomes the index in the
// returned list, and the numbers in sources and in the loop refer to it.
QList<CardColumn> Columns()
{
    // Titles repeat ("ЕИ" stands at 3, 13 and 32, "Тип" at 20 and 22), so a title cannot identify
    // a column. Inserting or removing one shifts those after it, and the keys of sources and the
    // literals 20 and 29 below must then move too.
    const char *titles[] = {"ТН ВЭД",
                            "Наименование товара",
                            "Товарный знак",
                            "ЕИ",
                            "Объем упаковки",
                            "Форма выпуска",
                            "Тип упаковки",
                            "Материал",
                            "Тип продукта",
                            "Является БАД",
                            "Область применения",
                            "Рекомендации",
                            "Состав",
                            "ЕИ",
                            "Срок годности",
                            "Условия хранения",
                            "Тип док.",
                            "Номер",
                            "СГР",
                            "Вет. контроль",
                            "Тип",
                            "Общий объем",
                            "Тип",
                            "Компонент",
                            "ХС-производитель",
                            "ХС-предприятие",
                            "ГТИН",
                            "Признак",
                            "Категория",
                            "Id в базе",
                            "Страна",
                            "В упаковке",
                            "ЕИ"};
    // Columns that come straight from a field of this editor; the rest are the form's hooks.
    const QHash<int, const char *> sources = {{0, "cbTnved"},     {1, "mmNK"},       {2, "ACcbBrand"},
                                              {14, "edSrokGodn"}, {26, "acGtinBox"}, {27, "cbTovarGtin"},
                                              {28, "cbKategoria"}};
    QList<CardColumn> columns;
    // The bound follows the array, here 33 titles with c from 0 to 32. The cast keeps the
    // comparison signed and c of the same type as the hash keys.
    for (int c = 0; c < int(std::size(titles)); ++c) {
        // Optional starts at the first "Тип", column 20, and runs to the end. It is independent of
        // the source: column 26 is optional and still filled from acGtinBox, while 14 has a source
        // and is not optional.
        CardColumn column{.title = QString::fromUtf8(titles[c]), .optional = c >= 20};
        // A column with a source keeps the default uses of CardColumn; one without is computed in
        // all three cases. Column 14 gets edSrokGodn, column 3 gets Computed throughout.
        if (sources.contains(c))
            column.sourceField = sources.value(c);
        else
            column.onAdd = column.onCorrect = column.onLoad = ColumnUse::Computed;
        // The database id is missing from sources, so the branch above has just marked it
        // Computed. This block must therefore run after it, replacing all three uses and naming
        // the hidden, read-only edGoodId as the source.
        if (c == 29) {
            column.sourceField = "edGoodId";
            column.onAdd = column.onCorrect = ColumnUse::Keep;
            column.onLoad = ColumnUse::Field;
        }
        columns << column;
    }
    return columns;
}

// An entry carries two separate values, defaultValue and standardValue, which may differ:
// dateStartGS has 01.01.2023 and 01.09.2023. Entries that name no section keep the default one of
// CardSettingKey.
QList<CardSettingKey> Settings()
{
    using S = SettingSection;
    using T = SettingType;
    // Shorthand for the naming flags. The parameter on sets only the default, while the standard
    // value is "1" for each of them: PackNK has default "0" and standard "1". Labels are Cyrillic
    // and need fromUtf8; the digits are plain Latin-1.
    auto flag = [](const char *key, const char *control, const char *on, const char *label) {
        return CardSettingKey{.key = key,
                              .section = S::ProductGroup,
                              .control = control,
                              .type = T::Flag,
                              .defaultValue = QString::fromLatin1(on),
                              .standardValue = QStringLiteral("1"),
                              .label = QString::fromUtf8(label)};
    };
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = T::Date,
         .defaultValue = QStringLiteral("01.01.2023"),
         .standardValue = QStringLiteral("01.09.2023")},
        // Always today: read from nowhere and never written.
        {.key = "dateStopGS",
         .control = "dtpStopGS",
         .type = T::Date,
         .defaultValue = QStringLiteral("today"),
         .stored = false,
         .standardValue = QStringLiteral("today")},
        {.key = "apikeyGS", .control = "edApiKey", .type = T::Secret},
        {.key = "techgtin", .control = "cbTovarGtin", .type = T::Flag, .defaultValue = QStringLiteral("0")},
        flag("TipTovarNK", "cbTipProd", "1", "Тип продукта"),
        flag("BrandNK", "cbBrandName", "1", "Товарный знак"),
        flag("PackNK", "cbPack", "0", "Упаковка"),
        flag("VolumeNK", "cbVolume", "1", "Объем"),
        flag("FormaNK", "cbForma", "1", "Форма выпуска"),
        {.key = "PrefixNK",
         .section = S::ProductGroup,
         .control = "edPrefiks",
         .type = T::Text,
         .defaultValue = QStringLiteral("Биологически активная добавка"),
         .standardValue = QStringLiteral("Биологически активная добавка"),
         .label = QStringLiteral("Текст в начале наименования: ")},
        {.key = "EndNK",
         .section = S::ProductGroup,
         .control = "edFinish",
         .type = T::Text,
         .label = QStringLiteral("Текст в конце наименования: ")},
    };
}

// Members not assigned here keep the defaults of CardDescriptor.
CardDescriptor Make()
{
    CardDescriptor d;
    d.caption = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");
    d.productGroup = QStringLiteral("bio");
    d.fileTag = QStringLiteral("bio");
    d.formClass = QStringLiteral("TNC_bio_frm");
    d.descriptionClass = QStringLiteral("Tbio_OpisanieFRM");
    d.windowCaption = QStringLiteral("Карточка товара");
    // The card kinds and the listed cards' columns are those of every card form.
    d.cardKinds = LpDescriptor().cardKinds;
    // Needs d.cardKinds already filled; called earlier, it would give cbTovarGtin an empty list
    // and an empty initial value.
    d.fields = Fields(d.cardKinds);
    d.columns = Columns();
    d.listColumns = LpDescriptor().listColumns;
    // Columns() fills indexes 0 to 32, so a width of 40 leaves 33 to 39 free. Adding card columns
    // eats into that room.
    d.tableWidth = 40;     // "РЕКВИЗИТЫ" writes the catalogue status past the card columns
    d.hideBelowWidth = 17; // 16 pixels or less hide
    d.titlesOnlyShown = true;
    d.setsMode = false;
    d.settings = Settings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.checkInnOnSave = false;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    return d;
}

} // namespace

// The reference stays valid until static objects are destroyed at exit. A caller that wants a
// variant must copy the descriptor and change the copy.
const nk::CardDescriptor &BioShapedDescriptor()
{
    // A function-local static is built on the first call, and the language guarantees a single
    // initialization even with concurrent callers. Building it at namespace scope instead would
    // run LpDescriptor() during static initialization, where the order between source files is not
    // fixed.
    static const nk::CardDescriptor d = Make();
    return d;
}
