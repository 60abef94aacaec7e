/*
 * Clicks, tabs and types in a TForm1 and compares its captions, field texts, focus and spoken
 * descriptions with rows of expected values. Qt Test calls init and cleanup around each row, so a
 * row starts with a new window in the Input phase. The helpers build on one another: runWholeRoad
 * types a number through typeNumber and then presses step1, step2 and renew, which leaves the
 * lesson ready for the next number. The order counts, as typeNumber waits for the focus in inDigit
 * and step2 stays disabled until step1 has run.
 */
#include "desktopintegration.h"
#include "drop.h"
#include "exceptionrecorder.h"
#include "graphemes.h"
#include "lessonphases.h"
#include "tapplication.h"
#include "tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

// Drives the lesson window through its real buttons and fields, as a learner
// would, and checks what the window shows.
class tst_TForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInInputPhase_data();
    void startsInInputPhase();
    void digitLabelsHoldPlaceholders();
    void buttonsMoveThroughPhases_data();
    void buttonsMoveThroughPhases();
    void focusPath_data();
    void focusPath();
    void tabOrder_data();
    void tabOrder();
    void wholeRoad_data();
    void wholeRoad();
    void stepsAreToldByTheNextButton_data();
    void stepsAreToldByTheNextButton();
    void stepsTakeWhatInDigitShows_data();
    void stepsTakeWhatInDigitShows();
    void blankInputPositionBlanksItsTetrad();
    void editedTetradIsTakenByStep2_data();
    void editedTetradIsTakenByStep2();
    void againPutsFFFFBack();
    void changedIncompleteFieldHoldsTheLesson_data();
    void changedIncompleteFieldHoldsTheLesson();
    void dropOntoFieldWithoutFocusIsRefused_data();
    void dropOntoFieldWithoutFocusIsRefused();

private:
    template <class Control>
    Control *control(const QString &name) const;
    QWidget *focused() const;
    void press(const QString &buttonName, bool byKeyboard = false);
    void typeNumber(const QString &number);
    void runWholeRoad(const QString &number);
    QStringList digitCaptions() const;
    QStringList tetradTexts() const;
    QStringList tabChain(Qt::Key key);

    // Owns the window of the current row; null between cleanup and the next init.
    std::unique_ptr<TForm1> m_form;
};

namespace {

// The order matters: buttonsMoveThroughPhases collects the disabled names in this order and
// compares them unsorted. The length, 20, also bounds the walk in tabChain.
const QStringList allControls = {
    QStringLiteral("inDigit"), QStringLiteral("Label1"), QStringLiteral("step1"), QStringLiteral("step2"),
    QStringLiteral("Label2"),  QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("tetr2"),
    QStringLiteral("tetr1"),   QStringLiteral("tetr0"),  QStringLiteral("Label5"), QStringLiteral("end"),
    QStringLiteral("Label6"),  QStringLiteral("Label7"), QStringLiteral("renew"),  QStringLiteral("tetr3"),
    QStringLiteral("d3"),      QStringLiteral("d2"),     QStringLiteral("d1"),     QStringLiteral("d0"),
};

// Takes its list by value, because sort() works in place and the caller's list must keep its
// order.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A way the learner, or assistive technology on the learner's behalf, tries
// to go on from a field.
using GoOn = std::function<void(TForm1 *form, TButton *button)>;

void pressByAccessibility(TButton *button)
{
    // The action goes to the button's accessible interface, with no mouse or key event. Qt keeps
    // that interface, so it is not deleted here.
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

// A letter written with marks comes as one key's text, as a keyboard layout
// or an input method sends it.
void typeCharacter(QWidget *field, const QString &character)
{
    // size() counts UTF-16 units. "1" has one and goes through keyClicks; U+0628 with U+064E has
    // two, which keyClicks would send as two separate keys.
    if (character.size() == 1)
        QTest::keyClicks(field, character);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, character, Qt::NoModifier);
}

} // namespace

// Lets GoOn and Phase be columns of test data. The macro has to stand at global scope, hence after
// the unnamed namespace is closed.
Q_DECLARE_METATYPE(GoOn)
Q_DECLARE_METATYPE(Phase)

