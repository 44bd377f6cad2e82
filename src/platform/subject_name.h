#pragma once
#include <QString>
#include <openssl/types.h>

// A distinguished name as the Windows certificate store shows it: "key=value"
// parts joined by ", ", the most specific part (the last RDN) first, parts of
// one multi-valued RDN joined by " + ". Short keys CN, SN, G, T, O, OU, L, S,
// C, E, STREET; the Russian INNLE, INN, OGRN, OGRNIP, SNILS; "OID.<dotted>"
// for the rest. A value with ',', '"', '=', '+' or blanks at its ends is put in
// double quotes with inner quotes doubled.
QString SubjectNameText(const X509_NAME *name);
