/*
 * Paints each kind of field in turn and checks the colour twice: as PaintedColor reports it and as
 * a pixel grabbed from the drawn widget, so a colour that is stored but not drawn fails.
 */
#include "widgets/required_field.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The maker returns a new widget without a parent; the test that calls it must free it.
struct Field {
    const char *name;
    std::function<QWidget *()> make;
};

const Field kFields[] = {
    {"line edit", [] { return new QLineEdit; }},
    {"combo box",
     [] {
         auto *box = new QComboBox;
         box->addItem(QString());
         return box;
     }},
    {"editable combo box",
     [] {
         auto *box = new QComboBox;
         box->setEditable(true);
         return box;
     }},
    {"date edit", [] { return new QDateEdit(QDate(2024, 1, 31)); }},
    {"spin box", [] { return new QSpinBox; }},
};

// The colour on screen at a spot of the field that holds no text.
QColor Shown(QWidget *w)
{
    const QImage image = w->grab().toImage();
    // In a 320 by 30 image this is the pixel (240, 15).
    return image.pixelColor(image.width() * 3 / 4, image.height() / 2);
}

bool Near(const QColor &a, const QColor &b)
{
    // Up to 8 steps of difference are allowed in each channel: 192 matches 200 but not 201.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
           && std::abs(a.blue() - b.blue()) <= 8;
}

TEST(RequiredField, PaintsEveryKindOfFieldVisibly)
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    // If the two colours were close, the last check of the loop could not tell a cleared field
    // from a required one.
    ASSERT_FALSE(Near(base, kRequiredColor));
    for (const Field &field : kFields) {
        std::unique_ptr<QWidget> w(field.make());
        w->resize(320, 30);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << field.name;

        PaintRequired(w.get(), true);
        EXPECT_EQ(PaintedColor(w.get()), kRequiredColor) << field.name;
        EXPECT_TRUE(Near(Shown(w.get()), kRequiredColor))
            << field.name << " shows " << qPrintable(Shown(w.get()).name());

        // Each colour is painted over the last without clearing, so it must replace the one
        // before.
        for (const QColor &colour : {QColor(192, 220, 192), QColor(204, 255, 204), QColor(255, 0, 0)}) {
            PaintColor(w.get(), colour);
            EXPECT_EQ(PaintedColor(w.get()), colour) << field.name;
            EXPECT_TRUE(Near(Shown(w.get()), colour)) << field.name << " shows " << qPrintable(Shown(w.get()).name());
        }

        // Clearing must bring back the palette's base, not a colour painted earlier.
        PaintRequired(w.get(), false);
        EXPECT_EQ(PaintedColor(w.get()), base) << field.name;
        EXPECT_FALSE(Near(Shown(w.get()), kRequiredColor)) << field.name;
    }
}

TEST(RequiredField, NullWidgetIsIgnored)
{
    PaintRequired(nullptr, true);
    PaintColor(nullptr, Qt::red);
    EXPECT_FALSE(PaintedColor(nullptr).isValid());
}

} // namespace