void tst_TForm1::init()
{
    m_form = std::make_unique<TForm1>(nullptr);
    m_form->show();
    m_form->activateWindow();
    // Focus and key checks need an active window. If this fails, Qt Test does not run the test
    // body for the row.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void tst_TForm1::cleanup()
{
    m_form.reset();
}

template <class Control>
Control *tst_TForm1::control(const QString &name) const
{
    auto *found = m_form->findChild<Control *>(name);
    // Ends the whole run on an unknown name, so callers may use the result without a null check.
    // QVERIFY would not do here: it returns without a value.
    if (!found)
        qFatal("The lesson window has no control named %s", qPrintable(name));
    return found;
}

QWidget *tst_TForm1::focused() const
{
    // Null when no widget of the application has the focus.
    return QApplication::focusWidget();
}

// A press by keyboard is Space on the focused button; from the input field
// the learner first tabs on to the button.
void tst_TForm1::press(const QString &buttonName, bool byKeyboard)
{
    auto *button = control<TButton>(buttonName);
    if (!byKeyboard) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    // Needed before Step 1 alone: each step hands the focus to the next button, so step2 and renew
    // are already focused when their turn comes.
    if (focused() == m_form->inDigit)
        QTest::keyClick(focused(), Qt::Key_Tab);
    // A failure here is recorded but returns from this helper only; the calling test goes on.
    QCOMPARE(focused(), button);
    QTest::keyClick(button, Qt::Key_Space);
}

// The lesson hands the focus to the field with the caret at its start (when
// the window opens and after Again), so the learner types straight away.
void tst_TForm1::typeNumber(const QString &number)
{
    // The focus may arrive only once events have been handled, so this waits rather than compares
    // at once.
    QTRY_COMPARE(focused(), m_form->inDigit);
    // One turn per character as the reader sees it: U+0628 U+064E 1 a 2 is five code units but
    // four characters, one for each position of the field.
    for (const QString &character : graphemes(number))
        typeCharacter(m_form->inDigit, character);
    // Typing overwrites FFFF from the left and letters become capitals, so 1a2f must read 1A2F. A
    // number has to fill all four positions: "12" would leave 12FF and fail here. An empty one
    // types nothing and keeps the preset.
    QCOMPARE(m_form->inDigit->text(), number.isEmpty() ? QStringLiteral("FFFF") : number.toUpper());
}

void tst_TForm1::runWholeRoad(const QString &number)
{
    // Ends with Again, so it can be called repeatedly and be followed by typeNumber.
    typeNumber(number);
    press("step1");
    press("step2");
    press("renew");
}

QStringList tst_TForm1::digitCaptions() const
{
    // Leftmost digit first, so that expected lists read like the typed number. tetradTexts keeps
    // the same order.
    return {m_form->d3->Caption(), m_form->d2->Caption(), m_form->d1->Caption(), m_form->d0->Caption()};
}

QStringList tst_TForm1::tetradTexts() const
{
    return {m_form->tetr3->text(), m_form->tetr2->text(), m_form->tetr1->text(), m_form->tetr0->text()};
}

// The controls the focus visits from inDigit until it comes back there.
QStringList tst_TForm1::tabChain(Qt::Key key)
{
    // The click fixes the starting point, wherever an earlier step or walk left the focus.
    QTest::mouseClick(m_form->inDigit, Qt::LeftButton);
    QStringList chain = {focused()->objectName()};
    // The bound ends the walk if the focus never comes back to inDigit; the chain is then too long
    // to match any expected one.
    for (int step = 0; step < allControls.size(); ++step) {
        QTest::keyClick(focused(), key);
        // Tested before the name is added, so inDigit appears once, at the head.
        if (focused() == m_form->inDigit)
            break;
        chain << focused()->objectName();
    }
    return chain;
}

void tst_TForm1::startsInInputPhase_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editMask");
    QTest::addColumn<int>("maxLength");

    // In these masks > takes no position of its own, so >AAAA has four positions, the same as the
    // maximum length.
    QTest::addRow("inDigit") << "inDigit" << "FFFF" << ">AAAA;1; " << 4;
    for (const char *tetrad : {"tetr0", "tetr1", "tetr2", "tetr3"})
        QTest::addRow("%s", tetrad) << tetrad << "    " << "0000;1; " << 4;
    QTest::addRow("end") << "end" << "0101010101010101" << "9999999999999999;1; " << 16;
}

