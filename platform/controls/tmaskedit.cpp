#include "tmaskedit.h"

#include "characters.h"
#include "dispatch.h"
#include "positionlayout.h"
#include "textfit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QWindow>

#include <utility>

namespace {

bool isControlText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Ctrl without Alt is a command; Ctrl+Alt is AltGr on some keyboards.
bool isCommandChord(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
}

// A character typed with no modifier but Shift is bound to no command, so it
// is typed without a search of the key binding tables.
bool isPlainCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers commandModifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return commandModifiers == Qt::NoModifier && !event->text().isEmpty() && !isControlText(event->text());
}

// What a user does to the field. Showing the engine's state sends the field
// other events (input method queries, updates) while its text is set.
bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Qt's bridge to the accessibility bus complains of each event it drops for
// want of a text interface. While the field writes its copy, those are the
// events withheld on purpose, and their complaints are dropped with them.
class QuietAccessibilityBridge
{
public:
    QuietAccessibilityBridge() { s_previous = qInstallMessageHandler(&QuietAccessibilityBridge::handle); }
    ~QuietAccessibilityBridge() { qInstallMessageHandler(s_previous); }
    QuietAccessibilityBridge(const QuietAccessibilityBridge &) = delete;
    QuietAccessibilityBridge &operator=(const QuietAccessibilityBridge &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && qstrcmp(context.category, "qt.accessibility.atspi") == 0)
            return;
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

TMaskEdit::TMaskEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setDragEnabled(false);
    setAcceptDrops(true);
    setModified(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != m_engine.displayText())
            takeProgramText();
    });
}

QString TMaskEdit::invalidInputMessage()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

void TMaskEdit::setText(const QString &text)
{
    m_engine.setText(text);
    showEngineState();
}

void TMaskEdit::setEditMask(const QString &editMask)
{
    m_engine.setEditMask(editMask);
    showEngineState();
}

void TMaskEdit::setMaxLength(int maxLength)
{
    m_engine.setMaxLength(maxLength);
    showEngineState();
}

bool TMaskEdit::event(QEvent *event)
{
    if (isUserAction(event->type()))
        takeProgramTextSetAgain();
    return QLineEdit::event(event);
}

Q_DECL_COLD_FUNCTION void TMaskEdit::ValidateEdit()
{
    takeProgramTextSetAgain();
    const int offending = m_engine.check();
    if (offending >= 0)
        refuse(offending);
}

Q_DECL_COLD_FUNCTION void TMaskEdit::refuse(int offending)
{
    beep();
    returnToPosition(offending);
    throw EDBEditError(invalidInputMessage());
}

void TMaskEdit::selectPositions(int anchor, int cursor)
{
    m_engine.setCursor(anchor);
    m_engine.setCursor(cursor, true);
    showEngineState();
}

QRect TMaskEdit::positionRect(int position) const
{
    return positionLayout().cellRect(position);
}

int TMaskEdit::positionAt(const QPoint &point) const
{
    return positionLayout().positionAt(point);
}

QStyleOptionFrame TMaskEdit::frameOption() const
{
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    return frame;
}

PositionLayout TMaskEdit::positionLayout() const
{
    return PositionLayout(this, frameOption(), m_engine);
}

void TMaskEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    m_textPainted = false;
    fitLineEditText(this, frameOption(), m_engine.positionCount());
}

Q_DECL_COLD_FUNCTION void TMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // A plain character is bound to no command: it is typed without a
    // search of the key binding tables.
    const bool handled = isPlainCharacter(event) ? typeKey(event)
                                                 : handleCaretKey(event) || handleEditingKey(event) || typeKey(event);
    event->setAccepted(handled);
}

