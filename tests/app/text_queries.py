#!/usr/bin/python3
"""A screen reader reads the real program's texts piece by piece, as Orca
does when the learner moves through a field or a label by characters,
words, sentences or lines, or reads it by runs of attributes. At start,
with a blank in the input field, after Step 1 on 1A2F and after Step 2,
every field and label the window lists with a text is asked, at every
position, for the piece there, the piece before it and the piece after it.
Each question is answered at once, never left hanging; each piece is the
control's text where the answer says it lies; and the pieces read in turn
give the whole text: by characters one at a time, by words each run of
non-blanks with the blanks after it (blanks at the start a piece of their
own), by sentences and lines the whole text at once, and by attribute
runs the whole text too. Afterwards the window still answers and still
takes keys."""

import collections
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import accessibility  # noqa: E402
import desktop  # noqa: E402
import lessonwindow  # noqa: E402
import windowfacts  # noqa: E402
from windowfacts import (DIGIT_LABELS, FOOTER, INPUT_FIELD as INPUT, INPUT_HEADING, RENEW,  # noqa: E402
                         RESULT_FIELD as RESULT, RESULT_HEADING, TABLE_HEADING, TETRAD_FIELDS)

# libatspi calls these deprecated, yet screen readers still send them (as
# GetTextAtOffset, GetTextBeforeOffset and GetTextAfterOffset).
warnings.filterwarnings("ignore", r"Atspi\.Text\.get_text_(at|before|after)_offset is deprecated",
                        DeprecationWarning)

AT_START = [("label", INPUT_HEADING), INPUT, ("label", FOOTER)]
BY_STEP1 = [("label", line) for line in TABLE_HEADING] + DIGIT_LABELS + TETRAD_FIELDS
BY_STEP2 = [("label", RESULT_HEADING), RESULT]

# What the learner does, what the window then shows, and which controls it
# then lists with a text.
STATES = [
    ("at start", lambda: None,
     lambda view: view.input is not None and view.input.focused and view.input.text == "FFFF",
     AT_START),
    ("with a blank in the input field", lambda: desktop.press_keys("Home", "Right", "Delete"),
     lambda view: view.input.text == "F FF",
     AT_START),
    ("after Step 1 on 1A2F", lambda: (desktop.press_keys("Home"), desktop.type_text("1a2f"),
                                      desktop.press_keys("Tab", "space")),
     lambda view: view.tetrad_texts == ["0001", "1010", "0010", "1111"] and view.digit_texts == list("1A2F"),
     AT_START + BY_STEP1),
    ("after Step 2", lambda: desktop.press_keys("space"),
     lambda view: view.result is not None and view.result.text == "   1101000101111"
     and view.focused is not None and view.focused.name == RENEW,
     AT_START + BY_STEP1 + BY_STEP2),
]


def by_characters(text):
    return [(offset, offset + 1) for offset in range(len(text))]


WORD = re.compile(r"^\s+|\S+\s*")


def by_words(text):
    """Each run of non-blanks with the blanks after it; blanks at the start
    are a piece of their own."""
    return [match.span() for match in WORD.finditer(text)]


def whole(text):
    return [(0, len(text))] if text else []


def boundary(kind):
    return [("at", lambda accessible, offset: Atspi.Text.get_text_at_offset(accessible, offset, kind)),
            ("before", lambda accessible, offset: Atspi.Text.get_text_before_offset(accessible, offset, kind)),
            ("after", lambda accessible, offset: Atspi.Text.get_text_after_offset(accessible, offset, kind))]


def granularity(kind):
    return [("at", lambda accessible, offset: Atspi.Text.get_string_at_offset(accessible, offset, kind))]


# How a screen reader asks for a piece of text, the questions it asks, and
# how the piece cuts the text.
BOUNDARY = Atspi.TextBoundaryType
BOUNDARIES = [
    ("CHAR", boundary(BOUNDARY.CHAR), by_characters),
    ("WORD_START", boundary(BOUNDARY.WORD_START), by_words),
    ("WORD_END", boundary(BOUNDARY.WORD_END), by_words),
    ("SENTENCE_START", boundary(BOUNDARY.SENTENCE_START), whole),
    ("SENTENCE_END", boundary(BOUNDARY.SENTENCE_END), whole),
    ("LINE_START", boundary(BOUNDARY.LINE_START), whole),
    ("LINE_END", boundary(BOUNDARY.LINE_END), whole),
]
GRANULARITY = Atspi.TextGranularity
GRANULARITIES = [
    ("granularity CHAR", granularity(GRANULARITY.CHAR), by_characters),
    ("granularity WORD", granularity(GRANULARITY.WORD), by_words),
    ("granularity SENTENCE", granularity(GRANULARITY.SENTENCE), whole),
    ("granularity LINE", granularity(GRANULARITY.LINE), whole),
    ("granularity PARAGRAPH", granularity(GRANULARITY.PARAGRAPH), whole),
]

