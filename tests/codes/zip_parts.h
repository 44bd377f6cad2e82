#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <minizip/unzip.h>
#include <minizip/zip.h>

// Zips made by hand and parts read out of zips, to look inside workbooks.

using ZipEntries = QList<QPair<QString, QByteArray>>;

// A zip of the entries (name, bytes), deflated, in that order; names are taken as given.
// `centralExtra` is the extra field of every entry in the central directory.
inline bool WriteZip(const QString &path, const ZipEntries &entries, const QByteArray &centralExtra = QByteArray())
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const auto &e : entries) {
        zip_fileinfo info{};
        ok = ok
             && zipOpenNewFileInZip64(zf, e.first.toUtf8().constData(), &info, nullptr, 0,
                                      centralExtra.isEmpty() ? nullptr : centralExtra.constData(),
                                      uInt(centralExtra.size()), nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0)
                    == ZIP_OK
             && zipWriteInFileInZip(zf, e.second.constData(), unsigned(e.second.size())) == ZIP_OK
             && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// An extra field of `bytes` bytes (a multiple of 4, at most 65532) made of empty fields of
// 4 bytes each, which a reader must step through one by one.
inline QByteArray EmptyExtraFields(int bytes)
{
    QByteArray extra;
    for (int i = 0; i < bytes / 4; ++i)
        extra.append("\xfe\xca\0\0", 4);
    return extra;
}

// One entry of a zip; empty when the zip or the entry is missing.
inline QByteArray ZipEntry(const QString &path, const QString &name)
{
    unzFile uf = unzOpen64(QFile::encodeName(path).constData());
    if (!uf)
        return QByteArray();
    QByteArray bytes;
    if (unzLocateFile(uf, name.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK) {
        char buf[1 << 14];
        int n = 0;
        while ((n = unzReadCurrentFile(uf, buf, sizeof buf)) > 0)
            bytes.append(buf, n);
        unzCloseCurrentFile(uf);
    }
    unzClose(uf);
    return bytes;
}

// A workbook of one sheet "Лист1" whose sheetData holds `rows`, with the shared strings
// `shared` (the <si> items) when given; `extra` entries are added at the end.
inline ZipEntries WorkbookEntries(const QByteArray &rows, const QByteArray &shared = QByteArray(),
                                  const ZipEntries &extra = {})
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray pkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
    ZipEntries e;
    e << qMakePair(QStringLiteral("_rels/.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + pkgRel
                       + "\"><Relationship Id=\"rId1\" Type=\"" + rel
                       + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    e << qMakePair(QStringLiteral("xl/workbook.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
                       + "\"><sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    e << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + pkgRel
                       + "\"><Relationship Id=\"rId1\" Type=\"" + rel
                       + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                       + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    e << qMakePair(QStringLiteral("xl/worksheets/sheet1.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + rows
                       + "</sheetData></worksheet>");
    if (!shared.isEmpty())
        e << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">" + shared + "</sst>");
    e << extra;
    return e;
}
