/*
 * Tests how Wildberries sheets become documents: an acceptance act turns into a shipment with a
 * code table, a buyout notice into an outgoing УПД. A sheet is first recognized, which yields its
 * kind, number, date and column or row positions, and that result then steers the conversion. The
 * MarketplaceActs tests check these steps on plain string tables; the window tests repeat them
 * through the program's grid, pages and menu, with the same sample rows and expected lines. The
 * УПД window is modal, so its checks are scheduled before the call that opens it.
 */
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/shipment_page.h"
#include "documents/withdrawal_page.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_form.h"
#include "edo/upd_fixtures.h"
#include "info/core/marketplace_acts_reader.h"
#include "info/marketplace_run.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "support/qt_printers.h"
#include "support/test_text.h"
#include "support/workbook_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using marketplace::SheetKind;
using Rows = std::vector<QStringList>;

// The table is as wide as the longest row and at least one column wide, so the samples can leave
// out trailing cells.
StringTable ActsTable(const Rows &rows)
{
    int cols = 1;
    for (const QStringList &row : rows)
        cols = std::max(cols, int(row.size()));
    StringTable table(cols, int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        table.SetRows(int(r), rows[r]);
    return table;
}

// Joining with a bar keeps empty cells visible, so a value that moves to another column or a
// change in the number of columns fails the comparison.
QStringList Joined(const StringTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.RowCount(); ++r)
        rows << table.Rows(r).join(QLatin1Char('|'));
    return rows;
}

// Passed as the current time and expected back where a sheet's date does not read. It differs from
// the dates in the samples, so a fallback cannot be mistaken for a date that was read.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 20, 30));
// The first goods row's code cell: blanks around it, an entity and a tail beyond 31 characters.
const QString kCodeCell = QStringLiteral(" 0104601234567893215Ab&#39;cdefgh") + kGs + QStringLiteral("93abcd ");
// The same cell after trimming, decoding and cutting to 31 characters: 28 before the separator,
// the separator itself, then "93". The "abcd" after it is dropped.
const QString kActsCode = QStringLiteral("0104601234567893215Ab'cdefgh") + kGs + QStringLiteral("93");
const QString kSscc = QStringLiteral("046000000000000017");

// A Wildberries acceptance act of 13 rows and 10 columns: the codes ("КИЗ") in column 6,
// the box in 7, the quantity in 8. Rows 7 to 9 are goods: a code, a box without a code,
// goods without marking.
Rows ActRows()
{
    // The supplier's INN in row 2 is not a marketplace one; the recipient in row 3 decides. The
    // total in row 10 has "6 шт." in the code column, which must be taken neither for a code nor
    // for goods without marking.
    return {
        {QStringLiteral("Акт приемки товара № 15")},
        {QString(), QStringLiteral("\"05\" 03 2024")},
        {QStringLiteral("Поставщик: ООО \"Ромашка\", ИНН 7707083893")},
        {QString(), QString(), QStringLiteral("Получатель: ООО \"Вайлдберриз\", ИНН 7721546864")},
        {},
        {},
        {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Бренд"), QStringLiteral("Баркод"),
         QStringLiteral("Артикул продавца"), QStringLiteral("Размер"), QStringLiteral("КИЗ"),
         QStringLiteral("ШК короба"), QStringLiteral("Кол-во"), QStringLiteral("Примечание")},
        {QStringLiteral("1"), QStringLiteral("Платье"), QStringLiteral("Zima"), QStringLiteral("4601234567893"),
         QStringLiteral("A-1"), QStringLiteral("44"), kCodeCell, QString(), QStringLiteral("1"), QStringLiteral("п1")},
        {QStringLiteral("2"), QStringLiteral("Юбка"), QStringLiteral("Zima"), QStringLiteral("4601234567894"),
         QStringLiteral("B-2"), QStringLiteral("46"), QString(), QStringLiteral(" (00)") + kSscc, QStringLiteral("3"),
         QString()},
        {QStringLiteral("3"), QStringLiteral("Носки"), QStringLiteral("Zima"), QStringLiteral("4601234567895"),
         QStringLiteral("C-3"), QString(), QStringLiteral("#wi01;"), QString(), QStringLiteral("2"), QString()},
        {QString(), QStringLiteral("Итого"), QString(), QString(), QString(), QString(), QStringLiteral("6 шт.")},
        {},
        {QStringLiteral("Принял"), QString(), QStringLiteral("Подпись")},
    };
}

// The act's code table as the shipment takes it.
const QStringList kActTable = {
    QStringLiteral("1|") + kActsCode + QStringLiteral("||||Платье|A-1|44|1|п1|4601234567893|"),
    QStringLiteral("2|") + kSscc + QStringLiteral("||||Юбка|B-2|46|3||4601234567894|"),
};

