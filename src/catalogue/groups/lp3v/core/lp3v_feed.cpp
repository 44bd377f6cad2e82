// What the first-layer clothing form sends to the catalogue, as data.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/lp/core/lp_feed.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using Lp3vW = FeedWhen;
using Lp3vT = FeedTest;

const QString kLp3vNotListed = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");

// The card table's rows, by column title: the clothing form's, without its linen layout.
FeedRules Lp3vTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    FeedRules r;
    r.groupSource = t("Код ТНВЭД");
    r.groupChars = 4;
    r.everyGroupTenDigits = true;
    lp::SetClothingTableSources(r);
    r.heads = GtinCardKindHeads(true);
    r.attrs = lp::ClothingTableKindAttrs();
    r.attrs += QList<FeedAttrRule>{
        {.attrId = 14013, .source = t("Целевой пол")},
        {.attrId = 35, .source = t("Размер"), .typeSource = t("Тип размера"), .emptyType = QStringLiteral("---")},
        {.attrId = 2483, .source = t("Состав")},
    };
    r.attrs += lp::ClothingTablePermitAttrs();
    r.attrs += QList<FeedAttrRule>{
        {.attrId = 557, .source = t("Возраст"), .when = Lp3vW::NotEmpty},
        {.attrId = 13836, .source = t("Регламент/Стандарт")},
    };
    return r;
}

// The editor's card, by control name: the optional box gates nothing here.
FeedRules Lp3vEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto filled = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = Lp3vW::NotEmpty};
    };
    const QString code = c("edTNVED");
    FeedAttrRule ownKind = filled(23828, "ACcbVidMy");
    ownKind.when = Lp3vW::Equals;
    ownKind.whenSource = c("ACcbVid");
    ownKind.whenText = kLp3vNotListed;
    FeedAttrRule article{.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    FeedAttrRule size = asTyped(35, "ACcbSize");
    size.typeSource = c("acCbSizeType");
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {{Lp3vT::NotEmpty, c("ACcbCountry")},
                          {Lp3vT::Contains, c("ACcbCountry"), QStringLiteral("|")}};

    FeedRules r = EditorFeedSources();
    r.headTrimmed = false;
    r.heads = GtinCardKindHeads(false);
    r.attrs = {
        asTyped(12, "ACcbVid"),
        ownKind,
        article,
        asTyped(36, "ACcbColor"),
        asTyped(14013, "cbPol"),
        {.attrId = 2483, .source = c("mmSostav")},
        size,
        {.attrId = 13933, .source = code, .firstChars = 10},
        country,
    };
    r.attrs += lp::ClothingEditorPermitAttrs();
    r.attrs += QList<FeedAttrRule>{
        filled(557, "cbAge"),
        asTyped(13836, "cbStandart"),
    };
    return r;
}

FeedSending Lp3vSending()
{
    FeedSending s = UnitOrTechnicalFeedSending();
    // The name is not rebuilt before one card is checked.
    s.rebuildNameBeforeSend = false;
    return s;
}

} // namespace

void AddLp3vFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = Lp3vTableRules();
    d.editorFeed = Lp3vEditorFeed();
    d.calls = nk::FeedKeepAliveCalls();
    d.sending = Lp3vSending();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 1;
}
