#pragma once
#include "app/markirovka.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest/QTest>

// The program started against the fake True API with the exchange set up: a held
// token that the national-system window's activation takes for a working one.
class SignedInTest : public ProgramTest
{
protected:
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    TSUZ_Form *f = nullptr;
    TMarkirovka *m = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(TrueApiDocsFake::HostSettings(fake, store.Path()));
        Start();
        fake.Clear();
        TIniFile(SettingsFileName())
            .WriteString(QStringLiteral("CRPT"), QStringLiteral("TokenDate"),
                         PinnedNow().addSecs(3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        CurrentToken = QStringLiteral("tok-1");
        f = SUZ_Form;
        m = Markirovka;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CurrentToken.clear();
    }

    // The user opens the national-system window from the main window's tool bar.
    void OpenWindow()
    {
        QTest::mouseClick(m->sbChZ, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->isVisible());
    }
};
