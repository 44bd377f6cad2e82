// The perfumery card editor as its user works it: the perfume type choosing the code, the
// name, the check, adding, loading and correcting rows, and one card typed and sent.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_template.h"
#include "catalogue/groups/perfumery/perfumery_form.h"
#include "codes/core/xlsx_reader.h"
#include "core/string_table.h"
#include "platform/program_dir.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <nlohmann/json.hpp>

namespace perfumery_editor {

namespace {

const QString kPerfumeryEditorCaption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");

// Every test drives the real form through its widgets: Opened starts the fake catalogue, shows the
// form and keeps it in `f`, and the test's steps run as a callback while it is shown. The helpers
// reach the form through `f` without checking it, so they work only once Opened or the test has
// set it. What the editor did is read from the table, the queued dialogs and the feeds the fake
// received.
class PerfumeryEditorTest : public CardFeedTest
{
protected:
    // Runs `act` in the perfumery form opened from the main window against the fake.
    void Opened(const std::function<void()> &act)
    {
        StartOnFake();
        ChooseGroup(kPerfumeryEditorCaption);
        CurrentToken = QStringLiteral("tok-perfumery-2");
        // A fatal assertion inside `act` leaves only that lambda, and one here leaves only Opened.
        // The test's lines after Opened still run, so what they compare must be able to fail by
        // itself, as an empty `body` does.
        ASSERT_NE(WithForm([&](CardForm *form) {
                      f = form;
                      act();
                  }),
                  nullptr);
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    // The cast gives null for a field of another class as well as for a missing one, so a wrong
    // name passes null on to ChooseEntry.
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    QCheckBox *Tick(const char *name) const { return qobject_cast<QCheckBox *>(Field(name)); }
    QString Text(const char *name) const { return ControlText(Field(name)); }
    // The text already in the field is replaced, not added to: a volume of 50 typed over with 100
    // reads 100. Tests rely on this to turn one card into the next.
    void TypeInto(const char *name, const QString &text) { TypeOver(Field(name), text); }
    // A unit card typed: the type chosen, brand, volume, package and material typed, a GTIN.
    void TypeUnit()
    {
        // Only these eight fields are set. Gender, country, permits and the own-name box keep
        // whatever an earlier step left, so a test that reuses the form has to reset those itself.
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), QStringLiteral("Единица товара")));
        ASSERT_TRUE(ChooseEntry(Box("cbTipTNVed"), QStringLiteral("ПАРФЮМЕРНАЯ ВОДА")));
        // The match is exact because the unit list also has the entry "л", which differs from "мл"
        // by one letter.
        ASSERT_TRUE(ChooseEntry(Box("cbArtikul"), QStringLiteral("мл"), Qt::MatchExactly));
        TypeInto("ACcbBrand", QStringLiteral("Aqua"));
        TypeInto("edVolume", QStringLiteral("50"));
        TypeInto("ACcbVid", QStringLiteral("ФЛАКОН"));
        TypeInto("AcCbBox", QStringLiteral("СТЕКЛО"));
        // Thirteen digits, the length the check wants of a unit's GTIN; a shorter one brings up
        // the question about generating a GTIN instead of a row.
        TypeInto("acGtinBox", QStringLiteral("4600000000107"));
    }
    // The click runs the form's check first, so the result is either a new last row or a dialog;
    // callers tell them apart by RowCount and the dialogs' texts.
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    void ClickRow(int row)
    {
        // The model takes the row first and then the column, the reverse of the grid's Cells(col,
        // row). Row 0 is the titles, so the first card is row 1 in both.
        const QModelIndex index = f->sgNK->model()->index(row, 1);
        // A cell scrolled out of sight has its rectangle outside the viewport, and a click at its
        // centre would miss the row.
        f->sgNK->scrollTo(index);
        QTest::mouseClick(f->sgNK->viewport(), Qt::LeftButton, {}, f->sgNK->visualRect(index).center());
        ASSERT_EQ(f->sgNK->Row(), row);
    }
    // Null until the form is shown. It isn't cleared when the form closes, and
    // PreparedCardsSurviveAnotherShow reads the table through it afterwards.
    CardForm *f = nullptr;
};

