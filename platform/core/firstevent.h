#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>

// Waits, as an event filter on the whole program, for its first event that
// 'matches' and then runs 'work' once, unless 'context' is gone by then:
// within that event, or queued behind it. It stops filtering as it fires
// and is deleted after the work. A template, so that a start-up pays for
// neither a call through a pointer on every event nor a std::function.
enum class FirstEventWork { RunsWithin, RunsAfter };

template<bool (*matches)(const QObject *watched, const QEvent *event), FirstEventWork when, typename Work>
class FirstEventWatcher final : public QObject
{
public:
    FirstEventWatcher(QObject *context, Work work)
        : QObject(QCoreApplication::instance()), m_context(context), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (matches(watched, event)) {
            QCoreApplication::instance()->removeEventFilter(this);
            if constexpr (when == FirstEventWork::RunsWithin)
                run();
            else // one posted event, lighter than a queued call
                QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }

    void customEvent(QEvent *) override { run(); }

private:
    void run()
    {
        if (m_context)
            m_work();
        deleteLater();
    }

    QPointer<QObject> m_context;
    Work m_work;
};
