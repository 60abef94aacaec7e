#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The exceptions the application object knows how to report: an Exception's
// message is shown in the standard error box, an EAbort is dropped silently.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message)
        : m_message(message), m_utf8(message.toUtf8())
    {
    }

    QString Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) { }
    using Exception::Exception;
};
