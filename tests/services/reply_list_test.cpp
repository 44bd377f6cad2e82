// The one-pass reading of a reply's long list must hand over exactly the elements the
// whole tree holds, and leave the rest of the tree as the tree has it.
#include "services/json_reply.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using ListJson = nlohmann::json;

// Nested(2, "1") gives [[1]]; the cases below use it to reach the depth limit exactly.
QString Nested(int depth, const QString &inner)
{
    return QString(depth, QLatin1Char('[')) + inner + QString(depth, QLatin1Char(']'));
}

// `count` characters outside the basic plane in a row, after `lead` ASCII characters: the
// pieces the reply is read in end between the halves of a pair or between two pairs.
QString PairsReply(int lead, int count)
{
    // Each of these characters takes two UTF-16 units. One more leading character shifts all pairs
    // by one unit, so a border that fell between two pairs now falls inside one.
    QString pairs;
    for (int i = 0; i < count; ++i)
        pairs += QString::fromUtf8("😀");
    return QStringLiteral("{\"list\":[\"") + QString(lead, QLatin1Char('a')) + QStringLiteral("\",\"") + pairs
           + QStringLiteral("\",\"end\"]}");
}

// Both ways of reading fill this same form, so that their results can be compared directly.
struct Listed {
    QStringList kept; // the elements handed over since the last restart, as JSON text
    QString rest;     // the rest of the tree as JSON text, "discarded" when it reads so
};

// A fixed word for a failed parse lets two failed readings compare equal. It can't be confused
// with a JSON string of that word, which is dumped with its quotes.
QString Text(const ListJson &json)
{
    return json.is_discarded() ? QStringLiteral("discarded") : QString::fromStdString(json.dump());
}

// Elements arrive one at a time while the reply is still being read, so some may be handed over
// before it proves broken or repeats the list. The restart callback then drops them: for a list
// [1,2] followed by a second list [3] under the same key, only 3 remains.
Listed ReadList(const QString &reply, std::initializer_list<const char *> path)
{
    Listed read;
    const ListJson rest = ReadReplyList(
        reply, path, [&read](const ListJson &element) { read.kept << Text(element); }, [&read] { read.kept.clear(); });
    read.rest = Text(rest);
    return read;
}

// The same through the whole tree: the elements of the array at the path, and the tree with
// that array emptied.
Listed ReadTree(const QString &reply, std::initializer_list<const char *> path)
{
    Listed read;
    ListJson tree = ParseReply(reply);
    // Walks down the path inside the tree and becomes null where a step is missing, so that
    // emptying the array through it changes the tree itself.
    ListJson *at = &tree;
    for (const char *key : path) {
        // The key must be known to exist before it is indexed, because indexing a non-const object
        // would insert a null member and alter the tree being compared.
        if (!at->is_object() || !at->contains(key)) {
            at = nullptr;
            break;
        }
        at = &(*at)[key];
    }
    // Only an array counts as the list; an object or a text at the path stays in the rest. The
    // elements are copied out before the array is emptied.
    if (at && at->is_array()) {
        for (const ListJson &element : *at)
            read.kept << Text(element);
        *at = ListJson::array();
    }
    // Taken after the emptying, so the rest shows an empty array where the list was.
    read.rest = Text(tree);
    return read;
}

} // namespace

