// The clothing group's TN VED data: the headings, the code lists and the code tree of
// its reference window, and how they agree.
#include "catalogue/groups/lp/lp_lists.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// One line of the tree file: depth is its count of leading tabs, and parent is the code of the
// entry one level up, empty at depth 0.
struct Node {
    int depth;
    QString code;
    QString text; // "code: description"
    QString parent;
};

// The tree file as its nodes, in tree order.
QList<Node> TreeNodes()
{
    QList<Node> nodes;
    // The codes of the ancestors of the current line, one per level, so the entry at index depth -
    // 1 is the parent.
    QStringList path;
    for (const QString &line : lp::List("tnved_tree")) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QString text = line.mid(depth);
        // Drops what the previous lines left at this depth and below. After a node at depth 3, a
        // line at depth 1 cuts the path to its first code, the chapter, which becomes the parent.
        path.resize(std::min(depth, int(path.size())));
        // At depth 0 the index is -1, for which value() gives an empty string where at() would
        // assert.
        nodes.append({depth, text.section(QStringLiteral(": "), 0, 0), text, path.value(depth - 1)});
        path << nodes.last().code;
    }
    return nodes;
}

// The index of the entry of this code, -1 without one.
qsizetype IndexOfCode(const QStringList &entries, const char *code)
{
    // The separator is part of the prefix, so only a whole code matches: "4203" doesn't find
    // "4203100001: ...".
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).startsWith(QLatin1String(code) + QStringLiteral(": ")))
            return i;
    return -1;
}

QString Description(const QString &entry)
{
    // Takes everything after the first separator, so a later ": " stays in the description; an
    // entry without a separator gives an empty string.
    return entry.section(QStringLiteral(": "), 1);
}

TEST(LpTnvedData, HeadingsAndCodeEntries)
{
    const QStringList headings = lp::Headings();
    // Stops the test on a wrong count, since the reads at fixed indexes up to 21 need all the
    // entries.
    ASSERT_EQ(headings.size(), 22);
    EXPECT_EQ(
        headings.at(0),
        QStringLiteral("4203: Предметы одежды и принадлежности к одежде, из натуральной кожи или композиционной кожи"));
    EXPECT_EQ(headings.at(1), QStringLiteral("4304: Мех искусственный и изделия из него"));
    EXPECT_EQ(headings.at(21), QStringLiteral("6302: Белье постельное, столовое, туалетное и кухонное"));
    for (const QString &h : headings)
        EXPECT_TRUE(h.size() > 6 && h.mid(4, 2) == QStringLiteral(": ") && h.at(6) != QLatin1Char(' '))
            << h.toStdString();

    const QStringList codes = lp::List("tnved_codes");
    ASSERT_EQ(codes.size(), 279);
    // The first colon at index 10 means exactly ten characters of code before it.
    for (const QString &c : codes)
        EXPECT_TRUE(c.size() > 12 && c.indexOf(QLatin1Char(':')) == 10 && !Description(c).trimmed().isEmpty())
            << c.toStdString();
    for (const char *quoted :
         {"4203100001: Предметы одежды из натуральной кожи", "4304000000: Мех искусственный и изделия из него",
          "6101201000: Мужские пальто, полупальто, накидки, плащи и т.п. из хлопчатобумажной ткани",
          "6214100000: из шелковых нитей или пряжи из шелковых отходов", "6302400000: Трикотажное"})
        EXPECT_TRUE(codes.contains(QString::fromUtf8(quoted))) << quoted;
}

