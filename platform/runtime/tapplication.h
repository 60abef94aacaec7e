#pragma once

#include "dispatch.h"
#include "tform.h"

#include <QApplication>

#include <memory>
#include <vector>

// The application object: it owns the program's forms, runs the message
// loop and reports exceptions. An Exception that escapes the handling of an
// event is caught where the event is dispatched and reported; the loop then
// goes on. Every report goes through the one reporter (dispatch.h), which
// shows the standard error box unless another is set (a test records the
// messages instead).
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void Initialize();
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = new Form(this);
        m_forms.emplace_back(reference);
    }
    void Run();

    TForm *MainForm() const;
    QString Title() const;
    void ShowException(const Exception &exception);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void showErrorBox(const Exception &exception);

    std::vector<std::unique_ptr<TForm>> m_forms;
};

// The one application object, as the program's entry uses it.
extern TApplication *Application;

// Text of the standard error box: a full stop ends a message whose last
// character sorts after '.'.
QString errorBoxText(const QString &message);
