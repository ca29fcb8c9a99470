"""Every Halcory picture by file name: its size in pixels, its frame count and how to draw it.

The table halcory/pictures/pictures.txt says which resource name (temp1 …) each file is.
"""
from . import background, controls, logo, readout

# file name: (width, height, frames, opaque, draw)
PICTURES = {
    "auto_detect_key_pressed.png": (50, 39, 1, False, lambda: controls.auto_detect_key(True)),
    "background_off.png": (420, 572, 1, True, lambda: background.background(False)),
    "background_on.png": (420, 572, 1, True, lambda: background.background(True)),
    "power_switch_strip.png": (44, 88, 2, False, controls.power_switch_strip),
    "fader_bar_upper.png": (10, 150, 1, False, controls.fader_bar_upper),
    "fader_bar_lower.png": (10, 150, 1, True, controls.fader_bar_lower),
    "fader_cap.png": (220, 156, 1, False, controls.fader_cap),
    "peak_lamp.png": (44, 43, 1, False, controls.peak_lamp),
    "knob_strip.png": (58, 2950, 50, False, controls.knob_strip),
    "logo.png": (243, 54, 1, False, logo.logo),
    "output_minus_sign.png": (14, 8, 1, False, readout.minus_sign),
    "mute_key_lit.png": (133, 133, 1, False, lambda: controls.mute_key(True)),
    "signal_leds_lit.png": (406, 28, 1, False, controls.signal_leds),
    "digit_strip.png": (20, 340, 10, False, readout.digit_strip),
    "output_plus_sign.png": (14, 13, 1, False, readout.plus_sign),
    "ratio_knob_strip.png": (30, 1440, 48, False, controls.ratio_knob_strip),
}
