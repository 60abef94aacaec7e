#pragma once

#include <QString>

class QWidget;

// Fonts as the window description gives them: a family name from the
// original desktop ("MS Sans Serif", "Courier New"), a FontHeight, which is
// minus the character height in pixels, internal leading excluded, and a
// FontCharset. Where a family is not installed, an installed
// metric-compatible family with Cyrillic stands in for it; the requested
// name stays in the font.

// Registers the stand-ins for the families the program asks for. Call once,
// after the application object exists.
void installFontSubstitutes();

// A control's FontHeight and FontCharset. The description sets them after
// the family, and each one set is applied to the control's font at once, so
// that the control lays its text out in that font only.
class DescribedFont
{
public:
    int height() const { return m_height; }
    void setHeight(QWidget *control, int height);
    QString charset() const { return m_charset; }
    void setCharset(QWidget *control, const QString &charset);

private:
    void applyTo(QWidget *control) const;

    int m_height = 0;
    QString m_charset;
};
