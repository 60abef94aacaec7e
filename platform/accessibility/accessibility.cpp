#include "accessibility.h"

#include "textsegments.h"

#include "tform.h"
#include "tlabel.h"
#include "tmaskedit.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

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
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }

    QString text(QAccessible::Text kind) const override
    {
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
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(label()->font());
        const QString text = label()->text();
        const QRect line = textLine(metrics);
        const QRect character(line.left() + metrics.horizontalAdvance(text.left(offset)), line.top(),
                              metrics.horizontalAdvance(text.mid(offset, 1)), line.height());
        return {label()->mapToGlobal(character.topLeft()), character.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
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
        return QStyle::alignedRect(direction, QStyle::visualAlignment(direction, label()->alignment()), size,
                                   label()->contentsRect());
    }
};

// Controls side by side whose widths overlap, directly or through others,
// stand in one column: the lesson's column and the buttons' beside it.
QList<QList<QWidget *>> inColumns(QList<QWidget *> controls)
{
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    QList<QList<QWidget *>> columns;
    int columnRight = 0;
    for (QWidget *control : controls) {
        if (columns.isEmpty() || control->x() >= columnRight) {
            columns.append(QList<QWidget *>());
            columnRight = 0;
        }
        columns.last().append(control);
        columnRight = qMax(columnRight, control->geometry().right() + 1);
    }
    return columns;
}

// Line by line from the top, each line from the left, as a number's digits
// read in every language. A control whose top lies within the upper half of
// a line's first control stands on that line.
void sortInLines(QList<QWidget *> &column)
{
    std::stable_sort(column.begin(), column.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    for (auto line = column.begin(); line != column.end();) {
        const QRect first = (*line)->geometry();
        const auto end = std::find_if(line, column.end(), [&first](const QWidget *control) {
            return control->y() >= first.top() + first.height() / 2;
        });
        std::stable_sort(line, end, [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        line = end;
    }
}

// A label standing directly over a field and no wider than it (a digit over
// its tetrad) says what the field holds: it is read just before the field.
bool standsOver(const QWidget *label, const QWidget *field)
{
    const QRect over = label->geometry();
    const QRect under = field->geometry();
    return qobject_cast<const QLabel *>(label) && qobject_cast<const QLineEdit *>(field) && over.left() >= under.left()
        && over.right() <= under.right() && under.top() >= over.bottom() && under.top() - over.bottom() <= over.height();
}

void followLabels(QList<QWidget *> &column)
{
    for (qsizetype i = 0; i < column.size(); ++i) {
        const auto under = std::find_if(column.cbegin() + i + 1, column.cend(),
                                        [label = column[i]](const QWidget *field) { return standsOver(label, field); });
        if (under != column.cend())
            column.move(under - column.cbegin(), i + 1);
    }
}

// The order the eye meets controls in: the columns from the left, each from
// the top, so that no button of a column beside breaks a sentence. The tab
// order is another matter and stays as described.
QList<QWidget *> inReadingOrder(const QList<QWidget *> &controls)
{
    QList<QWidget *> ordered;
    for (QList<QWidget *> &column : inColumns(controls)) {
        sortInLines(column);
        followLabels(column);
        ordered += column;
    }
    return ordered;
}

// A form lists only the controls that are not hidden, so that a screen
// reader's review of the window never reaches a control the learner cannot
// see. The bridge to the desktop tells a parent's children changed only
// when a child is created or destroyed, so a control shown or hidden is
// announced as one.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(QWidget *form) : QAccessibleWidget(form, QAccessible::Window) { }

    int childCount() const override { return int(listedChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = listedChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(listedChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> listedChildren() const
    {
        QList<QWidget *> listed;
        for (QObject *object : widget()->children()) {
            if (!object->isWidgetType())
                continue;
            auto *control = static_cast<QWidget *>(object);
            if (!control->isWindow() && !control->isHidden())
                listed.append(control);
        }
        return inReadingOrder(listed);
    }
};

class ShownChildrenAnnouncer : public QObject
{
public:
    explicit ShownChildrenAnnouncer(QWidget *form) : QObject(form)
    {
        setObjectName(name());
        form->installEventFilter(this);
        for (QObject *child : form->children())
            child->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("shownChildrenAnnouncer"); }

    static void watch(QWidget *form)
    {
        if (!form->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly))
            new ShownChildrenAnnouncer(form);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == parent())
                static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            break;
        case QEvent::ShowToParent:
            announce(watched, QAccessible::ObjectCreated);
            break;
        case QEvent::HideToParent:
            announce(watched, QAccessible::ObjectDestroyed);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void announce(QObject *watched, QAccessible::Event type)
    {
        if (watched == parent() || !watched->isWidgetType() || static_cast<QWidget *>(watched)->isWindow())
            return;
        QAccessibleEvent event(watched, type);
        QAccessible::updateAccessibility(&event);
    }
};

// What a screen reader is told while the focus stays where it is. Qt 6.4
// has no announcement event, and its bridge tells a changed name or
// description without the new text, which Orca then cannot speak; a
// notification that shows is spoken with its name. One per window, shown
// anew for each announcement.
class Announcement : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString text;
};

class AccessibleAnnouncement : public QAccessibleObject
{
public:
    explicit AccessibleAnnouncement(Announcement *announcement) : QAccessibleObject(announcement) { }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<Announcement *>(object())->text : QString();
    }
};

void announce(QWidget *window, const QString &text)
{
    auto *announcement = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new Announcement(window);
    announcement->text = text;
    for (const QAccessible::Event type : {QAccessible::ObjectHide, QAccessible::ObjectShow}) {
        QAccessibleEvent event(announcement, type);
        QAccessible::updateAccessibility(&event);
    }
}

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

    QRect characterRect(int offset) const override
    {
        const QRect cell = offset < 0 ? QRect() : field()->positionRect(positionAt(offset));
        return cell.isNull() ? cell : QRect(field()->mapToGlobal(cell.topLeft()), cell.size());
    }
    int offsetAtPoint(const QPoint &point) const override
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

QAccessibleInterface *accessibleControlFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return new AccessibleAnnouncement(static_cast<Announcement *>(object));
    if (!object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1String(TMaskEdit::staticMetaObject.className()))
        return new AccessibleMaskEdit(static_cast<TMaskEdit *>(object));
    // A plain widget is a "filler" to a screen reader, which then does not
    // announce the window by its caption.
    if (className == QLatin1String(TForm::staticMetaObject.className())) {
        auto *form = static_cast<QWidget *>(object);
        ShownChildrenAnnouncer::watch(form);
        return new AccessibleForm(form);
    }
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(accessibleControlFactory);
}

#include "accessibility.moc"
