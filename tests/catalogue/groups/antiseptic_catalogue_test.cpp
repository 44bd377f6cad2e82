// The antiseptic form's own cards against the fake catalogue: the list keeps the cards of its
// two codes, "РЕКВИЗИТЫ" turns the listed cards into card rows and lines of the participant's
// GTIN base "Gtin_antiseptic_<INN>.txt", and a listed card opens in the editor by its map.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/antiseptic/antiseptic_form.h"
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"
#include "platform/cp1251.h"
#include "support/test_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace CatalogueFake;

namespace antiseptic_catalogue {

namespace {

const QString kAntisepticBaseFile = QStringLiteral("Gtin_antiseptic_7707083893.txt");

QString AntisepticGtin(int i)
{
    return QString::number(4607100000000LL + i);
}

// A gel of 3304 with alcohol and a declaration, named with quotes.
Card AntisepticGelCard()
{
    Card c = CardOf(AntisepticGtin(1), U("Гель \"Чистота\""),
                    {
                        Attr{"", "3304", {}, 3959},
                        Attr{"", "3304990000", {}, 13933},
                        Attr{"", "50", U("мл"), 15448},
                        Attr{"", U("ГЕЛЬ"), {}, 12},
                        Attr{"", U("АНТИСЕПТИК ДЛЯ КОЖИ"), {}, 4783},
                        Attr{"", U("ДА"), {}, 22530},
                        Attr{"", U("ПО ОБЪЕМУ"), {}, 22533},
                        Attr{"", "70", U("ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"), 22536},
                        Attr{"", U("РОССИЯ"), {}, 2630},
                        Attr{"", U("Д-1:::2020-05-17"), {}, 23557},
                        Attr{"", "RU.77.01", {}, 6001},
                    });
    c.goodId = QStringLiteral("201");
    c.brand = U("Поляна");
    c.status = QStringLiteral("published");
    c.categories = {U("10 Химия"), U("Средства косметические антисептические")};
    return c;
}

// A disinfectant of 3808 without the group attribute, without alcohol, a technical card.
Card AntisepticDisinfectantCard()
{
    Card c = CardOf(AntisepticGtin(2), U("Антисептик"),
                    {
                        Attr{"", "3808948000", {}, 13933},
                        Attr{"", U("АНТИСЕПТИК"), {}, 12},
                        Attr{"", U("НЕТ"), {}, 22530},
                        Attr{"", U("Хлоргексидин"), {}, 22539},
                        Attr{"", U("ЖИДКОСТЬ"), {}, 416},
                        Attr{"", U("С-2:::2021-06-18"), {}, 23561},
                    });
    c.goodId = QStringLiteral("202");
    c.brand = U("Без товарного знака");
    c.status = QStringLiteral("notsigned");
    c.isTechGtin = true;
    return c;
}

QList<ListedGood> AntisepticListed()
{
    return {{AntisepticGtin(1), U("Гель"), "published", "201", "3304990000"},
            {AntisepticGtin(2), U("Антисептик"), "draft", "202", "3808948000"}};
}

class AntisepticOwnCards : public CardFeedTest
{
protected:
    void StartAntiseptic()
    {
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        ChooseGroup(QStringLiteral("АНТИСЕПТИКИ"));
        CurrentToken = QStringLiteral("tok-feed-1");
    }
    // Runs act in the card form the main window opens, which must be the antiseptics'.
    void WithAntisepticForm(const std::function<void(TNC_antiseptic_frm *)> &act)
    {
        const CardForm *seen = WithForm([&](CardForm *shown) {
            auto *f = qobject_cast<TNC_antiseptic_frm *>(shown);
            ASSERT_NE(f, nullptr);
            act(f);
        });
        ASSERT_NE(seen, nullptr) << "no form opened";
    }
    static void AskList(CardForm *f) { QTest::mouseClick(f->sbGetNK, Qt::LeftButton); }
    static QString Text(const CardForm *f, const char *control) { return ControlText(f->FieldByName(control)); }
};

// The list keeps the cards whose code begins with 3304990000 or with 3808: another code of
// 3304, a code of another group and a short code are left out.
TEST_F(AntisepticOwnCards, ListKeepsTheTwoCodes)
{
    const std::vector<std::pair<const char *, bool>> codes = {
        {"3304990000", true},  {"3808948000", true}, {"3808941000", true}, {"3304100000", false}, {"330499", false},
        {"3303001000", false}, {"", false},          {"38089", true},      {"1233049900", false},
    };
    QList<ListedGood> goods;
    QStringList kept;
    for (int i = 0; i < int(codes.size()); ++i) {
        goods.append({AntisepticGtin(i), U("Карточка %1").arg(i), "draft", QString::number(i), codes[i].first});
        if (codes[i].second)
            kept << AntisepticGtin(i);
    }
    StartAntiseptic();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(int(goods.size()), goods));
    WithAntisepticForm([&](TNC_antiseptic_frm *f) {
        AskList(f);
        EXPECT_EQ(f->CardTableMode, "AL");
        QStringList listed;
        for (int r = 1; r < f->sgNK->RowCount(); ++r)
            listed << f->sgNK->Cells(1, r);
        EXPECT_EQ(listed, kept);
        EXPECT_TRUE(f->sbRek->isVisibleTo(f)) << "the form has \"РЕКВИЗИТЫ\"";
    });
}

// "РЕКВИЗИТЫ": each listed card becomes a row of the card table by the form's map, the status
// past the titled columns, and a line of the GTIN base after its title line.
TEST_F(AntisepticOwnCards, DetailsMakeCardRowsAndTheBaseLines)
{
    StartAntiseptic();
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(2, AntisepticListed()));
    catalogue.SetCards(false, {AntisepticGelCard(), AntisepticDisinfectantCard()});
    QStringList row1, row2;
    WithAntisepticForm([&](TNC_antiseptic_frm *f) {
        AskList(f);
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        ASSERT_TRUE(f->sbRek->isVisible());
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
        EXPECT_EQ(f->CardTableMode, "TK");
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        row1 = f->sgNK->Rows(1);
        row2 = f->sgNK->Rows(2);
        // The first card stands in the editor.
        EXPECT_TRUE(Text(f, "edTNVED").startsWith(QStringLiteral("3304990000")));
        EXPECT_TRUE(qobject_cast<QCheckBox *>(f->FieldByName(QStringLiteral("cbSpirt")))->isChecked());
        EXPECT_EQ(Text(f, "edDS"), U("Д-1"));
        EXPECT_EQ(Text(f, "tDS"), QStringLiteral("17.05.2020"));
    });
    const std::vector<std::pair<int, const char *>> gel = {
        {0, "3304"},
        {1, "Гель \"Чистота\""},
        {2, "Поляна"},
        {3, "50"},
        {4, "мл"},
        {5, "ГЕЛЬ"},
        {6, "АНТИСЕПТИК ДЛЯ КОЖИ"},
        {7, "ДА"},
        {8, "ПО ОБЪЕМУ"},
        {9, "ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"},
        {10, "70"},
        {11, ""},
        {12, "3304990000"},
        {13, ""},
        {14, "4607100000001"},
        {15, "Единица товара"},
        {16, "Средства косметические антисептические"},
        {17, "201"},
        {18, "RU"},
        {19, "Д-1"},
        {20, "17.05.2020"},
        {21, ""},
        {22, ""},
        {23, "RU.77.01"},
        {24, ""},
        {25, "Опубликована"},
    };
    for (const auto &[col, text] : gel)
        EXPECT_EQ(row1.value(col), U(text)) << "gel, column " << col;
    const std::vector<std::pair<int, const char *>> disinfectant = {
        {0, "3808"},
        {1, "Антисептик"},
        {5, "АНТИСЕПТИК"},
        {7, "НЕТ"},
        {11, "Хлоргексидин"},
        {12, "3808948000"},
        {13, "ЖИДКОСТЬ"},
        {14, "4607100000002"},
        {15, "Техническая карточка"},
        {17, "202"},
        {21, "С-2"},
        {22, "18.06.2021"},
        {25, "Ожидает подписания"},
    };
    for (const auto &[col, text] : disinfectant)
        EXPECT_EQ(row2.value(col), U(text)) << "disinfectant, column " << col;

