// Sets in the card form against the fake catalogue: the sets table checked, its missing set
// GTINs generated and the sets sent by the two send buttons; the set editor fed from the
// listed cards and its workbook.
#include "catalogue/card_feed_fixture.h"
#include "codes/core/xlsx_reader.h"
#include "codes/workbook_look.h"
#include "platform/clock.h"
#include "support/test_text.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace CatalogueFake;

namespace {

// Two sets, the first of two components (one of them written with 14 digits), the second of one.
QList<QStringList> TwoSetRows()
{
    // The base rows are the titles, a set with its first component, and a second component in row
    // 2. The 14-digit GTIN put there must appear as 13 digits in the feed, and its quantity 3 adds
    // to the first component's 2 to make the "5" of attribute 23821.
    QList<QStringList> rows = SetRows();
    rows[2][5] = QStringLiteral("04600000000091");
    rows[2][6] = QStringLiteral("3");
    // A new set starts where column 0 is filled. Its composition is blank, so its feed entry has
    // no attribute 16271, and "6117100000" goes out as "6117".
    rows << QStringList{QStringLiteral("4600000000510"),
                        QStringLiteral("Набор шарфов"),
                        QStringLiteral("Юг"),
                        QStringLiteral("6117100000"),
                        QString(),
                        QStringLiteral("4600000000114"),
                        QStringLiteral("1")};
    return rows;
}

// What the catalogue receives for TwoSetRows(), byte for byte.
QByteArray TwoSetsFeed(int moderation)
{
    // One arg() call replaces every %1, so both sets carry the same moderation value. The text has
    // to match TwoSetRows() key by key; a change to those rows needs a change here.
    return U(R"([{"is_set":1,"gtin":"4600000000503","moderation":%1,"tnved":"6115","brand":"Север",)"
             R"("good_name":"Набор носков","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
             R"({"quantity":3,"gtin":"4600000000091"}],"good_attrs":[{"attr_id":16271,"attr_value":"Носки"},)"
             R"({"attr_id":23768,"attr_value":1},{"attr_id":23821,"attr_value":"5"}]},)"
             R"({"is_set":1,"gtin":"4600000000510","moderation":%1,"tnved":"6117","brand":"Юг",)"
             R"("good_name":"Набор шарфов","set_gtins":[{"quantity":1,"gtin":"4600000000114"}],)"
             R"("good_attrs":[{"attr_id":23768,"attr_value":1},{"attr_id":23821,"attr_value":"1"}]}])")
        .arg(moderation)
        .toUtf8();
}

// Adds helpers that load a sets table, press its buttons, and read back the table's columns and
// the GTIN requests the fake received.
class CardSetsTest : public CardFeedTest
{
protected:
    // The sets table as opening a sets workbook leaves it, with its send buttons.
    static void OpenSets(CardForm *f, const QList<QStringList> &rows)
    {
        LoadSets(f, rows);
        f->pModerat->show();
        f->pDraft->show();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // click is skipped, but the test goes on to its own checks.
    static void Click(QAbstractButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // One number for each generation request, in order, so the list shows both how many requests
    // were made and how many GTINs each wanted. {2} means a single request for two, not two
    // requests for one.
    QList<int> AskedQuantities() const
    {
        QList<int> asked;
        for (const FakeService::Request &r : catalogue.Requests(Call::NewGtins))
            asked << QUrlQuery(r.query).queryItemValue(QStringLiteral("quantity")).toInt();
        return asked;
    }
    static QStringList Column(CardForm *f, int col)
    {
        QStringList cells;
        // Starts at 1 to leave out the title row.
        for (int row = 1; row < f->sgNK->RowCount(); ++row)
            cells << f->sgNK->Cells(col, row);
        return cells;
    }
};

// Follows the whole path of a sending: confirmation, GTINs normalised in the table, one feed for
// both sets, the id shown and recorded, then a single status request after a wait.
TEST_F(CardSetsTest, SetsGoToModerationAsOneFeedThenTheStatusIsAskedOnce)
{
    StartOnFake();
    QDateTime before;
    WithForm([&](CardForm *f) {
        OpenSets(f, TwoSetRows());
        // Taken just before the click, so the difference checked below covers the sending and the
        // wait before the status. An exact 5000 ms can be expected only from a clock that does not
        // run on by itself.
        before = Now();
        Click(f->sbModerat);
        EXPECT_EQ(f->edFeed->text(), "feed-1");
        EXPECT_EQ(f->sgNK->Cells(5, 2), "4600000000091") << "a GTIN of 14 loses its leading zero, written back";
    });
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{"Вы действительно хотите отправить все карточки на модерацию?",
                           "Карточки наборов успешно отправлены на модерацию. Присвоен feed_id feed-1",
                           "Статус фида: На модерации"}));
    ASSERT_EQ(Feeds().size(), 1);
    // Compared as bytes, so a change in key order, spacing or escaping fails too.
    EXPECT_EQ(Feeds()[0], TwoSetsFeed(1));
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "feed-1");
    EXPECT_EQ(before.msecsTo(Now()), 5000);
    EXPECT_EQ(catalogue.Requests(Call::FeedStatus).size(), 1);
    EXPECT_TRUE(AskedQuantities().isEmpty()) << "every set had its GTIN";
}