NONE = (-1, -1)
STEP = {"at": 0, "before": -1, "after": 1}


class Questioner:
    """Asks the program and counts the questions; a question the program
    leaves unanswered past the bus's timeout fails the test at once, named."""

    def __init__(self):
        self.asked = 0

    def __call__(self, what, call, *arguments):
        self.asked += 1
        try:
            return call(*arguments)
        except GLib.Error as error:
            raise AssertionError(f"{what}: no answer ({error.message})") from None


def expected_spans(pieces, length, offset, question, by_character):
    """The spans an answer may have: the piece at the offset, the one before
    it or the one after it, (-1, -1) when there is none. By characters, the
    place after the last one is the empty piece at the end."""
    if offset < length:
        index = next(index for index, (start, end) in enumerate(pieces) if start <= offset < end)
    else:
        index = len(pieces) if by_character else len(pieces) - 1
    index += STEP[question]
    if 0 <= index < len(pieces):
        return {pieces[index]}
    if by_character and index == len(pieces):
        return {NONE, (length, length)}
    return {NONE}


def shown_span(span, text):
    start, end = span
    return "none (-1..-1)" if span == NONE else f"{text[start:end]!r} at {start}..{end}"


def answer_problem(text, answer, allowed):
    """What is wrong with an answer, or None."""
    span = (answer.start_offset, answer.end_offset)
    if span == NONE:
        if answer.content != "":
            return f"answered {answer.content!r} with no place in the text (-1..-1)"
    elif not 0 <= span[0] <= span[1] <= len(text):
        return f"answered {answer.content!r} at {span[0]}..{span[1]}, outside the text"
    elif answer.content != text[span[0]:span[1]]:
        return (f"answered {answer.content!r} at {span[0]}..{span[1]}, "
                f"where the text holds {text[span[0]:span[1]]!r}")
    if span not in allowed:
        expected = " or ".join(shown_span(allowed_span, text) for allowed_span in sorted(allowed, reverse=True))
        return f"answered {shown_span(span, text)}, not {expected}"
    return None


def read_in_turn(text, at):
    """The pieces a reader gets going from the start, each question asked
    where the last piece ended, and what stopped it short of the end."""
    pieces, offset = [], 0
    while offset < len(text):
        answer = at[offset]
        if answer.start_offset != offset or answer.end_offset <= offset:
            return pieces, (f"stopped at offset {offset}, answered {answer.content!r} "
                            f"at {answer.start_offset}..{answer.end_offset}")
        pieces.append(answer.content)
        offset = answer.end_offset
    return pieces, None


def check_pieces(ask, control, accessible, text, caret, rows, readings, answers):
    """Every question of every row at every offset, -1 (the end) and -2 (the
    caret) too: each answer goes to answers if wrong, and what reading the
    text in turn gives to readings."""
    length = len(text)
    where = {offset: offset for offset in range(length + 1)} | {-1: length, -2: caret}
    for name, questions, cut in rows:
        pieces = cut(text)
        at = {}
        for question, call in questions:
            for offset, position in where.items():
                what = f"{control}: {name} {question} offset {offset}"
                answer = ask(what, call, accessible, offset)
                if question == "at" and offset >= 0:
                    at[offset] = answer
                problem = answer_problem(text, answer,
                                         expected_spans(pieces, length, position, question, cut is by_characters))
                if problem:
                    answers.append(f"{what}: {problem}")
        read, stopped = read_in_turn(text, at)
        expected = [text[start:end] for start, end in pieces]
        if read != expected or stopped:
            readings.append(f"{control}: read by {name} from the start as {read}"
                            + (f" ({stopped})" if stopped else "") + f", not as {expected}")


