// The engine's reading of cards into the editor as groups other than clothing need it: a card
// made by analogy is a new card (no catalogue id, so its feed edits no one's card), the card
// kind chosen from the participant's setting at every show (also where the list has no
// technical card), and the public card of a typed GTIN read into the editor as it stands, its
// package levels joining the grid once.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

const QString kReadsPublicGtin = QStringLiteral("4600000000107");

// The clothing descriptor with the editor's kind list replaced.
nk::CardDescriptor ReadsDescriptorWithKinds(const QStringList &kinds)
{
    nk::CardDescriptor d = LpDescriptor();
    d.cardKinds = kinds;
    for (nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::CardKind)
            f.list = kinds;
    return d;
}

QStringList ReadsUnitAndSet()
{
    return {U("Единица товара"), U("Набор")};
}

QString ReadsKind(const CardForm &form)
{
    auto *kind = qobject_cast<QComboBox *>(form.FieldByRole(nk::FieldRole::CardKind));
    return kind ? kind->currentText() : QStringLiteral("<no kind box>");
}

class CardEngineReads : public CardFeedTest
{
protected:
    void SetUp() override
    {
        CardFeedTest::SetUp();
        StartOnFake();
    }
    // The participant's techgtin in the settings file; a null value removes it.
    static void WriteTechGtin(const QString &value)
    {
        TIniFile ini(SettingsFileName());
        if (value.isNull())
            ini.DeleteKey(kInn, QStringLiteral("techgtin"));
        else
            ini.WriteString(kInn, QStringLiteral("techgtin"), value);
    }
};

// A card made by analogy keeps nothing of the other card's identity: its catalogue id is
// emptied whatever the group does with the kind and the GTIN box, so the one-card feed
// creates a card instead of editing the one it came from.
TEST_F(CardEngineReads, AnalogueIsANewCardWithoutTheOtherCardsId)
{
    struct Case {
        const char *what;
        bool technicalKind;
        bool gtinEnabled;
        QStringList kinds;
        QString kindAfter;
    };
    const Case cases[] = {
        {"the technical card, GTIN closed", true, false, LpDescriptor().cardKinds, U("Техническая карточка")},
        {"the kind of the card, GTIN open for typing", false, true, ReadsUnitAndSet(), U("Единица товара")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype feedsBefore = Feeds().size();
        Card publicCard = CardOf(kReadsPublicGtin, U("Куртка зимняя"), {});
        publicCard.goodId = QStringLiteral("778899");
        catalogue.SetCards(true, {publicCard});
        nk::CardDescriptor d = ReadsDescriptorWithKinds(c.kinds);
        d.analogue.technicalKind = c.technicalKind;
        d.analogue.gtinEnabled = c.gtinEnabled;
        CardForm form(d, m);
        form.show();

        ASSERT_TRUE(form.NewTechKart(kReadsPublicGtin));
        EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::GoodId)), QString());
        EXPECT_EQ(ReadsKind(form), c.kindAfter);
        QWidget *gtin = form.FieldByRole(nk::FieldRole::Gtin);
        ASSERT_NE(gtin, nullptr);
        EXPECT_EQ(ControlText(gtin), QString());
        EXPECT_EQ(gtin->isEnabled(), c.gtinEnabled);
        EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::Name)), U("Куртка зимняя"));

        // The card completed and saved as a draft: the feed names no existing card.
        FillEditor(&form);
        SetControl(&form, "edArtikul", "A-1");
        SetControl(&form, "ACcbSize", "48");
        SetControl(&form, "mmSostav", "Хлопок 100%");
        SetControl(&form, nk::FieldOfRole(d, nk::FieldRole::Brand), U("Север"));
        QTest::mouseClick(form.sbSaveOneKard, Qt::LeftButton);
        ASSERT_EQ(Feeds().size(), feedsBefore + 1) << dialogs->Texts().join(QLatin1Char('\n')).toStdString();
        const QByteArray body = Feeds().last();
        const auto feed = nlohmann::json::parse(body.toStdString());
        ASSERT_TRUE(feed.is_array() && feed.size() == 1) << body.toStdString();
        EXPECT_FALSE(feed[0].contains("good_id")) << body.toStdString();
        form.hide();
        dialogs->Clear();
    }
}

