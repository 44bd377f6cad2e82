// The medical-device card form as the user meets it: opened from the main window, its category
// deciding the panels, the kinds and the sizes, a set moving to its group, the certificate's
// form checked and its models looked up in the register of medical devices.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_workbook_fixture.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_rules.h"
#include "catalogue/groups/wheelchairs/wheelchairs_form.h"
#include "catalogue/groups/wheelchairs/wheelchairs_reference.h"
#include "catalogue/modal_after_request.h"
#include "documents/correction_page.h"
#include "documents/introduction_page.h"
#include "documents/remark_page.h"
#include "fake/fake_services.h"
#include "fake/registry_fake.h"
#include "platform/clock.h"
#include "support/program_fixture.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <functional>

#include <xlsxwriter.h>

namespace wheelchairs_form {

namespace {

// Drives the medical-device card form through its real widgets and checks what the user sees, what
// the card table holds and what goes out to the fake catalogue and the fake register. Most tests
// hand their steps to Opened as a lambda and reach the form there as f; values needed after the
// form has gone are kept in variables outside the lambda. Choose and TypeInto fill the fields,
// while Add and LookUp press a button after clearing the recorded dialogs, so the messages read
// next belong to that press. Choices go in the order group, code, category, because each one
// refills the lists that follow it.
const QString kMedicalCaption = QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ");

// A model of the register by its name.
RegistryFake::Model MedModel(const QString &label)
{
    RegistryFake::Model m;
    m.label = label;
    // All models share this producer; the statuses and the exclusion date keep the defaults of
    // RegistryFake::Model, which the register test later expects as "Действует", "active" and an
    // empty text.
    m.producer = QStringLiteral("ООО Мед");
    return m;
}

// A workbook of text cells, row by row from column 0.
bool WriteMedWorkbook(const QString &path, const QList<QStringList> &rows)
{
    // The UTF-8 bytes of the path are a temporary that lives to the end of this statement;
    // libxlsxwriter takes the name in that encoding, so Cyrillic folders work.
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // A row's place in the list is its place in the sheet, both counted from 0, so the fifth list
    // lands in the fifth sheet row. Empty texts write no cell at all, which lets a caller pass a
    // wide, mostly empty row.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    // Closing is what writes the file and frees the book, so the file can be opened only after
    // this line and `book` must not be used again. A failed write comes back as false.
    return workbook_close(book) == LXW_NO_ERROR;
}

// The common fixture of the form's tests: the group's form with a fake register beside it. The
// suites for the workbook, the register key and the unreadable dates build on it, so a change here
// reaches them too.
class WheelchairsFormTest : public GroupFormFixture<TNC_wheelchairs_frm>
{
protected:
    WheelchairsFormTest() : GroupFormFixture(kMedicalCaption, QStringLiteral("tok-med-1"), "not the medical form")
    {
        // Points the program at the fake register through its settings. The members exist by the
        // time a constructor body runs, so registry can be asked for its host here although it is
        // declared further down; in the call to the base constructor it would not exist yet. The
        // line break at the end matters, since derived fixtures append their own lines.
        extraSettings = QStringLiteral("Registry=%1\n").arg(registry.Host());
    }
    // Matches by the beginning unless told otherwise, so "4015120009" finds the entry "4015120009:
    // прочие". Qt::MatchExactly is for names given whole. The ASSERT leaves this helper only:
    // after a failed choice the calling test goes on, unless the call is wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    void Choose(const char *box, const QString &text, Qt::MatchFlags how = Qt::MatchStartsWith)
    {
        ASSERT_TRUE(ChooseEntry(Box(box), text, how)) << box << " " << text.toStdString();
    }
    void Add()
    {
        // Cleared before the click, so that dialogs->Texts() afterwards holds just what this
        // attempt to add a card said.
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    }
    // A technical card of the category typed whole (no GTIN to ask for).
    void TypeTechnicalCard()
    {
        // The category, the code and the size are left as they stand, so the same helper makes a
        // glove, a tube or a walker, depending on what the test chose before it.
        Choose("cbTovarGtin", U("Техническая карточка"), Qt::MatchExactly);
        TypeInto("ACcbBrand", U("Медтекс"));
        TypeInto("edSrokSlug", QStringLiteral("3"));
        TypeInto("edKolUpak", QStringLiteral("50"));
        // The model after ":::" is there so the card passes the certificate check; a test of a
        // bare number types over this field afterwards.
        TypeInto("edRegMed", U("РЗН 2015/3359:::Пробирка"));
    }
    void LookUp()
    {
        // As in Add, older messages are dropped first, so an empty list after the click means that
        // this look-up said nothing.
        dialogs->Clear();
        QTest::mouseClick(qobject_cast<QPushButton *>(Field("SpeedButton2")), Qt::LeftButton);
    }
    void ChooseModel(int row)
    {
        // Row 0 holds the titles, so the first model is row 1. The row is made current and also
        // passed with the signal, as a real double click would do; emitting the signal by hand
        // spares the test from working out where the cell is on the screen.
        f->sgModelZdrav->SetRow(row);
        emit f->sgModelZdrav->cellDoubleClicked(1, row);
    }

