/*
 * Drives the lesson window with seeded random events and checks its state after each one. For each
 * seed the test function builds a new form and a Soak, whose run() repeats one cycle: make the
 * form active, note its state, send one event, drain the queue, then compare. The checks return a
 * text that describes the problem, an empty one meaning none, and the first problem ends the run.
 * All random choices come from one generator, so adding, removing or reordering a draw changes
 * what an existing seed replays.
 */
#include "desktopintegration.h"
#include "drop.h"
#include "exceptionrecorder.h"
#include "lessonphases.h"
#include "tapplication.h"
#include "tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

// A day in a classroom, compressed: a seeded stream of random keys, texts,
// input-method commits, clicks, pastes, drops (on any field, focused or
// not), window switches and what assistive technology sends (Press on a
// button, caret moves, a click by the bridge) on the real lesson window,
// with every error recorded. After each event the window must show exactly
// one phase of the lesson, every masked field must hold one character its
// position takes (or the blank) per position, nothing may escape, the error
// may only come from a changed incomplete field that the focus tried to
// leave, no step may run while such a field stands unchecked, and only the
// field the focus is in may be changed and incomplete. A failure prints the
// seed and the last events; run with
// TETRADS_SOAK_SEED=<seed> (and TETRADS_SOAK_EVENTS=<count>) to replay it,
// and with TETRADS_SOAK_TRACE=1 to see every event as it is sent.

namespace {

// With the four default seeds this makes 60000 events in a full run.
constexpr int defaultEventsPerSeed = 15000;
// Shorter runs skip the coverage checks at the end, so a brief replay does not fail just because
// it never reached some phase.
constexpr int minimumEventsToCoverTheLesson = 2000;
const quint32 defaultSeeds[] = {20240901, 20240902, 20240903, 20240904};

// Chosen to upset code that takes one QChar for one character: surrogate pairs and lone halves,
// combining marks, joined sequences, letters whose upper case is longer (ß, ﬀ), digits and letters
// from other scripts, invisible characters and line breaks.
const char16_t *const awkwardTexts[] = {
    u"Ж", u"ё", u"я", u"ß", u"İ", u"ı", u"ǅ", u"ﬀ", u"\u00A0", u"\U0001F600", u"\U0001D400", u"\U00010400",
    u"\U0001F1F7\U0001F1FA", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"e\u0301", u"\u0301", u"\u200D",
    u"\u1100", u"\u1161", u"\uAC00", u"\u0E01", u"\u0E33", u"\uFF76", u"\uFF9E", u"中", u"\u0663", u"\u0627",
    u"\u05D0", u"\u202E", u"\uFF21", u"\uFF10", u"\xD83D", u"\xDE00", u"\uFFFD", u"\uFEFF", u"\r\n", u"\t", u"\u0000",
};
// Taken from the array, so a new text joins the draw by itself, but it also changes what the known
// seeds produce.
constexpr int awkwardTextCount = int(sizeof(awkwardTexts) / sizeof(awkwardTexts[0]));

// How much of the lesson a run went through.
struct Tally
{
    // Indexed by Phase cast to int, so the size and the order in the final report must follow that
    // enum.
    int eventsIn[3] = {};
    int errorBoxes = 0;
};

// What the window looked like before an event, as far as the checks need.
struct Before
{
    // Null when the focused widget was no changed incomplete field. A QPointer also turns null if
    // the event destroys the field, so the later checks never touch a dead widget.
    QPointer<TMaskEdit> refusableField;
    QString refusableText;
    // Empty when the controls matched no phase.
    std::optional<Phase> phase;
};

class Soak
{
public:
    // The form is held by reference and must outlive this object.
    Soak(TForm1 &form, quint32 seed) : m_form(form), m_random(seed)
    {
        // A second window of the same process stands in for another program: activating it takes
        // the activation away from the form.
        m_otherWindow.setWindowTitle(QStringLiteral("another program"));
        m_otherWindow.resize(120, 80);
    }

