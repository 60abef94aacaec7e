/*
 * Speaks a text through a plain child object of the window: announce() stores the text there and
 * sends a hide and a show event, and the interface built here gives that text as its name.
 */
#include "announcement.h"

#include <QAccessibleObject>
#include <QWidget>

namespace {

class AccessibleAnnouncement : public QAccessibleObject
{
public:
    explicit AccessibleAnnouncement(Announcement *announcement) : QAccessibleObject(announcement) { }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<Announcement *>(object())->text : QString();
    }
};

} // namespace

QAccessibleInterface *newAccessibleAnnouncement(Announcement *announcement)
{
    return new AccessibleAnnouncement(announcement);
}

void announce(QWidget *window, const QString &text)
{
    // A nested window may hold an announcement of its own, so the search stops at direct children.
    auto *announcement = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new Announcement(window);
    announcement->text = text;
    // The text is in place before either event goes out. Hiding first makes the show a change
    // again when the object was already shown.
    for (const QAccessible::Event type : {QAccessible::ObjectHide, QAccessible::ObjectShow}) {
        QAccessibleEvent event(announcement, type);
        QAccessible::updateAccessibility(&event);
    }
}
