// The perfumery form against the fake catalogue: its own cards listed with the time range
// and the first page's rule, a table whose permit date doesn't read refused before anything
// goes, the group fixed in the table's feed, the staff tools "1" and "2" and the GTIN button
// of a technical card.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/perfumery_form.h"
#include "codes/core/xlsx_writer.h"
#include "core/string_table.h"
#include "platform/program_dir.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace CatalogueFake;

namespace {

const QString kPerfumeryListCaption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");

QString PerfumeryGtin(int i)
{
    return QString::number(4607100000000LL + i);
}

class PerfumeryCatalogueTest : public CardFeedTest
{
protected:
    void StartPerfumery()
    {
        StartOnFake();
        ChooseGroup(kPerfumeryListCaption);
        CurrentToken = QStringLiteral("tok-perfumery-3");
    }
    // Runs act in the perfumery form opened from the main window.
    void WithPerfumery(const std::function<void(TNC_perfum_frm *)> &act)
    {
        ASSERT_NE(WithForm([&](CardForm *f) {
                      auto *form = qobject_cast<TNC_perfum_frm *>(f);
                      ASSERT_NE(form, nullptr);
                      act(form);
                  }),
                  nullptr);
    }
    // A workbook beside the program opened into the card table as the user opens one.
    void OpenWorkbook(CardForm *f, const QStringList &titles, const QList<QStringList> &rows)
    {
        const QString file = ProgramFile(QStringLiteral("order.xlsx"));
        WorkbookLayout layout;
        layout.sheetName = QStringLiteral("Заказ");
        layout.titles = titles;
        layout.columnPixels.assign(std::size_t(titles.size()), 80);
        ASSERT_TRUE(WriteWorkbook(file, layout, int(titles.size()), int(rows.size()),
                                  [&](int col, int row) { return rows.value(row).value(col); }));
        dialogs->QueueFile(file);
        QTest::mouseClick(f->sbOpenNK, Qt::LeftButton);
        ASSERT_EQ(f->CardTableMode, QStringLiteral("TK"));
    }
    static QToolButton *Tool(CardForm *f, const char *name)
    {
        return f->findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

QStringList PerfumeryTitles()
{
    QStringList titles;
    for (const nk::CardColumn &c : PerfumeryDescriptor().columns)
        titles << c.title;
    titles << QString();
    return titles;
}

// The first page keeps a card whose code holds "3303" anywhere; a later page only one that
// begins with it. The range goes with the time pickers' times.
TEST_F(PerfumeryCatalogueTest, ListKeepsThePerfumeCardsInTheTimeRange)
{
    StartPerfumery();
    catalogue.ScriptOnce(
        Call::ProductList,
        ProductListPage(1500, FullListPage({{PerfumeryGtin(1), "Духи", "draft", "11", "3303001000"},
                                            {PerfumeryGtin(2), "Вода", "draft", "12", "9933030000"},
                                            {PerfumeryGtin(3), "Крем", "draft", "13", "3304990000"}})));
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(1500, {{PerfumeryGtin(4), "Одеколон", "draft", "14", "3303009000"},
                                                {PerfumeryGtin(5), "Чужая", "draft", "15", "9933030000"}}));
    WithPerfumery([&](TNC_perfum_frm *f) {
        f->dtpStartGS->setDate(QDate(2024, 1, 5));
        f->dtpStartTime->setTime(QTime(8, 30, 15));
        f->dtpStopGS->setDate(QDate(2024, 1, 10));
        f->dtpStopTime->setTime(QTime(17, 45, 0));
        QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
        QStringList listed;
        for (int r = 1; r < f->sgNK->RowCount(); ++r)
            listed << f->sgNK->Cells(1, r);
        EXPECT_EQ(listed, (QStringList{PerfumeryGtin(1), PerfumeryGtin(2), PerfumeryGtin(4)}));
        EXPECT_FALSE(f->sbRek->isVisibleTo(f)) << "no \"РЕКВИЗИТЫ\" in this form";
    });
    const QList<FakeService::Request> pages = catalogue.Requests(Call::ProductList);
    ASSERT_EQ(pages.size(), 2);
    const QUrlQuery first(pages[0].query);
    EXPECT_EQ(first.queryItemValue(QStringLiteral("offset")), QStringLiteral("0"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("from_date"), QUrl::FullyDecoded),
              QStringLiteral("2024-01-05 08:30:15"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("to_date"), QUrl::FullyDecoded),
              QStringLiteral("2024-01-10 17:45:00"));
    EXPECT_EQ(QUrlQuery(pages[1].query).queryItemValue(QStringLiteral("offset")), QStringLiteral("1000"));
}

// A permit date that doesn't read: the rows and columns named, nothing sent, the table as it
// was. A sound table goes with "3303" as its group, and the table shows it.
TEST_F(PerfumeryCatalogueTest, TableSendRefusesUnreadableDatesAndFixesTheGroup)
{
    StartPerfumery();
    WithPerfumery([&](TNC_perfum_frm *f) {
        QStringList row(20);
        row[0] = "3304";
        row[1] = "Духи Aqua, объем 50 мл";
        row[2] = "Aqua";
        row[3] = "мл";
        row[4] = "50";
        row[7] = "ДУХИ";
        row[8] = "3303001000";
        row[11] = "4600000000107";
        row[12] = "Техническая карточка";
        row[15] = "ДС-1";
        row[16] = "31.02.2023";
        OpenWorkbook(f, PerfumeryTitles(), {row});
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        dialogs->Clear();
        ASSERT_TRUE(f->sbModerat->isVisibleTo(f));
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        EXPECT_TRUE(Feeds().isEmpty());
        const QStringList messages = dialogs->Texts();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("строка 1, \"Дата ДС\": \"31.02.2023\"")))
            << messages.join('|').toStdString();
        EXPECT_EQ(f->sgNK->Cells(16, 1), QStringLiteral("31.02.2023"));

        f->sgNK->SetCells(16, 1, QStringLiteral("28.02.2023"));
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
        ASSERT_EQ(Feeds().size(), 1);
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        EXPECT_EQ(feed[0]["tnved"], "3303");
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("3303"));
    });
}

