#pragma once

#include "exceptions.h"

#include <QApplication>
#include <QList>

#include <functional>
#include <memory>

class TForm;

// The application object: it owns the program's forms, runs the message
// loop and reports exceptions. An Exception that escapes the handling of an
// event is caught where the event is dispatched and reported; the loop then
// goes on. Every report goes through one reporter, which shows the standard
// error box unless another is set (a test records the messages instead).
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
    // that escapes it is reported, an EAbort is dropped, and the caller goes
    // on. True when the action ran to its end.
    template <class Action>
    static bool dispatch(Action &&action)
    {
        try {
            action();
            return true;
        } catch (const EAbort &) {
        } catch (const Exception &exception) {
            report(exception);
        }
        return false;
    }

    using ExceptionReporter = std::function<void(const Exception &)>;
    // Replaces the reporter; an empty one brings back the error box. Returns the previous one.
    static ExceptionReporter setExceptionReporter(ExceptionReporter reporter);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    friend class TForm;
    void adoptForm(TForm *form);
    static void report(const Exception &exception);
    void showErrorBox(const Exception &exception);
    static ExceptionReporter s_reporter;

    std::vector<std::unique_ptr<TForm>> m_forms;
};

// The one application object, as the program's entry uses it.
extern TApplication *Application;

// Text of the standard error box: a full stop ends a message whose last
// character sorts after '.'.
QString errorBoxText(const QString &message);
