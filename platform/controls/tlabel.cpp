#include "tlabel.h"

#include "contrast.h"
#include "palettes.h"
#include "textfit.h"

#include <QAccessible>
#include <QScopedValueRollback>

namespace {

// What a widget is drawn on: the background of the nearest of it and its
// parents that fills one.
QColor faceUnder(const QWidget *widget, QPalette::ColorGroup group)
{
    while (!widget->autoFillBackground() && !widget->isWindow() && widget->parentWidget())
        widget = widget->parentWidget();
    return widget->palette().color(group, widget->backgroundRole());
}

} // namespace

Q_DECL_COLD_FUNCTION void TLabel::setCaption(const QString &caption)
{
    const QString before = text();
    setText(caption);
    if (isVisible())
        fitText();
    announceTextChange(before);
}

bool TLabel::isRule() const
{
    const QString caption = text();
    return !caption.isEmpty() && std::all_of(caption.cbegin(), caption.cend(), [](QChar c) { return c == u'_'; });
}

void TLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    m_textPainted = false;
    fitText();
}

void TLabel::paintEvent(QPaintEvent *event)
{
    m_textPainted = true;
    QLabel::paintEvent(event);
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepTextColourReadable();
}

// Runs on every change of the label's palette: one set on the label (the
// fixed colour itself), and one it inherits (a new face under it).
void TLabel::keepTextColourReadable()
{
    if (m_keepingReadable)
        return;
    QPalette shown = palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor &fixed = m_fixedText[group];
        if (!shown.isBrushSet(group, QPalette::WindowText)) {
            fixed = QColor();
            continue;
        }
        const QColor current = shown.color(group, QPalette::WindowText);
        // A colour other than the one shown for the fixed one was set anew.
        if (current != m_shownText[group] || !fixed.isValid())
            fixed = current;
        const QColor readable = readableOn(faceUnder(this, group), fixed, requiredTextContrast(wornAppearance().highContrast));
        m_shownText[group] = readable;
        if (readable != current) {
            shown.setColor(group, QPalette::WindowText, readable);
            changed = true;
        }
    }
    if (changed) {
        const QScopedValueRollback guard(m_keepingReadable, true);
        setPalette(shown);
    }
}

void TLabel::fitText()
{
    // The box the description gives is the one the label has before it is
    // first fitted; fitting may widen it later.
    if (m_designedWidth < 0)
        m_designedWidth = width();
    fitLabelText(this, m_designedWidth);
}

// Qt tells nothing where the label's accessible name is its own (a digit
// label is called by its place in the number, and its text is the digit).
// A text that was not on screen (a placeholder of the description, say) is
// not told as removed: the new text is told as inserted.
void TLabel::announceTextChange(const QString &before)
{
    if (text() == before || isRule())
        return;
    QAccessibleTextUpdateEvent event(this, 0, m_textPainted ? before : QString(), text());
    QAccessible::updateAccessibility(&event);
}
