#include "codes_test.h"

#include "core/shared_state.h"

#include <QLabel>
#include <QToolButton>

using CodeTableTest = CodesTest;

TEST_F(CodeTableTest, ClearButtonLeavesOneEmptyRowInTheCodesLayout)
{
    FillCodes({QStringLiteral("0104600000000000215abcdefghijkl\x1d" "93dGVz"), QStringLiteral("0104600000000000215abcdefghijkm")});
    TableMode = QStringLiteral("Agregat");
    m->sBarPanel1->setText(QStringLiteral("codes.csv"));
    ASSERT_FALSE(m->btnClear->isHidden());
    m->btnClear->click();

    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Grid()->ColCount(), 3);
    EXPECT_EQ(Grid()->Rows(0), (QStringList{QString(), QString(), QString()}));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Grid()->ColWidths(c), (QList<int>{62, 260, 800}[c]));
        EXPECT_EQ(Titles()->ColWidths(c), Grid()->ColWidths(c));
    }
    EXPECT_EQ(Titles()->Rows(0), (QStringList{QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                                              QStringLiteral("Ключ и код проверки")}));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    EXPECT_TRUE(m->sBarPanel1->text().isEmpty());
    EXPECT_TRUE(m->btnClear->isHidden());
}
