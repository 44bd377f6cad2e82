#pragma once
#include "platform/user_error.h"

#include <QString>

// The exchange log GridLog.txt beside the program: every logged request and
// reply of the web services, entry by entry.

// The logging switch for the run: set when the national-system window is
// created, true exactly when GridLog.txt exists then.
extern bool ExchangeLogOn;

// GridLog.txt can't be opened or written.
class EExchangeLogError : public EUserError
{
public:
    using EUserError::EUserError;
};

// "GridLog.txt" beside the program.
QString ExchangeLogFileName();
bool ExchangeLogFileExists();

// One entry: time stamp, " --> " (request) or " <-- " (reply), the text with
// its secrets masked, then a line of 33 "=" or "-" and an empty line; cp1251,
// CR LF. The file is opened, appended and closed per entry. Does not look at
// the switch: the caller decides. Throws EExchangeLogError when the file
// can't be opened or written, so the operation that logs stops.
void printlog(const QString &text, bool isRequest);
