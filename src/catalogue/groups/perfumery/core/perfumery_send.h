#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_send_rules.h"

class StringTable;

// What the perfumery form checks and cleans before its card table goes as a feed.
namespace perfumery {

// Set rows (all named), the count (the form's most), the card kinds and the GTINs stop the
// send; then every backslash of the table, titles included, becomes "/". Line breaks, letters
// and codes stay as they are: the feed sends them escaped.
nk::SendCheck CheckTableBeforeFeed(const nk::CardDescriptor &d, StringTable &table);

// The words shown when the catalogue hands out no GTIN: the table still goes, those cells empty.
QString NoGtinsText(const QString &catalogueError);

} // namespace perfumery
