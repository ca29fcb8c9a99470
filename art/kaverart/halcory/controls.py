"""Halcory's control pictures: the filmstrip knobs, the fader cap and bars, the MUTE, power and
Auto Detect keys, the peak lamp and the lit LED row."""
import math

import cairo
import numpy as np

from .. import canvas, fonts, glow, hardware, light
from . import layout

POINTER_YELLOW = (1.0, 0.84, 0.20)
LED_GREEN = (0.35, 1.0, 0.55)


def knob_angle(frame, last, middle):
    """Pointer angle in degrees from 12 o'clock, clockwise: −135 (7:30) at frame 0, 0 at the
    middle frame, +135 (4:30) at the last one.

    The middle frame is the one the look shows at half travel, so the pointer stands exactly
    upright there.
    """
    if frame <= middle:
        return -135.0 + 135.0 * frame / middle
    return 135.0 * (frame - middle) / (last - middle)


def _knob_frame(angle_degrees):
    width, height = 58, 59
    cx, cy = 29.0, 29.5

    def render(w, h, scale):
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        x, y = (xx + 0.5) / scale - cx, (yy + 0.5) / scale - cy
        r = np.sqrt(x * x + y * y)
        theta = np.arctan2(y, x)
        turn = math.radians(angle_degrees)
        skirt = np.clip((27.0 - r) * scale, 0, 1)
        top = np.clip((21.0 - r) * scale, 0, 1)
        # Knurled skirt: ridges that turn with the knob, lit from the upper left.
        ridges = 0.5 + 0.5 * np.cos((theta - turn) * 36)
        facing = 0.5 + 0.5 * np.cos(theta + math.radians(135))
        skirt_tone = 0.22 + 0.28 * facing + 0.10 * ridges * (0.4 + facing)
        # The top: a shallow dish with a soft sheen that stays where the light is.
        sheen = np.exp(-(((x + 7) / 11) ** 2 + ((y + 8) / 9) ** 2))
        top_tone = 0.46 + 0.10 * (-(x + y) / 30.0) + 0.22 * sheen + 0.015 * np.sin(r * 3.1)
        tone = np.where(top > 0, top_tone * top + skirt_tone * (1 - top), skirt_tone)
        rgb = np.stack([tone, tone * 1.01, tone * 1.04], axis=2)
        # The yellow pointer line on the top.
        px, py = math.sin(turn), -math.cos(turn)
        along = x * px + y * py
        across = np.abs(-x * py + y * px)
        pointer = np.clip((1.3 - across) * scale * 0.5, 0, 1) * (along > 5.5) * (along < 19.5)
        rgb = rgb * (1 - pointer[..., None]) + pointer[..., None] * np.array(POINTER_YELLOW, np.float32)
        layer = np.zeros((h, w, 4), np.float32)
        layer[..., :3] = np.clip(rgb, 0, 1) * skirt[..., None]
        layer[..., 3] = skirt
        return layer

    knob = canvas.supersampled(width, height, 3, render)
    edge = canvas.stroke_mask(width, height, lambda c: hardware.circle(c, cx, cy, 21.0), 1.0)
    knob = canvas.over(knob, canvas.colourise(light.shift(edge, 0.5, 0.8), (1, 1, 1), 0.25))
    knob = canvas.over(knob, canvas.colourise(edge, (0, 0, 0), 0.35))
    shadow = light.drop_shadow(canvas.mask(width, height, lambda c: hardware.circle(c, cx, cy, 26.5)), 1.2, 0.5, (0.8, 1.2))
    shadow[..., 3] *= 0.999  # a shadow never makes a corner pixel opaque
    return canvas.over(shadow * 0.6, knob)


def knob_strip():
    """58 × 2950: 50 frames of 58 × 59, pointer from about 7:30 (frame 0) to 4:30 (frame 49)."""
    return np.concatenate([_knob_frame(knob_angle(frame, 49, 24)) for frame in range(50)], axis=0)


