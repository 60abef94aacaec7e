#pragma once

#include "fonts.h"

#include <QPushButton>

// A push button whose click runs its OnClick handlers the way the loop runs
// any event handler: an Exception they raise is reported and the loop goes on.
// Space, Return and keypad Enter click the button that has the focus. A
// click, however it comes (mouse, keys, the accessibility bridge, the
// program), first checks a masked field that holds the window's focus as
// leaving it would; a field that refuses keeps the click from running.
class TButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontCharset READ FontCharset WRITE setFontCharset)

public:
    explicit TButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    QString FontName() const { return m_describedFont.name(); }
    void setFontName(const QString &name) { m_describedFont.setName(name); m_describedFont.applyTo(this); }
    int FontHeight() const { return m_describedFont.height(); }
    void setFontHeight(int height) { m_describedFont.setHeight(height); m_describedFont.applyTo(this); }
    QString FontCharset() const { return m_describedFont.charset(); }
    void setFontCharset(const QString &charset) { m_describedFont.setCharset(charset); m_describedFont.applyTo(this); }

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void runClick();
    bool focusedFieldLetsGo() const;

    DescribedFont m_describedFont;
};
