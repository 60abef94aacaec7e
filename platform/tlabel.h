#pragma once

#include "accessibility.h"

#include <QLabel>

// A static text; its caption is the label's text.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TLabel(QWidget *parent = nullptr) : QLabel(parent) { }

    QString Caption() const { return text(); }
    void setCaption(const QString &caption)
    {
        const QString before = text();
        setText(caption);
        announceTextChange(this, before);
    }
};
