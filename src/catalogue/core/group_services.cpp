/*
 * Answers questions about a product group from its descriptor: its table titles, a search in its
 * code tree, and the rows made from a catalogue reply. For rows, GroupGtinRows calls the reader
 * the descriptor supplies and then removes line breaks from what was added. GtinRowsByRules is a
 * reader driven by rules: it parses the reply, drops records by status, group and required member,
 * and joins the rest with semicolons. Both append to the caller's lists and do not clear them.
 */
#include "catalogue/core/group_services.h"

#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/permit_table.h"
#include "services/json_reply.h"

#include <nlohmann/json.hpp>

namespace nk {

// The caption must match exactly and the first match wins. An unknown caption gives null, which
// callers have to test.
const CardDescriptor *DescriptorOfCaption(const QString &caption)
{
    for (const CardDescriptor *d : AllDescriptors())
        if (d->caption == caption)
            return d;
    return nullptr;
}

QStringList CodeTableTitles(const QString &caption, const QList<int> &widths)
{
    const CardDescriptor *d = DescriptorOfCaption(caption);
    if (!d)
        return {};
    // A copy, so blanking titles below leaves the descriptor as it is.
    QStringList titles = d->services.codeTableTitles;
    for (int c = 0; c < titles.size(); ++c)
        if (c < widths.size() && widths[c] == -1)
            titles[c] = QString();
    return titles;
}

QStringList OrderGridTitles(const GroupServices &services, const QList<int> &widths)
{
    QStringList titles;
    for (int c = 0; c < services.orderGridTitles.size(); ++c) {
        // The wide range is tested first and is the stricter one: from orderGridWideFrom on, width
        // 10 blanks the title and 11 keeps it. Between orderGridShownFrom and there only -1 blanks
        // it, so 0 keeps it. Earlier columns keep their titles at any width. A blanked title still
        // takes its place, so the positions hold.
        const int width = c < widths.size() ? widths[c] : -1;
        bool shown = true;
        if (c >= services.orderGridWideFrom)
            shown = width > 10;
        else if (c >= services.orderGridShownFrom)
            shown = width != -1;
        titles << (shown ? services.orderGridTitles[c] : QString());
    }
    return titles;
}

bool FindInGroupTree(const QString &caption, const QString &text)
{
    const CardDescriptor *d = DescriptorOfCaption(caption);
    if (!d || !d->services.tnvedTree || text.isEmpty())
        return false;
    QStringList nodes = d->services.tnvedTree();
    for (QString &node : nodes) {
        // Leading tabs give a node's depth and are cut off before the search: two tabs before a
        // code make level 2, and the code alone remains.
        qsizetype level = 0;
        while (level < node.size() && node[level] == QLatin1Char('\t'))
            ++level;
        node.remove(0, level);
    }
    return FindInTree(nodes, text);
}

namespace {

bool RecordJsonTrue(const nlohmann::json &item, const char *key)
{
    const auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

// The order of the tests decides when a record has several flags. With isSet and isTechGtin both
// true, the industrial and the default order give "Техническая карточка", the set-first order
// "Набор". With isKit and isTechGtin, the default order gives the technical card and the other two
// "Комплект".
QString RecordCardKind(const GtinRecordRules &rules, const nlohmann::json &item)
{
    if (rules.industrialKinds) {
        if (RecordJsonTrue(item, "isKit"))
            return QStringLiteral("Комплект");
        if (RecordJsonTrue(item, "isTechGtin"))
            return QStringLiteral("Техническая карточка");
        // Must come before the plain isSet test, or a set of industrial marking would be taken for
        // "Набор".
        if (RecordJsonTrue(item, "isSim"))
            return RecordJsonTrue(item, "isSet") ? QStringLiteral("Набор ИМ") : QStringLiteral("Карточка ИМ");
        if (RecordJsonTrue(item, "isSet"))
            return QStringLiteral("Набор");
        return QStringLiteral("Единица товара");
    }
    if (rules.setKindFirst) {
        if (RecordJsonTrue(item, "isSet"))
            return QStringLiteral("Набор");
        if (RecordJsonTrue(item, "isKit"))
            return QStringLiteral("Комплект");
        if (RecordJsonTrue(item, "isTechGtin"))
            return QStringLiteral("Техническая карточка");
        // Reached when none of the three flags is true, so a flag outweighs the packing level. An
        // empty innerPackKind turns the test off.
        if (!rules.innerPackKind.isEmpty() && MemberText(item, "level") == QLatin1String("inner-pack"))
            return rules.innerPackKind;
        return QStringLiteral("Единица товара");
    }
    if (RecordJsonTrue(item, "isTechGtin"))
        return QStringLiteral("Техническая карточка");
    if (RecordJsonTrue(item, "isKit"))
        return QStringLiteral("Комплект");
    if (RecordJsonTrue(item, "isSet"))
        return QStringLiteral("Набор");
    if (!rules.innerPackKind.isEmpty() && MemberText(item, "level") == QLatin1String("inner-pack"))
        return rules.innerPackKind;
    return QStringLiteral("Единица товара");
}

} // namespace

// An empty rule sets no limit, so default rules let a record through. The tests narrow from the
// product group to the code's first four characters and then to whole codes.
bool GtinRecordOfGroup(const GtinRecordRules &rules, const QString &productGroupId, const QString &tnved10)
{
    if (!rules.productGroupId.isEmpty() && productGroupId != rules.productGroupId)
        return false;
    if (rules.tnvedCodesLeftOut.contains(tnved10))
        return false;
    const QString group = tnved10.left(4);
    if (!rules.tnvedGroups.isEmpty() && (group.size() != 4 || !rules.tnvedGroups.contains(group)))
        return false;
    // The list limits just the groups it names. If it has an entry for 6109, a code of that group
    // must be among the entry's codes, while a 6110 code passes. The first entry for a group
    // decides.
    for (const auto &[heading, codes] : rules.tnvedCodesOfGroup)
        if (heading == group)
            return codes.contains(tnved10);
    return true;
}

QString OneLineRecordText(QString value, const QString &quoteAs)
{
    // A plain double quote would end the quoted field early, so it is replaced. CR LF is handled
    // before the single characters and becomes one space.
    return value.replace(QLatin1Char('"'), quoteAs)
        .replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

bool GtinRowsByRules(const GtinRecordRules &rules, const QString &reply, bool onlyPublished, QStringList &rows,
                     QStringList &gtins)
{
    const nlohmann::json root = ParseReply(reply);
    // A reply that is not an object gets the end iterator, so one test covers a wrong root, a
    // missing member, a wrong type and an empty list. A list whose records are all filtered out
    // still returns true, with no rows added.
    const auto it = root.is_object() ? root.find("results") : root.end();
    if (it == root.end() || !it->is_array() || it->empty())
        return false;
    int counter = 0;
    for (const nlohmann::json &item : *it) {
        ++counter; // a card left out keeps its number
        if (!item.is_object())
            continue;
        const QString status = MemberText(item, "goodStatus");
        // The condition for skipping: with onlyPublished anything but "published" goes, otherwise
        // just "archived".
        if (onlyPublished ? status != QLatin1String("published") : status == QLatin1String("archived"))
            continue;
        if (!GtinRecordOfGroup(rules, MemberText(item, "productGroupId"), MemberText(item, "tnVedCode10")))
            continue;
        // An empty requiredKey switches the test off; the pointer itself must not be null, as it
        // is dereferenced here. Exempt codes and sets pass without the required text.
        if (*rules.requiredKey && !rules.requiredExempt.contains(MemberText(item, "tnVedCode10"))
            && !(item.contains("isSet") && item.at("isSet").is_boolean() && item.at("isSet").get<bool>())
            && MemberText(item, rules.requiredKey) != rules.requiredText)
            continue;
        const QString gtin = MemberText(item, "gtin");
        // The number and the GTIN go in unquoted. If the second of three cards is left out, the
        // rows begin with 1 and 3.
        QStringList record = {QString::number(counter), gtin};
        for (const GtinRecordField &f : rules.fields) {
            QString value = MemberText(item, f.key);
            // The second member stands in when the first holds exactly the text otherWhen. An
            // empty otherKey means there is no substitute.
            if (*f.otherKey && value == QString::fromUtf8(f.otherWhen))
                value = MemberText(item, f.otherKey);
            // Any field's line break would split the record; the card's own words lose their quotes too.
            value =
                f.ownWords
                    ? OneLineRecordText(value, rules.quoteAs)
                    : value.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            record << (f.bare ? value : QLatin1Char('"') + value + QLatin1Char('"'));
        }
        // Status and kind follow the rule's fields in this order, so switching the status off
        // moves the kind one place forward.
        if (rules.statusText)
            record << QLatin1Char('"') + GoodStatusText(status) + QLatin1Char('"');
        if (rules.cardKind)
            record << QLatin1Char('"') + RecordCardKind(rules, item) + QLatin1Char('"');
        // Both lists grow together, so the rows and GTINs added here correspond by position.
        rows << record.join(QLatin1Char(';'));
        gtins << gtin;
    }
    return true;
}

bool GroupGtinRows(const CardDescriptor &d, const QString &reply, bool onlyPublished, QStringList &rows,
                   QStringList &gtins, const QString &inn)
{
    // gtinRows has to be set even for a group that reads by INN, since this test comes before the
    // choice between the two readers.
    if (!d.services.gtinRows)
        return false;
    // Rows from earlier calls may already be in the list; the clean-up starts after them.
    const qsizetype before = rows.size();
    const bool ok = d.services.gtinRowsOfInn ? d.services.gtinRowsOfInn(inn, reply, onlyPublished, rows, gtins)
                                             : d.services.gtinRows(reply, onlyPublished, rows, gtins);
    // The separators hold no line break, so a break anywhere in a record is one of a value's.
    for (qsizetype i = before; i < rows.size(); ++i)
        rows[i]
            .replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
    return ok;
}

} // namespace nk