    // Runs the events and returns what went wrong, or nothing.
    QString run(int events)
    {
        // Counted from 1, and the number goes into the history, so the last line there names the
        // event that failed.
        for (m_event = 1; m_event <= events; ++m_event) {
            QString problem = runOneEvent();
            if (!problem.isEmpty())
                return problem;
        }
        return {};
    }

    QString recentEvents() const { return m_history.join(QLatin1Char('\n')); }

    Tally tally() const
    {
        return m_tally;
    }

private:
    // One full cycle. The order matters: the state is noted once the window is active, and the
    // checks run only after posted work has been handled, so they see the settled result of the
    // event.
    QString runOneEvent()
    {
        if (!actAsWindowManager())
            return QStringLiteral("the window could not be made active");
        const Before before = look();
        try {
            sendRandomEvent();
            // Error boxes, focus changes and repaints may be queued rather than done at once.
            // processEvents() leaves deferred deletions alone when no event loop is running, so
            // the next line carries them out explicitly.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const std::exception &escaped) {
            // Also reports the runtime_error that actAsAssistiveTechnology() throws on purpose.
            return QStringLiteral("an exception escaped: %1").arg(QString::fromUtf8(escaped.what()));
        } catch (...) {
            return QStringLiteral("an exception of an unknown type escaped");
        }
        // The recorder's list covers the whole run. With 3 messages seen before and 5 now, mid(3)
        // gives the two that this event caused.
        const QStringList reported = m_recorder.messages().mid(m_reportsSeen);
        m_reportsSeen = int(m_recorder.messages().size());
        m_tally.errorBoxes += int(reported.size());
        // Each check runs only while no earlier one has found a problem, so the report names the
        // first.
        QString problem = boxProblem(before, reported);
        if (problem.isEmpty())
            problem = phaseProblem(before);
        if (problem.isEmpty())
            problem = unfocusedFieldProblem();
        for (const TMaskEdit *field : m_form.findChildren<TMaskEdit *>()) {
            if (problem.isEmpty())
                problem = fieldProblem(*field);
        }
        return problem;
    }

    // A click or a key into the window makes it the active one on a desktop.
    bool actAsWindowManager()
    {
        // An open popup, such as a context menu, is left alone so that the next event can meet it.
        if (QApplication::activePopupWidget() || QApplication::activeWindow() == &m_form)
            return true;
        m_form.activateWindow();
        QCoreApplication::processEvents();
        // The quick test comes first; the slower wait is needed only when one round of events did
        // not bring the activation.
        return QApplication::activeWindow() == &m_form || QTest::qWaitForWindowActive(&m_form);
    }

    // True for a field that must be refused when the focus leaves it. The engine gives a negative
    // position when nothing is missing, and a null pointer, as for a focused button, gives false.
    static bool isRefusable(const TMaskEdit *field)
    {
        return field && field->isChangedByUser() && field->engine().firstIncompletePosition() >= 0;
    }

    Before look() const
    {
        // The form's own focusWidget() remembers its focused child even while another window is
        // active, which QApplication::focusWidget() would not.
        auto *field = qobject_cast<TMaskEdit *>(m_form.focusWidget());
        if (!isRefusable(field))
            return {{}, {}, phaseShown()};
        return {field, field->text(), phaseShown()};
    }

    // Noted before the event is sent, so that a crash can be traced too.
    void announce(const QString &event)
    {
        // The oldest line goes once there are 26, so a failure shows at most the last 25 events.
        m_history.append(QStringLiteral("%1: %2").arg(m_event).arg(event));
        if (m_history.size() > 25)
            m_history.removeFirst();
        if (m_tracing)
            std::fprintf(stderr, "%s\n", qPrintable(m_history.last()));
    }