// A buyout notice of 13 rows: header in row 3, three goods rows, "Итого:".
Rows NoticeRows()
{
    // The sums mix the forms that have to be read: a plain blank or a no-break space between
    // thousands, and a comma or a point for decimals. The third goods row has a number, quantity
    // and sum that give zero. The total's first cell, "Итого:", is part of what makes the sheet a
    // notice.
    return {
        {QString(), QStringLiteral("УВЕДОМЛЕНИЕ О ВЫКУПЕ № 123 от 2024-03-15")},
        {QStringLiteral("Продавец: ООО \"Ромашка\"")},
        {},
        {QStringLiteral("№"), QStringLiteral("Артикул WB"), QStringLiteral("Наименование"), QStringLiteral("Кол-во"),
         QStringLiteral("Сумма выкупа, руб."), QStringLiteral("Ставка НДС")},
        {QStringLiteral("1"), QStringLiteral("12345"), QStringLiteral("Платье"), QStringLiteral("4"),
         QStringLiteral("1 200,00"), QStringLiteral("20%")},
        {QStringLiteral("2"), QStringLiteral("67890"), QStringLiteral("Юбка"), QStringLiteral("2"),
         QStringLiteral("1") + QChar(0x00a0) + QStringLiteral("220.00"), QStringLiteral("22%")},
        {QStringLiteral("x"), QStringLiteral("555"), QStringLiteral("Шарф"), QStringLiteral("0"), QStringLiteral("нет"),
         QStringLiteral("10%")},
        {QStringLiteral("Итого:"), QString(), QString(), QStringLiteral("6"), QStringLiteral("2 420,00")},
        {},
        {},
        {},
        {},
        {QStringLiteral("Подпись")},
    };
}

// The notice's lines in the УПД grid, columns 0 to 14, with a comma for the decimals.
QStringList NoticeLine(const QString &no, const QString &name, const QString &quantity, const QString &price,
                       const QString &cost, const QString &rate, const QString &vat, const QString &amount,
                       const QString &productCode)
{
    // Fifteen cells, one for each compared grid column. The article appears twice: at the end of
    // the name and as the product code.
    return {no,        QString(), name,        quantity,  QStringLiteral("шт"), price, cost, rate, vat, amount,
            QString(), QString(), productCode, QString(), QStringLiteral("1")};
}
// The sums include VAT, so the other amounts are worked out backwards. For 1200,00 at 20% the VAT
// is 1200 * 20 / 120 = 200, the cost 1000 and the price for 4 pieces 250. For 1220,00 at 22% the
// VAT is 220, the cost 1000 and the price for 2 pieces 500.
const QList<QStringList> kNoticeLines = {
    NoticeLine(QStringLiteral("1"), QStringLiteral("Платье 12345"), QStringLiteral("4"), QStringLiteral("250,00"),
               QStringLiteral("1000,00"), QStringLiteral("20%"), QStringLiteral("200,00"), QStringLiteral("1200,00"),
               QStringLiteral("12345")),
    NoticeLine(QStringLiteral("2"), QStringLiteral("Юбка 67890"), QStringLiteral("2"), QStringLiteral("500,00"),
               QStringLiteral("1000,00"), QStringLiteral("22%"), QStringLiteral("220,00"), QStringLiteral("1220,00"),
               QStringLiteral("67890")),
    // Numbers that do not read give 0,00; the row stays.
    NoticeLine(QStringLiteral("0"), QStringLiteral("Шарф 555"), QStringLiteral("0"), QStringLiteral("0,00"),
               QStringLiteral("0,00"), QStringLiteral("10%"), QStringLiteral("0,00"), QStringLiteral("0,00"),
               QStringLiteral("555")),
};

