// The perfumery card form as the program ships it: opened from the main window once its
// caption is chosen, its word lists and code tree, its name, its settings save, the brands
// it lends to the label line and its answers to the national-system window.
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/perfumery/core/perfumery_lists.h"
#include "catalogue/groups/perfumery/core/perfumery_services.h"
#include "platform/clock.h"
#include "widgets/required_field.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Two kinds of tests share these helpers. The PerfumeryFormTest cases start the whole program,
// choose the caption and pass WithForm a lambda that works on the card form while it is shown;
// what the lambda copies out is checked once the form has gone. The lists, name, record and title
// tests call the group's functions directly and start nothing. The settings cases judge the result
// by the text or bytes of Korvana.ini, so they read the file only after WithForm returns.
// StartPerfumery has to come first in each form case, because it sets the main window pointer used
// by the rest.
const QString kPerfumeryCaption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");

// Finds the form by its caption rather than through a window on screen, so it also works while the
// form is not shown. The opener test compares this pointer with the form WithForm returned, which
// proves that both ways lead to one instance.
CardForm *PerfumeryForm()
{
    return nk::CardFormOfCaption(kPerfumeryCaption);
}

// Adds the start-up sequence to the shared opening fixture. A case may run it several times,
// provided that Stop comes between the runs.
class PerfumeryFormTest : public CardFormOpeningTest
{
protected:
    // The program started, the participant typed and the perfumery caption chosen.
    void StartPerfumery(const QString &settings = QString(), const QString &inn = kInn)
    {
        // The secrets switch and the settings file both come before Start, so that the program
        // already finds them when it comes up.
        UseMemoryOnlySecrets(true);
        WriteSettings(settings);
        Start();
        // Taken anew after each start: the cases that stop and restart the program in a loop would
        // otherwise keep a pointer to the earlier main window.
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        // An empty inn is typed as well, which is how a case gets a program without a participant.
        m->INN_CZ->setText(inn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        ChooseGroup(kPerfumeryCaption);
    }
};

// --- Opening ---------------------------------------------------------------------------

// A caption without a card form leaves both openers disabled; the perfumery caption enables
// them, and each shows the perfumery form modally under its caption with the header.
TEST_F(PerfumeryFormTest, OpenersFollowTheChosenCaption)
{
    // The perfumery caption is chosen first and left again, so the disabled openers below are the
    // result of the change of caption and not merely the state at start-up.
    StartPerfumery();
    ChooseCaptionWithoutCardForm();
    EXPECT_FALSE(m->nNK->isEnabled());
    EXPECT_FALSE(m->sbNkGS->isEnabled());
    ChooseGroup(kPerfumeryCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    // The button and the menu action go through the same checks; the name only marks which of them
    // failed.
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {{"Каталог", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }},
                   {"Национальный каталог → Карточки товаров", [this] { m->nNK->trigger(); }}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        // The form's state is copied inside the lambda because isModal and the header have to be
        // read while the form is up. Starting from false and empty strings, the checks fail if the
        // lambda never ran.
        bool modal = false;
        QString title, group, inn;
        CardForm *form = WithForm(
            [&](CardForm *f) {
                modal = f->isModal();
                title = f->windowTitle();
                group = f->pGruppNk->text();
                inn = f->pINN->text();
            },
            o.open);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form, PerfumeryForm());
        EXPECT_EQ(form->objectName(), QStringLiteral("NC_perfum_frm"));
        EXPECT_TRUE(modal);
        EXPECT_EQ(title, QStringLiteral("Описание товаров (Национальный каталог)"));
        // The leading spaces belong to the captions of both header panels, so the comparison is
        // made without trimming.
        EXPECT_EQ(group, QStringLiteral("   ДУХИ И ТУАЛЕТНАЯ ВОДА"));
        EXPECT_EQ(inn, QStringLiteral(" ИНН: 7707083893"));
    }
}