// "ДУХИ" chooses the perfume's code, every other type (the set's "КОМПЛЕКТ" too) the toilet
// water's, and back; the name follows the type.
TEST_F(PerfumeryEditorTest, TheTypeChoosesTheCode)
{
    Opened([&] {
        EXPECT_EQ(Text("edTNVED"), QStringLiteral("3303001000: Духи")) << "at the start";
        QStringList steps = perfumery::PerfumeTypes();
        // "ДУХИ" is chosen once more at the end, after the toilet water types, so the way back to
        // 3303001000 is tested and not only the starting state.
        steps << QStringLiteral("ДУХИ");
        for (const QString &type : steps) {
            ASSERT_TRUE(ChooseEntry(Box("cbTipTNVed"), type, Qt::MatchExactly)) << type.toStdString();
            const QString code = type == QStringLiteral("ДУХИ") ? QStringLiteral("3303001000: Духи")
                                                                : QStringLiteral("3303009000: Туалетная вода");
            EXPECT_EQ(Text("edTNVED"), code) << type.toStdString();
            // The name keeps the type's first letter and lowers the rest: "ПАРФЮМЕРНАЯ ВОДА" gives
            // "Парфюмерная вода ". The closing space makes sure the whole type was written and not
            // a longer word.
            EXPECT_TRUE(Text("mmNK").startsWith(type.left(1) + type.mid(1).toLower() + QLatin1Char(' ')))
                << Text("mmNK").toStdString();
        }
    });
}

// The name is built as the fields are typed, and left alone while it is the user's own.
TEST_F(PerfumeryEditorTest, TheNameFollowsTheFields)
{
    Opened([&] {
        // An untouched form already has a name: the missing brand is put in words, and the empty
        // volume leaves two spaces between "объем" and "мл".
        EXPECT_EQ(Text("mmNK"), QStringLiteral("Духи Без товарного знака, объем  мл"));
        TypeInto("ACcbBrand", QStringLiteral("Aqua"));
        TypeInto("edVolume", QStringLiteral("30"));
        // The unit is changed last, so the name below is right only if choosing from a list
        // rebuilds it as typing does.
        ASSERT_TRUE(ChooseEntry(Box("cbArtikul"), QStringLiteral("л"), Qt::MatchExactly));
        EXPECT_EQ(Text("mmNK"), QStringLiteral("Духи Aqua, объем 30 л"));
        // The box has to be ticked before the name is typed, since the name is open for typing
        // only while it is the user's own.
        ClickBox(Tick("ckbMy"));
        TypeOver(Field("mmNK"), QStringLiteral("Своё имя"));
        // Both ways of rebuilding are tried against the own name, a typed field here and a chosen
        // type next; either one could overwrite it.
        TypeInto("edVolume", QStringLiteral("31"));
        ASSERT_TRUE(ChooseEntry(Box("cbTipTNVed"), QStringLiteral("ОДЕКОЛОН")));
        EXPECT_EQ(Text("mmNK"), QStringLiteral("Своё имя"));
    });
}

