// The protective-clothing group's card form as data: the first-layer clothing's form with the
// group's own lists, a card search and whole-code sets.
#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"

#include "catalogue/core/common_feed_texts.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp4v/core/lp4v_lists.h"
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

// The fields name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The first-layer clothing's editor with the group's lists, and a search by GTIN beside the
// GTIN strip's buttons.
QList<EditorField> Lp4vFields(const QStringList &cardKinds)
{
    QList<EditorField> fields = lp3v::ClothingFields(cardKinds, {.headings = lp4v::Headings(),
                                                                 .genders = lp4v::Genders(),
                                                                 .regulations = lp4v::Regulations(),
                                                                 .regulationInitial = 2,
                                                                 .heights = lp4v::Heights(),
                                                                 .consumerAges = lp4v::ConsumerAges()});
    // The public card of the GTIN typed, read into the editor as it stands.
    fields.insert(lp3v::kAfterGtinButtons,
                  {.control = "sbSearchGTIN",
                   .kind = FieldKind::Button,
                   .label = QStringLiteral("Найти"),
                   .group = "pGtin",
                   .hint = QStringLiteral("Заполнить реквизиты из карточки ГТИН в Национальном каталоге"),
                   .beside = true});
    return fields;
}

CardDescriptor MakeLp4v()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
    d.fileTag = QStringLiteral("lp4v");
    d.formClass = QStringLiteral("TNC_lp4v_frm");
    d.descriptionClass = QStringLiteral("Tlp4v_OpisanieFRM");
    lp3v::FillClothingForm(d);
    d.fields = Lp4vFields(d.cardKinds);
    // A set goes with its whole code; the editor's set lists only its complete components, and
    // without any it is told by its composition and unit count.
    d.sets.tnvedChars = 10;
    d.sets.bareSetAttrs = true;
    // The check and the feed start a set at the same rows.
    d.sets.gtinNeedsName = true;
    // An accepted sets feed is told as product cards, not as the first-layer form's set cards.
    ProductCardsSetsWords(d.sets);
    d.cardSearchButton = "sbSearchGTIN";
    AddLp4vSettings(d);
    AddLp4vHeadings(d);
    AddLp4vFeeds(d);
    AddLp4vOwnCards(d);
    AddLp4vServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &Lp4vDescriptor()
{
    static const nk::CardDescriptor d = MakeLp4v();
    return d;
}
