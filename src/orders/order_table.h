#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Plain parts of the order tables of the national-system window: how a delimited line of
// an order or unload file falls into fields, and the name an export of the shared grid is
// offered under.

// The fields of one line: split at `delimiter` outside double quotes. A field that starts
// with a double quote runs to the closing one and may hold the delimiter and blanks; two
// double quotes inside it stand for one. Blanks and control characters around a field are
// dropped, those inside it kept. A line ending in the delimiter ends in an empty field.
QStringList SplitQuotedFields(const QString &line, QChar delimiter);

// The export's proposed file name by the page shown (0 "ГИС МТ", 1 "  СУЗ  ", 2 "  ЭДО",
// 3 "Выгрузки") and what the shared grid holds (ZakazGridMode); empty when none fits.
// groupName: the product group's name (TovarGruppa), used on the unload page.
QString OrderTableExportName(int page, const QString &gridMode, const QString &inn, const QString &groupName);
