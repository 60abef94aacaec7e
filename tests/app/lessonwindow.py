"""What the lesson window shows, read the way a learner reads it: buttons by
their captions, the input field on top, the four tetrad fields in a row
below it, the result field at the bottom, and over each tetrad field the
digit label standing directly above it. Hidden controls are not seen."""

from dataclasses import dataclass

import accessibility

TITLE = "Перевод шестнадцатеричных чисел в двоичные."
STEP1 = "Шаг №1"
STEP2 = "Шаг №2"
RENEW = "Заново"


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
        return accessibility.wait_until(check, what)
    except accessibility.Timeout as timeout:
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
