#pragma once
#include "codes/codes_test.h"
#include "core/shared_state.h"
#include "fake/true_api_docs_fake.h"
#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/secret_store.h"

// The main window's code table with a fresh national-system token and the catalogue on the fake service.
class CatalogueCodesFixture : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteSettings(
            TrueApiDocsFake::HostSettings(fake, TempProgramHome::Path())
                .replace(QStringLiteral("[Hosts]\n"), QStringLiteral("[Hosts]\nCatalogue=%1\n").arg(fake.Host()))
            + QStringLiteral("[CRPT]\nTokenDate=")
            + PinnedNow().addSecs(5 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00")) + "\n");
        StoreSecret(QStringLiteral("TokenCRPT"), QStringLiteral("tok-1"));
    }
    void TearDown() override
    {
        CodesTest::TearDown();
        CurrentToken.clear();
    }

    // Codes in the table as an import leaves them; the user comes back to the main window,
    // so the held token shows the catalogue commands.
    void Codes(const QStringList &codes)
    {
        FillCodes(codes);
        m->FormActivate();
        ASSERT_EQ(CurrentToken, QStringLiteral("tok-1"));
    }

    FakeService fake;
};
