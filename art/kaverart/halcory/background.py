"""Halcory's two full-window backgrounds: the grey hardware panel with its printed labels,
the unlit keys, LED row, lamp and fader slot; off with grey read-out windows, on with dark
ones carrying the unit legends and decimal marks."""
import math

import numpy as np

from .. import canvas, fonts, hardware, light
from . import controls, layout, readout

PANEL_TOP, PANEL_BOTTOM = (0.66, 0.67, 0.69), (0.55, 0.56, 0.58)
GRAPHITE_TOP, GRAPHITE_BOTTOM = (0.25, 0.26, 0.28), (0.16, 0.17, 0.18)
INK = (0.13, 0.14, 0.16)

# Read-out windows (x, y, w, h) around the digit fields and their legends.
PREAMP_WINDOW = (31, 240, 93, 44)
NOISESENS_WINDOW = (140, 240, 86, 44)
OUTPUT_WINDOW = (266, 501, 128, 46)


def _mask(shape):
    return canvas.mask(*layout.WINDOW, shape)


def _label(layer, text, x, baseline, size=11.5, face=None, rgb=INK, align="centre"):
    face = face or fonts.LABEL
    ink, _ = hardware.printed_text(*layout.WINDOW, lambda c: fonts.text_path(c, face, size, text, x, baseline, align), rgb, 0.92, emboss=False)
    # Printed on metal: a faint light line under the ink, as the light catches the paint's edge.
    cover = ink[..., 3]
    layer = canvas.over(layer, canvas.colourise(light.shift(cover, 0.0, 1.0), (1, 1, 1), 0.28))
    return canvas.over(layer, ink)


def _knob_scale(layer, cx, cy, radius, ticks, long_every, rgb=INK):
    def build(ctx):
        for i in range(ticks):
            angle = math.radians(-135 + 270 * i / (ticks - 1) - 90)
            length = 4.0 if i % long_every == 0 else 2.5
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(angle)
            ctx.rectangle(radius, -0.6, length, 1.2)
            ctx.restore()
    marks = _mask(build)
    return canvas.over(layer, canvas.colourise(marks, rgb, 0.85))


# The printed numbers at the minimum, the middle and the maximum of each big knob, in the units
# its read-out shows; the knob's pointer sweeps 270 degrees from 7:30 to 4:30.
KNOB_NUMBERS = {"PreAmp": ("0", "12", "24"), "NoiseSens": ("0", "50", "100")}
KNOB_NUMBER_ANGLES = (-135.0, 0.0, 135.0)


def _knob_numbers(layer, cx, cy, radius, texts, size=8.5):
    for text, degrees in zip(texts, KNOB_NUMBER_ANGLES):
        angle = math.radians(degrees)
        _, y_bearing, _, ink_height = fonts.ink_extents(fonts.LABEL, size, text)
        # Centre the number's ink on its point of the circle.
        x = cx + radius * math.sin(angle)
        y = cy - radius * math.cos(angle) - y_bearing - ink_height / 2
        layer = _label(layer, text, x, y, size)
    return layer


def _knob_seat(layer, cx, cy, radius):
    seat = _mask(lambda c: hardware.circle(c, cx, cy, radius))
    return hardware.recess(layer, seat, (0.40, 0.41, 0.43), depth=2.5, lip=0.45)


