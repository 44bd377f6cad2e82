// Only GTINs whose GS1 check digit holds are taken, wherever one comes from: typed into the
// editor, standing in the card table that is sent, or handed out by the catalogue. A wrong
// one is named with its place and goes nowhere.
#include "catalogue/card_feed_fixture.h"
#include "support/test_text.h"

#include <QTabWidget>

using namespace CatalogueFake;

namespace {

class CardGtinCheck : public CardFeedTest
{
protected:
    static QComboBox *GtinBox(CardForm *f) { return qobject_cast<QComboBox *>(f->FieldByName("acGtinBox")); }
    static QStringList Entries(QComboBox *box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    // A clothing unit the editor makes as it stands.
    static QStringList Clothing(const QString &gtin)
    {
        QStringList row = PreparedCardRows().first();
        row[14] = gtin;
        return row;
    }
    // A card of the table that passes every other step of the send check.
    static QStringList Good(CardForm *f, const QString &gtin) { return SendableCard(f, {{"ГТИН", gtin}}); }
};

// "Добавить в таблицу" with each GTIN in the box: a GTIN is added; a wrong check digit, or
// letters a table row brought in, are named and refused; letters can't be typed, and 12
// digits, like a box left short, lead to the question to generate one.
TEST_F(CardGtinCheck, EditorAddsOnlyAGtin)
{
    StartOnFake();
    const QString askGenerate = U("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                                + QString(29, QLatin1Char(' ')) + U("Сгенерировать новый ГТИН?");
    const struct {
        const char *name;
        const char *gtin;
        bool typed; // else put into the box as loading a table row does
        int added;
        const char *kind; // of the one dialog, "" none
        QString text;
    } cases[] = {
        {"GTIN", "4600000700014", true, 1, "", {}},
        {"check digit off", "4600000700015", true, 0, "message",
         U("ГТИН должен состоять из 13 цифр, последняя - контрольная цифра GS1. Неверный ГТИН: \"4600000700015\"")},
        {"letters from a row", "ABCDEFGHIJKLM", false, 0, "message",
         U("ГТИН должен состоять из 13 цифр, последняя - контрольная цифра GS1. Неверный ГТИН: \"ABCDEFGHIJKLM\"")},
        {"letters typed", "ABCDEFGHIJKLM", true, 0, "ask", askGenerate},
        {"12 digits", "460000070001", true, 0, "ask", askGenerate},
    };
    WithForm([&](CardForm *f) {
        ASSERT_TRUE(TypeCardRow(f, Clothing("4600000000107")));
        ASSERT_EQ(f->sgNK->RowCount(), 2);
        for (const auto &c : cases) {
            const int before = f->sgNK->RowCount();
            if (c.typed)
                TypeOver(GtinBox(f), U(c.gtin));
            else
                SetControl(f, "acGtinBox", U(c.gtin));
            dialogs->Clear();
            dialogs->QueueAnswer(mrCancel);
            QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
            EXPECT_EQ(f->sgNK->RowCount() - before, c.added) << c.name;
            if (!*c.kind) {
                EXPECT_TRUE(dialogs->Log().isEmpty()) << c.name;
                continue;
            }
            ASSERT_EQ(dialogs->Log().size(), 1) << c.name;
            EXPECT_EQ(dialogs->Log()[0].kind, c.kind) << c.name;
            EXPECT_EQ(dialogs->Log()[0].text, c.text) << c.name;
        }
        EXPECT_EQ(f->sgNK->Cells(14, 2), "4600000700014");
    });
    EXPECT_TRUE(fake.Received().isEmpty());
}

// OK on the question takes one new GTIN from the catalogue, and the card goes into the table
// with it at once: the GTIN handed out is one the check takes, so nothing is asked again.
TEST_F(CardGtinCheck, GeneratedGtinAddsTheCardAfterOneQuestion)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        ASSERT_TRUE(TypeCardRow(f, Clothing("4600000000107")));
        TypeOver(GtinBox(f), QString());
        dialogs->Clear();
        dialogs->QueueAnswer(mrOk);
        dialogs->QueueAnswer(mrCancel);
        QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
        ASSERT_EQ(catalogue.Drafts().size(), 1);
        const QString generated = catalogue.Drafts().value(0);
        EXPECT_EQ(generated.size(), 13) << generated.toStdString();
        ASSERT_EQ(f->sgNK->RowCount(), 3);
        EXPECT_EQ(f->sgNK->Cells(14, 2), generated);
        EXPECT_EQ(GtinBox(f)->currentText(), generated);
    });
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Для создания (редактирования) товара необходимо указать ГТИН.\r\n")
                                            + QString(29, QLatin1Char(' ')) + U("Сгенерировать новый ГТИН?")});
    ASSERT_EQ(catalogue.Requests(Call::NewGtins).size(), 1);
    EXPECT_TRUE(catalogue.Requests(Call::NewGtins)[0].query.startsWith("quantity=1"));
}

