// The GTIN card window as the user meets it: opened from the main window, a card typed
// and saved, deleted, searched, sorted and imported.
#include "gtin_card_window_test.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The first line of a list file becomes row 0 of the grid, the title row, and its five fields
// become columns 0 to 4. The data line after it is row 1, and so on, which the tests count on when
// they click or read a cell.
const QString kListHeader = U("№;GTIN;Наименование;Бренд;Страна");

// The rows carry kCardGtinA, kCardGtinB and kCardGtinC in that order, so row 2 can be checked
// against kCardGtinB. The list has to be written before the window is opened.
void WriteThreeRows()
{
    // The first name is a quoted field whose inner quotes are entities. The window is expected to
    // show them as plain quotes.
    GtinCardWindowTest::WriteList({kListHeader, U("1;04600000000012;\"Куртка &quot;Зима&quot;\";Бренд А;Россия"),
                                   U("2;04600000000029;Брюки;Бренд Б;Китай"), U("3;04600000000036;Альпака;В;Турция")});
}

// Both openers go through the same checks. The lambda given to WithWindow works on the shown
// window and copies what it reads into locals, which are compared after WithWindow has returned.
TEST_F(GtinCardWindowTest, OpensFromTheToolButtonAndTheMenuItem)
{
    WriteThreeRows();
    // The lambdas reach the main window through the captured fixture, and nothing is clicked until
    // the loop hands o.open to WithWindow.
    const struct {
        const char *opener;
        std::function<void()> open;
    } openers[] = {
        {"tool button", [this] { QTest::mouseClick(m->sbFullTovar, Qt::LeftButton); }},
        {"menu item", [this] { m->GTIN1->trigger(); }},
    };
    EXPECT_EQ(m->sbFullTovar->toolTip(), U("Расширенное описание товаров"));
    for (const auto &o : openers) {
        SCOPED_TRACE(o.opener);
        EXPECT_TRUE(m->GTIN1->isEnabled());
        EXPECT_TRUE(m->sbFullTovar->isEnabled());
        QString title, inn, gtin, name, print;
        int rows = 0;
        TGtin_Frm *w = WithWindow(
            [&](TGtin_Frm *f) {
                title = f->windowTitle();
                inn = f->pINN->text();
                rows = f->sgGtin->RowCount();
                gtin = f->edGTIN->text();
                name = f->pNameTovar->text();
                print = f->mNamePrint->toPlainText();
            },
            o.open);
        // Without a window the comparisons below would mean nothing, so the test ends here instead
        // of going on with the next opener.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(title, U("Карточка GTIN"));
        EXPECT_EQ(inn, U(" ИНН: ") + kInn);
        // Three list rows plus the title row.
        EXPECT_EQ(rows, 4);
        // Row 1 shown, its quotes back from the list's entities.
        EXPECT_EQ(gtin, kCardGtinA);
        EXPECT_EQ(name, U("Куртка \"Зима\""));
        EXPECT_EQ(print, U("Куртка \"Зима\""));
    }
}

// Follows typed values along both ways out of a save: into the card file, read with CardValue, and
// into the grid row. A second showing then proves that the fields are filled from what was saved.
TEST_F(GtinCardWindowTest, ASavedCardIsInTheFileAndTheGrid)
{
    WriteThreeRows();
    QString article;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 2);
        // ASSERT inside a lambda leaves the lambda, not the test. If the click showed another
        // card, nothing is typed or saved, but the checks after WithWindow still run.
        ASSERT_EQ(f->edGTIN->text(), kCardGtinB);
        Type(f->edCountry, U("Вьетнам"));
        Type(f->edArtOzon, U("ART-7"));
        Type(f->edPrice, U("12.5"));
        f->cbStavka->setCurrentIndex(f->cbStavka->findText(U("10%")));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        // Column 43 holds the Ozon article, as its title confirms further down. It is read before
        // the window closes, so the save itself must have refreshed the row.
        article = f->sgGtin->Cells(43, 2);
    });
    EXPECT_EQ(CardValue(kCardGtinB, "country"), U("Вьетнам"));
    EXPECT_EQ(CardValue(kCardGtinB, "OzonArt"), U("ART-7"));
    // A price is stored with two decimals and the system's separator, whatever was typed: 12.5
    // becomes 12,50 where the separator is a comma.
    EXPECT_EQ(CardValue(kCardGtinB, "price"), U("12") + SystemDecimalSeparator() + U("50"));
    EXPECT_EQ(CardValue(kCardGtinB, "sno"), U("10%"));
    // The print name equals the catalogue's: not written.
    EXPECT_EQ(CardValue(kCardGtinB, "nameprint"), U("<none>"));
    EXPECT_EQ(article, U("ART-7"));

    // Shown again, the card is read back from the file.
    QString country, title43;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 2);
        country = f->edCountry->text();
        title43 = f->sgGtin->Cells(43, 0);
    });
    EXPECT_EQ(country, U("Вьетнам"));
    EXPECT_EQ(title43, U("ОЗОН артикул"));
}

