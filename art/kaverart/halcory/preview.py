"""Halcory's window assembled as the editor paints it, every control at one value, the plug-in
on, a voice detected (LED row lit) and a PreAmp peak (lamp lit); MUTE is shown lit at 1."""
from .. import compose, docs, table
from . import layout


def _pictures(root):
    folder = root / "halcory" / "pictures"
    return {entry.name: docs.load(folder / entry.file) for entry in table.read(folder / "pictures.txt")}


def _readout(window, pictures, x, y, as_integer, width, value):
    strip = pictures["temp14"]
    cell_width, cell_height = strip.shape[1], strip.shape[0] // 10
    text = (str(int(value)) if as_integer else f"{value:.1f}")[:width]
    cx = x + (width - len(text)) * cell_width
    for index, character in enumerate(text):
        if index > 0:
            cx += 4 if text[index - 1] == "." else cell_width
        if character.isdigit():
            window.draw(strip, cx, y, source=(0, int(character) * cell_height, cell_width, cell_height))


CAPTIONS = ["controls at 0", "controls at 0.5", "controls at 1, MUTE on, Auto Detect held"]


def window(root, value):
    p = _pictures(root)
    width, height = layout.WINDOW
    win = compose.Window(width, height, (0.33, 0.33, 0.33))
    v = value
    win.draw(p["temp3"], 0, 0)
    _readout(win, p, *layout.PREAMP_READOUT[:2], False, layout.PREAMP_READOUT[2], v * 24)
    _readout(win, p, *layout.NOISESENS_READOUT[:2], True, layout.NOISESENS_READOUT[2], v * 100)
    output_db = v * 15 - 12
    _readout(win, p, *layout.OUTPUT_READOUT[:2], False, layout.OUTPUT_READOUT[2], output_db)
    if output_db > 0:
        win.draw(p["temp15"], *layout.PLUS_SIGN)
    elif output_db < 0:
        win.draw(p["temp11"], *layout.MINUS_SIGN)
    win.draw(p["temp13"], *layout.LEDS, opacity=1.0 if v > 0 else 0.3)
    win.draw(p["temp8"], *layout.PEAK_LAMP, opacity=v)
    # The controls.
    fx, fy, fw, fh = layout.FADER
    clip = (fx, fy, fw, fh)
    if v > 0.5:
        u = 2 * (1 - v)
        k = int(130 * u)
        win.draw(p["temp5"], fx + 122, fy + k - int(5 * u) + 60, source=(0, k, 10, 150 - k), clip=clip)
    else:
        u = 2 * v
        k = int(130 * u)
        win.draw(p["temp6"], fx + 122, fy + int(5 * u) + 175, source=(0, 0, 10, 150 - k), clip=clip)
    win.draw(p["temp7"], fx, fy + int((1 - v) * 276), clip=clip)
    for knob in (layout.PREAMP_KNOB, layout.NOISESENS_KNOB):
        frame = int(v * 49)
        win.draw(p["temp9"], knob[0], knob[1], source=(0, frame * 59, 58, 59), clip=knob)
    rx, ry, rw, rh = layout.RATIO_KNOB
    frame = 47 - int(v * 47)
    win.draw(p["temp16"], rx, ry, source=(0, frame * 30, 30, 30), clip=layout.RATIO_KNOB)
    win.draw(p["temp4"], *layout.POWER_SWITCH[:2], source=(0, 44, 44, 44), clip=layout.POWER_SWITCH)
    if v >= 1.0:
        win.draw(p["temp12"], *layout.MUTE_KEY[:2])
        win.draw(p["temp1"], *layout.AUTO_DETECT[:2])
    lx, ly, lw, lh = layout.LOGO
    win.draw(p["temp10"], lx, ly, clip=layout.LOGO)
    return win.layer()
