#pragma once
#include "services/web_request.h"

#include <QList>
#include <QString>
#include <QStringList>

// The public register of medical devices: a certificate's number looked up, the models it
// covers listed, a chosen model completing the certificate as number ":::" model.
namespace wheelchairs {

// The register's dataset of medical devices.
QString RegistryDataset();
// The register's user key: a setting ([Hosts] RegistryKey, kept in the credential store) whose
// default is the key the program has always sent; never logged.
QString RegistryUserKey();

// The text as the register's filter takes it: UTF-8 bytes, line feed, carriage return, blank,
// "%", "&", ".", "=", "@" and every byte from 0x80 up as "%" and two upper-case hex digits; the
// other bytes as they are ("/" too).
QString RegistryUrlEncode(const QString &text);
// The number a certificate field is looked up by: trimmed, and only what stands before a ":::"
// (the model a field already holds isn't part of the number).
QString CertificateNumber(const QString &field);
// The register's GET of one number (`CertificateNumber` of the field): no authorisation, the
// user key in the query, the request never logged (the reply only, while the log is on).
WebRequest RegistryRequest(const QString &number);

// What a look-up came to: a message to show, or the model rows (six cells each: the number from 1,
// "Модель", "Статус RU", "Статус", "Производитель", "Дата исключения").
struct RegistryAnswer {
    QString message;
    QList<QStringList> rows;
};
// The grid's six titles.
QStringList RegistryTitles();
// The reply read; `field` is the certificate field's text the "no model" message names. A reply
// that isn't JSON is a failed request with its status, whatever the status.
RegistryAnswer ReadRegistryReply(const WebReply &reply, const QString &field);
// The field after a model is chosen: the field's number, ":::" and the model (a model chosen
// before is replaced, not appended).
QString CertificateWithModel(const QString &field, const QString &model);

// The messages of the look-up.
QString RegistryEmptyFieldText();

} // namespace wheelchairs
