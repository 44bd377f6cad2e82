#pragma once
// The main window started with a circulation document page (return into circulation,
// write-off) opened by its tab, a token held and the fake national system accepting
// every document: for the window tests of those pages.
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/shared_state.h"
#include "documents/code_table_fill.h"
#include "documents/core/introduction_body.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"
#include "support/signed_program.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

// A group that has both pages.
inline const QString kReturnGroup = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");

class CirculationPageTest : public SignedProgramTest<>
{
protected:
    using Sent = TrueApiDocsFake::SentDocument;

    // Starts the program with a signing certificate, selects the group and opens the page
    // whose tab reads `tab`.
    QWidget *Open(const QString &tab)
    {
        WriteSignedSettings();
        Start();
        QComboBox *box = Markirovka->cbGrupp;
        box->setCurrentIndex(box->findText(kReturnGroup));
        emit box->activated(box->currentIndex());
        HoldToken();
        QTabBar *bar = Markirovka->PageControl1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == tab)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        Accepting();
        return Markirovka->PageControl1->currentWidget();
    }

    // The codes put into the code table as a scan or a file puts them; the buttons follow.
    static void PutCodes(const QStringList &codes)
    {
        PutCodesIntoTable(codes);
        Markirovka->GoodToken();
    }

    // Typed key by key; keyClicks takes ASCII only.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text) {
            const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, edit, key, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    }

    static void Choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    QList<Sent> Received() const { return TrueApiDocsFake::SentDocuments(fake); }
};
