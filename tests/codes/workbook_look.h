#pragma once
#include "zip_parts.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <string>

// How a workbook the program wrote looks inside: its XML parts, the styles of its cells and
// the widths of its columns.

// A part of a written workbook as an XML document.
struct WorkbookPart {
    WorkbookPart(const QString &file, const QString &name)
    {
        const QByteArray bytes = ZipEntry(file, name);
        EXPECT_FALSE(bytes.isEmpty()) << "no part " << name.toStdString();
        doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    pugi::xml_node Node(const char *xpath) const { return doc.select_node(xpath).node(); }
    pugi::xml_document doc;
};

// What a cell of the sheet looks like, from its style in styles.xml.
struct CellLook {
    bool bold = false;
    bool centred = false;
    int thinSides = 0; // sides with a thin border
};

inline CellLook LookOf(const QString &file, const char *ref)
{
    const WorkbookPart sheet(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const WorkbookPart styles(file, QStringLiteral("xl/styles.xml"));
    const pugi::xml_node cell = sheet.Node((std::string("//c[@r='") + ref + "']").c_str());
    EXPECT_TRUE(cell) << "no cell " << ref;
    const int s = cell.attribute("s").as_int();
    const pugi::xml_node xf = styles.doc.select_nodes("//cellXfs/xf")[size_t(s)].node();
    CellLook look;
    const pugi::xml_node font = styles.doc.select_nodes("//fonts/font")[xf.attribute("fontId").as_uint()].node();
    look.bold = bool(font.child("b"));
    look.centred = std::string(xf.child("alignment").attribute("horizontal").value()) == "center";
    const pugi::xml_node border =
        styles.doc.select_nodes("//borders/border")[xf.attribute("borderId").as_uint()].node();
    for (const char *side : {"left", "right", "top", "bottom"})
        look.thinSides += std::string(border.child(side).attribute("style").value()) == "thin";
    return look;
}

// Column widths of the sheet in pixels (Excel's width unit is 1/7 of the default font's digit).
inline QList<int> ColumnPixels(const QString &file)
{
    const WorkbookPart sheet(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    QList<int> px;
    for (const pugi::xpath_node &n : sheet.doc.select_nodes("//cols/col"))
        px << int(std::lround(n.node().attribute("width").as_double() * 7));
    return px;
}
