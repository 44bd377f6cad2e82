#pragma once
// A clothing group's card form as its user works it: the program on the catalogue fake with
// the group's caption chosen, the form opened from "Национальный каталог" and its fields found
// by name, chosen and typed into as the user does.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "support/test_text.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

template <class Form>
class ClothingFormFixture : public CardFeedTest
{
protected:
    // `caption` as the group selector holds it; `token` the participant's; `what` names the form
    // in a failed assertion.
    ClothingFormFixture(QString caption, QString token, const char *what)
        : m_caption(std::move(caption)),
          m_token(std::move(token)),
          m_what(what)
    {
    }
    // The program on the fake catalogue with `settings` besides, the group's caption chosen.
    void StartClothing(const QString &settings)
    {
        StartWith(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()) + settings);
        CurrentToken = m_token;
        ChooseGroup(m_caption);
    }
    // Runs `body` while the form, opened from "Национальный каталог", is shown modally.
    void Opened(const std::function<void()> &body)
    {
        f = nullptr;
        WithForm([&](CardForm *shown) {
            f = qobject_cast<Form *>(shown);
            ASSERT_NE(f, nullptr) << m_what;
            body();
        });
        ASSERT_NE(f, nullptr);
    }
    QWidget *Field(const char *name) const { return f->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    QString Text(const char *name) const { return ControlText(Field(name)); }
    bool Shown(const char *name) const { return Field(name)->isVisibleTo(f); }
    void Choose(const char *box, const QString &entry, Qt::MatchFlags match = Qt::MatchStartsWith)
    {
        ASSERT_TRUE(ChooseEntry(Box(box), entry, match)) << box << " " << entry.toStdString();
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
    static QStringList Entries(const QComboBox *box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }

    Form *f = nullptr;

private:
    QString m_caption;
    QString m_token;
    const char *m_what;
};