// Same rows as for moderation, sent by the other button: only the "moderation" value, now 0, and
// the wording of the dialogs differ.
TEST_F(CardSetsTest, SetsGoAsDraftsWithTheirOwnWords)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        OpenSets(f, TwoSetRows());
        Click(f->sbDraft);
    });
    // Only the first two dialogs are compared; whatever follows them is left open here.
    EXPECT_EQ(dialogs->Texts().mid(0, 2),
              (QStringList{"Вы действительно хотите сохранить черновики всех карточек?",
                           "Черновики карточек наборов успешно созданы. Присвоен feed_id feed-1"}));
    ASSERT_EQ(Feeds().size(), 1);
    EXPECT_EQ(Feeds()[0], TwoSetsFeed(0));
}

// Two sets lack a GTIN and one request must bring both. Row 2 has an empty first column as well,
// but it is a second component of the set above, so the question speaks of 2 missing, not 3.
TEST_F(CardSetsTest, MissingSetGtinsAreGeneratedInOneRequestAfterOk)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        QList<QStringList> rows = TwoSetRows();
        // A cell holding only a space counts as missing, just like the cleared one below.
        rows[1][0] = QStringLiteral(" ");
        rows[3][0].clear();
        OpenSets(f, rows);
        Click(f->sbModerat);
        // The new GTINs are written into the set rows in the order they were given out, and the
        // component row between them stays blank.
        EXPECT_EQ(Column(f, 0), (QStringList{catalogue.Drafts().value(0), "", catalogue.Drafts().value(1)}));
    });
    // The question about generating comes before the confirmation of sending.
    EXPECT_EQ(dialogs->Texts().mid(0, 2),
              (QStringList{"Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 2?",
                           "Вы действительно хотите отправить все карточки на модерацию?"}));
    EXPECT_EQ(AskedQuantities(), QList<int>{2});
    ASSERT_EQ(Feeds().size(), 1);
    const auto feed = nlohmann::json::parse(Feeds()[0].toStdString());
    EXPECT_EQ(QString::fromStdString(feed[0]["gtin"]), catalogue.Drafts().value(0));
    EXPECT_EQ(QString::fromStdString(feed[1]["gtin"]), catalogue.Drafts().value(1));
}

