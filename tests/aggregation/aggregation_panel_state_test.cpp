/*
 * Checks on plain values the functions that decide how the aggregation panel looks and what it
 * makes of a package reply; no window or server is built here. The larger tests keep their cases
 * in a table: a row holds the inputs and the expected answer, a loop calls the function under
 * test, and SCOPED_TRACE tells which row failed. The visible rows are compared through Shown,
 * which flattens a PanelView into one string. The tests share constants and no changing state, so
 * their order does not matter.
 */
#include "aggregation/core/aggregation_panel_state.h"

#include <gtest/gtest.h>

using namespace aggregation;

namespace {

using K = AggregationKind;
using T = PackageType;
using Act = PanelAction;

const QString kAggregationFile = QStringLiteral("Создать файл для агрегации");
// Expected in the aggregation rows even where pKillAll is hidden, because the caption is compared
// apart from visibility.
const QString kOneDocument = QStringLiteral("Единый документ на все агрегации");
// The space at the end belongs to the value: captions are compared exactly, so a label without it
// fails.
const QString kSsccLabel = QStringLiteral("SSCC-код: ");
const QString kCodeLabel = QStringLiteral("Код упаковки: ");

// The rows and panels shown, top to bottom; the rows of a panel beside in brackets
// after it, when the panel itself is shown.
QString Shown(const PanelView &v)
{
    QStringList rows;
    // The order of the pairs is the order of names in the expected strings. Moving a pair breaks
    // the rows that show both names although the flags are right. A name is tied to its flag by
    // hand here, so a new flag of PanelView stays unchecked until it is added.
    const std::pair<const char *, bool> top[] = {{"pActionSSCC", v.pActionSSCC},
                                                 {"pVidAgregat", v.pVidAgregat},
                                                 {"pTipUpak", v.pTipUpak},
                                                 {"pSSCC", v.pSSCC},
                                                 {"pKITU", v.pKITU},
                                                 {"pTipAgregat", v.pTipAgregat},
                                                 {"pKillAll", v.pKillAll}};
    for (const auto &[name, shown] : top)
        if (shown)
            rows << QString::fromLatin1(name);
    // Appends to rows by reference. With pSSCCxxx shown and pDivide alone set inside it, the
    // result is "pSSCCxxx[pDivide]"; a shown panel with nothing inside gives "pSSCCxxx[]", so it
    // still differs from a hidden one.
    auto panel = [&rows](const char *name, bool shown, std::initializer_list<std::pair<const char *, bool>> inner) {
        // The flags inside a hidden panel are dropped: their values cannot make a row fail, since
        // the user would not see those widgets either.
        if (!shown)
            return;
        QStringList in;
        for (const auto &[n, s] : inner)
            if (s)
                in << QString::fromLatin1(n);
        rows << QString::fromLatin1(name) + QLatin1Char('[') + in.join(QLatin1Char(' ')) + QLatin1Char(']');
    };
    // The panels follow the top rows whatever their place on the page, so in the expected strings
    // they stand last.
    panel("pSSCCxxx", v.pSSCCxxx, {{"pGenerateSSCC", v.pGenerateSSCC}, {"pDivide", v.pDivide}});
    panel("pMassKitu", v.pMassKitu, {{"pOpenXlsTsd", v.pOpenXlsTsd}, {"pOpenCsvAgr", v.pOpenCsvAgr}});
    return rows.join(QLatin1Char(' '));
}

// The first five fields are the input of PanelState, the others its expected answer. Rows are
// filled by position, so a field inserted in the middle shifts the values after it, and
// neighbouring bools would shift without a compile error.
struct ViewCase {
    K kind;
    T type;
    Act action;
    bool agregat;
    bool removal;
    const char *shown;
    QString fileCaption;
    QString killAllCaption; // what the box says whether shown or not
    QString label;
    // Depends on the type and the table, not on pSSCC being visible: the cases expect true for an
    // SSCC in an undivided table, also under a transformation, and false once agregat is set.
    bool ssccButtons;
    // False in a single case, aggregation with SsccPackages. The same action under disaggregation
    // expects true, because the action row is hidden there and its choice must not lock the type.
    bool typeEnabled;
    // Follows the type alone in these cases: true for SSCC, false for the other types, in any kind
    // and table mode.
    bool tsdShown;
    // Follows the kind alone: true for aggregation, false for transformation and disaggregation.
    bool tsdEnabled;
    // Last and defaulted, so that rows may leave it out. The cases that set it are transformations
    // without removal, where a tick left in the hidden box has to go.
    bool uncheck = false;
};

} // namespace

