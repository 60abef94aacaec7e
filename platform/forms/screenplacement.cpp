#include "screenplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

int placedStart(int start, int length, int availableStart, int availableLength)
{
    if (length > availableLength)
        return availableStart;
    return std::clamp(start, availableStart, availableStart + availableLength - length);
}

} // namespace

QRect placedWithin(const QRect &described, const QRect &available)
{
    if (described.isEmpty() || available.isEmpty())
        return described;
    const int left = placedStart(described.left(), described.width(), available.left(), available.width());
    const int top = placedStart(described.top(), described.height(), available.top(), available.height());
    return {QPoint(left, top), described.size()};
}

QRect availableAreaFor(const QRect &described)
{
    const QScreen *screen = QGuiApplication::screenAt(described.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeOnScreen(QRect &outer, QWidget *window)
{
    const QRect placed = placedWithin(outer, availableAreaFor(outer));
    if (placed == outer)
        return;
    outer = placed;
    window->move(placed.topLeft());
}
