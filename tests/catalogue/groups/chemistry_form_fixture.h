#pragma once
// The chemistry card form opened from the main window against the catalogue fake: the
// program started on the fake's settings with a participant and a token.
#include "app/markirovka.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/chemistry/chemistry_form.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

inline const QString kChemistryFormCaption = QStringLiteral("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ");

class ChemistryFormFixture : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        CurrentToken = QStringLiteral("tok-chemistry-1");
    }
    void TearDown() override
    {
        CurrentToken.clear();
        CardFormOpeningTest::TearDown();
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        ChooseGroup(kChemistryFormCaption);
        WithForm([&](CardForm *shown) {
            f = qobject_cast<TNC_chemistry_frm *>(shown);
            ASSERT_NE(f, nullptr) << "not the chemistry form";
            body();
        });
        ASSERT_NE(f, nullptr);
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    // Typed key by key into a box's edit or a one-line edit.
    void TypeInto(const char *name, const QString &text)
    {
        QWidget *target = Field(name);
        TypeOver(target, QString());
        if (auto *box = qobject_cast<QComboBox *>(target); box && box->lineEdit())
            target = box->lineEdit();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    FakeService fake;
    CatalogueFake::Catalogue catalogue{fake};
    TNC_chemistry_frm *f = nullptr;
};
