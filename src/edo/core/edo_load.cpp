/*
 * Recovers the XML text of an outgoing document, decides from owner and status which of its
 * marking codes are rejected, and takes given codes out of it. The removal works on a parsed tree
 * that keeps blank text, comments and the declaration as nodes, so an element has to go together
 * with its indent, and the tree is written back without new formatting. Smaller helpers cut codes
 * and code rows by position. No state is held between calls.
 */
#include "edo/core/edo_load.h"

#include "core/text_helpers.h"

#include "platform/cp1251.h"

#include <QSet>

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace edo {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// The one byte windows-1251 leaves unassigned.
constexpr char kUnassigned = char(0x98);

const char *const kDocument = "Документ";
const char *const kTable = "ТаблСчФакт";
const char *const kGoodsLine = "СведТов";
const char *const kMoreInfo = "ДопСведТов";
const char *const kCodeList = "НомСредИдентТов";
const char *const kLineNumber = "НомСтр";

// Parsing keeps what the text has besides its elements: whitespace between them (also
// around the root, which only a fragment keeps), line ends as they are, comments and the
// declaration, so the document is written back as it came but for the codes removed.
constexpr unsigned kKeepAll = (pugi::parse_full | pugi::parse_ws_pcdata | pugi::parse_fragment)
                              & ~(pugi::parse_eol | pugi::parse_wconv_attribute);

// The encoding is given outright, so a declaration naming windows-1251 does not change how these
// UTF-8 bytes are read.
bool Parse(pugi::xml_document &doc, const QByteArray &utf8)
{
    return bool(doc.load_buffer(utf8.constData(), size_t(utf8.size()), kKeepAll, pugi::encoding_utf8));
}

QString ToQString(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool IsBlank(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata && ToQString(node.value()).trimmed().isEmpty();
}

// The sibling before the node that survives its removal (the blank text just before it
// goes with it).
pugi::xml_node PreviousKept(pugi::xml_node node)
{
    pugi::xml_node before = node.previous_sibling();
    return IsBlank(before) ? before.previous_sibling() : before;
}

bool HasElement(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

// Removes the node and the blank text just before it, so no empty line stays behind.
void RemoveWithIndent(pugi::xml_node node)
{
    pugi::xml_node parent = node.parent();
    pugi::xml_node before = node.previous_sibling();
    if (IsBlank(before))
        parent.remove_child(before);
    parent.remove_child(node);
}

} // namespace

// Relies on ToCp1251 giving one byte per UTF-16 unit, so that byte i belongs to character i. The
// letter "И" shows the need: its UTF-8 bytes are D0 98, and UpdTextOf can't rebuild it unless 98
// is put back for U+FFFD.
QByteArray Cp1251BytesOf(const QString &text)
{
    QByteArray bytes = ToCp1251(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).unicode() == kReplacement)
            bytes[i] = kUnassigned;
    return bytes;
}

// Tries the text as given, then as UTF-8 that was read as windows-1251. The version marker decides
// which reading holds; with neither, the result is empty.
QString UpdTextOf(const QString &handedOver)
{
    if (handedOver.contains(kVersionMarker))
        return handedOver;
    QString utf8 = QString::fromUtf8(Cp1251BytesOf(handedOver));
    if (utf8.startsWith(QChar(0xFEFF)))
        utf8.remove(0, 1);
    if (utf8.contains(kVersionMarker))
        return utf8;
    return QString();
}

bool IsWellFormedXml(const QString &text)
{
    // Parsed as a fragment, so that text or a second element after the root shows.
    pugi::xml_document doc;
    if (!Parse(doc, text.toUtf8()))
        return false;
    // Comments, the declaration and blank text do not count; no root element or two of them fail.
    int roots = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            ++roots;
        else if (n.type() == pugi::node_pcdata && !IsBlank(n))
            return false;
    }
    return roots == 1;
}

// The counters overlap, so their sum can exceed the number of codes: a kOzonInn code with a bad
// status adds to both ozon and badStatus. That owner is tested first and stays out of otherOwner.
RejectedCounts CountRejected(const QList<CheckedCode> &codes, const QString &participantInn)
{
    RejectedCounts counts;
    const QString own = participantInn.trimmed();
    for (const CheckedCode &c : codes) {
        if (c.ownerInn == kOzonInn)
            ++counts.ozon;
        else if (c.ownerInn != own)
            ++counts.otherOwner;
        if (c.status != kStatusIntroduced && c.status != kStatusRetired)
            ++counts.badStatus;
        if (c.status == kStatusRetired)
            ++counts.retired;
    }
    return counts;
}

