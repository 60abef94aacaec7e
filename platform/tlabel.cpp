#include "tlabel.h"

#include "accessibility.h"
#include "textfit.h"

void TLabel::setCaption(const QString &caption)
{
    const QString before = text();
    setText(caption);
    if (isVisible())
        fitText();
    announceTextChange(this, before);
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
