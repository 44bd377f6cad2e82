#pragma once
// The main window started with the introduction page opened by its tab, for the window
// tests of the page.
#include "app/markirovka.h"
#include "app/windows.h"
#include "documents/introduction_page.h"
#include "support/program_test.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

// The group that offers all seven kinds.
inline const QString kAllKinds = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
inline const QString kBio = QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ");

class IntroductionWindowTest : public ProgramTest
{
protected:
    // Starts the program, selects the group and opens the page by its tab.
    IntroductionPage *Open(const QString &group = kAllKinds)
    {
        Start();
        TMarkirovka *m = Markirovka;
        SelectGroup(group);
        QTabBar *bar = m->PageControl1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("Ввод в оборот"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        EXPECT_EQ(m->PageControl1->currentWidget(), m->tsIntroduse);
        return m->tsIntroduse;
    }

    static void SelectGroup(const QString &group)
    {
        QComboBox *box = Markirovka->cbGrupp;
        box->setCurrentIndex(box->findText(group));
        emit box->activated(box->currentIndex());
    }

    // The user leaves the field for another.
    static void Leave(QLineEdit *edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }

    static void Choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};
