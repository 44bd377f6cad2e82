#pragma once
// A group's card form opened from the main window against the catalogue fake: the program
// started on the fake's settings with a participant and a token, the form's fields found by
// name and typed into as the user types.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/card_rows_fixture.h"
#include "core/shared_state.h"
#include "fake/catalogue_fake.h"
#include "fake/test_ca.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

template <class Form>
class GroupFormFixture : public CardFormOpeningTest
{
protected:
    // `caption` as the group selector holds it; `token` the participant's; `what` names the form
    // in a failed assertion.
    GroupFormFixture(QString caption, QString token, const char *what)
        : m_caption(std::move(caption)),
          m_token(std::move(token)),
          m_what(what)
    {
    }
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
        CurrentToken = m_token;
    }
    void TearDown() override
    {
        CurrentToken.clear();
        CardFormOpeningTest::TearDown();
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        ChooseGroup(m_caption);
        WithForm([&](CardForm *shown) {
            f = qobject_cast<Form *>(shown);
            ASSERT_NE(f, nullptr) << m_what;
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
    // "Карточки товаров" and the "Каталог" button, with the group chosen, each open the form: its
    // group line `group`, its kinds `kinds` and, where `inn` is given, that INN line.
    void ExpectOpenersShowKinds(const QString &group, const QStringList &kinds, const QString &inn = QString())
    {
        ChooseGroup(m_caption);
        EXPECT_TRUE(m->nNK->isEnabled());
        EXPECT_TRUE(m->sbNkGS->isEnabled());
        for (const CardFormOpener &o : BothOpeners()) {
            SCOPED_TRACE(o.name);
            QString shownGroup, shownInn;
            QStringList shownKinds;
            CardForm *form = WithForm(
                [&](CardForm *shown) {
                    shownGroup = shown->pGruppNk->text();
                    shownInn = shown->pINN->text();
                    shownKinds =
                        EntriesOf(qobject_cast<QComboBox *>(shown->FieldByName(QStringLiteral("cbTovarGtin"))));
                },
                o.open);
            ASSERT_NE(qobject_cast<Form *>(form), nullptr) << m_what;
            EXPECT_EQ(shownGroup, group);
            if (!inn.isNull()) {
                EXPECT_EQ(shownInn, inn);
            }
            EXPECT_EQ(shownKinds, kinds);
        }
    }
    // An entry of a list chosen as the user chooses it.
    void ChooseListEntry(const char *name, int entry)
    {
        Box(name)->setCurrentIndex(entry);
        emit Box(name)->activated(entry);
    }
    // The entry of the box that begins with `text` chosen as the user chooses it.
    void ChooseBeginning(const char *name, const QString &text)
    {
        QComboBox *box = Box(name);
        ASSERT_NE(box, nullptr) << name;
        const int index = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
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
    Form *f = nullptr;

private:
    QString m_caption;
    QString m_token;
    const char *m_what;
};
