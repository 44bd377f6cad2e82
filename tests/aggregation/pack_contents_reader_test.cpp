// The readers of the replies about the codes inside packages, as tables of cases.
#include "aggregation/core/pack_contents_reader.h"

#include <gtest/gtest.h>

namespace {

// 18 digits, the plain length of an SSCC; with "00" in front it becomes the form of 20 that the
// cases below also use.
const QString kSscc = QStringLiteral("146000000000000011");
// 16 characters of "01" and GTIN, "21", then a serial of 13: 31 in all, with no tail.
const QString kItem = QStringLiteral("0104600000000017215AAAAAAAAAAAA");
const QString kPackItem2 = QStringLiteral("0104600000000017215BBBBBBBBBBBB");

// ---- Kinds of codes ----

struct KindCase {
    // Becomes part of the test's name, so it has to be unique in its suite and made of letters and
    // digits.
    const char *name;
    QString code;
    PackCodeKind kind;
};

// Empty, as the other parameterised fixtures here: it ties the test to its case type, and the
// cases need no shared state.
class PackCodeKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(PackCodeKinds, FollowTheLengthAndTheShapeOfTheCode)
{
    EXPECT_EQ(PackCodeKindOf(GetParam().code), GetParam().kind);
}

// The length decides except at 25, where a marking code and an ATK are equally long and the shape
// is looked at. The lengths 19 and 38 stand for codes that are neither; 38 is a marking code of 31
// with seven more characters.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PackCodeKinds,
    ::testing::Values(KindCase{"Sscc18", kSscc, PackCodeKind::Package},
                      KindCase{"Sscc20", QStringLiteral("00") + kSscc, PackCodeKind::Package},
                      KindCase{"Item24", QStringLiteral("010460000000001721ABCDEF"), PackCodeKind::Item},
                      KindCase{"Item31", kItem, PackCodeKind::Item},
                      // "01" + 14 digits + "21" + 7: a marking code of 25.
                      KindCase{"Item25", QStringLiteral("0104600000000017211234567"), PackCodeKind::Item},
                      // "21" one place late, or no "01": an ATK.
                      KindCase{"Atk25Shifted", QStringLiteral("0104600000000017121234567"), PackCodeKind::Package},
                      KindCase{"Atk25NoGtin", QStringLiteral("0204600000000017211234567"), PackCodeKind::Package},
                      KindCase{"Other19", QStringLiteral("1460000000000000112"), PackCodeKind::Neither},
                      KindCase{"Other38", kItem + QStringLiteral("1234567"), PackCodeKind::Neither}),
    [](const auto &info) { return std::string(info.param.name); });

// The six inputs are rows 1 to 6. The spaces around the first code are cut, and the empty row 3
// goes into none of the lists.
TEST(PackCodeSort, KeepsTableOrderTrimsAndNamesTheCodesOfNoKindWithTheirRows)
{
    const QString odd = kItem + QStringLiteral("1234567");
    const PackCodeSort sort = SortPackCodes({QStringLiteral(" ") + kSscc + QStringLiteral(" "), kItem, QString(), odd,
                                             QStringLiteral("00") + kSscc, QStringLiteral("12345")});
    EXPECT_EQ(sort.packages, QStringList({kSscc, QStringLiteral("00") + kSscc}));
    EXPECT_EQ(sort.items, QStringList({kItem}));
    EXPECT_EQ(sort.neither, QStringList({odd, QStringLiteral("12345")}));
    // Rows are counted from 1, and the empty one counts too, so the user finds the codes in rows 4
    // and 6 of the table and not in 3 and 5.
    EXPECT_EQ(sort.neitherRows, QList<int>({4, 6}));
    EXPECT_EQ(NeitherCodesMessage(sort),
              QStringLiteral("Коды, которые не являются ни упаковкой, ни кодом маркировки, оставлены в таблице без "
                             "просмотра:\r\nстрока 4: ")
                  + odd + QStringLiteral("\r\nстрока 6: 12345"));
    // An empty message means that there is nothing to tell the user.
    EXPECT_TRUE(NeitherCodesMessage(SortPackCodes({kSscc, kItem})).isEmpty());
}

// ---- One package (cises/info) ----

struct ChildrenCase {
    const char *name;
    // The HTTP status; 0 stands for no connection, when there is no reply to read.
    int status;
    QString reply;
    QStringList children;
    // Empty when children were read. Otherwise it says why there are none, and the list is empty.
    QString message;
};

