/*
 * Holds two replaceable callbacks for raised exceptions and hands a report to the first one that
 * is set, or to Qt's warning output when neither is.
 */
#include "dispatch.h"

#include <QtGlobal>

#include <utility>

namespace {

ExceptionReporter &reporter()
{
    // Built on the first call, so static initialisers elsewhere can already use it.
    static ExceptionReporter reporter;
    return reporter;
}

ExceptionReporter &fallbackReporter()
{
    static ExceptionReporter reporter;
    return reporter;
}

} // namespace

ExceptionReporter setExceptionReporter(ExceptionReporter reporter)
{
    return std::exchange(::reporter(), std::move(reporter));
}

void setFallbackExceptionReporter(ExceptionReporter reporter)
{
    fallbackReporter() = std::move(reporter);
}

Q_DECL_COLD_FUNCTION void reportException(const Exception &exception)
{
    if (reporter())
        reporter()(exception);
    else if (fallbackReporter())
        fallbackReporter()(exception);
    else
        qWarning("%s", exception.what());
}
