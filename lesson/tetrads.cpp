/*
 * Turns one hexadecimal digit into its four bits, and joined groups of bits into the number to
 * display. Both functions are free of mutable state, and input they don't recognise becomes spaces
 * rather than an error.
 */
#include "tetrads.h"

#include "characters.h"

namespace {

QChar bitOrBlank(const QString &character)
{
    return character == u"0" || character == u"1" ? character.front() : QLatin1Char(' ');
}

QString blankLeadingZeros(QString number)
{
    // For sixteen characters the limit is 15, so sixteen zeros still end in a 0. The loop stops at
    // the first character that isn't '0', a space included.
    const qsizetype limit = qMin<qsizetype>(15, number.size());
    for (qsizetype i = 0; i < limit && number[i] == QLatin1Char('0'); ++i)
        number[i] = QLatin1Char(' ');
    return number;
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
    // 'C' gives 67 - 65 + 10 = 12, so "1100"; lower-case letters fall through to the blank.
    if (code >= u'A' && code <= u'F')
        return tetrads[code - u'A' + 10];
    return blankTetrad;
}

QString binaryNumber(const QString &tetrads)
{
    QString bits;
    for (qsizetype i = 0; i < tetrads.size();) {
        const qsizetype end = Characters::characterEnd(tetrads, i);
        bits.append(bitOrBlank(Characters::composedCharacter(QStringView(tetrads).sliced(i, end - i))));
        i = end;
    }
    return blankLeadingZeros(bits);
}
