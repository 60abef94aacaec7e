#include "desktopcolours.h"
#include "kdecolourscheme.h"
#include "palettes.h"
#include "settingsportal.h"
#include "standinportal.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

// The desktop's colours followed against the tests' stand-in portal, on a
// private session bus of its own (the test runs in dbus-run-session), and,
// as on KDE, a kdeglobals in a scratch configuration folder. Each change is
// one round: the application's palette is set once, a control's palette
// changes once, and kdeglobals is read once.
class tst_DesktopColours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void oneRoundPerChange_data();
    void oneRoundPerChange();
    void kdeglobalsReadOncePerRewrite();
    void kdeglobalsWrittenBeforeThePortalTells();

private:
    QPalette m_desktop;
    std::unique_ptr<QWidget> m_window;
    QWidget *m_control = nullptr;
};

Q_DECLARE_METATYPE(Appearance)

namespace {

// How many events of one type an object receives while it lives.
class EventCount : public QObject
{
public:
    EventCount(QObject *watched, QEvent::Type type) : m_watched(watched), m_type(type)
    {
        watched->installEventFilter(this);
    }

    int count() const
    {
        // A window hears of the application's palette through a posted event.
        QCoreApplication::sendPostedEvents();
        return m_count;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QObject *m_watched;
    QEvent::Type m_type;
    int m_count = 0;
};

// How many times files named kdeglobals in a folder are opened, by anyone,
// since it was made or last asked. QSettings reads a file again only where
// it has changed: a second read of one just read opens nothing.
class Openings
{
public:
    explicit Openings(const QString &folder)
        : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~Openings() { close(m_inotify); }
    Openings(const Openings &) = delete;
    Openings &operator=(const Openings &) = delete;

    int taken()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(m_inotify, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && qstrcmp(event->name, "kdeglobals") == 0)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int m_inotify;
};

QByteArray schemeWithButton(const QByteArray &face)
{
    return "[Colors:Button]\nBackgroundNormal=" + face + "\n[Colors:Window]\nBackgroundNormal=" + face + "\n";
}

void writeInPlace(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// KDE in a light scheme, its kdeglobals at 'globals', as Qt's KDE theme
// leaves it: the scheme's palette is the application's, and the portal asks
// for no dark. Returns the portal.
std::unique_ptr<QProcess> startLightKdeDesktop(const QString &globals)
{
    writeInPlace(globals, schemeWithButton("252,252,252"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QFileInfo(globals).path()));
    QApplication::setPalette(kdeSchemePalette(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                                              QApplication::style()->standardPalette()));
    return startStandInPortal({QStringLiteral("color-scheme=0")});
}

// The portal's settings for what is asked.
QStringList portalSettings(const Appearance &asked)
{
    return {QStringLiteral("color-scheme=") + QLatin1Char(asked.dark ? '1' : '0'),
            QStringLiteral("contrast=") + QLatin1Char(asked.highContrast ? '1' : '0')};
}

} // namespace

void tst_DesktopColours::initTestCase()
{
    m_desktop = QApplication::palette();
}

// A shown window with a control in it, on the desktop's palette, and no
// kdeglobals anywhere: a desktop other than KDE.
void tst_DesktopColours::init()
{
    wearAppearance({}, m_desktop);
    qputenv("XDG_CONFIG_DIRS", "/nonexistent");
    qputenv("XDG_CONFIG_HOME", "/nonexistent");
    m_window = std::make_unique<QWidget>();
    m_control = new QWidget(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_DesktopColours::oneRoundPerChange_data()
{
    QTest::addColumn<Appearance>("before");
    QTest::addColumn<Appearance>("after");

    const Appearance light;
    const Appearance dark{.dark = true};
    const Appearance highContrast{.highContrast = true};
    const Appearance highContrastDark{.dark = true, .highContrast = true};
    QTest::addRow("high contrast to dark") << highContrastDark << dark;
    QTest::addRow("dark to high contrast") << dark << highContrastDark;
    QTest::addRow("light to dark") << light << dark;
    QTest::addRow("dark to light") << dark << light;
    QTest::addRow("light to high contrast") << light << highContrast;
}

void tst_DesktopColours::oneRoundPerChange()
{
    QFETCH(Appearance, before);
    QFETCH(Appearance, after);

    const auto portal = startStandInPortal(portalSettings(before));
    QVERIFY(portal);
    DesktopColours colours(new SettingsPortal(QDBusConnection::sessionBus()));
    QTRY_COMPARE(wornAppearance(), before);
    QCoreApplication::sendPostedEvents();

    const EventCount applicationPalette(qApp, QEvent::ApplicationPaletteChange);
    const EventCount controlPalette(m_control, QEvent::PaletteChange);
    portal->write(portalSettings(after).join(u'\n').toLatin1() + '\n');
    QTRY_COMPARE(wornAppearance(), after);
    QCOMPARE(applicationPalette.count(), 1);
    QCOMPARE(controlPalette.count(), 1);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

// As on KDE, where Qt's KDE theme has given the scheme's palette.
void tst_DesktopColours::kdeglobalsReadOncePerRewrite()
{
    QTemporaryDir config;
    const QString globals = config.filePath(QStringLiteral("kdeglobals"));
    const auto portal = startLightKdeDesktop(globals);
    QVERIFY(portal);
    DesktopColours colours(new SettingsPortal(QDBusConnection::sessionBus()));
    QTest::qWait(100);

    Openings openings(config.path());
    const EventCount applicationPalette(qApp, QEvent::ApplicationPaletteChange);
    writeInPlace(globals, schemeWithButton("49,54,59"));
    // The test's own opening, to write.
    QCOMPARE(openings.taken(), 1);
    QTRY_COMPARE(QApplication::palette().color(QPalette::Button), QColor(49, 54, 59));
    // A read still to come would come once the watcher has settled.
    QTest::qWait(200);
    QCOMPARE(openings.taken(), 1);
    QCOMPARE(applicationPalette.count(), 1);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

// As Plasma switches to a dark scheme: it writes kdeglobals, then its
// portal tells the change. The window goes at once to the scheme's own
// dark palette, never through the program's dark one on the old scheme.
void tst_DesktopColours::kdeglobalsWrittenBeforeThePortalTells()
{
    QTemporaryDir config;
    const QString globals = config.filePath(QStringLiteral("kdeglobals"));
    const auto portal = startLightKdeDesktop(globals);
    QVERIFY(portal);
    DesktopColours colours(new SettingsPortal(QDBusConnection::sessionBus()));
    QTest::qWait(100);

    const EventCount applicationPalette(qApp, QEvent::ApplicationPaletteChange);
    QByteArray darkScheme = schemeWithButton("49,54,59");
    darkScheme += "[Colors:View]\nForegroundNormal=252,252,252\n[Colors:Window]\nForegroundNormal=252,252,252\n";
    writeInPlace(globals, darkScheme);
    portal->write("color-scheme=1\n");
    QTRY_VERIFY(wornAppearance().dark);
    QCOMPARE(QApplication::palette().color(QPalette::Button), QColor(49, 54, 59));
    QTest::qWait(200);
    QCOMPARE(applicationPalette.count(), 1);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

QTEST_MAIN(tst_DesktopColours)

#include "tst_desktopcolours.moc"