    // Must stay above reg, which takes it in its constructor: members are built in the order of
    // their declaration.
    FakeService registry;
    RegistryFake::Register reg{registry};
};

// A suite of its own, with the helpers Path, Save and Open for the tests that write a workbook and
// read it back, on top of everything the form's fixture gives.
class WheelchairsWorkbookTest : public CardWorkbookFixture<WheelchairsFormTest>
{
};

// "Карточки товаров" and the "Каталог" button open the form once its caption is chosen.
TEST_F(WheelchairsFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kMedicalCaption);
    ExpectBothOpenersShow<TNC_wheelchairs_frm>(U("Описание товаров (Национальный каталог)"),
                                               U("   МЕДИЦИНСКИЕ ИЗДЕЛИЯ"));
}

// The form opens on 4015 and surgical gloves, their kinds and the sizes 5.0 to 10.0.
TEST_F(WheelchairsFormTest, FirstShowStandsOnSurgicalGloves)
{
    Opened([&] {
        EXPECT_EQ(Entries("cbTovarGtin"), QStringList({U("Единица товара"), U("Набор"), U("Техническая карточка")}));
        // The colon and the blank belong to the check: they tell the group entry "4015: " from a
        // longer code that begins with the same digits.
        EXPECT_TRUE(Text("cbTnved_G").startsWith(U("4015: ")));
        EXPECT_EQ(Entries("edTNVED").size(), 3);
        EXPECT_EQ(Text("cbKategoriya"), U("Перчатки хирургические"));
        // KindList is the whole list behind the kind field, while the field itself shows its first
        // entry, as the next check wants.
        EXPECT_EQ(f->KindList, QStringList({U("ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ"), U("ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ СТЕРИЛЬНЫЕ"),
                                            U("ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ СТЕРИЛЬНЫЕ АНТИБАКТЕРИАЛЬНЫЕ")}));
        EXPECT_EQ(Text("ACcbVid"), U("ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ"));
        const QStringList sizes = Entries("acSize");
        // From 5.0 to 10.0 in steps of a half there are (10.0 - 5.0) / 0.5 + 1 = 11 sizes. The
        // count is asserted because first() and last() must not be called on an empty list.
        ASSERT_EQ(sizes.size(), 11);
        EXPECT_EQ(sizes.first(), QStringLiteral("5.0"));
        EXPECT_EQ(sizes.last(), QStringLiteral("10.0"));
        EXPECT_EQ(Text("acSize"), QStringLiteral("5.0"));
        // Gloves take a size from the list only; the masks in the next test are the opposite case,
        // with an editable box and no entries.
        EXPECT_FALSE(Box("acSize")->isEditable());
        // These belong to other categories, except pBigRek, which the register test sees open once
        // a look-up has found models.
        for (const char *hidden : {"ckSteril", "ckOdnoras", "pVolume", "pTru", "pFunk", "pArtikul", "pBigRek"})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        for (const char *shown : {"pSize", "pKol", "pSostav"})
            EXPECT_TRUE(Shown(shown)) << shown;
    });
}

// The category decides the panels, the kinds, the sizes and the codes of the kind of goods; the
// code narrows the categories of 3926 and 4015.
TEST_F(WheelchairsFormTest, CategoryDecidesPanelsKindsAndSizes)
{
    Opened([&] {
        // The code is chosen before the category is read, since it is the code that cuts the list
        // down to this single entry.
        Choose("edTNVED", QStringLiteral("4015120009"));
        EXPECT_EQ(Entries("cbKategoriya"),
                  QStringList({U("Перчатки стоматологические, ветеринарные, диагностические")}));
        EXPECT_EQ(f->KindList.size(), 6);
        // Seven sizes given in words come first and the eleven numbers 5.0 to 10.0 follow, 18
        // together; surgical gloves had only the numbers.
        EXPECT_EQ(Entries("acSize").size(), 18);
        EXPECT_EQ(Text("acSize"), U("СВЕРХМАЛЕНЬКИЙ (XS)"));

        // A new group refills the codes and the categories and makes the first category current,
        // so its panels must appear without a further choice.
        Choose("cbTnved_G", QStringLiteral("9021"));
        EXPECT_EQ(Entries("cbKategoriya").size(), 8);
        EXPECT_EQ(Text("cbKategoriya"), U("Обувь ортопедическая"));
        EXPECT_TRUE(Shown("pTru"));
        EXPECT_EQ(Entries("acTru").size(), 24);
        EXPECT_EQ(Text("acTru"), QStringLiteral("325022154.090001101"));
        // A category without sizes keeps the glove sizes.
        EXPECT_EQ(Entries("acSize").size(), 18);
        // The next two choices together show that a layout replaces the one before it instead of
        // adding to it: here pFunk appears and pKol goes, and with "Ортезы" both turn back and
        // pTru goes as well.
        Choose("cbKategoriya", U("Изделия и аксессуары ортопедические"), Qt::MatchExactly);
        EXPECT_TRUE(Shown("pFunk"));
        EXPECT_FALSE(Shown("pKol"));
        EXPECT_EQ(Entries("acTru").size(), 3);
        EXPECT_EQ(Text("ACcbVid"), U("ВКЛАДНОЙ ТУФЕЛЕК"));
        Choose("cbKategoriya", U("Ортезы"), Qt::MatchExactly);
        EXPECT_FALSE(Shown("pTru"));
        EXPECT_FALSE(Shown("pFunk"));
        EXPECT_TRUE(Shown("pKol"));
        EXPECT_EQ(f->KindList.size(), 193);

        // The three disinfection groups offer the one category with the same twelve kinds.
        for (const char *group : {"8421", "8539", "9018"}) {
            // Names the group in a failure message, since the same lines run for three groups.
            SCOPED_TRACE(group);
            Choose("cbTnved_G", QString::fromLatin1(group));
            EXPECT_EQ(Entries("cbKategoriya"), QStringList({U("Оборудование для обеззараживания и очистки")}));
            EXPECT_EQ(f->KindList.size(), 12);
            EXPECT_TRUE(Shown("pArtikul"));
            EXPECT_FALSE(Shown("pKol"));
        }

        // Masks: a size typed, not chosen.
        Choose("cbTnved_G", QStringLiteral("3926"));
        EXPECT_EQ(Text("cbKategoriya"), U("Маски лицевые для защиты дыхательных путей"));
        // Masks need a size but have no list of sizes, so the box is emptied and opened for
        // typing. Entries left over from the gloves would show up in the next check.
        EXPECT_TRUE(Box("acSize")->isEditable());
        EXPECT_EQ(Entries("acSize"), QStringList());
        EXPECT_TRUE(Shown("ckOdnoras"));
    });
}

// A tube (code 3926909709) shows its sterility and volume in place of size and composition, and
// its row carries them; its name leaves out the colour and the article it hasn't.
TEST_F(WheelchairsFormTest, TubeAddedWithItsOwnColumns)
{
    Opened([&] {
        // The group goes first: the code box offers only the codes of the group that is chosen.
        Choose("cbTnved_G", QStringLiteral("3926"));
        Choose("edTNVED", QStringLiteral("3926909709"));
        EXPECT_EQ(Entries("cbKategoriya"), QStringList({U("Пробирки")}));
        for (const char *shown : {"ckSteril", "ckOdnoras", "pVolume"})
            EXPECT_TRUE(Shown(shown)) << shown;
        for (const char *hidden : {"pSize", "pSostav"})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        // Without this wrapper a failed choice inside the helper would leave the test running on a
        // half-filled card.
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard());
        qobject_cast<QCheckBox *>(Field("ckSteril"))->setChecked(true);
        TypeInto("edVolume", QStringLiteral("10"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        // The titles take row 0, so one added card makes two rows.
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("3926"));
        // The name is the kind with one capital letter, the gender agreeing with it and the brand:
        // "Пробирка" + "женская" + "Медтекс".
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Пробирка женская Медтекс")) << "no colour, no article: neither is named";
        // The single-use box was never ticked, yet its column reads "НЕТ" and not empty, because a
        // tube has that property. Column 15 is the sterility ticked above. The size in column 12
        // stays empty, as a tube has none.
        EXPECT_EQ(f->sgNK->Cells(10, 1), U("НЕТ"));
        EXPECT_EQ(f->sgNK->Cells(12, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(15, 1), U("ДА"));
        EXPECT_EQ(f->sgNK->Cells(16, 1), QStringLiteral("10"));
        EXPECT_EQ(f->sgNK->Cells(17, 1), U("мл"));
        EXPECT_EQ(f->sgNK->Cells(20, 1), QStringLiteral("3926909709"));
        EXPECT_EQ(f->sgNK->Cells(22, 1), U("Техническая карточка"));
        EXPECT_EQ(f->sgNK->Cells(23, 1), U("Пробирки"));
        // Row 0 is the title row; column 9 keeps its heading after a card has been added.
        EXPECT_EQ(f->sgNK->Cells(9, 0), U("Рег. удостоверение"));
    });
}

// A click on a row brings its category back among its code's, with the category's panels and the
// size and the code of the kind of goods from the lists it gives.
TEST_F(WheelchairsFormTest, RowLoadsBackWithItsCategory)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard());
        // Not the default 5.0, so that loading the row back can't pass by merely resetting the
        // list.
        Choose("acSize", QStringLiteral("7.5"), Qt::MatchExactly);
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 2) << dialogs->Texts().join(" | ").toStdString();
        EXPECT_EQ(f->sgNK->Cells(12, 1), QStringLiteral("7.5"));
        // The brand, the quantity, the term and the certificate typed for the gloves stay in the
        // editor, so the second and third cards set only what is their own.
        Choose("cbTnved_G", QStringLiteral("3926"));
        Choose("edTNVED", QStringLiteral("3926909709"));
        qobject_cast<QCheckBox *>(Field("ckSteril"))->setChecked(true);
        Add();
        Choose("cbTnved_G", QStringLiteral("9619"));
        Choose("cbKategoriya", U("Пеленки впитывающие для взрослых"), Qt::MatchExactly);
        Choose("acTru", QStringLiteral("172212130.220010102"), Qt::MatchExactly);
        TypeInto("acSize", QStringLiteral("60x90"));
        Add();
        // Three cards and the title row.
        ASSERT_EQ(f->sgNK->RowCount(), 4) << dialogs->Texts().join(" | ").toStdString();

        // SetRow only moves the current row; the handler called next is what loads it. The rows
        // are taken so that each load crosses into another group: from 9619 to 4015, then to 3926,
        // then back to 9619. A size or a code of the goods can be shown only after the lists of
        // its own category are in place.
        f->sgNK->SetRow(1);
        f->sgNKClick();
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("4015")));
        EXPECT_EQ(Text("cbKategoriya"), U("Перчатки хирургические"));
        EXPECT_EQ(Text("acSize"), QStringLiteral("7.5"));
        EXPECT_TRUE(Shown("pSize"));
        EXPECT_FALSE(Shown("pVolume"));

        f->sgNK->SetRow(2);
        f->sgNKClick();
        EXPECT_TRUE(Text("edTNVED").startsWith(QStringLiteral("3926909709")));
        EXPECT_EQ(Text("cbKategoriya"), U("Пробирки"));
        EXPECT_TRUE(qobject_cast<QCheckBox *>(Field("ckSteril"))->isChecked());
        EXPECT_TRUE(Shown("pVolume"));
        EXPECT_FALSE(Shown("pSize"));

        f->sgNK->SetRow(3);
        f->sgNKClick();
        EXPECT_EQ(Text("cbKategoriya"), U("Пеленки впитывающие для взрослых"));
        EXPECT_EQ(Text("acTru"), QStringLiteral("172212130.220010102"));
        // This size is in no list, so it must come back as typed text.
        EXPECT_EQ(Text("acSize"), QStringLiteral("60x90"));
        EXPECT_TRUE(Shown("pTru"));
    });
}

