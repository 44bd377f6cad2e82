/*
 * Supplies the value lists of the perfumery group. The long ones are read by base name from the
 * compiled-in files through one helper, the short ones are written out here. Order is part of the
 * data: other code picks entries by position.
 */
#include "catalogue/groups/perfumery/core/perfumery_lists.h"

#include "core/embedded_files.h"

namespace perfumery {

QStringList List(const char *name)
{
    return EmbeddedLines(PerfumeryListFiles(), QLatin1StringView(name));
}

QStringList Brands()
{
    return List("brands");
}

QStringList PackageTypes()
{
    return List("package_types");
}

QStringList PackageMaterials()
{
    return List("package_materials");
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

QString TnvedGroup()
{
    return QStringLiteral("3303: Духи и туалетная вода");
}

QStringList TnvedCodes()
{
    // CodeOfType takes entry 0 for "ДУХИ" and entry 1 for everything else, so the two must keep
    // their places.
    return {QStringLiteral("3303001000: Духи"), QStringLiteral("3303009000: Туалетная вода")};
}

QStringList PerfumeTypes()
{
    return {QStringLiteral("ДУХИ"),           QStringLiteral("ДУШИСТАЯ ВОДА"),    QStringLiteral("ЛАВАНДОВАЯ ВОДА"),
            QStringLiteral("ОДЕКОЛОН"),       QStringLiteral("ПАРФЮМЕРНАЯ ВОДА"), QStringLiteral("СПРЕЙ ДЛЯ ТЕЛА"),
            QStringLiteral("ТУАЛЕТНАЯ ВОДА"), QStringLiteral("КОМПЛЕКТ")};
}

QString CodeOfType(const QString &type)
{
    // The match is exact and case-sensitive: "ДУХИ" gives the 3303001000 entry, while "духи", an
    // empty text or an unknown type gives 3303009000.
    return TnvedCodes().value(type == PerfumeTypes().constFirst() ? 0 : 1);
}

QStringList Standards()
{
    return {QStringLiteral("ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""),
            QStringLiteral("ТР ТС 005/2011 \"О безопасности упаковки\""),
            QStringLiteral("ТР ТС 029/2012 \"Требования безопасности пищевых добавок, ароматизаторов и "
                           "технологических вспомогательных средств\"")};
}

QStringList Genders()
{
    // The feed rules compare a card's gender with entry 0 to leave it out, so "no gender" has to
    // stay first.
    return {QStringLiteral("БЕЗ УКАЗАНИЯ ПОЛА"), QStringLiteral("ЖЕНСКИЙ"), QStringLiteral("МУЖСКОЙ"),
            QStringLiteral("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)")};
}

QStringList VolumeUnits()
{
    return {QStringLiteral("---"), QStringLiteral("л"), QStringLiteral("мл")};
}

} // namespace perfumery
