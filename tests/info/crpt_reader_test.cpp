/*
 * Builds export files byte by byte in memory, runs them through ReadCrpt and checks both results
 * of a reading: the lines of text shown to the user and the items that become table rows. A file
 * is "CRPT", a count of offsets, the offsets and then the documents, each lying between two
 * neighbouring offsets. A file refused as a whole gives ok false, a message, no text and no items.
 * Damage inside a document leaves ok true and is noted in the text. Several expected lines depend
 * on exact column widths, so a change of layout in the reader shows up here.
 */
#include "info/core/crpt_reader.h"
#include "support/crpt_writer.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace crpt_writer;

// The number given to ProductCode; kGtin14 is the same GTIN as text with a leading zero to make 14
// digits, so the two must be changed together.
const uint64_t kGtin = 4601234567893;
const QString kGtin14 = QStringLiteral("04601234567893");

// Fills up with blanks on the right and leaves longer text uncut. PadCell("Документ:", 39) is 9
// characters and 30 blanks.
QString PadCell(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// Fixes the decimal separator, so that the expected prices do not depend on the machine's locale.
// The view only borrows the bytes; they live at least until the call returns, even when the file
// is a temporary.
CrptReading ReadWithComma(const QByteArray &file)
{
    return ReadCrpt(QByteArrayView(file), QLatin1Char(','));
}

// The code the reader should build: 2 + 14 + 2 characters before the serial, so a serial of 13
// gives a code of 31.
QString ReaderCode(const QByteArray &serial)
{
    return QStringLiteral("01") + kGtin14 + QStringLiteral("21") + QString::fromLatin1(serial);
}

// "code|date|number|price|name" of every item.
QStringList ReadingRows(const CrptReading &r)
{
    QStringList rows;
    // An empty field still gets its bars: an item without date and number reads "code|||
    // 100,00|    Хлеб".
    for (const CrptItem &i : r.items)
        rows << QStringList{i.code, i.date, i.number, i.price, i.name}.join(QLatin1Char('|'));
    return rows;
}

// The default serial has 13 characters, the length that gives a row. The price is in hundredths:
// 10000 is shown as 100,00.
QByteArray Bread(const QByteArray &serial = "ABCDEFGHIJKLM")
{
    return Item(QStringLiteral("Хлеб"), 10000, ProductCode(kGtin, serial));
}

TEST(CrptReader, FilesThatAreNoExportOrHoldNoDocuments)
{
    // The signature is compared with its case, and a file cut inside it counts as no export. A
    // right signature with zero offsets gets a message of its own.
    const struct {
        QByteArray file;
        bool ok;
        QString message;
    } cases[] = {
        {QByteArray("CRPX") + Le(1, 4) + Le(0, 4), false, crpt::kNotExportFile},
        {QByteArray("CRP"), false, crpt::kNotExportFile},
        {QByteArray("crpt") + Le(1, 4) + Le(0, 4), false, crpt::kNotExportFile},
        {QByteArray(), false, crpt::kNotExportFile},
        {QByteArray("CRPT") + Le(0, 4), false, crpt::kNoDocuments},
        // One offset: no document, nothing to refuse.
        {QByteArray("CRPT") + Le(1, 4) + Le(0, 4), true, QString()},
    };
    for (const auto &c : cases) {
        const CrptReading r = ReadWithComma(c.file);
        // The files are binary, so a failing case is named by its bytes in hex.
        EXPECT_EQ(r.ok, c.ok) << c.file.toHex().toStdString();
        EXPECT_EQ(r.message, c.message) << c.file.toHex().toStdString();
        EXPECT_TRUE(r.text.isEmpty());
        EXPECT_TRUE(r.items.empty());
    }
}

TEST(CrptReader, ReceiptWithOneItemAsTextAndRow)
{
    // The date and number stand before the item because a row takes what has been read up to that
    // point. The time is built in UTC and shown without a shift.
    const QByteArray records = Time(1012, Utc(2024, 5, 6, 12, 34, 56)) + Integer(1040, 17) + Bread();
    const CrptReading r = ReadWithComma(File({Document(3, records)}));
    ASSERT_TRUE(r.ok) << r.message;
    const QString hyphens = QStringLiteral("   ----------------------");
    // A document opens with an empty line and a rule of 58 signs. The length counts the records
    // without the document's header. Values start at column 40 for the document ("Документ:"
    // padded to 39, then a blank) and at column 44 inside the item, where the "  | " prefix takes
    // 4.
    const QStringList expected = {
        QString(),
        QString(58, QLatin1Char('=')),
        PadCell(QStringLiteral("Документ:"), 39) + QStringLiteral(" Кассовый чек"),
        PadCell(QStringLiteral("Длина документа:"), 40) + QString::number(records.size()),
        PadCell(QStringLiteral("Дата, время"), 40) + QStringLiteral("06.05.2024  12:34:56"),
        PadCell(QStringLiteral("Номер фискального документа"), 40) + QStringLiteral("17"),
        PadCell(QStringLiteral("Предмет расчета (тег 1059)"), 42),
        hyphens,
        QStringLiteral("  | ") + PadCell(QStringLiteral("Наименование товара"), 40) + QStringLiteral("Хлеб"),
        QStringLiteral("  | ") + PadCell(QStringLiteral("Цена за единицу"), 40) + QStringLiteral("100,00"),
        QStringLiteral("  | ") + PadCell(QStringLiteral("| Код товарной номенклатуры  (1162)"), 39),
        PadCell(QStringLiteral("  | | Код типа маркировки"), 44) + QStringLiteral("GS1 Data Matrix (44 4D)"),
        PadCell(QStringLiteral("  | | Идентификатор продукта GTIN"), 44) + kGtin14,
        PadCell(QStringLiteral("  | | Код идентификации экземпляра"), 44) + QStringLiteral("ABCDEFGHIJKLM"),
        hyphens,
    };
    EXPECT_EQ(r.text, expected);
    // In a row the price and the name carry four leading blanks, which the text lines do not have.
    EXPECT_EQ(ReadingRows(r),
              QStringList{ReaderCode("ABCDEFGHIJKLM") + QStringLiteral("|06.05.2024|17|    100,00|    Хлеб")});
}

TEST(CrptReader, TwoItemsOfAReceiptShareItsDateAndNumber)
{
    const QByteArray receipt =
        Receipt(Utc(2024, 5, 6), 41,
                Bread("1111111111111") + Item(QStringLiteral("Молоко"), 8990, ProductCode(kGtin, "2222222222222")));
    const CrptReading r = ReadWithComma(File({receipt}));
    ASSERT_TRUE(r.ok);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the comma between the two strings.
    EXPECT_EQ(ReadingRows(r),
              (QStringList{ReaderCode("1111111111111") + QStringLiteral("|06.05.2024|41|    100,00|    Хлеб"),
                           ReaderCode("2222222222222") + QStringLiteral("|06.05.2024|41|    89,90|    Молоко")}));
}

TEST(CrptReader, AnAdditionalAttributeAfterAnItemMakesNoRowOfItsOwn)
{
    // The block stands beside the item, not inside it, and is shown with the same "  | " prefix,
    // yet must add nothing to the items.
    const QByteArray attribute = Record(1084, Text(1085, QStringLiteral("Скидка")) + Text(1086, QStringLiteral("5%")));
    const CrptReading r = ReadWithComma(File({Receipt(Utc(2024, 5, 6), 3, Bread() + attribute)}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.items.size(), 1u);
    EXPECT_TRUE(r.text.contains(PadCell(QStringLiteral("Доп. реквизит пользователя(тег 1084)"), 42)));
    EXPECT_TRUE(
        r.text.contains(QStringLiteral("  | ") + PadCell(QStringLiteral("Значение доп. реквизита"), 40) + "5%"));
}

TEST(CrptReader, OnlyASerialOfThirteenCharactersMakesACode)
{
    // Lengths 12, 13, 14 and 0: one on each side of the accepted length, and none at all.
    for (const QByteArray &serial :
         {QByteArray("ABCDEFGHIJKL"), QByteArray("ABCDEFGHIJKLM"), QByteArray("ABCDEFGHIJKLMN"), QByteArray()}) {
        const CrptReading r = ReadWithComma(File({Receipt(Utc(2024, 5, 6), 3, Bread(serial))}));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.items.size(), serial.size() == 13 ? 1u : 0u) << serial.toStdString();
        // contains() on a list compares whole lines, so the 14-character serial must be shown
        // uncut although it gives no row.
        EXPECT_TRUE(r.text.contains(PadCell(QStringLiteral("  | | Код идентификации экземпляра"), 44) + serial))
            << serial.toStdString();
    }
}

TEST(CrptReader, TheGs1TextOfAnItemIsItsCode)
{
    // The quote, percent and plus signs must reach the row unchanged, while the three blanks added
    // after the code in the nested record are dropped.
    const QString code = QStringLiteral("0104601234567893215Ab\"c%+efgh");
    // FFD 1.2: the code's texts inside "Код товара" (1163), another record after it.
    const QByteArray nested = Record(1163, Text(1305, code + QStringLiteral("   ")) + Text(1306, QStringLiteral("x")));
    // Directly in the item, after a code of 13 characters: the last one wins.
    const QByteArray direct = ProductCode(kGtin, "ABCDEFGHIJKLM") + Text(1305, code);
    const CrptReading r = ReadWithComma(File({Receipt(
        Utc(2024, 5, 6), 9, Item(QStringLiteral("Сок"), 100, nested) + Item(QStringLiteral("Чай"), 200, direct))}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadingRows(r), (QStringList{code + QStringLiteral("|06.05.2024|9|    1,00|    Сок"),
                                           code + QStringLiteral("|06.05.2024|9|    2,00|    Чай")}));
}

TEST(CrptReader, DateAndNumberComeFromTheirOwnFileOnly)
{
    // Reads another file first, so that a date or number kept between two calls would turn up in
    // the next reading.
    ASSERT_EQ(ReadWithComma(File({Receipt(Utc(2024, 5, 6), 12, Bread())})).items.size(), 1u);
    // An item before the file's first date and number.
    const QByteArray late = Document(3, Bread() + Time(1012, Utc(2024, 6, 7)) + Integer(1040, 13) + Bread());
    const CrptReading r = ReadWithComma(File({late}));
    ASSERT_TRUE(r.ok);
    // The first item keeps its empty date and number: records that come later do not fill in rows
    // already made.
    EXPECT_EQ(ReadingRows(r),
              (QStringList{ReaderCode("ABCDEFGHIJKLM") + QStringLiteral("|||    100,00|    Хлеб"),
                           ReaderCode("ABCDEFGHIJKLM") + QStringLiteral("|07.06.2024|13|    100,00|    Хлеб")}));
}

TEST(CrptReader, AnUnknownDocumentTypeHasAnEmptyName)
{
    const CrptReading r = ReadWithComma(File({Document(77, Integer(1040, 1)), Document(105, QByteArray())}));
    ASSERT_TRUE(r.ok);
    // Five lines for the first document (empty, rule, type, length, number) and four for the
    // second, which has no records. Its type is therefore at 5 + 2 = 7.
    ASSERT_EQ(r.text.size(), 9);
    EXPECT_EQ(r.text[2], PadCell(QStringLiteral("Документ:"), 39));
    EXPECT_EQ(r.text[7], PadCell(QStringLiteral("Документ:"), 39) + QStringLiteral(" Отчёт о закрытии смены"));
    EXPECT_EQ(r.text[8], PadCell(QStringLiteral("Длина документа:"), 40) + QStringLiteral("0"));
}

TEST(CrptReader, EveryTruncationOfAFileIsRefusedWithAMessage)
{
    // The last offset marks the end of the last document, so even one missing byte puts that end
    // outside the file. The whole file is read first to show that the cut alone causes the
    // refusal.
    const QByteArray file = File({Receipt(Utc(2024, 5, 6), 1, Bread()), Document(5, Integer(1038, 4))});
    ASSERT_TRUE(ReadWithComma(file).ok);
    for (qsizetype size = 0; size < file.size(); ++size) {
        const CrptReading r = ReadWithComma(file.left(size));
        EXPECT_FALSE(r.ok) << size;
        EXPECT_FALSE(r.message.isEmpty()) << size;
        // Nothing is kept of the first document either, even when the cut falls in the second.
        EXPECT_TRUE(r.items.empty()) << size;
        EXPECT_TRUE(r.text.isEmpty()) << size;
    }
}

TEST(CrptReader, BrokenOffsetsRefuseTheFile)
{
    // Offsets 10, 0: the document would end before it begins.
    const QByteArray backwards = QByteArray("CRPT") + Le(2, 4) + Le(10, 4) + Le(0, 4) + QByteArray(16, '\0');
    // The 16 bytes of body keep offset 10 inside the file, so the order of the offsets is what
    // gets reported. Documents are counted from 1 in the messages.
    EXPECT_EQ(ReadWithComma(backwards).message,
              crpt::kDamaged.arg(QStringLiteral("документ 1 кончается раньше, чем начинается")));
    // More offsets promised than the file holds (no overflow of 4 × N).
    const QByteArray huge = QByteArray("CRPT") + Le(0xFFFFFFFF, 4) + Le(0, 4);
    // 4 × 4294967295 is 17179869180, which does not fit in 32 bits.
    EXPECT_EQ(ReadWithComma(huge).message,
              crpt::kDamaged.arg(QStringLiteral("таблица смещений документов выходит за конец файла")));
    // Taken as a signed 32-bit number this offset would be -16 and give the "ends before it
    // begins" message instead.
    const QByteArray far = QByteArray("CRPT") + Le(2, 4) + Le(0, 4) + Le(0xFFFFFFF0, 4);
    EXPECT_EQ(ReadWithComma(far).message, crpt::kDamaged.arg(QStringLiteral("документ 1 выходит за конец файла")));
}

TEST(CrptReader, DamagedRecordsAreShownAndPassedBy)
{
    // A record whose length runs past its document: noted, the next document still read.
    const QByteArray overrun = Document(3, Integer(1040, 5) + Le(1030, 2) + Le(50, 2) + "abc");
    // One to three bytes after the last record; an item block with a record running past it.
    const QByteArray leftover = Receipt(Utc(2024, 5, 6), 6, Bread() + QByteArray("\x01\x02\x03"));
    // Record 1079 promises 9 bytes where the item block has 1 left. The item has no code, so it
    // makes no row.
    const QByteArray badItem =
        Document(3, Record(1059, Text(1030, QStringLiteral("Сыр")) + Le(1079, 2) + Le(9, 2) + "\x01"));
    // A product code of 5 bytes: no code.
    const QByteArray shortCode = Document(3, Record(1059, Record(1162, QByteArray("\x44\x4D\x00\x00\x01", 5))));
    const CrptReading r = ReadWithComma(File({overrun, leftover, badItem, shortCode}));
    ASSERT_TRUE(r.ok) << r.message;
    // Only the second document gives a row: its three stray bytes are too few for a record's tag
    // and length, and the item before them stands.
    EXPECT_EQ(ReadingRows(r),
              QStringList{ReaderCode("ABCDEFGHIJKLM") + QStringLiteral("|06.05.2024|6|    100,00|    Хлеб")});
    EXPECT_TRUE(r.text.contains(
        QStringLiteral("Запись (тег 1030) длиной 50 байт выходит за конец документа; остаток документа пропущен")));
    EXPECT_TRUE(r.text.contains(
        QStringLiteral("  | Запись (тег 1079) длиной 9 байт выходит за конец блока; остаток блока пропущен")));
    EXPECT_TRUE(r.text.contains(QStringLiteral("  | | Код товара короче 8 байт: 44 4D 00 00 01")));
    // A document shorter than its own header.
    const CrptReading tiny = ReadWithComma(File({QByteArray("\x03\x00", 2)}));
    // Too short a document is noted in the text and does not refuse the file.
    ASSERT_TRUE(tiny.ok);
    EXPECT_EQ(tiny.text.last(), QStringLiteral("Документ короче своего заголовка (2 байт)"));
}

} // namespace
