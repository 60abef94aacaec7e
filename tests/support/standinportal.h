#pragma once

#include <QProcess>
#include <QStringList>

#include <memory>

// The tests' stand-in settings portal (tests/app/settingsportal.py) on the
// session bus, with these settings; none where it did not come to own the
// portal's name. Each line written to it changes a setting; it ends, giving
// the name up, once its input is closed. The test defines
// TETRADS_STAND_IN_PORTAL as its path.
inline std::unique_ptr<QProcess> startStandInPortal(const QStringList &arguments)
{
    auto portal = std::make_unique<QProcess>();
    portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    portal->start(QStringLiteral(TETRADS_STAND_IN_PORTAL), arguments);
    if (!portal->waitForStarted())
        return nullptr;
    // It prints "ready" once it owns the portal's name.
    while (!portal->canReadLine() && portal->waitForReadyRead(10000)) {
    }
    if (portal->readLine().trimmed() != "ready")
        return nullptr;
    return portal;
}
