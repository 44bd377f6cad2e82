/*
 * Composes a product name from a list of pieces and the editor's current texts, entries and flags.
 * BuildName walks the pieces in order, skips those whose conditions fail and appends the rest,
 * with GenderPiece, CountryForName and UnitWordOf shaping single pieces. The base found on the way
 * is kept for the gender word, so a Gender piece must follow the Base piece. GarmentGenders and
 * GarmentName prepare ready rules, and NameFields and NameSettings tell a caller which inputs a
 * rule reads.
 */
#include "catalogue/core/card_name_rule.h"

#include "catalogue/core/catalogue_texts.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <utility>

namespace nk {

namespace {

QString Cased(const QString &text, NameCase textCase)
{
    switch (textCase) {
    case NameCase::Lower: return text.toLower();
    case NameCase::Capitalized: return Capitalize(text);
    case NameCase::AsWritten: break;
    }
    return text;
}

// The word of the gender entry; its form follows the base's last byte in the program's
// code page (or the last of its first word, in lower case, where the rule says so), so a
// letter outside it ends like any other.
QString GenderPiece(const NameRule &rule, const QString &base, int entry)
{
    // A word with entry -1 is a fallback: it is taken only while nothing else is found, and an
    // exact match later in the list replaces it. The loop doesn't stop at a match, so of two words
    // for the same entry the last counts.
    const GenderWord *word = nullptr;
    for (const GenderWord &g : rule.genders)
        if (g.entry == entry || (g.entry == -1 && !word))
            word = &g;
    if (word && !word->forms.isEmpty()) {
        const GenderWord &g = *word;
        const QString ending = rule.genderOfFirstWord ? AnsiLowerCase(base.section(QLatin1Char(' '), 0, 0)) : base;
        const QByteArray bytes = ToCp1251(ending);
        // An empty base has no last byte; the zero used instead finds no ordinary letter group and
        // leads to the last form.
        const char last = bytes.isEmpty() ? '\0' : bytes.back();
        // The index of the letter group is the index of the form. With GarmentGenders, "Куртка"
        // ends in "а", group 0, giving " женская"; "Брюки" gives form 2, " женские"; "Костюм" is
        // in no group, so form 3, " женский". A word with fewer forms, such as " унисекс", falls
        // back to its last.
        qsizetype form = 0;
        while (form < rule.lastLetters.size() && !ToCp1251(rule.lastLetters.at(form)).contains(last))
            ++form;
        return g.forms.value(form, g.forms.last());
    }
    return {};
}

} // namespace

QString CountryForName(const QString &country, bool firstParenthesis)
{
    QString text = country.trimmed();
    if (text.size() <= 5)
        return {};
    // Drops a three-character code with its colon and blank: "RUS: Россия" becomes "Россия".
    if (text.at(3) == QLatin1Char(':') && text.at(4) == QLatin1Char(' '))
        text.remove(0, 5);
    if (firstParenthesis) {
        // One character before the parenthesis goes too, normally the blank. "Имя (один) (два)"
        // becomes "Имя" here and "Имя (один)" in the branch below, which cuts at the last
        // parenthesis. A text that opens with a parenthesis stays whole here.
        if (const qsizetype open = text.indexOf(QLatin1Char('(')); open > 0)
            text.truncate(open - 1);
        return Capitalize(text);
    }
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open >= 0)
        text.truncate(qMax<qsizetype>(0, open - 1));
    return Capitalize(text);
}

