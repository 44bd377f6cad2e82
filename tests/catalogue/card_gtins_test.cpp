// GTINs of the card form against the fake catalogue: one generated into the editor, the
// available ones into the editor and the table, and the table's missing ones generated
// before it is sent. The send button is wired elsewhere; the table's GTINs are asked for
// by calling FillMissingGtins on the opened form, as the send does as its last step.
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "labels/core/ean13.h"
#include "platform/clock.h"
#include "support/test_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QUrlQuery>

using namespace CatalogueFake;

namespace {

// Drives the card form's GTIN buttons and its FillMissingGtins against a catalogue that answers
// with scripted replies. A test starts the fake, scripts the replies, and acts on the form inside
// the WithForm callback, reading the editor, the table and the recorded dialogs there. What
// outlives the form, such as the log of requests and the techgtin mark in the settings file, is
// checked mostly after the callback. The request log builds up over a whole test, so its expected
// counts and quantities cover every press before them.
class CardGtinsTest : public CardFeedTest
{
protected:
    // Null comes back both for an unknown name and for a widget of another type than T, and the
    // failure names the field. It is EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    template <typename T = QWidget>
    static T *Field(CardForm *f, const char *name)
    {
        auto *w = qobject_cast<T *>(f->FieldByName(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QComboBox *GtinBox(CardForm *f) { return Field<QComboBox>(f, "acGtinBox"); }
    static QStringList Entries(QComboBox *box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    static void Click(CardForm *f, const char *button) { QTest::mouseClick(Field(f, button), Qt::LeftButton); }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand to let the form react as it would to a real choice.
    static void ChooseKind(CardForm *f, const QString &kind)
    {
        QComboBox *box = Field<QComboBox>(f, "cbTovarGtin");
        box->setCurrentIndex(box->findText(kind));
        emit box->activated(box->currentIndex());
    }

    // Without the gtin argument the cell is blank, which makes a unit or a kit a row that lacks
    // its GTIN. A technical card needs none, so its blank cell doesn't count.
    static QStringList Row(CardForm *f, const char *kind, const QString &gtin = QString())
    {
        return SparseRow(f, {{"Гр.ТНВЭД", "6101"}, {"Признак", U(kind)}, {"ГТИН", gtin}});
    }
    static QList<QStringList> Units(CardForm *f, int count)
    {
        QList<QStringList> rows;
        for (int i = 0; i < count; ++i)
            rows << Row(f, "Единица товара");
        return rows;
    }
    // The table's GTIN column, data rows.
    static QStringList Gtins(CardForm *f)
    {
        QStringList gtins;
        // Row 0 holds the titles. 14 is the GTIN column of LpDescriptor, so this helper fits the
        // card table of that group only; in the sets table the GTIN is in column 0.
        for (int row = 1; row < f->sgNK->RowCount(); ++row)
            gtins << f->sgNK->Cells(14, row);
        return gtins;
    }

    // The quantity of each request for new GTINs, in the order of sending: 250 missing rows give
    // 100, 100, 50. A request without the parameter would show as 0.
    QList<int> AskedQuantities() const
    {
        QList<int> asked;
        for (const FakeService::Request &r : catalogue.Requests(Call::NewGtins))
            asked << QUrlQuery(r.query).queryItemValue(QStringLiteral("quantity")).toInt();
        return asked;
    }
    // The default tells a mark that was not written from the two written values: 0 after a
    // generation that succeeded, 1 after a refusal.
    static QString TechGtin()
    {
        TIniFile ini(SettingsFileName());
        return ini.ReadString(kInn, QStringLiteral("techgtin"), QStringLiteral("<none>"));
    }
    // Builds valid 13-digit codes: seven fixed digits, the number padded to five, then the check
    // digit. For 1 the body is 460100000001, its weighted sum is 4 + 18 + 3 + 3 = 28, the check
    // digit is 2 and the GTIN is 4601000000012. The numbers must stay under 100000, or the body
    // grows past twelve digits.
    static QStringList Numbered(int from, int count)
    {
        QStringList gtins;
        for (int i = 0; i < count; ++i) {
            const QString body = QStringLiteral("4601000%1").arg(from + i, 5, 10, QLatin1Char('0'));
            gtins << body + labels::Ean13CheckDigit(body);
        }
        return gtins;
    }
};

TEST_F(CardGtinsTest, NewGtinIntoTheEditor)
{
    StartOnFake();
    catalogue.Script(Call::NewGtins, DraftsReply({"4600000000107"}));
    WithForm([&](CardForm *f) {
        // The id is filled in first so that the check for an empty field below proves the button
        // cleared it: a new GTIN must not keep the catalogue id of another card.
        Field<QLineEdit>(f, "edGoodId")->setText("777");
        f->ProducerApiKey = QStringLiteral("key-7");
        Click(f, "sbGenerateGTIN");
        EXPECT_EQ(GtinBox(f)->currentText(), "4600000000107");
        EXPECT_EQ(Entries(GtinBox(f)), QStringList{"4600000000107"});
        EXPECT_EQ(Field<QLineEdit>(f, "edGoodId")->text(), "");
        EXPECT_TRUE(dialogs->Texts().isEmpty());
    });
    EXPECT_EQ(TechGtin(), "0");
    // ASSERT, since the next line takes the first request by index. One press asks for exactly one
    // GTIN.
    ASSERT_EQ(AskedQuantities(), QList<int>{1});
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins)[0].query.contains("apikey=key-7"));
}

// The catalogue refuses: the form turns to the technical card, now and at its next show.
TEST_F(CardGtinsTest, RefusedGenerationTurnsToTheTechnicalCard)
{
    StartOnFake();
    catalogue.Script(Call::NewGtins, DraftsRefused(U("Генерация ГТИН недоступна")));
    WithForm([&](CardForm *f) {
        Click(f, "sbGenerateGTIN");
        // This form puts eight blanks before the catalogue's reason and its own hint after it; the
        // comparison is exact, blanks and line break included.
        EXPECT_EQ(dialogs->Texts("message"),
                  QStringList{U("        Генерация ГТИН недоступна\r\nНо Вы можете создавать технические карточки для "
                                "перемаркировки")});
        EXPECT_EQ(Field<QComboBox>(f, "cbTovarGtin")->currentText(), U("Техническая карточка"));
        EXPECT_EQ(Field<QGroupBox>(f, "gbTovar")->title(), U("Техническая карточка"));
        EXPECT_FALSE(GtinBox(f)->isVisible());
        EXPECT_FALSE(Field(f, "sbGenerateGTIN")->isVisible());
    });
    EXPECT_EQ(TechGtin(), "1");

    // A second form, opened while techgtin is 1: it must start on the technical card with no
    // button pressed.
    WithForm([&](CardForm *f) {
        EXPECT_EQ(Field<QComboBox>(f, "cbTovarGtin")->currentText(), U("Техническая карточка"));
        EXPECT_FALSE(GtinBox(f)->isVisible());
        // A later generation that succeeds clears the mark.
        catalogue.Script(Call::NewGtins, DraftsReply({"4600000000107"}));
        ChooseKind(f, U("Единица товара"));
        Click(f, "sbGenerateGTIN");
    });
    EXPECT_EQ(TechGtin(), "0");
    WithForm([&](CardForm *f) { EXPECT_EQ(Field<QComboBox>(f, "cbTovarGtin")->currentText(), U("Единица товара")); });
}

TEST_F(CardGtinsTest, FailedGenerationOnlyTells)
{
    StartOnFake();
    // An HTTP error is not the catalogue's refusal: the kind and the typed GTIN stay, and techgtin
    // is left unwritten rather than set to 0 or 1.
    catalogue.Script(Call::NewGtins, Refusal(403, {"нет"}));
    WithForm([&](CardForm *f) {
        GtinBox(f)->setEditText("4600000000107");
        Click(f, "sbGenerateGTIN");
        EXPECT_EQ(dialogs->Texts("message"), QStringList{U("Ошибка (403) при генерации GTIN. Описание: ")
                                                         + nk::NkHttpStatusText(403, f->Descriptor().status0Text)});
        EXPECT_EQ(GtinBox(f)->currentText(), "4600000000107");
        EXPECT_EQ(Field<QComboBox>(f, "cbTovarGtin")->currentText(), U("Единица товара"));
    });
    EXPECT_EQ(TechGtin(), "<none>");
}

// Four available GTINs, one already in the table: the three rows without one get the
// other three, in order, and the list is used up.
TEST_F(CardGtinsTest, AvailableGtinsFillTheEditorAndTheTable)
{
    StartOnFake();
    catalogue.Script(Call::AvailableGtins,
                     DraftsReply({"4600000000107", "4600000000206", "4600000000305", "4600000000404"}));
    WithForm([&](CardForm *f) {
        // The second, fourth and fifth rows are the ones to fill: a kit whose GTIN is a single
        // blank counts as lacking one, while the technical card between them is passed over and
        // keeps its empty cell.
        LoadPreparedCards(f, {Row(f, "Единица товара", "4600000000206"), Row(f, "Единица товара"),
                              Row(f, "Техническая карточка"), Row(f, "Комплект", " "), Row(f, "Единица товара")});
        ChooseKind(f, U("Комплект"));
        Field<QLineEdit>(f, "edGoodId")->setText("777");
        Click(f, "sbMyGtin");
        EXPECT_EQ(Gtins(f), QStringList({"4600000000206", "4600000000107", "", "4600000000305", "4600000000404"}));
        EXPECT_EQ(f->sgNK->ColWidths(14), 90);
        EXPECT_TRUE(Entries(GtinBox(f)).isEmpty());
        EXPECT_EQ(GtinBox(f)->currentText(), "") << "its GTIN went to the table";
        EXPECT_EQ(Field<QGroupBox>(f, "gbTovar")->title(), U("Карточка товара"));
        EXPECT_EQ(Field<QLineEdit>(f, "edGoodId")->text(), "");
        EXPECT_TRUE(dialogs->Texts().isEmpty());
    });
    EXPECT_EQ(catalogue.Requests(Call::AvailableGtins).size(), 1);
}

// More available than rows: the rest stays offered in the editor.
TEST_F(CardGtinsTest, AvailableGtinsLeftOverStayInTheList)
{
    StartOnFake();
    catalogue.Script(Call::AvailableGtins, DraftsReply({"4600000000107", "4600000000206", "4600000000305"}));
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Row(f, "Единица товара")});
        Click(f, "sbMyGtin");
        EXPECT_EQ(Gtins(f), QStringList{"4600000000107"});
        EXPECT_EQ(Entries(GtinBox(f)), QStringList({"4600000000206", "4600000000305"}));
        // With the first GTIN gone to the row, the editor moves on to the first one still offered,
        // so it doesn't show a GTIN that the table already uses.
        EXPECT_EQ(GtinBox(f)->currentText(), "4600000000206");