// "Отправить все на модерацию" over a table with a set row: the rows are named, nothing goes and
// the group column stands as it was.
TEST_F(WheelchairsFormTest, TableWithASetRowIsRefusedAndLeftAsItWas)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard());
        // Adding the same card twice gives two equal rows; technical cards carry no GTIN.
        Add();
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        // Cells are addressed as column, then row: column 22 holds the kind of card, so the second
        // card becomes a set.
        f->sgNK->SetCells(22, 2, U("Набор"));
        // Row 1 gets a bare group and loses its ten-digit code. If the refused sending had worked
        // on the group column, this cell or its title, saved below, would have changed.
        f->sgNK->SetCells(0, 1, QStringLiteral("4015"));
        f->sgNK->SetCells(20, 1, QString());
        const QString title = f->sgNK->Cells(0, 0);
        dialogs->Clear();
        f->sbModerat->click();
        ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(" | ").toStdString();
        // The row number in the message equals the grid row, as the titles stand in row 0 and the
        // cards begin at 1.
        EXPECT_TRUE(dialogs->Texts().first().contains(U("(строки: 2)"))) << dialogs->Texts().first().toStdString();
        EXPECT_EQ(f->sgNK->Cells(0, 1), QStringLiteral("4015"));
        EXPECT_EQ(f->sgNK->Cells(0, 0), title);
        EXPECT_TRUE(fake.Received(QStringLiteral("POST"), QStringLiteral("/v3/feed")).isEmpty());
    });
}

