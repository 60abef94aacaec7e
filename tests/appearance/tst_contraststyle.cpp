#include "contrast.h"
#include "contraststyle.h"
#include "outlines.h"
#include "palettes.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

// While high contrast is asked, the style draws the frame of a field or a
// button in its text colour, as the control's colour group has it: one
// ring, two round the focused control, and a disabled button's in its
// disabled caption's grey. On the program's dark palette it draws a
// field's frame that shows, and two rings of the selection's hue round the
// focused control.
class tst_ContrastStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void framesAndFocusRings_data();
    void framesAndFocusRings();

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
    QTest::addRow("high contrast: focused field") << false << true << true << true << black << 2;
    QTest::addRow("high contrast: button") << false << false << false << true << black << 1;
    QTest::addRow("high contrast: focused button") << false << false << true << true << black << 2;
    QTest::addRow("high contrast: disabled button") << false << false << false << false << QColor(100, 100, 100)
                                                    << 1;
    // The frame a grey that reaches 3:1 on the face, the ring a light blue
    // of the selection's hue.
    QTest::addRow("dark: field") << true << true << false << true << QColor(123, 123, 123) << 1;
    QTest::addRow("dark: focused field") << true << true << true << true << QColor(202, 219, 240) << 2;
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

    // Ring by ring from the edge inward, on the left side and on the top.
    for (int inset = 0; inset < 3; ++inset) {
        const QColor left = image.pixelColor(inset, box.center().y());
        const QColor top = image.pixelColor(box.center().x(), inset);
        const QString where = QStringLiteral("inset %1: (%2,%3,%4)").arg(inset).arg(left.red()).arg(left.green())
                                  .arg(left.blue());
        QVERIFY2((left == colour && top == colour) == (inset < rings), qPrintable(where));
    }
    // What a ring must reach, whatever its colour: 3:1 on the face.
    QVERIFY(contrastRatio(colour, palette.color(QPalette::Window)) >= visibleContrast);
}

QTEST_MAIN(tst_ContrastStyle)

#include "tst_contraststyle.moc"
