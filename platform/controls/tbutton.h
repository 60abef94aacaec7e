#pragma once

#include "fonts.h"

#include <QPushButton>

// A push button whose click runs its OnClick handlers the way the loop runs
// any event handler: an Exception they raise is reported and the loop goes on.
// Space, Return and keypad Enter click the button that has the focus. A
// click, however it comes (mouse, keys, the accessibility bridge, the
// program), first checks the control that holds the window's focus as
// leaving it would (see CheckedOnLeaving); a control that refuses keeps the
// click from running.
class TButton : public QPushButton, public DescribedFontProperties<TButton>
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

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void runClick();
    bool focusedControlLetsGo() const;
};