class PackChildrenReplies : public ::testing::TestWithParam<ChildrenCase>
{
};

// The package's code is passed in beside the reply, so the messages can name it even when the
// reply cannot be read.
TEST_P(PackChildrenReplies, GiveTheChildrenOrSayWhyThereAreNone)
{
    const ChildrenCase &c = GetParam();
    const PackChildren read = ReadPackChildren(c.status, c.reply, kSscc);
    EXPECT_EQ(read.children, c.children);
    EXPECT_EQ(read.message, c.message);
}

const QString kNoChildren = QStringLiteral("Код ") + kSscc + QStringLiteral(" не содержит вложенных элементов");
const QString kUnreadable =
    QStringLiteral("Ответ ГИС МТ по упаковке ") + kSscc + QStringLiteral(" не удалось прочитать");
// arg() fills the lowest marker left, so the code goes into %1 and %2 stays. The arg() of each
// case then fills %2 with a "child" member, or with nothing for a package that has none.
const QString kInfo = QStringLiteral(R"([{"cisInfo":{"cis":"%1","status":"INTRODUCED"%2}}])").arg(kSscc);

// An empty object means that the package is unknown, while an empty list, a missing "child" and an
// empty "child" mean a package with nothing inside. A "child" of another type is unreadable and
// must not pass for an empty package. The cut at 60 characters falls right after the D of
// INTRODUCED, before its closing quote, so the JSON is broken.
INSTANTIATE_TEST_SUITE_P(
    Replies, PackChildrenReplies,
    ::testing::Values(
        ChildrenCase{"Children",
                     200,
                     kInfo.arg(QStringLiteral(R"(,"child":["%1","%2"])").arg(kItem, kPackItem2)),
                     {kItem, kPackItem2},
                     QString()},
        ChildrenCase{"NoConnection",
                     0,
                     QString(),
                     {},
                     QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")},
        ChildrenCase{"Refused",
                     403,
                     QStringLiteral(R"({"error_message":"Доступ запрещён"})"),
                     {},
                     QStringLiteral("Ошибка (403).Доступ запрещён")},
        ChildrenCase{"NotFound",
                     200,
                     QStringLiteral("{}"),
                     {},
                     QStringLiteral("Упаковка (КИТУ, КИГУ, АТК) ") + kSscc + QStringLiteral(" не найдена в системе")},
        ChildrenCase{"EmptyList", 200, QStringLiteral("[]"), {}, kNoChildren},
        ChildrenCase{"NoChildMember", 200, kInfo.arg(QString()), {}, kNoChildren},
        ChildrenCase{"EmptyChildList", 200, kInfo.arg(QStringLiteral(R"(,"child":[])")), {}, kNoChildren},
        ChildrenCase{"ChildNotAList", 200, kInfo.arg(QStringLiteral(R"(,"child":"%1")").arg(kItem)), {}, kUnreadable},
        ChildrenCase{"ChildOfNumbers", 200, kInfo.arg(QStringLiteral(R"(,"child":[1,2])")), {}, kUnreadable},
        ChildrenCase{"NotJson", 200, QStringLiteral("<html>Bad gateway</html>"), {}, kUnreadable},
        ChildrenCase{"CutOff",
                     200,
                     kInfo.arg(QStringLiteral(R"(,"child":["%1","%2"])").arg(kItem, kPackItem2)).left(60),
                     {},
                     kUnreadable}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Members of the table's packages (cises/short/list) ----

struct ContentsCase {
    const char *name;
    int status;
    QString reply;
    // One row per child: its code, its package, the status in Russian, the extended status and the
    // kind of package.
    std::vector<PackContentRow> rows;
    QString message;
};

class PackContentsReplies : public ::testing::TestWithParam<ContentsCase>
{
};

// Unlike ReadPackChildren, this reader takes many packages in one reply and gives one message for
// the whole of it.
TEST_P(PackContentsReplies, GiveOneRowPerChildOrTheMessage)
{
    const ContentsCase &c = GetParam();
    const PackContents read = ReadPackContents(c.status, c.reply);
    EXPECT_EQ(read.Rows(), c.rows);
    EXPECT_EQ(read.message, c.message);
}

const QString kCouldNotLoad = QStringLiteral("Не удалось получить информацию по упаковкам");
// Three packages in fact: P1 with two children, P2 without the member and P3 with one. That makes
// three rows, A, B and C, and P2 gives none without being an error.
const QString kTwoPackages = QStringLiteral(
    R"([{"result":{"cis":"P1","status":"INTRODUCED","statusEx":"","packageType":"LEVEL2","children":["A","B"]}},)"
    R"({"result":{"cis":"P2","status":"WRITTEN_OFF","packageType":"LEVEL2"}},)"
    R"({"result":{"cis":"P3","status":"DISAGGREGATION","packageType":"GROUP","children":["C"]}}])");

// One "children" of the wrong type rejects the whole reply, even though P1 before it was readable,
// so a table is never filled with part of the contents. An empty list counts as a failed load;
// packages that are there but hold nothing get a message of their own, and an element without
// "result" is passed over. The text for no connection is worded differently from that of
// ReadPackChildren.
INSTANTIATE_TEST_SUITE_P(
    Replies, PackContentsReplies,
    ::testing::Values(
        ContentsCase{"PackagesWithAndWithoutChildren",
                     200,
                     kTwoPackages,
                     {{"A", "P1", "В ОБОРОТЕ", "", "Упаковка 2-го уровня(Коробка) (LEVEL2)"},
                      {"B", "P1", "В ОБОРОТЕ", "", "Упаковка 2-го уровня(Коробка) (LEVEL2)"},
                      {"C", "P3", "РАСФОРМИРОВАН", "", "Групповая упаковка (GROUP)"}},
                     QString()},
        ContentsCase{"NoConnection",
                     0,
                     QString(),
                     {},
                     QStringLiteral("Сервер честного знака не доступен или отсутствует интернет")},
        ContentsCase{"Object", 200, QStringLiteral("{}"), {}, kCouldNotLoad},
        ContentsCase{"Refused",
                     401,
                     QStringLiteral(R"({"error_message":"Токен устарел"})"),
                     {},
                     kCouldNotLoad + QStringLiteral("\r\nТокен устарел")},
        ContentsCase{"EmptyList", 200, QStringLiteral("[]"), {}, kCouldNotLoad},
        ContentsCase{"NotJson", 200, QStringLiteral("<html>"), {}, kCouldNotLoad},
        ContentsCase{"CutOff", 200, kTwoPackages.left(80), {}, kCouldNotLoad},
        ContentsCase{
            "ChildrenNotAList",
            200,
            QStringLiteral(R"([{"result":{"cis":"P1","children":["A"]}},{"result":{"cis":"P2","children":"B"}}])"),
            {},
            kCouldNotLoad},
        ContentsCase{"NoChildrenAnywhere",
                     200,
                     QStringLiteral(R"([{"result":{"cis":"P1","status":"INTRODUCED","children":[]}},{"error":"x"}])"),
                     {},
                     QStringLiteral("Не найдено ни одной упаковки с вложениями")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Status check before a removal ----

struct StatusCase {
    const char *name;
    QStringList statuses;
    // The middle of the message alone; the test puts the fixed heading and closing advice around
    // it.
    QString notes; // empty: no problem
};

class PackStatuses : public ::testing::TestWithParam<StatusCase>
{
};

// An empty result means that the removal may go on. At most two rows are named, the first of each
// bad status, however many there are.
TEST_P(PackStatuses, NameTheFirstWrittenOffAndTheFirstDissolvedRow)
{
    const StatusCase &c = GetParam();
    const QString expected = c.notes.isEmpty()
                                 ? QString()
                                 : QStringLiteral("В таблице найдены упаковки с не допустимым статусом:\r\n") + c.notes
                                       + QStringLiteral("\r\n\r\nУдалите их из таблицы и попробуйте снова");
    EXPECT_EQ(PackStatusProblem(c.statuses), expected);
}

// Statuses are compared exactly: "СПИСАН " with a space at its end is not a problem. In "Both" the
// written-off row 3 is named before the dissolved row 1, so the order follows the status and not
// the table.
INSTANTIATE_TEST_SUITE_P(Statuses, PackStatuses,
                         ::testing::Values(StatusCase{"None", {"В обороте", "", "СПИСАН "}, QString()},
                                           StatusCase{
                                               "WrittenOff", {"В обороте", "СПИСАН", "СПИСАН"}, "СПИСАН (строка 2)"},
                                           StatusCase{"Dissolved", {"РАСФОРМИРОВАН"}, "РАСФОРМИРОВАН (строка 1)"},
                                           StatusCase{"Both",
                                                      {"РАСФОРМИРОВАН", "В обороте", "СПИСАН", "РАСФОРМИРОВАН"},
                                                      "СПИСАН (строка 3)\r\nРАСФОРМИРОВАН (строка 1)"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
