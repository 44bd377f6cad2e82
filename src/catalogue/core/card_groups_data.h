#pragma once
#include <QList>
#include <QString>

// The catalogue windows of each caption of the group selector: the main window and the
// national-system window route a catalogue request by the caption through this table and
// never name a group's form themselves.
namespace nk {

struct CardGroup {
    QString caption;          // the selector's caption
    QString formClass;        // the card form ("TNC_lp_frm")
    QString descriptionClass; // the TN VED description form ("Tlp_OpisanieFRM")
    QString titleHook;        // the national-system grid's title hook: "TitleSUZGrid" or "TitleGrid"
};

// The sixteen captions in the selector's order.
const QList<CardGroup> &CardGroups();
// The row of a caption, compared whole and exactly; nullptr for any other text.
const CardGroup *CardGroupOfCaption(const QString &caption);

} // namespace nk
