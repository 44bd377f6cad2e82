// The dietary-supplement group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/bio/core/bio_parts.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/bio/core/bio_lists.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Fills the editor half of the descriptor: the form's fields, the card table's columns, the check
// over the fields, the layouts of the card kinds and the GTIN texts. These lists refer to each
// other by control name as plain text, so a control renamed in BioFields has to be renamed in the
// columns, the check, the kind layouts and the feed rules too. AddBioEditor writes the lists
// first. AddBioHeadingList comes back to the finished fields later, when the reference tree is
// there to read the headings from.
const QString kBioDigits = QStringLiteral("0123456789");

// Shared by the field cbEi and by the exact-match entries of its column, so that what can be
// chosen can also be loaded. The field starts on "мг", which has to stay one of the entries.
QStringList BioVolumeUnits()
{
    return {QStringLiteral("мг"), QStringLiteral("г"), QStringLiteral("кг"), QStringLiteral("мл"), QStringLiteral("л")};
}
// One entry can be the beginning of another: "пакетик" also starts "пакетиков". The column of this
// list loads with BeginsWith, so look at that matching before changing the order or adding a
// similar word.
QStringList BioPackageUnits()
{
    return {QStringLiteral("шт."),  QStringLiteral("пакетик"), QStringLiteral("пакетиков"),
            QStringLiteral("саше"), QStringLiteral("пара"),    QStringLiteral("пары")};
}
// Four entries, not six: the semicolon in "сут; дн" and "г; лет" belongs to the text. The field's
// initial value and the column's exact match both need the entry whole.
QStringList BioShelfLifeUnits()
{
    return {QStringLiteral("ч"), QStringLiteral("сут; дн"), QStringLiteral("мес"), QStringLiteral("г; лет")};
}
// Written in capitals throughout: the column "Тип док." loads this field with BeginsWithUpper, and
// the sending rules name that column among the upper-case ones.
QStringList BioStandards()
{
    return {QStringLiteral("ГОСТ"), QStringLiteral("ТУ"), QStringLiteral("СТО"), QStringLiteral("СПЕЦИФИКАЦИЯ"),
            QStringLiteral("НЕ ОПРЕДЕЛЕНО")};
}
// Shared by cbMassa and the exact-match entries of its column, as with the volume units, but
// shorter: a mass under veterinary control is given in these two units only.
QStringList BioMassUnits()
{
    return {QStringLiteral("мг"), QStringLiteral("г")};
}

// The heading list's entries: the reference tree's headings (its top level), each cut as
// the list cuts it.
QStringList BioHeadingEntries(const CardDescriptor &d)
{
    QStringList entries;
    // Without a tree service the list stays empty, rather than calling a function that isn't set.
    if (!d.services.tnvedTree)
        return entries;
    // A leading tab marks a node below the top level, so a line that starts with one is skipped,
    // as is an empty line. An entry is cut to 255 characters: a heading of 300 loses its last 45,
    // a shorter one stays whole.
    for (const QString &node : d.services.tnvedTree())
        if (!node.isEmpty() && !node.startsWith(QLatin1Char('\t')))
            entries << node.left(255);
    return entries;
}