// Each card's first problem: the name, the brand, the volume of anything but a set; a unit
// without a GTIN of 13 is asked whether to generate one.
TEST_F(PerfumeryEditorTest, TheCheckBeforeAdding)
{
    // The lambdas capture the fixture and not the form, so the table can be built while `f` is
    // still null; they look up their fields only when run inside Opened.
    const struct {
        const char *name;
        std::function<void()> change;
        const char *message;
    } cases[] = {
        {"a typed name of blanks",
         [this] {
             ClickBox(Tick("ckbMy"));
             // Blanks alone count as no name, so the check has to trim before it compares with
             // empty.
             TypeOver(Field("mmNK"), QStringLiteral("   "));
         },
         "Необходимо указать название товара"},
        {"no brand",
         [this] {
             ClickBox(Tick("ckbMy"));
             // With a name of its own the card passes the name check whatever happens to the
             // brand, which leaves the brand as the first problem found.
             TypeOver(Field("mmNK"), QStringLiteral("Духи"));
             TypeInto("ACcbBrand", QStringLiteral(" "));
         },
         "Необходимо указать товарный знак"},
        {"no volume", [this] { TypeInto("edVolume", QStringLiteral("  ")); }, "Необходимо указать объем"},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // All the cases share one form, so each begins by filling in again what the case
            // before it emptied.
            TypeUnit();
            // TypeUnit doesn't touch the own-name box. Left ticked, it would be unticked by the
            // next case's click, and the name could no longer be typed.
            if (Tick("ckbMy")->isChecked())
                ClickBox(Tick("ckbMy"));
            // Cleared before the change and not after it, so a dialog raised by the typing itself
            // would also break the comparison below.
            dialogs->Clear();
            c.change();
            const int rows = f->sgNK->RowCount();
            Add();
            EXPECT_EQ(dialogs->Texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(f->sgNK->RowCount(), rows);
        }
        // A unit whose GTIN isn't 13 long: the question, declined.
        TypeUnit();
        TypeInto("acGtinBox", QStringLiteral("46000"));
        dialogs->Clear();
        // The answer is queued before the click, because the question is asked and answered while
        // Add is still running.
        dialogs->QueueAnswer(2); // Cancel
        Add();
        // The text is compared whole, including the line break and the nine spaces that indent its
        // second line.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("ask")),
                  QStringList{QStringLiteral("Для создания товара необходимо указать ГТИН\r\n")
                              + QString(9, QLatin1Char(' ')) + QStringLiteral("Сгенерировать новый ГТИН?")});
    });
}