def _ratio_frame(angle_degrees):
    size = 30
    c = 15.0
    turn = math.radians(angle_degrees)

    def grip(ctx):
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(turn)
        for arm in range(4):
            ctx.save()
            ctx.rotate(arm * math.pi / 2)
            hardware.rounded_rect(ctx, -2.2, -11.0, 4.4, 11.0, 1.5)
            ctx.restore()
        # The arrow head on the arm that points at the value.
        ctx.move_to(0, -13.5)
        ctx.line_to(5.2, -7.2)
        ctx.line_to(-5.2, -7.2)
        ctx.close_path()
        ctx.restore()

    disc = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 13.8))

    def face(ctx):
        gradient = cairo.RadialGradient(c - 4, c - 5, 1, c, c, 14)
        gradient.add_color_stop_rgb(0.0, 0.86, 0.94, 1.0)
        gradient.add_color_stop_rgb(0.7, 0.55, 0.75, 0.92)
        gradient.add_color_stop_rgb(1.0, 0.32, 0.50, 0.70)
        hardware.circle(ctx, c, c, 13.8)
        ctx.set_source(gradient)
        ctx.fill()

    layer = light.drop_shadow(disc, 1.0, 0.5, (0.6, 1.0))
    layer[..., 3] = np.minimum(layer[..., 3], 0.99)
    layer = canvas.over(layer, canvas.draw(size, size, face))
    cross = canvas.mask(size, size, grip) * disc
    layer = canvas.over(layer, canvas.colourise(light.shift(cross, 0.4, 0.6), (1, 1, 1), 0.35))
    layer = canvas.over(layer, canvas.colourise(cross, (0.10, 0.14, 0.20)))
    return layer


def ratio_knob_strip():
    """30 × 1440: 48 frames of 30 × 30 stored maximum first: arrow at 4:30 (frame 0), 12:00
    (frame 24), 7:30 (frame 47)."""
    frames = []
    for frame in range(48):
        # Stored maximum first; at half travel the look shows frame 47 - 23 = 24, upright.
        frames.append(_ratio_frame(knob_angle(47 - frame, 47, 23)))
    return np.concatenate(frames, axis=0)


def fader_cap():
    """220 × 156: black cap, opaque exactly over columns 49–204 and rows 34–84, with a bright
    centre line on row 59 and a soft shadow around it."""
    width, height = 220, 156
    x, y, w, h = layout.CAP_OPAQUE
    px = canvas.px
    body = canvas.new_coverage(width, height)
    body[px(y) : px(y + h), px(x) : px(x + w)] = 1.0
    shadow = light.drop_shadow(body, 5.0, 0.6, (2.0, 5.0))
    shadow[..., 3] = np.minimum(shadow[..., 3], 0.85)
    rows, whole_rows = canvas.rows(height), canvas.whole_rows(height)
    # Ridged black plastic: two slopes of fine grooves meeting at the centre line.
    t = (rows - y) / (h - 1)
    grooves = np.cos((whole_rows - y) * math.pi / 2.5) > 0
    tone = 0.10 + 0.10 * (1 - t) + 0.05 * grooves
    tone = np.where(np.abs(whole_rows - 59) <= 4, 0.05, tone)
    cap = canvas.new_layer(width, height)
    cap[..., :3] = tone[:, None, None]
    cap[..., 3] = 1.0
    cap = canvas.multiply_alpha(cap, body)
    cap = light.bevel(cap, body, 1.5, 3.0, highlight=0.35, shadow=0.5)
    # Highlight along the top edge and the centre line: a white stripe with a little glow.
    line = canvas.new_coverage(width, height)
    for row, strength in ((59, 1.0), (58, 0.35), (60, 0.35)):
        line[px(row) : px(row + 1), px(x + 3) : px(x + w - 3)] = strength
    cap = canvas.over(cap, canvas.colourise(line, (1, 1, 1)))
    cap = canvas.add(cap, canvas.colourise(canvas.blur(line, 1.5) * body, (0.9, 0.95, 1.0), 0.5))
    top = canvas.new_coverage(width, height)
    top[px(y + 1) : px(y + 2), px(x + 1) : px(x + w - 1)] = 1.0
    cap = canvas.over(cap, canvas.colourise(top, (1, 1, 1), 0.30))
    layer = canvas.over(shadow, cap)
    layer[..., 3] = np.where(body > 0, 1.0, np.minimum(layer[..., 3], 0.9))
    return layer


