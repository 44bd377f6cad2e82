// The document information call of the window's journals.
#include "connection/suz_form.h"

#include "connection/core/document_info_call.h"

void TSUZ_Form::GetDocForIdTrueApi(const QString &id, bool withBody, QString &reply, int &status)
{
    ::GetDocInfoTrueApi(id, ZakazGridMode, withBody, reply, status);
}
