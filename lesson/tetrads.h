#pragma once

#include <QChar>
#include <QString>

// What a tetrad field holds when its digit has no tetrad.
inline const QString blankTetrad = QStringLiteral("    ");

// The four-bit group of a hexadecimal digit '0'-'9', 'A'-'F', most significant
// bit first; blankTetrad for any other character, a digit with marks too.
QString tetradOf(const QString &hexDigit);

// The binary number Step 2 shows for the joined tetrads: one character for
// each character of them, a 0 or a 1 where they hold a bit and a space for
// anything else (a blank, another digit, a 0 with marks), with at most
// fifteen leading '0's turned into spaces, so the last character stays.
QString binaryNumber(const QString &tetrads);
