#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The byte stream of a COM-port scanner cut into codes. A code ends at CR or LF (an
// empty line does nothing); NUL, STX, ETX and 0xE8 are dropped wherever they stand;
// every other byte is one cp1251 character of the code, GS included.

// More pending characters than this means the scanner sends no line end.
inline constexpr int kMaxPendingScan = 200;

struct FramedChunk {
    QStringList codes;     // every code the chunk completed, in order
    bool overflow = false; // more than kMaxPendingScan characters wait for a line end
};

// Feeds one chunk as the port delivered it; `pending` carries the characters since the
// last line end from chunk to chunk.
FramedChunk ComScannerFraming(QString &pending, const QByteArray &chunk);
