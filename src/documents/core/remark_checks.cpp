/*
 * Checks the re-marking page in a fixed order and returns the first problem together with what the
 * page must do about it. The path runs from the codes through the participant's INN and the TN VED
 * to the old codes; when the TN VED comes from cards, it passes a question first and the filled
 * table columns on a later call. Nothing is kept between calls, so after an answered question the
 * page sets a flag and the check runs again from the top. Around it stand the cause list, the
 * reader for a file of old codes and a test for Russian letters.
 */
#include "documents/core/remark_checks.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_body.h"

#include <QStringDecoder>

namespace documents {

namespace {

const QString kRetry = kCrLf + QStringLiteral("Удалите такие коды из таблицы и попробуйте снова");

struct Cause {
    const char16_t *text;
    const char *code;
};

// An entry's position is the cause's index: the texts are listed in this order and the code is
// looked up by the same index. kRemarkDescriptionErrors is 1, so the second entry has to stay
// second, and text and code must move together.
constexpr Cause kCauses[] = {
    {u"Испорчен или утерян", "KM_SPOILED"},
    {u"Ошибки описания", "DESCRIPTION_ERRORS"},
    {u"Возврат по кассовому чеку", "RETAIL_RETURN"},
    {u"Возврат интернет-продажи", "REMOTE_SALE_RETURN"},
    {u"Возврат накладной от ЮЛ (ИП)", "LEGAL_RETURN"},
    {u"Продажа приобретенного не для продажи", "INTERNAL_RETURN"},
    {u"Возврат из ЕАЭС", "EEC_EXPORT_RETURN"},
};

RemarkCheck RemarkStop(const QString &message, const char *control = "", bool paint = false)
{
    return StopCheck<RemarkCheck>(message, control, paint);
}

RemarkCheck RemarkAsk(const QString &message, const char *control)
{
    return AskCheck<RemarkCheck>(message, control);
}

QString TnvedNotFound(const QString &code)
{
    return QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
           + QStringLiteral("Код ТН ВЭД, который Вы указали, не найден в справочнике") + kCrLf
           + QStringLiteral("Вы уверены, что хотите оставить такой код ") + code + QStringLiteral(" ?");
}

const QString kCardsQuestion =
    QStringLiteral("При заполнении ТН ВЭД из карточек будет произведен запрос ТНВЭД и последующая проверка кодов")
    + kCrLf
    + QStringLiteral("Это может занять значительное время и, если Вы уверены, что все коды имеют одинаковый ТН ВЭД")
    + kCrLf
    + QStringLiteral("Нажмите кнопку \"Отмена\", снимите галку \"Заполнять из карточек\" и введите ТН ВЭД в ручную")
    + kCrLf + kCrLf
    + QStringLiteral("================  Вы уверены, что хотите заполнить ТН ВЭД из карточек?  ================");

// Table rows count from 0, the messages from 1: row 0 is shown as 1.
QString RowNumber(int row)
{
    return QString::number(row + 1);
}

// The columns the status check filled: emission kind, status and TN VED of every code.
RemarkCheck CheckCardColumns(const StringTable &table)
{
    // Column 16 is the last one read below, so a table with fewer than 17 columns has not been
    // filled and must not be read further.
    if (table.ColCount() < kCardColumns)
        return RemarkStop(QStringLiteral("Не удалось проверить статус кодов в таблице") + kCrLf
                          + QStringLiteral("Настройте обмен с ГИС МТ и попробуйте снова"));
    // Each column gets its own pass over the table, so the kind of error decides before the row
    // does: a wrong emission kind in row 5 is reported ahead of a wrong status in row 1.
    for (int r = 0; r < table.RowCount(); ++r) {
        const QString emission = table.Cells(kEmissionColumn, r);
        if (emission != QStringLiteral("Перемаркировка (REMARK)")
            && emission != QStringLiteral("Маркировка вне производства (REAPPLY)"))
            return RemarkStop(
                QStringLiteral("Не у всех кодов в таблице тип эмиссии \"Перемаркировка\" (первая ошибка в "
                               "строке ")
                + RowNumber(r) + QStringLiteral(")") + kRetry);
    }
    for (int r = 0; r < table.RowCount(); ++r)
        if (table.Cells(kStatusColumn, r) != QStringLiteral("НАНЕСЕН"))
            return RemarkStop(QStringLiteral("Не у всех кодов в таблице допустимый статус \"НАНЕСЕН\" (первая ошибка в "
                                             "строке ")
                              + RowNumber(r) + QStringLiteral(")") + kRetry);
    for (int r = 0; r < table.RowCount(); ++r) {
        const QString tnved = table.Cells(kTnvedColumn, r);
        // Only the length counts, with outer blanks ignored: an empty cell gives 0 and a 4-digit
        // heading 4, and both stop. The cell goes into shownFirst untrimmed.
        if (tnved.trimmed().size() != 10) {
            RemarkCheck check =
                RemarkStop(QStringLiteral("Не у всех кодов в таблице заполнен ТН ВЭД (первая ошибка в строке ")
                           + RowNumber(r) + QStringLiteral(")") + kRetry);
            check.shownFirst = tnved;
            return check;
        }
    }
    return {};
}

} // namespace

QStringList RemarkCauseTexts()
{
    QStringList texts;
    for (const Cause &cause : kCauses)
        texts << QString::fromUtf16(cause.text);
    return texts;
}

QString RemarkCauseCode(int index)
{
    // Any index outside the table, such as the -1 of a list with nothing chosen, gives an empty
    // code instead of reading past the array.
    if (index < 0 || index >= int(std::size(kCauses)))
        return {};
    return QString::fromLatin1(kCauses[index].code);
}

// The title says "mandatory" for the same index at which CheckRemarkPage demands the old codes, so
// both must keep using the one constant.
QString OldCodeTitle(int index)
{
    return index == kRemarkDescriptionErrors ? QStringLiteral("Предыдущий код (ОБЯЗАТЕЛЬНО!)")
                                             : QStringLiteral("Предыдущий код (не обязательно)");
}

// Returns at the first problem, so later fields are not looked at until the earlier ones pass.
// sgKod must not be null. A result without a problem may still ask the page to trim the TN VED
// field.
RemarkCheck CheckRemarkPage(const RemarkCheckParams &p)
{
    const StringTable &table = *p.sgKod;
    const int rows = table.RowCount();
    // A single row with an empty code cell counts as an empty table as well.
    if (rows == 0 || (rows == 1 && table.Cells(kCodeColumn, 0).isEmpty()))
        return RemarkStop(QStringLiteral("Не введено ни одного кода маркировки, перемаркировывать нечего!") + kCrLf
                          + QStringLiteral("        Считайте Data Matrix сканером или загрузите из csv."));
    if (p.inn.trimmed().isEmpty())
        return RemarkStop(QStringLiteral("Вы не указали ИНН участника оборота!"), "INN_CZ");
    // The number is checked as typed, outer blanks included, because the re-marking builders also
    // write it untrimmed.
    if (!CheckINN(p.inn))
        return RemarkStop(QStringLiteral("Введен некорректный ИНН участника оборота"), "INN_CZ", true);
    if (!p.tnvedFromCards) {
        const QString tnved = p.tnved.trimmed();
        if (tnved.size() != 10) {
            RemarkCheck check = RemarkStop(QStringLiteral("Вы не указали 10-значный код ТН ВЭД или указали неверный"),
                                           "edTnVedRemark", true);
            check.trimTnved = true;
            return check;
        }
        // Being absent from the reference is only a question. Once the user accepts the code,
        // tnvedAccepted lets the next call pass this point; without it the same question would
        // return each time.
        if (!p.tnvedInReference && !p.tnvedAccepted) {
            RemarkCheck check = RemarkAsk(TnvedNotFound(tnved), "edTnVedRemark");
            check.paint = true;
            check.trimTnved = true;
            return check;
        }
    } else if (!p.cardsChecked) {
        // On the first call with cards the columns are not read yet: the result only asks, and
        // runStatusCheck tells the page to fill them. With cardsChecked set, the next call goes on
        // to the columns.
        RemarkCheck check = RemarkAsk(kCardsQuestion, "");
        check.runStatusCheck = true;
        return check;
    } else if (RemarkCheck check = CheckCardColumns(table); check.problem) {
        return check;
    }
    if (p.cause == kRemarkDescriptionErrors) {
        // Old codes may stand in any rows; only full codes count.
        int full = 0;
        // Three new codes with old codes of 31, 40 and 12 characters give full = 2, which is less
        // than 3, so the page is stopped.
        for (const QString &code : p.oldCodes)
            full += code.trimmed().size() >= kOldCodeLength ? 1 : 0;
        if (full < rows)
            return RemarkStop(QStringLiteral("При перемаркировке с причиной \"Ошибочное описание\" на каждый новый код "
                                             "требуется указать старый"));
    }
    RemarkCheck passed;
    // The builders take the typed TN VED as it stands, so its blanks have to go before the send.
    // With cards the field is not used and stays untouched.
    passed.trimTnved = !p.tnvedFromCards;
    return passed;
}

std::optional<QStringList> OldCodesOfFile(const QByteArray &bytes)
{
    // A NUL is valid UTF-8, so the decoder alone would let such bytes through.
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    QStringList codes;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Without this a 30-character line of a CR LF file would measure 31 and pass as a code
        // ending in the carriage return.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() > kOldCodeLength - 1)
            codes << line.left(kOldCodeLength).toString();
    }
    return codes;
}

bool HasRussianLetter(const QString &text)
{
    for (const QChar ch : text) {
        // Ё (U+0401) and ё (U+0451) lie outside the run from А to я (U+0410 to U+044F), so the
        // range alone would miss them.
        const char16_t u = ch.unicode();
        // The letters of the Russian code page: Ё, ё and А to я.
        if (u == u'Ё' || u == u'ё' || (u >= u'А' && u <= u'я'))
            return true;
    }
    return false;
}

} // namespace documents
