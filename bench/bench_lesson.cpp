#include "tapplication.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

// Each click handler, with the relayout and repaint it causes, and one
// character typed into the input field, on a shown lesson window.
class BenchLesson : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handlers_data();
    void handlers();
    void typeOneCharacter();

private:
    void settle();
    void reportMedian(const std::function<void()> &prepare, const std::function<void()> &action);
    TForm1 *m_form = nullptr;
};

void BenchLesson::init()
{
    m_form = new TForm1(nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void BenchLesson::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void BenchLesson::settle()
{
    QCoreApplication::sendPostedEvents();
    m_form->repaint();
}

void BenchLesson::handlers_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addRow("step1Click") << QStringLiteral("step1Click");
    QTest::addRow("step2Click") << QStringLiteral("step2Click");
    QTest::addRow("renewClick") << QStringLiteral("renewClick");
}

void BenchLesson::handlers()
{
    QFETCH(QString, handler);
    const auto run = [this](const char *name) { QMetaObject::invokeMethod(m_form, name); };
    // Bring the window to the phase the handler runs in, outside the measurement.
    const auto prepare = [&] {
        run("renewClick");
        if (handler != QLatin1String("step1Click"))
            run("step1Click");
        if (handler == QLatin1String("renewClick"))
            run("step2Click");
        settle();
    };
    reportMedian(prepare, [&] {
        run(qPrintable(handler));
        settle();
    });
    QCOMPARE(m_form->renew->isVisible(), handler == QLatin1String("step2Click"));
}

void BenchLesson::typeOneCharacter()
{
    m_form->activateWindow();
    m_form->inDigit->setFocus();
    QVERIFY(m_form->inDigit->hasFocus());
    reportMedian([this] { QTest::keyClick(m_form->inDigit, Qt::Key_Home); }, [this] {
        QTest::keyClick(m_form->inDigit, Qt::Key_A);
        settle();
    });
    QCOMPARE(m_form->inDigit->text(), QStringLiteral("AFFF"));
}

void BenchLesson::reportMedian(const std::function<void()> &prepare, const std::function<void()> &action)
{
    constexpr int runs = 301;
    std::vector<qint64> nanoseconds;
    nanoseconds.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        prepare();
        timer.start();
        action();
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const qint64 median = nanoseconds[runs / 2];
    qInfo("median %.3f ms, min %.3f ms, max %.3f ms over %d runs", double(median) / 1e6,
          double(nanoseconds.front()) / 1e6, double(nanoseconds.back()) / 1e6, runs);
    QTest::setBenchmarkResult(qreal(median), QTest::WalltimeNanoseconds);
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    BenchLesson bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_lesson.moc"
