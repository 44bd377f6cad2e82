// The code table filled by a group's fill places from the cards of its GTINs, on the main
// window against the fake catalogue: own cards first, the published ones for the GTINs the
// own answer lacks, the rows matched by the GTIN of their code, and the closing words.
#include "catalogue/core/code_table_fill.h"
#include "codes/codes_test.h"
#include "connection/catalogue_card.h"
#include "connection/catalogue_codes_fixture.h"
#include "fake/catalogue_fake.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"

#include <QProgressBar>

using namespace CatalogueFake;

namespace {

// A few places of the cosmetics form's fill.
nk::CodeFillRules WindowFillRules()
{
    nk::CodeFillRules r;
    r.fills = true;
    r.attrs = {nk::FillAttrColumn{12, 3}, nk::FillAttrColumn{25, 4, 5}, nk::FillAttrColumn{2630, 16}};
    return r;
}

class CodeTableFillWindow : public CatalogueCodesFixture
{
protected:
    CardLists lists{fake};
};

TEST_F(CodeTableFillWindow, OwnCardsThenPublishedOnesGoIntoTheRowsOfTheirGtins)
{
    // A code whose serial holds another GTIN, a bare GTIN-14, a transport code, a GTIN
    // no catalogue knows.
    ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("0104600000000107214600000000114"), QStringLiteral("04600000000114"),
                                   QStringLiteral("123456789012345678"), QStringLiteral("4600000000121")}));
    const QStringList before1 = Column(1);
    lists.SetCards(false, {CardOf(QStringLiteral("4600000000107"), QStringLiteral("Крем"),
                                  {Attr{QStringLiteral("Объём"), QStringLiteral("50"), QStringLiteral("мл"), 25},
                                   Attr{QStringLiteral("Страна"), QStringLiteral("РОССИЯ"), QString(), 2630}})});
    lists.SetCards(true, {CardOf(QStringLiteral("4600000000114"), QStringLiteral("Мыло"), {})});

    GetAllRekvizitGS(m->Codes(), WindowFillRules());

    EXPECT_EQ(lists.Requests(),
              (QList<QPair<bool, QStringList>>{{false, {"4600000000107", "4600000000114", "4600000000121"}},
                                               {true, {"4600000000114", "4600000000121"}}}));
    EXPECT_EQ(Column(1), before1) << "the codes stay";
    const int crem = int(Column(1).indexOf(QStringLiteral("0104600000000107214600000000114")));
    const int soap = int(Column(1).indexOf(QStringLiteral("04600000000114")));
    const int none = int(Column(1).indexOf(QStringLiteral("4600000000121")));
    ASSERT_GE(crem, 0);
    EXPECT_EQ(Grid()->Cells(4, crem), QStringLiteral("4600000000107"));
    EXPECT_EQ(Grid()->Cells(5, crem), QStringLiteral("Крем"));
    EXPECT_EQ(Grid()->Cells(8, crem), QStringLiteral("50"));
    EXPECT_EQ(Grid()->Cells(9, crem), QStringLiteral("мл"));
    EXPECT_EQ(Grid()->Cells(20, crem), QStringLiteral("РОССИЯ"));
    EXPECT_EQ(Grid()->Cells(5, soap), QStringLiteral("Мыло"));
    EXPECT_EQ(Grid()->Cells(5, none), QString());
    EXPECT_EQ(Grid()->ColCount(), 100);
    EXPECT_EQ(Titles()->Cells(5, 0), QStringLiteral("Наименование [Pr3]"));
    EXPECT_EQ(Titles()->Cells(8, 0), QStringLiteral("Объём [Pr6]"));
    EXPECT_EQ(Titles()->Cells(20, 0), QStringLiteral("Страна [Pr18]"));
    EXPECT_TRUE(m->ProgressBar1->isHidden());
    // The transport code and the unknown GTIN are without data.
    EXPECT_EQ(dialogs->Texts(), QStringList{nk::CodeFillMissingText(2)});
}

TEST_F(CodeTableFillWindow, NothingFoundIsSaidAndTheTableStays)
{
    ASSERT_NO_FATAL_FAILURE(Codes({QStringLiteral("0104600000000107215AAAAA"), QStringLiteral("4600000000114")}));
    Grid()->SetCells(5, 0, QStringLiteral("было"));
    const QStringList rows = TableRows();
    const int columns = Grid()->ColCount();

    GetAllRekvizitGS(m->Codes(), WindowFillRules());

    EXPECT_EQ(lists.Requests().size(), 2) << "own, then published";
    EXPECT_EQ(TableRows(), rows);
    EXPECT_EQ(Grid()->ColCount(), columns);
    EXPECT_EQ(dialogs->Texts(), QStringList{nk::CodeFillNothingFoundText()});
}

} // namespace
