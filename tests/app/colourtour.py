"""The types of the colour tour (desktop_colours.py): a desktop and what it
asks, what one look at the window measured, and the tour's findings; and
the list of cases, which the tests' CMake file reads as well."""

from dataclasses import dataclass, field
import os

import pixels

CASE_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "colour-cases.txt")


def listed_cases():
    """The names in the list of cases, one a line, without the comments."""
    with open(CASE_LIST) as listing:
        return [line.strip() for line in listing if line.strip() and not line.startswith("#")]


@dataclass
class Case:
    """portal: the stand-in's arguments, None for no portal at all; kde: the
    colour scheme in kdeglobals, None for a desktop other than KDE; face:
    what the window's face must be: a colour, or "dark"."""
    portal: list | None
    face: tuple | str
    kde: str | None = None
    high_contrast: bool = False
    # The palette is the program's own, so its selection must read too,
    # its frames and the focus must show by 3:1.
    own_palette: bool = False
    footer_navy: bool = True
    # What a field's frame and a disabled caption reach on the face: 3:1
    # where the scheme's own colours fall below 1.5:1, and a disabled
    # caption on a dark scheme. The focus changes the look by 3:1 on every
    # scheme.
    frames: float = 1.5
    disabled: float = 1.5
    focus: float = 3.0


@dataclass
class Measured:
    where: str
    reading: pixels.Reading
    disabled: bool = False
    # A field's frame against the face: no text, but it must show.
    frame: bool = False
    # A control's look focused against its look unfocused.
    focus: bool = False

    @property
    def kind(self):
        return "disabled" if self.disabled else "frame" if self.frame else "focus" if self.focus else "text"

    def __str__(self):
        flags = "" if self.kind == "text" else f" ({self.kind})"
        return f"{self.where}{flags}: {self.reading}"


@dataclass
class Tour:
    measured: list = field(default_factory=list)
    selection: pixels.Reading | None = None
    faces: list = field(default_factory=list)
    footer: tuple | None = None


@dataclass
class TypeRow:
    """portal: the stand-in's arguments; changes: told once the window
    shows start; wanted: the face at the end; instead: the face a value
    of the wrong type, taken, would give."""
    portal: list
    wanted: tuple | object
    instead: tuple | object
    start: tuple | object | None = None
    changes: list = field(default_factory=list)
