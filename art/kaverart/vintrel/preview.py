"""Vintrel's window assembled as the editor paints it, every control at one value.

The animations are frozen at their start (tiles at their anchors, pulsing lights at half
strength), two of the four window-light layers are lit and one shooting star is in flight.
The half-way window also shows monitor mode, the full one the decibel units.
"""
import math

from .. import compose, docs
from . import layout


def _pictures(root):
    from .. import table
    folder = root / "vintrel" / "pictures"
    return {entry.name: docs.load(folder / entry.file) for entry in table.read(folder / "pictures.txt")}


def _readout(window, pictures, x, y, value):
    """Five-cell read-out with one decimal, right-aligned; the point advances 4 px."""
    strip, point = pictures["temp21"], pictures["temp8"]
    width, cell_height = strip.shape[1], strip.shape[0] // 11
    text = f"{value:.1f}"[:5]
    cx = x + (5 - len(text)) * width
    for index, character in enumerate(text):
        if index > 0:
            cx += point.shape[1] - 4 if text[index - 1] == "." else width
        if character == ".":
            window.draw(point, cx - 2, y)
        else:
            cell = 10 if character == "-" else int(character) if character.isdigit() else 0
            window.draw(strip, cx, y, source=(0, cell * cell_height, width, cell_height))


def _meter(window, level):
    """The level picture: faint blue history bars and the pink spindle of the current level."""
    x0, y0, w, h = layout.METER
    step = w / 19
    history = [0.5 + 0.25 * math.sin(i * 0.7) * level for i in range(19)]
    for i, value in enumerate(history):
        a = value * h * 0.5
        window.line(x0 + i * step, y0 + h / 2 - a, x0 + i * step, y0 + h / 2 + a, 1, (0, 0x48 / 255, 1), 0.4)
    divisors = [9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9]
    big = level * h * 0.5
    for thickness, alpha in ((3, 0.4), (1, 1.0)):
        for i, d in enumerate(divisors, start=1):
            window.line(x0 + i * step, y0 + h / 2 - big / d, x0 + i * step, y0 + h / 2 + big / d, thickness, (1, 0x88 / 255, 0xAA / 255), alpha)


CAPTIONS = ["controls at 0", "controls at 0.5, monitor on", "controls at 1, dB units"]


def window(root, value):
    monitor = value == 0.5
    decibels = value == 1.0
    p = _pictures(root)
    width, height = layout.WINDOW
    win = compose.Window(width, height)
    v = value
    win.draw(p["temp5"], 0, 0)
    win.tile(p["temp29"], 0, 0)
    win.tile(p["temp30"], 0, 0)
    win.tile(p["temp2"], 0, 0)
    win.draw(p["temp14"], *layout.HEART, opacity=0.5 + 0.5 * v)
    win.draw(p["temp10"], 150, 10)
    win.draw(p["temp6"], 0, 0)
    for name in ("temp39", "temp41"):
        win.draw(p[name], *layout.CITY_WINDOWS)
    for name in ("temp15", "temp16", "temp17"):
        win.draw(p[name], *layout.CITY_BOKEH, opacity=0.5)
    win.draw(p["temp18"], 0, 0)
    if decibels:
        win.draw(p["temp3"], *layout.UNIT_BADGE)
    stage = max(0, 9 - int(v * 10))
    win.draw(p["temp25"], *layout.STAGE_LABEL, source=(0, 21 * stage, 38, 21))
    win.draw(p["temp26"], *layout.WARM_BALL, opacity=v)
    win.draw(p["temp11"], *layout.CYAN_STAR)
    win.draw(p["temp12"], *layout.CYAN_STAR, opacity=v)
    win.draw(p["temp27"], *layout.PINK_STAR)
    win.draw(p["temp28"], *layout.PINK_STAR, opacity=v)
    _readout(win, p, *layout.MAIN_READOUT, v * (18 if decibels else 100))
    _readout(win, p, *layout.WARMTH_READOUT, v * 100)
    if monitor:
        win.draw(p["temp20"], *layout.MON_WORD)
        win.draw(p["temp24"], *layout.OUTPUT_LABEL, source=(0, 12, 74, 12))
    else:
        _readout(win, p, *layout.OUTPUT_READOUT, 20 * v - 20)
        win.draw(p["temp24"], *layout.OUTPUT_LABEL, source=(0, 0, 74, 12))
    _meter(win, 0.15 + 0.8 * v)
    win.draw(p["temp7"], *layout.LOGO)
    win.draw(p["temp19"], *layout.LOGO_GLOW, opacity=v)
    win.draw(p["temp33"], *layout.BOLT)
    win.draw(p["temp34"], *layout.BOLT_GLOW, opacity=v)
    # The child components, in the order the editor adds them.
    ex, ey, ew, eh = layout.ENABLE_SWITCH
    win.draw(p["temp9"], ex, ey, source=(0, 45, 45, 45), clip=layout.ENABLE_SWITCH)
    sx, sy, sw, sh = layout.MAIN_SLIDER
    position = 12 + (1 - v) * 356
    t = position * (368 - 140 - 12) / (368 + 12)
    frame = (int(t) // 2) % 3
    win.draw(p["temp1"], sx + 132, sy + int(67 + t - 12), source=(0, frame * 70, 70, 70), clip=layout.MAIN_SLIDER)
    win.draw(p["temp13"], sx, sy + int(t - 12), clip=layout.MAIN_SLIDER)
    kx, ky, kw, kh = layout.WARMTH_KNOB
    win.draw(p["temp38"], kx + 2, ky + 2, source=(0, 0, 91, 91), clip=layout.WARMTH_KNOB)
    win.draw(p["temp36"], kx + 7, ky + 9, opacity=v, clip=layout.WARMTH_KNOB)
    win.draw_transformed(p["temp37"], (kx, ky), (15.5, 19), compose.degrees(270 * v), (47, 47), clip=layout.WARMTH_KNOB)
    win.draw(p["temp35"], kx, ky, clip=layout.WARMTH_KNOB)
    ox, oy, ow, oh = layout.OUTPUT_KNOB
    win.draw(p["temp23"], ox, oy, source=(0, 0, 94, 94), clip=layout.OUTPUT_KNOB)
    angle = compose.degrees(720 * v)
    win.draw_transformed(p["temp31"], (ox, oy), (0, -4), angle, (47, 47), clip=layout.OUTPUT_KNOB)
    win.draw_transformed(p["temp32"], (ox, oy), (0, -4), angle, (47, 47), opacity=v, clip=layout.OUTPUT_KNOB)
    mx, my, mw, mh = layout.MONITOR_SWITCH
    # Ticked (monitoring) shows the empty top frame, unticked the lit star.
    win.draw(p["temp22"], mx, my, source=(0, 0 if monitor else 23, 24, 23), clip=layout.MONITOR_SWITCH)
    return win.layer()
