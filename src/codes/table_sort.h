#pragma once

class StringGrid;

// Orders every row of the grid by the cell of `column` (compared as cp1251 bytes, then by
// the row's whole text: StringTable::SortRows), shown with one reset.
void SortGridRows(StringGrid *grid, int column);