TEST(MarketplaceActs, RecognizeSheet)
{
    // Takes the rows by value, so each case edits its own copy and the cases stay independent.
    const auto edited = [](Rows rows, const std::function<void(Rows &)> &edit) {
        edit(rows);
        return rows;
    };
    const QDateTime march5(QDate(2024, 3, 5), QTime(0, 0));
    const QDateTime march15(QDate(2024, 3, 15), QTime(0, 0));
    // SalesReport is the answer for a sheet that fails a condition of the other two kinds: fewer
    // than 13 rows, no marketplace INN, a code header other than plain "КИЗ", or no "Итого:". A
    // missing number or date does not change the kind; the number becomes "1" and the date the
    // passed time. The notice's number is the text right after "№", so "№ 123" keeps its blank
    // while "№77" has none.
    const struct {
        const char *what;
        Rows rows;
        SheetKind::Kind kind;
        QString number;
        QDateTime date;
        QString inn;
    } cases[] = {
        {"act", ActRows(), SheetKind::AcceptanceAct, QStringLiteral("15"), march5, QStringLiteral("7721546864")},
        {"act of 12 rows", edited(ActRows(), [](Rows &r) { r.pop_back(); }), SheetKind::SalesReport, {}, {}, {}},
        {"act without a number",
         edited(ActRows(),
                [](Rows &r) {
                    // The title sits in the second cell here, so the act is found although the
                    // first cell is empty, and the number falls back to "1".
                    r[0] = {QString(), QStringLiteral("Акт приемки товара")};
                }),
         SheetKind::AcceptanceAct, QStringLiteral("1"), march5, QStringLiteral("7721546864")},
        {"date quoted as &#34;", edited(ActRows(), [](Rows &r) { r[1] = {QStringLiteral("&#34;05&#34; 03 2024")}; }),
         SheetKind::AcceptanceAct, QStringLiteral("15"), march5, QStringLiteral("7721546864")},
        // The last filled cell of the date row decides.
        {"date row ending in words", edited(ActRows(), [](Rows &r) { r[1] << QStringLiteral("г. Москва"); }),
         SheetKind::AcceptanceAct, QStringLiteral("15"), kNow, QStringLiteral("7721546864")},
        {"the other Wildberries INN",
         edited(ActRows(), [](Rows &r) { r[3] = {QStringLiteral("ООО \"РВБ\" ИНН 9714053621")}; }),
         SheetKind::AcceptanceAct, QStringLiteral("15"), march5, QStringLiteral("9714053621")},
        {"act without a marketplace INN",
         edited(ActRows(), [](Rows &r) { r[3].clear(); }),
         SheetKind::SalesReport,
         {},
         {},
         {}},
        {"act without the code column",
         edited(ActRows(), [](Rows &r) { r[6][6] = QStringLiteral("Код маркировки (КИЗ)"); }),
         SheetKind::SalesReport,
         {},
         {},
         {}},
        {"notice", NoticeRows(), SheetKind::BuyoutNotice, QStringLiteral(" 123"), march15, {}},
        {"notice with another date",
         edited(NoticeRows(), [](Rows &r) { r[0] = {QStringLiteral("УВЕДОМЛЕНИЕ О ВЫКУПЕ №77 от 15.03.2024 г.")}; }),
         SheetKind::BuyoutNotice,
         QStringLiteral("77"),
         kNow,
         {}},
        {"notice without its total",
         edited(NoticeRows(), [](Rows &r) { r[7][0] = QStringLiteral("Всего"); }),
         SheetKind::SalesReport,
         {},
         {},
         {}},
        {"notice of 12 rows", edited(NoticeRows(), [](Rows &r) { r.pop_back(); }), SheetKind::SalesReport, {}, {}, {}},
    };
    for (const auto &c : cases) {
        const SheetKind kind = marketplace::RecognizeSheet(ActsTable(c.rows), kNow);
        EXPECT_EQ(kind.kind, c.kind) << c.what;
        // For a sales report the remaining fields are not compared, which is why its cases leave
        // them empty.
        if (c.kind == SheetKind::SalesReport)
            continue;
        EXPECT_EQ(kind.number, c.number) << c.what;
        EXPECT_EQ(kind.date, c.date) << c.what;
        if (c.kind == SheetKind::AcceptanceAct) {
            EXPECT_EQ(kind.recipientInn, c.inn) << c.what;
            EXPECT_EQ(kind.kizColumn, 6) << c.what;
        } else {
            EXPECT_EQ(kind.headerRow, 3) << c.what;
        }
    }
}

TEST(MarketplaceActs, ActToCodeTable)
{
    StringTable act = ActsTable(ActRows());
    // The table is both input and output: it is recognized as a sheet first and then rewritten in
    // place as the code table. The recognized positions describe the old layout and are of no use
    // for the table afterwards.
    marketplace::ActCodes codes = marketplace::ActToCodeTable(act, marketplace::RecognizeSheet(act, kNow));
    EXPECT_EQ(Joined(act), kActTable);
    // The code and the box are kept, and the "#wi01;" row is counted as unmarked and dropped. The
    // box number loses its "(00)" prefix and stands in the same column as the codes.
    EXPECT_EQ(codes.kept, 2);
    EXPECT_EQ(codes.unmarked, 1);
    EXPECT_TRUE(codes.boxCodes);

    // Nine columns (no box column): the quantity right after the code column.
    Rows rows = ActRows();
    // Removing cell 7 shifts quantity and note one place to the left. Shorter rows, such as the
    // total with its 7 cells, have nothing to remove. The second goods row loses its box this way
    // and, having no code either, drops out of the result.
    for (QStringList &row : rows)
        if (row.size() > 7)
            row.removeAt(7);
    StringTable nine = ActsTable(rows);
    codes = marketplace::ActToCodeTable(nine, marketplace::RecognizeSheet(nine, kNow));
    EXPECT_EQ(Joined(nine),
              QStringList{QStringLiteral("1|") + kActsCode + QStringLiteral("||||Платье|A-1|44|1||4601234567893|")});
    EXPECT_FALSE(codes.boxCodes);

    // An SSCC written "00" + 18 digits; a code of 31 characters stays whole.
    rows = ActRows();
    rows[7][6] = QStringLiteral("0104601234567893215ABCDEFGHIJKL");
    rows[8][7] = QStringLiteral("00") + kSscc;
    StringTable plain = ActsTable(rows);
    codes = marketplace::ActToCodeTable(plain, marketplace::RecognizeSheet(plain, kNow));
    // Column 1 holds codes and boxes together. The code has exactly 31 characters, the longest
    // that is not cut, and the box is left with its 18 digits.
    EXPECT_EQ(plain.Cols(1), QStringList({QStringLiteral("0104601234567893215ABCDEFGHIJKL"), kSscc}));
}

