/*
 * Joins the captions of GroupProfiles() to the window class names of each group and finds a joined
 * row by its caption. The join goes by position, so kWindows and GroupProfiles() must keep the
 * same order and length. The list is built on the first CardGroups() call and not changed
 * afterwards, which is why CardGroupOfCaption can hand out pointers into it.
 */
#include "catalogue/core/card_groups_data.h"

#include "core/product_groups.h"

#include <iterator>

namespace nk {

namespace {

struct Windows {
    const char *form;
    const char *description;
    const char *titleHook;
};

// Row by row the captions of GroupProfiles().
constexpr Windows kWindows[] = {
    {"TNC_lp_frm", "Tlp_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_lp3v_frm", "Tlp3v_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_lp4v_frm", "Tlp4v_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_shoes_frm", "Tshoes_OpisanieFRM", "TitleGrid"},
    {"TNC_perfum_frm", "Tperfumery_OpisanieFRM", "TitleGrid"},
    {"TNC_tires_frm", "Ttires_OpisanieFRM", "TitleGrid"},
    {"TNC_bio_frm", "Tbio_OpisanieFRM", "TitleGrid"},
    {"TNC_bicycle_frm", "Tbicycle_OpisanieFRM", "TitleGrid"},
    {"TNC_wheelchairs_frm", "Twheelchairs_OpisanieFRM", "TitleGrid"},
    {"TNC_antiseptic_frm", "Tantiseptic_OpisanieFRM", "TitleGrid"},
    {"TNC_toys_frm", "Ttoys_OpisanieFRM", "TitleSUZGrid"}, // LATER(TNC_toys_frm)
    {"TNC_autofluids_frm", "Tautofluids_OpisanieFRM", "TitleGrid"},
    {"TNC_chemistry_frm", "Tchemistry_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_furslp_frm", "Tfurslp_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_radio_frm", "Tradio_OpisanieFRM", "TitleSUZGrid"},
    {"TNC_gadgets_frm", "Tgadgets_OpisanieFRM", "TitleSUZGrid"},
};

QList<CardGroup> MakeCardGroups()
{
    const QList<GroupProfile> &profiles = GroupProfiles();
    // The assertion drops out of release builds, so the loop also stops at the shorter of the two
    // lists; a surplus row on either side then gets no group.
    Q_ASSERT(profiles.size() == int(std::size(kWindows)));
    QList<CardGroup> groups;
    for (int i = 0; i < profiles.size() && i < int(std::size(kWindows)); ++i)
        groups.append({profiles[i].caption, QString::fromLatin1(kWindows[i].form),
                       QString::fromLatin1(kWindows[i].description), QString::fromLatin1(kWindows[i].titleHook)});
    return groups;
}

} // namespace

const QList<CardGroup> &CardGroups()
{
    // A function-local static is initialised once, even when several threads make the first call.
    static const QList<CardGroup> groups = MakeCardGroups();
    return groups;
}

const CardGroup *CardGroupOfCaption(const QString &caption)
{
    for (const CardGroup &g : CardGroups())
        if (g.caption == caption)
            return &g;
    return nullptr;
}

} // namespace nk
