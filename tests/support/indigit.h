#pragma once

#include "tmaskedit.h"

#include <QLayout>

// The lesson's input field as the window describes it, as it opens.
inline TMaskEdit *addInDigit(QLayout *layout)
{
    auto *inDigit = new TMaskEdit;
    inDigit->setObjectName(QStringLiteral("inDigit"));
    inDigit->setEditMask(QStringLiteral(">AAAA;1; "));
    inDigit->setMaxLength(4);
    inDigit->setText(QStringLiteral("FFFF"));
    layout->addWidget(inDigit);
    return inDigit;
}
