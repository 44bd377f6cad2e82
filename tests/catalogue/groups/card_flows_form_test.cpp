// The flows the radio, gadgets and toys forms share, driven from the main window against the
// catalogue fake as the user drives them: signing listed cards in batches, the package dialog,
// and "РЕКВИЗИТЫ" with each group's GTIN base. One typed suite, one traits record a group.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/gadgets/gadgets_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/radio/radio_form.h"
#include "catalogue/groups/toys/toys_form.h"
#include "catalogue/package_dialog_fixture.h"
#include "fake/true_api_docs_fake.h"
#include "platform/cp1251.h"
#include "platform/program_dir.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace card_flows_form {

namespace {

using namespace CatalogueFake;

// What differs between the groups in these flows.
struct RadioFlowsGroup {
    using Form = TNC_radio_frm;
    static QString Caption() { return QStringLiteral("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"); }
    static constexpr bool kPackageWritesBack = false;
    // The GTIN base's file tag; empty: the group keeps none.
    static QString BaseTag() { return QStringLiteral("radio"); }
    // The base's line of a listed card with a name and a brand only.
    static QString BareBaseLine(const QString &gtin14, const QString &name)
    {
        return U("0;%1;\"%2\";\"Свет\";\"\";\" \";\"\";\"\";\"\";\"\";;;\"\";;7707083893;\"Опубликована\";"
                 "\"Единица товара\";")
            .arg(gtin14, name);
    }
    static QString BaseTitle()
    {
        return U("№;GTIN;\"Наименование товара\";\"Товарный знак\";\"Вид товара\";Артикул/Модель;\"№ ФНН\";\"№ РПП\";"
                 "\"Переменная характеристика\";Номинал;\"ТН ВЭД\";ОКПД2;Страна;Country;\"ИНН произв.\";Статус;"
                 "\"Тип карточки\";;;;;;;;;;;;;");
    }
    // A code of the group's own, so the listed cards stay in its list.
    static QString Tnved() { return QStringLiteral("8539511011"); }
};

struct GadgetsFlowsGroup {
    using Form = TNC_gadgets_frm;
    static QString Caption() { return QStringLiteral("НОУТБУКИ И СМАРТФОНЫ"); }
    static constexpr bool kPackageWritesBack = false;
    static QString BaseTag() { return QString(); }
    static QString BareBaseLine(const QString &, const QString &) { return QString(); }
    static QString BaseTitle() { return QString(); }
    static QString Tnved() { return QStringLiteral("8471300000"); }
};

struct ToysFlowsGroup {
    using Form = TNC_toys_frm;
    static QString Caption() { return QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ"); }
    static constexpr bool kPackageWritesBack = true;
    static QString BaseTag() { return QStringLiteral("toys"); }
    static QString BareBaseLine(const QString &gtin14, const QString &name)
    {
        return U("0;%1;\"%2\";\"Свет\";\"\";\"\";\"\";\"\";\" \";\"\";;;\"\";;7707083893;\"Опубликована\";"
                 "\"Единица товара\";")
            .arg(gtin14, name);
    }
    static QString BaseTitle()
    {
        return U("№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";Артикул/Модель;\"Возраст ребенка\";"
                 "\"Привод в движение\";\"Срок службы\";\"Материал изделия\";\"ТН ВЭД\";ОКПД2;Страна;Country;"
                 "\"ИНН произв.\";Статус;\"Тип карточки\";;;;;;;;;;;;;");
    }
    static QString Tnved() { return QStringLiteral("9503001001"); }
};

template <class Group>
class CardFlowsFormTest : public GroupFormFixture<typename Group::Form>
{
protected:
    using Base = GroupFormFixture<typename Group::Form>;
    CardFlowsFormTest() : Base(Group::Caption(), QStringLiteral("tok-flows-1"), "not the group's form") { }