TEST(MarketplaceActs, NoticeGoodsLines)
{
    const StringTable notice = ActsTable(NoticeRows());
    const SheetKind kind = marketplace::RecognizeSheet(notice, kNow);
    // Cuts each line after the "VAT included" column, so the comparison covers columns 0 to 14 and
    // ignores any that follow.
    const auto cells = [](QList<QStringList> lines) {
        for (QStringList &line : lines)
            line = line.mid(0, upd::kVatIncluded + 1);
        return lines;
    };
    // Without a participant's rate each line uses the rate in its own row of the notice.
    EXPECT_EQ(cells(marketplace::NoticeGoodsLines(notice, kind, std::nullopt, QLatin1Char(','))), kNoticeLines);

    // The participant's rate for the marketplace holds for every line.
    const QList<QStringList> tenPercent =
        cells(marketplace::NoticeGoodsLines(notice, kind, QStringLiteral("10%"), QLatin1Char('.')));
    // Fatal, because the checks below index the three lines directly.
    ASSERT_EQ(tenPercent.size(), 3);
    // At 10% the VAT in 1200 is 1200 * 10 / 110 = 109.09, which leaves a cost of 1090.91 and, for
    // 4 pieces, a price of 272.73. The amount itself stays as the notice gives it.
    EXPECT_EQ(tenPercent[0].mid(upd::kPrice, 5),
              QStringList({QStringLiteral("272.73"), QStringLiteral("1090.91"), QStringLiteral("10%"),
                           QStringLiteral("109.09"), QStringLiteral("1200.00")}));
    // The same for 1220: VAT 110.91, cost 1109.09, and half of that, 554.545, is rounded up to
    // 554.55.
    EXPECT_EQ(tenPercent[1].mid(upd::kPrice, 5),
              QStringList({QStringLiteral("554.55"), QStringLiteral("1109.09"), QStringLiteral("10%"),
                           QStringLiteral("110.91"), QStringLiteral("1220.00")}));
    EXPECT_EQ(tenPercent[2].mid(upd::kPrice, 5),
              QStringList({QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("10%"),
                           QStringLiteral("0.00"), QStringLiteral("0.00")}));
}

// The program with the act or notice sheet in the code table, as the sheet choice leaves it,
// in a Russian locale (the УПД grid writes decimal commas).
class MarketplaceActsWindowTest : public CodesTest
{
protected:
    void SetUp() override
    {
        // The old default is saved before anything can fail, and the Russian one is set before the
        // base class prepares the program, so what is created there already uses decimal commas.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian));
        CodesTest::SetUp();
        // A fatal failure in the base SetUp() leaves only that function. Without this check the
        // lines below would go on to use a main window that may not be there.
        if (HasFatalFailure())
            return;
        WriteParties();
        m->INN_CZ->setText(QStringLiteral("7707083893"));
    }
    // Both parties known to the counterparty cache, so the УПД window looks nobody up; `own`
    // and `more` go into the participant's section and after it.
    static void WriteParties(const QString &own = QString(), const QString &more = QString())
    {
        // The participant's section [7707083893] comes last, so `own` simply continues it and has
        // to end with a line break. `more` has to start with a section header of its own, or its
        // keys would land in the participant's section.
        WriteSettings(QStringLiteral("[9714053621]\nfull_name=ООО \"РВБ\"\nfull_adress=142181, Московская обл, "
                                     "г Подольск\nregion_code=50\nregion=Московская обл\n[7707083893]\n"
                                     "full_adress=117997, г Москва\nSurname=Иванов\nregion_code=77\nregion=г Москва\n")
                      + own + more);
    }
    void TearDown() override
    {
        // The base class takes the program down while the Russian locale is still in force; the
        // saved one returns after that. TableMode is global, so it is emptied to keep the mode of
        // one test out of the next.
        CodesTest::TearDown();
        QLocale::setDefault(m_locale);
        TableMode.clear();
    }

