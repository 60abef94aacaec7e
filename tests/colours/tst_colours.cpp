#include "contrast.h"
#include "palettes.h"

#include <QTest>

// Contrast as WCAG 2 measures it, the fixed colour that keeps its hue but
// reaches a contrast, and the palettes worn for dark and high contrast.
class TestColours : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void fixedColourReachesTheContrast_data();
    void fixedColourReachesTheContrast();
    void paletteForWhatIsAsked_data();
    void paletteForWhatIsAsked();
    void everyTextReadsOnItsFace_data();
    void everyTextReadsOnItsFace();
};

namespace {

const QColor navy(0, 0, 128);
const QColor fusionFace(239, 239, 239);
const QColor breezeDarkButton(49, 54, 59);

// Fusion's light palette and a KDE dark colour scheme, as the desktop gives them.
QPalette lightDesktop()
{
    return QPalette(Qt::black, fusionFace, Qt::white, QColor(159, 159, 159), QColor(184, 184, 184), Qt::black,
                    Qt::white, Qt::white, fusionFace);
}

QPalette darkDesktop()
{
    const QColor text(252, 252, 252);
    return QPalette(text, breezeDarkButton, QColor(24, 27, 29), QColor(65, 72, 78), QColor(65, 72, 78), text,
                    Qt::white, QColor(27, 30, 32), QColor(42, 46, 50));
}

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

void TestColours::contrastRatio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::addRow("a colour on itself") << navy << navy << 1.0;
    // The pair WCAG's own examples put on either side of 4.5:1; they tell
    // a formula without the curve of sRGB from one with it.
    QTest::addRow("#777 on white, just short") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::addRow("#767676 on white, just enough") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
    QTest::addRow("navy on Fusion's face") << navy << fusionFace << 13.923;
    QTest::addRow("navy on a KDE dark face") << navy << QColor(42, 46, 50) << 1.170;
    QTest::addRow("Fusion's disabled caption") << QColor(190, 190, 190) << fusionFace << 1.616;
}

void TestColours::contrastRatio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);

    QVERIFY2(qAbs(::contrastRatio(first, second) - ratio) < 0.001, qPrintable(QString::number(::contrastRatio(first, second))));
}

void TestColours::fixedColourReachesTheContrast_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("fixed");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("lightnessMoves");

    QTest::addRow("navy on Fusion's face stays navy") << fusionFace << navy << readableContrast << 0;
    QTest::addRow("navy on a dark face turns lighter") << breezeDarkButton << navy << readableContrast << 1;
    QTest::addRow("navy on black under high contrast") << QColor(Qt::black) << navy << readableHighContrast << 1;
    QTest::addRow("sky blue on white turns darker") << QColor(Qt::white) << QColor(135, 206, 235) << readableContrast << -1;
    QTest::addRow("grey on a darker grey turns lighter") << QColor(60, 60, 60) << QColor(90, 90, 90) << readableContrast << 1;
    // Both ways reach 4.5:1 here, darker in a shorter step.
    QTest::addRow("grey on a middle grey, the nearer way") << QColor(118, 118, 118) << QColor(110, 110, 110)
                                                          << readableContrast << -1;
    // No lightness reaches 7:1 on a middle grey: the further of white and black.
    QTest::addRow("on a middle grey, black") << QColor(119, 119, 119) << navy << readableHighContrast << -1;
}

void TestColours::fixedColourReachesTheContrast()
{
    QFETCH(QColor, face);
    QFETCH(QColor, fixed);
    QFETCH(double, minimum);
    QFETCH(int, lightnessMoves);

    const QColor shown = readableOn(face, fixed, minimum);
    const QString what = describe(shown) + QLatin1String(" on ") + describe(face);
    if (lightnessMoves == 0) {
        QCOMPARE(shown, fixed);
        return;
    }
    const bool reachable = ::contrastRatio(Qt::white, face) >= minimum || ::contrastRatio(Qt::black, face) >= minimum;
    if (!reachable) {
        QCOMPARE(shown, QColor(lightnessMoves > 0 ? Qt::white : Qt::black));
        return;
    }
    QVERIFY2(::contrastRatio(shown, face) >= minimum, qPrintable(what));
    QVERIFY2(lightnessMoves > 0 ? shown.lightness() > fixed.lightness() : shown.lightness() < fixed.lightness(),
             qPrintable(what));
    if (fixed.hslSaturation() > 0) {
        QVERIFY2(qAbs(shown.hslHue() - fixed.hslHue()) <= 1, qPrintable(what));
        QVERIFY2(qAbs(shown.hslSaturation() - fixed.hslSaturation()) <= 3, qPrintable(what));
    }
    // The nearest that reaches it: a step of lightness back toward the fixed
    // colour falls short.
    const QColor nearer = QColor::fromHsl(fixed.hslHue(), fixed.hslSaturation(), shown.lightness() - lightnessMoves);
    QVERIFY2(::contrastRatio(nearer, face) < minimum, qPrintable(what + QLatin1String(", not ") + describe(nearer)));
}

