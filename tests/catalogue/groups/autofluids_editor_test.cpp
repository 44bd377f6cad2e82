// The automotive-fluids editor by typing: the name as the attributes change, cards added to the
// table and clicked back into the editor (the grade with its subscripts, the antifreeze class,
// the excise code), the volume's decimal comma, the GTIN by its length and an older workbook's
// grades.
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/groups/autofluids_form_fixture.h"
#include "catalogue/modal_after_request.h"

#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <nlohmann/json.hpp>

namespace autofluids_editor {

namespace {

class AutofluidsEditorTest : public CardWorkbookFixture<AutofluidsFormFixture>
{
protected:
    // A whole unit card of the code's group typed into the editor.
    void TypeCard(const char *code, const char *gtin)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseCode(QString::fromLatin1(code)));
        TypeInto("acGtinBox", QString::fromLatin1(gtin));
        TypeInto("ACcbBrand", U("Ромашка"));
        TypeInto("edVolume", QStringLiteral("4"));
        ASSERT_TRUE(ChooseEntry(Box("cbEi"), U("л"), Qt::MatchExactly));
        qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(U("Базовое масло"));
    }
    void Add()
    {
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    }
    void ClickRow(int row)
    {
        const QModelIndex index = f->sgNK->model()->index(row, 1);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
    }
};

// The name follows the kind, the brand, the volume and its unit as they are typed.
TEST_F(AutofluidsEditorTest, NameFollowsTheTyping)
{
    Opened([&] {
        const struct {
            const char *brand, *volume, *unit;
            const char *name;
        } steps[] = {
            {"АБВ", "4", "кг", "Масло моторное, АБВ, вес 4 кг"},
            {"АБВ", "", "кг", "Масло моторное, АБВ"},
            {"Без товарного знака", "4", "л", "Масло моторное, объем 4 л"},
            {"без товарного знака", "500", "мл", "Масло моторное, без товарного знака, объем 500 мл"},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.name);
            TypeInto("ACcbBrand", U(s.brand));
            TypeInto("edVolume", U(s.volume));
            ASSERT_TRUE(ChooseEntry(Box("cbEi"), U(s.unit), Qt::MatchExactly));
            EXPECT_EQ(Text("mmNK"), U(s.name));
        }
        ASSERT_NO_FATAL_FAILURE(ChooseCode(QStringLiteral("3820")));
        EXPECT_EQ(Text("mmNK"), U("Антиобледенитель, без товарного знака, объем 500 мл"));
    });
}

// An oil keeps its grade with the subscripts in the table, and the row chooses it again.
TEST_F(AutofluidsEditorTest, GradeWithSubscriptsGoesAndComesBack)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198800", "4600000000107"));
        ASSERT_TRUE(ChooseEntry(Box("accbSyrie"), U("М-4з/8"), Qt::MatchStartsWith));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        const std::vector<std::pair<int, const char *>> cells = {
            {0, "2710"}, {3, "МАСЛО МОТОРНОЕ"}, {4, "М-4з/8-В\u2082Г\u2081"}, {5, "4"},
            {6, "л"},    {7, "КАНИСТРА"},       {10, "Базовое масло"},        {11, "2710198800"},
            {13, "640"}, {14, "4600000000107"}, {15, "Единица товара"},       {17, "Масла и смазочные материалы"}};
        for (const auto &[col, text] : cells)
            EXPECT_EQ(f->sgNK->Cells(col, 1), U(text)) << col;
        // Optional attributes not described: none of their columns.
        for (int col : {12, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27})
            EXPECT_EQ(f->sgNK->Cells(col, 1), QString()) << col;

        ASSERT_TRUE(ChooseEntry(Box("accbSyrie"), U("НП-246"), Qt::MatchExactly));
        ASSERT_TRUE(ChooseEntry(Box("acbAkciz"), U("НЕ ЯВЛЯЕТСЯ"), Qt::MatchStartsWith));
        ClickRow(1);
        EXPECT_EQ(Box("accbSyrie")->currentIndex(), 2);
        EXPECT_EQ(Text("accbSyrie"), U("М-4з/8-В\u2082Г\u2081"));
        EXPECT_EQ(Box("acbAkciz")->currentIndex(), 0);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("2710198800")));
    });
}

