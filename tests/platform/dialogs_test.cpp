#include "platform/dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Found by gtest beside the type.
static std::ostream &operator<<(std::ostream &os, const FileDialogFilter &f)
{
    return os << '"' << f.caption.toStdString() << "\" [" << f.patterns.join(QLatin1Char(' ')).toStdString() << ']';
}

namespace {

TEST(FileDialogFilters, CaptionsShowTheirPatternsOnceAndTheDialogListsByTheProgramsPatterns)
{
    const struct {
        QString filter;
        QList<FileDialogFilter> kinds;
    } cases[] = {
        // Patterns in the caption, however separated, stay as the program wrote them.
        {QStringLiteral("Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)|*.csv;*.txt"),
         {{QStringLiteral("Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)"), {"*.csv", "*.txt"}}}},
        {QStringLiteral("Рисунки (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp"),
         {{QStringLiteral("Рисунки (*.png;*.jpg;*.jpeg;*.bmp)"), {"*.png", "*.jpg", "*.jpeg", "*.bmp"}}}},
        {QStringLiteral("Коды, сохраненные из 1С (со скобками)(*.csv, *.txt)|*.csv;*.txt"),
         {{QStringLiteral("Коды, сохраненные из 1С (со скобками)(*.csv, *.txt)"), {"*.csv", "*.txt"}}}},
        // The caption names only one of the patterns: the dialog still lists by both.
        {QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) |*.csv;*.txt"),
         {{QStringLiteral("Файл полученные из кабинета ЧЗ (*.csv), (*.txt) "), {"*.csv", "*.txt"}}}},
        // A caption without them gets them; brackets that hold no pattern are no pattern list.
        {QStringLiteral("Текстовые файлы|*.txt"), {{QStringLiteral("Текстовые файлы (*.txt)"), {"*.txt"}}}},
        {QStringLiteral("Отчет (UTF-8)|*.txt"), {{QStringLiteral("Отчет (UTF-8) (*.txt)"), {"*.txt"}}}},
        {QStringLiteral("CSV ( разделители запятые )|*.csv"),
         {{QStringLiteral("CSV ( разделители запятые ) (*.csv)"), {"*.csv"}}}},
        // "*.*" is every file, also one without an extension.
        {QStringLiteral("All files (*.*)|*.*"), {{QStringLiteral("All files (*.*)"), {"*"}}}},
        {QStringLiteral("Файлы выгрузки из ТСД|*.*"), {{QStringLiteral("Файлы выгрузки из ТСД (*.*)"), {"*"}}}},
        // Several kinds keep their order, so a filter index picks the same kind.
        {QStringLiteral("Файл для заказа кодов маркировки(*.xlsx)|*.xlsx|Текстовые файлы|*.txt|All files (*.*)|*.*"),
         {{QStringLiteral("Файл для заказа кодов маркировки(*.xlsx)"), {"*.xlsx"}},
          {QStringLiteral("Текстовые файлы (*.txt)"), {"*.txt"}},
          {QStringLiteral("All files (*.*)"), {"*"}}}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileDialogFilters(c.filter), c.kinds) << c.filter.toStdString();
}

TEST(FileDialogFolder, TheFolderGivenElseTheLastOneElseTheProgramFolder)
{
    QTemporaryDir root;
    const QString given = root.filePath(QStringLiteral("given"));
    const QString last = root.filePath(QStringLiteral("last"));
    const QString program = root.filePath(QStringLiteral("program/"));
    const QString gone = root.filePath(QStringLiteral("gone"));
    for (const QString &folder : {given, last, program})
        ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString given;
        QString last;
        QString opens;
    } cases[] = {
        {given, last, given},
        {given, QString(), given},
        {QString(), last, last},
        {QString(), QString(), program},
        // A folder removed since is passed over.
        {gone, last, last},
        {QString(), gone, program},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileDialogFolder(c.given, c.last, program), c.opens)
            << c.given.toStdString() << " | " << c.last.toStdString();
}

} // namespace
