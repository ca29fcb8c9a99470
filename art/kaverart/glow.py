"""Glows are made by blurring: light that spreads from a shape into the air around it."""
import numpy as np

from . import canvas


def glow(coverage, rgb, sigma, strength=1.0, wrap=False):
    """A soft halo of the given colour around a shape of this coverage."""
    spread = canvas.blur(coverage, sigma, wrap=wrap) * strength
    return canvas.colourise(np.clip(spread, 0, 1), rgb)


def neon(coverage, rgb, core_rgb=(1.0, 0.95, 0.95), sigmas=(1.5, 5.0, 12.0), strengths=(1.0, 0.9, 0.6)):
    """Lit neon tube: a near-white core with layered halos of its colour."""
    layer = canvas.new_layer(*canvas.logical_size(coverage))
    for sigma, strength in zip(sigmas, strengths):
        layer = canvas.add(layer, glow(coverage, rgb, sigma, strength * 1.6))
    return canvas.add(layer, canvas.colourise(coverage, core_rgb, 0.95))


def bloom(layer, sigma, strength):
    """Adds a blurred copy of a layer onto itself, as a lens does with bright lights."""
    return canvas.add(layer, canvas.blur(layer, sigma), strength)


def disc(width, height, cx, cy, radius, falloff=2.0):
    """Coverage of a soft round spot, 1 at the centre and 0 from radius on."""
    yy, xx = canvas.grid(width, height)
    d = np.sqrt((xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2) / radius
    return np.clip(1.0 - d, 0, 1) ** falloff
