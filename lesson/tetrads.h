#pragma once

#include <QChar>
#include <QString>

// What a tetrad field holds when its digit has no tetrad.
inline const QString blankTetrad = QStringLiteral("    ");

// The four-bit group of a hexadecimal digit '0'-'9', 'A'-'F', most significant
// bit first; blankTetrad for any other character, a digit with marks too.
QString tetradOf(const QString &hexDigit);

// The number with at most fifteen leading '0's turned into spaces; any other
// character, a 0 with marks too, stops the blanking, and the last character
// always stays.
QString blankLeadingZeros(QString binaryNumber);
