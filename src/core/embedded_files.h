#pragma once
#include <QByteArray>
#include <QLatin1StringView>
#include <QStringList>

// Data files compiled into the program (cmake/EmbedFiles.cmake): word lists, code
// tables and the like, kept as text files in the source tree.
struct EmbeddedFile {
    const char *name; // the file's base name
    const unsigned char *bytes;
    int size;
};

struct EmbeddedFileSet {
    const EmbeddedFile *files;
    int count;
};

// The bytes of the file of this base name; empty when the set has none.
QByteArray EmbeddedBytes(const EmbeddedFileSet &set, QLatin1StringView name);
// Its lines (UTF-8, LF or CR LF): empty lines kept, all but a last one after the final
// line break.
QStringList EmbeddedLines(const EmbeddedFileSet &set, QLatin1StringView name);
