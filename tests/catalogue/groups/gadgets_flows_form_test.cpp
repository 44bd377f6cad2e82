// The gadgets form's workbooks, driven from the main window as the user drives them.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/groups/gadgets/gadgets_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace gadgets_flows_form {

namespace {

const QString kGadgetsFlowsCaption = QStringLiteral("НОУТБУКИ И СМАРТФОНЫ");

class GadgetsFlowsFormTest : public GroupFormFixture<TNC_gadgets_frm>
{
protected:
    GadgetsFlowsFormTest()
        : GroupFormFixture(kGadgetsFlowsCaption, QStringLiteral("tok-gadgets-2"), "not the gadgets form")
    {
    }
    // A laptop typed into the editor with its box GTIN, and added to the table.
    void AddLaptop(const QString &article, const QString &gtin)
    {
        TypeInto("ACcbBrand", U("Марка2"));
        TypeInto("edArtikul", article);
        TypeInto("edCpuProduser", U("Intel"));
        TypeInto("edCpuModel", U("Core i5"));
        TypeInto("edPZU", U("512"));
        TypeInto("edOZU", U("16"));
        TypeInto("edDisplay", U("15.6"));
        SetControlText(Field("acGtinBox"), gtin);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    }
};

class GadgetsFlowsWorkbookTest : public CardWorkbookFixture<GadgetsFlowsFormTest>
{
};

// A workbook of the gadgets table is written and read at its 34 columns: a listed card's id and
// status in the last two come back, so the card is not sent again as a new one.
TEST_F(GadgetsFlowsWorkbookTest, SavedAndOpenedAgainWithIdAndStatus)
{
    Opened([&] {
        AddLaptop(U("X15"), U("4600000000107"));
        AddLaptop(U("X16 \"Про\""), U("4600000000114"));
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        ASSERT_EQ(f->sgNK->ColCount(), 34);
        EXPECT_EQ(f->sgNK->Cells(32, 0), U("Id в каталоге"));
        EXPECT_EQ(f->sgNK->Cells(33, 0), U("Статус в каталоге"));
        f->sgNK->SetCells(32, 1, QStringLiteral("112233"));
        f->sgNK->SetCells(33, 1, U("Опубликована"));
        const QList<QStringList> before = GridRows(f->sgNK);
        const QString path = Path(QStringLiteral("gadgets.xlsx"));
        Save(f, path);
        ASSERT_TRUE(QFile::exists(path));
        const QList<QStringList> sheet = SheetRows(path);
        ASSERT_EQ(sheet.size(), 3);
        EXPECT_EQ(sheet[1].value(32), QStringLiteral("112233"));

        Open(f, path);
        ASSERT_EQ(f->sgNK->ColCount(), 34);
        EXPECT_EQ(GridRows(f->sgNK), before);
        EXPECT_EQ(f->sgNK->Cells(32, 1), QStringLiteral("112233"));
        EXPECT_EQ(f->sgNK->Cells(33, 1), U("Опубликована"));
        EXPECT_EQ(f->sgNK->Cells(32, 2), QString());
    });
}

} // namespace

} // namespace gadgets_flows_form
