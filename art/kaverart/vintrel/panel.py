"""Vintrel's front panel (the picture laid over the scene) and the dB unit badge cut from it."""
import math

import numpy as np

from .. import canvas, fonts, glow, hardware, light
from . import layout, readout

GUNMETAL_TOP = (0.235, 0.205, 0.270)
GUNMETAL_BOTTOM = (0.120, 0.100, 0.150)
RED_TOP, RED_BOTTOM = (0.62, 0.10, 0.14), (0.36, 0.04, 0.08)
GREEN_TOP, GREEN_BOTTOM = (0.12, 0.46, 0.30), (0.04, 0.24, 0.15)
WINDOW_GLASS = (0.030, 0.018, 0.022)
COPPER = (0.85, 0.48, 0.26)

# The main read-out window, with its unit labels at the right end.
MAIN_WINDOW = (65, 11, 113, 45)
UNIT_LABELS = (154, 18, 18, 34)
WARMTH_WINDOW = (9, 550, 109, 41)
OUTPUT_WINDOW = (247, 550, 94, 41)


def _mask(shape):
    width, height = layout.WINDOW
    return canvas.mask(width, height, shape)


def _rect_mask(rect, radius):
    return _mask(lambda c: hardware.rounded_rect(c, *rect, radius))


def _circle_mask(cx, cy, radius):
    return _mask(lambda c: hardware.circle(c, cx, cy, radius))


def _text(face, size, text, x, y, rgb, alpha=1.0, align="left", tracking=0.0, emboss=True):
    width, height = layout.WINDOW
    layer, _ = hardware.printed_text(
        width, height, lambda c: fonts.text_path(c, face, size, text, x, y, align, tracking), rgb, alpha, emboss)
    return layer


def _unit_labels(db_lit):
    """% over dB at the right end of the main read-out; the lit one glows like the digits."""
    x, y, w, h = UNIT_LABELS
    width, height = layout.WINDOW
    layer = canvas.new_layer(width, height)
    for text, baseline, lit in (("%", y + 14, not db_lit), ("dB", y + 31, db_lit)):
        cover = canvas.mask(width, height, lambda c, t=text, b=baseline: fonts.text_path(
            c, fonts.SMALL, 13.0, t, x + w / 2, b, "centre"))
        if lit:
            layer = canvas.add(layer, readout.lit(cover, 0.5))
        else:
            layer = canvas.over(layer, canvas.colourise(cover, readout.ORANGE, 0.16))
    return layer


def _readout_window(layer, rect, cells, top, point_x, seed):
    cover = _rect_mask(rect, 5)
    outer = _rect_mask((rect[0] - 2, rect[1] - 2, rect[2] + 4, rect[3] + 4), 7)
    layer = canvas.over(layer, hardware.bezel(outer, cover, seed, dark=True))
    layer = canvas.over(layer, canvas.colourise(cover, WINDOW_GLASS))
    layer = canvas.over(layer, light.inner_shadow(cover, 3.0, 0.9, (1.0, 2.0)))
    layer = canvas.over(layer, readout.ghost(*layout.WINDOW, cells, top, point_x))
    return layer, cover


def _glass_sheen(layer, cover):
    return canvas.over(layer, hardware.glass(cover, (0, 0, 0), 0.0, 0.07))


def _top_bar(layer):
    width, height = layout.WINDOW
    bar = _mask(lambda c: hardware.rounded_rect(c, -12, -12, width + 24, layout.TOP_BAR_HEIGHT + 12, 12))
    layer = canvas.over(layer, light.drop_shadow(bar, 4.0, 0.65, (0, 3)))
    layer = canvas.over(layer, hardware.plate(bar, GUNMETAL_TOP, GUNMETAL_BOTTOM, 181, brushed=0.06))
    # A chrome trim along the lower edge.
    trim = _mask(lambda c: c.rectangle(0, layout.TOP_BAR_HEIGHT - 3, width, 2))
    layer = canvas.over(layer, hardware.bezel(trim, np.zeros_like(trim), 182))
    # The enable switch sits in a square well.
    well = _rect_mask((9, 7, 51, 51), 8)
    layer = canvas.over(layer, hardware.bezel(_rect_mask((7, 5, 55, 55), 10), well, 183))
    layer = hardware.recess(layer, well, (0.06, 0.05, 0.07), depth=3.0)
    # The main read-out: % lit and dB dim at its right end; the dB badge swaps them.
    x, y, w, h = MAIN_WINDOW
    cells = [78, 96, 114, 136]
    layer, cover = _readout_window(layer, MAIN_WINDOW, cells, 18, 130, 184)
    layer = canvas.over(layer, _unit_labels(db_lit=False))
    return _glass_sheen(layer, cover)


