// The card editor as the user works it: cards typed and added to the table, refused, asked
// about, rows clicked back into the editor and corrected, the permit switch, the clearing and
// the country of the whole table.
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A clothing unit as the editor makes it.
QStringList ClothingRow(const QString &gtin, const QString &kind = QStringLiteral("Единица товара"))
{
    QStringList row = PreparedCardRows().first();
    row[14] = gtin;
    row[15] = kind;
    return row;
}

// A bed sheet (6302): age, textile, composition, size in columns 7 to 10.
QStringList LinenRow(const QString &gtin)
{
    QStringList row = ClothingRow(gtin);
    row[0] = "6302";
    row[1] = U("Простыня Север");
    row[5] = U("ПРОСТЫНЯ");
    row[6] = U("БЕЛЫЙ");
    row[7] = U("ЛЮБОЙ ВОЗРАСТ");
    row[8] = U("ХЛОПКОВАЯ ТКАНЬ");
    row[9] = U("Хлопок 100%");
    row[10] = "150x200";
    row[11] = "6302100001";
    row[17] = U("Простыни");
    return row;
}

} // namespace

class CardEditorRowsTest : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        StartWith(QString());
    }
    // Runs `body` while the form, opened from the main window, is shown modally.
    void Opened(const std::function<void()> &body)
    {
        WithForm([&](CardForm *shown) {
            f = shown;
            grid = f->sgNK;
            body();
        });
        ASSERT_NE(f, nullptr);
    }
    QWidget *Field(const char *name) { return f->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) { return qobject_cast<QComboBox *>(Field(name)); }
    QString Text(const char *name)
    {
        QWidget *w = Field(name);
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        return Box(name)->currentText();
    }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ClickRow(int row)
    {
        const QModelIndex index = grid->model()->index(row, 1);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        ASSERT_EQ(grid->Row(), row);
    }
    void Correct()
    {
        ASSERT_TRUE(f->sbCorrect->isVisibleTo(f));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
    }
    int DataRows() const { return grid->RowCount() - 1; }
    // The text put into the search box (QTest types Latin keys only), then "Найти".
    void Search(const QString &text)
    {
        f->edSearch->clear();
        f->edSearch->insert(text);
        QTest::mouseClick(f->sbSearch, Qt::LeftButton);
    }
    // The highlighted row is the grid's current one and the one the editor holds (told by
    // its article).
    void EditorHoldsTheHighlightedRow(const char *when)
    {
        EXPECT_EQ(grid->currentIndex().row(), grid->Row()) << when;
        EXPECT_EQ(Text("edArtikul"), grid->Cells(4, grid->Row())) << when;
    }

    CardForm *f = nullptr;
    StringGrid *grid = nullptr;
};

// A typed card lands in the table as typed; the editor keeps it, so the same card again is
// refused for its GTIN, and another GTIN makes a second row.
TEST_F(CardEditorRowsTest, TypedCardIsAddedOnceForItsGtin)
{
    Opened([&] {
        const QStringList card = ClothingRow("4600000000107");
        ASSERT_TRUE(TypeCardRow(f, card));
        ASSERT_EQ(DataRows(), 1);
        EXPECT_EQ(grid->Rows(1), card);
        EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Гр.ТНВЭД"));
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        EXPECT_TRUE(dialogs->Log().isEmpty());
        EXPECT_EQ(Text("edArtikul"), card[4]);

        Add();
        EXPECT_EQ(dialogs->Texts("message"),
                  QStringList{U("Вы пытаетесь добавить GTIN, который уже есть в таблице. Сгенерируйте новый!")});
        EXPECT_EQ(DataRows(), 1);

        TypeOver(Box("acGtinBox"), "4600000000091");
        Add();
        ASSERT_EQ(DataRows(), 2);
        EXPECT_EQ(grid->Cells(14, 2), QStringLiteral("4600000000091"));
        EXPECT_EQ(grid->Cells(1, 2), card[1]);
    });
}

