// The toys group: the card rows of "РЕКВИЗИТЫ", the GTIN base file and the headings the form
// starts from.
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"

#include "catalogue/core/common_card_tables.h"

namespace {

using namespace nk;

// Group 9503 starts with "Коляски для кукол", 9504 with "Карточные игры"; the kinds follow the category.
HeadingRules ToysHeadings()
{
    HeadingRules r;
    HeadingSetup prams;
    prams.headings = {9503};
    prams.categories = {QStringLiteral("Коляски для кукол")};
    prams.kindsByCategory = true;
    HeadingSetup cards;
    cards.headings = {9504};
    cards.categories = {QStringLiteral("Карточные игры")};
    cards.kindsByCategory = true;
    r.setups = {prams, cards};
    r.codes = {{9503, QString(), toys::CodeEntries(9503)}, {9504, QString(), toys::CodeEntries(9504)}};
    for (const QString &category : toys::Categories())
        r.categoryKinds << CategoryKinds{{category}, toys::KindsOfCategory(category)};
    r.firstHeading = 0;
    return r;
}

QStringList ToysTnvedTree()
{
    return toys::TnvedTree();
}

} // namespace

void AddToysServices(nk::CardDescriptor &d)
{
    d.headings = ToysHeadings();
    d.services.tnvedTree = ToysTnvedTree;
}
