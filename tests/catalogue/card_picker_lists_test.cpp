// Every group's card form opened from the main window as the user opens it: each of its pickers
// dropped down offers as many entries as its group gives it, so no picker loses its list unseen.
#include "catalogue/card_form_opening.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QTest>

#include <vector>

namespace card_picker_lists {

namespace {

// A picker of a group's form and the entries it offers when dropped down on a new form.
struct PickerCount {
    // The control's name, by which the form is asked for it. It is plain ASCII, as the test
    // converts it from Latin-1.
    const char *control;
    // The exact number and not a minimum, so an entry added to a list fails the test just as a
    // lost one does. A change to a group's lists has to be carried over here.
    int entries;
};

// One row of the table below: a group and what its form has to offer. The test opens one form for
// each row and goes through its pickers in the order given.
struct GroupPickers {
    // The text of the group's entry in the main window's selector, letter for letter. It both
    // chooses the group and is compared with the selector's captions at the end, so a renamed
    // group has to be renamed here.
    const char *caption;
    // The counts hold for a form just opened. The test drops the pickers down and closes them
    // without choosing an entry, so one picker's count does not rest on a choice made in another.
    std::vector<PickerCount> pickers;
};

// The start of each form: its first heading, code and category (their lists follow them).
const GroupPickers kGroupPickers[] = {
    {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ",
     {{"cbTovarGtin", 4},
      {"cbTnved_G", 22},
      {"edTNVED", 6},
      {"cbKategoriya", 19},
      {"ACcbVid", 234},
      {"cbPol", 4},
      {"ACcbColor", 75},
      {"ACcbTextil", 97},
      {"acCbSizeType", 43},
      {"cbStandart", 6},
      {"cbArtikul", 3},
      {"cbTip6302", 3},
      {"cbAge", 9},
      {"edRost", 27},
      {"ACcbCountry", 251}}},
    {"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 22},
      {"edTNVED", 8},
      {"cbKategoriya", 1},
      {"ACcbVid", 72},
      {"cbPol", 4},
      {"ACcbColor", 75},
      {"cbStandart", 6},
      {"cbArtikul", 3},
      {"acCbSizeType", 48},
      {"cbAge", 9},
      {"edRost", 27},
      {"ACcbCountry", 251}}},
    {"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 9},
      {"edTNVED", 18},
      {"cbKategoriya", 1},
      {"ACcbVid", 37},
      {"cbPol", 4},
      {"ACcbColor", 77},
      {"cbStandart", 6},
      {"cbArtikul", 3},
      {"acCbSizeType", 48},
      {"cbAge", 9},
      {"edRost", 27},
      {"ACcbCountry", 251}}},
    {"ОБУВНЫЕ ТОВАРЫ",
     {{"cbTovarGtin", 2},
      {"cbTnved_G", 5},
      {"edTNVED", 4},
      {"ACcbVid", 117},
      {"ACcbColor", 74},
      {"ACcbSize", 119},
      {"cbKategoria", 6},
      {"edOtkP", 5},
      {"cbArtikul", 3},
      {"ACcbCountry", 251}}},
    {"ДУХИ И ТУАЛЕТНАЯ ВОДА",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 1},
      {"edTNVED", 2},
      {"cbTipTNVed", 8},
      {"ACcbVid", 97},
      {"AcCbBox", 96},
      {"ACcbBrand", 1151},
      {"ACcbStandart", 3},
      {"cbArtikul", 3},
      {"cbPol", 4},
      {"ACcbCountry", 251}}},
    {"ШИНЫ И ПОКРЫШКИ",
     {{"cbTovarGtin", 2},
      {"cbTnved_G", 1},
      {"edTNVED", 8},
      {"ACcbBrand", 88},
      {"cbArtikul", 3},
      {"acbArtikul", 9},
      {"acCbSizeType", 2},
      {"acbPercent", 24},
      {"ACcbVid", 4},
      {"sbSposobG", 2},
      {"cbSezon", 5},
      {"acbSpeed", 47},
      {"acbIndex", 281},
      {"cbKategoria", 10}}},
    {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 22},
      {"edTNVED", 1},
      {"cbKategoria", 1},
      {"cbTipTNVed", 1},
      {"ACcbVid", 69},
      {"AcCbBox", 96},
      {"cbEi", 5},
      {"cbColUpak", 6},
      {"cbEdSrok", 4},
      {"cbGost", 5},
      {"cbMassa", 2},
      {"ACcbCountry", 251}}},
    {"ВЕЛОСИПЕДЫ И РАМЫ",
     {{"cbTovarGtin", 2}, {"cbTnved_G", 4},      {"edTNVED", 2},    {"cbKategoriya", 21}, {"ACcbVid", 23},
      {"cbRama", 5},      {"cbTipRR", 2},        {"acbTormoz", 11}, {"cbTormozTip", 3},   {"cbVilka", 13},
      {"acbGod", 42},     {"cbDvig", 6},         {"cbPoverEi", 2},  {"acbAmort", 5},      {"acCbObodType", 3},
      {"cbObodEi", 2},    {"accbProfilType", 3}, {"cbProfilEi", 2}, {"cbArtikul", 3},     {"ACcbCountry", 251}}},
    {"МЕДИЦИНСКИЕ ИЗДЕЛИЯ",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 8},
      {"edTNVED", 3},
      {"cbKategoriya", 1},
      {"ACcbVid", 3},
      {"acSize", 11},
      {"acFunk", 3},
      {"acSposob", 2},
      {"cbSrokIsp", 3},
      {"cbColUpak", 6},
      {"cbSrokSlug", 3},
      {"cbVolume", 4},
      {"cbArtikul", 3},
      {"cbPol", 4},
      {"cbAge", 9},
      {"ACcbCountry", 251}}},
    {"АНТИСЕПТИКИ",
     {{"cbTovarGtin", 3},
      {"edTNVED", 2},
      {"ACcbVid", 148},
      {"cbKategoriya", 1},
      {"cbPurpose", 1},
      {"cbFormat", 6},
      {"cbArtikul", 4},
      {"cmbSpirt", 3},
      {"cbSpirtDolya", 2},
      {"ACcbCountry", 251}}},
    {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 2},
      {"edTNVED", 20},
      {"cbKategoriya", 1},
      {"ACcbVid", 3},
      {"cbAge", 27},
      {"acPrivod", 12},
      {"acOKPD", 154},
      {"acbMaterial", 6},
      {"cbCharakter", 3},
      {"cbSrokSlug", 3},
      {"cbArtikul", 3},
      {"ACcbCountry", 251}}},
    {"МОТОРНЫЕ МАСЛА",
     {{"cbTovarGtin", 2},
      {"edTNVED", 7},
      {"cbTipTNVed", 30},
      {"accbSyrie", 10},
      {"acbAntifriz", 3},
      {"cbKategoria", 11},
      {"acbFunction", 10},
      {"acbAkciz", 2},
      {"ACcbVid", 69},
      {"AcCbBox", 96},
      {"cbEi", 4},
      {"acOKPD", 18},
      {"ACcbCountry", 251}}},
    {"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ",
     {{"cbTovarGtin", 3},
      {"cbTnved_G", 8},
      {"edTNVED", 5},
      {"cbKategoriya", 1},
      {"ACcbVid", 194},
      {"cbEi", 5},
      {"cbColUpak", 6},
      {"cbCharakter", 3},
      {"cbSrokSlug", 3},
      {"cbSostavType", 10},
      {"ACcbCountry", 251}}},
    {"НАТУРАЛЬНЫЙ МЕХ",
     {{"cbTovarGtin", 2},
      {"cbTnved_G", 1},
      {"edTNVED", 7},
      {"cbKategoriya", 1},
      {"ACcbVid", 64},
      {"cbVidTovar", 13},
      {"cbPol", 4},
      {"ACcbColor", 77},
      {"acCbSizeType", 53},
      {"cbArtikul", 3},
      {"cbAge", 9},
      {"ACcbCountry", 251}}},
    {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ",
     {{"cbTovarGtin", 4},
      {"cbTnved_G", 9},
      {"cbKategoriya", 11},
      {"ACcbVid", 13},
      {"edTNVED", 14},
      {"acOKPD", 17},
      {"cbArtikul", 3},
      {"cbSrokSlug", 3},
      {"ACcbCountry", 251}}},
    {"НОУТБУКИ И СМАРТФОНЫ",
     {{"cbTovarGtin", 4},
      {"cbKategoriya", 6},
      {"ACcbVid", 7},
      {"edTNVED", 1},
      {"acOKPD", 6},
      {"accbColor", 44},
      {"cbPzu", 3},
      {"cbOZU", 2},
      {"cbDisplay", 1},
      {"cbArtikul", 3},
      {"ACcbCountry", 251}}},
};

