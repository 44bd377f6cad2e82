#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QPair>
#include <QString>
#include <QStringList>

// What the main window asks of the group its selector names, without a window.
namespace nk {

// The titles the group writes over the code table's header: one per column from 0, a null
// string where a hidden column (width -1 in `widths`) keeps its title. Empty without a
// built group.
QStringList CodeTableTitles(const QString &caption, const QList<int> &widths);

// Which columns of the national-system window's GTIN-list grid the group titles, by the
// columns' widths (-1 hidden): the title, or a null string where the column keeps its own.
QStringList OrderGridTitles(const GroupServices &services, const QList<int> &widths);

// Whether a node of the caption's TN VED reference, from the second node on, contains the
// text (case kept; an empty text is found nowhere). False for a caption without a reference.
bool FindInGroupTree(const QString &caption, const QString &text);

// One ";"-separated GTIN record of a product-search reply, as data: after the number and the
// GTIN, the members in order, each quoted unless `bare`; the card's own words ("name", "brand")
// with their quotes as "&quot;" and their line breaks as blanks, so the record stays one line.
struct GtinRecordField {
    const char *key = "";
    bool ownWords = false;
    bool bare = false;
    // --- A list's "none" entry standing for a typed value ---
    // While `key` reads `otherWhen` ("НЕТ В СПРАВОЧНИКЕ"), the member `otherKey` is taken instead
    // (the own kind typed beside the list). "": none.
    const char *otherKey = "";
    const char *otherWhen = "";
};
struct GtinRecordRules {
    QList<GtinRecordField> fields{};
    bool cardKind = false; // the card kind last, quoted
    // Which cards the group keeps, besides the status: the catalogue's id of the group's cards
    // ("productGroupId"; empty: any), the headings the first four characters of "tnVedCode10"
    // must be one of (empty: any), and for some headings the only ten-digit codes kept.
    QString productGroupId{};
    QStringList tnvedGroups{};
    QList<QPair<QString, QStringList>> tnvedCodesOfGroup{};
    QStringList tnvedCodesLeftOut{}; // ten-digit codes never kept
    // The card's status as text ("Опубликована", else "Не известно"), quoted, before the kind.
    bool statusText = false;
    // The kind read "Набор", "Комплект", "Техническая карточка" in this order (else the
    // technical card first, then the kit and the set), and the kind of a unit card whose
    // "level" is "inner-pack" (empty: a unit card).
    bool setKindFirst = false;
    QString innerPackKind{};

    // --- The card's own words' quotes ---
    // What each double quote of an `ownWords` member becomes ("&quot;"; "”" where the order grid
    // shows the words as they read).
    QString quoteAs = QStringLiteral("&quot;");
    // --- A sign every record must bear ---
    // A record is kept only while its `requiredKey` reads `requiredText`, unless its ten-digit code
    // is one of `requiredExempt` or it is a set ("isSet" true). An empty key asks for nothing.
    const char *requiredKey = "";
    QString requiredText{};
    QStringList requiredExempt{};
    // --- Industrial-marking kinds ---
    // The kind read "Комплект", "Техническая карточка", then an industrial-marking card ("isSim":
    // "Набор ИМ" when "isSet" too, else "Карточка ИМ"), then "Набор"; else a unit card.
    bool industrialKinds = false;
};
// Whether a record's "productGroupId" and "tnVedCode10" are the group's by the rules.
bool GtinRecordOfGroup(const GtinRecordRules &rules, const QString &productGroupId, const QString &tnved10);
// A text of the card's own words made fit for one quoted field of a one-line record.
QString OneLineRecordText(QString value, const QString &quoteAs = QStringLiteral("&quot;"));
// The records of a reply by the rules, as a group's GtinRowsFn makes them: false without a
// non-empty "results"; an archived card (with onlyPublished: any card not published) is left
// out but keeps its number.
bool GtinRowsByRules(const GtinRecordRules &rules, const QString &reply, bool onlyPublished, QStringList &rows,
                     QStringList &gtins);

// The group's records of a reply (its GtinRowsFn), appended to `rows`, each kept one line
// whatever the group's own reader left in it: a line break in a card's words becomes a blank.
// False for a group without a reader. `inn` is the main window's participant, for a group
// whose records follow the participant's own settings.
bool GroupGtinRows(const CardDescriptor &d, const QString &reply, bool onlyPublished, QStringList &rows,
                   QStringList &gtins, const QString &inn = QString());

} // namespace nk