void tst_TForm1::startsInInputPhase()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, editMask);
    QFETCH(int, maxLength);

    auto *edit = control<TMaskEdit>(field);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->displayText(), text);
    QCOMPARE(edit->EditMask(), editMask);
    QCOMPARE(edit->MaxLength(), maxLength);
    // Holds for the tetrad fields and end as well, though they are hidden in this phase: hiding a
    // widget does not disable it.
    QVERIFY(edit->isEnabled());
    QVERIFY(!edit->isReadOnly());
}

void tst_TForm1::digitLabelsHoldPlaceholders()
{
    // These are not the digits of the preset FFFF. Step 1 overwrites them, as wholeRoad checks.
    QCOMPARE(digitCaptions(), QStringList({"1", "2", "A", "F"}));
}

void tst_TForm1::buttonsMoveThroughPhases_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("focus");

    QTest::addRow("at start") << QStringList() << false << Phase::Input << "inDigit";
    // Four rows for each way, which with the row above makes nine. The last of the four goes past
    // Again, to check that Step 1 works a second time in the same window.
    for (const bool byKeyboard : {false, true}) {
        const char *way = byKeyboard ? "keys" : "mouse";
        QTest::addRow("%s: Step 1", way) << QStringList{"step1"} << byKeyboard << Phase::Tetrads << "step2";
        QTest::addRow("%s: Step 2", way) << QStringList{"step1", "step2"} << byKeyboard << Phase::Result
                                         << "renew";
        QTest::addRow("%s: Again", way) << QStringList{"step1", "step2", "renew"} << byKeyboard << Phase::Input
                                        << "inDigit";
        QTest::addRow("%s: Step 1 of the next number", way)
            << QStringList{"step1", "step2", "renew", "step1"} << byKeyboard << Phase::Tetrads << "step2";
    }
}

void tst_TForm1::buttonsMoveThroughPhases()
{
    QFETCH(QStringList, presses);
    QFETCH(bool, byKeyboard);
    QFETCH(Phase, phase);
    QFETCH(QString, focus);

    for (const QString &button : presses)
        press(button, byKeyboard);

    QStringList visible;
    QStringList disabled;
    for (const QString &name : allControls) {
        const auto *widget = control<QWidget>(name);
        // isVisible() also depends on the window being shown, which init has waited for.
        if (widget->isVisible())
            visible << name;
        if (!widget->isEnabled())
            disabled << name;
    }
    // Sorted, because visibleIn gives its names in alphabetical order and allControls does not.
    QCOMPARE(sorted(visible), visibleIn(phase));
    // Not sorted: the names come in the order of allControls, so in the Result phase step1 must
    // stand before step2.
    QCOMPARE(disabled, disabledIn(phase));
    QTRY_COMPARE(focused(), control<QWidget>(focus));
}

// Every control the focus lands on while a step runs. Step 1 hands the
// focus straight to Step 2, and Step 2 to Again: a field it passed through
// would be entered, and a changed one checked, on the way.
void tst_TForm1::focusPath_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("path");

    // A click gives the button the focus before it runs; the keys find it
    // there; the accessibility Press leaves the focus where it was.
    struct Row { const char *way, *from; QStringList path; };
    // Each path lists the controls entered after recording starts, not the one the focus starts
    // from. A click from inDigit thus gives step1, step2, while Space on step1 gives step2 alone.
    const Row step1Rows[] = {
        {"click", "inDigit", {"step1", "step2"}},
        {"Space", "step1", {"step2"}},
        {"Return", "step1", {"step2"}},
        {"accessibility Press", "inDigit", {"step2"}},
        {"accessibility Press", "step1", {"step2"}},
    };
    for (const Row &row : step1Rows)
        QTest::addRow("Step 1 by %s from %s", row.way, row.from) << "step1" << row.way << row.from << row.path;
    // Step 1 has already put the focus on step2, so even a click enters nothing on the way and
    // renew is the whole path.
    for (const char *way : {"click", "Space", "Return", "accessibility Press"})
        QTest::addRow("Step 2 by %s", way) << "step2" << way << "step2" << QStringList{"renew"};
}

