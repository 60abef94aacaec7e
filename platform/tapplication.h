#pragma once

#include "exceptions.h"

#include <QApplication>
#include <QList>

#include <memory>

class TForm;

// The application object: it owns the program's forms, runs the message
// loop and reports exceptions. An Exception that escapes the handling of an
// event is caught where the event is dispatched and shown in the standard
// error box; the loop then goes on.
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
    }
    void Run();

    TForm *MainForm() const;
    QString Title() const;
    void ShowException(const Exception &exception);

    // Runs an action the way the loop runs an event handler: an Exception
    // that escapes it is shown, an EAbort is dropped, and the caller goes on.
    template <class Action>
    static void dispatch(Action &&action)
    {
        try {
            action();
        } catch (const EAbort &) {
        } catch (const Exception &exception) {
            showEscaped(exception);
        }
    }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    friend class TForm;
    void adoptForm(TForm *form);
    static void showEscaped(const Exception &exception);

    std::vector<std::unique_ptr<TForm>> m_forms;
};

// The one application object, as the program's entry uses it.
extern TApplication *Application;

// Text of the standard error box: a full stop ends a message whose last
// character sorts after '.'.
QString errorBoxText(const QString &message);