// The card added as a row of 20 columns under the form's titles; a second card of the same
// name is refused.
TEST_F(PerfumeryEditorTest, AddingWritesTheRow)
{
    Opened([&] {
        TypeUnit();
        // Typed with blanks around it; the row below expects "RU.77", so the value is trimmed on
        // its way into the table.
        TypeInto("edSGR", QStringLiteral(" RU.77 "));
        TypeInto("edDS", QStringLiteral("ДС-1"));
        // The table writes the date as day, month and year, "05.06.2023". No certificate of
        // conformity is typed, and both its number and its date columns are expected empty.
        qobject_cast<QDateTimeEdit *>(Field("tDS"))->setDate(QDate(2023, 6, 5));
        ASSERT_TRUE(ChooseEntry(Box("cbPol"), QStringLiteral("ЖЕНСКИЙ")));
        // Only the two-letter code in the brackets reaches the row: "250: ФРАНЦИЯ (FR|FRA)"
        // becomes "FR".
        TypeInto("ACcbCountry", QStringLiteral("250: ФРАНЦИЯ (FR|FRA)"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->ColCount(), 20);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        const QStringList titles{"Группа ТНВЭД",
                                 "Наименование",
                                 "Брэнд",
                                 "ЕИ",
                                 "Объем",
                                 "Упаковка",
                                 "Материал",
                                 "Парфюмерия",
                                 "ТН ВЭД 10",
                                 "Регламент/Стандарт",
                                 "Страна",
                                 "ГТИН",
                                 "Признак",
                                 "Целевой пол",
                                 "Свидетельство о ГР",
                                 "Декларация о соответствии",
                                 "Дата ДС",
                                 "Сертификат соответствия",
                                 "Дата СС",
                                 ""};
        EXPECT_EQ(f->sgNK->Rows(0).mid(0, 20), titles);
        // The code appears twice: its four-digit heading "3303" in column 0 and all ten digits,
        // without the description after the colon, in column 8. The standard in column 9 is the
        // list's first entry, which the test never chose.
        const QStringList row{"3303",
                              "Парфюмерная вода Aqua, объем 50 мл",
                              "Aqua",
                              "мл",
                              "50",
                              "ФЛАКОН",
                              "СТЕКЛО",
                              "ПАРФЮМЕРНАЯ ВОДА",
                              "3303009000",
                              perfumery::Standards().value(0),
                              "FR",
                              "4600000000107",
                              "Единица товара",
                              "ЖЕНСКИЙ",
                              "RU.77",
                              "ДС-1",
                              "05.06.2023",
                              "",
                              "",
                              ""};
        EXPECT_EQ(f->sgNK->Rows(1).mid(0, 20), row);
        dialogs->Clear();
        // Only the GTIN changes, and it isn't part of the built name. The refusal therefore shows
        // that cards are told apart by name and not by GTIN.
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        Add();
        EXPECT_EQ(dialogs->Texts(),
                  QStringList{QStringLiteral("Вы пытаетесь добавить товар, который уже есть в таблице")});
        EXPECT_EQ(f->sgNK->RowCount(), 2);
    });
}

// Prepared cards survive closing the form: a card added after it is shown again joins them.
TEST_F(PerfumeryEditorTest, PreparedCardsSurviveAnotherShow)
{
    Opened([&] {
        TypeUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
    });
    // WithForm is called directly because Opened would start the fake and choose the group again,
    // while this test needs the same session to go on.
    ASSERT_NE(WithForm([&](CardForm *form) {
                  f = form;
                  EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
                  TypeInto("acGtinBox", QStringLiteral("4600000000114"));
                  // A new volume gives a new name, without which the card would be refused as
                  // already in the table. The other fields still hold what TypeUnit typed before
                  // the form was closed.
                  TypeInto("edVolume", QStringLiteral("100"));
                  Add();
              }),
              nullptr);
    // Read after the form has closed, so the form object and its table have to outlive the
    // showing.
    ASSERT_EQ(f->sgNK->RowCount(), 3);
    EXPECT_EQ(f->sgNK->Cells(11, 1), QStringLiteral("4600000000107"));
    EXPECT_EQ(f->sgNK->Cells(11, 2), QStringLiteral("4600000000114"));
}

// A row loaded back; a gender, a type or a code that no entry holds is named.
TEST_F(PerfumeryEditorTest, RowsLoadBackAndBadValuesAreNamed)
{
    Opened([&] {
        TypeUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        // `cells` holds pairs of column and text laid over the added row: 7 is the type, 8 the
        // ten-digit code and 13 the gender. A null `type` or `code` means that field isn't
        // compared, as its value found no entry in the list.
        const struct {
            const char *name;
            std::vector<std::pair<int, const char *>> cells;
            QStringList messages;
            const char *type, *code;
        } cases[] = {
            {"the row as added", {}, {}, "ПАРФЮМЕРНАЯ ВОДА", "3303009000: Туалетная вода"},
            {"the row's code stands, whatever the type",
             {{7, "ДУХИ"}, {8, "3303009000"}},
             {},
             "ДУХИ",
             "3303009000: Туалетная вода"},
            {"a type of lower case is the list's", {{7, " одеколон "}}, {}, "ОДЕКОЛОН", "3303009000: Туалетная вода"},
            {"an unknown type",
             {{7, "Мыло"}},
             {QStringLiteral("В выбранной строке указан не верный тип парфюмерии МЫЛО\r\nЕго необходимо выбрать из "
                             "списка предложенных")},
             nullptr,
             "3303009000: Туалетная вода"},
            {"an unknown gender",
             {{13, "средний"}},
             {QStringLiteral("В выбранной строке указан не верный пол потребителя СРЕДНИЙ\r\nПол необходимо выбрать из "
                             "списка предложенных")},
             "ПАРФЮМЕРНАЯ ВОДА",
             "3303009000: Туалетная вода"},
            {"an unknown code",
             {{8, "3304990000"}},
             {QStringLiteral("В выбранной строке указан не верный ТН ВЭД 3304990000\r\nТН ВЭД необходимо выбрать из "
                             "списка предложенных")},
             "ПАРФЮМЕРНАЯ ВОДА",
             nullptr},
        };
        // Each case starts from a copy of this row, so one case's bad value doesn't carry over to
        // the next.
        const QStringList added = f->sgNK->Rows(1);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            QStringList row = added;
            for (const auto &[col, text] : c.cells)
                row[col] = QString::fromUtf8(text);
            f->sgNK->SetRows(1, row);
            dialogs->Clear();
            ClickRow(1);
            // The messages quote the value in upper case, "Мыло" as "МЫЛО", because the cell is
            // trimmed and upper-cased before it is looked up.
            EXPECT_EQ(dialogs->Texts(), c.messages);
            if (c.type) {
                EXPECT_EQ(Text("cbTipTNVed"), QString::fromUtf8(c.type));
            }
            if (c.code) {
                // In the second case the type is "ДУХИ", which by itself would choose 3303001000,
                // but the row says 3303009000. The row's code must win, so loading can't let the
                // type's choice have the last word.
                EXPECT_EQ(Text("edTNVED"), QString::fromUtf8(c.code));
            }
            // Checked in the failing cases too: a value the lists don't hold is reported, but the
            // rest of the row still loads.
            EXPECT_EQ(Text("ACcbBrand"), QStringLiteral("Aqua"));
            EXPECT_EQ(Text("edVolume"), QStringLiteral("50"));
        }
    });
}

