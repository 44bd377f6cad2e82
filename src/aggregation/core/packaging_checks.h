#pragma once
#include "core/form_check.h"

#include <QString>

// The checks of the SSCC list and package panels without their windows: the SSCC
// parameters shared by a generation and a division, the number of codes, the package size.
namespace aggregation {

// What the parameter check reads: the texts of edGCP and edNmSSCC as they stand.
struct SsccParamsInput {
    QString gcp;
    QString number;
    // A division judges the trimmed texts; a generation tests the prefix's digits and
    // reads the start number as typed.
    bool trimmed = false;
};

// The first problem and what the window does with it; without one the padded prefix and
// the start number to use.
struct SsccParamsCheck {
    FormCheck problem;
    bool paint = false;       // edGCP painted and pSSccCreate shown
    bool resetNumber = false; // edNmSSCC set to "1"
    QString gcp;              // padded on the right with "0" to 10 characters
    int start = 0;
};

SsccParamsCheck CheckSsccParams(const SsccParamsInput &in);

// A positive whole number typed into a count field, or the problem.
struct CountCheck {
    FormCheck problem;
    int count = 0;
};

// The number of codes to generate (edKolSSCC); a problem sets the field to "1".
CountCheck CheckSsccCount(const QString &typed);
// The items per package typed into `control` (edDivSScc, edDivKitu), trimmed.
CountCheck CheckPackageSize(const QString &typed, const char *control);

// The last running number of `codes` new SSCC codes from `start`: refused beyond the six
// serial digits before any code is made.
FormCheck CheckSsccRange(int start, qint64 codes);

} // namespace aggregation
