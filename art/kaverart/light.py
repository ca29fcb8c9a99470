"""One light for every picture: it comes from the upper left, a little in front of the panel.

Raised shapes therefore catch a highlight on their upper-left edges and shade on their
lower-right ones, and every shadow falls down and to the right.
"""
import math

import numpy as np

from . import canvas

# Direction towards the light in picture coordinates (x right, y down, z out of the screen).
_LIGHT = np.array([-0.55, -0.70, 0.45], np.float32)
LIGHT = _LIGHT / np.linalg.norm(_LIGHT)
SHADOW_OFFSET = (1.5, 2.5)  # pixels right and down, for shadows cast onto a panel


def relief(height, strength):
    """Shading (−1 … 1, 0 = flat) of a height field lit from the upper left.

    Slopes are taken per window pixel, so a bevel keeps its shape at every scale.
    """
    gy, gx = np.gradient(height)
    if canvas.scale() != 1:
        gy, gx = gy * canvas.scale(), gx * canvas.scale()
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(height)
    length = np.sqrt(nx * nx + ny * ny + nz * nz)
    lambert = (nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]) / length
    return (lambert - LIGHT[2]) / (1.0 - LIGHT[2])


def bevel(layer, coverage, softness, strength, highlight=0.55, shadow=0.55):
    """Rounds the edges of the shape whose coverage is given, lit from the upper left."""
    height = canvas.blur(coverage, softness) if softness > 0 else coverage
    lit = relief(height, strength) * coverage
    out = canvas.over(layer, canvas.colourise(np.clip(lit, 0, 1), (1, 1, 1), highlight))
    return canvas.over(out, canvas.colourise(np.clip(-lit, 0, 1), (0, 0, 0), shadow))


def engrave(layer, coverage, depth=1.0, highlight=0.35, shadow=0.6):
    """Cuts a shape into a surface: dark upper-left inner edge, light lower-right lip."""
    dx, dy = SHADOW_OFFSET
    lower_lip = np.clip(shift(coverage, dx * depth * 0.6, dy * depth * 0.6) - coverage, 0, 1)
    upper_edge = np.clip(coverage - shift(coverage, dx * depth * 0.6, dy * depth * 0.6), 0, 1)
    out = canvas.over(layer, canvas.colourise(coverage, (0, 0, 0), shadow * 0.5))
    out = canvas.over(out, canvas.colourise(upper_edge, (0, 0, 0), shadow))
    return canvas.over(out, canvas.colourise(lower_lip, (1, 1, 1), highlight))


def drop_shadow(coverage, sigma, opacity, offset=SHADOW_OFFSET, rgb=(0, 0, 0)):
    """The soft shadow that a shape of this coverage casts on the panel under it."""
    moved = shift(coverage, offset[0], offset[1])
    return canvas.colourise(canvas.blur(moved, sigma), rgb, opacity)


def inner_shadow(coverage, sigma, opacity, offset=SHADOW_OFFSET, rgb=(0, 0, 0)):
    """Shade inside a recess: the upper-left rim shadows the floor below it."""
    moved = shift(coverage, offset[0], offset[1])
    rim = np.clip(1.0 - canvas.blur(moved, sigma), 0, 1) * coverage
    return canvas.colourise(rim, rgb, opacity)


def shift(data, dx, dy):
    """Sub-pixel shift by (dx, dy) window pixels with bilinear weights, filling with zeros."""
    dx, dy = dx * canvas.scale(), dy * canvas.scale()
    out = np.zeros_like(data)
    ix, iy = int(math.floor(dx)), int(math.floor(dy))
    fx, fy = dx - ix, dy - iy
    for ox, oy, weight in ((ix, iy, (1 - fx) * (1 - fy)), (ix + 1, iy, fx * (1 - fy)),
                           (ix, iy + 1, (1 - fx) * fy), (ix + 1, iy + 1, fx * fy)):
        if weight == 0:
            continue
        out += weight * _shift_int(data, ox, oy)
    return out


def _shift_int(data, dx, dy):
    out = np.zeros_like(data)
    h, w = data.shape[:2]
    if abs(dx) >= w or abs(dy) >= h:
        return out
    src = data[max(0, -dy) : h - max(0, dy), max(0, -dx) : w - max(0, dx)]
    out[max(0, dy) : max(0, dy) + src.shape[0], max(0, dx) : max(0, dx) + src.shape[1]] = src
    return out



def brushed(width, height, seed, base_rgb, amount, streak=24.0):
    """Opaque brushed-metal plate: fine horizontal streaks over a base colour."""
    streaks = canvas.noise(width, height, seed)
    streaks = canvas.blur(streaks, streak, 0.4)
    streaks /= max(float(streaks.std()), 1e-6)
    grain = canvas.noise(width, height, seed + 1)
    texture = streaks * 0.8 + grain * 0.2
    layer = canvas.solid(width, height, base_rgb)
    layer[..., :3] = np.clip(layer[..., :3] * (1.0 + amount * texture[..., None]), 0, 1)
    return layer


def grain(layer, seed, amount):
    """Adds a fine, even grain (anodised or painted finish) without changing the alpha."""
    width, height = canvas.logical_size(layer)
    field = canvas.noise(width, height, seed, sigma=0.6)
    out = layer.copy()
    out[..., :3] = np.clip(out[..., :3] * (1.0 + amount * field[..., None]), 0, out[..., 3:4])
    return out


def radial_light(width, height, cx, cy, radius, strength):
    """Brightness map (0 … strength) of a soft spot of light, for sheens on plates and glass."""
    yy, xx = canvas.grid(width, height)
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / radius
    return strength * np.clip(1.0 - d, 0, 1) ** 2
