#include "errorboxwatcher.h"
#include "exceptionrecorder.h"
#include "desktopintegration.h"
#include "tapplication.h"
#include "tbutton.h"
#include "windowfacts.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using Throw = std::function<void()>;

// A window with one button whose OnClick handler the test chooses. The
// application object is a TApplication, so exceptions reach its error box.
class tst_TApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exceptionInClickHandlerIsShown_data();
    void exceptionInClickHandlerIsShown();
    void abortInClickHandlerIsSilent_data();
    void abortInClickHandlerIsSilent();
    void loopGoesOnAfterException_data();
    void loopGoesOnAfterException();
    void focusedButtonIsClickedByKeys_data();
    void focusedButtonIsClickedByKeys();

private:
    std::unique_ptr<QWidget> m_window;
    TButton *m_button = nullptr;
};

Q_DECLARE_METATYPE(Throw)

void tst_TApplication::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_button = new TButton;
    m_button->setCaption(QStringLiteral("Шаг №1"));
    layout->addWidget(m_button);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_TApplication::cleanup()
{
    m_window.reset();
}

// The box ends the message with a full stop when its last character sorts
// after '.'.
void tst_TApplication::exceptionInClickHandlerIsShown_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::addRow("no full stop: one is added") << "Деление на ноль" << "Деление на ноль.";
    QTest::addRow("full stop: kept") << "Готово." << "Готово.";
    QTest::addRow("exclamation mark sorts before '.'") << "Стоп!" << "Стоп!";
    QTest::addRow("closing bracket sorts before '.'") << "Значение (x)" << "Значение (x)";
    QTest::addRow("slash sorts after '.'") << "Путь /" << "Путь /.";
    QTest::addRow("digit sorts after '.'") << "Код 5" << "Код 5.";
    QTest::addRow("empty message") << "" << "";
    QTest::addRow("masked field refusal") << refusalMessage << refusalMessage + u'.';
}

void tst_TApplication::exceptionInClickHandlerIsShown()
{
    QFETCH(QString, message);
    ErrorBoxWatcher watcher;
    QWidget *grabbedWhenThrown = nullptr;
    connect(m_button, &TButton::OnClick, this, [&] {
        m_button->grabMouse();
        grabbedWhenThrown = QWidget::mouseGrabber();
        throw Exception(message);
    });

    QTest::mouseClick(m_button, Qt::LeftButton);

    QCOMPARE(grabbedWhenThrown, m_button);
    QCOMPARE(watcher.boxes().size(), 1);
    const ErrorBoxWatcher::Box box = watcher.boxes().constFirst();
    QTEST(box.text, "shown");
    QVERIFY(!Application->Title().isEmpty());
    QCOMPARE(box.title, Application->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.mouseGrabber, nullptr);
    QCOMPARE(box.owner, m_window.get());
    QTRY_VERIFY(m_window->isActiveWindow());
}

void tst_TApplication::abortInClickHandlerIsSilent_data()
{
    QTest::addColumn<Throw>("raise");

    QTest::addRow("EAbort") << Throw([] { throw EAbort(); });
    QTest::addRow("EAbort with a message") << Throw([] { throw EAbort(QStringLiteral("Отменено")); });
}

void tst_TApplication::abortInClickHandlerIsSilent()
{
    QFETCH(Throw, raise);
    ExceptionRecorder recorder;
    QSignalSpy clicks(m_button, &TButton::OnClick);
    connect(m_button, &TButton::OnClick, this, raise);

    QTest::mouseClick(m_button, Qt::LeftButton);
    QTest::mouseClick(m_button, Qt::LeftButton);

    QCOMPARE(clicks.size(), 2);
    QCOMPARE(recorder.messages(), QStringList());
}

// The handler runs from the application's own loop, twice: the first time
// it raises, the second time it ends the loop. A timer does not fire again
// while its handler, and so the error box, is still running.
void tst_TApplication::loopGoesOnAfterException_data()
{
    QTest::addColumn<Throw>("raise");
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<QStringList>("reported");

    for (const bool fromButton : {true, false}) {
        const char *source = fromButton ? "button click" : "timer";
        QTest::addRow("Exception from a %s", source)
            << Throw([] { throw Exception(QStringLiteral("Ошибка")); }) << fromButton << QStringList{"Ошибка"};
        QTest::addRow("EAbort from a %s", source) << Throw([] { throw EAbort(); }) << fromButton << QStringList();
    }
}

void tst_TApplication::loopGoesOnAfterException()
{
    QFETCH(Throw, raise);
    QFETCH(bool, fromButton);
    ExceptionRecorder recorder;
    int runs = 0;
    auto handler = [&] {
        if (++runs == 1)
            raise();
        Application->exit(42);
    };
    QTimer timer;
    if (fromButton) {
        connect(m_button, &TButton::OnClick, this, handler);
        connect(&timer, &QTimer::timeout, this, [this] { QTest::mouseClick(m_button, Qt::LeftButton); });
    } else {
        connect(&timer, &QTimer::timeout, this, handler);
    }
    timer.start(0);

    QCOMPARE(Application->exec(), 42);
    QCOMPARE(runs, 2);
    QTEST(recorder.messages(), "reported");
}

// No button is the default one, but the one with the focus acts on Enter
// as on Space. A key held down clicks once however long it repeats: the
// lesson's Step 2 takes the focus from Step 1, so a repeat would run it too.
void tst_TApplication::focusedButtonIsClickedByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("clicks");

    struct Row { const char *tag; Qt::Key key; Qt::KeyboardModifiers modifiers; int clicks; };
    const Row rows[] = {
        {"Space", Qt::Key_Space, {}, 1},
        {"Return", Qt::Key_Return, {}, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Escape", Qt::Key_Escape, {}, 0},
    };
    for (const int repeats : {0, 5}) {
        for (const Row &row : rows) {
            QTest::addRow("%s%s", row.tag, repeats ? ", held down" : "")
                << int(row.key) << row.modifiers << repeats << row.clicks;
        }
    }
}

void tst_TApplication::focusedButtonIsClickedByKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);
    QSignalSpy clicks(m_button, &TButton::OnClick);
    m_button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_button);

    // A held key repeats as X11 sends it: a release and a press, both marked
    // as repeats, between the real press and release.
    QTest::keyPress(m_button, Qt::Key(key), modifiers);
    for (int i = 0; i < repeats; ++i) {
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeat(type, key, modifiers, QString(), true);
            QCoreApplication::sendEvent(m_button, &repeat);
        }
    }
    QTest::keyRelease(m_button, Qt::Key(key), modifiers);

    QTEST(int(clicks.size()), "clicks");
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    installDesktopIntegration();
    tst_TApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tapplication.moc"
