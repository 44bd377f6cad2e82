#pragma once
// The automotive-fluids card form opened from the main window against the catalogue fake: the
// program started on the fake's settings with a participant and a token.
#include "app/markirovka.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "catalogue/groups/autofluids/autofluids_form.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

inline const QString kAutofluidsFormCaption = QStringLiteral("МОТОРНЫЕ МАСЛА");

class AutofluidsFormFixture : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        UseMemoryOnlySecrets(true);
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath())
                      + extraSettings);
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(kInn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        CurrentToken = QStringLiteral("tok-autofluids-1");
    }
    void TearDown() override
    {
        CurrentToken.clear();
        CardFormOpeningTest::TearDown();
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        ChooseGroup(kAutofluidsFormCaption);
        WithForm([&](CardForm *shown) {
            f = qobject_cast<TNC_autofluids_frm *>(shown);
            ASSERT_NE(f, nullptr) << "not the automotive-fluids form";
            body();
        });
        ASSERT_NE(f, nullptr);
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    QString Text(const char *name) const
    {
        QWidget *w = Field(name);
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->currentText();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        return {};
    }
    bool Shown(const char *name) const { return Field(name) && !Field(name)->isHidden(); }
    QStringList Entries(const char *name) const
    {
        QStringList entries;
        if (QComboBox *box = Box(name))
            for (int i = 0; i < box->count(); ++i)
                entries << box->itemText(i);
        return entries;
    }
    // The code entry that begins with `code` chosen as the user chooses it.
    void ChooseCode(const QString &code)
    {
        QComboBox *codes = Box("edTNVED");
        const int index = codes->findText(code, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << code.toStdString();
        codes->setCurrentIndex(index);
        emit codes->activated(index);
    }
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

    QString extraSettings;
    FakeService fake;
    CatalogueFake::Catalogue catalogue{fake};
    TNC_autofluids_frm *f = nullptr;
};