// The certificate needs its model after ":::", except for a prosthesis part.
TEST_F(WheelchairsFormTest, CertificateWithoutItsModelIsRefused)
{
    Opened([&] {
        Choose("cbTnved_G", QStringLiteral("9021"));
        // A walker needs no size, so nothing but the certificate can stop this card.
        Choose("cbKategoriya", U("Ходунки"), Qt::MatchExactly);
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard());
        // Types over the whole certificate that the helper has just put in; the order of these two
        // lines matters.
        TypeInto("edRegMed", U("РЗН 2015/3359"));
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList({wheelchairs::CertificateFormText()}));
        // A table without cards may consist of the titles alone or have one blank row under them;
        // both mean that no card was written.
        EXPECT_EQ(f->sgNK->RowCount() > 1 ? f->sgNK->Cells(0, 1) : QString(), QString());
        // Qt gives the keyboard focus only within an active window, and a test run may not
        // activate one, so the focus is required only when it can be had.
        EXPECT_TRUE(Field("edRegMed")->hasFocus() || !f->isActiveWindow());

        // The editor keeps the bare number through the change of category, so the very text
        // refused a moment ago now passes.
        Choose("cbKategoriya", U("Части и функциональные узлы протезов"), Qt::MatchExactly);
        Add();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        // Its row leaves the certificate empty.
        EXPECT_EQ(f->sgNK->Cells(9, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(23, 1), U("Части и функциональные узлы протезов"));
    });
}

