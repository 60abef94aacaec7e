#pragma once

#include "fonts.h"

#include <QPushButton>

// A push button whose click runs its OnClick handlers the way the loop runs
// any event handler: an Exception they raise is reported and the loop goes on.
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
    void mousePressEvent(QMouseEvent *event) override;

private:
    DescribedFont m_describedFont;
};
