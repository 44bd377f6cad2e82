#pragma once
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <memory>

// The XML files the user uploads by hand in the national system's web account. Each file
// has a fixed line layout (the blanks before each line are part of it), lines end in CR LF
// and the text is UTF-8. Values are escaped, so any text reaches the file intact; codes
// stand in CDATA sections. The file is written beside its place and renamed onto it at
// the end, so a failed write leaves no half file behind.
namespace upload_xml {

// The name to write for the name chosen in a save dialog: ".xml" appended unless the
// name already ends in it (any case).
QString XmlFileName(const QString &chosen);

// What a failed write says: the file could not be created, or not written to the end.
extern const QString kFileCreateError;
QString FileWriteError(const QString &path, const QString &reason);
// What is shown after a file is written: `lead` and the file's name with the system's separators.
QString FileWritten(const QString &lead, const QString &fileName);

struct Attribute {
    QByteArrayView name;
    QString value;
};

class Writer
{
public:
    // Creates the temporary file beside `path`; Failed() tells when that did not work.
    explicit Writer(const QString &path);
    // Writes into memory: lines that repeat are made once and pasted with Lines().
    Writer();
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // <?xml version="1.0" encoding="UTF-8"?>
    void Declaration();
    // <name a="v" ...>, </name>, <name a="v" .../>
    void Start(int indent, QByteArrayView name, std::initializer_list<Attribute> attributes = {});
    void End(int indent, QByteArrayView name);
    void Empty(int indent, QByteArrayView name, std::initializer_list<Attribute> attributes);
    // <name>text</name>, the text escaped.
    void Text(int indent, QByteArrayView name, const QString &text);
    // <name><![CDATA[text]]></name>
    void Cdata(int indent, QByteArrayView name, const QString &text);

    // Lines made by a writer into memory.
    void Lines(QByteArrayView lines);
    // What a writer into memory holds.
    QByteArray Bytes() const;

    bool Failed() const { return !m_message.isEmpty(); }
    // Writes what is left and puts the file in place. An empty text when it worked, else the
    // message to show (nothing is then left at the path's place or beside it).
    QString Finish();

private:
    void Indent(int indent);
    void Raw(QByteArrayView bytes);
    void Escaped(QStringView text, bool inAttribute);
    void CdataText(QStringView text);
    void Attributes(std::initializer_list<Attribute> attributes);
    void LineEnd();
    // Room for `bytes` more in the buffer (written out when full).
    char *Room(size_t bytes);
    void Flush();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file; // none when writing into memory
    QString m_message;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

} // namespace upload_xml
