/*
 * Checks the colour arithmetic and the palettes built on it, with no window shown. Hand-made
 * desktop palettes stand for Fusion, KDE's dark scheme and some hard cases; paletteFor,
 * formPalette, frameOn, focusRing and their like turn them into what is worn, and the results are
 * measured with contrastRatio. That function is therefore checked itself, against figures written
 * out and against sRGB's curve. Where a colour has to move, the tests ask three things: that it
 * reaches the contrast, that it keeps its hue, and that it goes no further than it must.
 */
#include "contrast.h"
#include "faces.h"
#include "outlines.h"
#include "palettes.h"

#include <QTest>

#include <cmath>

// Contrast as WCAG 2 measures it, the fixed colour that keeps its hue but
// reaches a contrast, frames and focus rings that show, and the palettes
// worn for dark and high contrast.
class tst_Colours : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void luminanceFollowsTheSrgbCurve();
    void fixedColourReachesTheContrast_data();
    void fixedColourReachesTheContrast();
    void markStandsOutFromAllAround_data();
    void markStandsOutFromAllAround();
    void frameShows_data();
    void frameShows();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void formWearsTheButtonFace_data();
    void formWearsTheButtonFace();
    void disabledTextsKeptVisible_data();
    void disabledTextsKeptVisible();
    void disabledCaptionReadsOnDarkPalettes_data();
    void disabledCaptionReadsOnDarkPalettes();
    void paletteForWhatIsAsked_data();
    void paletteForWhatIsAsked();
    void ownPalettesInEveryRole_data();
    void ownPalettesInEveryRole();
    void everyTextReadsOnItsFace_data();
    void everyTextReadsOnItsFace();
    // Shares the rows of everyTextReadsOnItsFace. The test fetches their palette column alone and
    // leaves the two minimums unread.
    void disabledTextsLookDisabled_data() { everyTextReadsOnItsFace_data(); }
    void disabledTextsLookDisabled();
};

namespace {

// These three serve both as colours to be moved and as faces to be moved against, so a change to
// one shifts the expected ratios in several data functions.
const QColor navy(0, 0, 128);
const QColor fusionFace(239, 239, 239);
const QColor breezeDarkButton(49, 54, 59);

// Fusion's light palette and a KDE dark colour scheme, as the desktop gives them.
QPalette lightDesktop()
{
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window.
    // The constructor gives them to every colour group, so disabled texts are as black as enabled
    // ones until a caller sets them.
    return QPalette(Qt::black, fusionFace, Qt::white, QColor(159, 159, 159), QColor(184, 184, 184), Qt::black,
                    Qt::white, Qt::white, fusionFace);
}

QPalette darkDesktop()
{
    // The window (42,46,50) and the button (49,54,59) differ here, unlike in lightDesktop(), which
    // is what gives formPalette something to change. Disabled texts are the same near-white as
    // enabled ones.
    const QColor text(252, 252, 252);
    return QPalette(text, breezeDarkButton, QColor(24, 27, 29), QColor(65, 72, 78), QColor(65, 72, 78), text,
                    Qt::white, QColor(27, 30, 32), QColor(42, 46, 50));
}

// A KDE scheme black in every group with white text: Qt's KDE theme
// derives the disabled texts from the button face, black too.
QPalette whiteOnBlackDesktop()
{
    QPalette palette(Qt::white, Qt::black, Qt::black, Qt::black, Qt::black, Qt::white, Qt::white, Qt::black,
                     Qt::black);
    // Black text on a black face is 1:1, so each disabled text has vanished until paletteFor
    // raises it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, Qt::black);
    return palette;
}

// A KDE scheme's palette as Qt's KDE theme derives the disabled texts: the
// button face darker, which on a dark face is lighter (Breeze dark's
// (98,108,118) on (49,54,59)).
QPalette withDerivedDisabled(QPalette palette)
{
    const QColor button = palette.color(QPalette::Button);
    // A factor below 100 makes darker() lighten. Dark: (49,54,59) has value 59, not above 128, so
    // 50 doubles it to (98,108,118). Light: (252,252,252) has value 252, so 200 halves it to
    // (126,126,126), the caption expected of KDE's light scheme further down.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, button.darker(button.value() > 128 ? 200 : 50));
    return palette;
}

// Fusion's light palette with its own disabled grey.
QPalette lightDesktopWithDisabled()
{
    QPalette palette = lightDesktop();
    // Only the Disabled group is touched. (190,190,190) on the face (239,239,239) is 1.616:1,
    // faint but still taken as visible by paletteFor.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(190, 190, 190));
    return palette;
}

// A light desktop whose button face and field are as grey as its disabled
// texts: on the form, which wears the button face, a label's has vanished
// too, though it shows on the window's face.
QPalette greyButtonsDesktop()
{
    QPalette palette = lightDesktopWithDisabled();
    // The window keeps (239,239,239), where the grey label is 1.616:1. On the button face, now the
    // label's own grey, it is 1:1. Measuring a label against the window alone would miss this.
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base})
        palette.setColor(role, QColor(190, 190, 190));
    return palette;
}

