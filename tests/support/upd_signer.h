#pragma once
// The signer dialog of an EDO document answered as the user answers it: the window tests of the
// outgoing УПД and the day against the stand share it.
#include "edo/sign_form.h"
#include "support/typed_keys.h"

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>

namespace upd_window {

// The signer of the golden documents, typed into the signer dialog.
inline void TypeGoldenSigner(TSignForm *d)
{
    TypeKeys(d->edFam, QStringLiteral("Петров"));
    TypeKeys(d->edName, QStringLiteral("Пётр"));
    TypeKeys(d->edOtch, QStringLiteral("Петрович"));
    TypeKeys(d->edPost, QStringLiteral("Директор"));
}

// Clicks `button` of the window and acts on the signer dialog once it is the modal window
// (given up when the window closes); the dialog is closed after if it stays open.
inline void ClickWithSigner(QWidget *form, QWidget *button, const std::function<void(TSignForm *)> &act)
{
    QObject guard;
    std::function<void()> whenShown = [&] {
        auto *d = qobject_cast<TSignForm *>(QApplication::activeModalWidget());
        if (!d) {
            if (form->isVisible())
                QTimer::singleShot(0, &guard, whenShown);
            return;
        }
        act(d);
        if (d->isVisible())
            d->reject();
    };
    QTimer::singleShot(0, &guard, whenShown);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace upd_window
