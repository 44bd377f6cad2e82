// The pop-up item of the code table that shows the row's code as the national system has it.
#include "codes/code_table.h"

#include "connection/national_system.h"
#include "info/info_km.h"

#include <QTextEdit>

void CodeTable::N9Click()
{
    if (!InfoKM || !HasNationalSystemWindow())
        return;
    InfoKM->setWindowTitle(QStringLiteral("Информация о коде маркировки в ГИС МТ"));
    InfoKM->Panel2->show();
    InfoKM->reKod->clear();
    ShowChosenCodeReport();
}