// Each case spoils a valid table or scripts a bad answer, presses the moderation button, and
// checks the dialogs, the number of generation requests and that no feed left. The confirmation
// question appears in none of the lists: all these stops come before it.
TEST_F(CardSetsTest, WhatStopsTheSetsBeforeTheFeed)
{
    struct StopCase {
        const char *what;
        // Applied to fresh rows from TwoSetRows(), where rows 1 and 3 begin the sets and row 2 is
        // a further component.
        std::function<void(QList<QStringList> &)> change;
        std::function<void()> script; // the catalogue's answers and the user's
        QStringList shown;            // "kind: text"
        // Generation requests made by this case alone. A refused or failed request still counts as
        // 1, since it reached the fake; a cancelled question gives 0.
        int generations;
    };
    const QList<StopCase> cases{
        {"a component with letters: an error box, before any request",
         [](QList<QStringList> &rows) { rows[3][5] = QStringLiteral("46000000001x4"); },
         [] {},
         {"ask: ГТИН в составе наборов должен состоять из чисел\r\nПроверьте значения в колонке \"ГТИН в составе "
          "набора\""},
         0},
        {"the generation not agreed",
         [](QList<QStringList> &rows) { rows[1][0].clear(); },
         [this] { dialogs->QueueAnswer(mrCancel); },
         {"ask: Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 1?"},
         0},
        {"the generation refused",
         [](QList<QStringList> &rows) { rows[1][0].clear(); },
         [this] { catalogue.Script(Call::NewGtins, DraftsRefused(U("Нет прав"))); },
         {"ask: Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 1?",
          "message: Нет прав\r\nВы можете создавать только технические карточки, но для наборов они не допустимы"},
         1},
        {"the catalogue out of reach",
         [](QList<QStringList> &rows) { rows[1][0].clear(); },
         [this] { catalogue.Script(Call::NewGtins, Refusal(502, {})); },
         {"ask: Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 1?"},
         1},
        {"a set GTIN of 12 after the generation",
         [](QList<QStringList> &rows) { rows[3][0] = QStringLiteral("460000000051"); },
         [] {},
         {"ask: ГТИН набора должен состоять из 13 или 14 цифр\r\nСохраните таблицу, исправьте ГТИН наборов в первой "
          "колонке и загрузите таблицу заново"},
         0},
    };
    StartOnFake();
    for (const StopCase &c : cases) {
        // A usable reply is scripted first and the case's script runs afterwards, so a case that
        // needs a refusal sets its own reply, while the others would succeed if they wrongly
        // asked.
        catalogue.Script(Call::NewGtins, DraftsReply({"4600000000527"}));
        dialogs->Clear();
        // The fake keeps its requests across the cases, so each case is measured as a difference
        // from this count.
        const int asked = int(catalogue.Requests(Call::NewGtins).size());
        c.script();
        WithForm([&](CardForm *f) {
            QList<QStringList> rows = TwoSetRows();
            c.change(rows);
            OpenSets(f, rows);
            Click(f->sbModerat);
            EXPECT_TRUE(f->edFeed->text().isEmpty()) << c.what;
        });
        QStringList shown;
        for (const auto &s : dialogs->Log())
            shown << s.kind + ": " + s.text;
        // This case is recognised by the words in its description; rewording it there without
        // changing this condition would make the comparison below fail. Only the start of its
        // error message is checked, then that entry is dropped so the rest can be compared like
        // the other cases.
        if (QString(c.what).contains("out of reach")) {
            // Has to stop the test here, as the next line reads the second entry.
            ASSERT_EQ(shown.size(), 2) << c.what;
            EXPECT_TRUE(shown[1].startsWith("message: Ошибка (502) при генерации GTIN ")) << c.what;
            shown.removeLast();
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(catalogue.Requests(Call::NewGtins).size() - asked, c.generations) << c.what;
        EXPECT_TRUE(Feeds().isEmpty()) << c.what;
    }
}

// Pins the limit from both sides. The sets have no GTIN, so 101 of them would need a generation
// request; none being made shows that the size is checked first. With 100 the request and the feed
// both go through.
TEST_F(CardSetsTest, AHundredSetsGoAndAHundredAndOneAreRefusedBeforeAnyRequest)
{
    StartOnFake();
    // Builds the title row and then count sets of one component each, so the number of sets equals
    // the number of data rows.
    auto named = [](int count) {
        QList<QStringList> rows{SetRows()[0]};
        for (int i = 1; i <= count; ++i)
            rows << QStringList{
                QString(), QStringLiteral("Набор %1").arg(i), QStringLiteral("Север"), QStringLiteral("6115950000"),
                QString(), QStringLiteral("4600000000107"),   QStringLiteral("1")};
        return rows;
    };
    WithForm([&](CardForm *f) {
        OpenSets(f, named(101));
        Click(f->sbModerat);
        EXPECT_EQ(f->sgNK->Cells(0, 1), "") << "no GTIN was asked for";
    });
    EXPECT_EQ(dialogs->Texts("message"), QStringList{"Количество карточек наборов в одном пакете не может превышать "
                                                     "100\r\nРазделите таблицу на части и попробуйте снова"});
    // Neither the question about generating nor the confirmation came up before the refusal.
    EXPECT_TRUE(dialogs->Texts("ask").isEmpty());
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins).isEmpty());
    EXPECT_TRUE(Feeds().isEmpty());

    dialogs->Clear();
    WithForm([&](CardForm *f) {
        OpenSets(f, named(100));
        Click(f->sbDraft);
    });
    // All hundred GTINs come from one request, not from one request for each set.
    EXPECT_EQ(AskedQuantities(), QList<int>{100});
    ASSERT_EQ(Feeds().size(), 1);
    EXPECT_EQ(nlohmann::json::parse(Feeds()[0].toStdString()).size(), 100u);
}