void tst_TForm1::focusPath()
{
    QFETCH(QString, button);
    QFETCH(QString, way);
    QFETCH(QString, from);
    auto *step = control<TButton>(button);
    // Step 2 can run only after Step 1. For Step 1 itself, Tab moves the focus to the button where
    // the row starts there; otherwise it stays in inDigit.
    if (button == u"step2")
        press("step1");
    else if (from == u"step1")
        QTest::keyClick(m_form->inDigit, Qt::Key_Tab);
    // Waits for the starting focus before recording begins, so that the moves made to get there
    // stay out of the path.
    QTRY_COMPARE(focused(), control<QWidget>(from));
    QStringList path;
    // A moment with no focused widget is recorded as "(none)", so a focus that is dropped and set
    // again shows up as a difference.
    const QMetaObject::Connection recording = connect(
        qApp, &QApplication::focusChanged, this,
        [&path](QWidget *, QWidget *now) { path << (now ? now->objectName() : QStringLiteral("(none)")); });
    // The slot writes to the local path, while its context, the test object, lives on through all
    // rows. Declared after path, the guard runs before path is destroyed, on early returns too;
    // otherwise the focus changes in cleanup would write to a dead list.
    const auto stopRecording = qScopeGuard([recording] { disconnect(recording); });

    if (way == u"click")
        QTest::mouseClick(step, Qt::LeftButton);
    else if (way == u"Space")
        QTest::keyClick(step, Qt::Key_Space);
    else if (way == u"Return")
        QTest::keyClick(step, Qt::Key_Return);
    else
        pressByAccessibility(step);

    // The Press clicks after a moment, as a button pressed on screen does.
    QTRY_VERIFY(!step->isEnabled());
    // Read only once the step has disabled its own button, the sign that it ran. QTEST compares
    // with the current row's column of that name.
    QTEST(path, "path");
}

void tst_TForm1::tabOrder_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("chain");

    QTest::addRow("Input: step2 disabled, the rest hidden") << QStringList() << QStringList{"inDigit", "step1"};
    // tetr3 comes last although it is the leftmost tetrad: the focus follows the tab order, not
    // the place on the screen.
    QTest::addRow("Tetrads: tetr3 last, step1 disabled, end and renew hidden")
        << QStringList{"step1"} << QStringList{"inDigit", "step2", "tetr2", "tetr1", "tetr0", "tetr3"};
    QTest::addRow("Result: tetr3 after renew, both steps disabled")
        << QStringList{"step1", "step2"}
        << QStringList{"inDigit", "tetr2", "tetr1", "tetr0", "end", "renew", "tetr3"};
}

void tst_TForm1::tabOrder()
{
    QFETCH(QStringList, presses);
    QFETCH(QStringList, chain);

    for (const QString &button : presses)
        press(button);

    QCOMPARE(tabChain(Qt::Key_Tab), chain);
    // Going backwards also starts at inDigit, so only the rest is reversed: inDigit, step2, tetr2,
    // tetr1, tetr0, tetr3 becomes inDigit, tetr3, tetr0, tetr1, tetr2, step2.
    QStringList backwards = chain.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(chain.first());
    QCOMPARE(tabChain(Qt::Key_Backtab), backwards);
}

