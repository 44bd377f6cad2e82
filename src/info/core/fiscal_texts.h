#pragma once
#include <QChar>
#include <QString>

#include <cstdint>

// The fiscal tags of a cash register's documents: captions, value kinds and the texts of
// the values that stand for words, and the one line each record shows as.
namespace fiscal {

// How a tag's value is read: structure or bytes 'T', cp866 string 'S', integer 'I',
// date and time 'U', money in kopecks 'R', number with its places in the first byte 'E'.
struct TagEntry {
    QString caption; // as shown, with the blank(s) that stood before the kind mark
    char kind = 'S';
};

// The one look-up of the caption table; a tag outside it is an unknown string tag.
TagEntry FiscalTag(int tag);
// The table's entry as written: caption, kind mark and letter ("Кассир `S").
QString FiscalTagCaption(int tag);

// The name shown after "Документ:" (each begins with a blank); empty for other types.
QString FiscalDocumentName(int type);

// One record as a line of text: the caption padded to its column and the value made
// readable by its kind or its own table. `decimal` is the separator of money and numbers.
QString FormatFiscalTag(int tag, const uint8_t *value, int length, QChar decimal);

// Seconds since 1970-01-01 less `minutes`, as "<short date>  hh:mm:ss".
QString UnixTimeToText(int64_t seconds, int minutes);

// The value tables (each label padded to 40 and followed by the value's text).
QString YesNoText(int value);
QString ReregistrationReasonText(int value);
QString AgentSignText(int value);
QString PaymentSignText(int value);
QString PaymentSubjectText(int value);
QString PaymentMethodText(int value);
QString FfdVersionText(int value);
QString VatRateText(int value);
QString TaxSystemsText(int value);
QString CorrectionTypeText(int value);
QString ProductCodeTypeText(int value);

} // namespace fiscal