// One expected colour of a palette: the role, the group it is read in, and the colour as drawn.
struct RoleColour
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor colour;
};

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The hue and saturation of 'fixed', as near as whole 8-bit channels
// hold them; any colour keeps the hue of a grey.
bool sameHue(const QColor &shown, const QColor &fixed)
{
    // A grey has hue -1 in Qt, so hues can be compared only where 'fixed' has one. Should a
    // coloured 'fixed' come back grey, the test fails as it should: navy's hue of 240 is 241 away
    // from -1.
    return fixed.hslSaturation() == 0
        || (qAbs(shown.hslHue() - fixed.hslHue()) <= 2 && qAbs(shown.hslSaturation() - fixed.hslSaturation()) <= 4);
}

} // namespace

// Lets the data columns below hold these types. The declarations have to stand outside any
// namespace and before the first use of the types as a column.
Q_DECLARE_METATYPE(Appearance)
Q_DECLARE_METATYPE(RoleColour)

void tst_Colours::contrastRatio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    // The largest ratio there is: white's luminance of 1 and black's of 0, each with 0.05 added,
    // give 1.05 / 0.05 = 21.
    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::addRow("a colour on itself") << navy << navy << 1.0;
    // The pair WCAG's own examples put on either side of 4.5:1; they tell
    // a formula without the curve of sRGB from one with it.
    QTest::addRow("#777 on white, just short") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::addRow("#767676 on white, just enough") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
    QTest::addRow("navy on Fusion's face") << navy << fusionFace << 13.923;
    QTest::addRow("navy on a KDE dark face") << navy << QColor(42, 46, 50) << 1.170;
    // Fixes the figure on which the later rows with this grey rest: above the 1.5:1 at which a
    // desktop's frame is left alone, well below 3:1.
    QTest::addRow("Fusion's disabled caption") << QColor(190, 190, 190) << fusionFace << 1.616;
}

void tst_Colours::contrastRatio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);

    // The leading :: is needed: inside the class the plain name means this test slot, which takes
    // no colours. The expected ratios are given to three decimals, so 0.001 allows for their
    // rounding and little more.
    QVERIFY2(qAbs(::contrastRatio(first, second) - ratio) < 0.001, qPrintable(QString::number(::contrastRatio(first, second))));
}

// Every 8-bit grey against sRGB's curve, worked out here the plain way.
void tst_Colours::luminanceFollowsTheSrgbCurve()
{
    // In a grey the three channels are equal and their weights, 0.2126, 0.7152 and 0.0722, add up
    // to 1. The luminance is then the curve's value for one channel, and no weights are needed
    // here.
    for (int value = 0; value < 256; ++value) {
        const double channel = value / 255.0;
        // The straight piece ends between 10 and 11: 10/255 is 0.0392 and is divided by 12.92,
        // 11/255 is 0.0431 and takes the power. The loop thus covers both pieces and the join.
        const double curve = channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        const double luminance = relativeLuminance(QColor(value, value, value));
        // The tolerance leaves room for floating-point rounding only; a table of rounded values
        // would not pass.
        QVERIFY2(qAbs(luminance - curve) < 1e-12, qPrintable(QString::number(value)));
    }
}

void tst_Colours::fixedColourReachesTheContrast_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("fixed");
    QTest::addColumn<double>("minimum");
    // 1 where the colour has to turn lighter, -1 where darker, 0 where it has to come back exactly
    // as it was. The test also uses the sign to step back toward the fixed colour.
    QTest::addColumn<int>("lightnessMoves");

    QTest::addRow("navy on Fusion's face stays navy") << fusionFace << navy << readableContrast << 0;
    // Only the way up is open: black itself is no more than about 1.7:1 on (49,54,59), so nothing
    // darker than navy could reach 4.5:1.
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

