// The EDO code tables, the time stamps and the escaping of УПД texts, as one table of the
// edge cases.
#include "edo/core/edo_texts.h"

#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace edo;

namespace {

// The call is stored rather than run, so the function under test is evaluated in the loop beside
// its own check, and a failure can be printed under the row's name.
struct TextCase {
    const char *name;
    std::function<QString()> call;
    QString expected;
};

TEST(EdoTextsTest, EdgeCases)
{
    // The document type, the status and the viewer's region functions answer an unknown code with
    // a fixed phrase. NaimRegion differs: codes 0, 80 and 91 give it an empty string, so its rows
    // expect QString().
    const QString unknownDoc = U("Неизвестный документ");
    const QString unknownStatus = U("Неизвестный статус");
    const QString unknownRegion = U("Не известный регион");
    // Incoming and outgoing statuses are separate tables: code 5 is "Отклонен" in one and
    // "Подписан с расхождениями" in the other, and code 0 is known only to the outgoing one. The
    // time shift is in minutes and is subtracted, so 0 s at -180 reads 03:00:00. 4294967295 is the
    // largest unsigned 32-bit value, which a signed count of seconds could not hold. In XML the
    // euro sign stays because windows-1251 has it, while 汉 (U+6C49) becomes &#27721;. A surrogate
    // pair gives one reference, and half a pair gives the replacement character, 65533.
    const TextCase cases[] = {
        {"type 503", [] { return EDO_TipDok(503); }, unknownDoc},
        {"type 203", [] { return EDO_TipDok(203); }, unknownDoc},
        {"type 0", [] { return EDO_TipDok(0); }, unknownDoc},
        {"type -10000", [] { return EDO_TipDok(-10000); }, U("Акт сверки взаимных расчетов")},
        {"type 825", [] { return EDO_TipDok(825); },
         U("УПДи с функцией СЧФДОП титул покупателя (Счёт-фактура исправленный + Накладная) (ЕД-7-26/970@)")},
        {"in 0", [] { return EDO_StatusDokInput(0); }, unknownStatus},
        {"in 1", [] { return EDO_StatusDokInput(1); }, unknownStatus},
        {"in 9", [] { return EDO_StatusDokInput(9); }, unknownStatus},
        {"in 10", [] { return EDO_StatusDokInput(10); }, unknownStatus},
        {"in 11", [] { return EDO_StatusDokInput(11); }, unknownStatus},
        {"out 0", [] { return EDO_StatusDokOutput(0); }, U("Черновик")},
        {"out 1", [] { return EDO_StatusDokOutput(1); }, U("Отправлен")},
        {"out 9", [] { return EDO_StatusDokOutput(9); }, U("Ошибка в подписи")},
        {"out 10", [] { return EDO_StatusDokOutput(10); }, U("Ошибка доставки")},
        {"out 11", [] { return EDO_StatusDokOutput(11); }, U("Ожидается отправка")},
        {"in 5", [] { return EDO_StatusDokInput(5); }, U("Отклонен")},
        {"out 5", [] { return EDO_StatusDokOutput(5); }, U("Подписан с расхождениями")},
        {"in 42", [] { return EDO_StatusDokInput(42); }, U("Ошибка отправки")},
        {"out 103", [] { return EDO_StatusDokOutput(103); },
         U("Ошибка обработки (Документ не содержит Кодов Маркировки)")},
        {"in 6", [] { return EDO_StatusDokInput(6); }, unknownStatus},
        {"out 6", [] { return EDO_StatusDokOutput(6); }, unknownStatus},
        {"region 80", [] { return NaimRegion(80); }, QString()},
        {"region 0", [] { return NaimRegion(0); }, QString()},
        {"region 1", [] { return NaimRegion(1); }, U("Республика Адыгея (Адыгея)")},
        {"region 99", [] { return NaimRegion(99); }, U("Иные территории, включая город и космодром Байконур")},
        {"region 91", [] { return NaimRegion(91); }, QString()},
        {"viewer 77", [] { return KodRegion(77); }, U("Москва город")},
        {"viewer 92", [] { return KodRegion(92); }, U("Севастополь город ")},
        {"viewer 14", [] { return KodRegion(14); }, U("Саха /Якутия/ республика")},
        {"viewer 22", [] { return KodRegion(22); }, U("Алтайский край")},
        {"viewer 89", [] { return KodRegion(89); }, U("Ямало-Ненецкий автономный округ")},
        {"viewer 99", [] { return KodRegion(99); }, U("Байконур город ")},
        {"viewer 0", [] { return KodRegion(0); }, unknownRegion},
        {"viewer 80", [] { return KodRegion(80); }, unknownRegion},
        {"viewer 100", [] { return KodRegion(100); }, unknownRegion},
        {"viewer -1", [] { return KodRegion(-1); }, unknownRegion},
        {"0 s at -180", [] { return EDO_UnixTimeToStr(0, -180); }, U("01.01.1970  03:00:00")},
        {"a day less 1 s", [] { return EDO_UnixTimeToStr(86399, 0); }, U("01.01.1970  23:59:59")},
        {"beyond 2038", [] { return EDO_UnixTimeToStr(4294967295u, -180); }, U("07.02.2106  09:28:15")},
        {"quotes", [] { return QuotesToEntities(U("ООО \"Рога\" \"")); }, U("ООО &quot;Рога&quot; &quot;")},
        {"xml", [] { return EdoXmlEscape(U("a&\"<>'")); }, U("a&amp;&quot;&lt;&gt;&apos;")},
        {"xml entity again", [] { return EdoXmlEscape(U("&amp;")); }, U("&amp;amp;")},
        {"xml outside cp1251", [] { return EdoXmlEscape(U("A&B \"c\" <d> 'e' 汉 €")); },
         U("A&amp;B &quot;c&quot; &lt;d&gt; &apos;e&apos; &#27721; €")},
        {"xml astral", [] { return EdoXmlEscape(U("😀")); }, U("&#128512;")},
        {"xml half a pair", [] { return EdoXmlEscape(QString(QChar(0xD83D)) + U("x")); }, U("&#65533;x")},
        {"comma", [] { return DecimalToPoint(U("5,75"), QLatin1Char(',')); }, U("5.75")},
        {"point", [] { return DecimalToPoint(U("5.75"), QLatin1Char(',')); }, U("5.75")},
        {"other separator", [] { return DecimalToPoint(U("1,5 и 2·5"), QChar(0x00B7)); }, U("1.5 и 2.5")},
    };
    // EXPECT_EQ lets the loop run on after a mismatch, so one run reports each failing row.
    for (const TextCase &c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.name;
}

// The sweep runs past both ends of the two-digit codes, 111 values in all. It pins the size of
// both tables, so a region lost or added by accident shows even when no row above names it.
TEST(EdoTextsTest, RegionTablesHoldTheirCodes)
{
    int names = 0;
    int viewer = 0;
    for (int code = -5; code <= 105; ++code) {
        names += NaimRegion(code).isEmpty() ? 0 : 1;
        // KodRegion marks an unknown code only by its text. If that phrase changed in the table
        // but not here, all 111 codes would count as known.
        viewer += KodRegion(code) == U("Не известный регион") ? 0 : 1;
    }
    EXPECT_EQ(names, 84);
    EXPECT_EQ(viewer, 86);
}

TEST(EdoTextsTest, UnixTimeKeepsTheWallClock)
{
    // 1700000000 is 22:13:20 UTC on 14 November 2023. Three hours more pass midnight, so the date
    // has to move on with the time.
    const QDateTime moscow = EdoUnixToDateTime(1700000000u, -180);
    EXPECT_EQ(moscow.date(), QDate(2023, 11, 15));
    EXPECT_EQ(moscow.time(), QTime(1, 13, 20));
    // The date follows the program's short date format.
    const QString saved = DateFormatSettings.ShortDateFormat;
    // These settings are shared by the whole program, and the table above expects dates such as
    // 01.01.1970 from the same function, so the change must not outlive this test.
    DateFormatSettings.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(EDO_UnixTimeToStr(1700000000u, -180), QStringLiteral("2023-11-15  01:13:20"));
    // The check above is an EXPECT, which does not leave the function, so this line is reached
    // even when it fails. An ASSERT there would return early and keep the changed format.
    DateFormatSettings.ShortDateFormat = saved;
}

// The quotes of a long text each get one backslash (the program's one EscapeQuotes).
TEST(EdoTextsTest, EscapeQuotesOfALongText)
{
    // The text is 300 characters long with a quote at each end, so two backslashes bring it to
    // 302.
    const QString text = QLatin1Char('"') + QString(298, QLatin1Char('x')) + QLatin1Char('"');
    const QString escaped = EscapeQuotes(text);
    EXPECT_EQ(escaped.size(), 302);
    EXPECT_EQ(escaped, QStringLiteral("\\\"") + QString(298, QLatin1Char('x')) + QStringLiteral("\\\""));
}

} // namespace