    void Open(const Rows &rows)
    {
        // Goes straight to the step after the sheet choice, without a file or a dialog. For a
        // notice the call returns only when the modal УПД window closes, so WhileUpdShown() has to
        // be called before it.
        Grid()->SetTable(ActsTable(rows));
        const SheetKind kind = marketplace::RecognizeSheet(Grid()->Table(), Now());
        if (kind.kind == SheetKind::AcceptanceAct)
            m->marketplaceRun->ActToShipment(kind);
        else if (kind.kind == SheetKind::BuyoutNotice)
            m->marketplaceRun->NoticeToUpd(kind);
        else
            ADD_FAILURE() << "not an act nor a notice";
    }

    // Runs `inside` once the УПД window is the modal window, then closes it.
    static void WhileUpdShown(const std::function<void()> &inside, bool &seen)
    {
        // Owned by the main window: a poll whose window never showed ends with the test.
        auto *poll = new QTimer(Markirovka);
        poll->setInterval(5);
        // `inside` is copied into the handler, but `seen` is held by reference and must outlive
        // the poll. The test reads it afterwards to tell whether the window appeared at all.
        QObject::connect(poll, &QTimer::timeout, poll, [poll, inside, &seen] {
            // Another modal window, or none yet, means waiting for the next tick.
            if (QApplication::activeModalWidget() != EDO_OutForm)
                return;
            // Stopped before `inside` runs, so events processed there cannot start the handler a
            // second time.
            poll->stop();
            poll->deleteLater();
            seen = true;
            inside();
            // Ends the modal loop, which lets the call that opened the window return to the test.
            EDO_OutForm->reject();
        });
        // Starting the timer runs nothing yet: it fires once an event loop is running, and the
        // modal window provides one.
        poll->start();
    }

    // The notice workbook chosen from "Работа с документами от Wildberries"; `inside` runs while
    // the outgoing-УПД window shows it.
    void OpenNoticeBook(const Rows &rows, const std::function<void()> &inside, bool &seen)
    {
        const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("notice.xlsx"));
        // A failure here leaves only this helper, not the test. `seen` then stays false, and the
        // caller's check of it stops the test.
        ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Уведомление"), rows}}));
        dialogs->Clear();
        // Scheduled before the action is triggered, because trigger() does not return until the
        // window has been closed.
        WhileUpdShown(inside, seen);
        dialogs->QueueFile(path);
        m->findChild<QAction *>(QStringLiteral("WildBerriz1"))->trigger();
    }

    static QList<QStringList> UpdLines()
    {
        // Row 0 of the grid is its header, so the goods lines start at row 1. The cells are copied
        // out, so the result can be compared after the window has closed.
        QList<QStringList> lines;
        for (int r = 1; r < EDO_OutForm->sgEDO->RowCount(); ++r)
            lines << EDO_OutForm->sgEDO->Rows(r).mid(0, upd::kVatIncluded + 1);
        return lines;
    }

private:
    QLocale m_locale;
};

TEST_F(MarketplaceActsWindowTest, AnActBecomesAShipmentToWildberries)
{
    // A box among the codes goes unchecked in the УПД; without one the codes are checked.
    for (const bool withBox : {true, false}) {
        // Both passes use the same window. The second one therefore also shows that the state left
        // by the act with a box, such as the checked cbMono, is reset by the act without one.
        dialogs->Clear();
        Rows rows = ActRows();
        // Leaves an empty row between two goods rows. The unmarked goods after it are still found,
        // as the message at the end reports one in both passes.
        if (!withBox)
            rows[8].clear();
        Open(rows);

        EXPECT_EQ(TableMode, QStringLiteral("CZ"));
        QStringList table = withBox ? kActTable : kActTable.mid(0, 1);
        // The code table shows the separator character as "~", so the expected rows are changed to
        // match.
        table.replaceInStrings(kGs, QStringLiteral("~"));
        EXPECT_EQ(TableRows(), table);
        EXPECT_EQ(m->PageControl1->currentWidget(), m->tsShipment);
        EXPECT_TRUE(m->tsReceipt->pWB->isHidden());
        ShipmentPage *ship = m->tsShipment;
        EXPECT_EQ(ship->INN_Resiv->text(), QStringLiteral("7721546864"));
        EXPECT_EQ(ship->edName_Resiv->text(), QStringLiteral("ООО \"Вайлдберриз\""));
        EXPECT_TRUE(ship->cbEDO->isChecked());
        EXPECT_FALSE(ship->cbNameWB->isHidden());
        EXPECT_TRUE(ship->cbNameWB->isChecked());
        // With a box among the codes the name option stays checked but is locked; without one the
        // user may change it.
        EXPECT_EQ(ship->cbNameWB->isEnabled(), !withBox);
        EXPECT_FALSE(ship->ckbEaES->isChecked());
        EXPECT_TRUE(ship->ckbEaES->isHidden());
        EXPECT_EQ(EDO_OutForm->cbMono->isChecked(), withBox);
        EXPECT_EQ(EDO_OutForm->edEDO_id->text(), QString());
        EXPECT_EQ(EDO_OutForm->edNamedok->text(), QStringLiteral("Акт приемки товара"));
        EXPECT_EQ(EDO_OutForm->edNamberdok->text(), QStringLiteral("15"));
        EXPECT_EQ(EDO_OutForm->dtpDateDok->date(), QDate(2024, 3, 5));
        EXPECT_EQ(EDO_OutForm->cbVidDoc->currentIndex(), 1);
        EXPECT_EQ(EDO_OutForm->cbFormatSF->currentIndex(), 1);
        EXPECT_EQ(EDO_OutForm->cbOborot->currentIndex(), 1);
        EXPECT_TRUE(EDO_OutForm->cbOborot->isEnabled());
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("ВНИМАНИЕ!\r\nВ акте присутствуют товары без маркировки. "
                                                         "Всего (1)\r\nОни были удалены")});
    }
}

