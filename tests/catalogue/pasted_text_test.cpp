// What the user pastes into a card form's fields, by the context menu's "Вставить", its slot or a
// drop, passes the field's filter as the keys do; a large paste into a memo or a one-line field is
// cut to the field's bound before the form lays it out, and the user is told the bound.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "support/test_text.h"
#include "support/text_routes.h"
#include "widgets/text_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class PastedTextTest : public CardFeedTest
{
protected:
    // Runs `body` on the form of `caption`, opened from the main window as the user opens it.
    void OnForm(const QString &caption, const std::function<void(CardForm *)> &body)
    {
        ChooseGroup(caption);
        CardForm *shown = WithForm(body);
        ASSERT_NE(shown, nullptr) << caption.toStdString();
    }
    // The field's text after the route brought `text` into its emptied edit.
    static QString Brought(QWidget *field, const TextRoute &route, const QString &text)
    {
        auto *box = qobject_cast<QComboBox *>(field);
        QWidget *edit = box ? box->lineEdit() : field;
        SetControlText(field, QString());
        edit->setFocus();
        route.bring(edit, text);
        // A cut is told once the paste is in.
        QCoreApplication::processEvents();
        return ControlText(field);
    }
};

// The filtered fields of several forms: TN VED code and GTIN, service life, volume, share,
// tyre width, shoe size, the controlled component's share.
TEST_F(PastedTextTest, APasteKeepsOnlyWhatTheFieldsFilterAllows)
{
    StartOnFake();
    const struct {
        const char *caption;
        const char *field;
        const char *pasted;
        const char *holds;
    } cases[] = {
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "edTNVED", "61ab\"01 20-1000", "6101201000"},
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "acGtinBox", "46ab\"00000000107\n", "4600000000107"},
        {"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "edSrokSlug", "12ab\"34", "1234"},
        {"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "edSrokSlug", "12ab\"34", "1234"},
        {"АНТИСЕПТИКИ", "edVolume", "12ab\"34", "1234"},
        {"АНТИСЕПТИКИ", "edPercent", "12ab\"34", "1234"},
        {"МОТОРНЫЕ МАСЛА", "edVolume", "1,5 л\"", "1,5"},
        {"ШИНЫ И ПОКРЫШКИ", "edProfil", "12ab\"34", "1234"},
        {"ВЕЛОСИПЕДЫ И РАМЫ", "edProfil", "2.1 дюйм\"", "2.1"},
        {"ОБУВНЫЕ ТОВАРЫ", "ACcbSize", "42ab\"-43", "42-43"},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "edDolya", "1a\"2", "12"},
    };
    for (const auto &c : cases) {
        OnForm(U(c.caption), [&](CardForm *f) {
            QWidget *field = f->FieldByName(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr) << c.caption << " " << c.field;
            for (const TextRoute &route : {kPasteRoutes[1], kPasteRoutes[2], kPasteRoutes[3]}) {
                SCOPED_TRACE(std::string(c.caption) + " " + c.field + ", " + route.name);
                EXPECT_EQ(Brought(field, route, U(c.pasted)), U(c.holds));
            }
        });
    }
    EXPECT_EQ(dialogs->Texts(), QStringList());
}

// A megabyte pasted as one line into the name, a composition memo or a one-line field is cut to
// the field's bound (a bounded name its own 250 characters, any other text the general bound)
// before the form lays it out, and the user is told the bound once per paste.
TEST_F(PastedTextTest, ALargePasteIsCutToTheFieldsBoundAndTold)
{
    StartOnFake();
    const QString large(1 << 20, QLatin1Char('W'));
    const struct {
        const char *caption;
        const char *field;
        const char *enabledBy; // a box the field waits for, "" none
        int bound;
    } cases[] = {
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "mmNK", "ckbMy", 250},
        {"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "mSostav", "", kTextFieldLimit},
        {"ДУХИ И ТУАЛЕТНАЯ ВОДА", "mmNK", "", kTextFieldLimit},
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "edArtikul", "", 50},
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "ACcbBrand", "", kTextFieldLimit},
        // A set's composition holds a line per component: room for a thousand.
        {"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "mmSostavNabor", "", 20000},
    };
    for (const auto &c : cases) {
        OnForm(U(c.caption), [&](CardForm *f) {
            if (*c.enabledBy)
                if (auto *box = qobject_cast<QCheckBox *>(f->FieldByName(QString::fromLatin1(c.enabledBy))))
                    if (!box->isChecked())
                        ClickBox(box);
            QWidget *field = f->FieldByName(QString::fromLatin1(c.field));
            if (!field)
                field = f->findChild<QWidget *>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr) << c.caption << " " << c.field;
            for (const TextRoute &route : {kPasteRoutes[1], kPasteRoutes[3]}) {
                SCOPED_TRACE(std::string(c.caption) + " " + c.field + ", " + route.name);
                dialogs->Clear();
                EXPECT_EQ(Brought(field, route, large), QString(c.bound, QLatin1Char('W')));
                EXPECT_EQ(dialogs->Texts(), QStringList{U("Вставленный текст обрезан до %1 символов").arg(c.bound)});
            }
        });
    }
}

} // namespace