// 14 digits can't be typed; a unit of 12 asks to generate one, Cancel adds nothing and
// gives the GTIN box the focus. Two technical cards without a GTIN are both added.
TEST_F(CardEditorRowsTest, GtinLengthAsksAndTechnicalCardsNeedNone)
{
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        TypeOver(Box("acGtinBox"), "46000000001079");
        EXPECT_EQ(Text("acGtinBox"), QStringLiteral("4600000000107"));

        TypeOver(Box("acGtinBox"), "460000000010");
        dialogs->QueueAnswer(mrCancel);
        Add();
        EXPECT_EQ(dialogs->Texts("ask"),
                  QStringList{U("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                              + QString(29, QLatin1Char(' ')) + U("Сгенерировать новый ГТИН?")});
        EXPECT_EQ(DataRows(), 1);
        EXPECT_TRUE(f->focusWidget() == Box("acGtinBox") || f->focusWidget() == Box("acGtinBox")->lineEdit());

        dialogs->Clear();
        const QStringList technical = ClothingRow(QString(), U("Техническая карточка"));
        ASSERT_TRUE(TypeCardRow(f, technical));
        ASSERT_TRUE(TypeCardRow(f, technical));
        EXPECT_EQ(DataRows(), 3);
        EXPECT_EQ(grid->Rows(3), technical);
        EXPECT_TRUE(dialogs->Log().isEmpty());
    });
}

// Linen and clothing never share a table of prepared cards; listed own cards are replaced
// by either.
TEST_F(CardEditorRowsTest, LinenAndClothingDontMixButReplaceListedCards)
{
    const QString mixed = U("В таблице не могут одновременно находиться белье и одежда");
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        ASSERT_TRUE(TypeCardRow(f, LinenRow("4600000000091")));
        EXPECT_EQ(dialogs->Texts("message"), QStringList{mixed});
        EXPECT_EQ(DataRows(), 1);

        for (const QStringList &card : {ClothingRow("4600000000107"), LinenRow("4600000000091")}) {
            LoadListedCards(f, ListedCardRows());
            dialogs->Clear();
            ASSERT_TRUE(TypeCardRow(f, card));
            EXPECT_TRUE(dialogs->Log().isEmpty());
            EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
            ASSERT_EQ(DataRows(), 1);
            EXPECT_EQ(grid->ColCount(), 31);
            EXPECT_EQ(grid->Rows(1), card);
        }
        // A linen table takes linen, refuses clothing.
        ASSERT_TRUE(TypeCardRow(f, LinenRow("4600000000114")));
        EXPECT_EQ(grid->Cells(8, 0), U("Тип текстиля"));
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000121")));
        EXPECT_EQ(dialogs->Texts("message"), QStringList{mixed});
        EXPECT_EQ(DataRows(), 2);
    });
}

// A country typed without choosing it is dropped with the warning, when adding and when
// correcting; a chosen one is written as its code.
TEST_F(CardEditorRowsTest, TypedCountryIsDroppedWhenAddingAndCorrecting)
{
    const QString warning = U("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка.");
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        EXPECT_EQ(grid->Cells(16, 1), QStringLiteral("RU"));
        TypeOver(Box("ACcbCountry"), U("РОССИЯ"));
        TypeOver(Box("acGtinBox"), "4600000000091");
        Add();
        EXPECT_EQ(dialogs->Texts("message"), QStringList{warning});
        ASSERT_EQ(DataRows(), 2);
        EXPECT_EQ(grid->Cells(16, 2), QString());

        dialogs->Clear();
        ClickRow(1);
        EXPECT_EQ(Text("ACcbCountry"), U("643: РОССИЯ (RU|RUS)"));
        TypeOver(Box("ACcbCountry"), U("КИТАЙ"));
        Correct();
        EXPECT_EQ(dialogs->Texts("message"), QStringList{warning});
        EXPECT_EQ(grid->Cells(16, 1), QString());
    });
}