void tst_Colours::fixedColourReachesTheContrast()
{
    QFETCH(QColor, face);
    QFETCH(QColor, fixed);
    QFETCH(double, minimum);
    QFETCH(int, lightnessMoves);

    const QColor shown = readableOn(face, fixed, minimum);
    const QString what = describe(shown) + QLatin1String(" on ") + describe(face);
    // A colour that already reads has to be returned untouched, not merely close. The checks below
    // need a direction and would make no sense for it.
    if (lightnessMoves == 0) {
        QCOMPARE(shown, fixed);
        return;
    }
    // White and black are the furthest any colour gets from a face, so where both fall short,
    // nothing reaches the minimum. On (119,119,119) white gives 4.478:1 and black 21 / 4.478,
    // about 4.69:1; both miss 7:1, and black, the further, is expected.
    const bool reachable = ::contrastRatio(Qt::white, face) >= minimum || ::contrastRatio(Qt::black, face) >= minimum;
    if (!reachable) {
        QCOMPARE(shown, QColor(lightnessMoves > 0 ? Qt::white : Qt::black));
        return;
    }
    QVERIFY2(::contrastRatio(shown, face) >= minimum, qPrintable(what));
    QVERIFY2(lightnessMoves > 0 ? shown.lightness() > fixed.lightness() : shown.lightness() < fixed.lightness(),
             qPrintable(what));
    // A grey has no hue to keep. For the others the small tolerances take up the rounding of whole
    // 8-bit channels on the way from HSL and back.
    if (fixed.hslSaturation() > 0) {
        QVERIFY2(qAbs(shown.hslHue() - fixed.hslHue()) <= 1, qPrintable(what));
        QVERIFY2(qAbs(shown.hslSaturation() - fixed.hslSaturation()) <= 3, qPrintable(what));
    }
    // The nearest that reaches it: a step of lightness back toward the fixed
    // colour falls short.
    const QColor nearer = QColor::fromHsl(fixed.hslHue(), fixed.hslSaturation(), shown.lightness() - lightnessMoves);
    QVERIFY2(::contrastRatio(nearer, face) < minimum, qPrintable(what + QLatin1String(", not ") + describe(nearer)));
}

void tst_Colours::markStandsOutFromAllAround_data()
{
    // The colours around are those a mark touches. It has to lie beyond all of them on one side,
    // the lighter or the darker as 'lighter' says, and not between two of them.
    QTest::addColumn<QList<QColor>>("around");
    QTest::addColumn<QColor>("fixed");
    QTest::addColumn<bool>("lighter");
    QTest::addColumn<bool>("moves");

    const QColor selection(40, 85, 140);
    // The lightest of the three sets the limit. (123,123,123) has a luminance of about 0.198, so a
    // lighter mark needs 3 x 0.248 - 0.05, about 0.69. That is far above the selection's blue,
    // while (200,225,255), at about 0.73, is there already.
    const QList<QColor> darkField = {QColor(123, 123, 123), QColor(50, 50, 50), QColor(30, 30, 30)};
    QTest::addRow("the selection's blue round a dark field, lighter") << darkField << selection << true << true;
    QTest::addRow("a light blue already beyond stays") << darkField << QColor(200, 225, 255) << true << false;
    // 3:1 against the light grey already, but darker than it, and not
    // 3:1 against the dark grey.
    QTest::addRow("a deep blue reaching the lightest from below goes beyond it")
        << QList<QColor>{QColor(120, 120, 120), QColor(50, 50, 50)} << QColor(10, 20, 60) << true << true;
    // Going darker, the darkest colour sets the limit: 3:1 below (150,150,150) is well past 3:1
    // below white.
    QTest::addRow("a blue round a white field, darker")
        << QList<QColor>{QColor(Qt::white), QColor(150, 150, 150)} << QColor(80, 200, 255) << false << true;
    // The same colours as darkField with the lightest in the middle, so that taking the first or
    // the last of the list for the limit would fail.
    QTest::addRow("the order of the colours around does not matter")
        << QList<QColor>{QColor(30, 30, 30), QColor(123, 123, 123), QColor(50, 50, 50)} << selection << true << true;
}

void tst_Colours::markStandsOutFromAllAround()
{
    QFETCH(QList<QColor>, around);
    QFETCH(QColor, fixed);
    QFETCH(bool, lighter);
    QFETCH(bool, moves);

    const QColor shown = standingOut(around, fixed, visibleContrast, lighter);
    const QString what = describe(shown);
    if (!moves) {
        QCOMPARE(shown, fixed);
        return;
    }
    for (const QColor &colour : around) {
        QVERIFY2(::contrastRatio(shown, colour) >= visibleContrast, qPrintable(what + " on " + describe(colour)));
        // The ratio is the same in either order and so doesn't tell which side the mark is on; the
        // luminances do.
        QVERIFY2(lighter == (relativeLuminance(shown) > relativeLuminance(colour)), qPrintable(what));
    }
    QVERIFY2(sameHue(shown, fixed), qPrintable(what));
    // The nearest that does: a step of lightness back toward the fixed
    // colour falls short of one of them.
    const int back = lighter ? -1 : 1;
    const QColor nearer = QColor::fromHsl(fixed.hslHue(), fixed.hslSaturation(), shown.lightness() + back);
    // One colour missed is enough: the mark has to stand out from all of them, so the step back
    // must fail against at least one.
    const bool nearerReaches = std::all_of(around.begin(), around.end(), [&](const QColor &colour) {
        return ::contrastRatio(nearer, colour) >= visibleContrast;
    });
    QVERIFY2(!nearerReaches, qPrintable(what + QLatin1String(", not ") + describe(nearer)));
}

