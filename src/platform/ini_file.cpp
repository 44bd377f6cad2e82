#include "platform/ini_file.h"

#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/program_dir.h"
#include "platform/write_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Files whose parsed form is kept between accesses.
constexpr int kCachedFiles = 16;

// What the profile reader trims around names and values (not U+00A0, a cp1251 letter byte).
bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 9 && u <= 13);
}

QStringView TrimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool IsBlankLine(const QByteArray &line)
{
    for (char c : line)
        if (c != ' ' && (c < 9 || c > 13))
            return false;
    return true;
}

// Texts reach the file through the ANSI code page: what it can't hold becomes '?'
// on the way in, so a name is looked up as it would stand on disk.
QString Ansi(const QString &text)
{
    return FitsCp1251(text) ? text : FromCp1251(ToCp1251(text));
}

QString CleanName(const QString &name)
{
    const QString ansi = Ansi(name);
    const QStringView trimmed = TrimBlanks(ansi);
    return trimmed.size() == ansi.size() ? ansi : trimmed.toString();
}

QString Fold(const QString &name)
{
    return name.toCaseFolded();
}

// Names that would change the file's lines rather than name one: a line break
// starts lines of its own ("1111111111\r\n[Hosts]\r\nTrueApi=..." as a section
// would add a section), a NUL ends the name early for the system's profile
// reader, a bracket makes a header of a line or ends one early, an "=" in a key
// moves the value's start.
bool SafeName(const QString &name, bool key)
{
    for (QChar c : name)
        if (c == u'\r' || c == u'\n' || c == u'\0' || c == u'[' || c == u']' || (key && c == u'='))
            return false;
    return true;
}

thread_local IniWriteFailures *t_failures = nullptr;

QString UnsafeNameReason()
{
    return QStringLiteral("Имя раздела или параметра содержит перевод строки, квадратную скобку или знак \"=\".");
}

bool IsSettingsFile(const QString &fileName)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif
    return QString::compare(QFileInfo(fileName).absoluteFilePath(), QFileInfo(SettingsFileName()).absoluteFilePath(),
                            kPathCase)
           == 0;
}

// The notices about the settings file shown in this run.
QMutex g_noticesLock;
QSet<QString> g_notices;

