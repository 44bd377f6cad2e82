/*
 * Checks the rules a new order and a code download must meet, calling each rule as a plain
 * function without opening a window. A rule returns nothing when its input passes, or else a
 * problem with a message, a control to focus and a kind. Most tests are tables of named cases:
 * small builders make a filled form, a case spoils one part of it, and a shared runner compares
 * the answer with the expected one. Several cases hold two faults at once, which fixes the order
 * in which a rule looks for them.
 */
#include "orders/core/order_checks.h"

#include <gtest/gtest.h>

#include <vector>

using order::NewOrderParams;
using order::NewOrderRow;
using Kind = FormProblem::Kind;

namespace {

// Ends the messages that point to a row; the texts must match to the character, line break
// included.
const QString kFix = QStringLiteral("\r\nИсправьте таблицу и загрузите заново");
const QString kProductionCaption = QStringLiteral("Производство в РФ");
const QString kImportCaption = QStringLiteral("Ввезен в РФ (Импорт)");
const QString kRemark = QStringLiteral("Перемаркировка");
const QString kRemains = QStringLiteral("Маркировка остатков");
const QString kUnitCaption = QStringLiteral("Единица товара");
const QString kSetCaption = QStringLiteral("Набор");
const QString kSetWithCaption = QStringLiteral("Набор с вложениями");
// The leading 029 is what makes a GTIN technical for the checks below.
const QString kTechnical = QStringLiteral("02900000000001");

// What a check must find: the message, the control to focus, the kind and the grid row.
struct OrderExpected {
    QString message;
    QString control;
    Kind kind = Kind::Stop;
    // Rows count from 1, so 0 means that the problem belongs to no single row.
    int row = 0;
};

struct Case {
    const char *name;
    NewOrderParams params;
    std::optional<OrderExpected> problem; // none: the check passes
};

// A problem that stops the work, with no control to focus.
OrderExpected Told(const QString &message, int row = 0)
{
    return {message, {}, Kind::Stop, row};
}

// The defaults, five pieces of a plain unit, are acceptable to the quantity and set checks, so a
// case spells out only the part it is about.
NewOrderRow Line(const QString &gtin, const QString &quantity = QStringLiteral("5"), const QString &kind = kUnitCaption)
{
    return {gtin, quantity, kind};
}

// A filled form of the given lines under a method of production.
NewOrderParams Form(const QList<NewOrderRow> &rows, const QString &method = kProductionCaption)
{
    // The connection id and the method for technical GTINs are filled too; a test that needs other
    // values changes them on the returned form.
    return {QStringLiteral("conn-1"), rows, method, kRemark};
}

QList<NewOrderRow> Lines(int count)
{
    QList<NewOrderRow> rows;
    // Pads the number to 11 digits after 046, so each line gets its own 14-character GTIN: 1 gives
    // 04600000000001.
    for (int i = 1; i <= count; ++i)
        rows << Line(QStringLiteral("046") + QString::number(i).rightJustified(11, QLatin1Char('0')));
    return rows;
}

void ExpectProblem(const FormCheck &got, const std::optional<OrderExpected> &want, int row = -1)
{
    // ASSERT leaves only this helper, so the caller's loop still goes on to its next case. It also
    // protects the reads below from an empty optional.
    ASSERT_EQ(got.has_value(), want.has_value()) << (got ? got->message.toStdString() : std::string("no problem"));
    if (!got)
        return;
    EXPECT_EQ(got->message, want->message);
    EXPECT_EQ(got->control, want->control);
    EXPECT_EQ(got->kind, want->kind);
    // The default -1 stands for a check that reports no row, and then no row is compared.
    if (row >= 0) {
        EXPECT_EQ(row, want->row);
    }
}

// Runs a check that names a grid row over its table.
template <typename Check>
void RunRowCases(Check check, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that is no row, so a passing check has to write the 0 expected below
        // itself.
        int row = -1;
        ExpectProblem(check(c.params, &row), c.problem, row);
        if (!c.problem) {
            EXPECT_EQ(row, 0);
        }
    }
}

template <typename Check>
void RunCases(Check check, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectProblem(check(c.params), c.problem);
    }
}

} // namespace