void tst_Colours::frameShows_data()
{
    // 'raised' false means that the drawn frame comes back exactly; true means that it is moved to
    // 3:1 and no further. 'ownPalette' chooses how much a frame has to show before it is left
    // alone.
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("drawn");
    QTest::addColumn<bool>("ownPalette");
    QTest::addColumn<bool>("raised");

    const QColor black(Qt::black);
    // The line falls at 1.5:1: (44,44,44) on black is 1.50:1, (43,43,43) 1.48:1.
    QTest::addRow("a desktop's frame at 1.5:1 stays") << black << QColor(44, 44, 44) << false << false;
    QTest::addRow("a desktop's frame just short of 1.5:1 reaches 3:1") << black << QColor(43, 43, 43) << false << true;
    // Darkened by 140, 239 becomes about 171, some 2:1 on the face. That is enough on a desktop's
    // palette; the same pair with ownPalette set, below, is raised.
    QTest::addRow("Fusion's light frame stays") << fusionFace << fusionFace.darker(140) << false << false;
    QTest::addRow("Fusion's light disabled caption stays") << fusionFace << QColor(190, 190, 190) << false << false;
    QTest::addRow("black on black turns grey") << black << black << false << true;
    // The darkened frame is only about 1.2:1 on this face. It has a hue, so unlike black it must
    // not come back as a plain grey.
    QTest::addRow("Breeze dark's frame keeps its blue grey") << breezeDarkButton << breezeDarkButton.darker(140)
                                                             << false << true;
    QTest::addRow("a navy frame on black keeps its hue") << black << QColor(0, 0, 60) << false << true;
    // (36,36,36) is the face (50,50,50) darkened by 140, about 1.2:1 and darker than the face.
    // Black on this face is still only about 1.6:1, so the frame has to pass the face and come out
    // lighter.
    QTest::addRow("the own dark palette's frame reaches 3:1") << QColor(50, 50, 50) << QColor(36, 36, 36) << true
                                                              << true;
    // On the program's own palette 2:1 is not enough.
    QTest::addRow("a frame at 2:1 on the own palette reaches 3:1") << fusionFace << fusionFace.darker(140) << true
                                                                   << true;
    QTest::addRow("a frame at 3:1 on the own palette stays") << QColor(50, 50, 50) << QColor(124, 124, 124) << true
                                                             << false;
}

void tst_Colours::frameShows()
{
    QFETCH(QColor, face);
    QFETCH(QColor, drawn);
    QFETCH(bool, ownPalette);
    QFETCH(bool, raised);

    const QColor shown = frameOn(face, drawn, ownPalette);
    const QString what = describe(shown) + QLatin1String(" on ") + describe(face);
    if (!raised) {
        QCOMPARE(shown, drawn);
        return;
    }
    // Single steps of a grey are fine enough for the narrow band tested here: on (50,50,50) a
    // frame of (122,122,122) is about 2.99:1 and (123,123,123) about 3.03:1, so the nearest that
    // passes lies well below 3.1:1.
    QVERIFY2(::contrastRatio(shown, face) >= visibleContrast, qPrintable(what));
    // The nearest that reaches it, not the furthest: not far past 3:1.
    QVERIFY2(::contrastRatio(shown, face) < visibleContrast + 0.1, qPrintable(what));
    QVERIFY2(sameHue(shown, drawn), qPrintable(what));
}

void tst_Colours::focusRingStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");

    // These optionals are dereferenced unchecked. That holds because dark asked of a light
    // desktop, and high contrast asked of any, give a palette; paletteForWhatIsAsked tests the
    // same requests.
    QTest::addRow("dark") << *paletteFor({.dark = true}, lightDesktop());
    QTest::addRow("high contrast") << *paletteFor({.highContrast = true}, lightDesktop());
    QTest::addRow("high contrast and dark") << *paletteFor({.dark = true, .highContrast = true}, lightDesktop());
    QTest::addRow("a KDE dark scheme") << darkDesktop();
    QTest::addRow("white on black") << whiteOnBlackDesktop();
    QTest::addRow("Fusion's light") << lightDesktop();
    QPalette paleSelection = lightDesktop();
    // On a light palette the ring has to be darker than everything it covers, and this highlight
    // is nearly as light as the faces, so it has a long way to move.
    paleSelection.setColor(QPalette::Highlight, QColor(190, 220, 245));
    QTest::addRow("a light palette with a pale selection") << paleSelection;
}

