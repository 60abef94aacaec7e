#!/usr/bin/python3
"""A screen reader follows a lesson on the real program: while the learner
takes 4D5C through both steps and starts again, every caption, text,
shown or hidden control and enabled or disabled button is told on the
accessibility bus, and no placeholder that was never on screen is told as
removed, and the window lists to a screen reader's review only
the controls the learner can see, the rule lines as separators."""

import collections
import sys

import accessibility
import desktop
import lessonwindow
import windowfacts
from windowfacts import (DIGIT_LABELS, DIGITS, FOOTER, INPUT_FIELD as INPUT, INPUT_HEADING, RENEW,
                         RESULT_FIELD as RESULT, RESULT_HEADING, RULE, STEP1, STEP2, TABLE_HEADING, TETRAD_FIELDS,
                         TETRADS)

HEADINGS = [("label", INPUT_HEADING), ("label", FOOTER)]
BUTTONS = [("push button", STEP1), ("push button", STEP2)]

SHOWN_BY_STEP1 = [("label", line) for line in TABLE_HEADING] + [RULE] + DIGIT_LABELS + TETRAD_FIELDS
SHOWN_BY_STEP2 = [("push button", RENEW), ("label", RESULT_HEADING), RULE, RESULT]
SHOWN_AT_START = HEADINGS + [INPUT] + BUTTONS

FRAME = ("frame", windowfacts.TITLE)


def shown(controls):
    """A control shown: its state, and the window's list of children."""
    return [event for role, name in controls for event in (
        ("object:state-changed:showing", role, name, 1),
        ("object:children-changed:add", *FRAME, (role, name)))]


def hidden(controls):
    return [event for role, name in controls for event in (
        ("object:state-changed:showing", role, name, 0),
        ("object:children-changed:remove", *FRAME, (role, name)))]


def enabled(caption, on):
    return ("object:state-changed:enabled", "push button", caption, int(on))


def texts(role, names, values):
    return [("object:text-changed:insert", role, name, value) for name, value in zip(names, values, strict=True)]


# What the learner does, what the screen reader hears then, and what the
# window lists afterwards.
LESSON = [
    ("Step 1 on 4D5C", lambda: (desktop.type_text("4d5c"), desktop.press_keys("Tab", "space")),
     texts("label", DIGITS, list("4D5C")) + texts("text", TETRADS, ["0100", "1101", "0101", "1100"])
     + shown(SHOWN_BY_STEP1) + [enabled(STEP1, False), enabled(STEP2, True)],
     SHOWN_AT_START + SHOWN_BY_STEP1),
    ("Step 2", lambda: desktop.press_keys("space"),
     texts(RESULT[0], [RESULT[1]], [" 100110101011100"]) + shown(SHOWN_BY_STEP2) + [enabled(STEP2, False)],
     SHOWN_AT_START + SHOWN_BY_STEP1 + SHOWN_BY_STEP2),
    ("Again", lambda: desktop.press_keys("space"),
     texts(INPUT[0], [INPUT[1]], ["FFFF"]) + hidden(SHOWN_BY_STEP1 + SHOWN_BY_STEP2) + [enabled(STEP1, True)],
     SHOWN_AT_START),
]


def expect_listed(window, expected, what):
    listed = accessibility.listed_children(window)
    found = collections.Counter((control.role, control.name) for control in listed)
    assert found == collections.Counter(expected), f"{what}: the window lists {sorted(found.elements())}"
    assert all(control.showing for control in listed), f"{what}: a listed control is not showing"
    for control in listed:
        if control.role == "separator":
            assert control.text is None, f"{what}: a rule line reads out {control.text!r}"


def main(program_path):
    events = accessibility.Events("object:text-changed:insert", "object:text-changed:delete",
                                  "object:state-changed:showing",
                                  "object:state-changed:enabled", "object:children-changed")
    with desktop.Program(program_path):
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        lessonwindow.wait_for(window, lambda view: view.input is not None and view.input.focused,
                              "the input field focused")
        expect_listed(window, SHOWN_AT_START, "at start")
        events.clear()
        for what, act, told, listed in LESSON:
            act()
            heard = events.wait_for(collections.Counter(told), f"what {what} tells")
            expect_listed(window, listed, f"after {what}")
            # The digits, tetrads and result replace placeholders that were
            # never on screen: nothing shown is removed, so nothing is told so.
            removed = [event for event in heard if event[0] == "object:text-changed:delete" and event[2] != INPUT[1]]
            assert not removed, f"{what} tells as removed text that was not on screen: {removed}"

        # The digit labels still show 4, D, 5 and C: only the one whose digit
        # changes is told.
        desktop.type_text("4d5f")
        desktop.press_keys("Tab", "space")
        heard = events.wait_for(collections.Counter(texts("label", DIGITS[3:], ["F"])), "Step 1 on 4D5F")
        told_digits = [name for kind, role, name, _ in heard if kind == "object:text-changed:insert" and name in DIGITS]
        assert told_digits == [DIGITS[3]], f"Step 1 on 4D5F told the digit labels {told_digits}"


if __name__ == "__main__":
    main(sys.argv[1])
