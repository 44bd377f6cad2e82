/*
 * Supplies the form's choices from embedded text lists, which List() finds by base name.
 * TnvedCodes() and FurKindOfCode() split the same lines at the first tab: the code entry stands
 * before it, its fur kind after it.
 */
#include "catalogue/groups/furslp/core/furslp_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace furslp {

QStringList List(const char *name)
{
    return EmbeddedLines(FurslpListFiles(), QLatin1StringView(name));
}

QStringList Headings()
{
    return List("headings");
}

QStringList TnvedCodes()
{
    QStringList codes;
    for (const QString &line : List("tnved_codes"))
        codes << line.section(QLatin1Char('\t'), 0, 0);
    return codes;
}

QStringList FurKinds()
{
    return List("fur_kinds");
}
QStringList GarmentKinds()
{
    return List("garment_kinds");
}
QStringList SizeTypes()
{
    return List("size_types");
}
QStringList Colours()
{
    return List("colours");
}
QStringList Genders()
{
    return List("genders");
}
QStringList ConsumerAges()
{
    return List("consumer_ages");
}
QStringList TnvedTree()
{
    return List("tnved_tree");
}

QString FurKindOfCode(const QString &code)
{
    // An entry such as "4303109010: ..." is cut to "4303109010". Shorter or empty text matches no
    // line but still runs the loop, so it ends with the last kind.
    const QString ten = code.trimmed().left(10);
    QString last;
    for (const QString &line : List("tnved_codes")) {
        last = line.section(QLatin1Char('\t'), 1);
        if (ten.size() == 10 && line.startsWith(ten))
            return last;
    }
    // The last code's kind stands for every code the list doesn't name.
    return last;
}

QString CategoryId(const QString &name)
{
    // Built on the first call and kept; an unknown name yields an empty string.
    static const QHash<QString, QString> ids = nk::FirstSecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

} // namespace furslp