// "Набор" shows the sets' group 9619 without applying it: the set keeps the code, the category
// and the kinds it had, opens its composition, and goes with the code it kept.
TEST_F(WheelchairsFormTest, SetShowsItsGroupAndKeepsItsCode)
{
    // Kept outside the lambda, because it is compared after the form has been closed.
    std::string tnved;
    Opened([&] {
        // Not the code the form opens on: had the set's group been applied, or the form gone back
        // to its first entries, the code and the category saved here would differ.
        Choose("edTNVED", QStringLiteral("4015120009"));
        const QString code = Text("edTNVED");
        const QStringList codes = Entries("edTNVED");
        const QString category = Text("cbKategoriya");
        const QString kind = Text("ACcbVid");
        ASSERT_TRUE(code.startsWith(QStringLiteral("4015120009"))) << code.toStdString();
        Choose("cbTovarGtin", U("Набор"), Qt::MatchExactly);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("9619: ")));
        EXPECT_EQ(Text("edTNVED"), code);
        EXPECT_EQ(Entries("edTNVED"), codes);
        EXPECT_EQ(Text("cbKategoriya"), category);
        EXPECT_EQ(Text("ACcbVid"), kind);
        // Visibility is asked relative to the form, so the answer depends on the panel's own state
        // and not on whether the window is on the screen.
        EXPECT_TRUE(f->pNabor->isVisibleTo(f));
        // A set is not added to the table but sent from the editor, so the button that adds a row
        // goes away.
        EXPECT_FALSE(f->sbSaveGtin->isVisibleTo(f));
        EXPECT_EQ(f->sgNabor->Cells(0, 0), U("ГТИН"));
        EXPECT_EQ(qobject_cast<QGroupBox *>(Field("gbGtin"))->title(), U("Карточка набора"));

        TypeInto("acGtinBox", QStringLiteral("4600000000114"));
        TypeOver(Field("mmNK"), U("Набор перчаток"));
        TypeInto("ACcbBrand", U("Медтекс"));
        TypeInto("edRegMed", U("РЗН 2015/3359:::Перчатки"));
        TypeInto("edSrokSlug", QStringLiteral("3"));
        TypeInto("edKolUpak", QStringLiteral("2"));
        // Row 0 of the composition has the titles; a component is its GTIN in column 0 and its
        // quantity in column 1.
        f->sgNabor->SetCells(0, 1, QStringLiteral("4600000000107"));
        f->sgNabor->SetCells(1, 1, QStringLiteral("2"));
        dialogs->Clear();
        QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
        const auto feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        const nlohmann::json feed = nlohmann::json::parse(feeds.first().body.toStdString());
        tnved = feed.at(0).value("tnved", std::string("<none>"));

        // Back to a unit: the group shown stays, the editor is a unit's again.
        Choose("cbTovarGtin", U("Единица товара"), Qt::MatchExactly);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("9619: ")));
        EXPECT_FALSE(f->pNabor->isVisibleTo(f));
    });
    EXPECT_EQ(tnved, "4015120009");
}

// An own card read by a double click on its listed row brings its registration certificate, so
// it goes again without a refusal, the certificate as the catalogue had it.
TEST_F(WheelchairsFormTest, ReadOwnCardKeepsItsCertificate)
{
    using MedAttr = CatalogueFake::Attr;
    // One text for three places: the card the catalogue serves, the field it is read into and the
    // attribute sent back.
    const QString certificate = U("РЗН 2015/3359:::Перчатки хирургические");
    // An attribute here is its name, its value, its unit and its id. The unit is filled for the
    // quantity and the term only; 23555 is the id by which the certificate is looked for in the
    // feed at the end.
    CatalogueFake::Card card =
        CatalogueFake::CardOf(QStringLiteral("4600000000107"), U("Перчатки хирургические"),
                              {MedAttr{U("ТН ВЭД"), QStringLiteral("4015120009"), QString(), 13933},
                               MedAttr{U("Наименование"), U("Перчатки хирургические"), QString(), 2478},
                               MedAttr{U("Товарный знак"), U("Медтекс"), QString(), 2504},
                               MedAttr{U("Вид"), U("ПЕРЧАТКИ ХИРУРГИЧЕСКИЕ"), QString(), 12},
                               MedAttr{U("Количество"), QStringLiteral("50"), U("шт."), 25},
                               MedAttr{U("Размер"), QStringLiteral("7.0"), QString(), 422},
                               MedAttr{U("Характеристика"), U("СРОК ГОДНОСТИ"), QString(), 23513},
                               MedAttr{U("Регистрационное удостоверение"), certificate, QString(), 23555},
                               MedAttr{U("Срок"), QStringLiteral("3"), U("г; лет"), 23515}});
    card.goodId = QStringLiteral("778899");
    card.brand = U("Медтекс");
    card.categories = {U("Перчатки хирургические")};
    catalogue.SetCards(false, {card});
    nlohmann::json item;
    Opened([&] {
        LoadListedCards(f, {f->Descriptor().listColumns,
                            {"1", "4600000000107", U("Перчатки хирургические"), U("Медтекс"), "published",
                             U("Опубликована"), "778899", "", ""}});
        ReadListedRow(f, 1);
        // One double click must cost one request for the card.
        ASSERT_EQ(catalogue.Requests(CatalogueFake::Call::OwnCard).size(), 1);
        EXPECT_EQ(Text("edRegMed"), certificate);
        dialogs->Clear();
        QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
        // The text looked for is the part of the refusal that names the certificate; other
        // messages, if there are some, don't fail this line and are printed if it does.
        EXPECT_FALSE(dialogs->Texts().join(U(" | ")).contains(U("регистрационного удостоверения")))
            << dialogs->Texts().join(U(" | ")).toStdString();
        const auto feeds = catalogue.Requests(CatalogueFake::Call::Feed);
        ASSERT_EQ(feeds.size(), 1) << dialogs->Texts().join(U(" | ")).toStdString();
        item = nlohmann::json::parse(feeds.first().body.toStdString()).at(0);
    });
    // dump() writes a number without quotes, so this also proves that the id goes as a number; a
    // missing member would give "null".
    EXPECT_EQ(item.value("good_id", nlohmann::json()).dump(), "778899");
    std::string sent = "<none>";
    for (const nlohmann::json &a : item.at("good_attrs"))
        if (a.at("attr_id") == 23555)
            sent = a.at("attr_value").get<std::string>();
    EXPECT_EQ(sent, certificate.toStdString());
}

