#pragma once

#include "tapplication.h"

#include <QStringList>

// While it lives, the application reports exceptions to it instead of
// showing the error box: the messages are there as soon as the call that
// raised them returns.
class ExceptionRecorder
{
public:
    ExceptionRecorder()
        : m_previous(TApplication::setExceptionReporter(
              [this](const Exception &exception) { m_messages.append(exception.Message()); }))
    {
    }
    ~ExceptionRecorder() { TApplication::setExceptionReporter(std::move(m_previous)); }
    ExceptionRecorder(const ExceptionRecorder &) = delete;
    ExceptionRecorder &operator=(const ExceptionRecorder &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    TApplication::ExceptionReporter m_previous;
    QStringList m_messages;
};
