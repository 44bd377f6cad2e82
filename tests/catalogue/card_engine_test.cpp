// The card-form engine: a form built from a descriptor has every field under the name
// the descriptor gives, with its caption, entries, starting value and typing rules, and
// finds its fields by role, whatever a group calls them.
#include "catalogue/card_form.h"
#include "catalogue/card_form_opening.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/lp_form.h"
#include "platform/clock.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace nk;

namespace {

class CardEngineTest : public CardFormOpeningTest
{
protected:
    void SetUp() override
    {
        CardFormOpeningTest::SetUp();
        StartWith(QString());
        ASSERT_NE(ClothingForm(), nullptr);
    }
};

// The text a field shows, whatever its kind.
QString Text(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *box = qobject_cast<QCheckBox *>(w))
        return box->text();
    if (auto *button = qobject_cast<QPushButton *>(w))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(w))
        return box->title();
    return QString();
}

// The caption beside a field, or the field's own.
QString Caption(CardForm &form, const char *name)
{
    if (auto *label = form.findChild<QLabel *>(QString::fromLatin1(name) + QLatin1String("Label")))
        return label->text();
    QWidget *w = form.FieldByName(QString::fromLatin1(name));
    return qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w) || qobject_cast<QGroupBox *>(w) ? Text(w)
                                                                                                          : QString();
}

