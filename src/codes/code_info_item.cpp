// The pop-up item of the code table that shows the row's code as the national system has it.
#include "codes/code_table.h"

#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "info/info_km.h"

#include <QTextEdit>

void CodeTable::N9Click()
{
    if (!InfoKM || !SUZ_Form)
        return;
    InfoKM->setWindowTitle(QStringLiteral("Информация о коде маркировки в ГИС МТ"));
    InfoKM->Panel2->show();
    InfoKM->reKod->clear();
    SUZ_Form->btnInfoOneKMClick();
}
