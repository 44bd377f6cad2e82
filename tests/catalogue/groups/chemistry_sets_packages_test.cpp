// The chemistry card form's sets, its package grid and a card made by analogy, driven from the
// main window against the catalogue fake.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/chemistry/chemistry_form.h"
#include "catalogue/groups/chemistry_form_fixture.h"
#include "catalogue/modal_after_request.h"
#include "catalogue/package_dialog_fixture.h"
#include "catalogue/package_level_form.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace chemistry_sets_packages {

namespace {

using namespace CatalogueFake;

const QString kChemSetsGtin = QStringLiteral("04600000000107");

class ChemistrySetsPackagesTest : public ChemistryFormFixture
{
protected:
    QList<QByteArray> SentFeeds() const
    {
        QList<QByteArray> bodies;
        for (const FakeService::Request &r : catalogue.Requests(Call::Feed))
            bodies << r.body;
        return bodies;
    }
};

// A card added to the table, the kind "Набор" chosen: "Добавить в набор" twice counts it twice;
// the set buttons add and delete rows; the set goes with the group's id.
TEST_F(ChemistrySetsPackagesTest, SetsAreMadeAndSentWithTheGroupId)
{
    Opened([&] {
        ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("3305")));
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        TypeInto("edVolume", QStringLiteral("250"));
        qobject_cast<QPlainTextEdit *>(Field("mmSostav"))->setPlainText(U("Вода"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();

        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), U("Набор")));
        f->sgNK->SetRow(1);
        const QString gtin = f->sgNK->Cells(1, 1);
        ASSERT_FALSE(gtin.isEmpty());
        f->nAddNabor->trigger();
        f->nAddNabor->trigger();
        EXPECT_EQ(f->sgNabor->Cells(0, 1), gtin);
        EXPECT_EQ(f->sgNabor->Cells(1, 1), QStringLiteral("2")) << "the same card twice counts 2";
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        EXPECT_TRUE(f->sbDelTovarNabor->isVisibleTo(f));
        EXPECT_TRUE(f->sbSaveTabNabor->isVisibleTo(f));

        // "+" adds an empty row; the delete takes it away, then the last empties the set.
        QTest::mouseClick(f->sbAddTovarNabor, Qt::LeftButton);
        EXPECT_EQ(f->sgNabor->RowCount(), 3);
        QTest::mouseClick(f->sbDelTovarNabor, Qt::LeftButton);
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        EXPECT_EQ(f->sgNabor->Cells(0, 1), gtin);
        f->sgNabor->SetRow(1);
        QTest::mouseClick(f->sbDelTovarNabor, Qt::LeftButton);
        EXPECT_EQ(f->sgNabor->Cells(0, 1), QString());
        EXPECT_FALSE(f->sbDelTovarNabor->isVisibleTo(f));
        EXPECT_FALSE(f->sbSaveTabNabor->isVisibleTo(f));

        // A set table sent: the group's id 35 under 23768.
        LoadSets(f, {SetRows().value(0),
                     {U("04600000000503"), U("Набор"), U("Север"), U("3305100000"), QString(), U("04600000000107"),
                      U("2")}});
        f->pModerat->show();
        dialogs->Clear();
        QTest::mouseClick(f->sbModerat, Qt::LeftButton);
    });
    ASSERT_EQ(SentFeeds().size(), 1);
    const auto sent = nlohmann::json::parse(SentFeeds()[0].toStdString());
    ASSERT_TRUE(sent.is_array() && sent.size() == 1u) << sent.dump();
    EXPECT_EQ(sent[0]["gtin"], "4600000000503");
    EXPECT_EQ(sent[0]["set_gtins"][0]["quantity"], 2);
    bool groupId = false;
    for (const auto &attr : sent[0]["good_attrs"])
        if (attr["attr_id"] == 23768)
            groupId = attr["attr_value"] == 35;
    EXPECT_TRUE(groupId) << sent.dump();
}

