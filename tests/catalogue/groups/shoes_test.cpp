// The footwear form's data without a window: its lists and tree, its name, its card check, its
// feeds byte for byte and its materials file.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/core/publication_rules.h"
#include "catalogue/groups/shoes/core/shoes_descriptor.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_materials.h"
#include "core/string_table.h"
#include "platform/ini_file.h"
#include "support/program_fixture.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace shoes_data {

// --- Lists ------------------------------------------------------------------------------

TEST(ShoesLists, CountsAndEnds)
{
    // Each row pins a list's length and its two ends. The categories open with an empty entry, so
    // their 6 are five named categories and one blank, which matches the five ids checked in
    // CategoryIds.
    const struct {
        const char *name;
        QStringList list;
        int count;
        const char *first, *last;
    } cases[] = {
        {"kinds", shoes::Kinds(), 117, "АБАРКАСЫ", "ЭСПАДРИЛЬИ"},
        {"colours", shoes::Colours(), 74, "БЕЖЕВЫЙ", "ШОКОЛАДНЫЙ"},
        {"sizes", shoes::Sizes(), 119, "16", "56,5"},
        {"categories", shoes::Categories(), 6, "", "Обувь специальная"},
        {"refusal reasons", shoes::RefusalReasons(), 5, "ВЕДОМСТВЕННАЯ ОБУВЬ",
         "СПОРТИВНАЯ ОБУВЬ ДЛЯ ЭКИПИРОВКИ СПОРТИВНЫХ КОМАНД"},
        {"groups", shoes::Headings(), 5,
         "6401: Водонепроницаемая обувь с подошвой и с верхом из резины или пластмассы, верх которой не крепится к "
         "подошве и не соединяется с ней ни ниточным, ни шпилечным, ни гвоздевым, ни винтовым, ни заклепочным, ни "
         "каким-либо другим аналогичным способом",
         "6405: Обувь прочая"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This has to be an ASSERT, because first() and last() below may not be called on an empty
        // list. It leaves the whole test, so the lists after a failing one are not looked at in
        // that run.
        ASSERT_EQ(c.list.size(), c.count);
        EXPECT_EQ(c.list.first(), U(c.first));
        EXPECT_EQ(c.list.last(), U(c.last));
        // A set drops repeats, so a set as large as the list proves that no entry stands twice.
        // The ends and the length alone would miss a doubled entry that replaced another one.
        EXPECT_EQ(QSet<QString>(c.list.begin(), c.list.end()).size(), c.count);
    }
    EXPECT_TRUE(shoes::Colours().contains(U("ЧЕРНЫЙ")));
    EXPECT_TRUE(shoes::Kinds().contains(U("БОТИНКИ")));
    // Whole, half and range sizes, and the one between 37 and its half.
    const QStringList sizes = shoes::Sizes();
    // The order is not the order of the numbers: a half size comes before the range that starts at
    // the same whole size, so 16,5 stands ahead of 16-17.
    EXPECT_EQ(sizes.mid(0, 4), (QStringList{U("16"), U("16,5"), U("16-17"), U("17")}));
    // These two lines also prove that the entries exist. indexOf gives -1 for a missing text,
    // which can't equal the place of 37 plus one or plus two. Here the narrow range 37-37,5 comes
    // ahead of the half size, unlike the wide range 16-17 above.
    EXPECT_EQ(sizes.indexOf(U("37-37,5")), sizes.indexOf(U("37")) + 1);
    EXPECT_EQ(sizes.indexOf(U("37,5")), sizes.indexOf(U("37")) + 2);
    EXPECT_TRUE(sizes.contains(U("51-52")));
    EXPECT_FALSE(sizes.contains(U("52-53")));
}

// Each group's codes and default kind; 6403 lists none, another number is no group.
TEST(ShoesLists, GroupsCodesAndKinds)
{
    // The five groups list 4 + 15 + 0 + 5 + 7 = 31 codes in all. The last three rows are no
    // groups: a neighbouring number, a number cut short and zero. They must give an empty list and
    // an empty kind.
    const struct {
        int group;
        int codes;
        const char *kind;
    } cases[] = {{6401, 4, "ГАЛОШИ"}, {6402, 15, "БОТИНКИ"}, {6403, 0, "ТУФЛИ"}, {6404, 5, "ТАПОЧКИ"},
                 {6405, 7, "САБО"},   {6406, 0, ""},         {640, 0, ""},       {0, 0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        const QStringList codes = shoes::TnvedCodes(c.group);
        EXPECT_EQ(codes.size(), c.codes);
        // For a group without codes the loop body never runs, so the size check above is what
        // covers 6403 and the numbers that are no group.
        for (const QString &code : codes) {
            EXPECT_TRUE(code.startsWith(QString::number(c.group))) << code.toStdString();
            // Ten digits fill places 0 to 9, so the colon and its blank must stand at 10 and 11.
            // An entry with a blank before its colon would fail here, though the tree is allowed
            // to hold such nodes.
            EXPECT_EQ(code.mid(10, 2), U(": ")) << code.toStdString();
        }
        EXPECT_EQ(shoes::DefaultKind(c.group), U(c.kind));
        // An empty expected kind marks a number that is no group. It is skipped because the kind
        // list isn't expected to hold an empty entry.
        if (*c.kind) {
            EXPECT_TRUE(shoes::Kinds().contains(U(c.kind)));
        }
        // The descriptor's groups offer the same codes.
        if (c.group > 6400 && c.group < 6406) {
            // The bounds let 6401 to 6405 through and keep the three numbers that are no group
            // away from the descriptor. For 6403 both sides are empty lists, so the descriptor
            // must not invent codes for it either.
            EXPECT_EQ(nk::CodesOf(ShoesDescriptor().headings, c.group, QString()), codes);
        }
    }
    EXPECT_EQ(shoes::TnvedCodes(6401).first(),
              U("6401100000: Водонепроницаемая обувь с металлическим подноском, с верхом из резины или пластмассы "
                "(литая)"));
    // One kind list for every group.
    for (int group : {6401, 6403, 6405})
        EXPECT_EQ(nk::KindsOf(ShoesDescriptor().headings, nk::SetupOf(ShoesDescriptor().headings, group)->kindList),
                  shoes::Kinds());
}

TEST(ShoesLists, CategoryIds)
{
    // The name must match exactly. Another letter case, a blank at the end or a missing last
    // letter gives an empty id, not the nearest category. The feeds below send 30141 for "Обувь"
    // as a number, though it is text here.
    const struct {
        const char *name, *id;
    } cases[] = {{"Обувь", "30141"},
                 {"Обувь домашняя", "30717"},
                 {"Обувь общего назначения", "30718"},
                 {"Обувь спортивная", "30719"},
                 {"Обувь специальная", "30720"},
                 {"обувь", ""},
                 {"Обувь ", ""},
                 {"", ""},
                 {"Обув", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(shoes::CategoryId(U(c.name)), U(c.id)) << c.name;
}

// 94 nodes in five headings; every listed code a node; the look-up finds a code anywhere in a
// node's text below the first, two nodes with a blank before their colon among them.
TEST(ShoesLists, TreeOfNinetyFourNodes)
{
    // A node's depth is written as leading tabs: none for a heading, one for the level below it,
    // two for a leaf. With 5 headings and 67 leaves, 94 - 5 - 67 = 22 nodes are left with a single
    // tab.
    const QStringList tree = shoes::TnvedTree();
    ASSERT_EQ(tree.size(), 94);
    int tops = 0;
    int leaves = 0;
    for (const QString &node : tree) {
        // The tabs are cut off first, so the length below counts the node's text and not its
        // depth.
        const QString text = node.trimmed();
        // The limit is reached, not just approached: the node of 6403919300, checked further down,
        // is exactly 255 characters long. One more character in its text would fail here.
        EXPECT_LE(text.size(), 255) << node.toStdString();
        // A node written with a blank before its colon passes as well, since " : " contains ": ".
        EXPECT_TRUE(text.contains(U(": "))) << node.toStdString();
        tops += node.startsWith(QLatin1Char('\t')) ? 0 : 1;
        // A leaf starts with a tab too, so it is counted here and left out of the headings above.
        // Nodes with one tab add to neither count.
        leaves += node.startsWith(U("\t\t")) ? 1 : 0;
    }
    EXPECT_EQ(tops, 5);
    EXPECT_EQ(leaves, 67); // and the four codes of 6403 that stand directly under it
    for (const QString &heading : shoes::Headings())
        EXPECT_TRUE(tree.contains(heading)) << heading.toStdString();
    // 6403 is left out because it lists no codes of its own. The other four groups bring 4 + 15 +
    // 5 + 7 = 31 codes, each expected two tabs deep with its text unchanged.
    for (int group : {6401, 6402, 6404, 6405})
        for (const QString &code : shoes::TnvedCodes(group))
            EXPECT_TRUE(tree.contains(U("\t\t") + code)) << code.toStdString();
    // The blank before the colon is part of the stored text and must stay as it is. A look-up that
    // searched for the code followed directly by a colon would miss this node.
    EXPECT_TRUE(tree.contains(U("\t\t6403519100 : Прочая обувь с верхом из кожи и на подошве из натуральной кожи, с "
                                "длиной стельки менее 24 см, закрывающая лодыжку")));
    // value(0) gives an empty string when the filter finds nothing, so a lost node shows as a
    // length of 0 instead of an access beyond the list's end.
    EXPECT_EQ(tree.filter(U("6403919300")).value(0).trimmed().size(), 255);

    // Blanks around a code are ignored, and 6403990500 with four more digits behind it is still
    // found. The empty code needs its own answer: each text contains the empty string, so a bare
    // search would find it in any node.
    const struct {
        const char *code;
        bool found;
    } cases[] = {
        {"6403990500", true},  {"6403519100", true}, {"6405909000", true},  {" 6401100000 ", true},
        {"6403990501", false}, {"6401", true},       {"6406100000", false}, {"64039905001234", true},
        {"1234567890", false}, {"", false},          {"640311", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shoes::InTnvedTree(U(c.code)), c.found) << c.code;
    // The first heading is not looked in: its own code is found only below it.
    EXPECT_EQ(shoes::TreeNodeOf(U("6401")), tree.at(1).trimmed());
    // Twelve characters are the ten digits, the colon and the blank. The look-up therefore returns
    // the node's text without its tabs, with the code in front.
    EXPECT_EQ(shoes::TreeNodeOf(U("6403990500")).left(12), U("6403990500: "));
}

TEST(ShoesLists, Identity)
{
    const nk::CardDescriptor &d = ShoesDescriptor();
    EXPECT_EQ(d.caption, U("ОБУВНЫЕ ТОВАРЫ"));
    EXPECT_EQ(d.productGroup, U("shoes"));
    EXPECT_EQ(d.formClass, U("TNC_shoes_frm"));
    EXPECT_EQ(d.descriptionClass, U("Tshoes_OpisanieFRM"));
    // The same two texts select the card's kind later on: with "Техническая карточка" in
    // cbTovarGtin, the check asks for no GTIN and the feed sends is_tech_gtin instead of one.
    EXPECT_EQ(d.cardKinds, (QStringList{U("Единица товара"), U("Техническая карточка")}));
    EXPECT_FALSE(d.checkInnOnSave);
    // The place of a title is its column number, and the table tests below write by these numbers:
    // 0 is the group, 1 the name, 11 the ten-digit code, 12 the country, 13 the GTIN, 14 the
    // card's kind, 21 the category and 22 the card's id. A column added in the middle would shift
    // all of them.
    const QStringList titles{U("Код ТНВЭД"),
                             U("Наименование товара"),
                             U("Товарный знак"),
                             U("Артикул вид"),
                             U("Артикул"),
                             U("Вид обуви"),
                             U("Цвет"),
                             U("Размер"),
                             U("Материал верха"),
                             U("Материал подкладки"),
                             U("Материал низа/подошвы"),
                             U("Код ТНВЭД 10"),
                             U("Страна"),
                             U("ГТИН"),
                             U("Признак"),
                             U(" "),
                             U("Свидетельство о ГР"),
                             U("Декларация о соответствии"),
                             U("Дата ДС"),
                             U("Сертификат соответствия"),
                             U("Дата СС"),
                             U("Категория"),
                             U("Id товара"),
                             U("Отказное письмо"),
                             U("Id документа"),
                             U("Производитель"),
                             U("Импортер"),
                             U("Код товара")};
    // The length is asserted before the loop, which reads d.columns by the index of the titles and
    // would run past the end of a shorter list.
    ASSERT_EQ(d.columns.size(), 28);
    for (int col = 0; col < titles.size(); ++col)
        EXPECT_EQ(d.columns.at(col).title, titles.at(col)) << col;
    // The name flags follow the product group, the technical-card switch the trimmed INN.
    for (const nk::CardSettingKey &k : d.settings) {
        const QString key = QString::fromLatin1(k.key);
        if (key.endsWith(U("NK"))) {
            EXPECT_EQ(k.section, nk::SettingSection::ProductGroup) << k.key;
        }
        if (key == U("techgtin")) {
            EXPECT_EQ(k.section, nk::SettingSection::InnTrimmed);
        }
    }
    // The question carries the code itself and breaks its lines with CR and LF. The card's check
    // below must bring the same text, with the blanks around a typed code removed.
    EXPECT_EQ(shoes::UnlistedCodeQuestion(U("1234567890")),
              U("ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике.\r\n  Вы уверены, что хотите "
                "оставить такой код 1234567890 ?"));
}

// --- Names ------------------------------------------------------------------------------

TEST(ShoesName, PartsByTheirFlags)
{
    // Each case lays its texts over the base values further down and ticks the flags it names. A
    // part enters the name when its flag is set, so a brand that is filled in but not ticked stays
    // out. The kind needs no flag.
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> texts;
        QStringList flags;
        const char *expected;
    } cases[] = {
        {"upper, colour and size",
         {},
         {U("cbMaterial"), U("cbColor"), U("cbRazmer")},
         "Ботинки, натуральная кожа, цвет черный, размер 40"},
        {"no flags", {}, {}, "Ботинки"},
        {"brand unticked stays out", {{"ACcbBrand", "Ромашка"}}, {U("cbColor")}, "Ботинки, цвет черный"},
        {"brand ticked, trimmed", {{"ACcbBrand", " Ромашка "}}, {U("cbBrand")}, "Ботинки Ромашка"},
        {"a dash is no brand", {{"ACcbBrand", "-"}}, {U("cbBrand")}, "Ботинки"},
        {"no brand in any case", {{"ACcbBrand", "Без Товарного Знака"}}, {U("cbBrand")}, "Ботинки"},
        {"article as shown", {}, {U("cbArt")}, "Ботинки, Артикул A-1"},
        {"country", {}, {U("cbCountry")}, "Ботинки, Россия"},
        {"size as typed", {{"ACcbSize", "37-37,5"}}, {U("cbRazmer")}, "Ботинки, размер 37-37,5"},
        {"an empty kind goes on", {{"ACcbVid", ""}}, {U("cbColor")}, ", цвет черный"},
    };
    // The base values are in the form's own spelling, and the name changes it: "БОТИНКИ" becomes
    // "Ботинки", "Натуральная кожа" starts with a small letter, and "643: РОССИЯ (RU|RUS)" gives
    // "Россия". The brand follows after a blank, the other parts bring their own comma, which is
    // why an empty kind leaves ", цвет черный".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::NameInputs in;
        const std::vector<std::pair<const char *, const char *>> base = {
            {"ACcbVid", "БОТИНКИ"},
            {"ACcbBrand", "Без товарного знака"},
            {"edVerch", "Натуральная кожа"},
            {"ACcbColor", "ЧЕРНЫЙ"},
            {"ACcbSize", "40"},
            {"cbArtikul", "Артикул"},
            {"edArtikul", "A-1"},
            {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
        };
        // The base goes in first and the case's texts second, so a text given for the same control
        // replaces the base one. Turned round, the base would win and the cases about brand, size
        // and kind would test nothing.
        for (const auto &v : {base, c.texts})
            for (const auto &[control, text] : v)
                in.texts.insert(U(control), U(text));
        for (const QString &flag : c.flags)
            in.flags.insert(flag);
        EXPECT_EQ(nk::BuildName(ShoesDescriptor().name, in), U(c.expected));
    }
}

// --- The card's check -------------------------------------------------------------------

namespace {

using ShoesValues = std::vector<std::pair<const char *, const char *>>;

// A complete card, keyed by control name, that passes the check without a question and is sent
// without a refusal. The check and feed tests change single controls of it, so a value altered
// here also changes the expected feeds. The group comes from the first four digits of cbTnved_G,
// the full code from edTNVED.
const ShoesValues kShoesUnitCard = {
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"edGoodId", ""},
    {"cbTnved_G", "6403: Обувь с подошвой из резины, пластмассы, натуральной или композиционной кожи и с верхом из "
                  "натуральной кожи"},
    {"edTNVED", "6403990500"},
    {"cbKategoria", "Обувь"},
    {"ACcbVid", "БОТИНКИ"},
    {"ACcbColor", "ЧЕРНЫЙ"},
    {"ACcbSize", "40"},
    {"edVerch", "Натуральная кожа"},
    {"edPodkladka", "Текстиль"},
    {"edPodosva", "ПЭТ"},
    {"cbArtikul", "Артикул"},
    {"edArtikul", "A-1"},
    {"ACcbBrand", "Ромашка"},
    {"mmNK", "Ботинки, натуральная кожа, цвет черный, размер 40"},
    {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
};

// Lays a case's own values over the complete card. Later entries replace earlier ones, both
// between the two lists and within the case's list, so a case can blank a control by giving it an
// empty text.
QHash<QString, QString> ShoesValuesOf(const ShoesValues &own)
{
    QHash<QString, QString> values;
    for (const ShoesValues &v : {kShoesUnitCard, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}

} // namespace

TEST(ShoesCheck, FirstProblem)
{
    // The check stops at the first problem, so most cases spoil one control. The cases with two
    // spoiled controls fix the order: a missing article is told before a missing kind, and an
    // unknown code is asked about before it.
    const struct {
        const char *name;
        ShoesValues own;
        nk::CardAsk ask;
        // An empty message here means "not compared", not "must be empty". The case with
        // 1234567890 does bring a question, but its wording is left to the case before it.
        const char *message;
        const char *focus;
    } cases[] = {
        {"a whole card", {}, nk::CardAsk::None, "", ""},
        {"no name", {{"mmNK", " "}}, nk::CardAsk::Message, "Необходимо указать название товара", "mmNK"},
        {"no brand", {{"ACcbBrand", ""}}, nk::CardAsk::Message, "Необходимо указать товарный знак", "ACcbBrand"},
        {"no GTIN", {{"acGtinBox", ""}}, nk::CardAsk::GenerateGtin, "", "acGtinBox"},
        {"a technical card needs no GTIN",
         {{"cbTovarGtin", "Техническая карточка"}, {"acGtinBox", ""}},
         nk::CardAsk::None,
         "",
         ""},
        {"no article", {{"edArtikul", "  "}}, nk::CardAsk::Message, "Необходимо заполнить артикул", "edArtikul"},
        {"no code", {{"edTNVED", " "}}, nk::CardAsk::Message, "Необходимо выбрать ТН ВЭД 10", "edTNVED"},
        {"a code the reference lacks asks",
         {{"edTNVED", " 6403990501 "}},
         nk::CardAsk::Question,
         "ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике.\r\n  Вы уверены, что хотите оставить "
         "такой код 6403990501 ?",
         "edTNVED"},
        {"a code the reference lacks, before the kind",
         {{"edTNVED", "1234567890"}, {"ACcbVid", ""}},
         nk::CardAsk::Question,
         "",
         "edTNVED"},
        {"a code the reference holds with a blank before its colon",
         {{"edTNVED", "6403519100"}},
         nk::CardAsk::None,
         "",
         ""},
        {"no kind", {{"ACcbVid", ""}}, nk::CardAsk::Message, "Необходимо выбрать вид изделия", "ACcbVid"},
        {"no colour", {{"ACcbColor", " "}}, nk::CardAsk::Message, "Необходимо выбрать цвет изделия", "ACcbColor"},
        {"no size", {{"ACcbSize", ""}}, nk::CardAsk::Message, "Необходимо указать размер", "ACcbSize"},
        {"no upper", {{"edVerch", ""}}, nk::CardAsk::Message, "Необходимо указать материал верха", "edVerch"},
        {"no lining",
         {{"edPodkladka", " "}},
         nk::CardAsk::Message,
         "Необходимо указать материал подкладки",
         "edPodkladka"},
        {"no sole", {{"edPodosva", ""}}, nk::CardAsk::Message, "Необходимо указать материал подошвы", "edPodosva"},
        {"the article before the kind",
         {{"edArtikul", ""}, {"ACcbVid", ""}},
         nk::CardAsk::Message,
         "Необходимо заполнить артикул",
         "edArtikul"},
        {"category, country and documents are not tested",
         {{"cbKategoria", ""}, {"ACcbCountry", ""}},
         nk::CardAsk::None,
         "",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const nk::CardCheck check = nk::CheckCard(ShoesDescriptor(), ShoesValuesOf(c.own), true);
        EXPECT_EQ(check.ask, c.ask);
        if (*c.message) {
            EXPECT_EQ(check.message, U(c.message));
        }
        // The focus is compared in each case, including those that pass, where it must be empty.
        // It names the control that holds the problem.
        EXPECT_EQ(check.focus, U(c.focus));
    }
    // Answered OK, the check goes on to the kind.
    nk::CardCheckAnswers answers;
    // The same two faults as in the case above: a code outside the tree and no kind. Both calls
    // below get these same values, so the recorded answer is the one thing that differs between
    // them.
    const QHash<QString, QString> unlisted = ShoesValuesOf({{"edTNVED", "1234567890"}, {"ACcbVid", ""}});
    const nk::CardCheck asked = nk::CheckCard(ShoesDescriptor(), unlisted, true, answers);
    ASSERT_EQ(asked.ask, nk::CardAsk::Question);
    // The question's own step is what marks it as answered. On the second run the check passes
    // over that step and reaches the missing kind; without the mark it would stop at the same
    // question again.
    answers.questionsPassed << asked.step;
    const nk::CardCheck next = nk::CheckCard(ShoesDescriptor(), unlisted, true, answers);
    EXPECT_EQ(next.ask, nk::CardAsk::Message);
    EXPECT_EQ(next.focus, U("ACcbVid"));
}

// --- Feeds ------------------------------------------------------------------------------

namespace {

// Gives the feed as text, or the refusal with "refused: " in front, so an unexpected refusal shows
// its reason in the failed comparison. dump() without arguments writes no blanks or line breaks
// and leaves Cyrillic as UTF-8, which is the form of the expected strings.
std::string ShoesEditorFeed(const ShoesValues &own, int moderation = 1)
{
    const nk::EditorFeed feed = nk::BuildEditorFeed(ShoesDescriptor(), ShoesValuesOf(own), {}, moderation);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

// The expected feeds are built from adjacent string literals that the compiler joins. This piece
// opens the list and the card and ends with a comma, so another field must follow. The fields are
// not in alphabetical order, so the feed has to keep the order of insertion; the plain
// nlohmann::json type would sort its keys.
#define SHOES_EDITOR_HEAD                                                                                              \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"6403","brand":"Ромашка","categories":[30141],)"         \
    R"("good_name":"Ботинки, натуральная кожа, цвет черный, размер 40",)"
// Opens the attribute list and leaves it open, with a comma at the end. The document attributes of
// a case go between this piece and the tail, and each must bring its own comma after it.
#define SHOES_EDITOR_ATTRS                                                                                                                      \
    R"("good_attrs":[{"attr_id":2478,"attr_value":"Ботинки, натуральная кожа, цвет черный, размер 40"},)" \
    R"({"attr_id":13905,"attr_value":"БОТИНКИ"},{"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"               \
    R"({"attr_id":36,"attr_value":"ЧЕРНЫЙ"},{"attr_id":13886,"attr_value":"40"},)"                                                        \
    R"({"attr_id":13898,"attr_value":"Натуральная кожа"},{"attr_id":13901,"attr_value":"Текстиль"},)"                    \
    R"({"attr_id":13902,"attr_value":"ПЭТ"},)"
// Holds the code and the country and closes the attribute list, the card and the outer list. The
// cases that lose one of the two attributes can't use it and write their own ending.
#define SHOES_EDITOR_TAIL R"({"attr_id":13933,"attr_value":"6403990500"},{"attr_id":2630,"attr_value":"RU"}]}])"

// One case per rule of the one-card feed: the name first, the four-digit group, the documents
// and participants only while the optional attributes are described, the refusal letter in
// place of the documents, the code and the country last by their lengths.
TEST(ShoesFeed, EditorCards)
{
    const std::string unit = SHOES_EDITOR_HEAD SHOES_EDITOR_ATTRS SHOES_EDITOR_TAIL;
    // The empty edSS is there on purpose: a document without a number must leave no attribute
    // behind. The date is typed day first and goes out year first, joined to the number, so "D-1"
    // with 01.02.2024 becomes "D-1:::2024-02-01".
    const ShoesValues documents = {
        {"edSGR", "RU-1"}, {"edDS", "D-1"}, {"tDS", "01.02.2024"}, {"edSS", ""}, {"edProduser", "ООО \"Обувь\""}};
    // Appends the second list to a copy of the first. The order matters, since ShoesValuesOf lets
    // the later of two values for a control win. The shared documents stay unchanged for the next
    // case.
    auto with = [](ShoesValues a, const ShoesValues &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The technical card keeps its GTIN in the values, yet the feed must drop it. Filled documents
    // give the plain unit's feed until cbNotMandat is "1". With cbNoSert as well, the letter
    // replaces the documents, while the producer stays.
    const struct {
        const char *name;
        ShoesValues own;
        std::string feed;
    } cases[] = {
        {"a unit", {}, unit},
        {"a technical card",
         {{"cbTovarGtin", "Техническая карточка"}},
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"6403","brand":"Ромашка","categories":[30141],)"
         R"("good_name":"Ботинки, натуральная кожа, цвет черный, размер 40",)" SHOES_EDITOR_ATTRS SHOES_EDITOR_TAIL},
        {"no country",
         {{"ACcbCountry", ""}},
         SHOES_EDITOR_HEAD SHOES_EDITOR_ATTRS R"({"attr_id":13933,"attr_value":"6403990500"}]}])"},
        {"a code of nine digits is not sent",
         {{"edTNVED", "640399050"}},
         SHOES_EDITOR_HEAD SHOES_EDITOR_ATTRS R"({"attr_id":2630,"attr_value":"RU"}]}])"},
        {"documents while the optional attributes are not described", documents, unit},
        {"documents described", with(documents, {{"cbNotMandat", "1"}}),
         SHOES_EDITOR_HEAD SHOES_EDITOR_ATTRS
         R"({"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"
         R"({"attr_id":2503,"attr_value":"ООО \"Обувь\""},)" SHOES_EDITOR_TAIL},
        {"a refusal letter instead of the documents",
         with(documents, {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", "ОРТОПЕДИЧЕСКАЯ ОБУВЬ"}}),
         SHOES_EDITOR_HEAD SHOES_EDITOR_ATTRS
         R"({"attr_id":23300,"attr_value":"ОРТОПЕДИЧЕСКАЯ ОБУВЬ","attr_value_type":"ДА"},)"
         R"({"attr_id":2503,"attr_value":"ООО \"Обувь\""},)" SHOES_EDITOR_TAIL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is of whole strings, so an attribute moved, doubled or written as a
        // number instead of text fails even when the data would mean the same.
        EXPECT_EQ(ShoesEditorFeed(c.own), c.feed);
    }
}

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 parse back as typed.
TEST(ShoesFeed, OwnWordsParseBack)
{
    // One text gathers what JSON must escape (quotes, a backslash, a tab, CR and LF) and two
    // characters that a cp1251 step on the way would lose.
    const QString odd = U("Кожа \"люкс\" \\ a\tb\r\nc 🥾 ẞ");
    for (const char *control : {"mmNK", "ACcbBrand", "edArtikul", "edVerch", "edPodkladka", "edPodosva"}) {
        SCOPED_TRACE(control);
        // The values are built anew in each round, so just one control holds the odd text.
        // Otherwise a match left by an earlier control could hide the loss of the current one.
        QHash<QString, QString> values = ShoesValuesOf({});
        values.insert(U(control), odd);
        const nk::EditorFeed feed = nk::BuildEditorFeed(ShoesDescriptor(), values, {}, 1);
        ASSERT_TRUE(feed.refusal.isEmpty());
        // The feed is written out and parsed again, so the text has to survive the escaping and
        // not merely sit in memory. The item is a copy, because the parsed document is a temporary
        // that ends with this statement.
        const nlohmann::json item = nlohmann::json::parse(feed.feed.dump()).at(0);
        bool found = false;
        for (const nlohmann::json &a : item.at("good_attrs"))
            found = found || QString::fromStdString(a.at("attr_value").get<std::string>()) == odd;
        // The brand travels in a field of its own and not among the attributes, so it is looked at
        // separately. Without this line the round for ACcbBrand would fail.
        found = found || QString::fromStdString(item.at("brand").get<std::string>()) == odd;
        EXPECT_TRUE(found) << item.dump();
    }
}

namespace {

using ShoesCells = std::vector<std::pair<int, const char *>>;

// The table's counterpart of the complete card, keyed by column number. Columns hold what the feed
// sends: the bare group "6403" and the two-letter "RU", not the long texts of the form. The
// document columns and the card's id are left empty for the cases to fill.
const ShoesCells kShoesUnitRow = {
    {0, "6403"},
    {1, "Ботинки, натуральная кожа, цвет черный, размер 40"},
    {2, "Ромашка"},
    {3, "Артикул"},
    {4, "A-1"},
    {5, "БОТИНКИ"},
    {6, "ЧЕРНЫЙ"},
    {7, "40"},
    {8, "Натуральная кожа"},
    {9, "Текстиль"},
    {10, "ПЭТ"},
    {11, "6403990500"},
    {12, "RU"},
    {13, "4600000000107"},
    {14, "Единица товара"},
    {21, "Обувь"},
};

// Builds a table of one title row and one data row and gives its feed as text, a refusal marked as
// in the editor's helper. The table is two columns wider than the 28 titles, so it also shows that
// untitled columns at the end do no harm.
std::string ShoesTableFeed(const ShoesCells &row)
{
    StringTable table;
    table.SetColCount(30);
    table.SetRowCount(2);
    for (int c = 0; c < ShoesDescriptor().columns.size(); ++c)
        table.SetCells(c, 0, ShoesDescriptor().columns.at(c).title);
    // The complete row is written first and the case's cells after it, so a case replaces just the
    // cells it names.
    for (const ShoesCells &cells : {kShoesUnitRow, row})
        for (const auto &[col, text] : cells)
            table.SetCells(col, 1, U(text));
    const nk::TableFeed feed = nk::BuildTableFeed(ShoesDescriptor(), table, 1);
    return feed.refusal.isEmpty() ? feed.feed.dump() : "refused: " + feed.refusal.toStdString();
}

} // namespace

#define SHOES_ROW_HEAD                                                                                                 \
    R"([{"gtin":"4600000000107","moderation":1,"tnved":"6403","brand":"Ромашка","categories":[30141],)"         \
    R"("good_name":"Ботинки, натуральная кожа, цвет черный, размер 40",)"
// Unlike the one-card feed, the table's attributes start with the kind: the name is sent as
// good_name and not repeated as attribute 2478.
#define SHOES_ROW_ATTRS                                                                                                      \
    R"("good_attrs":[{"attr_id":13905,"attr_value":"БОТИНКИ"},)"                                                      \
    R"({"attr_id":13914,"attr_value":"A-1","attr_value_type":"Артикул"},)"                                            \
    R"({"attr_id":36,"attr_value":"ЧЕРНЫЙ"},{"attr_id":13886,"attr_value":"40"},)"                                     \
    R"({"attr_id":13898,"attr_value":"Натуральная кожа"},{"attr_id":13901,"attr_value":"Текстиль"},)" \
    R"({"attr_id":13902,"attr_value":"ПЭТ"},)"
#define SHOES_ROW_COUNTRY R"({"attr_id":2630,"attr_value":"RU"},)"
// Has no comma on either side, because the code is the last attribute in most cases. Whatever
// follows it must start with a comma, as the attributes 2503 and 13797 do in the case with
// documents.
#define SHOES_ROW_CODE R"({"attr_id":13933,"attr_value":"6403990500"})"

// One case per rule of the table's feed: 2630 before the documents, 13933 after them, a refusal
// letter in place of 23765, 23557, 23561 and 23811.
TEST(ShoesFeed, TableRows)
{
    // The closing brackets are not part of the pieces here, so each expected feed adds its own
    // ending.
    const std::string unit = SHOES_ROW_HEAD SHOES_ROW_ATTRS SHOES_ROW_COUNTRY SHOES_ROW_CODE "]}]";
    // An unknown category leaves an empty list and doesn't refuse the row. The document id in
    // column 24 goes out together with the documents and never by itself. With a card id in column
    // 22, good_id takes the place of the GTIN, and the group, brand and categories are not sent,
    // while the name stays.
    const struct {
        const char *name;
        ShoesCells own;
        std::string feed;
    } cases[] = {
        {"a unit", {}, unit},
        {"a country of three letters is not sent", {{12, "RUS"}}, SHOES_ROW_HEAD SHOES_ROW_ATTRS SHOES_ROW_CODE "]}]"},
        {"a category outside the table",
         {{21, "Сапоги"}},
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"6403","brand":"Ромашка","categories":[],)"
         R"("good_name":"Ботинки, натуральная кожа, цвет черный, размер 40",)" SHOES_ROW_ATTRS SHOES_ROW_COUNTRY
             SHOES_ROW_CODE "]}]"},
        {"documents with the read card's document id",
         {{16, "RU-1"},
          {17, "D-1"},
          {18, "01.02.2024"},
          {19, "S-1"},
          {20, "03.04.2024"},
          {24, "777"},
          {25, "Фабрика"},
          {27, "K-9"}},
         SHOES_ROW_HEAD SHOES_ROW_ATTRS SHOES_ROW_COUNTRY
         R"({"attr_id":23765,"attr_value":"RU-1"},{"attr_id":23557,"attr_value":"D-1:::2024-02-01"},)"
         R"({"attr_id":23561,"attr_value":"S-1:::2024-04-03"},{"attr_id":23811,"attr_value":"777"},)" SHOES_ROW_CODE
         R"(,{"attr_id":2503,"attr_value":"Фабрика"},{"attr_id":13797,"attr_value":"K-9"}]}])"},
        {"a document id alone is not sent", {{24, "777"}}, unit},
        {"a refusal letter suppresses the documents",
         {{16, "RU-1"},
          {17, "D-1"},
          {18, "01.02.2024"},
          {19, "S-1"},
          {20, "03.04.2024"},
          {24, "777"},
          {23, "ВЕДОМСТВЕННАЯ ОБУВЬ"}},
         SHOES_ROW_HEAD SHOES_ROW_ATTRS SHOES_ROW_COUNTRY
         R"({"attr_id":23300,"attr_value":"ВЕДОМСТВЕННАЯ ОБУВЬ","attr_value_type":"ДА"},)" SHOES_ROW_CODE "]}]"},
        {"an existing card",
         {{22, "12345"}},
         R"([{"good_id":12345,"moderation":1,"good_name":"Ботинки, натуральная кожа, цвет черный, размер 40",)" SHOES_ROW_ATTRS
             SHOES_ROW_COUNTRY SHOES_ROW_CODE "]}]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShoesTableFeed(c.own), c.feed);
    }
}

// --- Workbooks --------------------------------------------------------------------------

// The website's technical-card template opens as technical cards: its three rows under the
// titles dropped, the columns titled, country and GTIN emptied, and the kind the table's check
// admits written in every data row.
TEST(ShoesWorkbook, TemplateOpensAsTechnicalCards)
{
    // Row 0 holds the titles, rows 1 to 3 the template's own rows and rows 4 and 5 the data. Just
    // the first column has a title, and it is spelled "Код ТН ВЭД", not "Код ТНВЭД" as the
    // descriptor has it.
    StringTable cells;
    cells.SetColCount(20);
    cells.SetRowCount(6);
    cells.SetCells(0, 0, U("Код ТН ВЭД"));
    cells.SetCells(0, 1, U("Tnved"));
    cells.SetCells(0, 2, U("value"));
    cells.SetCells(0, 3, U("пример"));
    for (int row : {4, 5}) {
        cells.SetCells(0, row, U("6403"));
        // The row's number is put into the name, so the names show after the conversion which
        // source row ended up where.
        cells.SetCells(1, row, U("Ботинки %1").arg(row));
        cells.SetCells(2, row, U("Ромашка"));
        cells.SetCells(11, row, U("6403990500"));
        cells.SetCells(12, row, U("Россия"));
        cells.SetCells(13, row, U("4600000000107"));
        cells.SetCells(14, row, U("Тех. карточка"));
    }
    // The table is handed over by move and must not be read afterwards. 20 and 6 are the sheet's
    // columns and rows, the same sizes as set above.
    const nk::CardSheet sheet = nk::CardTableFromSheet(ShoesDescriptor(), std::move(cells), 20, 6);
    ASSERT_EQ(sheet.kind, nk::CardSheetKind::TechnicalCards);
    // Of the 6 rows the 3 template rows go, leaving the title row and two data rows. It is
    // asserted because the cells of rows 1 and 2 are read next.
    ASSERT_EQ(sheet.table.RowCount(), 3);
    // The source had no titles in these columns, so the texts can come only from the descriptor.
    EXPECT_EQ(sheet.table.Cells(3, 0), U("Артикул вид"));
    EXPECT_EQ(sheet.table.Cells(11, 0), U("Код ТНВЭД 10"));
    EXPECT_EQ(sheet.table.Cells(14, 0), U("Признак"));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        // Source rows 4 and 5 have become rows 1 and 2, so the number in the name is the new row
        // plus 3.
        EXPECT_EQ(sheet.table.Cells(1, row), U("Ботинки %1").arg(row + 3));
        EXPECT_EQ(sheet.table.Cells(12, row), QString());
        EXPECT_EQ(sheet.table.Cells(13, row), QString());
        // The template writes "Тех. карточка", which must be replaced by the full wording. The
        // next line ties that wording to the kinds the table's check accepts, so the two can't
        // drift apart unnoticed.
        EXPECT_EQ(sheet.table.Cells(14, row), U("Техническая карточка"));
        EXPECT_TRUE(ShoesDescriptor().tableCheck.kinds.contains(sheet.table.Cells(14, row)));
    }
}

// A row empty in its group and name is dropped, whatever its other cells hold; a row with
// either kept.
TEST(ShoesWorkbook, RowsWithoutGroupAndNameAreDropped)
{
    StringTable cells;
    cells.SetColCount(28);
    cells.SetRowCount(5);
    for (int col = 0; col < ShoesDescriptor().columns.size(); ++col)
        cells.SetCells(col, 0, ShoesDescriptor().columns.at(col).title);
    cells.SetRows(1, {U("6403"), U("Туфли"), U("Ромашка")});
    // The group is a single blank, which counts as empty, and the name is empty. The filled brand
    // and article must not save the row.
    cells.SetRows(2, {U(" "), U(""), U("Ромашка"), U("Артикул")});
    // This row has a name without a group and the next one a group without a name. Either is
    // enough to keep a row.
    cells.SetRows(3, {U(""), U("Сапоги")});
    cells.SetRows(4, {U("6401")});
    const nk::CardSheet sheet = nk::CardTableFromSheet(ShoesDescriptor(), std::move(cells), 28, 5);
    // Five rows less the one dropped. The rows below it move up, so "Сапоги" is read from row 2
    // though it was written to row 3.
    ASSERT_EQ(sheet.table.RowCount(), 4);
    EXPECT_EQ(sheet.table.Cols(0), (QStringList{U("Код ТНВЭД"), U("6403"), U(""), U("6401")}));
    EXPECT_EQ(sheet.table.Cells(1, 2), U("Сапоги"));
    EXPECT_EQ(ShoesDescriptor().workbookColumns, 30);
}

// --- The GTIN base file ----------------------------------------------------------------

TEST(ShoesGtinBase, TitleLine)
{
    // Titles that contain a blank stand in quotes and the others are bare. The four semicolons
    // after the last title belong to the line too, so the comparison fails if they are trimmed.
    EXPECT_EQ(nk::BaseTitleLine(ShoesDescriptor().gtinBase),
              U("№;GTIN;\"Наименование товара\";\"Товарный знак\";\"Вид обуви\";Артикул;Цвет;Размер;Верх;Подкладка;"
                "Подошва;Страна;С2;\"ИНН произв.\";\"Гр.ТН ВЭД\";\"ТН ВЭД 10\";Статус;Id;Признак;;;;"));
}

// --- The catalogue's words -------------------------------------------------------------

// Footwear words a 504 to its signed cards and a request never sent in its own way.
TEST(ShoesWords, StatusTexts)
{
    const nk::CardDescriptor &d = ShoesDescriptor();
    // The status stands in brackets before the text, and the footwear wording for 504 says that
    // the cards were published although the server gave up.
    EXPECT_EQ(nk::SignAnswerText(nk::SignAnswerWording::Published, 504, QString(), d.status0Text,
                                 d.publication.status504Text),
              U("Ошибка (504) Карточки опубликованы, но сервер не успел их обработать"));
    EXPECT_EQ(nk::NkHttpStatusText(0, d.status0Text), U("Запрос не отправлен. Проверьте интернет"));
    // The text for 504 is passed along with a 500 and must have no effect: the ordinary wording
    // for 500 comes back.
    EXPECT_EQ(nk::NkHttpStatusText(500, d.status0Text, d.publication.status504Text), U("Внутренняя ошибка сервера"));
}

// A refused feed, of the table or of one card, says its status and the status text without
// "Описание"; no answer is said as status 0.
TEST(ShoesWords, RefusedFeeds)
{
    const nk::CardDescriptor &d = ShoesDescriptor();
    // The text for 500 is taken from the function itself, because this test is about the words in
    // front of it. The text for status 0 is spelled out, since it is footwear's own.
    const QString s500 = nk::NkHttpStatusText(500, d.status0Text);
    const QString s0 = U("Запрос не отправлен. Проверьте интернет");
    // The third argument chooses the wording: 1 speaks of moderation, 0 of drafts. A table's
    // drafts are in the plural and a single card's in the singular. The answer's body "x" must not
    // appear in the message.
    const struct {
        const char *name;
        nk::FeedAnswer answer;
        QString message;
    } cases[] = {
        {"table to moderation", nk::TableFeedAnswer(500, U("x"), 1, d.status0Text, d.sending),
         U("Ошибка (500) при отправке на модерацию. ") + s500},
        {"table drafts", nk::TableFeedAnswer(500, U("x"), 0, d.status0Text, d.sending),
         U("Ошибка (500) при сохранении черновиков. ") + s500},
        {"table without an answer", nk::TableFeedAnswer(0, QString(), 1, d.status0Text, d.sending),
         U("Ошибка (0) при отправке на модерацию. ") + s0},
        {"one card to moderation", nk::EditorFeedAnswer(500, U("x"), 1, d.status0Text, d.sending),
         U("Ошибка (500) при отправке на модерацию. ") + s500},
        {"one draft", nk::EditorFeedAnswer(500, U("x"), 0, d.status0Text, d.sending),
         U("Ошибка (500) при сохранении черновика. ") + s500},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.answer.message, c.message) << c.name;
}

// --- The order tool "1" ----------------------------------------------------------------

namespace {

// The four cells in which the order's rows differ; ShoesOrderTable fills the rest alike for each
// row. Rows with the same name text can therefore differ only in quantity, brand or country.
struct ShoesOrderRow {
    const char *quantity, *name, *brand, *country;
};

// Builds the order sheet with a title row and one row for each entry. Column 0 holds the quantity
// here, where the card table has the group. The other filled columns keep the numbers of the card
// table.
StringTable ShoesOrderTable(const std::vector<ShoesOrderRow> &rows)
{
    StringTable table;
    table.SetColCount(19);
    table.SetRowCount(int(rows.size()) + 1);
    table.SetCells(0, 0, U("Кол-во"));
    for (int r = 0; r < int(rows.size()); ++r) {
        const int row = r + 1;
        table.SetCells(0, row, U(rows[r].quantity));
        table.SetCells(1, row, U(rows[r].name));
        table.SetCells(2, row, U(rows[r].brand));
        // From here on the cells carry stray blanks and mixed letter case on purpose. The run must
        // turn them into "артикул A-1", "цвет черный" and "натуральная кожа" in the name and write
        // the kind back as "БОТИНКИ".
        table.SetCells(3, row, U(" Артикул "));
        table.SetCells(4, row, U(" A-1 "));
        table.SetCells(5, row, U(" ботинки"));
        table.SetCells(6, row, U("черный "));
        table.SetCells(7, row, U("40"));
        table.SetCells(8, row, U(" Натуральная Кожа "));
        table.SetCells(11, row, U("6403990500"));
        table.SetCells(12, row, U(rows[r].country));
    }
    return table;
}

// The three countries are enough for the tests here. "США" and "Англия" are not names in this
// list, which has "СОЕДИНЕННЫЕ ШТАТЫ" and "СОЕДИНЕННОЕ КОРОЛЕВСТВО", so the run must know the
// everyday words itself.
nk::OrderSheetLists ShoesOrderLists(QSet<QString> flags)
{
    nk::OrderSheetLists lists;
    lists.kinds = shoes::Kinds();
    lists.countries = {U("643: РОССИЯ (RU|RUS)"), U("826: СОЕДИНЕННОЕ КОРОЛЕВСТВО (GB|GBR)"),
                       U("840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)")};
    lists.flags = std::move(flags);
    return lists;
}

} // namespace

// Every box ticked: names composed in the order's way, "США" and "Англия" coded, the rows of
// one name merged (5 + 3 = 8), every row a technical card.
TEST(ShoesOrderSheet, NamesCountriesAndMerge)
{
    // The first two rows differ in their brand cell, one empty and one "без товарного знака" with
    // blanks. Both mean no brand, so neither reaches the name, the two names come out equal and
    // the rows merge. "Марс" is a country that the list does not hold.
    StringTable table = ShoesOrderTable({{"5", "Ботинки", "", "США"},
                                         {"3", "Ботинки", " без товарного знака ", "США"},
                                         {"2", " Сапоги ", "Ромашка", "Англия"},
                                         {"1", "Туфли", "БЕЗ ТОВАРНОГО ЗНАКА", "Марс"}});
    const QSet<QString> all = {U("cbBrand"), U("cbMaterial"), U("cbArt"), U("cbRazmer"), U("cbColor"), U("cbCountry")};
    // The run changes the table in place, so the checks below read the same table that was passed
    // in. The returned run holds the messages and whether it went through.
    const nk::OrderSheetRun run = nk::RunOrderSheet(ShoesDescriptor(), ShoesOrderLists(all), table);
    ASSERT_EQ(table.RowCount(), 4);
    // The order's name puts the article and the size ahead of the colour, and keeps the country as
    // it was typed, although column 12 then holds the code. The card form's own name has the
    // colour before the size.
    EXPECT_EQ(table.Cells(1, 1), U("Ботинки, натуральная кожа, артикул A-1, размер 40, цвет черный, США"));
    EXPECT_EQ(table.Cells(1, 2), U("Сапоги Ромашка, натуральная кожа, артикул A-1, размер 40, цвет черный, Англия"));
    EXPECT_EQ(table.Cells(1, 3), U("Туфли, натуральная кожа, артикул A-1, размер 40, цвет черный, Марс"));
    const struct {
        int row;
        const char *quantity, *brand, *country;
    } rows[] = {{1, "8", "Без товарного знака", "US"}, {2, "2", "Ромашка", "GB"}, {3, "1", "Без товарного знака", ""}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(table.Cells(0, r.row), U(r.quantity));
        EXPECT_EQ(table.Cells(2, r.row), U(r.brand));
        // The row for "Марс" has no expected country, so its cell is not compared.
        if (*r.country) {
            EXPECT_EQ(table.Cells(12, r.row), U(r.country));
        }
        EXPECT_EQ(table.Cells(5, r.row), U("БОТИНКИ"));
        EXPECT_EQ(table.Cells(14, r.row), U("Техническая карточка"));
    }
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << m.text;
    // The quantities add up to 5 + 3 + 2 + 1 = 11 before the merge and 8 + 2 + 1 = 11 after it.
    // Equal totals show that merging lost no codes. The messages are compared in their order.
    EXPECT_EQ(texts, (QStringList{U("Количество кодов в заказе: 11"),
                                  U("Количество кодов в заказе клиента: 11\r\nКоличество кодов  после  обработки: 11"),
                                  U("Сохраните таблицу для последующей работы")}));
    EXPECT_TRUE(run.complete);
}

// A quantity that does not read is named, and the rows stay as they are: nothing merged or
// dropped.
TEST(ShoesOrderSheet, UnreadQuantityLeavesTheRows)
{
    // Both rows have the same name, brand and country, so with two readable quantities they would
    // merge into one. Three rows left in the table show that the run stopped short of that.
    StringTable table = ShoesOrderTable({{"5", "Ботинки", "", "США"}, {"пять", "Ботинки", "", "США"}});
    const nk::OrderSheetRun run = nk::RunOrderSheet(ShoesDescriptor(), ShoesOrderLists({}), table);
    EXPECT_FALSE(run.complete);
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cells(0, 1), U("5"));
    EXPECT_EQ(table.Cells(0, 2), U("пять"));
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << m.text;
    // The word "пять" stands in row 2, and that number must turn up in the messages. They are
    // joined first, so it doesn't matter which of them names the row.
    EXPECT_TRUE(texts.join(U("|")).contains(U("2"))) << texts.join(U("|")).toStdString();
}

// No box ticked: the name stays as written, trimmed.
TEST(ShoesOrderSheet, NoBoxesKeepTheName)
{
    StringTable table = ShoesOrderTable({{"1", " Сапоги ", "Ромашка", "Россия"}});
    nk::RunOrderSheet(ShoesDescriptor(), ShoesOrderLists({}), table);
    EXPECT_EQ(table.Cells(1, 1), U("Сапоги"));
    // The country is coded even with no box ticked: the flags govern the name, not the other
    // columns. "Россия" is matched to "РОССИЯ" in the list whatever the letter case.
    EXPECT_EQ(table.Cells(12, 1), U("RU"));
}

// --- The materials file -----------------------------------------------------------------

class ShoesMaterialsTest : public ::testing::Test
{
protected:
    // Clearing before the test as well as after it keeps a materials file left by a broken-off run
    // from failing the first check, which expects no file.
    void SetUp() override { ClearProgramHome(); }
    void TearDown() override { ClearProgramHome(); }
};

// A plain text is its own section with "Matter" the same; one stored twice stays one section.
TEST_F(ShoesMaterialsTest, PlainTextsKeepTheirFormat)
{
    EXPECT_FALSE(shoes::MaterialsFileExists());
    // Reading before anything was stored must give an empty list and no error.
    EXPECT_TRUE(shoes::StoredMaterials().isEmpty());
    shoes::StoreMaterials({U("Натуральная кожа"), U("Текстиль"), U("  ")});
    // The second call adds to the file and does not replace it: "Текстиль" from the first call
    // stays, the repeated leather is not added again, and "ПЭТ" goes to the end. Blank and empty
    // texts are skipped, which leaves three.
    shoes::StoreMaterials({U("Натуральная кожа"), U("ПЭТ"), U("")});
    EXPECT_EQ(shoes::StoredMaterials(), (QStringList{U("Натуральная кожа"), U("Текстиль"), U("ПЭТ")}));
    // The file is read here with the plain INI class and not through the shoes functions, so the
    // layout on disk is checked and not just that writing and reading agree.
    TIniFile ini(shoes::MaterialsFile());
    EXPECT_EQ(ini.ReadString(U("Натуральная кожа"), U("Matter"), QString()), U("Натуральная кожа"));
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.size(), 3);
}

// Texts the file's lines can't hold as names read back the same, each once.
TEST_F(ShoesMaterialsTest, OddTextsReadBackTheSame)
{
    // Each text would break a plain section name in its own way: brackets end the name early, a
    // line break splits it, a leading semicolon looks like a remark, blanks at the ends get
    // trimmed. The boot sign lies outside cp1251.
    const QStringList odd = {U("Кожа [люкс]"),      U("Кожа]"),      U("Две\r\nстроки"),
                             U(";Точка с запятой"), U(" Пробел "),   U("Эмодзи 🥾"),
                             U("~utf8~Кожа"),       U("Таб\tуляция")};
    shoes::StoreMaterials(odd);
    // Storing the same texts again must find the sections already there. A section name that came
    // out differently the second time would double the list.
    shoes::StoreMaterials(odd);
    EXPECT_EQ(shoes::StoredMaterials(), odd);
    // The two functions must undo each other for each text, without a file between them.
    for (const QString &text : odd)
        EXPECT_EQ(shoes::MaterialOfSection(shoes::MaterialSection(text)), text) << text.toStdString();
    // A plain text must stay its own section name. If it were rewritten too, materials already
    // stored under their plain names would no longer be matched and would be added a second time.
    EXPECT_EQ(shoes::MaterialSection(U("Натуральная кожа")), U("Натуральная кожа"));
}

} // namespace shoes_data
