#include "desktopcolours.h"
#include "desktopintegration.h"
#include "tapplication.h"
#include "winmain.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's platform plugin says, where it cannot reach the display, a few lines
// about plugins and reinstalling and then aborts. The learner is told
// instead, in one line, which display could not be opened, and the program
// ends with status 1. Other messages given while the application object is
// built are passed on once it stands.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

QList<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

bool onWayland()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("wayland");
    return qgetenv("XDG_SESSION_TYPE") == "wayland";
}

QString displayFailure()
{
    const char *variable = onWayland() ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return QStringLiteral("tetrads: не удалось открыть экран: переменная %1 не задана")
            .arg(QLatin1String(variable));
    return QStringLiteral("tetrads: не удалось открыть экран %1=%2: он не отвечает")
        .arg(QLatin1String(variable), QString::fromLocal8Bit(value));
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", displayFailure().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append({type, context.category, context.file, context.function, context.line, text});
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
    passOn = qInstallMessageHandler(holdWhileStarting);
    TApplication application(argc, argv);
    passHeldMessagesOn();
    installDesktopIntegration();
    followDesktopColours();
    // A Wayland desktop finds the window's menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TETRADS_APP_ID));
    return WinMain(nullptr, nullptr, nullptr, 0);
}
