#pragma once
// The package dialog driven as the user drives it, and the levels the card form's grid lists.
#include "catalogue/card_form.h"
#include "catalogue/package_level_form.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// A level added through the package dialog opened by the form's "+": the first level chosen,
// `gtin` given and `count` typed as the multiplier. False when no dialog came up.
inline bool AddPackageLevel(CardForm &form, const QString &gtin, const QString &count)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TUpakForm *>(QApplication::activeModalWidget());
        if (!d)
            return;
        shown = true;
        d->cbLevel->setCurrentIndex(0);
        emit d->cbLevel->activated(0);
        d->edGtinUpak->setText(gtin);
        d->edKolUpak->setFocus();
        QTest::keyClicks(d->edKolUpak, count);
        QTest::mouseClick(d->sbAddTab, Qt::LeftButton);
        EXPECT_TRUE(d->edKolUpak->text().isEmpty()) << "the level was not taken";
        QTest::mouseClick(d->sbCloseForm, Qt::LeftButton);
    });
    QTest::mouseClick(form.sbAddUpac, Qt::LeftButton);
    QTest::qWait(0);
    return shown;
}

// The GTINs of the package grid's rows, the title row left out.
inline QStringList PackageGridGtins(const CardForm &form)
{
    QStringList gtins;
    for (int row = 1; row < form.sgUpak->RowCount(); ++row)
        gtins << form.sgUpak->Cells(0, row);
    return gtins;
}