// Tells the user once per run; collected instead while the start's collector stands. A
// write made off the window thread is told there.
void SettingsNotKept(const QString &message)
{
    {
        QMutexLocker lock(&g_noticesLock);
        if (g_notices.contains(message))
            return;
        g_notices.insert(message);
    }
    if (t_failures) {
        t_failures->Add(message);
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(
            app, [message] { ShowMessage(message); }, Qt::QueuedConnection);
    else
        ShowMessage(message);
}

struct ParsedLine {
    enum Kind { Blank, Other, Header, Key } kind = Other;
    QString name;
    QString value;
};

ParsedLine ParseLine(const QString &raw)
{
    ParsedLine out;
    const QStringView t = TrimBlanks(raw);
    if (t.isEmpty()) {
        out.kind = ParsedLine::Blank;
        return out;
    }
    if (t[0] == u';')
        return out;
    if (t[0] == u'[') {
        const qsizetype close = t.lastIndexOf(u']');
        out.kind = ParsedLine::Header;
        out.name = TrimBlanks(close > 0 ? t.mid(1, close - 1) : t.mid(1)).toString();
        return out;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return out;
    out.name = TrimBlanks(t.left(eq)).toString();
    if (out.name.isEmpty())
        return out;
    QStringView value = TrimBlanks(t.mid(eq + 1));
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    out.kind = ParsedLine::Key;
    out.value = value.toString();
    return out;
}

struct IniKey {
    QString name; // as written in the file
    QString value;
    int line;
};

struct IniSection {
    QString name;
    int header;
    int end;                  // one past the section's last line
    int last;                 // its last non-blank line (the header when it has none)
    bool first;               // the first block of its name
    std::vector<IniKey> keys; // first occurrence of each key, file order
    QHash<QString, int> keyIndex;

    const IniKey *Find(const QString &key) const
    {
        const auto it = keyIndex.constFind(Fold(key));
        return it == keyIndex.cend() ? nullptr : &keys[*it];
    }
};

// One file as lines of raw bytes (kept as they are, so a write changes only its own
// lines) and the index of its sections. A repeated section header starts another
// block; reads and key writes use the first block of a name.
struct Profile {
    QByteArray bytes; // the file as read or written
    std::vector<QByteArray> lines;
    std::vector<IniSection> blocks;
    QHash<QString, int> sectionIndex;

    const IniSection *Find(const QString &section) const
    {
        const auto it = sectionIndex.constFind(Fold(section));
        return it == sectionIndex.cend() ? nullptr : &blocks[*it];
    }
};

// A section ReadSections lists: one with a name, the first of that name.
bool ListedSection(const IniSection &sec)
{
    return !sec.name.isEmpty() && sec.first;
}

std::vector<QByteArray> SplitLines(const QByteArray &bytes)
{
    std::vector<QByteArray> lines;
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\n' && p[i] != '\r')
            continue;
        lines.emplace_back(p + start, i - start);
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.emplace_back(p + start, n - start);
    return lines;
}

Profile Parse(QByteArray bytes, std::vector<QByteArray> lines)
{
    Profile p;
    p.bytes = std::move(bytes);
    p.lines = std::move(lines);
    IniSection *cur = nullptr;
    const int count = int(p.lines.size());
    for (int i = 0; i < count; ++i) {
        ParsedLine pl = ParseLine(FromCp1251(p.lines[i]));
        switch (pl.kind) {
        case ParsedLine::Blank: break;
        case ParsedLine::Header: {
            if (cur)
                cur->end = i;
            const QString fold = Fold(pl.name);
            const bool first = !p.sectionIndex.contains(fold);
            if (first)
                p.sectionIndex.insert(fold, int(p.blocks.size()));
            p.blocks.push_back(IniSection{pl.name, i, count, i, first, {}, {}});
            cur = &p.blocks.back();
            break;
        }
        case ParsedLine::Key:
            if (cur) {
                cur->last = i;
                const QString fold = Fold(pl.name);
                if (!cur->keyIndex.contains(fold)) {
                    cur->keyIndex.insert(fold, int(cur->keys.size()));
                    cur->keys.push_back(IniKey{std::move(pl.name), std::move(pl.value), i});
                }
            }
            break;
        case ParsedLine::Other:
            if (cur)
                cur->last = i;
            break;
        }
    }
    return p;
}

QByteArray Join(const std::vector<QByteArray> &lines)
{
    qsizetype total = 0;
    for (const QByteArray &l : lines)
        total += l.size() + 2;
    QByteArray data;
    data.reserve(total);
    for (const QByteArray &l : lines) {
        data += l;
        data += "\r\n";
    }
    return data;
}

enum class FileState { Read, Missing, Unreadable };

// The whole file; a missing one (or a folder) reads as empty.
FileState ReadWholeFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QFileInfo(path).isFile() ? FileState::Unreadable : FileState::Missing;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError ? FileState::Read : FileState::Unreadable;
}

enum class SaveResult { Saved, Changed, Failed };

// Temp file in the same folder, renamed over the old one: a failed or
// interrupted write leaves the old file whole. The file is read once more just
// before the rename: when another writer (a second instance, an editor) has
// replaced it since `base` was read, nothing is renamed and the caller edits
// the new content, so that writer's change is not undone.
SaveResult Save(const QString &path, const QByteArray &data, const QByteArray &base,
                const QFileDevice::Permissions *permissions, std::error_code &ec)
{
    // Unbuffered: a short write (disk full) shows in write()'s count, where a
    // buffered one would be lost in the flush at commit. The system's number is
    // taken at once, before the cancel's own calls change it.
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        ec = LastSystemError();
        return SaveResult::Failed;
    }
    errno = 0;
    if ((permissions && !f.setPermissions(*permissions)) || f.write(data) != data.size()) {
        ec = LastSystemError();
        f.cancelWriting();
        return SaveResult::Failed;
    }
    QByteArray now;
    if (ReadWholeFile(path, now) == FileState::Unreadable) {
        f.cancelWriting();
        return SaveResult::Failed;
    }
    if (now != base) {
        f.cancelWriting();
        return SaveResult::Changed;
    }
    errno = 0;
    if (f.commit())
        return SaveResult::Saved;
    ec = LastSystemError();
    return SaveResult::Failed;
}