// Correcting a linen row writes textile, composition and size into 8, 9 and 10; the
// catalogue's columns stay.
TEST_F(CardEditorRowsTest, CorrectingALinenRowKeepsItsLayout)
{
    Opened([&] {
        QStringList linen = LinenRow("4600000000091");
        ASSERT_TRUE(TypeCardRow(f, linen));
        grid->SetCells(29, 1, "12345");
        grid->SetCells(30, 1, U("Черновик"));
        ClickRow(1);
        EXPECT_EQ(Text("ACcbTextil"), linen[8]);
        EXPECT_EQ(Text("mmSostav"), linen[9]);
        EXPECT_EQ(Text("ACcbSize"), linen[10]);
        EXPECT_EQ(Text("edGoodId"), QStringLiteral("12345"));
        TypeOver(Box("ACcbSize"), "160x220");
        TypeOver(Field("mmSostav"), U("Лён 100%"));
        Correct();
        EXPECT_EQ(grid->Cells(8, 1), linen[8]);
        EXPECT_EQ(grid->Cells(9, 1), U("Лён 100%"));
        EXPECT_EQ(grid->Cells(10, 1), QStringLiteral("160x220"));
        EXPECT_EQ(grid->Cells(29, 1), QStringLiteral("12345"));
        EXPECT_EQ(grid->Cells(30, 1), U("Черновик"));
        EXPECT_EQ(grid->Cells(0, 0), U("Код ТНВЭД"));
        EXPECT_TRUE(dialogs->Log().isEmpty());
    });
}

// Loading a linen row: its code of the linen type shown is found; a code of another
// type leaves the type and shows the bare code.
TEST_F(CardEditorRowsTest, LinenTypeFollowsTheLoadedCodeOnlyWhenListed)
{
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, LinenRow("4600000000091")));
        QStringList table = LinenRow("4600000000114");
        table[11] = "6302400000";
        LoadPreparedCards(f, {LinenRow("4600000000091"), table});
        ASSERT_EQ(DataRows(), 2);
        ClickRow(1);
        EXPECT_EQ(Text("cbTip6302"), U("Постельное"));
        EXPECT_TRUE(Text("edTNVED").startsWith(U("6302100001: ")));
        EXPECT_EQ(Box("edTNVED")->toolTip(), Text("edTNVED"));
        ClickRow(2);
        EXPECT_EQ(Text("cbTip6302"), U("Постельное"));
        EXPECT_EQ(Text("edTNVED"), QStringLiteral("6302400000"));
    });
}

// Without "Собственное наименование" a clicked row shows the name built from its
// attributes; with it, the row's own name. A row without consumer age shows none.
TEST_F(CardEditorRowsTest, LoadedRowRebuildsTheNameAndClearsTheAge)
{
    Opened([&] {
        QStringList aged = ClothingRow("4600000000107");
        aged[1] = U("Мои брюки");
        aged[28] = U("ВЗРОСЛЫЙ");
        QStringList plain = ClothingRow("4600000000091");
        plain[1] = U("Другие брюки");
        LoadPreparedCards(f, {aged, plain});
        ASSERT_EQ(grid->Rows(1), aged);
        auto *own = qobject_cast<QCheckBox *>(Field("ckbMy"));
        ASSERT_TRUE(own->isChecked());
        ClickRow(1);
        EXPECT_EQ(Text("mmNK"), U("Мои брюки"));
        EXPECT_EQ(Text("cbAge"), U("ВЗРОСЛЫЙ"));
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("cbNotMandat"))->isChecked());
        ClickRow(2);
        EXPECT_EQ(Text("cbAge"), QString());
        EXPECT_FALSE(qobject_cast<QCheckBox *>(Field("cbNotMandat"))->isChecked());
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);

        QTest::keyClick(own, Qt::Key_Space);
        ClickRow(1);
        EXPECT_NE(Text("mmNK"), U("Мои брюки"));
        EXPECT_TRUE(Text("mmNK").startsWith(U("Брюки"))) << Text("mmNK").toStdString();
    });
}