// The correction rewrites the row without the check; a set is never rewritten.
TEST_F(PerfumeryEditorTest, CorrectionWithoutTheCheck)
{
    Opened([&] {
        TypeUnit();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        // The click loads the row into the editor and makes it the current one, the row that the
        // correction then rewrites.
        ClickRow(1);
        // The check would refuse an empty volume; the correction writes it.
        TypeInto("edVolume", QString());
        TypeInto("ACcbVid", QStringLiteral("ТУБА"));
        dialogs->Clear();
        ASSERT_TRUE(f->sbCorrect->isVisibleTo(f));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(f->sgNK->Cells(4, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(5, 1), QStringLiteral("ТУБА"));
        const QStringList before = f->sgNK->Rows(1);
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), QStringLiteral("Набор")));
        // The package is changed as well, so a rewrite that wrongly went through would show in
        // column 5 and the comparison of rows would catch it.
        TypeInto("ACcbVid", QStringLiteral("КОРОБКА"));
        QTest::mouseClick(f->sbCorrect, Qt::LeftButton);
        // The dialogs were last cleared before the first correction, so this list also proves that
        // the first one stayed silent.
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Изменение карточки набора из таблицы не возможно")});
        EXPECT_EQ(f->sgNK->Rows(1), before);
    });
}

// One card typed and sent to moderation: the body the catalogue received, no country.
TEST_F(PerfumeryEditorTest, OneCardTypedGoesAsTyped)
{
    std::string body;
    Opened([&] {
        TypeUnit();
        TypeInto("edSS", QStringLiteral("СС-2"));
        qobject_cast<QDateTimeEdit *>(Field("tSS"))->setDate(QDate(2024, 12, 31));
        // The country is typed on purpose: its absence from the body means something only if the
        // form had one to send.
        TypeInto("ACcbCountry", QStringLiteral("250: ФРАНЦИЯ (FR|FRA)"));
        const auto before = Feeds().size();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        ASSERT_EQ(Feeds().size(), before + 1);
        body = Feeds().last().toStdString();
    });
    // The body is compared as text, so the order of keys and attributes counts too. The
    // certificate goes as number and date joined, "СС-2:::2024-12-31", with the year first, unlike
    // the table's dates; the declaration, left empty, adds no attribute.
    EXPECT_EQ(
        body,
        R"([{"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":"Aqua",)"
        R"("good_name":"Парфюмерная вода Aqua, объем 50 мл",)"
        R"("good_attrs":[{"attr_id":2716,"attr_value":"50","attr_value_type":"мл"},)"
        R"({"attr_id":2710,"attr_value":"ФЛАКОН"},{"attr_id":2713,"attr_value":"СТЕКЛО"},)"
        R"({"attr_id":1034,"attr_value":"ПАРФЮМЕРНАЯ ВОДА"},)"
        R"({"attr_id":23561,"attr_value":"СС-2:::2024-12-31"},)"
        R"({"attr_id":13933,"attr_value":"3303009000"},)"
        R"({"attr_id":13836,"attr_value":"ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""}]}])");
}