def _lamp(layer):
    cx, cy = layout.LAMP_CENTRE
    radius = layout.LAMP_RADIUS
    neck = _mask(lambda c: hardware.rounded_rect(c, cx - 7, layout.TOP_BAR_HEIGHT - 6, 14, 16, 2))
    layer = canvas.over(layer, light.drop_shadow(neck, 2.0, 0.5))
    layer = canvas.over(layer, hardware.bezel(neck, np.zeros_like(neck), 191, dark=True))
    outer = _circle_mask(cx, cy, radius + 3.5)
    inner = _circle_mask(cx, cy, radius - 1)
    layer = canvas.over(layer, light.drop_shadow(outer, 3.0, 0.6))
    layer = canvas.over(layer, hardware.bezel(outer, inner, 192))
    layer = canvas.over(layer, canvas.colourise(inner, (0.06, 0.035, 0.03)))
    layer = canvas.over(layer, light.inner_shadow(inner, 4.0, 0.85))
    layer = canvas.add(layer, canvas.colourise(glow.disc(*layout.WINDOW, cx, cy + 6, radius * 0.9) * inner, (0.5, 0.22, 0.05), 0.25))
    return canvas.over(layer, hardware.glass(inner, (0, 0, 0), 0.0, 0.18))


COIL_PITCH = 3.4      # px from one turn of the wire to the next
COIL_WIRE = 2.5       # the wire's thickness in px
COIL_SLANT = 0.045    # radians: each turn climbs a little from left to right, as a helix does


def _coil_turns(top, turns, front, line_width):
    """Coverage of the coil's turns: the front halves (lower arcs) or the back halves seen through the glass."""
    x0, x1 = layout.TUBE_X
    width, height = layout.WINDOW
    start, end = (0.03 * math.pi, 0.97 * math.pi) if front else (1.03 * math.pi, 1.97 * math.pi)
    wire = canvas.new_coverage(width, height)
    for turn in range(turns):
        y = top + turn * COIL_PITCH
        wire = np.maximum(wire, canvas.stroke_mask(width, height, lambda c, y=y: (
            c.save(), c.translate((x0 + x1) / 2, y), c.rotate(-COIL_SLANT), c.scale((x1 - x0) / 2 + 3, 2.6),
            c.arc(0, 0, 1, start, end), c.restore()), line_width))
    return wire


def _cylinder_shade(strength):
    """Brightness across the tube: full in front, falling off where the wire turns away at the walls."""
    x0, x1 = layout.TUBE_X
    width, _ = layout.WINDOW
    u = np.clip((canvas.columns(width) + 0.5 - (x0 - 3)) / (x1 - x0 + 6), 0, 1)
    return 1.0 - strength + strength * np.clip(np.sin(math.pi * u), 0, 1) ** 0.7


def _coil(layer, top, turns):
    """Copper wire wound round the tube: the back turns faint through the glass, the front turns
    rounded and shaded like a cylinder, a sharp highlight on each crest and dark gaps between."""
    back = _coil_turns(top - 1.5, turns, front=False, line_width=COIL_WIRE * 0.8)
    layer = canvas.over(layer, canvas.colourise(back, (0.45, 0.22, 0.10), 0.35))

    wire = _coil_turns(top, turns, front=True, line_width=COIL_WIRE)
    copper = canvas.colourise(wire, COPPER)
    copper[..., :3] *= _cylinder_shade(0.65)[None, :, None]
    copper = light.bevel(copper, wire, 0.6, 3.0, highlight=0.5, shadow=0.7)
    crest = _coil_turns(top - 0.8, turns, front=True, line_width=0.8) * wire
    glint = canvas.colourise(crest * (_cylinder_shade(1.0) ** 2)[None, :], (1.0, 0.88, 0.72), 0.85)
    layer = canvas.over(layer, light.drop_shadow(wire, 1.2, 0.6))
    layer = canvas.over(layer, copper)
    return canvas.add(layer, glint)


