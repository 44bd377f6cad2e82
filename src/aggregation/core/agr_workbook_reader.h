#pragma once
#include "core/string_table.h"

// The rows of an aggregation workbook: which marking code goes into which package.

struct AgrWorkbookRows {
    // Number, member code (A), package code (B), tail (C, the group separators restored),
    // further value (D); one row per member row in sheet order.
    StringTable table{5, 1};
    int count = 0; // member rows; 0: the sheet is no aggregation table
    // A package code has an SSCC's length (18 or 20 characters).
    bool sscc = false;
};

// The member rows of the sheet's cells (column A = 0, row 1 = 0): those whose cells A and B,
// trimmed, both have more than 17 characters; every other row is passed over.
AgrWorkbookRows ReadAgrWorkbookRows(const StringTable &cells, int colCount, int rowCount);