void tst_Colours::focusRingStandsOut()
{
    QFETCH(QPalette, palette);

    const QColor face = palette.color(QPalette::Window);
    // The frame is taken as on the program's own palette, at 3:1 or more from the face, even for
    // the desktops' rows. That is the stricter case: a ring 3:1 beyond such a frame is about 9:1
    // from the face, as the ratios multiply.
    const QColor frame = frameOn(face, face.darker(140), true);
    const QColor ring = focusRing(palette, frame);
    // The ring replaces the frame and the edge of the field's base and of
    // the button's face.
    for (const QColor &covered : {frame, face, palette.color(QPalette::Button), palette.color(QPalette::Base)}) {
        const QString what = describe(ring) + QLatin1String(" on ") + describe(covered);
        QVERIFY2(::contrastRatio(ring, covered) >= visibleContrast, qPrintable(what));
        // On a dark palette the ring has to be lighter than each colour it covers, on a light one
        // darker; a ring between the frame and the face would fail.
        QVERIFY2(isDark(palette) == (relativeLuminance(ring) > relativeLuminance(covered)), qPrintable(what));
    }
    QVERIFY2(sameHue(ring, palette.color(QPalette::Highlight)), qPrintable(describe(ring)));
}

void tst_Colours::formWearsTheButtonFace_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("changed");

    // As the application's palette is: no role set on a widget.
    const auto unset = [](QPalette palette) {
        palette.setResolveMask(0);
        return palette;
    };
    QPalette disabledButtonOnly = lightDesktop();
    // Active and Inactive keep one face for window and button; only Disabled differs. A comparison
    // of the Active group alone would wrongly find nothing to change.
    disabledButtonOnly.setColor(QPalette::Disabled, QPalette::Button, QColor(200, 200, 200));
    QTest::addRow("Fusion's one face, as it is") << unset(lightDesktop()) << false;
    QTest::addRow("a KDE dark scheme's window, the button face") << unset(darkDesktop()) << true;
    QTest::addRow("a disabled button face of its own") << unset(disabledButtonOnly) << true;
}

void tst_Colours::formWearsTheButtonFace()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, changed);

    const QPalette form = formPalette(desktop);

    QPalette back = form;
    // The window is checked group by group and then put back from the desktop in the copy.
    // Whatever still differs afterwards is a role that formPalette should have left alone.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(form.color(group, QPalette::Window), desktop.color(group, QPalette::Button));
        back.setBrush(group, QPalette::Window, desktop.brush(group, QPalette::Window));
    }
    // QPalette's == compares the brushes and not the resolve mask, so the mask needs the check of
    // its own that follows.
    QVERIFY(back == desktop);
    // A role set where nothing changes would stop a form's palette from
    // following the application's.
    QCOMPARE(form.resolveMask() != desktop.resolveMask(), changed);
}

void tst_Colours::disabledTextsKeptVisible_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    // 'kept' says whether paletteFor has to step in. Where it is false no palette may come back at
    // all, and the desktop's own is worn untouched.
    QTest::addColumn<bool>("kept");

    QTest::addRow("Fusion's light palette as it is") << lightDesktopWithDisabled() << false << false;
    // Its disabled texts are as bright as its enabled ones, so they already show, and a desktop
    // that is dark already needs no other palette when dark is asked.
    QTest::addRow("a KDE dark scheme as it is") << darkDesktop() << true << false;
    QTest::addRow("white on black, nothing asked") << whiteOnBlackDesktop() << false << true;
    QTest::addRow("white on black, dark asked") << whiteOnBlackDesktop() << true << true;
    // The label is 1.616:1 on the window but 1:1 on the button face, which the form wears. The row
    // fails if labels are measured against the desktop's window.
    QTest::addRow("a label's caption on a grey button face") << greyButtonsDesktop() << false << true;
}

void tst_Colours::disabledTextsKeptVisible()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    QFETCH(bool, kept);

    const std::optional<QPalette> palette = paletteFor({.dark = dark}, desktop);
    if (!kept) {
        QVERIFY(!palette);
        return;
    }
    QVERIFY(palette);
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> textsOnFaces[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
    };
    // Each text on the face it is drawn on: a label's on the form's.
    const QPalette faces = formPalette(*palette);
    for (const auto &[text, face] : textsOnFaces) {
        const QColor shown = palette->color(QPalette::Disabled, text);
        const QString what = QStringLiteral("role %1: %2").arg(text).arg(describe(shown));
        // Both colours are read from the Disabled group, as a disabled face may differ from the
        // enabled one.
        QVERIFY2(::contrastRatio(shown, faces.color(QPalette::Disabled, face)) >= visibleContrast, qPrintable(what));
        QVERIFY2(sameHue(shown, desktop.color(QPalette::Disabled, text)), qPrintable(what));
    }
    // Only the disabled texts change: the scheme is worn as it is.
    QPalette back = *palette;
    // With the three disabled texts put back, the palette has to equal the desktop's in all other
    // roles and groups.
    for (const auto &pair : textsOnFaces)
        back.setColor(QPalette::Disabled, pair.first, desktop.color(QPalette::Disabled, pair.first));
    QVERIFY(back == desktop);
}