// Typed key by key into the control with the focus (keyClicks takes ASCII only).
void Type(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// The clothing form as made: kinds, captions, starting values, tab, and what shows.
TEST_F(CardEngineTest, TheClothingEditorAsMade)
{
    TNC_lp_frm form;
    enum Tab { Card, Extra };
    const struct {
        const char *name;
        const char *kind; // class of the control
        const char *caption;
        const char *shows; // its text at creation
        Tab tab;
        bool visible;
    } fields[] = {
        {"cbTovarGtin", "QComboBox", "Товар:", "Единица товара", Card, true},
        {"acGtinBox", "QComboBox", "Код (GTIN):", "", Card, true},
        {"sbGenerateGTIN", "QPushButton", "Сгенерировать новый код товара      (ГТИН)", nullptr, Card, true},
        {"sbMyGtin", "QPushButton", "Заполнить доступными", nullptr, Card, true},
        {"mmNK", "QPlainTextEdit", "Наименование: ", "", Card, true},
        {"ckbMy", "QCheckBox", "Собственное наименование", nullptr, Card, true},
        {"cbNotMandat", "QCheckBox", "Описывать не обязательные реквизиты", nullptr, Card, true},
        {"ACcbBrand", "QComboBox", "Брэнд: ", "Без товарного знака", Card, true},
        {"cbArtikul", "QComboBox", "Модель/Артикул: ", "Артикул", Card, true},
        {"edArtikul", "QLineEdit", "", "", Card, true},
        {"acCbSizeType", "QComboBox", "Размер        тип: ", "", Card, true},
        {"ACcbSize", "QComboBox", "", "", Card, true},
        {"mmSostav", "QPlainTextEdit", "Состав изделия: ", "Хлопок 100%", Card, true},
        {"cbTnved_G", "QComboBox", "Группа ТН ВЭД : ", nullptr, Card, true},
        {"ACcbVid", "QComboBox", "Вид изделия: ", "", Card, true},
        {"ACcbVidMy", "QComboBox", "Свой вид:", "", Card, false},
        {"cbPol", "QComboBox", "Целевой пол:", "ЛЮБОЙ ВОЗРАСТ", Card, true},
        {"ACcbColor", "QComboBox", "Цвет: ", "", Card, true},
        {"cbStandart", "QComboBox", "Регламент: ", "ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\"",
         Card, true},
        {"ACcbTextil", "QComboBox", "Тип текстиля: ", "", Card, false},
        {"cbTip6302", "QComboBox", "Тип белья:", "Постельное", Card, false},
        {"edTNVED", "QComboBox", "ТН ВЭД ЕАС:", nullptr, Card, true},
        {"SpeedButton3", "QPushButton", "?", nullptr, Card, true},
        {"ACcbCountry", "QComboBox", "Страна : ", "", Card, true},
        {"cbContry", "QPushButton", "Заполнить   ", nullptr, Card, true},
        {"cbKategoriya", "QComboBox", "Категория: ", "Одежда второго и третьего слоя", Card, true},
        {"edGoodId", "QLineEdit", "", "", Card, false},
        {"cbNoSert", "QCheckBox", "Требования подтверждения соответствия отсутствуют", nullptr, Extra, true},
        {"edSGR", "QLineEdit", "Свидетельство о ГР: ", "", Extra, true},
        {"edOtkP", "QLineEdit", "", "", Extra, false},
        {"edDS", "QLineEdit", "Декларация о соответствии: ", "", Extra, true},
        {"tDS", "QDateTimeEdit", "", nullptr, Extra, true},
        {"edSS", "QLineEdit", "Сертификат соответствия : ", "", Extra, true},
        {"tSS", "QDateTimeEdit", "", nullptr, Extra, true},
        {"edImporter", "QLineEdit", "Импортер: ", "", Extra, true},
        {"edProduser", "QLineEdit", "Производитель: ", "", Extra, true},
        {"edKodProd", "QLineEdit", "Код товара поставщика: ", "", Extra, true},
        {"edRost", "QComboBox", "Рост: ", "", Extra, true},
        {"cbAge", "QComboBox", "Возраст потребителя:", "", Extra, true},
    };
    QWidget *tabs[] = {form.TabSheet1, form.TabSheet2};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        QWidget *w = form.FieldByName(QString::fromLatin1(f.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(f.name));
        EXPECT_TRUE(w->inherits(f.kind)) << w->metaObject()->className();
        EXPECT_EQ(Caption(form, f.name), U(f.caption));
        if (f.shows) {
            EXPECT_EQ(Text(w), U(f.shows));
        }
        EXPECT_TRUE(tabs[f.tab]->isAncestorOf(w));
        EXPECT_EQ(w->isVisibleTo(tabs[f.tab]), f.visible); // on its page: the optional tab itself waits
    }
    // The permit dates start on the program's today; the optional tab waits for its box.
    EXPECT_EQ(form.findChild<QDateTimeEdit *>("tDS")->date(), Today());
    EXPECT_EQ(form.findChild<QDateTimeEdit *>("tSS")->date(), Today());
    EXPECT_FALSE(form.PageControl1->isTabVisible(1));
    EXPECT_TRUE(form.PageControl1->isTabVisible(0));
    // Fixed lists at creation.
    EXPECT_EQ(form.findChild<QComboBox *>("cbTovarGtin")->count(), 4);
    EXPECT_EQ(form.findChild<QComboBox *>("cbArtikul")->itemText(2), U("Модель / Артикул"));
    EXPECT_EQ(form.findChild<QComboBox *>("cbStandart")->count(), 6);
    EXPECT_EQ(form.findChild<QComboBox *>("cbAge")->count(), 9);
    EXPECT_EQ(form.findChild<QComboBox *>("cbAge")->currentIndex(), 0);
    // Hints of the fields that have them.
    EXPECT_EQ(form.FieldByName("edTNVED")->toolTip(), U("10-значный код ТН ВЭД ЕАС"));
    EXPECT_EQ(form.FieldByName("SpeedButton3")->toolTip(), U("Выбор из справочника ТН ВЭД ЕАЭС"));
    EXPECT_EQ(form.FieldByName("cbContry")->toolTip(), U("Заполнить страну во всех строках таблицы"));
    EXPECT_EQ(form.FieldByName("edKodProd")->toolTip(), U("Код товара в учетной системе поставщика"));
}

// What the engine finds by role in the clothing form.
TEST_F(CardEngineTest, TheClothingFieldsByRole)
{
    const struct {
        FieldRole role;
        const char *name;
    } roles[] = {
        {FieldRole::Article, "edArtikul"},
        {FieldRole::CardKind, "cbTovarGtin"},
        {FieldRole::Gtin, "acGtinBox"},
        {FieldRole::GtinGroup, "pGtin"},
        {FieldRole::TnvedGroup, "cbTnved_G"},
        {FieldRole::Tnved10, "edTNVED"},
        {FieldRole::Kind, "ACcbVid"},
        {FieldRole::Category, "cbKategoriya"},
        {FieldRole::Name, "mmNK"},
        {FieldRole::Brand, "ACcbBrand"},
        {FieldRole::Country, "ACcbCountry"},
        {FieldRole::Colour, "ACcbColor"},
        {FieldRole::OptionalBox, "cbNotMandat"},
        {FieldRole::PermitDate, "tDS"},
        {FieldRole::GoodId, "edGoodId"},
        {FieldRole::OwnKind, "ACcbVidMy"},
        {FieldRole::OwnName, "ckbMy"},
        {FieldRole::NoPermits, "cbNoSert"},
    };
    for (const auto &r : roles) {
        QWidget *w = ClothingForm()->FieldByRole(r.role);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(r.name));
    }
    EXPECT_EQ(ClothingForm()->FieldByName(QStringLiteral("cbKategoria")), nullptr);
}

