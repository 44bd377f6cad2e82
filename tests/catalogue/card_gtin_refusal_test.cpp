// The GTIN buttons of every group's card form against the fake catalogue: a refusal turns the
// kind and marks the participant only where the group's form does so, and a reply that can't
// be read is told with its status and call and changes nothing, in the editor and in the
// table. The one-card buttons tell a reply that can't be read the same way.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "services/catalogue_request.h"
#include "support/bio_passing_card.h"
#include "support/test_text.h"

#include <QUrlQuery>

using namespace CatalogueFake;

namespace {

const QString kRefusalReason = QStringLiteral("Генерация ГТИН недоступна для участника");
const QString kTechnicalCard = QStringLiteral("Техническая карточка");
const QString kEightBlanks(8, QLatin1Char(' '));
const QString kPlainHint = QStringLiteral("\r\nВы можете создавать технические карточки для перемаркировки");
const QString kButHint = QStringLiteral("\r\nНо Вы можете создавать технические карточки для перемаркировки");

class CardGtinRefusal : public CardFeedTest
{
protected:
    // The form of the caption opened from the catalogue menu, `act` run while it is shown.
    void WithGroupForm(const QString &caption, const std::function<void(CardForm *)> &act)
    {
        ChooseGroup(caption);
        bool shown = false;
        WithForm([&](CardForm *f) {
            shown = true;
            act(f);
        });
        EXPECT_TRUE(shown) << caption.toStdString();
    }
    static QComboBox *RefusalKindBox(CardForm *f)
    {
        return qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("cbTovarGtin")));
    }
    static QComboBox *RefusalGtinBox(CardForm *f)
    {
        return qobject_cast<QComboBox *>(f->FieldByName(QStringLiteral("acGtinBox")));
    }
    static QStringList RefusalEntries(QComboBox *box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    static void PressGenerate(CardForm *f)
    {
        QWidget *button = f->FieldByName(QStringLiteral("sbGenerateGTIN"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The participant's mark as Korvana.ini holds it.
    static QString StoredTechGtin()
    {
        TIniFile ini(SettingsFileName());
        return ini.ReadString(kInn, QStringLiteral("techgtin"), QStringLiteral("<none>"));
    }
};

// What each group's form does with "drafts" empty and "error" given.
struct GroupRefusal {
    QString caption;
    QString before; // the message: before + the catalogue's reason + after
    QString after;
    bool turnsToTechnical; // else the kind it stood on stays
    bool marksParticipant; // techgtin written 1
};

QList<GroupRefusal> GroupRefusals()
{
    return {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", kEightBlanks, kButHint, true, true},
        {"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "", kPlainHint, true, true},
        {"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "", kPlainHint, true, true},
        {"ОБУВНЫЕ ТОВАРЫ", kEightBlanks, kButHint, true, true},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА", "", "\r\nПока Вы можете создавать только технические карточки.", true, true},
        {"ШИНЫ И ПОКРЫШКИ", kEightBlanks, kButHint, true, true},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "", kPlainHint, true, true},
        {"ВЕЛОСИПЕДЫ И РАМЫ", "", kPlainHint, true, true},
        {"МЕДИЦИНСКИЕ ИЗДЕЛИЯ", "", kPlainHint, true, true},
        {"АНТИСЕПТИКИ", "", kPlainHint, true, true},
        {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "", kPlainHint, true, true},
        // No technical card in these lists: the kind stays, the mark is written all the same.
        {"МОТОРНЫЕ МАСЛА", "", kPlainHint, false, true},
        {"НАТУРАЛЬНЫЙ МЕХ", "", kPlainHint, false, true},
        // The reason alone; the technical card of the toys list is not chosen for the user.
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "", "", false, false},
        {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "", "", false, false},
        {"НОУТБУКИ И СМАРТФОНЫ", "", "", false, false},
    };
}

// Every group: three replies that don't read, to "Сгенерировать" and to "Заполнить доступными",
// each told with its status and call and leaving the kind, the GTIN, its list and the mark as
// they were; then the refusal as the group's form tells it.
TEST_F(CardGtinRefusal, EveryGroupTellsAnUnreadableReplyAndARefusalAsItsFormDoes)
{
    StartOnFake();
    const struct {
        const char *button;
        Call call;
        QString unreadable;
    } buttons[] = {
        {"sbGenerateGTIN", Call::NewGtins, nk::NkUnreadableReplyText(200, NkCall::NewGtins)},
        {"sbMyGtin", Call::AvailableGtins, nk::NkUnreadableReplyText(200, NkCall::AvailableGtins)},
    };
    for (const auto &b : buttons)
        ASSERT_TRUE(b.unreadable.endsWith("POST /v3/generate-gtins")) << b.unreadable.toStdString();
    const struct {
        const char *name;
        FakeService::Reply reply;
    } bodies[] = {
        {"a page of the server's", NotJson()},
        {"a cut-off body", CutOff(DraftsReply({"4600000000107"}))},
        {"an empty body", EmptyBody()},
    };
    const QList<GroupRefusal> groups = GroupRefusals();
    EXPECT_EQ(groups.size(), nk::BuiltCardGroups().size()) << "every group's form is in the table";
    int listing = 0; // the forms with "Заполнить доступными"
    for (const GroupRefusal &g : groups) {
        SCOPED_TRACE(g.caption.toStdString());
        WithGroupForm(g.caption, [&](CardForm *f) {
            QComboBox *kind = RefusalKindBox(f);
            QComboBox *gtin = RefusalGtinBox(f);
            ASSERT_NE(kind, nullptr);
            ASSERT_NE(gtin, nullptr);
            const QString opened = kind->currentText();
            ASSERT_NE(opened, kTechnicalCard);
            // The list an earlier "Заполнить доступными" left, which a reply that doesn't read keeps.
            if (QWidget *available = f->FieldByName(QStringLiteral("sbMyGtin"))) {
                catalogue.ScriptOnce(Call::AvailableGtins, DraftsReply({"4600000000305", "4600000000404"}));
                QTest::mouseClick(available, Qt::LeftButton);
                ASSERT_EQ(RefusalEntries(gtin), QStringList({"4600000000305", "4600000000404"}));
            }
            for (const auto &button : buttons) {
                SCOPED_TRACE(button.button);
                QWidget *pressed = f->FieldByName(QString::fromLatin1(button.button));
                if (!pressed && button.call == Call::AvailableGtins)
                    continue;
                ASSERT_NE(pressed, nullptr);
                ASSERT_TRUE(pressed->isVisible());
                listing += button.call == Call::AvailableGtins;
                for (const auto &b : bodies) {
                    SCOPED_TRACE(b.name);
                    dialogs->Clear();
                    if (gtin->isEditable())
                        gtin->setEditText(QStringLiteral("4600000000206"));
                    const QString typed = gtin->currentText();
                    const QStringList offered = RefusalEntries(gtin);
                    catalogue.ScriptOnce(button.call, b.reply);
                    QTest::mouseClick(pressed, Qt::LeftButton);
                    EXPECT_EQ(dialogs->Texts(), QStringList{button.unreadable});
                    EXPECT_EQ(kind->currentText(), opened);
                    EXPECT_EQ(gtin->currentText(), typed);
                    EXPECT_EQ(RefusalEntries(gtin), offered);
                    EXPECT_TRUE(gtin->isVisible());
                    EXPECT_EQ(StoredTechGtin(), "<none>");
                }
            }

            dialogs->Clear();
            catalogue.ScriptOnce(Call::NewGtins, DraftsRefused(kRefusalReason));
            PressGenerate(f);
            EXPECT_EQ(dialogs->Texts(), QStringList{g.before + kRefusalReason + g.after});
            EXPECT_EQ(kind->currentText(), g.turnsToTechnical ? kTechnicalCard : opened);
            EXPECT_EQ(gtin->isVisible(), !g.turnsToTechnical);
        });
        EXPECT_EQ(StoredTechGtin(), g.marksParticipant ? "1" : "<none>");
        // The next participant's mark starts unwritten.
        TIniFile(SettingsFileName()).DeleteKey(kInn, QStringLiteral("techgtin"));
    }
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).size(), 4 * groups.size());
    EXPECT_GT(listing, 0);
    EXPECT_EQ(catalogue.Requests(Call::AvailableGtins).size(), 4 * listing);
}

// The table's missing GTINs, the engine's batches and perfumery's one call: a reply that
// doesn't read stops the send with its status and call, not with the refusal's words; no
// GTIN is written, no feed goes and the participant is not marked.
TEST_F(CardGtinRefusal, AnUnreadableBatchStopsTheTableWithItsCall)
{
    StartOnFake();
    const QString unreadable = nk::NkUnreadableReplyText(200, NkCall::NewGtins);
    const struct {
        QString caption;
        QHash<QString, QString> unit; // a unit card that passes the table's check but for its GTIN
    } forms[] = {
        {kClothing,
         {{"Гр.ТНВЭД", "6203"},
          {"Наименование товара", "Брюки мужские"},
          {"Вид изделия", "БРЮКИ"},
          {"Цвет", "СИНИЙ"},
          {"Целевой пол", "МУЖСКОЙ"},
          {"ТН ВЭД 10", "6211423100"},
          {"Признак", "Единица товара"},
          {"Категория", "Брюки, бриджи, шорты"}}},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА",
         {{"Группа ТНВЭД", "3303"},
          {"Наименование", "Духи"},
          {"Брэнд", "Aqua"},
          {"ЕИ", "мл"},
          {"Объем", "50"},
          {"Парфюмерия", "ДУХИ"},
          {"ТН ВЭД 10", "3303001000"},
          {"Признак", "Единица товара"}}},
    };
    const QList<FakeService::Reply> replies{NotJson(), CutOff(DraftsReply({"4600000000107"})), EmptyBody()};
    for (const auto &form : forms) {
        SCOPED_TRACE(form.caption.toStdString());
        WithGroupForm(form.caption, [&](CardForm *f) {
            const int gtinColumn = nk::CardGtinColumns(f->Descriptor()).gtin;
            ASSERT_GE(gtinColumn, 0);
            for (const FakeService::Reply &reply : replies) {
                dialogs->Clear();
                LoadPreparedCards(f, {SparseRow(f, form.unit)});
                ASSERT_EQ(f->sgNK->Cells(gtinColumn, 1), "");
                catalogue.ScriptOnce(Call::NewGtins, reply);
                QTest::mouseClick(f->sbModerat, Qt::LeftButton);
                EXPECT_EQ(dialogs->Texts("ask").size(), 1) << "only whether to generate";
                EXPECT_EQ(dialogs->Texts("message"), QStringList{unreadable});
                EXPECT_EQ(f->sgNK->Cells(gtinColumn, 1), "");
            }
        });
    }
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).size(), replies.size() * std::size(forms));
    EXPECT_TRUE(catalogue.Requests(Call::Feed).isEmpty());
    EXPECT_EQ(StoredTechGtin(), "<none>");
}

