#include "contrast.h"
#include "contraststyle.h"
#include "faces.h"
#include "kdecolourscheme.h"
#include "outlines.h"
#include "palettes.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

// While high contrast is asked, the style draws the frame of a field or a
// button in its text colour, as the control's colour group has it: one
// ring, three round the focused control, and a disabled button's in its
// disabled caption's grey. On the program's dark palette it draws a
// field's frame that shows, and two rings of the selection's hue round the
// focused control. On every palette the focus changes a control's look by
// 3:1 over a ring two pixels wide, in the colour the palette's focus ring
// is; and a button's face is painted no lighter than the colours take it
// to be.
class tst_ContrastStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void framesAndFocusRings_data();
    void framesAndFocusRings();
    void focusChangesTheLook_data();
    void focusChangesTheLook();
    void buttonFaceNoLighterThanTaken_data();
    void buttonFaceNoLighterThanTaken();

private:
    QPalette m_desktop;
};

namespace {

const QRect box(0, 0, 60, 24);

// What the style draws round a field or a button on the window's face, the
// option filled as a widget fills it: its palette in its colour group.
QImage drawn(bool field, bool focused, bool enabled, const QPalette &palette)
{
    QStyleOptionFrame fieldOption;
    QStyleOptionButton buttonOption;
    QStyleOption &option = field ? static_cast<QStyleOption &>(fieldOption) : buttonOption;
    option.rect = box;
    option.palette = palette;
    option.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None)
        | (focused ? QStyle::State_HasFocus : QStyle::State_None);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    const ContrastStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QPainter painter(&image);
    style.drawPrimitive(field ? QStyle::PE_FrameLineEdit : QStyle::PE_PanelButtonCommand, &option, &painter);
    painter.end();
    return image;
}

// Pixels along the left, top, right and bottom sides of the ring 'inset'
// pixels in, but for two at each end, which a style may round.
QList<QPoint> ringPixels(int inset)
{
    QList<QPoint> ring;
    const int left = inset, top = inset, right = box.width() - 1 - inset, bottom = box.height() - 1 - inset;
    for (int x = left + 2; x <= right - 2; ++x)
        ring << QPoint(x, top) << QPoint(x, bottom);
    for (int y = top + 2; y <= bottom - 2; ++y)
        ring << QPoint(left, y) << QPoint(right, y);
    return ring;
}

QPalette fusionLight()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette kdeScheme(const QString &fixture)
{
    const QString folder = QFINDTESTDATA(QStringLiteral("../app/kde/") + fixture);
    return kdeSchemePalette({folder}, fusionLight());
}

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

void tst_ContrastStyle::initTestCase()
{
    m_desktop = QApplication::palette();
}

void tst_ContrastStyle::cleanup()
{
    QApplication::setPalette(m_desktop);
}

void tst_ContrastStyle::framesAndFocusRings_data()
{
    QTest::addColumn<bool>("dark"); // else high contrast
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("rings");

    const QColor black(Qt::black);
    QTest::addRow("high contrast: field") << false << true << false << true << black << 1;
    // The frame stays; the focus's two rings inside it are of its colour.
    QTest::addRow("high contrast: focused field") << false << true << true << true << black << 3;
    QTest::addRow("high contrast: button") << false << false << false << true << black << 1;
    QTest::addRow("high contrast: focused button") << false << false << true << true << black << 3;
    QTest::addRow("high contrast: disabled button") << false << false << false << false << QColor(100, 100, 100)
                                                    << 1;
    // The frame a grey that reaches 3:1 on the face, the ring a light blue
    // of the selection's hue.
    QTest::addRow("dark: field") << true << true << false << true << QColor(123, 123, 123) << 1;
    QTest::addRow("dark: focused field") << true << true << true << true << QColor(202, 219, 240) << 2;
    // A button keeps Fusion's own frame: no ring of the field's grey.
    QTest::addRow("dark: button") << true << false << false << true << QColor(123, 123, 123) << 0;
    QTest::addRow("dark: focused button") << true << false << true << true << QColor(202, 219, 240) << 2;
}