// Every show chooses the card kind from the participant's techgtin: the technical card where
// the list has one, the first kind where it has none (a group without technical cards still
// starts on a unit), and the kind left as it is while no participant is typed.
TEST_F(CardEngineReads, EveryShowChoosesTheKindFromTheParticipantsSetting)
{
    struct Case {
        const char *what;
        QStringList kinds;
        QString techGtin; // null: no key
        QString inn;
        QString kindAfter;
    };
    const QStringList withTechnical = LpDescriptor().cardKinds;
    const Case cases[] = {
        {"refused GTINs: the technical card", withTechnical, "1", kInn, U("Техническая карточка")},
        {"granted: the unit", withTechnical, "0", kInn, U("Единица товара")},
        {"no key: the unit", withTechnical, QString(), kInn, U("Единица товара")},
        {"refused, no technical kind: the unit", ReadsUnitAndSet(), "1", kInn, U("Единица товара")},
        {"INN with blanks is trimmed", withTechnical, "1", QStringLiteral(" ") + kInn + QStringLiteral(" "),
         U("Техническая карточка")},
        {"no INN: the kind stays", ReadsUnitAndSet(), "1", QString(), U("Набор")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteTechGtin(c.techGtin);
        m->INN_CZ->setText(c.inn);
        const nk::CardDescriptor d = ReadsDescriptorWithKinds(c.kinds);
        CardForm form(d, m);
        for (int show = 0; show < 2; ++show) {
            SCOPED_TRACE(show == 0 ? "first show" : "second show");
            // The user leaves the form on a set; the next show decides again.
            auto *kind = qobject_cast<QComboBox *>(form.FieldByRole(nk::FieldRole::CardKind));
            ASSERT_NE(kind, nullptr);
            kind->setCurrentIndex(kind->findText(U("Набор")));
            form.show();
            EXPECT_EQ(ReadsKind(form), c.kindAfter);
            form.hide();
        }
    }
    // The setting changed between two shows is read again.
    WriteTechGtin(QStringLiteral("1"));
    m->INN_CZ->setText(kInn);
    const nk::CardDescriptor d = ReadsDescriptorWithKinds(withTechnical);
    CardForm form(d, m);
    form.show();
    EXPECT_EQ(ReadsKind(form), U("Техническая карточка"));
    form.hide();
    WriteTechGtin(QStringLiteral("0"));
    form.show();
    EXPECT_EQ(ReadsKind(form), U("Единица товара"));
}

// A card of three package levels whose box is named by 4424 and holds the group package by
// 13763, as the catalogue answers the public card of the GTIN.
QByteArray ReadsLevelsCard()
{
    return U(R"({"result":[{"good_id":5,"good_name":"Масло моторное","is_tech_gtin":0,"is_set":0,"is_kit":0,)"
             R"("identified_by":[{"type":"gtin","value":"4600000000107","level":"trade-unit","multiplier":1},)"
             R"({"type":"gtin","value":"14600000000104","level":"inner-pack","multiplier":6},)"
             R"({"type":"gtin","value":"24600000000101","level":"box","multiplier":4}],)"
             R"("good_attrs":[{"attr_id":4424,"attr_name":"Наименование упаковки","attr_value":"Короб 24",)"
             R"("gtin":"24600000000101"},{"attr_id":13763,"attr_name":"ГТИН в упаковке",)"
             R"("attr_value":"14600000000104","gtin":"24600000000101"}]}]})")
        .toUtf8();
}

class CardEngineSearch : public CardEngineReads
{
protected:
    static nk::CardDescriptor Descriptor()
    {
        nk::CardDescriptor d = ReadsDescriptorWithKinds(ReadsUnitAndSet());
        d.packageGrid = true;
        d.packageRowsBack = true;
        d.packageRowsEditable = true;
        nk::EditorField search;
        search.control = "SpeedButton4";
        search.kind = nk::FieldKind::Button;
        search.label = QStringLiteral("...");
        search.group = "pGtin";
        search.beside = true;
        d.fields << search;
        d.cardSearchButton = "SpeedButton4";
        return d;
    }
    static QPushButton *SearchButton(const CardForm &form)
    {
        return qobject_cast<QPushButton *>(form.FieldByName(QStringLiteral("SpeedButton4")));
    }
    static QList<QStringList> PackageRows(const CardForm &form)
    {
        QList<QStringList> rows;
        for (int row = 1; row < form.sgUpak->RowCount(); ++row)
            rows << form.sgUpak->Rows(row).mid(0, 5);
        return rows;
    }
};

// The search button reads the public card of the typed GTIN into the editor as it stands: a
// field the card doesn't name keeps its text, the levels fill the grid with the box's name and
// content, and a second read adds no level twice.
TEST_F(CardEngineSearch, TypedGtinReadsThePublicCardIntoTheEditorAsItStands)
{
    const nk::CardDescriptor d = Descriptor();
    CardForm form(d, m);
    form.show();
    QPushButton *search = SearchButton(form);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(form.pUpac->isHidden());

    // A GTIN that is neither 13 nor 14 long asks for one.
    TypeOver(form.FieldByRole(nk::FieldRole::Gtin), QStringLiteral("460000000010"));
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите ГТИН или EAN-13 для заполнения реквизитов")});
    EXPECT_TRUE(catalogue.Requests(Call::PublicCard).isEmpty());
    dialogs->Clear();

    SetControl(&form, "edArtikul", "A-77");
    TypeOver(form.FieldByRole(nk::FieldRole::Gtin), kReadsPublicGtin);
    const QList<QStringList> levels{
        {"4600000000107", "1", U("Потребительская"), U("Масло моторное"), ""},
        {"14600000000104", "6", U("Групповая"), "", ""},
        {"24600000000101", "4", U("Транспортная"), U("Короб 24"), "14600000000104"},
    };
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read == 0 ? "first read" : "the same card again");
        catalogue.ScriptOnce(Call::PublicCard, Ok(ReadsLevelsCard()));
        if (read == 1)
            form.FieldByRole(nk::FieldRole::Gtin)->setEnabled(true);
        TypeOver(form.FieldByRole(nk::FieldRole::Gtin), kReadsPublicGtin);
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        const QList<FakeService::Request> asked = catalogue.Requests(Call::PublicCard);
        ASSERT_EQ(asked.size(), read + 1);
        EXPECT_TRUE(asked.last().query.contains(QStringLiteral("gtin=") + kReadsPublicGtin))
            << asked.last().query.toStdString();
        EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::Name)), U("Масло моторное"));
        EXPECT_EQ(ControlText(form.FieldByName(QStringLiteral("edArtikul"))), QStringLiteral("A-77"))
            << "the card names no article";
        EXPECT_EQ(PackageRows(form), levels);
        EXPECT_FALSE(form.pUpac->isHidden());
    }

    // A card read from the list in place of the editor replaces the rows.
    form.ClearCardPanel();
    EXPECT_TRUE(form.pUpac->isHidden());
    catalogue.ScriptOnce(Call::OwnCard, Ok(ReadsLevelsCard()));
    ASSERT_TRUE(form.GetOneTovarGS1(kReadsPublicGtin, 1));
    EXPECT_EQ(PackageRows(form), levels);
}

