// A Lamoda discrepancy act converted into a text file beside it.
#include "info/marketplace_run.h"

#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "info/core/lamoda_reader.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

const SettingKey kPathLamoda{"Application", "PathLamoda"};

// Every line, the last included, ends with CR LF. Success needs all three steps: the target is
// replaced only by commit(), so a failed open or short write leaves an existing file as it was.
bool WriteCp1251Lines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToCp1251(line) + kCrLf;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// Asks for an act, reads its lines and writes them out, stopping with a message at the first step
// that fails; cancelling the choice ends it silently.
void MarketplaceRun::Lamoda1Click()
{
    QString folder;
    {
        // The inner block closes the settings before the file dialog opens; they are opened again
        // to store the folder.
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, kPathLamoda);
    }
    const QString fileName = CurrentDialogs().OpenFile(QStringLiteral("Файл акта расхождения Lamoda"), folder,
                                                       QStringLiteral("Файлы полученные по ЭДО (*.xml)|*.xml"));
    if (fileName.isEmpty())
        return;
    {
        TIniFile ini(SettingsFileName());
        // Stored before the file is read, so the folder is remembered even when the act turns out
        // unusable.
        WriteSetting(ini, kPathLamoda, QFileInfo(fileName).absolutePath());
    }

    QString text;
    if (!ReadCp1251File(fileName, text)) {
        ShowMessage(QStringLiteral("Не удалось открыть файл ") + fileName);
        return;
    }
    // Splitting and joining again gives the reader uniform CR LF line ends.
    const lamoda::DiscrepancyLines act = lamoda::ReadDiscrepancyAct(SplitTextLines(text).join(QLatin1String(kCrLf)));
    // Only Done leaves the switch; the other results return before any output file is made.
    switch (act.status) {
    case lamoda::DiscrepancyLines::NotAnAct:
        ShowMessage(QStringLiteral("Открываемый файл не является актом расхождения"));
        return;
    case lamoda::DiscrepancyLines::Unclosed:
        ShowMessage(QStringLiteral("Акт расхождения поврежден: строка результата приемки <РезПрием> не закрыта "
                                   "тегом </РезПрием>.\r\nТекстовый файл не создан"));
        return;
    case lamoda::DiscrepancyLines::NoLines:
        ShowMessage(QStringLiteral("В акте расхождения нет ни одной строки результата приемки (<РезПрием>).\r\n"
                                   "Текстовый файл не создан"));
        return;
    case lamoda::DiscrepancyLines::Done: break;
    }
    // The suffix is added to the full name: "act.xml" gives "act.xml.txt" in the same folder.
    const QString output = fileName + QStringLiteral(".txt");
    if (!WriteCp1251Lines(output, act.lines)) {
        ShowMessage(QStringLiteral("Не удалось сохранить результат в текстовый файл"));
        return;
    }
    ShowMessage(QStringLiteral("Результат успешно сохранен в текстовый файл, рядом с исходным\r\n") + output);
}
