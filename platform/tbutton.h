#pragma once

#include <QPushButton>

// A push button whose click runs its OnClick handlers the way the loop runs
// any event handler: an Exception they raise is reported and the loop goes on.
class TButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

signals:
    void OnClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
