"""Halcory's grey-green seven-segment read-out: the digit strip and the OUTPUT signs."""
import numpy as np

from .. import canvas, glow, segments

GREY_GREEN = (0x92 / 255, 0xA1 / 255, 0x99 / 255)  # #92A199
CELL_WIDTH, CELL_HEIGHT = 20, 34


def glyph_box(x=3.6, top=3.0):
    return segments.Box(x, top, 12.6, 28.0, 3.3, gap=0.8, lean=0.05)


def lit(coverage):
    layer = glow.glow(coverage, GREY_GREEN, 1.2, 0.25)
    return canvas.over(layer, canvas.colourise(coverage, GREY_GREEN))


def digit_strip():
    """20 × 340: the cells 0 … 9, top to bottom."""
    cells = []
    for character in "0123456789":
        cover = canvas.mask(CELL_WIDTH, CELL_HEIGHT, lambda c, ch=character: segments.segment_path(c, glyph_box(), segments.SEVEN[ch]))
        cells.append(lit(cover))
    return np.concatenate(cells, axis=0)


def ghost(width, height, cells, top, alpha=0.055, rgb=GREY_GREEN):
    def build(ctx):
        for x in cells:
            segments.segment_path(ctx, glyph_box(x + 3.6, top + 3.0), "abcdefg")
    return canvas.colourise(canvas.mask(width, height, build), rgb, alpha)


def minus_sign():
    """14 × 8: the minus of the OUTPUT read-out; its bar is centred on row 4."""
    width, height = 14, 8
    cover = canvas.mask(width, height, lambda c: c.rectangle(1.5, 2.9, 11.0, 3.2))
    return lit(cover)


def plus_sign():
    """14 × 13: the plus of the OUTPUT read-out."""
    width, height = 14, 13
    cover = canvas.mask(width, height, lambda c: (c.rectangle(1.5, 4.9, 11.0, 3.2), c.rectangle(5.4, 1.0, 3.2, 11.0)))
    return lit(cover)
