/*
 * Presents a form to assistive technology through two cooperating objects. AccessibleForm answers
 * queries by rebuilding the list of shown children each time, so nothing cached can go stale.
 * ShownChildrenAnnouncer, an event filter owned by the form, reports when that list changes. Both
 * leave out non-widgets and separate windows, and those conditions must stay in step.
 */
#include "accessibleform.h"

#include "readingorder.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

ReadingItem::Kind readingKind(const QWidget *control)
{
    if (qobject_cast<const QLabel *>(control))
        return ReadingItem::Kind::Label;
    if (qobject_cast<const QLineEdit *>(control))
        return ReadingItem::Kind::Field;
    return ReadingItem::Kind::Control;
}

// Sorts positions rather than widgets: each item keeps the index of its control, and the returned
// indexes map back to the list. The leading :: reaches the global function, which this one's name
// hides.
QList<QWidget *> inReadingOrder(const QList<QWidget *> &controls)
{
    QList<ReadingItem> items;
    items.reserve(controls.size());
    for (const QWidget *control : controls)
        items.append({control->geometry(), readingKind(control)});
    QList<QWidget *> ordered;
    ordered.reserve(controls.size());
    for (const qsizetype index : ::inReadingOrder(items))
        ordered.append(controls.at(index));
    return ordered;
}

// A form lists only the controls that are not hidden, so that a screen
// reader's review of the window never reaches a control the learner cannot
// see. The bridge to the desktop tells a parent's children changed only
// when a child is created or destroyed, so a control shown or hidden is
// announced as one.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(QWidget *form) : QAccessibleWidget(form, QAccessible::Window) { }

    int childCount() const override { return int(listedChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // An index holds only until a control is shown, hidden or moved, since the list is built
        // afresh for each call.
        const QList<QWidget *> children = listedChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    Q_DECL_COLD_FUNCTION int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        // A hidden control or a grandchild isn't in the list, so it also gives -1.
        return int(listedChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    Q_DECL_COLD_FUNCTION QList<QWidget *> listedChildren() const
    {
        QList<QWidget *> listed;
        for (QObject *object : widget()->children()) {
            if (!object->isWidgetType())
                continue;
            auto *control = static_cast<QWidget *>(object);
            // isHidden() rather than !isVisible(): a control that is invisible only because its
            // form is not shown still counts.
            if (!control->isWindow() && !control->isHidden())
                listed.append(control);
        }
        return inReadingOrder(listed);
    }
};

class ShownChildrenAnnouncer : public QObject
{
public:
    explicit ShownChildrenAnnouncer(QWidget *form) : QObject(form)
    {
        setObjectName(name());
        form->installEventFilter(this);
        for (QObject *child : form->children())
            child->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("shownChildrenAnnouncer"); }

    static void watch(QWidget *form)
    {
        // The announcer is looked up by name because it has no meta-object of its own to search
        // by. Asking for the form's interface again therefore adds no second filter, which would
        // announce each change twice.
        if (!form->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly))
            new ShownChildrenAnnouncer(form);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The child may still be under construction when this event arrives, so it is used
            // only as a QObject here; its type is checked later, in announce().
            if (watched == parent())
                static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            break;
        // Sent when the control itself is shown or hidden, not when its form is, so opening the
        // window doesn't announce each control.
        case QEvent::ShowToParent:
            announce(watched, QAccessible::ObjectCreated);
            break;
        case QEvent::HideToParent:
            announce(watched, QAccessible::ObjectDestroyed);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void announce(QObject *watched, QAccessible::Event type)
    {
        if (watched == parent() || !watched->isWidgetType() || static_cast<QWidget *>(watched)->isWindow())
            return;
        QAccessibleEvent event(watched, type);
        QAccessible::updateAccessibility(&event);
    }
};

} // namespace

QAccessibleInterface *newAccessibleForm(QWidget *form)
{
    ShownChildrenAnnouncer::watch(form);
    return new AccessibleForm(form);
}
