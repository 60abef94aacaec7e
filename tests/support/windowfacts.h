#pragma once

#include <QRect>
#include <QString>

// The lesson window with its frame, as its description places it.
inline const QRect describedOuterRectangle(192, 107, 544, 375);

// The message the field's refusal raises; the box adds the full stop.
inline const QString refusalMessage = QStringLiteral("Invalid input value.  Use escape key to abandon changes");