// The register through its fake: a number with two models, a choice, a second choice; a reply
// that is not JSON and no connection leave the form as it was.
TEST_F(WheelchairsFormTest, RegisterListsTheModelsOfACertificate)
{
    reg.SetModels(U("РЗН 2015/3359"), {MedModel(U("Маска")), MedModel(U("Маска трехслойная"))});
    Opened([&] {
        // The field is still empty: the user is asked for a number and no request may leave.
        LookUp();
        EXPECT_EQ(dialogs->Texts(), QStringList({U("Введите номер регистрационного удостоверения Росздравнадзора")}));
        EXPECT_TRUE(reg.Requests().isEmpty());

        // The blanks around the number are there to be trimmed; the filter checked below has none.
        TypeInto("edRegMed", U(" РЗН 2015/3359 "));
        LookUp();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        ASSERT_EQ(reg.Requests().size(), 1);
        const FakeService::Request sent = reg.Requests().first();
        EXPECT_EQ(RegistryFake::FilteredNumber(sent), U("РЗН 2015/3359"));
        // The whole query is compared after encoding: "|" becomes %7C, the blank %20 and the
        // Cyrillic letters two bytes apiece, while "/" stays.
        EXPECT_EQ(sent.query,
                  QStringLiteral("userKey=7e3a9b12-4d6f-4a8e-9c05-2b7d1e6f0a34&identifier=1.2.643.5.1.13.13."
                                 "99.2.538&filters=Registration_number%7C%D0%A0%D0%97%D0%9D%202015/3359%7CEXACT"));
        // The register takes its key in the query, so the authorization of the other services must
        // not go along.
        EXPECT_FALSE(sent.headers.contains(QStringLiteral("authorization")));
        EXPECT_TRUE(f->pBigRek->isVisibleTo(f));
        ASSERT_EQ(f->sgModelZdrav->RowCount(), 3);
        EXPECT_EQ(f->sgModelZdrav->Rows(0), QStringList({U("№"), U("Модель"), U("Статус RU"), U("Статус"),
                                                         U("Производитель"), U("Дата исключения")}));
        // The second model: its number in the list, the name, both statuses, the producer and an
        // empty exclusion date.
        EXPECT_EQ(f->sgModelZdrav->Rows(2),
                  QStringList({U("2"), U("Маска трехслойная"), U("Действует"), U("active"), U("ООО Мед"), U("")}));

        ChooseModel(1);
        EXPECT_EQ(Text("edRegMed"), U("РЗН 2015/3359:::Маска"));
        EXPECT_FALSE(f->pBigRek->isVisibleTo(f));
        // Looked up again by its number only; a second choice replaces the model.
        LookUp();
        ASSERT_EQ(reg.Requests().size(), 2);
        // The field now ends in ":::Маска", yet the query is the same as the first one, so the
        // model was cut off before the request.
        EXPECT_EQ(reg.Requests().at(1).query, sent.query);
        ChooseModel(2);
        EXPECT_EQ(Text("edRegMed"), U("РЗН 2015/3359:::Маска трехслойная"));

        // Not JSON: a failed request with its status; the field and the list as they were.
        reg.Script(RegistryFake::NotJson(200));
        LookUp();
        // The status 200 stays in the message though the request counts as failed; nothing follows
        // the line break because such a reply has no explanation to show.
        EXPECT_EQ(dialogs->Texts(), QStringList({U("Ошибка при запросе к реестру Росздравнадзора (200)\r\n")}));
        EXPECT_EQ(Text("edRegMed"), U("РЗН 2015/3359:::Маска трехслойная"));
        EXPECT_FALSE(f->pBigRek->isVisibleTo(f));
        EXPECT_EQ(f->sgModelZdrav->RowCount(), 3);

        // No answer at all, as without a connection; this has a message of its own, without a
        // status.
        FakeService::Reply gone;
        gone.noReply = true;
        reg.Script(gone);
        LookUp();
        EXPECT_EQ(dialogs->Texts(), QStringList({U("Реестр Росздравнадзора не доступен или отсутствует интернет")}));
        EXPECT_EQ(Text("edRegMed"), U("РЗН 2015/3359:::Маска трехслойная"));
    });
}