void TestColours::paletteForWhatIsAsked_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<QString>("worn");

    const QPalette light = lightDesktop();
    const QPalette dark = darkDesktop();
    QTest::addRow("nothing asked: the desktop's") << light << false << false << "desktop";
    QTest::addRow("nothing asked of a dark desktop: the desktop's") << dark << false << false << "desktop";
    QTest::addRow("dark asked of a light desktop: dark") << light << true << false << "dark";
    QTest::addRow("dark asked of a dark desktop: the desktop's") << dark << true << false << "desktop";
    QTest::addRow("high contrast: black on white") << light << false << true << "black on white";
    QTest::addRow("high contrast and dark: white on black") << light << true << true << "white on black";
    QTest::addRow("high contrast of a dark desktop: white on black") << dark << false << true << "white on black";
}

void TestColours::paletteForWhatIsAsked()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    QFETCH(QString, worn);

    const std::optional<QPalette> palette = paletteFor({.dark = dark, .highContrast = highContrast}, desktop);
    if (worn == QLatin1String("desktop")) {
        QVERIFY(!palette);
        return;
    }
    QVERIFY(palette);
    const QColor face = palette->color(QPalette::Button);
    const QColor text = palette->color(QPalette::WindowText);
    if (worn == QLatin1String("dark")) {
        QVERIFY(isDark(*palette));
        QVERIFY2(relativeLuminance(face) < 0.05, qPrintable(describe(face)));
    } else if (worn == QLatin1String("black on white")) {
        QCOMPARE(face, QColor(Qt::white));
        QCOMPARE(text, QColor(Qt::black));
    } else {
        QCOMPARE(face, QColor(Qt::black));
        QCOMPARE(text, QColor(Qt::white));
    }
}

void TestColours::everyTextReadsOnItsFace_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("disabledMinimum"); // 0: not required

    const Appearance dark{.dark = true};
    const Appearance high{.highContrast = true};
    const Appearance highAndDark{.dark = true, .highContrast = true};
    // Disabled texts are excepted from 4.5:1 but for high contrast.
    QTest::addRow("dark") << *paletteFor(dark, lightDesktop()) << readableContrast << 0.0;
    QTest::addRow("high contrast") << *paletteFor(high, lightDesktop()) << readableHighContrast << readableContrast;
    QTest::addRow("high contrast and dark") << *paletteFor(highAndDark, lightDesktop()) << readableHighContrast
                                            << readableContrast;
}

void TestColours::everyTextReadsOnItsFace()
{
    QFETCH(QPalette, palette);
    QFETCH(double, minimum);
    QFETCH(double, disabledMinimum);

    // Each text role and what it is drawn on; labels stand on the form,
    // whose face is the button face.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},     {QPalette::WindowText, QPalette::Button},
        {QPalette::ButtonText, QPalette::Button},     {QPalette::Text, QPalette::Base},
        {QPalette::PlaceholderText, QPalette::Base},  {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    const std::pair<QPalette::ColorGroup, double> groups[] = {
        {QPalette::Active, minimum}, {QPalette::Inactive, minimum}, {QPalette::Disabled, disabledMinimum}};
    for (const auto &[group, required] : groups) {
        if (required == 0)
            continue;
        for (const auto &[text, face] : pairs) {
            const double ratio = ::contrastRatio(palette.color(group, text), palette.color(group, face));
            const QString what = QStringLiteral("group %1, role %2 on %3: %4").arg(group).arg(text).arg(face).arg(ratio);
            QVERIFY2(ratio >= required, qPrintable(what));
        }
    }
}

QTEST_GUILESS_MAIN(TestColours)

#include "tst_colours.moc"
