#include "desktopintegration.h"
#include "tapplication.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <functional>
#include <vector>

// Each click handler, with the relayout and repaint it causes, and one
// character typed into the input field, on a shown lesson window; beside it
// the same keystroke in a plain QLineEdit of the same size and font, the
// toolkit's floor for a keystroke. Under callgrind (--collect-atstart=no)
// only the measured actions are counted, and each measure is dumped under
// its own name, so that bench/run.sh can divide by the runs.
class BenchLesson : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handlers_data();
    void handlers();
    void typeOneCharacter();
    void typeOneCharacterInPlainLineEdit();

private:
    void settle();
    void reportMedian(const char *name, const std::function<void()> &prepare, const std::function<void()> &action);
    TForm1 *m_form = nullptr;
};

namespace {

// Fewer under callgrind, where a run is some fifty times slower.
int runsPerMeasure()
{
    return RUNNING_ON_VALGRIND ? 31 : 301;
}

// Counts the paint events the widget gets, so that a measure shows it
// includes the repaint.
void countPaints(QWidget *widget, int *paints)
{
    class PaintCounter : public QObject
    {
    public:
        PaintCounter(QObject *parent, int *paints) : QObject(parent), m_paints(paints) { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*m_paints;
            return false;
        }

    private:
        int *m_paints;
    };
    widget->installEventFilter(new PaintCounter(widget, paints));
}

} // namespace

void BenchLesson::init()
{
    m_form = new TForm1(nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // The first frame, then what the program puts off until after it (the
    // icon), as on a desktop before the learner's first key: neither is a
    // keystroke's or a handler's cost.
    settle();
    settle();
}

void BenchLesson::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// What the event loop does after a click: the relayout and the one repaint
// of what changed, both posted by the handler.
void BenchLesson::settle()
{
    QCoreApplication::sendPostedEvents();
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
    int paints = 0;
    countPaints(m_form, &paints);
    reportMedian(QTest::currentDataTag(), prepare, [&] {
        const int paintsBefore = paints;
        run(qPrintable(handler));
        settle();
        QVERIFY2(paints > paintsBefore, "the handler's changes are painted");
    });
    QCOMPARE(m_form->renew->isVisible(), handler == QLatin1String("step2Click"));
}

void BenchLesson::typeOneCharacter()
{
    m_form->activateWindow();
    m_form->inDigit->setFocus();
    QVERIFY(m_form->inDigit->hasFocus());
    int paints = 0;
    countPaints(m_form->inDigit, &paints);
    reportMedian("keystroke", [this] { QTest::keyClick(m_form->inDigit, Qt::Key_Home); }, [this] {
        QTest::keyClick(m_form->inDigit, Qt::Key_A);
        QCoreApplication::sendPostedEvents();
    });
    QCOMPARE(m_form->inDigit->text(), QStringLiteral("AFFF"));
    QCOMPARE(paints, runsPerMeasure());
}

// The same keystroke where nothing but Qt handles it: a character typed at
// the start of a field of the same size and font, and its repaint.
void BenchLesson::typeOneCharacterInPlainLineEdit()
{
    QWidget window;
    window.resize(m_form->size());
    QLineEdit plain(&window);
    plain.setGeometry(m_form->inDigit->geometry());
    plain.setFont(m_form->inDigit->font());
    plain.setTextMargins(m_form->inDigit->textMargins());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    plain.setFocus();
    QVERIFY(plain.hasFocus());

    int paints = 0;
    countPaints(&plain, &paints);
    reportMedian("plain keystroke", [&] {
        plain.setText(QStringLiteral("FFF"));
        QTest::keyClick(&plain, Qt::Key_Home);
    }, [&] {
        QTest::keyClick(&plain, Qt::Key_A);
        QCoreApplication::sendPostedEvents();
    });
    // The field's mask turns the letter to upper case; a plain field keeps it.
    QCOMPARE(plain.text(), QStringLiteral("aFFF"));
    QCOMPARE(paints, runsPerMeasure());
}

void BenchLesson::reportMedian(const char *name, const std::function<void()> &prepare,
                               const std::function<void()> &action)
{
    const int runs = runsPerMeasure();
    std::vector<qint64> nanoseconds;
    nanoseconds.reserve(runs);
    QElapsedTimer timer;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < runs; ++i) {
        prepare();
        CALLGRIND_TOGGLE_COLLECT;
        timer.start();
        action();
        nanoseconds.push_back(timer.nsecsElapsed());
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(name);
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const qint64 median = nanoseconds[runs / 2];
    qInfo("measure %s: median %.3f ms, min %.3f ms, max %.3f ms over %d runs", name, double(median) / 1e6,
          double(nanoseconds.front()) / 1e6, double(nanoseconds.back()) / 1e6, runs);
    QTest::setBenchmarkResult(qreal(median), QTest::WalltimeNanoseconds);
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    installDesktopIntegration();
    BenchLesson bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_lesson.moc"
