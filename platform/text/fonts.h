#pragma once

#include <QString>

class QWidget;

// Fonts as the window description gives them: a FontName from the original
// desktop ("MS Sans Serif", "Courier New"), a FontHeight, which is minus the
// character height in pixels, internal leading excluded, and a FontCharset.
// Where a family is not installed, an installed metric-compatible family
// with Cyrillic stands in for it: the font names the stand-in, and the
// described name stays the control's FontName.

// Chooses the stand-ins for the families the program asks for. Call once,
// after the application object exists.
void installFontSubstitutes();

// A control's described font. It is complete once it has a name and a
// height, and it is resolved once for every control that shares it, so that
// a control takes it in one step and lays its text out in that font only.
class DescribedFont
{
public:
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    QString charset() const { return m_charset; }
    void setCharset(const QString &charset) { m_charset = charset; }

    // Gives the control this font, if it is complete.
    void applyTo(QWidget *control) const;

private:
    QString m_name;
    int m_height = 0;
    QString m_charset;
};

// A control's described font as the properties the description sets
// (FontName, FontHeight, FontCharset); the control takes the font as soon as
// it is complete.
template <class Control>
class DescribedFontProperties
{
public:
    QString FontName() const { return m_describedFont.name(); }
    void setFontName(const QString &name) { m_describedFont.setName(name); apply(); }
    int FontHeight() const { return m_describedFont.height(); }
    void setFontHeight(int height) { m_describedFont.setHeight(height); apply(); }
    QString FontCharset() const { return m_describedFont.charset(); }
    void setFontCharset(const QString &charset) { m_describedFont.setCharset(charset); apply(); }

private:
    void apply() { m_describedFont.applyTo(static_cast<Control *>(this)); }

    DescribedFont m_describedFont;
};
