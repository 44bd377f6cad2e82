#pragma once
#include "core/form_check.h"

#include <QString>

class StringTable;

// The check of the page "Корректировка" without its window (the participant's INN is checked
// before it by the main window's own check).
namespace documents {

// The most codes one correction carries.
constexpr int kCorrectionMaxCodes = 35000;

struct CorrectionCheckParams {
    const StringTable *sgKod = nullptr; // the codes, column 1
    bool productionDate = false;        // cbDatePrKor
    bool emission = false;              // ckbTipEmicKor
    bool tnvedTicked = false;           // cbTnvedKor
    bool permits = false;               // sgSert holds a document
    bool expiry = false;                // cbSrokGodnKor
    QString vsd;                        // TntEdit1
    QString tnved;                      // edTnVedKorr as typed
    bool tnvedInReference = false;      // the trimmed code is in the group's TN VED reference
};

struct CorrectionCheck {
    FormCheck problem;      // a "stop" ends the send; an "ask" lets it go on after "OK"
    bool trimTnved = false; // edTnVedKorr takes its trimmed text
};

CorrectionCheck CheckCorrectionPage(const CorrectionCheckParams &params);

} // namespace documents
