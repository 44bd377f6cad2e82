// The engine's features by code in a card form of its own, built over the dietary-supplement
// descriptor with them switched on, as a later group will have them: a field shown for some
// codes as the user chooses the group and types the code, the kind box following the chosen
// category, a column titled by the first row's card.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "platform/clock.h"

#include <QLineEdit>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

using namespace CatalogueFake;

namespace {

class CardCodeFeatures : public CardFeedTest
{
protected:
    CardForm *Make(const nk::CardDescriptor &d)
    {
        m_form.reset();
        m_descriptor = std::make_unique<nk::CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    std::unique_ptr<nk::CardDescriptor> m_descriptor; // outlives the form built over it
    std::unique_ptr<CardForm> m_form;
};

nk::EditorField &CodeFeatureField(nk::CardDescriptor &d, const char *name)
{
    for (nk::EditorField &f : d.fields)
        if (qstrcmp(f.control, name) == 0)
            return f;
    throw std::logic_error(name);
}

// The entry of a list that begins so; -1 none.
int CodeFeatureEntry(const QComboBox *box, const QString &start)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(start))
            return i;
    return -1;
}

// A clothing card of the table; its code ten characters long.
QStringList CodeFeatureRow(const CardForm *f, const QString &kind, const QString &brand = QStringLiteral("Север"))
{
    const auto &columns = f->Descriptor().columns;
    QStringList row(31);
    for (int c = 0; c < columns.size(); ++c) {
        const QString &title = columns[c].title;
        if (title == QStringLiteral("Гр.ТНВЭД"))
            row[c] = QStringLiteral("6101");
        else if (title == QStringLiteral("ТН ВЭД 10"))
            row[c] = QStringLiteral("6101200000");
        else if (title == QStringLiteral("Признак"))
            row[c] = kind;
        else if (title == QStringLiteral("Товарный знак"))
            row[c] = brand;
        else if (title == QStringLiteral("Вид изделия"))
            row[c] = QStringLiteral("куртка");
    }
    return row;
}

// The clothing form with a check block of its own.
nk::CardDescriptor CheckBlockClothing()
{
    nk::CardDescriptor d = LpDescriptor();
    nk::TableCheck &b = d.tableCheck;
    b.used = true;
    b.kinds = {"Единица товара", "Техническая карточка"};
    b.gtinBatch = 25;
    b.batchPauseMs = 2000;
    b.upperCase = {nk::ColumnOfRole(d, nk::FieldRole::Kind)};
    b.required = {{{nk::ColumnOfRole(d, nk::FieldRole::Brand)}, -1, {}, "Не указан товарный знак. Первая строка %1"}};
    return d;
}

TEST_F(CardCodeFeatures, TheCheckBlockStopsTheSendWithItsWarning)
{
    StartOnFake();
    CardForm *f = Make(CheckBlockClothing());
    LoadPreparedCards(f, {CodeFeatureRow(f, "Единица товара"), CodeFeatureRow(f, "Техническая карточка", " ")});
    EXPECT_FALSE(f->CheckTableBeforeSend());
    EXPECT_EQ(dialogs->Texts("ask"), QStringList{"Не указан товарный знак. Первая строка 2"});
    // What the block cleans stays in the table.
    EXPECT_EQ(f->sgNK->Cells(nk::ColumnOfRole(f->Descriptor(), nk::FieldRole::Kind), 1), "КУРТКА");
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
}

TEST_F(CardCodeFeatures, TheCheckBlocksBatchAndPauseAskForTheMissingGtins)
{
    StartOnFake();
    CardForm *f = Make(CheckBlockClothing());
    LoadPreparedCards(f, QList<QStringList>(26, CodeFeatureRow(f, "Единица товара")));
    const QDateTime before = Now();
    EXPECT_TRUE(f->CheckTableBeforeSend());
    EXPECT_EQ(before.msecsTo(Now()), 2000);
    QList<int> asked;
    for (const FakeService::Request &r : catalogue.Requests(Call::NewGtins))
        asked << QUrlQuery(r.query).queryItemValue("quantity").toInt();
    EXPECT_EQ(asked, QList<int>({25, 1}));
    const int gtinCol = nk::ColumnOfRole(f->Descriptor(), nk::FieldRole::Gtin);
    QStringList written;
    for (int row = 1; row <= 26; ++row)
        written << f->sgNK->Cells(gtinCol, row);
    EXPECT_EQ(written, catalogue.Drafts());
}

