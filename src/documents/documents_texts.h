#pragma once
#include <QString>

// Texts of the circulation documents that more than one place shows.
namespace documents {

// Caption of the questions and messages of the document pages.
extern const QString kDocumentsCaption;
// Asked before a document is sent to the national system.
extern const QString kSendToGisQuestion;

} // namespace documents
