/*
 * Holds the texts the packaging code shows: check messages, captions of the save dialogs and the
 * reports after writing. The checks take most messages by address through their rule table and
 * pick one set for typed codes and another for table rows. Table messages are only beginnings,
 * completed with a row number and kTableFixTemplate. The functions at the end insert a code, INN,
 * group or file name into a fixed sentence. Limits quoted in the texts are repeated by hand from
 * the checks, so both have to change together.
 */
#include "aggregation/core/aggregation_texts.h"

#include "core/text_helpers.h"
#include "services/upload_xml.h"

namespace aggregation {

const QString kAggregationCaption = QStringLiteral("Внимание");
const QString kSsccSerialExhausted =
    QStringLiteral("Порядковый номер SSCC не может быть больше 999999: шесть цифр номера исчерпаны.\r\n"
                   "Выберите другое расширение или префикс предприятия (GCP) и начните нумерацию с 1");

// Given for any INN that is not 10 or 12 characters long after trimming, an empty one included; a
// wrong check digit gives kParticipantInnWrong.
const QString kOwnerInnNeeded =
    QStringLiteral("Для формирования упаковок необходимо ввести корректный ИНН собственника");
const QString kParticipantInnWrong = QStringLiteral("Введен некорректный ИНН участника");
const QString kPackageCodeNeeded = QStringLiteral("Вы не указали код упаковки для агрегации");
// Also shown for a typed code of the right length that holds something other than digits, which is
// why it says digits and not characters.
const QString kSsccLength =
    QStringLiteral("SSCC-код для агрегации транспортной упаковки должен состоять из 18 или 20 цифр");
const QString kKituLength = QStringLiteral("Длина кода транспортной упаковки должна быть от 18 до 74 символов");
// Shared by Kigu and Kin, whose rules list the same four lengths.
const QString kGroupPackageLength =
    QStringLiteral("Код групповой упаковки должен состоять из 24, 25, 31 или 38 символов");
// The first line of the table messages, each followed by the 1-based row number.
const QString kTableSsccLength = QStringLiteral(
    "Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в начале)\r\nПервая строка с неверной "
    "длиной  ");
// The blank at the end separates the text from the row number added by CheckTable, so it must not
// be trimmed away.
const QString kTableKituLength = QStringLiteral(
    "Длина кода транспортной упаковки должна быть от 18 до 74 символов\r\nПервая строка с неверной длиной ");
const QString kTableGroupPackageLength = QStringLiteral(
    "Код групповой упаковки должен состоять из 24, 25, 31 или 38 символов\r\nПервая строка с неверной длинной ");
// Follows the row number on a line of its own; CheckTable puts the line break in front.
const QString kTableFixTemplate = QStringLiteral("Исправьте ошибки в шаблоне и откройте его заново");
// Can concern only the 20-digit form, as an 18-digit code has no leading 00 to test.
const QString kSsccPrefix =
    QStringLiteral("SSCC-код для агрегации транспортной упаковки из 20 цифр должен начинаться с 00");
const QString kSsccCheckDigit = QStringLiteral(
    "SSCC-код для агрегации транспортной упаковки введен с ошибкой: его последняя цифра не совпадает с контрольной");
// Covers two faults in a table row, characters that are not digits and a wrong prefix, where a
// typed code gets a separate message for each.
const QString kTableSsccChars = QStringLiteral(
    "Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в начале)\r\nПервая строка с неверным "
    "кодом  ");
const QString kTableSsccCheckDigit =
    QStringLiteral("Код SSCC транспортной упаковки введен с ошибкой: его последняя цифра не совпадает с "
                   "контрольной\r\nПервая строка с неверной контрольной цифрой  ");
// This and the next text concern cbATK, the package of a transformation or a disaggregation, and
// not edSSCC.
const QString kTransformPackageNeeded = QStringLiteral("Вы не выбрали упаковку для трансформирования");
const QString kTransformPackageLength = QStringLiteral("Длина кода упаковки должна быть от 18 или 74 символов");

// Shown only when the INN is empty. One of a wrong length gets kAtkInnWrong, unlike on the
// packaging panel.
const QString kAtkInnNeeded = QStringLiteral("Вы не указали ИНН участника оборота!");
const QString kAtkInnWrong = QStringLiteral("Введен некорректный ИНН участника оборота");
const QString kAtkNeeded = QStringLiteral("Вы не указали АТК, с которым собираетесь работать!");
const QString kAtkLength = QStringLiteral("Длина АТК должна быть точно 25 символов");
const QString kAtkForeign =
    QStringLiteral("Вы пытаетесь работать с АТК, принадлежащим другому юр. лицу. Введите свой АТК.");

QString XmlRefusedForGroup(const QString &productGroup)
{
    return QStringLiteral("Подача документов в формате xml не доступна для товарной группы ") + productGroup;
}

// A table can hold many packages, so in "Agregat" mode the suggested name carries the INN and
// `set` has no effect. Otherwise the name carries the single package code, and `set` chooses
// between the two opening words.
FileDialogTexts UnitPackFileDialog(bool agregatMode, bool set, const QString &edSSCC, const QString &inn)
{
    QString name;
    if (agregatMode)
        name = QStringLiteral("Агрегация ") + TrimControls(inn);
    else
        name = (set ? QStringLiteral("Формирование набора ") : QStringLiteral("Агрегация ")) + TrimControls(edSSCC);
    return {QStringLiteral("Сохранение файла агрегации"), QStringLiteral("Файл агрегации (*.xml)|*.xml"), name};
}

// The code goes into the suggested name as passed, without the trimming that UnitPackFileDialog
// applies.
FileDialogTexts ReaggregationFileDialog(const QString &cbATK)
{
    return {QStringLiteral("Сохранение файла трансформации"), QStringLiteral("Файл трансформации (*.xml)|*.xml"),
            QStringLiteral("Трансформация ") + cbATK};
}

// With cbKillAll no single code could name the file, so the name is fixed and cbATK is ignored.
FileDialogTexts DisaggregationFileDialog(bool cbKillAll, const QString &cbATK)
{
    return {QStringLiteral("Сохранение файла для расформирования упаковки"),
            QStringLiteral("Файл расформирования (*.xml)|*.xml"),
            cbKillAll ? QStringLiteral("Расформирование упаковок")
                      : QStringLiteral("Расформирование упаковки ") + cbATK};
}

// The date is a parameter, so the result depends on the arguments alone. Day and month are padded
// to two digits, and the INN is used untrimmed.
FileDialogTexts AtkFileDialog(const QString &inn, const QDate &today)
{
    return {QStringLiteral("Сохранение файла для документа \"Формирование АТК\""),
            QStringLiteral("Файл для загрузки в ЧЗ (*.xml)|*.xml"),
            QStringLiteral("Формирование АТК ИНН ") + inn + QStringLiteral("_")
                + today.toString(QStringLiteral("dd.MM.yyyy"))};
}

// The two blanks before the name are the program's own.
QString UnitPackFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ агрегации успешно записан в файл  "), chosen);
}

