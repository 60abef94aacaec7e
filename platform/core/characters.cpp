#include "characters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Stream-safe Unicode text has no more than 30 non-starters in a row, so a
// character is looked for in this many code units at most: a longer run is
// cut, and a paste never scans far past its positions.
constexpr qsizetype maxClusterLength = 64;
// As many marks as stream-safe text puts after one character.
constexpr qsizetype maxMarks = 30;

bool isMark(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// True unless the character fuses with a neighbour into what the user sees
// as one character, as Hangul jamo, the Thai and Lao vowel AM and the
// halfwidth sound marks do. Qt joins some of them only to a letter of their
// own script before them, so the probe also puts each of those near it
// before it, every pair cut off from the next by a Latin letter.
bool probeStandsAlone(QChar character)
{
    QString probe = QStringLiteral("a") + character + character + QLatin1Char('a');
    const int blockStart = character.unicode() & 0xFF00;
    for (int code = blockStart; code < blockStart + 0x100; ++code) {
        if (QChar::isLetter(char32_t(code)) && QChar::script(char32_t(code)) == character.script())
            probe.append(QChar(char16_t(code))).append(character).append(u'a');
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, probe);
    for (qsizetype i = 0; i < probe.size(); ++i) {
        if (probe[i] != character)
            continue;
        for (const qsizetype edge : {i, i + 1}) {
            graphemes.setPosition(edge);
            if (!graphemes.isAtBoundary())
                return false;
        }
    }
    return true;
}

// The probe is costly, and the answer never changes: each character is
// probed once, on first use.
bool standsAlone(QChar character)
{
    enum : quint8 { Unknown, Alone, Joins };
    static quint8 answers[0x10000] = {};
    quint8 &answer = answers[character.unicode()];
    if (answer == Unknown)
        answer = probeStandsAlone(character) ? Alone : Joins;
    return answer == Alone;
}

bool isLetterOrDigitWithMarks(QStringView cluster)
{
    const QList<uint> codePoints = cluster.toUcs4();
    const QChar base = cluster.front();
    return (base.isLetter() || base.isDigit()) && codePoints.size() <= 1 + maxMarks
        && std::all_of(codePoints.cbegin() + 1, codePoints.cend(), [](uint code) { return isMark(code); });
}

} // namespace

namespace Characters {

bool isDisplayable(QChar character)
{
    if (character.isSurrogate() || isMark(character.unicode()) || !standsAlone(character))
        return false;
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
        return false;
    default:
        return true;
    }
}

bool isDisplayable(QStringView character)
{
    if (character.isEmpty() || !isDisplayable(character.front()))
        return false;
    return character.size() == 1 || isLetterOrDigitWithMarks(character);
}

qsizetype clusterLength(const QString &text, qsizetype from)
{
    qsizetype window = qMin(maxClusterLength, text.size() - from);
    // A cut never falls between the halves of a surrogate pair.
    const qsizetype end = from + window;
    if (end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
        ++window;
    unsigned char buffer[4 * (maxClusterLength + 2)];
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + from, window, buffer,
                                  sizeof buffer);
    // Qt 6.4 can put a boundary between the halves of a pair where a
    // complex script precedes it; a character is never cut there.
    const QStringView cluster(text.constData() + from, window);
    qsizetype next = graphemes.toNextBoundary();
    while (next > 0 && next < window && cluster[next - 1].isHighSurrogate() && cluster[next].isLowSurrogate())
        next = graphemes.toNextBoundary();
    return next > 0 ? next : window;
}

bool isBoundary(const QString &text, qsizetype offset)
{
    if (offset <= 0 || offset >= text.size())
        return true;
    // Between two ASCII characters only CR LF is one character: digits need
    // no search.
    const QChar before = text[offset - 1];
    const QChar after = text[offset];
    if (before.unicode() < 0x80 && after.unicode() < 0x80)
        return before != u'\r' || after != u'\n';
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(offset);
    return graphemes.isAtBoundary();
}

QString composedCharacter(QStringView cluster)
{
    if (cluster.size() == 1)
        return cluster.toString();
    // The marks are counted as written: composing may take some into the letter.
    if (cluster.isEmpty() || cluster.toUcs4().size() > 1 + maxMarks)
        return {};
    const QString composed = cluster.toString().normalized(QString::NormalizationForm_C);
    return composed.size() == 1 || isDisplayable(composed) ? composed : QString();
}

QStringList split(const QString &text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        // Only a character with a mark after it can be more than one code
        // unit here; finding clusters is slow in some scripts.
        const bool marked = i + 1 < text.size() && (text[i + 1].isMark() || text[i + 1].isHighSurrogate());
        const qsizetype length = marked ? clusterLength(text, i) : 1;
        const qsizetype taken = length > 1 && isDisplayable(QStringView(text).mid(i, length)) ? length : 1;
        characters.append(text.mid(i, taken));
        i += taken;
    }
    return characters;
}

} // namespace Characters
