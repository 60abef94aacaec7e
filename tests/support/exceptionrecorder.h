#pragma once

#include "dispatch.h"

#include <QStringList>

// While it lives, the application reports exceptions to it instead of
// showing the error box: the messages are there as soon as the call that
// raised them returns.
class ExceptionRecorder
{
public:
    ExceptionRecorder()
        : m_previous(setExceptionReporter(
              [this](const Exception &exception) { m_messages.append(exception.Message()); }))
    {
    }
    ~ExceptionRecorder() { setExceptionReporter(std::move(m_previous)); }
    ExceptionRecorder(const ExceptionRecorder &) = delete;
    ExceptionRecorder &operator=(const ExceptionRecorder &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    ExceptionReporter m_previous;
    QStringList m_messages;
};