// The listed card taken into the set, its count raised, deleted and cleared.
TEST_F(CardSetsTest, SetEditorTakesListedCards)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        // Selects the listed card 4600000000020; the add action works on the selected row of the
        // card table.
        f->sgNK->SetRow(2);
        f->nAddNabor->trigger();
        // An empty editor grid has two rows, the titles and one blank row.
        EXPECT_EQ(f->sgNabor->RowCount(), 2) << "not a set in the editor: nothing";
        auto *kind = qobject_cast<QComboBox *>(f->FieldByName("cbTovarGtin"));
        kind->setCurrentIndex(kind->findText(U("Набор")));
        // setCurrentIndex() does not emit activated(), which Qt sends only when a user makes the
        // choice, so the test emits it to make the form react.
        emit kind->activated(kind->currentIndex());
        ASSERT_TRUE(f->pNabor->isVisible());
        EXPECT_TRUE(f->pSostavNabor->isVisible());
        EXPECT_FALSE(f->sbClearNabor->isVisible());

        f->nAddNabor->trigger();
        EXPECT_EQ(f->sgNabor->RowCount(), 2) << "the blank first row takes the card";
        EXPECT_EQ(f->sgNabor->Rows(1), (QStringList{"4600000000020", "1", U("Платье \"Лето\" летнее")}));
        EXPECT_FALSE(f->pSostavNabor->isVisible());
        for (QAbstractButton *b : {f->sbDelTovarNabor, f->sbClearNabor, f->sbSaveTabNabor})
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        // Adding a card already in the set raises its count instead of adding a row; from 2 it
        // must become 3, which also shows that the edited cell is used and not a counter kept
        // elsewhere.
        f->sgNabor->SetCells(1, 1, "2");
        f->nAddNabor->trigger();
        EXPECT_EQ(f->sgNabor->Cells(1, 1), "3");
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        f->sgNK->SetRow(3);
        f->nAddNabor->trigger();
        EXPECT_EQ(f->sgNabor->Rows(2), (QStringList{"4600000000030", "1", U("Брюки")}));
        EXPECT_GE(f->PageControl1->minimumWidth(), 468);

        // Deleting the first of two rows moves the second up to row 1.
        f->sgNabor->SetRow(1);
        Click(f->sbDelTovarNabor);
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        EXPECT_EQ(f->sgNabor->Cells(0, 1), "4600000000030");
        EXPECT_TRUE(f->sbClearNabor->isVisible());
        // The last data row is blanked rather than removed, so the count stays 2 and the next card
        // has a row to go into. The panels return to their state for an empty set and the editor
        // to its width of 468.
        f->sgNabor->SetRow(1);
        Click(f->sbDelTovarNabor);
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        EXPECT_EQ(f->sgNabor->Rows(1), (QStringList{"", "", ""}));
        EXPECT_FALSE(f->sbClearNabor->isVisible()) << "the last filled row deleted";
        EXPECT_TRUE(f->pSostavNabor->isVisible());
        EXPECT_EQ(f->PageControl1->minimumWidth(), 468);

        // The add button appends a blank row and selects it, so two data rows follow the titles.
        Click(f->sbAddTovarNabor);
        EXPECT_EQ(f->sgNabor->RowCount(), 3);
        EXPECT_EQ(f->sgNabor->Row(), 2);
        Click(f->sbClearNabor);
        EXPECT_EQ(f->sgNabor->RowCount(), 2);
        EXPECT_FALSE(f->sbSaveTabNabor->isVisible());
    });
    // Adding, deleting and clearing ask the user nothing.
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// Fills a set in the editor, saves it after two refusals, and reads the workbook back for its
// cells, borders, column widths and page settings. The file has the layout of the sets table: the
// set's own columns are filled on the first component row only.
TEST_F(CardSetsTest, SetEditorSavesTheSetsWorkbook)
{
    StartOnFake();
    QTemporaryDir dir;
    // The name is given without an extension; the saved file is looked for with .xlsx added.
    const QString book = dir.filePath(U("наборы"));
    QList<int> tableWidths;
    WithForm([&](CardForm *f) {
        LoadListedCards(f, ListedCardRows());
        auto *kind = qobject_cast<QComboBox *>(f->FieldByName("cbTovarGtin"));
        kind->setCurrentIndex(kind->findText(U("Набор")));
        emit kind->activated(kind->currentIndex());
        // Row 3 is added twice, so its component is saved with the quantity 2 on a single row.
        for (int row : {2, 3, 3}) {
            f->sgNK->SetRow(row);
            f->nAddNabor->trigger();
        }
        // Brand and name are both missing at the first save, yet only the name is reported, so the
        // name is checked first. The brand's two spaces count as empty, which the second save
        // reports.
        SetControl(f, "ACcbBrand", "  ");
        Click(f->sbSaveTabNabor);
        // The surrounding spaces are trimmed in the saved cell, while the inner quotes stay.
        SetControl(f, "mmNK", U(" Набор \"Лето\" "));
        Click(f->sbSaveTabNabor);
        SetControl(f, "ACcbBrand", U("Мода"));
        SetControl(f, "acGtinBox", "4600000000503");
        SetControl(f, "edTNVED", "6104420000");
        dialogs->QueueFile(book);
        Click(f->sbSaveTabNabor);
        // Read while the form is still at hand, for comparison with the file later. Negative
        // widths are taken as 0.
        for (int col = 0; col < 7; ++col)
            tableWidths << qMax(0, f->sgNK->ColWidths(col));
    });
    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    // Two refusals and one save dialog; the refused attempts must not reach the choice of a file.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].text, "Вы не указали название набора");
    EXPECT_EQ(log[1].text, "Вы не указали товарный знак набора");
    EXPECT_EQ(log[2].kind, "save");
    EXPECT_EQ(log[2].fileName, "Описание наборов для НК Korvana ИНН " + kInn);
    EXPECT_EQ(log[2].filter, "Таблица в формате Excel (*.xlsx)|*.xlsx");
    EXPECT_EQ(ReadXlsxSheetTitles(book + ".xlsx").titles, QStringList{"Описания наборов"});
    const XlsxReadResult read = ReadXlsxFirstSheet(book + ".xlsx");
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    ASSERT_EQ(read.sheet.rowCount, 3);
    EXPECT_EQ(read.sheet.cells.Rows(0), (QStringList{"ГТИН набора", "Название набора", "Товарный знак", "ТН ВЭД",
                                                     "Состав набора", "ГТИН в составе набора", "Количество в наборе"}));
    EXPECT_EQ(read.sheet.cells.Rows(1),
              (QStringList{"4600000000503", U("Набор \"Лето\""), U("Мода"), "6104420000", "", "4600000000020", "1"}));
    EXPECT_EQ(read.sheet.cells.Rows(2), (QStringList{"", "", "", "", "", "4600000000030", "2"}));

    const QString file = book + ".xlsx";
    const CellLook title = LookOf(file, "B1");
    EXPECT_TRUE(title.bold && title.centred);
    EXPECT_EQ(title.thinSides, 4);
    EXPECT_EQ(LookOf(file, "E3").thinSides, 4) << "an empty cell has its border too";
    EXPECT_FALSE(LookOf(file, "F2").bold);
    // The first column is the exception: the workbook gives it 60 whatever its width in the card
    // table.
    tableWidths[0] = 60;
    EXPECT_EQ(ColumnPixels(file), tableWidths) << "the card table's widths, the first 60";
    EXPECT_STREQ(WorkbookPart(file, QStringLiteral("docProps/app.xml")).Node("//Company").child_value(), "VuziVI");
    const pugi::xml_node page = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).Node("//pageSetup");
    EXPECT_STREQ(page.attribute("orientation").value(), "landscape");
    EXPECT_EQ(page.attribute("paperSize").as_int(), 9) << "A4";
}

} // namespace