// The flags govern retired codes and other owners; a kOzonInn owner, or a status neither
// introduced nor retired, rejects a code whatever the flags say.
QStringList RejectedCodes(const QList<CheckedCode> &codes, const QString &participantInn, bool removeRetired,
                          bool removeOtherOwner)
{
    const QString own = participantInn.trimmed();
    QStringList out;
    for (const CheckedCode &c : codes) {
        const bool reject = c.ownerInn == kOzonInn || (c.status != kStatusIntroduced && c.status != kStatusRetired)
                            || (c.status == kStatusRetired && removeRetired) || (c.ownerInn != own && removeOtherOwner);
        if (reject)
            out << c.code;
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

CodeRemoval RemoveCodes(const QString &xml, const QStringList &codes)
{
    CodeRemoval result;
    pugi::xml_document doc;
    if (!Parse(doc, xml.toUtf8()) || !doc.document_element()) {
        // A fragment without a root element can parse without an error, so the root is tested as
        // well.
        result.outcome = CodeRemoval::Outcome::NotParsed;
        return result;
    }
    const pugi::xml_node table = doc.document_element().child(kDocument).child(kTable);
    if (!HasElement(table)) {
        result.outcome = CodeRemoval::Outcome::NoTable;
        return result;
    }
    // A match also takes the code out of this set, so removed can't exceed the number of different
    // codes given.
    QSet<QString> left(codes.begin(), codes.end());
    for (pugi::xml_node line = table.child(kGoodsLine); line; line = line.next_sibling(kGoodsLine)) {
        const QString number = ToQString(line.attribute(kLineNumber).value());
        for (pugi::xml_node info = line.child(kMoreInfo); info; info = info.next_sibling(kMoreInfo)) {
            for (pugi::xml_node list = info.last_child(); list;) {
                // Fetched before this node and its indent can be destroyed.
                const pugi::xml_node previousList = PreviousKept(list);
                if (list.type() == pugi::node_element && std::string_view(list.name()) == kCodeList) {
                    for (pugi::xml_node code = list.last_child(); code;) {
                        const pugi::xml_node previous = PreviousKept(code);
                        if (code.type() == pugi::node_element && left.remove(ToQString(code.child_value()))) {
                            RemoveWithIndent(code);
                            ++result.perLine[number];
                            ++result.removed;
                        }
                        code = previous;
                    }
                    // A list left without elements goes too, even if it had none to begin with.
                    if (!HasElement(list))
                        RemoveWithIndent(list);
                }
                list = previousList;
            }
        }
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = out.str();
    result.xml = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return result;
}

// The key is the 14 characters after the first two, whatever those two are; a code of two
// characters or fewer is skipped.
QMap<QString, int> CodesPerGtin(const QStringList &codes)
{
    QMap<QString, int> counts;
    for (const QString &code : codes) {
        const QString gtin = code.mid(2, 14);
        if (!gtin.isEmpty())
            ++counts[gtin];
    }
    return counts;
}

EdoCodeLine SplitEdoCodeLine(const QString &text)
{
    QStringList fields = SplitDelimitedRow(text);
    // Padding keeps at(4) in range for a short row; the third field is not used.
    while (fields.size() < 5)
        fields << QString();
    return {fields.at(0), fields.at(1), fields.at(3), fields.at(4)};
}

// An 83-character code leaves 52 characters after the first 31, and two group separators make the
// tail 54. A 40-character code keeps its 9 as they are.
QPair<QString, QString> CodeAndTail(const QString &code)
{
    constexpr qsizetype kCode = 31;
    constexpr qsizetype kShortTail = 21;
    if (code.size() <= kCode)
        return {code, QString()};
    const QString rest = code.mid(kCode);
    if (rest.size() < kShortTail)
        return {code.left(kCode), rest};
    const QChar gs(0x1D);
    return {code.left(kCode), gs + rest.left(6) + gs + rest.mid(6)};
}

} // namespace edo
