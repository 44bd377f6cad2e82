#pragma once
#include "codes/codes_test.h"

#include "core/shared_state.h"
#include "fake/cis_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"

// The program with its code table talking to the fake code-information service of the
// True API, a token held and the table in its plain mode.
class CisCodesTest : public CodesTest
{
protected:
    FakeService fake;
    CisFake::CisService cis{fake};

    void SetUp() override
    {
        CodesTest::SetUp();
        UseTrueApiHost(fake.Host());
        CurrentToken = QStringLiteral("tok-1");
        TableMode = QStringLiteral("CZ");
    }
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
        TableMode = QStringLiteral("CZ");
    }
    // The host the True API is reached at ("127.0.0.1:port").
    static void UseTrueApiHost(const QString &host)
    {
        TIniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), host);
        ini.WriteString(QStringLiteral("Hosts"), QStringLiteral("ExtraCA"), TestCaPemPath());
    }
};
