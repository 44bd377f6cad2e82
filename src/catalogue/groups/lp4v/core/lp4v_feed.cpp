// What the protective-clothing form sends to the catalogue, as data.
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

#include "catalogue/core/common_card_calls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/lp/core/lp_feed.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;
using Lp4vW = FeedWhen;
using Lp4vT = FeedTest;

const QString kLp4vNotListed = QStringLiteral("НЕТ В СПРАВОЧНИКЕ");

// The clothing groups whose cards go with their group alone as "tnved" and the code of
// their products' kind (3961); every other code goes whole.
const QStringList kLp4vClothingGroups = {QStringLiteral("6103"), QStringLiteral("6104"), QStringLiteral("6203"),
                                         QStringLiteral("6204")};

// The code's two fixed attributes: the personal-protection sign but for the codes that carry
// none, and the products' kind code of the clothing groups.
QList<FeedAttrRule> Lp4vCodeAttrs(const QString &code)
{
    FeedAttrRule sign{.attrId = 24346, .fixedValue = QStringLiteral("ДА")};
    sign.conditions = {{.test = Lp4vT::CodeNotIn, .source = code, .codes = lp4v::NoProtectionSignCodes()}};
    FeedAttrRule kind{.attrId = 3961, .fixedValue = QStringLiteral("14.12.30.190")};
    kind.conditions = {{.test = Lp4vT::CodeIn, .source = code, .codes = kLp4vClothingGroups}};
    return {sign, kind};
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
    r.attrs += QList<FeedAttrRule>{
        {.attrId = 14013, .source = t("Целевой пол")},
        {.attrId = 35, .source = t("Размер"), .typeSource = t("Тип размера"), .emptyType = QStringLiteral("---")},
        {.attrId = 2483, .source = t("Состав")},
    };
    QList<FeedAttrRule> permits = lp::ClothingTablePermitAttrs();
    // The country first, then the code's attributes, then the documents.
    r.attrs << permits.takeFirst();
    r.attrs += Lp4vCodeAttrs(t("ТН ВЭД 10"));
    r.attrs += permits;
    r.attrs += QList<FeedAttrRule>{
        {.attrId = 557, .source = t("Возраст"), .when = Lp4vW::NotEmpty},
        {.attrId = 13836, .source = t("Регламент/Стандарт")},
    };
    return r;
}

// The editor's card, by control name, in the table's order.
FeedRules Lp4vEditorFeed()
{
    auto c = [](const char *control) { return QString::fromLatin1(control); };
    auto asTyped = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .trimmed = false};
    };
    auto filled = [&](int id, const char *control) {
        return FeedAttrRule{.attrId = id, .source = c(control), .when = Lp4vW::NotEmpty};
    };
    const QString code = c("edTNVED");
    FeedAttrRule ownKind = filled(23828, "ACcbVidMy");
    ownKind.when = Lp4vW::Equals;
    ownKind.whenSource = c("ACcbVid");
    ownKind.whenText = kLp4vNotListed;
    FeedAttrRule article{.attrId = 13914, .source = c("edArtikul"), .typeSource = c("cbArtikul")};
    FeedAttrRule size = asTyped(35, "ACcbSize");
    size.typeSource = c("acCbSizeType");
    FeedAttrRule country{.attrId = 2630, .source = c("ACcbCountry"), .countryCode = true};
    country.conditions = {{Lp4vT::NotEmpty, c("ACcbCountry")},
                          {Lp4vT::Contains, c("ACcbCountry"), QStringLiteral("|")}};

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
    r.attrs = {
        article,
        asTyped(12, "ACcbVid"),
        ownKind,
        asTyped(36, "ACcbColor"),
        asTyped(14013, "cbPol"),
        size,
        {.attrId = 2483, .source = c("mmSostav")},
        country,
    };
    r.attrs += Lp4vCodeAttrs(code);
    QList<FeedAttrRule> permits = lp::ClothingEditorPermitAttrs();
    // The code goes after the documents, as in the table.
    const int participants = 4;
    r.attrs += permits.mid(0, participants);
    r.attrs << FeedAttrRule{.attrId = 13933, .source = code, .firstChars = 10};
    r.attrs += permits.mid(participants);
    r.attrs += QList<FeedAttrRule>{
        filled(557, "cbAge"),
        asTyped(13836, "cbStandart"),
    };
    return r;
}

FeedSending Lp4vSending()
{
    FeedSending s = UnitOrTechnicalFeedSending();
    // The table's feed says its failures without "Описание: ".
    s.tableNoReply = QStringLiteral("Национальный каталог не доступен или отсутствует интернет. Попробуйте позже");
    s.tableFailSent = QStringLiteral("Ошибка (%1) при отправке на модерацию. ");
    s.tableFailDraft = QStringLiteral("Ошибка (%1) при сохранении черновиков. ");
    // The name is not rebuilt before one card is checked.
    s.rebuildNameBeforeSend = false;
    return s;
}

} // namespace

void AddLp4vFeeds(nk::CardDescriptor &d)
{
    d.tableFeed = Lp4vTableRules();
    d.editorFeed = Lp4vEditorFeed();
    d.calls = nk::FeedKeepAliveCalls();
    d.sending = Lp4vSending();
    // A set's group attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 1;
}
