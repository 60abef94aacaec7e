#include "contrast.h"
#include "contraststyle.h"
#include "palettes.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

// While high contrast is asked, the style draws the frame of a field or a
// button in its text colour, as the control's colour group has it: one
// ring, two round the focused control, and a disabled button's in its
// disabled caption's grey.
class tst_ContrastStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void framesUnderHighContrast_data();
    void framesUnderHighContrast();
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
    wearAppearance({.highContrast = true}, QApplication::palette());
}

void tst_ContrastStyle::framesUnderHighContrast_data()
{
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("rings");

    QTest::addRow("field") << true << false << true << 1;
    QTest::addRow("focused field") << true << true << true << 2;
    QTest::addRow("button") << false << false << true << 1;
    QTest::addRow("focused button") << false << true << true << 2;
    QTest::addRow("disabled button") << false << false << false << 1;
}

void tst_ContrastStyle::framesUnderHighContrast()
{
    QFETCH(bool, field);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(int, rings);
    const QPalette palette = *paletteFor({.highContrast = true}, QApplication::palette());

    const QImage image = drawn(field, focused, enabled, palette);

    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor frame = palette.color(group, field ? QPalette::Text : QPalette::ButtonText);
    // Ring by ring from the edge inward, on the left side and on the top.
    for (int inset = 0; inset < 2; ++inset) {
        const bool ring = image.pixelColor(inset, box.center().y()) == frame
            && image.pixelColor(box.center().x(), inset) == frame;
        QVERIFY2(ring == (inset < rings), qPrintable(QStringLiteral("inset %1").arg(inset)));
    }
}

QTEST_MAIN(tst_ContrastStyle)

#include "tst_contraststyle.moc"
