// The dietary-supplement group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/bio/core/bio_parts.h"

#include <QHash>
#include <iterator>

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<EditorField> Fields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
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

QList<CardColumn> Columns()
{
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
    for (int c = 0; c < int(std::size(titles)); ++c) {
        CardColumn column{.title = QString::fromUtf8(titles[c]), .optional = c >= 20};
        if (sources.contains(c))
            column.sourceField = sources.value(c);
        else
            column.onAdd = column.onCorrect = column.onLoad = ColumnUse::Computed;
        if (c == 29) {
            column.sourceField = "edGoodId";
            column.onAdd = column.onCorrect = ColumnUse::Keep;
            column.onLoad = ColumnUse::Field;
        }
        columns << column;
    }
    return columns;
}

} // namespace

void AddBioEditor(nk::CardDescriptor &d)
{
    d.fields = Fields(d.cardKinds);
    d.columns = Columns();
}