TEST(ReplyList, ReadsAsTheWholeTreeDoes)
{
    const QString deepInList = QStringLiteral("{\"list\":[");
    // The count of kept elements is fixed for each case, so the two readings can't pass by
    // agreeing on a wrong number. For a repeated key the last value counts, even when it is no
    // list. Depth includes the outer object and the list: 2 plus 510 makes 512 and is read, 2 plus
    // 511 makes 513 and is refused. When the excess depth comes after the list, its element has
    // already been passed and must be dropped again.
    const struct {
        const char *name;
        QString reply;
        std::initializer_list<const char *> path;
        int kept;
    } cases[] = {
        {"values of every kind",
         QStringLiteral(R"({"n":1,"list":[1,{"b":[2,3],"a":null},"x\"y\\z",true,[]],"m":2})"),
         {"list"},
         5},
        {"numbers as the tree writes them",
         QStringLiteral(R"({"list":[1.5,1e2,-0,0.1,18446744073709551615,-9223372036854775808]})"),
         {"list"},
         6},
        {"cut off in the list", QStringLiteral(R"({"list":[1,2)"), {"list"}, 0},
        {"cut off in an element", QStringLiteral(R"({"list":[{"a":1},{"a":)"), {"list"}, 0},
        {"cut off after the list", QStringLiteral(R"({"list":[1,2],"n":)"), {"list"}, 0},
        {"something after the reply", QStringLiteral(R"({"list":[1]} x)"), {"list"}, 0},
        {"empty text", QString(), {"list"}, 0},
        {"no list", QStringLiteral("{}"), {"list"}, 0},
        {"an empty list", QStringLiteral(R"({"list":[]})"), {"list"}, 0},
        {"the list an object", QStringLiteral(R"({"list":{"a":1}})"), {"list"}, 0},
        {"the list a text", QStringLiteral(R"({"list":"[1,2]"})"), {"list"}, 0},
        {"the reply a list", QStringLiteral(R"([[1,2]])"), {"list"}, 0},
        {"keys that begin or end alike",
         QStringLiteral(R"({"lis":[1],"list2":[2],"list":[3],"lists":[4],"List":[5]})"),
         {"list"},
         1},
        {"the key written with an escape", QStringLiteral(R"({"l\u0069st":[1,2]})"), {"list"}, 2},
        {"the list repeated", QStringLiteral(R"({"list":[1,2],"n":0,"list":[3]})"), {"list"}, 1},
        {"the list replaced by a number", QStringLiteral(R"({"list":[1],"list":5})"), {"list"}, 0},
        {"a number replaced by the list", QStringLiteral(R"({"list":5,"list":[1,2]})"), {"list"}, 2},
        {"a list in a member", QStringLiteral(R"({"result":{"goods":[1,2],"total":2}})"), {"result", "goods"}, 2},
        {"the member repeated without the list",
         QStringLiteral(R"({"result":{"goods":[1]},"result":{"total":3}})"),
         {"result", "goods"},
         0},
        {"the member repeated with another list",
         QStringLiteral(R"({"result":{"goods":[1]},"result":{"goods":[7,8]}})"),
         {"result", "goods"},
         2},
        {"the member a list", QStringLiteral(R"({"result":[{"goods":[1]}]})"), {"result", "goods"}, 0},
        {"the list beside the member", QStringLiteral(R"({"goods":[1],"result":{}})"), {"result", "goods"}, 0},
        {"the list one member deeper", QStringLiteral(R"({"result":{"x":{"goods":[1]}}})"), {"result", "goods"}, 0},
        {"an element holding the path again",
         QStringLiteral(R"({"result":{"goods":[{"result":{"goods":[9]}}]}})"),
         {"result", "goods"},
         1},
        {"512 deep", deepInList + Nested(510, QStringLiteral("1")) + QStringLiteral("]}"), {"list"}, 1},
        {"513 deep", deepInList + Nested(511, QStringLiteral("1")) + QStringLiteral("]}"), {"list"}, 0},
        {"513 deep after the list",
         QStringLiteral(R"({"list":[1],"x":)") + Nested(512, QStringLiteral("1")) + QStringLiteral("}"),
         {"list"},
         0},
        {"texts of other scripts", QString::fromUtf8(R"({"list":["Ромашка ✓ 😀","\u0416\ud83d\ude00"]})"), {"list"}, 2},
        {"pairs across the pieces", PairsReply(0, 200000), {"list"}, 3},
        {"pairs across the pieces, one further", PairsReply(1, 200000), {"list"}, 3},
        {"a half pair alone", QStringLiteral("{\"list\":[\"a") + QChar(0xd83d) + QStringLiteral("b\"]}"), {"list"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both readings get the same text and path, and the tree serves as the reference for the
        // streamed one.
        const Listed streamed = ReadList(c.reply, c.path);
        const Listed tree = ReadTree(c.reply, c.path);
        EXPECT_EQ(streamed.kept.size(), c.kept);
        EXPECT_EQ(streamed.kept, tree.kept);
        // The rest must match too: members beside the list are kept, and a broken reply is
        // discarded in both.
        EXPECT_EQ(streamed.rest, tree.rest);
    }
}
