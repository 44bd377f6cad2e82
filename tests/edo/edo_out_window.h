#pragma once
// The outgoing-УПД window of a started program, in a Russian locale (the grid writes
// its numbers with the system's decimal comma).
#include "edo/edo_out_form.h"
#include "support/program_test.h"
#include "widgets/string_grid.h"

#include <QLineEdit>
#include <QLocale>
#include <QtTest/QTest>

// Typed key by key, each key carrying its character (Cyrillic too).
inline void TypeKeys(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class EdoOutWindowTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian));
        Start();
        form = EDO_OutForm;
        ASSERT_NE(form, nullptr);
        grid = Control<StringGrid>(form, "sgEDO");
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        ProgramTest::TearDown();
    }

    TEDO_OutForm *form = nullptr;
    StringGrid *grid = nullptr;

private:
    QLocale m_locale;
};