namespace {

TEST_F(CardSetsTest, SetCountTakesDigitsAndTheCompositionOpensOnAClick)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        auto *kind = qobject_cast<QComboBox *>(f->FieldByName("cbTovarGtin"));
        kind->setCurrentIndex(kind->findText(U("Набор")));
        emit kind->activated(kind->currentIndex());
        f->edKolNabor->setFocus();
        // The letter and the minus are dropped, leaving the digits 1, 2, 3 and 4; the field then
        // holds "123", so the fourth digit does not fit.
        QTest::keyClicks(f->edKolNabor, "1a2-34");
        EXPECT_EQ(f->edKolNabor->text(), "123");
        EXPECT_EQ(f->mmSostavNabor->height(), 24);
        // A text edit receives its mouse events on the viewport, so the click goes there and not
        // to the widget itself.
        QTest::mouseClick(f->mmSostavNabor->viewport(), Qt::LeftButton);
        EXPECT_EQ(f->mmSostavNabor->height(), 60);
        EXPECT_EQ(f->mmSostavNabor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Sent straight to the widget, so closing the composition does not depend on the test
        // window being active.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(f->mmSostavNabor, &out);
        EXPECT_EQ(f->mmSostavNabor->height(), 24);
        EXPECT_EQ(f->mmSostavNabor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    });
}

} // namespace
