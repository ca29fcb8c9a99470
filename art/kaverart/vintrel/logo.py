"""Vintrel's logo: the name as neon script, "Vin" in pink and "trel" in red, and the red neon
glow that lights "trel" as the main amount rises (laid over the logo at (47, 14) of it)."""
import numpy as np

from .. import canvas, fonts, glow, light
from . import layout

LOGO_SIZE = (170, 97)
GLOW_SIZE = (123, 83)
GLOW_OFFSET = (layout.LOGO_GLOW[0] - layout.LOGO[0], layout.LOGO_GLOW[1] - layout.LOGO[1])
PINK = (1.0, 0.45, 0.78)
RED = (1.0, 0.12, 0.18)

VIN = dict(size=42.0, x=5.0, baseline=42.0)
TREL = dict(size=70.0, x=62.0, baseline=80.0)


def _word(text, placement, offset=(0.0, 0.0), width=LOGO_SIZE[0], height=LOGO_SIZE[1]):
    return canvas.mask(width, height, lambda c: fonts.text_path(
        c, fonts.SCRIPT, placement["size"], text, placement["x"] - offset[0], placement["baseline"] - offset[1]))


def _tube(cover, rgb, lit):
    """Neon glass tube lettering: coloured glass, a bright core line when lit, a dark edge."""
    inner = np.clip(cover - canvas.blur(1.0 - cover, 1.0) * 2.2, 0, 1)
    if lit:
        layer = canvas.colourise(cover, rgb)
        return canvas.add(layer, canvas.colourise(canvas.blur(inner, 0.6), (1.0, 0.88, 0.94), 0.85))
    glass = tuple(0.45 * v for v in rgb)
    layer = canvas.colourise(cover, glass)
    return canvas.add(layer, canvas.colourise(canvas.blur(inner, 0.8), rgb, 0.45))


def logo():
    """170 × 97: the logo as drawn at rest: pink "Vin" lit, red "trel" glowing faintly."""
    width, height = LOGO_SIZE
    vin = _word("Vin", VIN)
    trel = _word("trel", TREL)
    both = np.clip(vin + trel, 0, 1)
    layer = light.drop_shadow(both, 2.5, 0.75, (1.5, 2.5))
    layer = canvas.add(layer, glow.glow(vin, PINK, 5.0, 1.2))
    layer = canvas.add(layer, glow.glow(trel, RED, 4.0, 0.35))
    # A dark outline lets the lettering read over both the panel and the sky.
    outline = np.clip(canvas.blur(both, 1.0) * 3.0, 0, 1)
    layer = canvas.over(layer, canvas.colourise(outline, (0.10, 0.02, 0.06), 0.55))
    layer = canvas.over(layer, _tube(vin, PINK, True))
    return canvas.over(layer, _tube(trel, RED, False))


def logo_glow():
    """123 × 83: the red neon of "trel" switched on: hot core and layered halo, over the logo."""
    width, height = GLOW_SIZE
    trel = _word("trel", TREL, GLOW_OFFSET, width, height)
    layer = glow.glow(trel, RED, 10.0, 1.3)
    layer = canvas.add(layer, glow.glow(trel, (1.0, 0.25, 0.3), 4.0, 1.4))
    layer = canvas.add(layer, canvas.colourise(trel, (1.0, 0.30, 0.36), 0.9))
    inner = np.clip(trel - canvas.blur(1.0 - trel, 1.0) * 2.2, 0, 1)
    return canvas.add(layer, canvas.colourise(canvas.blur(inner, 0.6), (1.0, 0.90, 0.92), 0.95))