// "Заполнить доступными" over the table: a reply that doesn't read gives the rows without a
// GTIN nothing, not even what the list already offers.
TEST_F(CardGtinRefusal, AnUnreadableListOfAvailableGtinsFillsNoRow)
{
    StartOnFake();
    const QString unreadable = nk::NkUnreadableReplyText(200, NkCall::AvailableGtins);
    WithForm([&](CardForm *f) {
        const QStringList unit =
            SparseRow(f, {{"Гр.ТНВЭД", "6101"}, {"Признак", "Единица товара"}, {"ГТИН", QString()}});
        QWidget *available = f->FieldByName(QStringLiteral("sbMyGtin"));
        ASSERT_NE(available, nullptr);
        QComboBox *gtin = RefusalGtinBox(f);
        const int gtinColumn = nk::CardGtinColumns(f->Descriptor()).gtin;
        // One row took the first of three; two stay offered.
        LoadPreparedCards(f, {unit});
        catalogue.ScriptOnce(Call::AvailableGtins, DraftsReply({"4600000000107", "4600000000206", "4600000000305"}));
        QTest::mouseClick(available, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->Cells(gtinColumn, 1), "4600000000107");
        const QStringList offered = RefusalEntries(gtin);
        ASSERT_EQ(offered, QStringList({"4600000000206", "4600000000305"}));
        for (const FakeService::Reply &reply : {NotJson(), CutOff(DraftsReply({"4600000000404"})), EmptyBody()}) {
            dialogs->Clear();
            LoadPreparedCards(f, {unit, unit});
            gtin->setEditText(QStringLiteral("4600000000503"));
            catalogue.ScriptOnce(Call::AvailableGtins, reply);
            QTest::mouseClick(available, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{unreadable});
            EXPECT_EQ(f->sgNK->Cells(gtinColumn, 1), "");
            EXPECT_EQ(f->sgNK->Cells(gtinColumn, 2), "");
            EXPECT_EQ(RefusalEntries(gtin), offered);
            EXPECT_EQ(gtin->currentText(), "4600000000503");
        }
    });
    EXPECT_EQ(catalogue.Requests(Call::AvailableGtins).size(), 4);
}

