/*
 * Sorts each byte in one pass; only `pending` outlives a call, so a code may span chunks.
 */
#include "scanners/core/com_framing.h"

#include "platform/cp1251.h"

FramedChunk ComScannerFraming(QString &pending, const QByteArray &chunk)
{
    FramedChunk result;
    for (const char c : chunk) {
        // Where plain char is signed, 0xE8 would be negative and miss its case without the cast.
        switch (static_cast<unsigned char>(c)) {
        case 0x00:
        case 0x02:
        case 0x03:
        case 0xE8: break;
        case '\n':
        case '\r':
            if (!pending.isEmpty()) {
                result.codes << pending;
                pending.clear();
            }
            break;
        default: pending += FromCp1251(&c, 1); break;
        }
    }
    // Judged on the remainder only: 201 characters and a CR in one chunk give a code, no overflow.
    result.overflow = pending.size() > kMaxPendingScan;
    return result;
}
