// The outgoing-УПД window's values gathered into a document: what the user typed and chose
// reaches the file, and what a build changes in the windows (GUID, region name, package
// marks of the code table) is there afterwards.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "edo/core/upd_body.h"
#include "edo/edo_out_window.h"
#include "edo/upd_schema.h"
#include "platform/clock.h"
#include "platform/cp1251.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// Pinning one GUID lets the tests compare the file name and edGuid literally; it is the part that
// follows the date in the expected name.
const QString kBuildGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// SetUp leaves a complete document in the window, so each test changes only what it is about,
// calls Build and searches the decoded text. ProductGroup, the pinned clock and the pinned GUID
// live outside the fixture, so TearDown has to put them back or later tests would see them.
class EdoOutBuildTest : public EdoOutWindowTest
{
protected:
    void SetUp() override
    {
        EdoOutWindowTest::SetUp();
        // The pinned moment is expected in the file as ДатаИнфПр 02.03.2026 and ВремИнфПр
        // 14.30.00.
        PinClock(QDateTime(QDate(2026, 3, 2), QTime(14, 30, 0)));
        upd::PinUpdGuid(kBuildGuid);
        // Saved because a test sets the global to "tobacco"; TearDown restores it.
        m_group = ProductGroup;
        Type("edEdo", "2LT-7701234567");
        Type("edEdoB", "2LT-7709876543");
        Type("edSellerINN", "7701234567");
        Type("edSellerKPP", "770101001");
        Type("edSeller", "ООО \"Вега\"");
        // Filled as the look-up fills it: the document takes the address in its parts.
        Control<QLineEdit>(form, "edSellerAdres")->setText(QStringLiteral("г. Москва, ул. Тверская, д. 1"));
        // These seven fields become attributes of the seller's АдрРФ element, so a change here
        // must be repeated in the expected fragment.
        Type("edIndex", "101000");
        Type("edRegionKod", "77");
        Type("edRegion", "г. Москва");
        Type("edGorod", "Москва");
        Type("edUlica", "Тверская");
        Type("edDom", "1");
        Type("edClientINN", "7709876543");
        Type("edClientKPP", "770901001");
        Type("edClient", "ООО Ромашка");
        // Typed as a user would, this address is expected as one АдрТекст line, while the seller's
        // is expected in parts.
        Type("edClientAdres", "г. Москва, ул. Лесная, д. 5");
        Type("edNamberSF", "17");
        // One day before the pinned clock, so the 20260301 in the file name can only come from
        // this field and not from the current date.
        Control<QDateTimeEdit>(form, "dpDateSF")->setDate(QDate(2026, 3, 1));
        Type("edNamberdok", "12");
        Control<QDateTimeEdit>(form, "dtpDateDok")->setDate(QDate(2026, 2, 1));
        Type("edPost", "Директор");
        Type("edSurnameP", "Петров");
        Type("edNameP", "Пётр");
        Control<QComboBox>(form, "cbVidDoc")->setCurrentIndex(0);
        Goods({{"04600000000028", "Куртка"}});
        // The code table is filled from row 0, without a heading row, and SetCells takes the
        // column first. The first code holds the GTIN of the goods row, 04600000000028; the second
        // holds 04600000000099, which no goods row has, so it must stay out of the document.
        Markirovka->sgKod->SetRowCount(2);
        Markirovka->sgKod->SetColCount(10);
        Markirovka->sgKod->SetCells(1, 0, QStringLiteral("0104600000000028215QWE0000000001"));
        Markirovka->sgKod->SetCells(1, 1, QStringLiteral("0104600000000099215QWE0000000002"));
    }
    void TearDown() override
    {
        // The fixture's own state is undone before the base class tears down, in reverse of the
        // order in SetUp.
        ProductGroup = m_group;
        upd::UnpinUpdGuid();
        UnpinClock();
        EdoOutWindowTest::TearDown();
    }

    void Type(const char *name, const char *text)
    {
        QLineEdit *edit = Control<QLineEdit>(form, name);
        // A failed ASSERT returns from this helper only; the calling test goes on with the field
        // unfilled.
        ASSERT_NE(edit, nullptr) << name;
        // Key clicks add to the text already there, so a default or cached value has to go first.
        edit->clear();
        const QString value = QString::fromUtf8(text);
        // Qt Test types Latin-1 keys only: other texts are put in as a paste would.
        if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(edit, value);
        else
            edit->insert(value);
    }

