// The clothing-and-linen form's TN VED reference.
#include "catalogue/groups/lp/lp_reference.h"

#include "catalogue/groups/lp/core/lp_descriptor.h"

namespace {

// Gathers the caption, code tree, text and log wording before any window exists: the constructor
// has to pass them to DescriptionForm in its initialiser list, where the derived object is not yet
// built.
DescriptionFormData LpDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = LpDescriptor().services.tnvedTree();
    // The chapters the text lists are the tree's roots.
    d.text << QStringLiteral(" ") << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ") << QString();
    // A line with no leading tab is a root. Of "61", "\t6101" and "62", only "61" and "62" are
    // copied into the text.
    for (const QString &line : d.tree)
        if (!line.startsWith(QLatin1Char('\t')))
            d.text << line;
    d.text << QString() << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД Quodrelin");
    d.logCreating = QStringLiteral("Создание формы ТН ВЭД Quodrelin");
    d.logCreated = QStringLiteral("Форма ТН ВЭД Quodrelin создана");
    return d;
}

} // namespace

Tlp_OpisanieFRM::Tlp_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(LpDescriptionData(), context, parent)
{
}
