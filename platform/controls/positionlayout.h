#pragma once

#include <QRect>
#include <QStringList>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <memory>

class MaskEngine;
class QLineEdit;
class QPainter;

// Where a masked field draws its positions: a row of cells that always runs
// left to right, the first position leftmost, whatever each character's own
// direction, since a number reads left to right in every script. The row as
// a whole is aligned as the field aligns its text: to the right where the
// field reads right to left.
//
// Qt's line edit lays its text out by the bidirectional algorithm, which
// puts a Hebrew letter among Latin ones out of that order. Here the text is
// held left to right by an override and placed in the field as Qt's line
// edit places its own line, so that where Qt would show the positions in
// order, the field looks as Qt's own line edit does, to the pixel. Painting,
// the mouse, drops and a screen reader's character boxes all ask this one
// layout. A letter written with marks is one position, and one cell, however
// many code units it takes.
class PositionLayout
{
public:
    // The frame is the field's own style option (QLineEdit::initStyleOption);
    // the engine says what each position shows and where its character begins.
    PositionLayout(const QLineEdit *field, const QStyleOptionFrame &frame, const MaskEngine &engine);
    ~PositionLayout();

    int count() const { return int(m_offsets.size()) - 1; }
    // The cell of a position, in the field's coordinates.
    QRect cellRect(int position) const;
    // The position whose cell holds the point, or -1.
    int positionAt(const QPointF &point) const;
    // The caret place (0 to count) whose edge is nearest to the point.
    int caretPlaceAt(const QPointF &point) const;

    // Paints the frame and the positions; [selectionStart, selectionEnd) is
    // highlighted, and a caret is drawn at caretPlace unless it is -1.
    void paint(QPainter *painter, int selectionStart, int selectionEnd, int caretPlace) const;

private:
    qreal edge(int caretPlace) const;
    int textOffset(int caretPlace) const;

    const QLineEdit *m_field;
    QStyleOptionFrame m_frame;
    // Where each position's character begins in the shown text, and where the text ends.
    QList<int> m_offsets;
    // The left-to-right override before the first position, where one is needed.
    int m_overrideLength = 1;
    QRect m_textArea;
    std::unique_ptr<QTextLayout> m_layout;
    QRect m_line;
    QPoint m_topLeft;
};