// A card without levels read into the editor as it stands leaves the rows already there.
TEST_F(CardEngineSearch, ACardWithoutLevelsKeepsTheGridsRows)
{
    const nk::CardDescriptor d = Descriptor();
    CardForm form(d, m);
    form.show();
    catalogue.ScriptOnce(Call::PublicCard, Ok(ReadsLevelsCard()));
    TypeOver(form.FieldByRole(nk::FieldRole::Gtin), kReadsPublicGtin);
    QTest::mouseClick(SearchButton(form), Qt::LeftButton);
    ASSERT_EQ(PackageRows(form).size(), 3);

    catalogue.ScriptOnce(Call::PublicCard,
                         Ok(U(R"({"result":[{"good_id":6,"good_name":"Масло трансмиссионное"}]})").toUtf8()));
    form.FieldByRole(nk::FieldRole::Gtin)->setEnabled(true);
    TypeOver(form.FieldByRole(nk::FieldRole::Gtin), QStringLiteral("4600000000114"));
    QTest::mouseClick(SearchButton(form), Qt::LeftButton);
    EXPECT_EQ(ControlText(form.FieldByRole(nk::FieldRole::Name)), U("Масло трансмиссионное"));
    EXPECT_EQ(PackageRows(form).size(), 3);
    EXPECT_FALSE(form.pUpac->isHidden());
}

// Every built group's search button is a button of its editor.
TEST(CardEngineSearchLint, TheSearchButtonIsAnEditorButton)
{
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        const QString button = QString::fromLatin1(d->cardSearchButton);
        if (button.isEmpty())
            continue;
        bool found = false;
        for (const nk::EditorField &f : d->fields)
            found = found || (QString::fromLatin1(f.control) == button && f.kind == nk::FieldKind::Button);
        EXPECT_TRUE(found) << d->caption.toStdString();
    }
}

} // namespace
