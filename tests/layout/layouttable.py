"""Where every control of the lesson window stands, in pixels of the window's
client area, and what it shows in the Result phase of 12AF, as a screen
reader finds them."""

import dataclasses

import accessibility
import desktop
import lessonwindow

HEADING = "Исходное шеснадцатеричное число:"

# control, role, accessible name, text in the Result phase of 12AF (None
# where the role has no text), left, top, width, height, enabled there
RESULT_OF_12AF = [
    ("Label1", "label", HEADING, HEADING, 8, 24, 331, 24, True),
    ("inDigit", "text", "Шестнадцатеричное число", "12AF", 136, 48, 50, 29, True),
    ("step1", "push button", "Шаг №1", None, 368, 64, 121, 25, False),
    ("Label6", "separator", "", None, 8, 80, 330, 13, True),
    ("Label4", "label", "Соответствие шестнадцатеричных", "Соответствие шестнадцатеричных", 8, 104, 321, 24, True),
    ("step2", "push button", "Шаг №2", None, 368, 112, 121, 25, False),
    ("Label3", "label", "цифр двоичным тетрадам:", "цифр двоичным тетрадам:", 8, 123, 241, 24, True),
    ("d3", "label", "Первая шестнадцатеричная цифра", "1", 48, 160, 10, 24, True),
    ("d2", "label", "Вторая шестнадцатеричная цифра", "2", 120, 160, 10, 24, True),
    ("d1", "label", "Третья шестнадцатеричная цифра", "A", 192, 160, 13, 24, True),
    ("d0", "label", "Четвёртая шестнадцатеричная цифра", "F", 264, 160, 12, 24, True),
    ("renew", "push button", "Заново", None, 368, 160, 121, 25, True),
    ("tetr3", "text", "Тетрада первой цифры", "0001", 32, 184, 51, 29, True),
    ("tetr2", "text", "Тетрада второй цифры", "0010", 104, 184, 50, 29, True),
    ("tetr1", "text", "Тетрада третьей цифры", "1010", 176, 184, 50, 29, True),
    ("tetr0", "text", "Тетрада четвёртой цифры", "1111", 248, 184, 51, 29, True),
    ("Label7", "separator", "", None, 8, 211, 330, 13, True),
    ("Label5", "label", "Двоичное число:", "Двоичное число:", 8, 224, 152, 24, True),
    ("end", "text", "Двоичное число", "   1001010101111", 85, 256, 182, 29, True),
    ("Label2", "label", "Урок информатики", "Урок информатики", 16, 320, 142, 20, True),
]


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
    lessonwindow.wait_for(window, lambda view: view.input and view.input.focused, "the input field focused")
    desktop.type_text("12af")
    desktop.press_keys("Tab", "space")
    lessonwindow.wait_for(window, lambda view: len(view.tetrads) == 4, "the tetrads")
    desktop.press_keys("space")
    lessonwindow.wait_for(window, lambda view: view.result is not None, "the result")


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
