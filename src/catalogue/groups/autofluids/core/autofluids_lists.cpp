#include "catalogue/groups/autofluids/core/autofluids_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"
#include "platform/cp1251.h"

#include <QHash>

namespace autofluids {

namespace {

// The second column of the tab-separated lines whose first column is the group's number.
QStringList AutofluidsValuesOf(const char *list, int group)
{
    return nk::SecondColumnsOf(List(list), QString::number(group));
}

// A column of the group's line of defaults (1 the kind, 2 the purpose, 3 the grade's box).
QString AutofluidsDefault(int group, int column)
{
    for (const QString &line : List("group_defaults"))
        if (line.section(QLatin1Char('\t'), 0, 0) == QString::number(group))
            return line.section(QLatin1Char('\t'), column, column);
    return {};
}

} // namespace

QStringList List(const char *name)
{
    return EmbeddedLines(AutofluidsListFiles(), QLatin1StringView(name));
}

QStringList TnvedCodes()
{
    return List("tnved_codes");
}

QList<int> Groups()
{
    return {kOils, kLubricants, kBrakeFluids, kAntifreezes};
}

QStringList OkpdCodes(int group)
{
    return AutofluidsValuesOf("okpd_codes", group);
}

QStringList Categories(int group)
{
    return AutofluidsValuesOf("group_categories", group);
}

QStringList Kinds(int group)
{
    return AutofluidsValuesOf("group_kinds", group);
}

QStringList Purposes(int group)
{
    return AutofluidsValuesOf("group_purposes", group);
}

QString DefaultKind(int group)
{
    return AutofluidsDefault(group, 1);
}

QString DefaultPurpose(int group)
{
    return AutofluidsDefault(group, 2);
}

bool TakesAntifreezeClass(int group)
{
    return AutofluidsDefault(group, 3) == QLatin1String("acbAntifriz");
}

bool TakesAntifreezeClass(const QString &code)
{
    bool ok = false;
    const int group = code.trimmed().left(4).toInt(&ok);
    return ok && TakesAntifreezeClass(group);
}

QStringList Grades()
{
    return List("grades");
}

QStringList AntifreezeClasses()
{
    return {QStringLiteral("G11"), QStringLiteral("G12"), QStringLiteral("G13")};
}

QString GradeOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &grade : Grades())
        // The program's code page holds each subscript digit as "?".
        if (grade == trimmed || (FromCp1251(ToCp1251(grade)) == trimmed && grade != trimmed))
            return grade;
    return text;
}

QStringList PackageTypes()
{
    return List("package_types");
}

QStringList PackageMaterials()
{
    return List("package_materials");
}

QString CategoryId(const QString &name)
{
    // Read once: the feeds ask for every row of the table.
    static const QHash<QString, QString> ids = nk::SecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

} // namespace autofluids
