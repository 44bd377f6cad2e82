/*
 * Judges the sign-in steps in the order they run and takes the token owner's INN and name from the
 * certificate's list entry. It works on the given values alone: it sends nothing and shows
 * nothing, and the caller acts on the returned problem.
 */
#include "connection/core/sign_in_checks.h"

#include "services/service_texts.h"
#include "services/web_request.h"

namespace signin {

namespace {

FormProblem Stop(const QString &message)
{
    return {message, QString(), FormProblem::Kind::Stop};
}

} // namespace

FormCheck CheckSignIn(const SignInParams &params)
{
    if (params.keyStatus != 200) {
        // A status such as 401 is quoted with its text; 0 means no reply, blamed on the missing
        // libraries only when TLS can't be used.
        if (params.keyStatus != 0)
            return Stop(QStringLiteral("Ошибка (") + QString::number(params.keyStatus)
                        + QStringLiteral(") при запросе к \"Честному знаку\" ") + TrueApiStatusText(params.keyStatus));
        if (params.tlsAvailable)
            return Stop(kTrueApiQuotedUnreachable);
        return Stop(QStringLiteral("Для дальнейшей работы необходимы библиотеки libeay32.dll и ssleay32.dll"));
    }
    // An unset signature is a step not reached and passes; one that is set but empty has failed.
    if (params.signature && params.signature->isEmpty()) {
        // A cancelled paste has been answered by the user already.
        if (params.thumbprint.isEmpty())
            return Stop(QString());
        return Stop(QStringLiteral("Не удалось создать прикрепленную подпись. Проверьте ЭЦП"));
    }
    if (params.signInStatus == 0)
        return Stop(QStringLiteral("Сервер честного знака не доступен или отсутствует интернет"));
    return std::nullopt;
}

SignInOwner CertificateOwner(const SignInParams &params)
{
    SignInOwner owner{params.inn, params.certificate};
    // "007701234567" becomes "7701234567"; only one leading pair is removed.
    if (owner.inn.startsWith(QStringLiteral("00")))
        owner.inn.remove(0, 2);
    // Without the marker the whole list text serves as the name.
    const qsizetype cut = owner.name.indexOf(QStringLiteral("   до "));
    if (cut >= 0)
        owner.name.truncate(cut);
    return owner;
}

} // namespace signin
