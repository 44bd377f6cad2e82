#include "catalogue/groups/gadgets/core/gadgets_check.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"

namespace gadgets {

namespace {

// Whether the card asks for its properties: a unit of a category that has them.
bool GadgetsAsksProperties(const QHash<QString, QString> &values)
{
    const QString kind = values.value(QStringLiteral("cbTovarGtin")).trimmed();
    if (kind == nk::SetCardKind() || kind == SimSetCardKind())
        return false;
    return HasProperties(values.value(QStringLiteral("cbKategoriya")).trimmed());
}

template <const char *Field>
bool GadgetsPropertyGiven(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return !GadgetsAsksProperties(values) || !values.value(QString::fromLatin1(Field)).trimmed().isEmpty();
}

constexpr char kGdCpuModel[] = "edCpuModel";
constexpr char kGdCpuMaker[] = "edCpuProduser";
constexpr char kGdDisplay[] = "edDisplay";
constexpr char kGdBuiltIn[] = "edPZU";
constexpr char kGdBuiltInUnit[] = "cbPzu";
constexpr char kGdMain[] = "edOZU";
constexpr char kGdMainUnit[] = "cbOZU";

} // namespace

bool TenDigitCodeGiven(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return values.value(QStringLiteral("edTNVED")).trimmed().size() >= 10;
}

bool OkpdTextInForm(const QString &okpd)
{
    const QString text = okpd.trimmed();
    const QChar point(QLatin1Char('.'));
    return text.size() >= 12 && text.at(2) == point && text.at(5) == point && text.at(8) == point;
}

bool OkpdInForm(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return OkpdTextInForm(values.value(QStringLiteral("acOKPD")));
}

QList<PropertyCheck> PropertyChecks()
{
    return {
        {kGdCpuModel, "Необходимо заполнить модель процессора", GadgetsPropertyGiven<kGdCpuModel>},
        {kGdCpuMaker, "Необходимо заполнить название производителя процессора", GadgetsPropertyGiven<kGdCpuMaker>},
        {kGdDisplay, "Необходимо заполнить размер экрана в дюймах", GadgetsPropertyGiven<kGdDisplay>},
        {kGdBuiltIn, "Необходимо заполнить размер встроенной памяти", GadgetsPropertyGiven<kGdBuiltIn>},
        {kGdBuiltInUnit, "Необходимо выбрать единицу измерения размера встроенной памяти",
         GadgetsPropertyGiven<kGdBuiltInUnit>},
        {kGdMain, "Необходимо заполнить размер оперативной памяти", GadgetsPropertyGiven<kGdMain>},
        {kGdMainUnit, "Необходимо выбрать единицу измерения размера оперативной памяти",
         GadgetsPropertyGiven<kGdMainUnit>},
    };
}

QString FilledAfterRefusal(const QString &field)
{
    if (field == QLatin1String("ACcbBrand"))
        return QStringLiteral("Без товарного знака");
    if (field == QLatin1String("edFNN") || field == QLatin1String("edRRPP"))
        return QStringLiteral("ОТСУТСТВУЕТ");
    return {};
}

} // namespace gadgets