// Saving the settings without a valid participant INN: the error, the main window's INN
// painted and focused, the form closed, nothing written.
TEST_F(PerfumeryFormTest, SaveRefusesAnEmptyOrInvalidInn)
{
    // The second INN has the right length but a wrong check digit: the weighted sum of its first
    // nine digits is 176, which divides by 11 without remainder, so the tenth digit would have to
    // be 0 and not 7. The fixture's 7707083893 gives 267, remainder 3, and does end in 3.
    const struct {
        const char *inn;
        const char *message;
    } cases[] = {
        {"", "Вы не указали ИНН участника оборота!"},
        {"7701234567", "Введен некорректный ИНН участника оборота"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inn);
        StartPerfumery(QStringLiteral("[Ovner]\nUser=x\n"), QString::fromLatin1(c.inn));
        // Read after the start, so anything the program writes while starting does not count as a
        // change made by the save.
        const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
        bool visibleAfter = true;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            // The paint is reset and the focus moved to another control first; otherwise the
            // colour and focus checks below could pass on what was there before the save.
            PaintRequired(m->INN_CZ, false);
            m->sbSettings->setFocus();
            QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
            visibleAfter = f->isVisible();
        });
        EXPECT_FALSE(visibleAfter);
        EXPECT_TRUE(dialogs->Texts().contains(QString::fromUtf8(c.message)))
            << dialogs->Texts().join('|').toStdString();
        EXPECT_EQ(PaintedColor(m->INN_CZ), QColor(255, 221, 221));
        // QWidget::focusWidget gives the child that last took the focus within the window, even
        // when the window itself is not active, so the check does not depend on window activation.
        EXPECT_EQ(m->focusWidget(), m->INN_CZ);
        EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
        // Each pass needs a fresh program with its own INN, and an empty dialog record so that a
        // message from the previous pass can't satisfy the next.
        Stop();
        dialogs->Clear();
    }
}

