/*
 * Finds the screen under the described corner, cuts the size to its available area, then clamps
 * the position; the window is touched only if that changes the rectangle.
 */
#include "screenplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The length is no longer than the available one.
int placedStart(int start, int length, int availableStart, int availableLength)
{
    // Start 1800, length 400, area 0 to 1920: the upper bound is 1520, so 1520 results.
    return std::clamp(start, availableStart, availableStart + availableLength - length);
}

} // namespace

QRect placedWithin(const QRect &described, const QRect &available)
{
    // Without a screen the area is empty, and the described rectangle stands.
    if (described.isEmpty() || available.isEmpty())
        return described;
    const QSize size = described.size().boundedTo(available.size());
    const int left = placedStart(described.left(), size.width(), available.left(), available.width());
    const int top = placedStart(described.top(), size.height(), available.top(), available.height());
    return {QPoint(left, top), size};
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
    // Only ever shrinks: a window already smaller than the placed rectangle keeps its size.
    window->resize(window->size().boundedTo(placed.size()));
}
