/*
 * Table-driven checks of signin::CheckSignIn and signin::CertificateOwner, run on plain parameter
 * values without a window or a network. The rows of the first test start from a set-up state in
 * which nothing has failed, change the fields under test and compare the problem found, or its
 * absence, with the expected one. Rows with two failures at once pin which of them is told. The
 * second test feeds list texts in and compares the owner's INN and name.
 */
#include "connection/core/sign_in_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <vector>

using signin::SignInParams;
using Kind = FormProblem::Kind;

namespace {

const QString kThumbprint = QStringLiteral("ABCDEF0123456789ABCDEF0123456789ABCDEF01");

// What the check must find; every problem of the set-up stops it and focuses nothing.
struct Expected {
    QString message;
    QString control;
    Kind kind = Kind::Stop;
};

struct SignInCase {
    const char *name;
    SignInParams params;
    // No problem and a problem with an empty message are different results: a cancelled paste
    // stops the set-up but has nothing to tell.
    std::optional<Expected> problem; // none: the set-up goes on
};

// A problem that stops the set-up, with no control to focus.
Expected Told(const QString &message)
{
    return {message, {}, Kind::Stop};
}

// The set-up with a certificate chosen, every step passed so far.
SignInParams Chosen()
{
    SignInParams p;
    p.thumbprint = kThumbprint;
    return p;
}

// Takes the parameters by value, so a change touches only this row's copy and rows cannot affect
// one another.
SignInParams With(SignInParams p, const std::function<void(SignInParams &)> &change)
{
    change(p);
    return p;
}

} // namespace

TEST(SignInChecks, FirstProblemOfTheStepsReached)
{
    // The unreachable texts of the challenge and of the sign-in differ in case and quotes, so they
    // must stay two constants: each row also proves which step was blamed.
    const QString unreachable = QStringLiteral("Сервер \"Честного знака\" не доступен или отсутствует интернет");
    const QString noSignature = QStringLiteral("Не удалось создать прикрепленную подпись. Проверьте ЭЦП");
    const QString noSignIn = QStringLiteral("Сервер честного знака не доступен или отсутствует интернет");
    const std::vector<SignInCase> cases = {
        {"nothing reached fails", Chosen(), std::nullopt},
        {"signed and signed in", With(Chosen(), [](auto &p) { p.signature = QStringLiteral("MIIB"); }), std::nullopt},
        {"challenge refused", With(Chosen(), [](auto &p) { p.keyStatus = 401; }),
         Told(QStringLiteral("Ошибка (401) при запросе к \"Честному знаку\" "
                             "Не авторизован, в запросе отсутствует apikey/token"))},
        {"challenge refused while TLS is missing: the status is told",
         With(Chosen(),
              [](auto &p) {
                  // A status other than 0 means the server did answer, so the missing TLS is not
                  // blamed. With keyStatus 0, two rows further on, the same tlsAvailable = false
                  // changes the message to the one about libraries.
                  p.keyStatus = 404;
                  p.tlsAvailable = false;
              }),
         Told(QStringLiteral("Ошибка (404) при запросе к \"Честному знаку\" Запрашиваемая информация не найдена"))},
        {"challenge unanswered", With(Chosen(), [](auto &p) { p.keyStatus = 0; }), Told(unreachable)},
        {"challenge unanswered without TLS",
         With(Chosen(),
              [](auto &p) {
                  p.keyStatus = 0;
                  p.tlsAvailable = false;
              }),
         Told(QStringLiteral("Для дальнейшей работы необходимы библиотеки libeay32.dll и ssleay32.dll"))},
        {"challenge first, before a missing signature",
         With(Chosen(),
              [](auto &p) {
                  p.keyStatus = 0;
                  p.signature = QString();
              }),
         Told(unreachable)},
        {"signature not made", With(Chosen(), [](auto &p) { p.signature = QString(); }), Told(noSignature)},
        {"paste cancelled: stops without a message", With({}, [](auto &p) { p.signature = QString(); }),
         Told(QString())},
        {"signature pasted", With({}, [](auto &p) { p.signature = QStringLiteral("MIIB"); }), std::nullopt},
        {"sign-in unanswered",
         With(Chosen(),
              [](auto &p) {
                  p.signature = QStringLiteral("MIIB");
                  // Status 0 is a problem here, while the 403 of the next row is an answer and
                  // yields none.
                  p.signInStatus = 0;
              }),
         Told(noSignIn)},
        {"sign-in refused: its reply is read by the set-up", With(Chosen(), [](auto &p) { p.signInStatus = 403; }),
         std::nullopt},
        {"signature first, before an unanswered sign-in",
         With(Chosen(),
              [](auto &p) {
                  p.signature = QString();
                  p.signInStatus = 0;
              }),
         Told(noSignature)},
    };
    for (const SignInCase &c : cases) {
        SCOPED_TRACE(c.name);
        const FormCheck found = signin::CheckSignIn(c.params);
        // ASSERT leaves the test at the first mismatch, so below this line both optionals are
        // either filled or empty and neither is dereferenced while empty.
        ASSERT_EQ(found.has_value(), c.problem.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->message.toStdString(), c.problem->message.toStdString());
        EXPECT_EQ(found->control.toStdString(), c.problem->control.toStdString());
        EXPECT_EQ(found->kind, c.problem->kind);
    }
}

TEST(SignInChecks, CertificateOwnerTakesInnAndNameFromTheLists)
{
    // A leading "00" is dropped once: "007701234567" gives "7701234567", but "000012" keeps its
    // second pair as "0012". The name ends at the first "до" that follows three blanks, so a text
    // with two such dates still gives just "ИП Иванов".
    const struct {
        const char *inn;
        const char *certificate;
        const char *ownerInn;
        const char *ownerName;
    } cases[] = {
        {"007701234567", "ООО \"Ромашка\"   до 01.01.2027", "7701234567", "ООО \"Ромашка\""},
        {"770123456789", "ИП Иванов   до 01.01.2027   до 02.02.2028", "770123456789", "ИП Иванов"},
        {"000012", "Без срока", "0012", "Без срока"},                 // only one "00" goes
        {"7700", "ООО  до 01.01.2027", "7700", "ООО  до 01.01.2027"}, // two blanks are no cut
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        SignInParams p;
        p.inn = QString::fromUtf8(c.inn);
        p.certificate = QString::fromUtf8(c.certificate);
        const signin::SignInOwner owner = signin::CertificateOwner(p);
        EXPECT_EQ(owner.inn.toStdString(), c.ownerInn);
        EXPECT_EQ(owner.name.toStdString(), c.ownerName);
    }
}
