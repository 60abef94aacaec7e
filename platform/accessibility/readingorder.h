#pragma once

#include <QList>
#include <QRect>

// A control as the reading order sees it: where it stands on its form, and
// whether it is a label, which may say what a field under it holds.
struct ReadingItem
{
    enum class Kind { Control, Label, Field };

    QRect rect;
    Kind kind = Kind::Control;
};

// The order the eye meets controls in, as indices into items: the columns
// from the left, each from the top, so that no button of a column beside
// breaks a sentence. The tab order is another matter and stays as described.
QList<qsizetype> inReadingOrder(const QList<ReadingItem> &items);
