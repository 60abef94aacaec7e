#include "commandline.h"
#include "desktopcolours.h"
#include "desktopintegration.h"
#include "startfailure.h"
#include "tapplication.h"
#include "winmain.h"

#include <QGuiApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's platform plugin says, where it cannot start, a few lines about
// plugins and reinstalling and then aborts. The learner is told instead,
// in one line, what failed, followed by Qt's own words where they help,
// and the program ends with status 1. Other messages given while the
// application object is built are passed on once it stands.
QList<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

[[noreturn]] void failToStart()
{
    std::fprintf(stderr, "%s\n", startFailure(heldMessages).toLocal8Bit().constData());
    if (!blamesTheDisplay(heldMessages)) {
        for (const HeldMessage &message : std::as_const(heldMessages)) {
            const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData());
            passOn(message.type, context, message.text);
        }
    }
    std::fflush(stderr);
    std::_Exit(1);
}

Q_DECL_COLD_FUNCTION void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    heldMessages.append({type, context.category, context.file, context.function, context.line, text});
    if (type == QtFatalMsg)
        failToStart();
}

void passHeldMessagesOn()
{
    qInstallMessageHandler(passOn);
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char **argv)
{
    answerBeforeStart(argc, argv);
    passOn = qInstallMessageHandler(holdWhileStarting);
    TApplication application(argc, argv);
    passHeldMessagesOn();
    if (const std::optional<int> refused = answerAfterStart(application))
        return *refused;
    installDesktopIntegration();
    followDesktopColours();
    // A Wayland desktop finds the window's menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TETRADS_APP_ID));
    return WinMain(nullptr, nullptr, nullptr, 0);
}
