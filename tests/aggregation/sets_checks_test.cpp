/*
 * Runs the set checks on small tables and replies built in place and compares the problem each one
 * returns with an exact message, form control and kind. The first test fills a code table, passes
 * it through four checks in a fixed order and also asks which of them reported. The other two give
 * a pair of counts to CheckMatching and raw reply text to CheckSetCodesReply. The tests share the
 * message constants and the ExpectFirstProblem helper, while each case builds its own input.
 */
#include "aggregation/core/sets_checks.h"

#include "aggregation/core/sets_body.h"
#include "core/string_table.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using namespace sets;

namespace {

const QString kChecksCrLf = QStringLiteral("\r\n");
const QString kDomestic = QStringLiteral("Произведен в РФ");
const auto kStop = FormProblem::Kind::Stop;

// A row of the code table after the status check: status, extended status, emission type,
// package type.
struct Code {
    QString status;
    QString emission;
    // Empty unless a row gives it, so most cases list just status and emission. A case that sets
    // the package must still pass {} here, because the fields are filled by position.
    QString extended{};
    // A row that names no package counts as a single item, which keeps the set-code rule quiet
    // except where a case passes kSetPackage.
    QString package = QStringLiteral("Единица товара (UNIT)");
};

StringTable Codes(const QList<Code> &rows)
{
    // The column count comes first and the row count second, the same order as the column and row
    // arguments of SetCells below. An empty list gives a table with no rows.
    StringTable table(23, int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        // The row number ends each code, so no two rows hold the same one: row 0 ends in code0,
        // row 1 in code1.
        table.SetCells(1, row, QStringLiteral("0104600000000017215code%1").arg(row));
        table.SetCells(kCodeStatusColumn, row, rows[row].status);
        table.SetCells(kExtendedStatusColumn, row, rows[row].extended);
        table.SetCells(kEmissionColumn, row, rows[row].emission);
        table.SetCells(kPackageTypeColumn, row, rows[row].package);
    }
    return table;
}

// The checks in the order the build runs them; the first problem and which check found it.
struct Found {
    FormCheck problem;
    // Stays -1 when no check reports, which is the value the passing cases expect.
    int check = -1;
};
// Calls the checks one after another and returns at the first result that converts to true, so
// later checks never see a table that an earlier one has stopped.
Found FirstProblem(const StringTable &codes)
{
    // The position in this array is the number that the cases expect in their check field.
    // Reordering or inserting a check means renumbering those cases.
    const std::function<FormCheck(const StringTable &)> checks[] = {CheckEmitted, CheckAllApplied, CheckStatusRules,
                                                                    CheckPacking};
    // The bound repeats the array length by hand, so a fifth check would not run until it is
    // raised too.
    for (int i = 0; i < 4; ++i)
        if (FormCheck p = checks[i](codes))
            return {p, i};
    return {};
}

const QString kEmittedError = QStringLiteral("ОШИБКА!") + kChecksCrLf
                              + QStringLiteral("В таблице присутствуют коды в статусе ЭМИТИРОВАН") + kChecksCrLf
                              + QStringLiteral("Они еще не обработаны в базе ГИС МТ") + kChecksCrLf
                              + QStringLiteral("Подождите минуту и попробуйте снова");
const QString kAllApplied = QStringLiteral("ВНИМАНИЕ!") + kChecksCrLf
                            + QStringLiteral("Все коды единиц в таблице в статусе НАНЕСЕН") + kChecksCrLf
                            + QStringLiteral("Введите коды в оборот, потом сформируйте наборы!");
// Takes a list that is already joined, with ", " between statuses, and sets it on the same line as
// the heading, where the other messages break the line after it.
QString StatusError(const QString &list)
{
    return QStringLiteral("ОШИБКА! В таблице найдены коды в статусе ") + list + kChecksCrLf
           + QStringLiteral("Удалите эти коды и попробуйте заново");
}
const QString kPackedError = QStringLiteral("ОШИБКА!") + kChecksCrLf
                             + QStringLiteral("В таблице найдены коды уже состоящие в наборе") + kChecksCrLf
                             + QStringLiteral("Удалите эти коды и попробуйте заново");
const QString kSetCodesError = QStringLiteral("ОШИБКА!") + kChecksCrLf
                               + QStringLiteral("В таблице с кодами товаров найдены коды наборов") + kChecksCrLf
                               + QStringLiteral("Удалите эти коды и попробуйте заново");

} // namespace

