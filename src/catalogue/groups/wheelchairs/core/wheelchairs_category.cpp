/*
 * Turns the name of a medical-device category into the editor state it calls for: panels shown and
 * hidden, a size list, goods codes and seven yes/no marks. LayoutOfCategory decides the panels by
 * comparing the full name, and five of the marks by the id that CategoryId gives for it. The start
 * lists are the base a layout is laid over, so a layout holds only the differences.
 * CategoryMarkValues works out the same layout again and keeps just its marks, as strings; nothing
 * is stored between calls.
 */
#include "catalogue/groups/wheelchairs/core/wheelchairs_category.h"

#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"

namespace wheelchairs {

namespace {

QStringList MedIds(std::initializer_list<const char *> ids)
{
    QStringList list;
    for (const char *id : ids)
        list << QString::fromLatin1(id);
    return list;
}

} // namespace

QString ProsthesisPartsCategory()
{
    return QStringLiteral("Части и функциональные узлы протезов");
}

QStringList CategoryMarks()
{
    QStringList marks;
    for (const char *m : {kMarkNine, kMarkSize, kMarkSingleUse, kMarkTubes, kMarkTru, kMarkProsthesis, kMarkQuantity})
        marks << QString::fromLatin1(m);
    return marks;
}

QStringList StartShown()
{
    return {QStringLiteral("pSize"), QStringLiteral("pKol"), QStringLiteral("pSostav")};
}

QStringList StartHidden()
{
    return {QStringLiteral("pArtikul"),  QStringLiteral("pColor"),  QStringLiteral("pPol"), QStringLiteral("ckSteril"),
            QStringLiteral("ckOdnoras"), QStringLiteral("pVolume"), QStringLiteral("pTru"), QStringLiteral("pFunk")};
}

CategoryLayout LayoutOfCategory(const QString &category)
{
    CategoryLayout l;
    const QString id = CategoryId(category);
    auto is = [&](const char *name) { return category == QString::fromUtf8(name); };
    if (is("Маски лицевые для защиты дыхательных путей")) {
        l.shown = {QStringLiteral("ckOdnoras")};
        l.sizeKey = QStringLiteral("МАСКИ");
    } else if (is("Перчатки медицинские пластмассовые")
               || is("Перчатки стоматологические, ветеринарные, диагностические") || is("Перчатки смотровые")) {
        l.sizeKey = QStringLiteral("ПЕРЧАТКИ");
    } else if (is("Перчатки хирургические")) {
        l.sizeKey = QStringLiteral("ПЕРЧАТКИ_Х");
    } else if (is("Пробирки")) {
        l.shown = {QStringLiteral("ckSteril"), QStringLiteral("ckOdnoras"), QStringLiteral("pVolume")};
        // Both panels belong to the start state, so they have to be named here to disappear.
        l.hidden = {QStringLiteral("pSize"), QStringLiteral("pSostav")};
    } else if (is("Оборудование для обеззараживания и очистки")
               || is("Томографы рентгеновские компьютерные медицинские")) {
        l.shown = {QStringLiteral("pArtikul")};
        l.hidden = {QStringLiteral("pKol"), QStringLiteral("pSostav")};
    } else if (is("Изделия и аксессуары ортопедические")) {
        l.shown = {QStringLiteral("pFunk")};
        l.hidden = {QStringLiteral("pKol")};
    }
    // Outside the chain above, so a category with codes gains pTru on top of its own panels;
    // without codes it stays hidden, as in the start state.
    l.tru = TruCodes(category);
    if (!l.tru.isEmpty())
        l.shown << QStringLiteral("pTru");

    // Must follow the chain that fills the hidden list. The start state shows pKol, so a category
    // that does not hide it, even an unknown name, ticks the quantity mark.
    const bool quantity = !l.hidden.contains(QStringLiteral("pKol"));
    const QStringList nine =
        MedIds({"30186", "30601", "30632", "31212", "231024", "231045", "234255", "234260", "239100"});
    // Id 31212, for example, ticks the nine, size and single-use marks but not the goods code;
    // 234255 ticks the nine and the goods code but no size.
    l.marks.insert(QString::fromLatin1(kMarkNine), nine.contains(id));
    l.marks.insert(QString::fromLatin1(kMarkSize),
                   MedIds({"31212", "30601", "231024", "231045", "30632", "234260"}).contains(id));
    l.marks.insert(QString::fromLatin1(kMarkSingleUse), MedIds({"30186", "31212"}).contains(id));
    l.marks.insert(QString::fromLatin1(kMarkTubes), id == QLatin1String("30186"));
    l.marks.insert(QString::fromLatin1(kMarkTru), MedIds({"234255", "234260", "239100"}).contains(id));
    l.marks.insert(QString::fromLatin1(kMarkProsthesis), category == ProsthesisPartsCategory());
    l.marks.insert(QString::fromLatin1(kMarkQuantity), quantity);
    return l;
}

QHash<QString, QString> CategoryMarkValues(const QString &category)
{
    QHash<QString, QString> values;
    const CategoryLayout l = LayoutOfCategory(category);
    // Unticked marks are written too, as "0", so applying the values also clears what an earlier
    // category ticked.
    for (auto it = l.marks.cbegin(); it != l.marks.cend(); ++it)
        values.insert(it.key(), it.value() ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}

} // namespace wheelchairs
