/*
 * Answers lookups over the group's embedded text lists. Plain lists come back line by line, while
 * the tab-separated tables behind the presets and the category ids are split into columns. A
 * numeric heading selects codes and a preset, and for 6302 the linen type narrows the codes
 * further, that type being derived from a code's first five digits. Apart from the category table,
 * kept after its first lookup, nothing is cached here.
 */
#include "catalogue/groups/lp/core/lp_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace lp {

QStringList List(const char *name)
{
    return EmbeddedLines(LpListFiles(), QLatin1StringView(name));
}

QStringList Headings()
{
    return List("headings");
}
QStringList LinenKinds()
{
    return List("linen_kinds");
}
QStringList ClothingKinds()
{
    return List("clothing_kinds");
}
QStringList AccessoryKinds()
{
    return List("accessory_kinds");
}
QStringList Colours()
{
    return List("colours");
}
QStringList ColourBox()
{
    return List("colour_box");
}
QStringList Textiles()
{
    return List("textiles");
}
QStringList SizeTypes()
{
    return List("size_types");
}
QStringList Genders()
{
    return List("genders");
}
QStringList Ages()
{
    return List("ages");
}
QStringList Regulations()
{
    return List("regulations");
}
QStringList ConsumerAges()
{
    return List("consumer_ages");
}
QStringList Heights()
{
    return List("heights");
}
QStringList ClothingCategories()
{
    return List("categories_clothing");
}
QStringList AccessoryCategories()
{
    return List("categories_accessory");
}
QStringList LinenCategories()
{
    return List("categories_linen");
}

QStringList LinenTypes()
{
    QStringList types;
    for (const QString &line : List("linen_presets"))
        types << line.section(QLatin1Char('\t'), 0, 0);
    return types;
}

QString CategoryId(const QString &name)
{
    // Read once: the pre-send check asks for every row of the table.
    static const QHash<QString, QString> ids = nk::FirstSecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QString LinenTypeOfCode(const QString &code)
{
    // The indexes below are row numbers of linen_presets, so the order of that file's rows is part
    // of this rule. The entry "6302510000: ..." has the prefix 63025 and takes the second row's
    // type; a text shorter than five characters matches no prefix and gives an empty string.
    const QStringView prefix = QStringView(code).left(5);
    const QStringList types = LinenTypes();
    if (prefix == u"63021" || prefix == u"63022" || prefix == u"63023")
        return types.value(0);
    if (prefix == u"63024" || prefix == u"63025")
        return types.value(1);
    if (prefix == u"63026" || prefix == u"63029")
        return types.value(2);
    return {};
}

QStringList TnvedCodes(int heading, const QString &linenType)
{
    const QString head = QString::number(heading);
    QStringList codes;
    if (head.size() != 4)
        return codes;
    for (const QString &line : List("tnved_codes")) {
        if (!line.startsWith(head))
            continue;
        // With linenType left empty, 6302 yields just the codes whose prefix belongs to no linen
        // type.
        if (heading == 6302 && LinenTypeOfCode(line) != linenType)
            continue;
        codes << line;
    }
    return codes;
}

std::optional<Preset> PresetOf(int heading)
{
    const QString head = QString::number(heading);
    for (const QString &line : List("presets")) {
        const QStringList c = line.split(QLatin1Char('\t'));
        // The first row with this heading wins, and value() turns a column the row lacks into an
        // empty string.
        if (c.value(0) == head)
            return Preset{c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6)};
    }
    return std::nullopt;
}

QString LinenPresetKind(const QString &linenType)
{
    for (const QString &line : List("linen_presets"))
        if (line.section(QLatin1Char('\t'), 0, 0) == linenType)
            return line.section(QLatin1Char('\t'), 1, 1);
    return {};
}

} // namespace lp
