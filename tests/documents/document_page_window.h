#pragma once
// A document page of the main window opened by its tab, with the fake national system
// accepting every document, for the window tests of the re-marking and correction pages.
#include "connection/suz_form.h"
#include "documents/core/introduction_body.h"
#include "documents/introduction_window.h"
#include "fake/fake_services.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "support/signed_program.h"
#include "widgets/string_grid.h"

#include <nlohmann/json.hpp>

class DocumentPageTest : public SignedProgramTest<IntroductionWindowTest>
{
protected:
    // The participant the settings name, so the program starts with it.
    static inline const QString kInn = QStringLiteral("7707083893");

    void SetUp() override
    {
        SignedProgramTest::SetUp();
        WriteSignedSettings(QStringLiteral("\n[Ovner]\nINN=") + kInn);
        AnswerAccepted();
    }

    // Starts the program with the group chosen (none: the group it starts with) and clicks
    // the page's tab.
    void StartOnTab(const QString &group, const QString &tab)
    {
        Start();
        if (!group.isEmpty())
            SelectGroup(group);
        QTabBar *bar = Markirovka->PageControl1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == tab)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        HoldToken();
    }

    // `count` codes "<prefix>0", "<prefix>1", ... in the code table.
    static void PutCodes(const QString &prefix, int count)
    {
        StringGrid *grid = Markirovka->sgKod;
        grid->SetRowCount(count);
        for (int row = 0; row < count; ++row)
            grid->SetCells(documents::kCodeColumn, row, prefix + QString::number(row));
        Markirovka->EnableButton();
        // Signed in: the send buttons are there for the codes, as after a code load.
        Markirovka->GoodToken();
    }

    // The last text of a kind of dialog ("message", "ask"); empty when none was shown.
    QString Last(const char *kind) const
    {
        const QStringList texts = dialogs->Texts(QString::fromLatin1(kind));
        return texts.isEmpty() ? QString() : texts.last();
    }

    // The documents the fake received, each checked to be of `type`.
    QList<nlohmann::json> Received(const QString &type) const
    {
        QList<nlohmann::json> sent;
        for (const FakeService::Request &post : fake.Received(kPost, kCreate)) {
            EXPECT_EQ(TrueApiFake::BodyText(post.body, "type"), type);
            sent << nlohmann::json::parse(
                QByteArray::fromBase64(TrueApiFake::BodyText(post.body, "product_document").toLatin1()).toStdString());
        }
        return sent;
    }

private:
    static inline const QString kPost = QStringLiteral("POST");
    static inline const QString kCreate = QStringLiteral("/api/v3/true-api/lk/documents/create");
};
