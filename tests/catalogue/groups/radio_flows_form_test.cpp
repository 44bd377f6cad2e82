// The radio form's package dialog and its workbooks, driven from the main window against the
// catalogue fake as the user drives them.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/radio/radio_form.h"
#include "catalogue/package_level_form.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"
#include <QUrlQuery>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace radio_flows_form {

namespace {

using namespace CatalogueFake;

const QString kRadioFlowsCaption = QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
const QString kRadioFlowsGtin = QStringLiteral("04600000000107");

class RadioFlowsFormTest : public GroupFormFixture<TNC_radio_frm>
{
protected:
    RadioFlowsFormTest() : GroupFormFixture(kRadioFlowsCaption, QStringLiteral("tok-radio-2"), "not the radio form") { }
    void ChooseKind(int entry)
    {
        Box("cbTovarGtin")->setCurrentIndex(entry);
        emit Box("cbTovarGtin")->activated(entry);
    }
    // A level added through the package dialog opened by "+"; `count` typed as the multiplier.
    void AddLevel(const QString &gtin, const QString &count)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TUpakForm *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shown = true;
            d->cbLevel->setCurrentIndex(0);
            emit d->cbLevel->activated(0);
            d->edGtinUpak->setText(gtin);
            d->edKolUpak->setFocus();
            QTest::keyClicks(d->edKolUpak, count);
            QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
            EXPECT_TRUE(d->edKolUpak->text().isEmpty()) << "the level was not taken";
            QTest::mouseClick(d->sbCloseForm, Qt::LeftButton);
        });
        QTest::mouseClick(f->sbAddUpac, Qt::LeftButton);
        QTest::qWait(0);
        EXPECT_TRUE(shown) << "the package dialog did not open";
    }
    QStringList GridGtins() const
    {
        QStringList gtins;
        for (int row = 1; row < f->sgUpak->RowCount(); ++row)
            gtins << f->sgUpak->Cells(0, row);
        return gtins;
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

// The form with a certificate chosen in the settings, so the listed cards can be signed.
class RadioFlowsSigningTest : public RadioFlowsFormTest
{
protected:
    RadioFlowsSigningTest()
    {
        const QString thumbprint = store.Add(QStringLiteral("radio-signer"), {{"CN", "ООО Ромашка"}});
        extraSettings = QStringLiteral("[Crypto]\nCertStore=%1\n[CRPT]\nThumbPrint=%2\n").arg(store.Path(), thumbprint);
    }
    // `count` own cards listed, each awaiting its signature; GTINs 46070000000NN by their place.
    static QList<QStringList> RadioWaitingRows(int count)
    {
        QList<QStringList> rows{
            {"№", "GTIN", "Наименование", "Товарный знак", "Статус", "Подробный статус", "ID Товара", "Дата", "Время"}};
        for (int n = 1; n <= count; ++n)
            rows << QStringList{QString::number(n),
                                QStringLiteral("46070000000%1").arg(n, 2, 10, QLatin1Char('0')),
                                QStringLiteral("Модуль светодиодный №%1").arg(n),
                                QStringLiteral("Свет"),
                                QStringLiteral("Ожидает подписания"),
                                QStringLiteral("Ожидает подписания"),
                                QString::number(70000 + n),
                                QStringLiteral("01.12.2026"),
                                QStringLiteral("10:00")};
        return rows;
    }
    // The catalogue's documents of the GTINs to sign.
    static FakeService::Reply RadioDocuments(const QStringList &gtins)
    {
        QByteArray body = R"({"result":{"xmls":[)";
        for (int i = 0; i < gtins.size(); ++i)
            body += (i ? "," : "") + QByteArray(R"({"goodId":"9)") + gtins[i].right(4).toLatin1()
                    + R"(","xml":"<card gtin=\")" + gtins[i].toLatin1() + R"(\"/>"})";
        FakeService::Reply reply;
        reply.body = body + R"(],"errors":[]}})";
        return reply;
    }

    TrueApiDocsFake::CertificateFolder store;
};

class RadioFlowsWorkbookTest : public CardWorkbookFixture<RadioFlowsFormTest>
{
};

} // namespace

// A level added in the package dialog is sent from there: the radio form's package grid keeps the
// card's own levels only.
TEST_F(RadioFlowsFormTest, PackageDialogLeavesTheGridAlone)
{
    Card card = CardOf(kRadioFlowsGtin, U("Модуль светодиодный"), {});
    card.identifiers << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    catalogue.SetCards(false, {card});
    Opened([&] {
        ASSERT_TRUE(f->GetOneTovarGS1(kRadioFlowsGtin, 1));
        ASSERT_FALSE(f->pUpac->isHidden());
        const QStringList before = GridGtins();
        ASSERT_EQ(before, (QStringList{kRadioFlowsGtin, QStringLiteral("24600000000101")}));
        const QString feedBefore = f->edFeed->text();

        AddLevel(QStringLiteral("14600000000104"), QStringLiteral("6"));
        EXPECT_EQ(GridGtins(), before);
        EXPECT_EQ(f->edFeed->text(), feedBefore);
    });
}