@canvas.per_scale
def _panel():
    """Everything the two backgrounds share."""
    width, height = layout.WINDOW
    layer = light.brushed(width, height, 502, (1, 1, 1), 0.035) * canvas.vertical_gradient(width, height, [(0, PANEL_TOP), (1, PANEL_BOTTOM)])
    layer[..., 3] = 1.0
    # The graphite header with the power switch and the logo.
    header = _mask(lambda c: c.rectangle(0, 0, width, 102))
    layer = canvas.over(layer, light.drop_shadow(header, 2.0, 0.5, (0, 2)))
    layer = canvas.over(layer, hardware.plate(header, GRAPHITE_TOP, GRAPHITE_BOTTOM, 503, brushed=0.05, grain=0.02, softness=1.5, strength=2.0))
    trim = _mask(lambda c: c.rectangle(0, 100, width, 2))
    layer = canvas.over(layer, hardware.bezel(trim, np.zeros_like(trim), 504))
    x, y, w, h = layout.POWER_SWITCH
    frame_outer = _mask(lambda c: hardware.rounded_rect(c, x - 3, y - 3, w + 6, h + 6, 9))
    frame_inner = _mask(lambda c: hardware.rounded_rect(c, x + 2, y + 2, w - 4, h - 4, 6))
    layer = canvas.over(layer, hardware.bezel(frame_outer, frame_inner, 505))
    layer = hardware.recess(layer, frame_inner, (0.07, 0.07, 0.08), depth=2.0)
    layer = canvas.place(layer, controls.power_key(False), x, y)
    layer = _label(layer, "POWER", x + w / 2, 63, 7.5, fonts.LABEL, (0.80, 0.82, 0.85))
    # A dark nameplate for the chrome logo.
    lx, ly, lw, lh = layout.LOGO
    plate = _mask(lambda c: hardware.rounded_rect(c, lx - 4, ly - 1, lw + 4, lh + 2, 8))
    layer = hardware.recess(layer, plate, (0.10, 0.10, 0.11), depth=2.5, lip=0.25)
    # The unlit LED row in its strip.
    lx, ly = layout.LEDS
    lw, lh = layout.LED_SIZE
    strip = _mask(lambda c: hardware.rounded_rect(c, lx - 1, ly - 1, lw + 2, lh + 2, 5))
    layer = hardware.recess(layer, strip, (0.05, 0.05, 0.06), depth=2.0, lip=0.25)

    def lenses(ctx):
        for cx, cy in controls.led_centres():
            hardware.rounded_rect(ctx, lx + cx - 6, ly + cy - 5, 12, 10, 2.5)
    lens = _mask(lenses)
    layer = canvas.over(layer, canvas.colourise(lens, (0.10, 0.22, 0.14)))
    layer = light.bevel(layer, lens, 0.8, 2.0, 0.35, 0.3)
    # Screws in the corners of the grey panel.
    for sx, sy in ((10, 112), (410, 112), (10, 562), (410, 562)):
        layer = canvas.over(layer, hardware.screw(width, height, sx, sy, 4.0, 0.4 + sx * 0.003 + sy * 0.001, 506))
    # Grooves that split the panel into its sections.
    grooves = _mask(lambda c: (c.rectangle(layout.COLUMN_SPLIT, 112, 1.5, 448), c.rectangle(20, 294, 205, 1.5), c.rectangle(20, 382, 205, 1.5)))
    layer = light.engrave(layer, grooves, 1.0, 0.45, 0.45)
    # The peak lamp: a square lens, dark when unlit, in a chrome bezel.
    px, py = layout.PEAK_LAMP
    cx0, cy0, cw, ch = layout.PEAK_CORE
    bezel_outer = _mask(lambda c: hardware.rounded_rect(c, px + cx0 - 4, py + cy0 - 4, cw + 8, ch + 8, 3))
    lens_mask = _mask(lambda c: c.rectangle(px + cx0, py + cy0, cw, ch))
    layer = canvas.over(layer, light.drop_shadow(bezel_outer, 1.5, 0.5))
    layer = canvas.over(layer, hardware.bezel(bezel_outer, lens_mask, 507))
    layer = canvas.over(layer, canvas.colourise(lens_mask, (0.35, 0.27, 0.08)))
    layer = canvas.over(layer, light.inner_shadow(lens_mask, 1.5, 0.6))
    layer = _label(layer, "PEAK", px + cx0 + cw / 2 - 2, py + cy0 + ch + 14, 7.0)
    # PreAmp and NoiseSens: labels above, seats and scales round the knobs.
    for (kx, ky, kw, kh), text in ((layout.PREAMP_KNOB, "PreAmp"), (layout.NOISESENS_KNOB, "NoiseSens")):
        cx, cy = kx + kw / 2, ky + 29.5
        layer = _knob_seat(layer, cx, cy, 29.0)
        layer = _knob_scale(layer, cx, cy, 31.5, 11, 5)
        layer = _knob_numbers(layer, cx, cy, 43.0, KNOB_NUMBERS[text])
        layer = _label(layer, text, cx, ky - 24, 12.0, fonts.LABEL_BOLD)
    # RATIO with its end marks, and the Auto Detect key.
    rx, ry, rw, rh = layout.RATIO_KNOB
    rcx, rcy = rx + 15, ry + 15
    layer = _knob_seat(layer, rcx, rcy, 16.0)
    layer = _knob_scale(layer, rcx, rcy, 17.5, 7, 3)
    layer = _label(layer, "RATIO", rcx, ry - 10, 11.0, fonts.LABEL_BOLD)
    layer = _label(layer, "2", rcx - 20, rcy + 22, 8.0)
    layer = _label(layer, "8", rcx + 20, rcy + 22, 8.0)
    ax, ay, aw, ah = layout.AUTO_DETECT
    well = _mask(lambda c: hardware.rounded_rect(c, ax + 1, ay + 1, aw - 2, ah - 2, 6))
    layer = hardware.recess(layer, well, (0.30, 0.31, 0.33), depth=2.0, lip=0.4)
    layer = canvas.place(layer, controls.auto_detect_key(False), ax, ay)
    layer = _label(layer, "Auto Detect", ax + aw / 2, ay - 10, 11.0, fonts.LABEL_BOLD)
    # The MUTE key, unlit, in its well.
    mx, my, mw, mh = layout.MUTE_KEY
    well = _mask(lambda c: hardware.rounded_rect(c, mx + 4, my + 4, mw - 8, mh - 8, 15))
    layer = hardware.recess(layer, well, (0.22, 0.23, 0.25), depth=3.0, lip=0.4)
    layer = canvas.place(layer, controls.mute_key(False), mx, my)
    # The fader: label, slot and scale.
    fx, fy = layout.FADER[0], layout.FADER[1]
    bar_x = fx + layout.FADER_BAR_X
    top, bottom = fy + 59, fy + 276 + 59
    layer = _label(layer, "OUTPUT", bar_x + 5, fy + 24, 12.0, fonts.LABEL_BOLD)
    slot = _mask(lambda c: hardware.rounded_rect(c, bar_x - 3, top - 18, 16, bottom - top + 36, 8))
    layer = hardware.recess(layer, slot, (0.06, 0.06, 0.07), depth=3.0, lip=0.45)
    for index, db in enumerate((3, 0, -3, -6, -9, -12)):
        value = (db + 12) / 15.0
        yy = fy + int((1 - value) * 276) + 59
        text = f"+{db}" if db > 0 else str(db)
        # Clear of the column's groove on the left, in the size of the knobs' numbers.
        layer = _label(layer, text, fx + 48, yy + 3.5, 8.5, fonts.LABEL, align="right")
        ticks = _mask(lambda c, yy=yy: (c.rectangle(fx + 50, yy - 0.6, 7, 1.2), c.rectangle(fx + 206, yy - 0.6, 8, 1.2)))
        layer = canvas.over(layer, canvas.colourise(ticks, INK, 0.85))
    return layer


