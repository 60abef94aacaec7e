#include "maskengine.h"

#include <QTest>

// The engine reads only as much of a paste as there are positions, so a
// 1 MB paste must cost about what a 100 KB one does.
class BenchMaskEngine : public QObject
{
    Q_OBJECT

private slots:
    void paste_data();
    void paste();
    void typeOneCharacter();
};

void BenchMaskEngine::paste_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addRow("100 KB") << qsizetype(100 * 1024);
    QTest::addRow("1 MB") << qsizetype(1024 * 1024);
}

void BenchMaskEngine::paste()
{
    QFETCH(qsizetype, length);
    const QString text(length, QLatin1Char('7'));
    MaskEngine engine(QStringLiteral("9999999999999999;1; "), 16);
    QBENCHMARK {
        engine.setCursor(0);
        engine.paste(text);
    }
    QCOMPARE(engine.text(), QString(16, QLatin1Char('7')));
}

void BenchMaskEngine::typeOneCharacter()
{
    MaskEngine engine(QStringLiteral(">AAAA;1; "), 4);
    const QString letter = QStringLiteral("a");
    QBENCHMARK {
        engine.setCursor(0);
        engine.type(letter);
    }
    QCOMPARE(engine.text().at(0), QLatin1Char('A'));
}

QTEST_GUILESS_MAIN(BenchMaskEngine)
#include "bench_maskengine.moc"
