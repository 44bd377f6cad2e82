// The GTIN base file as the clothing card form writes it, shown by the order page as the
// participant's saved GTIN list: one row a card, the fields in their columns.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "orders/order_table.h"
#include "orders_test.h"

namespace {

// The id is stored as text, and the second field of the attribute stays empty because no card in
// this test needs it. Leaving out valueType passes a null string.
NkAttr OrderAttr(int id, const QString &value, const QString &valueType = QString())
{
    return {QString::number(id), QString(), value, valueType};
}

class GtinBaseOrderTest : public OrdersTest
{
};

TEST_F(GtinBaseOrderTest, CardFormFileIsTheSavedGtinList)
{
    // The group is chosen before the page opens; the file written below carries the same group's
    // code, lp, and the INN in its name.
    ChooseGroup(QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"));
    NkCardObject coat;
    coat.goodId = "5";
    // The quotes inside the name are deliberate: the last row expected below must show them
    // unchanged after the trip through the file.
    coat.goodName = "Пальто \"Север\"";
    coat.brandName = "Марка";
    coat.goodStatus = "published";
    coat.isTechGtin = true;
    coat.goodAttrs = {OrderAttr(3959, "6202"), OrderAttr(13933, "6202400000"), OrderAttr(12, "ПАЛЬТО"),
                      OrderAttr(36, "СЕРЫЙ"), OrderAttr(2630, "КИТАЙ")};
    const nk::CardDescriptor &d = LpDescriptor();
    const QString inn = SuzFake::kInn;
    const QString before = QStringLiteral("1;04600000000022;\"Старая строка\";Марка");
    // The title comes from the same descriptor that later builds the new line, so titles and
    // fields agree on their columns. The text is stored as CP1251 with CRLF line ends.
    WriteProgramFile(QStringLiteral("Gtin_lp_") + inn + QStringLiteral(".txt"),
                     ToCp1251(nk::BaseTitleLine(d.gtinBase) + "\r\n" + before + "\r\n"));
    // An empty result means the save succeeded. ASSERT ends the test on anything else, since the
    // list below would then have nothing new to show.
    ASSERT_EQ(nk::SaveGtinBaseLines(d.gtinBase, ProgramFile(QStringLiteral("Gtin_lp_") + inn + QStringLiteral(".txt")),
                                    {nk::BaseLine(d, nk::CardToRow(d, coat, "4600000000039"), inn)}),
              QString());
    OpenOrderPage();

    StringGrid *list = f->Results().sgZakaz;
    // Title, old line and new line make three rows, so saving a card must keep what the file
    // already held. ASSERT guards the reads of rows 1 and 2 below.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Rows(0).mid(0, 3), QStringList({"№", "GTIN", "Наименование товара"}));
    EXPECT_EQ(list->Rows(1).mid(1, 2), QStringList({"04600000000022", "Старая строка"}));
    // The 13-digit GTIN gains a leading zero, the status is shown in words, and the one country
    // value КИТАЙ fills two columns, the full entry and CN.
    EXPECT_EQ(list->Rows(2).mid(1, 20), QStringList({"04600000000039",
                                                     "Пальто \"Север\"",
                                                     "Марка",
                                                     "ПАЛЬТО",
                                                     "",
                                                     "СЕРЫЙ",
                                                     " ",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "6202400000",
                                                     "6202",
                                                     "156: КИТАЙ (CN|CHN)",
                                                     "CN",
                                                     inn,
                                                     "Опубликована",
                                                     "Техническая карточка",
                                                     ""}));
}

} // namespace
