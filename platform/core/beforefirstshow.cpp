/*
 * An application-wide event filter runs the work inside the delivery of the first window's show
 * event, then deletes itself.
 */
#include "beforefirstshow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// A QWindow is told it is shown just before its platform window is mapped.
class FirstShowWatcher : public QObject
{
public:
    FirstShowWatcher(QObject *context, std::function<void()> work)
        : QObject(QCoreApplication::instance()), m_context(context), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            // Removed before the work runs, so that a window shown by the work itself does not
            // start it again.
            QCoreApplication::instance()->removeEventFilter(this);
            if (m_context)
                m_work();
            // Deferred, because the watcher is still inside its own event filter here.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_work;
};

} // namespace

void beforeFirstShow(QObject *context, std::function<void()> work)
{
    new FirstShowWatcher(context, std::move(work));
}
