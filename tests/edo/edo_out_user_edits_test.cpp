// What the user does to an outgoing УПД opened from the main window or the outgoing list:
// typing into the goods cells, the totals following each edit and each loaded document,
// nothing typed lost when the window is closed, a document from the list left as the window
// arranged it, and the codes of a volume-sort document captioned in the main window.
#include "edo/edo_out_modes_fixture.h"

#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/volume_sort_panel.h"
#include "support/test_text.h"

#include <QLabel>
#include <QWindow>

#include <string>

namespace {

const QString kUserCloseQuestion = QStringLiteral("Документ изменён и не сохранён. Закрыть без сохранения?");

// A 5.01 goods line without codes: three pieces of 100.00 with 20% VAT.
QString UserLineWithoutCodes(int number)
{
    return QStringLiteral("<СведТов НомСтр=\"%1\" НаимТов=\"Пакет\" ОКЕИ_Тов=\"796\" КолТов=\"3\" ЦенаТов=\"100.00\" "
                          "СтТовБезНДС=\"300.00\" НалСт=\"20%\" СтТовУчНал=\"360.00\">\r\n"
                          "<Акциз><БезАкциз>без акциза</БезАкциз></Акциз>\r\n"
                          "<СумНал><СумНал>60.00</СумНал></СумНал>\r\n"
                          "</СведТов>\r\n")
        .arg(number);
}

// The participant's document to the buyer: a line of two codes (240.00, VAT 40.00) and a line
// without codes (360.00, VAT 60.00); an invoice with a turnover kind of its own when asked.
QString UserTwoLineUpd(bool invoice)
{
    QString text = upd_window::Upd501(
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Вега\" ИННЮЛ=\"7707083893\" КПП=\"770101001\"/>"),
        QStringLiteral("<СвЮЛУч НаимОрг=\"Покупатель\" ИННЮЛ=\"%1\" КПП=\"770101001\"/>").arg(kModesBuyer),
        upd_window::GoodsLine501(1, {ModesCode(1), ModesCode(2)}, {}, {}, QStringLiteral("Платье"))
            + UserLineWithoutCodes(2));
    if (invoice)
        text.replace(QStringLiteral("<СвСчФакт "), QStringLiteral("<СвСчФакт ОбстФормСЧФ=\"4\" "));
    return text;
}

// A list readable in a failure: one text a line.
std::string UserLines(const QStringList &texts)
{
    return texts.join(u'\n').toStdString();
}

} // namespace

class EdoOutUserEditsTest : public EdoOutModesTest
{
protected:
    StringGrid *Grid() const { return form->sgEDO; }
    QPoint CellCentre(int col, int row) const { return Grid()->visualRect(Grid()->model()->index(row, col)).center(); }
    void ClickCell(int col, int row)
    {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(col, row));
    }
    // The window in front, as the window manager puts a window just shown.
    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QApplication::processEvents();
    }
    // Where the keys go: the focus, or the window when nothing has it (it was closed).
    QWidget *KeysTarget() const { return QApplication::focusWidget() ? QApplication::focusWidget() : form; }
    // Keys typed where the focus is, each with its character.
    void TypeHere(const QString &keys) const
    {
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, KeysTarget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void PressHere(Qt::Key key) const { QTest::keyClick(KeysTarget(), key); }
    // The cell editor open in the grid, if any.
    QLineEdit *Editor() const
    {
        for (QLineEdit *edit : Grid()->viewport()->findChildren<QLineEdit *>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }
    // Two goods lines the user goes on with: a dress at 1500.00 and a skirt without a price,
    // both without VAT.
    void PutTwoLines()
    {
        StringTable goods(upd::kColumnCount, 3);
        goods.SetRows(1, {U("1"), QStringLiteral("04600000000028"), U("Платье"), U("1"), U("796"), U("1500,00"),
                          QString(), U("без НДС")});
        goods.SetRows(2, {U("2"), QStringLiteral("04600000000035"), U("Юбка"), U("1"), U("796"), QString(), QString(),
                          U("без НДС")});
        Grid()->SetTable(std::move(goods));
        form->PereshetNDS(1);
        form->TitleSgEDO();
        form->CalkSumm();
    }
};

// After one click on a cell, typed keys and F2 edit it (the columns that take no key excepted),
// and the totals follow each edit the moment it is taken in.
TEST_F(EdoOutUserEditsTest, TypingAfterAClickEditsTheCellAndTheTotalsFollow)
{
    struct Step {
        const char *what;
        int col, row;
        bool f2;
        const char *keys;
        const char *cell, *total;
    };
    const Step steps[] = {
        {"a name typed over", upd::kName, 1, false, "Блузка", "Блузка", "1500,00"},
        {"a name after F2", upd::kName, 2, true, "Юбка миди", "Юбка миди", "1500,00"},
        {"the missing price", upd::kPrice, 2, false, "995", "995,00", "2495,00"},
        {"a quantity", upd::kQuantity, 1, false, "2", "2", "3995,00"},
        {"a price after F2", upd::kPrice, 1, true, "1000", "1000,00", "2995,00"},
    };
    QStringList seen, expected;
    bool startTotal = false;
    bool noEditorForGtin = false;
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  ASSERT_NO_FATAL_FAILURE(Activate());
                  PutTwoLines();
                  startTotal = form->edSummAll->text() == U("1500,00");
                  for (const Step &s : steps) {
                      ClickCell(s.col, s.row);
                      if (s.f2) {
                          PressHere(Qt::Key_F2);
                          if (QLineEdit *edit = Editor())
                              edit->selectAll();
                      }
                      TypeHere(U(s.keys));
                      const bool open = Editor() != nullptr;
                      PressHere(Qt::Key_Return);
                      QApplication::processEvents();
                      seen << QStringLiteral("%1: editor %2, cell %3, total %4")
                                  .arg(QString::fromUtf8(s.what), open ? U("open") : U("none"),
                                       Grid()->Cells(s.col, s.row), form->edSummAll->text());
                      expected << QStringLiteral("%1: editor open, cell %2, total %3")
                                      .arg(QString::fromUtf8(s.what), U(s.cell), U(s.total));
                  }
                  // A GTIN takes no key: no editor opens and the cell stays.
                  ClickCell(upd::kGtin, 1);
                  TypeHere(U("9"));
                  noEditorForGtin = Editor() == nullptr && Grid()->Cells(upd::kGtin, 1) == U("04600000000028");
              });
    EXPECT_TRUE(startTotal);
    EXPECT_EQ(UserLines(seen), UserLines(expected));
    EXPECT_TRUE(noEditorForGtin);
}

