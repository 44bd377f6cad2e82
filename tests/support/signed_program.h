#pragma once
// The program with a signing certificate of its own store, the settings pointing the True
// API at the fake national system, and a token held: the base of the window tests that
// send signed documents. `Base` is the window test it adds to (ProgramTest or one built
// on it); the test starts the program when its page needs it.
#include "core/shared_state.h"
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"
#include "support/program_test.h"

#include <QString>

template <class Base = ProgramTest>
class SignedProgramTest : public Base
{
protected:
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;

    void TearDown() override
    {
        Base::TearDown();
        CurrentToken.clear();
    }

    // Korvana.ini: the hosts at the fake, the certificate store with one signer as the
    // chosen certificate, then the lines of `more` ("\n" first).
    void WriteSignedSettings(const QString &more = QString())
    {
        const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});
        Base::WriteSettings(TrueApiDocsFake::HostSettings(fake, store.Path()) + QStringLiteral("[CRPT]\nThumbPrint=")
                            + thumbprint + more);
    }

    // The token a sign-in leaves.
    static void HoldToken() { CurrentToken = QStringLiteral("tok-1"); }

    // Every document is created and then processed without errors.
    void AnswerAccepted()
    {
        TrueApiDocsFake::AnswerDocuments(fake, {}, TrueApiDocsFake::Created(QStringLiteral("doc-1")));
        fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/*"),
                    TrueApiDocsFake::DocInfo(QStringLiteral("CHECKED_OK"), {}));
    }

    // Forgets what came before (requests, replies, dialogs); every document is then
    // accepted.
    void Accepting()
    {
        fake.Clear();
        this->dialogs->Clear();
        AnswerAccepted();
    }
};
