#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A temporary folder that stands beside the program (KORVANA_HOME) for the
// whole test program.
class TempProgramHome
{
public:
    TempProgramHome();
    ~TempProgramHome();
    static QString Path();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Empties the program folder between tests.
void ClearProgramHome();
// Writes a file beside the program; cp1251 when the text is given.
void WriteProgramFile(const QString &name, const QByteArray &bytes);
QByteArray ReadProgramFile(const QString &name);
