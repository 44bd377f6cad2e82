/*
 * Finds a compiled-in file by name and hands out its bytes as a view onto the static data, or cuts
 * them into lines that own their text.
 */
#include "core/embedded_files.h"

QByteArray EmbeddedBytes(const EmbeddedFileSet &set, QLatin1StringView name)
{
    for (int i = 0; i < set.count; ++i) {
        const EmbeddedFile &f = set.files[i];
        if (name == QLatin1StringView(f.name))
            return QByteArray::fromRawData(reinterpret_cast<const char *>(f.bytes), f.size);
    }
    return {};
}

QStringList EmbeddedLines(const EmbeddedFileSet &set, QLatin1StringView name)
{
    const QByteArray bytes = EmbeddedBytes(set, name);
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // LF and CR LF files give equal lines; `stop > start` keeps an empty line from testing the
        // previous line's byte.
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines << QString::fromUtf8(bytes.constData() + start, stop - start);
        start = end + 1;
    }
    return lines;
}