TEST(SetsChecks, StatusRulesOfTheItemCodes)
{
    const QString retired = QStringLiteral("ВЫБЫЛ");
    const struct {
        const char *name;
        // The rules depend on the mix of rows, not on one row alone. Two domestic applied codes
        // give kAllApplied, but if one of the two is imported that check lets the table through
        // and the status rules report the domestic one.
        QList<Code> rows;
        // An empty message marks a table that must pass all four checks.
        QString message;
        const char *control;
        // Index into the array in FirstProblem. Both the packed and the set-code message come from
        // check 3, so there the text tells them apart, and the packed one wins even when the set
        // code stands in an earlier row.
        int check;
    } cases[] = {
        {"all domestic in circulation", {{kIntroduced, kDomestic}, {kIntroduced, kDomestic}}, {}, "", -1},
        {"imported applied and in circulation", {{kApplied, kImported}, {kIntroduced, kImported}}, {}, "", -1},
        {"one emitted stops first",
         {{kIntroduced, kDomestic}, {kEmitted, kImported}, {kApplied, kDomestic}},
         kEmittedError,
         "sgKod",
         0},
        {"all domestic applied: into circulation first",
         {{kApplied, kDomestic}, {kApplied, kDomestic}},
         kAllApplied,
         "cbVvodVid",
         1},
        {"all applied but one imported: the rules",
         {{kApplied, kDomestic}, {kApplied, kImported}},
         StatusError(kApplied),
         "sgKod",
         2},
        {"a domestic applied code among circulating ones",
         {{kIntroduced, kDomestic}, {kApplied, kDomestic}},
         StatusError(kApplied),
         "sgKod",
         2},
        {"the domestic rule lists every status but circulation, sorted, once",
         {{retired, kImported}, {kApplied, kDomestic}, {kApplied, kImported}, {retired, kDomestic}},
         StatusError(retired + QStringLiteral(", ") + kApplied),
         "sgKod",
         2},
        {"the imported rule lists the imported codes' wrong statuses only",
         {{retired, kImported},
          {kApplied, kImported},
          {kIntroduced, kDomestic},
          {QStringLiteral("НЕ НАЙДЕН"), kImported}},
         StatusError(retired + QStringLiteral(", НЕ НАЙДЕН")),
         "sgKod",
         2},
        {"a code packed already",
         {{kIntroduced, kDomestic, QStringLiteral("Код УПАКОВАН! в 0460")}},
         kPackedError,
         "sgKod",
         3},
        {"a set code among the items",
         {{kIntroduced, kDomestic}, {kIntroduced, kDomestic, {}, kSetPackage}},
         kSetCodesError,
         "sgKod",
         3},
        {"packed comes before set codes",
         {{kIntroduced, kDomestic, {}, kSetPackage}, {kIntroduced, kDomestic, kPacked}},
         kPackedError,
         "sgKod",
         3},
    };
    for (const auto &c : cases) {
        const Found found = FirstProblem(Codes(c.rows));
        // The index is compared only if the helper returns true, so a case whose problem already
        // differs does not go on to the index.
        if (ExpectFirstProblem(found.problem, c.name, c.message, c.control, kStop)) {
            EXPECT_EQ(found.check, c.check) << c.name;
        }
    }
}

// The outcome turns on complete against rows: 0 of 3 stops, 2 of 3 asks whether to go on with the
// two, and 3 of 3 raises nothing.
TEST(SetsChecks, TheMatchingStopsOrAsks)
{
    const QString none = QStringLiteral("Не удалось создать ни одного набора. Проверьте открываемые файлы.");
    // The numbers are complete, then rows, then complete again, matching the case with 2 and 3.
    const QString twoOfThree = QStringLiteral("ВНИМАНИЕ!!!") + kChecksCrLf
                               + QStringLiteral("Получится сформировать 2 наборов из 3 возможных") + kChecksCrLf
                               + QStringLiteral("Создаем 2 наборов?");
    const struct {
        int complete, rows;
        QString message;
        // For the 3 of 3 case no problem is expected, so its kind is just a filler.
        FormProblem::Kind kind;
    } cases[] = {{0, 3, none, kStop}, {2, 3, twoOfThree, FormProblem::Kind::Ask}, {3, 3, {}, kStop}};
    for (const auto &c : cases) {
        // Only the two counts are set; the other members keep their defaults, so the result must
        // not depend on them.
        SetMatching m;
        m.complete = c.complete;
        m.rows = c.rows;
        // The complete count serves as the case name and differs in each of the three cases.
        ExpectFirstProblem(CheckMatching(m), std::to_string(c.complete), c.message, "sgNabor", c.kind);
    }
}