void tst_Colours::disabledCaptionReadsOnDarkPalettes_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("caption");

    QPalette breezeLight = lightDesktop();
    breezeLight.setColor(QPalette::Button, QColor(252, 252, 252));
    // From (98,108,118) to (148,157,166) the HSL lightness goes from 108 to 157, while hue and
    // saturation stay as near as whole channels allow.
    QTest::addRow("KDE's dark, as Qt derives it") << withDerivedDisabled(darkDesktop()) << true << QColor(148, 157, 166);
    // Lighter than the (128,128,128) this palette gives a disabled label, because a caption is
    // measured against the button as the style paints it and not against the plain face.
    QTest::addRow("the program's dark") << lightDesktop() << true << QColor(148, 148, 148);
    // Light palettes keep their own.
    QTest::addRow("Fusion's light") << lightDesktopWithDisabled() << false << QColor(190, 190, 190);
    QTest::addRow("KDE's light, as Qt derives it") << withDerivedDisabled(breezeLight) << false
                                                   << QColor(126, 126, 126);
}

// «Шаг №2» before it is enabled: on a dark palette 3:1 against the lightest
// face the style paints a button with, in the hue of the palette's own
// disabled caption; a light palette's stays as it is.
void tst_Colours::disabledCaptionReadsOnDarkPalettes()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    QFETCH(QColor, caption);

    // What the application ends up wearing: the palette made for the request, or the desktop's own
    // where none is needed. Both cases go through the same checks.
    const QPalette worn = paletteFor({.dark = dark}, desktop).value_or(desktop);
    const QColor shown = worn.color(QPalette::Disabled, QPalette::ButtonText);
    QCOMPARE(shown, caption);
    if (!isDark(worn))
        return;
    // The Button role is only where the style starts from; what it paints may be lighter, and a
    // light caption has the least contrast on the lightest part.
    const QColor face = paintedButtonFace(worn.color(QPalette::Disabled, QPalette::Button));
    const QString what = describe(shown) + QLatin1String(" on ") + describe(face);
    QVERIFY2(::contrastRatio(shown, face) >= visibleContrast, qPrintable(what));
    // The nearest that reaches it, not far past 3:1.
    QVERIFY2(::contrastRatio(shown, face) < visibleContrast + 0.1, qPrintable(what));
}

// The program's own palettes in the colours they are made of: a field's
// base stands apart from the face it lies on, or, for high contrast, all is
// one colour and the frames show where a field is. No colour: the
// desktop's own is worn.
void tst_Colours::paletteForWhatIsAsked_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("field");
    QTest::addColumn<QColor>("text");

    const QPalette light = lightDesktop();
    const QPalette dark = darkDesktop();
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // An invalid colour, by which the test knows that no palette is to come back. Only 'face' is
    // looked at for this; the other two are filled in alike.
    const QColor desktops;
    QTest::addRow("nothing asked: the desktop's") << light << false << false << desktops << desktops << desktops;
    QTest::addRow("nothing asked of a dark desktop: the desktop's") << dark << false << false << desktops << desktops
                                                                    << desktops;
    QTest::addRow("dark asked of a light desktop: dark") << light << true << false << QColor(50, 50, 50)
                                                         << QColor(30, 30, 30) << QColor(235, 235, 235);
    QTest::addRow("dark asked of a dark desktop: the desktop's") << dark << true << false << desktops << desktops
                                                                 << desktops;
    QTest::addRow("high contrast: black on white") << light << false << true << white << white << black;
    QTest::addRow("high contrast and dark: white on black") << light << true << true << black << black << white;
    // High contrast follows the desktop: dark is not asked here, yet a dark desktop still gets the
    // dark one of the two palettes.
    QTest::addRow("high contrast of a dark desktop: white on black") << dark << false << true << black << black
                                                                     << white;
}

void tst_Colours::paletteForWhatIsAsked()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    QFETCH(QColor, face);

    const std::optional<QPalette> palette = paletteFor({.dark = dark, .highContrast = highContrast}, desktop);
    if (!face.isValid()) {
        QVERIFY(!palette);
        return;
    }
    QVERIFY(palette);
    QCOMPARE(palette->color(QPalette::Window), face);
    QCOMPARE(palette->color(QPalette::Button), face);
    // QTEST fetches the named column itself, which is why 'field' and 'text' are not among the
    // QFETCH lines above.
    QTEST(palette->color(QPalette::Base), "field");
    QTEST(palette->color(QPalette::WindowText), "text");
    QTEST(palette->color(QPalette::Text), "text");
    QCOMPARE(isDark(*palette), dark || isDark(desktop));
    // The bound is an absolute one beside isDark, which could be true of a middling face:
    // (50,50,50) has a luminance of about 0.032, black 0.
    if (isDark(*palette))
        QVERIFY2(relativeLuminance(face) < 0.05, qPrintable(describe(face)));
}

