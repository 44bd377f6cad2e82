/*
 * Turns the state of a sets build into either nothing, meaning go on, or one problem holding a
 * text and the name of a control. The table checks scan the code table through AnyRow, while the
 * reply check parses the answer and counts its entries. None of them changes a table or keeps a
 * result, so the caller's order alone decides which text is shown. The emitted and all-applied
 * checks have to run before the status rules, which would catch the same codes but advise deleting
 * them. Only the matching can end in a question; the other problems stop the build.
 */
#include "aggregation/core/sets_checks.h"

#include "aggregation/core/sets_body.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"
#include "services/service_texts.h"

#include <nlohmann/json.hpp>

namespace sets {

namespace {

FormCheck Stop(const QString &message, const char *control)
{
    return FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop};
}

// Whether `test` holds for any row.
template <class Test>
bool AnyRow(const StringTable &codes, Test test)
{
    // Ends at the first hit. A table without rows gives false, so each caller settles what that
    // means: CheckAllApplied stops on it, the other three let it pass.
    for (int row = 0; row < codes.RowCount(); ++row)
        if (test(row))
            return true;
    return false;
}

// A missing key, a value that is not a string and an entry that is not an object all give an empty
// text, so callers can compare without guarding. Without the is_string test, get would throw on
// another type.
QString Text(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return QString();
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

const QString kCheckCodesQuestion =
    QStringLiteral("ВНИМАНИЕ!") + kCrLf
    + QStringLiteral("Все коды единиц, входящие в набор должны быть в обороте (кроме ввоза наборов в РФ)") + kCrLf
    + QStringLiteral("Будет проведена проверка которая может занять продолжительное время") + kCrLf
    + QStringLiteral("Если Вы уверены, что все коды в обороте, то можете от нее отказаться") + kCrLf + kCrLf
    + QStringLiteral("Проверить коды в таблице?");
const QString kNoExchange = kSetUpExchange;

FormCheck CheckMatching(const SetMatching &matching)
{
    // Zero has to be tested first: an empty sets table has complete 0 and rows 0, which the
    // equality below would let through.
    if (matching.complete == 0)
        return Stop(QStringLiteral("Не удалось создать ни одного набора. Проверьте открываемые файлы."), "sgNabor");
    if (matching.complete == matching.rows)
        return std::nullopt;
    // With 7 of 10 rows complete, the text says 7 sets of 10 possible can be formed and asks
    // whether to create 7.
    const QString complete = QString::number(matching.complete);
    return FormProblem{QStringLiteral("ВНИМАНИЕ!!!") + kCrLf + QStringLiteral("Получится сформировать ") + complete
                           + QStringLiteral(" наборов из ") + QString::number(matching.rows)
                           + QStringLiteral(" возможных") + kCrLf + QStringLiteral("Создаем ") + complete
                           + QStringLiteral(" наборов?"),
                       QStringLiteral("sgNabor"), FormProblem::Kind::Ask};
}

FormCheck CheckEmitted(const StringTable &codes)
{
    // The origin is not looked at: an imported code in this status stops the build just as a
    // domestic one does.
    if (!AnyRow(codes, [&](int row) { return codes.Cells(kCodeStatusColumn, row) == kEmitted; }))
        return std::nullopt;
    return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("В таблице присутствуют коды в статусе ЭМИТИРОВАН")
                    + kCrLf + QStringLiteral("Они еще не обработаны в базе ГИС МТ") + kCrLf
                    + QStringLiteral("Подождите минуту и попробуйте снова"),
                "sgKod");
}

FormCheck CheckAllApplied(const StringTable &codes)
{
    // Looks for a counterexample: one row that is imported or in another status ends the check.
    // Nine domestic codes applied and one in circulation pass here, and CheckStatusRules then
    // stops on the nine.
    if (AnyRow(codes, [&](int row) {
            return codes.Cells(kCodeStatusColumn, row) != kApplied || Imported(codes.Cells(kEmissionColumn, row));
        }))
        return std::nullopt;
    return Stop(QStringLiteral("ВНИМАНИЕ!") + kCrLf + QStringLiteral("Все коды единиц в таблице в статусе НАНЕСЕН")
                    + kCrLf + QStringLiteral("Введите коды в оборот, потом сформируйте наборы!"),
                "cbVvodVid");
}

FormCheck CheckStatusRules(const StringTable &codes)
{
    const auto status = [&](int row) { return codes.Cells(kCodeStatusColumn, row); };
    const auto imported = [&](int row) { return Imported(codes.Cells(kEmissionColumn, row)); };
    QStringList listed;
    // A single domestic code out of circulation selects this branch. That row's own status is
    // always listed, so the list cannot be empty here.
    if (AnyRow(codes, [&](int row) { return !imported(row) && status(row) != kIntroduced; })) {
        // Every status other than "В ОБОРОТЕ" is named, whatever the code's origin.
        for (int row = 0; row < codes.RowCount(); ++row)
            if (status(row) != kIntroduced)
                listed << status(row);
    } else {
        // Reached only when every domestic code is in circulation, so just the imported rows can
        // still break a rule. An imported "НАНЕСЕН" is accepted here, though the branch above
        // would name it.
        for (int row = 0; row < codes.RowCount(); ++row)
            if (imported(row) && !StatusAllowed(status(row), kImported))
                listed << status(row);
        if (listed.isEmpty())
            return std::nullopt;
    }
    // The list holds one status per offending row; StatusList reduces it, so twenty rows sharing a
    // status name it once.
    return Stop(QStringLiteral("ОШИБКА! В таблице найдены коды в статусе ") + StatusList(listed) + kCrLf
                    + QStringLiteral("Удалите эти коды и попробуйте заново"),
                "sgKod");
}

FormCheck CheckPacking(const StringTable &codes)
{
    // The mark counts anywhere within the extended status, while the package type below must equal
    // its text as a whole.
    if (AnyRow(codes, [&](int row) { return codes.Cells(kExtendedStatusColumn, row).contains(kPacked); }))
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("В таблице найдены коды уже состоящие в наборе")
                        + kCrLf + QStringLiteral("Удалите эти коды и попробуйте заново"),
                    "sgKod");
    if (AnyRow(codes, [&](int row) { return codes.Cells(kPackageTypeColumn, row) == kSetPackage; }))
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf
                        + QStringLiteral("В таблице с кодами товаров найдены коды наборов") + kCrLf
                        + QStringLiteral("Удалите эти коды и попробуйте заново"),
                    "sgKod");
    return std::nullopt;
}

