#pragma once
#include <QByteArray>
#include <QString>

enum class CadesResult { Ok, CertificateNotFound, Failed };

// CAdES-BES of `content` signed with the store's personal certificate of
// `thumbprint` (exact, upper-case hex; the last file holding it wins): the
// whole chain from the store included, signing-certificate-v2 attribute,
// SHA-256 for RSA/EC keys, GOST R 34.11-2012 (256 or 512, as the key) for
// GOST R 34.10-2012 keys. Attached or detached. `signature` gets Base64 of the
// DER without line breaks; `error` a short Russian text on failure.
// A locked key asks its PIN through the dialogs once per run.
// `tsaUrl` is kept for CAdES-T: a BES signature carries no time stamp.
CadesResult CadesSign(const QString &thumbprint, const QByteArray &content, bool detached, const QString &tsaUrl,
                      QString &signature, QString &error);
