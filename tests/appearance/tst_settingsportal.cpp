#include "settingsportal.h"
#include "standinportal.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// The portal client against the tests' stand-in portal, on a private
// session bus of its own (the test runs in dbus-run-session).
class tst_SettingsPortal : public QObject
{
    Q_OBJECT

private slots:
    void asksAtStart_data();
    void asksAtStart();
    void followsTheChangesItIsTold();
    void keepsAChangeToldBeforeTheAnswer();
    void asksAgainWhenThePortalRestarts();
    void awaitsTheAnswerBoundedly_data();
    void awaitsTheAnswerBoundedly();
};

Q_DECLARE_METATYPE(Appearance)

namespace {

// Waits for the stand-in portal to print 'line'.
bool printed(QProcess &portal, const QByteArray &line)
{
    while (portal.canReadLine() || portal.waitForReadyRead(10000)) {
        if (portal.readLine().trimmed() == line)
            return true;
    }
    return false;
}

} // namespace

// Every row also sets GNOME's high contrast, which is read last: once it is
// taken, the answers read before it have been taken or refused.
void tst_SettingsPortal::asksAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dark");

    QTest::addRow("nothing else set") << QStringList{} << false;
    QTest::addRow("dark") << QStringList{"color-scheme=1"} << true;
    QTest::addRow("light preferred") << QStringList{"color-scheme=2"} << false;
    QTest::addRow("dark, from a portal without ReadOne") << QStringList{"--version", "1", "color-scheme=1"} << true;
    QTest::addRow("dark in a nested variant") << QStringList{"color-scheme:=<uint32 1>"} << true;
    for (const char *wrongType : {"'1'", "true", "int32 1", "1.0"})
        QTest::addRow("dark as %s is not taken", wrongType)
            << QStringList{QStringLiteral("color-scheme:=") + QLatin1String(wrongType)} << false;
}

void tst_SettingsPortal::asksAtStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, dark);

    const auto portal = startStandInPortal(arguments << QStringLiteral("high-contrast=true"));
    QVERIFY(portal);
    SettingsPortal client(QDBusConnection::sessionBus());
    QTRY_VERIFY(client.appearance().highContrast);
    QCOMPARE(client.appearance().dark, dark);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

void tst_SettingsPortal::followsTheChangesItIsTold()
{
    const auto portal = startStandInPortal({QStringLiteral("contrast=1")});
    QVERIFY(portal);
    SettingsPortal client(QDBusConnection::sessionBus());
    client.follow();
    QTRY_VERIFY(client.appearance().highContrast);
    QSignalSpy changes(&client, &SettingsPortal::appearanceChanged);

    portal->write("color-scheme=1\n");
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes.last().first().value<Appearance>(), (Appearance{.dark = true, .highContrast = true}));

    // A change of the wrong type is not taken; the next right one is.
    portal->write("contrast:='0'\ncontrast=0\n");
    QTRY_COMPARE(changes.size(), 2);
    QCOMPARE(changes.last().first().value<Appearance>(), (Appearance{.dark = true, .highContrast = false}));
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

// The answers to the readings it sent come after a change it was told
// meanwhile: they hold the settings from before it, and the change stands.
void tst_SettingsPortal::keepsAChangeToldBeforeTheAnswer()
{
    const auto portal = startStandInPortal({QStringLiteral("--late"), QStringLiteral("color-scheme=0")});
    QVERIFY(portal);
    SettingsPortal client(QDBusConnection::sessionBus());
    client.follow();
    // One reading as it is made, one as it starts to follow.
    QVERIFY(printed(*portal, "held"));
    QVERIFY(printed(*portal, "held"));
    portal->write("color-scheme=1\n");
    QVERIFY(printed(*portal, "changed"));
    QTRY_VERIFY(client.appearance().dark);
    QSignalSpy answered(&client, &SettingsPortal::allAnswered);

    portal->write("answer\n");
    QVERIFY(printed(*portal, "answered"));
    QTRY_COMPARE(answered.size(), 1);
    QVERIFY(client.appearance().dark);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

void tst_SettingsPortal::asksAgainWhenThePortalRestarts()
{
    auto portal = startStandInPortal({});
    QVERIFY(portal);
    SettingsPortal client(QDBusConnection::sessionBus());
    client.follow();
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());

    portal = startStandInPortal({QStringLiteral("color-scheme=1")});
    QVERIFY(portal);
    QTRY_VERIFY(client.appearance().dark);
    portal->closeWriteChannel();
    QVERIFY(portal->waitForFinished());
}

// The answer is waited for at most the limit given, and only as long as it
// takes to come: at once where no portal is on the bus.
void tst_SettingsPortal::awaitsTheAnswerBoundedly_data()
{
    QTest::addColumn<bool>("withPortal");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("waitsTheLimit");

    QTest::addRow("a portal that answers dark") << true << QStringList{"color-scheme=1"} << true << false;
    QTest::addRow("no portal on the bus") << false << QStringList{} << false << false;
    QTest::addRow("a portal that never answers") << true << QStringList{"--silent", "color-scheme=1"} << false
                                                 << true;
}

void tst_SettingsPortal::awaitsTheAnswerBoundedly()
{
    QFETCH(bool, withPortal);
    QFETCH(QStringList, arguments);
    QFETCH(bool, dark);
    QFETCH(bool, waitsTheLimit);
    constexpr std::chrono::milliseconds limit{400};

    const auto portal = withPortal ? startStandInPortal(arguments) : nullptr;
    QVERIFY(portal || !withPortal);
    SettingsPortal client(QDBusConnection::sessionBus());
    QElapsedTimer waited;
    waited.start();
    client.awaitAnswers(limit);
    const auto elapsed = std::chrono::milliseconds(waited.elapsed());
    QCOMPARE(client.appearance().dark, dark);
    QCOMPARE(elapsed >= limit, waitsTheLimit);
    QVERIFY2(elapsed < limit + std::chrono::milliseconds(200), qPrintable(QString::number(elapsed.count())));
    if (portal) {
        portal->closeWriteChannel();
        QVERIFY(portal->waitForFinished());
    }
}

QTEST_GUILESS_MAIN(tst_SettingsPortal)
#include "tst_settingsportal.moc"
