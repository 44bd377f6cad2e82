/*
 * Keeps the material texts as section names of an INI file. Storing turns a text into a name
 * through MaterialSection, and reading turns it back through MaterialOfSection, so the two must
 * stay exact inverses or stored materials come back changed. A missing file reads as an empty
 * list.
 */
#include "catalogue/groups/shoes/core/shoes_materials.h"

#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <QByteArray>
#include <QFileInfo>

namespace shoes {

namespace {

const QString kShoesMatterKey = QStringLiteral("Matter");
// Begins a coded section name; a typed text that begins so is coded too, so it never reads
// back as another.
const QString kShoesCodedMark = QStringLiteral("~utf8~");

bool ShoesPlainSection(const QString &text)
{
    if (text.isEmpty() || text.trimmed() != text || text.startsWith(QLatin1Char(';'))
        || text.startsWith(kShoesCodedMark) || !FitsCp1251(text))
        return false;
    for (const QChar ch : text)
        if (ch == u'[' || ch == u']' || ch == u'\r' || ch == u'\n' || ch == u'\0'
            || ch.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

QString MaterialsFile()
{
    return ProgramFile(QStringLiteral("ShoesMatter.ini"));
}

QString MaterialSection(const QString &text)
{
    if (ShoesPlainSection(text))
        return text;
    // The URL-safe alphabet without padding has only letters, digits, "-" and "_", so a coded name
    // passes the file's limits itself. For example "[a]" becomes "~utf8~W2Fd".
    return kShoesCodedMark
           + QString::fromLatin1(
               text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString MaterialOfSection(const QString &section)
{
    if (!section.startsWith(kShoesCodedMark))
        return section;
    // A name that carries the mark but isn't valid Base64 stops the decoding and is returned as it
    // stands, so such a section still shows up in the list.
    const auto decoded =
        QByteArray::fromBase64Encoding(section.mid(kShoesCodedMark.size()).toLatin1(),
                                       QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : section;
}

void StoreMaterials(const QStringList &texts)
{
    TIniFile ini(MaterialsFile());
    for (const QString &text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        const QString section = MaterialSection(text);
        // The key repeats the section name, which for a coded text is the coded form. Storing a
        // text again writes the same section and key.
        ini.WriteString(section, kShoesMatterKey, section);
    }
}

QStringList StoredMaterials()
{
    QStringList materials;
    if (!MaterialsFileExists())
        return materials;
    TIniFile ini(MaterialsFile());
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &section : sections)
        materials << MaterialOfSection(section);
    return materials;
}

bool MaterialsFileExists()
{
    return QFileInfo::exists(MaterialsFile());
}

} // namespace shoes