// An own card read by a double click on its listed row takes the type equal to the card's,
// trimmed and upper-cased, and sends it again; a type the list lacks (a mere beginning of one
// too) leaves the type chosen before.
TEST_F(PerfumeryEditorTest, ReadOwnCardKeepsItsType)
{
    const struct {
        const char *stored;
        const char *chosen;
    } cases[] = {
        {"туалетная вода ", "ТУАЛЕТНАЯ ВОДА"},
        {" Духи", "ДУХИ"},
        {"туалетная", "ОДЕКОЛОН"},
        {"", "ОДЕКОЛОН"},
    };
    Opened([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.stored);
            CatalogueFake::Card card =
                CatalogueFake::CardOf(QStringLiteral("4600000000107"), U("Вода Aqua"),
                                      {CatalogueFake::Attr{U("ТН ВЭД"), QStringLiteral("3303009000"), QString(), 13933},
                                       CatalogueFake::Attr{U("Тип"), U(c.stored), QString(), 1034},
                                       CatalogueFake::Attr{U("Наименование"), U("Вода Aqua"), QString(), 2478},
                                       CatalogueFake::Attr{U("Бренд"), QStringLiteral("Aqua"), QString(), 2504},
                                       CatalogueFake::Attr{U("Объем"), QStringLiteral("50"), U("мл"), 2716},
                                       CatalogueFake::Attr{U("Упаковка"), U("ФЛАКОН"), QString(), 2710},
                                       CatalogueFake::Attr{U("Материал"), U("СТЕКЛО"), QString(), 2713}});
            // The same id stands in the listed row below, so the list and the card the fake holds
            // describe one card.
            card.goodId = QStringLiteral("445566");
            catalogue.SetCards(false, {card});
            // A starting type that differs from the expected one in the first two cases, so they
            // pass only if reading the card changes it. In the last two it must remain.
            ASSERT_TRUE(ChooseEntry(Box("cbTipTNVed"), QStringLiteral("ОДЕКОЛОН"), Qt::MatchExactly));
            LoadListedCards(
                f, {f->Descriptor().listColumns,
                    {"1", "4600000000107", U("Вода Aqua"), "Aqua", "published", U("Опубликована"), "445566", "", ""}});
            // The count is taken for each case because the fake keeps the requests of all of them;
            // exactly one more shows that the double click really read the card.
            const auto read = catalogue.Requests(CatalogueFake::Call::OwnCard).size();
            ReadListedRow(f, 1);
            ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::OwnCard).size(), read + 1);
            EXPECT_EQ(Text("cbTipTNVed"), U(c.chosen));
            const auto before = Feeds().size();
            QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
            ASSERT_EQ(Feeds().size(), before + 1) << dialogs->Texts().join('|').toStdString();
            const nlohmann::json feed = nlohmann::json::parse(Feeds().last().toStdString());
            // A marker no card would carry, so a feed without attribute 1034 fails with a readable
            // difference instead of an empty text.
            std::string kind = "<none>";
            for (const nlohmann::json &a : feed.at(0).at("good_attrs"))
                if (a.at("attr_id") == 1034)
                    kind = a.at("attr_value").get<std::string>();
            EXPECT_EQ(kind, U(c.chosen).toStdString());
        }
    });
}

