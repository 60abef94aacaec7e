#pragma once

#include <QObject>
#include <QString>

class QAccessibleInterface;
class QWidget;

// What a screen reader is told while the focus stays where it is. Qt 6.4
// has no announcement event, and its bridge tells a changed name or
// description without the new text, which Orca then cannot speak; a
// notification that shows is spoken with its name. One per window, shown
// anew for each announcement.
class Announcement : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString text;
};

QAccessibleInterface *newAccessibleAnnouncement(Announcement *announcement);

void announce(QWidget *window, const QString &text);
