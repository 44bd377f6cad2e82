// The record of sent feeds: one key per feed even within a second, error lines on one line.
#include "catalogue/core/feed_ini.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

#include <QFile>

namespace {

class FeedIniTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PinClock(QDateTime(QDate(2026, 12, 15), QTime(18, 5, 9)));
    }
    void TearDown() override
    {
        UnpinClock();
        ProgramTest::TearDown();
    }
    static QString Value(const QString &section, const QString &key)
    {
        TIniFile ini(nk::FeedIniPath());
        return ini.ReadString(section, key, QStringLiteral("<none>"));
    }
};

TEST_F(FeedIniTest, FeedsOfOneSecondKeepTheirOwnKeys)
{
    nk::RecordFeedId(QStringLiteral("101"));
    nk::RecordFeedId(QStringLiteral("102"));
    nk::RecordFeedId(QStringLiteral("103"));
    EXPECT_EQ(Value(QStringLiteral("active feed"), QStringLiteral("15.12.2026_18:05:09__feed_id")), u"101");
    EXPECT_EQ(Value(QStringLiteral("active feed"), QStringLiteral("15.12.2026_18:05:09 (2)__feed_id")), u"102");
    EXPECT_EQ(Value(QStringLiteral("active feed"), QStringLiteral("15.12.2026_18:05:09 (3)__feed_id")), u"103");
}

TEST_F(FeedIniTest, ErrorLinesStayOnTheirKey)
{
    // A line that would read as a section or a key of its own if written on a line.
    nk::RecordFeedErrors({QStringLiteral("4601234567890: нет атрибута"), QStringLiteral("[errors]\nx=1")});
    EXPECT_EQ(Value(QStringLiteral("errors"), QStringLiteral("15.12.2026_18:05:09__error")),
              u"4601234567890: нет атрибута | [errors] x=1");
    TIniFile ini(nk::FeedIniPath());
    QStringList keys;
    ini.ReadSection(QStringLiteral("errors"), keys);
    EXPECT_EQ(keys.size(), 1);
}

} // namespace
