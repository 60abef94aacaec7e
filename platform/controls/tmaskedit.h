#pragma once

#include "checkedonleaving.h"
#include "exceptions.h"
#include "fonts.h"
#include "maskengine.h"

#include <QLineEdit>

class QMenu;

// Raised by a masked field that the focus tries to leave incomplete.
class EDBEditError : public Exception
{
public:
    using Exception::Exception;
};

// A line edit whose content follows an edit mask. Every change a user can
// make (keys, input methods, clipboard, drag and drop, undo) goes through the
// MaskEngine, which also keeps the rules of a visit of the field; this class
// only maps those paths onto it, shows its state and acts on its answers.
// Only the field that holds its window's focus takes a user's edit. The
// field's text is QLineEdit's own: whatever sets it is the program, and the
// engine keeps it as passed. When the engine refuses a changed incomplete
// field on leaving or on Enter, the field beeps, takes the focus back and
// raises EDBEditError.
class TMaskEdit : public QLineEdit, public DescribedFontProperties<TMaskEdit>, public CheckedOnLeaving
{
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontCharset READ FontCharset WRITE setFontCharset)

public:
    explicit TMaskEdit(QWidget *parent = nullptr);

    QString EditMask() const { return m_engine.editMask(); }
    void setEditMask(const QString &editMask);
    int MaxLength() const { return m_engine.maxLength(); }
    void setMaxLength(int maxLength);

    const MaskEngine &engine() const;
    bool isChangedByUser() const { return engine().isChangedByUser(); }

    // Checks a changed field as leaving it does, without moving the focus.
    void ValidateEdit();
    void checkOnLeaving() override { ValidateEdit(); }

    // Caret and selection as an assistive technology sets them.
    void selectPositions(int anchor, int cursor);

    static QString invalidInputMessage();

signals:
    void beeped();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Fits every position in the box when the field is shown (see textfit.h).
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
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
    void takeSelectionFromWidget();
    void showEngineState();
    void takeProgramText();
    void catchUpWithProgramText() const;
    bool leavesForAnotherControl(const QFocusEvent *event) const;
    QMenu *createContextMenu();

    MaskEngine m_engine;
    bool m_hasFocus = false;
    bool m_showing = false;
};
