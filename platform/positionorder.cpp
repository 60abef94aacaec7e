#include "positionorder.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace {

// Qt's line edit keeps this much room between its contents rectangle and
// its text.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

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

// Qt's line edit takes its paragraph direction from its text, not from the
// field: left to right unless a right-to-left letter comes first. It shows
// the positions in order only in a left-to-right field whose characters
// are all left to right or neutral.
bool qtShowsPositionsInOrder(const QString &text, Qt::LayoutDirection direction)
{
    return direction == Qt::LeftToRight && std::all_of(text.cbegin(), text.cend(), isLeftToRightOrNeutral);
}

QStyleOptionFrame panelOption(const QLineEdit *field)
{
    QStyleOptionFrame panel;
    panel.initFrom(field);
    panel.rect = field->rect();
    panel.lineWidth = field->hasFrame()
        ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, field) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    return panel;
}

// The text as drawn: held in the field's direction by an explicit override,
// which the bidirectional algorithm keeps to whatever the characters are.
// The override takes a place of its own before the first position.
constexpr int overrideLength = 1;

QString heldInDirection(const QString &text, Qt::LayoutDirection direction)
{
    const QChar override(direction == Qt::RightToLeft ? 0x202E : 0x202D);
    const QChar popDirectionalFormatting(0x202C);
    return override + text + popDirectionalFormatting;
}

// Laid out as the line edit lays out its text.
void layOut(QTextLayout &layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

QList<QTextLayout::FormatRange> selectionFormat(const QLineEdit *field, const QPalette &palette)
{
    if (!field->hasSelectedText())
        return {};
    QTextLayout::FormatRange selection;
    selection.start = overrideLength + field->selectionStart();
    selection.length = field->selectionLength();
    selection.format.setBackground(palette.brush(QPalette::Highlight));
    selection.format.setForeground(palette.brush(QPalette::HighlightedText));
    return {selection};
}

} // namespace

bool paintPositionsInOrder(QLineEdit *field)
{
    const QString text = field->text();
    if (qtShowsPositionsInOrder(text, field->layoutDirection()))
        return false;

    QPainter painter(field);
    const QPalette palette = field->palette();
    const QStyleOptionFrame panel = panelOption(field);
    field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, field);
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, field)
                               .marginsRemoved(field->textMargins());
    painter.setClipRect(contents);

    const QString drawn = heldInDirection(text, field->layoutDirection());
    QTextLayout layout(drawn, field->font());
    layOut(layout, field->layoutDirection());
    const QTextLine line = layout.lineAt(0);

    const QFontMetrics metrics = field->fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(drawn).height(), metrics.height());
    const Qt::Alignment alignment = QStyle::visualAlignment(field->layoutDirection(), field->alignment());
    const QRect lineRect(contents.x() + horizontalMargin, contents.y() + (contents.height() - lineHeight + 1) / 2,
                         contents.width() - 2 * horizontalMargin, lineHeight);
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    int scroll = 0;
    if (alignment & Qt::AlignRight)
        scroll = widthUsed - lineRect.width() + 1;
    else if (alignment & Qt::AlignHCenter)
        scroll = (widthUsed - lineRect.width()) / 2;
    const QPoint topLeft = lineRect.topLeft() - QPoint(scroll, qRound(line.ascent()) - metrics.ascent());

    painter.setPen(palette.text().color());
    layout.draw(&painter, topLeft, selectionFormat(field, palette), contents);
    if (field->hasFocus() && !field->hasSelectedText() && !field->isReadOnly()) {
        const int caretWidth = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, field);
        layout.drawCursor(&painter, topLeft, overrideLength + field->cursorPosition(), caretWidth);
    }
    return true;
}
