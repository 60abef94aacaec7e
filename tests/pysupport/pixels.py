"""Colours as the screen shows them: pictures of windows taken from the X
server, and how well a text reads on what it stands on, measured as WCAG 2
does: the ratio of the relative luminances, each plus 0.05."""

import collections
from dataclasses import dataclass
import subprocess


def relative_luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4

    red, green, blue = colour
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(first, second):
    lighter, darker = sorted((relative_luminance(first) + 0.05, relative_luminance(second) + 0.05), reverse=True)
    return lighter / darker


class Picture:
    def __init__(self, ppm):
        # P6, width, height, maximum, one whitespace, then the pixels.
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255", fields[:4]
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def pixels(self, x, y, width, height):
        """The pixels of the rectangle, clipped to the picture."""
        return [self.pixel(column, row)
                for row in range(max(y, 0), min(y + height, self.height))
                for column in range(max(x, 0), min(x + width, self.width))]

    def face(self):
        """The colour most of the picture has."""
        return collections.Counter(self.pixels(0, 0, self.width, self.height)).most_common(1)[0][0]


def _grab(arguments):
    return Picture(subprocess.run(["import", *arguments, "-depth", "8", "ppm:-"],
                                  check=True, capture_output=True).stdout)


def window_picture(window_id):
    """The window's client area, as the X server holds it."""
    return _grab(["-window", window_id])


def screen_picture(x, y, width, height):
    return _grab(["-window", "root", "-crop", f"{width}x{height}+{x}+{y}"])


@dataclass
class Reading:
    """A text's colour on its background, as drawn."""
    background: tuple
    text: tuple
    ratio: float

    def __str__(self):
        return f"{self.text} on {self.background}: {self.ratio:.2f}:1"


def read_text(pixels):
    """The background is the colour most of the pixels have; the text's colour
    is the one standing out from it most. The glyphs' edges are blends of the
    two, so the text is measured by its fully drawn pixels."""
    background = collections.Counter(pixels).most_common(1)[0][0]
    text = max(set(pixels), key=lambda colour: contrast(colour, background))
    return Reading(background, text, contrast(text, background))


def read_selection(pixels, width):
    """A selection inside a field: the colour, other than the field's own,
    that fills most of the rectangle around it, and the text standing out
    from it there. None where nothing is selected."""
    field = collections.Counter(pixels).most_common(1)[0][0]
    best = None
    for colour, count in collections.Counter(pixels).items():
        if colour == field or count < 30:
            continue
        places = [index for index, pixel in enumerate(pixels) if pixel == colour]
        xs = [index % width for index in places]
        ys = [index // width for index in places]
        box = (min(xs), min(ys), max(xs) + 1, max(ys) + 1)
        filled = count / ((box[2] - box[0]) * (box[3] - box[1]))
        if filled > 0.4 and (best is None or count > best[1]):
            best = (colour, count, box)
    if best is None:
        return None
    colour, _, (left, top, right, bottom) = best
    inside = [pixels[row * width + column] for row in range(top, bottom) for column in range(left, right)]
    text = max(set(inside), key=lambda pixel: contrast(pixel, colour))
    return Reading(colour, text, contrast(text, colour))


def focus_change(unfocused, focused, x, y, width, height):
    """How far the focus changes a control's look, as WCAG 2.2 asks of a
    focus indicator (focus appearance): each pixel of the control focused
    against the same pixel unfocused, over a band two pixels thick. Taken
    over two neighbouring rings, from the edge or one pixel in, all round
    but for two pixels at each corner, which styles round; the band that
    changes most gives its least-changed pixel. The Reading is that pixel
    focused on it unfocused."""
    def ring(inset):
        left, top = x + inset, y + inset
        right, bottom = x + width - 1 - inset, y + height - 1 - inset
        places = [(column, row) for column in range(left + 2, right - 1) for row in (top, bottom)]
        return places + [(column, row) for row in range(top + 2, bottom - 1) for column in (left, right)]

    best = None
    for inset in range(2):
        band = ring(inset) + ring(inset + 1)
        changes = [Reading(unfocused.pixel(*place), focused.pixel(*place),
                           contrast(unfocused.pixel(*place), focused.pixel(*place))) for place in band]
        least = min(changes, key=lambda reading: reading.ratio)
        if best is None or least.ratio > best.ratio:
            best = least
    return best
