// The perfumery form's table before it goes: its own check (the count, then only backslashes
// cleaned), the missing GTINs asked for in one call and a catalogue that hands out none, the
// target gender's "none" entry, the case of the table's search and the listing's question.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/perfumery/core/perfumery_send.h"
#include "core/string_table.h"
#include "labels/core/ean13.h"
#include "support/program_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

const QString kPerfumerySendCaption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");

// A perfumery card row of the given kind and GTIN that passes the check.
QStringList PerfumerySendRow(const QString &kind, const QString &gtin, const QString &name = QStringLiteral("Духи"))
{
    QStringList row(20);
    row[0] = QStringLiteral("3303");
    row[1] = name;
    row[2] = QStringLiteral("Aqua");
    row[3] = QStringLiteral("мл");
    row[4] = QStringLiteral("50");
    row[7] = QStringLiteral("ДУХИ");
    row[8] = QStringLiteral("3303001000");
    row[11] = gtin;
    row[12] = kind;
    return row;
}

QStringList PerfumerySendGtins(int count)
{
    QStringList gtins;
    for (int i = 0; i < count; ++i) {
        const QString body = QStringLiteral("4602000%1").arg(i, 5, 10, QLatin1Char('0'));
        gtins << body + labels::Ean13CheckDigit(body);
    }
    return gtins;
}

class PerfumerySendTest : public CardFeedTest
{
protected:
    void StartPerfumery()
    {
        StartOnFake();
        ChooseGroup(kPerfumerySendCaption);
        CurrentToken = QStringLiteral("tok-perfumery-send");
    }
    QList<int> AskedGtinQuantities() const
    {
        QList<int> asked;
        for (const FakeService::Request &r : catalogue.Requests(Call::NewGtins))
            asked << QUrlQuery(r.query).queryItemValue(QStringLiteral("quantity")).toInt();
        return asked;
    }
    static QStringList GtinCells(CardForm *f)
    {
        QStringList gtins;
        for (int row = 1; row < f->sgNK->RowCount(); ++row)
            gtins << f->sgNK->Cells(11, row);
        return gtins;
    }
};

StringTable PerfumeryCheckTable(int rows)
{
    StringTable table(20, rows + 1);
    for (int row = 1; row <= rows; ++row)
        table.SetRows(row, PerfumerySendRow(QStringLiteral("Техническая карточка"), QString()));
    return table;
}

// Up to 5000 cards go in one feed, one more is refused with the form's words.
TEST(PerfumerySendCheck, FiveThousandCardsAFeed)
{
    const nk::CardDescriptor &d = PerfumeryDescriptor();
    StringTable most = PerfumeryCheckTable(5000);
    EXPECT_FALSE(perfumery::CheckTableBeforeFeed(d, most).has_value());
    StringTable tooMany = PerfumeryCheckTable(5001);
    const nk::SendCheck refused = perfumery::CheckTableBeforeFeed(d, tooMany);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, QStringLiteral("Количество карточек в одном запросе не может превышать 5000\r\n"
                                               "Разделите таблицу на части и попробуйте снова"));
}

// Backslashes become "/" in every cell, titles included; line breaks, lower case and a short
// code stay as they are (the feed escapes them).
TEST(PerfumerySendCheck, OnlyBackslashesAreCleaned)
{
    StringTable table = PerfumeryCheckTable(1);
    table.SetCells(1, 0, QStringLiteral("Наим\\енование"));
    table.SetCells(1, 1, QStringLiteral("Духи\\Aqua\nвторая\r\nстрока"));
    table.SetCells(7, 1, QStringLiteral("духи"));
    table.SetCells(8, 1, QStringLiteral("3303"));
    table.SetCells(13, 1, QStringLiteral(" женский "));
    EXPECT_FALSE(perfumery::CheckTableBeforeFeed(PerfumeryDescriptor(), table).has_value());
    EXPECT_EQ(table.Cells(1, 0), QStringLiteral("Наим/енование"));
    EXPECT_EQ(table.Cells(1, 1), QStringLiteral("Духи/Aqua\nвторая\r\nстрока"));
    EXPECT_EQ(table.Cells(7, 1), QStringLiteral("духи"));
    EXPECT_EQ(table.Cells(8, 1), QStringLiteral("3303"));
    EXPECT_EQ(table.Cells(13, 1), QStringLiteral(" женский "));
}

