#!/usr/bin/python3
"""A learner takes 1A2F through the whole lesson on the real program, with
keys and mouse, and the window shows each step."""

import sys

import accessibility
import desktop
import lessonwindow
import windowfacts
from windowfacts import RENEW, RESULT_HEADING, STEP1, STEP2, TABLE_HEADING

HEADINGS = set(TABLE_HEADING)
# Fields, labels and rules showing besides the digit labels: the input
# field, the heading and the footer; then the tetrads with their two-line
# heading and a rule; then the result with its heading and a rule.
INPUT_PHASE_COUNTS = (1, 2, 0)
TETRADS_PHASE_COUNTS = (5, 4, 1)
RESULT_PHASE_COUNTS = (6, 5, 2)


def expect_input_phase(window, text):
    view = lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.text == text
                                 and v.input.focused and v.enabled_buttons == {STEP1: True, STEP2: False},
                                 f"the Input phase with {text!r} in the focused input field")
    assert view.shown_counts == INPUT_PHASE_COUNTS, view.describe()
    assert not view.label_texts & (HEADINGS | {RESULT_HEADING}), view.describe()


def main(program_path):
    with desktop.Program(program_path):
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        expect_input_phase(window, "FFFF")

        desktop.type_text("1a2f")
        view = lessonwindow.wait_for(window, lambda v: v.input.text == "1A2F", "1A2F in the input field")

        desktop.click(view.buttons[STEP1])
        view = lessonwindow.wait_for(window, lambda v: len(v.tetrads) == 4 and v.buttons[STEP2].focused,
                                     "the tetrad fields, with the focus on Step 2")
        assert view.shown_counts == TETRADS_PHASE_COUNTS, view.describe()
        assert view.digit_texts == ["1", "A", "2", "F"], view.describe()
        assert view.tetrad_texts == ["0001", "1010", "0010", "1111"], view.describe()
        assert view.enabled_buttons == {STEP1: False, STEP2: True}, view.describe()
        assert HEADINGS <= view.label_texts and RESULT_HEADING not in view.label_texts, view.describe()

        desktop.press_keys("space")
        view = lessonwindow.wait_for(window, lambda v: v.result is not None and RENEW in v.buttons
                                     and v.buttons[RENEW].focused, "the result, with the focus on Again")
        assert view.shown_counts == RESULT_PHASE_COUNTS, view.describe()
        assert view.result.text == "   1101000101111", view.describe()
        assert view.tetrad_texts == ["0001", "1010", "0010", "1111"], view.describe()
        assert view.enabled_buttons == {STEP1: False, STEP2: False, RENEW: True}, view.describe()
        assert RESULT_HEADING in view.label_texts, view.describe()

        desktop.click(view.buttons[RENEW])
        expect_input_phase(window, "FFFF")


if __name__ == "__main__":
    main(sys.argv[1])
