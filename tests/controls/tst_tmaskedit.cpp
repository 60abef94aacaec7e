/*
 * Drives a masked input field with key, mouse, clipboard, drop, input method and accessibility
 * events and checks the text, caret, beeps and refusals that follow. A slot ending in _data fills
 * a table; the slot it is named after fetches one row, replays its events on the window init() has
 * built and compares the outcome with the row's expected columns. Refusals arrive as messages in
 * an ExceptionRecorder and beeps as inputRejected signals, so recorders and spies are set up
 * before the events they are to count. The rule behind much of it is that a user's change is
 * checked on leaving or on Enter, while text set by the program is not.
 */
#include "drop.h"
#include "exceptionrecorder.h"
#include "fieldkeys.h"
#include "fonts.h"
#include "indigit.h"
#include "tbutton.h"
#include "tlabel.h"
#include "tmaskedit.h"
#include "windowfacts.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using LineEditChange = std::function<void(QLineEdit *)>;

// A window with the lesson's input field, one tetrad field and a button, in
// that tab order. Each test starts with the focus in the input field, its
// caret on the first position and "sentinel" on the clipboard.
class tst_TMaskEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row, so rows share no window, undo
    // history or focus.
    void init();
    void cleanup();

    // Qt Test pairs the slots by name: renaming a test without its _data slot leaves it with no
    // rows, and its QFETCH calls then fail.
    void keys_data();
    void keys();
    void characterInput_data();
    void characterInput();
    void preeditIsNotShown();
    void enteringByKeysStandsOnFirstPosition_data();
    void enteringByKeysStandsOnFirstPosition();
    void mouse_data();
    void mouse();
    void primarySelection_data();
    void primarySelection();
    void paste_data();
    void paste();
    void contextMenuUndoAndRedo_data();
    void contextMenuUndoAndRedo();
    void lineEditChangesAreTheProgramsText_data();
    void lineEditChangesAreTheProgramsText();
    void programText_data();
    void programText();
    void programTextWhereTheMaskLeavesLiteralsOut();
    void leavingIncompleteField_data();
    void leavingIncompleteField();
    void onlyTheFocusedFieldTakesEdits_data();
    void onlyTheFocusedFieldTakesEdits();
    void leavingAcceptableField_data();
    void leavingAcceptableField();
    void escape_data();
    void escape();
    void enter_data();
    void enter();
    void refusalRaisesEDBEditError();
    void switchingWindowsIsNotLeaving();
    void clickLeavingTheFocusChecksTheField_data();
    void clickLeavingTheFocusChecksTheField();

private:
    TMaskEdit *field(const QString &name) const;
    TButton *step1() const;
    void leave(const QString &how);

    // Owns the widgets through Qt's parent chain. Pointers from field() and step1() are valid only
    // until cleanup() deletes the window.
    std::unique_ptr<QWidget> m_window;
};

namespace {

// Initialised before main() makes the QApplication, so invalidInputMessage() has to work without
// one.
const QString refusalText = TMaskEdit::invalidInputMessage();
// A clipboard column holding this value says that the row's keys must leave the clipboard alone.
const QString sentinel = QStringLiteral("sentinel");

// The layout must already be installed on a widget: addWidget() then gives that widget the field
// to own, and nothing else deletes it.
TMaskEdit *addField(QLayout *layout, const QString &name, const QString &mask, const QString &text)
{
    auto *field = new TMaskEdit;
    field->setObjectName(name);
    field->setEditMask(mask);
    field->setMaxLength(4);
    field->setText(text);
    layout->addWidget(field);
    return field;
}

// The keys are only recorded here. They are sent when a test calls simulate(), which also chooses
// the receiver.
QTestEventList typing(const QString &text)
{
    QTestEventList events;
    events.addKeyClicks(text);
    return events;
}

// The list owns its events, so the second list's are copied, not shared.
QTestEventList operator+(QTestEventList first, const QTestEventList &second)
{
    // The left operand is taken by value, so it is a copy already and can be extended and returned
    // without touching the caller's list.
    for (const QTestEvent *event : second)
        first.append(event->clone());
    return first;
}

// The middle of the stretch of the field where a click puts the caret before
// the given position.
QPoint pointBefore(TMaskEdit *field, int position)
{
    // Asks the field itself, pixel by pixel along its middle line, which position a click would
    // get, so no test depends on the font's widths. If x from 20 to 29 answers with the wanted
    // position, the result is (20 + 29) / 2 = 24.
    const int y = field->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt({x, y}) != position)
            continue;
        // Set at the first hit only, while last moves on with each further hit, so the two end up
        // as the edges of the stretch.
        first = first < 0 ? x : first;
        last = x;
    }
    // For a position that no pixel answers to, both edges are still -1 and the point lies at x =
    // -1, outside the field.
    return {(first + last) / 2, y};
}

QMenu *openContextMenu(TMaskEdit *field)
{
    // The event carries the point in the field's own and in global coordinates, and both must name
    // the same spot.
    const QPoint at = pointBefore(field, 0);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &event);
    // Read as soon as sendEvent() returns, so the field has to open its menu without waiting for a
    // choice. The result is null when no popup is open or the popup is not a QMenu, hence the
    // callers' QVERIFY.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// True when the field takes the drop before its first position.
bool dropText(TMaskEdit *field, const QString &text)
{
    return dropText(field, text, pointBefore(field, 0));
}

using FieldEdit = std::function<void(TMaskEdit *)>;
using ButtonClick = std::function<void(TButton *)>;

} // namespace

// Lets QVariant, and so a test data column, carry these function types. The macro has to stand at
// global scope, which is why it comes after the unnamed namespace that declares two of the
// aliases.
Q_DECLARE_METATYPE(LineEditChange)
Q_DECLARE_METATYPE(FieldEdit)
Q_DECLARE_METATYPE(ButtonClick)