    void sendRandomEvent()
    {
        // The limits are running totals out of 100: a draw of 50 is past 47 and below 54, so it
        // presses Tab, which gets 7 events in 100. Typing gets 27, and clicking and editing keys
        // 20 each.
        const int choice = int(m_random.bounded(100));
        if (choice < 27)
            typeText();
        else if (choice < 47)
            pressEditingKey();
        else if (choice < 54)
            pressTab();
        else if (choice < 74)
            clickSomewhere();
        else if (choice < 77)
            dragAcrossField();
        else if (choice < 84)
            pasteHostileText();
        else if (choice < 88)
            dropHostileText();
        else if (choice < 91)
            commitByInputMethod();
        else if (choice < 95)
            actAsAssistiveTechnology();
        else
            switchToAnotherWindow();
    }

    // Keys and mouse events go to the native window rather than to a widget, so Qt itself finds
    // the receiver by focus, position or open popup. The handle exists once the form has been
    // shown.
    QWindow *window() const { return m_form.windowHandle(); }

    void typeText()
    {
        const QString text = keystrokeText();
        // Qt's key codes for letters are those of the capitals, so "a" is sent with code 0x41,
        // Qt::Key_A. The text can be empty, because fromUtf16() stops at the first zero and one of
        // the awkward texts starts with it.
        const QChar first = text.isEmpty() ? QChar() : text[0].toUpper();
        const bool hasOwnKey = text.size() == 1 && first.unicode() >= 0x20 && first.unicode() < 0x7F;
        const auto key = hasOwnKey ? Qt::Key(first.unicode()) : Qt::Key_unknown;
        announce(QStringLiteral("type %1").arg(quoted(text)));
        QTest::sendKeyEvent(QTest::Click, window(), key, text, Qt::NoModifier);
    }

    QString keystrokeText()
    {
        // Of 100 keystrokes about 45 are hex digits, 20 printable ASCII, 25 awkward texts and 10 a
        // mixture of one to five pieces.
        const int choice = int(m_random.bounded(100));
        if (choice < 45)
            return hexDigit();
        if (choice < 65)
            return QString(QChar(char16_t(0x20 + m_random.bounded(95))));
        if (choice < 90)
            return awkwardText();
        QString committed;
        for (int i = 1 + int(m_random.bounded(5)); i > 0; --i)
            committed += m_random.bounded(2) ? awkwardText() : hexDigit();
        return committed;
    }

    QString hexDigit()
    {
        // Letters stand here in both cases, so each letter's value comes up twice as often as a
        // decimal digit.
        static const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
        return QString(hexDigits[m_random.bounded(int(hexDigits.size()))]);
    }

    QString awkwardText() { return QString::fromUtf16(awkwardTexts[m_random.bounded(awkwardTextCount)]); }

    QString hostileText()
    {
        QString text;
        // Zero to eleven pieces, so the result may be empty. A quarter of the pieces are valid
        // hex, a quarter decimal numbers, and half awkward texts.
        for (int i = int(m_random.bounded(12)); i > 0; --i) {
            switch (m_random.bounded(4)) {
            case 0: text += QStringLiteral("1A2F"); break;
            case 1: text += QString::number(m_random.bounded(100000)); break;
            default: text += awkwardText(); break;
            }
        }
        // One text in twenty becomes very long: a single "1A2F" grows to 8000 characters. An empty
        // one stays empty.
        if (m_random.bounded(20) == 0)
            text = text.repeated(2000);
        return text;
    }

