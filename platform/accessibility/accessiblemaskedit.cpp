#include "accessiblemaskedit.h"

#include "announcement.h"
#include "textsegments.h"

#include "tmaskedit.h"

#include <QAccessibleWidget>

namespace {

// What assistive technology sees of a masked field: its text, caret and
// selection, which it may move. It offers no editable-text interface: the
// bridge would answer "done" to an edit the mask refuses, so a screen reader
// or voice control edits the field with keys, as the learner does. Offsets
// count the shown text's UTF-16 code units, as Qt's own text interfaces do:
// a letter written with marks is one position but several offsets.
class AccessibleMaskEdit : public QAccessibleWidget, public OneLineTextInterface
{
public:
    // Escape puts back an earlier text, which a screen reader would not
    // speak as it speaks what the learner types: it is announced.
    explicit AccessibleMaskEdit(TMaskEdit *field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        QObject::connect(field, &TMaskEdit::changesAbandoned, field,
                         [field] { announce(field->window(), field->engine().displayText()); });
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return engine().displayText();
        return QAccessibleWidget::text(kind);
    }

    // Without a text interface the bridge drops a text or caret event.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !field()->withholdsLineEditEvents())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return engine().displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(engine().displayText().size()); }

    void selection(int index, int *startOffset, int *endOffset) const override
    {
        const MaskEngine &engine = field()->engine();
        const bool selected = index == 0 && engine.hasSelection();
        *startOffset = selected ? engine.offsetOf(engine.selectionStart()) : 0;
        *endOffset = selected ? engine.offsetOf(engine.selectionEnd()) : 0;
    }
    int selectionCount() const override { return field()->engine().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        field()->selectPositions(positionAt(startOffset), positionAt(endOffset));
    }
    int cursorPosition() const override { return engine().offsetOf(engine().cursor()); }
    void setCursorPosition(int offset) override { field()->selectPositions(positionAt(offset), positionAt(offset)); }

    Q_DECL_COLD_FUNCTION QRect characterRect(int offset) const override
    {
        const QRect cell = offset < 0 ? QRect() : field()->positionRect(positionAt(offset));
        return cell.isNull() ? cell : QRect(field()->mapToGlobal(cell.topLeft()), cell.size());
    }
    Q_DECL_COLD_FUNCTION int offsetAtPoint(const QPoint &point) const override
    {
        const int position = field()->positionAt(field()->mapFromGlobal(point));
        return position < 0 ? -1 : engine().offsetOf(position);
    }
    void scrollToSubstring(int, int) override { }

protected:
    // A letter with its marks is one position, and one character.
    QList<int> characterEdges() const override { return engine().offsets(); }

private:
    TMaskEdit *field() const { return static_cast<TMaskEdit *>(widget()); }
    const MaskEngine &engine() const { return field()->engine(); }
    int positionAt(int offset) const { return engine().positionAtOffset(offset); }
};

} // namespace

QAccessibleInterface *newAccessibleMaskEdit(TMaskEdit *field)
{
    return new AccessibleMaskEdit(field);
}
