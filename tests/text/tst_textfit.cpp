#include "fonts.h"
#include "textfit.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>

// Fitting a control's text in the box the window description gives it.
class tst_TextFit : public QObject
{
    Q_OBJECT

private slots:
    void labelTightensALittleAndGrowsBeyond_data();
    void labelTightensALittleAndGrowsBeyond();
};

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

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installFontSubstitutes();
    tst_TextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfit.moc"
