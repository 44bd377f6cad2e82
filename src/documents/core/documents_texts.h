#pragma once
#include <QString>
#include <QStringList>

// Texts of the circulation documents that more than one place shows.
namespace documents {

// The permit documents the introduction and correction pages list (the second chosen);
// a group that takes the state registration adds it after them.
inline const QStringList kPermitKinds{QStringLiteral("Сертификат соответствия"),
                                      QStringLiteral("Декларация о соответствии")};
inline const QString kStateRegistration = QStringLiteral("Свидетельство о гос. регистрации");

// The seven kinds of introduction as the kind list names them.
inline const QString kKindRussia = QStringLiteral("Производство РФ");
inline const QString kKindContract = QStringLiteral("Контрактное производство РФ");
inline const QString kKindPersons = QStringLiteral("Получение от физических лиц");
inline const QString kKindCrossborder = QStringLiteral("Трансграничная торговля");
inline const QString kKindFts = QStringLiteral("Импорт с ФТС");
inline const QString kKindLeftovers = QStringLiteral("Маркировка остатков");
inline const QString kKindImport = QStringLiteral("Производство вне ЕАЭС");

// Caption of the questions and messages of the document pages.
extern const QString kDocumentsCaption;
// Asked before a document is sent to the national system.
extern const QString kSendToGisQuestion;

// A document (named by its kind's text) that has no XML file for upload by hand.
QString XmlNotSupported(const QString &document);

// The save dialog of the introduction file and what follows it.
extern const QString kIntroductionFileTitle;
extern const QString kIntroductionFileFilter;
QString IntroductionFileProposedName(const QString &kind);
// `fileName` is the file actually written.
QString IntroductionFileWritten(const QString &fileName);

// The permit kind of a card that needs no permit document.
extern const QString kRefusalLetter;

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

// Return into circulation and write-off.
// The participant INN the return and the write-off check.
extern const QString kParticipantInnMissing;
extern const QString kParticipantInnIncorrect;
extern const QString kPrimaryDocumentNumberMissing;
// The return's check, question and file.
extern const QString kReturnNoCodes;
extern const QString kReturnDocumentNameMissing;
extern const QString kReturnSendQuestion;
extern const QString kReturnFileTitle;
extern const QString kReturnFileFilter;
extern const QString kReturnFileProposedName;
// `fileName` is the file actually written.
QString ReturnFileWritten(const QString &fileName);
// The write-off's check.
extern const QString kWriteOffDocumentNameMissing;

// The withdrawal from circulation: its check, its send and its file.
extern const QString kWithdrawalNoCodes;
extern const QString kWithdrawalExporterMissing;
// The exporter id of a country (index of the EAEU list) of the wrong length.
QString WithdrawalExporterLength(int country);
extern const QString kWithdrawalDocumentNameMissing;
extern const QString kWithdrawalDonationBuyerMissing;
extern const QString kWithdrawalBuyerInnWrong;
extern const QString kWithdrawalPriceColumnMissing;
// Row numbers count from 1.
QString WithdrawalEmptyPriceQuestion(int row);
QString WithdrawalPriceNotNumberQuestion(int row);
// The place of activity of an organisation (KPP) or of a person (FIAS), typed or not.
QString WithdrawalPlaceQuestion(bool kpp, bool typed);
extern const QString kWithdrawalPlaceReceived;
QString WithdrawalPlacesDescribed(int count);
extern const QString kWithdrawalSendQuestion;
// A reason the national system takes no value for.
QString WithdrawalReasonWithoutValue(const QString &reason);
extern const QString kWithdrawalNoQuantity;
extern const QString kWithdrawalFileTitle;
extern const QString kWithdrawalFileFilter;
extern const QString kWithdrawalFileProposedName;
QString WithdrawalFileWritten(const QString &fileName);

} // namespace documents