def check_attribute_runs(ask, control, accessible, text, readings, answers):
    """Each offset lies in a run, the end of the text in the last one; the
    runs read in turn give the whole text, and runs next to each other
    differ in their attributes."""
    for defaults in (False, True):
        runs = {}
        for offset in range(len(text) + 1):
            attributes, start, end = ask(f"{control}: attribute run at offset {offset} (defaults {defaults})",
                                         Atspi.Text.get_attribute_run, accessible, offset, defaults)
            runs[offset] = (dict(attributes), start, end)
            holds = 0 <= start <= offset < end <= len(text)
            if not holds and offset < len(text):
                answers.append(f"{control}: attribute run at offset {offset} (defaults {defaults}) "
                               f"is {start}..{end}, which does not hold it")
        if text and runs[len(text)] != runs[len(text) - 1]:
            answers.append(f"{control}: attribute run at the end (defaults {defaults}) is {runs[len(text)]}, "
                           f"not the last run {runs[len(text) - 1]}")
        read, offset, previous = [], 0, None
        while offset < len(text):
            attributes, start, end = runs[offset]
            if start != offset or end <= offset:
                break
            if previous == attributes:
                readings.append(f"{control}: attribute runs split at {offset} with the same attributes {attributes}")
            read.append(ask(f"{control}: text of the attribute run {start}..{end}",
                            Atspi.Text.get_text, accessible, start, end))
            offset, previous = end, attributes
        if "".join(read) != text:
            readings.append(f"{control}: read by attribute runs (defaults {defaults}) as {read}")


def string_questions_answered(ask, control, accessible):
    """Whether the bridge answers GetStringAtOffset; Qt 6.4's refuses it with
    an error at once, after which the program must still answer."""
    try:
        Atspi.Text.get_string_at_offset(accessible, 0, GRANULARITY.CHAR)
        return True
    except GLib.Error as error:
        ask(f"{control}: any question after GetStringAtOffset was refused ({error.message})",
            Atspi.Text.get_character_count, accessible)
        return False


def text_controls(window, expected, what):
    listed = [child for child in accessibility.listed_accessibles(window) if "Text" in child.get_interfaces()]
    found = collections.Counter((child.get_role_name(), child.get_name()) for child in listed)
    assert found == collections.Counter(expected), f"{what}: the window lists with a text {sorted(found.elements())}"
    return listed


def main(program_path):
    ask = Questioner()
    readings, answers = [], []
    with desktop.Program(program_path):
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        lessonwindow.wait_for(window, lambda view: view.input is not None and view.input.focused,
                              "the input field focused")
        rows = None
        asking = 0.0
        for what, act, reached, expected in STATES:
            act()
            lessonwindow.wait_for(window, reached, f"the window {what}")
            began = time.monotonic()
            for accessible in text_controls(window, expected, what):
                named = f"{what}, {accessible.get_role_name()} {accessible.get_name()!r}"
                text = ask(f"{named}: its text", accessibility.text_of, accessible)
                control = f"{named} reading {text!r}"
                if rows is None:
                    rows = BOUNDARIES + (GRANULARITIES if string_questions_answered(ask, control, accessible) else [])
                caret = ask(f"{control}: caret", Atspi.Text.get_caret_offset, accessible)
                check_pieces(ask, control, accessible, text, caret, rows, readings, answers)
                check_attribute_runs(ask, control, accessible, text, readings, answers)
            asking += time.monotonic() - began
        print(f"{ask.asked} questions answered in {asking:.1f} s"
              + ("" if len(rows) > len(BOUNDARIES) else "; the bridge refuses GetStringAtOffset"))

        # Still answering, and still working: Again, then a digit typed.
        window.clear_cache()
        assert ask("the window's name after the questions", window.get_name) == windowfacts.TITLE
        desktop.press_keys("space")
        lessonwindow.wait_for(window, lambda view: view.input.focused and view.input.text == "FFFF"
                              and not view.tetrads, "the lesson started again")
        desktop.press_keys("Home")
        desktop.type_text("7")
        lessonwindow.wait_for(window, lambda view: view.input.text == "7FFF", "7 typed into the input field")

    problems = readings + answers
    assert not problems, (f"{len(readings)} texts read wrongly, {len(answers)} wrong answers:\n"
                          + "\n".join(problems[:40]) + ("\n..." if len(problems) > 40 else ""))


if __name__ == "__main__":
    main(sys.argv[1])
