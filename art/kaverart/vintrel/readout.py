"""Vintrel's orange segment read-out: the digit strip, the decimal point and the word MON.

Cells are 18 × 31 px; a glyph's ink fills rows 2–29 of its cell and the minus rows 12–17,
so the read-out code can place them from the strip's size alone.
"""
import numpy as np

from .. import canvas, glow, segments

ORANGE = (1.0, 0x9A / 255, 0x2D / 255)  # #FF9A2D
CELL_WIDTH, CELL_HEIGHT = 18, 31
CELLS = "0123456789-"
GLYPH_TOP, GLYPH_BOTTOM = 2, 30  # ink rows 2 … 29
MINUS_EDGES = (12.6, 17.4)  # ink rows 12 … 17: the outer rows are more than half covered


def glyph_box(x=3.3, top=GLYPH_TOP):
    return segments.Box(x, top, 11.4, GLYPH_BOTTOM - GLYPH_TOP, 3.2, gap=0.75, lean=0.055)


def lit(coverage, glow_strength=0.42):
    """Lit segments: the glyph in orange, a hotter line through the bars, a soft glow around."""
    layer = glow.glow(coverage, ORANGE, 1.5, glow_strength)
    layer = canvas.add(layer, glow.glow(coverage, (1.0, 0.45, 0.1), 3.5, glow_strength * 0.6))
    return canvas.over(layer, canvas.colourise(coverage, ORANGE))


def _cell(character):
    if character == "-":
        build = lambda ctx: segments.minus_path(ctx, glyph_box(), *MINUS_EDGES)
    else:
        build = lambda ctx: segments.segment_path(ctx, glyph_box(), segments.SEVEN[character])
    return lit(canvas.mask(CELL_WIDTH, CELL_HEIGHT, build))


def digit_strip():
    """18 × 341: the cells 0 … 9 and the minus sign, top to bottom."""
    return np.concatenate([_cell(character) for character in CELLS], axis=0)


def decimal_point():
    """8 × 34: a round orange dot level with the bottom of the digits, rows 25–30 only."""
    width, height = 8, 34
    dot = canvas.mask(width, height, lambda ctx: ctx.arc(4.0, 28.0, 1.95, 0, 2 * np.pi))
    layer = lit(dot, 0.30)
    layer[: canvas.px(25)] = 0.0
    layer[canvas.px(31) :] = 0.0
    return layer


def ghost(width, height, cells, top, point_x=None, alpha=0.07):
    """The unlit segments of a display: every cell showing 8, and the point, barely visible."""

    def build(ctx):
        for x in cells:
            segments.segment_path(ctx, glyph_box(x + 3.3, top + GLYPH_TOP), "abcdefg")
        if point_x is not None:
            ctx.new_sub_path()
            ctx.arc(point_x + 4.0, top + 28.0, 1.9, 0, 2 * np.pi)

    return canvas.colourise(canvas.mask(width, height, build), ORANGE, alpha)


def mon_word():
    """65 × 35: MON in the read-out's segment style, ink level with the digits beside it."""
    width, height = 65, 35
    top = 4

    def build(ctx):
        for index, letter in enumerate("MON"):
            box = segments.Box(4.0 + index * 20.5, top, 15.5, 28, 3.2, gap=0.7, lean=0.055)
            segments.letter_path(ctx, box, letter)

    return lit(canvas.mask(width, height, build))
