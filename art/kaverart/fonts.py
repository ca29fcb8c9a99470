"""The typefaces used in the pictures, all from Debian font packages (see art/setup).

Cairo finds a face through fontconfig by family, slant and weight. verify() asks fontconfig
the same question and fails loudly if a face would silently fall back to another file, which
would change the pictures from one machine to the next.
"""
import subprocess
from dataclasses import dataclass

import cairo


@dataclass(frozen=True)
class Face:
    family: str
    italic: bool
    bold: bool
    file: str  # the file fontconfig must resolve to
    package: str

    def pattern(self):
        # The pattern cairo's toy font API builds: medium (100) or bold (200), roman (0) or italic (100).
        return f"{self.family}:weight={200 if self.bold else 100}:slant={100 if self.italic else 0}"


SCRIPT = Face("Lobster Two", True, True, "/usr/share/fonts/opentype/lobster/lobster.otf", "fonts-lobster")
CONDENSED_CAPS = Face("Bebas Neue", False, True, "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf", "fonts-bebas-neue")
CHROME = Face("League Spartan Black", False, False, "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf", "fonts-league-spartan")
LABEL = Face("Inter Semi Bold", False, False, "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf", "fonts-inter")
LABEL_BOLD = Face("Inter", False, True, "/usr/share/fonts/opentype/inter/Inter-Bold.otf", "fonts-inter")
SMALL = Face("DejaVu Sans Condensed", False, True, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-core")
CAPTION = Face("DejaVu Sans", False, False, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core")

ALL = (SCRIPT, CONDENSED_CAPS, CHROME, LABEL, LABEL_BOLD, SMALL, CAPTION)


def verify():
    for face in ALL:
        found = subprocess.run(
            ["fc-match", "-f", "%{file}", face.pattern()], capture_output=True, text=True, check=True
        ).stdout.strip()
        if found != face.file:
            raise SystemExit(
                f"font {face.family!r} resolves to {found!r}, expected {face.file!r}: "
                f"install {face.package} (art/setup does)"
            )


def use(ctx, face, size):
    ctx.select_font_face(
        face.family,
        cairo.FONT_SLANT_ITALIC if face.italic else cairo.FONT_SLANT_NORMAL,
        cairo.FONT_WEIGHT_BOLD if face.bold else cairo.FONT_WEIGHT_NORMAL,
    )
    ctx.set_font_size(size)


def text_path(ctx, face, size, text, x, y, align="left", tracking=0.0):
    """Adds the outline of text to the current path with its baseline at y.

    align is left, centre or right about x; tracking adds space between letters in pixels.
    Returns the advance width of the whole text.
    """
    use(ctx, face, size)
    widths = [ctx.text_extents(ch).x_advance for ch in text]
    total = sum(widths) + tracking * (len(text) - 1)
    if tracking == 0.0:
        total = ctx.text_extents(text).x_advance
    start = {"left": x, "centre": x - total / 2, "right": x - total}[align]
    if tracking == 0.0:
        ctx.move_to(start, y)
        ctx.text_path(text)
    else:
        cursor = start
        for ch, width in zip(text, widths):
            ctx.move_to(cursor, y)
            ctx.text_path(ch)
            cursor += width + tracking
    return total


def ink_extents(face, size, text):
    """(x_bearing, y_bearing, width, height) of the text's ink at the origin."""
    surface = cairo.ImageSurface(cairo.FORMAT_A8, 1, 1)
    ctx = cairo.Context(surface)
    use(ctx, face, size)
    extents = ctx.text_extents(text)
    return extents.x_bearing, extents.y_bearing, extents.width, extents.height