TEST(OrderChecks, NewOrderLines)
{
    const QString noGtin = QStringLiteral("Не во всех строках таблицы заполнен ГТИН (первая строка ");
    // The limit is 100 orders of 10 lines, that is 1000 lines; the cases test both 1000 and 1001.
    const OrderExpected tooMany =
        Told(QStringLiteral("Количество заказов не может превышать 100 (один заказ 10 строк)\r\n"
                            "Сократите таблицу до 1000 строк и попробуйте снова"));
    // The id holds only blanks and the line has no GTIN, so the expected message proves both that
    // blanks count as empty and that the id is checked first.
    NewOrderParams noConnection = Form({Line(QString())});
    noConnection.connectionId = QStringLiteral("  ");
    QList<NewOrderRow> overfull = Lines(1001);
    // With the first GTIN cleared, a check that read the lines before counting them would answer
    // with row 1 instead of the line limit.
    overfull[0].gtin.clear();
    RunRowCases(
        order::CheckNewOrderLines,
        {
            {"filled lines pass", Form(Lines(3)), std::nullopt},
            {"an empty grid passes without a word", Form({}), std::nullopt},
            {"the connection id comes first", noConnection,
             OrderExpected{QStringLiteral("Необходимо заполнить идентификатор соединения"),
                           QStringLiteral("edIdConnect")}},
            {"1000 lines pass", Form(Lines(1000)), std::nullopt},
            {"1001 lines are refused before their GTINs are read", Form(overfull), tooMany},
            {"a blank GTIN names its row", Form({Line(QStringLiteral("1")), Line(QStringLiteral(" "))}),
             Told(noGtin + QStringLiteral("2)") + kFix, 2)},
            {"the first of two blank GTINs", Form({Line(QStringLiteral("1")), Line(QString()), Line(QString())}),
             Told(noGtin + QStringLiteral("2)") + kFix, 2)},
            {"a long GTIN is not this check's", Form({Line(QStringLiteral("046000000000091"))}), std::nullopt},
        });
}

// Only a GTIN longer than 14 characters is refused, measured without the blanks around it: 16
// characters with a blank at each end pass, 15 digits do not. Shorter ones pass here.
TEST(OrderChecks, GtinLengths)
{
    const QString tooLong = QStringLiteral("ГТИН должен состоять из 14 цифр (первая строка c ошибкой ");
    RunRowCases(
        order::CheckGtinLengths,
        {
            {"14 characters pass", Form({Line(QStringLiteral("04600000000009"))}), std::nullopt},
            {"blanks around do not count", Form({Line(QStringLiteral(" 04600000000009 "))}), std::nullopt},
            {"shorter ones pass", Form({Line(QStringLiteral("9"))}), std::nullopt},
            {"15 characters name their row",
             Form({Line(QStringLiteral("1")), Line(QStringLiteral("2")), Line(QStringLiteral("046000000000091"))}),
             Told(tooLong + QStringLiteral("3)") + kFix, 3)},
            {"the first of two",
             Form({Line(QStringLiteral("1")), Line(QStringLiteral("046000000000091")),
                   Line(QStringLiteral("0460000000000912"))}),
             Told(tooLong + QStringLiteral("2)") + kFix, 2)},
        });
}

// Two passes over the lines are expected: the first looks for a blank quantity anywhere, the
// second judges the values line by line. So 150001 followed by a blank reports the blank in row 2,
// while 150001 followed by 0 reports the excess.
TEST(OrderChecks, Quantities)
{
    const QString gtin = QStringLiteral("04600000000009");
    const OrderExpected unfilled =
        Told(QStringLiteral("Не во всех строках таблицы заполнено количество (первая строка 2)") + kFix, 2);
    // Unlike the blank quantity, these two problems name no row in their text, so the expected row
    // stays 0.
    const OrderExpected tooMany = Told(QStringLiteral("Количество кодов по одному GTIN не должно превышать 150 000"));
    const OrderExpected zero = Told(QStringLiteral("Количество заказываемых кодов не должно быть нулевым"));
    // Both lines carry the same GTIN, yet 1 and 150000 pass together: the limit is applied to each
    // line, not to the sum.
    const auto two = [&](const char *first, const char *second) {
        return Form({Line(gtin, QString::fromUtf8(first)), Line(gtin, QString::fromUtf8(second))});
    };
    RunRowCases(order::CheckQuantities,
                {
                    {"whole numbers up to 150 000 pass", two("1", "150000"), std::nullopt},
                    {"blanks around a number pass", two(" 7 ", "1"), std::nullopt},
                    {"a blank quantity names its row", two("1", " "), unfilled},
                    {"every quantity filled before any is read", two("150001", ""), unfilled},
                    {"above 150 000", two("1", "150001"), tooMany},
                    {"zero", two("0", "1"), zero},
                    {"no number counts as zero", two("пять", "1"), zero},
                    {"the first line at fault: zero before too many", two("0", "150001"), zero},
                    {"the first line at fault: too many before zero", two("150001", "0"), tooMany},
                });
}

TEST(OrderChecks, TechnicalMethod)
{
    const QString onlyRemark = QStringLiteral(
        "В таблице присутствуют технические ГТИН. Способ выпуска для них может быть только \"Перемаркировка\"");
    // The method named in the message comes from the form, not from a fixed text: here it is
    // replaced by the one for leftovers. The technical GTIN stands second, so the check must look
    // past the first line.
    NewOrderParams leftovers = Form({Line(QStringLiteral("04600000000001")), Line(kTechnical)}, kImportCaption);
    leftovers.technicalMethod = kRemains;
    RunCases(order::CheckTechnicalMethod,
             {
                 {"production with a technical GTIN", Form({Line(QStringLiteral("04600000000001")), Line(kTechnical)}),
                  Told(onlyRemark)},
                 {"import names the group's method", leftovers,
                  Told(QStringLiteral("В таблице присутствуют технические ГТИН. Способ выпуска для них может быть "
                                      "только \"Маркировка остатков\""))},
                 {"re-marking takes them", Form({Line(kTechnical)}, kRemark), std::nullopt},
                 {"leftovers take them", Form({Line(kTechnical)}, kRemains), std::nullopt},
                 {"no technical GTIN", Form({Line(QStringLiteral("04600000000001"))}), std::nullopt},
                 {"029 inside a GTIN is no prefix", Form({Line(QStringLiteral("00290000000001"))}), std::nullopt},
                 {"a set is the next check's", Form({Line(kTechnical, QStringLiteral("1"), kSetCaption)}, kRemark),
                  std::nullopt},
             });
}