FormCheck CheckSetCodesReply(const QString &reply)
{
    const nlohmann::json results = ParseReply(reply);
    // Anything but an array counts as zero entries, so a reply that is a lone object stops the
    // same way as an empty array.
    const size_t all = results.is_array() ? results.size() : 0;
    if (all == 0)
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Не удалось получить информацию по наборам")
                        + kCrLf + QStringLiteral("Попробуйте проверить позже"),
                    "sgNabor");
    // Pointers into the reply: a copy of a value recurses once per level of it.
    static const nlohmann::json kNone;
    // The pointers stay valid because results is const and lives until the function returns, and
    // kNone is static.
    std::vector<const nlohmann::json *> infos;
    infos.reserve(all);
    // Each entry adds exactly one pointer, which keeps a count comparable with all. An entry
    // without cisInfo points at the null kNone, in which Text finds nothing.
    for (const nlohmann::json &element : results) {
        const auto info = element.is_object() ? element.find("cisInfo") : element.end();
        infos.push_back(element.is_object() && info != element.end() ? &*info : &kNone);
    }
    const auto count = [&](auto test) {
        size_t n = 0;
        for (const nlohmann::json *info : infos)
            n += test(*info) ? 1 : 0;
        return n;
    };
    const auto number = [](size_t n) { return QString::number(qulonglong(n)); };

    // An entry without information has an empty package type and is counted here too, so past this
    // point every entry is known to be a set.
    if (const size_t n = count([](const nlohmann::json &i) { return Text(i, "packageType") != QLatin1String("SET"); }))
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("В таблице наборов найдены коды единиц (всего ")
                        + number(n) + QStringLiteral(" шт.)") + kCrLf
                        + QStringLiteral("Удалите коды единиц из таблицы наборов и попробуйте заново"),
                    "sgNabor");
    if (const size_t n = count([](const nlohmann::json &i) { return Text(i, "status") == QLatin1String("EMITTED"); }))
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Не все коды в таблице наборов (всего ")
                        + number(n) + QStringLiteral(" шт.) готовы к формированию") + kCrLf
                        + QStringLiteral("Подождите пару минут и сформируйте наборы заново"),
                    "sgNabor");
    // With 5 entries, 5 in circulation give the text about all of them; 2 give the partial text
    // with the number 2 and the advice to remove those.
    if (const size_t n =
            count([](const nlohmann::json &i) { return Text(i, "status") == QLatin1String("INTRODUCED"); })) {
        if (n == all)
            return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Все коды в таблице наборов уже в обороте")
                            + kCrLf + QStringLiteral("Сформировать наборы повторно не возможно"),
                        "sgNabor");
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Часть кодов в таблице наборов (всего ")
                        + number(n) + QStringLiteral(" шт.) уже в обороте") + kCrLf
                        + QStringLiteral("Удалите их из таблицы и попробуйте заново"),
                    "sgNabor");
    }
    // Only a non-empty array of children marks a set as formed; a missing child, a null or an
    // empty array does not.
    const auto formed = [](const nlohmann::json &i) {
        if (!i.is_object())
            return false;
        const auto child = i.find("child");
        return child != i.end() && child->is_array() && !child->empty();
    };
    // Reached only when no set is emitted or introduced, so a set having both children and one of
    // those statuses is reported by its status.
    if (const size_t n = count(formed)) {
        if (n == all)
            return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Все коды наборов уже сформированы") + kCrLf
                            + QStringLiteral("Сформировать наборы повторно не возможно"),
                        "sgNabor");
        return Stop(QStringLiteral("ОШИБКА!") + kCrLf + QStringLiteral("Часть кодов наборов (всего ") + number(n)
                        + QStringLiteral(" шт.) уже сформирована") + kCrLf
                        + QStringLiteral("Удалите их из таблицы и попробуйте заново"),
                    "sgNabor");
    }
    return std::nullopt;
}

QString LeftoversWarning(const QString &path)
{
    return QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
           + QStringLiteral("При формировании наборов были использованы не все коды в таблице") + kCrLf
           + QStringLiteral("Они сохранены в файл ") + path;
}

QString PrintListWarning(const QString &path)
{
    return QStringLiteral("ВНИМАНИЕ!  Коды с готовыми наборами сохранены в файл: ") + kCrLf + path + kCrLf
           + QStringLiteral("Вы можете распечатать их позже!");
}

QString FileNotWritten(const QString &path)
{
    return QStringLiteral("ОШИБКА! Не удалось сохранить файл ") + path;
}

// A status of 503 gives "ОШИБКА (503) при получении информации о кодах наборов", then the advice
// to try later on a new line.
QString SetCodeRequestFailed(int status)
{
    return QStringLiteral("ОШИБКА (") + QString::number(status)
           + QStringLiteral(") при получении информации о кодах наборов") + kCrLf
           + QStringLiteral("Попробуйте сформировать наборы позже");
}

} // namespace sets
