#pragma once

#include <QStringList>
#include <QTextBoundaryFinder>

// The user-perceived characters of a text: what a keyboard sends one key
// for, and what one position of a masked field holds.
inline QStringList graphemes(const QString &text)
{
    QStringList found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary())
        found.append(text.mid(start, end - start));
    return found;
}