// A set row opened from a workbook has no components in the table: both buttons refuse the
// table with its set rows named, and nothing goes.
TEST_F(PerfumeryCatalogueTest, ASetRowOfAWorkbookIsRefusedNotSentBare)
{
    StartPerfumery();
    const auto card = [](const char *kind, const char *gtin) {
        QStringList row(20);
        row[0] = "3303";
        row[1] = "Духи Aqua, объем 50 мл";
        row[2] = "Aqua";
        row[3] = "мл";
        row[4] = "50";
        row[7] = "ДУХИ";
        row[8] = "3303001000";
        row[11] = QString::fromUtf8(gtin);
        row[12] = QString::fromUtf8(kind);
        return row;
    };
    const struct {
        const char *button;
        QPushButton *CardForm::*member;
    } buttons[] = {{"sbModerat", &CardForm::sbModerat}, {"sbDraft", &CardForm::sbDraft}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        WithPerfumery([&](TNC_perfum_frm *f) {
            OpenWorkbook(f, PerfumeryTitles(),
                         {card("Техническая карточка", "4600000000107"), card("Набор", "4600000000114"),
                          card("Единица товара", "4600000000121"), card(" Набор ", "4600000000138")});
            ASSERT_EQ(f->sgNK->RowCount(), 5);
            dialogs->Clear();
            QPushButton *button = f->*b.member;
            ASSERT_TRUE(button->isVisibleTo(f));
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(),
                      QStringList{QStringLiteral("Карточки с признаком \"Набор\" не отправляются из таблицы (строки: "
                                                 "2, 4).\r\nОтправьте их по одной из редактора и удалите из таблицы")});
        });
    }
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
}