// These forms use re-marking, which the method check accepts, so being a set is the only thing
// left to refuse. Both set captions count as sets.
TEST(OrderChecks, TechnicalSets)
{
    const OrderExpected inSets =
        Told(QStringLiteral("В таблице присутствуют технические ГТИН. Они не могут использоваться в наборах"));
    RunCases(
        order::CheckTechnicalSets,
        {
            {"a technical unit", Form({Line(kTechnical)}, kRemark), std::nullopt},
            {"a technical set",
             Form({Line(QStringLiteral("1")), Line(kTechnical, QStringLiteral("1"), kSetCaption)}, kRemark), inSets},
            {"a technical set with enclosures", Form({Line(kTechnical, QStringLiteral("1"), kSetWithCaption)}, kRemark),
             inSets},
            {"an ordinary set",
             Form({Line(QStringLiteral("04600000000001"), QStringLiteral("1"), kSetCaption)}, kRemark), std::nullopt},
        });
}

// This problem is a question, not a stop. Ten lines in one order pass silently; eleven need two
// orders and ask. The number of orders is passed in by the caller and only quoted in the text.
TEST(OrderChecks, OrderCountAsks)
{
    const struct {
        int lines;
        int orders;
        std::optional<OrderExpected> problem;
    } cases[] = {
        {1, 1, std::nullopt},
        {10, 1, std::nullopt},
        {11, 2,
         OrderExpected{QStringLiteral("Количество позиций в одном заказе не может превышать 10 (Один заказ - 10 GTIN). "
                                      "Создаем 2  заказов?"),
                       {},
                       Kind::Ask}},
        // Sets take orders of their own: the question names the orders, not lines / 10.
        {13, 3,
         OrderExpected{QStringLiteral("Количество позиций в одном заказе не может превышать 10 (Один заказ - 10 GTIN). "
                                      "Создаем 3  заказов?"),
                       {},
                       Kind::Ask}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        ExpectProblem(order::CheckOrderCount(c.lines, c.orders), c.problem);
    }
}

// The group code alone does not decide: the same lp gives leftovers or re-marking depending on the
// caption. A group without a caption gets re-marking.
TEST(OrderChecks, TechnicalGtinMethodFollowsTheGroup)
{
    EXPECT_EQ(order::TechnicalGtinMethod(QStringLiteral("lp"), QStringLiteral("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)")), kRemains);
    EXPECT_EQ(order::TechnicalGtinMethod(QStringLiteral("lp"), QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ")), kRemark);
    EXPECT_EQ(order::TechnicalGtinMethod(QStringLiteral("bio"), QString()), kRemark);
}

// The token is checked first, whatever is selected. Only a sub-order is then judged by its status
// and its remaining codes; the other two kinds of download pass even with a received status and a
// count of 0.
TEST(OrderChecks, CodeDownload)
{
    const QString subOrder = QStringLiteral("Подзаказ");
    const QString active = QStringLiteral("Активен");
    const OrderExpected noToken = Told(QStringLiteral("Не удалось получить динамический токен СУЗ, попробуйте позже"));
    // A problem with an empty message still stops the download, but there is nothing to tell the
    // user. It differs from no problem at all, which lets the download go on.
    const OrderExpected silent = Told(QString());
    const struct {
        const char *name;
        order::CodeDownloadParams params;
        std::optional<OrderExpected> problem;
    } cases[] = {
        {"an active sub-order with codes", {QStringLiteral("t"), subOrder, active, QStringLiteral("3")}, std::nullopt},
        {"blanks around the count", {QStringLiteral("t"), subOrder, active, QStringLiteral(" 2 ")}, std::nullopt},
        {"no token", {QString(), subOrder, active, QStringLiteral("3")}, noToken},
        {"no token comes before the sub-order",
         {QString(), subOrder, QStringLiteral("Получен"), QStringLiteral("0")},
         noToken},
        {"a received sub-order stops silently",
         {QStringLiteral("t"), subOrder, QStringLiteral("Получен"), QStringLiteral("3")},
         silent},
        {"no codes left", {QStringLiteral("t"), subOrder, active, QStringLiteral("0")}, silent},
        {"a count that is no number", {QStringLiteral("t"), subOrder, active, QString()}, silent},
        {"all codes pass over the selection",
         {QStringLiteral("t"), QStringLiteral("Все коды"), QStringLiteral("Получен"), QStringLiteral("0")},
         std::nullopt},
        {"an order passes over the selection",
         {QStringLiteral("t"), QStringLiteral("Заказ"), QStringLiteral("Получен"), QStringLiteral("0")},
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectProblem(order::CheckCodeDownload(c.params), c.problem);
    }
}