// Typing as the user does into the form opened from the main window: digits only and 13
// at most in the GTIN, 10 in the code, upper case in the list boxes.
TEST_F(CardEngineTest, KeysThatAFieldRefuses)
{
    const struct {
        const char *field;
        const char *typed;
        const char *shows;
    } cases[] = {
        {"acGtinBox", "46012345678901", "4601234567890"},
        {"acGtinBox", "46a0-1 2", "46012"},
        {"edTNVED", "61x0.1", "6101"},
        {"edTNVED", "610120100012", "6101201000"},
        {"edArtikul", "А-100 abc", "А-100 abc"},
        {"ACcbVid", "пальто", "ПАЛЬТО"},
        {"ACcbColor", "Ёлочный", "ЁЛОЧНЫЙ"},
        {"ACcbCountry", "643: россия", "643: РОССИЯ"},
        {"ACcbBrand", "Без знака", "Без знака"},
        {"edKodProd", "abc-1", "abc-1"},
    };
    CardForm *shown = WithForm([&](CardForm *form) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.field);
            QWidget *w = form->FieldByName(QString::fromLatin1(c.field));
            ASSERT_NE(w, nullptr);
            auto *combo = qobject_cast<QComboBox *>(w);
            QLineEdit *line = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(w);
            ASSERT_NE(line, nullptr);
            line->clear();
            w->setFocus();
            Type(w, U(c.typed));
            EXPECT_EQ(line->text(), U(c.shows));
            // Backspace always goes through.
            QTest::keyClick(w, Qt::Key_Backspace);
            EXPECT_EQ(line->text(), U(c.shows).chopped(1));
        }

        // The article takes 50 characters.
        auto *article = form->findChild<QLineEdit *>("edArtikul");
        article->clear();
        QTest::keyClicks(article, QString(55, QLatin1Char('7')));
        EXPECT_EQ(article->text(), QString(50, QLatin1Char('7')));

        // A paste into the GTIN is a key it refuses.
        auto *gtin = form->findChild<QComboBox *>("acGtinBox");
        gtin->lineEdit()->clear();
        QApplication::clipboard()->setText(QStringLiteral("abc4601234567893"));
        QTest::keyClick(gtin, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(gtin->lineEdit()->text(), QString());
    });
    EXPECT_EQ(shown, ClothingForm());
}

// The limits are on keys, not on the text: a code entry chosen from the list keeps its
// description, and a GTIN put there by the program is not cut.
TEST_F(CardEngineTest, EntriesPutByTheProgramKeepTheirLength)
{
    auto *code = ClothingForm()->findChild<QComboBox *>("edTNVED");
    const QString entry = U("6101201000: Мужские пальто, полупальто, накидки, плащи и т.п. из хлопчатобумажной ткани");
    code->addItem(entry);
    code->setCurrentIndex(code->count() - 1);
    EXPECT_EQ(code->currentText(), entry);
    // Typing at its end still follows the rules.
    code->lineEdit()->end(false);
    QTest::keyClicks(code, QStringLiteral("9x"));
    EXPECT_EQ(code->currentText(), entry);
}

