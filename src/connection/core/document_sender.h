#pragma once
#include <QString>

// Signs a circulation document with the given certificate and files it with the
// national system (True API) for the product group.
class DocumentSender
{
public:
    // Tells the user how it went through the dialogs and, when the user asks, waits
    // for the document's processing result and shows it.
    void Send(const QString &document, const QString &documentType, const QString &thumbprint);
    // Says nothing: answer is the new document's id (status 201) or the error text;
    // without a reply status stays as the caller set it.
    void Post(const QString &document, const QString &documentType, const QString &productGroup,
              const QString &thumbprint, QString &answer, int &status);
};