void tst_TForm1::wholeRoad_data()
{
    QTest::addColumn<QStringList>("earlierNumbers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<QStringList>("tetrads");
    QTest::addColumn<QString>("result");

    const QStringList none;
    const QString blank = QStringLiteral("    ");
    // The tetrads join to 0001101000101111, and the three zeros before the first one turn into
    // spaces.
    QTest::addRow("1A2F") << none << "1A2F" << QStringList{"1", "A", "2", "F"}
                          << QStringList{"0001", "1010", "0010", "1111"} << "   1101000101111";
    QTest::addRow("1a2f typed in lower case") << none << "1a2f" << QStringList{"1", "A", "2", "F"}
                                              << QStringList{"0001", "1010", "0010", "1111"} << "   1101000101111";
    // An empty string makes typeNumber type nothing, so Step 1 takes what the field holds from the
    // start.
    QTest::addRow("FFFF as preset") << none << "" << QStringList{"F", "F", "F", "F"}
                                    << QStringList{"1111", "1111", "1111", "1111"} << "1111111111111111";
    QTest::addRow("0000: a single 0 stays") << none << "0000" << QStringList{"0", "0", "0", "0"}
                                            << QStringList{"0000", "0000", "0000", "0000"} << "               0";
    QTest::addRow("000F") << none << "000F" << QStringList{"0", "0", "0", "F"}
                          << QStringList{"0000", "0000", "0000", "1111"} << "            1111";
    QTest::addRow("0010") << none << "0010" << QStringList{"0", "0", "1", "0"}
                          << QStringList{"0000", "0000", "0001", "0000"} << "           10000";
    QTest::addRow("8000: nothing blanked") << none << "8000" << QStringList{"8", "0", "0", "0"}
                                           << QStringList{"1000", "0000", "0000", "0000"} << "1000000000000000";
    // G leaves four blanks in front, and a blank stops the blanking of zeros: the 0000 after it
    // stays whole, as do the zeros of 0001.
    QTest::addRow("G0Z1 on a first Step 1") << none << "G0Z1" << QStringList{"G", "0", "Z", "1"}
                                            << QStringList{blank, "0000", blank, "0001"} << "    0000    0001";
    // The earlier number left 0001 in tetr3. A step that merely skipped G would keep it there.
    QTest::addRow("GA2F after 1A2F and Again: G blanks the old tetrad")
        << QStringList{"1A2F"} << "GA2F" << QStringList{"G", "A", "2", "F"}
        << QStringList{blank, "1010", "0010", "1111"} << "    101000101111";
    QTest::addRow("a letter with a mark without a composed form has no tetrad")
        << none << "\u0628\u064E1a2" << QStringList{"\u0628\u064E", "1", "A", "2"}
        << QStringList{blank, "0001", "1010", "0010"} << "    000110100010";
    // The mark makes it another character than the plain 1, so its tetrad is blank and not 0001.
    QTest::addRow("a digit with a mark has no tetrad")
        << none << "1\u0301a2f" << QStringList{"1\u0301", "A", "2", "F"}
        << QStringList{blank, "1010", "0010", "1111"} << "    101000101111";
    QTest::addRow("8000 after G0Z1 and Again: every field rewritten")
        << QStringList{"G0Z1"} << "8000" << QStringList{"8", "0", "0", "0"}
        << QStringList{"1000", "0000", "0000", "0000"} << "1000000000000000";
}

void tst_TForm1::wholeRoad()
{
    QFETCH(QStringList, earlierNumbers);
    QFETCH(QString, typed);
    QFETCH(QStringList, digits);
    QFETCH(QStringList, tetrads);
    QFETCH(QString, result);

    // Each earlier number ends with Again, so the one under test is typed in the Input phase of a
    // used window.
    for (const QString &number : earlierNumbers)
        runWholeRoad(number);
    typeNumber(typed);

    press("step1");
    QCOMPARE(digitCaptions(), digits);
    QCOMPARE(tetradTexts(), tetrads);

    press("step2");
    QCOMPARE(m_form->end->text(), result);
    QCOMPARE(m_form->end->displayText(), result);
    // Step 2 blanks zeros in the result alone; the tetrads keep theirs, such as 0001.
    QCOMPARE(tetradTexts(), tetrads);
}

// A screen reader speaks the control the focus moves to with its
// description: Step 2 tells each digit with its tetrad, Again the result, and
// a tetrad field its digit. Binary digits are spaced out, each to be heard on
// its own rather than as a number, and a blank is named.
void tst_TForm1::stepsAreToldByTheNextButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tetrads");
    QTest::addColumn<QStringList>("fieldDescriptions");
    QTest::addColumn<QString>("result");

    // Typed in lower case but told as the field shows it, with a capital A. The three leading
    // blanks of the result are left out of what is told.
    QTest::addRow("1A2F") << "1a2f" << "1 — 0 0 0 1, A — 1 0 1 0, 2 — 0 0 1 0, F — 1 1 1 1"
                          << QStringList({"Цифра 1", "Цифра A", "Цифра 2", "Цифра F"})
                          << "Двоичное число: 1 1 0 1 0 0 0 1 0 1 1 1 1";
    // The result is "    0000    0001". The four blanks in front go untold, while the four in the
    // middle are each named.
    QTest::addRow("digits without a tetrad")
        << "g0z1" << "G — нет тетрады, 0 — 0 0 0 0, Z — нет тетрады, 1 — 0 0 0 1"
        << QStringList({"Цифра G — нет тетрады", "Цифра 0", "Цифра Z — нет тетрады", "Цифра 1"})
        << "Двоичное число: 0 0 0 0 пробел пробел пробел пробел 0 0 0 1";
    QTest::addRow("a letter with its mark is named whole")
        << "\u0628\u064E1a2" << "\u0628\u064E — нет тетрады, 1 — 0 0 0 1, A — 1 0 1 0, 2 — 0 0 1 0"
        << QStringList({"Цифра \u0628\u064E — нет тетрады", "Цифра 1", "Цифра A", "Цифра 2"})
        << "Двоичное число: 0 0 0 1 1 0 1 0 0 0 1 0";
    QTest::addRow("0000") << "0000" << "0 — 0 0 0 0, 0 — 0 0 0 0, 0 — 0 0 0 0, 0 — 0 0 0 0"
                          << QStringList({"Цифра 0", "Цифра 0", "Цифра 0", "Цифра 0"}) << "Двоичное число: 0";
}

