#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <string>

// The text of an element, its CDATA sections joined.
inline QString TextOf(const pugi::xml_node &node)
{
    std::string text;
    for (const pugi::xml_node &child : node.children())
        if (child.type() == pugi::node_cdata || child.type() == pugi::node_pcdata)
            text += child.value();
    return QString::fromStdString(text);
}

// An XML file read back as a reader in the national system reads it.
struct ParsedXml {
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    explicit ParsedXml(const QByteArray &bytes) { result = doc.load_buffer(bytes.constData(), size_t(bytes.size())); }
    pugi::xml_node Root() const { return doc.document_element(); }
    // The text at `path` in each child `item` of the root's `list`, in order.
    QStringList Texts(const char *list, const char *item, const char *path) const
    {
        QStringList texts;
        for (const pugi::xml_node &node : Root().child(list).children(item))
            texts << TextOf(node.first_element_by_path(path));
        return texts;
    }
};
