#include "characters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Stream-safe Unicode text has no more than 30 non-starters in a row, so a
// cluster is looked for in this many code units at most; a longer run of
// marks is then followed by a plain scan, which is cheap however long it is.
constexpr qsizetype maxClusterLength = 64;

// The code point at text[at], and how many code units it takes.
char32_t codePointAt(QStringView text, qsizetype at, qsizetype *length)
{
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(unit, text[at + 1]);
    }
    *length = 1;
    return unit.unicode();
}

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

bool joinsTheCharacterBefore(char32_t codePoint)
{
    return isMark(codePoint) || Characters::drawsNothing(codePoint);
}

bool drawsNothingAtAll(QStringView text)
{
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        if (!Characters::drawsNothing(codePointAt(text, i, &length)))
            return false;
    }
    return true;
}

qsizetype startOfCodePoint(const QString &text, qsizetype at)
{
    return at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate() ? at - 1 : at;
}

// Whether text[at] belongs to the character that starts at text[from] though
// a run of marks and of what draws nothing comes before it (a halfwidth sound
// mark, an emoji after a zero-width joiner). The grapheme rules look only at
// the ends of such a run, so Qt is asked with the run cut to its first and
// last code points: a run of any length, cut by the window or not, is
// judged alike.
bool continuesAfterRun(const QString &text, qsizetype from, qsizetype at)
{
    qsizetype runStart = at;
    for (qsizetype before = startOfCodePoint(text, at - 1), length = 0; before >= from;) {
        if (!joinsTheCharacterBefore(codePointAt(text, before, &length)))
            break;
        runStart = before;
        before = before > from ? startOfCodePoint(text, before - 1) : from - 1;
    }
    if (runStart == at)
        return false;
    qsizetype length = 0;
    QString probe;
    if (runStart > from) {
        const qsizetype base = startOfCodePoint(text, runStart - 1);
        probe += QStringView(text).sliced(base, runStart - base);
    }
    codePointAt(text, runStart, &length);
    probe += QStringView(text).sliced(runStart, length);
    const qsizetype last = startOfCodePoint(text, at - 1);
    if (last > runStart)
        probe += QStringView(text).sliced(last, at - last);
    const qsizetype junction = probe.size();
    codePointAt(text, at, &length);
    probe += QStringView(text).sliced(at, length);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, probe);
    graphemes.setPosition(junction);
    return !graphemes.isAtBoundary();
}

bool isLetterOrDigitWithMarks(QStringView cluster)
{
    const QList<uint> codePoints = cluster.toUcs4();
    const QChar base = cluster.front();
    return (base.isLetter() || base.isDigit()) && codePoints.size() <= 1 + Characters::maxMarks
        && std::all_of(codePoints.cbegin() + 1, codePoints.cend(), [](uint code) { return isMark(code); });
}

} // namespace

namespace Characters {

// Unicode's Default_Ignorable_Code_Point property (DerivedCoreProperties.txt),
// which Qt does not offer.
bool drawsNothing(char32_t codePoint)
{
    struct Range { char32_t first, last; };
    static constexpr Range ignorable[] = {
        {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    if (codePoint < ignorable[0].first)
        return false;
    return std::any_of(std::cbegin(ignorable), std::cend(ignorable),
                       [codePoint](const Range &range) { return codePoint >= range.first && codePoint <= range.last; });
}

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

qsizetype characterEnd(const QString &text, qsizetype from)
{
    // An ASCII character before another, or at the end, is one on its own
    // unless the two are CR LF: digits need no search.
    const QChar first = text[from];
    const QChar next = from + 1 < text.size() ? text[from + 1] : QChar();
    if (first.unicode() < 0x80 && next.unicode() < 0x80 && (first != u'\r' || next != u'\n'))
        return from + 1;
    // A run of marks with no letter before it is one run, wherever Qt's
    // clusters put boundaries in it (a complex script after it moves them).
    qsizetype end = from;
    qsizetype unit = 0;
    if (isMark(codePointAt(text, from, &unit))) {
        while (end < text.size() && joinsTheCharacterBefore(codePointAt(text, end, &unit)))
            end += unit;
    } else {
        const qsizetype clusterSize = clusterLength(text, from);
        end = from + clusterSize;
        // Where Qt ends a cluster before the window's end, only what draws
        // nothing carries the character on; a mark there starts another.
        if (end < text.size() && clusterSize < maxClusterLength && !drawsNothing(codePointAt(text, end, &unit)))
            return end;
    }
    if (end == text.size())
        return end;
    // The character is cut as a cluster is, but its runs of marks do not count.
    qsizetype drawn = 0;
    for (qsizetype i = from, length = 0; i < end; i += length) {
        if (!joinsTheCharacterBefore(codePointAt(text, i, &length)))
            drawn += length;
    }
    for (qsizetype length = 0; end < text.size(); end += length) {
        if (joinsTheCharacterBefore(codePointAt(text, end, &length)))
            continue;
        if (drawn + length > maxClusterLength || !continuesAfterRun(text, from, end))
            break;
        drawn += length;
    }
    return end;
}

qsizetype nextShown(const QString &text, qsizetype from)
{
    qsizetype length = 0;
    while (from < text.size()) {
        // A character that begins with something drawn is drawn.
        if (!drawsNothing(codePointAt(text, from, &length)))
            return from;
        const qsizetype end = characterEnd(text, from);
        if (!drawsNothingAtAll(QStringView(text).sliced(from, end - from)))
            return from;
        from = end;
    }
    return text.size();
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

QString withLongRunsOfMarksCut(const QString &text, qsizetype charactersRead)
{
    // A character holds at most maxClusterLength code points that draw
    // something, each with at most maxMarks + 1 marks once they are cut; Qt
    // looks at no more than one character after it.
    const qsizetype shownPerCharacter = maxClusterLength * (maxMarks + 2);
    const qsizetype shownNeeded = charactersRead < 0 ? -1 : (charactersRead + 2) * shownPerCharacter;
    QString cut;
    bool cutting = false; // once a code point is left out, 'cut' holds what is kept
    qsizetype marks = 0;
    qsizetype shown = 0;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t codePoint = codePointAt(text, i, &length);
        const bool invisible = drawsNothing(codePoint);
        if (!invisible)
            marks = isMark(codePoint) ? marks + 1 : 0;
        const bool kept = invisible ? marks <= maxMarks : marks <= maxMarks + 1;
        if (kept && !invisible && ++shown > shownNeeded && shownNeeded >= 0)
            return cutting ? cut : text.first(i);
        if (!kept && !cutting) {
            cut = text.first(i);
            cutting = true;
        } else if (kept && cutting) {
            cut += QStringView(text).sliced(i, length);
        }
    }
    return cutting ? cut : text;
}

QString composedCharacter(QStringView cluster)
{
    if (cluster.size() == 1)
        return drawsNothing(cluster.front().unicode()) ? QString() : cluster.toString();
    // The marks are counted as written: composing may take some into the letter.
    QString shown;
    qsizetype codePoints = 0;
    for (qsizetype i = 0, length = 0; i < cluster.size(); i += length) {
        if (drawsNothing(codePointAt(cluster, i, &length)))
            continue;
        if (++codePoints > 1 + maxMarks)
            return {};
        shown.append(cluster.sliced(i, length));
    }
    if (shown.size() <= 1)
        return shown;
    const QString composed = shown.normalized(QString::NormalizationForm_C);
    if (composed.size() == 1)
        return composed;
    // Left without what drew nothing between them, a letter and its marks
    // must still be what Qt draws as one character.
    return isDisplayable(composed) && clusterLength(composed, 0) == composed.size() ? composed : QString();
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
