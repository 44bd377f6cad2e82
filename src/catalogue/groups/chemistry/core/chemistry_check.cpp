/*
 * Looks for the first group requirement that the editor's values don't meet and returns its
 * message with the control to focus. Steps run in a fixed order: a set leaves at once, a card
 * outside 8212 is asked only for composition and quantity, and the razor steps follow for the
 * rest.
 */
#include "catalogue/groups/chemistry/core/chemistry_check.h"

#include "catalogue/groups/chemistry/core/chemistry_lists.h"

namespace chemistry {

CardProblem CheckCardRest(const QHash<QString, QString> &values)
{
    // A control missing from the hash reads as an empty string and spaces are trimmed, so both
    // count as not filled.
    auto text = [&](const char *control) { return values.value(QString::fromLatin1(control)).trimmed(); };
    auto problem = [](const char *message, const char *focus) {
        return CardProblem{QString::fromUtf8(message), QString::fromLatin1(focus)};
    };
    const QString kind = values.value(QStringLiteral("cbTovarGtin"));
    if (kind == QStringLiteral("Набор"))
        return {};
    const QString group = values.value(QStringLiteral("cbTnved_G")).left(4);
    if (group != QString::number(kRazors)) {
        if (text("mmSostav").isEmpty())
            return problem("Необходимо заполнить состав изделия", "mmSostav");
        if (text("edVolume").isEmpty())
            return problem("Необходимо заполнить номинальное количество", "edVolume");
        return {};
    }
    if (kind == QStringLiteral("Техническая карточка")) {
        CardProblem p = problem("Создание технических карточек не доступно для ТН ВЭД 8212", "cbTovarGtin");
        p.kindBackToUnit = true;
        return p;
    }
    if (text("edKolUpak").isEmpty())
        return problem("Необходимо указать количество в упаковке", "edKolUpak");
    if (values.value(QStringLiteral("cbCharakter")) == QStringLiteral("СРОК СЛУЖБЫ") && text("edSrokSlug").isEmpty())
        return problem("Необходимо указать срок службы", "edSrokSlug");
    // Razor parts skip the blade count, whose field the editor hides for that code; only the kit
    // code goes on to ask for mmKomplekt.
    const QString code = values.value(QStringLiteral("edTNVED")).left(10);
    if (code != QLatin1String(kRazorPartsCode) && text("edShape").isEmpty())
        return problem("Необходимо указать количество лезвий", "edShape");
    if (code == QLatin1String(kRazorKitCode) && text("mmKomplekt").isEmpty())
        return problem("Необходимо описать комплектацию изделия", "mmKomplekt");
    return {};
}

} // namespace chemistry
