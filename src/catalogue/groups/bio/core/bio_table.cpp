// The dietary-supplement group: card table layouts.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/bio/core/bio_parts.h"

namespace {

// The unit of the controlled product's mass is titled while the mass shows.
constexpr int kBioMassUnitColumn = 20;
constexpr int kBioMassColumn = 21;
// From the veterinary block on, a column is titled only while it shows.
constexpr int kBioFirstOptionalColumn = 20;

} // namespace

void AddBioTable(nk::CardDescriptor &d)
{
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = 40;     // "РЕКВИЗИТЫ" writes the catalogue status past the card columns
    d.hideBelowWidth = 17; // 16 pixels or less hide
    // The optional columns (the veterinary block among them) are titled only while they show,
    // so a table without a veterinary card hides them with their titles.
    d.titlesOnlyShown = true;
    d.ownFirstTitle = true;
    d.addShowsSearch = false;
    d.archivedUnknownGrey = true;
    d.addButtonWide = 453;
    d.addButtonNarrow = 421;
    d.setsMode = false;
    // The own cards' list stays until a card is added; the search takes the text as typed, the
    // filter the whole status.
    d.showKeepsMode = true;
    d.clearKeepsMode = true;
    d.searchUntrimmed = true;
    d.filterWholeStatus = true;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    if (d.columns.size() > kBioMassColumn)
        d.columns[kBioMassUnitColumn].titledWith = kBioMassColumn;
    for (qsizetype col = kBioFirstOptionalColumn; col < d.columns.size(); ++col)
        d.columns[col].titleWhileShown = true;
}