// Twenty-five waiting cards are signed in three batches of ten, ten and five: three requests
// for the documents, three posts, and the run closes with its message.
TEST_F(RadioFlowsSigningTest, TwentyFiveCardsInThreeBatches)
{
    const QList<QStringList> rows = RadioWaitingRows(25);
    QStringList gtins;
    for (const QStringList &row : rows.mid(1))
        gtins << row[1];
    catalogue.ScriptOnce(Call::Documents, RadioDocuments(gtins.mid(0, 10)));
    catalogue.ScriptOnce(Call::Documents, RadioDocuments(gtins.mid(10, 10)));
    catalogue.ScriptOnce(Call::Documents, RadioDocuments(gtins.mid(20)));
    Opened([&] {
        LoadListedCards(f, rows);
        f->cbStatOtbor->setCurrentIndex(0);
        emit f->cbStatOtbor->activated(0);
        ASSERT_TRUE(f->sbSignAll->isVisible());
        dialogs->Clear();
        QTest::mouseClick(f->sbSignAll, Qt::LeftButton);
    });
    const QList<FakeService::Request> documents = catalogue.Requests(Call::Documents);
    ASSERT_EQ(documents.size(), 3);
    const QStringList batches[] = {gtins.mid(0, 10), gtins.mid(10, 10), gtins.mid(20)};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(documents[i].body, QByteArray(R"({"gtins":[")") + batches[i].join(R"(",")").toLatin1()
                                         + R"("],"publicationAgreement":true})")
            << i;
    const QList<FakeService::Request> posts = catalogue.Requests(Call::PublishSigned);
    ASSERT_EQ(posts.size(), 3);
    int signedCount = 0;
    for (const FakeService::Request &r : posts) {
        const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
        ASSERT_TRUE(body.is_array()) << r.body.toStdString();
        signedCount += int(body.size());
    }
    EXPECT_EQ(signedCount, 25);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Все карточки успешно подписаны")});
}

// "РЕКВИЗИТЫ" over sixty listed cards asks them 25, 25 and 10 at a time, the table becomes their
// card rows and the GTIN base gets its title and a line a card; a second run appends its lines.
TEST_F(RadioFlowsFormTest, DetailsInBatchesAndTheBaseFile)
{
    QList<ListedGood> goods;
    QList<Card> cards;
    QStringList gtins;
    for (int i = 0; i < 60; ++i) {
        const QString gtin = QString::number(4607100000000LL + i);
        gtins << gtin;
        goods.append({gtin, U("Модуль %1").arg(i), QStringLiteral("published"), QString::number(500 + i),
                      QStringLiteral("8539511011")});
        Card card = CardOf(gtin, U("Модуль \"Свет\" %1").arg(i), {});
        card.brand = U("Свет");
        card.goodId = QString::number(500 + i);
        cards << card;
    }
    catalogue.SetCards(false, cards);
    const QString baseFile = QStringLiteral("Gtin_radio_%1.txt").arg(kInn);
    Opened([&] {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            catalogue.ScriptOnce(Call::ProductList, ProductListPage(60, goods));
            QTest::mouseClick(f->sbGetNK, Qt::LeftButton);
            ASSERT_EQ(f->sgNK->RowCount(), 61) << dialogs->Texts().join(" | ").toStdString();
            ASSERT_TRUE(f->sbRek->isVisible());
            QTest::mouseClick(f->sbRek, Qt::LeftButton);
            EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
            ASSERT_EQ(f->sgNK->RowCount(), 61);
            EXPECT_EQ(f->sgNK->Cells(1, 1), U("Модуль \"Свет\" 0"));
            EXPECT_EQ(f->sgNK->Cells(14, 60), gtins.last());
        }
    });
    QList<QStringList> batches;
    for (const FakeService::Request &r : catalogue.Requests(Call::OwnCards))
        batches << QUrlQuery(r.query)
                       .queryItemValue(QStringLiteral("gtins"), QUrl::FullyDecoded)
                       .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ASSERT_EQ(batches.size(), 6);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(batches[3 * run], gtins.mid(0, 25));
        EXPECT_EQ(batches[3 * run + 1], gtins.mid(25, 25));
        EXPECT_EQ(batches[3 * run + 2], gtins.mid(50));
    }
    const QStringList lines = FromCp1251(ReadProgramFile(baseFile)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 60 + 60 + 1) << lines.mid(0, 3).join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(U("№;GTIN;\"Наименование товара\";\"Товарный знак\";"))) << lines[0].toStdString();
    // A card without attributes: its name and brand, the participant's INN, its status and kind.
    EXPECT_EQ(lines[1],
              U("0;04607100000000;\"Модуль &quot;Свет&quot; 0\";\"Свет\";\"\";\" \";\"\";\"\";\"\";\"\";;;\"\";;"
                "7707083893;\"Опубликована\";\"Единица товара\";"));
    EXPECT_TRUE(lines[60].startsWith(U("0;04607100000059;\"Модуль &quot;Свет&quot; 59\";"))) << lines[60].toStdString();
    EXPECT_EQ(lines[61], lines[1]) << "the second run appends without a title";
    EXPECT_EQ(lines.last(), QString());
}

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

} // namespace radio_flows_form