// Tool "1": brands, packages and countries cleaned, every row a technical card, the names
// rebuilt (the old one kept), rows of one name merged (5 + 7 → 12), a row without a number
// dropped; the counts told before and after.
TEST_F(PerfumeryCatalogueTest, ToolOneReworksTheOrder)
{
    StartPerfumery();
    WithPerfumery([&](TNC_perfum_frm *f) {
        auto order = [](const char *qty, const char *name, const char *brand, const char *unit, const char *volume,
                        const char *country) {
            QStringList row(20);
            row[0] = QString::fromUtf8(qty);
            row[1] = QString::fromUtf8(name);
            row[2] = QString::fromUtf8(brand);
            row[3] = QString::fromUtf8(unit);
            row[4] = QString::fromUtf8(volume);
            row[5] = QStringLiteral(" флакон ");
            row[6] = QStringLiteral("стекло");
            row[7] = QStringLiteral("духи");
            row[10] = QString::fromUtf8(country);
            return row;
        };
        OpenWorkbook(f, PerfumeryTitles(),
                     {order("5", "Парфюм, Духи X", "Brand", "МЛ", " 50 ", "Англия"),
                      order("7", "Парфюм, Духи X", "Brand ", "МЛ", "50", "англия"),
                      order("", "Одеколон Y", "без товарного знака", "мл", "100", ""),
                      order("3", "Вода Z", "", "мл", "30", "США")});
        // The second row's brand and volume differ until trimmed: its name is then the first's.
        ASSERT_EQ(f->sgNK->RowCount(), 5);
        dialogs->Clear();
        QTest::mouseClick(Tool(f, "sbCheck"), Qt::LeftButton);
        EXPECT_EQ(
            dialogs->Texts(),
            (QStringList{QStringLiteral("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку"),
                         QStringLiteral("Количество кодов в заказе: 15"),
                         QStringLiteral("Количество кодов в заказе клиента: 15\r\nКоличество кодов  после  "
                                        "обработки: 15"),
                         QStringLiteral("Сохраните таблицу для последующей работы")}));
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        const QStringList first = f->sgNK->Rows(1);
        EXPECT_EQ(first.value(0), QStringLiteral("12"));
        EXPECT_EQ(first.value(1), QStringLiteral("Духи X, Brand, 50 мл"));
        EXPECT_EQ(first.value(2), QStringLiteral("Brand"));
        EXPECT_EQ(first.value(4), QStringLiteral("50"));
        EXPECT_EQ(first.value(5), QStringLiteral("ФЛАКОН"));
        EXPECT_EQ(first.value(6), QStringLiteral("СТЕКЛО"));
        EXPECT_EQ(first.value(7), QStringLiteral("ДУХИ"));
        EXPECT_EQ(first.value(9), perfumery::Standards().value(0));
        EXPECT_EQ(first.value(10), QStringLiteral("GB"));
        EXPECT_EQ(first.value(12), QStringLiteral("Техническая карточка"));
        EXPECT_EQ(first.value(19), QStringLiteral("Парфюм, Духи X"));
        const QStringList second = f->sgNK->Rows(2);
        EXPECT_EQ(second.value(0), QStringLiteral("3"));
        EXPECT_EQ(second.value(1), QStringLiteral("Вода Z, 30 мл"));
        EXPECT_EQ(second.value(2), QStringLiteral("Без товарного знака"));
        EXPECT_EQ(second.value(10), QStringLiteral("US"));
        EXPECT_EQ(f->lbItog->text(), QStringLiteral("2"));
    });
}

// Tool "1" with a number of codes that doesn't read: the rows named, nothing merged or dropped;
// with a country no entry holds: the country named, nothing counted.
TEST_F(PerfumeryCatalogueTest, ToolOneStopsOnABadNumberOrCountry)
{
    StartPerfumery();
    WithPerfumery([&](TNC_perfum_frm *f) {
        QStringList row(20);
        row[0] = "5";
        row[1] = "Духи X";
        row[2] = "Brand";
        QStringList bad = row;
        bad[0] = "5 шт";
        OpenWorkbook(f, PerfumeryTitles(), {row, bad});
        dialogs->Clear();
        QTest::mouseClick(Tool(f, "sbCheck"), Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")), QStringList{nk::UnreadQuantitiesText({2})});
        EXPECT_FALSE(dialogs->Texts().join('|').contains(QStringLiteral("после"))) << "no total after";
        ASSERT_EQ(f->sgNK->RowCount(), 3) << "nothing merged";
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("5"));
        EXPECT_EQ(f->sgNK->Cells(0, 2), QStringLiteral("5 шт"));

        f->sgNK->SetCells(0, 2, QStringLiteral("2"));
        f->sgNK->SetCells(10, 2, QStringLiteral("Атлантида"));
        dialogs->Clear();
        QTest::mouseClick(Tool(f, "sbCheck"), Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{nk::UncodedCountryText(QStringLiteral("Атлантида"))});
        EXPECT_EQ(f->sgNK->RowCount(), 3) << "nothing merged";
    });
}

