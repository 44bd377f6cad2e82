#pragma once
// The codes put into the main code table as a scan or a file puts them; the buttons follow.
#include "app/markirovka.h"
#include "app/windows.h"
#include "documents/core/introduction_body.h"
#include "widgets/string_grid.h"

#include <QStringList>

inline void PutCodesIntoTable(const QStringList &codes)
{
    StringGrid *grid = Markirovka->sgKod;
    grid->BeginUpdate();
    grid->SetRowCount(int(codes.size()));
    for (int row = 0; row < codes.size(); ++row) {
        grid->SetCells(0, row, QString::number(row + 1));
        grid->SetCells(documents::kCodeColumn, row, codes[row]);
    }
    grid->EndUpdate();
    Markirovka->EnableButton();
}
