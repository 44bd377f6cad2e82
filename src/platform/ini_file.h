#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <stdexcept>

class QIODevice;

// Raised by a write or section removal that can't be made.
class EIniFileException : public std::runtime_error
{
public:
    explicit EIniFileException(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Windows private-profile semantics over a cp1251 file with CR LF lines:
// section and key names compared without regard to case, every read and write
// goes to the file (no object keeps it open), writes replace the file atomically.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(const QString &fileName);
    virtual ~TCustomIniFile();

    QString FileName() const { return m_fileName; }

    virtual QString ReadString(const QString &section, const QString &key, const QString &def) = 0;
    virtual void WriteString(const QString &section, const QString &key, const QString &value) = 0;
    virtual int ReadInteger(const QString &section, const QString &key, int def);
    virtual void WriteInteger(const QString &section, const QString &key, int value);
    virtual bool ReadBool(const QString &section, const QString &key, bool def);
    virtual void WriteBool(const QString &section, const QString &key, bool value);
    // Binary values are hex text. The bytes go into / come from the stream at its
    // position; a random-access stream keeps its position.
    virtual int ReadBinaryStream(const QString &section, const QString &key, QIODevice &stream);
    virtual QDate ReadDate(const QString &section, const QString &key, const QDate &def);
    virtual QDateTime ReadDateTime(const QString &section, const QString &key, const QDateTime &def);
    virtual double ReadFloat(const QString &section, const QString &key, double def);
    virtual QTime ReadTime(const QString &section, const QString &key, const QTime &def);
    virtual void WriteBinaryStream(const QString &section, const QString &key, QIODevice &stream);
    virtual void WriteDate(const QString &section, const QString &key, const QDate &value);
    virtual void WriteDateTime(const QString &section, const QString &key, const QDateTime &value);
    virtual void WriteFloat(const QString &section, const QString &key, double value);
    virtual void WriteTime(const QString &section, const QString &key, const QTime &value);
    virtual void ReadSection(const QString &section, QStringList &list) = 0;
    virtual void ReadSections(QStringList &list) = 0;
    virtual void ReadSectionValues(const QString &section, QStringList &list) = 0;
    virtual void EraseSection(const QString &section) = 0;
    virtual void DeleteKey(const QString &section, const QString &key) = 0;
    virtual void UpdateFile() = 0;

    // A section without keys counts as missing: both ask the section's key list.
    bool SectionExists(const QString &section);
    bool ValueExists(const QString &section, const QString &key);

private:
    QString m_fileName;
};

// The program's own settings reader: strings of up to 32 768 characters.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile() override;

    QString ReadString(const QString &section, const QString &key, const QString &def) override;
    void WriteString(const QString &section, const QString &key, const QString &value) override;
    void ReadSection(const QString &section, QStringList &list) override;
    void ReadSections(QStringList &list) override;
    void ReadSectionValues(const QString &section, QStringList &list) override;
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &key) override;
    void UpdateFile() override;

protected:
    // Buffer sizes of the profile reads, in characters (the terminating zero included).
    TIniFile(const QString &fileName, int stringBuffer, int sectionBuffer);

private:
    int m_stringBuffer;
    int m_sectionBuffer;
};

// The platform's settings class that most windows use: strings of up to 2 047
// characters, key lists read with a 16 384-character buffer.
class TPlatformIniFile : public TIniFile
{
public:
    explicit TPlatformIniFile(const QString &fileName);
};

// The settings file beside the program: "Korvana.ini".
QString SettingsFileName();