// Every other role of the program's own palettes, in the colour it is
// made: the selection, the tooltip, the bevels a style shades with, and the
// disabled texts and selection.
void tst_Colours::ownPalettesInEveryRole_data()
{
    QTest::addColumn<Appearance>("asked");
    QTest::addColumn<QList<RoleColour>>("colours");

    constexpr auto active = QPalette::Active;
    constexpr auto disabled = QPalette::Disabled;
    const auto grey = [](int value) { return QColor(value, value, value); };
    // The bevels lie on both sides of the face (50,50,50): Light 75 and Midlight 62 above it, Mid
    // 42 and Dark 33 below. Of the disabled texts the button's is the lighter, 148 against 128, as
    // it has to show on the painted button.
    QTest::addRow("dark") << Appearance{.dark = true}
                          << QList<RoleColour>{
                                 {active, QPalette::ButtonText, grey(235)},
                                 {active, QPalette::Light, grey(75)},
                                 {active, QPalette::Midlight, grey(62)},
                                 {active, QPalette::Mid, grey(42)},
                                 {active, QPalette::Dark, grey(33)},
                                 {active, QPalette::Shadow, grey(0)},
                                 {active, QPalette::BrightText, grey(255)},
                                 {active, QPalette::AlternateBase, grey(39)},
                                 {active, QPalette::Highlight, QColor(40, 85, 140)},
                                 {active, QPalette::HighlightedText, grey(255)},
                                 {active, QPalette::ToolTipBase, grey(62)},
                                 {active, QPalette::ToolTipText, grey(235)},
                                 {active, QPalette::PlaceholderText, grey(160)},
                                 {active, QPalette::Link, QColor(120, 175, 255)},
                                 {active, QPalette::LinkVisited, QColor(190, 150, 255)},
                                 {disabled, QPalette::WindowText, grey(128)},
                                 {disabled, QPalette::ButtonText, grey(148)},
                                 {disabled, QPalette::Text, grey(128)},
                                 {disabled, QPalette::PlaceholderText, grey(128)},
                                 {disabled, QPalette::Highlight, grey(128)},
                                 {disabled, QPalette::HighlightedText, grey(50)},
                             };
    // Light and Midlight are as white as the face and can't shade it; Mid and Dark are the greys
    // left to draw an edge with.
    QTest::addRow("high contrast") << Appearance{.highContrast = true}
                                   << QList<RoleColour>{
                                          {active, QPalette::ButtonText, grey(0)},
                                          {active, QPalette::Light, grey(255)},
                                          {active, QPalette::Midlight, grey(255)},
                                          {active, QPalette::Mid, grey(196)},
                                          {active, QPalette::Dark, grey(159)},
                                          {active, QPalette::Shadow, grey(0)},
                                          {active, QPalette::BrightText, grey(0)},
                                          {active, QPalette::AlternateBase, grey(243)},
                                          {active, QPalette::Highlight, QColor(0, 60, 180)},
                                          {active, QPalette::HighlightedText, grey(255)},
                                          {active, QPalette::ToolTipBase, grey(255)},
                                          {active, QPalette::ToolTipText, grey(0)},
                                          {active, QPalette::PlaceholderText, grey(70)},
                                          {active, QPalette::Link, QColor(0, 0, 200)},
                                          {active, QPalette::LinkVisited, QColor(100, 0, 160)},
                                          {disabled, QPalette::WindowText, grey(100)},
                                          {disabled, QPalette::ButtonText, grey(100)},
                                          {disabled, QPalette::Text, grey(100)},
                                          {disabled, QPalette::PlaceholderText, grey(100)},
                                          {disabled, QPalette::Highlight, grey(100)},
                                          {disabled, QPalette::HighlightedText, grey(255)},
                                      };
    // All bevels are black like the face, so none of them can show an edge. The highlight is light
    // here, and its text therefore black.
    QTest::addRow("high contrast and dark") << Appearance{.dark = true, .highContrast = true}
                                            << QList<RoleColour>{
                                                   {active, QPalette::ButtonText, grey(255)},
                                                   {active, QPalette::Light, grey(0)},
                                                   {active, QPalette::Midlight, grey(0)},
                                                   {active, QPalette::Mid, grey(0)},
                                                   {active, QPalette::Dark, grey(0)},
                                                   {active, QPalette::Shadow, grey(0)},
                                                   {active, QPalette::BrightText, grey(255)},
                                                   {active, QPalette::AlternateBase, grey(0)},
                                                   {active, QPalette::Highlight, QColor(80, 200, 255)},
                                                   {active, QPalette::HighlightedText, grey(0)},
                                                   {active, QPalette::ToolTipBase, grey(0)},
                                                   {active, QPalette::ToolTipText, grey(255)},
                                                   {active, QPalette::PlaceholderText, grey(200)},
                                                   {active, QPalette::Link, QColor(120, 200, 255)},
                                                   {active, QPalette::LinkVisited, QColor(210, 170, 255)},
                                                   {disabled, QPalette::WindowText, grey(140)},
                                                   {disabled, QPalette::ButtonText, grey(140)},
                                                   {disabled, QPalette::Text, grey(140)},
                                                   {disabled, QPalette::PlaceholderText, grey(140)},
                                                   {disabled, QPalette::Highlight, grey(140)},
                                                   {disabled, QPalette::HighlightedText, grey(0)},
                                               };
}