void tst_TMaskEdit::init()
{
    m_window = std::make_unique<QWidget>();
    // Nothing sets the tab order explicitly: it follows the order in which the widgets join the
    // window. A widget added between these three would change where the tests' Tab key goes.
    auto *layout = new QVBoxLayout(m_window.get());
    TMaskEdit *inDigit = addInDigit(layout);
    // The blanks are set by code and so are no user change, which lets the tests tab out of this
    // field without a refusal.
    addField(layout, QStringLiteral("tetr0"), QStringLiteral("0000;1; "), QStringLiteral("    "));
    auto *button = new TButton;
    button->setObjectName(QStringLiteral("step1"));
    button->setCaption(QStringLiteral("Шаг №1"));
    layout->addWidget(button);

    m_window->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks need this wait. If it fails, Qt Test does not run the row's test function.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    inDigit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
    QCOMPARE(caret(inDigit), 0);
    // The clipboard outlives the window and is set anew here, or one row's copy would show up in
    // the next.
    QGuiApplication::clipboard()->setText(sentinel);
}

void tst_TMaskEdit::cleanup()
{
    // Runs after a failed row as well, so a check that returned early leaves no window behind to
    // compete for the focus.
    m_window.reset();
}

TMaskEdit *tst_TMaskEdit::field(const QString &name) const
{
    // Finds a field by its object name. A name that no field bears gives null, which the callers
    // do not expect.
    return m_window->findChild<TMaskEdit *>(name);
}

TButton *tst_TMaskEdit::step1() const
{
    return m_window->findChild<TButton *>(QStringLiteral("step1"));
}

// Clicks go through the window, as the platform's do, so the window picks
// the receiver and gives it the focus.
void tst_TMaskEdit::leave(const QString &how)
{
    // A click sent to a QWindow takes window coordinates, so the widget's centre is mapped up to
    // the top-level window.
    const auto centreOf = [this](QWidget *widget) { return widget->mapTo(m_window.get(), widget->rect().center()); };
    // The failure in the last branch returns from this helper alone. The calling test runs on, but
    // its row is already marked as failed.
    if (how == u"Tab")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (how == u"click on the button")
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, centreOf(step1()));
    else if (how == u"double click on the button")
        QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, centreOf(step1()));
    else if (how == u"click on another field")
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, centreOf(field(QStringLiteral("tetr0"))));
    else
        QFAIL("unknown way of leaving");
}

void tst_TMaskEdit::keys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");
    // Counted in mask positions from 0 to 4, where 4 is the place after the last of the four.
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("clipboard");

    const QString inDigit = QStringLiteral("inDigit");
    // Four letters and digits fill the four positions, lower case becoming upper, and the caret
    // ends behind the last one.
    QTest::addRow("typing 1a2f") << inDigit << typing("1a2f") << "1A2F" << 4 << 0 << sentinel;
    // A refused character costs one beep and moves neither text nor caret.
    QTest::addRow("punctuation beeps and changes nothing") << inDigit << typing("!") << "FFFF" << 0 << 1 << sentinel;
    QTest::addRow("space beeps and changes nothing") << inDigit << typing(" ") << "FFFF" << 0 << 1 << sentinel;
    QTest::addRow("Ctrl+letter inserts nothing")
        << inDigit << keyPresses({QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_Q)})
        << "FFFF" << 0 << 0 << sentinel;
    QTest::addRow("Escape with nothing to abandon does nothing")
        << inDigit << keyPresses({Qt::Key_Escape}) << "FFFF" << 0 << 0 << sentinel;
    // End puts the caret on 4, where there is no position left to overwrite, so the field refuses
    // the digit instead of growing.
    QTest::addRow("typing after the last position beeps")
        << inDigit << keyPresses({Qt::Key_End}) + typing("1") << "FFFF" << 4 << 1 << sentinel;
    // End gives 4 and Left gives 3, so the digit replaces the fourth F and the caret returns to 4.
    // Typing overwrites a position; it does not push the others along.
    QTest::addRow("Left from the end, then typing")
        << inDigit << keyPresses({Qt::Key_End, Qt::Key_Left}) + typing("1") << "FFF1" << 4 << 0 << sentinel;
    QTest::addRow("Right, Right, Home, then typing")
        << inDigit << keyPresses({Qt::Key_Right, Qt::Key_Right, Qt::Key_Home}) + typing("1")
        << "1FFF" << 1 << 0 << sentinel;
    // The caret goes from 4 to 3 and that position turns into the blank. Deleting never shortens
    // the text here, so characters keep their positions.
    QTest::addRow("Backspace blanks the position before the caret")
        << inDigit << keyPresses({Qt::Key_End, Qt::Key_Backspace}) << "FFF " << 3 << 0 << sentinel;
    QTest::addRow("Delete blanks the caret's position")
        << inDigit << keyPresses({Qt::Key_Right, Qt::Key_Delete}) << "F FF" << 1 << 0 << sentinel;
    // The caret stands on 1 and the two Shift+Right take in positions 1 and 2. Both turn blank and
    // the caret drops back to the start of the selection.
    QTest::addRow("Delete on two characters selected with Shift+Right")
        << inDigit << keyPresses({Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::Key_Delete})
        << "F  F" << 1 << 0 << sentinel;
    // From 4, two Shift+Left select positions 2 and 3, and the caret ends at the selection's
    // start, not where it was before.
    QTest::addRow("Backspace on two characters selected with Shift+Left")
        << inDigit << keyPresses({Qt::Key_End, Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left, Qt::Key_Backspace})
        << "FF  " << 2 << 0 << sentinel;
    // The whole selection is blanked before the digit is written at its start, which is why three
    // blanks remain instead of three F.
    QTest::addRow("typing over a selection made with Shift+End")
        << inDigit << keyPresses({Qt::SHIFT | Qt::Key_End}) + typing("1") << "1   " << 1 << 0 << sentinel;
    QTest::addRow("Ctrl+A then Delete blanks everything")
        << inDigit << keyPresses({QKeySequence::SelectAll, Qt::Key_Delete}) << "    " << 0 << 0 << sentinel;
    // The caret is on 3 after End and Left, so positions 0 to 2 are blanked, the one under the
    // caret stays, and the caret moves to 0.
    QTest::addRow("Ctrl+Backspace blanks up to the caret")
        << inDigit << keyPresses({Qt::Key_End, Qt::Key_Left, Qt::CTRL | Qt::Key_Backspace})
        << "   F" << 0 << 0 << sentinel;
    QTest::addRow("Ctrl+Delete blanks from the caret")
        << inDigit << keyPresses({Qt::Key_Right, Qt::CTRL | Qt::Key_Delete}) << "F   " << 1 << 0 << sentinel;
    // With nothing selected, cutting works on the one character at the caret, here position 1, and
    // puts it on the clipboard.
    QTest::addRow("Ctrl+X cuts the caret's character")
        << inDigit << keyPresses({Qt::Key_Right, QKeySequence::Cut}) << "F FF" << 1 << 0 << "F";
    QTest::addRow("Shift+Delete cuts a selection")
        << inDigit << keyPresses({Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Delete})
        << "  FF" << 0 << 0 << "FF";
    // The selection is still there after copying. For two selected positions caret() has no single
    // place to report, and the row expects -1.
    QTest::addRow("Ctrl+C copies without changing anything")
        << inDigit
        << typing("12")
               + keyPresses({Qt::Key_Home, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, QKeySequence::Copy})
        << "12FF" << -1 << 0 << "12";
    QTest::addRow("Ctrl+C copies the caret's character")
        << inDigit << typing("1a2f") + keyPresses({Qt::Key_Home, Qt::Key_Right, QKeySequence::Copy})
        << "1A2F" << 1 << 0 << "A";
    // On 4 there is no character to copy, and an empty copy must not wipe what the clipboard held.
    QTest::addRow("Ctrl+C after the last position leaves the clipboard")
        << inDigit << keyPresses({Qt::Key_End, QKeySequence::Copy}) << "FFFF" << 4 << 0 << sentinel;
    QTest::addRow("Ctrl+Z undoes a blanking")
        << inDigit << keyPresses({Qt::Key_Delete, QKeySequence::Undo}) << "FFFF" << 0 << 0 << sentinel;
    // The keys are spelled out because the standard Redo shortcut differs between platforms, while
    // the field is to answer to both combinations.
    for (const QKeySequence &redo : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        QTest::addRow("%s redoes it", qPrintable(redo.toString()))
            << inDigit << keyPresses({Qt::Key_Delete, QKeySequence::Undo, redo}) << " FFF" << 0 << 0 << sentinel;
    }
    // These two rows show that the mask decides: the input field takes the letter a, the tetrad
    // beeps at it.
    QTest::addRow("tetrad takes a digit") << "tetr0" << typing("2") << "2   " << 1 << 0 << sentinel;
    QTest::addRow("tetrad refuses a letter") << "tetr0" << typing("a") << "    " << 0 << 1 << sentinel;
}

