#pragma once
// The outgoing-УПД window of a started program, in a Russian locale (the grid writes
// its numbers with the system's decimal comma).
#include "edo/edo_out_form.h"
#include "edo/message_form.h"
#include "support/program_test.h"
#include "support/upd_signer.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

// Calls `shown` each time the window has been shown, its show handler done.
class AfterWindowShown : public QObject
{
public:
    AfterWindowShown(QWidget *window, std::function<void()> shown) : m_shown(std::move(shown))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Sent once the show event has been handled.
        if (event->type() == QEvent::ShowToParent)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

// Acts on the notice once it is the modal window; `watch` looks for it.
inline void WhenNoticeShown(QTimer &watch, const std::function<void(TMessageForm *)> &act)
{
    QObject::disconnect(&watch, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&watch, &QTimer::timeout, [&watch, act] {
        if (QApplication::activeModalWidget() != MessageForm)
            return;
        watch.stop();
        act(MessageForm);
    });
    watch.start(20);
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
