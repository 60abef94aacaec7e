#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Text dragged in from another program and let go over a point of the
// target: true when the target both welcomes the drag and takes the drop.
inline bool dropText(QWidget *target, const QString &text, const QPointF &at)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
}

// Over the target's middle.
inline bool dropText(QWidget *target, const QString &text)
{
    return dropText(target, text, target->rect().center());
}