void tst_TMaskEdit::keys()
{
    QFETCH(QString, name);
    QFETCH(QTestEventList, events);

    TMaskEdit *edited = field(name);
    edited->setFocus();
    // Attached after the focus has moved, so only the row's own events are counted.
    QSignalSpy beeps(edited, &QLineEdit::inputRejected);

    events.simulate(edited);

    // Text and displayed text are compared separately, since a field could show something other
    // than what it holds.
    QTEST(edited->text(), "expected");
    QTEST(edited->displayText(), "expected");
    QTEST(caret(edited), "expectedCaret");
    // QTEST compares values of one type, and the column is an int, while the spy's size is not.
    QTEST(int(beeps.size()), "beeps");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
}

// A character arrives as a key's text or as an input method's commit. The
// caret, an offset in the line edit's text, lands after what was typed.
void tst_TMaskEdit::characterInput_data()
{
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("caretOffset");

    struct Row { const char *tag; QString name, input, expected; int beeps, caretOffset; };
    // The expected offsets count UTF-16 units. An e with an acute accent composes to one unit, so
    // the offset is 1; q with the same accent has no composed form, fills one position with two
    // units and gives 2. The sharp s stays as typed, since its usual upper case would be two
    // letters.
    const Row rows[] = {
        {"Cyrillic letter", "inDigit", "ж", "ЖFFF", 0, 1},
        {"sharp s", "inDigit", "ß", "ßFFF", 0, 1},
        {"emoji", "inDigit", "😀", "FFFF", 1, 0},
        {"letter with a combining mark is its composed letter", "inDigit", "e\u0301", "ÉFFF", 0, 1},
        {"letter with a mark it has no composed form with", "inDigit", "q\u0301", "Q\u0301FFF", 0, 2},
        {"Arabic letter with a fatha", "inDigit", "\u0628\u064E", "\u0628\u064EFFF", 0, 2},
        {"Arabic-Indic digit into a tetrad", "tetr0", "٣", "    ", 1, 0},
        {"digit with a mark into a tetrad", "tetr0", "7\u0301", "    ", 1, 0},
        {"digit with a variation selector", "inDigit", "1\uFE0F", "1FFF", 0, 1},
    };
    // Each of the nine characters runs once as a key's text and once as a commit, 18 rows in all,
    // with the same outcome expected either way.
    for (const bool committed : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s: %s", committed ? "input method" : "key", row.tag)
                << committed << row.name << row.input << row.expected << row.beeps << row.caretOffset;
        }
    }
}

void tst_TMaskEdit::characterInput()
{
    QFETCH(bool, committed);
    QFETCH(QString, name);
    QFETCH(QString, input);

    TMaskEdit *edited = field(name);
    edited->setFocus();
    QSignalSpy beeps(edited, &QLineEdit::inputRejected);

    if (committed) {
        QInputMethodEvent event;
        event.setCommitString(input);
        QCoreApplication::sendEvent(edited, &event);
    } else {
        // No key code describes these characters, so the key is unknown and the event's text alone
        // carries the input.
        QTest::sendKeyEvent(QTest::Click, edited, Qt::Key_unknown, input, Qt::NoModifier);
    }

    QTEST(edited->text(), "expected");
    QTEST(edited->displayText(), "expected");
    QTEST(int(beeps.size()), "beeps");
    // The raw offset from QLineEdit, not the position that caret() reports: for q with its accent
    // the two are 2 and 1.
    QTEST(edited->cursorPosition(), "caretOffset");
    // A letter with its marks is one cell, as any character is.
    const int positions = edited->engine().positionCount();
    // The loop runs over the engine's positions and not over the text's length, which a letter
    // with a mark makes 5 units for 4 positions.
    for (int position = 0; position < positions; ++position)
        QVERIFY2(!edited->positionRect(position).isEmpty(), qPrintable(QString::number(position)));
    // The place after the last position has no cell to draw, so its rectangle is null.
    QVERIFY(edited->positionRect(positions).isNull());
}

