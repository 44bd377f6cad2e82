#pragma once
#include <QString>

// Texts of the circulation documents that more than one place shows.
namespace documents {

// Caption of the questions and messages of the document pages.
extern const QString kDocumentsCaption;

// The check of the introduction page.
extern const QString kOwnerInnNeeded;
extern const QString kProducerInnNeeded;
extern const QString kParticipantInnWrong;
extern const QString kPrimaryDocumentNeeded;
extern const QString kExporterInnNeeded;
extern const QString kExporterNameNeeded;
extern const QString kDeclarationNeeded;
extern const QString kDeclarationLength;
extern const QString kDeclarationForm;
extern const QString kSplitSizeWrong;
extern const QString kCountryFromList;
extern const QString kTnvedLength;
extern const QString kFillFromCardsQuestion;
// The question about a TN VED code the group's reference lacks.
QString TnvedNotFoundQuestion(const QString &code);

} // namespace documents
