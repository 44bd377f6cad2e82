// Accepting incoming EDO lite documents and the code check.
#include "edo/edo_accept.h"

// Not yet built.
void AcceptIncomingDocument(PageContext &, const QString &, const QString &) { }
QString GetEventID_EDO(const QString &, const QString &, bool)
{
    return {};
}
bool EdoCodesToCodeTable(PageContext &, QStringList &, const QString &)
{
    return false;
}
