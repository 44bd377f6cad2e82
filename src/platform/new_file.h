#pragma once
#include <QByteArray>
#include <QString>

// `target` when no file has that name, else the first free "name(1).ext", "name(2).ext" ...
QString FreeFileName(const QString &target);

// Writes a new file at path with the bytes, through a temporary file beside it that
// takes the name only once it is complete: a write that fails part-way leaves no
// file under path. False (and nothing written) when path exists already.
bool WriteNewFile(const QString &path, const QByteArray &bytes);

// Writes the bytes as a new file at `target` or, when that name is taken, at the first free
// name FreeFileName gives; never over a file. The path written, empty when writing failed.
QString WriteFreeFile(const QString &target, const QByteArray &bytes);