    void pressEditingKey()
    {
        // The name is only for the history; the key and modifiers are what gets sent.
        struct Stroke { Qt::Key key; Qt::KeyboardModifiers modifiers; const char *name; };
        static const Stroke strokes[] = {
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Home, Qt::NoModifier, "Home"},
            {Qt::Key_End, Qt::NoModifier, "End"},
            {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
            {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
            {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
            {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
            {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Right"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
            {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
            {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
            {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
            {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
            {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},
            {Qt::Key_Escape, Qt::NoModifier, "Escape"},
            {Qt::Key_Return, Qt::NoModifier, "Return"},
            {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
            {Qt::Key_Insert, Qt::NoModifier, "Insert"},
            {Qt::Key_Menu, Qt::NoModifier, "Menu"},
            {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
            {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+A"},
        };
        // All strokes are equally likely. They go to whatever has the focus, so Space or Return
        // may press a button instead of editing a field.
        const Stroke &stroke = strokes[m_random.bounded(int(std::size(strokes)))];
        announce(QString::fromLatin1(stroke.name));
        QTest::keyClick(window(), stroke.key, stroke.modifiers);
    }

    void pressTab()
    {
        if (m_random.bounded(2)) {
            announce(QStringLiteral("Tab"));
            QTest::keyClick(window(), Qt::Key_Tab);
            return;
        }
        announce(QStringLiteral("Shift+Tab"));
        // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held.
        QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    }

    QWidget *randomControl()
    {
        // Hidden and disabled controls are included. A click aimed at a hidden one lands on
        // whatever the window has at that place.
        const QList<QWidget *> controls = m_form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        return controls.at(m_random.bounded(int(controls.size())));
    }

    QPoint randomPointIn(const QRect &rect)
    {
        // For left 10 and width 5 the x is 10 to 14. qMax keeps the bound above zero for an empty
        // rectangle. Braces evaluate from left to right, so x is always drawn before y, as a
        // replay needs.
        return {rect.left() + int(m_random.bounded(qMax(1, rect.width()))),
                rect.top() + int(m_random.bounded(qMax(1, rect.height())))};
    }

    void clickSomewhere()
    {
        const bool onControl = m_random.bounded(10) < 7;
        QWidget *control = onControl ? randomControl() : nullptr;
        // A direct child's geometry is in the form's coordinates, the same ones the window events
        // use.
        const QPoint point = randomPointIn(control ? control->geometry() : m_form.rect());
        const QString where = QStringLiteral("%1 (%2, %3)")
                                  .arg(control ? control->objectName() : QStringLiteral("the window"))
                                  .arg(point.x())
                                  .arg(point.y());
        // One draw decides both kind and button: 0 to 9 double-clicks, 10 to 79 is a left click,
        // 80 to 91 a right click and the rest a middle click.
        const int choice = int(m_random.bounded(100));
        if (choice < 10) {
            announce(QStringLiteral("double-click on ") + where);
            QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, point);
            return;
        }
        const Qt::MouseButton button = choice < 80 ? Qt::LeftButton : choice < 92 ? Qt::RightButton : Qt::MiddleButton;
        announce(QStringLiteral("click %1 on %2").arg(buttonName(button), where));
        QTest::mouseClick(window(), button, Qt::NoModifier, point);
    }

    static QString buttonName(Qt::MouseButton button)
    {
        return button == Qt::LeftButton ? QStringLiteral("left") : button == Qt::RightButton ? QStringLiteral("right")
                                                                                          : QStringLiteral("middle");
    }

    // Relies on at least one field being visible, since at() needs a valid index.
    TMaskEdit *randomVisibleField()
    {
        QList<TMaskEdit *> visible;
        for (TMaskEdit *field : m_form.findChildren<TMaskEdit *>()) {
            if (field->isVisible())
                visible.append(field);
        }
        return visible.at(m_random.bounded(int(visible.size())));
    }

    void dragAcrossField()
    {
        TMaskEdit *field = randomVisibleField();
        const QPoint from = randomPointIn(field->geometry());
        // The target area is wider by 30 pixels at each side and 10 above and below, so a
        // selection drag may end outside the field.
        const QPoint to = randomPointIn(field->geometry().adjusted(-30, -10, 30, 10));
        announce(QStringLiteral("drag across %1 from (%2, %3) to (%4, %5)")
                     .arg(field->objectName())
                     .arg(from.x())
                     .arg(from.y())
                     .arg(to.x())
                     .arg(to.y()));
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window(), to);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, to);
    }

    void pasteHostileText()
    {
        const QString text = hostileText();
        announce(QStringLiteral("paste %1").arg(quoted(text)));
        // The text stays on the clipboard, so a later Ctrl+V from pressEditingKey() can paste it
        // again, perhaps into another field.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    }

    // Text dragged in from another program may be dropped on any field,
    // focus or not.
    void dropHostileText()
    {
        TMaskEdit *field = randomVisibleField();
        const QString text = hostileText();
        announce(QStringLiteral("drop %1 on %2").arg(quoted(text), field->objectName()));
        dropText(field, text);
    }

    // Mostly where the focus is, as an input method commits; now and then
    // straight to another field.
    void commitByInputMethod()
    {
        // Three times in four this is the focus object, which may be null; the event is then still
        // noted, but nothing is sent.
        QObject *target = m_random.bounded(4) ? QGuiApplication::focusObject() : randomVisibleField();
        const QString text = keystrokeText();
        announce(QStringLiteral("input method commits %1 to %2")
                     .arg(quoted(text), target ? target->objectName() : QStringLiteral("nothing")));
        if (!target)
            return;
        // Carries only committed text, with no composition before it, and goes straight to the
        // target without passing through a platform input method.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(target, &commit);
    }

    // What a screen reader or voice control sends, with no regard to where
    // the focus is.
    void actAsAssistiveTechnology()
    {
        // Buttons that are hidden or disabled in the current phase are drawn too, so a step may be
        // requested when it is not on offer.
        const QList<TButton *> buttons = m_form.findChildren<TButton *>();
        TButton *button = buttons.at(m_random.bounded(int(buttons.size())));
        switch (m_random.bounded(3)) {
        case 0: {
            announce(QStringLiteral("accessibility Press on %1").arg(button->objectName()));
            // The spy must exist before the action starts, or a quick click would be missed. The
            // wait below keeps the delayed click within this event; a disabled button would never
            // emit one, hence the condition there.
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Press animates the click, which lands a moment later.
            if (button->isEnabled())
                clicked.wait(5000);
            break;
        }
        case 1:
            announce(QStringLiteral("click by the bridge on %1").arg(button->objectName()));
            // Acts at once and, unlike a mouse click, does not move the focus to the button first,
            // so a step can be asked for while a field is still being edited.
            button->click();
            break;
        default: {
            TMaskEdit *field = randomVisibleField();
            // The extra one allows the place after the last position: a field of four positions
            // gets 0 to 4.
            const int position = int(m_random.bounded(field->engine().positionCount() + 1));
            announce(QStringLiteral("accessibility caret to %1 in %2").arg(position).arg(field->objectName()));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
            // An editing interface would let text in past the mask's handling of keys. The
            // exception ends the run through the handler in runOneEvent().
            if (accessible->editableTextInterface())
                throw std::runtime_error("a masked field offers text edits to assistive technology");
            accessible->textInterface()->setCursorPosition(position);
            break;
        }
        }
    }

    void switchToAnotherWindow()
    {
        // The form stays inactive while this event is checked; the next cycle makes it active
        // again.
        announce(QStringLiteral("switch to another window"));
        m_otherWindow.show();
        m_otherWindow.activateWindow();
        QCoreApplication::processEvents();
    }

    static QString quoted(const QString &text)
    {
        QString shown;
        for (const QChar character : text.left(24)) {
            shown += character.isPrint() ? QString(character)
                                         : QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        }
        const QString more = text.size() > 24 ? QStringLiteral("... (%1 characters)").arg(text.size()) : QString();
        // The two-string arg() fills both places in one pass, so a "%2" inside the quoted text is
        // left as it is.
        return QStringLiteral("\"%1\"%2").arg(shown, more);
    }

    // First judges the reports themselves, then the field that could have been refused. If it is
    // still changed and incomplete, either no box came and the focus stayed, or a box came and the
    // field is back as it was, with the focus and the caret in it.
    QString boxProblem(const Before &before, const QStringList &texts) const
    {
        // An error box must be closed by the time the queue is drained.
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal window is still open");
        const QString refusal = TMaskEdit::invalidInputMessage();
        for (const QString &text : texts) {
            if (text != refusal)
                return QStringLiteral("an unexpected box: %1").arg(text);
            if (!before.refusableField)
                return QStringLiteral("the error box came without a changed incomplete field");
        }
        TMaskEdit *field = before.refusableField;
        // The event completed the field, cleared its changed mark or destroyed it, so there is no
        // refusal left to check.
        if (!field || !field->isChangedByUser() || field->engine().firstIncompletePosition() < 0)
            return {};
        if (texts.isEmpty()) {
            const QWidget *focus = m_form.focusWidget();
            // No focus at all is accepted; only a move to another control needs the error box.
            if (!focus || focus == field)
                return {};
            return QStringLiteral("the focus left the incomplete %1 for %2 without the error box")
                .arg(field->objectName(), focus->objectName());
        }
        if (m_form.focusWidget() != field)
            return QStringLiteral("the focus did not go back to the refused %1").arg(field->objectName());
        // A refusal must not cost the user what was typed.
        if (field->text() != before.refusableText)
            return QStringLiteral("the refused %1 changed").arg(field->objectName());
        // With positions 0 and 1 filled and 2 blank, the caret has to stand at 2, where typing
        // should go on.
        if (field->engine().cursor() != field->engine().firstIncompletePosition())
            return QStringLiteral("the caret of the refused %1 is not on its first empty position")
                .arg(field->objectName());
        return {};
    }

    std::optional<Phase> phaseShown() const
    {
        // The phase is read from what the user can see and use, not from any state the form keeps.
        // Disabled controls are listed even when hidden.
        QStringList visible;
        QStringList disabled;
        for (const QWidget *control : m_form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                visible.append(control->objectName());
            if (!control->isEnabled())
                disabled.append(control->objectName());
        }
        // Sorted so that the order in which the form created its children plays no part in the
        // comparison.
        visible.sort();
        disabled.sort();
        return phaseShowing(visible, disabled);
    }

    QString phaseProblem(const Before &before)
    {
        const std::optional<Phase> phase = phaseShown();
        if (!phase)
            return QStringLiteral("the visible and enabled controls are none of the three phases");
        // Counts the phase the window is in after the event. It comes after the empty case is
        // ruled out, as an empty phase has no slot.
        ++m_tally.eventsIn[int(*phase)];
        // The phase may change freely otherwise; it must stay only if a changed incomplete field
        // had the focus before the event.
        if (before.refusableField && phase != before.phase)
            return QStringLiteral("a step ran past the changed incomplete %1").arg(before.refusableField->objectName());
        return {};
    }

    // A field the user changed is checked when the focus leaves it, so only
    // the one the focus is in may stand changed and incomplete.
    QString unfocusedFieldProblem() const
    {
        // Hidden fields are checked too, so one left unfinished in an earlier phase is also found.
        for (const TMaskEdit *field : m_form.findChildren<TMaskEdit *>()) {
            if (isRefusable(field) && m_form.focusWidget() != field)
                return QStringLiteral("%1 is changed and incomplete without the focus").arg(field->objectName());
        }
        return {};
    }

    // Compares three views of one field: the engine's character list, the text it displays and the
    // text in the line edit. The count is checked first, because the last loop indexes the list by
    // position.
    static QString fieldProblem(const TMaskEdit &field)
    {
        const MaskEngine &engine = field.engine();
        const QString name = field.objectName();
        const QString content = engine.displayText();
        const QStringList &characters = engine.characters();
        if (characters.size() != engine.positionCount())
            return QStringLiteral("%1 holds %2 for %3 positions")
                .arg(name, quoted(field.text()))
                .arg(engine.positionCount());
        // The qualified call reads what the line edit itself holds, whatever text() of TMaskEdit
        // returns.
        if (field.QLineEdit::text() != content)
            return QStringLiteral("%1 shows %2 but holds %3")
                .arg(name, quoted(field.QLineEdit::text()), quoted(content));
        for (int i = 0; i < engine.positionCount(); ++i) {
            // The blank is allowed at any position; any other character must be one the engine
            // takes at that very position.
            if (characters[i] != engine.blank() && !engine.accepts(i, characters[i]))
                return QStringLiteral("%1 holds %2, refused at position %3").arg(name, quoted(content)).arg(i);
        }
        return {};
    }

    TForm1 &m_form;
    QRandomGenerator m_random;
    // Lives as long as the run, so errors from every event are recorded in one list.
    ExceptionRecorder m_recorder;
    int m_reportsSeen = 0;
    QWidget m_otherWindow;
    QStringList m_history;
    Tally m_tally;
    int m_event = 0;
    // Only the presence of the variable counts, so even an empty value or 0 turns tracing on.
    const bool m_tracing = qEnvironmentVariableIsSet("TETRADS_SOAK_TRACE");
};

int eventsPerSeed()
{
    bool valid = false;
    const int events = qEnvironmentVariableIntValue("TETRADS_SOAK_EVENTS", &valid);
    // Unset, unreadable, zero and negative values all give the default.
    return valid && events > 0 ? events : defaultEventsPerSeed;
}

} // namespace

class tst_FormSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomEventsKeepTheWindowWellFormed_data();
    void randomEventsKeepTheWindowWellFormed();
};

// The handler that was in place before. A message handler is a plain function and can't carry
// data, so this has to be a global.
QtMessageHandler testLogHandler = nullptr;

// The offscreen platform notes each window-system service it lacks (raising
// a window, grabbing the keyboard for a menu) every time it is asked; the
// thousands of notes from error boxes and menus would bury the report.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        testLogHandler(type, context, message);
}

void tst_FormSoak::initTestCase()
{
    // Done here rather than in main(), because QTest puts its own handler in place when qExec()
    // starts. Messages passed on therefore still reach the test report.
    testLogHandler = qInstallMessageHandler(dropOffscreenNotices);
}

void tst_FormSoak::randomEventsKeepTheWindowWellFormed_data()
{
    QTest::addColumn<quint32>("seed");
    bool replaying = false;
    const auto replayed = quint32(qEnvironmentVariableIntValue("TETRADS_SOAK_SEED", &replaying));
    // A readable seed replaces the default list with a single row. Without one, all default seeds
    // run.
    if (replaying) {
        QTest::addRow("seed %u", replayed) << replayed;
        return;
    }
    for (const quint32 seed : defaultSeeds)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_FormSoak::randomEventsKeepTheWindowWellFormed()
{
    QFETCH(quint32, seed);
    const int events = eventsPerSeed();

    // Said first, so that a crash can be replayed too.
    qInfo("seed %u, %d events; replay with TETRADS_SOAK_SEED=%u", seed, events, seed);
    // A new form for each seed, so every run starts from the same state; otherwise a seed replayed
    // alone would differ from the same seed run after others.
    TForm1 form(nullptr);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Declared after the form, so it is destroyed first and its reference stays valid.
    Soak soak(form, seed);
    const QString problem = soak.run(events);

    QVERIFY2(problem.isEmpty(),
             qPrintable(QStringLiteral("%1\nLast events:\n%2\nReplay: TETRADS_SOAK_SEED=%3 TETRADS_SOAK_EVENTS=%4 %5")
                            .arg(problem, soak.recentEvents())
                            .arg(seed)
                            .arg(events)
                            .arg(QCoreApplication::applicationFilePath())));
    // Reached only when no problem was found, since QVERIFY2 returns from the function on failure.
    const Tally tally = soak.tally();
    qInfo("seed %u: %d events, %d error boxes; after %d the window was in the input phase, after %d in the tetrads "
          "phase, after %d in the result phase",
          seed, events, tally.errorBoxes, tally.eventsIn[0], tally.eventsIn[1], tally.eventsIn[2]);
    // A run long enough to mean something must have gone everywhere.
    if (events >= minimumEventsToCoverTheLesson) {
        // A run that never raised the error box or missed a phase would pass the checks above
        // without having tried those parts of the lesson.
        QVERIFY(tally.errorBoxes > 0);
        for (const int eventsInPhase : tally.eventsIn)
            QVERIFY(eventsInPhase > 0);
    }
}

// The buttons and fields report what they raise through the application
// object, as in the program.
int main(int argc, char **argv)
{
    // Must exist before the test creates a widget, and stays alive until qExec() has returned.
    TApplication application(argc, argv);
    installDesktopIntegration();
    tst_FormSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formsoak.moc"
