#!/usr/bin/python3
"""The real program wears the desktop's colours, measured from its pixels:
the colour of each text control's text against its background (labels, the
rule lines, field contents, button captions, the tooltip and the error box)
in every phase of the lesson, as WCAG 2 measures contrast. Every text
reaches 4.5:1 and, under high contrast, 7:1; a disabled caption is excepted
but under high contrast, where it reaches 4.5:1, and the fields' frames
stand out from the face by 3:1. The settings portal is a stand-in
(settingsportal.py) on the session's own bus; KDE's colour scheme is a
kdeglobals in a scratch configuration folder, which Qt reads itself.

Usage: desktop_colours.py CASE PROGRAM, with CASE one of CASES below, or
"switch": the portal's settings changed while the program runs, in each
phase of the lesson and over the error box; the window follows within a
second, keeps what the learner typed, and comes back to its light pixels."""

import contextlib
from dataclasses import dataclass, field
import os
import shutil
import subprocess
import sys
import tempfile
import time

import accessibility
import desktop
import layouttable
import lessonwindow
import pixels
from lessonwindow import RENEW, STEP1, STEP2

HERE = os.path.dirname(os.path.abspath(__file__))
NAVY = (0, 0, 128)
FUSION_FACE = (239, 239, 239)
MESSAGE = "Invalid input value.  Use escape key to abandon changes."
TOOLTIP_TEXT = "Для каждой шестнадцатеричной цифры записываем эквивалентную двоичную тетраду."
# The change of colours must show within this many seconds.
FOLLOW_WITHIN = 1.0


@dataclass
class Case:
    """portal: the stand-in's arguments, None for no portal at all; kde: the
    colour scheme in kdeglobals, None for a desktop other than KDE; face:
    what the window's face must be: a colour, or "dark"."""
    portal: list | None
    face: tuple | str
    kde: str | None = None
    high_contrast: bool = False
    # The palette is the program's own, so its selection must read too.
    own_palette: bool = False
    footer_navy: bool = True


CASES = {
    "no_portal": Case(None, FUSION_FACE),
    "portal_error": Case(["--fail", "color-scheme=1", "contrast=1"], FUSION_FACE),
    "portal_silent": Case(["--silent", "color-scheme=1", "contrast=1"], FUSION_FACE),
    "portal_knows_nothing": Case([], FUSION_FACE),
    "gnome_light": Case(["color-scheme=0", "contrast=0"], FUSION_FACE),
    "gnome_dark": Case(["color-scheme=1", "contrast=0"], "dark", own_palette=True, footer_navy=False),
    "gnome_dark_portal_version_1": Case(["--version", "1", "color-scheme=1"], "dark", own_palette=True,
                                        footer_navy=False),
    "gnome_high_contrast": Case(["color-scheme=0", "contrast=1"], (255, 255, 255), high_contrast=True,
                                own_palette=True),
    "gnome_a11y_high_contrast": Case(["high-contrast=true"], (255, 255, 255), high_contrast=True,
                                       own_palette=True),
    "gnome_dark_high_contrast": Case(["color-scheme=1", "contrast=1"], (0, 0, 0), high_contrast=True,
                                     own_palette=True, footer_navy=False),
    # KDE's portal answers the colour scheme's lightness; the window wears
    # the scheme's button face.
    "kde_light": Case(["color-scheme=2"], (252, 252, 252), kde="light"),
    "kde_dark": Case(["color-scheme=1"], (49, 54, 59), kde="dark", footer_navy=False),
    "kde_high_contrast": Case(["color-scheme=2", "contrast=1"], (255, 255, 255), kde="light",
                              high_contrast=True, own_palette=True),
}


