/*
 * Holds the Russian texts shown for circulation documents: questions, refusals, save-dialog titles
 * and filters, and proposed file names. Fixed texts are constants; those that depend on a
 * document, a code, a file, a count or a row are functions. The functions that report a written
 * file hand their sentence and the file name to upload_xml::FileWritten, which makes the final
 * message. Constants joined from several pieces are initialised at run time, within this file in
 * the order they stand, so a shared piece has to come before its users.
 */
#include "documents/core/documents_texts.h"

#include "core/text_helpers.h"
#include "services/upload_xml.h"

namespace documents {

// A const at namespace scope is local to its source file by default; the extern declaration in the
// included header is what makes these constants visible to other files. A text added here without
// a declaration there cannot be linked from elsewhere.
const QString kDocumentsCaption = QStringLiteral("Внимание");
const QString kSendToGisQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МТ?");

QString XmlNotSupported(const QString &document)
{
    return QStringLiteral("Документ \"") + document + QStringLiteral("\" в xml формате не поддерживается ЧЗ");
}

const QString kIntroductionFileTitle = QStringLiteral("Сохранение файла для ввода в оборот");
// Description, a bar, then the mask. The mask is written in both halves, so both have to change
// together.
const QString kIntroductionFileFilter = QStringLiteral("Файл ввода в оборот (*.xml)|*.xml");

QString IntroductionFileProposedName(const QString &kind)
{
    // For the kind "Импорт с ФТС" the name becomes "Ввод в оборот. Импорт с ФТС"; no extension is
    // added here.
    return QStringLiteral("Ввод в оборот. ") + kind;
}

QString IntroductionFileWritten(const QString &fileName)
{
    return upload_xml::FileWritten(QStringLiteral("Документ Ввод в оборот успешно записан в файл "), fileName);
}

// This text is also data: Products::AddPermit compares a card's permit kind with it and leaves the
// permit block out on a match. Rewording it changes which products carry a permit document.
const QString kRefusalLetter = QStringLiteral("Отказное письмо");

namespace {
// Common start of the two messages below. It ends in a blank so that the noun can be appended
// directly, and it has to be defined before them because both read it while being initialised.
const QString kInnNeeded = QStringLiteral("Для формирования файла ввода в оборот необходимо ввести корректный ИНН ");
} // namespace

const QString kOwnerInnNeeded = kInnNeeded + QStringLiteral("собственника");
const QString kProducerInnNeeded = kInnNeeded + QStringLiteral("производителя");
const QString kParticipantInnWrong = QStringLiteral("Введен некорректный ИНН УОТ (участника оборота торговли)");
const QString kPrimaryDocumentNeeded = QStringLiteral("Необходимо заполнить номер первичного документа");
const QString kExporterInnNeeded = QStringLiteral("Необходимо заполнить номер налогоплательщика отправителя");
const QString kExporterNameNeeded = QStringLiteral("Необходимо заполнить наименование экспортера");
const QString kDeclarationNeeded = QStringLiteral("Необходимо заполнить номер таможенной декларации");
// Shown when the trimmed number is not 23 characters long: 8 + 6 + 7 digits and the two slashes.
const QString kDeclarationLength = QStringLiteral("  Неверная длина номера таможенной декларации!") + kCrLf
                                   + QStringLiteral("Номер должен состоять из трех блоков по 8/6/7 чисел") + kCrLf
                                   + QStringLiteral("  Введите номер в формате 12345678/123456/1234567");
const QString kDeclarationForm = QStringLiteral(" Введен неверный номер таможенной декларации") + kCrLf
                                 + QStringLiteral("Введите номер в формате 12345678/123456/1234567");
// Given for a size below 1 as well as for text that is no whole number.
const QString kSplitSizeWrong = QStringLiteral("Количество кодов в документе должно быть целым числом");
// Given when the typed country has three or more characters but does not begin with three digits,
// as a list item such as "112: ..." does.
const QString kCountryFromList =
    QStringLiteral("Выберите страну производства из предложенного списка или очистите поле");
const QString kTnvedLength = QStringLiteral("Код ТН ВЭД должен быть десятизначным");
// Asked when the TN VED or the permit documents come from the cards. The text quotes a button and
// a tick box by their captions, so it has to follow them if they are renamed.
const QString kFillFromCardsQuestion =
    QStringLiteral("При заполнении ТН ВЭД или разрешительных документов из карточек будет произведен запрос к базе ЧЗ "
                   "и проверка всех кодов")
    + kCrLf
    + QStringLiteral("Это может занять значительное время и, если Вы уверены, что все коды имеют одинаковый ТН ВЭД и "
                     "разрешительный документ")
    + kCrLf
    + QStringLiteral("Нажмите кнопку \"Отмена\", снимите галку \"Заполнять из карточек\" и введите ТН ВЭД и/или "
                     "разрешительный документ в ручную")
    + kCrLf + kCrLf
    + QStringLiteral("================  Вы уверены, что хотите заполнить ТН ВЭД и разрешительную документацию из "
                     "карточек?  ================");

// The introduction check passes the trimmed code here, so the question shows it without stray
// blanks around it.
QString TnvedNotFoundQuestion(const QString &code)
{
    return QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
           + QStringLiteral("Код ТН ВЭД, который Вы указали, не найден в справочнике.") + kCrLf
           + QStringLiteral("Вы уверены, что хотите оставить код ") + code + QStringLiteral(" ?");
}

// Return into circulation and write-off.
const QString kParticipantInnMissing = QStringLiteral("Вы не указали ИНН участника оборота!");
const QString kParticipantInnIncorrect = QStringLiteral("Введен некорректный ИНН участника оборота");
const QString kPrimaryDocumentNumberMissing = QStringLiteral("Вы не указали номер первичного документа");
const QString kReturnNoCodes = QStringLiteral("Не введено ни одного кода маркировки, возвращать нечего!\r\n"
                                              "    Считайте Data Matrix сканером или загрузите из csv.");
const QString kReturnDocumentNameMissing = QStringLiteral("Вы не указали наименование документа возврата в оборот");
// The Latin "T" in "МT" is the system's own.
const QString kReturnSendQuestion = QStringLiteral("ВНИМАНИЕ! Все коды из таблицы будут возвращены в оборот\r\n"
                                                   "    Вы уверены, что хотите отправить документ в ГИС МT?");
const QString kReturnFileTitle = QStringLiteral("Сохранение файла для возврата в оборот");
const QString kReturnFileFilter = QStringLiteral("Файлы возврата товаров в оборот (*.xml)|*.xml");
// Ends in a blank, unlike the proposed withdrawal name, so text appended to it stands apart.
const QString kReturnFileProposedName = QStringLiteral("Возврат в оборот ");

QString ReturnFileWritten(const QString &fileName)
{
    return upload_xml::FileWritten(QStringLiteral("Возврат товаров в оборот успешно записан в файл  "), fileName);
}

const QString kWriteOffDocumentNameMissing = QStringLiteral("Вы не указали название первичного документа");

const QString kWithdrawalNoCodes = QStringLiteral("Не введено ни одного кода маркировки, выводить/списывать нечего!")
                                   + kCrLf + QStringLiteral("    Считайте Data Matrix сканером или загрузите из csv.");
const QString kWithdrawalExporterMissing = QStringLiteral("Вы не указали ИНН (или аналог) экспортера");

// Picks the text by country index: 0 Belarus (9 characters), 1 Kyrgyzstan (14), 2 Kazakhstan (12),
// 3 Armenia (8). The order has to match the list the index comes from, or the user is told another
// country's length.
QString WithdrawalExporterLength(int country)
{
    // Built once, on the first call, and kept for the later ones.
    static const QString kTexts[] = {
        QStringLiteral("ИНН (или аналог) экспортера в Беларуси должен быть девятиизначным"),
        QStringLiteral("ИНН (или аналог) экспортера в Киргизии должен состоять из 14 чисел"),
        QStringLiteral("ИНН (или аналог) экспортера в Казахстане должен состоять из 12 чисел"),
        QStringLiteral("ИНН (или аналог) экспортера в Армении должен быть восьмизначным"),
    };
    // An index outside 0 to 3 gives an empty text instead of a read past the array. A fifth
    // country needs this bound raised together with the table.
    return country >= 0 && country < 4 ? kTexts[country] : QString();
}

const QString kWithdrawalDocumentNameMissing =
    QStringLiteral("Вы не указали наименование документа для вывода из оборота");
const QString kWithdrawalDonationBuyerMissing =
    QStringLiteral("Вы не указали ИНН покупателя для безвозмездной передачи");
const QString kWithdrawalBuyerInnWrong = QStringLiteral("Введен некорректный ИНН покупателя");
const QString kWithdrawalPriceColumnMissing = QStringLiteral("Вы не выбрали колонку с ценами для вывода из оборота");

// Takes the row as the user counts it: for 3 the text says "(первая 3)". A zero-based table index
// has to be raised by one before the call.
QString WithdrawalEmptyPriceQuestion(int row)
{
    return QStringLiteral("Не для всех позиций в таблице указаны цены (первая ") + QString::number(row)
           + QStringLiteral(")") + kCrLf + QStringLiteral("Заполнить их нулевой ценой?");
}

QString WithdrawalPriceNotNumberQuestion(int row)
{
    return QStringLiteral("Не все цены в таблице содержат числовое значение (первая ") + QString::number(row)
           + QStringLiteral(")") + kCrLf + QStringLiteral("Заполнить их нулевой ценой?");
}

// Combines two choices: kpp selects KPP or FIAS, typed selects "wrong length" or "not given". With
// typed set, KPP speaks of 9 characters and FIAS of 36. The offer to request the existing places
// follows in all four cases.
QString WithdrawalPlaceQuestion(bool kpp, bool typed)
{
    QString lead;
    if (kpp)
        lead = typed ? QStringLiteral("КПП места осуществления деятельности должен состоять из 9 символов ")
                     : QStringLiteral("Вы не указали КПП места осуществления деятельности ");
    else
        lead = typed ? QStringLiteral("Код ФИАС места осуществления деятельности должен состоять из 36 символов ")
                     : QStringLiteral("Вы не указали код ФИАС места осуществления деятельности ");
    return lead + kCrLf + kCrLf + QStringLiteral("Запросить существующие МОД из профиля честного знака?");
}

const QString kWithdrawalPlaceReceived = QStringLiteral("Место осуществления деятельности (МОД) получено") + kCrLf
                                         + QStringLiteral("Проверьте адрес выбытия и повторите вывод");

QString WithdrawalPlacesDescribed(int count)
{
    return QStringLiteral("У Вас описано ") + QString::number(count) + QStringLiteral(" существующих МОД") + kCrLf
           + QStringLiteral("Выберите нужное по адресу и повторите вывод");
}

const QString kWithdrawalSendQuestion = QStringLiteral("ВНИМАНИЕ! Все коды из таблицы будут выведены из оборота")
                                        + kCrLf + kCrLf
                                        + QStringLiteral("    Вы уверены, что хотите отправить документ в ГИС МТ?");

QString WithdrawalReasonWithoutValue(const QString &reason)
{
    return QStringLiteral("Причина вывода \"") + reason + QStringLiteral("\" не передается в ГИС МТ.") + kCrLf
           + QStringLiteral("Выберите другую причину вывода");
}

const QString kWithdrawalNoQuantity =
    QStringLiteral("В таблице сортового учета ни для одного ГТИН не указано количество, выводить нечего!");
const QString kWithdrawalFileTitle = QStringLiteral("Сохранение файла вывода из оборота КМ (кодов маркировки)");
const QString kWithdrawalFileFilter = QStringLiteral("Файлы вывода КМ из оборота (*.xml)|*.xml");
const QString kWithdrawalFileProposedName = QStringLiteral("Вывод из оборота");

// Differs from the introduction and return messages only in its sentence. How sentence and name
// are joined is decided in upload_xml::FileWritten, so a change there reaches all three.
QString WithdrawalFileWritten(const QString &fileName)
{
    return upload_xml::FileWritten(QStringLiteral("Документ вывода из оборота успешно записан в файл  "), fileName);
}

} // namespace documents