void tst_TForm1::stepsAreToldByTheNextButton()
{
    QFETCH(QString, typed);
    QFETCH(QString, tetrads);
    QFETCH(QStringList, fieldDescriptions);
    QFETCH(QString, result);
    // What an earlier number told must not be told again.
    runWholeRoad("8000");
    typeNumber(typed);

    press("step1", true);
    QCOMPARE(focused(), m_form->step2);
    QCOMPARE(m_form->step2->accessibleDescription(), tetrads);
    // From left to right, to match the order of the digits in fieldDescriptions.
    const TMaskEdit *const tetradFields[] = {m_form->tetr3, m_form->tetr2, m_form->tetr1, m_form->tetr0};
    QStringList descriptions;
    for (const TMaskEdit *field : tetradFields)
        descriptions << field->accessibleDescription();
    QCOMPARE(descriptions, fieldDescriptions);

    press("step2", true);
    QCOMPARE(focused(), m_form->renew);
    QCOMPARE(m_form->renew->accessibleDescription(), result);
}

// Text copied from a web page or a chat carries characters that draw
// nothing; pasted or dropped, inDigit shows the number without them, and the
// steps work on what it shows.
void tst_TForm1::stepsTakeWhatInDigitShows_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("entered");

    for (const bool dropped : {false, true}) {
        const char *way = dropped ? "dropped" : "pasted";
        QTest::addRow("%s: a variation selector and U+034F", way) << dropped << "1\uFE0FA\u034F2F";
        QTest::addRow("%s: direction marks", way) << dropped << "\u200F1\u200EA\u200F2F";
    }
}

void tst_TForm1::stepsTakeWhatInDigitShows()
{
    QFETCH(bool, dropped);
    QFETCH(QString, entered);
    TMaskEdit *inDigit = m_form->inDigit;
    // Needed for both ways: the paste key goes to the field as the learner's would, and a drop on
    // a field without the focus is refused.
    QTRY_COMPARE(focused(), inDigit);

    if (dropped) {
        // One pixel from the left edge aims at the first position, as the four characters have to
        // replace all of FFFF.
        QVERIFY(dropText(inDigit, entered, QPoint(1, inDigit->height() / 2)));
    } else {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keyClick(inDigit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(inDigit->text(), QStringLiteral("1A2F"));
    QCOMPARE(inDigit->displayText(), QStringLiteral("1A2F"));

    press("step1");
    QCOMPARE(digitCaptions(), QStringList({"1", "A", "2", "F"}));
    QCOMPARE(tetradTexts(), QStringList({"0001", "1010", "0010", "1111"}));
    press("step2");
    QCOMPARE(m_form->end->text(), QStringLiteral("   1101000101111"));
}

void tst_TForm1::blankInputPositionBlanksItsTetrad()
{
    // Leaves 1010 in tetr2 from the digit A, so the blank has to clear an old tetrad and not just
    // leave an empty one alone.
    runWholeRoad("1A2F");
    // Leaving the field with a blank in it is refused, so the blank can only
    // come in as text set by the program.
    m_form->inDigit->setText("1 2F");

    // The click moves the focus out of inDigit and is not refused, since the blank was not typed
    // by the learner. Compare changedIncompleteFieldHoldsTheLesson, where it was.
    press("step1");
    QCOMPARE(digitCaptions(), QStringList({"1", " ", "2", "F"}));
    QCOMPARE(tetradTexts(), QStringList({"0001", "    ", "0010", "1111"}));
    // A blank is named where it is spoken, not left unheard.
    QCOMPARE(m_form->step2->accessibleDescription(), "1 — 0 0 0 1, пробел — нет тетрады, 2 — 0 0 1 0, F — 1 1 1 1");
    QCOMPARE(m_form->tetr2->accessibleDescription(), "Цифра пробел — нет тетрады");

    press("step2");
    // 0001 loses its three zeros, the blank tetrad gives four spaces, and 0010 keeps its zeros
    // because blanking ended at the first one.
    QCOMPARE(m_form->end->text(), "   1    00101111");
}

void tst_TForm1::editedTetradIsTakenByStep2_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    QTest::addRow("tetr3 zeroed: its zeros are blanked") << "tetr3" << "0000" << "    101000101111";
    // Step 2 joins bits alone: a digit that is no bit is a blank in the result.
    QTest::addRow("tetr3 with a digit that is no bit") << "tetr3" << "0003" << "    101000101111";
    // 0001 1010 0010 2222: three zeros are blanked in front, and each 2 becomes a space at the
    // end, so the result keeps sixteen positions.
    QTest::addRow("tetr0 with digits that are no bits") << "tetr0" << "2222" << "   110100010    ";
}

void tst_TForm1::editedTetradIsTakenByStep2()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    typeNumber("1A2F");
    press("step1");

    auto *tetrad = control<TMaskEdit>(field);
    QTest::mouseClick(tetrad, Qt::LeftButton);
    // A click may set the caret anywhere in the text. Home brings it to the first position, so
    // that the four typed digits replace the whole tetrad.
    QTest::keyClick(tetrad, Qt::Key_Home);
    QTest::keyClicks(tetrad, typed);
    QCOMPARE(tetrad->text(), typed);

    press("step2");
    QCOMPARE(m_form->end->text(), result);
}

