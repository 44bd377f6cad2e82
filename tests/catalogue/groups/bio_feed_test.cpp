// The dietary-supplement form's feeds: the card table's rows and the editor's card as the
// catalogue receives them, byte for byte; the calls' authorisation; moderation and status.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/cp1251.h"
#include "services/catalogue_request.h"
#include "services/exchange_log.h"
#include "support/bio_passing_card.h"
#include "support/program_fixture.h"

#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace CatalogueFake;

namespace {

// Pins the JSON that supplement cards turn into, comparing bodies as text, so key order and
// left-out keys count as much as values. Table rows travel through a CardForm and SendTable to a
// fake catalogue, while editor values mostly go straight into nk::BuildEditorFeed with no form or
// call. Both routes start from one complete base card, over which a case lays just the cells or
// controls it is about. Later tests follow clicks and scripted answers into messages, feed.ini,
// poll waits and the table check. Tests on the BioFeedTest fixture call StartBio first, as it
// writes settings, starts the program and sets the token.
const QString kBioKnownCategory = QStringLiteral("Биологически активные добавки (БАД)");

// --- The card table ---

// One prepared card by column number (the titles "ЕИ" and "Тип" repeat).
using BioCells = std::vector<std::pair<int, const char *>>;

// A complete unit card that sends no optional attribute: columns 20 to 25 and those from 28 on are
// left out and so stay empty. Column 19 is "НЕТ", which keeps the veterinary block away, and
// column 28, the category, is empty, which keeps "categories" out of the body. Changing a cell
// here changes the golden text in the macros below.
const BioCells kBioRow{
    {0, "2106909200"},
    {1, "Витамин С"},
    {2, "Здоровье"},
    {3, "мг"},
    {4, "500"},
    {5, "ТАБЛЕТКИ"},
    {6, "БАНКА"},
    {7, "ПЛАСТИК"},
    {8, "ВИТАМИНЫ"},
    {9, "ДА"},
    {10, "Иммунитет"},
    {11, "По 1 таблетке"},
    {12, "Аскорбиновая кислота"},
    {13, "мес"},
    {14, "24"},
    {15, "Хранить в сухом месте"},
    {16, "ТУ"},
    {17, "10.89.19-001"},
    {18, "RU.77.99.11"},
    {19, "НЕТ"},
    {26, "4600000000107"},
    {27, "Единица товара"},
};

// Builds one full-width row from the base cells and the case's own. A cell missing from `own`
// keeps its base value, so a case that wants a cell blank has to say so: {26, ""} removes the
// GTIN, while leaving 26 out sends 4600000000107.
QStringList BioRow(const CardForm *f, const BioCells &own)
{
    // The list starts with one empty string per column of the descriptor. The cells are written by
    // index, so a column number has to be below columns.size(); the list doesn't grow to meet it.
    QStringList row(f->Descriptor().columns.size());
    // The order matters: `own` comes second and overwrites. With {19, "ДА"} the cell is first set
    // to "НЕТ" from the base and then to "ДА".
    for (const BioCells &cells : {kBioRow, own})
        for (const auto &[col, text] : cells)
            row[col] = QString::fromUtf8(text);
    return row;
}

// The base row's head and its seventeen attributes that always go.
#define BIO_UNIT_HEAD R"([{"gtin":"4600000000107","moderation":1,"tnved":"2106909200","brand":"Здоровье",)"
// Kept apart from the head because "categories" goes between the brand and the name, so a case can
// slip it in there.
#define BIO_NAME R"("good_name":"Витамин С",)"
// Ends with a comma after attribute 23765, so another attribute has to follow it. The values
// repeat the head's: 2478 is the name, 2504 the brand and 13933 the customs code. A case that
// changes one of these cells can't use this piece and has to spell its attributes out.
#define BIO_ATTRS_TO_SGR                                                                                                                 \
    R"("good_attrs":[{"attr_id":2478,"attr_value":"Витамин С"},{"attr_id":2504,"attr_value":"Здоровье"},)"               \
    R"({"attr_id":13933,"attr_value":"2106909200"},{"attr_id":22311,"attr_value":"500","attr_value_type":"мг"},)"                      \
    R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"                                   \
    R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"                               \
    R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":"Иммунитет"},)"                                      \
    R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)" \
    R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"                                                                 \
    R"({"attr_id":22308,"attr_value":"Хранить в сухом месте"},)"                                                       \
    R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)"
// Carries no trailing comma, as it is the last attribute of a plain card. Whatever a case adds
// after it begins with its own comma, as in ,{"attr_id":25,...}.
#define BIO_NO_VET R"({"attr_id":23501,"attr_value":"НЕТ"})"
// Closes the attribute list, the card and the feed, in that order. A body with a further card
// can't use it after the first one, because the outer bracket would close too early.
#define BIO_END "]}]"

// The category id of the known category in a golden body: the form's own where it has its
// list of ids, else the body holds what that form sends without one.
std::string BioCategory(const std::string &body, bool knownOnly)
{
    // The lookup is optional in the descriptor, so it is tested before the call; without it the id
    // is empty and the expected body is rewritten below.
    const nk::CardDescriptor &d = BioDescriptor();
    const QString id = d.categoryId ? d.categoryId(kBioKnownCategory) : QString();
    if (!id.isEmpty()) {
        // EXPECT is needed here: the ASSERT macros return without a value, which doesn't compile
        // in a function that returns a string.
        EXPECT_EQ(id, "31468");
        return body;
    }
    // With no id to send, the two routes differ. The table still sends the key with an empty list,
    // so knownOnly false turns "categories":[31468] into "categories":[]; the editor drops the
    // key, so knownOnly true removes it together with its comma. A body without the key comes back
    // unchanged.
    std::string out = body;
    const std::string known = R"("categories":[31468],)";
    const auto at = out.find(known);
    if (at != std::string::npos)
        out.replace(at, known.size(), knownOnly ? "" : R"("categories":[],)");
    return out;
}

