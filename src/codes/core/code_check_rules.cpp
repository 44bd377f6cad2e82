/*
 * Turns the result of a status request into nothing on success, or into one failure kind with the
 * message to show. The tests run in a fixed order and the first match wins, so the scan of the
 * codes for bad characters comes last, once the reply code has explained nothing.
 */
#include "codes/core/code_check_rules.h"

#include "services/service_texts.h"

namespace {

// The GS1 set of the code proper: ! " % to ? A to Z _ a to z.
bool Gs1Char(QChar ch)
{
    const char16_t c = ch.unicode();
    // The range from % to ? takes in the digits; space, #, $, @, GS and Cyrillic letters that look
    // Latin all fail.
    return c == u'!' || c == u'"' || (c >= u'%' && c <= u'?') || (c >= u'A' && c <= u'Z') || c == u'_'
           || (c >= u'a' && c <= u'z');
}

// An empty text passes, so a row without a code is not reported as bad.
bool Gs1Text(const QString &text)
{
    for (const QChar ch : text)
        if (!Gs1Char(ch))
            return false;
    return true;
}

std::optional<CodeStatusProblem> Stop(CodeStatusFailure failure, const QString &message)
{
    return CodeStatusProblem{failure, FormProblem{message, QString(), FormProblem::Kind::Stop}};
}

} // namespace

std::optional<CodeStatusProblem> CheckCodeStatusReply(const CodeStatusReply &reply)
{
    // Either sign is enough: code 200 counts as success even when ok is false.
    if (reply.ok || reply.outCode == 200)
        return std::nullopt;
    const QString code = QString::number(reply.outCode);
    if (reply.outCode == 0)
        return Stop(CodeStatusFailure::Unreachable, kTrueApiUnreachable);
    if (reply.outCode == 998 || reply.outCode == 999)
        return Stop(CodeStatusFailure::EmptyReply,
                    QStringLiteral("Получен пустой ответ на запрос. Возможно не подключена ЭЦП"));
    // Codes 0, 998 and 999 have already stopped a check in blocks; any other failure, 403
    // included, asks here, so Refused and BadChars arise only from a single request.
    if (reply.inBlocks)
        return CodeStatusProblem{CodeStatusFailure::BlockFailed,
                                 FormProblem{QStringLiteral("ОШИБКА ") + code
                                                 + QStringLiteral("\r\nНе удалось проверить статус 1000 кодов\r\n"
                                                                  "Продолжить проверку?"),
                                             QString(), FormProblem::Kind::Ask}};
    if (reply.outCode == 403)
        return Stop(CodeStatusFailure::Refused, QStringLiteral("Ошибка ") + code
                                                    + QStringLiteral(" получения информации о кодах. Расшифровка "
                                                                     "ошибок в таблице"));
    const QString rows = RowNumbers(BadCharRows(reply.codes));
    if (!rows.isEmpty())
        return Stop(CodeStatusFailure::BadChars,
                    QStringLiteral("В кодах маркировки ") + rows
                        + QStringLiteral(" обнаружены не допустимые символы\r\nУдалите эти коды или устраните "
                                         "ошибки. Далее проверьте коды заново"));
    return Stop(CodeStatusFailure::Failed,
                QStringLiteral("Ошибка ") + code + QStringLiteral(" получения информации о кодах. Попробуйте позже"));
}

std::vector<int> BadCharRows(const QStringList &codes)
{
    std::vector<int> rows;
    for (int r = 0; r < codes.size(); ++r)
        if (!Gs1Text(codes[r]))
            rows.push_back(r);
    return rows;
}

QString RowNumbers(const std::vector<int> &rows)
{
    QString list;
    // Rows 0 and 4 give "1, 5, "; no rows give an empty text, which the caller takes as no bad
    // characters.
    for (const int r : rows)
        list += QString::number(r + 1) + QStringLiteral(", ");
    return list;
}
