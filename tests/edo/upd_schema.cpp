#include "edo/upd_schema.h"

#include "edo/upd_fixtures.h"
#include "platform/cp1251.h"

#include <QHash>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

void CollectError(void *sink, const xmlError *error)
{
    auto *errors = static_cast<QString *>(sink);
    *errors += QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed())
               + QLatin1Char('\n');
}

// A schema parsed once per run: they are large.
xmlSchemaPtr Schema(const QString &file, QString &errors)
{
    static QHash<QString, xmlSchemaPtr> schemas;
    if (const auto it = schemas.constFind(file); it != schemas.cend())
        return *it;
    const QByteArray path = (upd_fixtures::DataDir() + file).toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaSetParserStructuredErrors(parser, reinterpret_cast<xmlStructuredErrorFunc>(CollectError), &errors);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (schema)
        schemas.insert(file, schema);
    return schema;
}

} // namespace

QString ValidateUpdAgainstSchema(const QByteArray &bytes)
{
    static const QRegularExpression version(QStringLiteral("ВерсФорм=\"([^\"]*)\""));
    const QString form = version.match(FromCp1251(bytes)).captured(1);
    const char *file = form == QLatin1String("5.01")   ? upd_fixtures::kSchema501
                       : form == QLatin1String("5.03") ? upd_fixtures::kSchema503
                                                       : nullptr;
    if (!file)
        return QStringLiteral("no schema for ВерсФорм \"%1\"").arg(form);
    QString errors;
    xmlSchemaPtr schema = Schema(QString::fromLatin1(file), errors);
    if (!schema)
        return QStringLiteral("the schema %1 did not parse: %2").arg(QString::fromLatin1(file), errors);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "upd.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well-formed XML");
    xmlSchemaValidCtxtPtr validation = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(validation, reinterpret_cast<xmlStructuredErrorFunc>(CollectError), &errors);
    const int result = xmlSchemaValidateDoc(validation, doc);
    xmlSchemaFreeValidCtxt(validation);
    xmlFreeDoc(doc);
    if (result == 0)
        return QString();
    return errors.isEmpty() ? QStringLiteral("invalid (%1)").arg(result) : errors;
}
