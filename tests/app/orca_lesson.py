#!/usr/bin/python3
"""A blind pupil takes 1A2F through the lesson from the keyboard with the
Orca screen reader running, and hears every step: what Orca speaks is read
from its debug log (orca_speech.py). The window's own state is read on the
accessibility bus before each hearing, so that a failure here is what Orca
says, not a step the program did not take.

Every check of speech is made, and all that fail are reported together,
each with what Orca actually spoke."""

import contextlib
import re
import subprocess
import sys

import accessibility
import desktop
import lessonwindow
import orca_speech
import waiting
import windowfacts
from accessibility import Atspi
from orca_speech import transcript, utterances
from windowfacts import INPUT, RENEW, STEP1, STEP2
from windowfacts import REFUSAL as MESSAGE
from windowfacts import RESULT as RESULT_FIELD
from windowfacts import TETRADS as TETRAD_FIELDS

NUMBER = "1A2F"
START = "FFFF"
TETRADS = [f"{int(digit, 16):04b}" for digit in NUMBER]
# The result field blanks the leading zeros of the joined tetrads.
RESULT = "".join(TETRADS).lstrip("0")



def lesson_locale():
    """Russian where the machine has it, as a pupil's desktop would."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=True).stdout.split()
    return "ru_RU.UTF-8" if any(name.lower() in ("ru_ru.utf8", "ru_ru.utf-8") for name in listed) else "C.UTF-8"


def hex_words(text):
    """The hexadecimal digits and binary groups in a text, as whole words:
    "цифра A, 1010" gives A and 1010."""
    return re.findall(r"(?<!\w)[0-9A-F]+(?!\w)", text)


def heard(word, lines):
    """Whether Orca spoke the word whole. Orca says a run of four or more
    of one character as their count and the character ("4 F characters"),
    so such a word is also heard as an utterance with both in it."""
    spoken = [hex_words(text) for text in utterances(lines)]
    if any(word in words for words in spoken):
        return True
    repeated = len(word) >= 4 and len(set(word)) == 1
    return repeated and any(str(len(word)) in words and word[0] in words for words in spoken)


# Checks of what Orca spoke since an action: each returns None when it
# holds, else what is missing.

def says_words(*words):
    def check(lines):
        missing = [word for word in words if not heard(word, lines)]
        return f"{' and '.join(missing)} not spoken as a whole word" if missing else None
    return check


def says_one_by_one(*runs):
    """Each run of digits (a hexadecimal digit and its tetrad, or the binary
    number) is handed to the synthesiser one digit a word, in order, within
    one text, and that text joins no two digits: a synthesiser reads "1010"
    as a thousand and ten, and Orca a run of four equal characters as their
    count, neither of which is a digit heard on its own."""
    def check(lines):
        texts = [(text, hex_words(text)) for text in orca_speech.sent(lines)]
        problems = []
        for run in runs:
            digits = list(run)
            holding = [(text, words) for text, words in texts
                       if any(words[at:at + len(digits)] == digits for at in range(len(words)))]
            if not holding:
                problems.append(f"{' '.join(digits)} not sent digit by digit")
            problems += [f"{word} sent joined in {text!r}" for text, words in holding for word in words
                         if len(word) > 1]
        return "; ".join(dict.fromkeys(problems)) if problems else None
    return check


def says_character(character):
    def check(lines):
        spoken = [text.strip() for text in utterances(lines)]
        return None if character in spoken else f"the character {character!r} not spoken on its own"
    return check


def says_text(text):
    def check(lines):
        return None if text in " ".join(utterances(lines)) else f"{text!r} not spoken"
    return check


def focus_on(name):
    def check(lines):
        found = orca_speech.focus(lines)
        return None if found and found[1] == name else f"Orca's focus is on {found}, not on {name!r}"
    return check


def last_focus_named(role, name, spoken_names):
    """The last control Orca moved its focus to is this one, and Orca spoke
    one of its names (its own or its label's) when it got there."""
    def check(lines):
        moved_to, from_there = orca_speech.after_last_move(lines)
        if moved_to != (role, name):
            return f"the last focus Orca moved to is {moved_to}, not [{role} | {name}]"
        spoken = " ".join(utterances(from_there))
        if not any(label in spoken for label in spoken_names):
            return f"Orca did not name the field ({' or '.join(map(repr, spoken_names))}) when it got there"
        return None
    return check


def all_of(*checks):
    def check(lines):
        problems = [problem for problem in (check(lines) for check in checks) if problem]
        return "; ".join(problems) if problems else None
    return check


def names_of(accessible):
    """What a screen reader may call a control: its name and its labels'."""
    names = {accessible.get_name()}
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names.update(relation.get_target(index).get_name() for index in range(relation.get_n_targets()))
    return sorted(name for name in names if name)


class Lesson:
    """What the pupil does, each action heard in turn: what Orca speaks
    from the end of one action's hearing to the end of the next is that
    action's."""

    def __init__(self, orca, mark):
        self.orca = orca
        self.mark = mark
        self.failures = []

    def do(self, what, act, done, check=None):
        """Acts (a function), waits for the program to show it done (a
        function that waits), and hears what Orca says: until check (see
        the checks above) holds, or Orca has said all it will."""
        act()
        done()
        problem = self.orca.hear(self.mark, check or (lambda lines: "to be heard out"))
        self.orca.wait_idle()
        lines = self.orca.since(self.mark)
        self.mark += len(lines)
        print(f"{what}: Orca spoke\n{transcript(lines)}", flush=True)
        if check and problem:
            self.failures.append(f"{what}: {problem}. Orca spoke:\n{transcript(lines)}")


def nothing():
    pass


def keys(*names):
    return lambda: desktop.press_keys(*names)


def shows(window, condition, what):
    return lambda: lessonwindow.wait_for(window, condition, what)


def focused(name):
    return lambda view: view.focused is not None and view.focused.name == name


def opened(window):
    return lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused and v.input.text == START,
                                 "the input field focused, holding FFFF")


