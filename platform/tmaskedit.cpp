/*
 * Drives a line edit from a mask engine: the engine holds the text, caret, selection and undo
 * history, and the widget displays them. Keys, input methods, pastes and drops change the engine
 * and then call showEngineState(), while mouse selections are made by QLineEdit and copied back by
 * takeSelectionFromWidget(). m_changedByUser marks user edits not yet accepted, and m_textAtFocus
 * is the text Escape restores. Pressing Return, or leaving for another control in the window,
 * validates such edits; leaving an incomplete field brings the focus back to it.
 */
#include "tmaskedit.h"

#include "tapplication.h"
#include "textfit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <utility>

namespace {

// True for an empty text as well, so callers that care test for that themselves.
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

} // namespace

TMaskEdit::TMaskEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setDragEnabled(false);
    setAcceptDrops(true);
    // Catches text that reaches QLineEdit without passing through the engine.
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::revertBypassingChange);
}

QString TMaskEdit::invalidInputMessage()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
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

void TMaskEdit::setText(const QString &text)
{
    m_engine.setText(text);
    // Text set by the program becomes the new state for Escape to restore and counts as accepted,
    // so ValidateEdit() lets it pass even when it is incomplete.
    m_textAtFocus = text;
    m_changedByUser = false;
    showEngineState();
}

void TMaskEdit::ValidateEdit()
{
    // A negative position means the mask is filled. Otherwise the caret is put on the first gap
    // before the throw, so the field is ready for correction once the error has been reported. The
    // exception leaves this method, and the callers here wrap it in TApplication::dispatch().
    const int offending = m_engine.firstIncompletePosition();
    if (!m_changedByUser || offending < 0)
        return;
    beep();
    returnToPosition(offending);
    throw EDBEditError(invalidInputMessage());
}

void TMaskEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    fitLineEditText(this, m_engine.positionCount());
}

void TMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // QLineEdit's own key handling is not called, as it would edit the text behind the engine's
    // back. Ignored keys go on to the parent widget.
    if (handleCaretKey(event) || handleEditingKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

bool TMaskEdit::handleCaretKey(QKeyEvent *event)
{
    const int count = m_engine.positionCount();
    struct Move { QKeySequence::StandardKey key; int target; bool select; };
    // Targets are computed from the caret before the move. The field counts as a single word, so
    // word moves go to its ends: with 5 positions and the caret at 2, next word goes to 5 and
    // previous word to 0.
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
            return true;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        m_engine.selectAll();
        showEngineState();
        return true;
    }
    return false;
}

bool TMaskEdit::handleEditingKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // With nothing to abandon, Escape is left to the parent.
        if (!m_changedByUser)
            return false;
        restoreOnEscape();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // dispatch() reports the error here, so the key is consumed whether or not the field is
        // complete.
        TApplication::dispatch([this] { ValidateEdit(); });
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
    struct Edit { QKeySequence::StandardKey key; bool (MaskEngine::*apply)(); };
    // Each entry returns whether the engine took the edit, which applyEdit() needs to mark the
    // field as changed.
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
            applyEdit((m_engine.*edit.apply)());
            return true;
        }
    }
    // Catches Backspace with modifiers that the standard bindings above did not match; command
    // chords stay excluded.
    if (event->key() == Qt::Key_Backspace && !isCommandChord(event)) {
        applyEdit(m_engine.backspace());
        return true;
    }
    // Keys without printable text, such as function keys or Tab, fall through unhandled.
    const QString text = event->text();
    if (text.isEmpty() || isControlText(text) || isCommandChord(event))
        return false;
    typeText(text);
    return true;
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is entered; a pre-edit string is never shown in
    // the positions, so it cannot leave them half filled.
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

void TMaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_hasFocus = true;
    // Edits still pending keep the older text: coming back from another window or after a refusal
    // must not make the half-filled text the one Escape restores.
    if (!m_changedByUser)
        m_textAtFocus = m_engine.text();
    // Arriving by keyboard starts at the first position; other reasons leave the engine's caret
    // where it was, including the return after a refusal.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_engine.setCursor(0);
        break;
    default:
        break;
    }
    showEngineState();
}

void TMaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A field that another refused field took the focus back from before
    // it got it is not being left.
    const bool hadFocus = std::exchange(m_hasFocus, false);
    // A switch to another window ends here with m_changedByUser still set, so the check is only
    // put off until the field is really left.
    if (!hadFocus || !m_changedByUser || !leavesForAnotherControl(event))
        return;
    const int offending = m_engine.firstIncompletePosition();
    // A complete field is accepted on leaving, and its text becomes the one to restore at the next
    // focus-in.
    if (offending < 0) {
        m_changedByUser = false;
        return;
    }
    TApplication::dispatch([this] { ValidateEdit(); });
    // The error box ran its own loop and moved the focus: take it back.
    returnToPosition(offending);
}

bool TMaskEdit::leavesForAnotherControl(const QFocusEvent *event) const
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    // No next widget, or one in another window, does not count as leaving.
    const QWidget *next = QApplication::focusWidget();
    return next && next != this && next->window() == window();
}

void TMaskEdit::mousePressEvent(QMouseEvent *event)
{
    // The middle button places the caret on press and pastes the primary selection on release, so
    // the paste goes in where the press was.
    if (event->button() == Qt::MiddleButton) {
        m_engine.setCursor(cursorPositionAt(event->position().toPoint()));
        showEngineState();
        event->accept();
        return;
    }
    // The engine only copies the selection here. Calling showEngineState() now could select a
    // single character and shift the anchor that a drag extends from, so it waits for the release.
    QLineEdit::mousePressEvent(event);
    takeSelectionFromWidget();
}

