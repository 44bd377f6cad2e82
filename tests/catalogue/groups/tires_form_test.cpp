// The tyres card form as the user meets it: opened from the main window, its editor's
// defaults and lists, the name it builds as the user types, the cards it adds and loads back.
#include "app/markirovka.h"
#include "catalogue/card_controls.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/group_form_fixture.h"
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/tires_form.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace tires_form {

namespace {

const QString kTiresFormCaption = QStringLiteral("ШИНЫ И ПОКРЫШКИ");

class TiresFormTest : public GroupFormFixture<TNC_tires_frm>
{
protected:
    TiresFormTest() : GroupFormFixture(kTiresFormCaption, QStringLiteral("tok-tires-1"), "not the tyres form") { }
    void Add() { QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton); }
    // The card kind chosen as the user chooses it.
    void ChooseKind(int entry)
    {
        Box("cbTovarGtin")->setCurrentIndex(entry);
        emit Box("cbTovarGtin")->activated(entry);
    }
};

} // namespace

// "Карточки товаров" and the "Каталог" button open the tyres form once its caption is chosen;
// the form offers a unit and a technical card only.
TEST_F(TiresFormTest, BothOpenersShowTheForm)
{
    ChooseGroup(kTiresFormCaption);
    EXPECT_TRUE(m->nNK->isEnabled());
    EXPECT_TRUE(m->sbNkGS->isEnabled());
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {{"menu item", [this] { m->nNK->trigger(); }},
                   {"tool-bar button", [this] { QTest::mouseClick(m->sbNkGS, Qt::LeftButton); }}};
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        QString group;
        QStringList kinds;
        CardForm *form = WithForm(
            [&](CardForm *shown) {
                group = shown->pGruppNk->text();
                kinds = EntriesOf(qobject_cast<QComboBox *>(shown->FieldByName(QStringLiteral("cbTovarGtin"))));
            },
            o.open);
        ASSERT_NE(qobject_cast<TNC_tires_frm *>(form), nullptr);
        EXPECT_EQ(group, U("   ШИНЫ И ПОКРЫШКИ"));
        EXPECT_EQ(kinds, (QStringList{U("Единица товара"), U("Техническая карточка")}));
    }
}

} // namespace tires_form
