// The window's document calls for the pages that still reach them through the window.
#include "connection/suz_form.h"

#include "connection/core/document_info_call.h"
#include "connection/core/document_sender.h"
#include "connection/shell_links.h"

void TSUZ_Form::GetDocForIdTrueApi(const QString &id, bool withBody, QString &reply, int &status)
{
    ::GetDocInfoTrueApi(id, ZakazGridMode, withBody, reply, status);
}

// Until every page sends through its context's sender: the same sender with the
// certificate chosen here.
void TSUZ_Form::CreateDocTrueApi(const QString &document, const QString &documentType)
{
    DocumentSender().Send(document, documentType, ChosenThumbprintOf(*this));
}

void TSUZ_Form::NewDocTrueApi(const QString &document, const QString &documentType, QString &answer, int &status,
                              const QString &productGroup)
{
    DocumentSender().Post(document, documentType, productGroup, ChosenThumbprintOf(*this), answer, status);
}
