#include "fonts.h"
#include "textfit.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>

// Fitting a control's text in the box the window description gives it.
class tst_TextFit : public QObject
{
    Q_OBJECT

private slots:
    void labelTightensALittleAndGrowsBeyond_data();
    void labelTightensALittleAndGrowsBeyond();
    void fieldLeavesRoomForTheCaret_data();
    void fieldLeavesRoomForTheCaret();
};

namespace {

// A line edit that gives its own style option, as a field fits its text with.
class Field : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    QStyleOptionFrame frame() const
    {
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        return frame;
    }
    int contentsWidth() const
    {
        const QStyleOptionFrame option = frame();
        return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width();
    }
    qreal caretX()
    {
        // The line edit scrolls its text as it paints.
        grab();
        return inputMethodQuery(Qt::ImCursorRectangle).toRectF().x();
    }
};

} // namespace

// A caption a little too wide for its box is set tighter, by no more than a
// twentieth of an em between letters, where they would start to touch;
// one that needs more keeps its spacing and the label grows.
void tst_TextFit::labelTightensALittleAndGrowsBeyond_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("tooWidePerLetter");
    QTest::addColumn<bool>("tightened");

    for (const char *caption : {"Шаг №1", "ABCDEFGH"}) {
        QTest::addRow("%s, 0.02 em a letter too wide", caption) << caption << 0.02 << true;
        QTest::addRow("%s, 0.03 em a letter too wide", caption) << caption << 0.03 << true;
        QTest::addRow("%s, 0.045 em a letter too wide", caption) << caption << 0.045 << false;
        QTest::addRow("%s, 0.15 em a letter too wide", caption) << caption << 0.15 << false;
        QTest::addRow("%s, twice as wide as its box", caption) << caption << -1.0 << false;
    }
}

void tst_TextFit::labelTightensALittleAndGrowsBeyond()
{
    QFETCH(QString, caption);
    QFETCH(qreal, tooWidePerLetter);
    QFETCH(bool, tightened);

    QWidget window;
    QLabel label(&window);
    DescribedFont font;
    font.setName(QStringLiteral("MS Sans Serif"));
    font.setHeight(-19);
    font.applyTo(&label);
    const QFontMetricsF metrics(label.font());
    const qreal em = QFontInfo(label.font()).pixelSize();
    const qreal natural = qMax(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).right());
    const int designedWidth = tooWidePerLetter < 0
        ? int(natural / 2) : int(std::floor(natural - tooWidePerLetter * em * qreal(caption.size())));
    label.setGeometry(0, 0, designedWidth, 24);
    label.setText(caption);
    fitLabelText(&label, designedWidth);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const qreal spacing = label.font().letterSpacing();
    QVERIFY2(spacing >= -0.05 * em, qPrintable(QStringLiteral("letter spacing %1 px at %2 px an em").arg(spacing).arg(em)));
    QCOMPARE(spacing < 0, tightened);
    if (tightened)
        QCOMPARE(label.width(), designedWidth);
    else
        QVERIFY2(label.width() >= natural, qPrintable(QStringLiteral("width %1").arg(label.width())));
    QVERIFY(QFontMetricsF(label.font()).horizontalAdvance(caption) <= label.contentsRect().width());
}

// Set tighter, a field's letters stay on whole pixels and leave the caret
// its room after the last one, so that with the caret at the end the text
// does not scroll and cut the first letter: a pixel and the caret's width
// as Fusion draws it, 2 in all. The box holds four letters a pixel
// narrower than the font's, and 'over' pixels more.
void tst_TextFit::fieldLeavesRoomForTheCaret_data()
{
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("roomLeft");

    QTest::addRow("letters that would fill the box") << 0 << 4;
    QTest::addRow("room for the letters and the caret alone") << 2 << 2;
}

void tst_TextFit::fieldLeavesRoomForTheCaret()
{
    QFETCH(int, over);
    const QString text = QStringLiteral("WWWW");

    QWidget window;
    Field field(&window);
    DescribedFont font;
    font.setName(QStringLiteral("Courier New"));
    font.setHeight(-19);
    font.applyTo(&field);
    const int letter = int(QFontMetricsF(field.font()).horizontalAdvance(QLatin1Char('W'))) - 1;
    const int tightPadding = 1;
    field.resize(100, 29);
    const int frameWidth = field.width() - field.contentsWidth();
    field.resize(frameWidth + 2 * tightPadding + int(text.size()) * letter + over, 29);
    fitLineEditText(&field, field.frame(), int(text.size()));
    field.setText(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int padding = lineEditTextPadding + field.textMargins().left();
    QCOMPARE(padding, tightPadding);
    const qreal textWidth = QFontMetricsF(field.font()).horizontalAdvance(text);
    const qreal roomLeft = field.contentsWidth() - 2 * padding - textWidth;
    QTEST(qRound(roomLeft), "roomLeft");
    const int caretRoom = 1 + field.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &field);
    QVERIFY2(roomLeft >= caretRoom, qPrintable(QString::number(roomLeft)));

    field.setCursorPosition(0);
    const qreal start = field.caretX();
    field.setCursorPosition(int(text.size()));
    QCOMPARE(qRound(field.caretX() - start), qRound(textWidth));
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installFontSubstitutes();
    tst_TextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfit.moc"