TEST_F(GtinCardWindowTest, SaveEdgeCases)
{
    WriteThreeRows();
    // The keys are put in the file beforehand so that their absence later proves a removal. Each
    // temporary TIniFile ends with its own statement, before the window opens.
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinC, QStringLiteral("pNDC"), QStringLiteral("20"));
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinC, QStringLiteral("country"), U("Турция"));
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinC, QStringLiteral("price"), U("5,00"));
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinC, QStringLiteral("sno"), U("20%"));
    WithWindow([&](TGtin_Frm *f) {
        // The last row: emptied country and a zero price remove their keys; the print
        // name of its own stays after a second save.
        ClickCell(f->sgGtin, 1, 3);
        Type(f->edCountry, QString());
        Type(f->edPrice, ZeroPrice());
        Paste(f->mNamePrint, U("Альпака белая"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    });
    EXPECT_EQ(CardValue(kCardGtinC, "country"), U("<none>"));
    EXPECT_EQ(CardValue(kCardGtinC, "price"), U("<none>"));
    // The rate goes with the price: sno and pNDC are expected gone although the test edits
    // neither. When the saved price is not zero, pNDC stays, as EveryCardOfALargeCardFileIsRead
    // checks.
    EXPECT_EQ(CardValue(kCardGtinC, "sno"), U("<none>"));
    EXPECT_EQ(CardValue(kCardGtinC, "pNDC"), U("<none>"));
    EXPECT_EQ(CardValue(kCardGtinC, "nameprint"), U("Альпака белая"));

    // A GTIN of 13 digits the list lacks: saved under 14 and appended to the grid.
    int rows = 0;
    QString appended;
    WithWindow([&](TGtin_Frm *f) {
        Type(f->edGTIN, U("4600000000043"));
        Paste(f->mNamePrint, U("Шарф"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        // The row count is now 5: the title, three list rows and the new one. The new row is
        // therefore rows - 1 = 4, and its GTIN and name are joined with a bar to be compared at
        // once.
        rows = f->sgGtin->RowCount();
        appended = f->sgGtin->Cells(1, rows - 1) + U("|") + f->sgGtin->Cells(2, rows - 1);
    });
    EXPECT_EQ(CardValue(QStringLiteral("04600000000043"), "nameprint"), U("Шарф"));
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(appended, U("04600000000043|Шарф"));
}

// Each case selects row 1, spoils one field through its own lambda and presses save. Two things
// are then checked: the message shown and that nothing reached the disk.
TEST_F(GtinCardWindowTest, RefusalsOfTheSave)
{
    WriteThreeRows();
    const struct {
        const char *what;
        std::function<void(TGtin_Frm *)> type;
        const char *message;
    } cases[] = {
        {"no print name",
         [](TGtin_Frm *f) {
             // A valid change is made beside the bad one, so a save that wrote part of the card
             // before refusing would be noticed.
             Type(f->edCountry, U("Россия"));
             Paste(f->mNamePrint, QString());
         },
         "Ошибка! Вы не указали наименование товара"},
        {"EAN with a letter",
         [](TGtin_Frm *f) {
             Type(f->edCountry, U("Россия"));
             // setText sends no key events, so the letter gets into the field without the checks
             // that typing may meet.
             f->edEan->setText(U("46A"));
         },
         "Штрих код EAN должен быть числом"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog record is emptied for each case, because the comparison below wants exactly
        // one text and would otherwise also see the message of the case before.
        dialogs->Clear();
        WithWindow([&](TGtin_Frm *f) {
            ClickCell(f->sgGtin, 1, 1);
            c.type(f);
            QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        });
        EXPECT_EQ(dialogs->Texts(), QStringList{U(c.message)});
        // A refusal has to come before the first write: the card file must not even be created.
        // For this check to hold, the test must not put keys into the file itself.
        EXPECT_FALSE(QFile::exists(GtinCardIniFile()));
    }
}

// Every typed field keeps quotes, tabs, line breaks and characters without a cp1251 byte
// through a save and the next showing.
TEST_F(GtinCardWindowTest, AwkwardTextsSurviveSaveAndReload)
{
    WriteThreeRows();
    // Each part is a trap for one step of storing: quotes, a tab and a line break for the line
    // format, letters and an emoji for the code page, &#38; for entity decoding, which must not
    // turn it into a bare ampersand, and =;[x] for the INI syntax.
    const QString awkward = U("\"Ромашка\"\tи 'Ко'\nZürich 東京 🍰 &#38; =;[x]");
    // These are object names of QLineEdit widgets, looked up with findChild, which gives null for
    // a name that does not match. The memo and combo box fields are of other types and are handled
    // one by one below.
    const char *edits[] = {"edCountry",  "edProduser_GTIN", "edAdres",    "edTelefon", "edEmail",
                           "edWww",      "edPicture",       "edOzon",     "edArtOzon", "edDp1Name",
                           "edDp1Value", "edDp2Name",       "edDp2Value", "edDp3Name", "edDp3Value",
                           "edDp4Name",  "edDp4Value",      "edDp5Name",  "edDp5Value"};
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 2);
        // The field's own name is added to its text, so two fields stored under each other's keys
        // would be noticed. edCountry, for example, gets the awkward text followed by edCountry.
        for (const char *name : edits)
            Paste(f->findChild<QLineEdit *>(QString::fromLatin1(name)), awkward + QString::fromLatin1(name));
        Paste(f->mNamePrint, awkward);
        f->ACcbBrand->setEditText(awkward);
        Paste(f->mmDeskription, awkward);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    });
    // Filled during a second showing, after row 2 is clicked again, so the values have been
    // through the file.
    QHash<QString, QString> shown;
    QString print, brand, description;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 2);
        for (const char *name : edits)
            shown.insert(QString::fromLatin1(name), f->findChild<QLineEdit *>(QString::fromLatin1(name))->text());
        print = f->mNamePrint->toPlainText();
        brand = f->ACcbBrand->currentText();
        description = f->mmDeskription->toPlainText();
    });
    for (const char *name : edits)
        EXPECT_EQ(shown.value(QString::fromLatin1(name)), awkward + QString::fromLatin1(name)) << name;
    EXPECT_EQ(print, awkward);
    EXPECT_EQ(brand, awkward);
    // The description is kept on one line.
    EXPECT_EQ(description, QString(awkward).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// Walks through a cancelled deletion, a confirmed one and the deletion of the last remaining row.
TEST_F(GtinCardWindowTest, DeleteRemovesTheCardAndTheRow)
{
    WriteThreeRows();
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinB, QStringLiteral("country"), U("Китай"));
    // The second card is there to show that deleting kCardGtinB leaves other cards in the file
    // alone.
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinA, QStringLiteral("country"), U("Россия"));
    int rows = 0;
    QString shownGtin;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 2);
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        dialogs->QueueAnswer(mrCancel);
        QTest::mouseClick(f->sbDelGtin, Qt::LeftButton);
        EXPECT_EQ(f->sgGtin->RowCount(), 4);
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(f->sbDelGtin, Qt::LeftButton);
        rows = f->sgGtin->RowCount();
        shownGtin = f->edGTIN->text();
    });
    // Both clicks asked, the cancelled one too, and both times about the GTIN of row 2. So
    // cancelling left the selection where it was.
    EXPECT_EQ(dialogs->Texts(U("ask")), QStringList(2, U("Вы уверены, что хотите удалить GTIN 04600000000029?")));
    EXPECT_EQ(CardValue(kCardGtinB, "country"), U("<none>"));
    EXPECT_EQ(CardValue(kCardGtinA, "country"), U("Россия"));
    EXPECT_EQ(rows, 3);
    // After the deletion the card of row 1 is shown.
    EXPECT_EQ(shownGtin, kCardGtinA);

    // The only data row is emptied, not removed.
    WriteList({kListHeader, U("1;04600000000012;Куртка;Бренд А;Россия")});
    QString cell;
    WithWindow([&](TGtin_Frm *f) {
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(f->sbDelGtin, Qt::LeftButton);
        rows = f->sgGtin->RowCount();
        cell = f->sgGtin->Cells(1, 1);
    });
    // The title row and the emptied row remain, so the count stays 2 while the GTIN cell is blank
    // and the card is gone from the file.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cell, QString());
    EXPECT_EQ(CardValue(kCardGtinA, "country"), U("<none>"));
}

