#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// A message Qt gave while the application object was being built, held
// until the object stands or the start fails.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// Whether Qt gave up because the display is missing or does not answer.
// Its own words then speak of plugins and reinstalling, which mislead: the
// learner is told in one line which display could not be opened.
bool blamesTheDisplay(const QList<HeldMessage> &said);

// The one Russian line that names why the start failed, from what Qt said
// before it gave up: the display, a platform plugin that is not there, one
// that is there but does not load (a library it needs is missing, or it is
// broken), or else that Qt could not start at all.
QString startFailure(const QList<HeldMessage> &said);
