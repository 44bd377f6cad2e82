#pragma once
#include <QString>

// Shared texts of signing and sign-in, held for the run only.
extern QString SignData;   // the text to be signed or handed over next
extern QString SignResult; // the last signature made for SignData: Base64 without line breaks
extern QString AuthUuid;   // the "uuid" of the last challenge
extern QString MchdInn;    // INN of the organisation signed for under a power of attorney
extern bool TokenOk;       // the main window is in the token-held state
