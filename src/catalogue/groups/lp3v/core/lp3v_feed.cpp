// What the first-layer clothing form sends to the catalogue, as data.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/lp/core/lp_feed.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using Lp3vW = FeedWhen;
using Lp3vT = FeedTest;

// The card table's rows, by column title: the clothing form's, without its linen layout.
FeedRules Lp3vTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    FeedRules r;
    // The heading group is the first four characters of the "Код ТНВЭД" cell, the column
    // ClothingColumns() fills from the heading list.
    r.groupSource = t("Код ТНВЭД");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    lp::SetClothingTableSources(r);
    r.heads = GtinCardKindHeads(true);
    // The order of the appends is the order of the attributes: the kind block, then gender, size
    // and composition, then the permits, with consumer age and regulation last.
    r.attrs = lp::ClothingTableKindAttrs();
    r.attrs += lp3v::ClothingTableWearAttrs();
    r.attrs += lp::ClothingTablePermitAttrs();
    r.attrs += lp3v::ClothingTableTailAttrs();
    return r;
}

// The editor's card, by control name: the optional box gates nothing here.
FeedRules Lp3vEditorFeed()
{
    const lp3v::ClothingEditorAttrs a = lp3v::ClothingEditorAttrRules();
    FeedRules r = EditorFeedSources();
    r.headTrimmed = false;
    r.heads = GtinCardKindHeads(false);
    // Here the composition goes before the size, the reverse of the table feed. The ten-digit code
    // is this form's own rule, placed between the size and the country.
    r.attrs = {
        a.kind,    a.ownKind,     a.article, a.colour,
        a.gender,  a.composition, a.size,    {.attrId = 13933, .source = QStringLiteral("edTNVED"), .firstChars = 10},
        a.country,
    };
    r.attrs += lp::ClothingEditorPermitAttrs();
    r.attrs += a.tail;
    return r;
}

} // namespace

namespace lp3v {

// The attribute ids repeat those in ClothingEditorAttrRules(), so a changed id has to be changed
// in both. The size is the one rule here with a second column, its size type.
QList<FeedAttrRule> ClothingTableWearAttrs()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    return {
        {.attrId = 14013, .source = t("Целевой пол")},
        {.attrId = 35, .source = t("Размер"), .typeSource = t("Тип размера"), .emptyType = QStringLiteral("---")},
        {.attrId = 2483, .source = t("Состав")},
    };
}

QList<FeedAttrRule> ClothingTableTailAttrs()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // An empty age cell leaves its attribute out; the regulation has no such condition.
    return {
        {.attrId = 557, .source = t("Возраст"), .when = Lp3vW::NotEmpty},
        {.attrId = 13836, .source = t("Регламент/Стандарт")},
    };
}

ClothingEditorAttrs ClothingEditorAttrRules()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    // Keeps the spaces around the control's text, unlike the rules that leave trimming at its
    // default.
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto filled = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = Lp3vW::NotEmpty};
    };
    ClothingEditorAttrs a;
    a.kind = asTyped(12, "ACcbVid");
    a.ownKind = filled(23828, "ACcbVidMy");
    // Replaces the not-empty condition set by filled(): the test now looks at ACcbVid, not at the
    // own kind itself. With "ФУТБОЛКА" chosen as the kind, text left in ACcbVidMy is not sent.
    a.ownKind.when = Lp3vW::Equals;
    a.ownKind.whenSource = c("ACcbVid");
    a.ownKind.whenText = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
    a.article = {.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    a.colour = asTyped(36, "ACcbColor");
    a.gender = asTyped(14013, "cbPol");
    a.size = asTyped(35, "ACcbSize");
    a.size.typeSource = c("acCbSizeType");
    a.composition = {.attrId = 2483, .source = c("mmSostav")};
    a.country = {.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    // The country has to be filled and contain a "|", so text typed without the bar does not meet
    // the conditions.
    a.country.conditions = {{Lp3vT::NotEmpty, c("ACcbCountry")},
                            {Lp3vT::Contains, c("ACcbCountry"), QStringLiteral("|")}};
    a.tail = {filled(557, "cbAge"), asTyped(13836, "cbStandart")};
    return a;
}

FeedSending ClothingSending()
{
    FeedSending s = UnitOrTechnicalFeedSending();
    // The name is not rebuilt before one card is checked.
    s.rebuildNameBeforeSend = false;
    return s;
}

} // namespace lp3v

void AddLp3vFeeds(nk::CardDescriptor &d)
{
    // Both feeds are built once, together with the descriptor, so they hold names of columns and
    // controls, not card values.
    d.tableFeed = Lp3vTableRules();
    d.editorFeed = Lp3vEditorFeed();
    d.calls = nk::FeedKeepAliveCalls();
    d.sending = lp3v::ClothingSending();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 1;
}