// Esc in an open cell editor drops that edit only. With a change neither saved nor sent, Esc,
// "Закрыть" and the window's own close button ask first, and "Нет" keeps the window and the
// change; an unchanged document closes at once.
TEST_F(EdoOutUserEditsTest, NothingTypedIsLostByClosing)
{
    QString afterEsc;
    bool openAfterEsc = false;
    QStringList asksAfterEsc;
    QStringList kept;
    bool closedOnYes = false;
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  ASSERT_NO_FATAL_FAILURE(Activate());
                  PutTwoLines();
                  dialogs->Clear();
                  ClickCell(upd::kName, 1);
                  TypeHere(U("Блузка"));
                  ASSERT_NE(Editor(), nullptr);
                  PressHere(Qt::Key_Escape);
                  QApplication::processEvents();
                  afterEsc = Grid()->Cells(upd::kName, 1);
                  openAfterEsc = form->isVisible() && Editor() == nullptr;
                  asksAfterEsc = dialogs->Texts(QStringLiteral("ask"));

                  ClickCell(upd::kName, 1);
                  TypeHere(U("Блузка"));
                  PressHere(Qt::Key_Return);
                  QApplication::processEvents();
                  const std::pair<const char *, std::function<void()>> closers[] = {
                      {"Esc", [&] { PressHere(Qt::Key_Escape); }},
                      {"Закрыть", [&] { QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); }},
                      {"the window's close button", [&] { form->windowHandle()->close(); }},
                  };
                  for (const auto &[what, close] : closers) {
                      dialogs->Clear();
                      dialogs->QueueAnswer(mrNo);
                      // The close is refused there and then: what the user sees right after it.
                      close();
                      kept << QStringLiteral("%1: %2 %3 [%4]")
                                  .arg(QString::fromUtf8(what), form->isVisible() ? U("open") : U("closed"),
                                       Grid()->Cells(upd::kName, 1), dialogs->Texts(QStringLiteral("ask")).join(u'|'));
                  }
                  dialogs->QueueAnswer(mrYes);
                  PressHere(Qt::Key_Escape);
                  QApplication::processEvents();
                  closedOnYes = !form->isVisible();
              });
    EXPECT_EQ(afterEsc.toStdString(), "Платье");
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(UserLines(asksAfterEsc), "");
    const QString keptLine = QStringLiteral(": open Блузка [") + kUserCloseQuestion + u']';
    EXPECT_EQ(UserLines(kept),
              UserLines({U("Esc") + keptLine, U("Закрыть") + keptLine, U("the window's close button") + keptLine}));
    EXPECT_TRUE(closedOnYes);

    // Nothing changed: Esc closes the window without a question.
    dialogs->Clear();
    bool closedAtOnce = false;
    LookAfter([&] { ShipToBuyer(kModesBuyer); },
              [&] {
                  ASSERT_NO_FATAL_FAILURE(Activate());
                  PressHere(Qt::Key_Escape);
                  QApplication::processEvents();
                  closedAtOnce = !form->isVisible();
              });
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(UserLines(dialogs->Texts(QStringLiteral("ask"))), "");
}

