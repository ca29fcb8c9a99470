"""Segment-display lettering: digits, the minus sign and the few letters the read-outs need.

Glyphs are built from bevel-ended bars inside a box, sheared for a slight forward lean like a
real display. Horizontal edges stay on whole pixel rows, so a glyph's ink starts and ends
exactly on the rows its box gives.
"""
import math

from . import canvas

# Which of the seven segments a..g each character lights.
#   a: top, b: upper right, c: lower right, d: bottom, e: lower left, f: upper left, g: middle
SEVEN = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "-": "g", "O": "abcdef",
}


class Box:
    """A glyph's box: left x, top y, width, height, bar thickness, gap between bars, lean."""

    def __init__(self, x, y, width, height, thickness, gap=0.6, lean=0.0):
        self.x, self.y, self.w, self.h = x, y, width, height
        self.t, self.gap, self.lean = thickness, gap, lean

    def point(self, px, py):
        # The lean shears x around the box's vertical centre; rows are untouched.
        centre_y = self.y + self.h / 2
        return px + self.lean * (centre_y - py), py


def _polygon(ctx, box, pts):
    """Adds a closed outline through the given box coordinates to the current path."""
    ctx.move_to(*box.point(*pts[0]))
    for px, py in pts[1:]:
        ctx.line_to(*box.point(px, py))
    ctx.close_path()


def _bar(ctx, box, x1, y1, x2, y2):
    """A hexagonal bar between two points of the unsheared box, t thick."""
    half = box.t / 2
    if y1 == y2:  # horizontal
        pts = [(x1, y1), (x1 + half, y1 - half), (x2 - half, y1 - half), (x2, y1),
               (x2 - half, y1 + half), (x1 + half, y1 + half)]
    else:  # vertical
        pts = [(x1, y1), (x1 + half, y1 + half), (x1 + half, y2 - half), (x1, y2),
               (x1 - half, y2 - half), (x1 - half, y1 + half)]
    _polygon(ctx, box, pts)


def _flat_bar(ctx, box, x1, y1, x2, y2, top_flat, bottom_flat):
    """A horizontal bar whose outer edge is flat, so the ink ends exactly on the box edge."""
    half = box.t / 2
    yc = (y1 + y2) / 2
    if top_flat:  # the top bar: flat along the box top, bevelled below
        pts = [(x1, box.y), (x2, box.y), (x2 - box.t, box.y + box.t), (x1 + box.t, box.y + box.t)]
    elif bottom_flat:
        pts = [(x1 + box.t, box.y + box.h - box.t), (x2 - box.t, box.y + box.h - box.t),
               (x2, box.y + box.h), (x1, box.y + box.h)]
    else:
        pts = [(x1, yc), (x1 + half, yc - half), (x2 - half, yc - half), (x2, yc),
               (x2 - half, yc + half), (x1 + half, yc + half)]
    _polygon(ctx, box, pts)


def _side_bar(ctx, box, left, upper):
    """An outer vertical bar, flat on the box side, meeting the corner bars at a mitre."""
    t, g = box.t, box.gap
    x_out = box.x if left else box.x + box.w
    x_in = x_out + t if left else x_out - t
    mid = box.y + box.h / 2
    if upper:
        y_top, y_bottom = box.y + g, mid - g * 0.5
        pts = [(x_out, y_top), (x_in, y_top + t), (x_in, y_bottom - t / 2), (x_out, y_bottom)]
    else:
        y_top, y_bottom = mid + g * 0.5, box.y + box.h - g
        pts = [(x_out, y_top), (x_in, y_top + t / 2), (x_in, y_bottom - t), (x_out, y_bottom)]
    _polygon(ctx, box, pts)


def segment_path(ctx, box, segments):
    """Adds the outlines of the given segments (letters a … g) to the current path."""
    g, t = box.gap, box.t
    left, right = box.x, box.x + box.w
    top, bottom = box.y, box.y + box.h
    mid = box.y + box.h / 2
    for segment in segments:
        if segment == "a":
            _flat_bar(ctx, box, left + g, top, right - g, top + t, True, False)
        elif segment == "d":
            _flat_bar(ctx, box, left + g, bottom - t, right - g, bottom, False, True)
        elif segment == "g":
            _flat_bar(ctx, box, left + t / 2 + g, mid, right - t / 2 - g, mid, False, False)
        elif segment == "f":
            _side_bar(ctx, box, True, True)
        elif segment == "e":
            _side_bar(ctx, box, True, False)
        elif segment == "b":
            _side_bar(ctx, box, False, True)
        elif segment == "c":
            _side_bar(ctx, box, False, False)


def minus_path(ctx, box, y1, y2):
    """A bar from y1 to y2 across the glyph's width, flat on top and bottom."""
    g = box.gap
    x1, x2 = box.x + g, box.x + box.w - g
    pts = [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]
    _polygon(ctx, box, pts)


def diagonal_path(ctx, box, x1, y1, x2, y2):
    """A slanted bar between two points (unsheared box coordinates), t thick, square ends."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * box.t / 2, dx / length * box.t / 2
    pts = [(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)]
    _polygon(ctx, box, pts)


def letter_path(ctx, box, letter):
    """Segment letters beyond the seven-segment set: M and N with diagonal bars."""
    t, g = box.t, box.gap
    top, bottom, mid = box.y, box.y + box.h, box.y + box.h / 2
    if letter == "M":
        segment_path(ctx, box, "bcef")
        diagonal_path(ctx, box, box.x + t * 0.9, top + t * 0.6 + g, box.x + box.w / 2, mid - g)
        diagonal_path(ctx, box, box.x + box.w - t * 0.9, top + t * 0.6 + g, box.x + box.w / 2, mid - g)
    elif letter == "N":
        segment_path(ctx, box, "bcef")
        diagonal_path(ctx, box, box.x + t * 0.9, top + t * 0.7 + g, box.x + box.w - t * 0.9, bottom - t * 0.7 - g)
    else:
        segment_path(ctx, box, SEVEN[letter])


def coverage(width, height, build):
    """Anti-aliased coverage of the path that build(ctx) adds."""
    return canvas.mask(width, height, build)