// Adds the counting of a picker's entries to the fixture that opens card forms. The main window,
// the choice of a group and the access to the opened form come from the base class.
class CardPickerLists : public CardFormOpeningTest
{
protected:
    // The entries a picker offers once dropped down (F4), as its list shows them to the user:
    // a picker filled only as it drops down is empty before.
    static int DroppedDownEntries(QComboBox *box)
    {
        // The key is sent to the box itself, so whatever the form does as a list drops down has
        // run before the entries are counted.
        QTest::keyClick(box, Qt::Key_F4);
        // Counted while the list is still open, so the number is that of the list as it was shown,
        // whatever closing it may do.
        const int entries = box->count();
        // An open popup takes the keyboard and mouse, so it is closed before the next picker gets
        // its key.
        box->hidePopup();
        return entries;
    }
};

// Every caption of the group selector has its row here, and every picker of a row offers its
// entries on the new form; the status box under every table offers the four statuses.
TEST_F(CardPickerLists, EveryGroupsPickersOfferTheirEntries)
{
    StartWith(QString());
    QStringList captions;
    // The captions are read from the running window and not written down a second time, so a group
    // added to the selector without a row in the table is noticed at the end.
    for (int i = 0; i < m->cbGrupp->count(); ++i)
        captions << m->cbGrupp->itemText(i);
    QStringList covered;
    for (const GroupPickers &group : kGroupPickers) {
        // The table holds plain char strings, while the selector works with QString. The trace
        // below takes the text as it stands.
        const QString caption = U(group.caption);
        SCOPED_TRACE(group.caption);
        // Noted before the form is opened, so a group whose form fails is reported for that alone
        // and not also as a missing row.
        covered << caption;
        ChooseGroup(caption);
        // The counting runs inside a lambda, so a failed ASSERT leaves only the lambda: the
        // remaining pickers of this form are skipped and the loop goes on with the next group.
        const CardForm *shown = WithForm([&](CardForm *form) {
            for (const PickerCount &p : group.pickers) {
                // Nested in the trace of the group, so a failure names both the caption and the
                // control. Many controls have the same name in several groups, and the name alone
                // would not tell which form is meant.
                SCOPED_TRACE(p.control);
                // The cast gives null both for a control that is not there and for one that is no
                // combo box, so the check below covers the two cases.
                auto *box = qobject_cast<QComboBox *>(form->FieldByName(QString::fromLatin1(p.control)));
                ASSERT_NE(box, nullptr) << "no picker";
                // EXPECT and not ASSERT: a wrong count does not stop the loop, and one run lists
                // the wrong counts of the whole form.
                EXPECT_EQ(DroppedDownEntries(box), p.entries);
            }
            EXPECT_EQ(DroppedDownEntries(form->cbStatusNK), 4) << "cbStatusNK";
        });
        // Without this check a group whose form does not open would pass with none of its pickers
        // counted.
        EXPECT_NE(shown, nullptr) << "no form opened";
    }
    // Whole lists are compared, so a missing, extra, repeated or misplaced group fails. The rows
    // of the table therefore have to stand in the order of the selector.
    EXPECT_EQ(covered, captions);
}

} // namespace

} // namespace card_picker_lists