// A brake fluid or an antifreeze writes its class where an oil writes its grade, and loads it
// back into the class box; not excisable goes as the words.
TEST_F(AutofluidsEditorTest, AntifreezeClassGoesAndComesBack)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("3820", "4600000000107"));
        ASSERT_TRUE(ChooseEntry(Box("acbAntifriz"), U("G12"), Qt::MatchExactly));
        ASSERT_TRUE(ChooseEntry(Box("acbAkciz"), U("НЕ ЯВЛЯЕТСЯ"), Qt::MatchStartsWith));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("3820"));
        EXPECT_EQ(f->sgNK->Cells(3, 1), U("АНТИОБЛЕДЕНИТЕЛЬ"));
        EXPECT_EQ(f->sgNK->Cells(4, 1), U("G12"));
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"));
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("Антифризы и жидкости антиобледенительные"));

        // Another code and class in the editor; the row brings its own back.
        ASSERT_NO_FATAL_FAILURE(ChooseCode(QStringLiteral("2710")));
        ASSERT_TRUE(ChooseEntry(Box("acbAntifriz"), U("G11"), Qt::MatchExactly));
        ClickRow(1);
        EXPECT_TRUE(Text("edTNVED").startsWith(U("3820000000")));
        EXPECT_TRUE(Shown("acbAntifriz"));
        EXPECT_FALSE(Shown("accbSyrie"));
        EXPECT_EQ(Text("acbAntifriz"), U("G12"));
        EXPECT_EQ(Box("acbAkciz")->currentIndex(), 1);
        EXPECT_EQ(Text("cbTipTNVed"), U("АНТИОБЛЕДЕНИТЕЛЬ"));
    });
}

// A decimal comma in the volume is read as the point, written back and into the table.
TEST_F(AutofluidsEditorTest, VolumeWithACommaBecomesAPoint)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", "4600000000107"));
        TypeInto("edVolume", QStringLiteral("1,5"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(Text("edVolume"), QStringLiteral("1.5"));
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(5, 1), QStringLiteral("1.5"));
    });
}

// A unit's GTIN of 13 or 14 digits passes; 12 bring the question, whose Cancel adds nothing.
TEST_F(AutofluidsEditorTest, GtinByItsLength)
{
    const struct {
        const char *gtin;
        bool asked;
    } cases[] = {
        {"460000000010", true},
        {"4600000000107", false},
        {"04600000000107", false},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.gtin);
            ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", c.gtin));
            const int rows = f->sgNK->RowCount();
            dialogs->QueueAnswer(mrCancel);
            Add();
            const QStringList asked = dialogs->Texts(QStringLiteral("ask"));
            EXPECT_EQ(!asked.isEmpty() && asked.first().startsWith(U("Для создания (редактирования) товара")), c.asked)
                << dialogs->Texts().join(U(" | ")).toStdString();
            EXPECT_EQ(f->sgNK->RowCount(), c.asked ? rows : std::max(rows, 1) + 1);
        }
    });
}

// An older workbook names a grade with "?" for its subscripts: opened, the table holds the
// grade itself, and the row chooses it.
TEST_F(AutofluidsEditorTest, OlderWorkbookGradeSelectsItsGrade)
{
    const QString path = Path(QStringLiteral("older.xlsx"));
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", "4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        f->sgNK->SetCells(4, 1, U("М-5W/40Д?"));
        dialogs->Clear();
        Save(f, path);
        // Offered under the participant's INN, without a group code.
        ASSERT_FALSE(dialogs->Log().isEmpty());
        EXPECT_EQ(dialogs->Log().first().kind, QStringLiteral("save"));
        EXPECT_EQ(dialogs->Log().first().fileName, U("Описание товаров для НК Korvana ИНН ") + kInn);
        f->ClearSgNk();
        Open(f, path);
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(4, 1), U("М-5W/40Д\u2082"));
        ClickRow(1);
        EXPECT_EQ(Box("accbSyrie")->currentIndex(), 6);
    });
}

} // namespace

} // namespace autofluids_editor