TEST_F(MarketplaceActsWindowTest, AnActWorkbookChosenFromTheMenuBecomesAShipment)
{
    Rows rows = ActRows();
    // Trimmed and decoded, this code has 33 characters and no separator, a character that XML 1.0
    // text cannot hold. Cutting it to 31 drops the final "lm", which gives the value expected
    // below.
    rows[7][6] = QStringLiteral(" 0104601234567893215Ab&#39;cdefghijklm ");
    const QString path = QDir(TempProgramHome::Path()).filePath(QStringLiteral("act.xlsx"));
    ASSERT_TRUE(WriteFixtureWorkbook(path, {{QStringLiteral("Акт"), rows}}));
    dialogs->QueueFile(path);
    // Covers the whole way from the menu: file choice, reading the workbook, recognizing the sheet
    // and filling the shipment. An act opens no modal УПД window, so no poll is needed.
    m->findChild<QAction *>(QStringLiteral("WildBerriz1"))->trigger();

    QStringList table = kActTable;
    table[0].replace(kActsCode, QStringLiteral("0104601234567893215Ab'cdefghijk"));
    EXPECT_EQ(TableRows(), table);
    // Columns narrower than 20 pixels (the quantities) are hidden and get no title.
    EXPECT_EQ(Titles()->Rows(0).mid(5, 6),
              QStringList({QStringLiteral("Наименование"), QStringLiteral("Артикул продавца"), QStringLiteral("Размер"),
                           QString(), QString(), QStringLiteral("Баркод")}));
    EXPECT_EQ(m->PageControl1->currentWidget(), m->tsShipment);
    EXPECT_EQ(m->tsShipment->INN_Resiv->text(), QStringLiteral("7721546864"));
    EXPECT_EQ(EDO_OutForm->edNamberdok->text(), QStringLiteral("15"));
    EXPECT_EQ(EDO_OutForm->dtpDateDok->date(), QDate(2024, 3, 5));
    EXPECT_TRUE(EDO_OutForm->cbMono->isChecked());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("ВНИМАНИЕ!\r\nВ акте присутствуют товары без маркировки. "
                                                     "Всего (1)\r\nОни были удалены")});
}

TEST_F(MarketplaceActsWindowTest, AnEaesShipmentGivesWayToTheActsRecipient)
{
    // The saved shipment recipient is the participant itself, so a recipient left over from the
    // settings would be noticed in place of the act's.
    WriteParties(QString(), QStringLiteral("[Shipment]\nRecipient_INN=7707083893\nRecipient=ООО Ромашка\n"));
    m->tsShipment->ckbEaES->click();
    // Makes sure that the box really was checked; otherwise the check after Open() would pass
    // without the act having changed anything.
    ASSERT_TRUE(m->tsShipment->ckbEaES->isChecked());
    Open(ActRows());
    EXPECT_FALSE(m->tsShipment->ckbEaES->isChecked());
    // isVisibleTo() asks about the panel's own state within the page. isVisible() would also be
    // false merely because a parent is not on screen.
    EXPECT_FALSE(m->tsShipment->pEAES->isVisibleTo(m->tsShipment));
    EXPECT_EQ(m->tsShipment->INN_Resiv->text(), QStringLiteral("7721546864"));
    EXPECT_EQ(m->tsShipment->edName_Resiv->text(), QStringLiteral("ООО \"Вайлдберриз\""));
}

