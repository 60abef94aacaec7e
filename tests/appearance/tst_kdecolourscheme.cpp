/*
 * Checks that a palette built from kdeglobals equals the one Qt's own KDE theme gives, and that a
 * KdeColourScheme follows the file however it is saved. The rows carry the write itself as a
 * function, so one test body serves a rewrite in place, a rename over the old file and a removal.
 * The body lays out its files, makes the scheme, checks the first button face, writes, and waits
 * for the new one. The files must be laid out before the scheme is made, since its first palette
 * is compared at once.
 */
#include "kdecolourscheme.h"

#include <QApplication>
#include <QFile>
#include <QMetaEnum>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

QByteArray schemeWithButton(const QByteArray &face)
{
    return "[Colors:Button]\nBackgroundNormal=" + face + "\n";
}

const QByteArray lightScheme = schemeWithButton("252,252,252");
const QByteArray darkScheme = schemeWithButton("49,54,59");
// A file that exists but names no button face, so the colour has to come from the next folder or,
// where that has none either, from the default.
const QByteArray noColours = "[General]\nColorScheme=\n";
// Qt's KDE theme where no scheme names a button face.
const QColor defaultButton(223, 220, 217);

// Truncating keeps the same file on disk, unlike replace(). The file is closed as the function
// returns, which flushes the text. A failed QVERIFY here returns from this helper only, not from
// the test that called it.
void writeInPlace(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// As KConfig saves: a new file renamed over the old one.
void replace(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    // The old file stays at the path until commit() renames the new one over it, so a watch on the
    // old file itself would be left on a file no longer there.
    QVERIFY(file.commit());
}

// The second parameter is unused; it gives the function the same shape as the two writers, so that
// a Write can hold it.
void removeFile(const QString &path, const QByteArray &)
{
    QVERIFY(QFile::remove(path));
}

QStringList differences(const QPalette &ours, const QPalette &qts)
{
    QStringList found;
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    // Active, Disabled and Inactive lie below NColorGroups; Current and All come after it and are
    // not groups of their own.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = QPalette::ColorGroup(group);
            const auto colourRole = QPalette::ColorRole(role);
            // Brushes are compared, not just colours, so a differing style or alpha counts too,
            // though the text then shows the same #rrggbb on both sides.
            if (ours.brush(colourGroup, colourRole) != qts.brush(colourGroup, colourRole))
                found << QStringLiteral("%1 %2: %3, Qt %4")
                             .arg(QLatin1String(groups.valueToKey(group)), QLatin1String(roles.valueToKey(role)),
                                  ours.color(colourGroup, colourRole).name(),
                                  qts.color(colourGroup, colourRole).name());
        }
    }
    return found;
}

} // namespace

using Write = std::function<void(const QString &, const QByteArray &)>;
Q_DECLARE_METATYPE(Write)

class tst_KdeColourScheme : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtsOwnKdeTheme();
    void followsEveryWayOfSaving_data();
    void followsEveryWayOfSaving();
};

// Run in a KDE session's variables on X11 (see CMakeLists.txt), where Qt's
// own KDE theme has read the scheme: what it gave is the palette.
void tst_KdeColourScheme::readsAsQtsOwnKdeTheme()
{
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP") != QLatin1String("KDE"))
        QSKIP("Qt's KDE theme is not in use here");
    const QPalette ours = kdeSchemePalette(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                                           QApplication::style()->standardPalette());
    const QStringList differing = differences(ours, QApplication::palette());
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1String("; "))));
}

void tst_KdeColourScheme::followsEveryWayOfSaving_data()
{
    // A null userBefore or systemBefore means that the file is not there at all when the scheme is
    // made.
    QTest::addColumn<QByteArray>("userBefore");
    QTest::addColumn<QByteArray>("systemBefore");
    QTest::addColumn<bool>("inSystemFolder");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QColor>("buttonBefore");
    QTest::addColumn<QColor>("buttonAfter");

    const Write inPlace = writeInPlace;
    const Write renamed = replace;
    const Write removed = removeFile;
    const QColor light(252, 252, 252);
    const QColor dark(49, 54, 59);
    QTest::addRow("rewritten in place") << lightScheme << QByteArray() << false << inPlace << darkScheme << light
                                        << dark;
    QTest::addRow("replaced by a renamed file")
        << darkScheme << QByteArray() << false << renamed << lightScheme << dark << light;
    QTest::addRow("removed") << darkScheme << QByteArray() << false << removed << QByteArray() << dark
                             << defaultButton;
    QTest::addRow("created where there was none")
        << QByteArray() << QByteArray() << false << renamed << darkScheme << defaultButton << dark;
    QTest::addRow("rewritten in the system folder, under a user file without colours")
        << noColours << lightScheme << true << inPlace << darkScheme << light << dark;
    QTest::addRow("created in the system folder, under a user file without colours")
        << noColours << QByteArray() << true << renamed << lightScheme << defaultButton << light;
}

void tst_KdeColourScheme::followsEveryWayOfSaving()
{
    QFETCH(QByteArray, userBefore);
    QFETCH(QByteArray, systemBefore);
    QFETCH(bool, inSystemFolder);
    QFETCH(Write, write);
    QFETCH(QByteArray, written);
    QFETCH(QColor, buttonBefore);
    QFETCH(QColor, buttonAfter);

    QTemporaryDir user;
    QTemporaryDir system;
    const QString userFile = user.filePath(QStringLiteral("kdeglobals"));
    const QString systemFile = system.filePath(QStringLiteral("kdeglobals"));
    if (!userBefore.isNull())
        writeInPlace(userFile, userBefore);
    if (!systemBefore.isNull())
        writeInPlace(systemFile, systemBefore);

    // The user's folder comes first and so wins; the system's is looked at for what the user's
    // file leaves out.
    KdeColourScheme scheme({user.path(), system.path()}, QApplication::style()->standardPalette());
    QSignalSpy changed(&scheme, &KdeColourScheme::changed);
    QCOMPARE(scheme.palette().color(QPalette::Button), buttonBefore);

    const QString target = inSystemFolder ? systemFile : userFile;
    write(target, written);
    QTRY_COMPARE(scheme.palette().color(QPalette::Button), buttonAfter);
    QVERIFY(!changed.isEmpty());
    // Watched still: a save in place, which only a watch on the file itself
    // sees, is followed after it too.
    writeInPlace(target, schemeWithButton("10,20,30"));
    // (10,20,30) is in none of the rows, so a palette left from an earlier step can't pass. After
    // "removed", this write creates the file anew.
    QTRY_COMPARE(scheme.palette().color(QPalette::Button), QColor(10, 20, 30));
}

// The application has to exist before the tests run, as they use its style, its palette and its
// event loop. The result of qExec is the exit code, nonzero where a test failed.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    tst_KdeColourScheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kdecolourscheme.moc"
