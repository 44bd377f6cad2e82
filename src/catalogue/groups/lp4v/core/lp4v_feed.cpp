// What the protective-clothing form sends to the catalogue, as data.
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/lp/core/lp_feed.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using Lp4vT = FeedTest;

// The clothing groups whose cards go with their group alone as "tnved" and the code of
// their products' kind (3961); every other code goes whole.
const QStringList kLp4vClothingGroups = {QStringLiteral("6103"), QStringLiteral("6104"), QStringLiteral("6203"),
                                         QStringLiteral("6204")};

// The code's two fixed attributes: the personal-protection sign but for the codes that carry
// none, and the products' kind code of the clothing groups.
FeedAttrRule Lp4vSignAttr(const QString &code)
{
    FeedAttrRule sign{.attrId = 24346, .fixedValue = QStringLiteral("ДА")};
    sign.conditions = {{.test = Lp4vT::CodeNotIn, .source = code, .codes = lp4v::NoProtectionSignCodes()}};
    return sign;
}

FeedAttrRule Lp4vKindCodeAttr(const QString &code)
{
    FeedAttrRule kind{.attrId = 3961, .fixedValue = QStringLiteral("14.12.30.190")};
    kind.conditions = {{.test = Lp4vT::CodeIn, .source = code, .codes = kLp4vClothingGroups}};
    return kind;
}

// tnved: the clothing groups' codes cut to the group, any other code whole.
void Lp4vTnvedRule(FeedRules &r)
{
    r.cutTnvedCodes = kLp4vClothingGroups;
    r.cutTnvedChars = 4;
    r.everyGroupTenDigits = true;
}

// The card table's rows, by column title: the first-layer clothing's columns.
FeedRules Lp4vTableRules()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    FeedRules r;
    lp::SetClothingTableSources(r);
    r.groupSource = t("ТН ВЭД 10");
    r.groupChars = 4;
    Lp4vTnvedRule(r);
    r.categoryKnownOnly = true;
    r.heads = GtinCardKindHeads(true);
    r.attrs = lp::ClothingTableKindAttrs();
    r.attrs += lp3v::ClothingTableWearAttrs();
    QList<FeedAttrRule> permits = lp::ClothingTablePermitAttrs();
    // The country first, then the code's attributes, then the documents.
    r.attrs << permits.takeFirst();
    r.attrs << Lp4vSignAttr(t("ТН ВЭД 10")) << Lp4vKindCodeAttr(t("ТН ВЭД 10"));
    r.attrs += permits;
    r.attrs += lp3v::ClothingTableTailAttrs();
    return r;
}

// The editor's card, by control name: the kind first, the code and its two fixed attributes
// before the common tail (country, documents, participants), the regulation last.
FeedRules Lp4vEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    const QString code = c("edTNVED");
    const lp3v::ClothingEditorAttrs a = lp3v::ClothingEditorAttrRules();

    FeedRules r;
    r.groupSource = code;
    r.groupChars = 4;
    Lp4vTnvedRule(r);
    r.headTrimmed = false;
    r.tnved10Source = code;
    r.kindSource = c("cbTovarGtin");
    r.goodIdSource = c("edGoodId");
    r.gtinSource = c("acGtinBox");
    r.brandSource = c("ACcbBrand");
    r.nameSource = c("mmNK");
    r.categorySource = c("cbKategoriya");
    r.categoryKnownOnly = true;
    r.existingCard = ExistingCardHead();
    r.heads = GtinCardKindHeads(false);
    r.setKind = SetCardKind();
    r.attrs = {a.kind,
               a.ownKind,
               a.article,
               a.colour,
               a.gender,
               a.composition,
               a.size,
               {.attrId = 13933, .source = code, .firstChars = 10},
               Lp4vKindCodeAttr(code),
               Lp4vSignAttr(code),
               a.country};
    r.attrs += lp::ClothingEditorPermitAttrs();
    r.attrs += a.tail;
    return r;
}

// The table's feed says its failures without "Описание: ".
FeedSending Lp4vSending()
{
    FeedSending s = lp3v::ClothingSending();
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
    s.tableFailSent = QStringLiteral("Ошибка (%1) при отправке на модерацию. ");
    s.tableFailDraft = QStringLiteral("Ошибка (%1) при сохранении черновиков. ");
    // Of the listed cards only the drafts go to moderation; a card that needs changes stays.
    s.listedDraftsOnly = true;
    return s;
}

} // namespace

void AddLp4vFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = Lp4vTableRules();
    d.editorFeed = Lp4vEditorFeed();
    // No body type on a request without a body.
    d.calls = nk::FeedKeepAliveCalls() + TypeOnlyWithBody();
    d.sending = Lp4vSending();
    // A set's group attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 1;
}