QString ReaggregationFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ трансформации успешно записан в файл  "), chosen);
}

QString DisaggregationFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ расформирования успешно записан в файл  "), chosen);
}

// Like the three reports above, only the opening sentence is chosen here; upload_xml::FileWritten
// combines it with the chosen name.
QString AtkFileWritten(const QString &chosen)
{
    return upload_xml::FileWritten(QStringLiteral("Документ для формирования АТК успешно записан в файл  "), chosen);
}

} // namespace aggregation

namespace aggregation {

const QString kPackViewErrorCaption = QStringLiteral("Ошибка просмотра упаковки");
// For a table without a single code; kPackViewNoPackages is for one whose codes include no
// package.
const QString kPackViewNothing =
    QStringLiteral("Не введено ни одного кода маркировки, смотреть нечего!\r\nСчитайте КИТУ (КИГУ) сканером или "
                   "загрузите из csv (pdf).");
const QString kPackViewNoPackages =
    QStringLiteral("В таблице отсутствуют КИТУ (КИГУ), смотреть нечего!\r\nСчитайте КИТУ (КИГУ) сканером или "
                   "загрузите из csv (pdf).");

// Ends in a question, so it needs a dialog that lets the user answer whether to go on after the
// package that failed.
QString PackViewContinue(const QString &code)
{
    return QStringLiteral("Не удалось просмотреть коды в упаковке ") + code
           + QStringLiteral("\r\nПродолжить проверку?");
}

} // namespace aggregation
