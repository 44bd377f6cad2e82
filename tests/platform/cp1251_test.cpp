#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The UTF-8 of cp1251 bytes made in one pass is the UTF-8 of their text, byte for byte:
// every byte alone (the unassigned 0x98 as U+FFFD, the euro sign in three bytes), and a
// mixed run appended after what the buffer held.
TEST(Cp1251AsUtf8, SameBytesAsTheTextMadeOfThem)
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        std::string out;
        AppendCp1251AsUtf8(&byte, 1, out);
        EXPECT_EQ(QByteArray::fromStdString(out), FromCp1251(QByteArray(1, byte)).toUtf8()) << "byte " << b;
    }
    const QByteArray mixed("\xCA\xF3\xF0\xF2\xEA\xE0 \x88 \x98 \xB9\x31\x00\xB8;\r\n\xFF", 19);
    std::string out = "held";
    AppendCp1251AsUtf8(mixed.constData(), mixed.size(), out);
    EXPECT_EQ(QByteArray::fromStdString(out), "held" + FromCp1251(mixed).toUtf8());
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromStdString(out)),
              QStringLiteral("heldКуртка € \uFFFD №1") + QChar(0) + QStringLiteral("ё;\r\nя"));
}

} // namespace
