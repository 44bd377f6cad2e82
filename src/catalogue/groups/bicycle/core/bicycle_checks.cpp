/*
 * Checks an editor snapshot against the bicycle group's required fields and returns the first
 * failure, with the control to focus. Frame size, weight, TN VED code and kind are asked of every
 * card; then a frame leaves with success, and the rest go on to brakes and shock absorber, engine
 * power for 8711, rim and tyre profile. The order decides which message the user sees first.
 */
#include "catalogue/groups/bicycle/core/bicycle_checks.h"

#include "catalogue/groups/bicycle/core/bicycle_lists.h"

namespace bicycle {

namespace {

struct BicycleRequired {
    const char *control;
    const char *message;
};

// The steps after the group's early stop for frames, in order.
constexpr BicycleRequired kBicycleFrameSteps[] = {
    {"edRama", "Необходимо указать размер рамы"},
    {"edMassa", "Необходимо указать вес изделия"},
};
constexpr BicycleRequired kBicyclePartSteps[] = {
    {"acbTormoz", "Необходимо выбрать тип тормозной системы"},
    {"acbAmort", "Необходимо выбрать тип заднего амортизатора"},
};
constexpr BicycleRequired kBicycleWheelSteps[] = {
    {"edObod", "Необходимо указать размер обода"},
    {"edProfil", "Необходимо указать ширину профиля шины"},
};

} // namespace

CardProblem CheckBicycleCard(const QHash<QString, QString> &values)
{
    // A control missing from the hash reads as an empty string, so it fails like a blank or
    // spaces-only field.
    auto text = [&](const char *control) { return values.value(QString::fromLatin1(control)).trimmed(); };
    auto problem = [](const BicycleRequired &step) {
        return CardProblem{QString::fromUtf8(step.message), QString::fromLatin1(step.control)};
    };
    for (const BicycleRequired &step : kBicycleFrameSteps)
        if (text(step.control).isEmpty())
            return problem(step);
    // Length after trimming: "871200" has 6 characters and stops here, "8712003000" has 10 and
    // goes on.
    if (text("edTNVED").size() < 10)
        return {QStringLiteral("Выберите или укажите корректный ТН ВЭД из 10 цифр"), QStringLiteral("edTNVED")};
    if (text("ACcbVid").isEmpty())
        return {QStringLiteral("Необходимо выбрать вид изделия"), QStringLiteral("ACcbVid")};
    const QString group = text("cbTnved_G");
    // A frame needs nothing more.
    if (group.startsWith(QString::number(kFrames)))
        return {};
    for (const BicycleRequired &step : kBicyclePartSteps)
        if (text(step.control).isEmpty())
            return problem(step);
    if (group.startsWith(QString::number(kMotorBikes)) && text("edPover").isEmpty())
        return {QStringLiteral("Необходимо указать мощность двигателя"), QStringLiteral("edPover")};
    for (const BicycleRequired &step : kBicycleWheelSteps)
        if (text(step.control).isEmpty())
            return problem(step);
    return {};
}

} // namespace bicycle
