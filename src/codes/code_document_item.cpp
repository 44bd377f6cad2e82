// The pop-up item of the code table that shows the receipt behind a row of an unload task.
#include "codes/code_table.h"

#include "documents/core/documents_calls.h"
#include "info/doc_info_form.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include <QPlainTextEdit>

void CodeTable::nShowDocClick()
{
    StringGrid *sgKod = m_codes;
    const QString id = sgKod->Cells(9, sgKod->Row());
    // Asked for, an empty id would fetch the national system's refusal of "receipt//info".
    if (id.isEmpty()) {
        ShowMessage(QStringLiteral("В строке нет номера документа: просматривать нечего"));
        return;
    }
    QString reply;
    int status = 0;
    documents::GetDocInfoTrueApi(id, QStringLiteral("VOUCHER"), true, reply, status);
    if (status == 0) {
        ShowMessage(QStringLiteral("Сервер честного знака не доступен или отсутствует интернет"));
        return;
    }
    // The window renders whatever came, an error reply included.
    frmDoc_info->reDoc->setPlainText(reply);
    frmDoc_info->exec();
}