    QString DialogTexts() const { return this->dialogs->Texts().join(U(" | ")); }
};

// The form with a certificate chosen in the settings, so the listed cards can be signed.
template <class Group>
class CardFlowsSigningTest : public CardFlowsFormTest<Group>
{
protected:
    CardFlowsSigningTest()
    {
        const QString thumbprint = store.Add(QStringLiteral("flows-signer"), {{"CN", "ООО Ромашка"}});
        this->extraSettings =
            QStringLiteral("[Crypto]\nCertStore=%1\n[CRPT]\nThumbPrint=%2\n").arg(store.Path(), thumbprint);
    }
    // `count` own cards listed in the form's own list columns, each awaiting its signature.
    QList<QStringList> WaitingRows(int count) const
    {
        QList<QStringList> rows{this->f->Descriptor().listColumns};
        for (int n = 1; n <= count; ++n)
            rows << QStringList{
                QString::number(n),         QStringLiteral("46070000000%1").arg(n, 2, 10, QLatin1Char('0')),
                U("Товар №%1").arg(n),      U("Свет"),
                U("Ожидает подписания"),    U("Ожидает подписания"),
                QString::number(70000 + n), QStringLiteral("01.12.2026"),
                QStringLiteral("10:00")};
        return rows;
    }
    // The catalogue's documents of the GTINs to sign.
    static FakeService::Reply Documents(const QStringList &gtins)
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

using CardFlowsGroups = ::testing::Types<RadioFlowsGroup, GadgetsFlowsGroup, ToysFlowsGroup>;

class CardFlowsGroupName
{
public:
    template <class Group>
    static std::string GetName(int)
    {
        if (std::is_same_v<Group, RadioFlowsGroup>)
            return "Radio";
        if (std::is_same_v<Group, GadgetsFlowsGroup>)
            return "Gadgets";
        return "Toys";
    }
};

TYPED_TEST_SUITE(CardFlowsFormTest, CardFlowsGroups, CardFlowsGroupName);
TYPED_TEST_SUITE(CardFlowsSigningTest, CardFlowsGroups, CardFlowsGroupName);

} // namespace

// A level added in the package dialog: toys write it into the form's package grid, the card's
// other levels kept; radio and gadgets send it from the dialog and keep the card's own levels.
TYPED_TEST(CardFlowsFormTest, PackageDialogAndTheGrid)
{
    const QString gtin = QStringLiteral("04600000000107");
    Card card = CardOf(gtin, U("Товар"), {});
    card.identifiers << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    this->catalogue.SetCards(false, {card});
    this->Opened([&] {
        ASSERT_TRUE(this->f->GetOneTovarGS1(gtin, 1)) << this->DialogTexts().toStdString();
        ASSERT_FALSE(this->f->pUpac->isHidden());
        const QStringList before = PackageGridGtins(*this->f);
        ASSERT_EQ(before, (QStringList{gtin, QStringLiteral("24600000000101")}));

        EXPECT_TRUE(AddPackageLevel(*this->f, QStringLiteral("14600000000104"), QStringLiteral("6")))
            << "the package dialog did not open";
        const QStringList after = PackageGridGtins(*this->f);
        if (TypeParam::kPackageWritesBack) {
            ASSERT_EQ(after.size(), 3) << after.join(' ').toStdString();
            EXPECT_EQ(after.mid(0, 2), before);
            EXPECT_EQ(after[2], QStringLiteral("14600000000104"));
            // The multiplier typed, and the row marked new until a package feed takes it.
            EXPECT_EQ(this->f->sgUpak->Cells(1, 3), QStringLiteral("6"));
            EXPECT_EQ(this->f->sgUpak->Cells(5, 3), U("Новая"));
        } else {
            EXPECT_EQ(after, before);
        }
    });
}

// Twenty-five waiting cards are signed in three batches of ten, ten and five: three requests
// for the documents, three posts, the run closes with its message and asks the cards' details.
TYPED_TEST(CardFlowsSigningTest, TwentyFiveCardsInThreeBatches)
{
    QStringList gtins;
    for (int n = 1; n <= 25; ++n)
        gtins << QStringLiteral("46070000000%1").arg(n, 2, 10, QLatin1Char('0'));
    this->catalogue.ScriptOnce(Call::Documents, this->Documents(gtins.mid(0, 10)));
    this->catalogue.ScriptOnce(Call::Documents, this->Documents(gtins.mid(10, 10)));
    this->catalogue.ScriptOnce(Call::Documents, this->Documents(gtins.mid(20)));
    this->Opened([&] {
        LoadListedCards(this->f, this->WaitingRows(25));
        this->f->cbStatOtbor->setCurrentIndex(0);
        emit this->f->cbStatOtbor->activated(0);
        ASSERT_TRUE(this->f->sbSignAll->isVisible());
        this->dialogs->Clear();
        QTest::mouseClick(this->f->sbSignAll, Qt::LeftButton);
    });
    const QList<FakeService::Request> documents = this->catalogue.Requests(Call::Documents);
    ASSERT_EQ(documents.size(), 3) << this->DialogTexts().toStdString();
    const QStringList batches[] = {gtins.mid(0, 10), gtins.mid(10, 10), gtins.mid(20)};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(documents[i].body, QByteArray(R"({"gtins":[")") + batches[i].join(R"(",")").toLatin1()
                                         + R"("],"publicationAgreement":true})")
            << i;
    const QList<FakeService::Request> posts = this->catalogue.Requests(Call::PublishSigned);
    ASSERT_EQ(posts.size(), 3);
    int signedCount = 0;
    for (const FakeService::Request &r : posts) {
        const nlohmann::json body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
        ASSERT_TRUE(body.is_array()) << r.body.toStdString();
        signedCount += int(body.size());
    }
    EXPECT_EQ(signedCount, 25);
    EXPECT_EQ(this->dialogs->Texts(), QStringList{U("Все карточки успешно подписаны")});
    // The run ends by asking the signed cards' details, all twenty-five in one batch.
    const QList<FakeService::Request> details = this->catalogue.Requests(Call::OwnCards);
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(QUrlQuery(details[0].query)
                  .queryItemValue(QStringLiteral("gtins"), QUrl::FullyDecoded)
                  .split(QLatin1Char(';'), Qt::SkipEmptyParts),
              gtins);
}