class Portal:
    """The stand-in settings portal, running until the block is left."""

    def __init__(self, arguments):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "settingsportal.py"), *arguments],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().strip() == "ready", "the stand-in portal did not start"

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.stdin.close()
        self.process.wait(5)

    def change(self, setting):
        """Changes a setting and returns once the portal has told it."""
        self.process.stdin.write(setting + "\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == "changed"


@dataclass
class Measured:
    where: str
    reading: pixels.Reading
    disabled: bool = False
    # A field's frame against the face: no text, but it must show.
    frame: bool = False

    def __str__(self):
        flags = " (disabled)" if self.disabled else " (frame)" if self.frame else ""
        return f"{self.where}{flags}: {self.reading}"


@dataclass
class Tour:
    measured: list = field(default_factory=list)
    selection: pixels.Reading | None = None
    faces: list = field(default_factory=list)
    footer: tuple | None = None


INSET = {"label": 0, "separator": 0, "push button": 3, "text": 3}


def measure_window(tour, phase, window, window_id):
    picture = pixels.window_picture(window_id)
    face = picture.face()
    tour.faces.append(face)
    for control in layouttable.read_placed(window):
        inset = INSET.get(control.role)
        if inset is None:
            continue
        region = picture.pixels(control.x + inset, control.y + inset,
                                control.width - 2 * inset, control.height - 2 * inset)
        reading = pixels.read_text(region)
        where = f"{phase}: {control.role} {control.name or control.text!r}"
        tour.measured.append(Measured(where, reading, disabled=not control.enabled))
        if control.name == "Урок информатики":
            tour.footer = reading.text
        if control.role == "text":
            edge = picture.pixels(control.x, control.y + control.height // 2, 2, 1)
            outline = max(edge, key=lambda colour: pixels.contrast(colour, face))
            tour.measured.append(Measured(f"{phase}: frame of {control.name!r}",
                                          pixels.Reading(face, outline, pixels.contrast(outline, face)),
                                          frame=True))


def shown_tooltip(app):
    return next((window for _, window in accessibility.windows(app)
                 if window.get_role_name() == "tool tip"
                 and window.get_state_set().contains(accessibility.Atspi.StateType.SHOWING)), None)


def measure_tooltip(tour, app, window):
    x, y = lessonwindow.read(window).buttons[STEP1].centre
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
    tip = accessibility.wait_until(lambda: shown_tooltip(app), "the tooltip of Step 1")
    assert tip.get_name() == TOOLTIP_TEXT, tip.get_name()
    extents = accessibility.Atspi.Component.get_extents(tip, accessibility.Atspi.CoordType.SCREEN)
    # Inside the frame Fusion draws round a tooltip.
    picture = pixels.screen_picture(extents.x + 2, extents.y + 2, extents.width - 4, extents.height - 4)
    tour.measured.append(Measured("tooltip of Step 1", pixels.read_text(picture.pixels(0, 0, picture.width,
                                                                                        picture.height))))
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    accessibility.wait_until(lambda: shown_tooltip(app) is None, "the tooltip gone")


def error_box_id(program):
    return accessibility.wait_until(
        lambda: next((id for id, title in desktop.managed_windows(program.pid) if title == "tetrads"), None),
        "the error box under the window manager")


def bring_up_error_box(program, app, window):
    """Step 1 with the input field's first position blanked."""
    lessonwindow.wait_for(window, lambda v: v.input and v.input.focused, "the focus in the input field")
    desktop.press_keys("Home", "Delete")
    view = lessonwindow.wait_for(window, lambda v: v.input.text == " FFF", "' FFF' in the input field")
    desktop.click(view.buttons[STEP1])
    box = accessibility.window(app, "tetrads")
    return box, error_box_id(program)


def measure_error_box(tour, box, box_id):
    picture = pixels.window_picture(box_id)
    placed = layouttable.read_placed(box)
    message = next(c for c in placed if c.role == "label" and c.name == MESSAGE)
    ok = next(c for c in placed if c.role == "push button" and c.name == "OK")
    for control, inset in ((message, 0), (ok, 3)):
        region = picture.pixels(control.x + inset, control.y + inset,
                                control.width - 2 * inset, control.height - 2 * inset)
        tour.measured.append(Measured(f"error box: {control.role} {control.name!r}", pixels.read_text(region)))


def close_error_box(app, window):
    box = accessibility.window(app, "tetrads")
    ok = next(c for c in accessibility.controls(box) if c.role == "push button" and c.name == "OK")
    desktop.click(ok)
    lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus back in the input field")


def tour_the_lesson(program, app, window, window_id):
    """Every phase, its tooltip and the error box, measured."""
    tour = Tour()
    view = lessonwindow.wait_for(window, lambda v: v.input and v.input.focused, "the focus in the input field")
    # The caret stands on the first digit, which it selects.
    picture = pixels.window_picture(window_id)
    field = view.input
    origin = accessibility.Atspi.Component.get_extents(window, accessibility.Atspi.CoordType.SCREEN)
    left, top = field.x - origin.x + 3, field.y - origin.y + 3
    width = field.width - 6
    tour.selection = pixels.read_selection(picture.pixels(left, top, width, field.height - 6), width)

    # Input, with the focus moved on to Step 1: a blinking caret would make
    # no two pictures alike.
    desktop.press_keys("Tab")
    lessonwindow.wait_for(window, lambda v: v.buttons[STEP1].focused, "the focus on Step 1")
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    measure_window(tour, "input", window, window_id)
    measure_tooltip(tour, app, window)

    desktop.press_keys("shift+Tab", "Home")
    desktop.type_text("1a2f")
    desktop.press_keys("Tab", "space")
    lessonwindow.wait_for(window, lambda v: v.tetrad_texts == ["0001", "1010", "0010", "1111"], "the tetrads")
    measure_window(tour, "tetrads", window, window_id)
    desktop.press_keys("space")
    lessonwindow.wait_for(window, lambda v: v.result is not None and RENEW in v.buttons, "the result")
    measure_window(tour, "result", window, window_id)

    desktop.press_keys("space")
    box, box_id = bring_up_error_box(program, app, window)
    measure_error_box(tour, box, box_id)
    close_error_box(app, window)
    return tour


def check(tour, case):
    for reading in tour.measured:
        print(reading)
    if tour.selection:
        print(f"selected digit in the focused field: {tour.selection}")

    required = 7.0 if case.high_contrast else 4.5
    problems = []
    for item in tour.measured:
        ratio = item.reading.ratio
        if item.frame:
            if case.high_contrast and ratio < 3.0:
                problems.append(f"frame short of 3:1: {item}")
        elif item.disabled:
            if case.high_contrast and ratio < 4.5:
                problems.append(f"disabled caption short of 4.5:1: {item}")
        elif ratio < required:
            problems.append(f"short of {required}:1: {item}")
    if case.own_palette:
        if tour.selection is None:
            problems.append("no selection seen in the focused field")
        elif tour.selection.ratio < required:
            problems.append(f"selection short of {required}:1: {tour.selection}")

    faces = set(tour.faces)
    if case.face == "dark":
        if not all(pixels.relative_luminance(face) < 0.05 for face in faces):
            problems.append(f"faces not dark: {faces}")
    elif faces != {case.face}:
        problems.append(f"faces {faces}, not {case.face}")
    if case.footer_navy and tour.footer != NAVY:
        problems.append(f"the footer {tour.footer}, not navy")
    if not case.footer_navy:
        red, green, blue = tour.footer
        if not (blue > red and blue > green and red == green):
            problems.append(f"the footer {tour.footer} is not of navy's hue")

    texts = [item for item in tour.measured if not item.disabled and not item.frame]
    lowest = min(texts, key=lambda item: item.reading.ratio)
    disabled = [item for item in tour.measured if item.disabled]
    summary = f"lowest text {lowest.reading.ratio:.2f}:1 ({lowest.where})"
    if disabled:
        summary += f"; disabled caption {min(d.reading.ratio for d in disabled):.2f}:1"
    frames = [item.reading.ratio for item in tour.measured if item.frame]
    summary += f"; field frames {min(frames):.2f}:1"
    summary += f"; footer {tour.footer}"
    if tour.selection:
        summary += f"; selection {tour.selection.ratio:.2f}:1"
    print(f"summary: face {sorted(faces)}; {summary}")
    assert not problems, "\n".join(problems)


def kde_environment(scheme, scratch):
    """A KDE Plasma session's variables, with the scheme's kdeglobals."""
    config = os.path.join(scratch, "config")
    os.makedirs(config)
    shutil.copy(os.path.join(HERE, "kde", scheme, "kdeglobals"), config)
    os.environ.update(XDG_CURRENT_DESKTOP="KDE", KDE_FULL_SESSION="true", KDE_SESSION_VERSION="5",
                      XDG_CONFIG_HOME=config)


def run_case(name, program_path):
    case = CASES[name]
    with contextlib.ExitStack() as stack:
        scratch = stack.enter_context(tempfile.TemporaryDirectory())
        if case.kde:
            kde_environment(case.kde, scratch)
        else:
            os.environ.update(XDG_CURRENT_DESKTOP="GNOME", XDG_CONFIG_HOME=scratch)
        if case.portal is not None:
            stack.enter_context(Portal(case.portal))
        program = stack.enter_context(desktop.Program(program_path))
        app = accessibility.application("tetrads")
        window = accessibility.window(app, lessonwindow.TITLE)
        window_id = desktop.main_window_id(program.pid)
        # The portal is asked once the first frame is painted.
        wanted = case.face
        accessibility.wait_until(lambda: looks(pixels.window_picture(window_id).face(), wanted),
                                 f"the face {wanted}")
        check(tour_the_lesson(program, app, window, window_id), case)


def looks(face, wanted):
    """wanted: a colour, "dark", or a test of the face."""
    if wanted == "dark":
        return pixels.relative_luminance(face) < 0.05
    return face == wanted if isinstance(wanted, tuple) else wanted(face)


def wait_for_face(window_id, wanted, what, since):
    """Waits until the window's face is wanted and returns how long after
    'since' it came."""
    accessibility.wait_until(lambda: looks(pixels.window_picture(window_id).face(), wanted), what, timeout=5.0)
    taken = time.monotonic() - since
    print(f"{what}: {taken:.2f} s")
    assert taken < FOLLOW_WITHIN, f"{what} took {taken:.2f} s"
    return taken


def switch(portal, window_id, setting, wanted, what):
    since = time.monotonic()
    portal.change(setting)
    return wait_for_face(window_id, wanted, what, since)


def is_dark(face):
    return pixels.relative_luminance(face) < 0.05 and face != (0, 0, 0)


def run_switching(program_path):
    os.environ.update(XDG_CURRENT_DESKTOP="GNOME")
    with tempfile.TemporaryDirectory() as scratch, Portal(["color-scheme=0", "contrast=0"]) as portal:
        os.environ["XDG_CONFIG_HOME"] = scratch
        with desktop.Program(program_path) as program:
            app = accessibility.application("tetrads")
            window = accessibility.window(app, lessonwindow.TITLE)
            window_id = desktop.main_window_id(program.pid)
            lessonwindow.wait_for(window, lambda v: v.input and v.input.focused, "the focus in the input field")
            wait_for_face(window_id, FUSION_FACE, "light at start", time.monotonic())

            # Input, half typed over: dark comes, the digits stay, the focus too.
            desktop.type_text("1a")
            lessonwindow.wait_for(window, lambda v: v.input.text == "1AFF", "'1AFF' typed")
            switch(portal, window_id, "color-scheme=1", is_dark, "dark in the Input phase")
            view = lessonwindow.read(window)
            assert view.input.text == "1AFF" and view.input.focused, view.describe()

            # Tetrads: light again.
            desktop.type_text("2f")
            desktop.press_keys("Tab", "space")
            lessonwindow.wait_for(window, lambda v: v.tetrad_texts == ["0001", "1010", "0010", "1111"],
                                  "the tetrads")
            switch(portal, window_id, "color-scheme=0", FUSION_FACE, "light in the Tetrads phase")
            assert lessonwindow.read(window).tetrad_texts == ["0001", "1010", "0010", "1111"]

            # Result: through high contrast and dark and back to the very
            # pixels it had.
            desktop.press_keys("space")
            lessonwindow.wait_for(window, lambda v: v.result is not None and RENEW in v.buttons, "the result")
            subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
            before = pixels.window_picture(window_id)
            switch(portal, window_id, "contrast=1", (255, 255, 255), "high contrast in the Result phase")
            switch(portal, window_id, "color-scheme=1", (0, 0, 0), "high contrast and dark")
            switch(portal, window_id, "contrast=0", is_dark, "dark without high contrast")
            switch(portal, window_id, "color-scheme=0", FUSION_FACE, "light again")
            after = pixels.window_picture(window_id)
            differing = sum(1 for a, b in zip(before.pixels(0, 0, before.width, before.height),
                                              after.pixels(0, 0, after.width, after.height)) if a != b)
            assert (before.width, before.height) == (after.width, after.height) and differing == 0, \
                f"{differing} pixels differ from the light window before"
            assert lessonwindow.read(window).result.text == "   1101000101111"

            # The error box, modal over the Input phase, follows as well.
            desktop.press_keys("space")
            box, box_id = bring_up_error_box(program, app, window)
            switch(portal, box_id, "color-scheme=1", is_dark, "dark over the error box")
            wait_for_face(window_id, is_dark, "dark under the error box", time.monotonic())
            close_error_box(app, window)
            assert lessonwindow.read(window).input.text == " FFF"


def main(name, program_path):
    if name == "switch":
        run_switching(program_path)
    else:
        run_case(name, program_path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
