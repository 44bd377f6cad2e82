/*
 * Supplies what saving a document to disk needs: the texts for each kind of download, the file
 * name and the write itself. The extension in the texts DownloadTexts returns is of the form
 * WithDownloadExtension expects, with its leading point. The functions don't call one another and
 * keep no state apart from the constant text sets.
 */
#include "edo/core/edo_view_files.h"

#include <QSaveFile>

namespace edo {

// The sets are built on the first call and live until the program ends, so callers may keep the
// reference.
const EdoDownloadTexts &DownloadTexts(EdoDownload kind)
{
    // The dialog titles begin with a Latin "C", as the program has always written them.
    static const EdoDownloadTexts pdf{QStringLiteral("Файл формата pdf (*.pdf)|*.pdf"),
                                      QStringLiteral("Cохранение документа в формате pdf"),
                                      QStringLiteral(".pdf"),
                                      QStringLiteral("Документ успешно сохранен в файл "),
                                      QStringLiteral("Не удалось сохранить pdf-документ"),
                                      QStringLiteral("Не удалось скачать pdf-документ. Попробуйте позже")};
    static const EdoDownloadTexts xml{QStringLiteral("Файл документа ЭДО (*.xml)|*.xml"),
                                      QStringLiteral("Cохранение xml-документа"),
                                      QStringLiteral(".xml"),
                                      QStringLiteral("Xml-документ успешно сохранен в файл "),
                                      QStringLiteral("Не удалось сохранить xml-документ"),
                                      QStringLiteral("Не удалось скачать xml-документ. Попробуйте позже")};
    static const EdoDownloadTexts zip{
        QStringLiteral("Файлы архива документооборота ЭДО (*.zip)|*.zip"),
        QStringLiteral("Cохранение архива документооборота ЭДО"),
        QStringLiteral(".zip"),
        QStringLiteral("Zip-архив успешно сохранен в файл "),
        QStringLiteral("Не удалось сохранить zip-архив с документооборотом"),
        QStringLiteral("Не удалось скачать zip-архив документооборота. Попробуйте позже")};
    switch (kind) {
    case EdoDownload::Pdf: return pdf;
    case EdoDownload::Xml: return xml;
    // Zip leaves the switch to reach the final return, which gives every path a value without a
    // default label.
    case EdoDownload::Zip: break;
    }
    return zip;
}

QString WithDownloadExtension(const QString &chosen, const QString &extension)
{
    // Only the end of the name is compared: with ".xml", "a.XML" stays as it is and "a.pdf"
    // becomes "a.pdf.xml".
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

QString OfferedDownloadName(const QString &id, const QString &shownId, const QString &shownFileId)
{
    // The ids must match, or the file id of the document on view would be offered for a different
    // one.
    return id == shownId && !shownFileId.isEmpty() ? shownFileId : id;
}

bool WriteDownload(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The order matters: QSaveFile writes to a temporary file and only commit() puts it in place
    // of the old one. A failed open or a short write stops the chain before commit(), and the
    // temporary file is dropped with the object. Empty bytes give an empty file and true.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace edo