// A card read from the catalogue shows its levels; a level added by the package dialog is
// written back, only new rows are deleted, a count that isn't whole is refused, and an accepted
// send leaves nothing to send again.
TEST_F(ChemistrySetsPackagesTest, PackageGridOfAReadCard)
{
    Card card = CardOf(kChemSetsGtin, U("Шампунь"), {});
    card.identifiers << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    catalogue.SetCards(false, {card});
    Opened([&] {
        EXPECT_TRUE(f->pUpac->isHidden());
        ASSERT_TRUE(f->GetOneTovarGS1(kChemSetsGtin, 1));
        ASSERT_FALSE(f->pUpac->isHidden());
        EXPECT_EQ(PackageGridGtins(*f), (QStringList{kChemSetsGtin, "24600000000101"}));

        EXPECT_TRUE(AddPackageLevel(*f, U("14600000000104"), U("6")));
        EXPECT_TRUE(AddPackageLevel(*f, U("14600000000111"), U("12")));
        ASSERT_EQ(PackageGridGtins(*f),
                  (QStringList{kChemSetsGtin, "24600000000101", "14600000000104", "14600000000111"}));
        EXPECT_EQ(f->sgUpak->Cells(1, 3), QStringLiteral("6"));
        EXPECT_FALSE(f->sbUpakModeration->isHidden());

        f->sgUpak->SetRow(2);
        EXPECT_TRUE(f->sbDelUpak->isHidden()) << "a read level isn't deleted";
        f->sbDelUpakClick();
        EXPECT_EQ(f->sgUpak->RowCount(), 5);
        f->sgUpak->SetRow(4);
        ASSERT_FALSE(f->sbDelUpak->isHidden());
        QTest::mouseClick(f->sbDelUpak, Qt::LeftButton);
        EXPECT_EQ(PackageGridGtins(*f), (QStringList{kChemSetsGtin, "24600000000101", "14600000000104"}));

        // A double-clicked new level opens in the package dialog; its count changed there is
        // written back to the same row.
        QString shownCount;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TUpakForm *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shownCount = d->edKolUpak->text();
            d->edKolUpak->selectAll();
            d->edKolUpak->setFocus();
            QTest::keyClicks(d->edKolUpak, QStringLiteral("8"));
            QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
            QTest::mouseClick(d->sbCloseForm, Qt::LeftButton);
        });
        const QModelIndex newLevel = f->sgUpak->model()->index(3, 1);
        const QPoint at = f->sgUpak->visualRect(newLevel).center();
        QTest::mouseClick(f->sgUpak->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->sgUpak->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(0);
        EXPECT_EQ(shownCount, QStringLiteral("6"));
        EXPECT_EQ(PackageGridGtins(*f), (QStringList{kChemSetsGtin, "24600000000101", "14600000000104"}));
        EXPECT_EQ(f->sgUpak->Cells(1, 3), QStringLiteral("8"));

        // A count edited in the grid to a fraction is refused before anything goes.
        f->sgUpak->SetCells(1, 3, QStringLiteral("1,5"));
        dialogs->Clear();
        QTest::mouseClick(f->sbUpakModeration, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Количество в упаковке должно быть целым числом")});
        EXPECT_TRUE(SentFeeds().isEmpty());
        f->sgUpak->SetCells(1, 3, QStringLiteral("8"));

        dialogs->Clear();
        QTest::mouseClick(f->sbUpakModeration, Qt::LeftButton);
        ASSERT_EQ(SentFeeds().size(), 1);
        EXPECT_TRUE(SentFeeds()[0].contains("14600000000104"));
        EXPECT_TRUE(f->sbUpakModeration->isHidden()) << "nothing new to send";
        QTest::mouseClick(f->sbUpakModeration, Qt::LeftButton);
        EXPECT_EQ(SentFeeds().size(), 1) << "the second press sends nothing";
    });
}

// "Создать аналогичный товар" on a code of the group: the public card opens in this form as a
// new technical card with the GTIN emptied.
TEST_F(ChemistrySetsPackagesTest, AnalogueOpensThisFormOnATechnicalCard)
{
    // The code's GTIN is asked for by its 13 digits after "010".
    catalogue.SetCards(true, {CardOf(kChemSetsGtin.mid(1), U("Шампунь Ромашка"), {})});
    ChooseGroup(kChemistryFormCaption);
    m->sgKod->SetRowCount(1);
    m->sgKod->SetCells(1, 0, QStringLiteral("01") + kChemSetsGtin + QStringLiteral("21serial1"));
    m->sgKod->SetRow(0);
    QString kind, gtinText;
    bool gtinEnabled = true;
    CardForm *form = WithModalAfterRequest<CardForm>(
        [&] { m->nAnalogAdd->trigger(); },
        [&](CardForm *shown) {
            if (auto *k = qobject_cast<QComboBox *>(shown->FieldByRole(nk::FieldRole::CardKind)))
                kind = k->currentText();
            if (QWidget *g = shown->FieldByRole(nk::FieldRole::Gtin)) {
                gtinText = ControlText(g);
                gtinEnabled = g->isEnabled();
            }
        });
    ASSERT_NE(qobject_cast<TNC_chemistry_frm *>(form), nullptr)
        << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kind, U("Техническая карточка"));
    EXPECT_EQ(gtinText, QString());
    EXPECT_FALSE(gtinEnabled);
    const QList<FakeService::Request> asked = catalogue.Requests(Call::PublicCard);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].query.contains(QStringLiteral("gtin=4600000000107"))) << asked[0].query.toStdString();
}

} // namespace

} // namespace chemistry_sets_packages
