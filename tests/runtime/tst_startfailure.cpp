/*
 * Gives startFailure() and blamesTheDisplay() lists of held Qt messages, one row for each cause of
 * a failed start, and compares the printed line and the yes-or-no answer with the row. Small
 * helpers build the messages, the data function puts them in order, and the test function sets the
 * environment from the row before it calls either function, because some of the expected lines
 * name environment variables.
 */
#include "startfailure.h"

#include <QTest>

// The line a failed start prints, from what Qt said before it gave up: the
// rows hold Qt's own messages, as Qt 6 gives them in each case.
class tst_StartFailure : public QObject
{
    Q_OBJECT

private slots:
    void namesTheCause_data();
    void namesTheCause();
};

// Makes the type known to Qt's meta-type system, through which QTest stores column values; the
// "messages" column is a list of it.
Q_DECLARE_METATYPE(HeldMessage)

namespace {

// Ends the list in every row, so it can't tell one cause from another: the last row holds nothing
// else and expects the line that points to Qt's own message.
const HeldMessage gaveUp{QtFatalMsg, "default", {}, {}, 0,
                         QStringLiteral("This application failed to start because no Qt platform plugin could be "
                                        "initialized. Reinstalling the application may fix this problem.")};

HeldMessage said(QtMsgType type, const QByteArray &category, const QString &text)
{
    // The empty braces and the zero fill the members between category and text, which no row
    // varies.
    return {type, category, {}, {}, 0, text};
}

HeldMessage notLoaded(const QString &plugin)
{
    return said(QtCriticalMsg, "qt.qpa.plugin",
                QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it was found.")
                    .arg(plugin));
}

} // namespace

void tst_StartFailure::namesTheCause_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QList<HeldMessage>>("messages");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("blamesTheDisplay");

    QTest::addRow("an X display that does not answer")
        << QByteArray() << QByteArray(":65535")
        << QList<HeldMessage>{said(QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display :65535")),
                              notLoaded(QStringLiteral("xcb")), gaveUp}
        << QStringLiteral("tetrads: не удалось открыть экран DISPLAY=:65535: он не отвечает") << true;
    QTest::addRow("Wayland asked for, no Wayland display")
        << QByteArray("wayland") << QByteArray()
        << QList<HeldMessage>{said(QtCriticalMsg, QByteArray(),
                                   QStringLiteral("Failed to create wl_display (No such file or directory)")),
                              notLoaded(QStringLiteral("wayland")), gaveUp}
        << QStringLiteral("tetrads: не удалось открыть экран: переменная WAYLAND_DISPLAY не задана") << true;
    QTest::addRow("a platform plugin that is not there")
        << QByteArray("foo") << QByteArray(":0")
        << QList<HeldMessage>{said(QtWarningMsg, "qt.qpa.plugin",
                                   QStringLiteral("Could not find the Qt platform plugin \"foo\" in \"\"")),
                              gaveUp}
        << QStringLiteral("tetrads: модуль платформы \"foo\" не найден") << false;
    // The first row holds this same message about xcb, but after a failed connection. There the
    // display is blamed, here the plugin, so the earlier message has to decide.
    QTest::addRow("a platform plugin that is there and does not load")
        << QByteArray() << QByteArray(":0") << QList<HeldMessage>{notLoaded(QStringLiteral("xcb")), gaveUp}
        << QStringLiteral("tetrads: модуль платформы \"xcb\" не загружается: не хватает библиотеки, или он повреждён")
        << false;
    QTest::addRow("Qt gives up for a reason of its own")
        << QByteArray() << QByteArray(":0") << QList<HeldMessage>{gaveUp}
        << QStringLiteral("tetrads: Qt не удалось запустить, его сообщение ниже") << false;
}

void tst_StartFailure::namesTheCause()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QList<HeldMessage>, messages);
    QFETCH(QString, expected);
    QFETCH(bool, blamesTheDisplay);

    // On Unix an empty value leaves the variable set but empty, which is not the same as unset.
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", display);
    // Removed so that the desktop session running the test can't change the outcome; the Wayland
    // row also expects this variable to be reported as not set.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    QCOMPARE(startFailure(messages), expected);
    // The leading :: reaches the function, which the fetched local of the same name hides.
    QCOMPARE(::blamesTheDisplay(messages), blamesTheDisplay);
}

// Creates no GUI application, so the test itself loads no platform plugin and can run with the bad
// values it sets.
QTEST_GUILESS_MAIN(tst_StartFailure)
#include "tst_startfailure.moc"