bool TMaskEdit::handleCaretKey(QKeyEvent *event)
{
    const int count = m_engine.positionCount();
    struct Move { QKeySequence::StandardKey key; int target; bool select; };
    const Move moves[] = {
        {QKeySequence::MoveToPreviousChar, m_engine.cursor() - 1, false},
        {QKeySequence::MoveToNextChar, m_engine.cursor() + 1, false},
        {QKeySequence::MoveToPreviousWord, 0, false},
        {QKeySequence::MoveToNextWord, count, false},
        {QKeySequence::MoveToStartOfLine, 0, false},
        {QKeySequence::MoveToEndOfLine, count, false},
        {QKeySequence::MoveToStartOfDocument, 0, false},
        {QKeySequence::MoveToEndOfDocument, count, false},
        {QKeySequence::SelectPreviousChar, m_engine.cursor() - 1, true},
        {QKeySequence::SelectNextChar, m_engine.cursor() + 1, true},
        {QKeySequence::SelectPreviousWord, 0, true},
        {QKeySequence::SelectNextWord, count, true},
        {QKeySequence::SelectStartOfLine, 0, true},
        {QKeySequence::SelectEndOfLine, count, true},
        {QKeySequence::SelectStartOfDocument, 0, true},
        {QKeySequence::SelectEndOfDocument, count, true},
    };
    for (const Move &move : moves) {
        if (event->matches(move.key)) {
            m_engine.setCursor(move.target, move.select);
            showEngineState();
            offerSelection();
            return true;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAllPositions();
        return true;
    }
    return false;
}

bool TMaskEdit::handleEditingKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!m_engine.abandonChanges())
            return false;
        showEngineState();
        emit changesAbandoned();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dispatch([this] { ValidateEdit(); });
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutSelection();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        return true;
    }
    // Ctrl+Y redoes on either desktop, as it does where the program comes from.
    if (event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        edit([this] { return m_engine.redo(); });
        return true;
    }
    struct Edit { QKeySequence::StandardKey key; bool (MaskEngine::*apply)(); };
    const Edit edits[] = {
        {QKeySequence::Undo, &MaskEngine::undo},
        {QKeySequence::Redo, &MaskEngine::redo},
        {QKeySequence::DeleteStartOfWord, &MaskEngine::deleteToStart},
        {QKeySequence::DeleteEndOfWord, &MaskEngine::deleteToEnd},
        {QKeySequence::DeleteEndOfLine, &MaskEngine::deleteToEnd},
        {QKeySequence::Delete, &MaskEngine::deleteForward},
        {QKeySequence::Backspace, &MaskEngine::backspace},
    };
    for (const Edit &edit : edits) {
        if (event->matches(edit.key)) {
            this->edit([this, &edit] { return (m_engine.*edit.apply)(); });
            return true;
        }
    }
    if (event->key() == Qt::Key_Backspace && !isCommandChord(event)) {
        edit([this] { return m_engine.backspace(); });
        return true;
    }
    return false;
}

// A key that types a character, also with AltGr or another modifier that is
// no command.
Q_DECL_COLD_FUNCTION bool TMaskEdit::typeKey(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || isControlText(text) || isCommandChord(event))
        return false;
    typeText(text);
    return true;
}

Q_DECL_COLD_FUNCTION void TMaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is entered; a pre-edit string is never shown in
    // the positions, so it cannot leave them half filled.
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

void TMaskEdit::focusInEvent(QFocusEvent *event)
{
    // QLineEdit selects its whole copy when Tab brings the focus, and tells
    // that selection: the field puts its caret itself.
    QFocusEvent withoutSelecting(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    m_hasFocus = true;
    watchClicksInWindow(true);
    m_engine.enter();
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_engine.setCursor(0);
        break;
    default:
        break;
    }
    // The focus, told after this, tells where the caret stands: a caret move
    // told before it would have a screen reader take the field as already
    // focused and say nothing of it.
    m_toldCaret = caretOffset();
    showEngineState();
}

// Tab and Shift+Tab, and a click on a control that takes the focus, are
// refused before the focus moves: a refusal once the focus had left would
// have Qt tell a screen reader, after the error box, that the control the
// learner tried to reach got the focus, though the field has it back.
Q_DECL_COLD_FUNCTION bool TMaskEdit::focusNextPrevChild(bool next)
{
    if (!isHidden() && !dispatch([this] { ValidateEdit(); }))
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

bool TMaskEdit::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched != window()->windowHandle() || (!press && event->type() != QEvent::MouseButtonDblClick))
        return QLineEdit::eventFilter(watched, event);
    // A double click is a press and then a double-click event: refused
    // once, as one attempt to leave.
    if (!press && std::exchange(m_pressRefused, false))
        return true;
    m_pressRefused = clickTakesFocus(static_cast<const QMouseEvent *>(event)) && !dispatch([this] { ValidateEdit(); });
    return m_pressRefused;
}

