#!/usr/bin/python3
"""A screen reader walks the real program's window in the order the eye
meets it: after both steps on 1A2F, the heading before the input field, the
table's heading lines in order, each digit before its tetrad and the
digits left to right, the result's heading before the result; the whole
lesson's column before the buttons beside it, so that no button breaks a
sentence. The input and the result fields name the labels that head them. A typed character is told as the one
position it replaces, not as the whole field removed and said again."""

import sys

from gi.repository import Atspi, GLib

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from windowfacts import (DIGIT_LABELS as DIGITS, INPUT_FIELD as INPUT, RENEW, RESULT_FIELD as RESULT, RULE, STEP1,
                         STEP2, TETRAD_FIELDS as TETRADS)

INPUT_HEADING = ("label", windowfacts.INPUT_HEADING)
RESULT_HEADING = ("label", windowfacts.RESULT_HEADING)
TABLE_HEADING = [("label", line) for line in windowfacts.TABLE_HEADING]
FOOTER = ("label", windowfacts.FOOTER)
# The whole window after Step 2, as a sighted reader takes it.
READING = ([INPUT_HEADING, INPUT, RULE, *TABLE_HEADING]
           + [control for pair in zip(DIGITS, TETRADS) for control in pair]
           + [RULE, RESULT_HEADING, RESULT, FOOTER]
           + [("push button", caption) for caption in (STEP1, STEP2, RENEW)])


def before(order, first, second):
    assert first in order and second in order, f"{first} or {second} not listed in {order}"
    assert order.index(first) < order.index(second), f"{second} comes before {first} in {order}"


def labelled_by(accessible):
    names = []
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


class TextChanges:
    """Text changes of one control, with where they fall: (kind, offset, length, text)."""

    def __init__(self, name):
        self.name = name
        self.heard = []
        self._listener = Atspi.EventListener.new(self._hear)
        self._listener.register("object:text-changed")

    def _hear(self, event):
        if (event.source.get_name() or "") == self.name:
            kind = event.type.split(":")[-1]
            self.heard.append((kind, event.detail1, event.detail2, event.any_data))

    def wait_for(self, expected, what):
        context = GLib.MainContext.default()

        def heard_all():
            while context.iteration(False):
                pass
            return all(change in self.heard for change in expected)

        waiting.wait_until(heard_all, what)
        return self.heard


def main(program_path):
    typed = TextChanges(INPUT[1])
    with desktop.Program(program_path):
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        lessonwindow.wait_for(window, lambda view: view.input is not None and view.input.focused,
                              "the input field focused")

        # "FFFF" with the caret on the first position: 1 replaces one F.
        desktop.type_text("1")
        heard = typed.wait_for([("delete", 0, 1, "F"), ("insert", 0, 1, "1")], "one position replaced")
        assert all(length == 1 for _, _, length, _ in heard), f"more than one position told: {heard}"

        desktop.type_text("a2f")
        desktop.press_keys("Tab", "space")
        lessonwindow.wait_for(window, lambda view: view.tetrad_texts == ["0001", "1010", "0010", "1111"],
                              "the tetrads of 1A2F")
        desktop.press_keys("space")
        lessonwindow.wait_for(window, lambda view: RENEW in view.buttons and view.focused is not None
                              and view.focused.name == RENEW, "the result, with the focus on Again")

        order = [(control.role, control.name) for control in accessibility.listed_children(window)]
        before(order, INPUT_HEADING, INPUT)
        before(order, *TABLE_HEADING)
        for digit, tetrad in zip(DIGITS, TETRADS, strict=True):
            before(order, digit, tetrad)
        for left, right in zip(DIGITS, DIGITS[1:]):
            before(order, left, right)
        for left, right in zip(TETRADS, TETRADS[1:]):
            before(order, left, right)
        before(order, RESULT_HEADING, RESULT)

        assert order == READING, f"the window reads {order}"

        assert labelled_by(accessibility.find(window, *INPUT)) == [INPUT_HEADING[1]]
        assert labelled_by(accessibility.find(window, *RESULT)) == [RESULT_HEADING[1]]


if __name__ == "__main__":
    main(sys.argv[1])
