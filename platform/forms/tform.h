#pragma once

#include "fonts.h"

#include <QRect>
#include <QWidget>

// Base of the program's windows. The owner, the application object, adopts
// the form it creates, keeps it and destroys it; the first form created is
// the main form.
//
// The window description places a form by its outer rectangle, frame
// included (Left, Top, Width, Height), and sizes its client area for the
// frame of the desktop it was drawn on. Here the frame is the window
// manager's: the form is placed before its window exists, so that the
// manager puts the frame there, and once the manager tells how thick the
// frame is, however late, the form asks once for the whole outer rectangle
// (cut to the screen's available area where it does not fit there);
// from then on the window is the user's to move and resize. Where the
// manager never tells, the described client area stays. The form's
// described font is the default for controls that have none of their own;
// the form takes it when it is polished, after its controls have taken
// theirs, so that no field lays its text out first in the form's font. The
// form and its controls read right to left where the system's language
// does. The form's face is the desktop's button face: its Window role takes
// the palette's Button colour, whenever the palette changes, and its labels
// draw their WindowText on it. (A Button background role instead would turn
// every label's text to ButtonText.) Where the palette has one colour for
// both, as Fusion's has, nothing changes.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QStringList Icon READ Icon WRITE setIcon)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontCharset READ FontCharset WRITE setFontCharset)

public:
    explicit TForm(QObject *owner = nullptr);

    int Left() const { return m_outer.left(); }
    void setLeft(int left);
    int Top() const { return m_outer.top(); }
    void setTop(int top);
    int Width() const { return m_outer.width(); }
    void setWidth(int width) { m_outer.setWidth(width); }
    int Height() const { return m_outer.height(); }
    void setHeight(int height) { m_outer.setHeight(height); }
    // The window icon's pictures, a file for each size. They are read once
    // the first frame is painted.
    QStringList Icon() const { return m_iconFiles; }
    void setIcon(const QStringList &files) { m_iconFiles = files; }
    QString FontName() const { return m_describedFont.name(); }
    void setFontName(const QString &name) { m_describedFont.setName(name); }
    int FontHeight() const { return m_describedFont.height(); }
    void setFontHeight(int height) { m_describedFont.setHeight(height); }
    QString FontCharset() const { return m_describedFont.charset(); }
    void setFontCharset(const QString &charset) { m_describedFont.setCharset(charset); }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;

private:
    void fitOuterRectangle();
    void wearButtonFace();

    DescribedFont m_describedFont;
    QStringList m_iconFiles;
    QRect m_outer;
    bool m_placed = false;
    bool m_fitted = false;
};
