// The one document sender of the national-system window (to be filled in).
#include "connection/suz_form.h"

void TSUZ_Form::CreateDocTrueApi(const QString &document, const QString &documentType)
{
}

void TSUZ_Form::NewDocTrueApi(const QString &document, const QString &documentType, QString &answer, int &status,
                              const QString &productGroup)
{
}

void TSUZ_Form::GetDocForIdTrueApi(const QString &id, bool withBody, QString &reply, int &status)
{
}