// The reference: its text and tree, saved as 46 lines; a code chosen in it moves the form to the
// code's group and narrows the categories by the code; a node written with a blank before its
// colon can't be chosen.
TEST_F(WheelchairsFormTest, ReferenceHandsACodeToTheForm)
{
    DescriptionForm *r = nk::DescriptionFormOf(nk::CardFormOfCaption(kMedicalCaption));
    ASSERT_NE(qobject_cast<Twheelchairs_OpisanieFRM *>(r), nullptr);
    EXPECT_EQ(
        r->RichEdit1->toPlainText().split(QLatin1Char('\n')),
        QStringList({U(" "), U("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ДЛЯ МЕДИЦИНСКИХ ИЗДЕЛИЙ"), U(" "),
                     U("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне Экономической Деятельности)")}));
    EXPECT_EQ(r->TreeView1->topLevelItemCount(), 8);
    const QString saved = QDir(TempProgramHome::Path()).filePath(QStringLiteral("tree.txt"));
    // The answer to the file dialog is queued before the button is pressed, because the dialog is
    // asked for within that call.
    dialogs->QueueFile(saved);
    r->SpeedButton2Click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 46 line ends for 46 nodes: the last line has its own as well.
    EXPECT_EQ(bytes.count("\r\n"), 46);
    EXPECT_TRUE(bytes.startsWith("3926: "));

    // Emptied first, so that a code found there at the end can have come only from the choice made
    // in this test.
    for (QLineEdit *edit : {m->tsIntroduse->edTnVED, m->tsRemark->edTnVedRemark, m->tsKorrekt->edTnVedKorr})
        edit->clear();
    Opened([&] {
        auto *question = qobject_cast<QPushButton *>(Field("SpeedButton3"));
        ASSERT_NE(question, nullptr);
        // The click opens the reference and the second function works in it while it is shown; the
        // code chosen there closes it.
        DescriptionForm *shown =
            WithModalAfterRequest<DescriptionForm>([&] { QTest::mouseClick(question, Qt::LeftButton); },
                                                   [&](DescriptionForm *ref) {
                                                       // None of these has ten digits with a colon right
                                                       // after them: the first has a blank in between, the
                                                       // others are shorter headings. A double click on
                                                       // them must leave the reference open.
                                                       for (const char *node : {"8421398002 ", "40151", "4015"}) {
                                                           DoubleClick(ref, QString::fromLatin1(node));
                                                           EXPECT_TRUE(ref->isVisible()) << node;
                                                       }
                                                       DoubleClick(ref, QStringLiteral("4015120009"));
                                                       EXPECT_FALSE(ref->isVisible());
                                                   });
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(Text("cbTnved_G").startsWith(QStringLiteral("4015: ")));
        // The form shows the code with its own title, not the bare ten digits chosen in the tree.
        EXPECT_EQ(Text("edTNVED"), U("4015120009: прочие"));
        EXPECT_EQ(Entries("cbKategoriya"),
                  QStringList({U("Перчатки стоматологические, ветеринарные, диагностические")}));
        EXPECT_EQ(f->KindList.size(), 6);
    });
    // The choice also reaches the main window's introduction page, not just the card form.
    EXPECT_EQ(m->tsIntroduse->edTnVED->text(), QStringLiteral("4015120009"));
}

// The card table saved and opened again is the same table, the card kinds and categories kept.
TEST_F(WheelchairsWorkbookTest, CardsSavedAndOpenedAgain)
{
    Opened([&] {
        ASSERT_NO_FATAL_FAILURE(TypeTechnicalCard());
        Add();
        Choose("cbTnved_G", QStringLiteral("9021"));
        Choose("cbKategoriya", U("Ортезы"), Qt::MatchExactly);
        // Double quotes in the brand show whether a text goes into the workbook and comes back
        // unchanged.
        TypeInto("ACcbBrand", U("Орто \"Плюс\""));
        Add();
        ASSERT_EQ(f->sgNK->RowCount(), 3) << dialogs->Texts().join(" | ").toStdString();
        // Taken before saving, because opening the file replaces the rows of this same grid.
        const QList<QStringList> before = GridRows(f->sgNK);
        const QString path = Path(QStringLiteral("med.xlsx"));
        Save(f, path);
        ASSERT_TRUE(QFile::exists(path));
        Open(f, path);
        EXPECT_EQ(f->CardTableMode, QStringLiteral("TK"));
        const QList<QStringList> after = GridRows(f->sgNK);
        ASSERT_EQ(after.size(), before.size());
        // Only as many columns are compared as the opened row has, since the saved workbook may
        // hold fewer than the table; the sizes of the two tables were made equal just above.
        for (int r = 0; r < after.size(); ++r)
            EXPECT_EQ(after[r], before[r].mid(0, after[r].size())) << r;
        EXPECT_EQ(f->sgNK->Cells(23, 2), U("Ортезы"));
        EXPECT_EQ(f->sgNK->Cells(2, 2), U("Орто \"Плюс\""));
    });
}