// Nor does it beep: the composition is not refused, it is still going on.
void tst_TMaskEdit::preeditIsNotShown()
{
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    QSignalSpy beeps(inDigit, &QLineEdit::inputRejected);

    // Each event replaces the composition before it and commits nothing, as when a transliterating
    // input method turns two Latin letters into one Cyrillic letter.
    for (const QString &step : {QStringLiteral("z"), QStringLiteral("zh"), QStringLiteral("ж")}) {
        QInputMethodEvent composing(step, {});
        QCoreApplication::sendEvent(inDigit, &composing);
    }
    QCOMPARE(inDigit->displayText(), QStringLiteral("FFFF"));
    QCOMPARE(beeps.size(), 0);

    // Only the commit writes: one letter goes into position 0, in upper case, and the caret moves
    // on by one.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ж"));
    QCoreApplication::sendEvent(inDigit, &commit);
    QCOMPARE(inDigit->displayText(), QStringLiteral("ЖFFF"));
    QCOMPARE(caret(inDigit), 1);
    QCOMPARE(beeps.size(), 0);
}

// A field entered from the keyboard is typed into from its start, wherever
// its caret stood before.
void tst_TMaskEdit::enteringByKeysStandsOnFirstPosition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("keys");

    QTest::addRow("Tab into the tetrad") << "tetr0" << keyPresses({Qt::Key_Tab});
    // The field has to be left before it can be entered again, so this row tabs out to the tetrad
    // first. Neither field has a user change, so neither refuses.
    QTest::addRow("Shift+Tab back into the input field")
        << "inDigit" << keyPresses({Qt::Key_Tab, Qt::SHIFT | Qt::Key_Backtab});
}

void tst_TMaskEdit::enteringByKeysStandsOnFirstPosition()
{
    QFETCH(QString, name);
    QFETCH(QTestEventList, keys);
    TMaskEdit *entered = field(name);
    // Both carets are moved off the start, so that finding 0 afterwards proves that entering the
    // field put it there. The check below confirms the move on one of them.
    for (TMaskEdit *edit : m_window->findChildren<TMaskEdit *>())
        edit->selectPositions(3, 3);
    QCOMPARE(caret(field(QStringLiteral("inDigit"))), 3);

    // With a null receiver the keys go to the widget that has the focus. The second row needs
    // this, as its two keys belong to different fields.
    keys.simulate(nullptr);

    QTRY_COMPARE(QApplication::focusWidget(), entered);
    QCOMPARE(caret(entered), 0);
}

void tst_TMaskEdit::mouse_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QTestEventList>("then");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // The first field's positions are numbered from 0, so the third one is 2; the digit replaces
    // it and the caret goes on to 3.
    QTest::addRow("click before the third position, then typing")
        << "click" << 2 << 2 << typing("1") << "FF1F" << 3;
    // A click behind the text does not put the caret on 4 as End does. It lands on 3, so the digit
    // still finds a position to replace.
    QTest::addRow("click after the last position lands on it, then typing")
        << "click" << 4 << 4 << typing("1") << "FFF1" << 4;
    QTest::addRow("drag over the second and third positions, then Delete")
        << "drag" << 1 << 3 << keyPresses({Qt::Key_Delete}) << "F  F" << 1;
    // Dragging from 3 back to 1 selects the same positions 1 and 2 as the drag above. The digit
    // then lands on 1, position 2 stays blank and the caret is on 2.
    QTest::addRow("drag leftwards over them, then typing")
        << "drag" << 3 << 1 << typing("1") << "F1 F" << 2;
    // Here the end point does count as 4, so positions 1 to 3 are selected and only the first F
    // survives.
    QTest::addRow("drag past the last position takes it in, then Delete")
        << "drag" << 1 << 4 << keyPresses({Qt::Key_Delete}) << "F   " << 1;
    QTest::addRow("double click selects every position, then typing")
        << "double click" << 1 << 1 << typing("1") << "1   " << 1;
}

void tst_TMaskEdit::mouse()
{
    QFETCH(QString, gesture);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QTestEventList, then);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    // Both points are worked out before the first press, so the gesture cannot influence where it
    // ends.
    const QPoint start = pointBefore(inDigit, from);
    const QPoint end = pointBefore(inDigit, to);

    if (gesture == u"double click") {
        QTest::mouseDClick(inDigit, Qt::LeftButton, {}, start);
    } else {
        // A plain click has equal start and end, so its move goes nowhere and no selection arises.
        // The double click uses the start alone.
        QTest::mousePress(inDigit, Qt::LeftButton, {}, start);
        QTest::mouseMove(inDigit, end);
        QTest::mouseRelease(inDigit, Qt::LeftButton, {}, end);
    }
    then.simulate(inDigit);

    QTEST(inDigit->text(), "expected");
    QTEST(inDigit->displayText(), "expected");
    QTEST(caret(inDigit), "expectedCaret");
}

// Only a selection the learner makes becomes the primary selection, which a
// middle click pastes in any program; the caret's highlighted character does
// not, so a click into the field keeps another program's selection.
void tst_TMaskEdit::primarySelection_data()
{
    QTest::addColumn<FieldEdit>("action");
    QTest::addColumn<QString>("expected");

    // Must be the text that primarySelection() puts in place, and must differ from the field's
    // FFFF, or a selection taken over by mistake would go unnoticed.
    const QString others = QStringLiteral("7C9B");
    QTest::addRow("a click") << FieldEdit([](TMaskEdit *field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, pointBefore(field, 1));
    }) << others;
    QTest::addRow("arrows") << FieldEdit([](TMaskEdit *field) {
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClick(field, Qt::Key_End);
    }) << others;
    // Positions 1 and 2 lie between the two points, so two characters become the primary
    // selection.
    QTest::addRow("a drag over two positions") << FieldEdit([](TMaskEdit *field) {
        QTest::mousePress(field, Qt::LeftButton, {}, pointBefore(field, 1));
        QTest::mouseMove(field, pointBefore(field, 3));
        QTest::mouseRelease(field, Qt::LeftButton, {}, pointBefore(field, 3));
    }) << "FF";
    QTest::addRow("Shift+Right") << FieldEdit([](TMaskEdit *field) {
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    }) << "F";
    QTest::addRow("a double click") << FieldEdit([](TMaskEdit *field) {
        QTest::mouseDClick(field, Qt::LeftButton, {}, pointBefore(field, 1));
    }) << "FFFF";
    QTest::addRow("Ctrl+A") << FieldEdit([](TMaskEdit *field) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    }) << "FFFF";
}

