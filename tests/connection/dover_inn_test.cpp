// The INN a power-of-attorney user works for: taken only in an INN's shape.
#include "connection/dover_form.h"
#include "core/sign_state.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Starts with ten digits, the length of an organisation's INN, then goes on with line breaks and
// INI-like lines, so only a check of the whole string turns it down.
const QString kInjected = QStringLiteral("1111111111\r\n[Hosts]\r\nTrueApi=evil.example");

TEST(DoverFormInn, OrganisationsWithoutAnInnAreNotOffered)
{
    TDoverForm form;
    form.FillOrganisations({{QStringLiteral("ООО Зло"), kInjected},
                            {QStringLiteral("ООО Альфа"), QStringLiteral("2222222222")},
                            {QStringLiteral("ИП Бета"), QStringLiteral("12345678901a")},
                            {QStringLiteral("ИП Гамма"), QStringLiteral("500100732259")},
                            {QStringLiteral("ООО Пусто"), QString()}});
    // Two of the five rows remain, one INN of ten digits and one of twelve. "12345678901a" has
    // twelve characters but not twelve digits. ИП Гамма was given after ООО Альфа yet stands
    // first, so index 1 below is ООО Альфа.
    EXPECT_EQ(form.Items(),
              QStringList({QStringLiteral("ИП Гамма ИНН 500100732259"), QStringLiteral("ООО Альфа ИНН 2222222222")}));
    form.show();
    MchdInn.clear();
    form.SetItemIndex(1);
    form.Button1Click();
    EXPECT_EQ(MchdInn, QStringLiteral("2222222222"));

    // Nothing left to choose: the dialog asks for the INN.
    form.FillOrganisations({{QStringLiteral("ООО Зло"), kInjected}});
    EXPECT_TRUE(form.Items().isEmpty());
    EXPECT_FALSE(form.edInnMcd->isHidden());
    EXPECT_EQ(form.pNameForm->text(), QStringLiteral("Введите ИНН организации, от имени которой будете работать"));
    MchdInn.clear();
}

} // namespace