// The editor: the kind and GTIN strip, the listed attributes, the typed ones, the
// veterinary panel and the large memos; the country on the optional tab.
QList<EditorField> BioFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto under = FieldTab::UnderTable;
    // The boxes and panels gbName, pVetDop, pBigRek and gbNeObyaz stand before the fields that
    // name them in group. A field marked beside comes after the one it belongs to, as cbEi after
    // edVolume, so move such a pair together.
    return {
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Товар:"), d.cardKinds),
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/true),
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .role = R::TnvedGroup,
         .group = "gbSpisok"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        // Enabled for one heading only (the form's heading hook).
        {.control = "cbKategoria",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok",
         .readOnly = true},
        {.control = "cbTipTNVed",
         .kind = K::Combo,
         .label = QStringLiteral("Тип продукта:"),
         .initial = QStringLiteral("СЕМЕНА ЛЬНА"),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Тип упаковки: "),
         .list = bio::PackageTypes(),
         .initial = QStringLiteral("ПАКЕТ ПРЯМОУГОЛЬНЫЙ"),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "AcCbBox",
         .kind = K::Combo,
         .label = QStringLiteral("Материал упаковки:"),
         .list = bio::PackageMaterials(),
         .initial = QStringLiteral("ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "cbBad", .kind = K::Check, .label = QStringLiteral("Является БАД"), .group = "gbSpisok"},
        {.control = "ckbVetis",
         .kind = K::Check,
         .label = QStringLiteral("Подлежит ветеринарному контролю"),
         .group = "gbSpisok",
         .beside = true},
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbGtin"),
        {.control = "edVolume",
         .label = QStringLiteral("Объем единицы:  "),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "cbEi",
         .kind = K::List,
         .list = BioVolumeUnits(),
         .initial = QStringLiteral("мг"),
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "edKolUpak", .label = QStringLiteral("Кол-во в упаковке:  "), .maxLength = 50, .group = "gbSamost"},
        {.control = "cbColUpak",
         .kind = K::List,
         .list = BioPackageUnits(),
         .initial = QStringLiteral("шт."),
         .group = "gbSamost",
         .beside = true},
        {.control = "edSrok", .label = QStringLiteral("Срок годности:  "), .maxLength = 50, .group = "gbSamost"},
        {.control = "cbEdSrok",
         .kind = K::List,
         .list = BioShelfLifeUnits(),
         .initial = QStringLiteral("сут; дн"),
         .group = "gbSamost",
         .beside = true},
        // The storage conditions' caption is a placeholder: left on it, the memo is empty.
        {.control = "mUslovia",
         .kind = K::Memo,
         .group = "gbSamost",
         .beside = true,
         .placeholder = QStringLiteral(" Условия хранения:")},
        {.control = "edFormVip",
         .label = QStringLiteral("Форма выпуска: "),
         .rebuildsName = true,
         .group = "gbSamost",
         .hint = QStringLiteral("Форма выпуска в соответствии с указанной в СГР, инструкции, на упаковке\r\n"
                                "Например: Капсулы по 0,3 г, Таблетки массой 700 мг, Пакеты по 2 г.")},
        {.control = "edSGR",
         .label = QStringLiteral("Свидетельство (СГР) "),
         .group = "gbSamost",
         .hint = QStringLiteral("Cвидетельство о Государственной регистрации товара (СГР)")},
        {.control = "cbGost",
         .kind = K::List,
         .label = QStringLiteral("Стандарт: "),
         .list = BioStandards(),
         .initial = QStringLiteral("ГОСТ"),
         .group = "gbSamost"},
        {.control = "edGost", .group = "gbSamost", .beside = true},
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование"), .group = "gbSamost"},
        // Typed only while the own name is chosen (the form's hook enables it).
        {.control = "mmNK", .kind = K::Memo, .maxLength = 250, .role = R::Name, .group = "gbName"},
        OwnNameCheck("gbSamost"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSamost",
         .beside = true},
        // The veterinary block under the card table: shown while the card is under veterinary
        // control and the editor is in front.
        {.control = "pVetDop", .kind = K::Panel, .tab = under, .shown = ShowWhen::BoxTicked, .whileTicked = "ckbVetis"},
        {.control = "edXC", .label = QStringLiteral("ХС-производитель: "), .tab = under, .group = "pVetDop"},
        {.control = "edXS_adr", .label = QStringLiteral("Предприятие:  "), .tab = under, .group = "pVetDop"},
        {.control = "edMassa", .label = QStringLiteral("Общая масса:  "), .tab = under, .group = "pVetDop"},
        {.control = "cbMassa",
         .kind = K::List,
         .list = BioMassUnits(),
         .initial = QStringLiteral("мг"),
         .tab = under,
         .group = "pVetDop",
         .beside = true},
        // The share of the controlled component, 0 to 100 (the form's hook refuses more and
        // adds the arrows).
        {.control = "edDolya",
         .label = QStringLiteral("Подконтрольный компонент: "),
         .initial = QStringLiteral("0"),
         .maxLength = 3,
         .keyFilter = kBioDigits,
         .tab = under,
         .group = "pVetDop"},
        {.control = "edXC_tovar", .label = QStringLiteral("% "), .tab = under, .group = "pVetDop", .beside = true},
        // The large memos, under the table below the veterinary panel.
        {.control = "pBigRek", .kind = K::Panel, .tab = under},
        {.control = "mRekom",
         .kind = K::Memo,
         .label = QStringLiteral("Рекомендации по применению"),
         .tab = under,
         .group = "pBigRek"},
        {.control = "edOblast",
         .kind = K::Memo,
         .label = QStringLiteral("Область применения"),
         .tab = under,
         .group = "pBigRek"},
        {.control = "mSostav", .kind = K::Memo, .label = QStringLiteral("Состав"), .tab = under, .group = "pBigRek"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbNeObyaz",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты заполняемые по желанию"),
         .tab = FieldTab::Additional},
        CountryField(
            {.label = QStringLiteral("Страна производства: "), .group = "gbNeObyaz", .tab = FieldTab::Additional}),
    };
}