void tst_TMaskEdit::primarySelection()
{
    QFETCH(FieldEdit, action);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Some platforms have only the ordinary clipboard, and there these rows are skipped instead of
    // failed.
    if (!clipboard->supportsSelection())
        QSKIP("This platform has no primary selection.");
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    clipboard->setText(QStringLiteral("7C9B"), QClipboard::Selection);

    action(inDigit);

    QTEST(clipboard->text(QClipboard::Selection), "expected");
}

void tst_TMaskEdit::paste_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    struct Row { const char *tag; QString pasted, expected; int caret; };
    // Pasting fills positions one by one from the first. In 1-2f the hyphen uses up position 1 as
    // a blank, so 2 and F keep their places. An emoji uses one position although it is two UTF-16
    // units, and a digit with its 100 marks is likewise one refused character. Characters that
    // draw nothing use no position. Text beyond the fourth position is dropped, as with the 1 <<
    // 20 = 1048576 sevens.
    const Row rows[] = {
        {"letters and digits", "1a2f", "1A2F", 4},
        {"a refused character becomes the blank", "1-2f", "1 2F", 4},
        {"an emoji becomes the blank", "😀1", " 1FF", 2},
        {"1 MB", QString(1 << 20, u'7'), "7777", 4},
        {"what draws nothing is left out", "\u200F1\uFE0FA\u034F2\u200EF", "1A2F", 4},
        {"a digit with 100 marks moves nothing after it", "7" + QString(100, u'\u0301') + "C9B", " C9B", 4},
    };
    // Five ways in times six texts make 30 rows, and each way must give the same result for the
    // same text.
    const char *paths[] = {"Ctrl+V", "Shift+Insert", "context menu", "drop", "middle click"};
    for (const char *path : paths) {
        for (const Row &row : rows)
            QTest::addRow("%s: %s", path, row.tag) << path << row.pasted << row.expected << row.caret;
    }
}

void tst_TMaskEdit::paste()
{
    QFETCH(QString, path);
    QFETCH(QString, pasted);

    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    QSignalSpy beeps(inDigit, &QLineEdit::inputRejected);
    QClipboard *clipboard = QGuiApplication::clipboard();

    if (path == u"Ctrl+V") {
        clipboard->setText(pasted);
        QTest::keyClick(inDigit, Qt::Key_V, Qt::ControlModifier);
    } else if (path == u"Shift+Insert") {
        clipboard->setText(pasted);
        QTest::keyClick(inDigit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (path == u"context menu") {
        clipboard->setText(pasted);
        QMenu *menu = openContextMenu(inDigit);
        QVERIFY(menu);
        // The action is looked up by its shortcut, so the test does not depend on the wording or
        // language of the menu.
        const QList<QAction *> actions = menu->actions();
        const auto pasteAction = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
            return action->shortcut() == QKeySequence(QKeySequence::Paste);
        });
        QVERIFY(pasteAction != actions.cend());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*pasteAction).center());
        // The menu has to be gone before the checks, as an open popup would still be taking input.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else if (path == u"drop") {
        // The caret is sent to the far end first. The text still has to start at position 0, which
        // shows that the drop point decides and not the caret. The middle click below does the
        // same.
        QTest::keyClick(inDigit, Qt::Key_End);
        dropText(inDigit, pasted);
    } else {
        if (!clipboard->supportsSelection())
            QSKIP("This platform has no selection clipboard to paste from with the middle button.");
        clipboard->setText(pasted, QClipboard::Selection);
        QTest::keyClick(inDigit, Qt::Key_End);
        QTest::mouseClick(inDigit, Qt::MiddleButton, {}, pointBefore(inDigit, 0));
    }

    QTEST(inDigit->text(), "expected");
    QTEST(inDigit->displayText(), "expected");
    QTEST(caret(inDigit), "expectedCaret");
    // Unlike typing, pasting turns refused characters into blanks without a beep, so the count is
    // 0 in each row.
    QCOMPARE(beeps.size(), 0);
    // A paste counts as the user's edit, whichever way it came, so leaving the field will check
    // it.
    QVERIFY(inDigit->isChangedByUser());
}

// The menu offers to undo what can be undone and to redo what can be redone.
void tst_TMaskEdit::contextMenuUndoAndRedo_data()
{
    QTest::addColumn<QTestEventList>("edits");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");

    QTest::addRow("untouched") << QTestEventList() << false << false;
    QTest::addRow("after an edit") << typing("1") << true << false;
    QTest::addRow("after an edit and its undo") << typing("1") + keyPresses({QKeySequence::Undo}) << false << true;
    // Each typed character is an undo step of its own: after one undo the first digit can still be
    // undone and the second redone.
    QTest::addRow("after two edits and one undo")
        << typing("12") + keyPresses({QKeySequence::Undo}) << true << true;
}

void tst_TMaskEdit::contextMenuUndoAndRedo()
{
    QFETCH(QTestEventList, edits);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    edits.simulate(inDigit);

    QMenu *menu = openContextMenu(inDigit);
    QVERIFY(menu);
    // A missing action counts as disabled, so a menu without the entry fails the rows that expect
    // it to be offered.
    const auto enabled = [menu](QKeySequence::StandardKey key) {
        const QList<QAction *> actions = menu->actions();
        const auto action = std::find_if(actions.cbegin(), actions.cend(), [key](const QAction *candidate) {
            return candidate->shortcut() == QKeySequence(key);
        });
        return action != actions.cend() && (*action)->isEnabled();
    };
    const bool undo = enabled(QKeySequence::Undo);
    const bool redo = enabled(QKeySequence::Redo);
    // The states are read first and the menu is closed before the comparisons, because a failing
    // QTEST returns at once and would leave the popup open.
    menu->close();

    QTEST(undo, "undo");
    QTEST(redo, "redo");
}