void tst_TForm1::againPutsFFFFBack()
{
    runWholeRoad("1A2F");

    QCOMPARE(m_form->inDigit->text(), "FFFF");
    QTRY_COMPARE(focused(), m_form->inDigit);
    // The mask engine's cursor and the line edit's caret are read separately, and both have to be
    // at the start.
    QCOMPARE(m_form->inDigit->engine().cursor(), 0);
    QCOMPARE(m_form->inDigit->character(0), "F");
    QCOMPARE(m_form->inDigit->cursorPosition(), 0);

    // FFFF, not the number just converted, is what Escape gives back.
    QTest::keyClicks(m_form->inDigit, QStringLiteral("12"));
    // Typing replaces characters in place, so the last two of FFFF remain.
    QCOMPARE(m_form->inDigit->text(), "12FF");
    QTest::keyClick(m_form->inDigit, Qt::Key_Escape);
    QCOMPARE(m_form->inDigit->text(), "FFFF");
}

// The input field before Step 1, or the first tetrad before Step 2, changed
// and left with a blank position: whatever way the learner tries to go on,
// the lesson stays in its phase, the field keeps the focus and one character
// per position, and each attempt is refused.
void tst_TForm1::changedIncompleteFieldHoldsTheLesson_data()
{
    QTest::addColumn<bool>("inTetrads");
    QTest::addColumn<GoOn>("goOn");
    QTest::addColumn<int>("refusals");

    // Builds a GoOn from a list of keys. The list is copied into the inner lambda, because that
    // runs long after the argument is gone. Each key goes to the widget focused at that moment:
    // when Tab is refused, the next key lands in the field.
    const auto keys = [](const QList<Qt::Key> &sequence) {
        return [sequence](TForm1 *, TButton *) {
            for (const Qt::Key key : sequence)
                QTest::keyClick(QApplication::focusWidget(), key);
        };
    };
    // refusals counts the messages expected. Tab then Return gives 2, one for leaving the field
    // and one for Return inside it; Tab then Space gives 1, as Space in the field only types.
    struct Way { const char *tag; GoOn goOn; int refusals; };
    const Way ways[] = {
        {"mouse click on the step",
         [](TForm1 *, TButton *button) { QTest::mouseClick(button, Qt::LeftButton); }, 1},
        {"Tab, then Space", keys({Qt::Key_Tab, Qt::Key_Space}), 1},
        {"Tab, then Return in the field it stays in", keys({Qt::Key_Tab, Qt::Key_Return}), 2},
        {"keypad Enter in the field",
         [](TForm1 *, TButton *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); },
         1},
        {"accessibility Press on the step", [](TForm1 *, TButton *button) { pressByAccessibility(button); }, 1},
        {"click by the program", [](TForm1 *, TButton *button) { button->click(); }, 1},
    };
    // Six ways in two phases make twelve rows.
    for (const bool inTetrads : {false, true}) {
        for (const Way &way : ways) {
            QTest::addRow("%s, %s", inTetrads ? "tetr3 before Step 2" : "inDigit before Step 1", way.tag)
                << inTetrads << way.goOn << way.refusals;
        }
    }
}