def error_box_shown(app):
    """The error box, its OK button focused."""
    def check():
        box = next((window for name, window in accessibility.windows(app) if name == "tetrads"), None)
        return box is not None and any(c.role == "push button" and c.name == "OK" and c.focused
                                       for c in accessibility.controls(box))

    waiting.wait_until(check, "the error box with its OK button focused")


def error_box_gone(app):
    waiting.wait_until(lambda: all(name != "tetrads" for name, _ in accessibility.windows(app)),
                             "the error box closed")


def lesson_window():
    return accessibility.window(accessibility.application("tetrads"), windowfacts.TITLE)


def main(program_path):
    locale = lesson_locale()
    print(f"Orca and the program run in the locale {locale}", flush=True)
    environment = {"LANG": locale, "LC_ALL": locale}
    reads_the_field = all_of(focus_on(INPUT), says_words(START))

    with contextlib.ExitStack() as running:
        # 1. The field is read in full, all four digits: when Orca is started
        # with the window open, and when the window opens under Orca.
        with desktop.Program(program_path, environment=environment):
            opened(lesson_window())
            orca = running.enter_context(orca_speech.Orca(locale))
            lesson = Lesson(orca, mark=0)
            lesson.do("Orca started with the window open", nothing, nothing, reads_the_field)

        with desktop.Program(program_path, environment=environment):
            app = accessibility.application("tetrads")
            window = lesson_window()
            lesson.do("The window opens with Orca running", nothing, lambda: opened(window), reads_the_field)
            lead_on(lesson, app, window, accessibility.find(window, "text", INPUT))

    if lesson.failures:
        raise AssertionError(f"{len(lesson.failures)} of what a pupil should hear went unheard:\n\n"
                             + "\n\n".join(lesson.failures))