namespace autofluids_editor {

namespace {

// A card read by its GTIN: the code sets up its group, the grade chooses its entry, "640" its
// excise entry; an antifreeze's class comes into the class box the code shows.
TEST_F(AutofluidsEditorTest, CardReadByItsGtin)
{
    using namespace CatalogueFake;
    Card oil = CardOf(QStringLiteral("04600000000107"), U("Масло моторное"),
                      {Attr{U("Код ТН ВЭД"), QStringLiteral("2710198800"), QString(), 13933},
                       Attr{U("Вид"), U("МАСЛО МОТОРНОЕ"), QString(), 12},
                       Attr{U("Марка"), U("М-4з/8-В\u2082Г\u2081"), QString(), 15837},
                       Attr{U("Подакцизность"), QStringLiteral("640"), QString(), 13796},
                       Attr{U("Объем"), QStringLiteral("4"), U("л"), 15448},
                       Attr{U("ОКПД2"), QStringLiteral("19.20.29.120"), QString(), 3961},
                       Attr{U("Страна"), U("РОССИЯ"), QString(), 2630}});
    oil.categories = {U("Масла трансмиссионные")};
    Card antifreeze =
        CardOf(QStringLiteral("04600000000114"), U("Антифриз"),
               {Attr{U("Код ТН ВЭД"), QStringLiteral("3820000000"), QString(), 13933},
                Attr{U("Вид"), U("АНТИФРИЗ"), QString(), 12}, Attr{U("Марка"), QStringLiteral("G13"), QString(), 15837},
                Attr{U("Подакцизность"), U("НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"), QString(), 13796}});
    catalogue.SetCards(false, {oil});
    Opened([&] {
        ASSERT_TRUE(f->GetOneTovarGS1(QStringLiteral("04600000000107"), 1));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("2710198800: ")));
        EXPECT_EQ(Text("cbTipTNVed"), U("МАСЛО МОТОРНОЕ"));
        EXPECT_EQ(Text("accbSyrie"), U("М-4з/8-В\u2082Г\u2081"));
        EXPECT_EQ(Box("acbAkciz")->currentIndex(), 0);
        EXPECT_EQ(Text("edVolume"), QStringLiteral("4"));
        EXPECT_EQ(Text("cbEi"), U("л"));
        EXPECT_TRUE(Text("acOKPD").startsWith(U("19.20.29.120 ")));
        EXPECT_EQ(Text("cbKategoria"), U("Масла трансмиссионные"));
        EXPECT_TRUE(Text("ACcbCountry").startsWith(U("643: РОССИЯ")));
        EXPECT_TRUE(Shown("accbSyrie"));

        catalogue.SetCards(false, {antifreeze});
        f->ClearCardPanel();
        // The clearing keeps the seven codes, none chosen.
        EXPECT_EQ(Entries("edTNVED").size(), 7);
        EXPECT_EQ(Box("edTNVED")->currentIndex(), -1);
        dialogs->Clear();
        ASSERT_TRUE(f->GetOneTovarGS1(QStringLiteral("04600000000114"), 1));
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_TRUE(Text("edTNVED").startsWith(U("3820000000: "))) << Text("edTNVED").toStdString();
        EXPECT_TRUE(Shown("acbAntifriz"));
        EXPECT_FALSE(Shown("accbSyrie"));
        EXPECT_EQ(Text("acbAntifriz"), QStringLiteral("G13"));
        EXPECT_EQ(Box("acbAkciz")->currentIndex(), 1);
    });
}

} // namespace

} // namespace autofluids_editor