// The website's technical-card template opens as technical cards without country and GTIN.
TEST_F(WheelchairsWorkbookTest, WebsiteTemplateBecomesTechnicalCards)
{
    // The texts start out empty and the writer skips empty texts, so the sheet has only the cells
    // named below.
    QStringList titles(24), data(24);
    titles[0] = U("Код ТНВЭД");
    titles[1] = U("Наименование товара");
    titles[23] = U("Категория");
    data[0] = QStringLiteral("9021");
    data[1] = U("Ортез коленный");
    data[2] = U("Орто");
    // A country, a GTIN and the kind "Единица товара" are put in on purpose, to see them dropped:
    // after opening, columns 13 and 21 are empty and column 22 says "Техническая карточка".
    data[13] = QStringLiteral("RU");
    data[21] = QStringLiteral("4600000000107");
    data[22] = U("Единица товара");
    data[23] = U("Ортезы");
    const QString path = Path(QStringLiteral("template.xlsx"));
    // Five rows: the titles, three service rows and the data. Opened, they must give the titles
    // and one card.
    ASSERT_TRUE(WriteMedWorkbook(path, {titles,
                                        {QStringLiteral("Tnved"), U("a")},
                                        {QStringLiteral("value"), U("b")},
                                        {U("подсказка"), U("c")},
                                        data}));
    Opened([&] {
        Open(f, path);
        // value(0) gives an empty text when no message was shown, so the line fails instead of
        // reading past the end of the list.
        EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).value(0),
                  U("Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических карточек\r\n"
                    "В таком файле нет информации о стране производства и ГТИН. Он используется для перемаркировки"));
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        EXPECT_EQ(f->sgNK->Cells(1, 1), U("Ортез коленный"));
        EXPECT_EQ(f->sgNK->Cells(13, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(21, 1), QString());
        EXPECT_EQ(f->sgNK->Cells(22, 1), U("Техническая карточка"));
        // This title was left empty in the workbook, so the headings seen here are the form's own.
        EXPECT_EQ(f->sgNK->Cells(21, 0), U("ГТИН"));
        EXPECT_EQ(f->sgNK->Cells(22, 0), U("Признак"));
    });
}

// The register's user key is a setting; the program's own is only its default.
class WheelchairsOwnKeyTest : public WheelchairsFormTest
{
protected:
    // Appended after the base constructor has written its line, so the fake register's address
    // stays and the key follows it in the same section.
    WheelchairsOwnKeyTest() { extraSettings += QStringLiteral("RegistryKey=0b1c2d3e-aaaa-bbbb-cccc-1234567890ab\n"); }
};

TEST_F(WheelchairsOwnKeyTest, RegisterTakesTheKeyOfTheSettings)
{
    reg.SetModels(U("РЗН 1"), {MedModel(U("Маска"))});
    Opened([&] {
        TypeInto("edRegMed", U("РЗН 1"));
        LookUp();
        ASSERT_EQ(reg.Requests().size(), 1);
        // Only the beginning is compared: this test is about which key is taken, and the rest of
        // the query is checked in the test of the look-ups.
        EXPECT_TRUE(reg.Requests().first().query.startsWith(
            QStringLiteral("userKey=0b1c2d3e-aaaa-bbbb-cccc-1234567890ab&identifier=")));
    });
}

// Stored dates that don't read: the settings tab shows 01.01.2020 and today, and reads on (the key).
class WheelchairsBadDatesTest : public WheelchairsFormTest
{
protected:
    WheelchairsBadDatesTest()
    {
        // "[%1]" opens a new section named by kInn, so a line appended after these would fall into
        // it. One date has a day February lacks and the other is a word; the two marks stand after
        // them to show that reading goes on.
        extraSettings +=
            QStringLiteral("[%1]\ndateStartGS=31.02.2024\ndateStopGS=завтра\nBrandNK=0\nRostNK=1\n").arg(kInn);
    }
};

TEST_F(WheelchairsBadDatesTest, SettingsTabFallsBackOnTheModelsDates)
{
    Opened([&] {
        f->sbSettingsGSClick();
        EXPECT_EQ(f->dtpStartGS->date(), QDate(2020, 1, 1));
        // Compared with the program's own clock function, not with a fixed day, as the fallback
        // moves with the date.
        EXPECT_EQ(f->dtpStopGS->date(), Today());
        // The stored 0 and 1 are both honoured, and cbZPol, which these settings don't mention,
        // keeps its default of ticked.
        EXPECT_FALSE(f->findChild<QCheckBox *>(QStringLiteral("cbBrand"))->isChecked());
        EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("cbRost"))->isChecked());
        EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("cbZPol"))->isChecked());
    });
}

} // namespace

} // namespace wheelchairs_form
