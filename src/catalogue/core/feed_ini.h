#pragma once
#include <QString>
#include <QStringList>

// "feed.ini" beside the program: a record of the feeds sent, only ever written.
namespace nk {

QString FeedIniPath();
// The accepted feed's id under [active feed], key "dd.mm.yyyy_hh:nn:ss__feed_id" at
// the clock's time. A second feed in the same second gets the key with " (2)" after
// the time, a third " (3)", so no id is overwritten.
void RecordFeedId(const QString &feedId);
// A rejected feed's item error lines under [errors], key "dd.mm.yyyy_hh:nn:ss__error",
// joined on one line with " | " (a line break in a value would start a key or a
// section of its own).
void RecordFeedErrors(const QStringList &lines);

} // namespace nk
