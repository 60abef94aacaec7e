/*
 * Reads the system locale's text direction once and gives it to application and window alike.
 */
#include "readingdirection.h"

#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

void followSystemReadingDirection(QWidget *window)
{
    const Qt::LayoutDirection direction = QLocale::system().textDirection();
    QGuiApplication::setLayoutDirection(direction);
    window->setLayoutDirection(direction);
}
