/*
 * Picks an XSD from the version and file id found by pattern in the first bytes, before any XML
 * parsing, then lets libxml2 parse and validate the whole document. Parsed schemas stay in a cache
 * shared by all calls, while parser and validator messages gather in one string, whose emptiness
 * is the verdict.
 */
#include "edo/upd_schema.h"

#include "edo/upd_fixtures.h"
#include "platform/cp1251.h"

#include <QHash>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

struct SchemaDeleter {
    void operator()(xmlSchema *schema) const { xmlSchemaFree(schema); }
};

// Parsed once per test program: the 5.03 schema takes a while to read.
xmlSchema *SchemaOf(const QString &file)
{
    // The cache owns the schemas, so callers borrow the pointer and must not free it.
    static QHash<QString, std::shared_ptr<xmlSchema>> cache;
    auto it = cache.find(file);
    if (it != cache.end())
        return it->get();
    const QByteArray path = (upd_fixtures::DataDir() + file).toLocal8Bit();
    xmlSchemaParserCtxt *parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchema *schema = parser ? xmlSchemaParse(parser) : nullptr;
    if (parser)
        xmlSchemaFreeParserCtxt(parser);
    // A failed parse is stored as null too, so the same file is not tried again and each later
    // call reports it unreadable.
    cache.insert(file, std::shared_ptr<xmlSchema>(schema, SchemaDeleter()));
    return schema;
}

void CollectError(void *sink, xmlErrorPtr error)
{
    auto *errors = static_cast<QString *>(sink);
    *errors += QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
    *errors += QLatin1Char('\n');
}

QString Attribute(const QString &head, const QString &name)
{
    // An absent attribute yields an empty string, which for the version ends in the "no schema"
    // answer.
    const QRegularExpression re(name + QStringLiteral("=\"([^\"]*)\""));
    return re.match(head).captured(1);
}

} // namespace

QString ValidateUpdAgainstSchema(const QByteArray &bytes)
{
    // The names are read in the encoding the declaration gives (cp1251 unless it says UTF-8).
    const QByteArray start = bytes.left(4096);
    const bool utf8 = QString::fromLatin1(start.left(start.indexOf("?>")))
                          .contains(QRegularExpression(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"),
                                                       QRegularExpression::CaseInsensitiveOption));
    const QString head = utf8 ? QString::fromUtf8(start) : FromCp1251(start);
    const QString version = Attribute(head, QStringLiteral("ВерсФорм"));
    // Only 5.01 has a schema for the buyer's file; a 5.03 buyer's file is answered with "no
    // schema".
    const bool buyer = Attribute(head, QStringLiteral("ИдФайл")).startsWith(QStringLiteral("ON_NSCHFDOPPOK"));
    QString file;
    if (version == QStringLiteral("5.01"))
        file = QString::fromLatin1(buyer ? "ON_NSCHFDOPPOK_1_997_02_05_01_02.xsd" : upd_fixtures::kSchema501);
    else if (version == QStringLiteral("5.03") && !buyer)
        file = QString::fromLatin1(upd_fixtures::kSchema503);
    else
        return QStringLiteral("no schema for version \"%1\"").arg(version);
    xmlSchema *schema = SchemaOf(file);
    if (!schema)
        return QStringLiteral("schema %1 unreadable").arg(file);

    QString errors;
    xmlParserCtxt *parser = xmlNewParserCtxt();
    // This handler outlives the call and points at a local string, so both exits below must reset
    // it.
    xmlSetStructuredErrorFunc(&errors, CollectError);
    xmlDoc *doc = xmlCtxtReadMemory(parser, bytes.constData(), int(bytes.size()), "upd.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlFreeParserCtxt(parser);
        return errors.isEmpty() ? QStringLiteral("not well-formed") : errors;
    }
    xmlSchemaValidCtxt *valid = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(valid, CollectError, &errors);
    const int result = xmlSchemaValidateDoc(valid, doc);
    xmlSchemaFreeValidCtxt(valid);
    xmlFreeDoc(doc);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(parser);
    // A non-zero result without a message must not look valid: -1 with no complaint becomes
    // "invalid (-1)".
    if (result != 0 && errors.isEmpty())
        errors = QStringLiteral("invalid (%1)").arg(result);
    return errors;
}
