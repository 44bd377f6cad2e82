// The country list of the card editor and the introduction page: the classifier's
// entries, and the script that makes the table from Debian's iso-codes.
#include "core/oksm_countries.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString ItemOf(const QString &code)
{
    for (const QString &item : OksmCountryItems())
        if (item.startsWith(code + QStringLiteral(": ")))
            return item;
    return {};
}

TEST(OksmCountries, EntriesOfTheClassifier)
{
    ASSERT_EQ(OksmCountryItems().size(), 251);
    const struct {
        const char *code, *item;
    } cases[] = {
        {"643", "643: РОССИЯ (RU|RUS)"},
        {"895", "895: АБХАЗИЯ (AB|ABH)"},
        {"896", "896: ЮЖНАЯ ОСЕТИЯ (OS|OST)"},
        // Names that hold a parenthesised part of their own.
        {"166", "166: КОКОСОВЫЕ (КИЛИНГ) ОСТРОВА (CC|CCK)"},
        {"336", "336: ПАПСКИЙ ПРЕСТОЛ (ГОСУДАРСТВО - ГОРОД ВАТИКАН) (VA|VAT)"},
        {"534", "534: СЕН-МАРТЕН (НИДЕРЛАНДСКАЯ ЧАСТЬ) (SX|SXM)"},
        {"663", "663: СЕН-МАРТЕН (ФРАНЦУЗСКАЯ ЧАСТЬ) (MF|MAF)"},
        {"246", "246: ФИНЛЯНДИЯ (FI|FIN)"},
        // The classifier's short names where ISO's Russian names differ.
        {"410", "410: КОРЕЯ, РЕСПУБЛИКА (KR|KOR)"},
        {"792", "792: ТУРЦИЯ (TR|TUR)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ItemOf(QString::fromLatin1(c.code)), QString::fromUtf8(c.item));
}

// The card's name rule cuts an entry at the blank before its last "(": that must be
// the one that opens the letter codes, in every entry.
TEST(OksmCountries, LetterCodesCloseEveryEntry)
{
    static const QRegularExpression entry(QStringLiteral("^\\d{3}: \\S.* \\(([A-Z]{2})\\|([A-Z]{3})\\)$"));
    for (const QString &item : OksmCountryItems()) {
        const QRegularExpressionMatch m = entry.match(item);
        ASSERT_TRUE(m.hasMatch()) << item.toStdString();
        const QString name = item.mid(5, item.lastIndexOf(QStringLiteral(" (")) - 5);
        EXPECT_FALSE(name.contains(QLatin1Char('|'))) << item.toStdString();
        EXPECT_EQ(name, name.toUpper()) << item.toStdString();
    }
}

// scripts/oksm_countries.py remakes the table from Debian's iso-codes.
TEST(OksmCountries, ScriptRemakesTheTable)
{
    const QString source = qEnvironmentVariable("KORVANA_SOURCE_DIR");
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (source.isEmpty() || python.isEmpty()
        || !QFile::exists(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"))
        || !QFile::exists(QStringLiteral("/usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo")))
        GTEST_SKIP() << "needs python3, iso-codes and KORVANA_SOURCE_DIR";
    QProcess script;
    script.start(python, {source + QStringLiteral("/scripts/oksm_countries.py")});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QStringList rows =
        QString::fromUtf8(script.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList table;
    for (const OksmCountry &c : OksmCountries())
        table << QStringLiteral("        {\"%1\", \"%2\", \"%3\", \"%4\"},")
                     .arg(QLatin1String(c.code), QString::fromUtf8(c.name), QLatin1String(c.alpha2),
                          QLatin1String(c.alpha3));
    EXPECT_EQ(rows, table);
}

} // namespace
