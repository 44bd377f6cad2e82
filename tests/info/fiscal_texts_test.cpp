/*
 * Checks how raw fiscal tags become readable lines. The first test feeds tag numbers with their
 * bytes to FormatFiscalTag and compares whole lines, caption and padding included. The second
 * looks at the caption table behind those lines, where a letter after a backtick gives the kind
 * that decides how the bytes are read. The last covers the names of documents and of product code
 * types, with their answers for unknown numbers.
 */
#include "info/core/fiscal_texts.h"
#include "support/crpt_writer.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using fiscal::FormatFiscalTag;

// Pads the caption to its column, 40 characters unless told otherwise. A longer text is returned
// uncut, as leftJustified does not truncate by default.
QString Pad(const QString &text, int width = 40)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// The length is passed along with the pointer, so zero bytes inside a value count. The comma is
// the decimal separator seen in results such as 100,00.
QString Line(int tag, const QByteArray &value)
{
    return FormatFiscalTag(tag, reinterpret_cast<const uint8_t *>(value.constData()), int(value.size()), ',');
}

// One row of the table below; the first field is printed when the row fails.
struct Case {
    const char *what;
    int tag;
    QByteArray value;
    QString line;
};

// A value whose length does not suit its kind leaves the padded caption alone: an integer of 3
// bytes, money of 6, a quantity of 1, a date of 3. Money of no bytes is the exception and gives
// 0,00. A string ends at a zero byte, and a line feed in it becomes a question mark.
TEST(FiscalTexts, RecordsShowAsTheirKindAndTablesSay)
{
    // Seconds since 1970 in four bytes, lowest first. The expected line repeats the same clock
    // time, so no time zone is applied; the row with three bytes reuses this value cut short.
    const QByteArray cheque = crpt_writer::Le(uint64_t(crpt_writer::Utc(2024, 5, 6, 12, 34, 56).toSecsSinceEpoch()), 4);
    // Integers and money have the lowest byte first: 01 02 is 513, and 10 27 is 10000, shown as
    // 100,00. In a quantity the first byte is the number of decimal places, so 03 E8 03 is 1000
    // with three places, 1,000. Tag 1077 is read the other way round, from its last four bytes,
    // and filled to ten digits. Tax systems and agents are bit sets: 5 sets bits 0 and 2 and gives
    // two names.
    const QList<Case> cases = {
        {"string starting with byte 0", 1030, QByteArray("\0ab", 3), Pad(QStringLiteral("Наименование товара"))},
        {"line feed inside a string", 1021, QByteArray("ab\ncd"), Pad(QStringLiteral("Кассир")) + "ab?cd"},
        {"cp866 string", 1021, crpt_writer::Cp866(QStringLiteral("Иванова Ё.")),
         Pad(QStringLiteral("Кассир")) + QStringLiteral("Иванова Ё.")},
        {"integer of 3 bytes", 1038, QByteArray("\x01\x02\x03"), Pad(QStringLiteral("Номер смены"))},
        {"integer of 2 bytes", 1038, QByteArray("\x01\x02"), Pad(QStringLiteral("Номер смены")) + "513"},
        {"integer of 4 bytes, high bit", 1038, QByteArray("\xFE\xFF\xFF\xFF"),
         Pad(QStringLiteral("Номер смены")) + "-2"},
        {"money 0x10 0x27", 1079, QByteArray("\x10\x27"), Pad(QStringLiteral("Цена за единицу")) + "100,00"},
        {"money of 4 bytes, negative", 1020, crpt_writer::Le(uint32_t(-150), 4), Pad(QStringLiteral("ИТОГ")) + "-1,50"},
        {"money of no bytes", 1020, QByteArray(), Pad(QStringLiteral("ИТОГ")) + "0,00"},
        {"money of 6 bytes", 1079, QByteArray(6, '\x01'), Pad(QStringLiteral("Цена за единицу"))},
        {"quantity 03 E8 03", 1023, QByteArray("\x03\xE8\x03"), Pad(QStringLiteral("Количество")) + "1,000"},
        {"quantity without places", 1023, QByteArray("\x00\x07", 2), Pad(QStringLiteral("Количество")) + "7"},
        {"quantity of one byte", 1023, QByteArray("\x03"), Pad(QStringLiteral("Количество"))},
        {"1077", 1077, QByteArray("\x00\x00\x12\x34\x56\x78", 6),
         Pad(QStringLiteral("Фискальный признак документа")) + "0305419896"},
        {"structure of 3 bytes", 1260, QByteArray("\xAB\x01\xFF"),
         Pad(QStringLiteral("Отраслевой реквизит предмета расчета")) + "AB 01 FF "},
        {"tax systems 5", 1055, QByteArray("\x05"),
         Pad(QStringLiteral("Системы налогообложения:"))
             + QStringLiteral("0x05  Общая (ОСН), Упрощенная доход - расход (15%)")},
        {"tax systems 0x30", 1062, QByteArray("\x30"),
         Pad(QStringLiteral("Системы налогообложения:"))
             + QStringLiteral("0x30  Единый сельскохозяйственный налог (ЕСХН), Патент(ПСН)")},
        {"payment subject 28", 1212, QByteArray("\x1C"),
         Pad(QStringLiteral("Признак предмета расчета")) + QStringLiteral("Неизвестный предмет расчета")},
        {"payment subject 33", 1212, QByteArray("\x21"),
         Pad(QStringLiteral("Признак предмета расчета")) + QStringLiteral("Маркированный товар (ТМ)")},
        {"payment sign outside its table", 1054, QByteArray("\x09"), Pad(QStringLiteral("Признак расчета:"))},
        {"agent bits 0 and 6", 1222, QByteArray("\x41"),
         Pad(QStringLiteral("Признак агента (субагента):")) + QStringLiteral("Банковский агент Другой агент ")},
        {"own text of a yes/no tag", 1001, QByteArray("\x01"),
         Pad(QStringLiteral("Торговый автомат (Тег 1001)")) + QStringLiteral("1-Да")},
        {"yes/no outside 0 and 1", 1108, QByteArray("\x02"), Pad(QStringLiteral("Только Интернет  (Тег 1108)")) + " "},
        {"VAT rate, Latin C", 1199, QByteArray("\x06"), Pad(QStringLiteral("Cтавка НДС")) + QStringLiteral("Без НДС")},
        {"FFD version", 1209, QByteArray("\x04"), Pad(QStringLiteral("Версия ФФД (Тег 1209)")) + "1.2"},
        {"reregistration reason", 1101, QByteArray("\x07"),
         Pad(QStringLiteral("Код причины перерегистрации:")) + QStringLiteral("Неизвестная причина")},
        {"1171 pads to 38", 1171, QByteArray("123"), Pad(QStringLiteral("Телефон поставщика"), 38) + "123"},
        {"date and time", 1012, cheque, Pad(QStringLiteral("Дата, время")) + "06.05.2024  12:34:56"},
        {"date of 3 bytes", 1012, cheque.left(3), Pad(QStringLiteral("Дата, время"))},
        {"unknown tag", 9999, QByteArray("x"), Pad(QStringLiteral("Неизвестный ТЕГ (9999)")) + "x"},
        {"caption longer than its column", 1010, QByteArray("\x05"),
         QStringLiteral("размер вознаграждения банковского агента (субагента) 5")},
    };
    // A failing row is reported by its name and the remaining rows still run.
    for (const Case &c : cases)
        EXPECT_EQ(Line(c.tag, c.value), c.line) << c.what;
}