// Several rows set inputs that the kind has to ignore. The last one gives a disaggregation both
// SsccPackages and removal and still expects "pVidAgregat pKITU pKillAll" with the type enabled,
// the same as with Single and no removal.
TEST(AggregationPanelState, EachKindTypeActionAndModeShowsItsRows)
{
    const QString transform = QStringLiteral("Создать файл для трансформации");
    const QString clearAll = QStringLiteral("Очистить все упаковки из таблицы");
    const QString dissolve = QStringLiteral("Создать файл расформирования");
    const QString dissolveAll = QStringLiteral("Расформировать все упаковки из таблицы");
    const ViewCase cases[] = {
        // One package typed by hand: an SSCC with its generation buttons, any other code without.
        {K::Aggregation, T::Sscc, Act::Single, false, false, "pActionSSCC pVidAgregat pTipUpak pSSCC", kAggregationFile,
         kOneDocument, kSsccLabel, true, true, true, true},
        {K::Aggregation, T::Kigu, Act::Single, false, false, "pActionSSCC pVidAgregat pTipUpak pSSCC", kAggregationFile,
         kOneDocument, kCodeLabel, false, true, false, true},
        {K::Aggregation, T::Kin, Act::Single, false, false, "pActionSSCC pVidAgregat pTipUpak pSSCC", kAggregationFile,
         kOneDocument, kCodeLabel, false, true, false, true},
        // The SSCC list: its generation alone, the kind and type rows collapsed.
        {K::Aggregation, T::Sscc, Act::GenerateSscc, false, false, "pActionSSCC pSSCCxxx[pGenerateSSCC]",
         kAggregationFile, kOneDocument, kSsccLabel, true, true, true, true},
        // Division under generated SSCC codes locks the type.
        {K::Aggregation, T::Sscc, Act::SsccPackages, false, false, "pActionSSCC pVidAgregat pTipUpak pSSCCxxx[pDivide]",
         kAggregationFile, kOneDocument, kSsccLabel, true, false, true, true},
        {K::Aggregation, T::Kitu, Act::AnyType, false, false,
         "pActionSSCC pVidAgregat pTipUpak pMassKitu[pOpenXlsTsd pOpenCsvAgr]", kAggregationFile, kOneDocument,
         kCodeLabel, false, true, false, true},
        // A divided table: no package typed, the box of one document for all.
        {K::Aggregation, T::Sscc, Act::Single, true, false, "pActionSSCC pVidAgregat pTipUpak pKillAll",
         kAggregationFile, kOneDocument, kSsccLabel, false, true, true, true},
        {K::Aggregation, T::Sscc, Act::AnyType, true, false,
         "pActionSSCC pVidAgregat pTipUpak pKillAll pMassKitu[pOpenXlsTsd pOpenCsvAgr]", kAggregationFile, kOneDocument,
         kSsccLabel, false, true, true, true},
        {K::Aggregation, T::Kigu, Act::AnyType, true, false,
         "pActionSSCC pVidAgregat pTipUpak pKillAll pMassKitu[pOpenXlsTsd pOpenCsvAgr]", kAggregationFile, kOneDocument,
         kCodeLabel, false, true, false, true},
        {K::Aggregation, T::Sscc, Act::GenerateSscc, true, false, "pActionSSCC pSSCCxxx[pGenerateSSCC]",
         kAggregationFile, kOneDocument, kSsccLabel, false, true, true, true},
        // An emptied action list reads as the single package.
        {K::Aggregation, T::Sscc, Act::None, false, false, "pActionSSCC pVidAgregat pTipUpak pSSCC", kAggregationFile,
         kOneDocument, kSsccLabel, true, true, true, true},
        // A transformation chooses its package; removal shows the box, addition unticks it.
        {K::Transformation, T::Sscc, Act::Single, false, false, "pVidAgregat pKITU pTipAgregat", transform, clearAll,
         kSsccLabel, true, true, true, false, true},
        {K::Transformation, T::Sscc, Act::Single, false, true, "pVidAgregat pKITU pTipAgregat pKillAll", transform,
         clearAll, kSsccLabel, true, true, true, false},
        {K::Transformation, T::Kitu, Act::Single, true, true, "pVidAgregat pKITU pTipAgregat pKillAll", transform,
         clearAll, kCodeLabel, false, true, false, false},
        // The action of the hidden action row does not reach the other kinds.
        {K::Transformation, T::Sscc, Act::AnyType, false, false, "pVidAgregat pKITU pTipAgregat", transform, clearAll,
         kSsccLabel, true, true, true, false, true},
        {K::Disaggregation, T::Sscc, Act::Single, false, false, "pVidAgregat pKITU pKillAll", dissolve, dissolveAll,
         kSsccLabel, true, true, true, false},
        {K::Disaggregation, T::Kigu, Act::GenerateSscc, true, false, "pVidAgregat pKITU pKillAll", dissolve,
         dissolveAll, kCodeLabel, false, true, false, false},
        {K::Disaggregation, T::Sscc, Act::SsccPackages, false, true, "pVidAgregat pKITU pKillAll", dissolve,
         dissolveAll, kSsccLabel, true, true, true, false},
    };
    for (const ViewCase &c : cases) {
        // The braces follow the member order of the input. The last two values are both bool, so
        // swapping them would compile and show up only in the rows where they differ.
        const PanelView v = PanelState({c.kind, c.type, c.action, c.agregat, c.removal});
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " type " << int(c.type) << " action "
                                        << int(c.action) << " agregat " << c.agregat << " removal " << c.removal);
        // The conversion makes this a std::string against a C string, compared by content and
        // printed readably on failure.
        EXPECT_EQ(Shown(v).toStdString(), c.shown);
        EXPECT_EQ(v.fileCaption, c.fileCaption);
        EXPECT_EQ(v.killAllCaption, c.killAllCaption);
        EXPECT_EQ(v.lbSsCc, c.label);
        EXPECT_EQ(v.ssccButtons, c.ssccButtons);
        EXPECT_EQ(v.cbTypeUpakEnabled, c.typeEnabled);
        EXPECT_EQ(v.sbTsdAgrShown, c.tsdShown);
        EXPECT_EQ(v.sbTsdAgrEnabled, c.tsdEnabled);
        EXPECT_EQ(v.uncheckKillAll, c.uncheck);
    }
}

