#include "positionorder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Qt's line edit keeps this much room between its contents rectangle and
// its text.
constexpr int horizontalMargin = 2;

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

QRect textArea(const QLineEdit *field, const QStyleOptionFrame &panel)
{
    return field->style()->subElementRect(QStyle::SE_LineEditContents, &panel, field)
        .marginsRemoved(field->textMargins());
}

// A text laid out on one line and placed in a field as Qt's line edit
// places its own: a line edit whose text fits is never scrolled.
struct PlacedLine
{
    std::unique_ptr<QTextLayout> layout;
    QPoint topLeft;

    QTextLine line() const { return layout->lineAt(0); }
};

PlacedLine placeLine(const QLineEdit *field, const QString &text, Qt::LayoutDirection direction)
{
    PlacedLine placed{std::make_unique<QTextLayout>(text, field->font()), {}};
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    placed.layout->setTextOption(option);
    placed.layout->beginLayout();
    const QTextLine line = placed.layout->createLine();
    placed.layout->endLayout();

    const QRect area = textArea(field, panelOption(field));
    const QFontMetrics metrics = field->fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(text).height(), metrics.height());
    const QRect lineRect(area.x() + horizontalMargin, area.y() + (area.height() - lineHeight + 1) / 2,
                         area.width() - 2 * horizontalMargin, lineHeight);
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    const Qt::Alignment visualAlignment = QStyle::visualAlignment(direction, field->alignment());
    int scroll = 0;
    if (visualAlignment & Qt::AlignRight)
        scroll = widthUsed - lineRect.width() + 1;
    else if (visualAlignment & Qt::AlignHCenter)
        scroll = (widthUsed - lineRect.width()) / 2;
    placed.topLeft = lineRect.topLeft() - QPoint(scroll, qRound(line.ascent()) - metrics.ascent());
    return placed;
}

PlacedLine placeInPositionOrder(const QLineEdit *field)
{
    return placeLine(field, heldInDirection(field->text(), field->layoutDirection()), field->layoutDirection());
}

// The position whose edge, as drawn here, is nearest to x: positions follow
// each other in the field's direction from the start of the drawn text.
int positionDrawnAt(const QLineEdit *field, qreal x)
{
    const PlacedLine drawn = placeInPositionOrder(field);
    const QRectF line = drawn.line().naturalTextRect().translated(drawn.topLeft);
    const bool rightToLeft = field->layoutDirection() == Qt::RightToLeft;
    const QString text = field->text();
    const QFontMetricsF metrics(field->font());
    int nearest = 0;
    qreal nearestDistance = std::numeric_limits<qreal>::max();
    for (int position = 0; position <= text.size(); ++position) {
        const qreal advance = metrics.horizontalAdvance(text.left(position));
        const qreal edge = rightToLeft ? line.right() - advance : line.left() + advance;
        if (std::abs(edge - x) < nearestDistance) {
            nearest = position;
            nearestDistance = std::abs(edge - x);
        }
    }
    return nearest;
}

// Where Qt's line edit, which maps a point by its own layout, takes a click
// meant for the position drawn under the given point: of the points it
// maps to that position, the one nearest to the given point.
std::optional<QPointF> pointQtTakesFor(QLineEdit *field, const QPointF &point)
{
    const int position = positionDrawnAt(field, point.x());
    const int y = qRound(point.y());
    std::optional<int> best;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) == position
            && (!best || std::abs(x - point.x()) < std::abs(*best - point.x())))
            best = x;
    }
    if (!best)
        return std::nullopt;
    return QPointF(*best, point.y());
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Hands the field a click where Qt's line edit finds the position drawn
// under it.
class ClickMapper : public QObject
{
public:
    static void attachTo(QLineEdit *field)
    {
        if (!field->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly))
            field->installEventFilter(new ClickMapper(field));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_sending || !isMouseEvent(event->type()))
            return false;
        auto *field = static_cast<QLineEdit *>(watched);
        if (qtShowsPositionsInOrder(field->text(), field->layoutDirection()))
            return false;
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
            return false;
        const std::optional<QPointF> mapped = pointQtTakesFor(field, mouse->position());
        if (!mapped)
            return false;
        const QPointF shift = *mapped - mouse->position();
        QMouseEvent translated(event->type(), *mapped, mouse->scenePosition() + shift,
                               mouse->globalPosition() + shift, mouse->button(), mouse->buttons(),
                               mouse->modifiers(), mouse->pointingDevice());
        translated.setTimestamp(mouse->timestamp());
        m_sending = true;
        QCoreApplication::sendEvent(field, &translated);
        m_sending = false;
        event->setAccepted(translated.isAccepted());
        return true;
    }

private:
    explicit ClickMapper(QLineEdit *field) : QObject(field) { setObjectName(name()); }
    static QString name() { return QStringLiteral("positionOrderClickMapper"); }

    bool m_sending = false;
};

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
    if (qtShowsPositionsInOrder(field->text(), field->layoutDirection()))
        return false;
    ClickMapper::attachTo(field);

    QPainter painter(field);
    const QPalette palette = field->palette();
    const QStyleOptionFrame panel = panelOption(field);
    field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, field);
    const QRect area = textArea(field, panel);
    painter.setClipRect(area);

    const PlacedLine drawn = placeInPositionOrder(field);
    painter.setPen(palette.text().color());
    drawn.layout->draw(&painter, drawn.topLeft, selectionFormat(field, palette), area);
    if (field->hasFocus() && !field->hasSelectedText() && !field->isReadOnly()) {
        const int caretWidth = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, field);
        drawn.layout->drawCursor(&painter, drawn.topLeft, overrideLength + field->cursorPosition(), caretWidth);
    }
    return true;
}
