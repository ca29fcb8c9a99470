"""Where things stand in Halcory's 420 × 572 window, in window pixels (x, y[, width, height]).

The editor's own positions come from its layout table (window_positions); the rest are places
that only the pictures know.
"""
from .. import window_positions

_EDITOR = window_positions.read("halcory")

WINDOW = _EDITOR["window"]

POWER_SWITCH = _EDITOR["enableButton"] + (44, 44)  # one frame of the power key
LOGO = _EDITOR["logoButton"] + (243, 54)  # the logo picture's size
LEDS = _EDITOR["signalLedsPosition"]
LED_SIZE = (406, 28)
LED_COUNT = 20
PEAK_LAMP = _EDITOR["peakLampPosition"]
PEAK_CORE = (14, 13, 16, 16)  # the lamp's opaque lens inside its picture
PREAMP_KNOB = _EDITOR["ampSlider"]
NOISESENS_KNOB = _EDITOR["sensSlider"]
RATIO_KNOB = _EDITOR["ratioSlider"]
AUTO_DETECT = _EDITOR["autoDetectButton"]
MUTE_KEY = _EDITOR["muteButton"]
FADER = _EDITOR["mainSlider"]
FADER_BAR_X = 122  # in the fader's own coordinates
CAP_OPAQUE = (49, 34, 156, 51)  # columns 49-204, rows 34-84 of the cap picture

# Read-outs: x, y and the field's width in cells; digit cells are 20 × 34 and a point advances 4 px.
PREAMP_READOUT = _EDITOR["ampReadout"] + _EDITOR["ampReadoutCells"]
NOISESENS_READOUT = _EDITOR["sensReadout"] + _EDITOR["sensReadoutCells"]
OUTPUT_READOUT = _EDITOR["outputReadout"] + _EDITOR["outputReadoutCells"]

COLUMN_SPLIT = 232  # left controls | fader