// A file that keeps changing under every attempt is not written over.
constexpr int kWriteAttempts = 5;

// Parsed files shared by every settings object of the process. Each access
// reads the file and reuses the parsed form only when the bytes are the ones
// it was parsed from: size and time can't tell a same-size rewrite within the
// clock's step from no change. Every operation runs under one lock.
class ProfileStore
{
public:
    enum class WriteResult { Unchanged, Written, Failed };

    template <class Fn>
    void Read(const QString &fileName, Fn &&fn)
    {
        QMutexLocker lock(&m_mutex);
        bool readable = true;
        fn(Current(QFileInfo(fileName).absoluteFilePath(), readable));
    }

    // edit(profile, lines) changes the lines and tells whether anything
    // changed; it may run again on a newer profile. A failed write puts why,
    // in the user's words, into *why (may be null).
    template <class Fn>
    WriteResult Write(const QString &fileName, const QFileDevice::Permissions *permissions, Fn &&edit,
                      QString *why = nullptr)
    {
        QMutexLocker lock(&m_mutex);
        const QString path = QFileInfo(fileName).absoluteFilePath();
        for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
            bool readable = true;
            const Profile &p = Current(path, readable);
            if (!readable) { // rewriting it would lose what we couldn't read
                if (why)
                    *why = QStringLiteral("Файл не удаётся прочитать.");
                return WriteResult::Failed;
            }
            std::vector<QByteArray> lines = p.lines;
            if (!edit(p, lines))
                return WriteResult::Unchanged;
            QByteArray data = Join(lines);
            std::error_code ec;
            switch (Save(path, data, p.bytes, permissions, ec)) {
            case SaveResult::Saved: Put(path, Parse(std::move(data), std::move(lines))); return WriteResult::Written;
            case SaveResult::Changed: continue;
            case SaveResult::Failed:
                if (why)
                    *why = WriteFailureReason(ec, QFileInfo(path).absolutePath());
                return WriteResult::Failed;
            }
        }
        if (why)
            *why = QStringLiteral("Файл всё время изменяет другая программа.");
        return WriteResult::Failed;
    }

private:
    struct Entry {
        QString path;
        Profile profile;
        quint64 used;
    };

    Entry *Find(const QString &path)
    {
        for (Entry &e : m_entries)
            if (e.path == path)
                return &e;
        return nullptr;
    }

    void Drop(const QString &path)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->path == path) {
                m_entries.erase(it);
                return;
            }
    }

    Profile &Put(const QString &path, Profile &&profile)
    {
        Entry *e = Find(path);
        if (!e) {
            if (int(m_entries.size()) >= kCachedFiles) {
                auto oldest = m_entries.begin();
                for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
                    if (it->used < oldest->used)
                        oldest = it;
                m_entries.erase(oldest);
            }
            m_entries.push_back(Entry{path, {}, 0});
            e = &m_entries.back();
        }
        e->profile = std::move(profile);
        e->used = ++m_tick;
        return e->profile;
    }

    // The file as it stands now; a missing or unreadable file reads as empty.
    const Profile &Current(const QString &path, bool &readable)
    {
        QByteArray bytes;
        switch (ReadWholeFile(path, bytes)) {
        case FileState::Missing: Drop(path); return m_empty;
        case FileState::Unreadable:
            Drop(path);
            readable = false;
            return m_empty;
        case FileState::Read: break;
        }
        if (Entry *e = Find(path); e && e->profile.bytes == bytes) {
            e->used = ++m_tick;
            return e->profile;
        }
        std::vector<QByteArray> lines = SplitLines(bytes);
        return Put(path, Parse(std::move(bytes), std::move(lines)));
    }

    QMutex m_mutex;
    std::vector<Entry> m_entries;
    quint64 m_tick = 0;
    const Profile m_empty;
};

