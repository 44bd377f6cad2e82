#include "aggregation/sscc.h"

#include "labels/ean13.h"

QChar SsccCheckDigit(const QString &text)
{
    // The added "0" takes weight 1, so the first data digit weighs 3, as GS1 has it
    // for the 17 data digits: the arithmetic of every GS1 key.
    return labels::Gs1CheckDigit(text, 18);
}
