// A text field takes only what its rule allows by every route text comes in: typed, pasted
// by the key, by the context menu's "Вставить" (the paste slot), dropped, or set by the program;
// what a paste brings past the bound is cut before the field lays it out, and the user is told.
#include "widgets/text_filter.h"

#include "support/scripted_dialogs.h"
#include "support/text_routes.h"

#include <QComboBox>

namespace {

class TextFilterTest : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
    QWidget window;

    void SetUp() override
    {
        window.resize(400, 200);
        window.show();
    }
    // The field's text after the route brought `text` into it, empty before.
    static QString Brought(QWidget *field, const TextRoute &route, const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        else
            qobject_cast<QPlainTextEdit *>(field)->clear();
        field->setFocus();
        route.bring(field, text);
        // The notice comes once the paste is in.
        QCoreApplication::processEvents();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            return edit->text();
        return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
    }
};

TEST_F(TextFilterTest, AFilteredEditTakesOnlyItsCharactersByEveryRoute)
{
    auto *digits = new QLineEdit(&window);
    FilterText(digits, {.allowed = QStringLiteral("0123456789"), .limit = 10});
    auto *decimal = new QLineEdit(&window);
    FilterText(decimal, {.allowed = QStringLiteral("0123456789.,"), .limit = 50});
    auto *upper = new QLineEdit(&window);
    FilterText(upper, {.allowed = QString(), .limit = kTextFieldLimit, .upperCase = true});
    for (QWidget *w : {digits, decimal, upper})
        w->show();
    const struct {
        const char *name;
        QLineEdit *edit;
        const char *brought;
        const char *holds;
    } cases[] = {
        {"digits", digits, "12ab\"34", "1234"},
        {"digits, a pattern's own characters", digits, "1.*[2]\\3$", "123"},
        {"digits, a bare line feed", digits, "12\n34", "1234"},
        {"decimal", decimal, "1,5 л\"x", "1,5"},
        {"upper case", upper, "Ab\"c", "AB\"C"},
    };
    for (const auto &c : cases)
        for (const TextRoute &route : kTextRoutes) {
            SCOPED_TRACE(std::string(c.name) + ", " + route.name);
            // Keys type Latin-1 and no line feed into a one-line edit; the others bring it whole.
            if (route.typed && QString::fromUtf8(c.brought).contains(QLatin1Char('\n')))
                continue;
            EXPECT_EQ(Brought(c.edit, route, QString::fromUtf8(c.brought)), QString::fromUtf8(c.holds));
        }
    EXPECT_EQ(dialogs.Texts(), QStringList());

    // A text the program sets is its own, cut to the bound only; the user's next edit filters it.
    digits->setText(QStringLiteral("9a8 765-4321"));
    EXPECT_EQ(digits->text(), QStringLiteral("9a8 765-43"));
    digits->end(false);
    QTest::keyClick(digits, Qt::Key_Backspace);
    EXPECT_EQ(digits->text(), QStringLiteral("987654"));
}

// A paste past the bound is cut at its end and told; a key past it is refused without a word,
// and so is a text the program sets.
TEST_F(TextFilterTest, AnEditCutsWhatComesPastItsBoundAndSaysSo)
{
    auto *edit = new QLineEdit(&window);
    FilterText(edit, {.allowed = QStringLiteral("0123456789"), .limit = 12});
    edit->show();
    for (const TextRoute &route : kTextRoutes) {
        SCOPED_TRACE(route.name);
        dialogs.Clear();
        const bool typed = route.typed;
        EXPECT_EQ(Brought(edit, route, QStringLiteral("77a0708389312345")), QStringLiteral("770708389312"));
        EXPECT_EQ(dialogs.Texts(),
                  typed ? QStringList() : QStringList{QStringLiteral("Вставленный текст обрезан до 12 символов")});
    }
    // Pasted within the text: what comes is cut, what stood after the cursor stays.
    dialogs.Clear();
    edit->setText(QStringLiteral("1234567890"));
    edit->setCursorPosition(5);
    QApplication::clipboard()->setText(QStringLiteral("abc999"));
    edit->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("123459967890"));
    EXPECT_EQ(dialogs.Texts().size(), 1);

    dialogs.Clear();
    edit->setText(QStringLiteral("1234567890123456"));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("123456789012"));
    EXPECT_EQ(dialogs.Texts(), QStringList());
}

// A combo box's entries are the program's: an entry chosen, or the start of one, stays as it
// is; anything else passes the filter.
TEST_F(TextFilterTest, AComboBoxKeepsItsEntriesWhole)
{
    auto *box = new QComboBox(&window);
    box->setEditable(true);
    const QString entry = QStringLiteral("6101201000: Мужские пальто, 2 вида");
    box->addItems({entry, QStringLiteral("6102100000: Женские")});
    FilterText(box->lineEdit(), {.allowed = QStringLiteral("0123456789")}, box);
    box->show();
    box->setCurrentIndex(0);
    EXPECT_EQ(box->currentText(), entry);
    box->setEditText(entry.left(15));
    EXPECT_EQ(box->currentText(), entry.left(15));
    for (const TextRoute &route : kTextRoutes) {
        SCOPED_TRACE(route.name);
        EXPECT_EQ(Brought(box->lineEdit(), route, QStringLiteral("12ab\"34")), QStringLiteral("1234"));
    }
}

// A memo takes at most its bound by every route; what a paste or a drop brings past it never
// reaches the document, and the user is told the bound. A text the program sets is whole.
TEST_F(TextFilterTest, AMemoCutsWhatComesPastItsBoundAndSaysSo)
{
    auto *memo = new BoundedMemo(250, &window);
    memo->resize(300, 60);
    memo->show();
    const QString large(1 << 20, QLatin1Char('x'));
    for (const TextRoute &route : kTextRoutes) {
        const bool typed = route.typed;
        SCOPED_TRACE(route.name);
        dialogs.Clear();
        const QString held = Brought(memo, route, typed ? QString(300, QLatin1Char('y')) : large);
        EXPECT_EQ(held.size(), 250);
        EXPECT_EQ(dialogs.Texts(),
                  typed ? QStringList() : QStringList{QStringLiteral("Вставленный текст обрезан до 250 символов")});
    }

    // A paste that fits says nothing; one into a selection has the selection's room too.
    dialogs.Clear();
    memo->setPlainText(QString(240, QLatin1Char('a')));
    memo->selectAll();
    QApplication::clipboard()->setText(QString(250, QLatin1Char('b')));
    memo->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QString(250, QLatin1Char('b')));
    EXPECT_EQ(dialogs.Texts(), QStringList());

    memo->setPlainText(QString(300, QLatin1Char('c')));
    EXPECT_EQ(memo->toPlainText().size(), 300);
}

} // namespace