def _tube(layer):
    x0, x1 = layout.TUBE_X
    y0, y1 = layout.TUBE_Y
    width, height = layout.WINDOW
    body = _mask(lambda c: hardware.rounded_rect(c, x0, y0, x1 - x0, y1 - y0, 8))
    xx = canvas.columns(width)
    u = np.clip((xx + 0.5 - x0) / (x1 - x0), 0, 1)
    # Glass seen edge-on is denser at the walls; a long reflection runs down the left side.
    walls = (np.abs(u - 0.5) * 2) ** 6
    reflection = np.exp(-((u - 0.17) / 0.045) ** 2) + 0.5 * np.exp(-((u - 0.86) / 0.03) ** 2)
    tint = canvas.colourise(body * (0.10 + 0.45 * walls)[None, :], (0.55, 0.75, 0.95))
    layer = canvas.over(layer, tint)
    layer = canvas.add(layer, canvas.colourise(body * reflection[None, :] * 0.55, (0.9, 0.95, 1.0)))
    layer = _coil(layer, y0 + 3, 5)
    layer = _coil(layer, y1 - 22, 6)
    # Chrome collars at both ends.
    for y in (y0 - 1, y1 - 4):
        collar = _mask(lambda c, y=y: hardware.rounded_rect(c, x0 - 3, y, x1 - x0 + 6, 6, 2))
        layer = canvas.over(layer, light.drop_shadow(collar, 1.5, 0.5))
        layer = canvas.over(layer, hardware.bezel(collar, np.zeros_like(collar), 203))
    return layer


def _scale(layer):
    x, y, w, h = layout.SCALE
    width, height = layout.WINDOW
    backing = _mask(lambda c: hardware.rounded_rect(c, x - 14, y - 8, w + 22, h + 16, 6))
    layer = canvas.over(layer, light.drop_shadow(backing, 3.0, 0.6))
    layer = canvas.over(layer, hardware.plate(backing, GUNMETAL_TOP, GUNMETAL_BOTTOM, 211, brushed=0.0, grain=0.02))
    bar = _mask(lambda c: hardware.rounded_rect(c, x, y, w, h, w / 2))
    # Red at the top through violet to blue at the bottom.
    gradient = canvas.vertical_gradient(width, height, [
        (y / height, (1.0, 0.18, 0.22)), ((y + h * 0.5) / height, (0.80, 0.22, 0.78)), ((y + h) / height, (0.20, 0.40, 1.0))])
    lit = canvas.multiply_alpha(gradient, bar)
    layer = canvas.add(layer, canvas.blur(lit, 4.0), 0.8)
    layer = canvas.over(layer, lit)
    layer = canvas.over(layer, hardware.glass(bar, (0, 0, 0), 0.0, 0.35))
    ticks = _mask(lambda c: [c.rectangle(x - 9 if i % 2 == 0 else x - 6, y + 4 + i * (h - 8) / 10, 7 if i % 2 == 0 else 4, 1.2)
                             for i in range(11)])
    return canvas.over(layer, canvas.colourise(ticks, (0.85, 0.82, 0.88), 0.85))


def _star_mark(cx, cy, outer, rgb, alpha):
    from .scene import five_point_star
    cover = _mask(lambda c: five_point_star(c, cx, cy, outer, outer * 0.45))
    return canvas.colourise(cover, rgb, alpha), cover


def _knob_well(layer, cx, cy, ticks, sweep_start, sweep, tick_rgb):
    well = _circle_mask(cx, cy, 49.5)
    layer = hardware.recess(layer, well, (0.05, 0.04, 0.05), depth=3.5)
    width, height = layout.WINDOW
    marks = _mask(lambda c: [(c.save(), c.translate(cx, cy), c.rotate(sweep_start + sweep * i / (ticks - 1)),
                              c.rectangle(51.5, -0.8, 4.0 if i % 5 == 0 else 2.5, 1.6), c.restore()) for i in range(ticks)])
    return canvas.over(layer, canvas.colourise(marks, tick_rgb, 0.9))


def _bottom_panel(layer, rect, top_rgb, bottom_rgb, seed):
    cover = _rect_mask(rect, 12)
    layer = canvas.over(layer, light.drop_shadow(cover, 4.0, 0.7, (2.0, 4.0)))
    layer = canvas.over(layer, hardware.plate(cover, top_rgb, bottom_rgb, seed, brushed=0.05, grain=0.03, softness=2.5, strength=3.0))
    x, y, w, h = rect
    width, height = layout.WINDOW
    for sx, sy in ((x + 7, y + 7), (x + w - 7, y + 7)):
        layer = canvas.over(layer, hardware.screw(width, height, sx, sy, 3.4, 0.6 + seed * 0.37 + sx * 0.01, seed))
    return layer


