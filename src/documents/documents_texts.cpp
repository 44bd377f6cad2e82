/*
 * Supplies the Russian texts for questions, file dialogs and results of circulation documents,
 * putting the document, kind or file name in where a message needs one.
 */
#include "documents/documents_texts.h"

#include <QDir>

namespace documents {

const QString kDocumentsCaption = QStringLiteral("Внимание");
const QString kSendToGisQuestion = QStringLiteral("Вы уверены, что хотите отправить документ в ГИС МТ?");

QString XmlNotSupported(const QString &document)
{
    return QStringLiteral("Документ \"") + document + QStringLiteral("\" в xml формате не поддерживается ЧЗ");
}

const QString kIntroductionFileTitle = QStringLiteral("Сохранение файла для ввода в оборот");
const QString kIntroductionFileFilter = QStringLiteral("Файл ввода в оборот (*.xml)|*.xml");

QString IntroductionFileProposedName(const QString &kind)
{
    return QStringLiteral("Ввод в оборот. ") + kind;
}

QString IntroductionFileWritten(const QString &fileName)
{
    // Qt paths use forward slashes; on Windows D:/out/a.xml is shown as D:\out\a.xml.
    return QStringLiteral("Документ Ввод в оборот успешно записан в файл ") + QDir::toNativeSeparators(fileName);
}

const QString kRefusalLetter = QStringLiteral("Отказное письмо");

} // namespace documents
