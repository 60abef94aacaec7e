/*
 * Cuts a text into a list of bounds, then answers queries for the segment at, before or after an
 * offset by looking that offset up in the list. Special offsets are resolved and the range checked
 * first; the index found then becomes either a text with its two offsets or the empty answer. The
 * text interface at the end builds the list anew for each segment query, so none outlives a change
 * of the text.
 */
#include "textsegments.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

QList<int> characterBounds(const QString &text)
{
    QList<int> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Each step moves strictly forward and ends at -1, so this stops.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary())
        bounds.append(int(next));
    return bounds;
}

// A word starts where a non-blank follows a blank: "ab  cd" gives 0, 4, 6, and " ab" gives 0, 1,
// 3, its leading blank a segment of its own.
QList<int> wordBounds(const QString &text)
{
    QList<int> bounds{0};
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!text[i].isSpace() && text[i - 1].isSpace())
            bounds.append(int(i));
    }
    bounds.append(int(text.size()));
    return bounds;
}

QList<int> boundsOf(const QString &text, QAccessible::TextBoundaryType type, const QList<int> &characterEdges)
{
    // One bound makes no segment. Without this, the word and line cases would give 0, 0: a segment
    // with nothing in it.
    if (text.isEmpty())
        return {0};
    switch (type) {
    case QAccessible::CharBoundary:
        return characterEdges.isEmpty() ? characterBounds(text) : characterEdges;
    case QAccessible::WordBoundary:
        return wordBounds(text);
    default:
        return {0, int(text.size())};
    }
}

} // namespace

TextSegments::TextSegments(const QString &text, QAccessible::TextBoundaryType type,
                           const QList<int> &characterEdges)
    : m_text(text), m_type(type), m_bounds(boundsOf(text, type, characterEdges))
{
}

// Other negative offsets pass through unchanged; the callers' range checks turn them down.
int TextSegments::resolved(int offset, int caret) const
{
    if (offset == -2)
        return caret;
    return offset == -1 ? int(m_text.size()) : offset;
}

qsizetype TextSegments::indexAt(int offset) const
{
    const qsizetype segmentCount = m_bounds.size() - 1;
    if (segmentCount == 0)
        return -1;
    // The end of the text belongs to no character, but to the last word or line.
    if (offset == m_text.size())
        return m_type == QAccessible::CharBoundary ? -1 : segmentCount - 1;
    // The first bound beyond the offset ends its segment, so an offset on a bound belongs to the
    // segment starting there: in 0, 4, 6, offset 3 gives index 0 and offset 4 gives index 1.
    const auto next = std::upper_bound(m_bounds.cbegin(), m_bounds.cend(), offset);
    return (next - m_bounds.cbegin()) - 1;
}

QString TextSegments::answer(qsizetype index, int *startOffset, int *endOffset) const
{
    // The callers step to a neighbour without checking that there is one: before the first segment
    // the index is -1, after the last it equals the number of segments, and both end here.
    if (index < 0 || index >= m_bounds.size() - 1) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = m_bounds[index];
    *endOffset = m_bounds[index + 1];
    return m_text.mid(*startOffset, *endOffset - *startOffset);
}

QString TextSegments::at(int offset, int caret, int *startOffset, int *endOffset) const
{
    offset = resolved(offset, caret);
    const bool inRange = offset >= 0 && offset <= m_text.size();
    return answer(inRange ? indexAt(offset) : -1, startOffset, endOffset);
}

QString TextSegments::before(int offset, int caret, int *startOffset, int *endOffset) const
{
    offset = resolved(offset, caret);
    if (offset < 0 || offset > m_text.size())
        return answer(-1, startOffset, endOffset);
    // An empty text has no segment either, but its single bound makes the fallback below 1 - 2 =
    // -1, again the empty answer.
    const qsizetype here = indexAt(offset);
    // At the end, where no character stands, the one before is the last.
    return answer(here >= 0 ? here - 1 : m_bounds.size() - 2, startOffset, endOffset);
}

QString TextSegments::after(int offset, int caret, int *startOffset, int *endOffset) const
{
    offset = resolved(offset, caret);
    // No segment must stay -1: adding one to it would answer with the first segment.
    const qsizetype here = offset >= 0 && offset <= m_text.size() ? indexAt(offset) : -1;
    return answer(here >= 0 ? here + 1 : -1, startOffset, endOffset);
}

Q_DECL_COLD_FUNCTION TextSegments OneLineTextInterface::segments(QAccessible::TextBoundaryType type) const
{
    return TextSegments(text(0, characterCount()), type,
                        type == QAccessible::CharBoundary ? characterEdges() : QList<int>());
}

QString OneLineTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                           int *endOffset) const
{
    return segments(type).at(offset, cursorPosition(), startOffset, endOffset);
}

QString OneLineTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                               int *endOffset) const
{
    return segments(type).before(offset, cursorPosition(), startOffset, endOffset);
}

QString OneLineTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                              int *endOffset) const
{
    return segments(type).after(offset, cursorPosition(), startOffset, endOffset);
}

QString OneLineTextInterface::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
