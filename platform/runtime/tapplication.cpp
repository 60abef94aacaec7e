#include "tapplication.h"

#include <QMessageBox>
#include <QPointer>

TApplication *Application = nullptr;

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    Application = this;
    setFallbackExceptionReporter([this](const Exception &exception) { showErrorBox(exception); });
}

TApplication::~TApplication()
{
    // Forms go before the application object that owns them.
    m_forms.clear();
    setFallbackExceptionReporter({});
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
}

void TApplication::Run()
{
    if (TForm *form = MainForm()) {
        form->show();
        exec();
    }
}

TForm *TApplication::MainForm() const
{
    return m_forms.empty() ? nullptr : m_forms.front().get();
}

QString TApplication::Title() const
{
    return applicationDisplayName();
}

Q_DECL_COLD_FUNCTION void TApplication::ShowException(const Exception &exception)
{
    reportException(exception);
}

Q_DECL_COLD_FUNCTION void TApplication::showErrorBox(const Exception &exception)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> owner = activeWindow();
    QMessageBox box(QMessageBox::Critical, Title(), errorBoxText(exception.Message()),
                    QMessageBox::Ok, owner);
    box.exec();
    // Like any modal box, it hands the activation back to the window it was
    // shown over, and before that window takes more input: a click that
    // came meanwhile would move the focus unseen, past a refusing field.
    // Not every platform does that by itself.
    if (owner && owner->isVisible() && !owner->isActiveWindow()) {
        owner->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    dispatch([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