TEST_F(CardCodeFeatures, AFieldShowsWhileTheGroupAndCodeAreItsOwn)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    nk::EditorField &shown = CodeFeatureField(d, "edFormVip");
    shown.shown = nk::ShowWhen::ByCode;
    shown.showCodes = {"1212"};
    shown.hideCodes = {"1212999509"};
    CardForm *f = Make(d);
    auto *groups = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::TnvedGroup));
    auto *codes = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Tnved10));
    ASSERT_TRUE(groups && codes);
    QWidget *field = f->FieldByName("edFormVip");
    const struct {
        const char *group;
        QString typed; // the code as typed into the code box
        bool shown;
    } cases[] = {
        {"1212", "1212210000", true},
        // Typed digit by digit: the code decides only once it is the hidden one.
        {"1212", "121299950", true},
        {"1212", "1212999509", false},
        {"1204", "1204009000", false},
        {"1212", "", true},
        // A code of the group typed under another group is not the group's.
        {"1204", "1212210000", false},
    };
    for (const auto &c : cases) {
        const int entry = CodeFeatureEntry(groups, c.group);
        ASSERT_GE(entry, 0) << c.group;
        groups->setCurrentIndex(entry);
        emit groups->activated(entry);
        codes->lineEdit()->clear();
        QTest::keyClicks(codes->lineEdit(), c.typed);
        EXPECT_EQ(field->isVisibleTo(f), c.shown) << c.group << " " << c.typed.toStdString();
    }
}

TEST_F(CardCodeFeatures, TheKindBoxFollowsTheChosenCategory)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    d.kindsFollowCategory = true;
    d.otherCategoryKind = "Добавьте вид товара самостоятельно";
    d.headings.categoryKinds = {{{"Шампуни"}, {"ШАМПУНЬ", "ШАМПУНЬ СУХОЙ"}}};
    CardForm *f = Make(d);
    auto *categories = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Category));
    auto *kinds = qobject_cast<QComboBox *>(f->FieldByRole(nk::FieldRole::Kind));
    ASSERT_TRUE(categories && kinds);
    categories->setEnabled(true);
    categories->clear();
    categories->addItems({"Шампуни", "Шампуни для собак", "Косметика для бровей"});
    const struct {
        int entry;
        QStringList kinds;
    } cases[] = {
        {0, {"ШАМПУНЬ", "ШАМПУНЬ СУХОЙ"}},
        // A name that only begins as a listed one is another category.
        {1, {"Добавьте вид товара самостоятельно"}},
        {2, {"Добавьте вид товара самостоятельно"}},
        {0, {"ШАМПУНЬ", "ШАМПУНЬ СУХОЙ"}},
    };
    for (const auto &c : cases) {
        categories->setCurrentIndex(c.entry);
        emit categories->activated(c.entry); // the user's choice
        EXPECT_EQ(f->KindList, c.kinds) << c.entry;
        EXPECT_EQ(EntriesOf(kinds), c.kinds) << c.entry;
        EXPECT_EQ(kinds->currentIndex(), 0) << c.entry;
        EXPECT_EQ(kinds->currentText().toUpper(), c.kinds.first().toUpper()) << c.entry;
    }
}

TEST_F(CardCodeFeatures, AColumnIsTitledByTheCardOfTheFirstRow)
{
    StartOnFake();
    nk::CardDescriptor d = BioDescriptor();
    // A form without a group column reads the group from its code.
    const int codeCol = nk::ColumnOfRole(d, nk::FieldRole::Tnved10);
    ASSERT_GE(codeCol, 0);
    const int titled = codeCol == 1 ? 2 : 1;
    const QString own = d.columns[titled].title;
    d.columns[titled].byCode = {nk::ColumnByCode{{"1212"}, false, "", "Комплектация"}};
    d.titlesOnlyShown = false; // every column titled, shown or not
    CardForm *f = Make(d);
    f->CardTableMode = "TK";
    auto titleOver = [&](const QString &code) {
        QStringList row(d.tableWidth);
        row[codeCol] = code;
        f->sgNK->SetColCount(d.tableWidth);
        f->sgNK->SetRowCount(2);
        f->sgNK->SetRows(1, row);
        f->TitleSgNK();
        return f->sgNK->Cells(titled, 0);
    };
    EXPECT_EQ(titleOver("1212210000"), "Комплектация");
    EXPECT_EQ(titleOver("1204009000"), own);
    EXPECT_EQ(titleOver(""), own);
}

} // namespace