// The prepared card's 33 columns. The veterinary ones are written only for a card under
// veterinary control with their value; a correction that fails the condition keeps them.
QList<CardColumn> BioColumns()
{
    // The titles are Cyrillic literals, so they are read as UTF-8; a Latin-1 conversion would
    // garble them, and the feed rules would no longer find the columns by title.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // The base of the makers below: it sets the title and the source control and leaves every
    // other member at its default.
    auto trimmed = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    // Differs from trimmed() by one flag, which has the control's text taken as typed when a card
    // is added.
    auto typed = [&](QString title, const char *source) {
        CardColumn c = trimmed(title, source);
        c.asTypedOnAdd = true;
        return c;
    };
    // Takes the column by value and returns the changed copy, so the makers can be nested:
    // exact(vet(typed(...))) first makes the column, then adds the condition, then the entries it
    // may load.
    auto exact = [](CardColumn c, const QStringList &entries) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        return c;
    };
    // For the check boxes: the cell holds a yes or no word instead of a text, and the table feed
    // later compares the "Вет. контроль" cell with such a word.
    auto yesNo = [&](QString title, const char *source) {
        CardColumn c = trimmed(title, source);
        c.yesNo = true;
        return c;
    };
    // Under veterinary control, and `filled` not empty.
    auto vet = [&](CardColumn c, const char *filled) {
        c.whenTicked = "ckbVetis";
        // The deciding control may differ from the column's source. The mass unit comes from
        // cbMassa but depends on edMassa, because the unit list has a choice from the start and
        // would otherwise be written without a mass.
        c.whenFilled = filled;
        c.conditionKeeps = true;
        return c;
    };
    // The share comes from edDolya but depends on edXC_tovar, since a share without a named
    // component says nothing. A typed 25 becomes "25%" in the cell.
    CardColumn share = vet(typed(t("Тип"), "edDolya"), "edXC_tovar");
    // Takes back the flag typed() has just set, which makes this the one column under the
    // veterinary condition that isn't taken as typed.
    share.asTypedOnAdd = false;
    share.suffix = QStringLiteral("%");
    share.wholeNumber = true;
    share.emptyLoadsNothing = true;
    // The count is its own condition: with edKolUpak empty the column isn't written.
    CardColumn count = trimmed(t("В упаковке"), "edKolUpak");
    count.whenFilled = "edKolUpak";
    count.emptyLoadsNothing = true;
    CardColumn countUnit = trimmed(t("ЕИ"), "cbColUpak");
    // Follows the count, not the unit itself: cbColUpak starts on "шт.", so a condition on its own
    // text would write a unit for a card without a count.
    countUnit.whenFilled = "edKolUpak";
    countUnit.load = LoadMatch::BeginsWith;
    countUnit.emptyLoadsNothing = true;
    // The country field is both source and condition. With conditionKeeps a correction made while
    // it is empty leaves the cell as it was, as for the veterinary columns.
    CardColumn country{.title = t("Страна"),
                       .optional = true,
                       .sourceField = "ACcbCountry",
                       .countryCode = true,
                       .whenFilled = "ACcbCountry",
                       .load = LoadMatch::CountryContains,
                       .ticks = {QStringLiteral("cbNotMandat")},
                       .conditionKeeps = true};
    // The order is part of the contract with the table feed, which tells repeated titles apart by
    // their place counted from 0. "ЕИ" is the volume unit at 0, the shelf-life unit at 1 and the
    // count unit at 2; "Тип" is the mass unit at 0 and the share at 1. Swapping two of them would
    // send a value with the wrong unit. The first column takes 10 characters of the code and loads
    // the heading by 4: 2106909200 gives 2106.
    return {
        {.title = t("ТН ВЭД"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .load = LoadMatch::TextThenBegins,
         .alsoLoads = "cbTnved_G",
         .alsoLoadsChars = 4},
        trimmed(t("Наименование товара"), "mmNK"),
        trimmed(t("Товарный знак"), "ACcbBrand"),
        exact(trimmed(t("ЕИ"), "cbEi"), BioVolumeUnits()),
        trimmed(t("Объем упаковки"), "edVolume"),
        trimmed(t("Форма выпуска"), "edFormVip"),
        trimmed(t("Тип упаковки"), "ACcbVid"),
        trimmed(t("Материал"), "AcCbBox"),
        trimmed(t("Тип продукта"), "cbTipTNVed"),
        yesNo(t("Является БАД"), "cbBad"),
        typed(t("Область применения"), "edOblast"),
        typed(t("Рекомендации"), "mRekom"),
        typed(t("Состав"), "mSostav"),
        exact(typed(t("ЕИ"), "cbEdSrok"), BioShelfLifeUnits()),
        typed(t("Срок годности"), "edSrok"),
        typed(t("Условия хранения"), "mUslovia"),
        [&] {
            // Built in a lambda called on the spot, because typed() has no parameter for the way
            // of loading and the other columns should not get this one.
            CardColumn c = typed(t("Тип док."), "cbGost");
            c.load = LoadMatch::BeginsWithUpper;
            return c;
        }(),
        typed(t("Номер"), "edGost"),
        typed(t("СГР"), "edSGR"),
        yesNo(t("Вет. контроль"), "ckbVetis"),
        exact(vet(typed(t("Тип"), "cbMassa"), "edMassa"), BioMassUnits()),
        vet(typed(t("Общий объем"), "edMassa"), "edMassa"),
        share,
        vet(typed(t("Компонент"), "edXC_tovar"), "edXC_tovar"),
        vet(typed(t("ХС-производитель"), "edXC"), "edXC"),
        vet(typed(t("ХС-предприятие"), "edXS_adr"), "edXS_adr"),
        typed(t("ГТИН"), "acGtinBox"),
        // A set's row loads as a set, any other kind but a unit as a technical card.
        exact({.title = t("Признак"), .sourceField = "cbTovarGtin", .loadFallback = t("Техническая карточка")},
              {t("Единица товара"), SetCardKind()}),
        {.title = t("Категория"), .sourceField = "cbKategoria", .load = LoadMatch::NoneThenBegins},
        {.title = t("Id в базе"), .sourceField = "edGoodId", .onAdd = ColumnUse::Keep, .onCorrect = ColumnUse::Keep},
        country,
        count,
        countUnit,
    };
}

