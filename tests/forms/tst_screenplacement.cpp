/*
 * Table-driven checks of placedWithin(), which takes a described rectangle and the available area
 * of a screen and returns the rectangle to use. Each data row holds both inputs and the expected
 * result, and the test function compares them in one call. The areas are plain numbers, so the
 * outcome does not depend on the screen the test runs on.
 */
#include "screenplacement.h"

#include <QTest>

class tst_ScreenPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placedWithin_data();
    void placedWithin();
};

void tst_ScreenPlacement::placedWithin_data()
{
    QTest::addColumn<QRect>("described");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    // Its right edge lies at 192 + 544 = 736 and its bottom edge at 107 + 375 = 482; the rows
    // below build on these sums.
    const QRect window(192, 107, 544, 375);
    QTest::addRow("fits: stays as described") << window << QRect(0, 0, 1280, 1024) << window;
    QTest::addRow("fits exactly to the right and bottom edges")
        << window << QRect(0, 0, 736, 482) << window;
    // 736 - 640 = 96 too far, so the left edge goes from 192 to 96.
    QTest::addRow("past the right edge: moved left just enough")
        << window << QRect(0, 0, 640, 512) << QRect(96, 107, 544, 375);
    QTest::addRow("past the bottom edge: moved up just enough")
        << window << QRect(0, 0, 800, 400) << QRect(192, 25, 544, 375);
    QTest::addRow("wider than the area: cut to it, at its left edge")
        << window << QRect(0, 0, 400, 600) << QRect(0, 107, 400, 375);
    QTest::addRow("taller than the area: cut to it, at its top edge")
        << window << QRect(0, 0, 800, 300) << QRect(192, 0, 544, 300);
    QTest::addRow("larger both ways: the whole area")
        << window << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300);
    // 1024 x 768 at scale 2, and 800 x 600 at scale 1.5.
    QTest::addRow("wider than a scaled screen: cut, and moved up just enough")
        << window << QRect(0, 0, 512, 384) << QRect(0, 9, 512, 375);
    // Cutting the width does not touch the height: 482 - 400 = 82 too low, so the top goes from
    // 107 to 25.
    QTest::addRow("wider by a few pixels: cut, and moved up just enough")
        << window << QRect(0, 0, 533, 400) << QRect(0, 25, 533, 375);
    QTest::addRow("panel at the top: below it") << window << QRect(0, 120, 1280, 904)
                                                << QRect(192, 120, 544, 375);
    QTest::addRow("larger than an area beside a panel: the whole area")
        << window << QRect(48, 30, 400, 300) << QRect(48, 30, 400, 300);
    QTest::addRow("screen to the right of the primary: moved onto it")
        << QRect(700, 107, 544, 375) << QRect(800, 0, 1024, 768) << QRect(800, 107, 544, 375);
    QTest::addRow("no described rectangle: left alone") << QRect() << QRect(0, 0, 640, 480) << QRect();
    QTest::addRow("no screen known: left alone") << window << QRect() << window;
}

void tst_ScreenPlacement::placedWithin()
{
    QFETCH(QRect, described);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);

    // The leading :: is needed: without it the name would find this test method, which takes no
    // arguments.
    QCOMPARE(::placedWithin(described, available), placed);
}

QTEST_APPLESS_MAIN(tst_ScreenPlacement)

#include "tst_screenplacement.moc"
