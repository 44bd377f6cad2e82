#include "app/markirovka.h"

#include "app/windows.h"
#include "connection/suz_form.h"
#include "info/info_km.h"

#include <QTextEdit>

void TMarkirovka::N9Click()
{
    if (!InfoKM || !SUZ_Form)
        return;
    InfoKM->setWindowTitle(QStringLiteral("Информация о коде маркировки в ГИС МТ"));
    InfoKM->Panel2->show();
    InfoKM->reKod->clear();
    SUZ_Form->btnInfoOneKMClick();
}