// A card from the catalogue (the GTIN box disabled) is asked about once; Cancel adds
// nothing and gives the GTIN box back empty; OK adds it.
TEST_F(CardEditorRowsTest, ExistingCardIsAskedOnce)
{
    const QString question = U("Вы действительно хотите внести изменения в существующую карточку?");
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        QComboBox *gtin = Box("acGtinBox");
        TypeOver(gtin, "4600000000091");
        gtin->setEnabled(false); // as a card loaded from the catalogue leaves it
        dialogs->QueueAnswer(mrCancel);
        Add();
        EXPECT_EQ(dialogs->Texts("ask"), QStringList{question});
        EXPECT_EQ(DataRows(), 1);
        EXPECT_TRUE(gtin->isEnabled());
        EXPECT_EQ(gtin->currentText(), QString());

        dialogs->Clear();
        TypeOver(gtin, "4600000000091");
        gtin->setEnabled(false);
        dialogs->QueueAnswer(mrOk);
        Add();
        EXPECT_EQ(dialogs->Texts("ask"), QStringList{question});
        EXPECT_EQ(DataRows(), 2);
    });
}

// Name and brand with line breaks and backslashes are stored on one line, "/" for "\".
TEST_F(CardEditorRowsTest, NameAndBrandAreStoredOnOneLine)
{
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        auto *name = qobject_cast<QPlainTextEdit *>(Field("mmNK"));
        TypeOver(name, U("Брюки\\летние"));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, "XL");
        TypeOver(Box("ACcbBrand"), U("Се\\вер"));
        TypeOver(Box("acGtinBox"), "4600000000091");
        Add();
        ASSERT_EQ(DataRows(), 2);
        EXPECT_EQ(grid->Cells(1, 2), U("Брюки/летние XL"));
        EXPECT_EQ(grid->Cells(2, 2), U("Се/вер"));
        EXPECT_EQ(name->toPlainText(), U("Брюки/летние XL"));
    });
}

// A row's date that doesn't read is named when the row loads; correcting without touching
// that picker keeps the row's text, a date chosen afterwards is written.
TEST_F(CardEditorRowsTest, UnreadableRowDateIsNamedAndKeptUntilChanged)
{
    Opened([&] {
        QStringList card = ClothingRow("4600000000107");
        card[20] = "ДС-1";
        card[21] = "31.02.2024";
        LoadPreparedCards(f, {card});
        ASSERT_EQ(grid->Rows(1), card);
        dialogs->Clear();
        ClickRow(1);
        const QStringList messages = dialogs->Texts("message");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(U("Строка 1: не читается дата в столбце \"Дата ДС\" (31.02.2024).")))
            << messages[0].toStdString();
        auto *picker = qobject_cast<QDateTimeEdit *>(Field("tDS"));
        EXPECT_EQ(picker->date(), PinnedNow().date());
        Correct();
        EXPECT_EQ(grid->Cells(21, 1), QStringLiteral("31.02.2024"));
        picker->setDate(QDate(2024, 2, 28));
        Correct();
        EXPECT_EQ(grid->Cells(21, 1), QStringLiteral("28.02.2024"));
    });
}