bool TMaskEdit::clickTakesFocus(const QMouseEvent *event) const
{
    const QWidget *target = window()->childAt(event->position().toPoint());
    return target && target != this && target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus);
}

void TMaskEdit::watchClicksInWindow(bool watch)
{
    QWindow *handle = window()->windowHandle();
    if (!handle)
        return;
    if (watch)
        handle->installEventFilter(this);
    else
        handle->removeEventFilter(this);
}

void TMaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    watchClicksInWindow(false);
    // A field that another refused field took the focus back from before
    // it got it is not being left.
    const bool hadFocus = std::exchange(m_hasFocus, false);
    if (!hadFocus || !leavesForAnotherControl(event))
        return;
    const int offending = m_engine.leave();
    if (offending < 0)
        return;
    dispatch([this, offending] { refuse(offending); });
    // The error box ran its own loop and moved the focus: take it back.
    returnToPosition(offending);
}

bool TMaskEdit::leavesForAnotherControl(const QFocusEvent *event) const
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget *next = QApplication::focusWidget();
    return next && next != this && next->window() == window();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        m_engine.setCursor(positionLayout().caretPlaceAt(event->position()));
        showEngineState();
    } else if (event->button() == Qt::LeftButton) {
        m_pressedPlace = positionLayout().caretPlaceAt(event->position());
        selectByPointer(m_pressedPlace, m_pressedPlace);
    }
    event->accept();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        selectByPointer(m_pressedPlace, positionLayout().caretPlaceAt(event->position()));
    event->accept();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        offerSelection();
        if (rect().contains(event->position().toPoint()))
            QGuiApplication::inputMethod()->show();
    }
    event->accept();
}

// The learner's own selection, and never the caret's highlighted character,
// becomes the primary selection (what a middle click pastes elsewhere): a
// click into the field leaves another program's selection alone.
void TMaskEdit::offerSelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_engine.hasSelection() && clipboard->supportsSelection())
        clipboard->setText(m_engine.selectedText(), QClipboard::Selection);
}

Q_DECL_COLD_FUNCTION void TMaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectAllPositions();
    event->accept();
}

void TMaskEdit::paintEvent(QPaintEvent *)
{
    m_textPainted = true;
    const PositionSpan highlighted = shownSelection();
    const bool caretOnly = hasFocus() && highlighted.start == highlighted.end && !isReadOnly();
    QPainter painter(this);
    positionLayout().paint(&painter, highlighted.start, highlighted.end, caretOnly ? m_engine.cursor() : -1);
}