void TMaskEdit::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    takeSelectionFromWidget();
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    takeSelectionFromWidget();
    showEngineState();
}

void TMaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    takeSelectionFromWidget();
    showEngineState();
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once, so the menu deletes itself on closing.
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *TMaskEdit::createContextMenu()
{
    auto *menu = new QMenu(this);
    // The menu is built anew for each opening, so these states are those of that moment.
    const bool hasText = !m_engine.selectedText().isEmpty();
    const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
    auto add = [menu](const QString &label, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction *action = menu->addAction(label, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("Отменить"), QKeySequence::Undo, m_engine.isUndoAvailable(),
        [this] { applyEdit(m_engine.undo()); });
    add(QStringLiteral("Повторить"), QKeySequence::Redo, m_engine.isRedoAvailable(),
        [this] { applyEdit(m_engine.redo()); });
    menu->addSeparator();
    add(QStringLiteral("Вырезать"), QKeySequence::Cut, hasText, [this] { cutSelection(); });
    add(QStringLiteral("Копировать"), QKeySequence::Copy, hasText, [this] { copySelection(); });
    add(QStringLiteral("Вставить"), QKeySequence::Paste, canPaste,
        [this] { pasteText(QGuiApplication::clipboard()->text()); });
    add(QStringLiteral("Удалить"), QKeySequence::Delete, hasText,
        [this] { applyEdit(m_engine.deleteForward()); });
    menu->addSeparator();
    add(QStringLiteral("Выделить всё"), QKeySequence::SelectAll, m_engine.positionCount() > 0, [this] {
        m_engine.selectAll();
        showEngineState();
    });
    return menu;
}

void TMaskEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is judged by the same rule as moving: only data with text is accepted.
    dragMoveEvent(event);
}

void TMaskEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMaskEdit::dropEvent(QDropEvent *event)
{
    // The caret must move before the paste, which starts from the engine's caret.
    m_engine.setCursor(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
}

void TMaskEdit::typeText(const QString &text)
{
    // Refused typing beeps, whereas a refused paste is silent.
    const bool accepted = m_engine.type(text);
    if (!accepted)
        beep();
    applyEdit(accepted);
}

void TMaskEdit::pasteText(const QString &text)
{
    applyEdit(m_engine.paste(text));
}

void TMaskEdit::copySelection()
{
    // An empty selection leaves the clipboard's content alone.
    const QString selected = m_engine.selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void TMaskEdit::cutSelection()
{
    QString removed;
    // The clipboard is written only when the engine really removed the text, so a refused cut does
    // not overwrite it.
    const bool accepted = m_engine.cut(&removed);
    if (accepted)
        QGuiApplication::clipboard()->setText(removed);
    applyEdit(accepted);
}

void TMaskEdit::restoreOnEscape()
{
    m_engine.setText(m_textAtFocus);
    m_changedByUser = false;
    showEngineState();
}

void TMaskEdit::applyEdit(bool accepted)
{
    // A refused edit does not clear the mark left by earlier accepted ones.
    if (accepted)
        m_changedByUser = true;
    showEngineState();
}

void TMaskEdit::beep()
{
    QApplication::beep();
    emit beeped();
}

void TMaskEdit::returnToPosition(int position)
{
    // Focus comes first, since focusInEvent() may run inside this call and show the old caret; the
    // position set afterwards is the one that stays.
    setFocus(Qt::OtherFocusReason);
    m_engine.setCursor(position);
    showEngineState();
}

void TMaskEdit::takeSelectionFromWidget()
{
    if (!hasSelectedText()) {
        // A click past the text lands on the last position, so that what is
        // typed next replaces a character instead of being refused.
        m_engine.setCursor(qMin(cursorPosition(), m_engine.positionCount() - 1));
        return;
    }
    const int start = selectionStart();
    const int end = start + selectionLength();
    // The engine gets the anchor first and then the caret, which keeps the direction. With 2 to 5
    // selected and the caret at 2, it is set to 5 and extended back to 2.
    m_engine.setCursor(cursorPosition() == start ? end : start);
    m_engine.setCursor(cursorPosition(), true);
}

// The caret stands on a position and selects the character there, as in an
// overwrite field; after the last position nothing is selected. A field
// without the focus shows no selection.
void TMaskEdit::showEngineState()
{
    // Keeps revertBypassingChange() from answering the textChanged that setText() emits below.
    m_showing = true;
    const QString display = m_engine.displayText();
    if (QLineEdit::text() != display)
        QLineEdit::setText(display);
    // The selection of a single character runs backwards so that the widget's caret stays on it:
    // with the engine's caret at 2, it starts at 3 with length -1 and ends at 2.
    if (!hasFocus())
        setCursorPosition(m_engine.cursor());
    else if (m_engine.hasSelection())
        setSelection(m_engine.anchor(), m_engine.cursor() - m_engine.anchor());
    else if (m_engine.cursor() < display.size())
        setSelection(m_engine.cursor() + 1, -1);
    else
        setCursorPosition(m_engine.cursor());
    m_showing = false;
}

void TMaskEdit::revertBypassingChange()
{
    // A change made through QLineEdit itself, such as a setText() call on the base class, is
    // overwritten with the engine's text.
    if (!m_showing && QLineEdit::text() != m_engine.displayText())
        showEngineState();
}