        // Nothing new from the catalogue: the list still serves the next row, and a GTIN
        // typed into the editor stays.
        catalogue.Script(Call::AvailableGtins, DraftsReply({}));
        // Loading again gives a fresh row without a GTIN. The list still holds 4600000000206 and
        // 4600000000305, so the row takes the former and the latter stays offered.
        LoadPreparedCards(f, {Row(f, "Единица товара")});
        GtinBox(f)->setEditText("4600000000503");
        Click(f, "sbMyGtin");
        EXPECT_EQ(Gtins(f), QStringList{"4600000000206"});
        EXPECT_EQ(Entries(GtinBox(f)), QStringList{"4600000000305"});
        EXPECT_EQ(GtinBox(f)->currentText(), "4600000000503");
    });
}

TEST_F(CardGtinsTest, AvailableGtinsFillTheSetsWithAName)
{
    StartOnFake();
    catalogue.Script(Call::AvailableGtins, DraftsReply({"4600000000503", "4600000000602"}));
    WithForm([&](CardForm *f) {
        QList<QStringList> rows = SetRows();
        rows[1][0].clear(); // the named set lacks its GTIN; the component row below it needs none
        LoadSets(f, rows);
        Click(f, "sbMyGtin");
        EXPECT_EQ(f->sgNK->Cells(0, 1), "4600000000503");
        // The second GTIN stays in the list although this cell is blank: in the sets table only a
        // row with a name takes one.
        EXPECT_EQ(f->sgNK->Cells(0, 2), "");
        EXPECT_EQ(Entries(GtinBox(f)), QStringList{"4600000000602"});
    });
}