Q_DECL_COLD_FUNCTION void TMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *TMaskEdit::createContextMenu()
{
    auto *menu = new QMenu(this);
    const bool hasText = !m_engine.selectedText().isEmpty();
    const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
    auto add = [menu](const QString &label, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction *action = menu->addAction(label, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("Отменить"), QKeySequence::Undo, m_engine.isUndoAvailable(),
        [this] { edit([this] { return m_engine.undo(); }); });
    add(QStringLiteral("Повторить"), QKeySequence::Redo, m_engine.isRedoAvailable(),
        [this] { edit([this] { return m_engine.redo(); }); });
    menu->addSeparator();
    add(QStringLiteral("Вырезать"), QKeySequence::Cut, hasText, [this] { cutSelection(); });
    add(QStringLiteral("Копировать"), QKeySequence::Copy, hasText, [this] { copySelection(); });
    add(QStringLiteral("Вставить"), QKeySequence::Paste, canPaste,
        [this] { pasteText(QGuiApplication::clipboard()->text()); });
    add(QStringLiteral("Удалить"), QKeySequence::Delete, hasText,
        [this] { edit([this] { return m_engine.deleteForward(); }); });
    menu->addSeparator();
    add(QStringLiteral("Выделить всё"), QKeySequence::SelectAll, m_engine.positionCount() > 0,
        [this] { selectAllPositions(); });
    return menu;
}

Q_DECL_COLD_FUNCTION void TMaskEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

// A drop is refused on a field the window's focus is not in: its visit has
// not begun, so nothing would check it when the learner moves on.
Q_DECL_COLD_FUNCTION void TMaskEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText() && holdsWindowFocus())
        event->acceptProposedAction();
    else
        event->ignore();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText() || !holdsWindowFocus()) {
        event->ignore();
        return;
    }
    m_engine.setCursor(positionLayout().caretPlaceAt(event->position()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
}

bool TMaskEdit::holdsWindowFocus() const
{
    return window()->focusWidget() == this;
}

// Every user edit comes here: the engine applies it (or refuses it, changing
// nothing) and marks the visit changed; the widget shows the result.
template <class Edit>
bool TMaskEdit::edit(Edit engineEdit)
{
    if (!holdsWindowFocus())
        return false;
    const bool accepted = engineEdit();
    showEngineState();
    return accepted;
}

Q_DECL_COLD_FUNCTION void TMaskEdit::typeText(const QString &text)
{
    if (!edit([this, &text] { return m_engine.type(text); }))
        beep();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::pasteText(const QString &text)
{
    edit([this, &text] { return m_engine.paste(text); });
}

Q_DECL_COLD_FUNCTION void TMaskEdit::copySelection()
{
    const QString selected = m_engine.selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

Q_DECL_COLD_FUNCTION void TMaskEdit::cutSelection()
{
    QString removed;
    if (edit([this, &removed] { return m_engine.cut(&removed); }))
        QGuiApplication::clipboard()->setText(removed);
}

void TMaskEdit::beep()
{
    QApplication::beep();
    emit inputRejected();
}

void TMaskEdit::returnToPosition(int position)
{
    setFocus(Qt::OtherFocusReason);
    m_engine.setCursor(position);
    showEngineState();
}

Q_DECL_COLD_FUNCTION void TMaskEdit::selectAllPositions()
{
    m_engine.selectAll();
    showEngineState();
    offerSelection();
}

void TMaskEdit::selectByPointer(int anchor, int caretPlace)
{
    if (anchor == caretPlace) {
        // A click past the text lands on the last position, so that what is
        // typed next replaces a character instead of being refused.
        m_engine.setCursor(qMin(caretPlace, m_engine.positionCount() - 1));
    } else {
        m_engine.setCursor(anchor);
        m_engine.setCursor(caretPlace, true);
    }
    showEngineState();
}

// What the field highlights, in positions: the learner's selection, or the
// character the caret stands on, as in an overwrite field; after the last
// position nothing. A field without the focus highlights nothing.
TMaskEdit::PositionSpan TMaskEdit::shownSelection() const
{
    if (!hasFocus())
        return {};
    if (m_engine.hasSelection())
        return {m_engine.selectionStart(), m_engine.selectionEnd()};
    const int caret = m_engine.cursor();
    return caret < m_engine.characters().size() ? PositionSpan{caret, caret + 1} : PositionSpan{};
}

QString TMaskEdit::character(int position) const
{
    return m_engine.characters().value(position);
}

// The engine holds what the field shows; QLineEdit keeps a copy of its text
// and caret only for what Qt reads of it itself (input-method queries, text()
// and textChanged). The copy never holds a selection: the caret's highlight
// is painted, and a screen reader is told the text, the caret and the
// learner's selection by the field, from the engine, once each.
void TMaskEdit::showEngineState()
{
    const QString shown = QLineEdit::text();
    const QString display = m_engine.displayText();
    // A caret move changes no text, and has no span to work out.
    const std::optional<ChangedSpan> changed =
        shown == display ? std::nullopt : std::optional(changedSpan(shown, display));
    writeShownCopy(display, changed);
    setModified(true);
    update();
    if (changed) {
        emit textChanged(display);
        tellTextChanged(display, *changed);
    }
    tellCaretMoved();
    tellSelectionChanged();
}

int TMaskEdit::caretOffset() const
{
    return m_engine.offsetOf(m_engine.cursor());
}

// Qt tells each edit of the copy, and each move of its caret, on its own:
// while the copy is written, the accessibility layer withholds that telling.
void TMaskEdit::writeShownCopy(const QString &display, const std::optional<ChangedSpan> &changed)
{
    const QScopedValueRollback writing(m_writingShownCopy, true);
    const QuietAccessibilityBridge quiet;
    // One textChanged for the write, with what is shown, not one per step.
    const QSignalBlocker oneSignal(this);
    if (changed) {
        placeCopyCursor(int(changed->start));
        const qsizetype kept = QLineEdit::text().size() - changed->removed.size();
        while (QLineEdit::text().size() > kept)
            del();
        insert(changed->inserted);
        // Qt's idea of where a character ends may differ from ours.
        if (QLineEdit::text() != display)
            QLineEdit::setText(display);
    }
    placeCopyCursor(caretOffset());
}

// Moving QLineEdit's caret costs an input-method update even where it stays.
void TMaskEdit::placeCopyCursor(int offset)
{
    if (QLineEdit::cursorPosition() != offset)
        QLineEdit::setCursorPosition(offset);
}

// The characters that differ, widened to whole characters: a letter's marks
// are replaced with it, never told apart from it.
TMaskEdit::ChangedSpan TMaskEdit::changedSpan(const QString &shown, const QString &display)
{
    qsizetype start = 0;
    while (start < shown.size() && start < display.size() && shown[start] == display[start])
        ++start;
    qsizetype shownEnd = shown.size();
    qsizetype displayEnd = display.size();
    while (shownEnd > start && displayEnd > start && shown[shownEnd - 1] == display[displayEnd - 1]) {
        --shownEnd;
        --displayEnd;
    }
    const auto atCharacterEdges = [&](qsizetype shownOffset, qsizetype displayOffset) {
        return Characters::isBoundary(shown, shownOffset) && Characters::isBoundary(display, displayOffset);
    };
    while (start > 0 && !atCharacterEdges(start, start))
        --start;
    while (shownEnd < shown.size() && !atCharacterEdges(shownEnd, displayEnd)) {
        ++shownEnd;
        ++displayEnd;
    }
    return {start, shown.mid(start, shownEnd - start), display.mid(start, displayEnd - start)};
}

// A typed character is told as the one position replaced rather than the
// whole field removed and said again. A text that was not on screen (a
// placeholder of the description, say) is not told as removed.
void TMaskEdit::tellTextChanged(const QString &display, const ChangedSpan &changed)
{
    if (!m_textPainted) {
        if (isVisible()) {
            QAccessibleTextInsertEvent inserted(this, 0, display);
            inserted.setCursorPosition(caretOffset());
            QAccessible::updateAccessibility(&inserted);
        }
        return;
    }
    QAccessibleTextUpdateEvent replaced(this, int(changed.start), changed.removed, changed.inserted);
    replaced.setCursorPosition(caretOffset());
    QAccessible::updateAccessibility(&replaced);
}

// A screen reader speaks the character the caret moved to.
void TMaskEdit::tellCaretMoved()
{
    if (caretOffset() == m_toldCaret)
        return;
    m_toldCaret = caretOffset();
    QAccessibleTextCursorEvent moved(this, m_toldCaret);
    QAccessible::updateAccessibility(&moved);
}

// Only a selection the learner makes, or ends, is told as one; an ended
// one as the caret alone.
void TMaskEdit::tellSelectionChanged()
{
    const PositionSpan selected =
        m_engine.hasSelection() ? PositionSpan{m_engine.selectionStart(), m_engine.selectionEnd()} : PositionSpan{};
    if (selected == m_toldSelection)
        return;
    m_toldSelection = selected;
    const int start = m_engine.hasSelection() ? m_engine.offsetOf(selected.start) : caretOffset();
    const int end = m_engine.hasSelection() ? m_engine.offsetOf(selected.end) : caretOffset();
    QAccessibleTextSelectionEvent event(this, start, end);
    event.setCursorPosition(caretOffset());
    QAccessible::updateAccessibility(&event);
}

// QLineEdit::setText, whoever calls it, and QLineEdit's other public edits
// are the program's: the engine keeps the text as passed.
void TMaskEdit::takeProgramText()
{
    setText(QLineEdit::text());
}

// QLineEdit::setText of the text already shown sends no signal, but it
// clears QLineEdit's modified flag, which the field keeps set: a cleared
// flag means the program has set the text since. The field takes it before
// it handles what a user does, or checks its content.
void TMaskEdit::takeProgramTextSetAgain()
{
    if (!isModified())
        takeProgramText();
}