    const QStringList lines = FromCp1251(ReadProgramFile(kAntisepticBaseFile)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], nk::BaseTitleLine(AntisepticDescriptor().gtinBase));
    EXPECT_EQ(lines[1],
              U("0;04607100000001;\"Гель &quot;Чистота&quot;\";\"Поляна\";\"ГЕЛЬ\";\"50 мл\";"
                "\"АНТИСЕПТИК ДЛЯ КОЖИ\";\"ДА\";\"\";\"70 ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)\";\"ПО ОБЪЕМУ\";\"\";\"\";"
                "\"RU\";\"7707083893\";\"3304\";\"3304990000\";\"Опубликована\";\"201\";\"Единица товара\";"));
    EXPECT_EQ(lines[2], U("0;04607100000002;\"Антисептик\";\"Без товарного знака\";\"АНТИСЕПТИК\";\" \";\"\";\"НЕТ\";"
                          "\"Хлоргексидин\";\" \";\"\";\"ЖИДКОСТЬ\";\"\";\"\";\"7707083893\";\"3808\";\"3808948000\";"
                          "\"Ожидает подписания\";\"202\";\"Техническая карточка\";"));
    EXPECT_EQ(lines[3], QString()) << "the file ends with its last line's CR LF";
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('\n').toStdString();
}

// A line break in a card's texts (CR LF, LF, CR) is a blank in the detailed row, so the card
// keeps one line in the GTIN base, appended after the lines the file held.
TEST_F(AntisepticOwnCards, DetailsKeepEachCardOnOneLineOfTheBase)
{
    StartAntiseptic();
    const QString oldLine = U("0;04607100000001;\"Старое\";");
    WriteProgramFile(kAntisepticBaseFile,
                     ToCp1251(nk::BaseTitleLine(AntisepticDescriptor().gtinBase) + "\r\n" + oldLine + "\r\n"));
    Card card = AntisepticGelCard();
    card.name = U("Гель\r\nдля\nрук\rи тела");
    catalogue.ScriptOnce(Call::ProductList, ProductListPage(1, {AntisepticListed().first()}));
    catalogue.SetCards(false, {card});
    QString name;
    WithAntisepticForm([&](TNC_antiseptic_frm *f) {
        AskList(f);
        QTest::mouseClick(f->sbRek, Qt::LeftButton);
        name = f->sgNK->Cells(1, 1);
    });
    EXPECT_EQ(name, U("Гель  для рук и тела"));
    const QStringList lines = FromCp1251(ReadProgramFile(kAntisepticBaseFile)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    EXPECT_EQ(lines[1], oldLine);
    EXPECT_TRUE(lines[2].startsWith(U("0;04607100000001;\"Гель  для рук и тела\";"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QString());
}

} // namespace

} // namespace antiseptic_catalogue