void tst_TForm1::changedIncompleteFieldHoldsTheLesson()
{
    QFETCH(bool, inTetrads);
    QFETCH(GoOn, goOn);
    if (inTetrads)
        press("step1");
    TMaskEdit *field = inTetrads ? m_form->tetr3 : m_form->inDigit;
    TButton *step = inTetrads ? m_form->step2 : m_form->step1;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    // Delete blanks the first position and does not pull the others left: FFFF becomes " FFF", and
    // tetr3, which holds 1111 from the preset, becomes " 111".
    QTest::keyClick(field, Qt::Key_Delete);
    const QString incomplete = field->text();
    QCOMPARE(incomplete, inTetrads ? " 111" : " FFF");
    // Created after the field is prepared, so that it records just what the attempt raises.
    ExceptionRecorder recorder;

    goOn(m_form.get(), step);

    QFETCH(int, refusals);
    // The list holds the same message as many times as refusals says. Waiting is needed for the
    // accessibility Press, whose click comes later.
    QTRY_COMPARE(recorder.messages(), QStringList(refusals, TMaskEdit::invalidInputMessage()));
    QVERIFY(step->isEnabled());
    // Together with the next check this pins the phase: tetr3 shows from Step 1 on, and end only
    // after Step 2.
    QCOMPARE(m_form->tetr3->isVisible(), inTetrads);
    QVERIFY(!m_form->end->isVisible());
    QCOMPARE(focused(), field);
    QCOMPARE(field->text(), incomplete);
    QCOMPARE(field->engine().cursor(), 0);
    QCOMPARE(field->cursorPosition(), 0);
}

// Text dropped on a field the focus is not in is refused; the step then
// runs on what the field held.
void tst_TForm1::dropOntoFieldWithoutFocusIsRefused_data()
{
    QTest::addColumn<bool>("inTetrads");

    QTest::addRow("inDigit, focus on Step 1") << false;
    QTest::addRow("tetr3, focus on Step 2") << true;
}

void tst_TForm1::dropOntoFieldWithoutFocusIsRefused()
{
    QFETCH(bool, inTetrads);
    // Either way the focus ends on a button: Step 1 hands it to step2, and Tab takes it from
    // inDigit to step1.
    if (inTetrads)
        press("step1");
    else
        QTest::keyClick(m_form->inDigit, Qt::Key_Tab);
    TMaskEdit *field = inTetrads ? m_form->tetr3 : m_form->inDigit;
    const QString before = field->text();
    QWidget *button = focused();
    QCOMPARE(button, inTetrads ? m_form->step2 : m_form->step1);

    // False from dropText means that the field did not take the text.
    QVERIFY(!dropText(field, QStringLiteral("0 ")));

    QCOMPARE(field->text(), before);
    QCOMPARE(focused(), button);
    // Runs the step the focus is on. In the Tetrads phase that is Step 2 and the lesson is done;
    // from Input it is Step 1, which moves the focus to step2 for the second Space below.
    QTest::keyClick(button, Qt::Key_Space);
    if (!inTetrads)
        QTest::keyClick(focused(), Qt::Key_Space);
    // FFFF gives sixteen ones, so nothing of the dropped text reached the conversion.
    QCOMPARE(m_form->end->text(), QStringLiteral("1111111111111111"));
}

// The buttons report what their handlers raise through the application
// object, as in the program, so the tests run under one.
int main(int argc, char **argv)
{
    // Must exist before the first widget. As it is declared before the test object, it is also
    // destroyed after it.
    TApplication application(argc, argv);
    installDesktopIntegration();
    tst_TForm1 test;
    // The result becomes the exit status: zero when no check failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1.moc"
