#!/usr/bin/python3
"""The real program wears the desktop's colours, measured from its pixels:
the colour of each text control's text against its background (labels, the
rule lines, field contents, button captions, the tooltip and the error box)
in every phase of the lesson, as WCAG 2 measures contrast. Every text
reaches 4.5:1 and, under high contrast, 7:1; a disabled caption is excepted
but under high contrast, where it reaches 4.5:1. Nothing vanishes: a
disabled caption and a field's frame stand 1.5:1 from the face, and 3:1
where the desktop's scheme alone would put them below 1.5:1; on a dark
scheme a disabled caption reaches 3:1. On the program's own palettes (dark,
high contrast) the fields' frames stand out from the face by 3:1. On every
scheme the focus changes the look of the field and the button it comes to
by 3:1 over a band two pixels thick (the same pixels compared, focused and
not). The
settings portal is a stand-in (settingsportal.py) on the session's own
bus; KDE's colour scheme is a kdeglobals in a scratch configuration
folder, which Qt reads itself.

Usage: desktop_colours.py CASE PROGRAM, with CASE one of colour-cases.txt,
the one list of them: one of CASES below, or "switch": the portal's
settings changed while the program runs, in each phase of the lesson and
over the error box; the window follows within a second, keeps what the
learner typed, and comes back to its light pixels; or one of SCENARIOS at
the end: KDE's scheme changed while the program runs, the portal
restarted, values of the wrong type."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import accessibility
import desktop
import lessonwindow
import pixels
import waiting
import windowfacts
from colourtour import Case, Measured, Tour, TypeRow, listed_cases
from windowfacts import FOOTER, RENEW, STEP1
from windowfacts import HINT as TOOLTIP_TEXT
from windowfacts import REFUSAL as MESSAGE

HERE = os.path.dirname(os.path.abspath(__file__))
NAVY = (0, 0, 128)
FUSION_FACE = (239, 239, 239)
# The change of colours must show within this many seconds.
FOLLOW_WITHIN = 1.0

CASES = {
    "no_portal": Case(None, FUSION_FACE),
    "portal_error": Case(["--fail", "color-scheme=1", "contrast=1"], FUSION_FACE),
    "portal_silent": Case(["--silent", "color-scheme=1", "contrast=1"], FUSION_FACE),
    "portal_knows_nothing": Case([], FUSION_FACE),
    "gnome_light": Case(["color-scheme=0", "contrast=0"], FUSION_FACE),
    "gnome_dark": Case(["color-scheme=1", "contrast=0"], "dark", own_palette=True, footer_navy=False,
                       disabled=3.0),
    "gnome_dark_portal_version_1": Case(["--version", "1", "color-scheme=1"], "dark", own_palette=True,
                                        footer_navy=False, disabled=3.0),
    "gnome_high_contrast": Case(["color-scheme=0", "contrast=1"], (255, 255, 255), high_contrast=True,
                                own_palette=True),
    "gnome_a11y_high_contrast": Case(["high-contrast=true"], (255, 255, 255), high_contrast=True,
                                       own_palette=True),
    "gnome_dark_high_contrast": Case(["color-scheme=1", "contrast=1"], (0, 0, 0), high_contrast=True,
                                     own_palette=True, footer_navy=False),
    # KDE's portal answers the colour scheme's lightness; the window wears
    # the scheme's button face.
    "kde_light": Case(["color-scheme=2"], (252, 252, 252), kde="light"),
    # A ring of the selection's own pale blue would hardly show.
    "kde_pale_selection": Case(["color-scheme=2"], (252, 252, 252), kde="pale_selection"),
    # Fusion draws Breeze dark's frames at 1.2:1, and Qt derives its
    # disabled caption at 1.65:1 on the button's face.
    "kde_dark": Case(["color-scheme=1"], (49, 54, 59), kde="dark", footer_navy=False, frames=3.0, disabled=3.0),
    # Every group black, its text white: Qt derives the disabled caption
    # from the black button face, and Fusion the frames.
    "kde_white_on_black": Case(["color-scheme=1"], (0, 0, 0), kde="white_on_black", footer_navy=False,
                               frames=3.0, disabled=3.0),
    # The same where no portal answers: the scheme is mended all the same.
    "kde_white_on_black_no_portal": Case(None, (0, 0, 0), kde="white_on_black", footer_navy=False,
                                         frames=3.0, disabled=3.0),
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


INSET = {"label": 0, "separator": 0, "push button": 3, "text": 3}


def settled_picture(window_id):
    """The window once two pictures taken one after the other are alike:
    what the last change of focus repaints is in it. (A focused field's
    caret blinks: not for one.)"""
    last = [pixels.window_picture(window_id)]

    def settled():
        picture = pixels.window_picture(window_id)
        alike = picture.data == last[0].data
        last[0] = picture
        return picture if alike else None
    return waiting.wait_until(settled, "the window's picture settled")


def measure_window(tour, phase, window, window_id):
    picture = settled_picture(window_id)
    face = picture.face()
    tour.faces.append(face)
    for control in lessonwindow.read_placed(window):
        inset = INSET.get(control.role)
        if inset is None:
            continue
        region = picture.pixels(control.x + inset, control.y + inset,
                                control.width - 2 * inset, control.height - 2 * inset)
        reading = pixels.read_text(region)
        where = f"{phase}: {control.role} {control.name or control.text!r}"
        tour.measured.append(Measured(where, reading, disabled=not control.enabled))
        if control.name == FOOTER:
            tour.footer = reading.text
        if control.role == "text":
            edge = picture.pixels(control.x, control.y + control.height // 2, 2, 1)
            outline = max(edge, key=lambda colour: pixels.contrast(colour, face))
            tour.measured.append(Measured(f"{phase}: frame of {control.name!r}",
                                          pixels.Reading(face, outline, pixels.contrast(outline, face)),
                                          frame=True))
    return picture


def measure_focus(tour, window, unfocused, focused, control, what):
    """The focused control's look against its look in a picture where it
    has no focus."""
    origin = accessibility.Atspi.Component.get_extents(window, accessibility.Atspi.CoordType.SCREEN)
    reading = pixels.focus_change(unfocused, focused, control.x - origin.x, control.y - origin.y,
                                  control.width, control.height)
    tour.measured.append(Measured(f"focus on {what}", reading, focus=True))


def shown_tooltip(app):
    return next((window for _, window in accessibility.windows(app)
                 if window.get_role_name() == "tool tip"
                 and window.get_state_set().contains(accessibility.Atspi.StateType.SHOWING)), None)


def measure_tooltip(tour, app, window):
    x, y = lessonwindow.read(window).buttons[STEP1].centre
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
    tip = waiting.wait_until(lambda: shown_tooltip(app), "the tooltip of Step 1")
    assert tip.get_name() == TOOLTIP_TEXT, tip.get_name()
    extents = accessibility.Atspi.Component.get_extents(tip, accessibility.Atspi.CoordType.SCREEN)
    # Inside the frame Fusion draws round a tooltip.
    picture = pixels.screen_picture(extents.x + 2, extents.y + 2, extents.width - 4, extents.height - 4)
    tour.measured.append(Measured("tooltip of Step 1", pixels.read_text(picture.pixels(0, 0, picture.width,
                                                                                        picture.height))))
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    waiting.wait_until(lambda: shown_tooltip(app) is None, "the tooltip gone")


def error_box_id(program):
    return waiting.wait_until(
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
    placed = lessonwindow.read_placed(box)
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
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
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
    tabbed = measure_window(tour, "input", window, window_id)
    # The focus has moved from the field to the button by the keyboard.
    measure_focus(tour, window, tabbed, picture, field, "the input field")
    measure_focus(tour, window, picture, tabbed, view.buttons[STEP1], "Step 1")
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
    minimum = {
        "text": required,
        "disabled": 4.5 if case.high_contrast else case.disabled,
        "frame": 3.0 if case.own_palette else case.frames,
        "focus": case.focus,
    }
    problems = []
    for item in tour.measured:
        if item.reading.ratio < minimum[item.kind]:
            problems.append(f"{item.kind} short of {minimum[item.kind]}:1: {item}")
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

    texts = [item for item in tour.measured if item.kind == "text"]
    lowest = min(texts, key=lambda item: item.reading.ratio)
    disabled = [item for item in tour.measured if item.disabled]
    summary = f"lowest text {lowest.reading.ratio:.2f}:1 ({lowest.where})"
    if disabled:
        summary += f"; disabled caption {min(d.reading.ratio for d in disabled):.2f}:1"
    frames = [item.reading.ratio for item in tour.measured if item.frame]
    summary += f"; field frames {min(frames):.2f}:1"
    summary += "; focus " + ", ".join(f"{item.where[len('focus on '):]} {item.reading.ratio:.2f}:1"
                                       for item in tour.measured if item.kind == "focus")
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
        window = accessibility.window(app, windowfacts.TITLE)
        window_id = desktop.main_window_id(program.pid)
        # A KDE scheme is mended after the first frame.
        wanted = case.face
        waiting.wait_until(lambda: looks(pixels.window_picture(window_id).face(), wanted),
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
    waiting.wait_until(lambda: looks(pixels.window_picture(window_id).face(), wanted), what, timeout=5.0)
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
            window = accessibility.window(app, windowfacts.TITLE)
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


def scheme_text(scheme):
    with open(os.path.join(HERE, "kde", scheme, "kdeglobals")) as fixture:
        return fixture.read()


def replace_file(path, text):
    """As KConfig saves: a new file renamed over the old one."""
    with tempfile.NamedTemporaryFile("w", dir=os.path.dirname(path), delete=False) as new:
        new.write(text)
    os.replace(new.name, path)


def rewrite_in_place(path, text):
    """As an editor that writes the same file: emptied, then written."""
    with open(path, "w") as file:
        file.write(text)


def still_window(window, window_id):
    """The focus on Step 1 and the pointer away: no caret blinks, nothing
    is hovered, and two pictures of one look are alike."""
    lessonwindow.wait_for(window, lambda v: v.input and v.input.focused, "the focus in the input field")
    desktop.press_keys("Tab")
    lessonwindow.wait_for(window, lambda v: v.buttons[STEP1].focused, "the focus on Step 1")
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    return pixels.window_picture(window_id)


def assert_same_pixels(before, after, what):
    differing = sum(1 for a, b in zip(before.pixels(0, 0, before.width, before.height),
                                      after.pixels(0, 0, after.width, after.height)) if a != b)
    assert (before.width, before.height) == (after.width, after.height) and differing == 0, \
        f"{what}: {differing} pixels differ from the window as it started"


def run_kde_switching(start, program_path):
    """KDE's scheme changed while the program runs, from 'start' to the
    other and back: as Plasma changes it (kdeglobals replaced, then the
    portal tells the new lightness), and as an editor does with the portal
    asking nothing (replaced one way, rewritten in place the other). Each
    change shows within a second in the scheme's own face, and coming back
    gives the very pixels the program started with."""
    other = "dark" if start == "light" else "light"
    case = {scheme: CASES[f"kde_{scheme}"] for scheme in ("light", "dark")}
    with tempfile.TemporaryDirectory() as scratch:
        kde_environment(start, scratch)
        globals_path = os.path.join(os.environ["XDG_CONFIG_HOME"], "kdeglobals")
        with Portal(case[start].portal) as portal, desktop.Program(program_path) as program:
            app = accessibility.application("tetrads")
            window = accessibility.window(app, windowfacts.TITLE)
            window_id = desktop.main_window_id(program.pid)
            wait_for_face(window_id, case[start].face, f"{start} at start", time.monotonic())
            started = still_window(window, window_id)

            for scheme in (other, start):
                since = time.monotonic()
                replace_file(globals_path, scheme_text(scheme))
                portal.change(case[scheme].portal[0])
                wait_for_face(window_id, case[scheme].face, f"{scheme} as Plasma changes it", since)
            assert_same_pixels(started, pixels.window_picture(window_id), f"{start} again as Plasma changes it")

            portal.change("color-scheme=0")
            for scheme, write in ((other, replace_file), (start, rewrite_in_place)):
                since = time.monotonic()
                write(globals_path, scheme_text(scheme))
                wait_for_face(window_id, case[scheme].face, f"{scheme} by {write.__name__}", since)
            assert_same_pixels(started, pixels.window_picture(window_id), f"{start} again by an editor")


def run_kde_file_elsewhere(program_path):
    """A kdeglobals on another desktop (KDE programs leave one behind) is
    not the desktop's scheme: the portal's dark is the program's own, and
    its light Fusion's, whatever the file holds."""
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(os.path.join(HERE, "kde", "dark", "kdeglobals"), scratch)
        os.environ.update(XDG_CURRENT_DESKTOP="GNOME", XDG_CONFIG_HOME=scratch)
        with Portal(["color-scheme=1"]) as portal, desktop.Program(program_path) as program:
            window_id = desktop.main_window_id(program.pid)
            own_dark = lambda face: is_dark(face) and face != CASES["kde_dark"].face
            wait_for_face(window_id, own_dark, "the program's own dark", time.monotonic())
            rewrite_in_place(os.path.join(scratch, "kdeglobals"), scheme_text("light"))
            switch(portal, window_id, "color-scheme=0", FUSION_FACE, "Fusion's light")