// The table sent: the line break of a name goes in the feed, the backslash as "/".
TEST_F(PerfumerySendTest, TheSentTableKeepsItsLineBreaks)
{
    StartPerfumery();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {PerfumerySendRow(QStringLiteral("Техническая карточка"), QString(),
                                               QStringLiteral("Духи\\Aqua\nвторая строка"))});
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        ASSERT_EQ(Feeds().size(), 1) << dialogs->Texts().join('|').toStdString();
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        EXPECT_EQ(feed[0]["good_name"], "Духи/Aqua\nвторая строка");
    });
}

// 150 units without a GTIN are asked for in one call, and go with them.
TEST_F(PerfumerySendTest, MissingGtinsInOneCall)
{
    StartPerfumery();
    const QStringList handed = PerfumerySendGtins(150);
    catalogue.ScriptOnce(Call::NewGtins, DraftsReply(handed));
    WithForm([&](CardForm *f) {
        QList<QStringList> rows;
        for (int i = 0; i < 150; ++i)
            rows << PerfumerySendRow(QStringLiteral("Единица товара"), QString());
        rows.insert(1, PerfumerySendRow(QStringLiteral("Техническая карточка"), QString()));
        LoadPreparedCards(f, rows);
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        QStringList expected = handed;
        expected.insert(1, QString());
        EXPECT_EQ(GtinCells(f), expected);
        ASSERT_EQ(Feeds().size(), 1);
    });
    EXPECT_EQ(AskedGtinQuantities(), QList<int>{150});
}

// The catalogue hands out none: its reason told, and the cards still go, their GTINs empty.
TEST_F(PerfumerySendTest, NoGtinsHandedOutTheTableStillGoes)
{
    StartPerfumery();
    catalogue.ScriptOnce(Call::NewGtins, DraftsRefused(QStringLiteral("Генерация ГТИН недоступна")));
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {PerfumerySendRow(QStringLiteral("Единица товара"), QString())});
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        EXPECT_TRUE(dialogs->Texts("message").contains(
            QStringLiteral("        Генерация ГТИН недоступна\r\nНо Вы можете создавать технические карточки для "
                           "перемаркировки")))
            << dialogs->Texts().join('|').toStdString();
        ASSERT_EQ(Feeds().size(), 1);
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        EXPECT_EQ(feed[0]["gtin"], "");
    });
    EXPECT_EQ(AskedGtinQuantities(), QList<int>{1});
}

// No reply from the generator is an error of status 0 in the form's words, and nothing goes.
TEST_F(PerfumerySendTest, NoReplyFromTheGenerator)
{
    StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(NoConnectionHost(), TestCaPemPath()));
    ChooseGroup(kPerfumerySendCaption);
    CurrentToken = QStringLiteral("tok-perfumery-send");
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {PerfumerySendRow(QStringLiteral("Единица товара"), QString())});
        dialogs->Clear();
        EXPECT_FALSE(f->CheckTableBeforeSend());
        EXPECT_EQ(dialogs->Texts("message"), QStringList{QStringLiteral("Ошибка (0) при генерации GTIN. Описание: ")
                                                         + nk::NkHttpStatusText(0, f->Descriptor().status0Text)});
    });
}

// The search finds a word only in the case it is typed.
TEST_F(PerfumerySendTest, TheSearchIsCaseSensitive)
{
    StartPerfumery();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(
            f, {PerfumerySendRow(QStringLiteral("Техническая карточка"), QString(), QStringLiteral("ДУХИ Aqua")),
                PerfumerySendRow(QStringLiteral("Техническая карточка"), QString(), QStringLiteral("духи Noire"))});
        f->sgNK->SetRow(1);
        f->edSearch->setText(QStringLiteral("духи"));
        f->SearchRow = 0;
        QTest::mouseClick(f->sbSearch, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Row(), 2);
        f->edSearch->setText(QStringLiteral("ДУХИ"));
        f->SearchRow = 0;
        QTest::mouseClick(f->sbSearch, Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Row(), 1);
    });
}

// Listing own cards over an empty prepared table still asks, after the total is emptied;
// Cancel asks the catalogue nothing.
TEST_F(PerfumerySendTest, ListingAsksOverAnEmptyPreparedTable)
{
    StartPerfumery();
    WithForm([&](CardForm *f) {
        f->CardTableMode = QStringLiteral("TK");
        f->lbItog->setText(QStringLiteral("7"));
        ASSERT_EQ(f->sgNK->RowCount(), 1);
        dialogs->Clear();
        dialogs->QueueAnswer(mrCancel);
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("        Вы уверены, что хотите запросить карточки из "
                                                               "НК?\r\nТабличная часть будет очищена и заполнена "
                                                               "карточками из каталога.")});
        EXPECT_EQ(f->lbItog->text(), QString());
    });
    EXPECT_TRUE(catalogue.Requests(Call::ProductList).isEmpty());
}

} // namespace
