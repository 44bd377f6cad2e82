#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Process-wide state of the program, shared by its windows and by the plain
// code of every layer.
extern QString ProductGroup; // national-system group code: "lp" first, "bio" after start
extern bool GroupChanged;    // set by every group selection, cleared by the national-system window
extern QString TableMode;    // what the main code table holds ("CZ", "WB", ...)
extern bool StopPrinting;
extern bool SingleLabelMode;
extern QString ComScannerPending;
extern bool ComScannerActive;
extern int ScannerMode;
extern bool PhoneServerMode;
extern bool PhoneTaskActive;
extern int BarcodeMode;
extern QString AdminPassword;
extern QString PrintJournalFile;
extern QString LabelTemplateFile;
extern bool FileTemplates;
extern int SearchStartRow;
extern QString CurrentToken;
extern QString TokenExpiry;
extern QStringList *EdoDocCodes;

// Date and time formats every conversion of the program uses.
struct TFormatSettings {
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString LongTimeFormat = QStringLiteral("hh:mm:ss");
};
extern TFormatSettings DateFormatSettings;
