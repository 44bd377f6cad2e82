// The own name typed by hand: in every form whose name the form builds, ticking "Самостоятельное
// указание наименования" opens the name for typing, and the name typed is the one the catalogue
// receives; a toys set, which must be named by hand, goes with its typed name.
#include "catalogue/groups/group_form_fixture.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <functional>

namespace own_name_typed {

class OwnNameTypedTest : public GroupFormFixture<CardForm>
{
protected:
    OwnNameTypedTest() : GroupFormFixture(QString(), QStringLiteral("tok-own-name-1"), "no card form") { }

    // Runs `body` while the form of `caption`, opened from "Национальный каталог", is shown modally.
    void OpenedAs(const QString &caption, const std::function<void()> &body)
    {
        f = nullptr;
        ChooseGroup(caption);
        WithForm([&](CardForm *shown) {
            f = shown;
            body();
        });
        ASSERT_NE(f, nullptr) << caption.toStdString();
    }
    void ChooseKind(const QString &kind) { ChooseBeginning("cbTovarGtin", kind); }
    void Tick(const char *name)
    {
        auto *box = qobject_cast<QCheckBox *>(Field(name));
        ASSERT_NE(box, nullptr) << name;
        if (!box->isChecked())
            ClickBox(box);
        ASSERT_TRUE(box->isChecked()) << name;
    }
    // The name memo's text selected and the name typed over it, key by key.
    void TypeName(const QString &name)
    {
        auto *memo = qobject_cast<QPlainTextEdit *>(Field("mmNK"));
        ASSERT_NE(memo, nullptr);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        // Key by key; keyClicks types Latin-1 only.
        for (const QChar ch : name)
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // The good_name of the one item of the last feed, "<nothing sent>" without a feed.
    std::string LastFeedName(qsizetype before) const
    {
        const QList<FakeService::Request> feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        if (feeds.size() <= before)
            return "<nothing sent>";
        const nlohmann::json feed = nlohmann::json::parse(feeds.last().body.toStdString(), nullptr, false);
        if (!feed.is_array() || feed.empty() || !feed[0].contains("good_name"))
            return feeds.last().body.toStdString();
        return feed[0]["good_name"].get<std::string>();
    }
};

// Each form whose name is built: the box ticked, a name typed over the built one, the card saved
// as a draft; the catalogue gets the typed name.
TEST_F(OwnNameTypedTest, TypedNameGoesInTheFeed)
{
    const struct {
        const char *caption;
        std::function<void()> fill; // a card the form's check passes
    } groups[] = {
        {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ",
         [this] {
             TypeInto("edTNVED", QStringLiteral("8212109000"));
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("ACcbBrand", U("Ромашка"));
             TypeInto("edKolUpak", QStringLiteral("10"));
             TypeInto("edVolume", QStringLiteral("250"));
             SetControlText(Field("mmSostav"), U("Сталь"));
         }},
        {"МОТОРНЫЕ МАСЛА",
         [this] {
             ChooseBeginning("edTNVED", QStringLiteral("2710198200"));
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("ACcbBrand", U("Ромашка"));
             TypeInto("edVolume", QStringLiteral("4"));
             ChooseBeginning("cbKategoria", U("Масла моторные"));
             SetControlText(Field("mSostav"), U("Базовое масло"));
         }},
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ",
         [this] {
             ChooseBeginning("acbMaterial", U("ПЛАСТМАССА"));
             TypeInto("edArtikul", U("A-15"));
             TypeInto("edSrokSlug", U("3"));
             TypeInto("acGtinBox", U("4600000000107"));
         }},
        {"ОБУВНЫЕ ТОВАРЫ",
         [this] {
             ChooseBeginning("cbTnved_G", QStringLiteral("6403"));
             TypeInto("edTNVED", U("6403990500"));
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("edArtikul", U("A-1"));
             TypeInto("ACcbBrand", U("Ромашка"));
             ChooseBeginning("cbKategoria", U("Обувь"));
         }},
        {"ШИНЫ И ПОКРЫШКИ",
         [this] {
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("acbArtikul", U("Nordman 7"));
             TypeInto("ACcbBrand", U("Nokian Tyres"));
             TypeInto("acbIndex", U("88"));
         }},
        {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ",
         [this] {
             ChooseBeginning("cbTnved_G", U("8539"));
             ChooseBeginning("cbKategoriya", U("Модули светодиодные"));
             ChooseBeginning("ACcbVid", U("МОДУЛЬ СВЕТОДИОДНЫЙ ЛИНЕЙНЫЙ"));
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("edArtikul", U("M-7"));
             TypeInto("edMinPX", U("10"));
             TypeInto("edMaxPX", U("20"));
         }},
        {"НОУТБУКИ И СМАРТФОНЫ",
         [this] {
             TypeInto("acGtinBox", QStringLiteral("4600000000107"));
             TypeInto("ACcbBrand", U("Марка2"));
             TypeInto("edArtikul", U("X15"));
             TypeInto("edCpuProduser", U("Intel"));
             TypeInto("edCpuModel", U("Core i5"));
             TypeInto("edPZU", U("512"));
             TypeInto("edOZU", U("16"));
             TypeInto("edDisplay", U("15.6"));
         }},
    };
    // Characters a pattern or a feed treats specially, and one that isn't cp1251.
    const QString typed = U("Своё имя \"Ромашка\" 5/7 [x]* ✓");
    for (const auto &g : groups) {
        SCOPED_TRACE(g.caption);
        std::string sent;
        OpenedAs(U(g.caption), [&] {
            g.fill();
            QWidget *memo = Field("mmNK");
            ASSERT_NE(memo, nullptr);
            EXPECT_FALSE(memo->isEnabled()) << "the name is built";
            Tick("ckbMy");
            EXPECT_TRUE(memo->isEnabled());
            ASSERT_NO_FATAL_FAILURE(TypeName(typed));
            EXPECT_EQ(Text("mmNK"), typed);
            dialogs->Clear();
            const qsizetype before = catalogue.Requests(CatalogueFake::Call::Feed).size();
            QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
            sent = LastFeedName(before);
            EXPECT_NE(sent, "<nothing sent>") << dialogs->Texts().join(U(" | ")).toStdString();
        });
        EXPECT_EQ(sent, typed.toStdString());
    }
}

// A toys set is named by hand: its kind ticks the box and empties the name, the name typed goes.
TEST_F(OwnNameTypedTest, ToysSetGoesWithItsTypedName)
{
    std::string sent;
    OpenedAs(U("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"), [&] {
        ChooseKind(U("Набор"));
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("ckbMy"))->isChecked());
        EXPECT_EQ(Text("mmNK"), QString());
        EXPECT_TRUE(Field("mmNK")->isEnabled());
        TypeInto("acGtinBox", U("4600000000114"));
        ASSERT_NO_FATAL_FAILURE(TypeName(U("Набор \"Колясок\"")));
        f->mmSostavNabor->setPlainText(U("Коляска (2 шт.)"));
        QTest::keyClicks(f->edKolNabor, QStringLiteral("2"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        sent = LastFeedName(0);
        EXPECT_NE(sent, "<nothing sent>") << dialogs->Texts().join(U(" | ")).toStdString();
    });
    EXPECT_EQ(sent, U("Набор \"Колясок\"").toStdString());
}

} // namespace own_name_typed
