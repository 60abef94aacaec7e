#pragma once

#include <QRect>

// The lesson window with its frame, as its description places it.
inline const QRect describedOuterRectangle(192, 107, 544, 375);
