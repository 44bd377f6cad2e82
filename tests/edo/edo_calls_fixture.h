/*
 * Prepares each test for calling the EDO lite service: a fake service, a certificate folder,
 * settings naming both and a global token. The token and signer name come from the derived class
 * and are applied in SetUp, which also keeps the new certificate's thumbprint for signing.
 * TearDown undoes the globals.
 */
#pragma once
#include "core/shared_state.h"
#include "edo/core/edo_calls.h"
#include "fake/edo_lite_fake.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "services/detached_sign.h"
#include "services/exchange_log.h"
#include "support/program_test.h"

#include <QList>
#include <QString>

#include <utility>

// The EDO lite calls against the fake service, signed in with a token and an RSA
// certificate of the given name in the store.
class EdoCallsFixture : public ProgramTest
{
protected:
    EdoCallsFixture(QString token, QString signerName)
        : callsToken(std::move(token)),
          rsaName(std::move(signerName)) { }

    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    QString rsa;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(EdoLiteFake::Settings(fake) + QStringLiteral("[Crypto]\nCertStore=%1\n").arg(store.Path()));
        CurrentToken = callsToken;
        rsa = store.Add(QStringLiteral("rsa"), {{QStringLiteral("CN"), rsaName}});
    }
    void TearDown() override
    {
        // Both are globals of the process and would carry over into the next test.
        CurrentToken.clear();
        ExchangeLogOn = false;
        ProgramTest::TearDown();
    }

    static QString SignWith(const QString &thumbprint, const QByteArray &bytes)
    {
        return SignDetached(thumbprint, bytes, QString()).text;
    }

    EdoSigner Signer() const
    {
        // The lambda holds its own copy, so the signer stays usable without the fixture.
        const QString thumbprint = rsa;
        return [thumbprint](const QByteArray &bytes) { return SignWith(thumbprint, bytes); };
    }

    // Points the calls at a port where nothing listens.
    void ServiceGone()
    {
        WriteSettings(QStringLiteral("[Hosts]\nEdoLite=127.0.0.1:1\nExtraCA=%1\n").arg(TestCaPemPath()));
    }

    FakeService::Request LastRequest() const
    {
        // With nothing received, a default request comes back instead of last() on an empty list.
        const QList<FakeService::Request> all = fake.Received();
        return all.isEmpty() ? FakeService::Request() : all.last();
    }

private:
    QString callsToken;
    QString rsaName;
};