TEST(LpTnvedData, TreeLevels)
{
    const QList<Node> nodes = TreeNodes();
    ASSERT_EQ(nodes.size(), 430);
    QStringList roots, headings;
    int leaves = 0, subheadings = 0, deepest = 0;
    QMap<QString, int> seen;
    for (const Node &n : nodes) {
        SCOPED_TRACE(n.text.toStdString());
        // Catches a line without the separator: its whole text becomes the code, and the rebuilt
        // string then ends in an extra ": ".
        EXPECT_EQ(n.text, n.code + QStringLiteral(": ") + Description(n.text));
        EXPECT_FALSE(Description(n.text).isEmpty());
        EXPECT_LE(Description(n.text).size(), 249);
        // A new key starts at 0, so the first sight of a code gives 1 and a repeat gives 2.
        EXPECT_EQ(++seen[n.code], 1) << "a code twice";
        deepest = std::max(deepest, n.depth);
        // The length of the code tells the kind of node. Ten-digit leaves have no depth check
        // here, as they can hang at different levels, even right under a chapter.
        switch (n.code.size()) {
        case 2:
            EXPECT_EQ(n.depth, 0);
            roots << n.text;
            break;
        case 4:
            EXPECT_EQ(n.depth, 1);
            EXPECT_EQ(n.parent, n.code.left(2));
            headings << n.code;
            break;
        case 5:
        case 6:
        case 7:
        case 9:
            EXPECT_GE(n.depth, 2);
            ++subheadings;
            break;
        case 10: ++leaves; break;
        default: ADD_FAILURE() << "a code of " << n.code.size() << " digits";
        }
        // Below its heading every code begins with the heading's digits.
        if (n.depth >= 2) {
            // Only the first four digits of the parent count: under a parent 610120 a code must
            // begin with 6101, not with the whole 610120.
            EXPECT_TRUE(n.code.startsWith(n.parent.left(4))) << n.parent.toStdString();
        }
    }
    EXPECT_EQ(roots, (QStringList{
                         QStringLiteral("42: Изделия из кожи; шорно-седельные изделия и упряжь; дорожные "
                                        "принадлежности, дамские сумки и аналогичные им товары; изделия из кишок "
                                        "животных (кроме волокна из фиброина шелкопряда)"),
                         QStringLiteral("43: Натуральный и искусственный мех; изделия из него"),
                         QStringLiteral("61: Предметы одежды и принадлежности к одежде трикотажные машинного или "
                                        "ручного вязания"),
                         QStringLiteral("62: Предметы одежды и принадлежности к одежде, кроме трикотажных машинного "
                                        "или ручного вязания"),
                         QStringLiteral("63: Прочие готовые текстильные изделия; наборы; одежда и текстильные "
                                        "изделия, бывшие в употреблении; тряпье"),
                     }));
    // Every heading of the card form but 4304, whose one code hangs under its chapter.
    QStringList expected;
    for (const QString &h : lp::Headings())
        if (!h.startsWith(QStringLiteral("4304")))
            expected << h.left(4);
    EXPECT_EQ(headings, expected);
    // With the 5 chapters, 21 headings and 125 subheadings these make up the 430 nodes.
    EXPECT_EQ(leaves, 279);
    EXPECT_EQ(subheadings, 125);
    EXPECT_EQ(deepest, 6);
    const auto fur = std::find_if(nodes.begin(), nodes.end(), [](const Node &n) { return n.code == "4304000000"; });
    ASSERT_NE(fur, nodes.end());
    EXPECT_EQ(fur->depth, 1);
    EXPECT_EQ(fur->parent, QStringLiteral("43"));
}

// The leaves under a heading are the card form's codes of that heading, in their order
// and with their texts (a code picked in the tree is an entry of the code box), but for
// the tree's 6211329000 and its one 6302392000 in place of the lists' two.
TEST(LpTnvedData, LeavesAreTheCodeLists)
{
    QMap<QString, QStringList> leaves; // by heading
    for (const Node &n : TreeNodes())
        if (n.code.size() == 10)
            leaves[n.code.left(4)] << n.text;
    // QMap returns its keys in ascending order, so the comparison with the headings also requires
    // those to be ascending, each with at least one leaf.
    QStringList headingsOfLeaves = leaves.keys();
    QStringList headings;
    for (const QString &h : lp::Headings())
        headings << h.left(4);
    EXPECT_EQ(headingsOfLeaves, headings);

    for (const QString &head : headings) {
        SCOPED_TRACE(head.toStdString());
        QStringList list;
        // The codes of 6302 are listed per linen type; joined in the order of the types they must
        // follow the order of the tree.
        if (head == QStringLiteral("6302"))
            for (const QString &type : lp::LinenTypes())
                list << lp::TnvedCodes(6302, type);
        else
            list = lp::TnvedCodes(head.toInt());
        // A copy, so the removals below leave the map whole for the counts at the end.
        QStringList tree = leaves.value(head);
        if (head == QStringLiteral("6211")) {
            const qsizetype extra = IndexOfCode(tree, "6211329000");
            ASSERT_GE(extra, 0);
            tree.removeAt(extra);
        }
        if (head == QStringLiteral("6302")) {
            const qsizetype one = IndexOfCode(tree, "6302392000");
            ASSERT_GE(one, 0);
            const qsizetype first = IndexOfCode(list, "6302392001");
            ASSERT_GE(first, 0);
            // value() gives an empty string past the end, so a missing second code fails here
            // before the two adjacent entries are removed.
            ASSERT_TRUE(list.value(first + 1).startsWith(QStringLiteral("6302392009: ")));
            // Compared before the removals: the tree's single code must stand where the pair
            // begins in the list.
            EXPECT_EQ(one, first);
            list.remove(first, 2);
            tree.removeAt(one);
        }
        EXPECT_EQ(tree, list);
    }
    // Counts the tree's own leaves, so 6211329000 is included and the list has 23; for 6302 the
    // tree has 26 against the list's 27.
    EXPECT_EQ(leaves.value(QStringLiteral("6211")).size(), 24);
    EXPECT_EQ(leaves.value(QStringLiteral("6302")).size(), 26);
}

// The heading nodes carry the headings' names.
TEST(LpTnvedData, HeadingNodesNameTheHeadings)
{
    QStringList nodes;
    for (const Node &n : TreeNodes())
        if (n.code.size() == 4)
            nodes << n.text;
    QStringList headings = lp::Headings();
    // The index relies on 4304 being the second heading, which HeadingsAndCodeEntries checks.
    headings.removeAt(1); // 4304
    EXPECT_EQ(nodes, headings);
}

} // namespace
