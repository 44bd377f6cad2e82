#pragma once
#include <QString>

// Texts of EDO lite's refusals, from the reply text (decoded from UTF-8).

// The upload's failure for a status other than 200 and 201: "Ошибка (" + status + ")! "
// then, with no reply (0), " Нет ответа от сервера ЭДО лайт. Проверьте доступность
// интернета"; otherwise each error of the reply's "errors" (or of a bare array of error
// objects) followed by CR LF, and where the errors can't be read " Не удалось
// расшифровать содержание ошибки", CR LF and the reply.
QString UploadErrorText(int status, const QString &reply);

// The signature's rejection (any status but 201): "Документ отклонен по причине: " and
// CR LF and each "error_message" of "errors" followed by CR LF, or the reply itself when
// it holds none.
QString SignatureRejectionText(const QString &reply);