def _windows(layer, on):
    width, height = layout.WINDOW
    for rect in (PREAMP_WINDOW, NOISESENS_WINDOW, OUTPUT_WINDOW):
        cover = _mask(lambda c, r=rect: hardware.rounded_rect(c, *r, 5))
        outer = _mask(lambda c, r=rect: hardware.rounded_rect(c, r[0] - 2, r[1] - 2, r[2] + 4, r[3] + 4, 7))
        layer = canvas.over(layer, hardware.bezel(outer, cover, 511, dark=True))
        glass = (0.045, 0.060, 0.055) if on else (0.44, 0.47, 0.45)
        layer = canvas.over(layer, canvas.colourise(cover, glass))
        layer = canvas.over(layer, light.inner_shadow(cover, 3.0, 0.8 if on else 0.5, (1.0, 2.0)))
    if on:
        px, py, _ = layout.PREAMP_READOUT
        nx, ny, _ = layout.NOISESENS_READOUT
        ox, oy, _ = layout.OUTPUT_READOUT
        cells = [px, px + 20, px + 44, nx, nx + 20, nx + 40, ox + 20, ox + 40, ox + 64]
        layer = canvas.over(layer, readout.ghost(width, height, cells[:3], py))
        layer = canvas.over(layer, readout.ghost(width, height, cells[3:6], ny))
        layer = canvas.over(layer, readout.ghost(width, height, cells[6:], oy))
        # Printed decimal marks in the 4 px gap the read-out leaves for the point.
        marks = _mask(lambda c: (hardware.circle(c, px + 42.0, py + 30.0, 1.8), hardware.circle(c, ox + 62.0, oy + 30.0, 1.8)))
        layer = canvas.over(layer, readout.lit(marks))
        for text, x, y in (("dB", px + 76, py + 30), ("%", nx + 70, ny + 30), ("dB", ox + 97, oy + 30)):
            legend = _mask(lambda c, t=text, x=x, y=y: fonts.text_path(c, fonts.SMALL, 11.0, t, x, y, "centre"))
            layer = canvas.over(layer, readout.lit(legend))
    for rect in (PREAMP_WINDOW, NOISESENS_WINDOW, OUTPUT_WINDOW):
        cover = _mask(lambda c, r=rect: hardware.rounded_rect(c, *r, 5))
        layer = canvas.over(layer, hardware.glass(cover, (0, 0, 0), 0.0, 0.08 if on else 0.12))
    return layer


def background(on):
    layer = _windows(_panel(), on)
    layer[..., 3] = 1.0
    return layer