ProfileStore &Store()
{
    static ProfileStore store;
    return store;
}

// A name list as the system hands it over: zero-terminated names in a buffer of
// bufferSize characters closed by one more zero, read up to the first empty name;
// the name that doesn't fit is cut to what is left and ends the list.
QStringList FitNames(const QStringList &names, int bufferSize)
{
    QStringList out;
    qsizetype room = bufferSize - 1;
    for (const QString &name : names) {
        if (name.isEmpty())
            break;
        if (name.size() + 1 <= room) {
            out << name;
            room -= name.size() + 1;
        } else {
            if (room > 1)
                out << name.left(room - 1);
            break;
        }
    }
    return out;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

// Whole number as the Pascal run time reads it: optional sign, decimal digits or '$'
// and hexadecimal digits (up to 32 bits), nothing else.
bool ParseInt(QStringView t, int &out)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    if (i < t.size() && t[i] == u'$') {
        ++i;
        if (i == t.size() || t.size() - i > 8)
            return false;
        quint32 v = 0;
        for (; i < t.size(); ++i) {
            const int d = HexDigit(t[i]);
            if (d < 0)
                return false;
            v = v * 16 + quint32(d);
        }
        out = int(negative ? 0u - v : v);
        return true;
    }
    if (i == t.size())
        return false;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        v = v * 10 + (t[i].unicode() - '0');
        if (v > qint64(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    out = int(v);
    return true;
}

// One or two digits, in range.
bool ParseField(QStringView t, int max, int &out)
{
    if (t.isEmpty() || t.size() > 2)
        return false;
    out = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c.unicode() - '0');
    }
    return out <= max;
}

// "dd.MM.yyyy", day and month also as one digit.
bool ParseDate(QStringView t, QDate &out)
{
    const qsizetype a = t.indexOf(u'.');
    const qsizetype b = a < 0 ? -1 : t.indexOf(u'.', a + 1);
    if (b < 0)
        return false;
    int d, m;
    const QStringView year = t.mid(b + 1);
    if (!ParseField(t.left(a), 31, d) || !ParseField(t.mid(a + 1, b - a - 1), 12, m) || year.size() != 4)
        return false;
    int y = 0;
    for (QChar c : year) {
        if (c < u'0' || c > u'9')
            return false;
        y = y * 10 + (c.unicode() - '0');
    }
    out = QDate(y, m, d);
    return out.isValid();
}

// "hh:mm:ss" or "hh:mm", fields also as one digit.
bool ParseTime(QStringView t, QTime &out)
{
    const auto parts = t.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int h, m, s = 0;
    if (!ParseField(parts[0], 23, h) || !ParseField(parts[1], 59, m)
        || (parts.size() == 3 && !ParseField(parts[2], 59, s)))
        return false;
    out = QTime(h, m, s);
    return out.isValid();
}

bool ParseDateTime(QStringView t, QDateTime &out)
{
    qsizetype sp = 0;
    while (sp < t.size() && !IsBlank(t[sp]))
        ++sp;
    QDate d;
    if (!ParseDate(t.left(sp), d))
        return false;
    const QStringView rest = TrimBlanks(t.mid(sp));
    QTime tm(0, 0);
    if (!rest.isEmpty() && !ParseTime(rest, tm))
        return false;
    out = QDateTime(d, tm);
    return true;
}

// Decimal comma of the program's regional settings; a point is taken too.
bool ParseFloat(QStringView t, double &out)
{
    if (t.contains(u',') && t.contains(u'.'))
        return false;
    QString s = t.toString();
    s.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

QString FloatText(double value)
{
    QString t = QString::number(value, 'g', 15);
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0)
        t = t.left(e) + u'E' + QString::number(t.mid(e + 1).toInt());
    t.replace(u'.', u',');
    return t;
}

const char kDateFormat[] = "dd.MM.yyyy";
const char kTimeFormat[] = "hh:mm:ss";
const char kDateTimeFormat[] = "dd.MM.yyyy hh:mm:ss";

} // namespace

EIniFileException::EIniFileException(const QString &message, const QString &technical) : EUserError(message, technical)
{
}