// Whatever the program calls through a QLineEdit pointer sets the text as
// the field's own setText does: kept as passed, no change by the user, so
// leaving the field is not refused.
void tst_TMaskEdit::lineEditChangesAreTheProgramsText_data()
{
    QTest::addColumn<LineEditChange>("change");
    QTest::addColumn<QString>("expected");

    // The text becomes truly empty and not four blanks, because calls from the program do not pass
    // through the mask.
    QTest::addRow("clear()") << LineEditChange([](QLineEdit *edit) { edit->clear(); }) << "";
    // The test has already blanked position 0, so the field holds a blank and three F. This
    // backspace removes the last character outright, where the user's key would blank it and keep
    // four positions.
    QTest::addRow("backspace() at the end")
        << LineEditChange([](QLineEdit *edit) { edit->end(false); edit->backspace(); }) << " FF";
    // The text is the one already shown, so nothing visible changes, yet the call still has to end
    // the user's change.
    QTest::addRow("the line edit's setText() of the text shown")
        << LineEditChange([](QLineEdit *edit) { edit->setText(QStringLiteral(" FFF")); }) << " FFF";
    QTest::addRow("the line edit's setText()")
        << LineEditChange([](QLineEdit *edit) { edit->setText(QStringLiteral("zz")); }) << "zz";
    QTest::addRow("the text property")
        << LineEditChange([](QLineEdit *edit) { edit->setProperty("text", QStringLiteral(" 1")); }) << " 1";
}

void tst_TMaskEdit::lineEditChangesAreTheProgramsText()
{
    QFETCH(LineEditChange, change);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    // Makes a user change that leaves a blank. Without it the Tab below would prove nothing, since
    // an unchanged field is not checked.
    QTest::keyClick(inDigit, Qt::Key_Delete);

    change(inDigit);

    QTEST(inDigit->text(), "expected");
    QTEST(inDigit->displayText(), "expected");
    // The engine keeps a text of its own, which has to follow changes made behind its back through
    // the line edit.
    QTEST(inDigit->engine().text(), "expected");
    QTest::keyClick(inDigit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(QStringLiteral("tetr0")));
    QCOMPARE(recorder.messages(), QStringList());
}

// Text set by the program is stored as passed, and leaving the field is not
// checked until the user changes it.
// Text set by the program is stored as passed and ends any change the user
// made: neither Enter nor leaving the field refuses it.
void tst_TMaskEdit::programText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTestEventList>("userChange");

    // Leaves the field changed and incomplete, the state in which Enter and Tab would be refused
    // if setText() did not end the change.
    const QTestEventList blankingAll = keyPresses({QKeySequence::SelectAll, Qt::Key_Delete});
    struct Row { const char *tag; QString text; };
    const Row rows[] = {
        {"longer than the positions", "FFFFFF"},
        {"shorter, with characters the mask refuses", "a!"},
        {"blank positions", "    "},
        {"empty", ""},
    };
    // Each text is tried on an untouched field and on one the user has blanked, so four texts give
    // eight rows.
    for (const Row &row : rows) {
        QTest::addRow("%s", row.tag) << row.text << QTestEventList();
        QTest::addRow("%s, after the user blanked the field", row.tag) << row.text << blankingAll;
    }
}

void tst_TMaskEdit::programText()
{
    QFETCH(QString, text);
    QFETCH(QTestEventList, userChange);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    userChange.simulate(inDigit);

    inDigit->setText(text);
    QCOMPARE(inDigit->text(), text);
    QCOMPARE(inDigit->displayText(), text);

    // Both Enter keys come before Tab, while the focus is still in the field. One empty recorder
    // at the end then covers all three checks.
    QTest::keyClick(inDigit, Qt::Key_Return);
    QTest::keyClick(inDigit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(inDigit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(QStringLiteral("tetr0")));
    QCOMPARE(recorder.messages(), QStringList());
    QCOMPARE(inDigit->text(), text);
}

// The field shows the literals; its Text, as the mask's save field says,
// leaves them out; a listener hears the write once, as shown.
void tst_TMaskEdit::programTextWhereTheMaskLeavesLiteralsOut()
{
    TMaskEdit date;
    date.setEditMask(QStringLiteral("00/00;0;_"));
    // Attached after the mask is set, so the text that setting the mask may produce is not
    // counted.
    QSignalSpy changes(&date, &QLineEdit::textChanged);

    // Text with a capital is the field's own property, distinct from the text property of
    // QLineEdit. Its four digits go into the mask's digit places around the slash.
    date.setProperty("Text", QStringLiteral("1234"));

    QCOMPARE(date.text(), QStringLiteral("12/34"));
    QCOMPARE(date.property("Text").toString(), QStringLiteral("1234"));
    // One write must not be heard twice, for example once as passed and once more with the slash
    // put in.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toString(), QStringLiteral("12/34"));
}

void tst_TMaskEdit::leavingIncompleteField_data()
{
    QTest::addColumn<QTestEventList>("edit");
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("offending");

    struct Row { const char *tag; QTestEventList edit; QString expected; int offending; };
    struct Leaving { const char *how; int attempts; };
    // A double click presses the button twice, and each press tries to take the focus, so two
    // refusals are expected where the other ways give one.
    const Leaving leavings[] = {
        {"Tab", 1}, {"click on the button", 1}, {"double click on the button", 2}, {"click on another field", 1},
    };
    // The last number is the first blank position, where a refusal puts the caret. In the third
    // row the caret waits on 4 and has to come back to 0.
    const Row rows[] = {
        {"second position deleted", keyPresses({Qt::Key_Right, Qt::Key_Delete}), "F FF", 1},
        {"last position blanked with Backspace", keyPresses({Qt::Key_End, Qt::Key_Backspace}), "FFF ", 3},
        {"all blanked, then the caret moved to the end",
         keyPresses({QKeySequence::SelectAll, Qt::Key_Delete, Qt::Key_End}), "    ", 0},
    };
    for (const Leaving &leaving : leavings) {
        for (const Row &row : rows) {
            QTest::addRow("%s, left by %s", row.tag, leaving.how)
                << row.edit << leaving.how << leaving.attempts << row.expected << row.offending;
        }
    }
}

void tst_TMaskEdit::leavingIncompleteField()
{
    QFETCH(QTestEventList, edit);
    QFETCH(QString, leaving);
    QFETCH(int, attempts);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    QSignalSpy beeps(inDigit, &QLineEdit::inputRejected);
    // Connected to the button's own handler signal, to show that a refused click never gets as far
    // as the program's code.
    QSignalSpy clicks(step1(), &TButton::OnClick);

    edit.simulate(inDigit);
    leave(leaving);

    // Builds a list with the same message once per attempt, so both the number and the wording of
    // the refusals are compared.
    QCOMPARE(recorder.messages(), QStringList(attempts, refusalText));
    QCOMPARE(beeps.size(), attempts);
    QCOMPARE(clicks.size(), 0);
    // The focus may come back only once pending events have run, so the check waits for it instead
    // of looking once.
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
    QTEST(inDigit->text(), "expected");
    QTEST(caret(inDigit), "offending");
}

// A field the focus is not in has no visit that a check would end, so it
// takes no user edit, however the edit comes; the field that refuses to be
// left keeps the focus and its text.
void tst_TMaskEdit::onlyTheFocusedFieldTakesEdits_data()
{
    QTest::addColumn<FieldEdit>("edit");

    QTest::addRow("drop") << FieldEdit([](TMaskEdit *tetrad) { QVERIFY(!dropText(tetrad, QStringLiteral("1"))); });
    // Without a primary selection this row is left out of the table, so the other rows still run.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QTest::addRow("middle-click paste") << FieldEdit([](TMaskEdit *tetrad) {
            QGuiApplication::clipboard()->setText(QStringLiteral("1"), QClipboard::Selection);
            QTest::mouseClick(tetrad, Qt::MiddleButton, {}, pointBefore(tetrad, 0));
        });
    }
    QTest::addRow("context menu paste") << FieldEdit([](TMaskEdit *tetrad) {
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        QMenu *menu = openContextMenu(tetrad);
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
            return action->shortcut() == QKeySequence(QKeySequence::Paste);
        });
        QVERIFY(paste != actions.cend());
        (*paste)->trigger();
        menu->close();
    });
    // The event is sent straight to the tetrad, although an input method normally serves the
    // focused widget, so the field itself has to turn the commit down.
    QTest::addRow("input method commit") << FieldEdit([](TMaskEdit *tetrad) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("1"));
        QCoreApplication::sendEvent(tetrad, &commit);
    });
}

