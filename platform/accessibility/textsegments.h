#pragma once

#include <QAccessibleTextInterface>
#include <QString>

// Where a screen reader's character, word, sentence, line or paragraph begins
// and ends in the short one-line texts of our fields and labels. Qt 6.4's
// default answer to these queries can loop for ever (at a field's end, for
// instance), so every text control here answers them through this class.
//   character: one user-perceived character;
//   word: a run of non-blank characters with the blanks after it (a field's
//         empty positions are blanks); blanks before the first word are a
//         segment of their own;
//   sentence, line, paragraph: the whole text, which is one line.
// A query with no segment to answer gives an empty text and -1 offsets, as
// Qt's own interface does; an offset of -1 means the end, -2 the caret.
class TextSegments
{
public:
    // Characters are where characterEdges puts them (0, then each
    // character's end) where the text's owner knows; otherwise Unicode's
    // user-perceived characters.
    TextSegments(const QString &text, QAccessible::TextBoundaryType type, const QList<int> &characterEdges = {});

    QString at(int offset, int caret, int *startOffset, int *endOffset) const;
    QString before(int offset, int caret, int *startOffset, int *endOffset) const;
    QString after(int offset, int caret, int *startOffset, int *endOffset) const;

private:
    // Index of the segment holding offset, or -1; offset must be in range.
    qsizetype indexAt(int offset) const;
    QString answer(qsizetype index, int *startOffset, int *endOffset) const;
    int resolved(int offset, int caret) const;

    QString m_text;
    QAccessible::TextBoundaryType m_type;
    // Segment i runs from m_bounds[i] to m_bounds[i + 1].
    QList<int> m_bounds;
};

// A read-only one-line text as a screen reader queries it: the segments
// above, and one attribute run over the whole text, so that a reader that
// reads a text run by run reads all of it.
class OneLineTextInterface : public QAccessibleTextInterface
{
public:
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    // Where each character ends, for a text whose owner holds its characters.
    virtual QList<int> characterEdges() const { return {}; }

private:
    TextSegments segments(QAccessible::TextBoundaryType type) const;
};
