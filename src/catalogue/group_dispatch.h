#pragma once
#include <QString>

// The main window's catalogue requests routed by the group selector's caption to the
// built group's windows; a caption without a built form does nothing.
namespace nk {

// Shows the caption's TN VED reference modally; the reference hands a chosen code to the
// pages' TN VED fields itself.
void ShowGroupReference(const QString &caption);

// A new card made on the caption's form from the public card of the GTIN, the form then
// shown modally; nothing is shown when the card can't be loaded.
void CreateAnalog(const QString &caption, const QString &gtin);

} // namespace nk
