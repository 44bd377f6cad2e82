#pragma once
#include <QString>

#include <stdexcept>

// An error whose message is written for the user, in the program's words. A handler's
// error that is not one (a library's or the system's text, often English) is shown as a
// plain "the action failed" and its text goes to the program log only.
class EUserError : public std::runtime_error
{
public:
    // technical: what() for the program log; the message itself when empty.
    explicit EUserError(const QString &message, const QString &technical = QString())
        : std::runtime_error((technical.isEmpty() ? message : technical).toStdString()),
          m_message(message)
    {
    }
    QString UserMessage() const { return m_message; }

private:
    QString m_message;
};
