#include "settingsportal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

struct Key
{
    const char *group;
    const char *name;
    QMetaType type;
};

// In the order of SettingsPortal::Setting, each with the type the portal
// documents for it.
constexpr Key keys[] = {
    {"org.freedesktop.appearance", "color-scheme", QMetaType::fromType<uint>()},
    {"org.freedesktop.appearance", "contrast", QMetaType::fromType<uint>()},
    {"org.gnome.desktop.a11y.interface", "high-contrast", QMetaType::fromType<bool>()},
};

// Read answers a variant inside a variant, ReadOne and the change signal one.
QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// "1", true, 1.0 or an int32 1 is not what the portal says dark with.
bool ofItsType(const Key &key, const QVariant &value)
{
    return value.metaType() == key.type;
}

} // namespace

SettingsPortal::SettingsPortal(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // The whole message: Qt 6.4 connects no slot that takes the value as a
    // QDBusVariant. Any sender on the portal's path and interface, so that a
    // restarted portal is heard too.
    m_bus.connect(QString(), path, interface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"), this,
                  SLOT(settingChanged(QDBusMessage)));
    auto *owner = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                if (!newOwner.isEmpty())
                    readAll();
            });
    readAll();
}

void SettingsPortal::readAll()
{
    ++m_round;
    m_unanswered = 0;
    m_changeHeard.fill(false);
    for (int setting = 0; setting < SettingCount; ++setting)
        read(Setting(setting), "ReadOne");
}

void SettingsPortal::read(Setting setting, const char *method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QLatin1String(method));
    call << QLatin1String(keys[setting].group) << QLatin1String(keys[setting].name);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    ++m_unanswered;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, setting, method, round = m_round](QDBusPendingCallWatcher *answer) {
                answer->deleteLater();
                if (round != m_round)
                    return;
                if (!m_changeHeard[setting])
                    answered(setting, method, answer->reply());
                if (--m_unanswered == 0)
                    emit allAnswered();
            });
}

void SettingsPortal::awaitAnswers(std::chrono::milliseconds limit)
{
    if (m_unanswered == 0)
        return;
    QEventLoop loop;
    connect(this, &SettingsPortal::allAnswered, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SettingsPortal::answered(Setting setting, const char *method, const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage) {
        const QVariant value = unwrapped(reply.arguments().value(0));
        if (ofItsType(keys[setting], value))
            take(setting, value);
        return;
    }
    const QString error = reply.errorName();
    // A portal older than version 2 has no ReadOne.
    if (qstrcmp(method, "ReadOne") == 0 && error == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        read(setting, "Read");
        return;
    }
    // A restarted portal may not have a setting the one before had.
    if (error == QLatin1String("org.freedesktop.portal.Error.NotFound"))
        take(setting, QVariant());
}

void SettingsPortal::settingChanged(const QDBusMessage &change)
{
    const QList<QVariant> arguments = change.arguments();
    const QString group = arguments.value(0).toString();
    const QString key = arguments.value(1).toString();
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (group == QLatin1String(keys[setting].group) && key == QLatin1String(keys[setting].name)) {
            const QVariant value = unwrapped(arguments.value(2));
            if (!ofItsType(keys[setting], value))
                return;
            m_changeHeard[setting] = true;
            take(Setting(setting), value);
        }
    }
}

// value: of the setting's type, or none for a setting not set.
void SettingsPortal::take(Setting setting, const QVariant &value)
{
    m_values[setting] = value;
    const Appearance asked{
        .dark = m_values[ColorScheme].toUInt() == 1,
        .highContrast = m_values[Contrast].toUInt() == 1 || m_values[GnomeHighContrast].toBool(),
    };
    if (asked == m_appearance)
        return;
    m_appearance = asked;
    emit appearanceChanged(m_appearance);
}