    // Goods rows of one unit at 100,00 and 20%, with the totals.
    void Goods(const QList<std::pair<const char *, const char *>> &rows)
    {
        // Row 0 is the heading, so item r goes to grid row r + 1 and the row count is one more
        // than the number of items.
        grid->SetRowCount(int(rows.size()) + 1);
        grid->SetColCount(17);
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = {QString::number(r + 1),
                                       QString::fromUtf8(rows[r].first),
                                       QString::fromUtf8(rows[r].second),
                                       QStringLiteral("1"),
                                       QStringLiteral("шт"),
                                       QStringLiteral("100,00"),
                                       QStringLiteral("100,00"),
                                       QStringLiteral("20%"),
                                       QStringLiteral("20,00"),
                                       QStringLiteral("120,00")};
            for (int c = 0; c < cells.size(); ++c)
                grid->SetCells(c, r + 1, cells[c]);
        }
        const qsizetype n = rows.size();
        // The totals follow from identical rows of 100 plus 20 tax: two rows give 200,00, 40,00
        // and 240,00. The comma ends the %1 marker, so the zeros after it stay literal text.
        Control<QLineEdit>(form, "edSummNoNds")->setText(QStringLiteral("%1,00").arg(n * 100));
        Control<QLineEdit>(form, "edSummNDS")->setText(QStringLiteral("%1,00").arg(n * 20));
        Control<QLineEdit>(form, "edSummAll")->setText(QStringLiteral("%1,00").arg(n * 120));
    }

    // Expects a build without error whose bytes pass the schema, then decodes them from CP1251 so
    // that tests can search for Russian text. A build also changes the windows, so a second call
    // is not a mere re-read; pass out when the file name is needed from the same build.
    QString Build(upd::UpdFile *out = nullptr)
    {
        const upd::UpdFile doc = form->BuildUpdDocument();
        EXPECT_EQ(doc.error, QString());
        EXPECT_EQ(ValidateUpdAgainstSchema(doc.bytes), QString());
        if (out)
            *out = doc;
        return FromCp1251(doc.bytes);
    }

private:
    QString m_group;
};