void tst_ContrastStyle::framesAndFocusRings()
{
    QFETCH(bool, dark);
    QFETCH(bool, field);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(QColor, colour);
    QFETCH(int, rings);
    const Appearance asked = dark ? Appearance{.dark = true} : Appearance{.highContrast = true};
    wearAppearance(asked, m_desktop);
    const QPalette palette = *paletteFor(asked, m_desktop);

    const QImage image = drawn(field, focused, enabled, palette);

    // Under high contrast the frame is in the text colour of the control's
    // colour group.
    if (!dark) {
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        QCOMPARE(colour, palette.color(group, field ? QPalette::Text : QPalette::ButtonText));
    }
    // Ring by ring from the edge inward, on the left side and on the top, to
    // one past the most a control has: the frame and the focus's.
    for (int inset = 0; inset <= 1 + focusRingWidth; ++inset) {
        const QColor left = image.pixelColor(inset, box.center().y());
        const QColor top = image.pixelColor(box.center().x(), inset);
        const QString where = QStringLiteral("inset %1: (%2,%3,%4)").arg(inset).arg(left.red()).arg(left.green())
                                  .arg(left.blue());
        QVERIFY2((left == colour && top == colour) == (inset < rings), qPrintable(where));
    }
    // What a ring must reach, whatever its colour: 3:1 on the face.
    QVERIFY(contrastRatio(colour, palette.color(QPalette::Window)) >= visibleContrast);
}

void tst_ContrastStyle::focusChangesTheLook_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<QColor>("ring");
    QTest::addColumn<int>("rings");

    QTest::addRow("Fusion's light") << fusionLight() << false << false << QColor(33, 95, 134) << 2;
    QTest::addRow("KDE's light") << kdeScheme("light") << false << false << QColor(17, 102, 147) << 2;
    QTest::addRow("KDE's light, its selection pale") << kdeScheme("pale_selection") << false << false
                                                       << QColor(25, 99, 162) << 2;
    QTest::addRow("KDE's dark") << kdeScheme("dark") << true << false << QColor(189, 228, 248) << 2;
    QTest::addRow("the program's dark") << fusionLight() << true << false << QColor(202, 219, 240) << 2;
    // The frame in the text colour stays; two more rings inside it change.
    QTest::addRow("high contrast") << fusionLight() << false << true << QColor(Qt::black) << 3;
    QTest::addRow("high contrast and dark") << fusionLight() << true << true << QColor(Qt::white) << 3;
}

// Each control focused against itself unfocused, pixel for pixel, as the
// real window is drawn: on the form's palette, with what is asked worn.
void tst_ContrastStyle::focusChangesTheLook()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    QFETCH(QColor, ring);
    QFETCH(int, rings);
    wearAppearance({.dark = dark, .highContrast = highContrast}, desktop);
    const QPalette palette = formPalette(QApplication::palette());

    for (const bool field : {true, false}) {
        const QImage unfocused = drawn(field, false, true, palette);
        const QImage focused = drawn(field, true, true, palette);
        const QString control = QLatin1String(field ? "field" : "button");
        for (int inset = 0; inset <= rings; ++inset) {
            for (const QPoint &pixel : ringPixels(inset)) {
                const QColor shown = focused.pixelColor(pixel);
                const QString what = QStringLiteral("%1, inset %2: %3 after %4")
                                         .arg(control).arg(inset).arg(describe(shown), describe(unfocused.pixelColor(pixel)));
                QVERIFY2((shown == ring) == (inset < rings), qPrintable(what));
                // The last two rings are the focus's own: they change the look.
                if (inset >= rings - focusRingWidth && inset < rings)
                    QVERIFY2(::contrastRatio(shown, unfocused.pixelColor(pixel)) >= visibleContrast, qPrintable(what));
            }
        }
    }
}

void tst_ContrastStyle::buttonFaceNoLighterThanTaken_data()
{
    QTest::addColumn<QPalette>("palette");

    QTest::addRow("Fusion's light") << fusionLight();
    QTest::addRow("KDE's dark") << kdeScheme("dark");
    QTest::addRow("the program's dark") << *paletteFor({.dark = true}, fusionLight());
}

// A disabled button painted by the style: inside its frame and the light
// line under it, no pixel of its face is lighter than paintedButtonFace,
// and the lightest is that colour, as near as the gradient comes.
void tst_ContrastStyle::buttonFaceNoLighterThanTaken()
{
    QFETCH(QPalette, palette);
    QStyleOptionButton option;
    option.rect = box;
    option.palette = formPalette(palette);
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.state = QStyle::State_None;
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPainter painter(&image);
    fusion->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    painter.end();

    const QColor taken = paintedButtonFace(option.palette.color(QPalette::Button));
    double lightest = 0;
    for (int y = 3; y < box.height() - 3; ++y) {
        for (int x = 3; x < box.width() - 3; ++x)
            lightest = std::max(lightest, relativeLuminance(image.pixelColor(x, y)));
    }
    const QString what = QStringLiteral("lightest %1, taken %2 %3").arg(lightest).arg(relativeLuminance(taken)).arg(describe(taken));
    QVERIFY2(lightest <= relativeLuminance(taken), qPrintable(what));
    QVERIFY2((relativeLuminance(taken) + 0.05) / (lightest + 0.05) < 1.05, qPrintable(what));
}

QTEST_MAIN(tst_ContrastStyle)

#include "tst_contraststyle.moc"