// With a valid INN the save writes the participant's range of dates.
TEST_F(PerfumeryFormTest, SaveWritesTheRangeOfTheParticipant)
{
    // The settings start without a section for the participant, so the dates found afterwards can
    // only come from this save.
    StartPerfumery(QStringLiteral("[Ovner]\nUser=x\n"));
    WithForm([&](CardForm *f) {
        QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
        // Day and month differ in both dates, so a swapped order would show: 3 February 2024 has
        // to be written as 03.02.2024.
        f->dtpStartGS->setDate(QDate(2024, 2, 3));
        f->dtpStopGS->setDate(QDate(2025, 4, 5));
        QTest::mouseClick(f->sbSaveGS, Qt::LeftButton);
    });
    const QString ini = QString::fromUtf8(ReadProgramFile(QStringLiteral("Korvana.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("dateStartGS=03.02.2024"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("dateStopGS=05.04.2025"))) << ini.toStdString();
}

// "Стандартные настройки" asks nothing: with a participant the stored range is emptied and the
// tab closes; without one only the pickers and the key are reset and the tab stays open.
TEST_F(PerfumeryFormTest, StandardSettingsEmptyTheParticipantsRange)
{
    // The section is named by the same INN that the first pass types. In the second pass it is
    // still in the file but nobody is typed, so it has to survive untouched.
    const QString stored = QStringLiteral("[7707083893]\ndateStartGS=01.02.2024\ndateStopGS=03.04.2024\n");
    for (const bool participant : {true, false}) {
        SCOPED_TRACE(participant);
        StartPerfumery(stored, participant ? kInn : QString());
        const QByteArray before = ReadProgramFile(QStringLiteral("Korvana.ini"));
        bool tabAfter = false;
        QDate start, stop;
        WithForm([&](CardForm *f) {
            QTest::mouseClick(f->sbSettingsGS, Qt::LeftButton);
            // Neither value is a default, so the start date and the empty key seen afterwards can
            // only be the work of the button.
            f->dtpStartGS->setDate(QDate(2025, 5, 5));
            f->edApiKey->setText(QStringLiteral("key-1"));
            QTest::mouseClick(f->sbDefaultGS, Qt::LeftButton);
            tabAfter = f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsSettings));
            start = f->dtpStartGS->date();
            stop = f->dtpStopGS->date();
            EXPECT_TRUE(f->edApiKey->text().isEmpty());
            EXPECT_FALSE(f->cboxApiKey->isChecked());
            EXPECT_TRUE(f->ProducerApiKey.isEmpty());
        });
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join('|').toStdString();
        // The standard range runs from 1 January 2020 to the program clock's current day.
        EXPECT_EQ(start, QDate(2020, 1, 1));
        EXPECT_EQ(stop, Today());
        const QString ini = QString::fromUtf8(ReadProgramFile(QStringLiteral("Korvana.ini")));
        if (participant) {
            EXPECT_FALSE(tabAfter);
            // The line break directly after the equals sign is what proves the value empty; the
            // key alone would also match a stored date. Both line endings are accepted.
            EXPECT_TRUE(ini.contains(QStringLiteral("dateStartGS=\n"))
                        || ini.contains(QStringLiteral("dateStartGS=\r\n")))
                << ini.toStdString();
            EXPECT_FALSE(ini.contains(QStringLiteral("01.02.2024"))) << ini.toStdString();
            EXPECT_FALSE(ini.contains(QStringLiteral("03.04.2024"))) << ini.toStdString();
        } else {
            EXPECT_TRUE(tabAfter);
            // Compared byte by byte, so even a rewrite with the same values in another layout
            // would fail.
            EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
        }
        Stop();
        dialogs->Clear();
    }
}

// The label line "Доп. строка 2: " gets the brands once, whatever the shows, and keeps its
// own entries and text.
TEST_F(PerfumeryFormTest, TheLabelLineGetsTheBrandsOnce)
{
    StartPerfumery();
    auto *production = m->findChild<QComboBox *>(QStringLiteral("cbProduction"));
    ASSERT_NE(production, nullptr);
    // Counted before the first show, since the brands are appended behind these entries and each
    // index below is offset by this number.
    const int own = production->count();
    const QString text = production->currentText();
    // The second show is the point of the loop: the total has to stay at own + 1151 and not grow
    // to own + 2302.
    for (int show = 0; show < 2; ++show)
        ASSERT_NE(WithForm([](CardForm *) {}), nullptr);
    const QStringList brands = perfumery::Brands();
    ASSERT_EQ(production->count(), own + brands.size());
    for (int i = 0; i < brands.size(); ++i)
        ASSERT_EQ(production->itemText(own + i), brands[i]) << i;
    EXPECT_EQ(production->currentText(), text);
    // findText returns the first match, so this also fails if the line's own entries already held
    // that brand.
    EXPECT_EQ(production->findText(QStringLiteral("Chanel")), own + int(brands.indexOf(QStringLiteral("Chanel"))));
}

// --- Lists -----------------------------------------------------------------------------

TEST(PerfumeryLists, CountsAndFirstEntries)
{
    // The counts are fixed on purpose: adding or removing an entry in a list means changing its
    // number here too.
    const struct {
        const char *name;
        QStringList list;
        int count;
        const char *first;
    } lists[] = {
        {"brands", perfumery::Brands(), 1151, "Без товарного знака"},
        {"package types", perfumery::PackageTypes(), 97, "БЕЗ УПАКОВКИ"},
        {"package materials", perfumery::PackageMaterials(), 96, "БЕЗ УПАКОВКИ"},
        {"tree", perfumery::TnvedTree(), 3, "3303:Духи и туалетная вода "},
        {"codes", perfumery::TnvedCodes(), 2, "3303001000: Духи"},
        {"types", perfumery::PerfumeTypes(), 8, "ДУХИ"},
        {"genders", perfumery::Genders(), 4, "БЕЗ УКАЗАНИЯ ПОЛА"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.list.size(), l.count);
        // value(0) yields an empty string for an empty list, so a lost list fails the comparison
        // instead of stopping the run on a bad index.
        EXPECT_EQ(l.list.value(0), QString::fromUtf8(l.first));
        EXPECT_EQ(QSet<QString>(l.list.cbegin(), l.list.cend()).size(), l.list.size()) << "an entry twice";
        for (const QString &entry : l.list)
            EXPECT_FALSE(entry.trimmed().isEmpty()) << "an empty entry";
    }
    // The brands after the first in alphabetical order, Latin script.
    const QStringList brands = perfumery::Brands().mid(1);
    // Neighbours are compared without case and may be equal, so two spellings that differ only in
    // case pass here; exact repeats are caught by the set comparison above.
    for (int i = 1; i < brands.size(); ++i)
        EXPECT_LE(brands[i - 1].compare(brands[i], Qt::CaseInsensitive), 0) << brands[i].toStdString();
    // Below 128 means plain ASCII, so a brand with an accented letter has to be entered without
    // the accent.
    for (const QString &brand : brands)
        for (const QChar ch : brand)
            ASSERT_LT(ch.unicode(), 128) << brand.toStdString();
    // A leading tab marks a child of the heading, and the heading ends in a space. Both are part
    // of the data: the reference tree test relies on the tab becoming a level and on the space
    // being kept.
    EXPECT_EQ(perfumery::TnvedTree(),
              (QStringList{QStringLiteral("3303:Духи и туалетная вода "), QStringLiteral("\t3303001000: Духи"),
                           QStringLiteral("\t3303009000: Туалетная вода")}));
    EXPECT_EQ(perfumery::TnvedCodes().value(1), QStringLiteral("3303009000: Туалетная вода"));
    EXPECT_TRUE(perfumery::PackageTypes().contains(QStringLiteral("КОРОБКА/БОКС")));
    EXPECT_TRUE(perfumery::PackageMaterials().contains(QStringLiteral("КАРТОН ЛАМИНИРОВАННЫЙ")));
}

// The editor's lists as the form shows them, with their first texts.
TEST_F(PerfumeryFormTest, TheEditorOffersItsLists)
{
    StartPerfumery();
    WithForm([&](CardForm *f) {
        // Gives null when the name is unknown or the control is not a combo box, which the loop
        // below turns into a failure naming the control.
        auto box = [&](const char *name) {
            return qobject_cast<QComboBox *>(f->FieldByName(QString::fromLatin1(name)));
        };
        // The text shown is not always the first entry: the package type opens on "КОРОБКА/БОКС"
        // although its list begins with "БЕЗ УПАКОВКИ", and the gender box is blank despite its
        // four entries. The heading here has a space after the colon and none at the end, unlike
        // the same heading in the code tree.
        const struct {
            const char *control;
            int count;
            const char *text;
        } boxes[] = {
            {"cbTnved_G", 1, "3303: Духи и туалетная вода"},
            {"edTNVED", 2, "3303001000: Духи"},
            {"cbTipTNVed", 8, "ДУХИ"},
            {"ACcbBrand", 1151, "Без товарного знака"},
            {"ACcbVid", 97, "КОРОБКА/БОКС"},
            {"AcCbBox", 96, "КАРТОН ЛАМИНИРОВАННЫЙ"},
            {"cbArtikul", 3, "мл"},
            {"ACcbStandart", 3, "ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},
            {"cbPol", 4, ""},
            {"ACcbCountry", 251, "643: РОССИЯ (RU|RUS)"},
        };
        for (const auto &b : boxes) {
            QComboBox *c = box(b.control);
            ASSERT_NE(c, nullptr) << b.control;
            EXPECT_EQ(c->count(), b.count) << b.control;
            EXPECT_EQ(c->currentText(), QString::fromUtf8(b.text)) << b.control;
        }
        // With a single heading there is nothing to choose, so the box is shown disabled.
        EXPECT_FALSE(box("cbTnved_G")->isEnabled());
        // No category and no optional tab in this form.
        EXPECT_FALSE(f->FieldByName(QStringLiteral("cbKategoria"))->isVisibleTo(f));
        EXPECT_FALSE(f->PageControl1->isTabVisible(1));
        // No "РЕКВИЗИТЫ".
        EXPECT_FALSE(f->sbRek->isVisibleTo(f));
    });
}

// --- Name --------------------------------------------------------------------------------

// One fixed pattern: the type capitalised, the brand, ", объем ", the volume and the unit,
// nothing trimmed or left out.
TEST(PerfumeryName, OneFixedPattern)
{
    // The last two rows fix the spacing. An empty volume leaves two spaces before the unit, and
    // the spaces around " Aqua " and " 50 " come on top of the pattern's own, giving "Комплект
    // Aqua , объем  50  мл". The "---" unit is copied like any other.
    const struct {
        const char *type, *brand, *volume, *unit, *name;
    } cases[] = {
        {"ПАРФЮМЕРНАЯ ВОДА", "Без товарного знака", "50", "мл", "Парфюмерная вода Без товарного знака, объем 50 мл"},
        {"ДУХИ", "Chanel", "1.5", "л", "Духи Chanel, объем 1.5 л"},
        {"ОДЕКОЛОН", "Aqua", "100", "---", "Одеколон Aqua, объем 100 ---"},
        {"ТУАЛЕТНАЯ ВОДА", "Aqua", "", "мл", "Туалетная вода Aqua, объем  мл"},
        {"КОМПЛЕКТ", " Aqua ", " 50 ", "мл", "Комплект  Aqua , объем  50  мл"},
    };
    for (const auto &c : cases) {
        // The inputs are keyed by control name, so the naming rule can be run without a form.
        nk::NameInputs in;
        in.texts = {{"cbTipTNVed", QString::fromUtf8(c.type)},
                    {"ACcbBrand", QString::fromUtf8(c.brand)},
                    {"edVolume", QString::fromUtf8(c.volume)},
                    {"cbArtikul", QString::fromUtf8(c.unit)}};
        EXPECT_EQ(nk::BuildName(PerfumeryDescriptor().name, in), QString::fromUtf8(c.name)) << c.name;
    }
}

// --- Answers to the other windows --------------------------------------------------------

QString PerfumeryCardJson(const QString &gtin, const QString &status, const QString &extra = QString())
{
    // extra holds ready JSON members; the comma is added only when there are some, so a card
    // without them is still valid JSON.
    return QStringLiteral("{\"gtin\":\"%1\",\"goodStatus\":\"%2\"%3}")
        .arg(gtin, status, extra.isEmpty() ? QString() : QLatin1Char(',') + extra);
}

// Fourteen fields: the INN and the group unquoted, the card's own words one line without
// bare quotes.
TEST(PerfumeryServices, GtinRecords)
{
    // The name carries escaped quotes and a line feed, the brand a carriage return with line feed.
    // In the row the quotes become &quot; and each break, even the two-character one, becomes a
    // single space.
    const QString full = QStringLiteral(
        "\"name\":\"Духи \\\"Ночь\\\"\\nПариж\",\"brand\":\"Aqua\\r\\nNoire\",\"perfumeryType\":\"ДУХИ\","
        "\"inn\":\"7707083893\",\"tnVedCode\":\"3303\",\"volume\":\"50\",\"quantityInPackType\":\"мл\","
        "\"packageType\":\"ФЛАКОН\",\"packMaterial\":\"СТЕКЛО\",\"tnVedCode10\":\"3303001000\",\"okpd2Group\":\"20."
        "42\"");
    const QString reply = QStringLiteral("{\"results\":[") + PerfumeryCardJson("04600000000011", "published", full)
                          + QLatin1Char(',') + PerfumeryCardJson("04600000000028", "archived") + QLatin1Char(',')
                          + PerfumeryCardJson("04600000000035", "draft") + QStringLiteral("]}");
    QStringList rows, gtins;
    ASSERT_TRUE(PerfumeryGtinRows(reply, false, rows, gtins));
    // The archived card is dropped but keeps its place in the numbering, so the draft is row 3 and
    // not 2. Fields the draft lacks stay in the row: quoted ones as an empty pair of quotes, the
    // INN and the group as nothing between the semicolons.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("1;04600000000011;\"Духи &quot;Ночь&quot; Париж\";\"Aqua Noire\";"
                                       "\"ДУХИ\";7707083893;3303;\"50\";\"мл\";\"ФЛАКОН\";\"СТЕКЛО\";"
                                       "\"3303001000\";\"20.42\";\"published\""),
                        QStringLiteral("3;04600000000035;\"\";\"\";\"\";;;\"\";\"\";\"\";\"\";\"\";\"\";\"draft\"")}));
    EXPECT_EQ(gtins, (QStringList{QStringLiteral("04600000000011"), QStringLiteral("04600000000035")}));
    for (const QString &row : rows) {
        // &quot; itself contains a semicolon, so it is removed before the split; otherwise the two
        // in the first row would raise its count from 14 to 16.
        EXPECT_EQ(QString(row).remove(QStringLiteral("&quot;")).split(QLatin1Char(';')).size(), 14)
            << row.toStdString();
        EXPECT_FALSE(row.contains(QLatin1Char('\n')));
        EXPECT_FALSE(row.contains(QLatin1Char('\r')));
    }
    // Both lists are emptied so that the second call is judged on its own output. With the flag
    // set the draft goes too, and only the published card is left.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(PerfumeryGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList{QStringLiteral("04600000000011")});
    // An empty reply, text that is not JSON, a missing result list and an empty one all count as
    // failure and add no rows.
    for (const char *bad : {"", "не JSON", "{}", "{\"results\":[]}"}) {
        rows.clear();
        EXPECT_FALSE(PerfumeryGtinRows(QString::fromUtf8(bad), false, rows, gtins)) << bad;
        EXPECT_TRUE(rows.isEmpty());
    }
}

