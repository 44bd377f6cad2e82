// The card editor as the heading, the linen type, the kind and the card kind are chosen:
// the lists it then offers, the values a prepared card starts with, the layout and the
// name.
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>

namespace {

template <typename T = QWidget>
T *HeadingField(CardForm *f, const char *name)
{
    auto *w = qobject_cast<T *>(f->FieldByName(QString::fromLatin1(name)));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QComboBox *HeadingBox(CardForm *f, const char *name)
{
    return HeadingField<QComboBox>(f, name);
}

QLabel *LabelOf(CardForm *f, const char *name)
{
    return f->findChild<QLabel *>(QString::fromLatin1(name) + QLatin1String("Label"));
}

// The entry that starts with `start` chosen as the user chooses it.
void Choose(QComboBox *box, const QString &start)
{
    const int index = box->findText(start, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << start.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A click on the box's arrow; the list it opens is closed again.
void DropDown(QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    box->hidePopup();
}

// Typed key by key, letters outside ASCII as their text.
void TypeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

QStringList Entries(QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

QString FormName(CardForm *f)
{
    return HeadingField<QPlainTextEdit>(f, "mmNK")->toPlainText();
}

class CardHeadingsTest : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        StartWith(QString());
    }
};

// 6214 offers the accessory kinds and categories, 6101 afterwards the clothing ones; the
// kind box's list is empty until it drops down, the colour box completes from its own.
TEST_F(CardHeadingsTest, AccessoryThenClothingHeading)
{
    WithForm([&](CardForm *f) {
        QComboBox *heading = HeadingBox(f, "cbTnved_G");
        QComboBox *kind = HeadingBox(f, "ACcbVid");
        QComboBox *category = HeadingBox(f, "cbKategoriya");
        QComboBox *codes = HeadingBox(f, "edTNVED");
        // The first show applies 6101.
        EXPECT_TRUE(heading->currentText().startsWith(QLatin1String("6101")));
        EXPECT_EQ(kind->count(), 0);
        EXPECT_EQ(HeadingBox(f, "ACcbColor")->count(), 0);
        EXPECT_EQ(HeadingBox(f, "ACcbColor")->completer()->model()->rowCount(), 77);

        Choose(heading, QStringLiteral("6214"));
        EXPECT_EQ(heading->toolTip(), heading->currentText());
        EXPECT_EQ(HeadingField(f, "pGrupp")->toolTip(), heading->currentText());
        EXPECT_EQ(Entries(category), lp::AccessoryCategories());
        EXPECT_EQ(category->currentText(), U("Шали, галстуки и прочие принадлежности к одежде"));
        EXPECT_EQ(kind->currentText(), U("ШАЛЬ"));
        DropDown(kind);
        EXPECT_EQ(Entries(kind), lp::AccessoryKinds());
        EXPECT_EQ(kind->currentText(), U("ШАЛЬ"));
        EXPECT_EQ(codes->count(), 5);
        EXPECT_TRUE(codes->currentText().startsWith(QLatin1String("6214100000")));
        EXPECT_EQ(codes->toolTip(), codes->currentText());
        // The code's hint follows what is typed too.
        codes->lineEdit()->clear();
        codes->setFocus();
        TypeText(codes, QStringLiteral("6214"));
        EXPECT_EQ(codes->toolTip(), QStringLiteral("6214"));
        codes->setCurrentIndex(0);
        EXPECT_EQ(HeadingBox(f, "cbPol")->currentText(), U("ЖЕНСКИЙ"));

        Choose(heading, QStringLiteral("6101"));
        EXPECT_EQ(Entries(category), lp::ClothingCategories());
        EXPECT_EQ(category->currentIndex(), 0);
        DropDown(kind);
        EXPECT_EQ(Entries(kind), lp::ClothingKinds());
        EXPECT_EQ(codes->count(), 6);
        // The heading's preset and the form's flags give the name.
        HeadingField<QLineEdit>(f, "edArtikul")->setText(U("А-100"));
        EXPECT_EQ(FormName(f), U("Пальто мужское, цвет черный, размер 52, артикул А-100"));

        // The colour box offers the 75 colours once dropped down and keeps what was typed.
        QComboBox *colour = HeadingBox(f, "ACcbColor");
        colour->setEditText(U("ЛИЛОВЫЙ"));
        DropDown(colour);
        EXPECT_EQ(Entries(colour), lp::Colours());
        EXPECT_EQ(colour->currentText(), U("ЛИЛОВЫЙ"));
        EXPECT_EQ(FormName(f), U("Пальто мужское, цвет лиловый, размер 52, артикул А-100"));
    });
}

// Linen: the ages, the textile panel, the linen type row, the size without its type, no
// consumer properties and no gender in the name; the linen type narrows the codes and
// gives the kind; a clothing heading restores the clothing layout.
TEST_F(CardHeadingsTest, LinenTypeAndLayout)
{
    WithForm([&](CardForm *f) {
        QComboBox *heading = HeadingBox(f, "cbTnved_G");
        QComboBox *codes = HeadingBox(f, "edTNVED");
        QComboBox *kind = HeadingBox(f, "ACcbVid");
        QWidget *potreb = HeadingField(f, "gbPotreb");
        Choose(heading, QStringLiteral("6302"));
        EXPECT_TRUE(HeadingField(f, "pTip6302")->isVisible());
        EXPECT_TRUE(HeadingField(f, "pTextil")->isVisible());
        EXPECT_FALSE(HeadingField(f, "acCbSizeType")->isVisible());
        EXPECT_EQ(LabelOf(f, "acCbSizeType")->text(), U("Размер: "));
        EXPECT_TRUE(potreb->isHidden());
        EXPECT_EQ(LabelOf(f, "cbPol")->text(), U("Возраст:"));
        EXPECT_EQ(Entries(HeadingBox(f, "cbPol")), lp::Ages());
        EXPECT_EQ(HeadingBox(f, "cbPol")->currentText(), U("ЛЮБОЙ ВОЗРАСТ"));
        EXPECT_EQ(HeadingBox(f, "ACcbTextil")->currentText(), U("ХЛОПКОВАЯ ТКАНЬ"));
        EXPECT_EQ(HeadingBox(f, "ACcbColor")->currentText(), U("БЕЛЫЙ"));
        EXPECT_EQ(Entries(HeadingBox(f, "cbKategoriya")), lp::LinenCategories());
        EXPECT_EQ(codes->count(), 14);
        EXPECT_EQ(kind->currentText(), U("ПРОСТЫНЯ"));
        EXPECT_EQ(FormName(f), U("Простыня, цвет белый, размер 38, артикул "));
        DropDown(kind);
        EXPECT_EQ(Entries(kind), lp::LinenKinds());
        EXPECT_FALSE(Entries(kind).contains(U("НЕТ В СПРАВОЧНИКЕ")));

        Choose(HeadingBox(f, "cbTip6302"), U("Столовое"));
        EXPECT_EQ(codes->count(), 7);
        EXPECT_TRUE(codes->currentText().startsWith(QLatin1String("6302400000")));
        EXPECT_EQ(kind->currentText(), U("СКАТЕРТЬ (МНОГОРАЗОВАЯ)"));

        Choose(heading, QStringLiteral("6203"));
        EXPECT_FALSE(HeadingField(f, "pTip6302")->isVisible());
        EXPECT_FALSE(HeadingField(f, "pTextil")->isVisible());
        EXPECT_TRUE(HeadingField(f, "acCbSizeType")->isVisible());
        EXPECT_EQ(LabelOf(f, "acCbSizeType")->text(), U("Размер        тип: "));
        EXPECT_EQ(Entries(HeadingBox(f, "acCbSizeType")), lp::SizeTypes());
        EXPECT_FALSE(potreb->isHidden());
        EXPECT_EQ(LabelOf(f, "cbPol")->text(), U("Целевой пол:"));
        EXPECT_EQ(Entries(HeadingBox(f, "cbPol")), lp::Genders());
        EXPECT_EQ(codes->count(), 42);
    });
}

// While the table lists own cards a heading writes no presets: the colour, kind, gender
// and size type stay; the composition still empties and the size is 38.
TEST_F(CardHeadingsTest, NoPresetsWhileOwnCardsAreListed)
{
    WithForm([&](CardForm *f) {
        HeadingBox(f, "ACcbColor")->setEditText(U("СИНИЙ"));
        HeadingBox(f, "ACcbVid")->setEditText(U("ЖИЛЕТ"));
        f->CardTableMode = QStringLiteral("AL");
        Choose(HeadingBox(f, "cbTnved_G"), QStringLiteral("6214"));
        EXPECT_EQ(HeadingBox(f, "ACcbColor")->currentText(), U("СИНИЙ"));
        EXPECT_EQ(HeadingBox(f, "ACcbVid")->currentText(), U("ЖИЛЕТ"));
        EXPECT_EQ(HeadingBox(f, "cbPol")->currentIndex(), -1);
        EXPECT_EQ(HeadingBox(f, "acCbSizeType")->currentText(), U("РОССИЯ"));
        EXPECT_EQ(HeadingBox(f, "ACcbSize")->currentText(), U("38"));
        EXPECT_EQ(HeadingField<QPlainTextEdit>(f, "mmSostav")->toPlainText(), QString());
        Choose(HeadingBox(f, "cbTnved_G"), QStringLiteral("6302"));
        EXPECT_EQ(HeadingBox(f, "ACcbTextil")->currentText(), QString());
        EXPECT_EQ(HeadingBox(f, "ACcbVid")->currentText(), U("ЖИЛЕТ"));
    });
}

// "НЕТ В СПРАВОЧНИКЕ" opens the own kind, which then names the card; another kind closes it.
TEST_F(CardHeadingsTest, OwnKind)
{
    WithForm([&](CardForm *f) {
        QComboBox *kind = HeadingBox(f, "ACcbVid");
        QWidget *own = HeadingField(f, "ACcbVidMy");
        DropDown(kind);
        Choose(kind, U("НЕТ В СПРАВОЧНИКЕ"));
        EXPECT_TRUE(own->isVisible());
        EXPECT_TRUE(LabelOf(f, "ACcbVidMy")->isVisible());
        EXPECT_EQ(FormName(f), QString());
        own->setFocus();
        TypeText(own, U("кафтан"));
        EXPECT_EQ(FormName(f), U("Кафтан мужской, цвет черный, размер 52, артикул "));
        Choose(kind, U("ПАЛЬТО"));
        EXPECT_FALSE(own->isVisible());
        EXPECT_FALSE(LabelOf(f, "ACcbVidMy")->isVisible());
        EXPECT_EQ(FormName(f), U("Пальто мужское, цвет черный, размер 52, артикул "));
    });
}

// The card kinds: a set shows its grid in place of the table button and the GTIN strip
// comes back with the unit; the technical card goes without the GTIN box. Each empties
// the GTIN and the card's catalogue id.
TEST_F(CardHeadingsTest, CardKinds)
{
    WithForm([&](CardForm *f) {
        QComboBox *cardKind = HeadingBox(f, "cbTovarGtin");
        QComboBox *gtin = HeadingBox(f, "acGtinBox");
        auto *frame = HeadingField<QGroupBox>(f, "gbTovar");
        QWidget *generate = HeadingField(f, "sbGenerateGTIN");
        QWidget *mine = HeadingField(f, "sbMyGtin");
        auto *ownName = HeadingField<QCheckBox>(f, "ckbMy");
        auto fill = [&] {
            gtin->setEditText(QStringLiteral("4601234567890"));
            HeadingField<QLineEdit>(f, "edGoodId")->setText(QStringLiteral("12345"));
        };

        fill();
        Choose(cardKind, U("Набор"));
        EXPECT_EQ(frame->title(), U("Карточка набора"));
        EXPECT_TRUE(f->pNabor->isVisible());
        EXPECT_EQ(f->sgNabor->Rows(0).mid(0, 3), QStringList({U("ГТИН"), U("Кол-во"), U("Название")}));
        EXPECT_EQ(f->sgNabor->ColWidths(0), 90);
        EXPECT_EQ(f->sgNabor->ColWidths(2), 307);
        EXPECT_FALSE(f->sbSaveGtin->isVisible());
        EXPECT_TRUE(ownName->isChecked());
        EXPECT_FALSE(ownName->isVisible());
        EXPECT_FALSE(HeadingField(f, "cbNotMandat")->isVisible());
        EXPECT_FALSE(f->PageControl1->isTabVisible(1));
        EXPECT_TRUE(f->nAddNabor->isVisible());
        EXPECT_EQ(FormName(f), QString());
        EXPECT_EQ(gtin->currentText(), QString());
        EXPECT_EQ(HeadingField<QLineEdit>(f, "edGoodId")->text(), QString());
        // A heading change with a set applies the kind again and stops.
        Choose(HeadingBox(f, "cbTnved_G"), QStringLiteral("6203"));
        EXPECT_TRUE(f->pNabor->isVisible());
        EXPECT_EQ(FormName(f), QString());

        fill();
        Choose(cardKind, U("Единица товара"));
        EXPECT_EQ(frame->title(), U("Карточка товара"));
        EXPECT_FALSE(f->pNabor->isVisible());
        EXPECT_TRUE(generate->isVisible());
        EXPECT_TRUE(mine->isVisible());
        EXPECT_TRUE(f->sbSaveGtin->isVisible());
        EXPECT_TRUE(ownName->isVisible());
        EXPECT_FALSE(f->nAddNabor->isVisible());
        EXPECT_EQ(gtin->currentText(), QString());
        EXPECT_EQ(HeadingField<QLineEdit>(f, "edGoodId")->text(), QString());

        Choose(cardKind, U("Комплект"));
        EXPECT_EQ(frame->title(), U("Карточка комплекта"));

        fill();
        Choose(cardKind, U("Техническая карточка"));
        EXPECT_EQ(frame->title(), U("Техническая карточка"));
        EXPECT_FALSE(gtin->isVisible());
        EXPECT_FALSE(LabelOf(f, "acGtinBox")->isVisible());
        EXPECT_FALSE(generate->isVisible());
        EXPECT_FALSE(mine->isVisible());
        EXPECT_EQ(gtin->currentText(), QString());
        EXPECT_EQ(HeadingField<QLineEdit>(f, "edGoodId")->text(), QString());
    });
}

} // namespace
