#include "positionlayout.h"

#include "maskengine.h"
#include "textfit.h"

#include <QLineEdit>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

bool isLeftToRightOrNeutral(QChar character)
{
    switch (character.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirS:
    case QChar::DirB:
    case QChar::DirBN:
    case QChar::DirNSM:
        return true;
    default:
        return false;
    }
}

// Where the bidirectional algorithm shows the positions in order already:
// a left-to-right field whose characters are all left to right or neutral.
bool readsInOrder(const QString &content, Qt::LayoutDirection direction)
{
    return direction == Qt::LeftToRight && std::all_of(content.cbegin(), content.cend(), isLeftToRightOrNeutral);
}

QString heldLeftToRight(const QString &content)
{
    const QChar leftToRightOverride(0x202D);
    const QChar popDirectionalFormatting(0x202C);
    return leftToRightOverride + content + popDirectionalFormatting;
}

QFont withoutLetterSpacing(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

} // namespace

// The line is placed as QLineEdit::paintEvent places its own: centred
// vertically in the text area, aligned in it, never scrolled (the field's
// text is fitted to its box).
PositionLayout::PositionLayout(const QLineEdit *field, const QStyleOptionFrame &frame, const MaskEngine &engine)
    : m_field(field), m_frame(frame), m_offsets(engine.offsets())
{
    const QString content = engine.displayText();
    const QFont font = field->font();
    // The override costs a typed character a third of its time: it is left
    // out where the positions read in order without it.
    m_overrideLength = readsInOrder(content, field->layoutDirection()) ? 0 : 1;
    if (m_overrideLength == 0) {
        m_layout = std::make_unique<QTextLayout>(content, font);
    } else {
        m_layout = std::make_unique<QTextLayout>(heldLeftToRight(content), withoutLetterSpacing(font));
        // A font set tighter would give the override and its end a width of
        // their own and move every character by it: only the positions take
        // the field's spacing, so that each lands where Qt draws the bare text.
        QTextLayout::FormatRange positions;
        positions.start = m_overrideLength;
        positions.length = int(content.size());
        positions.format.setFont(font);
        m_layout->setFormats({positions});
    }

    // The override makes every position left to right; a left-to-right
    // paragraph gives each edge between them one place.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    const QTextLine line = m_layout->createLine();
    m_layout->endLayout();

    m_textArea = field->style()->subElementRect(QStyle::SE_LineEditContents, &m_frame, field)
                     .marginsRemoved(field->textMargins());
    const QFontMetrics metrics = field->fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(content).height(), metrics.height());
    m_line = QRect(m_textArea.x() + lineEditTextPadding, m_textArea.y() + (m_textArea.height() - lineHeight + 1) / 2,
                   m_textArea.width() - 2 * lineEditTextPadding, lineHeight);
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const Qt::Alignment alignment = QStyle::visualAlignment(field->layoutDirection(), field->alignment());
    int scroll = 0;
    if (alignment & Qt::AlignRight)
        scroll = widthUsed - m_line.width() + 1;
    else if (alignment & Qt::AlignHCenter)
        scroll = (widthUsed - m_line.width()) / 2;
    m_topLeft = m_line.topLeft() - QPoint(scroll, qRound(line.ascent()) - metrics.ascent());
}

PositionLayout::~PositionLayout() = default;

int PositionLayout::textOffset(int caretPlace) const
{
    return m_overrideLength + m_offsets.at(qBound(0, caretPlace, count()));
}

qreal PositionLayout::edge(int caretPlace) const
{
    return m_topLeft.x() + m_layout->lineAt(0).cursorToX(textOffset(caretPlace));
}

QRect PositionLayout::cellRect(int position) const
{
    if (position < 0 || position >= count())
        return {};
    const int left = qRound(edge(position));
    return {left, m_line.top(), qRound(edge(position + 1)) - left, m_line.height()};
}

int PositionLayout::positionAt(const QPointF &point) const
{
    if (!m_field->rect().contains(point.toPoint()))
        return -1;
    for (int position = 0; position < count(); ++position) {
        if (point.x() >= edge(position) && point.x() < edge(position + 1))
            return position;
    }
    return -1;
}

int PositionLayout::caretPlaceAt(const QPointF &point) const
{
    int nearest = 0;
    for (int place = 1; place <= count(); ++place) {
        if (std::abs(edge(place) - point.x()) < std::abs(edge(nearest) - point.x()))
            nearest = place;
    }
    return nearest;
}

void PositionLayout::paint(QPainter *painter, int selectionStart, int selectionEnd, int caretPlace) const
{
    const QPalette palette = m_field->palette();
    m_field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &m_frame, painter, m_field);
    painter->setClipRect(m_textArea);

    // The highlight is drawn as QTextLayout draws a selection, over the line
    // and clipped by a rectangle: its clip paths cost a typed character a
    // tenth of its time.
    painter->setPen(palette.text().color());
    m_layout->draw(painter, m_topLeft);
    if (selectionStart < selectionEnd) {
        const QTextLine line = m_layout->lineAt(0);
        const QRectF highlight(edge(selectionStart), m_topLeft.y() + line.y(),
                               edge(selectionEnd) - edge(selectionStart), line.height());
        painter->setClipRect(highlight.toAlignedRect() & m_textArea);
        painter->fillRect(highlight, palette.brush(QPalette::Highlight));
        painter->setPen(palette.highlightedText().color());
        const int start = textOffset(selectionStart);
        for (const QGlyphRun &run : m_layout->glyphRuns(start, textOffset(selectionEnd) - start))
            painter->drawGlyphRun(m_topLeft, run);
        painter->setClipRect(m_textArea);
    }
    if (caretPlace >= 0) {
        const int caretWidth = m_field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &m_frame, m_field);
        m_layout->drawCursor(painter, m_topLeft, textOffset(caretPlace), caretWidth);
    }
}
