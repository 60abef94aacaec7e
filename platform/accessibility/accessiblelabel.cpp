/*
 * Gives a label two faces, chosen by isRule() at each query: a separator without text, or static
 * text whose characters can be read and located on screen. Text and geometry are taken from the
 * label every time, so a changed caption needs no update here. The geometry methods build on one
 * another: textLine() places the whole line, characterRect() cuts one character out of it, and
 * offsetAtPoint() searches those rectangles.
 */
#include "accessiblelabel.h"

#include "textsegments.h"

#include "tlabel.h"

#include <QAccessibleWidget>
#include <QStyle>

namespace {

class AccessibleLabel : public QAccessibleWidget, public OneLineTextInterface
{
public:
    explicit AccessibleLabel(TLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) { }

    QAccessible::Role role() const override
    {
        return label()->isRule() ? QAccessible::Separator : QAccessible::StaticText;
    }

    // A heading names the field it is the buddy of.
    Q_DECL_COLD_FUNCTION QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // match is a set of flags, so the buddy is added beside whatever the base class found for
        // the other kinds.
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the label wins over its text; without one, a rule line gets an
        // empty name.
        if (kind == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->isRule() ? QString() : label()->text();
        return QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !label()->isRule())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 1 and 3 on "1010" give "01".
        return label()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->text().size()); }

    // A label is read, never edited or selected: no caret, no selection.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    Q_DECL_COLD_FUNCTION QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(label()->font());
        const QString text = label()->text();
        const QRect line = textLine(metrics);
        // The left edge is the width of the text before the character. With digits 8 pixels wide
        // and a line starting at 4, offset 2 starts at 4 + 16 = 20 and is 8 wide.
        const QRect character(line.left() + metrics.horizontalAdvance(text.left(offset)), line.top(),
                              metrics.horizontalAdvance(text.mid(offset, 1)), line.height());
        return {label()->mapToGlobal(character.topLeft()), character.size()};
    }
    Q_DECL_COLD_FUNCTION int offsetAtPoint(const QPoint &point) const override
    {
        // The point and the rectangles are both in screen coordinates. A point outside the text
        // gives -1, as does an empty label.
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override { }

private:
    TLabel *label() const { return static_cast<TLabel *>(widget()); }

    QRect textLine(const QFontMetrics &metrics) const
    {
        const Qt::LayoutDirection direction = label()->layoutDirection();
        const QSize size(metrics.horizontalAdvance(label()->text()), metrics.height());
        // visualAlignment() swaps left and right for a right-to-left layout unless the alignment
        // is absolute. A 40-pixel text aligned right in contents 100 wide starts 60 pixels in.
        return QStyle::alignedRect(direction, QStyle::visualAlignment(direction, label()->alignment()), size,
                                   label()->contentsRect());
    }
};

} // namespace

QAccessibleInterface *newAccessibleLabel(TLabel *label)
{
    return new AccessibleLabel(label);
}
