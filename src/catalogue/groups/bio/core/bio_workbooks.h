#pragma once

class StringTable;

// Every cell of the table, titles too, with each line feed and then each carriage return made a
// blank: a CR LF pair becomes two blanks, so a name that filled two lines of a workbook cell
// stays on one line of the card table.
void BioCellsOnOneLine(StringTable &table);
