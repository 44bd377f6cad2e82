#pragma once
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// A cash register's export file (*.crpt): its fiscal documents as text, and the marked
// items sold with their document's date and number.

// One marked item: the row the main table gets (its column 0 is the row number).
struct CrptItem {
    QString code;
    QString date;
    QString number;
    QString price; // as the text shows it, with the four blanks before it
    QString name;  // likewise
};

struct CrptReading {
    bool ok = false;
    QString message;  // why the file was refused
    QStringList text; // the lines of every document
    std::vector<CrptItem> items;
};

namespace crpt {
inline const QString kNotExportFile =
    QStringLiteral("Файл, который Вы пытаетесь открыть не является файлом выгрузки из ККТ");
inline const QString kNoDocuments = QStringLiteral("В файле нет документов для просмотра");
// The file ends before what its header or offsets promise, or its offsets go backwards.
inline const QString kDamaged = QStringLiteral("Файл выгрузки из ККТ повреждён: %1");
} // namespace crpt

// Reads the whole file; never reads past a document or the file. Each reading starts with
// an empty date and number. `decimal` separates the kopecks of money values.
CrptReading ReadCrpt(QByteArrayView bytes, QChar decimal);