// The permit switch puts the refusal letter in place of the documents, and a row's refusal
// ticks it when loading; the optional tab follows its box.
TEST_F(CardEditorRowsTest, PermitSwitchAndOptionalTab)
{
    Opened([&] {
        auto *optional = qobject_cast<QCheckBox *>(Field("cbNotMandat"));
        auto *noSert = qobject_cast<QCheckBox *>(Field("cbNoSert"));
        ClickBox(optional);
        EXPECT_TRUE(f->PageControl1->isTabVisible(1));
        EXPECT_EQ(f->PageControl1->currentIndex(), 1);
        ClickBox(noSert);
        EXPECT_TRUE(Field("edOtkP")->isVisibleTo(f));
        for (const char *name : {"edSGR", "edDS", "tDS", "edSS", "tSS"})
            EXPECT_FALSE(Field(name)->isVisibleTo(f)) << name;
        auto *label = f->findChild<QLabel *>("edSGRLabel");
        EXPECT_EQ(label->text(), U("Основание для отсутствия: "));
        EXPECT_TRUE(label->isVisibleTo(f));
        ClickBox(noSert);
        EXPECT_EQ(label->text(), U("Свидетельство о ГР: "));
        EXPECT_FALSE(Field("edOtkP")->isVisibleTo(f));
        ClickBox(optional);
        EXPECT_FALSE(f->PageControl1->isTabVisible(1));
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);

        QStringList refused = ClothingRow("4600000000107");
        refused[18] = U("Письмо 12 от 01.02.2024");
        LoadPreparedCards(f, {refused});
        ASSERT_EQ(grid->Rows(1), refused);
        ClickRow(1);
        EXPECT_TRUE(noSert->isChecked());
        EXPECT_TRUE(optional->isChecked());
        EXPECT_EQ(Text("edOtkP"), refused[18]);
        EXPECT_FALSE(Field("edDS")->isVisibleTo(f));
    });
}

TEST_F(CardEditorRowsTest, ClearingTheEditorEmptiesItsFields)
{
    Opened([&] {
        ASSERT_TRUE(TypeCardRow(f, ClothingRow("4600000000107")));
        f->ClearCardPanel();
        for (const char *name : {"cbTovarGtin", "cbTnved_G", "cbKategoriya", "cbPol", "cbStandart", "cbArtikul",
                                 "acCbSizeType", "ACcbVid", "ACcbColor", "edArtikul", "ACcbSize", "mmSostav",
                                 "ACcbBrand", "mmNK", "ACcbCountry", "edGoodId", "cbAge", "edTNVED"})
            EXPECT_EQ(Text(name), QString()) << name;
        EXPECT_EQ(Box("edTNVED")->count(), 0);
        EXPECT_FALSE(qobject_cast<QCheckBox *>(Field("ckbMy"))->isChecked());
        EXPECT_EQ(qobject_cast<QDateTimeEdit *>(Field("tDS"))->date(), QDate(2020, 1, 1));
        EXPECT_EQ(Box("cbAge")->currentIndex(), 0);
    });
}

// "Заполнить" writes the chosen country's code into every row after the question; an
// empty country empties them; a typed one only warns.
TEST_F(CardEditorRowsTest, CountryOfTheWholeTable)
{
    Opened([&] {
        LoadPreparedCards(f, PreparedCardRows());
        ASSERT_EQ(DataRows(), 4);
        auto *fill = qobject_cast<QPushButton *>(Field("cbContry"));
        ChooseEntry(Box("ACcbCountry"), "(CN|", Qt::MatchContains);
        dialogs->Clear();
        dialogs->QueueAnswer(mrCancel);
        QTest::mouseClick(fill, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts("ask"),
                  QStringList{U("ВНИМАНИЕ! Страна производства будет изменена во всех строках таблицы\r\n\r\n    "
                                "Вы уверены, что хотите заполнить таблицу выбранной страной?")});
        EXPECT_EQ(grid->Cells(16, 2), QStringLiteral("RU"));
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(fill, Qt::LeftButton);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(grid->Cells(16, r), QStringLiteral("CN")) << r;

        dialogs->Clear();
        TypeOver(Box("ACcbCountry"), U("КИТАЙ"));
        QTest::mouseClick(fill, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts("message"),
                  QStringList{U("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка")});
        EXPECT_EQ(grid->Cells(16, 1), QStringLiteral("CN"));

        dialogs->Clear();
        TypeOver(Box("ACcbCountry"), QString());
        QTest::mouseClick(fill, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts("ask"),
                  QStringList{U("Вы не выбрали страну производства и она будет удалена во всей таблице\r\n\r\n  "
                                "Вы уверены, что хотите очистить данные о стране производства ?")});
        EXPECT_EQ(grid->Cells(16, 3), QString());
    });
}

