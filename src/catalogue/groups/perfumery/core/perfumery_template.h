#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class StringTable;

// The catalogue's import template of technical cards of heading 3303, filled from the card
// table: its four header rows over the columns A to L, then a row per perfume card.
namespace perfumery {

inline const QString kTemplateFile = QStringLiteral("IMPORT_TNVED_3303.xlsx");
// The blank template's file of earlier versions, removed with the filled one.
inline const QString kBlankTemplateFile = QStringLiteral("TNVED_3303.xlsx");

QString TemplateSheetName();
// Row 1 the titles, row 2 the attribute ids, row 3 value or type, row 4 what the catalogue takes.
QList<QStringList> TemplateHeader();
// The header, then for every card row whose column 0 is exactly "3303" its columns 0 to 9 and
// the status "На модерации".
QList<QStringList> FilledTemplate(const StringTable &cards);

} // namespace perfumery