def _scope(layer):
    x, y, w, h = layout.SCOPE
    width, height = layout.WINDOW
    cover = _rect_mask(layout.SCOPE, 8)
    outer = _rect_mask((x - 3, y - 3, w + 6, h + 6), 10)
    layer = canvas.over(layer, light.drop_shadow(outer, 3.0, 0.6))
    layer = canvas.over(layer, hardware.bezel(outer, cover, 221))
    # Smoked glass: the city lights still glow through it behind the level picture.
    layer = canvas.over(layer, canvas.colourise(cover, (0.015, 0.02, 0.05), 0.72))
    grid = _mask(lambda c: ([c.rectangle(x + 5 + i * 12, y + 4, 0.8, h - 8) for i in range(9)]
                            + [c.rectangle(x + 4, y + 8 + j * 14, w - 8, 0.8) for j in range(9)]))
    layer = canvas.over(layer, canvas.colourise(grid * cover, (0.3, 0.6, 1.0), 0.10))
    mid = _mask(lambda c: c.rectangle(x + 4, y + h / 2 - 0.5 + 2, w - 8, 1.0))
    layer = canvas.over(layer, canvas.colourise(mid * cover, (0.4, 0.7, 1.0), 0.25))
    layer = canvas.over(layer, light.inner_shadow(cover, 4.0, 0.8))
    return canvas.over(layer, hardware.glass(cover, (0, 0, 0), 0.0, 0.10))


def front_panel():
    width, height = layout.WINDOW
    layer = canvas.new_layer(width, height)
    layer = _scale(layer)
    layer = _tube(layer)
    layer = _scope(layer)
    layer = _bottom_panel(layer, layout.WARMTH_PANEL, RED_TOP, RED_BOTTOM, 231)
    layer = _bottom_panel(layer, layout.OUTPUT_PANEL, GREEN_TOP, GREEN_BOTTOM, 232)
    # Knob wells with their scales: warmth sweeps 270 degrees, output two whole turns.
    wx, wy = layout.WARMTH_KNOB[0] + 47, layout.WARMTH_KNOB[1] + 47
    ox, oy = layout.OUTPUT_KNOB[0] + 47, layout.OUTPUT_KNOB[1] + 47
    layer = _knob_well(layer, wx, wy, 11, math.radians(135), math.radians(270), (1.0, 0.85, 0.8))
    layer = _knob_well(layer, ox, oy, 12, 0.0, math.radians(330), (0.85, 1.0, 0.9))
    # Read-outs, their legends and the labels.
    layer, cover = _readout_window(layer, WARMTH_WINDOW, [15, 33, 51, 73], 555, 67, 241)
    pct = _mask(lambda c: fonts.text_path(c, fonts.SMALL, 13.0, "%", 104.5, 583, "centre"))
    layer = canvas.add(layer, readout.lit(pct, 0.4))
    layer = _glass_sheen(layer, cover)
    layer, cover = _readout_window(layer, OUTPUT_WINDOW, [254, 272, 290, 312], 555, 306, 242)
    layer = _glass_sheen(layer, cover)
    layer = canvas.over(layer, _text(fonts.CONDENSED_CAPS, 13.0, "WARMTH", 38, 547, (1.0, 0.90, 0.84), tracking=1.2))
    # Star marks: a small printed one on the warmth panel, the monitor switch's unlit star.
    mark, _ = _star_mark(15.5, 441.5, 5.0, (1.0, 0.75, 0.85), 0.85)
    layer = canvas.over(layer, mark)
    mx, my = layout.MONITOR_SWITCH[0] + 12, layout.MONITOR_SWITCH[1] + 12
    unlit, cover = _star_mark(mx, my, 9.5, (0.10, 0.22, 0.14), 1.0)
    layer = hardware.recess(layer, cover, (0.10, 0.20, 0.13), depth=1.5, lip=0.3)
    layer = _top_bar(layer)
    layer = _lamp(layer)
    return layer


def unit_badge(panel):
    """18 × 34: the main read-out's unit labels with dB lit and % dim, cut from the panel."""
    x, y, w, h = UNIT_LABELS
    base = canvas.crop(panel, x, y, w, h)
    width, height = layout.WINDOW
    window = canvas.colourise(_rect_mask(MAIN_WINDOW, 5), WINDOW_GLASS)
    window = canvas.over(window, light.inner_shadow(_rect_mask(MAIN_WINDOW, 5), 3.0, 0.9, (1.0, 2.0)))
    window = canvas.over(window, _unit_labels(db_lit=True))
    window = _glass_sheen(window, _rect_mask(MAIN_WINDOW, 5))
    return canvas.over(base, canvas.crop(window, x, y, w, h))
