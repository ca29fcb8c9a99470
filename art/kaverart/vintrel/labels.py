"""Printed labels laid over the panel: OUTPUT dB / MONITOR and the stage labels MAX … 1st."""
import numpy as np

from .. import canvas, fonts, glow, hardware
from . import readout

CREAM = (1.0, 0.93, 0.86)
AMBER = (1.0, 0.78, 0.42)


def output_labels():
    """74 × 24: OUTPUT with a small dB (frame 0) above MONITOR (frame 1), each 74 × 12."""
    width, height = 74, 12
    baseline = 10.4

    def output(ctx):
        advance = fonts.text_path(ctx, fonts.CONDENSED_CAPS, 13.0, "OUTPUT", 3, baseline, tracking=1.2)
        fonts.text_path(ctx, fonts.SMALL, 8.0, "dB", 3 + advance + 4, baseline)

    frame0, _ = hardware.printed_text(width, height, output, CREAM)
    cover = canvas.mask(width, height, lambda c: fonts.text_path(c, fonts.CONDENSED_CAPS, 13.0, "MONITOR", 3, baseline, tracking=1.2))
    # In monitor mode the label lights up in the read-out's orange.
    frame1 = canvas.over(glow.glow(cover, readout.ORANGE, 2.0, 0.6), canvas.colourise(cover, AMBER))
    return np.concatenate([frame0, frame1], axis=0)


STAGES = ["MAX", "9", "8", "7", "6", "5", "4", "3", "2", "1"]
SUFFIX = {"1": "st", "2": "nd", "3": "rd"}


def _stage(text):
    width, height = 38, 21
    baseline = 15.5

    def build(ctx):
        if text == "MAX":
            fonts.text_path(ctx, fonts.SMALL, 14.0, "MAX", width / 2, baseline, "centre", 0.5)
            return
        suffix = SUFFIX.get(text, "th")
        fonts.use(ctx, fonts.SMALL, 14.0)
        number = ctx.text_extents(text).x_advance
        fonts.use(ctx, fonts.SMALL, 9.0)
        small = ctx.text_extents(suffix).x_advance
        left = (width - number - small - 0.5) / 2
        fonts.text_path(ctx, fonts.SMALL, 14.0, text, left, baseline)
        fonts.text_path(ctx, fonts.SMALL, 9.0, suffix, left + number + 0.5, baseline - 5.0)

    cover = canvas.mask(width, height, build)
    layer = glow.glow(cover, (1.0, 0.55, 0.15), 2.0, 0.7)
    return canvas.over(layer, canvas.colourise(cover, (1.0, 0.88, 0.66)))


def stage_labels():
    """38 × 210: ten frames of 38 × 21 reading MAX, 9th, 8th … 1st from the top."""
    return np.concatenate([_stage(text) for text in STAGES], axis=0)
