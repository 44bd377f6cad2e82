// The automotive-fluids group: answers to the main and national-system windows.
#include "catalogue/groups/autofluids/core/autofluids_services.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// Turns a product-search reply into grid rows by handing it to the shared reader with this group's
// rules; the reader's result is returned unchanged. It sits outside the anonymous namespace
// because the header declares it, and AddAutofluidsServices also stores it as the descriptor's
// gtinRows, so the signature has to suit both.
bool AutofluidsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // Built by the lambda on the first call and then shared as a constant, so each later reply
    // reuses the same rules. Nothing that varies between calls, such as onlyPublished, may be put
    // in here; it goes to the reader as an argument.
    static const nk::GtinRecordRules rules = [] {
        // The order of the names matters: it runs parallel to orderGridTitles from column 2 on.
        // "name" is field 0 and falls under "Наименование товара" at column 2, "inn" is field 15
        // and falls under "ИНН произв." at column 17. A name added, removed or moved here needs
        // the same change in the titles.
        nk::GtinRecordRules r{.fields = {{"name", true},
                                         {"brand", true},
                                         {"productKind"},
                                         {"productBrand", true},
                                         {"volumeWeight"},
                                         {"packageType"},
                                         {"packMaterial"},
                                         {"functionalPurpose", true},
                                         {"structure", true},
                                         {"tnVedCode10"},
                                         {"tnVedCode"},
                                         {"okpd2Group"},
                                         {"exciseProductCode"},
                                         {"country"},
                                         {"countryAlpha2"},
                                         {"inn"}},
                              .cardKind = true};
        // The group's own cards: its id in the catalogue and the four groups of its codes.
        r.productGroupId = QStringLiteral("43");
        // The groups come from the same list as the headings and the own cards, as text: 2710,
        // 3403, 3819 and 3820. A group added to Groups() is therefore taken here as well.
        for (int group : autofluids::Groups())
            r.tnvedGroups << QString::number(group);
        // With the sixteen names above, the status and the card kind make up the row's 18 quoted
        // fields; the grid's last two titles, columns 18 and 19, belong to them.
        r.statusText = true;
        r.setKindFirst = true;
        r.innerPackKind = QStringLiteral("Групповая потреб. упаковка");
        return r;
    }();
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

namespace {

// The places of the catalogue attributes in the code-table fill's work table (column c becomes
// column c + 4 of the code table).
nk::CodeFillRules AutofluidsCodeFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    // A refused batch says the reply's errors (the fixed line when it holds none).
    r.refusalText = nk::FillRefusalText::Errors;
    // FillTyped takes two columns, one for the value and one for its type, so the volume (15448)
    // holds 5 and 6 and the package type goes on at 7. The numbers run without a gap from 3 to 21;
    // a new attribute in the middle shifts all those after it.
    r.attrs = {
        nk::FillValue(12, 3),     nk::FillValue(15837, 4),  nk::FillTyped(15448, 5, 6), nk::FillValue(2710, 7),
        nk::FillValue(2713, 8),   nk::FillValue(2673, 9),   nk::FillValue(2483, 10),    nk::FillValue(13796, 11),
        nk::FillValue(2630, 12),  nk::FillValue(13933, 13), nk::FillValue(3959, 14),    nk::FillValue(3961, 15),
        nk::FillValue(2503, 16),  nk::FillValue(2482, 17),  nk::FillValue(13797, 18),   nk::FillTyped(2440, 19, 20),
        nk::FillValue(13836, 21),
    };
    // The permit documents are appended between column 21 above and column 28 below, which leaves
    // 22 to 27 for them.
    r.attrs += nk::CodeFillPermitDocuments();
    // 2478 is the attribute the editor's feed fills from the name box; work column 28 becomes
    // column 32 of the code table.
    r.attrs += nk::FillValue(2478, 28);
    return r;
}

} // namespace

void AddAutofluidsServices(nk::CardDescriptor &d)
{
    d.codeFill = AutofluidsCodeFill();
    // A reference, with members set one by one: AddAutofluidsHeadings puts tnvedTree into the same
    // struct, and assigning a whole new GroupServices here could wipe it.
    nk::GroupServices &s = d.services;
    // The number in brackets is the column's index less two: "Наименование" is column 5 and Pr3,
    // "ИНН производителя" column 20 and Pr18. From column 5 on, the titles follow the order grid's
    // fields three columns further right, up to the card kind at 22 instead of 19.
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширинный статус"),
                         QStringLiteral("Наименование [Pr3]"),
                         QStringLiteral("Брэнд [Pr4]"),
                         QStringLiteral("Вид товара [Pr5]"),
                         QStringLiteral("Марка продукции [Pr6]"),
                         QStringLiteral("Объем, вес [Pr7]"),
                         QStringLiteral("Тип упаковки [Pr8]"),
                         QStringLiteral("Материал упаковки [Pr9]"),
                         QStringLiteral("Назначение [Pr10]"),
                         QStringLiteral("Состав продукта [Pr11]"),
                         QStringLiteral("ТН ВЭД [Pr12]"),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("ОКПД2 [Pr14]"),
                         QStringLiteral("Подакцизность [Pr15]"),
                         QStringLiteral("Страна [Pr16]"),
                         QStringLiteral("Country [Pr17]"),
                         QStringLiteral("ИНН производителя [Pr18]"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Тип карточки")};
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("Марка продукции"),
                         QStringLiteral("Объем, вес"),
                         QStringLiteral("Тип упаковки"),
                         QStringLiteral("Материал упаковки"),
                         QStringLiteral("Назначение"),
                         QStringLiteral("Состав продукта"),
                         QStringLiteral("ТН ВЭД"),
                         QStringLiteral("Гр.ТН ВЭД"),
                         QStringLiteral("ОКПД2"),
                         QStringLiteral("Подакцизность"),
                         QStringLiteral("Страна"),
                         QStringLiteral("Country"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("Статус"),
                         QStringLiteral("Тип карточки")};
    // Columns 0 to 2 always titled, then each only while it shows.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 3;
    s.gtinRows = AutofluidsGtinRows;
}