TEST_F(GtinCardWindowTest, SearchSelectsTheFirstRowHoldingTheText)
{
    WriteThreeRows();
    // 036 occurs in the third GTIN alone. 0000000 occurs in all three, so the first row wins. 999
    // occurs in none, and the selection ends on row 1.
    const struct {
        const char *typed;
        int row;
    } cases[] = {{"036", 3}, {"0000000", 1}, {"999", 1}};
    for (const auto &c : cases) {
        int row = 0;
        WithWindow([&](TGtin_Frm *f) {
            Type(f->edGTIN, U(c.typed));
            QTest::mouseClick(f->sbSearsh, Qt::LeftButton);
            row = f->sgGtin->Row();
        });
        EXPECT_EQ(row, c.row) << c.typed;
    }
    // A GTIN given before the window shows selects its row.
    QString name;
    // The second argument replaces the way the window is opened. Gtin_Frm exists before it is
    // shown, so the GTIN can be put in its field first, and the showing then selects row 2 without
    // a search click.
    WithWindow([&](TGtin_Frm *f) { name = f->pNameTovar->text(); },
               [this] {
                   Gtin_Frm->edGTIN->setText(kCardGtinB);
                   m->GTIN1->trigger();
               });
    EXPECT_EQ(name, U("Брюки"));
}