void ForgetSettingsNotices()
{
    QMutexLocker lock(&g_noticesLock);
    g_notices.clear();
}

IniWriteFailures::IniWriteFailures() : m_outer(t_failures)
{
    t_failures = this;
}

IniWriteFailures::~IniWriteFailures()
{
    t_failures = m_outer;
}

void IniWriteFailures::Add(const QString &message)
{
    if (!m_messages.contains(message))
        m_messages << message;
}

// ---- TCustomIniFile ----

TCustomIniFile::TCustomIniFile(const QString &fileName) : m_fileName(fileName) { }

TCustomIniFile::~TCustomIniFile() = default;

int TCustomIniFile::ReadInteger(const QString &section, const QString &key, int def)
{
    QString text = ReadString(section, key, QString());
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = u'$' + text.mid(2);
    int v;
    return ParseInt(text, v) ? v : def;
}

void TCustomIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TCustomIniFile::ReadBool(const QString &section, const QString &key, bool def)
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

int TCustomIniFile::ReadBinaryStream(const QString &section, const QString &key, QIODevice &stream)
{
    const QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return 0;
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.append(char(hi * 16 + lo));
    }
    const qint64 pos = stream.pos();
    const qint64 written = stream.write(bytes);
    if (!stream.isSequential())
        stream.seek(pos);
    return written < 0 ? 0 : int(written);
}

QDate TCustomIniFile::ReadDate(const QString &section, const QString &key, const QDate &def)
{
    const QString text = ReadString(section, key, QString());
    QDate v;
    return !text.isEmpty() && ParseDate(text, v) ? v : def;
}

QDateTime TCustomIniFile::ReadDateTime(const QString &section, const QString &key, const QDateTime &def)
{
    const QString text = ReadString(section, key, QString());
    QDateTime v;
    return !text.isEmpty() && ParseDateTime(text, v) ? v : def;
}

double TCustomIniFile::ReadFloat(const QString &section, const QString &key, double def)
{
    const QString text = ReadString(section, key, QString());
    double v;
    return !text.isEmpty() && ParseFloat(text, v) ? v : def;
}

QTime TCustomIniFile::ReadTime(const QString &section, const QString &key, const QTime &def)
{
    const QString text = ReadString(section, key, QString());
    QTime v;
    return !text.isEmpty() && ParseTime(text, v) ? v : def;
}

void TCustomIniFile::WriteBinaryStream(const QString &section, const QString &key, QIODevice &stream)
{
    const qint64 pos = stream.pos();
    const QByteArray bytes = stream.readAll();
    if (!stream.isSequential())
        stream.seek(pos);
    WriteString(section, key, QString::fromLatin1(bytes.toHex().toUpper()));
}

void TCustomIniFile::WriteDate(const QString &section, const QString &key, const QDate &value)
{
    WriteString(section, key, value.toString(QLatin1String(kDateFormat)));
}

void TCustomIniFile::WriteDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    WriteString(section, key, value.toString(QLatin1String(kDateTimeFormat)));
}

void TCustomIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatText(value));
}

void TCustomIniFile::WriteTime(const QString &section, const QString &key, const QTime &value)
{
    WriteString(section, key, value.toString(QLatin1String(kTimeFormat)));
}