QString BuildName(const NameRule &rule, const NameInputs &in)
{
    QString name;
    QString base;
    for (const NamePiece &p : rule.pieces) {
        // The names in a piece are C strings where "" means unused; they are dereferenced
        // unchecked, so none may be null.
        if (*p.flag && !in.flags.contains(QString::fromLatin1(p.flag)))
            continue;
        // The piece is skipped when the test result equals unlessBegins: with false it needs the
        // field to begin with whenBegins, with true it needs the opposite.
        if (*p.whenField && in.texts.value(QString::fromLatin1(p.whenField)).startsWith(p.whenBegins) == p.unlessBegins)
            continue;
        QString text = in.texts.value(QString::fromLatin1(*p.setting ? p.setting : p.field));
        if (p.trimmed)
            text = text.trimmed();
        switch (p.part) {
        case NamePart::Base:
            base = Capitalize(text).trimmed();
            // When the list's "own kind" entry is chosen, the base comes from the second field,
            // where the kind is typed.
            if (!rule.ownKindEntry.isEmpty() && base == Capitalize(rule.ownKindEntry))
                base = Capitalize(in.texts.value(QString::fromLatin1(p.field2))).trimmed();
            // An empty base gives up the whole name, including pieces already added, unless the
            // rule allows it.
            if (base.isEmpty() && !rule.emptyBaseNames)
                return {};
            name += base;
            break;
        case NamePart::Gender:
            if (!in.withoutGender)
                name += GenderPiece(rule, base, in.entries.value(QString::fromLatin1(p.field), -1));
            break;
        case NamePart::Lead:
            // As the first piece it opens the name with a capital and no prefix; after others it
            // is put in lower case behind its prefix.
            name += name.isEmpty() ? Capitalize(text).trimmed() : p.prefix + text.toLower().trimmed();
            break;
        case NamePart::Brand: {
            const QString brand = text.trimmed();
            // The brand is lowered before the comparison, so noBrand entries must be in lower case
            // to match.
            if (!brand.isEmpty() && !rule.noBrand.contains(brand.toLower()))
                name += p.prefix + brand;
            break;
        }
        case NamePart::Text:
            // A piece with letters uses the field's selected index, not its text; no selection or
            // an index past the list adds nothing, and the options below don't apply.
            if (!p.letters.isEmpty()) {
                const int entry = in.entries.value(QString::fromLatin1(p.field), -1);
                if (entry >= 0 && entry < p.letters.size())
                    name += p.prefix + p.letters[entry];
                break;
            }
            // The cut comes before the leaveOut test, which therefore sees only the part ahead of
            // the colon.
            if (p.cutAtColon)
                text = text.section(QLatin1Char(':'), 0, 0).trimmed();
            if (!p.leaveOut.isEmpty() && text == p.leaveOut)
                break;
            if (p.skipEmpty && text.trimmed().isEmpty())
                break;
            // A blank value drops the piece along with its label and prefix; a blank label leaves
            // the value alone, without the separator.
            if (p.labelledValue) {
                const QString value = in.texts.value(QString::fromLatin1(p.field2));
                if (value.trimmed().isEmpty())
                    break;
                const QString label = Cased(text, p.textCase);
                name += p.prefix + (label.trimmed().isEmpty() ? value : label + p.between + value);
                break;
            }
            // The order is prefix, unit word, text, separator, second field. The separator is
            // added even if the second field is empty.
            name += p.prefix;
            if (*p.unitField)
                name += UnitWordOf(p.unitWords, in.texts.value(QString::fromLatin1(p.unitField)));
            name += Cased(text, p.textCase);
            if (*p.field2)
                name += p.between + in.texts.value(QString::fromLatin1(p.field2));
            break;
        case NamePart::Country:
            // This is CountryForName's own length limit, repeated so that a text it turns down
            // doesn't leave a bare prefix.
            if (text.trimmed().size() > 5)
                name += p.prefix + CountryForName(text, rule.countryFirstParenthesis);
            break;
        }
    }
    // Capitals come last, since the gender endings and brand exclusions are matched in lower case.
    if (*rule.upperCaseFlag && in.flags.contains(QString::fromLatin1(rule.upperCaseFlag)))
        name = AnsiUpperCase(name);
    return name;
}

NameRule GarmentGenders(int unisexEntry)
{
    NameRule n;
    // Three letter groups serve four forms: the fourth form is for endings in none of them, so the
    // order here and in the forms must agree.
    n.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("ое"), QStringLiteral("иы")};
    n.genders = {
        {0,
         {QStringLiteral(" женская"), QStringLiteral(" женское"), QStringLiteral(" женские"),
          QStringLiteral(" женский")}},
        {1,
         {QStringLiteral(" мужская"), QStringLiteral(" мужское"), QStringLiteral(" мужские"),
          QStringLiteral(" мужской")}},
        {unisexEntry, {QStringLiteral(" унисекс")}},
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

NameRule GarmentName(QList<NamePiece> pieces)
{
    NameRule n = GarmentGenders(3);
    n.pieces = std::move(pieces);
    n.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("оеё"), QStringLiteral("иы")};
    // "Куртка на молнии" takes its gender from "куртка" and gets " женская"; the ending of the
    // whole base would give " женские".
    n.genderOfFirstWord = true;
    n.countryFirstParenthesis = true;
    return n;
}

QString UnitWordOf(const QList<UnitWord> &words, const QString &unit)
{
    for (const UnitWord &w : words)
        if (w.units.contains(unit.trimmed()))
            return w.word;
    // The word without units is the default. It is sought in a second pass, so it may stand
    // anywhere in the list without hiding a listed unit.
    for (const UnitWord &w : words)
        if (w.units.isEmpty())
            return w.word;
    return QString();
}

QStringList NameFields(const NameRule &rule)
{
    QStringList fields;
    for (const NamePiece &p : rule.pieces)
        for (const char *f : {p.field, p.field2, p.unitField, p.whenField})
            if (*f && !fields.contains(QLatin1String(f)))
                fields << QString::fromLatin1(f);
    return fields;
}

QStringList NameSettings(const NameRule &rule)
{
    QStringList keys;
    // BuildName looks settings up in the same texts map as fields, so a caller has to put their
    // values there under these keys.
    for (const NamePiece &p : rule.pieces)
        if (*p.setting && !keys.contains(QLatin1String(p.setting)))
            keys << QString::fromLatin1(p.setting);
    return keys;
}

} // namespace nk
