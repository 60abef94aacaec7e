#pragma once

#include "palettes.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

#include <array>
#include <chrono>

class QDBusMessage;

// What the desktop asks of the program's colours, as the settings portal
// (org.freedesktop.portal.Settings on the session bus) tells it, on GNOME
// and on every desktop that has the portal: dark where its colour scheme
// prefers dark (org.freedesktop.appearance color-scheme 1), high contrast
// where it asks for higher contrast (org.freedesktop.appearance contrast 1,
// or GNOME's own org.gnome.desktop.a11y.interface high-contrast). The
// settings are asked for when it is built, without waiting for the answers,
// in one ReadAll. Once it follows them (follow()), they are asked again, and
// again whenever the portal's name gets a new owner (a portal started or
// restarted), and every change the portal tells is followed: the program
// starts sooner where it listens only after its first frame. A value not of
// the type the portal gives that setting (uint32, and a boolean for
// GNOME's) is not taken, whether or not it comes wrapped in variants. No portal, no answer or an error answer leaves the settings
// as they were; one the answer does not list is not set. A bus with no
// portal on it answers at once, with an error.
class SettingsPortal : public QObject
{
    Q_OBJECT

public:
    explicit SettingsPortal(const QDBusConnection &bus, QObject *parent = nullptr);

    Appearance appearance() const { return m_appearance; }
    void follow();

    // Returns once the settings last asked for are answered, or after
    // 'limit', handling meanwhile no input from the user.
    void awaitAnswers(std::chrono::milliseconds limit);

signals:
    void appearanceChanged(const Appearance &appearance);
    void allAnswered();

private slots:
    void settingChanged(const QDBusMessage &change);

private:
    enum Setting { ColorScheme, Contrast, GnomeHighContrast, SettingCount };

    void readAll();
    void answered(const QDBusMessage &reply);
    // Tells the appearance the settings now ask for, where it changed.
    void tell();

    QDBusConnection m_bus;
    std::array<QVariant, SettingCount> m_values;
    // A setting the portal has told a change of since it was last asked:
    // an answer to that asking that comes after it is older.
    std::array<bool, SettingCount> m_changeHeard{};
    // Which asking an answer belongs to: one to a portal that has since
    // been replaced is not taken.
    int m_round = 0;
    // Whether the last asking is still unanswered.
    bool m_awaited = false;
    bool m_following = false;
    Appearance m_appearance;
};