// Tool "2": every page of the list read (2000 cards: offsets 0, 1000 and 2000), the perfume
// cards' GTINs and ids written into the first row of their name, a quote as "&quot;".
TEST_F(PerfumeryCatalogueTest, ToolTwoFindsTheGtinsByName)
{
    StartPerfumery();
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(2000, {{PerfumeryGtin(1), "Духи \"Ночь\"", "draft", "11", "3303001000"},
                                                {PerfumeryGtin(2), "Крем", "draft", "12", "3304990000"}}));
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(2000, {{PerfumeryGtin(3), "Вода", "draft", "13", "3303009000"}}));
    catalogue.ScriptOnce(Call::ProductList,
                         ProductListPage(2000, {{PerfumeryGtin(4), "Духи \"Ночь\"", "draft", "14", "3303001000"}}));
    WithPerfumery([&](TNC_perfum_frm *f) {
        auto order = [](const char *name) {
            QStringList row(20);
            row[0] = "1";
            row[1] = QString::fromUtf8(name);
            return row;
        };
        OpenWorkbook(f, PerfumeryTitles(),
                     {order("Духи &quot;Ночь&quot;"), order("Крем"), order(" Вода "), order("Духи \"Ночь\"")});
        dialogs->Clear();
        QTest::mouseClick(Tool(f, "sbPerebor"), Qt::LeftButton);
        EXPECT_EQ(f->sgNK->Cells(11, 0), QStringLiteral("GTIN"));
        EXPECT_EQ(f->sgNK->Cells(16, 0), QStringLiteral("good_ID"));
        // A later card of the same name writes over the first row's.
        EXPECT_EQ(f->sgNK->Cells(11, 1), QStringLiteral("0") + PerfumeryGtin(4));
        EXPECT_EQ(f->sgNK->Cells(16, 1), QStringLiteral("14"));
        EXPECT_EQ(f->sgNK->Cells(11, 2), QString()) << "a card of another heading";
        EXPECT_EQ(f->sgNK->Cells(11, 3), QStringLiteral("0") + PerfumeryGtin(3));
        EXPECT_EQ(f->sgNK->Cells(11, 4), QString()) << "the bare quote is not the catalogue's name";
    });
    QStringList offsets;
    for (const FakeService::Request &r : catalogue.Requests(Call::ProductList))
        offsets << QUrlQuery(r.query).queryItemValue(QStringLiteral("offset"));
    EXPECT_EQ(offsets, (QStringList{"0", "1000", "2000"}));
}

// The GTIN button over a technical card empties and disables the box and asks nothing.
TEST_F(PerfumeryCatalogueTest, NoGtinForATechnicalCard)
{
    StartPerfumery();
    WithPerfumery([&](TNC_perfum_frm *f) {
        auto *kinds = qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("cbTovarGtin")));
        ASSERT_TRUE(ChooseEntry(kinds, QStringLiteral("Техническая карточка")));
        auto *gtin = qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("acGtinBox")));
        gtin->setEditText(QStringLiteral("4600000000107"));
        f->sbGenerateGTINClick();
        EXPECT_EQ(gtin->currentText(), QString());
        EXPECT_FALSE(gtin->isEnabled());
    });
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
}

// The available GTINs go with the token even while a producer's key is in use.
TEST_F(PerfumeryCatalogueTest, AvailableGtinsGoWithTheToken)
{
    StartPerfumery();
    catalogue.ScriptOnce(Call::AvailableGtins, DraftsReply({QStringLiteral("4600000000114")}));
    WithPerfumery([&](TNC_perfum_frm *f) {
        f->ProducerApiKey = QStringLiteral("producer-key-9");
        f->sbMyGtinClick();
    });
    const QList<FakeService::Request> asked = catalogue.Requests(Call::AvailableGtins);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-perfumery-3"));
    EXPECT_FALSE(asked[0].query.contains(QStringLiteral("producer-key-9"))) << asked[0].query.toStdString();
}

} // namespace