def lead_on(lesson, app, window, field):
    """Steps 2 to 7 of the lesson, from the window as it opens."""
    # 2. Caret moves in the field are heard: the character reached.
    lesson.do(f"Typing {NUMBER.lower()}", lambda: desktop.type_text(NUMBER.lower()),
              shows(window, lambda v: v.input.text == NUMBER, f"{NUMBER} in the input field"))
    for key, offset in (("Home", 0), ("Right", 1)):
        lesson.do(f"{key} in {NUMBER}", keys(key),
                  lambda: waiting.wait_until(lambda: Atspi.Text.get_caret_offset(field) == offset,
                                                   f"the caret at {offset} after {key}"),
                  says_character(NUMBER[offset]))

    # 3. Step 1: the focus goes to Step 2, which tells each digit's tetrad.
    lesson.do("Tab to Step 1", keys("Tab"), shows(window, focused(STEP1), "Step 1 focused"), focus_on(STEP1))
    lesson.do("Space on Step 1", keys("space"),
              shows(window, lambda v: focused(STEP2)(v) and v.tetrad_texts == TETRADS, "the tetrads, Step 2 focused"),
              all_of(focus_on(STEP2), says_one_by_one(*(digit + tetrad for digit, tetrad in zip(NUMBER, TETRADS)))))

    # 4. Step 2: the focus goes to Again, and the result is heard.
    lesson.do("Space on Step 2", keys("space"),
              shows(window, lambda v: focused(RENEW)(v) and v.result is not None and v.result.text.strip() == RESULT,
                    "the result, Again focused"),
              all_of(focus_on(RENEW), says_one_by_one(RESULT)))

    # 5. Back through the fields with Shift+Tab: each is read in full, each
    # tetrad with its digit.
    tetrads = [(name, says_words(tetrad, digit)) for name, digit, tetrad in zip(TETRAD_FIELDS, NUMBER, TETRADS)]
    visits = [(RESULT_FIELD, says_words(RESULT)), tetrads[3], tetrads[2], tetrads[1], (INPUT, says_words(NUMBER)),
              tetrads[0], (RENEW, None)]
    for name, check in visits:
        lesson.do(f"Shift+Tab to {name!r}", keys("shift+Tab"), shows(window, focused(name), f"{name!r} focused"),
                  all_of(focus_on(name), *([check] if check else [])))

    # 6. Again: the focus is back in the field, which holds FFFF again.
    lesson.do("Space on Again", keys("space"),
              shows(window, lambda v: v.input.focused and v.input.text == START and not v.tetrads,
                    "the input field focused, holding FFFF"),
              all_of(focus_on(INPUT), says_words(START)))

    # 7. The error box, and back: the field is the last focus heard.
    lesson.do("Home, Delete", keys("Home", "Delete"),
              shows(window, lambda v: v.input.text == " FFF", "' FFF' in the input field"))
    lesson.do("Tab from the incomplete field", keys("Tab"), lambda: error_box_shown(app), says_text(MESSAGE))
    lesson.do("Return in the error box", keys("Return"),
              lambda: (error_box_gone(app), lessonwindow.wait_for(window, lambda v: v.input.focused,
                                                                   "the focus back in the input field")),
              last_focus_named("text", INPUT, names_of(field)))

    # 8. Escape puts back what the field held: the program's change of the
    # text is heard too.
    lesson.do("Escape in the changed field", keys("Escape"),
              shows(window, lambda v: v.input.focused and v.input.text == START, "FFFF back in the input field"),
              says_words(START))
    # 9. And each time it is pressed: the notification is spoken anew.
    lesson.do("Home, Delete once more", keys("Home", "Delete"),
              shows(window, lambda v: v.input.text == " FFF", "' FFF' in the input field"))
    lesson.do("Escape a second time", keys("Escape"),
              shows(window, lambda v: v.input.focused and v.input.text == START, "FFFF back in the input field"),
              says_words(START))


if __name__ == "__main__":
    main(sys.argv[1])
