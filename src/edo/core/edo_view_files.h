#pragma once
#include <QByteArray>
#include <QString>

// The three downloads of an EDO lite document into a file the user chooses: the texts of
// each and the writing.
namespace edo {

enum class EdoDownload { Pdf, Xml, Zip };

struct EdoDownloadTexts {
    QString filter; // of the save dialog
    QString title;  // of the save dialog
    QString extension;
    QString saved; // + the file's name
    QString notWritten;
    QString notDownloaded;
};
const EdoDownloadTexts &DownloadTexts(EdoDownload kind);

// The chosen name with the extension, appended only when the name doesn't end in it
// already (letter case aside): "a.xml" stays "a.xml", "a" becomes "a.xml".
QString WithDownloadExtension(const QString &chosen, const QString &extension);

// The name the save dialog offers: the document's file id when that belongs to the document
// being saved (the viewer shows it), else its id.
QString OfferedDownloadName(const QString &id, const QString &shownId, const QString &shownFileId);

// Writes the whole file or nothing: an older file of the name stays until the new one is
// complete.
bool WriteDownload(const QString &path, const QByteArray &bytes);

} // namespace edo