// As the form opens, its card buttons stand side by side without covering one another, and
// the boxes beside the article kind and the size type are in sight, not pushed to the right
// by a long list entry.
TEST_F(CardEditorRowsTest, EditorFitsTheFormAsItOpens)
{
    Opened([&] {
        QList<QPushButton *> buttons;
        for (QPushButton *b : {f->sbSaveGtin, f->sbSaveOneKard, f->sbModerationOne})
            if (b->isVisible())
                buttons << b;
        ASSERT_EQ(buttons.size(), 3);
        for (int i = 0; i < buttons.size(); ++i) {
            EXPECT_GE(buttons[i]->width(), buttons[i]->minimumSizeHint().width())
                << buttons[i]->objectName().toStdString();
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry()))
                    << buttons[i]->objectName().toStdString() << " " << buttons[j]->objectName().toStdString();
        }
        const QRect page = f->PageControl1->rect();
        for (const char *name : {"edArtikul", "ACcbSize", "cbTnved_G"}) {
            QWidget *w = Field(name);
            const QRect at(w->mapTo(f->PageControl1, QPoint(0, 0)), w->size());
            EXPECT_LE(at.right(), page.right()) << name;
        }
    });
}

// Whatever moves the highlight, the editor follows it, so "Обновить данные в выбранной строке"
// writes over the row the user sees: the first search, a deletion (the row that moves up is
// the selected one), a search after it, the last row deleted.
TEST_F(CardEditorRowsTest, SearchDeleteAndCorrectWorkOnTheHighlightedRow)
{
    Opened([&] {
        for (int i = 1; i <= 4; ++i) {
            QStringList card =
                ClothingRow(QStringList{"4600000000107", "4600000000114", "4600000000121", "4600000700014"}[i - 1]);
            card[4] = QStringLiteral("ART-%1").arg(i);
            ASSERT_TRUE(TypeCardRow(f, card));
        }
        ASSERT_EQ(DataRows(), 4);
        f->SearchRow = 0; // as the form's activation leaves it

        Search("art-1");
        EXPECT_EQ(grid->Row(), 1);
        EditorHoldsTheHighlightedRow("first search, on the highlighted row");
        Search("art-3");
        EXPECT_EQ(grid->Row(), 3);
        EditorHoldsTheHighlightedRow("search");

        ClickRow(2);
        QTest::mouseClick(f->sbDelOne, Qt::LeftButton);
        ASSERT_EQ(DataRows(), 3);
        EXPECT_EQ(grid->Row(), 2) << "the same row number";
        EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("ART-3"));
        EditorHoldsTheHighlightedRow("deleted");

        f->SearchRow = 0;
        Search("art-4");
        EXPECT_EQ(grid->Row(), 3);
        EditorHoldsTheHighlightedRow("search after the deletion");
        QTest::mouseClick(f->sbDelOne, Qt::LeftButton);
        ASSERT_EQ(DataRows(), 2);
        EXPECT_EQ(grid->Row(), 2) << "the last row gone: the new last";
        EditorHoldsTheHighlightedRow("last deleted");

        TypeOver(Field("edArtikul"), "ART-3X");
        Correct();
        EXPECT_EQ(grid->Cells(4, 2), QStringLiteral("ART-3X"));
        EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("ART-1"));
        EXPECT_EQ(grid->Cells(14, 2), QStringLiteral("4600000000121")) << "the rest of the row is its own";
    });
}
