// libFuzzer target of the cash-register file reader: any bytes give a reading or a
// message, never a read outside the file. With CRPT_FUZZ_SEEDS naming a folder, the
// target first writes a few well-formed files there to start from.
#include "info/core/crpt_reader.h"
#include "support/crpt_writer.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void WriteSeed(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void WriteSeeds(const QString &folder)
{
    using namespace crpt_writer;
    const QDir dir(folder);
    const QByteArray item = Item(QStringLiteral("Хлеб"), 5000,
                                 ProductCode(4601234567893, "ABCDEFGHIJKLM")
                                     + Record(1163, Text(1305, QStringLiteral("0104601234567893215Abc")))
                                     + Record(1023, QByteArray("\x03\xE8\x03", 3)));
    const QByteArray receipt =
        Receipt(Utc(2024, 5, 6), 17,
                item + Record(1084, Text(1085, QStringLiteral("a"))) + Integer(1055, 5, 1) + Integer(1212, 33, 1)
                    + Record(1077, QByteArray("\x00\x00\x12\x34\x56\x78", 6)));
    const QByteArray shift =
        Document(5, Integer(1040, 18) + Record(1194, Integer(1038, 2) + Record(1129, Money(1020, 1))));
    WriteSeed(dir, "receipt", File({receipt}));
    WriteSeed(dir, "two", File({shift, receipt}));
    WriteSeed(dir, "empty", File({}));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *seeds = std::getenv("CRPT_FUZZ_SEEDS"))
        WriteSeeds(QString::fromLocal8Bit(seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CrptReading reading =
        ReadCrpt(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), QLatin1Char(','));
    if (reading.ok == reading.message.isEmpty())
        return 0;
    std::abort(); // a refusal always says why, a reading never does
}