def run_portal_restarted(program_path):
    """The portal ended and started again with other settings, telling no
    change: the program asks the new one. One that knows nothing leaves
    nothing asked."""
    os.environ.update(XDG_CURRENT_DESKTOP="GNOME")
    with tempfile.TemporaryDirectory() as scratch, contextlib.ExitStack() as stack:
        os.environ["XDG_CONFIG_HOME"] = scratch
        with Portal(["color-scheme=1"]):
            program = stack.enter_context(desktop.Program(program_path))
            window_id = desktop.main_window_id(program.pid)
            wait_for_face(window_id, is_dark, "dark from the first portal", time.monotonic())
        for arguments, wanted, what in ((["color-scheme=1", "contrast=1"], (0, 0, 0), "high contrast and dark"),
                                        ([], FUSION_FACE, "light from a portal that knows nothing")):
            since = time.monotonic()
            with Portal(arguments):
                wait_for_face(window_id, wanted, f"{what} after a restart", since)


WHITE, BLACK = (255, 255, 255), (0, 0, 0)


# Read at start, high contrast is read last: its face shows once every
# answer is in. Told later, the last change, of the right type, decides.
WRONG_TYPES = {
    "color-scheme read as the string '1'": TypeRow(["color-scheme:='1'", "high-contrast=true"], WHITE, BLACK),
    "color-scheme read as a boolean": TypeRow(["color-scheme:=true", "high-contrast=true"], WHITE, BLACK),
    "color-scheme read as an int32": TypeRow(["color-scheme:=int32 1", "high-contrast=true"], WHITE, BLACK),
    "color-scheme read as a double": TypeRow(["color-scheme:=1.0", "high-contrast=true"], WHITE, BLACK),
    "color-scheme read in a variant of its own": TypeRow(["color-scheme:=<uint32 1>", "high-contrast=true"],
                                                         BLACK, WHITE),
    "color-scheme read from a version 1 portal in a variant of its own": TypeRow(
        ["--version", "1", "color-scheme:=<uint32 1>", "high-contrast=true"], BLACK, WHITE),
    "color-scheme told as a boolean": TypeRow(["contrast=1"], FUSION_FACE, is_dark, start=WHITE,
                                              changes=["color-scheme:=true", "contrast=0"]),
    "color-scheme told in a variant of its own": TypeRow(["contrast=1"], is_dark, FUSION_FACE, start=WHITE,
                                                         changes=["color-scheme:=<uint32 1>", "contrast=0"]),
    "contrast told as the string '1'": TypeRow(["color-scheme=1"], FUSION_FACE, WHITE, start=is_dark,
                                               changes=["contrast:='1'", "color-scheme=0"]),
    "contrast told as an int32": TypeRow(["color-scheme=1"], FUSION_FACE, WHITE, start=is_dark,
                                         changes=["contrast:=int32 1", "color-scheme=0"]),
    "high-contrast told as a uint32": TypeRow(["color-scheme=1"], FUSION_FACE, WHITE, start=is_dark,
                                              changes=["high-contrast:=uint32 1", "color-scheme=0"]),
}