def _bands(height, first, count, period, light_tone, dark_tone):
    """Stripes `period` window rows high, light first, over rows first … first + count - 1:
    (which layer rows they cover, the stripe tone of every layer row)."""
    index = canvas.whole_rows(height) - first
    inside = (index >= 0) & (index < count)
    tone = np.where((index // period) % 2 == 0, light_tone, dark_tone).astype(np.float32)
    return inside, tone


# The bar's brightness across its ten columns, as a rounded bar catches the light.
BAR_SHADING = np.array([0.80, 0.95, 1.05, 1.10, 1.08, 1.04, 1.0, 0.96, 0.90, 0.78], np.float32)
BAR_INSET = 0.45  # its edges lie this far inside the picture, so the outer columns are 55 % covered


def _bar_columns(width):
    """(coverage, shading) of each layer column of a fader bar."""
    scale = canvas.scale()
    start = np.arange(canvas.px(width)) / scale
    inside = np.minimum(start + 1 / scale, width - BAR_INSET) - np.maximum(start, BAR_INSET)
    coverage = np.clip(inside * scale, 0, 1).astype(np.float32)
    shading = np.interp(canvas.columns(width), np.arange(width), BAR_SHADING).astype(np.float32)
    return coverage, shading


def fader_bar_upper():
    """10 × 150 with alpha: grey lightening downwards, banded in its lowest 35 rows."""
    width, height = 10, 150
    tone = 0.42 + 0.30 * canvas.rows(height) / 114.0
    banded, band_tone = _bands(height, 115, 35, 3, 0.80, 0.38)
    tone[banded] = band_tone[banded]
    columns, shading = _bar_columns(width)
    layer = canvas.new_layer(width, height)
    colour = np.clip(tone[:, None] * shading[None, :], 0, 1)
    layer[..., 0] = colour * columns * 0.98
    layer[..., 1] = colour * columns
    layer[..., 2] = colour * columns * 1.02
    layer[..., 3] = columns[None, :]
    return np.clip(layer, 0, 1)


def fader_bar_lower():
    """10 × 150 opaque: banded in its top 50 rows, then light grey brightening downwards."""
    width, height = 10, 150
    tone = 0.70 + 0.10 * (canvas.rows(height) - 50) / 99.0
    banded, band_tone = _bands(height, 0, 50, 3, 0.80, 0.36)
    tone[banded] = band_tone[banded]
    _, shading = _bar_columns(width)
    colour = np.clip(tone[:, None] * shading[None, :], 0, 1)
    layer = canvas.solid(width, height, (1, 1, 1))
    layer[..., 0] = colour * 0.98
    layer[..., 1] = colour
    layer[..., 2] = np.clip(colour * 1.02, 0, 1)
    return layer


def mute_key(lit):
    """133 × 133 MUTE key: a square face with the word MUTE on a dark plate; lit it glows blue."""
    size = 133
    face = canvas.mask(size, size, lambda c: hardware.rounded_rect(c, 8, 8, 117, 117, 12))
    if lit:
        base = canvas.vertical_gradient(size, size, [(0, (0.45, 0.80, 1.0)), (0.5, (0.15, 0.55, 1.0)), (1, (0.05, 0.35, 0.90))])
        layer = glow.glow(face, (0.2, 0.6, 1.0), 5.0, 0.9)
    else:
        base = canvas.vertical_gradient(size, size, [(0, (0.52, 0.58, 0.66)), (1, (0.34, 0.39, 0.46))])
        layer = light.drop_shadow(face, 3.0, 0.55)
    layer = canvas.over(layer, light.bevel(canvas.multiply_alpha(base, face), face, 3.0, 2.5, 0.45, 0.5))
    if lit:
        layer = canvas.add(layer, canvas.colourise(glow.disc(size, size, 60, 55, 60, 1.5) * face, (0.7, 0.9, 1.0), 0.35))
    plate = canvas.mask(size, size, lambda c: hardware.rounded_rect(c, 26, 52, 81, 30, 5))
    layer = hardware.recess(layer, plate, (0.07, 0.08, 0.10), depth=2.0, lip=0.3)
    word = canvas.mask(size, size, lambda c: fonts.text_path(c, fonts.LABEL_BOLD, 17.0, "MUTE", 66.5, 73.5, "centre", 1.5))
    if lit:
        layer = canvas.add(layer, glow.glow(word, (0.3, 0.7, 1.0), 2.5, 1.0))
        layer = canvas.over(layer, canvas.colourise(word, (0.88, 0.96, 1.0)))
    else:
        layer = canvas.over(layer, canvas.colourise(word, (0.55, 0.60, 0.66)))
    return layer


def auto_detect_key(pressed):
    """50 × 39 Auto Detect key: up (printed on the backgrounds) or pressed (its own picture)."""
    width, height = 50, 39
    sink = 1.0 if pressed else 0.0
    key = canvas.mask(width, height, lambda c: hardware.rounded_rect(c, 3, 3 + sink, 44, 32, 5))
    top = (0.70, 0.72, 0.75) if not pressed else (0.58, 0.60, 0.63)
    bottom = (0.52, 0.54, 0.57) if not pressed else (0.46, 0.48, 0.51)
    layer = light.drop_shadow(key, 1.0 if pressed else 2.2, 0.55, (0.6, 0.8) if pressed else (1.5, 2.5))
    layer[..., 3] = np.minimum(layer[..., 3], 0.99)
    face = canvas.multiply_alpha(canvas.vertical_gradient(width, height, [(0, top), (1, bottom)]), key)
    layer = canvas.over(layer, light.bevel(face, key, 1.5, 2.0 if pressed else 3.0, 0.45, 0.45))
    if pressed:
        layer = canvas.over(layer, light.inner_shadow(key, 2.0, 0.35))
    # The key's small indicator: dark when up, amber while held.
    dot = canvas.mask(width, height, lambda c: hardware.rounded_rect(c, 19, 16 + sink, 12, 5, 2.5))
    if pressed:
        layer = canvas.add(layer, glow.glow(dot, (1.0, 0.65, 0.15), 2.5, 1.2))
        layer = canvas.over(layer, canvas.colourise(dot, (1.0, 0.85, 0.45)))
    else:
        layer = hardware.recess(layer, dot, (0.25, 0.20, 0.12), depth=1.0, lip=0.3)
    return layer


def _bolt(ctx, cx, cy, scale):
    points = [(0.55, 0.0), (0.12, 0.56), (0.46, 0.56), (0.30, 1.0), (0.88, 0.36), (0.52, 0.36), (0.78, 0.0)]
    for i, (px, py) in enumerate(points):
        (ctx.move_to if i == 0 else ctx.line_to)(cx + (px - 0.5) * scale, cy + (py - 0.5) * scale)
    ctx.close_path()


def power_key(lit):
    """A 44 × 44 power key: lit red-orange with a white bolt and a light frame, or unlit."""
    size = 44
    key = canvas.mask(size, size, lambda c: hardware.rounded_rect(c, 5, 5, 34, 34, 5))
    frame = canvas.stroke_mask(size, size, lambda c: hardware.rounded_rect(c, 5.5, 5.5, 33, 33, 5), 1.4)
    bolt = canvas.mask(size, size, lambda c: _bolt(c, 22, 22, 22))
    if lit:
        base = canvas.vertical_gradient(size, size, [(0, (1.0, 0.50, 0.22)), (1, (0.85, 0.18, 0.06))])
        layer = glow.glow(key, (1.0, 0.35, 0.1), 3.0, 0.9)
        layer = canvas.over(layer, light.bevel(canvas.multiply_alpha(base, key), key, 2.0, 2.5, 0.45, 0.4))
        layer = canvas.add(layer, canvas.colourise(glow.disc(size, size, 22, 20, 18, 1.5) * key, (1.0, 0.8, 0.5), 0.4))
        layer = canvas.over(layer, canvas.colourise(frame, (1.0, 0.88, 0.78), 0.85))
        layer = canvas.add(layer, glow.glow(bolt, (1.0, 0.9, 0.8), 2.0, 0.9))
        return canvas.over(layer, canvas.colourise(bolt, (1, 1, 1)))
    base = canvas.vertical_gradient(size, size, [(0, (0.36, 0.22, 0.20)), (1, (0.22, 0.12, 0.11))])
    layer = light.bevel(canvas.multiply_alpha(base, key), key, 2.0, 2.5, 0.3, 0.45)
    layer = canvas.over(layer, canvas.colourise(frame, (0.55, 0.45, 0.43), 0.5))
    return light.engrave(layer, bolt * key, 1.0, 0.15, 0.5)


def power_switch_strip():
    """44 × 88: frame 0 (off) fully transparent, frame 1 (on) the lit key."""
    return np.concatenate([canvas.new_layer(44, 44), power_key(True)], axis=0)


def peak_lamp(lit=True):
    """44 × 43 lamp: a square yellow lens, opaque over exactly 16 × 16 px, in a soft glow."""
    width, height = 44, 43
    x, y, w, h = layout.PEAK_CORE
    lens = canvas.new_coverage(width, height)
    lens[canvas.px(y) : canvas.px(y + h), canvas.px(x) : canvas.px(x + w)] = 1.0
    if not lit:
        return lens
    layer = glow.glow(lens, (1.0, 0.80, 0.15), 6.0, 1.0)
    layer = canvas.add(layer, glow.glow(lens, (1.0, 0.92, 0.4), 2.0, 0.8))
    layer[..., 3] = np.minimum(layer[..., 3], 0.95)
    yy, xx = canvas.grid(width, height)
    hot = np.clip(1 - np.sqrt((xx - x - 6.5) ** 2 + (yy - y - 6.0) ** 2) / 11, 0, 1)
    lens_rgb = np.stack([np.ones_like(hot), 0.80 + 0.18 * hot, 0.20 + 0.60 * hot ** 2], axis=2)
    core = canvas.new_layer(width, height)
    core[..., :3] = lens_rgb * lens[..., None]
    core[..., 3] = lens
    return canvas.over(layer, core)


def led_centres():
    width, _ = layout.LED_SIZE
    pitch = width / layout.LED_COUNT
    return [(pitch * (i + 0.5), 14.0) for i in range(layout.LED_COUNT)]


def signal_leds():
    """406 × 28: the LED row lit, drawn over the unlit row of the backgrounds."""
    width, height = layout.LED_SIZE
    layer = canvas.new_layer(width, height)
    lenses = canvas.mask(width, height, lambda c: [hardware.rounded_rect(c, x - 6, y - 5, 12, 10, 2.5) for x, y in led_centres()])
    layer = canvas.add(layer, glow.glow(lenses, LED_GREEN, 4.0, 0.9))
    layer = canvas.over(layer, canvas.colourise(lenses, (0.45, 1.0, 0.62)))
    hot = canvas.mask(width, height, lambda c: [hardware.rounded_rect(c, x - 4, y - 3.5, 6, 3, 1.5) for x, y in led_centres()])
    return canvas.add(layer, canvas.colourise(canvas.blur(hot, 0.8), (0.9, 1.0, 0.9), 0.8))