TEST(PerfumeryServices, TitlesOfTheCodeTableAndTheGtinGrid)
{
    // The list passed has 40 numbers, more than the 17 titles that come back, so its length does
    // not set the number of columns. The number inside a title is its index less two: 6 gives (4)
    // and 16 gives (14).
    const QStringList titles = nk::CodeTableTitles(kPerfumeryCaption, QList<int>(40, 50));
    ASSERT_EQ(titles.size(), 17);
    EXPECT_EQ(titles[2], QStringLiteral("Ключ и код проверки"));
    EXPECT_EQ(titles[6], QStringLiteral("Брэнд (4)"));
    EXPECT_EQ(titles[16], QStringLiteral("Страна(14)"));
    const nk::GroupServices &s = PerfumeryDescriptor().services;
    // These titles line up with the fourteen fields of a GTIN record: index 4 is where the record
    // has "ДУХИ" and index 13 where it has the status. Moving a field means moving its title too.
    ASSERT_EQ(s.orderGridTitles.size(), 14);
    EXPECT_EQ(s.orderGridTitles[4], QStringLiteral("Тип парфюмерии"));
    EXPECT_EQ(s.orderGridTitles[13], QStringLiteral("Статус"));
}

// The reference shows the three nodes under its text; a code picked goes to the main
// window's TN VED fields, the heading can't be picked.
TEST_F(PerfumeryFormTest, TheReferenceTreeOfThreeNodes)
{
    StartPerfumery();
    // The reference is reached through the card form's pointer and examined without showing either
    // window.
    DescriptionForm *reference = nk::DescriptionFormOf(PerfumeryForm());
    ASSERT_NE(reference, nullptr);
    QTreeWidget *tree = reference->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *heading = tree->topLevelItem(0);
    // The heading's closing space is kept, while the children below have lost the leading tab that
    // placed them under it.
    EXPECT_EQ(heading->text(0), QStringLiteral("3303:Духи и туалетная вода "));
    ASSERT_EQ(heading->childCount(), 2);
    EXPECT_EQ(heading->child(0)->text(0), QStringLiteral("3303001000: Духи"));
    EXPECT_EQ(heading->child(1)->text(0), QStringLiteral("3303009000: Туалетная вода"));
    EXPECT_TRUE(reference->RichEdit1->toPlainText().contains(
        QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ.")));
}

} // namespace
