"""Where things stand in Halcory's 420 × 572 window, in window pixels (x, y[, width, height])."""
WINDOW = (420, 572)

POWER_SWITCH = (29, 10, 44, 44)
LOGO = (157, 7, 243, 54)
NOTICE = (390, 6, 24, 24)
LEDS = (6, 69)
LED_SIZE = (406, 28)
LED_COUNT = 20
PEAK_LAMP = (9, 149)
PEAK_CORE = (14, 13, 16, 16)  # the lamp's opaque lens inside its picture
PREAMP_KNOB = (45, 168, 58, 59)
NOISESENS_KNOB = (157, 168, 58, 59)
RATIO_KNOB = (60, 316, 30, 30)
AUTO_DETECT = (161, 313, 50, 39)
MUTE_KEY = (56, 398, 133, 133)
FADER = (200, 103, 220, 535)
FADER_BAR_X = 122  # in the fader's own coordinates
CAP_OPAQUE = (49, 34, 156, 51)  # columns 49-204, rows 34-84 of the cap picture
PLUS_SIGN = (281, 506)
MINUS_SIGN = (281, 517)

# Read-outs: x, y, field width in cells; digit cells are 20 × 34 and a point advances 4 px.
PREAMP_READOUT = (36, 245, 4)
NOISESENS_READOUT = (145, 245, 3)
OUTPUT_READOUT = (273, 507, 5)
DIGIT_WIDTH, DIGIT_HEIGHT = 20, 34

HEADER_HEIGHT = 62
COLUMN_SPLIT = 232  # left controls | fader