// On the technical card the button only empties and disables the GTIN field.
TEST_F(CardGtinsTest, AvailableGtinsOnTheTechnicalCardAskNothing)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        ChooseKind(f, U("Техническая карточка"));
        // Both fields are filled beforehand, so that finding them empty after the press shows the
        // button's work and not their initial state.
        GtinBox(f)->setEditText("4600000000107");
        Field<QLineEdit>(f, "edGoodId")->setText("777");
        // The button is hidden with the technical card; pressed all the same.
        Field<QPushButton>(f, "sbMyGtin")->click();
        EXPECT_EQ(GtinBox(f)->currentText(), "");
        EXPECT_FALSE(GtinBox(f)->isEnabled());
        EXPECT_EQ(Field<QLineEdit>(f, "edGoodId")->text(), "");
        // The next kind enables it again.
        ChooseKind(f, U("Единица товара"));
        EXPECT_TRUE(GtinBox(f)->isEnabled());
    });
    EXPECT_TRUE(catalogue.Requests(Call::AvailableGtins).isEmpty());
}

TEST_F(CardGtinsTest, AvailableGtinsRefused)
{
    StartOnFake();
    // The message is expected to carry the status and its standard text, built by the same
    // function the catalogue code offers, so the test doesn't pin that wording.
    catalogue.Script(Call::AvailableGtins, Refusal(500, {"сбой"}));
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Row(f, "Единица товара")});
        Click(f, "sbMyGtin");
        EXPECT_EQ(dialogs->Texts("message"), QStringList{U("Ошибка (500) при получении GTIN. Описание: ")
                                                         + nk::NkHttpStatusText(500, f->Descriptor().status0Text)});
        EXPECT_EQ(Gtins(f), QStringList{""});
    });
}

