#pragma once
#include "core/form_check.h"
#include "documents/core/documents_texts.h"

#include <QDate>
#include <QString>

#include <optional>

// The check of the page "Ввод в оборот" without its window: the handler gathers the page
// into params, the check returns the first problem and what the page then does.
namespace documents {

// What the check reads from the page and the main window.
struct IntroductionCheckParams {
    QString kind;                  // cbVvodVid text
    QString inn;                   // INN_CZ as typed
    int owner = 0;                 // cbHu: 0 "Производитель", 1 "Собственник"
    QString otherInn;              // edHu
    QString primaryDocument;       // edPDNamber
    QString exporterInn;           // eExportInn
    QString exporterName;          // eNameInn
    QString declaration;           // edFTS
    bool split = false;            // cbSplitFile
    QString splitSize;             // edSplitFile
    QString country;               // ACcbCountry
    QString customDeclaration;     // edCustom
    QString tnved;                 // edTnVED
    bool tnvedFromCards = false;   // cbTnvedGS
    bool permitsFromCards = false; // sbSertGS
    bool tnvedInReference = false; // the code is in the group's TN VED reference
};

// The first problem and what the page does with it. A "stop" problem ends the check; an
// "ask" problem passes on "OK" (and then runs the fill from cards where it says so).
struct IntroductionCheck {
    FormCheck problem;
    bool paint = false;         // the control is painted as wrong
    bool emptyControl = false;  // the control is emptied: a declaration number of the wrong form
    bool trimTnved = false;     // edTnVED takes its trimmed text
    bool trimPermit = false;    // edSertSootv takes its trimmed text when the check passes
    bool fillFromCards = false; // "OK" runs the fill from cards, whose result decides
};

IntroductionCheck CheckIntroductionPage(const IntroductionCheckParams &params);

// The kinds whose TN VED and permit document are typed or taken from the cards.
bool KindHasTnved(const QString &kind);

// The date of a goods declaration read from its number "12345678/DDMMYY/1234567": only a
// trimmed number of 23 characters with "/" as its 9th or 16th character gives one.
std::optional<QDate> DeclarationDate(const QString &number);

} // namespace documents