// The one-card buttons: a page of the server's or a cut-off body is told with its status and
// call, not as an empty answer; nothing is kept and no status is asked for.
TEST_F(CardGtinRefusal, OneCardButtonsTellAReplyThatDoesNotRead)
{
    StartOnFake();
    const QString unreadable = nk::NkUnreadableReplyText(200, NkCall::SendFeed);
    ASSERT_TRUE(unreadable.endsWith("POST /v3/feed")) << unreadable.toStdString();
    WithForm([&](CardForm *f) {
        FillEditor(f);
        SetControl(f, "edArtikul", "A-1");
        SetControl(f, "ACcbSize", "48");
        SetControl(f, "mmSostav", "Хлопок 100%");
        const struct {
            const char *name;
            QPushButton *button;
            FakeService::Reply reply;
            QString message;
        } cases[] = {
            {"draft, a page", f->sbSaveOneKard, NotJson(), unreadable},
            {"draft, cut off", f->sbSaveOneKard, CutOff(FeedAccepted("feed-9")), unreadable},
            {"moderation, a page", f->sbModerationOne, NotJson(), unreadable},
            {"moderation, cut off", f->sbModerationOne, CutOff(FeedAccepted("feed-9")), unreadable},
            // An empty body is an empty answer still.
            {"draft, empty", f->sbSaveOneKard, EmptyBody(),
             "Пришел пустой ответ при создании карточки. Попробуйте позже"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs->Clear();
            SetControl(f, "acGtinBox", "4600000000107");
            catalogue.ScriptOnce(Call::Feed, c.reply);
            ASSERT_TRUE(c.button->isVisible());
            QTest::mouseClick(c.button, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
            EXPECT_EQ(f->edFeed->text(), "");
        }
    });
    EXPECT_EQ(catalogue.Requests(Call::Feed).size(), 5);
    EXPECT_TRUE(catalogue.Requests(Call::FeedStatus).isEmpty());
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "<none>");
}

// A card with its catalogue id goes to moderation by the id: the same for its reply.
TEST_F(CardGtinRefusal, OneCardByItsIdTellsAReplyThatDoesNotRead)
{
    StartOnFake();
    const QString unreadable = nk::NkUnreadableReplyText(200, NkCall::ModerateDraft);
    ASSERT_TRUE(unreadable.endsWith("GET /v3/feed-moderation")) << unreadable.toStdString();
    WithGroupForm(kBioCaption, [&](CardForm *f) {
        const struct {
            const char *name;
            FakeService::Reply reply;
            QString message;
        } cases[] = {
            {"a page", NotJson(), unreadable},
            {"cut off", CutOff(ModerationReply("777")), unreadable},
            {"empty", EmptyBody(), "Пришел пустой ответ при создании карточки. Попробуйте позже"},
            {"{}", Ok("{}"), "Пришел пустой ответ при создании карточки. Попробуйте позже"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs->Clear();
            BioSetPassingCard(f);
            SetControl(f, "edGoodId", "777");
            catalogue.ScriptOnce(Call::Moderation, c.reply);
            QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
            EXPECT_EQ(dialogs->Texts(), QStringList{c.message});
            EXPECT_EQ(f->edFeed->text(), "");
        }
    });
    const auto asked = catalogue.Requests(Call::Moderation);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(QUrlQuery(asked[0].query).queryItemValue("good_id"), "777");
    EXPECT_TRUE(catalogue.Requests(Call::Feed).isEmpty());
    EXPECT_TRUE(catalogue.Requests(Call::FeedStatus).isEmpty());
}

} // namespace
