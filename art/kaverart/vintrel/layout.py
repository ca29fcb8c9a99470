"""Where things stand in Vintrel's 350 × 600 window, in window pixels (x, y[, width, height]).

The editor's own positions come from its layout table (window_positions); the rest are places
that only the pictures know, which the panel and the scene share.
"""
from .. import window_positions

_EDITOR = window_positions.read("vintrel")

WINDOW = _EDITOR["window"]
LOGO = _EDITOR["logo"]
LOGO_GLOW = _EDITOR["logoGlow"]
WARMTH_KNOB = _EDITOR["warmthSlider"]
OUTPUT_KNOB = _EDITOR["outputSlider"]
MONITOR_SWITCH = _EDITOR["monitorButton"] + (24, 23)  # one frame of the monitor strip
CITY_WINDOWS = _EDITOR["windowPatterns"]

# The round window in the skyline picture through which the sky layers show.
MOON_CENTRE = (140.0, 222.0)
MOON_RADIUS = 128.0

# The glass tube the ball rides in, and the lamp at its top where the stage label shows.
TUBE_X = (139, 213)
TUBE_Y = (128, 446)
LAMP_CENTRE = (175.5, 101.5)
LAMP_RADIUS = 27.0

# The two coloured panels at the bottom and the scope window between them.
WARMTH_PANEL = (5, 432, 118, 163)
OUTPUT_PANEL = (227, 432, 118, 163)
SCOPE = (121, 458, 108, 128)
TOP_BAR_HEIGHT = 62
SCALE = (321, 190, 10, 232)