namespace autofluids_editor {

namespace {

// "Создать аналогичный товар" on a code of the group: the public card opens in this form as a
// new card: no catalogue id, the GTIN box emptied and open, the kind a unit as before; its feed
// carries no good_id.
TEST_F(AutofluidsEditorTest, AnalogueIsANewCardWithoutTheOthersId)
{
    using namespace CatalogueFake;
    Card card = CardOf(QStringLiteral("4600000000107"), U("Масло моторное"),
                       {Attr{U("Код ТН ВЭД"), QStringLiteral("2710198200"), QString(), 13933},
                        Attr{U("Вид"), U("МАСЛО МОТОРНОЕ"), QString(), 12}});
    card.goodId = QStringLiteral("998877");
    catalogue.SetCards(true, {card});
    ChooseGroup(kAutofluidsFormCaption);
    m->sgKod->SetRowCount(1);
    m->sgKod->SetCells(1, 0, QStringLiteral("0104600000000107") + QStringLiteral("21serial1"));
    m->sgKod->SetRow(0);
    QString kind, gtinText, goodId;
    bool gtinEnabled = false;
    std::string feed;
    CardForm *form = WithModalAfterRequest<CardForm>(
        [&] { m->nAnalogAdd->trigger(); },
        [&](CardForm *shown) {
            f = qobject_cast<TNC_autofluids_frm *>(shown);
            ASSERT_NE(f, nullptr);
            kind = Text("cbTovarGtin");
            gtinText = Text("acGtinBox");
            gtinEnabled = Field("acGtinBox")->isEnabled();
            goodId = Text("edGoodId");
            TypeInto("acGtinBox", QStringLiteral("4600000000114"));
            TypeInto("ACcbBrand", U("Ромашка"));
            TypeInto("edVolume", QStringLiteral("4"));
            qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(U("Масло"));
            const auto before = catalogue.Requests(Call::Feed).size();
            f->SaveModerationOne(1);
            const auto sent = catalogue.Requests(Call::Feed);
            feed = sent.size() > before ? sent.last().body.toStdString() : std::string("<nothing sent>");
        });
    ASSERT_NE(qobject_cast<TNC_autofluids_frm *>(form), nullptr) << dialogs->Texts().join(U("\n")).toStdString();
    EXPECT_EQ(kind, U("Единица товара"));
    EXPECT_EQ(gtinText, QString());
    EXPECT_TRUE(gtinEnabled);
    EXPECT_EQ(goodId, QString());
    const nlohmann::json item = nlohmann::json::parse(feed, nullptr, false).at(0);
    EXPECT_FALSE(item.contains("good_id")) << feed;
    EXPECT_EQ(item.at("gtin"), "4600000000114");
    EXPECT_EQ(item.at("tnved"), "2710198200");
}

// The search button beside the GTIN reads the typed GTIN's public card into the editor with its
// package levels; the box's own package row names its level.
TEST_F(AutofluidsEditorTest, SearchButtonReadsTheCardWithItsPackages)
{
    using namespace CatalogueFake;
    Card card = CardOf(QStringLiteral("4600000000107"), U("Масло моторное"),
                       {Attr{U("Код ТН ВЭД"), QStringLiteral("2710198200"), QString(), 13933},
                        Attr{U("Вид"), U("МАСЛО ТРАНСМИССИОННОЕ"), QString(), 12}});
    card.identifiers << Identifier{U("gtin"), U("14600000000104"), U("inner-pack"), 6}
                     << Identifier{U("gtin"), U("24600000000101"), U("box"), 4};
    catalogue.SetCards(true, {card});
    Opened([&] {
        auto *search = qobject_cast<QPushButton *>(Field("SpeedButton4"));
        ASSERT_NE(search, nullptr);
        dialogs->Clear();
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{U("Введите ГТИН или EAN-13 для заполнения реквизитов")});
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(Text("cbTipTNVed"), U("МАСЛО ТРАНСМИССИОННОЕ"));
        ASSERT_FALSE(f->pUpac->isHidden());
        QStringList levels;
        for (int row = 1; row < f->sgUpak->RowCount(); ++row)
            levels << f->sgUpak->Cells(2, row);
        EXPECT_EQ(levels, (QStringList{U("Потребительская"), U("Групповая"), U("Транспортная")}));
    });
}

} // namespace

} // namespace autofluids_editor