// Two rules are crossed here. The type sets the length of the list: four actions for SSCC, two for
// the others. The selected index is 0 unless an aggregation has a divided table; then it is the
// last entry, 3 of the four or 1 of the two, which is AnyType in both lists.
TEST(AggregationPanelState, ActionListFollowsTypeModeAndKind)
{
    // Built from ActionCaption, so it proves the order and membership of the list but not the
    // wording.
    const QStringList all{ActionCaption(Act::Single), ActionCaption(Act::GenerateSscc),
                          ActionCaption(Act::SsccPackages), ActionCaption(Act::AnyType)};
    // Spelled out, so the rows with a short list also pin the wording of these two captions.
    const QStringList two{QStringLiteral("Создание единичной упаковки"),
                          QStringLiteral("Агрегация в упаковки любого типа")};
    struct Case {
        K kind;
        T type;
        bool agregat;
        QStringList items;
        // Index into items, so it has to move when an action is added before the chosen one.
        int selected;
    };
    const Case cases[] = {
        {K::Aggregation, T::Sscc, false, all, 0},   {K::Aggregation, T::Kigu, false, two, 0},
        {K::Aggregation, T::Kitu, false, two, 0},   {K::Aggregation, T::Kin, false, two, 0},
        {K::Aggregation, T::Sscc, true, all, 3},    {K::Aggregation, T::Kin, true, two, 1},
        {K::Transformation, T::Sscc, true, all, 0}, {K::Disaggregation, T::Kigu, true, two, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " type " << int(c.type) << " agregat "
                                        << c.agregat);
        const ActionList list = PanelActions(c.kind, c.type, c.agregat);
        EXPECT_EQ(list.items, c.items);
        EXPECT_EQ(list.selected, c.selected);
    }
    // The two captions missing from the short list are pinned as literals, since a list built from
    // ActionCaption would follow a changed text unnoticed.
    EXPECT_EQ(all.at(1), QStringLiteral("Генерация SSCC и печать транспортных этикеток"));
    EXPECT_EQ(all.at(2), QStringLiteral("Агрегация в упаковки с генерацией SSCC"));
}

