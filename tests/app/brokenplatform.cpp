#include <QObject>

int absentLibraryAnswer();

// A platform plugin as far as Qt's search for one goes, which needs a
// library the machine does not have: it is found, and it does not load.
class BrokenPlatformPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "brokenplatform.json")

public:
    Q_INVOKABLE int answer() const;
};

int BrokenPlatformPlugin::answer() const
{
    return absentLibraryAnswer();
}

#include "brokenplatform.moc"
