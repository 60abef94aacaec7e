#pragma once

#include <QWidget>

class TApplication;

// Base of the program's windows. The owner, the application object, keeps
// the form and destroys it; the first form created is the main form.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(TApplication *owner);
};
