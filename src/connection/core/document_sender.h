#pragma once
#include <QString>

// Signs a circulation document with the given certificate and files it with the
// national system (True API) for the product group. No window: the hourglass through
// the dialogs' busy hooks, messages and the question through the dialogs.
class DocumentSender
{
public:
    // Files it for ProductGroup and tells the user how it went; when the user asks,
    // waits 8 seconds on the clock and shows the document's processing result (a
    // receipt's while the national-system grid holds receipts).
    void Send(const QString &document, const QString &documentType, const QString &thumbprint);
    // Says nothing (but for a certificate not found): answer is the new document's id
    // (status 201) or the error text; without a reply status stays as the caller set it.
    void Post(const QString &document, const QString &documentType, const QString &productGroup,
              const QString &thumbprint, QString &answer, int &status);
};
