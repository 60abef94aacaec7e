/*
 * Turns the messages Qt gave before a failed start into one line for the user. startFailure()
 * tries the causes in a fixed order: the display, a plugin not found, a plugin not loaded, then a
 * general line. Causes are recognised by the opening words of Qt's messages, so other wording
 * falls through to the general line.
 */
#include "startfailure.h"

#include <algorithm>

namespace {

// Qt names the platform plugin only in these warnings of its own, in
// English; nothing else tells the causes apart.
const QString notFound = QStringLiteral("Could not find the Qt platform plugin");
const QString notLoaded = QStringLiteral("Could not load the Qt platform plugin");

bool onWayland()
{
    // An explicit platform outranks the session type: xcb chosen inside a Wayland session gives
    // false, so DISPLAY is the variable reported.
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
    // Both values go into one arg() call, so a %1 inside the display's value is not replaced in
    // turn.
    return QStringLiteral("tetrads: не удалось открыть экран %1=%2: он не отвечает")
        .arg(QLatin1String(variable), QString::fromLocal8Bit(value));
}

// The plugin named in the first of Qt's messages that begins with opening.
QString pluginNamedAfter(const QList<HeldMessage> &said, const QString &opening)
{
    // The name is the text between the first two quotes: plugin "xcb" in "" yields xcb.
    for (const HeldMessage &message : said) {
        if (message.text.startsWith(opening))
            return message.text.section(QLatin1Char('"'), 1, 1);
    }
    return {};
}

} // namespace

bool blamesTheDisplay(const QList<HeldMessage> &said)
{
    return std::any_of(said.cbegin(), said.cend(), [](const HeldMessage &message) {
        const bool noX = message.category == "qt.qpa.xcb"
            && message.text.startsWith(QLatin1String("could not connect to display"));
        return noX || message.text.startsWith(QLatin1String("Failed to create wl_display"));
    });
}

QString startFailure(const QList<HeldMessage> &said)
{
    // Tested first because Qt's messages may blame the plugin as well when only the display
    // failed.
    if (blamesTheDisplay(said))
        return displayFailure();
    if (const QString plugin = pluginNamedAfter(said, notFound); !plugin.isNull())
        return QStringLiteral("tetrads: модуль платформы \"%1\" не найден").arg(plugin);
    if (const QString plugin = pluginNamedAfter(said, notLoaded); !plugin.isNull())
        return QStringLiteral("tetrads: модуль платформы \"%1\" не загружается: не хватает библиотеки, "
                              "или он повреждён")
            .arg(plugin);
    return QStringLiteral("tetrads: Qt не удалось запустить, его сообщение ниже");
}