TEST_F(GtinCardWindowTest, ThreeClicksOnATitleAscendDescendAndRestore)
{
    WriteThreeRows();
    QStringList orders;
    WithWindow([&](TGtin_Frm *f) {
        for (int click = 0; click < 3; ++click) {
            // Row 0 is the title row, so this clicks the title of column 4, the country.
            ClickCell(f->sgGtin, 4, 0);
            orders << f->sgGtin->Cells(0, 1) + f->sgGtin->Cells(0, 2) + f->sgGtin->Cells(0, 3);
        }
    });
    // By country: Китай, Россия, Турция.
    EXPECT_EQ(orders, (QStringList{U("213"), U("312"), U("123")}));
}

// Runs one import for each kind of data. Every import file names kCardGtinB with a usable value
// and kCardGtinC with a word, and leaves kCardGtinA out, so a changed row, a doubtful one and an
// untouched one are checked together.
TEST_F(GtinCardWindowTest, ImportWritesTheChosenKeyForMatchingRows)
{
    const struct {
        const char *kind;
        const char *key;
        const char *line;
        QString stored;
    } cases[] = {
        {"Цена", "price", "4600000000029;7.5", U("7") + SystemDecimalSeparator() + U("50")},
        {"EAN13", "ean", "04600000000029;4601234567893", U("4601234567893")},
        {"ОЗОН Id", "OzonId", "4600000000029;998877", U("998877")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind starts without a card file, otherwise keys stored by the case before would be
        // found where none are expected.
        QFile::remove(GtinCardIniFile());
        WriteThreeRows();
        const QString importFile = ProgramFile(QStringLiteral("import.csv"));
        {
            // The inner block closes the file, and so flushes it, before the window reads it.
            QFile f(importFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(ToCp1251(U("шапка;цена\r\n") + U(c.line) + U("\r\n4600000000036;нет\r\n")));
        }
        // Queued ahead of the click on sbPrice, which opens the file dialog that takes this name.
        dialogs->QueueFile(importFile);
        QString shown;
        WithWindow([&](TGtin_Frm *f) {
            f->cbImport->setCurrentIndex(f->cbImport->findText(U(c.kind)));
            // The rate is chosen for every kind, so that the last check can show it being stored
            // with a price and left out with the others.
            f->cbStavka->setCurrentIndex(f->cbStavka->findText(U("10%")));
            QTest::mouseClick(f->sbPrice, Qt::LeftButton);
            // GtinCardColumn turns the key into its grid column. Row 2 is read while the window is
            // open, so the import must have updated the grid as well as the file.
            shown = f->sgGtin->Cells(nk::GtinCardColumn(QString::fromLatin1(c.key)), 2);
        });
        EXPECT_EQ(CardValue(kCardGtinB, c.key), c.stored) << dialogs->Texts().join(U("|")).toStdString();
        EXPECT_EQ(shown, c.stored);
        EXPECT_EQ(CardValue(kCardGtinA, c.key), U("<none>"));
        // A price that is no number is skipped; other kinds take the text.
        EXPECT_EQ(CardValue(kCardGtinC, c.key), QString::fromUtf8(c.kind) == U("Цена") ? U("<none>") : U("нет"));
        EXPECT_EQ(CardValue(kCardGtinB, "sno"), QString::fromUtf8(c.kind) == U("Цена") ? U("10%") : U("<none>"));
    }
    // The dialog record is not cleared between cases, so its first entry is the file dialog of the
    // first import.
    const ScriptedDialogs::Shown &open = dialogs->Log().first();
    EXPECT_EQ(open.text, U("Выбор файла с данными для товаров"));
    EXPECT_EQ(open.filter, U("Файлы с данными (*.txt, *.csv)|*.txt;*.csv"));
}

} // namespace

namespace {

// The INN is checked when the field is left, not refused key by key.
TEST_F(GtinCardWindowTest, InnIsCheckedOnLeavingTheField)
{
    WriteThreeRows();
    // Both numbers have ten digits, but only the second has a valid INN check digit. Its weighted
    // sum is 267, which leaves 3 modulo 11 and matches the last digit. The first gives 279, which
    // leaves 4, while its last digit is 0.
    const struct {
        const char *inn;
        bool painted;
        bool focusKept;
    } cases[] = {{"1234567890", true, true}, {"7707083893", false, false}, {"", false, false}};
    for (const auto &c : cases) {
        bool painted = false, focusKept = false;
        QString typed, producer;
        WithWindow([&](TGtin_Frm *f) {
            // Focus moves only in the active window.
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([f] { return f->isActiveWindow(); }));
            // The producer is filled in first to show that neither outcome of the INN check clears
            // or replaces it.
            Type(f->edProduser_GTIN, U("ПАО Сбербанк"));
            Type(f->edINN_GTIN, U(c.inn));
            // Read before the field is left, so it shows what typing alone let in.
            typed = f->edINN_GTIN->text();
            f->edCountry->setFocus();

            // Lets whatever the focus change has only posted take effect before the colour and the
            // focus are read.
            QApplication::processEvents();
            painted = PaintedColor(f->edINN_GTIN) == kRequiredColor;
            focusKept = f->edINN_GTIN->hasFocus();
            producer = f->edProduser_GTIN->text();
        });
        EXPECT_EQ(typed, U(c.inn)) << "every digit taken";
        EXPECT_EQ(painted, c.painted) << c.inn;
        EXPECT_EQ(focusKept, c.focusKept) << c.inn;
        EXPECT_EQ(producer, U("ПАО Сбербанк")) << c.inn;
    }
}

} // namespace