void tst_Colours::ownPalettesInEveryRole()
{
    QFETCH(Appearance, asked);
    QFETCH(QList<RoleColour>, colours);

    // The light desktop matters: dark asked of a dark one would give no palette, and QVERIFY would
    // stop the row.
    const std::optional<QPalette> palette = paletteFor(asked, lightDesktop());
    QVERIFY(palette);
    // Differences are gathered and reported together, so one run names every role that is off and
    // not just the first.
    QStringList differing;
    for (const RoleColour &expected : colours) {
        // A shade is made in HSV, finer than 8 bits: the channels drawn count.
        const QColor shown = QColor::fromRgb(palette->color(expected.group, expected.role).rgb());
        // QColor's == also compares how a colour is specified. An HSV shade would differ from an
        // RGB one that looks the same, so both sides are RGB here.
        if (shown != expected.colour)
            differing << QStringLiteral("group %1, role %2: %3, not %4")
                             .arg(expected.group).arg(expected.role).arg(describe(shown), describe(expected.colour));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1String("; "))));
}

void tst_Colours::everyTextReadsOnItsFace_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("disabledMinimum"); // 0: not required

    const Appearance dark{.dark = true};
    const Appearance high{.highContrast = true};
    const Appearance highAndDark{.dark = true, .highContrast = true};
    // Disabled texts are excepted from 4.5:1 but for high contrast.
    QTest::addRow("dark") << *paletteFor(dark, lightDesktop()) << readableContrast << 0.0;
    // Here disabled texts have a minimum too, but a lower one: (100,100,100) on white is about
    // 5.9:1, which passes 4.5:1 and would miss 7:1.
    QTest::addRow("high contrast") << *paletteFor(high, lightDesktop()) << readableHighContrast << readableContrast;
    QTest::addRow("high contrast and dark") << *paletteFor(highAndDark, lightDesktop()) << readableHighContrast
                                            << readableContrast;
}

void tst_Colours::everyTextReadsOnItsFace()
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
    // Inactive is held to the same minimum as Active, since a window without the focus is still
    // read.
    const std::pair<QPalette::ColorGroup, double> groups[] = {
        {QPalette::Active, minimum}, {QPalette::Inactive, minimum}, {QPalette::Disabled, disabledMinimum}};
    for (const auto &[group, required] : groups) {
        // Skips the Disabled group of the dark palette, where a label of (128,128,128) on
        // (50,50,50) is only about 3.2:1.
        if (required == 0)
            continue;
        for (const auto &[text, face] : pairs) {
            const double ratio = ::contrastRatio(palette.color(group, text), palette.color(group, face));
            const QString what = QStringLiteral("group %1, role %2 on %3: %4").arg(group).arg(text).arg(face).arg(ratio);
            QVERIFY2(ratio >= required, qPrintable(what));
        }
    }
}

// A disabled caption, field or label (Step 2 at the start) stands dimmer
// on its face than an enabled one, so that it does not look enabled.
void tst_Colours::disabledTextsLookDisabled()
{
    QFETCH(QPalette, palette);

    const std::pair<QPalette::ColorRole, QPalette::ColorRole> textsOnFaces[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
    };
    for (const auto &[text, face] : textsOnFaces) {
        // Each state is measured against its own group's face. On the dark palette's (50,50,50) an
        // enabled caption of 235 is about 10.8:1 and a disabled one of 148 about 4.2:1, so raising
        // the disabled one for legibility still leaves it clearly dimmer.
        const double enabled =
            ::contrastRatio(palette.color(QPalette::Active, text), palette.color(QPalette::Active, face));
        const double disabled =
            ::contrastRatio(palette.color(QPalette::Disabled, text), palette.color(QPalette::Disabled, face));
        const QString what = QStringLiteral("role %1: disabled %2, enabled %3").arg(text).arg(disabled).arg(enabled);
        QVERIFY2(disabled < enabled, qPrintable(what));
    }
}

// Runs on a QCoreApplication, without a display: palettes and colours are plain values here. A
// test that needs a style or the application's palette can't be added under this main.
QTEST_GUILESS_MAIN(tst_Colours)

#include "tst_colours.moc"