// The table's wrong GTINs stop the send before any request, each named by its row; a 0 in
// front of a GTIN (as the cards' load writes them) is fine.
TEST_F(CardGtinCheck, TableWithWrongGtinsIsNotSent)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        LoadPreparedCards(f,
                          {Good(f, "4600000700014"), Good(f, "4600000700015"), Good(f, "ABCDEFGHIJKLM"),
                           Good(f, "04600000000107"), Good(f, "460000070001"), Good(f, "14600000000104"), Good(f, "")});
        for (QPushButton *b : {f->sbDraft, f->sbModerat}) {
            dialogs->Clear();
            QTest::mouseClick(b, Qt::LeftButton);
            ASSERT_EQ(dialogs->Log().size(), 1) << b->objectName().toStdString();
            EXPECT_EQ(dialogs->Log()[0].kind, "ask");
            EXPECT_EQ(dialogs->Log()[0].text,
                      U("В таблице указаны неверные ГТИН. ГТИН должен состоять из 13 цифр (или из 14, первая из "
                        "которых 0), последняя - контрольная цифра GS1\r\n"
                        "строка 2: \"4600000700015\"\r\n"
                        "строка 3: \"ABCDEFGHIJKLM\"\r\n"
                        "строка 5: \"460000070001\"\r\n"
                        "строка 6: \"14600000000104\"\r\n"
                        "Исправьте таблицу и загрузите заново"));
        }
    });
    EXPECT_TRUE(fake.Received().isEmpty()) << "neither a feed nor GTINs for the empty row";
}

// "Сгенерировать" takes the GTINs of the catalogue's reply only: the others are named by
// their place in the reply. A reply of wrong ones only is no refusal: the card kind stays.
TEST_F(CardGtinCheck, GeneratedGtinsAreCheckedToo)
{
    StartOnFake();
    WithForm([&](CardForm *f) {
        auto *kind = qobject_cast<QComboBox *>(f->FieldByName("cbTovarGtin"));
        catalogue.ScriptOnce(Call::NewGtins, DraftsReply({"123", "4600000700014", "<b>", "4600000700015",
                                                          "ABCDEFGHIJKLM", "460000070001", "04600000000107"}));
        QTest::mouseClick(f->FieldByName("sbGenerateGTIN"), Qt::LeftButton);
        EXPECT_EQ(Entries(GtinBox(f)), (QStringList{"4600000700014", "04600000000107"}));
        EXPECT_EQ(GtinBox(f)->currentText(), "4600000700014");

        catalogue.ScriptOnce(Call::NewGtins, DraftsReply({"<b>"}));
        QTest::mouseClick(f->FieldByName("sbGenerateGTIN"), Qt::LeftButton);
        EXPECT_EQ(kind->currentText(), U("Единица товара"));
    });
    const QString rule = U("Национальный каталог прислал неверные ГТИН, они не взяты. ГТИН должен состоять из 13 цифр "
                           "(или из 14, первая из которых 0), последняя - контрольная цифра GS1\r\n");
    EXPECT_EQ(dialogs->Texts(), (QStringList{rule
                                                 + U("элемент 1: \"123\"\r\nэлемент 3: \"<b>\"\r\n"
                                                     "элемент 4: \"4600000700015\"\r\nэлемент 5: \"ABCDEFGHIJKLM\"\r\n"
                                                     "элемент 6: \"460000070001\"\r\n"),
                                             rule + U("элемент 1: \"<b>\"\r\n")}));
}

} // namespace