TEST_F(CardGtinsTest, UnreachableCatalogue)
{
    StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(NoConnectionHost(), TestCaPemPath()));
    CurrentToken = QStringLiteral("tok-feed-1");
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Row(f, "Единица товара")});
        Click(f, "sbMyGtin");
        Click(f, "sbGenerateGTIN");
        EXPECT_FALSE(f->FillMissingGtins());
        // One message for each of the three calls, in the order they were made, and each is worded
        // in its own way. Status 0 stands for no HTTP answer at all.
        EXPECT_EQ(dialogs->Texts("message"),
                  QStringList({U("Сервер Национального каталога не доступен. Попробуйте позже"),
                               U("Ошибка (0) при генерации GTIN. Описание: ")
                                   + nk::NkHttpStatusText(0, f->Descriptor().status0Text),
                               U("Сервер Национального каталога не отвечает или отсутствует интернет")}));
        EXPECT_EQ(Gtins(f), QStringList{""});
    });
}

// 250 rows without a GTIN: asked for in 100, 100 and 50, five seconds apart.
TEST_F(CardGtinsTest, MissingGtinsAreAskedForInBatches)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        QList<QStringList> rows = Units(f, 250);
        // Neither inserted row lacks a GTIN: one is a technical card, the other a kit that has its
        // own. The table has 252 rows, but the question and the batches must count 250.
        rows.insert(1, Row(f, "Техническая карточка"));
        rows.insert(2, Row(f, "Комплект", "4600000000503"));
        LoadPreparedCards(f, rows);
        const QDateTime before = Now();
        EXPECT_TRUE(f->FillMissingGtins());
        // Three batches have two pauses between them, with none before the first or after the
        // last. The exact match relies on Now() moving by the waits alone.
        EXPECT_EQ(before.msecsTo(Now()), 2 * 5000);
        EXPECT_EQ(dialogs->Texts("ask"),
                  QStringList{U("Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для "
                                "отсутствующих 250?")});
        QStringList expected = catalogue.Drafts();
        ASSERT_EQ(expected.size(), 250);
        // The same positions and order as in the insertions above, so the GTINs handed out line up
        // with the rows around the two that must stay untouched.
        expected.insert(1, "");
        expected.insert(2, "4600000000503");
        EXPECT_EQ(Gtins(f), expected);
        EXPECT_EQ(f->sgNK->ColWidths(14), 90);
        EXPECT_TRUE(dialogs->Texts("message").isEmpty());
    });
    EXPECT_EQ(AskedQuantities(), QList<int>({100, 100, 50}));
}

