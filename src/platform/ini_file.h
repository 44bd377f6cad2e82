#pragma once
#include "platform/user_error.h"

#include <QDate>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class QIODevice;

// Raised by a write or section removal that can't be made. Message() says which
// file and why in the user's words; what() is "Unable to write to <file>", for the
// program log.
class EIniFileException : public EUserError
{
public:
    EIniFileException(const QString &message, const QString &technical);
    QString Message() const { return UserMessage(); }
};

// While one stands (the program's start, which runs before the event loop that
// shows errors), a write that can't be made is recorded here instead of
// raising, and its caller goes on. The innermost one on the thread collects.
class IniWriteFailures
{
public:
    IniWriteFailures();
    ~IniWriteFailures();
    IniWriteFailures(const IniWriteFailures &) = delete;
    IniWriteFailures &operator=(const IniWriteFailures &) = delete;

    // The user's message of each refusal once, in the order they came.
    QStringList Messages() const { return m_messages; }
    void Add(const QString &message);

private:
    IniWriteFailures *m_outer;
    QStringList m_messages;
};

// Windows private-profile semantics over a cp1251 file with CR LF lines:
// section and key names compared without regard to case, every read and write
// goes to the file (no object keeps it open), writes replace the file atomically.
//
// A write is refused, as the system refuses one, when the file can't be
// written or when a name would change the file's lines: a section or key name
// holding a line break or a bracket, a key name holding "=". A refused write
// changes nothing and raises EIniFileException (DeleteKey stays quiet).
//
// The program's settings file (SettingsFileName) is the exception: what it keeps
// is remembered choices, so a refused write there never stops the work that made
// it. Nothing is raised; the user is told once per run (per reason) that the
// settings are not kept, which file and why, and the program goes on.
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
    // The same write, false when refused; it neither raises nor is collected.
    bool TryWriteString(const QString &section, const QString &key, const QString &value);
    void ReadSection(const QString &section, QStringList &list) override;
    // Every section's name in file order, however many the file holds (both readers).
    void ReadSections(QStringList &list) override;
    void ReadSectionValues(const QString &section, QStringList &list) override;
    // ReadSectionValues of each section named, from one read of the file: values[i] holds
    // the lines of sections[i] (empty for a missing one).
    void ReadSectionValuesOf(const QStringList &sections, QList<QStringList> &values);
    // The same keys and values handed to `visit` one by one, with the index of their section
    // in `sections`, without a "key=value" line made of each.
    void
    VisitSectionValuesOf(const QStringList &sections,
                         const std::function<void(qsizetype index, const QString &key, const QString &value)> &visit);
    // The keys and values of every section ReadSections lists, handed to `visit` with the
    // section's index in that list and its name; a section without keys is not visited.
    void VisitSectionValues(const std::function<void(qsizetype index, const QString &section, const QString &key,
                                                     const QString &value)> &visit);
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &key) override;
    void UpdateFile() override;

    // Every write of this object leaves the file with these permissions
    // (a file that others must read but not change); otherwise a rewritten
    // file keeps the permissions it had.
    void SetFilePermissions(QFileDevice::Permissions permissions);

protected:
    // Buffer sizes of the profile reads, in characters (the terminating zero included).
    TIniFile(const QString &fileName, int stringBuffer, int sectionBuffer);

private:
    bool Write(const QString &section, const QString &key, const QString &value, QString &why);
    // Raises, or records while an IniWriteFailures stands; for the settings file,
    // tells the user once instead. `why`: the reason in the user's words.
    void Refused(const QString &why) const;
    // What SetFilePermissions asked for; none when it wasn't called.
    const QFileDevice::Permissions *Permissions() const;

    int m_stringBuffer;
    int m_sectionBuffer;
    bool m_setPermissions = false;
    QFileDevice::Permissions m_permissions;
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

// A new run of the program: a notice about the settings file already shown may
// show again (the program's start calls it).
void ForgetSettingsNotices();
