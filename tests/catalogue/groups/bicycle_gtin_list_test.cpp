// The national-system window's GTIN list under the bicycle caption when the True API's product
// information holds no card: the bicycle group sends the user to the True API's methods, the
// footwear group says nothing.
#include "connection/signed_in_test.h"
#include "connection/true_api_page.h"
#include "fake/gtin_list_fake.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace bicycle_gtin_list {

namespace {

class BicycleGtinListTest : public SignedInTest
{
protected:
    void ChooseGtinListCaption(const QString &caption)
    {
        m->cbGrupp->setCurrentIndex(m->cbGrupp->findText(caption));
        ASSERT_GE(m->cbGrupp->currentIndex(), 0) << caption.toStdString();
        emit m->cbGrupp->activated(m->cbGrupp->currentIndex());
    }
};

TEST_F(BicycleGtinListTest, AnAnswerWithoutCardsIsToldByTheBicycleGroupOnly)
{
    const struct {
        const char *name;
        QString caption;
        QStringList said;
    } cases[] = {
        {"bicycle",
         U("ВЕЛОСИПЕДЫ И РАМЫ"),
         {U("Не удалось получить реквизиты карточек\r\nВоспользуйтесь методами True API")}},
        {"footwear", U("ОБУВНЫЕ ТОВАРЫ"), {}},
    };
    GtinListFake::Catalogue catalogue(fake);
    catalogue.SetCards(GtinListFake::Cards(2));
    m->INN_CZ->setText(QStringLiteral("7707083893"));
    OpenWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChooseGtinListCaption(c.caption);
        fake.AnswerOnce(QStringLiteral("POST"), GtinListFake::Catalogue::InfoPath(),
                        FakeService::Reply{200, QByteArray(R"({"results": []})")});
        dialogs->Clear();
        QTest::mouseClick(f->TabSheet2->sbGetGtin, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), c.said);
    }
    EXPECT_EQ(fake.Received(QStringLiteral("POST"), GtinListFake::Catalogue::InfoPath()).size(), std::size(cases));
}

} // namespace

} // namespace bicycle_gtin_list