// The check in its order: name and brand, a set's first component, the typed attributes,
// the veterinary block, then the GTIN.
CardEditorRules BioEditorRules()
{
    using S = CheckStepKind;
    // One name for the veterinary box, used by the asTyped maker and by the NotZero step, so the
    // whole block depends on the same tick.
    const char *vet = "ckbVetis";
    // Leaves the step's kind at its default; the message is Cyrillic and so is read as UTF-8.
    auto required = [](const char *field, const char *message) {
        return CheckStep{.field = field, .message = QString::fromUtf8(message)};
    };
    // Same as required() but with the Cleaned kind; used for the name, the brand and the memos of
    // the card.
    auto cleaned = [](const char *field, const char *message) {
        return CheckStep{.step = S::Cleaned, .field = field, .message = QString::fromUtf8(message)};
    };
    // Starts from required() and ties the step to the veterinary tick, so a card without
    // veterinary control passes with the whole block empty.
    auto asTyped = [&](const char *field, const char *message) {
        CheckStep s = required(field, message);
        s.whileTicked = vet;
        s.asTyped = true;
        return s;
    };
    CardEditorRules r;
    // The share needs the NotZero step, not required(): edDolya starts on "0", so an untouched
    // field is not empty and a test for emptiness would let it through. The set and GTIN steps
    // carry no message here.
    r.check = {
        cleaned("mmNK", "Необходимо указать название товара"),
        cleaned("ACcbBrand", "Необходимо указать товарный знак"),
        {.step = S::SetComposition, .cardKind = SetCardKind()},
        {.step = S::Trimmed,
         .field = "edVolume",
         .message = QStringLiteral("Необходимо указать объём / массу нетто единицы потребления")},
        required("ACcbVid", "Необходимо выбрать тип упаковки из предложенных вариантов"),
        required("AcCbBox", "Необходимо выбрать материал упаковки из предложенных вариантов"),
        required("edSrok", "Необходимо указать срок годности"),
        required("edFormVip", "Необходимо указать форму выпуска"),
        cleaned("mUslovia", "Необходимо указать условия хранения"),
        required("edSGR", "Необходимо указать номер свидетельства о государственной регистрации"),
        required("edGost", "Необходимо указать номер ГОСТ / ТУ / СТО / Спецификации"),
        cleaned("mSostav", "Необходимо заполнить состав продукта"),
        cleaned("edOblast", "Необходимо заполнить область применения"),
        cleaned("mRekom", "Необходимо заполнить рекомендации по употреблению"),
        asTyped("edMassa", "Необходимо заполнить общий объём / общую массу нетто продукта"),
        asTyped("edXC_tovar", "Необходимо заполнить наименование подконтрольного продукта"),
        {.step = S::NotZero,
         .field = "edDolya",
         .message = QStringLiteral("Необходимо указать долю в % подконтрольного продукта"),
         .whileTicked = vet},
        asTyped("edXC", "Необходимо заполнить GUID (Глобальный идентификатор) хозяйствующего субъекта в реестре РСХН"),
        asTyped("edXS_adr", "Необходимо заполнить GUID (Глобальный идентификатор) предприятия в реестре РСХН"),
        {.step = S::Gtin, .field = "acGtinBox"},
    };
    // Three texts are expected, and only the first is worded for this group. The 29 blanks push
    // the question to the right under the longer sentence above it.
    r.gtinQuestions = {QStringLiteral("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                           + QString(29, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?"),
                       QString(), QString()};
    // Correcting a table row runs the same steps as adding a card, so a correction can't leave a
    // required field empty.
    r.checkOnCorrect = true;
    // "Комплект" is not among the descriptor's own card kinds, but a row can still carry it. The
    // "Признак" column would load such a row as a technical card by its fallback, so correcting it
    // could change its kind.
    r.uncorrectableKinds = {SetCardKind(), QStringLiteral("Комплект")};
    r.uncorrectableText = QStringLiteral("Изменение карточки набора из таблицы не возможно");
    return r;
}

