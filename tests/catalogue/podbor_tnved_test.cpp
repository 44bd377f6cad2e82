// The footwear TN VED picker: the questions of heading 6403 answered in the window, the
// code each path leads to, and the answers kept between openings.
#include "catalogue/podbor_tnved.h"
#include "codes/codes_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// One answer: a click on a box, or an entry chosen in a list.
struct PodborStep {
    const char *control;
    int entry = -1;
};

class PodborTnvedTest : public CodesTest
{
protected:
    TPodborTNVED *picker = nullptr;
    QStringList handed;

    void SetUp() override
    {
        CodesTest::SetUp();
        picker = nk::PodborTnvedOf(m);
        picker->handOver = [this](const QString &code) { handed << code; };
    }

    // Gives the answers in order while the picker is shown, each to a question it shows;
    // the code shown afterwards.
    QString Answer(const QList<PodborStep> &steps)
    {
        QString code;
        WithModal([&] { picker->exec(); },
                  [&](QWidget *w) {
                      ASSERT_EQ(w, picker);
                      for (const PodborStep &s : steps) {
                          QWidget *control = picker->findChild<QWidget *>(QString::fromLatin1(s.control));
                          ASSERT_NE(control, nullptr) << s.control;
                          ASSERT_TRUE(control->isVisible()) << s.control << " is not asked";
                          if (s.entry < 0) {
                              qobject_cast<QCheckBox *>(control)->click();
                          } else {
                              auto *list = qobject_cast<QComboBox *>(control);
                              list->setCurrentIndex(s.entry);
                              emit list->activated(s.entry);
                          }
                      }
                      code = picker->pTNVED->text();
                      QTest::mouseClick(picker->sbCancel, Qt::LeftButton);
                  });
        return code;
    }
    static QStringList Entries(const QComboBox *list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }
};

TEST_F(PodborTnvedTest, FinishingAtOnceHandsAnEmptyCode)
{
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Подбор ТН ВЭД по параметрам"));
    WithModal([&] { picker->exec(); }, [&](QWidget *) { QTest::mouseClick(picker->sbFinish, Qt::LeftButton); });
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(handed[0].isEmpty());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->cbVerh->currentText(), QStringLiteral("Натуральная кожа"));
    EXPECT_FALSE(picker->cbVerh->isEnabled());
}

// Each path of answers from a fresh picker and the code it leads to.
TEST_F(PodborTnvedTest, PathsToTheirCodes)
{
    const PodborStep sport{"ckSport"}, snow{"ckSnow"}, toeCap{"ckPodnosok"}, sandals{"ckSandal"}, platform{"ckDerevo"},
        ankle{"ckLodig"}, calf{"ckIkra"}, indoor{"ckTapki"}, vamp{"ckSoyuz"}, heel{"ckKabluk"};
    const auto sole = [](int e) { return PodborStep{"cbPodoshva", e}; };
    const auto calfGender = [](int e) { return PodborStep{"cbPolIkra", e}; };
    const auto gender = [](int e) { return PodborStep{"cbPolOnly", e}; };
    const PodborStep rubber = sole(0);
    struct Case {
        const char *what;
        QList<PodborStep> steps;
        const char *code;
    };
    const Case cases[] = {
        {"snowboard", {snow, snow}, "6403120000"},
        {"other sport", {snow}, "6403190000"},
        {"toe cap", {sport}, "6403400000"},
        {"leather sole, sandals", {sport, toeCap}, "6403200000"},
        {"leather, platform over the ankle", {sport, toeCap, sandals}, "6403510500"},
        {"leather, platform below the ankle", {sport, toeCap, sandals, ankle}, "6403590500"},
        {"rubber, platform below the ankle", {sport, toeCap, rubber, ankle}, "6403990500"},
        {"leather, calf, men's", {sport, toeCap, sandals, platform, calfGender(1)}, "6403519500"},
        {"rubber, calf, men's", {sport, toeCap, rubber, platform, calfGender(1)}, "6403919600"},
        {"leather, ankle only, women's", {sport, toeCap, sandals, platform, calf, calfGender(2)}, "6403511900"},
        {"rubber, ankle only, unisex", {sport, toeCap, rubber, platform, calf, calfGender(3)}, "6403911300"},
        {"leather, indoor", {sport, toeCap, sandals, platform, ankle}, "6403595000"},
        {"rubber, strap vamp, high heel", {sport, toeCap, rubber, platform, ankle, indoor}, "6403991100"},
        {"rubber, strap vamp, low heel, women's",
         {sport, toeCap, rubber, platform, ankle, indoor, heel, gender(2)},
         "6403993800"},
        {"leather, no strap vamp, children's", {sport, toeCap, sandals, platform, ankle, indoor, vamp}, "6403599100"},
        {"rubber, no strap vamp, unisex",
         {sport, toeCap, rubber, platform, ankle, indoor, vamp, gender(3)},
         "6403999300"},
        {"strap vamp again with the heel ticked",
         {sport, toeCap, rubber, platform, ankle, indoor, vamp, vamp},
         "6403991100"},
        {"sport again resets the rest", {sport, toeCap, rubber, platform, sport}, "6403120000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        delete picker;
        picker = nk::PodborTnvedOf(m);
        EXPECT_EQ(Answer(c.steps), QString::fromLatin1(c.code));
    }
}

// The sole decides the unisex entry of both gender lists; the answers, the questions shown
// and the code stay from one opening to the next, and the code is handed on finishing.
TEST_F(PodborTnvedTest, AnswersStayBetweenOpenings)
{
    const QStringList three = {"Детская", "Мужская", "Женская"};
    EXPECT_EQ(Answer({{"ckSport"}, {"ckPodnosok"}, {"cbPodoshva", 0}}), QStringLiteral("6403910500"));
    EXPECT_EQ(Answer({{"cbPodoshva", 1}}), QStringLiteral("6403910500"));
    EXPECT_EQ(Entries(picker->cbPolIkra), three + QStringList{"Унисекс"}) << "one unisex after two other soles";
    EXPECT_EQ(Entries(picker->cbPolOnly), three + QStringList{"Унисекс"});
    picker->cbPolOnly->setCurrentIndex(3);
    EXPECT_EQ(Answer({{"cbPodoshva", 2}}), QStringLiteral("6403200000"));
    EXPECT_EQ(Entries(picker->cbPolIkra), three);
    EXPECT_EQ(Entries(picker->cbPolOnly), three);
    EXPECT_EQ(picker->cbPolOnly->currentText(), QStringLiteral("Детская"));

    // Still at the leather sole: the sandals question is asked without answering again.
    EXPECT_EQ(Answer({{"ckSandal"}}), QStringLiteral("6403510500"));
    EXPECT_FALSE(picker->ckSport->isChecked());
    WithModal([&] { picker->exec(); }, [&](QWidget *) { QTest::mouseClick(picker->sbFinish, Qt::LeftButton); });
    EXPECT_EQ(handed, QStringList({"6403510500"}));
}

} // namespace