// The dietary-supplement group runs through the same engine under its own names, and what
// differs from the clothing form is data.
TEST_F(CardEngineTest, TheDietarySupplementGroupIsTheSameEngineOverOtherData)
{
    const CardDescriptor &bio = BioDescriptor();
    CardForm form(bio);
    EXPECT_EQ(form.objectName(), QStringLiteral("NC_bio_frm"));
    EXPECT_EQ(form.windowTitle(), U("Карточка товара"));

    auto *category = form.findChild<QComboBox *>("cbKategoria");
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(form.FieldByRole(FieldRole::Category), category);
    EXPECT_EQ(Caption(form, "cbKategoria"), U("Категория:"));
    EXPECT_EQ(form.FieldByName(QStringLiteral("cbKategoriya")), nullptr);
    EXPECT_EQ(form.findChild<QWidget *>("cbKategoriya"), nullptr);
    EXPECT_EQ(form.FieldByRole(FieldRole::TnvedGroup)->objectName(), QStringLiteral("cbTnved_G"));
    EXPECT_EQ(form.FieldByRole(FieldRole::Kind)->objectName(), QStringLiteral("cbTipTNVed"));
    // No article: the activation focuses none.
    EXPECT_EQ(form.FieldByRole(FieldRole::Article), nullptr);
    // The country lies on the optional tab.
    auto *country = form.findChild<QComboBox *>("ACcbCountry");
    ASSERT_NE(country, nullptr);
    EXPECT_TRUE(form.TabSheet2->isAncestorOf(country));
    for (const EditorField &f : bio.fields)
        EXPECT_NE(form.FieldByName(QString::fromLatin1(f.control)), nullptr) << f.control;
    // A whole number with its start value on the optional tab, which the group lacks, added to it.
    CardDescriptor numbered = bio;
    EditorField shelfLifeField;
    shelfLifeField.control = "edSrokGodn";
    shelfLifeField.kind = FieldKind::Number;
    shelfLifeField.label = U("Срок годности: ");
    shelfLifeField.initial = QStringLiteral("24");
    shelfLifeField.tab = FieldTab::Additional;
    numbered.fields << shelfLifeField;
    CardForm numberedForm(numbered);
    auto *shelfLife = numberedForm.findChild<QSpinBox *>("edSrokGodn");
    ASSERT_NE(shelfLife, nullptr);
    EXPECT_EQ(shelfLife->value(), 24);
    EXPECT_TRUE(numberedForm.TabSheet2->isAncestorOf(shelfLife));

    // The differences, each a value of the descriptor.
    const CardDescriptor &lp = LpDescriptor();
    EXPECT_TRUE(lp.checkInnOnSave);
    EXPECT_FALSE(bio.checkInnOnSave);
    EXPECT_FALSE(lp.titlesOnlyShown);
    EXPECT_TRUE(bio.titlesOnlyShown);
    EXPECT_TRUE(lp.setsMode);
    EXPECT_FALSE(bio.setsMode);
    EXPECT_EQ(lp.hideBelowWidth, 20);  // narrower than 20 pixels hides
    EXPECT_EQ(bio.hideBelowWidth, 17); // 16 pixels or less
    EXPECT_EQ(bio.columns.size(), 33);
    // "РЕКВИЗИТЫ": the clothing group's base puts a card written again in its old line's place
    // and keeps line breaks; the supplements' appends and puts every cell on one line.
    EXPECT_FALSE(lp.gtinBase.appendOnly);
    EXPECT_TRUE(bio.gtinBase.appendOnly);
    EXPECT_FALSE(lp.cardRow.cellsOnOneLine);
    EXPECT_TRUE(bio.cardRow.cellsOnOneLine);
    int flags = 0;
    for (const CardSettingKey &k : bio.settings) {
        SCOPED_TRACE(k.key);
        if (k.type == SettingType::Flag && k.label.size()) {
            EXPECT_EQ(k.section, SettingSection::ProductGroup);
            ++flags;
        }
        if (qstrcmp(k.key, "dateStopGS") == 0) {
            EXPECT_FALSE(k.stored);
            EXPECT_EQ(k.defaultValue, QStringLiteral("today"));
        }
        if (qstrcmp(k.key, "PrefixNK") == 0) {
            EXPECT_EQ(k.section, SettingSection::ProductGroup);
        }
    }
    EXPECT_EQ(flags, 5);
}

} // namespace
