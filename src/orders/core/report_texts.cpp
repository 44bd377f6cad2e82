// The texts in which the order station's report answers reach the user.
#include "orders/core/report_texts.h"

#include "core/code_text_table.h"

#include <iterator>

// Looks the code up in a table that is built on the first call and then reused. A further status
// needs only another row. An empty code is answered before the lookup, since it would otherwise be
// reported as an unknown status.
QString ReportStatus(const QString &code)
{
    // clang-format off
    static const CodeTextTable table(CodeTextTable::Utf8Rows({
        {"DRAFT", "Отчет получен СУЗ (Черновик)"},
        {"PENDING", "Отчет находится в ожидании"},
        {"READY_TO_SEND", "Отчет готов к отправке в РЭ"},
        {"IN_PROGRESS", "Отчет в обработке"},
        {"SUCCESS", "Отчет обработан успешно"},
        {"FAILED", "Отчет обработан с ошибкой"},
        {"PARTIALLY", "Отчет обработан частично"},
        {"REJECTED", "Отчет отклонен"},
        {"SENT", "Отчет отправлен"},
        {"PROCESSED", "Отчет обработан"},
        {"CHECK", "Выполняется проверка отчёта"},
    }), {CodeTextTable::Shown::Text, CodeTextTable::Missing::FixedAndCode, "Неизвестный статус"});
    // clang-format on
    // No code at all: the status request failed.
    if (code.isEmpty())
        return QStringLiteral("Ошибка в запросе");
    return table.Lookup(code);
}

// Turns a position in the reason list into the code that DropoutBody puts into "dropoutReason".
QString DropoutReason(int index)
{
    // The position is the key, so the order must match the list shown to the user: 0 is DEFECT, 7
    // is OTHER and 12 is OWN_USE_EXCISE. A reason inserted in the middle shifts the meaning of
    // those after it.
    static const char *const kReasons[] = {
        "DEFECT", "EXPIRY",      "QA_SAMPLES",  "PRODUCT_RECALL", "COMPLAINTS",   "PRODUCT_TESTING", "DEMO_SAMPLES",
        "OTHER",  "DAMAGE_LOSS", "DESTRUCTION", "LIQUIDATION",    "CONFISCATION", "OWN_USE_EXCISE",
    };
    // An index of -1, Qt's mark for no selection, gives an empty text, as does 13, one past the
    // last reason.
    if (index < 0 || index >= int(std::size(kReasons)))
        return QString();
    return QString::fromLatin1(kReasons[index]);
}

// Scans the rows from the top and returns the text of the first one that fits both code and
// description. Codes 1, 2 and 41 have several rows, told apart by the description; the other
// listed codes have a single row that ignores it.
QString KvitStatus(int code, const QString &description)
{
    // Any disregards the description, Exact needs the whole text, and Contains needs the row's
    // text somewhere within it. Both comparisons are case-sensitive.
    enum class Match { Any, Exact, Contains };
    struct Row {
        int code;
        Match match;
        const char *description;
        const char *text;
    };
    // clang-format off
    static const Row kRows[] = {
        {0, Match::Any, "", "Обработка кода завершена успешно"},
        {1, Match::Exact, "Duplicate", "Указанный код является дубликатом. Причины:\r\n1. Запрошена эмиссия одного и того же кода\r\n2. В отчете о нанесении один код указан несколько раз\r\n3. Получено несколько одинаковых отчетов"},
        {1, Match::Exact, "Code has already been utilised", "Код был нанесен ранее"},
        {1, Match::Exact, "CIS has already been dropped_out", "Код был списан ранее"},
        {1, Match::Exact, "Document processing was failed", "Обработка документов прервана"},
        {2, Match::Exact, "Not exists KM", "Указанный код отсутствует в системе. Причины:\r\n1. Указана ТГ, которая не соответствует товарной группе кода маркировки\r\n2. Для кода отсутствует эмиссия\r\n3. Указан неверный формат кода"},
        {2, Match::Exact, "There is no emission for code", "Отсутствует эмиссия кода"},
        {3, Match::Any, "", "Указаны неверные (не валидные) данные для отчета"},
        {4, Match::Any, "", "Неверный статус кода (код был списан ранее)"},
        {6, Match::Any, "", "Недостаточно средств"},
        {7, Match::Any, "", "Лицевой счет не найден"},
        {8, Match::Any, "", "Указан неверный тип тарифа"},
        {9, Match::Any, "", "УОТ не является владельцем КМ"},
        {11, Match::Any, "", "Не указан вес (AI3103) товара"},
        {12, Match::Any, "", "Отсутствует карточка товара (GTIN) в НК"},
        {13, Match::Any, "", "Указан вес (AI3103) товара"},
        {14, Match::Any, "", "Не указан объем (AI335Y) товара"},
        {31, Match::Any, "", "В отчете указан неверный срок годности"},
        {34, Match::Any, "", "В отчете указан неверная дата производства"},
        {39, Match::Any, "", "В отчете указан неверный тип КМ"},
        {40, Match::Any, "", "В отчете указан неверный способ ввода в оборот"},
        {41, Match::Exact, "Report not valid tag PATY", "В отчете указан неверный (не валидный) тип платности биллинга"},
        {41, Match::Contains, "is not supported by product group", "В отчете о нанесении указан тип тарифа, не поддерживаемый для данной ТГ"},
        {101, Match::Any, "", "Указана не валидная структура кода"},
        {102, Match::Any, "", "Указанный код отсутствует в БД ГИС МТ"},
        {103, Match::Any, "", "Ошибка при криптографической проверке кода"},
        {132, Match::Any, "", "В отчете указано неверное описание условий хранения товара"},
    };
    // clang-format on
    for (const Row &row : kRows) {
        // A row whose code fits but whose description doesn't lets the scan go on, so the next row
        // of the same code gets its turn.
        if (row.code != code)
            continue;
        // The descriptions are plain ASCII, for which Latin-1 is enough; the Russian texts are
        // returned through fromUtf8.
        const QString wanted = QString::fromLatin1(row.description);
        // For code 41, "Tariff is not supported by product group" fails the Exact row and is then
        // caught by the Contains row after it.
        const bool matches = row.match == Match::Any || (row.match == Match::Exact && description == wanted)
                             || (row.match == Match::Contains && description.contains(wanted));
        if (matches)
            return QString::fromUtf8(row.text);
    }
    // Reached for an unlisted code such as 5, and also for code 1, 2 or 41 with a description that
    // none of its rows accepts.
    return QString();
}
