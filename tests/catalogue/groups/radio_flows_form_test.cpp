// The radio form's workbooks, driven from the main window as the user drives them.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/radio/radio_form.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace radio_flows_form {

namespace {

const QString kRadioFlowsCaption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");

class RadioFlowsFormTest : public GroupFormFixture<TNC_radio_frm>
{
protected:
    RadioFlowsFormTest() : GroupFormFixture(kRadioFlowsCaption, QStringLiteral("tok-radio-2"), "not the radio form") { }
    void ChooseKind(int entry)
    {
        Box("cbTovarGtin")->setCurrentIndex(entry);
        emit Box("cbTovarGtin")->activated(entry);
    }
    // The example's LED module typed into the editor, as the given kind.
    void TypeModule(int kind, const QString &article)
    {
        ChooseBeginning("cbTnved_G", U("8539"));
        ChooseBeginning("cbKategoriya", U("Модули светодиодные"));
        ChooseKind(kind);
        ChooseBeginning("ACcbVid", U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
        TypeInto("edArtikul", article);
        TypeInto("edMinPX", U("10"));
        TypeInto("edMaxPX", U("20"));
    }
};

class RadioFlowsWorkbookTest : public CardWorkbookFixture<RadioFlowsFormTest>
{
};

// Two cards of two kinds saved to a workbook and opened again: the same rows at the table's 32
// columns, the kinds as they were.
TEST_F(RadioFlowsWorkbookTest, CardsSavedAndOpenedAgain)
{
    Opened([&] {
        TypeModule(2, U("M-7"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        TypeModule(0, U("M-8 \"Люкс\""));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        ASSERT_EQ(f->sgNK->ColCount(), 32);
        const QList<QStringList> before = GridRows(f->sgNK);
        const QString path = Path(QStringLiteral("radio.xlsx"));
        Save(f, path);
        ASSERT_TRUE(QFile::exists(path));
        const QList<QStringList> sheet = SheetRows(path);
        ASSERT_EQ(sheet.size(), 3);
        EXPECT_EQ(sheet[0].size(), 32);

        Open(f, path);
        EXPECT_EQ(f->sgNK->ColCount(), 32);
        EXPECT_EQ(GridRows(f->sgNK), before);
        EXPECT_EQ(f->sgNK->Cells(5, 2), U("M-8 \"Люкс\""));
    });
}

} // namespace

} // namespace radio_flows_form