// A set typed and sent: its components from the set grid and the group's id 4 only.
TEST_F(PerfumeryEditorTest, ASetGoesWithItsComponentsAndTheGroup)
{
    std::string body;
    Opened([&] {
        // The unit's volume, package and material are filled in first, so the body below also
        // shows that a set leaves them out of its attributes.
        TypeUnit();
        ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), QStringLiteral("Набор")));
        EXPECT_TRUE(f->pNabor->isVisibleTo(f));
        // ClickBox toggles, so the box must still be unticked here. Choosing a set in this form
        // doesn't tick it, while the toys form's set does.
        ClickBox(Tick("ckbMy"));
        TypeOver(Field("mmNK"), QStringLiteral("Набор Aqua"));
        TypeInto("acGtinBox", QStringLiteral("4600000000206"));
        // Row 1 is the first component, with its GTIN in column 0 and its quantity in column 1.
        // The quantity is text in the grid but goes as the number 2.
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000114"));
        f->sgNabor->SetCells(1, 1, QStringLiteral("2"));
        const auto before = Feeds().size();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        ASSERT_EQ(Feeds().size(), before + 1) << dialogs->Texts().join('|').toStdString();
        body = Feeds().last().toStdString();
    });
    EXPECT_EQ(body, R"([{"is_set":1,"gtin":"4600000000206","moderation":1,"tnved":"3303","brand":"Aqua",)"
                    R"("good_name":"Набор Aqua","set_gtins":[{"quantity":2,"gtin":"4600000000114"}],)"
                    R"("good_attrs":[{"attr_id":23768,"attr_value":4}]}])");
}

// The catalogue's template filled with the perfume rows only, each "На модерации", the files of
// an earlier fill replaced; its button shows only beside prepared cards.
TEST_F(PerfumeryEditorTest, TheTemplateTakesThePerfumeRows)
{
    const QString blank = ProgramFile(perfumery::kBlankTemplateFile);
    const QString filled = ProgramFile(perfumery::kTemplateFile);
    Opened([&] {
        auto *form = qobject_cast<TNC_perfum_frm *>(f);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->pXlsx->isVisibleTo(f)) << "no cards";
        TypeUnit();
        Add();
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        // Each card needs its own volume, since the volume is what makes the names differ; with a
        // new GTIN alone the second and third would be refused as repeats.
        TypeInto("edVolume", QStringLiteral("100"));
        Add();
        TypeInto("acGtinBox", QStringLiteral("4600000000121"));
        TypeInto("edVolume", QStringLiteral("200"));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 4);
        EXPECT_TRUE(form->pXlsx->isVisibleTo(f));
        // A row of another heading, as a workbook may bring it, stays out.
        f->sgNK->SetCells(0, 2, QStringLiteral("3304"));
        // Both files are left in place with contents that are no workbook. The fill has to remove
        // the blank one and write over the filled one, or the reading below fails.
        for (const QString &old : {blank, filled}) {
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        dialogs->Clear();
        QTest::mouseClick(form->sbXls, Qt::LeftButton);
        EXPECT_EQ(dialogs->Texts(), QStringList{QStringLiteral("Шаблон успешно сохранен в файл ") + filled});
    });
    EXPECT_FALSE(QFile::exists(blank));
    const XlsxReadResult read = ReadXlsxFirstSheet(filled);
    ASSERT_EQ(read.status, XlsxReadStatus::Ok) << read.error.toStdString();
    // Four header rows and two cards: three were prepared, and the one whose heading was changed
    // to 3304 is left out.
    ASSERT_EQ(read.sheet.rowCount, 6);
    const QList<QStringList> header = perfumery::TemplateHeader();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(read.sheet.cells.Rows(row).mid(0, 12), header[row]) << row;
    // The first ten columns are the table's own columns 0 to 9. After them comes the status, so
    // country, GTIN, kind and gender don't appear.
    const QStringList first{"3303",         "Парфюмерная вода Aqua, объем 50 мл",
                            "Aqua",         "мл",
                            "50",           "ФЛАКОН",
                            "СТЕКЛО",       "ПАРФЮМЕРНАЯ ВОДА",
                            "3303009000",   perfumery::Standards().value(0),
                            "На модерации", ""};
    EXPECT_EQ(read.sheet.cells.Rows(4).mid(0, 12), first);
    // The third card stands directly after the first, so the skipped row leaves no gap in the
    // template.
    EXPECT_EQ(read.sheet.cells.Cells(4, 5), QStringLiteral("200"));
    EXPECT_EQ(read.sheet.cells.Cells(10, 5), QStringLiteral("На модерации"));
    EXPECT_EQ(ReadXlsxSheetTitles(filled).titles, QStringList{QStringLiteral("IMPORT_TNVED_3303")});
}