bool TCustomIniFile::SectionExists(const QString &section)
{
    QStringList keys;
    ReadSection(section, keys);
    return !keys.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString &section, const QString &key)
{
    QStringList keys;
    ReadSection(section, keys);
    const QString name = CleanName(key);
    for (const QString &k : keys)
        if (QString::compare(k, name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- TIniFile ----

TIniFile::TIniFile(const QString &fileName) : TIniFile(fileName, 32769, 32768) { }

TIniFile::TIniFile(const QString &fileName, int stringBuffer, int sectionBuffer)
    : TCustomIniFile(fileName),
      m_stringBuffer(stringBuffer),
      m_sectionBuffer(sectionBuffer)
{
}

TIniFile::~TIniFile()
{
    UpdateFile();
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def)
{
    const QString s = CleanName(section), k = CleanName(key);
    QString value;
    bool found = false;
    Store().Read(FileName(), [&](const Profile &p) {
        if (const IniSection *sec = p.Find(s))
            if (const IniKey *e = sec->Find(k)) {
                value = e->value;
                found = true;
            }
    });
    if (!found)
        return def;
    if (value.size() > m_stringBuffer - 1)
        value.truncate(m_stringBuffer - 1);
    return value;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QString why;
    if (!Write(section, key, value, why))
        Refused(why);
}

bool TIniFile::TryWriteString(const QString &section, const QString &key, const QString &value)
{
    QString why;
    return Write(section, key, value, why);
}

bool TIniFile::Write(const QString &section, const QString &key, const QString &value, QString &why)
{
    const QString s = CleanName(section), k = CleanName(key);
    if (!SafeName(s, false) || !SafeName(k, true)) {
        why = UnsafeNameReason();
        return false;
    }
    // A line break would start lines of its own: another key or section.
    QString v = Ansi(value);
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const auto edit = [&](const Profile &p, std::vector<QByteArray> &lines) {
        if (const IniSection *sec = p.Find(s)) {
            if (const IniKey *e = sec->Find(k))
                lines[e->line] = ToCp1251(e->name + u'=' + v);
            else
                lines.insert(lines.begin() + sec->last + 1, ToCp1251(k + u'=' + v));
        } else {
            if (!lines.empty() && !IsBlankLine(lines.back()))
                lines.emplace_back();
            lines.push_back(ToCp1251(u'[' + s + u']'));
            lines.push_back(ToCp1251(k + u'=' + v));
        }
        return true;
    };
    return Store().Write(FileName(), Permissions(), edit, &why) != ProfileStore::WriteResult::Failed;
}

void TIniFile::Refused(const QString &why) const
{
    const QString file = QDir::toNativeSeparators(QFileInfo(FileName()).absoluteFilePath());
    if (IsSettingsFile(FileName())) {
        SettingsNotKept(QStringLiteral("Настройки программы не сохранены: не удалось записать файл ") + file
                        + QStringLiteral(".\r\n") + why
                        + QStringLiteral("\r\nРабота продолжается, но изменённые настройки не будут запомнены."));
        return;
    }
    const QString message = QStringLiteral("Не удалось записать файл ") + file + QStringLiteral(".\r\n") + why;
    if (t_failures) {
        t_failures->Add(message);
        return;
    }
    throw EIniFileException(message, QStringLiteral("Unable to write to ") + FileName());
}

void TIniFile::SetFilePermissions(QFileDevice::Permissions permissions)
{
    m_setPermissions = true;
    m_permissions = permissions;
}

const QFileDevice::Permissions *TIniFile::Permissions() const
{
    return m_setPermissions ? &m_permissions : nullptr;
}

void TIniFile::ReadSection(const QString &section, QStringList &list)
{
    list.clear();
    const QString s = CleanName(section);
    QStringList names;
    Store().Read(FileName(), [&](const Profile &p) {
        if (const IniSection *sec = p.Find(s))
            for (const IniKey &k : sec->keys)
                names << k.name;
    });
    list = FitNames(names, m_sectionBuffer);
}

void TIniFile::ReadSections(QStringList &list)
{
    list.clear();
    // Every name, however many: a card file holds a section per GTIN, thousands of them. A
    // section without a name ("[]") is left out rather than ending the list.
    Store().Read(FileName(), [&](const Profile &p) {
        for (const IniSection &sec : p.blocks)
            if (ListedSection(sec))
                list << sec.name;
    });
}

void TIniFile::ReadSectionValues(const QString &section, QStringList &list)
{
    QStringList keys;
    ReadSection(section, keys);
    list.clear();
    for (const QString &k : keys)
        list << k + u'=' + ReadString(section, k, QString());
}

void TIniFile::ReadSectionValuesOf(const QStringList &sections, QList<QStringList> &values)
{
    values.clear();
    values.resize(sections.size());
    VisitSectionValuesOf(sections, [&values](qsizetype index, const QString &key, const QString &value) {
        values[index] << key + u'=' + value;
    });
}

namespace {

// The keys and values of one section as ReadSectionValues lists them: the names as the key
// list's buffer hands them over (all of them unless they overflow it, and then the keys looked
// up by what was left of each name), the values cut to the string buffer.
template <class Visit>
void SectionValues(const IniSection &sec, int stringBuffer, int sectionBuffer, Visit &&visit)
{
    qsizetype room = sectionBuffer - 1;
    bool whole = true;
    for (const IniKey &k : sec.keys) {
        if (k.name.isEmpty() || k.name.size() + 1 > room) {
            whole = false;
            break;
        }
        room -= k.name.size() + 1;
    }
    const auto give = [&](const QString &name, const IniKey *e) {
        if (!e || e->value.size() <= stringBuffer - 1)
            visit(name, e ? e->value : QString());
        else
            visit(name, e->value.left(stringBuffer - 1));
    };
    if (whole) {
        for (const IniKey &k : sec.keys)
            give(k.name, &k);
        return;
    }
    QStringList names;
    for (const IniKey &k : sec.keys)
        names << k.name;
    for (const QString &name : FitNames(names, sectionBuffer))
        give(name, sec.Find(name));
}

} // namespace

void TIniFile::VisitSectionValuesOf(const QStringList &sections,
                                    const std::function<void(qsizetype, const QString &, const QString &)> &visit)
{
    Store().Read(FileName(), [&](const Profile &p) {
        for (qsizetype i = 0; i < sections.size(); ++i)
            if (const IniSection *sec = p.Find(CleanName(sections[i])))
                SectionValues(*sec, m_stringBuffer, m_sectionBuffer,
                              [&](const QString &key, const QString &value) { visit(i, key, value); });
    });
}

void TIniFile::VisitSectionValues(
    const std::function<void(qsizetype, const QString &, const QString &, const QString &)> &visit)
{
    Store().Read(FileName(), [&](const Profile &p) {
        qsizetype index = 0;
        for (const IniSection &sec : p.blocks) {
            if (!ListedSection(sec))
                continue;
            SectionValues(sec, m_stringBuffer, m_sectionBuffer,
                          [&](const QString &key, const QString &value) { visit(index, sec.name, key, value); });
            ++index;
        }
    });
}

void TIniFile::EraseSection(const QString &section)
{
    const QString name = CleanName(section);
    if (!SafeName(name, false)) {
        Refused(UnsafeNameReason());
        return;
    }
    const QString fold = Fold(name);
    const auto edit = [&](const Profile &p, std::vector<QByteArray> &lines) {
        bool changed = false;
        for (int b = int(p.blocks.size()) - 1; b >= 0; --b) {
            const IniSection &sec = p.blocks[b];
            if (Fold(sec.name) != fold)
                continue;
            lines.erase(lines.begin() + sec.header, lines.begin() + sec.end);
            changed = true;
        }
        return changed;
    };
    QString why;
    if (Store().Write(FileName(), Permissions(), edit, &why) == ProfileStore::WriteResult::Failed)
        Refused(why);
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const QString s = CleanName(section), k = CleanName(key);
    if (!SafeName(s, false) || !SafeName(k, true))
        return;
    const QString fold = Fold(k);
    Store().Write(FileName(), Permissions(), [&](const Profile &p, std::vector<QByteArray> &lines) {
        const IniSection *sec = p.Find(s);
        if (!sec || !sec->keyIndex.contains(fold))
            return false;
        // Every line of the key goes, so a repeated one doesn't surface.
        for (int i = sec->end - 1; i > sec->header; --i) {
            const ParsedLine pl = ParseLine(FromCp1251(p.lines[i]));
            if (pl.kind == ParsedLine::Key && Fold(pl.name) == fold)
                lines.erase(lines.begin() + i);
        }
        return true;
    });
}

void TIniFile::UpdateFile()
{
    // Every write has already replaced the file; nothing is held back.
}

// ---- TPlatformIniFile ----

TPlatformIniFile::TPlatformIniFile(const QString &fileName) : TIniFile(fileName, 2048, 16384) { }

QString SettingsFileName()
{
    return ProgramFile(QStringLiteral("Korvana.ini"));
}
