#include "tlabel.h"

#include "textfit.h"

#include <QAccessible>

void TLabel::setCaption(const QString &caption)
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
    fitText();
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
void TLabel::announceTextChange(const QString &before)
{
    if (text() == before || isRule())
        return;
    QAccessibleTextUpdateEvent event(this, 0, before, text());
    QAccessible::updateAccessibility(&event);
}