TEST_F(EdoOutBuildTest, WhatTheUserFilledInReachesTheDocument)
{
    // The chosen index itself is expected in the document, as Значен="3" of СвВыбытияМАРК.
    Control<QComboBox>(form, "cbReasonVib")->setCurrentIndex(3);
    ProductGroup = QStringLiteral("tobacco");
    upd::UpdFile doc;
    const QString text = Build(&doc);
    // The name carries the buyer's EDO id first, then the seller's, then the document date and the
    // GUID.
    EXPECT_EQ(doc.fileName, QStringLiteral("ON_NSCHFDOPPR_2LT-7709876543_2LT-7701234567_20260301_") + kBuildGuid
                                + QStringLiteral("_0_1_0_1_0_00.xml"));
    EXPECT_EQ(Control<QLineEdit>(form, "edGuid")->text(), kBuildGuid);
    // The fragments are matched as raw text, so attribute order, spacing and escaping all count:
    // the quotes typed around Вега must come out as &quot;, and the first code must appear whole
    // in КИЗ.
    for (const char *part :
         {"ВерсФорм=\"5.03\"", "ДатаИнфПр=\"02.03.2026\" ВремИнфПр=\"14.30.00\"",
          "<СвСчФакт НомерДок=\"17\" ДатаДок=\"01.03.2026\">",
          "<СвЮЛУч НаимОрг=\"ООО &quot;Вега&quot;\" ИННЮЛ=\"7701234567\" КПП=\"770101001\"/>",
          "<АдрРФ Индекс=\"101000\" КодРегион=\"77\" НаимРегион=\"г. Москва\" Город=\"Москва\" "
          "Улица=\"Тверская\" Дом=\"1\"/>",
          "АдрТекст=\"г. Москва, ул. Лесная, д. 5\"", "<ТекстИнф Идентиф=\"СвВыбытияМАРК\" Значен=\"3\"/>",
          "<КИЗ>0104600000000028215QWE0000000001</КИЗ>", "РеквНомерДок=\"12\" РеквДатаДок=\"01.02.2026\"",
          "<Подписант Должн=\"Директор\" ТипПодпис=\"1\" СпосПодтПолном=\"6\">",
          "<ФИО Фамилия=\"Петров\" Имя=\"Пётр\" />"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // This code's GTIN matches no goods row, so it is left out although it stands in the code
    // table.
    EXPECT_FALSE(text.contains(QStringLiteral("0104600000000099215QWE0000000002")));
}

TEST_F(EdoOutBuildTest, FormatItemZeroWritesFiveOhOne)
{
    // Besides the version attribute, item 0 changes the start of the file name from ON_NSCHFDOPPR
    // to ON_NSCHFDOPPRMARK.
    Control<QComboBox>(form, "cbFormatSF")->setCurrentIndex(0);
    upd::UpdFile doc;
    const QString text = Build(&doc);
    EXPECT_TRUE(text.contains(QStringLiteral("ВерсФорм=\"5.01\"")));
    EXPECT_TRUE(doc.fileName.startsWith(QStringLiteral("ON_NSCHFDOPPRMARK_2LT-7709876543_2LT-7701234567_20260301_")));
}

TEST_F(EdoOutBuildTest, AnEmptyRegionNameIsFilledFromItsCode)
{
    // A one-digit code is padded: 7 is written as 07 and looked up as Кабардино-Балкарская
    // Республика. The name goes both into the document and back into the empty field.
    Type("edRegionKod", "7");
    Control<QLineEdit>(form, "edRegion")->clear();
    const QString text = Build();
    EXPECT_TRUE(text.contains(QStringLiteral("КодРегион=\"07\" НаимРегион=\"Кабардино-Балкарская Республика\"")));
    EXPECT_EQ(Control<QLineEdit>(form, "edRegion")->text(), QStringLiteral("Кабардино-Балкарская Республика"));
}

// Column 1 of the code table holds the package code and column 9 the goods name. A build gives one
// package to each matching goods row and adds _1 or _2 to its name; "Куртка_1" no longer equals
// "Куртка", so the next build finds nothing to use.
TEST_F(EdoOutBuildTest, PackageModeMarksThePackagesUsedAfterTheBuild)
{
    Control<QCheckBox>(form, "cbMono")->setChecked(true);
    // Two rows with the same GTIN and name show that each takes a package of its own instead of
    // both taking the first.
    Goods({{"04600000000028", "Куртка"}, {"04600000000028", "Куртка"}});
    StringGrid *codes = Markirovka->sgKod;
    codes->SetRowCount(2);
    codes->SetCells(1, 0, QStringLiteral("046000000000000017"));
    codes->SetCells(9, 0, QStringLiteral("Куртка"));
    codes->SetCells(1, 1, QStringLiteral("046000000000000024"));
    codes->SetCells(9, 1, QStringLiteral("Куртка"));
    const QString first = Build();
    EXPECT_TRUE(first.contains(QStringLiteral("ИдентТрансУпак=\"046000000000000017\"")));
    EXPECT_TRUE(first.contains(QStringLiteral("ИдентТрансУпак=\"046000000000000024\"")));
    EXPECT_EQ(codes->Cells(9, 0), QStringLiteral("Куртка_1"));
    EXPECT_EQ(codes->Cells(9, 1), QStringLiteral("Куртка_2"));
    // A second build of the same document finds none of those packages again.
    const QString second = Build();
    EXPECT_FALSE(second.contains(QStringLiteral("ИдентТрансУпак")));
    // The mark is not added twice: the name stays "Куртка_1" and does not grow another suffix.
    EXPECT_EQ(codes->Cells(9, 0), QStringLiteral("Куртка_1"));
}

TEST_F(EdoOutBuildTest, AFailedBuildChangesNothing)
{
    Control<QCheckBox>(form, "cbMono")->setChecked(true);
    Markirovka->sgKod->SetCells(1, 0, QStringLiteral("046000000000000017"));
    Markirovka->sgKod->SetCells(9, 0, QStringLiteral("Куртка"));
    // A value from before the build, so that the check below can tell an emptied field from one
    // never touched.
    Control<QLineEdit>(form, "edGuid")->setText(QStringLiteral("earlier"));
    // Replaces the GUID pinned in SetUp by an empty one, which makes the build stop with the GUID
    // error.
    upd::PinUpdGuid(QString());
    // Called directly because Build expects an empty error and a valid document.
    const upd::UpdFile doc = form->BuildUpdDocument();
    EXPECT_EQ(doc.error, QStringLiteral("Не удалось создать GUID документа"));
    EXPECT_TRUE(doc.bytes.isEmpty());
    // The earlier GUID does not survive a failed build: the field is emptied, while the package
    // below keeps its unmarked name.
    EXPECT_EQ(Control<QLineEdit>(form, "edGuid")->text(), QString());
    EXPECT_EQ(Markirovka->sgKod->Cells(9, 0), QStringLiteral("Куртка"));
}

} // namespace