namespace {

// A list longer than the rows the window reads ahead or measures, so that most rows are
// read only when wanted.
constexpr int kLongListRows = 1500;

// Gives a different 14-character GTIN for each line: 1300 becomes 04600000001300. The number
// exceeds 32 bits, hence the LL.
QString LongListGtin(int i)
{
    return QString::number(4600000000000LL + i).rightJustified(14, QLatin1Char('0'));
}

QString LongListLine(int i)
{
    return QStringLiteral("%1;%2;Товар %1;Бренд %3;Страна %4").arg(i).arg(LongListGtin(i)).arg(i % 7).arg(i % 5);
}

void WriteLongList(const std::function<QString(int)> &line = LongListLine)
{
    QStringList lines{U("№;GTIN;Наименование;Бренд;Страна")};
    for (int i = 1; i <= kLongListRows; ++i)
        lines << line(i);
    GtinCardWindowTest::WriteList(lines);
}

// Must be called while the window is shown. The outcome is read from the grid's Row() afterwards.
void SearchFor(TGtin_Frm *f, const QString &gtin)
{
    f->edGTIN->setText(gtin);
    QTest::mouseClick(f->sbSearsh, Qt::LeftButton);
}

// Rows far down the list are found by their GTIN, however the line writes it (quoted,
// blanks around it, a quoted first field holding the delimiter), before they were shown.
TEST_F(GtinCardWindowTest, SearchFindsRowsNotYetShown)
{
    WriteLongList([](int i) {
        switch (i) {
        case 1200: return QStringLiteral("1200;\"%1\";Товар 1200;Б;С").arg(LongListGtin(i));
        // The semicolon inside the quoted first field must not count as a delimiter, or the GTIN
        // would be looked for in the wrong field. The blanks around the GTIN must not end up in
        // the cell.
        case 1300: return QStringLiteral("\"1300;x\";  %1 ;Товар 1300;Б;С").arg(LongListGtin(i));
        case 1400: return QStringLiteral("1400;\"%1\" ;\"Товар; 1400\";Б;С").arg(LongListGtin(i));
        default: return LongListLine(i);
        }
    });
    const struct {
        QString typed;
        int row;
        QString name;
    } cases[] = {
        {LongListGtin(1499), 1499, U("Товар 1499")}, {LongListGtin(1200), 1200, U("Товар 1200")},
        {LongListGtin(1300), 1300, U("Товар 1300")}, {LongListGtin(1400), 1400, U("Товар; 1400")},
        {U("1111"), 1111, U("Товар 1111")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        int row = 0;
        QString name, gtin;
        WithWindow([&](TGtin_Frm *f) {
            SearchFor(f, c.typed);
            row = f->sgGtin->Row();
            name = f->pNameTovar->text();
            gtin = f->sgGtin->Cells(1, row);
        });
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(gtin, LongListGtin(c.row));
    }
}

// A saved card stays in its row while other rows are read in its place and out again.
TEST_F(GtinCardWindowTest, AnEditedRowKeepsItsCardAfterScrolling)
{
    WriteLongList();
    QString article, name, articleAgain, nameAgain, fieldAgain;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, 1300);
        ASSERT_EQ(f->edGTIN->text(), LongListGtin(1300));
        Type(f->edArtOzon, U("ART-1300"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        article = f->sgGtin->Cells(43, 1300);
        name = f->sgGtin->Cells(2, 1300);
        // Every row read once, from the first to the last.
        for (int r = 1; r < f->sgGtin->RowCount(); ++r)
            f->sgGtin->scrollTo(f->sgGtin->model()->index(r, 1));
        for (int r = 1; r < f->sgGtin->RowCount(); ++r)
            ASSERT_EQ(f->sgGtin->Cells(1, r), LongListGtin(r)) << r;
        articleAgain = f->sgGtin->Cells(43, 1300);
        nameAgain = f->sgGtin->Cells(2, 1300);
        // Another row is clicked first, so the article field has to be filled anew for row 1300
        // and cannot just still hold the typed text.
        ClickCell(f->sgGtin, 1, 5);
        ClickCell(f->sgGtin, 1, 1300);
        fieldAgain = f->edArtOzon->text();
    });
    EXPECT_EQ(article, U("ART-1300"));
    EXPECT_EQ(name, U("Товар 1300"));
    EXPECT_EQ(articleAgain, U("ART-1300"));
    EXPECT_EQ(nameAgain, U("Товар 1300"));
    EXPECT_EQ(fieldAgain, U("ART-1300"));
    EXPECT_EQ(CardValue(LongListGtin(1300), "OzonArt"), U("ART-1300"));
}

// However its lines end, the list gives a row for each line and no line end in a cell.
TEST_F(GtinCardWindowTest, ListLinesEndAnyWay)
{
    const struct {
        const char *what;
        const char *end;
        bool lastEnded;
    } cases[] = {
        {"CR LF", "\r\n", true},
        {"bare LF", "\n", true},
        {"lone CR", "\r", true},
        {"no end after the last", "\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString end = QString::fromLatin1(c.end);
        // The text is put together by hand so that each case can choose its line end, and the last
        // line can go without one.
        const QString text = U("№;GTIN;Наименование;Бренд;Страна") + end + U("1;04600000000012;Куртка;А;Россия") + end
                             + U("2;04600000000029;Брюки;Б;Китай") + end + U("3;04600000000036;Альпака;В;Турция")
                             + (c.lastEnded ? end : QString());
        {
            QFile f(GtinBaseFile());
            // Opened without the Text flag, so Qt writes the line ends exactly as given on every
            // platform.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(ToCp1251(text));
        }
        int rows = 0, found = 0;
        QString last;
        QStringList second;
        WithWindow([&](TGtin_Frm *f) {
            rows = f->sgGtin->RowCount();
            // Column 4 is the last field of a line, where a line end left behind would show. That
            // is why it is also read for row 2 and for the title row.
            last = f->sgGtin->Cells(0, 3) + f->sgGtin->Cells(1, 3) + f->sgGtin->Cells(2, 3) + f->sgGtin->Cells(4, 3);
            second << f->sgGtin->Cells(4, 2) << f->sgGtin->Cells(4, 0);
            SearchFor(f, kCardGtinC);
            found = f->sgGtin->Row();
        });
        // The count is the same with and without an end after the last line, so a final line end
        // must not add an empty row.
        EXPECT_EQ(rows, 4);
        EXPECT_EQ(last, U("3") + kCardGtinC + U("АльпакаТурция"));
        EXPECT_EQ(second, (QStringList{U("Китай"), U("Страна")}));
        EXPECT_EQ(found, 3);
    }
}

// Sorted, a row keeps its card, and the card shown and saved is that row's.
TEST_F(GtinCardWindowTest, SortedRowsKeepTheirCards)
{
    WriteThreeRows();
    // Only the card of kCardGtinB has an article, which makes it possible to see which row the
    // card follows.
    TIniFile(GtinCardIniFile()).WriteString(kCardGtinB, QStringLiteral("OzonArt"), U("ART-B"));
    QString firstGtin, firstArticle, secondArticle, shown;
    WithWindow([&](TGtin_Frm *f) {
        // By name ascending: Альпака, Брюки, Куртка.
        ClickCell(f->sgGtin, 2, 0);
        firstGtin = f->sgGtin->Cells(1, 1);
        // Row 1 is now kCardGtinC, which has no card, so its article must be empty. That of
        // kCardGtinB must appear in row 2.
        firstArticle = f->sgGtin->Cells(43, 1);
        secondArticle = f->sgGtin->Cells(43, 2);
        ClickCell(f->sgGtin, 1, 2);
        shown = f->edArtOzon->text();
        Type(f->edArtOzon, U("ART-B2"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    });
    EXPECT_EQ(firstGtin, kCardGtinC);
    EXPECT_EQ(firstArticle, QString());
    EXPECT_EQ(secondArticle, U("ART-B"));
    EXPECT_EQ(shown, U("ART-B"));
    EXPECT_EQ(CardValue(kCardGtinB, "OzonArt"), U("ART-B2"));
    // The save after sorting must not write to the card of the row that moved to the top.
    EXPECT_EQ(CardValue(kCardGtinC, "OzonArt"), U("<none>"));
}

// The last row of a long list deleted: the rows before it stay, row 1 is shown, and its
// GTIN is no longer found.
TEST_F(GtinCardWindowTest, DeletingTheLastRowOfALongList)
{
    WriteLongList();
    const QString last = LongListGtin(kLongListRows);
    TIniFile(GtinCardIniFile()).WriteString(last, QStringLiteral("country"), U("Китай"));
    int rows = 0, selected = 0, foundAfter = 0;
    QString newLast, shownGtin;
    WithWindow([&](TGtin_Frm *f) {
        SearchFor(f, last);
        // Makes sure the right row is selected before anything is deleted.
        ASSERT_EQ(f->sgGtin->Row(), kLongListRows);
        dialogs->QueueAnswer(mrOk);
        QTest::mouseClick(f->sbDelGtin, Qt::LeftButton);
        rows = f->sgGtin->RowCount();
        selected = f->sgGtin->Row();
        shownGtin = f->edGTIN->text();
        newLast = f->sgGtin->Cells(1, rows - 1);
        SearchFor(f, last);
        foundAfter = f->sgGtin->Row();
    });
    EXPECT_EQ(rows, kLongListRows);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(shownGtin, LongListGtin(1));
    EXPECT_EQ(newLast, LongListGtin(kLongListRows - 1));
    EXPECT_EQ(foundAfter, 1);
    EXPECT_EQ(CardValue(last, "country"), U("<none>"));
}

// A card file of 5 000 cards is read whole: the last card shows its keys, and a new price
// saved for it keeps its other keys, one the window has no field for among them.
TEST_F(GtinCardWindowTest, EveryCardOfALargeCardFileIsRead)
{
    constexpr int kCards = 5000;
    QStringList lines{U("№;GTIN;Наименование;Бренд;Страна")};
    QString cards;
    for (int i = 1; i <= kCards; ++i) {
        lines << LongListLine(i);
        // All three arguments are filled in one pass. Card 5000 gets the print name Печать 5000,
        // the Ozon id 5000 and, with a comma as separator, the price 1,5000, so each card can be
        // told by its values.
        cards += QStringLiteral("[%1]\r\nnameprint=Печать %2\r\nprice=1%3%2\r\nOzonId=%2\r\npNDC=20\r\n")
                     .arg(LongListGtin(i), QString::number(i), QString(SystemDecimalSeparator()));
    }
    WriteList(lines);
    {
        QFile f(GtinCardIniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ToCp1251(cards));
    }
    const QString last = LongListGtin(kCards);
    QString print, price, ozonId;
    WithWindow([&](TGtin_Frm *f) {
        ClickCell(f->sgGtin, 1, kCards);
        ASSERT_EQ(f->edGTIN->text(), last);
        print = f->mNamePrint->toPlainText();
        price = f->edPrice->text();
        ozonId = f->edOzon->text();
        Type(f->edPrice, U("77"));
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    });
    EXPECT_EQ(print, U("Печать 5000"));
    // A price read from the file is shown with its four decimals as stored. The form with two
    // decimals appears once a new price is saved.
    EXPECT_EQ(price, U("1") + SystemDecimalSeparator() + U("5000"));
    EXPECT_EQ(ozonId, U("5000"));
    EXPECT_EQ(CardValue(last, "price"), U("77") + SystemDecimalSeparator() + U("00"));
    EXPECT_EQ(CardValue(last, "nameprint"), U("Печать 5000"));
    EXPECT_EQ(CardValue(last, "OzonId"), U("5000"));
    EXPECT_EQ(CardValue(last, "pNDC"), U("20"));
    // The card just before the saved one must come through the rewriting of the file unchanged.
    EXPECT_EQ(CardValue(LongListGtin(kCards - 1), "OzonId"), U("4999"));
}

// Columns are as wide as their widest text though most rows were never read: the list's
// widest name in its last row, a card's value only in a row deep inside the list.
TEST_F(GtinCardWindowTest, ColumnsFitTextsOfRowsNotShown)
{
    const QString longName = U("Очень длинное наименование товара в последней строке списка");
    const QString longCountry = U("Республика с очень длинным названием страны");
    // Gives the long name to the last line alone, so measuring just the first rows would leave the
    // column too narrow.
    WriteLongList([&](int i) {
        return i == kLongListRows ? QStringLiteral("%1;%2;%3;Б;С").arg(i).arg(LongListGtin(i)).arg(longName)
                                  : LongListLine(i);
    });
    // This country is in the card file and not in the list. It belongs in column 33, the card's
    // country, which is separate from column 4 with the same title.
    TIniFile(GtinCardIniFile()).WriteString(LongListGtin(777), QStringLiteral("country"), longCountry);
    int nameWidth = 0, countryWidth = 0, unusedWidth = 0, longNameText = 0, longCountryText = 0;
    QString countryTitle;
    WithWindow([&](TGtin_Frm *f) {
        nameWidth = f->sgGtin->ColWidths(2);
        countryWidth = f->sgGtin->ColWidths(33);
        // A column this test gives no value to, for comparison: it is expected to report -1
        // instead of a measured width.
        unusedWidth = f->sgGtin->ColWidths(40);
        countryTitle = f->sgGtin->Cells(33, 0);
        // Measured with the grid's own font, so the widths can be compared. A column may be wider
        // than its text, hence the checks for at least that width.
        longNameText = f->sgGtin->fontMetrics().horizontalAdvance(longName);
        longCountryText = f->sgGtin->fontMetrics().horizontalAdvance(longCountry);
    });
    EXPECT_GE(nameWidth, longNameText);
    EXPECT_GE(countryWidth, longCountryText);
    EXPECT_EQ(countryTitle, U("Страна"));
    EXPECT_EQ(unusedWidth, -1);
}

} // namespace
