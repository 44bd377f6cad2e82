// The first-layer clothing group's answers to the main and national-system windows.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/lp/core/lp_services.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"

// The places name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// The records of the group's cards: the clothing id, the 22 groups, and of 4203, 6211 and 6112
// only the form's own codes.
nk::GtinRecordRules Lp3vRecordRules()
{
    // The shared clothing rules come by value, so the groups and codes added here stay in this
    // copy.
    nk::GtinRecordRules r = lp3v::ClothingRecordRules();
    for (const QString &heading : lp3v::Headings())
        r.tnvedGroups << heading.left(4);
    // These three groups are in the group list above as well; the pairs added here tie each to its
    // codes. The number must have four digits, or TnvedCodes returns nothing, and left(10) cuts an
    // entry such as "6107110000: ..." down to the bare code.
    for (const char *narrow : {"4203", "6211", "6112"}) {
        QStringList codes;
        for (const QString &code : lp3v::TnvedCodes(QByteArray(narrow).toInt()))
            codes << code.left(10);
        r.tnvedCodesOfGroup << qMakePair(QString::fromLatin1(narrow), codes);
    }
    return r;
}

// Pairs catalogue attribute ids with columns of the code table. A plain value takes one column and
// a typed one takes two.
nk::CodeFillRules Lp3vCodeFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    // Every clothing caption of the product group takes this fill.
    r.wholeProductGroup = true;
    r.archivedDetailed = true;
    r.refusalText = nk::FillRefusalText::FixedAndBody;
    // A card's further article goes to the free columns.
    nk::FillAttrColumn article = nk::FillTyped(13914, 4, 5, QStringLiteral("Тип"));
    article.firstOfCard = true;
    // Together these entries cover columns 3 to 17 without a gap or an overlap: the article takes
    // 4 and 5, the size 7 and 8. Moving one means shifting its neighbours, and the titles set in
    // SetClothingServiceTitles have to stay in step with the table.
    r.attrs = {nk::FillValue(12, 3),     article,
               nk::FillValue(36, 6),     nk::FillTyped(35, 7, 8, QStringLiteral("Тип размера")),
               nk::FillValue(15435, 9),  nk::FillValue(14013, 10),
               nk::FillValue(557, 11),   nk::FillValue(14024, 12),
               nk::FillValue(2483, 13),  nk::FillValue(13967, 14),
               nk::FillValue(23828, 15), nk::FillValue(2630, 16),
               nk::FillValue(13933, 17)};
    r.attrs += nk::CodeFillParticipantAndPermitColumns();
    return r;
}

} // namespace

// The rules are built on the first call and kept, since building them reads the heading and code
// lists. They depend on neither argument, so one copy serves published and unpublished requests.
bool Lp3vGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const nk::GtinRecordRules rules = Lp3vRecordRules();
    return nk::GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

namespace lp3v {

// Holds the part of the record rules that names no TN VED group; Lp3vRecordRules adds the groups
// and the narrowed codes to the result.
nk::GtinRecordRules ClothingRecordRules()
{
    nk::GtinRecordRules r;
    for (const char *key : {"name", "brand", "productKind", "model", "color", "size", "gender", "structure",
                            "tnVedCode10", "tnVedCode", "country", "countryAlpha2", "inn"}) {
        // The keys are C strings, so qstrcmp compares their text where == would compare pointers.
        // The flag is true for name, brand, model and structure, and false for the other nine
        // keys.
        const bool own = qstrcmp(key, "name") == 0 || qstrcmp(key, "brand") == 0 || qstrcmp(key, "model") == 0
                         || qstrcmp(key, "structure") == 0;
        r.fields << nk::GtinRecordField{key, own, false};
    }
    r.cardKind = true;
    r.statusText = true;
    r.setKindFirst = true;
    r.productGroupId = QStringLiteral("1");
    return r;
}

// Titles go by position: the shared head comes first, then this group's own, so inserting one
// shifts all that follow. The order grid is built the same way, with three titles between the
// clothing head and the shared tail.
void SetClothingServiceTitles(nk::GroupServices &s)
{
    s.codeTableTitles = nk::BracketCodeTableTitleHead()
                        + QStringList{QStringLiteral("Артикул/Модель [Pr6]"),
                                      QStringLiteral("Цвет [Pr7]"),
                                      QStringLiteral("Размер [Pr8]"),
                                      QStringLiteral("Целевой пол [Pr9]"),
                                      QStringLiteral("Состав изделия [Pr10]"),
                                      QStringLiteral("ТН ВЭД (11)"),
                                      QStringLiteral("Гр.ТН ВЭД"),
                                      QStringLiteral("Страна [Pr13]"),
                                      QStringLiteral("Country [Pr14]"),
                                      QStringLiteral("ИНН производителя [Pr15]"),
                                      QStringLiteral("Статус"),
                                      QStringLiteral("Тип карточки")};
    s.orderGridTitles =
        lp::ClothingOrderGridHead()
        + QStringList{QStringLiteral("Размер"), QStringLiteral("Целевой пол"), QStringLiteral("Состав изделия")}
        + nk::OrderGridTitleTail();
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.analogueRunsShow = true;
}

} // namespace lp3v

// The services are filled through a reference into the descriptor, so nothing has to be copied
// back. The tree is a function that reads its list when called; the TN VED reference form calls it
// while building its data, so it must be set by then.
void AddLp3vServices(nk::CardDescriptor &d)
{
    d.codeFill = Lp3vCodeFill();
    nk::GroupServices &s = d.services;
    lp3v::SetClothingServiceTitles(s);
    s.gtinRows = Lp3vGtinRows;
    s.tnvedTree = [] { return lp3v::List("tnved_tree"); };
}