TEST_F(MarketplaceActsWindowTest, AnActWithoutCodesLeavesNothingToShip)
{
    // The two cases differ in what the code column holds. "#wi01;" marks goods without marking,
    // and these are counted; empty code and box cells are not, so the message then speaks of no
    // codes instead of removed goods.
    const struct {
        const char *what;
        std::function<void(Rows &)> edit;
        QString message;
    } cases[] = {
        {"only goods without marking",
         [](Rows &r) {
             // Together with row 9, which has this mark already, three goods rows are unmarked.
             // The box in row 8 has to go as well, or that row would be kept.
             r[7][6] = r[8][6] = QStringLiteral("#wi01;");
             r[8][7].clear();
         },
         QStringLiteral("ВНИМАНИЕ!\r\nВ акте присутствовли товары без маркировки. Всего (3)\r\nОни были удалены. "
                        "Для отгрузки кодов не осталось")},
        {"no code at all",
         [](Rows &r) {
             for (int row : {7, 8, 9})
                 r[size_t(row)][6] = r[size_t(row)][7] = QString();
         },
         QStringLiteral("ВНИМАНИЕ!\r\nВ акте нет ни одного кода (КИЗ). Отгружать нечего")},
    };
    for (const auto &c : cases) {
        dialogs->Clear();
        Rows rows = ActRows();
        c.edit(rows);
        Open(rows);
        EXPECT_EQ(Messages(), QStringList{c.message}) << c.what;
        // An emptied grid still has one row, so the check is for a single blank row rather than
        // for none.
        EXPECT_EQ(Grid()->RowCount(), 1) << c.what;
        EXPECT_EQ(Grid()->Rows(0).join(QString()), QString()) << c.what;
        EXPECT_EQ(TableMode, QStringLiteral("CZ")) << c.what;
    }
}

TEST_F(MarketplaceActsWindowTest, ABuyoutNoticeOpensAsAnOutgoingUpd)
{
    // Rows 1 and 2 carry the rates of 20% and 22%; the participant set none for the marketplace.
    bool seen = false;
    QList<QStringList> lines;
    QStringList fields;
    // The values are copied while the window is open, because it is closed again before Open()
    // returns and the comparisons come after that.
    WhileUpdShown(
        [&] {
            lines = UpdLines();
            TEDO_OutForm *f = EDO_OutForm;
            fields = QStringList{f->edEDO_id->text(),
                                 f->edEdoStatus->text(),
                                 f->edNamedok->text(),
                                 f->edNamberdok->text(),
                                 f->dtpDateDok->date().toString(QStringLiteral("dd.MM.yyyy")),
                                 f->edClientINN->text(),
                                 f->edSummAll->text()};
        },
        seen);
    Open(NoticeRows());

    ASSERT_TRUE(seen);
    EXPECT_EQ(lines, kNoticeLines);
    // The total is 1200 + 1220 + 0 = 2420; the third line adds nothing. The number keeps the blank
    // that followed "№" in the title.
    EXPECT_EQ(fields,
              QStringList({QStringLiteral("vikupWB"), QStringLiteral("Черновик"),
                           QStringLiteral("Уведомление о выкупе"), QStringLiteral(" 123"), QStringLiteral("15.03.2024"),
                           QStringLiteral("9714053621"), QStringLiteral("2420,00")}));
    // The notice itself carries no INN. The recipient is the marketplace's, and its name matches
    // the section that WriteParties() put into the settings.
    EXPECT_EQ(m->tsShipment->INN_Resiv->text(), QStringLiteral("9714053621"));
    EXPECT_EQ(m->tsShipment->edName_Resiv->text(), QStringLiteral("ООО \"РВБ\""));
    EXPECT_EQ(m->tsShipment->DateDoc->date(), QDate(2024, 3, 15));
    // Closed: the sheet is gone from the code table.
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Grid()->Rows(0).join(QString()), QString());
}

TEST_F(MarketplaceActsWindowTest, TheParticipantsRateOverridesTheNotice)
{
    // The line goes into the participant's own section, so it acts as that participant's rate for
    // the marketplace. It has to be written before Open(), which is when the lines are worked out.
    WriteParties(QStringLiteral("SnoWB=10%\n"));
    bool seen = false;
    QList<QStringList> lines;
    WhileUpdShown([&] { lines = UpdLines(); }, seen);
    Open(NoticeRows());

    ASSERT_TRUE(seen);
    ASSERT_EQ(lines.size(), 3);
    for (const QStringList &line : lines)
        EXPECT_EQ(line[upd::kRate], QStringLiteral("10%"));
    // The same amounts as in the NoticeGoodsLines test at 10%, here with the commas of the Russian
    // locale.
    EXPECT_EQ(lines[0].mid(upd::kPrice, 5),
              QStringList({QStringLiteral("272,73"), QStringLiteral("1090,91"), QStringLiteral("10%"),
                           QStringLiteral("109,09"), QStringLiteral("1200,00")}));
}

