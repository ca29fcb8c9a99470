"""Where things stand in Vintrel's 350 × 600 window, in window pixels (x, y[, width, height]).

The positions come from the editor's layout and paint order; the panel, the scene and the
window preview all read them from here so that the pictures line up with the controls.
"""
WINDOW = (350, 600)

ENABLE_SWITCH = (12, 10, 45, 45)
UNIT_BUTTON = (69, 12, 82, 41)
LOGO = (180, 2)
LOGO_GLOW = (227, 16)
BOLT = (182, 50)
BOLT_GLOW = (183, 51)
NOTICE = (320, 6, 24, 24)
MAIN_SLIDER = (9, 88, 337, 380)
WARMTH_KNOB = (14, 439, 94, 94)
OUTPUT_KNOB = (243, 439, 94, 94)
MONITOR_SWITCH = (323, 512, 24, 23)

MAIN_READOUT = (78, 18)
WARMTH_READOUT = (15, 555)
OUTPUT_READOUT = (254, 555)
UNIT_BADGE = (154, 18)
OUTPUT_LABEL = (268, 536)
MON_WORD = (267, 553)
METER = (126, 466, 96, 112)

STAGE_LABEL = (155, 90)
WARM_BALL = (145, 71)
CYAN_STAR = (260, 96)
PINK_STAR = (303, 130)
HEART = (4, 103)
CITY_WINDOWS = (0, 319)
CITY_BOKEH = (0, 430)

# Digit cells of a five-cell read-out: field start + n × 18, the decimal digit at +58 and the
# point picture at +52 (it is drawn 2 px left of its cell).
DIGIT_WIDTH = 18
DIGIT_HEIGHT = 31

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