TEST(SetsChecks, TheAnswerAboutTheSetCodes)
{
    using Json = nlohmann::json;
    // Builds one reply element, by default a set without a child key.
    const auto item = [](const char *status, const char *type = "SET", Json child = nullptr) {
        Json info = {{"cis", "c"}, {"status", status}, {"packageType", type}};
        // A null child leaves the key out altogether, while an empty array is written as an empty
        // list. Both forms must pass as a set not yet formed, so they have to stay distinct here.
        if (!child.is_null())
            info["child"] = child;
        return Json{{"cisInfo", info}};
    };
    // Turns the items into the text of a JSON array, since the check takes the reply as a string
    // and parses it itself.
    const auto reply = [](std::initializer_list<Json> items) { return QString::fromStdString(Json(items).dump()); };
    // One member is enough to make a set count as already formed.
    const Json kids = Json::array({"k1"});
    // Expected for text that does not parse, for an empty array and for an object in place of the
    // array.
    const QString noInfo = QStringLiteral("ОШИБКА!") + kChecksCrLf
                           + QStringLiteral("Не удалось получить информацию по наборам") + kChecksCrLf
                           + QStringLiteral("Попробуйте проверить позже");
    // The count covers elements whose package type is not SET: UNIT and LEVEL1 make 2, and the
    // emitted set between them is not reported because this rule comes first. The case with one
    // such element swaps the number in a copy, as replace changes the string it is called on.
    const QString units = QStringLiteral("ОШИБКА!") + kChecksCrLf
                          + QStringLiteral("В таблице наборов найдены коды единиц (всего 2 шт.)") + kChecksCrLf
                          + QStringLiteral("Удалите коды единиц из таблицы наборов и попробуйте заново");
    // Counts the emitted sets alone: one introduced and one emitted give 1, and this message comes
    // ahead of the one about introduced sets.
    const QString emitted = QStringLiteral("ОШИБКА!") + kChecksCrLf
                            + QStringLiteral("Не все коды в таблице наборов (всего 1 шт.) готовы к формированию")
                            + kChecksCrLf + QStringLiteral("Подождите пару минут и сформируйте наборы заново");
    const QString allIntroduced = QStringLiteral("ОШИБКА!") + kChecksCrLf
                                  + QStringLiteral("Все коды в таблице наборов уже в обороте") + kChecksCrLf
                                  + QStringLiteral("Сформировать наборы повторно не возможно");
    // One introduced set beside one that has members gives 1, so introduced sets are reported
    // before formed ones.
    const QString someIntroduced = QStringLiteral("ОШИБКА!") + kChecksCrLf
                                   + QStringLiteral("Часть кодов в таблице наборов (всего 1 шт.) уже в обороте")
                                   + kChecksCrLf + QStringLiteral("Удалите их из таблицы и попробуйте заново");
    const QString allFormed = QStringLiteral("ОШИБКА!") + kChecksCrLf
                              + QStringLiteral("Все коды наборов уже сформированы") + kChecksCrLf
                              + QStringLiteral("Сформировать наборы повторно не возможно");
    // Two of the three sets have members, so the count is 2; when all have them, the message
    // without a number is used.
    const QString someFormed = QStringLiteral("ОШИБКА!") + kChecksCrLf
                               + QStringLiteral("Часть кодов наборов (всего 2 шт.) уже сформирована") + kChecksCrLf
                               + QStringLiteral("Удалите их из таблицы и попробуйте заново");
    const struct {
        const char *name;
        // Kept as raw text rather than JSON so that a case can also hold a reply that does not
        // parse.
        QString reply;
        QString message;
    } cases[] = {
        {"applied sets", reply({item("APPLIED"), item("APPLIED")}), {}},
        {"an empty child list", reply({item("APPLIED", "SET", Json::array())}), {}},
        {"not JSON", QStringLiteral("<html>"), noInfo},
        {"an empty array", QStringLiteral("[]"), noInfo},
        {"an object", QStringLiteral(R"({"results":[1]})"), noInfo},
        {"units counted", reply({item("APPLIED", "UNIT"), item("EMITTED"), item("APPLIED", "LEVEL1")}), units},
        {"an item without cisInfo counts as no set", reply({item("APPLIED"), Json{{"errorMessage", "x"}}}),
         QString(units).replace(QStringLiteral("2 шт."), QStringLiteral("1 шт."))},
        {"emitted before introduced", reply({item("INTRODUCED"), item("EMITTED")}), emitted},
        {"all introduced", reply({item("INTRODUCED"), item("INTRODUCED")}), allIntroduced},
        {"some introduced", reply({item("INTRODUCED"), item("APPLIED", "SET", kids)}), someIntroduced},
        {"all formed", reply({item("APPLIED", "SET", kids), item("APPLIED", "SET", kids)}), allFormed},
        {"some formed", reply({item("APPLIED", "SET", kids), item("APPLIED"), item("APPLIED", "SET", kids)}),
         someFormed},
    };
    for (const auto &c : cases)
        ExpectFirstProblem(CheckSetCodesReply(c.reply), c.name, c.message, "sgNabor", kStop);
}
