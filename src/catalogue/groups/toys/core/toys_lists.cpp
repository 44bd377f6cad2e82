/*
 * Answers the toys group's lookups of codes, categories, kinds, materials and OKPD2 entries from
 * tab-separated text lists compiled into the program. A code leads to its categories, a category
 * to its kinds and to a material letter, and the letter to the materials. Lookups scan a list from
 * the top, take the first line whose key matches exactly and give an empty result when none does.
 * Nothing is kept between calls. The short fixed lists and the special entries that the form and
 * the feeds compare with are written out in the code.
 */
#include "catalogue/groups/toys/core/toys_lists.h"

#include "core/embedded_files.h"

namespace toys {

namespace {

QStringList ToysListLines(const char *name)
{
    return EmbeddedLines(ToysListFiles(), QLatin1StringView(name));
}

// Fields count from 0. A field past the end of the line, or any field of an empty line, comes back
// empty, so callers can pass on a failed lookup without testing it first.
QString ToysField(const QString &line, int n)
{
    return line.section(QLatin1Char('\t'), n, n);
}

// Splitting an empty text would give a list with one empty entry, which a box would show as a
// blank choice; hence the test.
QStringList ToysSplitEntries(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// The code table's line of a ten-digit code; empty for another code.
QString ToysCodeLine(const QString &code)
{
    // The argument may be a whole box entry: "9503001009: ..." is cut to "9503001009". Anything
    // shorter than ten characters, such as "9503", stops before the list is read.
    const QString wanted = code.left(10);
    if (wanted.size() < 10)
        return {};
    for (const QString &line : ToysListLines("tnved_codes"))
        if (ToysField(line, 0) == wanted)
            return line;
    return {};
}

// The whole fourth field is compared, so a line carries one mark at most for these lookups and an
// unmarked line matches none.
QStringList ToysCodesMarked(const QString &mark)
{
    QStringList codes;
    for (const QString &line : ToysListLines("tnved_codes"))
        if (ToysField(line, 3) == mark)
            codes << ToysField(line, 0);
    return codes;
}

QString ToysKindLine(const QString &category)
{
    // An empty category must not reach the comparison, where it would match a line with an empty
    // first field.
    if (category.isEmpty())
        return {};
    for (const QString &line : ToysListLines("category_kinds"))
        if (ToysField(line, 0) == category)
            return line;
    return {};
}

} // namespace

QStringList Groups()
{
    // The number before the colon is the heading, in the same "number: text" form as the code
    // entries.
    return {QStringLiteral("9503: Трехколесные велосипеды, самокаты, педальные автомобили и аналогичные игрушки на "
                           "колесах; коляски для кукол; куклы; прочие игрушки; модели в уменьшенном размере (в "
                           "масштабе) и аналогичные модели для развлечений, действующие или недействующие; "
                           "головоломки всех видов"),
            QStringLiteral("9504: Консоли и оборудование для видеоигр, настольные или комнатные игры, включая столы "
                           "для игры в пинбол, бильярд, специальные столы для игр в казино и автоматическое "
                           "оборудование для боулинга, игровые автоматы, приводимые в действие монетами, "
                           "банкнотами, банковскими картами, жетонами или любыми другими средствами оплаты")};
}

QStringList CodeEntries(int group)
{
    // A code belongs to a group by its first digits: 9503 takes "9503001009" and leaves codes
    // starting with 9504. Entries keep the order of the list.
    const QString prefix = QString::number(group);
    QStringList entries;
    for (const QString &line : ToysListLines("tnved_codes"))
        if (ToysField(line, 0).startsWith(prefix))
            entries << ToysField(line, 0) + QStringLiteral(": ") + ToysField(line, 1);
    return entries;
}

QStringList Codes()
{
    QStringList codes;
    for (const QString &line : ToysListLines("tnved_codes"))
        codes << ToysField(line, 0);
    return codes;
}

QStringList CategoriesOfCode(const QString &code)
{
    // An unknown code passes through as an empty line, then an empty field, then an empty list.
    return ToysSplitEntries(ToysField(ToysCodeLine(code), 2));
}

QStringList DriveCodes()
{
    // The form shows the drive box by this list and both feeds test it before sending the drive,
    // so what the user sees and what is sent agree.
    return ToysCodesMarked(QStringLiteral("drive"));
}

QStringList ChoiceCodes()
{
    return ToysCodesMarked(QStringLiteral("choice"));
}

QString CategoryId(const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &line : ToysListLines("category_ids"))
        if (ToysField(line, 0) == name)
            return ToysField(line, 1);
    return {};
}

QStringList Categories()
{
    QStringList names;
    for (const QString &line : ToysListLines("category_ids"))
        names << ToysField(line, 0);
    return names;
}

QStringList KindsOfCategory(const QString &category)
{
    return ToysSplitEntries(ToysField(ToysKindLine(category), 2));
}

QStringList MaterialsOfCategory(const QString &category)
{
    const QString line = ToysKindLine(category);
    // Field 1 holds a letter, not the materials, so several categories can share one list. The
    // test keeps an unknown category from looking up an empty letter.
    return line.isEmpty() ? QStringList() : MaterialList(ToysField(line, 1));
}

QStringList MaterialList(const QString &letter)
{
    for (const QString &line : ToysListLines("materials"))
        if (ToysField(line, 0) == letter)
            return ToysSplitEntries(ToysField(line, 1));
    return {};
}

QStringList StartMaterials()
{
    return MaterialList(QStringLiteral("A"));
}

QStringList OkpdEntries()
{
    return ToysListLines("okpd2");
}

QStringList OwnOkpdEntries(const QString &code)
{
    const QString wanted = code.left(10);
    // An empty result tells the form that the code has no list of its own and the full OKPD2 list
    // stays.
    for (const QString &line : ToysListLines("okpd2_own"))
        if (ToysField(line, 0) == wanted)
            return ToysSplitEntries(ToysField(line, 1));
    return {};
}

QStringList TnvedTree()
{
    return ToysListLines("tnved_tree");
}

QStringList Ages()
{
    // Twelve month entries from 0 to 11, two written out, then the years 2 to 14: 12 + 2 + 13 =
    // 27. The two in the middle do not fit either loop, one for its word and one for its fraction.
    QStringList ages;
    for (int month = 0; month <= 11; ++month)
        ages << QStringLiteral("ОТ %1 МЕС").arg(month);
    ages << QStringLiteral("ОТ 1 ГОДА") << QStringLiteral("ОТ 1,5 ЛЕТ");
    for (int year = 2; year <= 14; ++year)
        ages << QStringLiteral("ОТ %1 ЛЕТ").arg(year);
    return ages;
}

QStringList Drives()
{
    return {QStringLiteral("БЕЗ МЕХАНИЗМА"),  QStringLiteral("АЭРОДИНАМИЧЕСКИЙ"),
            QStringLiteral("ГИДРАВЛИЧЕСКИЙ"), QStringLiteral("ДЕЙСТВУЮЩИЙ ОТ МАГНИТА"),
            QStringLiteral("ЗАВОДНОЙ"),       QStringLiteral("ИНЕРЦИОННЫЙ"),
            QStringLiteral("МЕХАНИЧЕСКИЙ"),   QStringLiteral("МИКРОЭЛЕКТРОДВИГАТЕЛЬ"),
            QStringLiteral("ПНЕВМАТИЧЕСКИЙ"), QStringLiteral("ПРУЖИННЫЙ"),
            QStringLiteral("РЫЧАЖНЫЙ"),       QStringLiteral("ЭЛЕКТРОМЕХАНИЧЕСКИЙ")};
}

QStringList Usages()
{
    // The middle entry comes from ServiceLife() because the form compares the chosen usage with
    // that same text.
    return {QStringLiteral("СРОК ГОДНОСТИ"), ServiceLife(), QStringLiteral("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")};
}

QStringList LifeUnits()
{
    return {QStringLiteral("сут; дн"), QStringLiteral("мес"), QStringLiteral("г; лет")};
}

QString OwnKindEntry()
{
    // Compared as exact text in the feeds and the table's check. The services file holds the same
    // words in kToysNoKind, so the two must change together.
    return QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
}

QString MixedMaterial()
{
    // The form, the feeds and the table's check compare the material with this text, so it must
    // stay equal to the entry in the material lists.
    return QStringLiteral("КОМБИНИРОВАННЫЙ");
}

QString ServiceLife()
{
    return QStringLiteral("СРОК СЛУЖБЫ");
}

QString FirstShowOkpd()
{
    // Has the "code: name" form of the OKPD2 entries, so the editor feed's cut to 12 characters
    // works on it as well.
    return QStringLiteral("32.40.31.110: Коляски для кукол");
}

} // namespace toys
