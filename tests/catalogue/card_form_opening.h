#pragma once
// The program started with a participant typed in the main window and a group caption
// chosen, and the card form opened the way the user opens it.
#include "app/markirovka.h"
#include "app/windows.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/description_form.h"
#include "catalogue/groups/lp/lp_form.h"
#include "platform/secret_store.h"
#include "support/program_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>

inline const QString kClothing = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
inline const QString kInn = QStringLiteral("7707083893"); // a valid INN
inline const QString kOtherInn = QStringLiteral("7728168971");

// The clothing form and its TN VED reference as the program made them at start.
inline CardForm *ClothingForm()
{
    return nk::CardFormOfCaption(kClothing);
}
inline DescriptionForm *ClothingReference()
{
    return nk::DescriptionFormOf(ClothingForm());
}

class CardFormOpeningTest : public ProgramTest
{
protected:
    // Starts on Korvana.ini holding `settings`, with `inn` typed and the clothing caption chosen.
    void StartWith(const QString &settings, const QString &inn = kInn)
    {
        UseMemoryOnlySecrets(true); // no key of an earlier case
        WriteSettings(settings);
        Start();
        m = Markirovka;
        ASSERT_NE(m, nullptr);
        m->INN_CZ->setText(inn);
        m->edPolz->setText(QStringLiteral("ООО \"Ромашка\""));
        ChooseGroup(kClothing);
    }

    // The caption chosen in the group selector as the user chooses it.
    void ChooseGroup(const QString &caption)
    {
        QComboBox *groups = m->cbGrupp;
        groups->setCurrentIndex(groups->findText(caption));
        ASSERT_GE(groups->currentIndex(), 0) << caption.toStdString();
        emit groups->activated(groups->currentIndex());
    }

    // A caption of no card form, as a group row the program doesn't know: every group of the
    // selector has its form, so the selector is given one more entry for the test.
    void ChooseCaptionWithoutCardForm()
    {
        const QString caption = QStringLiteral("ГРУППА БЕЗ КАРТОЧЕК ТОВАРОВ");
        if (m->cbGrupp->findText(caption) < 0)
            m->cbGrupp->addItem(caption);
        ChooseGroup(caption);
    }

    // Opens the card form by `open` (the menu item unless given) and runs act while it is
    // shown modally; closes it afterwards. The form that was modal, nullptr when none was.
    CardForm *WithForm(const std::function<void(CardForm *)> &act, const std::function<void()> &open = {})
    {
        CardForm *seen = nullptr;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<CardForm *>(QApplication::activeModalWidget());
            if (!seen)
                return;
            act(seen);
            if (seen->isVisible())
                seen->close();
        });
        if (open)
            open();
        else
            m->nNK->trigger();
        // Nothing modal opened: the check above still runs.
        QTest::qWait(0);
        return seen;
    }

    // The two ways the user opens the card form: the menu item and the tool-bar button.
    struct CardFormOpener {
        const char *name;
        std::function<void()> open;
    };
    QList<CardFormOpener> BothOpeners()
    {
        return {{"menu item", [this] { m->nNK->trigger(); }},
                {"tool-bar button", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }}};
    }

    // Both openers are enabled and each shows the form of class `Form` under `title`, its
    // header naming the chosen caption as `group`.
    template <class Form>
    void ExpectBothOpenersShow(const QString &title, const QString &group)
    {
        EXPECT_TRUE(m->nNK->isEnabled());
        EXPECT_TRUE(m->sbNkGS->isEnabled());
        for (const CardFormOpener &o : BothOpeners()) {
            SCOPED_TRACE(o.name);
            QString shownTitle, shownGroup;
            CardForm *form = WithForm(
                [&](CardForm *shown) {
                    shownTitle = shown->windowTitle();
                    shownGroup = shown->pGruppNk->text();
                },
                o.open);
            ASSERT_NE(qobject_cast<Form *>(form), nullptr);
            EXPECT_EQ(shownTitle, title);
            EXPECT_EQ(shownGroup, group);
        }
    }

    // The reference's one node whose text begins with `code` and a colon.
    static QTreeWidgetItem *NodeOf(DescriptionForm *ref, const QString &code)
    {
        const QList<QTreeWidgetItem *> found =
            ref->TreeView1->findItems(code + QLatin1Char(':'), Qt::MatchStartsWith | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << code.toStdString();
        return found.value(0);
    }

    // A double click on the node as the user gives it, its branch opened first.
    static void DoubleClick(DescriptionForm *ref, const QString &code)
    {
        QTreeWidgetItem *node = NodeOf(ref, code);
        ASSERT_NE(node, nullptr);
        ref->TreeView1->scrollToItem(node);
        const QRect rect = ref->TreeView1->visualItemRect(node);
        ASSERT_TRUE(rect.isValid()) << code.toStdString();
        QTest::mouseClick(ref->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(ref->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // A click on the box's square.
    static void ClickBox(QCheckBox *b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        const QRect square = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b);
        QTest::mouseClick(b, Qt::LeftButton, {}, square.center());
    }

    TMarkirovka *m = nullptr;
};