void tst_TMaskEdit::onlyTheFocusedFieldTakesEdits()
{
    QFETCH(FieldEdit, edit);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    TMaskEdit *tetrad = field(QStringLiteral("tetr0"));
    ExceptionRecorder recorder;
    // The input field is now changed and has a blank, so it refuses to give up the focus to
    // whatever the edit does.
    QTest::keyClick(inDigit, Qt::Key_Delete);

    edit(tetrad);

    // Neither the text nor the changed flag may move: a flag set without an edit would make the
    // tetrad refuse to be left later.
    QCOMPARE(tetrad->text(), QStringLiteral("    "));
    QVERIFY(!tetrad->isChangedByUser());
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
    QCOMPARE(inDigit->text(), QStringLiteral(" FFF"));
}

void tst_TMaskEdit::leavingAcceptableField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTestEventList>("edit");
    QTest::addColumn<QString>("leaving");

    for (const char *leaving : {"Tab", "click on the button", "click on another field"}) {
        // Delete blanks position 0 and the digit fills it again, giving 1FFF: changed, but with no
        // blank left to refuse.
        QTest::addRow("changed and complete, left by %s", leaving)
            << "FFFF" << keyPresses({Qt::Key_Delete}) + typing("1") << leaving;
        // The same blanks typed by the user would be refused. Set by code and left untouched, they
        // pass.
        QTest::addRow("blank text set by code, unchanged, left by %s", leaving)
            << "    " << QTestEventList() << leaving;
    }
}

void tst_TMaskEdit::leavingAcceptableField()
{
    QFETCH(QString, text);
    QFETCH(QTestEventList, edit);
    QFETCH(QString, leaving);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    inDigit->setText(text);
    ExceptionRecorder recorder;
    QSignalSpy beeps(inDigit, &QLineEdit::inputRejected);
    QSignalSpy clicks(step1(), &TButton::OnClick);

    edit.simulate(inDigit);
    leave(leaving);

    QCOMPARE(recorder.messages(), QStringList());
    QCOMPARE(beeps.size(), 0);
    // Only a click on the button runs its handler, and exactly once. The other two ways move the
    // focus without it.
    QCOMPARE(clicks.size(), leaving == u"click on the button" ? 1 : 0);
    QVERIFY(QApplication::focusWidget() != inDigit);
}

// Escape puts back what the field held when it got the focus; the field then
// counts as unchanged, so leaving it is not checked. It says so once, for a
// screen reader to tell.
void tst_TMaskEdit::escape_data()
{
    QTest::addColumn<QTestEventList>("before");
    QTest::addColumn<QString>("restored");
    QTest::addColumn<int>("refusals");

    QTest::addRow("after typing") << typing("12") << "FFFF" << 0;
    QTest::addRow("after blanking everything") << keyPresses({QKeySequence::SelectAll, Qt::Key_Delete}) << "FFFF" << 0;
    // Tab is refused, so the focus stays and the recorder already holds one message. The refusal
    // must not replace the text that Escape puts back.
    QTest::addRow("after a refused attempt to leave") << keyPresses({Qt::Key_Delete, Qt::Key_Tab}) << "FFFF" << 1;
    // The first visit ends with 1FFF, which is accepted. On the second visit Delete blanks
    // position 0, and Escape goes back to 1FFF and not to the FFFF of the first visit.
    QTest::addRow("back in the field, the text it then had")
        << typing("1") + keyPresses({Qt::Key_Tab, Qt::SHIFT | Qt::Key_Backtab, Qt::Key_Delete}) << "1FFF" << 0;
}

