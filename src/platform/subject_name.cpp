/*
 * Turns an X.509 subject name into one line of text such as "CN=Ivan, O=Firm, C=RU". Each entry
 * passes through KeyOf for its short key and ValueOf and Quoted for its value; the entries are
 * grouped by the set they belong to, and the groups are then joined in reverse order.
 */
#include "platform/subject_name.h"

#include <QStringList>

#include <openssl/asn1.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

namespace {

struct KeyName {
    const char *oid;
    const char *key;
};

const KeyName kKeys[] = {
    {"2.5.4.3", "CN"},
    {"2.5.4.4", "SN"},
    {"2.5.4.42", "G"},
    {"2.5.4.12", "T"},
    {"2.5.4.10", "O"},
    {"2.5.4.11", "OU"},
    {"2.5.4.7", "L"},
    {"2.5.4.8", "S"},
    {"2.5.4.6", "C"},
    {"1.2.840.113549.1.9.1", "E"},
    {"2.5.4.9", "STREET"},
    {"1.2.643.100.4", "INNLE"},
    {"1.2.643.3.131.1.1", "INN"},
    {"1.2.643.100.1", "OGRN"},
    {"1.2.643.100.5", "OGRNIP"},
    {"1.2.643.100.3", "SNILS"},
};

QString KeyOf(const ASN1_OBJECT *object)
{
    char dotted[128];
    // The last argument asks for the dotted number instead of OpenSSL's own name. The result is
    // the full length needed, so a value of 128 or more means the text was cut off and can't be
    // matched.
    const int len = OBJ_obj2txt(dotted, sizeof dotted, object, 1);
    if (len <= 0 || len >= int(sizeof dotted))
        return QStringLiteral("OID.?");
    for (const KeyName &k : kKeys)
        if (qstrcmp(k.oid, dotted) == 0)
            return QLatin1String(k.key);
    return QStringLiteral("OID.") + QLatin1String(dotted);
}

QString ValueOf(const ASN1_STRING *data)
{
    unsigned char *utf8 = nullptr;
    const int len = ASN1_STRING_to_UTF8(&utf8, data);
    if (len < 0) // not a text type: show its bytes, as Windows does
        return QLatin1Char('#')
               + QString::fromLatin1(
                   QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(data)), ASN1_STRING_length(data))
                       .toHex()
                       .toUpper());
    QString value = QString::fromUtf8(reinterpret_cast<const char *>(utf8), len);
    OPENSSL_free(utf8);
    return value;
}

// Quotes a value that would blur the borders between entries, doubling the quotes inside it: A "B"
// becomes "A ""B""".
QString Quoted(QString value)
{
    const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'))
                       || value.contains(QLatin1Char('=')) || value.contains(QLatin1Char('+'))
                       || value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    if (!quote)
        return value;
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

QString SubjectNameText(const X509_NAME *name)
{
    if (!name)
        return {};
    QList<QStringList> rdns;
    int lastSet = -1;
    const int count = X509_NAME_entry_count(name);
    for (int i = 0; i < count; ++i) {
        const X509_NAME_ENTRY *entry = X509_NAME_get_entry(name, i);
        const int set = X509_NAME_ENTRY_set(entry);
        // Entries with the same set number form one multi-valued part and share a list; a change
        // of number starts the next one.
        if (rdns.isEmpty() || set != lastSet)
            rdns.append(QStringList());
        lastSet = set;
        rdns.last() << KeyOf(X509_NAME_ENTRY_get_object(entry)) + QLatin1Char('=')
                           + Quoted(ValueOf(X509_NAME_ENTRY_get_data(entry)));
    }
    QStringList parts;
    // The name is stored from the general to the specific, so C, O, CN is written as CN, O, C.
    // Entries within one set keep their order and are joined with a plus sign.
    for (auto it = rdns.crbegin(); it != rdns.crend(); ++it)
        parts << it->join(QLatin1String(" + "));
    return parts.join(QLatin1String(", "));
}
