/*
 * Checks how an SSCC is composed, how a stored serial is read and which settings may be saved,
 * without any form. The prefix and serial rules tested here are those the save step combines, and
 * a check that finds nothing wrong converts to false.
 */
#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/sscc.h"
#include "aggregation/core/sscc_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Sscc, ComposesFromExtensionPaddedPrefixAndSerial)
{
    struct Case {
        int extension;
        const char *gcp;
        int serial;
        const char *sscc;
    };
    for (const Case &c : {
             // Eight digits get two trailing "0"; the check digit is 8.
             Case{0, "46098765", 1, "00046098765000000018"},
             Case{0, "4609876500", 1, "00046098765000000018"},
             // Ten digits stand as they are.
             Case{3, "4609876543", 41, "00346098765430000412"},
             Case{3, "4609876543", 42, "00346098765430000429"},
             Case{0, "460987654", 999999, "00046098765409999999"},
         }) {
        const QString sscc = ComposeSscc(c.extension, QString::fromLatin1(c.gcp), c.serial);
        EXPECT_EQ(sscc, QString::fromLatin1(c.sscc)) << c.gcp << " " << c.serial;
        // The check digit is computed from the 18 characters after the first. For 0 0 4609876500
        // 000001 the weights alternate 3 and 1 from the right: 3 × (1 + 5 + 7 + 9 + 6) + 6 + 8 + 4
        // = 102, and 8 more reach the next ten.
        EXPECT_EQ(SsccCheckDigit(sscc.mid(1, 18)), sscc.back());
    }
}

// Reading the stored serial never refuses here: empty, zero, lettered and negative texts all turn
// into 1.
TEST(Sscc, StoredSerialThatIsNoNumberStartsAtOne)
{
    for (const char *namber : {"", "0", "abc", " ", "-3"})
        EXPECT_EQ(aggregation::SsccSerial(QString::fromLatin1(namber)), 1) << namber;
    EXPECT_EQ(aggregation::SsccSerial(QStringLiteral("41")), 41);
    EXPECT_EQ(aggregation::SsccSerial(QStringLiteral("999999")), 999999);
}

// The order is INN, prefix length, prefix digits, then the serial. The first case has all three
// values wrong and still reports the INN alone. "4609 8765" has nine characters, so it passes the
// length test and fails on its blank.
TEST(Sscc, SaveCheckNamesTheFirstProblemAndItsField)
{
    const QString inn = QStringLiteral("7701234567");
    struct Case {
        QString inn, gcp, namber;
        QString message, control;
    };
    const QString gcpLength = QStringLiteral("Номер GCP должен содердать от 8 до 10 цифр");
    const QString gcpDigits = QStringLiteral("Номер GCP должен состоять только из цифр");
    const QString serialDigits = QStringLiteral("Порядковый номер SSCC должен состоять только из цифр");
    for (const Case &c : {
             Case{QString(), QStringLiteral("4609876"), QStringLiteral("x"),
                  QStringLiteral("Для сохранения GCP предприятия необходимо указать ИНН организации"),
                  QStringLiteral("INN_CZ")},
             Case{inn, QStringLiteral("4609876"), QStringLiteral("1"), gcpLength, QStringLiteral("edGCP")},
             Case{inn, QStringLiteral("46098765431"), QStringLiteral("1"), gcpLength, QStringLiteral("edGCP")},
             Case{inn, QStringLiteral("4609876a"), QStringLiteral("1"), gcpDigits, QStringLiteral("edGCP")},
             Case{inn, QStringLiteral("4609 8765"), QStringLiteral("1"), gcpDigits, QStringLiteral("edGCP")},
             Case{inn, QStringLiteral("46098765"), QStringLiteral("1a"), serialDigits, QStringLiteral("edNmSSCC")},
             Case{inn, QStringLiteral("46098765"), QStringLiteral("1000000"), aggregation::kSsccSerialExhausted,
                  QStringLiteral("edNmSSCC")},
             // An empty serial may be saved: the next generation asks for one.
             Case{inn, QStringLiteral("46098765"), QString(), QString(), QString()},
             Case{inn, QStringLiteral("4609876543"), QStringLiteral("999999"), QString(), QString()},
         }) {
        const FormCheck problem = aggregation::CheckSsccSave(c.inn, c.gcp, c.namber);
        // Two empty strings stand for a save that is allowed.
        EXPECT_EQ(problem ? problem->message : QString(), c.message) << c.gcp.toStdString();
        EXPECT_EQ(problem ? problem->control : QString(), c.control) << c.gcp.toStdString();
    }
    // The prefix check used outside saving words its length message differently, so the two texts
    // cannot be exchanged.
    EXPECT_EQ(aggregation::CheckSsccGcp(QStringLiteral("4609876"))->message,
              QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр"));
    EXPECT_FALSE(aggregation::CheckSsccGcp(QStringLiteral("46098765")));
    EXPECT_FALSE(aggregation::CheckSsccSerial(999999));
    EXPECT_TRUE(aggregation::CheckSsccSerial(1000000));
}

} // namespace
