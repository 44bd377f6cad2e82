// Every group's sets table through its own form: a sets workbook opened with the form's open
// button, "Отправить все на модерацию" pressed, and the "tnved" the catalogue received. A group
// without a sets table opens the workbook as cards and sends no set.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "support/test_text.h"
#include "support/workbook_fixture.h"

#include <nlohmann/json.hpp>

namespace {

struct GroupSetsCase {
    const char *caption;
    const char *code;  // the set's TN VED code in the workbook
    const char *tnved; // what its feed sends; nullptr: the group has no sets table
};

// Each group's own rule: the model clothing form sends the code's group, every other form with a
// sets table the whole code it checked to be ten digits.
const GroupSetsCase kGroupSetsCases[] = {
    {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "6115950000", "6115"},
    {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "3305100000", "3305100000"},
    {"МОТОРНЫЕ МАСЛА", "2710198200", "2710198200"},
    {"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "6109100000", "6109100000"},
    {"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "6211330000", "6211330000"},
    {"НАТУРАЛЬНЫЙ МЕХ", "4303109010", "4303109010"},
    {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "8517130000", "8517130000"},
    {"НОУТБУКИ И СМАРТФОНЫ", "8471300000", "8471300000"},
    {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "9503007000", "9503007000"},
    {"ВЕЛОСИПЕДЫ И РАМЫ", "8712003000", nullptr},
    {"ОБУВНЫЕ ТОВАРЫ", "6403990500", nullptr},
    {"ДУХИ И ТУАЛЕТНАЯ ВОДА", "3303001000", nullptr},
    {"ШИНЫ И ПОКРЫШКИ", "4011100003", nullptr},
    {"МЕДИЦИНСКИЕ ИЗДЕЛИЯ", "4015120001", nullptr},
    {"АНТИСЕПТИКИ", "3808940000", nullptr},
    {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "2106909200", nullptr},
};

class CardSetsGroupsTest : public CardWorkbookFixture<CardFeedTest>
{
protected:
    // A sets workbook of one set of two components with the code given.
    QString SetsWorkbook(const QString &code)
    {
        const QString path = Path(QStringLiteral("sets.xlsx"));
        QFile::remove(path);
        EXPECT_TRUE(WriteFixtureWorkbook(
            path, {{U("Описания наборов"),
                    {{U("ГТИН набора"), U("Название набора"), U("Товарный знак"), U("ТН ВЭД"), U("Состав набора"),
                      U("ГТИН в составе набора"), U("Количество в наборе")},
                     {U("4600000000503"), U("Набор"), U("Север"), code, QString(), U("4600000000107"), U("2")},
                     {QString(), QString(), QString(), QString(), QString(), U("4600000000114"), U("1")}}}}));
        return path;
    }
};

TEST_F(CardSetsGroupsTest, EveryGroupIsPinned)
{
    QStringList pinned;
    for (const GroupSetsCase &c : kGroupSetsCases)
        pinned << U(c.caption);
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        SCOPED_TRACE(d->caption.toStdString());
        const qsizetype at = pinned.indexOf(d->caption);
        ASSERT_GE(at, 0) << "a group without its sets rule here";
        EXPECT_EQ(kGroupSetsCases[at].tnved != nullptr, d->setsMode);
    }
}

TEST_F(CardSetsGroupsTest, EachGroupsSetsFeedSendsTheCodeByItsOwnRule)
{
    StartOnFake();
    for (const GroupSetsCase &c : kGroupSetsCases) {
        SCOPED_TRACE(c.caption);
        ChooseGroup(U(c.caption));
        const QString path = SetsWorkbook(U(c.code));
        const qsizetype sent = Feeds().size();
        QString mode;
        WithForm([&](CardForm *f) {
            Open(f, path);
            mode = f->CardTableMode;
            dialogs->Clear();
            // The rows a group without sets took as cards go through its card check, never as sets.
            ASSERT_TRUE(f->sbModerat->isVisible() || !c.tnved);
            if (f->sbModerat->isVisible())
                QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        });
        if (!c.tnved) {
            EXPECT_NE(mode, QStringLiteral("NABOR")) << "no sets table";
            for (const QByteArray &body : Feeds().mid(sent))
                EXPECT_FALSE(body.contains("\"is_set\"")) << body.toStdString();
            continue;
        }
        EXPECT_EQ(mode, QStringLiteral("NABOR"));
        ASSERT_EQ(Feeds().size(), sent + 1) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        ASSERT_EQ(feed.size(), 1u) << feed.dump();
        EXPECT_EQ(feed[0]["is_set"], 1);
        EXPECT_EQ(feed[0]["tnved"], c.tnved);
        EXPECT_EQ(feed[0]["set_gtins"].size(), 2u);
    }
}

} // namespace
