// The editor as the user works the rules that follow the code, over the first-layer clothing
// form given a heading that is a text (the protective-clothing gloves) and code presets (as
// the fur form's garments have them): the heading chosen and found by a row's code, the
// presets written when the user chooses or types a code and never by the form itself.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"

#include <QPlainTextEdit>

#include <memory>
#include <stdexcept>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

const QString kCodedEditorGloves =
    QStringLiteral("Рукавицы, перчатки производственные и профессиональные в том числе огнестойкие");
const QString kCodedEditorGloveCategory = QStringLiteral("Предметы одежды индивидуальной защиты");
const QStringList kCodedEditorGloveCodes{QStringLiteral("3926200000: Перчатки из пластмасс"),
                                         QStringLiteral("4015120001: Перчатки из вулканизованной резины")};

class CardCodedEditor : public CardFeedTest
{
protected:
    CardForm *Make(const CardDescriptor &d)
    {
        m_form.reset();
        m_descriptor = std::make_unique<CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    QWidget *Field(const char *name) const { return m_form->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const
    {
        auto *box = qobject_cast<QComboBox *>(Field(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    int Col(const char *title) const
    {
        const auto &columns = m_descriptor->columns;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].title == QString::fromUtf8(title))
                return c;
        throw std::logic_error(title);
    }
    void ClickRow(int row)
    {
        StringGrid *grid = m_form->sgNK;
        const QModelIndex index = grid->model()->index(row, 1);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        ASSERT_EQ(grid->Row(), row);
    }
    QStringList RowOf(const char *group, const char *code, const char *kind, const char *category) const
    {
        QStringList row(31);
        row[Col("Код ТНВЭД")] = QString::fromUtf8(group);
        row[Col("Наименование товара")] = QStringLiteral("Перчатки");
        row[Col("Вид изделия")] = QString::fromUtf8(kind);
        row[Col("ТН ВЭД 10")] = QString::fromUtf8(code);
        row[Col("Признак")] = QStringLiteral("Единица товара");
        row[Col("Категория")] = QString::fromUtf8(category);
        return row;
    }
    std::unique_ptr<CardDescriptor> m_descriptor; // outlives the form built over it
    std::unique_ptr<CardForm> m_form;
};

QStringList CodedEditorEntries(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// The clothing form with the gloves as a last heading without a number.
CardDescriptor CodedEditorWithGloves()
{
    CardDescriptor d = Lp3vDescriptor();
    for (EditorField &f : d.fields)
        if (f.role == FieldRole::TnvedGroup)
            f.list << kCodedEditorGloves;
    HeadingRules &h = d.headings;
    h.textHeadings = {{.entry = kCodedEditorGloves, .heading = 7, .codes = {"3926200000", "4015"}}};
    h.setups.prepend({.headings = {7}, .categories = {kCodedEditorGloveCategory}, .kindsByCategory = true});
    h.codes << HeadingCodes{.heading = 7, .codes = kCodedEditorGloveCodes};
    h.categoryKinds.prepend(
        {{kCodedEditorGloveCategory},
         {QStringLiteral("ПЕРЧАТКИ"), QStringLiteral("РУКАВИЦЫ"), QStringLiteral("НЕТ В СПРАВОЧНИКЕ")}});
    return d;
}

// Chosen, the text heading offers its codes and category; a row finds its heading by its code
// when its group cell begins no entry, a numbered one by its four digits, and a code of no
// heading leaves the heading chosen so far.
TEST_F(CardCodedEditor, AHeadingWithoutANumberIsChosenAndFoundByTheRowsCode)
{
    StartOnFake();
    CardForm *f = Make(CodedEditorWithGloves());
    QComboBox *groups = Box("cbTnved_G");
    QComboBox *codes = Box("edTNVED");
    ASSERT_TRUE(ChooseEntry(groups, kCodedEditorGloves, Qt::MatchExactly));
    EXPECT_EQ(CodedEditorEntries(codes), kCodedEditorGloveCodes);
    EXPECT_EQ(codes->currentText(), kCodedEditorGloveCodes[0]);
    EXPECT_EQ(CodedEditorEntries(Box("cbKategoriya")), QStringList{kCodedEditorGloveCategory});
    EXPECT_EQ(f->KindList, (QStringList{QStringLiteral("ПЕРЧАТКИ"), QStringLiteral("РУКАВИЦЫ"),
                                        QStringLiteral("НЕТ В СПРАВОЧНИКЕ")}));

    ASSERT_TRUE(ChooseEntry(groups, QStringLiteral("6107")));
    LoadPreparedCards(f, {RowOf("4015", "4015120001", "РУКАВИЦЫ", "Предметы одежды индивидуальной защиты"),
                          RowOf("6216", "6216000000", "ПЕРЧАТКИ", ""), RowOf("9999", "9999999999", "ШАРФ", "")});
    ASSERT_EQ(f->sgNK->RowCount(), 4);

    ClickRow(1);
    EXPECT_EQ(groups->currentText(), kCodedEditorGloves);
    EXPECT_EQ(codes->currentText(), kCodedEditorGloveCodes[1]);
    EXPECT_EQ(Box("cbKategoriya")->currentText(), kCodedEditorGloveCategory);
    EXPECT_EQ(ControlText(Field("ACcbVid")), QStringLiteral("РУКАВИЦЫ"));

    ClickRow(2);
    EXPECT_TRUE(groups->currentText().startsWith(QLatin1String("6216: "))) << groups->currentText().toStdString();
    EXPECT_TRUE(codes->currentText().startsWith(QLatin1String("6216000000"))) << codes->currentText().toStdString();

    ClickRow(3);
    EXPECT_TRUE(groups->currentText().startsWith(QLatin1String("6216: "))) << groups->currentText().toStdString();
    EXPECT_EQ(codes->currentText(), QStringLiteral("9999999999"));
}

// A code the user chooses or types writes its presets and rebuilds the name; the form's own
// choice of the first code (a heading change) and a set's code write none.
TEST_F(CardCodedEditor, ACodeChosenOrTypedPresetsItsFields)
{
    StartOnFake();
    CardDescriptor d = CodedEditorWithGloves();
    d.codePresets = {
        {.codes = {"4015120001"}, .values = {{.control = "ACcbVid", .text = QStringLiteral("РУКАВИЦЫ")}}},
        {.otherCodes = true, .values = {{.control = "ACcbVid", .text = QStringLiteral("ПЕРЧАТКИ")}}},
        {.values = {{.control = "ACcbColor", .text = QStringLiteral("ЧЕРНЫЙ")}}},
    };
    Make(d);
    QComboBox *codes = Box("edTNVED");
    QWidget *kind = Field("ACcbVid");
    QWidget *colour = Field("ACcbColor");
    SetControlText(colour, QStringLiteral("СИНИЙ"));

    // The heading's first code is the form's choice.
    ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), kCodedEditorGloves, Qt::MatchExactly));
    EXPECT_EQ(ControlText(colour), QStringLiteral("СИНИЙ"));

    ASSERT_TRUE(ChooseEntry(codes, QStringLiteral("4015120001")));
    EXPECT_EQ(ControlText(kind), QStringLiteral("РУКАВИЦЫ"));
    EXPECT_EQ(ControlText(colour), QStringLiteral("ЧЕРНЫЙ"));
    EXPECT_TRUE(ControlText(Field("mmNK")).startsWith(QStringLiteral("Рукавицы")))
        << ControlText(Field("mmNK")).toStdString();

    SetControlText(colour, QStringLiteral("СИНИЙ"));
    TypeOver(codes, QStringLiteral("3926"));
    EXPECT_EQ(ControlText(kind), QStringLiteral("ПЕРЧАТКИ"));
    EXPECT_EQ(ControlText(colour), QStringLiteral("ЧЕРНЫЙ"));
    EXPECT_TRUE(ControlText(Field("mmNK")).startsWith(QStringLiteral("Перчатки")))
        << ControlText(Field("mmNK")).toStdString();

    // A set keeps its fields whatever code it gets.
    ASSERT_TRUE(ChooseEntry(Box("cbTovarGtin"), QStringLiteral("Набор")));
    SetControlText(colour, QStringLiteral("СИНИЙ"));
    ASSERT_TRUE(ChooseEntry(codes, QStringLiteral("4015120001")));
    EXPECT_EQ(ControlText(kind), QStringLiteral("ПЕРЧАТКИ"));
    EXPECT_EQ(ControlText(colour), QStringLiteral("СИНИЙ"));
}

// A card read from the catalogue chooses its heading by its code, though the code's four
// digits begin no entry; its code entry presets the fields, and its own attributes follow.
TEST_F(CardCodedEditor, ACardReadFromTheCatalogueFindsItsTextHeading)
{
    StartOnFake();
    CardDescriptor d = CodedEditorWithGloves();
    d.codePresets = {
        {.codes = {"4015120001"},
         .values = {{.control = "ACcbVid", .text = QStringLiteral("РУКАВИЦЫ")},
                    {.control = "ACcbColor", .text = QStringLiteral("ЧЕРНЫЙ")}}},
    };
    CardForm *f = Make(d);
    ASSERT_TRUE(ChooseEntry(Box("cbTnved_G"), QStringLiteral("6107")));
    const QByteArray card = QStringLiteral(R"({"result":[{"good_id":7,"good_name":"Перчатки \"Рабочие\"",)"
                                           R"("identified_by":[{"type":"gtin","value":"4600000000107"}],)"
                                           R"("good_attrs":[{"attr_id":13933,"attr_value":"4015120001"},)"
                                           R"({"attr_id":36,"attr_value":"СИНИЙ"}]}]})")
                                .toUtf8();
    catalogue.ScriptOnce(CatalogueFake::Call::OwnCard, Ok(card));
    ASSERT_TRUE(f->GetOneTovarGS1(QStringLiteral("4600000000107"), 1));
    EXPECT_EQ(Box("cbTnved_G")->currentText(), kCodedEditorGloves);
    EXPECT_EQ(Box("edTNVED")->currentText(), kCodedEditorGloveCodes[1]);
    EXPECT_EQ(ControlText(Field("ACcbVid")), QStringLiteral("РУКАВИЦЫ"));
    // The card's own colour wins over the preset's.
    EXPECT_EQ(ControlText(Field("ACcbColor")), QStringLiteral("СИНИЙ"));
}

} // namespace
