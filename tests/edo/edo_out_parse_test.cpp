// A loaded УПД read into the outgoing-УПД window: the parties, the numbers and dates, the basis,
// the goods grid and the code list, the 5.03 file id and the hidden fields emptied first.
#include "core/shared_state.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_window.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include "support/program_test.h"
#include "upd_fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

class EdoOutParseTest : public EdoOutWindowTest
{
protected:
    // As the loading does: the grid and the code list emptied, the text set, then read.
    void Read(const char *fixture)
    {
        // Both stores are emptied before the reading, so the row and code counts checked
        // afterwards belong to this document alone, even on a second call in the same test.
        form->ClearTabEDO_OUT();
        EdoDocCodes->clear();
        form->UpdXmlText = upd_fixtures::ReadFixture(fixture);
        // An empty text means the fixture was not read. The failure then names the file, and
        // ParseXML is not run on nothing.
        ASSERT_FALSE(form->UpdXmlText.isEmpty()) << fixture;
        form->ParseXML();
    }

    QString Text(const char *name) { return Control<QLineEdit>(form, name)->text(); }
};

TEST_F(EdoOutParseTest, A501DocumentFillsPartiesHeaderBasisGridAndCodes)
{
    // Stale values are planted in two edits and a check box. Finding them gone after the reading
    // shows that it empties fields the document itself does not fill.
    Control<QLineEdit>(form, "edSummNoNds")->setText(U("1,00"));
    Control<QLineEdit>(form, "edNameUpdFile")->setText(U("old"));
    Control<QCheckBox>(form, "cbMono")->setChecked(true);
    Read("upd_501_schfdop.xml");

    EXPECT_FALSE(Control<QCheckBox>(form, "cbMono")->isChecked());
    EXPECT_EQ(Text("edSummNoNds"), QString());
    EXPECT_EQ(Text("edNameUpdFile"), QString()); // a 5.01 document has no 5.03 file id
    EXPECT_EQ(Text("edEdo"), U("2BM-7701234567-770101001"));
    EXPECT_EQ(Text("edEdoB"), U("2BM-7709876543-770901001"));
    EXPECT_EQ(Text("edNamberSF"), U("A-17"));
    EXPECT_EQ(Control<QDateTimeEdit>(form, "dpDateSF")->date(), QDate(2024, 1, 15));
    EXPECT_FALSE(Control<QComboBox>(form, "cbOborot")->isEnabled());

    // An INN of 12 digits belongs to a person, who has no KPP, so both the seller's KPP edit and
    // its label are hidden. The client's INN has 10 digits and keeps its KPP.
    EXPECT_EQ(Text("edSellerINN"), U("500100732259"));
    // isHidden() reports the widget's own hidden state, so the check holds even if the window
    // around it is not on screen.
    EXPECT_TRUE(Control<QLineEdit>(form, "edSellerKPP")->isHidden());
    EXPECT_TRUE(Control<QLabel>(form, "lbSellerKPP")->isHidden());
    EXPECT_EQ(Text("edSeller"), U("Иванов Иван Иванович"));
    EXPECT_TRUE(Text("edSellerAdres").endsWith(U(", 101000, Москва, ул. Тверская, д.1")));
    EXPECT_EQ(Text("edClientINN"), U("7709876543"));
    EXPECT_EQ(Text("edClientKPP"), U("770901001"));
    EXPECT_FALSE(Control<QLineEdit>(form, "edClientKPP")->isHidden());
    EXPECT_EQ(Text("edClient"), U("ООО \"Ромашка\""));
    EXPECT_EQ(Text("edClientAdres"), U("г. Москва, ул. Лесная, д. 5"));

    EXPECT_EQ(Text("edNamberdok"), U("12/3"));
    EXPECT_EQ(Control<QDateTimeEdit>(form, "dtpDateDok")->date(), QDate(2023, 12, 1));
    EXPECT_EQ(Text("edNamedok"), U("Договор поставки"));

    // The title row and two goods lines.
    ASSERT_EQ(grid->RowCount(), 3);
    // Prices are padded with spaces on the left, here to nine characters, and the code list below
    // carries the same padded text.
    EXPECT_EQ(grid->Cells(upd::kPrice, 1), U("   100,50"));
    EXPECT_EQ(grid->Cells(upd::kCodes, 1), U("4"));
    EXPECT_EQ(grid->Cells(upd::kVat, 2), U("0,00"));
    // The titles are written over the filled columns.
    EXPECT_EQ(grid->Cells(upd::kName, 0), U("Наименование"));
    // All four codes belong to the first goods line, as its kCodes cell says.
    ASSERT_EQ(EdoDocCodes->size(), 4);
    // A package entry: the code sits in the second field and the third stays empty. The quotes
    // inside the name remain as &quot;, so the only bare quotes are those around the fields.
    EXPECT_EQ(EdoDocCodes->at(3), U("1;\"PKG0001\";;\"Кроссовки &quot;Бег&quot;\";\"   100,50\";1"));
}

TEST_F(EdoOutParseTest, A503DocumentFillsTheFileIdTheSignerAndTheTurnover)
{
    Read("upd_503_00030.xml");
    // The file id is spread over separate edits: the name prefix, the two EDO ids, the date as
    // yyyymmdd, the uid and the trailing flags.
    EXPECT_EQ(Text("edNameUpdFile"), U("ON_NSCHFDOPPR"));
    EXPECT_EQ(Text("edEdoBFile"), U("2BM-7709876543-770901001"));
    EXPECT_EQ(Text("edEdoFile"), U("2BM-7701234567-770101001"));
    EXPECT_EQ(Text("edEdoB"), U("2BM-7709876543-770901001"));
    EXPECT_EQ(Text("edDateEdoFile"), U("20240115"));
    EXPECT_EQ(Text("edUidEdoFile"), U("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));
    EXPECT_EQ(Text("edPriznakEdoFile"), U("0_1_0_0_0_00"));
    EXPECT_EQ(Text("edSurnameFile"), U("Петров"));
    EXPECT_EQ(Text("edNameFile"), U("Пётр"));
    EXPECT_EQ(Text("edPatronymicFile"), U("Петрович"));
    EXPECT_EQ(Text("edNamberSF"), U("B-5"));
    EXPECT_EQ(Text("edNamberdok"), U("X-9"));
    EXPECT_FALSE(Control<QComboBox>(form, "cbOborot")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(form, "edSellerKPP")->isHidden());
    EXPECT_EQ(grid->Cells(upd::kArticle, 1), U("ART-1"));
    EXPECT_EQ(EdoDocCodes->size(), 3);

    // The next document: ОбстФормСЧФ makes the turnover kind choosable.
    Read("upd_501_obst5.xml");
    EXPECT_TRUE(Control<QComboBox>(form, "cbOborot")->isEnabled());
    EXPECT_EQ(Text("edNameUpdFile"), QString());
    EXPECT_EQ(Text("edNamberSF"), U("A-18"));
    EXPECT_EQ(EdoDocCodes->size(), 4);
}

} // namespace
