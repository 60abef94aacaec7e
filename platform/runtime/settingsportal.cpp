/*
 * Keeps the program's dark and high-contrast state in step with the desktop's settings over D-Bus.
 * The constructor subscribes to changes and then sends one asynchronous read per setting. Answers
 * and change signals both end in take(), which stores the raw value and works out the appearance
 * afresh from all the stored values.
 */
#include "settingsportal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

struct Key
{
    const char *group;
    const char *name;
};

// In the order of SettingsPortal::Setting.
constexpr Key keys[] = {
    {"org.freedesktop.appearance", "color-scheme"},
    {"org.freedesktop.appearance", "contrast"},
    {"org.gnome.desktop.a11y.interface", "high-contrast"},
};

// Read answers a variant inside a variant, ReadOne and the change signal one.
QVariant unwrapped(QVariant value)
{
    // Strips as many layers as there are, so callers need not know which method answered; a value
    // without a wrapper comes back unchanged.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

SettingsPortal::SettingsPortal(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // The whole message: Qt 6.4 connects no slot that takes the value as a
    // QDBusVariant. Any sender on the portal's path and interface.
    m_bus.connect(QString(), path, interface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"), this,
                  SLOT(settingChanged(QDBusMessage)));
    // Subscribing comes first, so that a change made while these reads are under way is not
    // missed.
    for (int setting = 0; setting < SettingCount; ++setting)
        read(Setting(setting), "ReadOne");
}

void SettingsPortal::read(Setting setting, const char *method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QLatin1String(method));
    call << QLatin1String(keys[setting].group) << QLatin1String(keys[setting].name);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The lambda keeps the bare method pointer until the answer comes, so method must be a string
    // literal or live as long.
    const auto answered = [this, setting, method](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        const QDBusMessage reply = answer->reply();
        // The retry passes "Read", which fails the name test below, so a second error ends the
        // attempt instead of looping.
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // A portal older than version 2 has no ReadOne.
            if (qstrcmp(method, "ReadOne") == 0
                && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
                read(setting, "Read");
            return;
        }
        if (!m_changeHeard[setting] && !reply.arguments().isEmpty())
            take(setting, unwrapped(reply.arguments().constFirst()));
    };
    connect(watcher, &QDBusPendingCallWatcher::finished, this, answered);
}

void SettingsPortal::settingChanged(const QDBusMessage &change)
{
    const QList<QVariant> arguments = change.arguments();
    const QString group = arguments.value(0).toString();
    const QString key = arguments.value(1).toString();
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (group == QLatin1String(keys[setting].group) && key == QLatin1String(keys[setting].name)) {
            m_changeHeard[setting] = true;
            take(Setting(setting), unwrapped(arguments.value(2)));
        }
    }
}

void SettingsPortal::take(Setting setting, const QVariant &value)
{
    m_values[setting] = value;
    // Values not yet told convert to 0 and false. With contrast 0 and GNOME's high-contrast true,
    // highContrast is true; if contrast then becomes 1, the result is equal and no signal is sent.
    const Appearance asked{
        .dark = m_values[ColorScheme].toUInt() == 1,
        .highContrast = m_values[Contrast].toUInt() == 1 || m_values[GnomeHighContrast].toBool(),
    };
    if (asked == m_appearance)
        return;
    m_appearance = asked;
    emit appearanceChanged(m_appearance);
}
