#include "settingsportal.h"

#include <QDBusArgument>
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

// A value comes in a variant, or one wrapped again.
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
    if (m_bus.isConnected())
        readAll();
}

void SettingsPortal::follow()
{
    if (!m_bus.isConnected() || m_following)
        return;
    m_following = true;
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
    // What changed before it listened.
    readAll();
}

void SettingsPortal::readAll()
{
    ++m_round;
    m_changeHeard.fill(false);
    // One call for the three settings: the program starts sooner than with one each.
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("ReadAll"));
    call << QStringList{QLatin1String(keys[ColorScheme].group), QLatin1String(keys[GnomeHighContrast].group)};
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    m_awaited = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round = m_round](QDBusPendingCallWatcher *answer) {
                answer->deleteLater();
                if (round != m_round)
                    return;
                answered(answer->reply());
                m_awaited = false;
                emit allAnswered();
            });
}

void SettingsPortal::awaitAnswers(std::chrono::milliseconds limit)
{
    if (!m_awaited)
        return;
    QEventLoop loop;
    connect(this, &SettingsPortal::allAnswered, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SettingsPortal::answered(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        return;
    QMap<QString, QVariantMap> groups;
    qvariant_cast<QDBusArgument>(reply.arguments().value(0)) >> groups;
    for (int setting = 0; setting < SettingCount; ++setting) {
        const QVariantMap group = groups.value(QLatin1String(keys[setting].group));
        const auto found = group.constFind(QLatin1String(keys[setting].name));
        // One the portal does not list is not set.
        const QVariant value = found == group.cend() ? QVariant() : unwrapped(*found);
        if (!m_changeHeard[setting] && (!value.isValid() || ofItsType(keys[setting], value)))
            m_values[setting] = value;
    }
    tell();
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
            m_values[setting] = value;
            tell();
        }
    }
}

void SettingsPortal::tell()
{
    const Appearance asked{
        .dark = m_values[ColorScheme].toUInt() == 1,
        .highContrast = m_values[Contrast].toUInt() == 1 || m_values[GnomeHighContrast].toBool(),
    };
    if (asked == m_appearance)
        return;
    m_appearance = asked;
    emit appearanceChanged(m_appearance);
}
