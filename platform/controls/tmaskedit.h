#pragma once

#include "checkedonleaving.h"
#include "exceptions.h"
#include "fonts.h"
#include "maskengine.h"

#include <QLineEdit>

#include <optional>

class PositionLayout;
class QMenu;
class QStyleOptionFrame;

// Raised by a masked field that the focus tries to leave incomplete.
class EDBEditError : public Exception
{
public:
    using Exception::Exception;
};

// A line edit whose content follows an edit mask. The MaskEngine holds the
// content, the caret, the selection and the rules of a visit of the field;
// every change a user can make (keys, input methods, clipboard, drag and
// drop, undo) goes through it, and this class only maps those paths onto it,
// shows its state and acts on its answers. Only the field that holds its
// window's focus takes a user's edit. QLineEdit's text is what the field
// shows of the engine, so that any caller reads the same text; a change to
// it that the engine did not make is the program's, and the engine keeps it
// as passed. When the engine refuses a changed incomplete field on leaving
// or on Enter, the field beeps (inputRejected), takes the focus back and
// raises EDBEditError. Its positions are drawn as PositionLayout places them.
class TMaskEdit : public QLineEdit, public DescribedFontProperties<TMaskEdit>, public CheckedOnLeaving
{
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontCharset READ FontCharset WRITE setFontCharset)

public:
    explicit TMaskEdit(QWidget *parent = nullptr);

    QString EditMask() const { return m_engine.editMask(); }
    void setEditMask(const QString &editMask);
    int MaxLength() const { return m_engine.maxLength(); }
    void setMaxLength(int maxLength);

    // The program's text goes straight to the engine, which keeps it as
    // passed, and is then shown: one textChanged, with what is shown. Text is
    // what the engine keeps, without the literals where the mask leaves them
    // out ("00/00;0;_": Text "1234", shown and text() "12/34"). Only a caller
    // holding a QLineEdit* reaches QLineEdit's own setText and edits; the
    // field takes those afterwards, through textChanged and the modified flag.
    void setText(const QString &text);
    QString Text() const { return m_engine.text(); }

    const MaskEngine &engine() const { return m_engine; }
    bool isChangedByUser() const { return m_engine.isChangedByUser(); }

    // Checks a changed field as leaving it does, without moving the focus.
    void ValidateEdit();
    void checkOnLeaving() override { ValidateEdit(); }

    // What the position shows (empty past the last one): the character the
    // learner sees there, a letter with its marks being one.
    QString character(int position) const;

    // The field tells a screen reader its text, caret and selection itself;
    // while it writes QLineEdit's copy, the accessibility layer withholds
    // QLineEdit's own telling of it.
    bool withholdsLineEditEvents() const { return m_writingShownCopy; }

    // Caret and selection as an assistive technology sets them.
    void selectPositions(int anchor, int cursor);
    // Where a position is drawn, and which position's cell holds a point (-1
    // for none), in the field's coordinates.
    QRect positionRect(int position) const;
    int positionAt(const QPoint &point) const;

    static QString invalidInputMessage();

signals:
    // Escape put back what the field held when it got the focus.
    void changesAbandoned();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Fits every position in the box when the field is shown (see textfit.h).
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool handleEditingKey(QKeyEvent *event);
    bool handleCaretKey(QKeyEvent *event);
    bool typeKey(const QKeyEvent *event);
    template <class Edit>
    bool edit(Edit engineEdit);
    bool holdsWindowFocus() const;
    void typeText(const QString &text);
    void pasteText(const QString &text);
    void copySelection();
    void cutSelection();
    [[noreturn]] void refuse(int offending);
    void beep();
    void returnToPosition(int position);
    void selectByPointer(int anchor, int caretPlace);
    void selectAllPositions();
    void offerSelection();
    struct PositionSpan
    {
        int start = 0;
        int end = 0;
        friend bool operator==(const PositionSpan &, const PositionSpan &) = default;
    };
    struct ChangedSpan
    {
        qsizetype start;
        QString removed;
        QString inserted;
    };

    PositionSpan shownSelection() const;
    void showEngineState();
    int caretOffset() const;
    void writeShownCopy(const QString &display, const std::optional<ChangedSpan> &changed);
    void placeCopyCursor(int offset);
    static ChangedSpan changedSpan(const QString &shown, const QString &display);
    void tellTextChanged(const QString &display, const ChangedSpan &changed);
    void tellCaretMoved();
    void tellSelectionChanged();
    void takeProgramText();
    void takeProgramTextSetAgain();
    bool leavesForAnotherControl(const QFocusEvent *event) const;
    bool clickTakesFocus(const QMouseEvent *event) const;
    void watchClicksInWindow(bool watch);
    QMenu *createContextMenu();
    QStyleOptionFrame frameOption() const;
    PositionLayout positionLayout() const;

    MaskEngine m_engine;
    bool m_hasFocus = false;
    // The caret offset and the learner's selection a screen reader was last told of.
    int m_toldCaret = -1;
    PositionSpan m_toldSelection;
    // Where a press of the left button began a selection by dragging.
    int m_pressedPlace = 0;
    // Whether the last press in the window was refused for leaving this field.
    bool m_pressRefused = false;
    // Whether the text has been on screen since the field was last shown.
    bool m_textPainted = false;
    bool m_writingShownCopy = false;
};
