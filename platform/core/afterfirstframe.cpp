/*
 * An application-wide event filter waits for the first paint event, queues the work behind it and
 * then deletes itself.
 */
#include "afterfirstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QObject *context, std::function<void()> work)
        : QObject(QCoreApplication::instance()), m_context(context), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so that a second paint arriving before the queued run cannot queue
            // the work again.
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstFrameWatcher::run, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run()
    {
        if (m_context)
            m_work();
        // Reached with the context gone too, so the watcher does not stay until the application
        // ends.
        deleteLater();
    }

    QPointer<QObject> m_context;
    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QObject *context, std::function<void()> work)
{
    new FirstFrameWatcher(context, std::move(work));
}