// Entries are compared exactly, with their blanks and the backtick before the kind letter, since
// the formatter depends on both parts.
TEST(FiscalTexts, CaptionTableEntries)
{
    EXPECT_EQ(fiscal::FiscalTagCaption(1021), QStringLiteral("Кассир `S"));
    EXPECT_EQ(fiscal::FiscalTagCaption(1084), QStringLiteral("Доп. реквизит пользователя`T"));
    EXPECT_EQ(fiscal::FiscalTagCaption(2000), QStringLiteral("Код маркировки  `S"));
    EXPECT_EQ(fiscal::FiscalTagCaption(3), QStringLiteral(" Кассовый чек `T"));
    EXPECT_EQ(fiscal::FiscalTagCaption(131), QStringLiteral(" Кассовый чек коррекции `T"));
    EXPECT_EQ(fiscal::FiscalTagCaption(1129), QStringLiteral("Счетчики операций \"приход\" `T"));
    EXPECT_EQ(fiscal::FiscalTagCaption(1179), fiscal::FiscalTagCaption(1264));
    // An unknown tag gets a made-up caption with its number and the kind S, which is why tag 9999
    // above shows its byte as text.
    EXPECT_EQ(fiscal::FiscalTagCaption(7), QStringLiteral("Неизвестный ТЕГ (7) `S"));

    QMap<char, int> kinds;
    int known = 0;
    // Counts the known tags by kind, so an entry lost, added or given another letter changes a
    // total.
    for (int tag = 0; tag < 5000; ++tag) {
        // Unknown tags also return an entry, so they are told apart by the beginning of their
        // caption.
        if (fiscal::FiscalTag(tag).caption.startsWith(QStringLiteral("Неизвестный ТЕГ")))
            continue;
        ++known;
        ++kinds[fiscal::FiscalTag(tag).kind];
    }
    // The six counts below add up to 294, so no known tag has a kind outside those letters.
    EXPECT_EQ(known, 294);
    EXPECT_EQ(kinds.value('T'), 57);
    EXPECT_EQ(kinds.value('S'), 120);
    EXPECT_EQ(kinds.value('I'), 79);
    EXPECT_EQ(kinds.value('U'), 5);
    EXPECT_EQ(kinds.value('R'), 29);
    EXPECT_EQ(kinds.value('E'), 4);
}

// Document names keep their leading blank, and an unknown document number gives an empty string
// instead of a substitute caption.
TEST(FiscalTexts, DocumentNamesAndProductCodeTypes)
{
    EXPECT_EQ(fiscal::FiscalDocumentName(3), QStringLiteral(" Кассовый чек"));
    EXPECT_EQ(fiscal::FiscalDocumentName(107), QStringLiteral(" Подтверждение оператора"));
    EXPECT_EQ(fiscal::FiscalDocumentName(121), QStringLiteral(" Отчет о текущем состоянии расчетов"));
    EXPECT_EQ(fiscal::FiscalDocumentName(8), QString());
    EXPECT_EQ(fiscal::FiscalDocumentName(200), QString());
    EXPECT_EQ(fiscal::ProductCodeTypeText(0x450D), QStringLiteral("EAN-13 или UPC-A (45 0D"));
    // Zero has a text of its own, while another unlisted number, such as 17, is printed in
    // decimal.
    EXPECT_EQ(fiscal::ProductCodeTypeText(0), QStringLiteral("Не распознан"));
    EXPECT_EQ(fiscal::ProductCodeTypeText(17), QStringLiteral("Неизвестно (17)"));
}

} // namespace