// The kinds' captions and layouts: a set hides the large memos and the rows a set doesn't
// describe, a technical card the GTIN.
CardKindRules BioCardKinds()
{
    // These are the controls a set does without. Naming pBigRek is enough for the three memos in
    // it, while the rows in gbSamost are named control by control: a value and its unit or
    // standard, such as edSrok and cbEdSrok, both have to be listed, or one half of the row would
    // stay on the form.
    return ProductSetTechnicalKinds({QStringLiteral("pBigRek"), QStringLiteral("edVolume"), QStringLiteral("cbEi"),
                                     QStringLiteral("edFormVip"), QStringLiteral("edSrok"), QStringLiteral("cbEdSrok"),
                                     QStringLiteral("mUslovia"), QStringLiteral("edSGR"), QStringLiteral("cbGost"),
                                     QStringLiteral("edGost"), QStringLiteral("cbNotMandat")});
}

// What the GTIN buttons say.
GtinTexts BioGtinTexts()
{
    GtinTexts t;
    t.generateNoConnection = QStringLiteral("Не удалось сгенерировать ГТИН. Национальный каталог не доступен");
    // The %1 is the place for the status and has to survive any rewording; the same holds for
    // availableStatus below.
    t.generateStatus = QStringLiteral("Ошибка (%1) при генерации GTIN. ");
    PlainRefusalWords(t);
    t.availableNoConnection = QStringLiteral("Национальный каталог не отвечает или отсутствует интернет");
    t.availableStatus = QStringLiteral("Ошибка (%1) при получении GTIN. ");
    t.availableNone = QStringLiteral("У Вас отсутствуют сгенерированные, но не использованные ГТИН");
    return t;
}

} // namespace

// Assigns whole members instead of adding to them, so whatever an earlier part put into the
// fields, columns or rules would be lost. That is why it has to run before any part that extends
// them.
void AddBioEditor(nk::CardDescriptor &d)
{
    // Reads d.cardKinds for the kind field, so the kinds have to be in the descriptor by now.
    d.fields = BioFields(d);
    d.columns = BioColumns();
    d.editor = BioEditorRules();
    d.cardKindRules = BioCardKinds();
    d.gtinTexts = BioGtinTexts();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 17;
}

// Completes a field that AddBioEditor left without entries. It needs both the finished field list
// and the tree service: run too early, it finds no field to fill or gets no headings.
void AddBioHeadingList(nk::CardDescriptor &d)
{
    const QStringList headings = BioHeadingEntries(d);
    // Finds the field by its role, not by its control name, so renaming cbTnved_G does no harm
    // here. The loop takes a reference, as changes to a copy would be lost.
    for (nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::TnvedGroup) {
            f.list = headings;
            // value(0) gives an empty string for an empty list, where first() would require at
            // least one entry.
            f.initial = headings.value(0);
        }
}
