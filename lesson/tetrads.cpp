#include "tetrads.h"

#include "characters.h"

namespace {

// A 0 written with marks is another character.
bool isWholeZero(const QString &number, qsizetype at)
{
    return number[at] == QLatin1Char('0') && Characters::isBoundary(number, at + 1);
}

} // namespace

QString tetradOf(const QString &hexDigit)
{
    if (hexDigit.size() != 1)
        return blankTetrad;
    static const QString tetrads[16] = {
        QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0010"), QStringLiteral("0011"),
        QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0110"), QStringLiteral("0111"),
        QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1010"), QStringLiteral("1011"),
        QStringLiteral("1100"), QStringLiteral("1101"), QStringLiteral("1110"), QStringLiteral("1111"),
    };
    const char16_t code = hexDigit[0].unicode();
    if (code >= u'0' && code <= u'9')
        return tetrads[code - u'0'];
    if (code >= u'A' && code <= u'F')
        return tetrads[code - u'A' + 10];
    return blankTetrad;
}

QString blankLeadingZeros(QString binaryNumber)
{
    const qsizetype limit = qMin<qsizetype>(15, binaryNumber.size());
    for (qsizetype i = 0; i < limit && isWholeZero(binaryNumber, i); ++i)
        binaryNumber[i] = QLatin1Char(' ');
    return binaryNumber;
}