TEST_F(CardGtinsTest, NothingMissingOrNotAgreed)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Row(f, "Единица товара", "4600000000107"), Row(f, "Техническая карточка")});
        // A width other than 90 is set first, to show that the column is widened even when nothing
        // is missing and no question is asked.
        f->sgNK->SetColWidths(14, 40);
        EXPECT_TRUE(f->FillMissingGtins());
        EXPECT_TRUE(dialogs->Texts().isEmpty());
        EXPECT_EQ(f->sgNK->ColWidths(14), 90);

        LoadPreparedCards(f, {Row(f, "Единица товара")});
        // The answer is queued before the call that asks. Declining stops the send just as a
        // failure does: false is returned, and nothing is requested or written.
        dialogs->QueueAnswer(mrCancel);
        EXPECT_FALSE(f->FillMissingGtins());
        EXPECT_EQ(dialogs->Texts("ask").size(), 1);
        EXPECT_EQ(Gtins(f), QStringList{""});
    });
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
}

// The second batch is refused: the first hundred stay written, the send stops.
TEST_F(CardGtinsTest, ABatchFailingKeepsTheEarlierOnes)
{
    StartOnFake();
    // Taken from LpDescriptor because the cases are built before a form is open to ask for its
    // descriptor.
    const QString s500 = nk::NkHttpStatusText(500, LpDescriptor().status0Text);
    // The table words a refusal differently from the editor's button on this same form: no blanks
    // in front, and the hint starts without "Но".
    const struct {
        const char *name;
        FakeService::Reply second;
        QString message;
    } cases[] = {
        {"refused", DraftsRefused(U("Лимит исчерпан")),
         U("Лимит исчерпан\r\nВы можете создавать технические карточки для перемаркировки")},
        {"error", Refusal(500, {"сбой"}), U("Ошибка (500) при генерации GTIN. Описание: ") + s500},
    };
    WithForm([&](CardForm *f) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs->Clear();
            // The first reply fills the whole batch of 100, so the second reply meets the request
            // for the remaining 50.
            catalogue.ScriptOnce(Call::NewGtins, DraftsReply(Numbered(1, 100)));
            catalogue.ScriptOnce(Call::NewGtins, c.second);
            LoadPreparedCards(f, Units(f, 150));
            const QDateTime before = Now();
            EXPECT_FALSE(f->FillMissingGtins());
            // One pause, between the two batches; the failure of the second adds no further wait.
            EXPECT_EQ(before.msecsTo(Now()), 5000);
            EXPECT_EQ(dialogs->Texts("message"), QStringList{c.message});
            const QStringList gtins = Gtins(f);
            EXPECT_EQ(gtins.mid(0, 100), Numbered(1, 100));
            // Fifty null strings, which compare equal to the empty cells of the rows the failed
            // batch was meant for.
            EXPECT_EQ(gtins.mid(100), QStringList(50));
        }
    });
    // Both cases share one log, 100 and 50 from each; a failed batch is not asked for again.
    EXPECT_EQ(AskedQuantities(), QList<int>({100, 50, 100, 50}));
}

// The catalogue hands out fewer than asked: the rows still without a GTIN stop the send.
TEST_F(CardGtinsTest, FewerDraftsThanAskedStopTheSend)
{
    StartOnFake();
    catalogue.ScriptOnce(Call::NewGtins, DraftsReply({"4600000000107"}));
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f, {Row(f, "Единица товара"), Row(f, "Комплект"), Row(f, "Единица товара")});
        EXPECT_FALSE(f->FillMissingGtins());
        const QStringList asked = dialogs->Texts("ask");
        // The first question offers to generate, the second tells of the rows left over: 3 missing
        // less 1 received is 2. ASSERT guards the index below.
        ASSERT_EQ(asked.size(), 2);
        EXPECT_TRUE(asked[1].contains(U("Строк без ГТИН осталось: 2"))) << asked[1].toStdString();
        EXPECT_EQ(Gtins(f), QStringList({"4600000000107", "", ""}));
    });
    // A single request for three: the shortfall is not made up by asking again.
    EXPECT_EQ(AskedQuantities(), QList<int>{3});
}

} // namespace