// "РЕКВИЗИТЫ" over sixty listed cards asks them 25, 25 and 10 at a time and the table becomes
// their card rows; radio and toys write their GTIN base, its title once and a line a card, and a
// second run appends its lines; gadgets keep no base.
TYPED_TEST(CardFlowsFormTest, DetailsInBatchesAndTheBaseFile)
{
    QList<ListedGood> goods;
    QList<Card> cards;
    QStringList gtins;
    for (int i = 0; i < 60; ++i) {
        const QString gtin = QString::number(4607100000000LL + i);
        gtins << gtin;
        goods.append(
            {gtin, U("Товар %1").arg(i), QStringLiteral("published"), QString::number(500 + i), TypeParam::Tnved()});
        Card card = CardOf(gtin, U("Товар \"Свет\" %1").arg(i), {});
        card.brand = U("Свет");
        card.goodId = QString::number(500 + i);
        cards << card;
    }
    this->catalogue.SetCards(false, cards);
    const QString tag = TypeParam::BaseTag();
    const QString baseFile = QStringLiteral("Gtin_%1_%2.txt").arg(tag, kInn);
    this->Opened([&] {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            this->catalogue.ScriptOnce(Call::ProductList, ProductListPage(60, goods));
            QTest::mouseClick(this->f->sbGetNK, Qt::LeftButton);
            ASSERT_EQ(this->f->sgNK->RowCount(), 61) << this->DialogTexts().toStdString();
            ASSERT_TRUE(this->f->sbRek->isVisible());
            QTest::mouseClick(this->f->sbRek, Qt::LeftButton);
            EXPECT_EQ(this->f->CardTableMode, QStringLiteral("TK"));
            ASSERT_EQ(this->f->sgNK->RowCount(), 61);
            EXPECT_EQ(this->f->sgNK->Cells(1, 1), U("Товар \"Свет\" 0"));
            EXPECT_EQ(this->f->sgNK->Cells(14, 60), gtins.last());
        }
    });
    QList<QStringList> batches;
    for (const FakeService::Request &r : this->catalogue.Requests(Call::OwnCards))
        batches << QUrlQuery(r.query)
                       .queryItemValue(QStringLiteral("gtins"), QUrl::FullyDecoded)
                       .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ASSERT_EQ(batches.size(), 6);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(batches[3 * run], gtins.mid(0, 25));
        EXPECT_EQ(batches[3 * run + 1], gtins.mid(25, 25));
        EXPECT_EQ(batches[3 * run + 2], gtins.mid(50));
    }
    if (tag.isEmpty()) {
        const QStringList written = QDir(ProgramDir()).entryList({QStringLiteral("Gtin_*")}, QDir::Files);
        EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
        return;
    }
    const QStringList lines = FromCp1251(ReadProgramFile(baseFile)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 60 + 60 + 1) << lines.mid(0, 3).join('|').toStdString();
    EXPECT_EQ(lines[0], TypeParam::BaseTitle());
    EXPECT_EQ(lines[1], TypeParam::BareBaseLine(QStringLiteral("04607100000000"), U("Товар &quot;Свет&quot; 0")));
    EXPECT_EQ(lines[60], TypeParam::BareBaseLine(QStringLiteral("04607100000059"), U("Товар &quot;Свет&quot; 59")));
    EXPECT_EQ(lines[61], lines[1]) << "the second run appends without a title";
    EXPECT_EQ(lines.last(), QString());
}

} // namespace card_flows_form
