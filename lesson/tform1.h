#pragma once

#include "tform.h"
#include "ui_tform1.h"

// The lesson window. Its controls, built from the window description, are the
// whole state of the lesson: which of them are visible and enabled is the
// phase, and the texts of the fields are the number being converted.
class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QObject *owner);

public slots:
    void step1Click();
    void step2Click();
    void renewClick();
};

extern TForm1 *Form1;
