#pragma once

#include "palettes.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

#include <array>

class QDBusMessage;

// What the desktop asks of the program's colours, as the settings portal
// (org.freedesktop.portal.Settings on the session bus) tells it, on GNOME
// and on every desktop that has the portal: dark where its colour scheme
// prefers dark (org.freedesktop.appearance color-scheme 1), high contrast
// where it asks for higher contrast (org.freedesktop.appearance contrast 1,
// or GNOME's own org.gnome.desktop.a11y.interface high-contrast). The
// settings are asked for when it is built, without waiting for the answers,
// through ReadOne (version 2 of the portal) or, where the portal is older,
// Read; every change the portal tells after that is followed. No portal,
// no answer or an error answer leaves a setting unsaid, and nothing asked.
class SettingsPortal : public QObject
{
    Q_OBJECT

public:
    explicit SettingsPortal(const QDBusConnection &bus, QObject *parent = nullptr);

    Appearance appearance() const { return m_appearance; }

signals:
    void appearanceChanged(const Appearance &appearance);

private slots:
    void settingChanged(const QDBusMessage &change);

private:
    enum Setting { ColorScheme, Contrast, GnomeHighContrast, SettingCount };

    void read(Setting setting, const char *method);
    void take(Setting setting, const QVariant &value);

    QDBusConnection m_bus;
    std::array<QVariant, SettingCount> m_values;
    // A setting the portal has told a change of: an answer to the reading
    // at start that comes after it is older.
    std::array<bool, SettingCount> m_changeHeard{};
    Appearance m_appearance;
};
