#pragma once

class StringGrid;

// Sorts rows 1 to the last of a grid. The key of a row is the cell of `column` when
// both column and mode are not 0, else column 0 padded with "0" to 8 characters.
// Rows are first ordered by key + "@" + their cells (case-insensitively, user's locale);
// mode 1 then orders them byte by byte ascending, mode 2 descending.
void SortZakazRows(StringGrid *grid, int column, int mode);
// Makes `to` a copy of every row and column of `from` (the hidden copies of the grids).
void CopyGrid(const StringGrid &from, StringGrid &to);
