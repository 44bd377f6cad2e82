/*
 * Gives the program's shared state its one definition and its starting values.
 */
#include "core/shared_state.h"

QString ProductGroup;
bool GroupChanged = false;
QString TableMode;
bool StopPrinting = false;
bool SingleLabelMode = false;
QString ComScannerPending;
bool ComScannerActive = false;
int ScannerMode = 0;
bool PhoneServerMode = false;
bool PhoneTaskActive = false;
int BarcodeMode = 0;
QString AdminPassword;
QString PrintJournalFile;
QString LabelTemplateFile;
bool FileTemplates = false;
int SearchStartRow = 0;
QString CurrentToken;
QString TokenExpiry;
// Null until some code points it at a list, so test it before use.
QStringList *EdoDocCodes = nullptr;
TFormatSettings DateFormatSettings;