// A document of the outgoing list shows its totals and its codes as soon as it is shown,
// a line without codes counted in; it stays as the window arranged it for its status: a sent
// one cannot be changed, a draft can.
TEST_F(EdoOutUserEditsTest, ADocumentFromTheListShowsItsTotalsAndKeepsItsArrangement)
{
    const struct {
        const char *status;
        bool changeable;
    } cases[] = {{"Подписан", false}, {"Черновик", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        QStringList totals;
        bool turnover = !c.changeable, kind = !c.changeable, number = !c.changeable, editor = !c.changeable;
        LookAfter(
            [&] {
                OutgoingList(QStringLiteral("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"), U(c.status),
                             QStringLiteral("b2-c3"), UserTwoLineUpd(true));
                DoubleClickListRow();
            },
            [&] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                totals << form->edSummAll->text() << form->edSummNDS->text() << form->edKM->text()
                       << form->edPos->text();
                turnover = form->cbOborot->isEnabled();
                kind = form->cbVidDoc->isEnabled();
                number = form->edNamberSF->isEnabled();
                ClickCell(upd::kName, 1);
                TypeHere(U("Х"));
                editor = Editor() != nullptr;
                if (editor)
                    PressHere(Qt::Key_Escape);
            });
        EXPECT_EQ(UserLines(totals), UserLines({U("600,00"), U("100,00"), U("2"), U("2")}));
        EXPECT_EQ(turnover, c.changeable);
        EXPECT_EQ(kind, c.changeable);
        EXPECT_EQ(number, c.changeable);
        EXPECT_EQ(editor, c.changeable);
    }
}

// The codes of a document go into the main code table; for a volume-sort group its multi-pack
// codes fill the volume-sort grid under the caption "GTIN в документе для ОСУ". The groups of
// the selector have no such grid of a document and no caption; milk, whose codes carry
// multi-packs, is not in the selector, so its group is set as the selection would set it.
TEST_F(EdoOutUserEditsTest, VolumeSortCodesOfADocumentAreCaptionedInTheMainWindow)
{
    const QString pack = QStringLiteral("0204600000000028") + QStringLiteral("37") + QStringLiteral("12");
    const QString document = upd_window::Upd501(
        QStringLiteral("<СвЮЛУч НаимОрг=\"ООО Вега\" ИННЮЛ=\"7707083893\" КПП=\"770101001\"/>"),
        QStringLiteral("<СвЮЛУч НаимОрг=\"Покупатель\" ИННЮЛ=\"%1\" КПП=\"770101001\"/>").arg(kModesBuyer),
        upd_window::GoodsLine501(1, {ModesCode(1)}, {pack}, {}, QStringLiteral("Молоко")));
    const struct {
        const char *group;
        QString caption;
        QStringList volumeRow;
    } cases[] = {
        {"bio", QString(), {}},
        {"shoes", QString(), {}},
        {"milk", U("GTIN в документе для ОСУ"), {U("1"), U("12"), U("04600000000028"), U("Молоко")}},
    };
    auto *tableCaption = Markirovka->findChild<QLabel *>(QStringLiteral("lbNameTab"));
    ASSERT_NE(tableCaption, nullptr);
    auto *volume = Markirovka->findChild<VolumeSortPanel *>(QStringLiteral("pOSU"));
    ASSERT_NE(volume, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const GroupProfile *selectable = nullptr;
        for (const GroupProfile &g : GroupProfiles())
            if (g.code == QLatin1String(c.group))
                selectable = &g;
        if (selectable) {
            Markirovka->cbGrupp->setCurrentIndex(Markirovka->cbGrupp->findText(selectable->caption));
            ASSERT_GE(Markirovka->cbGrupp->currentIndex(), 0);
            Markirovka->cbGruppSelect();
        } else {
            ProductGroup = QString::fromLatin1(c.group);
        }
        ASSERT_EQ(ProductGroup, QString::fromLatin1(c.group));

        OutgoingList(QStringLiteral("УПД с функцией ДОП (Накладная)"), U("Подписан"), QStringLiteral("v-1"), document);
        SUZ_Form->TabSheet3->sbSkanEDO->click();
        ASSERT_TRUE(form->isVisible());
        QTest::mouseClick(form->sbSkanEDO, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Markirovka->sgKod->Cells(1, 0), ModesCode(1));
        EXPECT_EQ(tableCaption->text().toStdString(), c.caption.toStdString());
        EXPECT_EQ(UserLines(volume->sgOSU->Rows(1)), UserLines(c.volumeRow));
    }
}