void tst_TMaskEdit::escape()
{
    QFETCH(QTestEventList, before);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    QSignalSpy abandoned(inDigit, &TMaskEdit::changesAbandoned);

    // The keys go wherever the focus is, as the learner's do.
    before.simulate(nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QTEST(inDigit->text(), "restored");
    QTEST(inDigit->displayText(), "restored");
    QCOMPARE(abandoned.size(), 1);
    QVERIFY(!inDigit->isChangedByUser());
    // This Tab must add no refusal: the count below covers the whole test and has to equal what
    // the row's own keys caused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(QStringLiteral("tetr0")));
    QTEST(int(recorder.messages().size()), "refusals");
}

// Return and keypad Enter check the field and leave the focus in it.
void tst_TMaskEdit::enter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("edit");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("expectedCaret");

    struct Key { const char *name; Qt::Key key; Qt::KeyboardModifiers modifiers; };
    // The keypad's Enter is a key code of its own and comes with the keypad modifier, so it needs
    // a run apart from Return.
    const Key keys[] = {{"Return", Qt::Key_Return, {}}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Key &key : keys) {
        QTestEventList enter;
        enter.addKeyClick(key.key, key.modifiers);
        // Two Right put the caret on 2, Delete blanks that position and End moves on to 4. The
        // refusal then brings the caret back to 2, the blank one.
        QTest::addRow("%s, incomplete after a change", key.name)
            << "inDigit" << keyPresses({Qt::Key_Right, Qt::Key_Right, Qt::Key_Delete, Qt::Key_End}) + enter << 1 << 2;
        // With nothing to refuse, Enter leaves the caret on 1, where typing put it.
        QTest::addRow("%s, complete after a change", key.name) << "inDigit" << typing("1") + enter << 0 << 1;
        QTest::addRow("%s, blank text set by code, unchanged", key.name) << "tetr0" << enter << 0 << 0;
    }
}

void tst_TMaskEdit::enter()
{
    QFETCH(QString, name);
    QFETCH(QTestEventList, edit);
    QFETCH(int, refusals);
    TMaskEdit *edited = field(name);
    edited->setFocus();
    ExceptionRecorder recorder;
    QSignalSpy beeps(edited, &QLineEdit::inputRejected);

    edit.simulate(edited);

    QCOMPARE(recorder.messages(), QStringList(refusals, refusalText));
    QCOMPARE(beeps.size(), refusals);
    QCOMPARE(QApplication::focusWidget(), edited);
    QTEST(caret(edited), "expectedCaret");
}

// The message the box shows gets its full stop from the box.
void tst_TMaskEdit::refusalRaisesEDBEditError()
{
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    // The digit moves the caret to 1 and Delete blanks that position, so the field holds a 1, a
    // blank and two F.
    QTest::keyClicks(inDigit, QStringLiteral("1"));
    QTest::keyClick(inDigit, Qt::Key_Delete);

    try {
        // Called directly instead of through a key, so the exception reaches this test's own
        // handler and its type and message can be examined.
        inDigit->ValidateEdit();
        QFAIL("a changed field with a blank position was not refused");
    } catch (const EDBEditError &error) {
        QCOMPARE(error.Message(), refusalMessage);
    }
    QCOMPARE(QApplication::focusWidget(), inDigit);
    // The caret is on the blank position when the exception arrives, so the refusal needs no event
    // loop to point it out.
    QCOMPARE(caret(inDigit), 1);
}

void tst_TMaskEdit::switchingWindowsIsNotLeaving()
{
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    QSignalSpy beeps(inDigit, &QLineEdit::inputRejected);
    QTest::keyClick(inDigit, Qt::Key_Delete);

    // Has no parent and is therefore a window of its own. Activating it takes the keyboard focus
    // away while the input field stays changed and incomplete.
    QLineEdit otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    QCOMPARE(recorder.messages(), QStringList());
    QCOMPARE(beeps.size(), 0);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
    // Coming back leaves the caret on the first position, where Delete had left it.
    QCOMPARE(caret(inDigit), 0);

    // The change has survived the trip to the other window, so a real attempt to leave is still
    // refused, and this is the only refusal recorded.
    QTest::keyClick(inDigit, Qt::Key_Tab);
    QCOMPARE(recorder.messages(), QStringList{refusalText});
    QTRY_COMPARE(QApplication::focusWidget(), inDigit);
}

// A click that leaves the focus in a changed field checks the field first:
// an incomplete one is refused as on leaving and the click does not run.
void tst_TMaskEdit::clickLeavingTheFocusChecksTheField_data()
{
    QTest::addColumn<ButtonClick>("click");
    QTest::addColumn<QTestEventList>("edit");
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<int>("clicks");

    // Presses the button as a screen reader would, through its accessible interface, with no mouse
    // event and no change of focus.
    const auto press = [](TButton *button) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    struct Click { const char *how; ButtonClick click; };
    const Click clicks[] = {
        {"the accessibility Press action", press},
        {"click()", [](TButton *button) { button->click(); }},
        {"animateClick()", [](TButton *button) { button->animateClick(); }},
    };
    // Three ways of clicking times three states of the field make nine rows. Clicks of this kind
    // do not move the focus, so leaving cannot trigger the check.
    for (const Click &click : clicks) {
        QTest::addRow("%s, incomplete after a change", click.how)
            << click.click << keyPresses({Qt::Key_Delete}) << QStringList{refusalText} << 0;
        QTest::addRow("%s, complete after a change", click.how)
            << click.click << typing("1") << QStringList() << 1;
        QTest::addRow("%s, unchanged", click.how) << click.click << QTestEventList() << QStringList() << 1;
    }
}

void tst_TMaskEdit::clickLeavingTheFocusChecksTheField()
{
    QFETCH(ButtonClick, click);
    QFETCH(QTestEventList, edit);
    QFETCH(QStringList, refusals);
    QFETCH(int, clicks);
    TMaskEdit *inDigit = field(QStringLiteral("inDigit"));
    ExceptionRecorder recorder;
    QSignalSpy handlerRuns(step1(), &TButton::OnClick);
    // Qt's own clicked signal comes once in each row, even when the field is refused, while
    // OnClick comes only if the check passes. The two spies tell these stages apart.
    QSignalSpy pressed(step1(), &QAbstractButton::clicked);
    edit.simulate(inDigit);
    const QString text = inDigit->text();

    click(step1());

    // animateClick() releases the button only after a short delay, so the remaining checks have to
    // wait for the signal.
    QTRY_COMPARE(pressed.size(), 1);
    QCOMPARE(recorder.messages(), refusals);
    QCOMPARE(handlerRuns.size(), clicks);
    QCOMPARE(QApplication::focusWidget(), inDigit);
    // The click must not alter the field, whether it was refused or went through.
    QCOMPARE(inDigit->text(), text);
}

// Written out by hand because the font substitutes have to be installed between creating the
// application and running the tests.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Comes before any widget exists, so the windows built by init() are laid out with the
    // substitutes in place.
    installFontSubstitutes();
    tst_TMaskEdit test;
    // The result is 0 when nothing failed, which makes it usable as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tmaskedit.moc"