// Adds the supplement form's start and the table loading to the common card fixture. StartBio
// isn't a SetUp, so a test has to call it before it opens a form; the tests of plain functions use
// TEST and need none of this.
class BioFeedTest : public CardFeedTest
{
protected:
    // The program as it starts: its start group is this one, nothing to choose.
    void StartBio()
    {
        // Both this and the settings come before Start, so that the program comes up with the fake
        // service's host and the test certificate already in place.
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        Start();
        m = Markirovka;
        // Checked first because the next lines go through the pointer.
        ASSERT_NE(m, nullptr);
        // Nothing has been chosen at this point, so this proves that the group is the one the
        // program starts with. If it were another, the forms opened later would have a different
        // descriptor and the golden bodies would fail for a reason hard to see.
        ASSERT_EQ(m->cbGrupp->currentText(), kBioCaption);
        m->INN_CZ->setText(kInn);
        // The token is put in directly, without a sign-in. The authorisation tests expect exactly
        // this text after "Bearer ".
        CurrentToken = QStringLiteral("tok-bio-1");
    }
    // The prepared cards put into the table whole.
    static void LoadBioRows(CardForm *f, const QList<QStringList> &rows)
    {
        // The rows are loaded twice on purpose. The fixture's loader may leave a table narrower
        // than the descriptor's width, so the table is widened and the rows are written again;
        // without the second pass the values of the last columns, such as the category or the
        // good_id, could be lost.
        LoadPreparedCards(f, rows);
        // The rows' last columns lie past the narrower table the fixture falls back on.
        if (f->sgNK->ColCount() < f->Descriptor().tableWidth)
            f->sgNK->SetColCount(f->Descriptor().tableWidth);
        // Row 0 of the grid holds the titles, so the first prepared card goes into row 1.
        for (int i = 0; i < rows.size(); ++i)
            f->sgNK->SetRows(i + 1, rows[i]);
    }
    // Sends a table of these rows and gives the body the catalogue received.
    QByteArray SendTable(CardForm *f, const QList<QStringList> &rows, int flag)
    {
        // Calls SaveModerationAll directly and not through CheckTableBeforeSend. That is why odd
        // cells, line breaks and backslashes reach the body here as they were put in, although
        // nk::CheckTableRows would refuse or clean them.
        LoadBioRows(f, rows);
        // The fake keeps the bodies of earlier cases as well. Comparing the count before and after
        // tells a fresh body from the previous one, so a case that sends nothing fails with
        // "<nothing sent>" and not by matching or differing from its neighbour's feed.
        const auto before = Feeds().size();
        f->SaveModerationAll(flag);
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
};

// Runs its cases through one open form, reloading the table for each. A case differs from the base
// row in a few cells, so a failure points at the rule those cells trigger. Comparing the whole
// body also proves what must be absent, such as attribute 25 when there is a unit but no count.
TEST_F(BioFeedTest, TableFeeds)
{
    const struct {
        const char *name;
        // Laid over kBioRow by BioRow. Blanks around some values are deliberate: " 30 " has to
        // arrive as "30", " RU " as "RU", " ДА " has to switch the veterinary block on, and "
        // 5012345 " has to become the bare number 5012345.
        BioCells own;
        // 1 sends for moderation and 0 makes a draft; the same number appears as "moderation" in
        // the head of the card.
        int flag;
        // Mostly raw literals, where \" is two characters, the escape JSON needs; in the ordinary
        // literals of `own` the same \" is a single quote. Country goes by length after trimming:
        // "RU" has two characters and is sent as 2630, while "RUS" and "643: РОССИЯ (RU|RUS)"
        // aren't sent. A good_id replaces the GTIN, the customs code, the brand and the categories
        // in the head, but leaves the attributes as they were.
        std::string feed;
    } cases[] = {
        {"unit without a category", {}, 1, BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"unit with a known category",
         {{28, "Биологически активные добавки (БАД)"}},
         1,
         BioCategory(BIO_UNIT_HEAD R"("categories":[31468],)" BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END, false)},
        {"a code past the whole numbers of a heading: the group is its first four digits",
         {{0, "2936270000"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"2936270000","brand":"Здоровье",)" BIO_NAME
         R"("good_attrs":[{"attr_id":2478,"attr_value":"Витамин С"},{"attr_id":2504,"attr_value":"Здоровье"},)"
         R"({"attr_id":13933,"attr_value":"2936270000"},{"attr_id":22311,"attr_value":"500","attr_value_type":"мг"},)"
         R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"
         R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"
         R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":"Иммунитет"},)"
         R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)"
         R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"
         R"({"attr_id":22308,"attr_value":"Хранить в сухом месте"},)"
         R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)" BIO_NO_VET
             BIO_END},
        {"an unknown category gives an empty list",
         {{28, "Прочее"}},
         1,
         BIO_UNIT_HEAD R"("categories":[],)" BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"draft",
         {},
         0,
         std::string(R"([{"gtin":"4600000000107","moderation":0,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME
                         BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END)},
        {"technical card: no GTIN even with one in the row",
         {{27, "Техническая карточка"}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME BIO_ATTRS_TO_SGR
             BIO_NO_VET BIO_END},
        {"kit",
         {{27, "Комплект"}},
         1,
         R"([{"is_kit":1,"gtin":"4600000000107","moderation":1,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME
             BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"existing card: the good_id head, 13933 still sent",
         {{29, " 5012345 "}, {28, "Прочее"}},
         1,
         R"([{"good_id":5012345,"moderation":1,)" BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"veterinary control: the block with ДА, the share with its %",
         {{19, "ДА"}, {20, "кг"}, {21, "1.5"}, {22, "12%"}, {23, "Рыбий жир"}, {24, "guid-x"}, {25, "guid-p"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR
         R"({"attr_id":23501,"attr_value":"ДА"},{"attr_id":23502,"attr_value":"1.5","attr_value_type":"кг"},)"
         R"({"attr_id":23503,"attr_value":"Рыбий жир","attr_value_type":"12%"},)"
         R"({"attr_id":15964,"attr_value":"guid-x"},{"attr_id":15967,"attr_value":"guid-p"})" BIO_END},
        {"veterinary control ДА with empty cells: the block goes empty",
         {{19, " ДА "}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR
         R"({"attr_id":23501,"attr_value":"ДА"},{"attr_id":23502,"attr_value":"","attr_value_type":""},)"
         R"({"attr_id":23503,"attr_value":"","attr_value_type":""},)"
         R"({"attr_id":15964,"attr_value":""},{"attr_id":15967,"attr_value":""})" BIO_END},
        {"veterinary control НЕТ: no block, whatever the cells hold",
         {{20, "кг"}, {21, "1.5"}, {22, "12%"}, {23, "Рыбий жир"}, {24, "guid-x"}, {25, "guid-p"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"a count in the package",
         {{31, " 30 "}, {32, "шт"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET
         R"(,{"attr_id":25,"attr_value":"30","attr_value_type":"шт"})" BIO_END},
        {"a unit of the count without a count",
         {{32, "шт"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"a country of two characters",
         {{30, " RU "}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET R"(,{"attr_id":2630,"attr_value":"RU"})" BIO_END},
        {"a country of three characters", {{30, "RUS"}}, 1, BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"a country entry of the list",
         {{30, "643: РОССИЯ (RU|RUS)"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"empty texts of the always-sent attributes still go",
         {{10, ""}, {11, ""}, {15, ""}, {18, ""}},
         1,
         BIO_UNIT_HEAD BIO_NAME
         R"("good_attrs":[{"attr_id":2478,"attr_value":"Витамин С"},{"attr_id":2504,"attr_value":"Здоровье"},)"
         R"({"attr_id":13933,"attr_value":"2106909200"},{"attr_id":22311,"attr_value":"500","attr_value_type":"мг"},)"
         R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"
         R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"
         R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":""},)"
         R"({"attr_id":629,"attr_value":""},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)"
         R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"
         R"({"attr_id":22308,"attr_value":""},)"
         R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":""},)" BIO_NO_VET
             BIO_END},
        {"quotes, backslashes, tabs, line breaks, characters outside cp1251",
         {{1, "Витамин \"С\" \\ A\tB\nC ✓ 😀"}, {2, "З\"нак\\"}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"2106909200","brand":"З\"нак\\",)"
         R"("good_name":"Витамин \"С\" \\ A\tB\nC ✓ 😀",)"
         R"("good_attrs":[{"attr_id":2478,"attr_value":"Витамин \"С\" \\ A\tB\nC ✓ 😀"},)"
         R"({"attr_id":2504,"attr_value":"З\"нак\\"},)"
         R"({"attr_id":13933,"attr_value":"2106909200"},{"attr_id":22311,"attr_value":"500","attr_value_type":"мг"},)"
         R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"
         R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"
         R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":"Иммунитет"},)"
         R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)"
         R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"
         R"({"attr_id":22308,"attr_value":"Хранить в сухом месте"},)"
         R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)" BIO_NO_VET
             BIO_END},
    };
    StartBio();
    WithForm([&](CardForm *f) {
        // Stops before the comparisons when the form isn't the expected one, since every golden
        // body would then differ.
        ASSERT_EQ(f->Descriptor().formClass, "TNC_bio_frm");
        for (const auto &c : cases)
            EXPECT_EQ(SendTable(f, {BioRow(f, c.own)}, c.flag).toStdString(), c.feed) << c.name;
    });
}

TEST_F(BioFeedTest, TableOfTwoRowsIsOneFeedOfTwoItems)
{
    StartBio();
    WithForm([&](CardForm *f) {
        // The second row has both the technical kind and an empty GTIN, so it takes the
        // is_tech_gtin head; the first stays a unit. This shows that the head is chosen row by row
        // and not once for the table.
        const std::string body =
            SendTable(f, {BioRow(f, {}), BioRow(f, {{27, "Техническая карточка"}, {26, ""}})}, 1).toStdString();
        // The first card is closed with "]}," in place of BIO_END, which keeps the outer list open
        // for the second one.
        EXPECT_EQ(
            body, BIO_UNIT_HEAD BIO_NAME BIO_ATTRS_TO_SGR BIO_NO_VET
            "]},"
            R"({"is_tech_gtin":1,"moderation":1,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME BIO_ATTRS_TO_SGR
                BIO_NO_VET BIO_END);
    });
}

// --- The editor's card ---

using BioValues = std::vector<std::pair<const char *, const char *>>;

// The editor's counterpart of kBioRow, keyed by control name. A check box is "1" when ticked and
// "" when clear. Lists hold "code: text" entries of which only the code is sent, so edTNVED gives
// 2106909200. Some controls are filled but must stay out of the feed by default: the country,
// because cbNotMandat is clear, and the unit "шт", because edKolUpak is empty. cbMassa keeps "кг",
// which is why an empty veterinary block still carries that unit.
const BioValues kBioEditor{
    {"cbTnved_G", "2106: Пищевые продукты, в другом месте не поименованные"},
    {"edTNVED", "2106909200: - - - прочие"},
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"mmNK", "Витамин С"},
    {"ACcbBrand", "Здоровье"},
    {"cbKategoria", ""},
    {"edVolume", "500"},
    {"cbEi", "мг"},
    {"edKolUpak", ""},
    {"cbColUpak", "шт"},
    {"edFormVip", "ТАБЛЕТКИ"},
    {"ACcbVid", "БАНКА"},
    {"AcCbBox", "ПЛАСТИК"},
    {"cbTipTNVed", "ВИТАМИНЫ"},
    {"cbBad", "1"},
    {"edOblast", "Иммунитет"},
    {"mRekom", "По 1 таблетке"},
    {"mSostav", "Аскорбиновая кислота"},
    {"edSrok", "24"},
    {"cbEdSrok", "мес"},
    {"mUslovia", "Хранить в сухом месте"},
    {"cbGost", "ТУ"},
    {"edGost", "10.89.19-001"},
    {"edSGR", "RU.77.99.11"},
    {"ckbVetis", ""},
    {"edMassa", ""},
    {"cbMassa", "кг"},
    {"edXC_tovar", ""},
    {"edDolya", ""},
    {"edXC", ""},
    {"edXS_adr", ""},
    {"cbNotMandat", ""},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
    {"edGoodId", ""},
};

// Works like BioRow with control names for column numbers: the case's own list comes second, so
// its text takes the place of the base text under the same name. The names are plain ASCII, hence
// fromLatin1; the texts hold Cyrillic and need fromUtf8.
nk::EditorValues BioEditorValues(const BioValues &own)
{
    nk::EditorValues values;
    for (const BioValues &list : {kBioEditor, own})
        for (const auto &[name, text] : list)
            values.insert(QString::fromLatin1(name), QString::fromUtf8(text));
    return values;
}

// Builds the feed in memory, with no form and no request, so these tests cover the builder's rules
// alone. What the form does between its controls and the builder, such as making up the name
// again, is checked by the tests that click buttons.
std::string BioEditorFeed(const BioValues &own, int flag, const QList<nk::SetComponent> &set = {})
{
    const nk::EditorFeed built = nk::BuildEditorFeed(BioDescriptor(), BioEditorValues(own), set, flag);
    // The base card is complete, so a refusal means that an override broke it. The text is printed
    // because the body compared afterwards wouldn't tell why.
    EXPECT_TRUE(built.refusal.isEmpty()) << built.refusal.toStdString();
    // dump() without arguments writes JSON on one line with no blanks and leaves non-ASCII text as
    // UTF-8, which is the form the macros are written in. Asking for indentation would fail each
    // comparison.
    return built.feed.dump();
}

// The editor's order: the count fifth, after the volume.
#define BIO_E_ATTRS_HEAD                                                                                               \
    R"("good_attrs":[{"attr_id":2478,"attr_value":"Витамин С"},{"attr_id":2504,"attr_value":"Здоровье"},)"
// A piece of its own because the editor leaves 13933 out for a card that already has a good_id.
// The table still sends it for such a card.
#define BIO_E_TNVED R"({"attr_id":13933,"attr_value":"2106909200"},)"
// Also apart, so that attribute 25, the count, can be put straight after the volume. The table
// puts the same attribute at the very end, after the veterinary answer.
#define BIO_E_VOLUME R"({"attr_id":22311,"attr_value":"500","attr_value_type":"мг"},)"
// Ends with a comma like its table counterpart, so BIO_NO_VET or the veterinary block has to
// follow.
#define BIO_E_ATTRS_TO_SGR                                                                                                               \
    R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"                                   \
    R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"                               \
    R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":"Иммунитет"},)"                                      \
    R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)" \
    R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"                                                                 \
    R"({"attr_id":22308,"attr_value":"Хранить в сухом месте"},)"                                                       \
    R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)"
// Expands to the same text as BIO_ATTRS_TO_SGR. The order of a plain card is thus the same on both
// routes, and the split only serves the cases that drop or insert an attribute.
#define BIO_E_ATTRS BIO_E_ATTRS_HEAD BIO_E_TNVED BIO_E_VOLUME BIO_E_ATTRS_TO_SGR

// The rules that part the editor from the table are the ones to watch here. An unknown category
// drops the key where the table sends an empty list. A country needs the bar: " 643: РОССИЯ
// (RU|RUS) " gives "RU", while a typed "RU" gives nothing, the reverse of the table.
TEST(BioEditorFeed, OneCardFeeds)
{
    const struct {
        const char *name;
        // Only the controls that differ from kBioEditor. Clearing cbBad changes a value from "ДА"
        // to "НЕТ" and keeps attribute 21505 in place, whereas clearing ckbVetis takes the whole
        // veterinary block away and leaves just its "НЕТ".
        BioValues own;
        int flag;
        std::string feed;
    } cases[] = {
        {"unit: no country while the additional attributes are off",
         {},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS BIO_NO_VET BIO_END},
        {"unit with a known category",
         {{"cbKategoria", "Биологически активные добавки (БАД)"}},
         1,
         BioCategory(BIO_UNIT_HEAD R"("categories":[31468],)" BIO_NAME BIO_E_ATTRS BIO_NO_VET BIO_END, true)},
        {"an unknown category is left out",
         {{"cbKategoria", "Прочее"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS BIO_NO_VET BIO_END},
        {"draft",
         {},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME BIO_E_ATTRS
             BIO_NO_VET BIO_END},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME BIO_E_ATTRS BIO_NO_VET
             BIO_END},
        {"existing card: the good_id head and no 13933",
         {{"edGoodId", "5012345"}},
         1,
         R"([{"good_id":5012345,"moderation":1,)" BIO_NAME BIO_E_ATTRS_HEAD BIO_E_VOLUME BIO_E_ATTRS_TO_SGR BIO_NO_VET
             BIO_END},
        {"a count goes fifth",
         {{"edKolUpak", " 30 "}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS_HEAD BIO_E_TNVED BIO_E_VOLUME
         R"({"attr_id":25,"attr_value":"30","attr_value_type":"шт"},)" BIO_E_ATTRS_TO_SGR BIO_NO_VET BIO_END},
        {"not a supplement: НЕТ",
         {{"cbBad", ""}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS_HEAD BIO_E_TNVED BIO_E_VOLUME
         R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"
         R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"
         R"({"attr_id":21505,"attr_value":"НЕТ"},{"attr_id":22305,"attr_value":"Иммунитет"},)"
         R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)"
         R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"
         R"({"attr_id":22308,"attr_value":"Хранить в сухом месте"},)"
         R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)" BIO_NO_VET
             BIO_END},
        {"veterinary control: the block, the share without %",
         {{"ckbVetis", "1"},
          {"edMassa", " 1.5 "},
          {"edXC_tovar", "Рыбий жир"},
          {"edDolya", "12"},
          {"edXC", "guid-x"},
          {"edXS_adr", "guid-p"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS
         R"({"attr_id":23501,"attr_value":"ДА"},{"attr_id":23502,"attr_value":"1.5","attr_value_type":"кг"},)"
         R"({"attr_id":23503,"attr_value":"Рыбий жир","attr_value_type":"12"},)"
         R"({"attr_id":15964,"attr_value":"guid-x"},{"attr_id":15967,"attr_value":"guid-p"})" BIO_END},
        {"veterinary control ticked with empty fields: the block goes empty",
         {{"ckbVetis", "1"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS
         R"({"attr_id":23501,"attr_value":"ДА"},{"attr_id":23502,"attr_value":"","attr_value_type":"кг"},)"
         R"({"attr_id":23503,"attr_value":"","attr_value_type":""},)"
         R"({"attr_id":15964,"attr_value":""},{"attr_id":15967,"attr_value":""})" BIO_END},
        {"veterinary fields filled but the box clear: no block",
         {{"edMassa", "1.5"}, {"edXC_tovar", "Рыбий жир"}, {"edDolya", "12"}, {"edXC", "g"}, {"edXS_adr", "p"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS BIO_NO_VET BIO_END},
        {"country with a bar while the additional attributes are on",
         {{"cbNotMandat", "1"}, {"ACcbCountry", " 643: РОССИЯ (RU|RUS) "}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS BIO_NO_VET R"(,{"attr_id":2630,"attr_value":"RU"})" BIO_END},
        {"a typed country without a bar",
         {{"cbNotMandat", "1"}, {"ACcbCountry", "RU"}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS BIO_NO_VET BIO_END},
        {"the storage-conditions memo left empty still goes",
         {{"mUslovia", ""}},
         1,
         BIO_UNIT_HEAD BIO_NAME BIO_E_ATTRS_HEAD BIO_E_TNVED BIO_E_VOLUME
         R"({"attr_id":15776,"attr_value":"ТАБЛЕТКИ"},{"attr_id":2710,"attr_value":"БАНКА"},)"
         R"({"attr_id":2713,"attr_value":"ПЛАСТИК"},{"attr_id":15281,"attr_value":"ВИТАМИНЫ"},)"
         R"({"attr_id":21505,"attr_value":"ДА"},{"attr_id":22305,"attr_value":"Иммунитет"},)"
         R"({"attr_id":629,"attr_value":"По 1 таблетке"},{"attr_id":2483,"attr_value":"Аскорбиновая кислота"},)"
         R"({"attr_id":22287,"attr_value":"24","attr_value_type":"мес"},)"
         R"({"attr_id":22308,"attr_value":""},)"
         R"({"attr_id":4404,"attr_value":"10.89.19-001","attr_value_type":"ТУ"},{"attr_id":23765,"attr_value":"RU.77.99.11"},)" BIO_NO_VET
             BIO_END},
    };
    // The name is printed on failure; without it the long bodies would be hard to tell apart.
    for (const auto &c : cases)
        EXPECT_EQ(BioEditorFeed(c.own, c.flag), c.feed) << c.name;
}

// A set replaces the usual attribute list with a single attribute, 23768, whose value is the
// number 17 and not text. The first case fills in a known category to prove that it is ignored for
// sets. With a good_id the head changes as for other cards, and is_set and the GTIN disappear
// while the components remain.
TEST(BioEditorFeed, SetsListTheirGtinsAndTheGroupOnly)
{
    // Pairs of GTIN and quantity, both as text. In the feed the quantity comes first and turns
    // into a number, so "2" is sent as 2, while the GTIN remains a string.
    const QList<nk::SetComponent> set{{"4600000000114", "2"}, {"4600000000121", "3"}};
    const struct {
        const char *name;
        BioValues own;
        std::string feed;
    } cases[] = {
        {"a set, its category never sent",
         {{"cbTovarGtin", "Набор"}, {"cbKategoria", "Биологически активные добавки (БАД)"}},
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"2106909200","brand":"Здоровье",)" BIO_NAME
         R"("set_gtins":[{"quantity":2,"gtin":"4600000000114"},{"quantity":3,"gtin":"4600000000121"}],)"
         R"("good_attrs":[{"attr_id":23768,"attr_value":17}]}])"},
        {"an existing set",
         {{"cbTovarGtin", "Набор"}, {"edGoodId", "77"}},
         R"([{"good_id":77,"moderation":1,)" BIO_NAME
         R"("set_gtins":[{"quantity":2,"gtin":"4600000000114"},{"quantity":3,"gtin":"4600000000121"}],)"
         R"("good_attrs":[{"attr_id":23768,"attr_value":17}]}])"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BioEditorFeed(c.own, 1, set), c.feed) << c.name;
}

// --- Bad input ---

// The attribute's value in a feed body; "<none>" when it isn't there.
QString BioAttr(const std::string &body, int id)
{
    // parse() throws on malformed JSON, so a text that broke its quotes fails the test at this
    // point, before any value is compared.
    const auto feed = nlohmann::json::parse(body);
    // Looks into the first card only, which is enough for the one-card bodies it is given. The
    // value is read as a string, so an attribute sent as a number, such as 23768 of a set, would
    // throw.
    for (const auto &attr : feed.at(0).at("good_attrs"))
        if (attr.at("attr_id") == id)
            return QString::fromStdString(attr.at("attr_value").get<std::string>());
    return QStringLiteral("<none>");
}

// Texts that would break a body put together without escaping. "C:\путь\" ends in a backslash,
// which would swallow the closing quote, and the last one would close the attribute and the card
// and open another object. The fourth mixes \n and \r\n, which both have to survive as they are.
const char *const kBioBadTexts[] = {
    "Витамин \"С\"", "C:\\путь\\", "a\tb", "строка 1\nстрока 2\r\nстрока 3", "✓ 😀 ½ ţ", "\"}]},{\"x\":\"",
};

// Reads the values back from the parsed body, so it tests the meaning of the escaped text and not
// one spelling of it; the exact spelling is pinned by the table's golden case with quotes and
// tabs.
TEST(BioEditorFeed, BadInputParsesBackToTheText)
{
    const struct {
        const char *control;
        int attrId;
        // Whether blanks at the ends are cut before the attribute is built. It concerns the
        // attribute alone: the name's other copy, good_name, has its own check below.
        bool trimmed;
    } fields[] = {
        {"mmNK", 2478, false},   {"ACcbBrand", 2504, false}, {"edFormVip", 15776, true},
        {"mSostav", 2483, true}, {"mUslovia", 22308, false}, {"edXC", 15964, true},
    };
    for (const auto &f : fields)
        for (const char *text : kBioBadTexts) {
            const std::string body = BioEditorFeed({{"ckbVetis", "1"}, {f.control, text}}, 1);
            const QString typed = QString::fromUtf8(text);
            EXPECT_EQ(BioAttr(body, f.attrId), f.trimmed ? typed.trimmed() : typed) << f.control << " " << text;
            // The name is sent twice, as attribute 2478 exactly as typed and as good_name with its
            // ends trimmed, so escaping one copy correctly says nothing about the other.
            if (f.attrId == 2478) {
                EXPECT_EQ(QString::fromStdString(nlohmann::json::parse(body)[0]["good_name"].get<std::string>()),
                          typed.trimmed());
            }
        }
}

// The same texts through the table and the fake service, so the check also covers the way through
// the grid and the HTTP body. The texts go into the cells unchecked, because SendTable doesn't run
// the table's cleaning step.
TEST_F(BioFeedTest, BadTableCellsParseBackToTheText)
{
    const struct {
        int col;
        int attrId;
    } cells[] = {{1, 2478}, {2, 2504}, {5, 15776}, {12, 2483}, {15, 22308}, {24, 15964}};
    StartBio();
    WithForm([&](CardForm *f) {
        for (const auto &c : cells)
            for (const char *text : kBioBadTexts) {
                // Column 19 is set to "ДА" so that column 24 is sent at all, as 15964. For the
                // other columns this only adds the block and doesn't disturb the attribute looked
                // up.
                const std::string body = SendTable(f, {BioRow(f, {{19, "ДА"}, {c.col, text}})}, 1).toStdString();
                // The table trims each of these six cells, unlike the editor, where the name, the
                // brand and the storage conditions go as typed.
                EXPECT_EQ(BioAttr(body, c.attrId), QString::fromUtf8(text).trimmed()) << c.col << " " << text;
            }
    });
}

// The share of the controlled component: the table's column holds it with "%", and so it
// goes; the editor's field without, and so it goes.
TEST_F(BioFeedTest, TheShareGoesWithPercentFromTheTableAndWithoutFromTheEditor)
{
    StartBio();
    WithForm([&](CardForm *f) {
        // Only the component's attribute is searched for, so the test stays clear of changes
        // elsewhere in the card. Cells 20, 21, 24 and 25 are left empty; the block is sent all the
        // same.
        const std::string table =
            SendTable(f, {BioRow(f, {{19, "ДА"}, {22, "12%"}, {23, "Рыбий жир"}})}, 1).toStdString();
        EXPECT_NE(table.find(R"({"attr_id":23503,"attr_value":"Рыбий жир","attr_value_type":"12%"})"),
                  std::string::npos)
            << table;
    });
    // Needs no form: the builder is given "12" and has to pass it on without adding a percent
    // sign.
    const std::string editor = BioEditorFeed({{"ckbVetis", "1"}, {"edXC_tovar", "Рыбий жир"}, {"edDolya", "12"}}, 1);
    EXPECT_NE(editor.find(R"({"attr_id":23503,"attr_value":"Рыбий жир","attr_value_type":"12"})"), std::string::npos)
        << editor;
}

// --- Calls, answers, moderation and status ---

QString BioAuthorization(const FakeService::Request &r)
{
    return r.headers.value(QStringLiteral("authorization"), QStringLiteral("<none>"));
}

// With a producer key the bearer still goes on the table's feed and on new GTINs (the
// catalogue rows send the key alone there); the one card's feed never sends the key and
// keeps its connection 300 s.
TEST_F(BioFeedTest, TheBearerGoesWithTheKey)
{
    StartBio();
    WithForm([&](CardForm *f) {
        // The blanks around the key are there to be cut: the queries below expect "apikey=key-7".
        f->ProducerApiKey = QStringLiteral(" key-7 ");
        // The table goes before the single card, and the check below relies on that order to tell
        // the two feed requests apart.
        SendTable(f, {BioRow(f, {})}, 1);
        f->SaveModerationOne(1);
        f->sbGenerateGTINClick();
        // Set by hand because the two sends have just written their own feed ids into this field,
        // and the status request takes its feed_id from it.
        f->edFeed->setText(QStringLiteral("feed-1"));
        f->sbStatusFeedClick();
    });
    const struct {
        const char *name;
        Call call;
        // Compared as a whole string, so the order of the parameters is fixed too. The empty query
        // of the one card's feed proves that no key was added.
        const char *query;
        const char *keepAlive;
    } cases[] = {
        {"table feed", Call::Feed, "apikey=key-7", "300"},
        {"one card's feed", Call::Feed, "", "300"},
        {"new GTIN", Call::NewGtins, "quantity=1&apikey=key-7", "300"},
        {"feed status", Call::FeedStatus, "feed_id=feed-1&verbose=true&apikey=key-7", "300"},
    };
    // Both feeds arrive under the same call kind, so this counter gives the first Feed case
    // request 0 and the second request 1. The other kinds are looked up at 0. Moving the Feed
    // cases around would compare each with the other's request.
    int feeds = 0;
    for (const auto &c : cases) {
        const auto requests = catalogue.Requests(c.call);
        const int at = c.call == Call::Feed ? feeds++ : 0;
        // The index has to exist before it is used; a request that was never made fails here with
        // the case's name.
        ASSERT_GT(requests.size(), at) << c.name;
        const FakeService::Request &r = requests[at];
        EXPECT_EQ(r.query, c.query) << c.name;
        EXPECT_EQ(BioAuthorization(r), "Bearer tok-bio-1") << c.name;
        EXPECT_EQ(r.headers.value("keep-alive"), c.keepAlive) << c.name;
    }
}

// Each accepted feed's id in edFeed and feed.ini; a rejected feed's lines under "errors".
TEST_F(BioFeedTest, FeedIdsAndRejectionsGoToFeedIni)
{
    StartBio();
    // The status call gets its answer in advance. One GTIN with two errors is enough to show that
    // the GTIN is repeated before each of them.
    catalogue.Script(Call::FeedStatus, FeedState("Rejected", "Ошибки в карточках",
                                                 QList<FeedItem>{{"4600000000107", {"нет состава", "нет СГР"}}}));
    WithForm([&](CardForm *f) {
        LoadBioRows(f, {BioRow(f, {})});
        // The fake numbers accepted feeds as they come, so the table gets feed-1 and the single
        // card feed-2.
        EXPECT_EQ(f->SaveModerationAll(1), "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id feed-1");
        EXPECT_EQ(f->edFeed->text(), "feed-1");
        EXPECT_EQ(f->SaveModerationOne(0), "Черновик карточки товара создан успешно. Присвоен feed_id feed-2");
        EXPECT_EQ(f->edFeed->text(), "feed-2");
        f->sbStatusFeedClick();
    });
    // The two sends fall within the same second of the test clock and would share one key. The
    // second gets " (2)" in its key, so the first id isn't overwritten and both can be read back.
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "feed-1");
    EXPECT_EQ(RecordedFeedId("15.03.2026_10:20:30 (2)__feed_id"), "feed-2");
    EXPECT_EQ(dialogs->Texts(), QStringList{"Запрос отклонен по причине: \r\nОшибки в карточках\r\n"
                                            "4600000000107  нет состава\r\n4600000000107  нет СГР\r\n"});
    // The same lines that the dialog shows on separate rows are joined with " | " here, since an
    // ini value has to fit on one line.
    TIniFile ini(nk::FeedIniPath());
    EXPECT_EQ(ini.ReadString("errors", "15.03.2026_10:20:30__error", ""),
              "4600000000107  нет состава | 4600000000107  нет СГР");
}

// The storage-conditions memo's grey line is a hint, not its text: a card whose memo was
// never typed in sends the conditions empty.
TEST_F(BioFeedTest, TheStorageConditionsHintNeverReachesAFeed)
{
    StartBio();
    WithForm([&](CardForm *f) {
        // The first send covers a memo that has never had the focus; the second, after the focus
        // has come and gone, covers the moment when a hint could be put back as if it were text.
        f->SaveModerationOne(1);
        // Into the memo and out again, as the user passes it by.
        QWidget *memo = f->FieldByName("mUslovia");
        QWidget *name = f->FieldByName("mmNK");
        // The fields are looked up by name and may come back null. In that case the focus step is
        // passed over, and the two sends are still compared.
        if (memo && name) {
            memo->setFocus();
            name->setFocus();
        }
        f->SaveModerationOne(1);
    });
    const QList<QByteArray> bodies = Feeds();
    // Two bodies are required, otherwise the loop could pass with one of the states unchecked.
    ASSERT_EQ(bodies.size(), 2);
    for (const QByteArray &body : bodies) {
        EXPECT_EQ(BioAttr(body.toStdString(), 22308), "") << body.toStdString();
        EXPECT_FALSE(QString::fromUtf8(body).contains(QStringLiteral("Условия хранения"))) << body.toStdString();
    }
}

// The form's words where they differ from the other forms'.
TEST(BioFeedAnswers, WordsOfTheAnswers)
{
    const nk::CardDescriptor &d = BioDescriptor();
    // The general wording of an HTTP status comes from the same function the answers use, so this
    // test pins only the form's words around it and won't break when that wording changes.
    const QString s500 = nk::NkHttpStatusText(500, d.status0Text);
    const QString accepted = R"({"result":{"feed_id":"f-9"}})";
    const struct {
        const char *name;
        // The arguments are the HTTP status, the reply and the flag, then the form's texts. Status
        // 0 stands for no reply at all. The flag picks the words even on failure: 500 with 1
        // speaks of sending for moderation, and 500 with 0, for one card, of saving a draft.
        nk::FeedAnswer answer;
        QString message;
        QString feedId;
    } cases[] = {
        {"table without a reply", nk::TableFeedAnswer(0, "", 1, d.status0Text, d.sending),
         "Национальный каталог не доступен или отсутствует интернет", ""},
        {"table refused", nk::TableFeedAnswer(500, "x", 1, d.status0Text, d.sending),
         "Ошибка (500) при отправке на модерацию. Описание: " + s500, ""},
        {"table drafts", nk::TableFeedAnswer(200, accepted, 0, d.status0Text, d.sending),
         "Черновики карточек товаров успешно созданы. Присвоен feed_id f-9", "f-9"},
        {"one card without a reply", nk::EditorFeedAnswer(0, "", 1, d.status0Text, d.sending),
         "Не удалось создать карточку. Национальный каталог не доступен", ""},
        {"one card refused", nk::EditorFeedAnswer(500, "x", 1, d.status0Text, d.sending),
         "Ошибка (500) при отправке на модерацию. Описание: " + s500, ""},
        {"one draft refused", nk::EditorFeedAnswer(500, "x", 0, d.status0Text, d.sending),
         "Ошибка (500) при сохранении черновика. Описание: " + s500, ""},
        {"one card empty", nk::EditorFeedAnswer(200, "", 1, d.status0Text, d.sending),
         "Пришел пустой ответ при создании карточки. Попробуйте позже", ""},
        {"one card sent", nk::EditorFeedAnswer(200, accepted, 1, d.status0Text, d.sending),
         "Карточка товара успешно создана и отправлена на модерацию. Присвоен feed_id f-9", "f-9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.answer.message, c.message) << c.name;
        EXPECT_EQ(c.answer.feedId, c.feedId) << c.name;
    }
}

// A card already in the catalogue sent to moderation by its id: the feed id of the answer
// is kept, the catalogue's refusal is the message.
TEST(BioFeedAnswers, ACardSentByItsId)
{
    const nk::CardDescriptor &d = BioDescriptor();
    const QString s0 = nk::NkHttpStatusText(0, d.status0Text);
    const QString s404 = nk::NkHttpStatusText(404, d.status0Text);
    // The order of decisions shows in the rows. A feed_id wins even when an error stands beside
    // it; an error without a feed_id becomes the message; a good_id with neither still counts as
    // sent, with no id to keep. An empty reply, "{}" and HTML all end in the same "empty answer"
    // words. The feed_id is trimmed, so " f-1 " gives "f-1".
    const struct {
        int status;
        const char *reply;
        QString message;
        QString feedId;
    } cases[] = {
        {200, R"({"result":{"good_id":"77","feed_id":" f-1 "}})", "Карточка c ID 77 успешно отправлена на модерацию",
         "f-1"},
        {200, R"({"result":{"good_id":"77","feed_id":"f-1","error":"занято"}})",
         "Карточка c ID 77 успешно отправлена на модерацию", "f-1"},
        {200, R"({"result":{"good_id":"77","error":"Карточка заблокирована"}})", "Карточка заблокирована", ""},
        {200, R"({"result":{"good_id":"77"}})", "Карточка c ID 77 успешно отправлена на модерацию", ""},
        {200, "", "Пришел пустой ответ при создании карточки. Попробуйте позже", ""},
        {200, "{}", "Пришел пустой ответ при создании карточки. Попробуйте позже", ""},
        {200, "<html>", "Пришел пустой ответ при создании карточки. Попробуйте позже", ""},
        {404, "", "Ошибка (404) отправки карточки на модерацию. " + s404, ""},
        {0, "", "Ошибка (0) отправки карточки на модерацию. " + s0, ""},
    };
    for (const auto &c : cases) {
        const nk::DraftAnswer a = nk::OneDraftAnswer(c.status, c.reply, d.status0Text, d.sending);
        EXPECT_EQ(a.message, c.message) << c.reply;
        EXPECT_EQ(a.feedId, c.feedId) << c.reply;
    }
}

// Follows one id through its whole way: out of the answer, into the field from which the status
// button takes it, and into feed.ini. The request is checked last, for the good_id in its query
// and for the bearer.
TEST_F(BioFeedTest, ModerationByIdKeepsTheFeedIdInEdFeedAndFeedIni)
{
    StartBio();
    catalogue.Script(Call::Moderation, Ok(R"({"result":{"good_id":"77","feed_id":"feed-m1"}})"));
    WithForm([&](CardForm *f) {
        EXPECT_EQ(f->SaveModerationOneDraft("77"), "Карточка c ID 77 успешно отправлена на модерацию");
        EXPECT_EQ(f->edFeed->text(), "feed-m1");
    });
    EXPECT_EQ(RecordedFeedId(PinnedKey()), "feed-m1");
    const auto requests = catalogue.Requests(Call::Moderation);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(QUrlQuery(requests[0].query).queryItemValue("good_id"), "77");
    EXPECT_EQ(BioAuthorization(requests[0]), "Bearer tok-bio-1");
}

// The one draft's request stays out of the exchange log, its reply goes in; each listed
// draft is logged whole.
TEST_F(BioFeedTest, ExchangeLogOfTheModerations)
{
    StartBio();
    catalogue.Script(Call::Moderation, Ok(R"({"result":{"good_id":"77","feed_id":"feed-m1"}})"));
    // The log starts as an empty file, so whatever is found in it afterwards was written by this
    // one request.
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    // The switch is global. It is on only around the call and goes off again at once, so that
    // later tests don't write exchanges to the log.
    ExchangeLogOn = true;
    WithForm([&](CardForm *f) { f->SaveModerationOneDraft("77"); });
    ExchangeLogOn = false;
    // The log is kept in Windows-1251 and has to be decoded before it is searched as text.
    const QString log = FromCp1251(ReadProgramFile(QStringLiteral("GridLog.txt")));
    EXPECT_FALSE(log.contains(QStringLiteral("feed-moderation?good_id=77"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("feed-m1"))) << log.toStdString();
}

// "Поиск фида": a status the catalogue refuses shows nothing; a state read leaves the GTIN.
TEST_F(BioFeedTest, FeedStatusQuietOnRefusalAndTheGtinStays)
{
    StartBio();
    const struct {
        const char *name;
        FakeService::Reply reply;
        QStringList messages;
    } cases[] = {
        {"404", Refusal(404, {"нет"}), {}},
        {"moderated", FeedState("Moderated"), {"Статус фида: Прошел модерацию"}},
        {"received", FeedState("Received"), {"Статус фида: На модерации"}},
    };
    for (const auto &c : cases) {
        // Answers are queued one per case, so a case that made no status request would leave its
        // answer to the next one.
        catalogue.ScriptOnce(Call::FeedStatus, c.reply);
        dialogs->Clear();
        WithForm([&](CardForm *f) {
            // Filled before the click, so that the check afterwards can tell whether reading a
            // status clears or changes the GTIN.
            SetControl(f, "acGtinBox", "4600000000107");
            f->edFeed->setText(QStringLiteral("feed-1"));
            f->sbStatusFeedClick();
            EXPECT_EQ(qobject_cast<QComboBox *>(f->FieldByName("acGtinBox"))->currentText(), "4600000000107") << c.name;
        });
        // For the 404 the expected list is empty: not even an error may be shown.
        EXPECT_EQ(dialogs->Texts(), c.messages) << c.name;
    }
}

// The table goes only with units and technical cards; the first other row is named.
TEST_F(BioFeedTest, TableCheckTakesUnitsAndTechnicalCardsOnly)
{
    StartBio();
    const struct {
        const char *name;
        // Only the overrides for each row; {} is the plain unit. The row number in the message
        // counts cards from 1 and leaves the title row out, so the set in the second card is
        // reported as 2.
        QList<BioCells> rows;
        QString refusal;
    } cases[] = {
        {"a set in the second row",
         {{}, {{27, "Набор"}}},
         "Для маркировки допустимо создание карточек товаров и технических карточек \r\n"
         "Первая строка с неверным признаком 2 Признак: Набор\r\n"
         "Исправьте ошибки в шаблоне и загрузите его заново"},
        {"a kit",
         {{{27, "Комплект"}}},
         "Для маркировки допустимо создание карточек товаров и технических карточек \r\n"
         "Первая строка с неверным признаком 1 Признак: Комплект\r\n"
         "Исправьте ошибки в шаблоне и загрузите его заново"},
        {"no kind",
         {{{27, ""}}},
         "Для маркировки допустимо создание карточек товаров и технических карточек \r\n"
         "Первая строка с неверным признаком 1 Признак: \r\n"
         "Исправьте ошибки в шаблоне и загрузите его заново"},
    };
    WithForm([&](CardForm *f) {
        for (const auto &c : cases) {
            QList<QStringList> rows;
            for (const BioCells &own : c.rows)
                rows << BioRow(f, own);
            LoadBioRows(f, rows);
            dialogs->Clear();
            EXPECT_FALSE(f->CheckTableBeforeSend()) << c.name;
            EXPECT_EQ(dialogs->Texts(), QStringList{c.refusal}) << c.name;
        }
        // A unit and a technical card pass the kinds.
        LoadBioRows(f, {BioRow(f, {}), BioRow(f, {{27, " Техническая карточка "}, {26, ""}})});
        // The dialogs are emptied so that the refusals of the cases above aren't mistaken for
        // messages about this table.
        dialogs->Clear();
        // The result is ignored on purpose. The base row has no category, so a later step may
        // still object; what matters is that no message speaks of the kinds. The blanks around
        // "Техническая карточка" show that the kind is compared trimmed.
        f->CheckTableBeforeSend();
        for (const QString &text : dialogs->Texts())
            EXPECT_FALSE(text.startsWith("Для маркировки")) << text.toStdString();
    });
    QList<QStringList> many;
    WithForm([&](CardForm *f) {
        // 501 is the smallest table over the limit of 500. The rows are otherwise plain units, so
        // the count is what gets reported.
        for (int i = 0; i < 501; ++i)
            many << BioRow(f, {});
        LoadBioRows(f, many);
        dialogs->Clear();
        EXPECT_FALSE(f->CheckTableBeforeSend());
        EXPECT_EQ(dialogs->Texts(), QStringList{"Количество карточек в одном запросе не может превышать 500\r\n"
                                                "Разделите таблицу на части и попробуйте снова"});
    });
}

// "Отправить одну карточку на модерацию": a card with a catalogue id goes by its id, a new
// card as a one-card feed; a draft always as a feed.
TEST_F(BioFeedTest, OneCardToModerationByItsIdWhenItHasOne)
{
    StartBio();
    catalogue.Script(Call::Moderation, Ok(R"({"result":{"good_id":"77","feed_id":"feed-m1"}})"));
    const struct {
        const char *name;
        const char *goodId;
        bool draft;
        // How many requests of each kind the click has to add. Checking both shows that the card
        // goes one way only and isn't sent by its id and as a feed at once.
        int moderations;
        int feeds;
    } cases[] = {
        {"existing card to moderation", "77", false, 1, 0},
        {"new card to moderation", "", false, 0, 1},
        {"existing card as a draft", "77", true, 0, 1},
    };
    for (const auto &c : cases) {
        // Requests pile up over the cases, so the counts are taken beforehand and only the
        // increase is compared.
        const auto moderations = catalogue.Requests(Call::Moderation).size();
        const auto feeds = Feeds().size();
        dialogs->Clear();
        WithForm([&](CardForm *f) {
            // The passing card comes first and the good_id is set over it; in the other order the
            // helper could replace the id. The card has to be complete because a real click also
            // runs the checks made before sending.
            BioSetPassingCard(f);
            SetControl(f, "edGoodId", c.goodId);
            QTest::mouseClick(c.draft ? f->sbSaveOneKard : f->sbModerationOne, Qt::LeftButton);
        });
        EXPECT_EQ(catalogue.Requests(Call::Moderation).size() - moderations, c.moderations) << c.name;
        EXPECT_EQ(Feeds().size() - feeds, c.feeds) << c.name;
        if (c.moderations) {
            // value(0) gives an empty string when no dialog was shown, so a missing message fails
            // the comparison and doesn't stop the run.
            EXPECT_EQ(dialogs->Texts().value(0), "Карточка c ID 77 успешно отправлена на модерацию") << c.name;
        }
    }
}

// "Отправить все на модерацию" over the listed cards: the drafts and the cards that need
// changes, one request each in row order; the report of ids and failures, refusals shown at
// once, an empty answer stops the run, and edFeed holds the last answer's feed id.
TEST_F(BioFeedTest, ListedDraftsGoOneByOneWithTheirReport)
{
    const QString s500 = nk::NkHttpStatusText(500, BioDescriptor().status0Text);
    auto moderated = [](const char *goodId, const char *feedId) {
        return FakeService::Reply{200, QByteArray(R"({"result":{"good_id":")") + goodId + R"(","feed_id":")" + feedId
                                           + R"("}})"};
    };
    auto refused = [](const char *goodId, const char *error) {
        return FakeService::Reply{200, QByteArray(R"({"result":{"good_id":")") + goodId + R"(","error":")" + error
                                           + R"("}})"};
    };
    const struct {
        const char *name;
        QList<FakeService::Reply> replies;
        QStringList sent;
        // When all go through, the sentence stands directly before the first id. After an HTTP
        // failure it is left out, and the failure takes the place of that card's id: "11", the 500
        // line, "14". An empty answer replaces the whole report, although card 11 has already been
        // sent. When each card is refused, none has an id to list and one sentence says so.
        QString report;
        // Refusals with a reason inside a 200 reply are shown as they come and don't stop the run;
        // an HTTP 500 goes into the report and isn't shown.
        QStringList shownAtOnce;
        QString edFeed;
    } cases[] = {
        {"every one sent",
         {moderated("11", "f-1"), moderated("12", "f-2"), moderated("14", "f-3")},
         {"11", "12", "14"},
         "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id 11\r\n12\r\n14\r\n",
         {},
         "f-3"},
        {"the second refused with 500",
         {moderated("11", "f-1"), FakeService::Reply{500, "{}"}, moderated("14", "f-3")},
         {"11", "12", "14"},
         "11\r\nОшибка (500) " + s500 + "\r\n14\r\n",
         {},
         "f-3"},
        {"the second answered empty: the third not sent",
         {moderated("11", "f-1"), FakeService::Reply{200, ""}},
         {"11", "12"},
         "Пришел пустой ответ при отправке карточек. Попробуйте позже.",
         {},
         "f-1"},
        {"every one refused by the catalogue",
         {refused("11", "Нет атрибутов"), refused("12", "Заблокирована"), refused("14", "Нет фото")},
         {"11", "12", "14"},
         "Ни одна из карточек не отправлена на модерацию",
         {"Нет атрибутов", "Заблокирована", "Нет фото"},
         ""},
    };
    StartBio();
    for (const auto &c : cases) {
        // One answer per expected request, used in order. The case with an empty answer has only
        // two, as the third card mustn't be asked about.
        for (const FakeService::Reply &reply : c.replies)
            catalogue.ScriptOnce(Call::Moderation, reply);
        const auto before = catalogue.Requests(Call::Moderation).size();
        dialogs->Clear();
        WithForm([&](CardForm *f) {
            // Cleared so that the expected "" of the last case shows that no id was written, and a
            // leftover from another case can't pass for this one's.
            f->edFeed->clear();
            // Row 3 has a trailing blank in its state, "Черновик ", and isn't sent, so the state
            // is compared exactly and not trimmed. Row 5 is published and is left out as well.
            // That is why the ids expected are 11, 12 and 14 and never 13 or 15.
            LoadListedCards(f, {f->Descriptor().listColumns,
                                {"1", "4600000000107", "А", "Б", "draft", "Черновик", "11", "", ""},
                                {"2", "4600000000114", "А", "Б", "draft", "Требует изменений", "12", "", ""},
                                {"3", "4600000000121", "А", "Б", "draft", "Черновик ", "13", "", ""},
                                {"4", "4600000000138", "А", "Б", "draft", "Черновик", "14", "", ""},
                                {"5", "4600000000145", "А", "Б", "published", "Опубликована", "15", "", ""}});
            EXPECT_EQ(f->SaveModerationDraft(), c.report) << c.name;
            EXPECT_EQ(f->edFeed->text(), c.edFeed) << c.name;
        });
        QStringList sent;
        // mid(before) skips the requests of earlier cases, so the list holds this run's ids in the
        // order they were sent.
        for (const FakeService::Request &r : catalogue.Requests(Call::Moderation).mid(before))
            sent << QUrlQuery(r.query).queryItemValue("good_id");
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(dialogs->Texts(), c.shownAtOnce) << c.name;
    }
}

// --- The table's check before a feed, the waits before the status poll ---

// The form's descriptor with a known category id, whatever list of ids it has by then.

StringTable BioCheckTable(const nk::CardDescriptor &d, const QList<BioCells> &rows)
{
    // One row more than there are cards, as row 0 is for the titles.
    StringTable table(int(d.columns.size()), int(rows.size()) + 1);
    for (int c = 0; c < d.columns.size(); ++c)
        table.SetCells(c, 0, d.columns[c].title);
    // Three layers, the later ones winning: the base card, a known category, the case's own cells.
    // The category is needed because kBioRow has none and the check would stop on it; a case can
    // still clear it with {28, ""}.
    for (int r = 0; r < rows.size(); ++r)
        for (const BioCells &cells : {kBioRow, BioCells{{28, "Биологически активные добавки (БАД)"}}, rows[r]})
            for (const auto &[col, text] : cells)
                table.SetCells(col, r + 1, QString::fromUtf8(text));
    return table;
}

// Each step stops with its own words, in the form's order: the code before the category, the
// name's length only after the cells were cleaned.
TEST(BioTableCheck, StepsStopInTheirOrder)
{
    const QString codes = "Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново";
    const QString longName = "Максимальная длина наименования 250 символов\r\nИсправьте таблицу и загрузите заново";
    // Named strings, because BioCells keeps only pointers: the texts have to outlive the cases
    // that point at them with c_str().
    const std::string name250(250, 'x'), name251(251, 'x');
    const std::string name249AndBreak = std::string(249, 'x') + "\r\n"; // 251 before, 251 after (two blanks)
    const struct {
        const char *name;
        // The code is measured as it stands, so "2106909200 " counts as 11 characters and fails.
        // The category is compared exactly, case included, but named trimmed in the message. Cases
        // with two faults at once show which step speaks first.
        QList<BioCells> rows;
        QString problem; // empty: the table passes
    } cases[] = {
        {"a good unit", {{}}, ""},
        {"a code of 9", {{}, {{0, "210690920"}}}, codes},
        {"a code of 11", {{{0, "21069092001"}}}, codes},
        {"a code with a trailing blank", {{{0, "2106909200 "}}}, codes},
        {"an empty category",
         {{{28, ""}}},
         "В таблице указаны не допустимые категории ()\r\nИсправьте таблицу и загрузите заново"},
        {"an unknown category",
         {{{28, " Витамины "}}},
         "В таблице указаны не допустимые категории (Витамины)\r\nИсправьте таблицу и загрузите заново"},
        {"the category's name in another case",
         {{{28, "биологически активные добавки (бад)"}}},
         "В таблице указаны не допустимые категории (биологически активные добавки (бад))\r\nИсправьте таблицу и "
         "загрузите заново"},
        {"a short code before an unknown category", {{{0, "2106"}, {28, "Витамины"}}}, codes},
        {"a name of 250", {{{1, name250.c_str()}}}, ""},
        {"a name of 251 in the second row", {{}, {{1, name251.c_str()}}}, longName},
        {"a name with a line break", {{{1, name249AndBreak.c_str()}}}, longName},
        {"an unknown category before a long name",
         {{{1, name251.c_str()}, {28, "Витамины"}}},
         "В таблице указаны не допустимые категории (Витамины)\r\nИсправьте таблицу и загрузите заново"},
    };
    const nk::CardDescriptor &d = BioDescriptor();
    for (const auto &c : cases) {
        // A fresh table for each case, and not a const one, since the check also rewrites the
        // cells it reads.
        StringTable table = BioCheckTable(d, c.rows);
        // Holds a value only when something is wrong; an empty result means that the table may go.
        const nk::SendCheck check = nk::CheckTableRows(d, table);
        EXPECT_EQ(check ? check->message : QString(), c.problem) << c.name;
        if (check) {
            EXPECT_EQ(check->kind, nk::SendProblem::Kind::Error) << c.name;
        }
    }
}

// The release form, package, material, product type and document type go trimmed in upper
// case; the other words stay as typed; no cell keeps a backslash or a line break, also when
// the check stops on a name.
TEST(BioTableCheck, WordColumnsInUpperCaseAndCellsOnOneLine)
{
    const nk::CardDescriptor &d = BioDescriptor();
    const std::string name251(251, 'x');
    // The same cells are checked twice, once with a name that passes and once with one of 251
    // characters that stops the check. Equal results prove that the cleaning is finished before
    // the length is judged and isn't undone by the refusal.
    for (const char *name : {"Витамин С", name251.c_str()}) {
        StringTable table = BioCheckTable(d, {{{1, name},
                                               {5, " таблетки "},
                                               {6, "банка\\туба"},
                                               {7, "пластик"},
                                               {8, "витамины\r\nи минералы"},
                                               {10, "иммунитет"},
                                               {11, "по 1\nтаблетке"},
                                               {16, "ту"},
                                               {20, "мг"}}});
        // A backslash is put into the title row too, to show that the cleaning begins at row 0 and
        // not at the first card.
        table.SetCells(3, 0, "ЕИ\\ед.");
        nk::CheckTableRows(d, table);
        // Each of \r and \n becomes a blank of its own, so "витамины\r\nи минералы" ends up with
        // two blanks, while "по 1\nтаблетке" gets one. A backslash turns into a forward slash. The
        // list covers columns 5 to 8, hence the index col - 5.
        const QStringList want = {"ТАБЛЕТКИ", "БАНКА/ТУБА", "ПЛАСТИК", "ВИТАМИНЫ  И МИНЕРАЛЫ"};
        for (int col = 5; col <= 8; ++col)
            EXPECT_EQ(table.Cells(col, 1), want[col - 5]) << col << " " << name;
        EXPECT_EQ(table.Cells(16, 1), "ТУ");
        EXPECT_EQ(table.Cells(10, 1), "иммунитет") << "not one of the word columns";
        EXPECT_EQ(table.Cells(11, 1), "по 1 таблетке");
        // A unit of measure keeps its case; only the five word columns are raised.
        EXPECT_EQ(table.Cells(20, 1), "мг");
        EXPECT_EQ(table.Cells(3, 0), "ЕИ/ед.") << "titles too";
    }
}

// New GTINs for the units without one: the form's own words when the generator refuses.
TEST_F(BioFeedTest, GtinGenerationRefusedInTheFormsWords)
{
    StartBio();
    const QString s500 = nk::NkHttpStatusText(500, BioDescriptor().status0Text);
    const nk::CardDescriptor &d = BioDescriptor();
    const struct {
        const char *name;
        FakeService::Reply reply;
        QString refusal;
    } cases[] = {
        {"500", {500, "{}"}, "Ошибка (500) при генерации GTIN. " + s500},
        {"no drafts", DraftsRefused("Лимит исчерпан"),
         "Лимит исчерпан\r\nВы можете создавать технические карточки для перемаркировки"},
    };
    for (const auto &c : cases) {
        catalogue.ScriptOnce(Call::NewGtins, c.reply);
        dialogs->Clear();
        // Built straight from the descriptor and destroyed at the end of the pass, so the second
        // case starts with a form that knows nothing of the first refusal.
        CardForm form(d);
        form.show();
        LoadBioRows(
            &form,
            {BioRow(&form, {{26, ""}, {28, "Биологически активные добавки (БАД)"}}),
             BioRow(&form, {{26, ""}, {27, "Техническая карточка"}, {28, "Биологически активные добавки (БАД)"}})});
        EXPECT_FALSE(form.CheckTableBeforeSend()) << c.name;
        // Two dialogs in this order: the question, then the refusal. Both rows lack a GTIN, yet
        // the question counts 1, because a technical card doesn't need one.
        EXPECT_EQ(dialogs->Texts(),
                  (QStringList{"Не для всех товаров в таблице заполнен ГТИН\r\nСгенерировать новые для "
                               "отсутствующих 1?",
                               c.refusal}))
            << c.name;
    }
    // One request per case: a refused generation isn't tried again.
    EXPECT_EQ(catalogue.Requests(Call::NewGtins).size(), 2);
}

// Five seconds before the one status poll after the drafts' button and both one-card buttons.
TEST_F(BioFeedTest, FiveSecondsBeforeTheStatusPoll)
{
    StartBio();
    struct Case {
        const char *name;
        // The action differs per case, from loading the table to filling the editor, so it is
        // stored as a function and run inside the timed part.
        std::function<void(CardForm *)> act;
    };
    const Case cases[] = {
        {"drafts of the table",
         [](CardForm *f) {
             LoadBioRows(f, {BioRow(f, {{28, "Биологически активные добавки (БАД)"}})});
             QTest::mouseClick(f->sbDraft, Qt::LeftButton);
         }},
        {"one card as a draft",
         [](CardForm *f) {
             BioSetPassingCard(f);
             QTest::mouseClick(f->sbSaveOneKard, Qt::LeftButton);
         }},
        {"one card to moderation",
         [](CardForm *f) {
             BioSetPassingCard(f);
             QTest::mouseClick(f->sbModerationOne, Qt::LeftButton);
         }},
    };
    for (const Case &c : cases) {
        const auto polls = catalogue.Requests(Call::FeedStatus).size();
        // Starts at a value no wait can give, so an action that never ran can't be taken for a
        // wait of zero.
        qint64 waited = -1;
        WithForm([&](CardForm *f) {
            f->edFeed->clear();
            // Time is read from the program's clock, the one its waits move. Comparing with
            // exactly 5000 works only as long as nothing else moves that clock between the two
            // readings, so the work of the action itself must not count.
            const QDateTime before = Now();
            c.act(f);
            waited = before.msecsTo(Now());
        });
        // The increase has to be exactly 1: neither a missing poll nor a repeated one passes.
        EXPECT_EQ(catalogue.Requests(Call::FeedStatus).size() - polls, 1) << c.name;
        EXPECT_EQ(waited, 5000) << c.name;
    }
}

// "Сохранить все в черновиках" over the listed cards sends nothing: it waits and asks about
// the feed in edFeed, an empty one included.
TEST_F(BioFeedTest, DraftsOfListedCardsOnlyPoll)
{
    StartBio();
    for (const char *feedId : {"feed-old", ""}) {
        const auto polls = catalogue.Requests(Call::FeedStatus).size();
        qint64 waited = -1;
        dialogs->Clear();
        WithForm([&](CardForm *f) {
            LoadListedCards(
                f, {f->Descriptor().listColumns, {"1", "4600000000107", "А", "Б", "draft", "Черновик", "11", "", ""}});
            // The field is the only source of the feed id here, as nothing is sent that could
            // bring a new one. The empty text checks that the poll isn't skipped for want of an
            // id.
            f->edFeed->setText(feedId);
            const QDateTime before = Now();
            f->sbDraftAllClick();
            waited = before.msecsTo(Now());
        });
        const auto requests = catalogue.Requests(Call::FeedStatus);
        // Required before last() is read, which otherwise could be a request of the previous pass.
        ASSERT_EQ(requests.size() - polls, 1) << feedId;
        EXPECT_EQ(QUrlQuery(requests.last().query).queryItemValue("feed_id"), feedId);
        EXPECT_EQ(waited, 5000) << feedId;
        for (const QString &text : dialogs->Texts())
            EXPECT_FALSE(text.contains("черновики всех карточек")) << "no question: " << text.toStdString();
    }
    // Checked once after both passes: neither a feed nor a moderation request was made in either
    // of them.
    EXPECT_TRUE(Feeds().isEmpty());
    EXPECT_TRUE(catalogue.Requests(Call::Moderation).isEmpty());
}

// "На модерацию" on a listed card sends it by its id and waits ten seconds before the poll.
TEST_F(BioFeedTest, ARowToModerationWaitsTenSecondsBeforeThePoll)
{
    StartBio();
    catalogue.Script(Call::Moderation, Ok(R"({"result":{"good_id":"11","feed_id":"feed-r1"}})"));
    qint64 waited = -1;
    WithForm([&](CardForm *f) {
        LoadListedCards(
            f, {f->Descriptor().listColumns, {"1", "4600000000107", "А", "Б", "draft", "Черновик", "11", "", ""}});
        // N2Click works on the current row of the grid, so the row is selected first; 1 is the
        // first card below the titles.
        f->sgNK->SetRow(1);
        const QDateTime before = Now();
        f->N2Click();
        waited = before.msecsTo(Now());
    });
    ASSERT_EQ(catalogue.Requests(Call::Moderation).size(), 1);
    EXPECT_EQ(QUrlQuery(catalogue.Requests(Call::Moderation)[0].query).queryItemValue("good_id"), "11");
    ASSERT_EQ(catalogue.Requests(Call::FeedStatus).size(), 1);
    // The poll has to ask about the id that the moderation answer has just brought, which shows
    // that the answer was stored before the wait and the poll.
    EXPECT_EQ(QUrlQuery(catalogue.Requests(Call::FeedStatus)[0].query).queryItemValue("feed_id"), "feed-r1");
    EXPECT_EQ(waited, 10000);
}

// "Отправить одну карточку на модерацию" and the draft button build the name again first: a
// name typed over the built one goes as built.
TEST_F(BioFeedTest, OneCardGoesWithItsNameBuiltAgain)
{
    StartBio();
    for (const char *button : {"sbModerationOne", "sbSaveOneKard"}) {
        const auto before = Feeds().size();
        QString built;
        WithForm([&](CardForm *f) {
            BioSetPassingCard(f);
            SetControl(f, "ckbMy", "0");
            SetControl(f, "ACcbBrand", "Здоровье");
            // Builds the name from the fields as they now stand. The result is kept as the
            // expected value, so the test doesn't depend on how the parts of the name are joined.
            f->UpdateMemo();
            built = ControlText(f->FieldByName("mmNK"));
            // Typed over after the build and before the click. If the button didn't build the name
            // again, this text would go out and both comparisons below would fail.
            SetControl(f, "mmNK", "Набрано вручную");
            QTest::mouseClick(f->findChild<QPushButton *>(button), Qt::LeftButton);
            // Checked in the memo as well as in the feed, so the user sees the same name that was
            // sent.
            EXPECT_EQ(ControlText(f->FieldByName("mmNK")), built) << button;
        });
        // Guards the comparison itself: had the built name been empty, an empty name in the feed
        // would match it. The brand set above must be part of it.
        EXPECT_TRUE(built.contains("Здоровье")) << built.toStdString();
        ASSERT_EQ(Feeds().size() - before, 1) << button;
        const auto feed = nlohmann::json::parse(Feeds().last().toStdString());
        EXPECT_EQ(QString::fromStdString(feed[0]["good_name"].get<std::string>()), built) << button;
    }
}

} // namespace
