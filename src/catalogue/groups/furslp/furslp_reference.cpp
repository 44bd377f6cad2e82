// The natural-fur form's TN VED reference.
#include "catalogue/groups/furslp/furslp_reference.h"

#include "catalogue/groups/furslp/core/furslp_lists.h"

namespace {

DescriptionFormData FurslpDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.tree = furslp::TnvedTree();
    // The letter before the date is a Latin capital C, as the text has always read.
    d.text << QStringLiteral(" ")
           << QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ НАТУРАЛЬНОГО МЕХА, ПОДЛЕЖАЩИЕ МАРКИРОВКЕ C 01.03.2026 Г.")
           << QStringLiteral(" ") << QStringLiteral("ДЛЯ СПРАВКИ!!!")
           << QStringLiteral("Классификатор ТН ВЭД (Товарная Номенклатура Внешне-Экономической Деятельности)");
    d.saveName = QStringLiteral("ТН ВЭД натуральный мех");
    // A chosen code runs the card form's code choice: the fur and the garment follow it.
    d.codeChoice = true;
    return d;
}

} // namespace

Tfurslp_OpisanieFRM::Tfurslp_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(FurslpDescriptionData(), context, parent)
{
}