// The filled template opened again: the message, and its rows as technical cards without
// country or GTIN under the form's titles.
TEST_F(PerfumeryEditorTest, TheTemplateOpensAsTechnicalCards)
{
    Opened([&] {
        TypeUnit();
        TypeInto("ACcbCountry", QStringLiteral("250: ФРАНЦИЯ (FR|FRA)"));
        Add();
        auto *form = qobject_cast<TNC_perfum_frm *>(f);
        QTest::mouseClick(form->sbXls, Qt::LeftButton);
        // Drops the message about the saved template, so that the first message read below comes
        // from opening the file.
        dialogs->Clear();
        dialogs->QueueFile(ProgramFile(perfumery::kTemplateFile));
        QTest::mouseClick(f->sbOpenNK, Qt::LeftButton);
        ASSERT_FALSE(dialogs->Texts(QStringLiteral("message")).isEmpty());
        // Only the first message is compared; the test doesn't mind if opening the file brings up
        // others after it.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).value(0),
                  QStringLiteral("Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических "
                                 "карточек\r\nВ таком файле нет информации о стране производства и ГТИН. Он "
                                 "используется для перемаркировки"));
        // The template's four header rows shrink to the single title row, followed by the one
        // card.
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->ColCount(), 20);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        // This title differs from the "ТН ВЭД 10" of a table filled by adding cards, so code that
        // looks for the column by its title has to know both.
        EXPECT_EQ(f->sgNK->Cells(8, 0), QStringLiteral("Код ТНВЭД 10"));
        EXPECT_EQ(f->sgNK->Cells(12, 0), QStringLiteral("Признак"));
        EXPECT_EQ(f->sgNK->Cells(1, 1), QStringLiteral("Парфюмерная вода Aqua, объем 50 мл"));
        EXPECT_EQ(f->sgNK->Cells(8, 1), QStringLiteral("3303009000"));
        // Column 10 is the status in the template but the country in the table, so "На модерации"
        // must not be copied across by position.
        EXPECT_EQ(f->sgNK->Cells(10, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(11, 1), QString());
        // The card was typed as "Единица товара"; the template doesn't keep the kind, so every row
        // it gives back is a technical card.
        EXPECT_EQ(f->sgNK->Cells(12, 1), QStringLiteral("Техническая карточка"));
    });
}

// "БЕЗ УКАЗАНИЯ ПОЛА", the gender list's first entry, is no gender: the row's gender stays empty.
TEST_F(PerfumeryEditorTest, NoGenderLeavesTheColumnEmpty)
{
    Opened([&] {
        TypeUnit();
        ASSERT_TRUE(ChooseEntry(Box("cbPol"), QStringLiteral("БЕЗ УКАЗАНИЯ ПОЛА")));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(13, 1), QString());
        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        // The new brand gives the second card a name of its own. The gender isn't part of the
        // name, so changing that alone would get the card refused as a repeat.
        TypeInto("ACcbBrand", QStringLiteral("Noire"));
        ASSERT_TRUE(ChooseEntry(Box("cbPol"), QStringLiteral("МУЖСКОЙ")));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join('|').toStdString();
        // The counterpart of the empty cell above: a real gender does reach column 13, so the
        // first card's blank isn't just a column nobody writes.
        EXPECT_EQ(f->sgNK->Cells(13, 2), QStringLiteral("МУЖСКОЙ"));
    });
}

} // namespace

} // namespace perfumery_editor