// The list box hands back only a text, so the action has to be recovered from its caption. The
// round trip would fail if two actions had the same caption.
TEST(AggregationPanelState, ActionsAreKnownByCaptionWithTheirHelpPages)
{
    const std::pair<Act, const char *> paths[] = {{Act::Single, "/agregat/#onesscc"},
                                                  {Act::GenerateSscc, "/agregat/#bigsscc"},
                                                  {Act::SsccPackages, "/agregat/#onlysscc"},
                                                  {Act::AnyType, "/agregat/#fixsscc"}};
    for (const auto &[action, path] : paths) {
        EXPECT_EQ(ActionOfCaption(ActionCaption(action)), action);
        EXPECT_EQ(ActionHelpPath(action), QString::fromLatin1(path));
    }
    // An emptied list has no current text; it reads as None instead of falling back to the first
    // action.
    EXPECT_EQ(ActionOfCaption(QString()), Act::None);
    // One space too many is already an unknown caption: the match is exact and nothing is trimmed.
    EXPECT_EQ(ActionOfCaption(QStringLiteral("Создание единичной упаковки ")), Act::None);
    // An empty path is how the caller learns that there is no page to open.
    EXPECT_TRUE(ActionHelpPath(Act::None).isEmpty());
}

TEST(AggregationPanelState, PackageColumnTitles)
{
    EXPECT_EQ(PackageColumnTitle(T::Kigu), QStringLiteral("Групповая упаковка (КИГУ)"));
    EXPECT_EQ(PackageColumnTitle(T::Sscc), QStringLiteral("Транспортная упаковка (SSCC)"));
    // Differs from the SSCC title only in the brackets, so a mix-up of the two transport types
    // shows there alone.
    EXPECT_EQ(PackageColumnTitle(T::Kitu), QStringLiteral("Транспортная упаковка (КИТУ)"));
    EXPECT_EQ(PackageColumnTitle(T::Kin), QStringLiteral("Упаковка набора (КИН)"));
}

