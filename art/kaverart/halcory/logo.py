"""Halcory's logo: the name in chrome lettering on the dark nameplate of the header."""
import cairo
import numpy as np

from .. import canvas, fonts, light

SIZE = (243, 54)


def logo():
    """243 × 54: chrome letters: a bright sky above a dark horizon line, bevelled, shadowed."""
    width, height = SIZE
    size = 44.0
    x_bearing, y_bearing, ink_width, ink_height = fonts.ink_extents(fonts.CHROME, size, "Halcory")
    scale = min(1.0, (width - 20) / ink_width)
    size *= scale
    x_bearing, y_bearing, ink_width, ink_height = fonts.ink_extents(fonts.CHROME, size, "Halcory")
    x = (width - ink_width) / 2 - x_bearing
    baseline = (height - ink_height) / 2 - y_bearing
    top, bottom = baseline + y_bearing, baseline
    cover = canvas.mask(width, height, lambda c: (c.save(), c.translate(width / 2, height / 2),
                                                 c.transform(cairo.Matrix(1, 0, -0.12, 1, 0, 0)),
                                                 c.translate(-width / 2, -height / 2),
                                                 fonts.text_path(c, fonts.CHROME, size, "Halcory", x, baseline, tracking=1.5),
                                                 c.restore()))
    rows = canvas.rows(height)
    t = np.clip((rows - top) / max(1.0, bottom - top), 0, 1)
    # Chrome: the sky reflected above the horizon line, the dark ground just under it.
    tone = np.interp(t, [0.0, 0.42, 0.50, 0.53, 0.75, 1.0], [0.98, 0.74, 0.55, 0.18, 0.45, 0.82]).astype(np.float32)
    tint = np.stack([tone * 0.96, tone * 0.98, np.clip(tone * 1.05, 0, 1)], axis=1)
    chrome = canvas.solid(width, height, (1, 1, 1))
    chrome[..., :3] = tint[:, None, :]
    chrome = canvas.multiply_alpha(chrome, cover)
    chrome = light.bevel(chrome, cover, 1.2, 3.0, highlight=0.7, shadow=0.5)
    outline = np.clip(canvas.blur(cover, 0.9) * 3.0, 0, 1)
    layer = light.drop_shadow(cover, 2.0, 0.8, (1.5, 2.5))
    layer = canvas.over(layer, canvas.colourise(outline, (0.02, 0.02, 0.03), 0.9))
    layer = canvas.over(layer, chrome)
    # A small glint where the light hits the first letter.
    yy, xx = canvas.grid(width, height)
    glint = np.exp(-(((xx - x - 10) / 6) ** 2 + ((yy - top - 3) / 2) ** 2))
    return canvas.add(layer, canvas.colourise(glint * cover, (1, 1, 1), 0.9))