// A buyout notice of five goods rows at 20%, one sum per row, each 1 of the goods.
Rows NoticeWithSums(const QStringList &sums)
{
    Rows rows{
        {QString(), QStringLiteral("УВЕДОМЛЕНИЕ О ВЫКУПЕ № 7 от 2024-03-15")},
        {},
        {QStringLiteral("№"), QStringLiteral("Артикул WB"), QStringLiteral("Наименование"), QStringLiteral("Кол-во"),
         QStringLiteral("Сумма выкупа, руб."), QStringLiteral("Ставка НДС")},
    };
    for (int i = 0; i < sums.size(); ++i)
        rows.push_back({QString::number(i + 1), QStringLiteral("A%1").arg(i + 1), QStringLiteral("Товар"),
                        QStringLiteral("1"), sums[i], QStringLiteral("20%")});
    rows.push_back({QStringLiteral("Итого:")});
    // Pads the sheet to 13 rows and the signature makes 14, so a notice with few sums still has
    // the 13 rows that recognition needs. The header is in row 2 here, not 3 as in NoticeRows(),
    // so its position has to be found rather than assumed.
    while (rows.size() < 13)
        rows.push_back({});
    rows.push_back({QStringLiteral("Подпись")});
    return rows;
}

TEST_F(MarketplaceActsWindowTest, ANoticeSumThatDoesNotReadCountsAsNothingAndDropsNoRow)
{
    // The sums that read add up to 120 + 240 + 360 + 480 = 1200 in the first three cases, with 200
    // of VAT at 20%. In the last case the watched row reads as 1200, which doubles both totals to
    // 2400 and 400.
    const struct {
        const char *what;
        QStringList sums;
        QString bad; // the grid's amount of the row whose sum does not read
        QString withVat, vat;
    } cases[] = {
        {"a word", {"120,00", "abc", "240,00", "360,00", "480,00"}, "0,00", "1200,00", "200,00"},
        {"two decimal marks", {"120,00", "1,2,0", "240,00", "360,00", "480,00"}, "0,00", "1200,00", "200,00"},
        {"the first row", {"x1", "120", "240", "360", "480"}, "0,00", "1200,00", "200,00"},
        {"every sum reads", {"120,00", "1 200.00", "240,00", "360,00", "480,00"}, "1200,00", "2400,00", "400,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // `what` is a plain character pointer, so one side is made a std::string to compare the
        // text and not the addresses. The row number is that of the grid, where row 0 is the
        // header.
        const int badRow = c.what == std::string("the first row") ? 1 : 2;
        bool seen = false;
        QStringList totals;
        QString amount;
        OpenNoticeBook(
            NoticeWithSums(c.sums),
            [&] {
                TEDO_OutForm *f = EDO_OutForm;
                totals = QStringList{f->edPos->text(), f->edSummAll->text(), f->edSummNDS->text()};
                amount = f->sgEDO->Cells(upd::kAmount, badRow);
            },
            seen);
        ASSERT_TRUE(seen);
        // The count stays 5 in each case: a sum that does not read still leaves its row among the
        // positions and adds zero to the totals.
        EXPECT_EQ(totals, (QStringList{QStringLiteral("5"), c.withVat, c.vat}));
        EXPECT_EQ(amount, c.bad);
        // An unreadable sum passes without a message, so the zero in the grid is the only sign of
        // it.
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    }
}

// The notice carries no codes: the window says so, whatever document it showed before.
TEST_F(MarketplaceActsWindowTest, ANoticeAfterAnotherDocumentCountsNoCodes)
{
    const QString upd = QDir(TempProgramHome::Path()).filePath(QStringLiteral("upd.xml"));
    {
        // The inner block closes the file, and so flushes it to disk, before the program opens it.
        QFile file(upd);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToCp1251(upd_fixtures::ReadFixture("upd_501_schfdop.xml")));
    }
    bool seen = false;
    QString codes;
    WhileUpdShown([&] { codes = EDO_OutForm->edKM->text(); }, seen);
    dialogs->QueueFile(upd);
    // The same menu action also takes an УПД in XML, which is how a document with codes gets into
    // the window first.
    m->findChild<QAction *>(QStringLiteral("WildBerriz1"))->trigger();
    ASSERT_TRUE(seen) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    // Codes and packages of the document.
    ASSERT_EQ(codes, QString::number(EdoDocCodes->size()));
    // The first document must have codes; with none, the zero expected after the notice would
    // prove nothing.
    ASSERT_NE(codes, QStringLiteral("0"));

    // Still true from the first document, so it is reset; otherwise the check below would pass
    // even if the notice's window never opened.
    seen = false;
    OpenNoticeBook(
        NoticeWithSums({"120,00", "240,00"}), [&] { codes = EDO_OutForm->edKM->text(); }, seen);
    ASSERT_TRUE(seen);
    // EDO_OutForm serves both documents, so the count of the first one would still stand here if
    // opening the notice did not renew it.
    EXPECT_EQ(codes, QStringLiteral("0"));
}

} // namespace