def face_among(window_id, *wanted):
    """The window's face where it looks as one of wanted, else None."""
    face = pixels.window_picture(window_id).face()
    return face if any(looks(face, one) for one in wanted) else None


def run_wrong_types(program_path):
    """Values not of the type the portal documents (uint32, a boolean for
    GNOME's high contrast) are not taken, read or told; wrapped in more
    variants, the right type is."""
    os.environ.update(XDG_CURRENT_DESKTOP="GNOME")
    failures = []
    for tag, row in WRONG_TYPES.items():
        with tempfile.TemporaryDirectory() as scratch:
            os.environ["XDG_CONFIG_HOME"] = scratch
            with Portal(row.portal) as portal, desktop.Program(program_path) as program:
                window_id = desktop.main_window_id(program.pid)
                if row.start is not None:
                    waiting.wait_until(lambda: face_among(window_id, row.start), f"{tag}: the face at start")
                for change in row.changes:
                    portal.change(change)
                ended = waiting.wait_until(lambda: face_among(window_id, row.wanted, row.instead),
                                                 f"{tag}: the face it ends with")
                verdict = "ok" if looks(ended, row.wanted) else "TAKEN"
                print(f"{tag}: face {ended}: {verdict}")
                if verdict != "ok":
                    failures.append(f"{tag}: the face {ended}, as if the value were taken")
    assert not failures, "\n".join(failures)


SCENARIOS = {
    "kde_switch_from_light": lambda program: run_kde_switching("light", program),
    "kde_switch_from_dark": lambda program: run_kde_switching("dark", program),
    "kde_file_elsewhere": run_kde_file_elsewhere,
    "portal_restarted": run_portal_restarted,
    "portal_wrong_types": run_wrong_types,
}


def expect_listed_as_run():
    """Every case here is in the list CMake makes a test of each from, and
    nothing else is: a case written here alone would never run."""
    known = set(CASES) | set(SCENARIOS) | {"switch"}
    listed = set(listed_cases())
    assert listed == known, (f"listed but not known here: {sorted(listed - known)}; "
                             f"known here but not listed: {sorted(known - listed)}")


def main(name, program_path):
    expect_listed_as_run()
    if name == "switch":
        run_switching(program_path)
    elif name in SCENARIOS:
        SCENARIOS[name](program_path)
    else:
        run_case(name, program_path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