TEST(AggregationPanelState, ButtonsFollowTokenTableActionAndMode)
{
    struct Case {
        const char *name;
        // In order: token, filled table, SSCC codes in the table, divided table, box ticked,
        // action. Five bools stand in a row, so a swapped pair compiles; the case name tells what
        // was meant.
        ButtonsInput in;
        // send shown, send enabled, file, division, list, check, kill-all box, cbATK, request
        bool expected[9];
    };
    // Shown and enabled are worked out apart: "one package, no token" expects the send button
    // hidden yet enabled, 0 then 1. The token also governs checking and the request, while the
    // file, the division and the list do without it.
    const Case cases[] = {
        {"empty table, token", {true, false, false, false, false, Act::Single}, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"one package, token", {true, true, false, false, false, Act::Single}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"one package, no token", {false, true, false, false, false, Act::Single}, {0, 1, 1, 1, 1, 0, 1, 1, 0}},
        {"emptied action list", {true, true, false, false, false, Act::None}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // Packages from files or division: sent only once the table is divided.
        {"any type, table undivided", {true, true, false, false, false, Act::AnyType}, {1, 0, 0, 1, 1, 1, 1, 1, 1}},
        {"any type, no token", {false, true, false, false, false, Act::AnyType}, {0, 0, 0, 1, 1, 0, 1, 1, 0}},
        {"any type, divided", {true, true, false, true, false, Act::AnyType}, {1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"SSCC division, divided", {true, true, false, true, false, Act::SsccPackages}, {1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"one package, divided", {true, true, false, true, false, Act::Single}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // The SSCC list is checked and printed only when the table holds SSCC codes.
        {"generation, goods in the table",
         {true, true, false, false, false, Act::GenerateSscc},
         {1, 0, 0, 1, 0, 0, 1, 1, 1}},
        {"generation, SSCC in the table",
         {true, true, true, false, false, Act::GenerateSscc},
         {1, 0, 0, 1, 1, 1, 1, 1, 1}},
        // All packages of the table: none is chosen.
        {"kill-all ticked", {true, true, false, false, true, Act::Single}, {1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"kill-all ticked, no token", {false, false, false, false, true, Act::Single}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PanelButtons b = PanelButtonState(c.in);
        // Has to keep the order given at expected, because the two arrays are compared by index
        // alone.
        const bool got[9] = {b.sendShown,    b.sendEnabled,    b.fileEnabled,    b.divisionEnabled, b.listEnabled,
                             b.checkEnabled, b.killAllEnabled, b.packageEnabled, b.requestEnabled};
        // The index printed on failure counts from 0: item 3 is the division, item 8 the request.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "item " << i;
    }
}

// The cases go from no answer (status 0) through error statuses and replies without a result array
// to real lists. An error body that is not JSON leaves the text after the number empty, so 403
// gives "Ошибка (403) " with its space.
TEST(AggregationPanelState, PackageListTakesTheBoxesInReplyOrder)
{
    const QString none = QStringLiteral("Не найдено ни одной транспортной упаковки");
    const QString empty = QStringLiteral("Сервер вернул пустой ответ. Повторите запрос позже");
    struct Case {
        int status;
        const char *reply;
        // Tells whether the shown list is to be replaced. An empty result array gives false and
        // keeps the old list; entries without a single box give true with no codes and empty it.
        // The message is the same in both cases, so this flag is the only difference.
        bool refill;
        // The last case has five entries and expects two codes: the GROUP entry, the BOX without a
        // cis and the bare string "x" are skipped. "002" stays before "001", so the codes are not
        // sorted.
        QStringList codes;
        QString message;
    };
    const Case cases[] = {
        {0, "", false, {}, QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет")},
        {500, R"({"error_message":"Внутренняя ошибка"})", false, {}, QStringLiteral("Ошибка (500) Внутренняя ошибка")},
        {403, "Forbidden", false, {}, QStringLiteral("Ошибка (403) ")},
        {200, R"({"isLastPage":true})", false, {}, empty},
        {200, R"({"result":{}})", false, {}, empty},
        {200, "<html>", false, {}, empty},
        {200, R"({"result":[]})", false, {}, none},
        {200, R"({"result":[{"cis":"Act","generalPackageType":"GROUP"},{"cis":"B"}]})", true, {}, none},
        {200,
         R"({"result":[{"cis":"002","generalPackageType":"BOX"},{"cis":"K","generalPackageType":"GROUP"},)"
         R"({"cis":"001","generalPackageType":"BOX"},{"generalPackageType":"BOX"},"x"]})",
         true,
         {QStringLiteral("002"), QStringLiteral("001")},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        // The reply is decoded as UTF-8 because the error text in it is Cyrillic. The wanted
        // package type and the message for no boxes come from the caller.
        const PackageList list = ReadPackageList(c.status, QString::fromUtf8(c.reply), QStringLiteral("BOX"), kNoBoxes);
        EXPECT_EQ(list.refill, c.refill);
        EXPECT_EQ(list.codes, c.codes);
        EXPECT_EQ(list.message, c.message);
    }
}