namespace autofluids_editor {

namespace {

// A row holding an optional attribute loads with "Описывать не обязательные реквизиты" ticked and
// its tab shown; a row holding none clears it. A refusal letter ticks its own box.
TEST_F(AutofluidsEditorTest, OptionalAttributesFollowTheRow)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", "4600000000107"));
        auto *optional = qobject_cast<QCheckBox *>(Field("cbNotMandat"));
        ClickBox(optional);
        ASSERT_TRUE(optional->isChecked());
        qobject_cast<QLineEdit *>(Field("edProduser"))->setText(U("ООО Ромашка"));
        ASSERT_TRUE(ChooseEntry(Box("ACcbCountry"), U("643: РОССИЯ")));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(25, 1), U("ООО Ромашка"));
        EXPECT_EQ(f->sgNK->Cells(16, 1), QStringLiteral("RU"));
        // A second card without optional attributes.
        ClickBox(optional);
        ASSERT_FALSE(optional->isChecked());
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        EXPECT_EQ(f->sgNK->Cells(25, 2), QString());

        ClickRow(1);
        EXPECT_TRUE(optional->isChecked());
        EXPECT_TRUE(f->PageControl1->isTabVisible(1));
        ClickRow(2);
        EXPECT_FALSE(optional->isChecked());
        EXPECT_FALSE(f->PageControl1->isTabVisible(1));

        f->sgNK->SetCells(18, 2, U("Письмо №1"));
        ClickRow(2);
        EXPECT_TRUE(optional->isChecked());
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbNoSert"))->isChecked());
        EXPECT_EQ(Text("edOtkP"), U("Письмо №1"));
    });
}

} // namespace

} // namespace autofluids_editor

namespace autofluids_editor {

namespace {

// The correction button rewrites the clicked row at once, without the card check.
TEST_F(AutofluidsEditorTest, CorrectionRewritesTheRowWithoutTheCheck)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", "4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        ClickRow(1);
        TypeInto("ACcbBrand", U("Лукойл"));
        qobject_cast<QPlainTextEdit *>(Field("mSostav"))->setPlainText(QString());
        ASSERT_TRUE(ChooseEntry(Box("acbAkciz"), U("НЕ ЯВЛЯЕТСЯ"), Qt::MatchStartsWith));
        ASSERT_FALSE(f->sbCorrect->isHidden());
        dialogs->Clear();
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Масло моторное, Лукойл, объем 4 л"));
        EXPECT_EQ(f->sgNK->Cells(2, 1), U("Лукойл"));
        EXPECT_EQ(f->sgNK->Cells(10, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(13, 1), U("НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"));
        EXPECT_EQ(f->sgNK->Cells(11, 1), QStringLiteral("2710198200"));
    });
}

// Every show lists own cards again while the table is empty; prepared cards stay prepared.
TEST_F(AutofluidsEditorTest, ShowListsOwnCardsWhileTheTableIsEmpty)
{
    Opened([&] {
        EXPECT_EQ(f->CardTableMode, QStringLiteral("AL"));
        ASSERT_NO_FATAL_FAILURE(TypeCard("2710198200", "4600000000107"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
    });
    Opened([&] {
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        ClickRow(1);
        QTest::mouseClick(f->sbDelOne, Qt::LeftButton);
        ASSERT_EQ(f->sgNK->RowCount(), 1);
    });
    Opened([&] { EXPECT_EQ(f->CardTableMode, QStringLiteral("AL")); });
}

} // namespace

} // namespace autofluids_editor
