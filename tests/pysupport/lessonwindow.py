"""What the lesson window shows, read the way a learner reads it: buttons by
their captions, the input field on top, the four tetrad fields in a row
below it, the result field at the bottom, and over each tetrad field the
digit label standing directly above it. Hidden controls are not seen. And
the window in the Result phase of 12AF against the described table
(windowfacts.RESULT_OF_12AF)."""

import dataclasses
from dataclasses import dataclass

import accessibility
import desktop
import waiting
from windowfacts import RESULT_OF_12AF


def shown_text(label):
    """A label's text; its accessible name may instead say what the text is."""
    return label.text if label.text is not None else label.name


@dataclass
class LessonView:
    controls: list
    buttons: dict
    fields: list
    input: accessibility.Control | None
    tetrads: list
    result: accessibility.Control | None
    digits: list
    labels: list
    rules: list

    @property
    def focused(self):
        return next((control for control in self.controls if control.focused), None)

    @property
    def shown_counts(self):
        """How many fields, labels (digit labels not counted) and rule lines
        are showing."""
        return len(self.fields), len(self.labels), len(self.rules)

    @property
    def enabled_buttons(self):
        return {caption: button.enabled for caption, button in self.buttons.items()}

    @property
    def tetrad_texts(self):
        return [field.text for field in self.tetrads]

    @property
    def digit_texts(self):
        return [shown_text(label) if label else None for label in self.digits]

    @property
    def label_texts(self):
        return {shown_text(label) for label in self.labels}

    def describe(self):
        return "\n".join(str(control) for control in self.controls)


def wait_for(window, condition, what):
    """The window's view once condition holds for it; on a timeout, the
    failure tells what the window showed last."""
    views = []

    def check():
        views.append(read(window))
        return views[-1] if condition(views[-1]) else None

    try:
        return waiting.wait_until(check, what)
    except waiting.Timeout as timeout:
        shown = views[-1].describe() if views else "nothing"
        raise AssertionError(f"{timeout}; the window showed:\n{shown}") from None


def _label_above(field, labels):
    """The nearest label over the field whose middle lies within its width."""
    above = [label for label in labels
             if field.x <= label.centre[0] < field.x + field.width and label.y + label.height <= field.y + 2]
    return max(above, key=lambda label: label.y, default=None)


def read(window):
    shown = [control for control in accessibility.controls(window) if control.showing]
    fields = sorted((c for c in shown if c.role == "text"), key=lambda c: (c.y, c.x))
    labels = [c for c in shown if c.role == "label"]
    rules = [c for c in shown if c.role == "separator"]
    buttons = {c.name: c for c in shown if c.role == "push button"}

    input_field = fields[0] if fields else None
    tetrads = sorted(fields[1:5], key=lambda c: c.x) if len(fields) >= 5 else []
    result = fields[5] if len(fields) >= 6 else None
    digits = [_label_above(field, labels) for field in tetrads]
    other_labels = [label for label in labels if label not in digits]
    return LessonView(shown, buttons, fields, input_field, tetrads, result, digits, other_labels, rules)


def read_placed(window):
    """The window's showing controls, placed in its client area."""
    origin = accessibility.Atspi.Component.get_extents(window, accessibility.Atspi.CoordType.SCREEN)
    return [dataclasses.replace(control, x=control.x - origin.x, y=control.y - origin.y)
            for control in accessibility.controls(window) if control.showing]


def _differences(row, control):
    _, role, name, text, left, top, width, height, enabled = row
    expected = (role, name, text, left, top, width, height, enabled)
    found = (control.role, control.name, control.text, control.x, control.y, control.width, control.height,
             control.enabled)
    fields = ("role", "name", "text", "left", "top", "width", "height", "enabled")
    return [f"{field} {got!r}, not {want!r}" for field, want, got in zip(fields, expected, found) if want != got]


def work_through_12AF(window):
    """Types 12AF into the focused input field and takes it through both steps
    by keyboard, leaving the window in the Result phase."""
    wait_for(window, lambda view: view.input and view.input.focused, "the input field focused")
    desktop.type_text("12af")
    desktop.press_keys("Tab", "space")
    wait_for(window, lambda view: len(view.tetrads) == 4, "the tetrads")
    desktop.press_keys("space")
    wait_for(window, lambda view: view.result is not None, "the result")


def expect_result_phase_of_12AF(placed):
    """Every control of the table is shown as the table says, and no other."""
    unmatched = list(placed)
    problems = []
    for row in RESULT_OF_12AF:
        control_name, role, name, top = row[0], row[1], row[2], row[5]
        candidates = [c for c in unmatched if c.role == role and c.name == name]
        if not candidates:
            problems.append(f"{control_name}: no {role} called {name!r}")
            continue
        # The two rule lines are told apart by their height on the window.
        control = min(candidates, key=lambda c: abs(c.y - top))
        unmatched.remove(control)
        problems += [f"{control_name}: {difference}" for difference in _differences(row, control)]
    problems += [f"not in the table: {control}" for control in unmatched]
    assert not problems, "\n".join(problems)
