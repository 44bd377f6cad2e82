/*
 * Turns the station's JSON reply into the bytes of a code file, makes names for such files, and
 * reads the files back as table rows. On disk a code is one line ending in CR LF, in code page
 * 1251, with GS as a single byte; CodesFileBytes writes that form and CodeLinesTable relies on it.
 * The naming functions build a name from cleaned cells, keep it inside its folder, find a free
 * variant and check its length. Nothing is kept between calls, but a name should be made unique
 * before its length is checked.
 */
#include "orders/core/code_files.h"

#include "connection/core/suz_text.h"
#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"
#include "services/json_reply.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace codefiles {

namespace {

bool IsAscii(QByteArrayView text)
{
    // char may be signed, and then bytes from 0x80 up are negative and would pass for ASCII
    // without the cast.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A code's text in the file's code page.
QByteArray CodeBytes(const nlohmann::json &code)
{
    // A null code becomes an empty line rather than the word "null"; a number is written as its
    // JSON text, so 123 gives "123".
    if (code.is_null())
        return QByteArray();
    if (!code.is_string())
        return QByteArray::fromStdString(code.dump());
    const std::string &text = code.get_ref<const std::string &>();
    // Codes are ASCII; anything else goes through the code page.
    if (IsAscii(QByteArrayView(text.data(), qsizetype(text.size()))))
        return QByteArray(text.data(), qsizetype(text.size()));
    return ToCp1251(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Each six-character "\u001d" left in the text, in any letter case, becomes GS.
void ReplaceEscapedGs(QByteArray &line)
{
    static const QByteArray kEscape("\\u001");
    qsizetype at = line.indexOf(kEscape);
    while (at >= 0) {
        if (at + 5 < line.size() && (line.at(at + 5) == 'd' || line.at(at + 5) == 'D')) {
            line.replace(at, 6, QByteArrayView(&kGroupSeparator, 1));
            at = line.indexOf(kEscape, at + 1);
        } else {
            at = line.indexOf(kEscape, at + 1);
        }
    }
}

} // namespace

std::optional<QByteArray> CodesFileBytes(const QByteArray &replyBody)
{
    // A reply nested too deep reads as unreadable: its codes could not be written out.
    const nlohmann::json reply = ParseJsonText(std::string_view(replyBody.constData(), size_t(replyBody.size())));
    // Callers get nullopt, never an empty array of bytes, when the reply isn't an object or its
    // "codes" is missing, not an array or empty.
    if (!reply.is_object())
        return std::nullopt;
    const auto codes = reply.find("codes");
    if (codes == reply.end() || !codes->is_array() || codes->empty())
        return std::nullopt;
    QByteArray bytes;
    qsizetype size = 0;
    // Only an estimate for reserve: each string's length plus 2 for CR LF, and 8 for anything
    // else. A wrong guess costs time, not correctness.
    for (const nlohmann::json &code : *codes)
        size += (code.is_string() ? qsizetype(code.get_ref<const std::string &>().size()) : 8) + 2;
    bytes.reserve(size);
    for (const nlohmann::json &code : *codes) {
        QByteArray line = CodeBytes(code);
        // The parser has already turned an ordinary escape into GS. What is left here as text had
        // its backslash escaped as well.
        if (line.contains("\\u001"))
            ReplaceEscapedGs(line);
        bytes += line;
        bytes += kCrLf;
    }
    return bytes;
}

QString DefaultCodesFileName(const QString &orderId, const QString &gtin, const QString &quantity)
{
    // The ending must stay four characters long: callers chop it off to build other names, and
    // UniqueCodesFileName cuts as many.
    return QStringLiteral("order_") + CleanFileName(orderId) + QStringLiteral("_gtin_") + CleanFileName(gtin)
           + QStringLiteral("_quantity_") + CleanFileName(quantity) + QStringLiteral(".csv");
}

bool FitsFileSystem(const QString &folder, const QString &name)
{
#ifdef Q_OS_WIN
    const qsizetype nameUnits = name.size();
#else
    // Here the name counts in encoded bytes: in UTF-8 a Cyrillic letter takes two, so 200 of them
    // make 400.
    const qsizetype nameUnits = QFile::encodeName(name).size();
#endif
    return folder.size() + name.size() <= kPathLimit && nameUnits <= kNameLimit;
}

QString GroupCodesFileName(const Naming &naming, const QStringList &row)
{
    // value() gives an empty string for a column the row doesn't have, so a short row is no error.
    const auto cell = [&row](int col) { return row.value(col); };
    const auto part = [&row](int col) { return CleanFileName(row.value(col)); };
    const QString &group = naming.group;

    const GroupRules &rules = GroupRulesOf(group);
    const bool grocery = rules.codeFilesByName;
    const bool milk = rules.nameParts == NameParts::Milk;
    const bool boxes = rules.nameParts != NameParts::None && !milk;
    const bool radio = rules.nameParts == NameParts::Radio || rules.nameParts == NameParts::Gadgets;
    // An empty result tells the caller to keep the default name. Groups with codeFilesByName are
    // named without the `renaming` tick; the others need it.
    if (!grocery && !((boxes || milk) && naming.renaming))
        return QString();
    if (cell(14).isEmpty() && cell(15).isEmpty() && cell(16).isEmpty() && cell(12).isEmpty())
        return QString();

    if (milk) {
        // Quantity "10", column 15 "5" and column 16 "3" give "10шт_5_3%.csv"; empty cells leave
        // no underscore behind.
        QString name = part(4) + QStringLiteral("шт");
        if (!cell(15).isEmpty())
            name += QLatin1Char('_') + part(15);
        if (!cell(16).isEmpty())
            name += QLatin1Char('_') + part(16) + QLatin1Char('%');
        if (!cell(14).isEmpty())
            name += QLatin1Char('_') + part(14);
        if (!cell(12).isEmpty())
            name += QLatin1Char('_') + part(12);
        return name + QStringLiteral(".csv");
    }

    const QString tail = QStringLiteral("_gtin_") + part(3) + QLatin1Char('_') + part(4) + QStringLiteral(" шт.csv");
    const QString kind = cell(16);
    // A set is named by column 12 alone, whatever boxes are ticked.
    const bool set = kind == QStringLiteral("Набор") || (radio && kind == QStringLiteral("Набор ИМ"));
    if (set)
        return cell(12).trimmed().isEmpty() ? QString() : part(12) + tail;

    QString p;
    if (grocery) {
        if (cell(12).trimmed().isEmpty())
            return QString();
        p = part(12);
        for (int col : {14, 15})
            if (!cell(col).trimmed().isEmpty())
                p += QStringLiteral(", ") + part(col);
        return p + tail;
    }
    // Every ticked part counts, an empty one too: the commas show where it stands.
    const std::pair<bool, int> parts[] = {{naming.part12, 12}, {naming.part14, 14}, {naming.part15, 15}};
    for (const auto &[ticked, col] : parts) {
        if (!ticked)
            continue;
        // With columns 12 and 15 ticked and holding "Куртка" and "48", the name starts with
        // "Куртка, 48" and `tail` follows.
        p += p.isEmpty() ? part(col) : QStringLiteral(", ") + part(col);
    }
    return p + tail;
}

QString UniqueCodesFileName(const QString &folder, const QString &name)
{
    // exists() follows links and reports a broken one as missing, so links are tested separately;
    // such a name counts as taken.
    if (!QFileInfo::exists(folder + name) && !QFileInfo(folder + name).isSymLink())
        return name;
    const QString stem = name.left(name.size() - 4);
    for (int n = 1;; ++n) {
        const QString candidate = stem + QLatin1Char('(') + QString::number(n) + QStringLiteral(").csv");
        if (!QFileInfo::exists(folder + candidate) && !QFileInfo(folder + candidate).isSymLink())
            return candidate;
    }
}

bool StaysInFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // Both sides are cleaned first, so the slash at the end of `folder` makes no difference to the
    // comparison.
    return QFileInfo(QDir::cleanPath(folder + name)).absolutePath()
           == QFileInfo(QDir::cleanPath(folder)).absoluteFilePath();
}

StringTable CodeLinesTable(const QList<QByteArray> &files)
{
    qsizetype lines = 0;
    // A last line without a line break counts too: "a\r\nb" is two lines, "a\r\n" is one. The
    // count must agree with the loop below, which fills one row per line.
    for (const QByteArray &file : files)
        lines += file.count('\n') + (file.isEmpty() || file.endsWith('\n') ? 0 : 1);
    // Without any lines the table still has one empty row.
    StringTable table(3, int(std::max<qsizetype>(lines, 1)));
    int row = 0;
    for (const QByteArray &file : files) {
        qsizetype start = 0;
        while (start < file.size()) {
            qsizetype end = file.indexOf('\n', start);
            const qsizetype next = end < 0 ? file.size() : end + 1;
            if (end < 0)
                end = file.size();
            if (end > start && file.at(end - 1) == '\r')
                --end;
            QByteArrayView line = QByteArrayView(file).sliced(start, end - start);
            start = next;
            // Codes are ASCII; the code page's other letters become UTF-8 for the table.
            QByteArray converted;
            if (!IsAscii(line)) {
                // `line` is only a view, so the converted bytes are kept in a variable that lives
                // until SetRowUtf8 is done.
                converted = FromCp1251(line.data(), line.size()).toUtf8();
                line = converted;
            }
            // The third cell keeps the GS itself: "A", GS, "B" as the first line gives "1", "A"
            // and GS with "B". The numbers run on from file to file.
            const qsizetype gs = line.indexOf(kGroupSeparator);
            const QByteArray number = QByteArray::number(row + 1);
            const QByteArrayView cells[] = {number, gs < 0 ? line : line.first(gs),
                                            gs < 0 ? QByteArrayView() : line.sliced(gs)};
            table.SetRowUtf8(row, cells, 3);
            ++row;
        }
    }
    return table;
}

} // namespace codefiles
