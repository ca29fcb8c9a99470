"""Pixel layers as numpy arrays, and the bridge to cairo for anti-aliased vector drawing.

A layer is a float32 array of shape (height, width, 4) holding premultiplied RGBA in 0 … 1,
the same convention cairo uses, so compositing is plain arithmetic. Pictures are saved as
straight-alpha 8-bit PNGs without any metadata, so a redraw gives identical bytes.
"""
import math

import cairo
import numpy as np
from PIL import Image


def new_layer(width, height):
    return np.zeros((height, width, 4), np.float32)


def solid(width, height, rgb, alpha=1.0):
    layer = new_layer(width, height)
    layer[..., :3] = np.asarray(rgb, np.float32) * alpha
    layer[..., 3] = alpha
    return layer


def context(width, height):
    """A cairo surface and context with the best anti-aliasing, ready to draw into."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)
    return surface, ctx


def surface_to_layer(surface):
    surface.flush()
    height, width = surface.get_height(), surface.get_width()
    stride = surface.get_stride()
    raw = np.frombuffer(surface.get_data(), np.uint8).reshape(height, stride)[:, : width * 4]
    bgra = raw.reshape(height, width, 4).astype(np.float32) / 255.0
    return bgra[..., [2, 1, 0, 3]].copy()


def layer_to_surface(layer):
    height, width = layer.shape[:2]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    stride = surface.get_stride()
    data = np.ndarray((height, stride), np.uint8, buffer=surface.get_data())
    bgra = np.clip(np.rint(layer[..., [2, 1, 0, 3]] * 255.0), 0, 255).astype(np.uint8)
    data[:, : width * 4] = bgra.reshape(height, width * 4)
    surface.mark_dirty()
    return surface


def draw(width, height, paint):
    """Runs paint(ctx) on a fresh transparent surface and returns the result as a layer."""
    surface, ctx = context(width, height)
    paint(ctx)
    return surface_to_layer(surface)


def mask(width, height, shape):
    """Coverage (0 … 1) of the path that shape(ctx) builds, filled anti-aliased."""

    def paint(ctx):
        shape(ctx)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()

    return draw(width, height, paint)[..., 3]


def stroke_mask(width, height, shape, line_width):
    def paint(ctx):
        shape(ctx)
        ctx.set_line_width(line_width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.stroke()

    return draw(width, height, paint)[..., 3]


def paint_over(dst, paint):
    """Runs paint(ctx) on top of an existing layer and returns the new layer."""
    surface = layer_to_surface(dst)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    paint(ctx)
    return surface_to_layer(surface)


def colourise(coverage, rgb, alpha=1.0):
    """A layer of one colour whose opacity is coverage × alpha."""
    height, width = coverage.shape
    layer = np.empty((height, width, 4), np.float32)
    a = np.clip(coverage * alpha, 0.0, 1.0)
    for channel in range(3):
        layer[..., channel] = a * rgb[channel]
    layer[..., 3] = a
    return layer


def over(dst, src, opacity=1.0):
    """Source-over compositing of src onto dst (both premultiplied)."""
    src = src * opacity if opacity != 1.0 else src
    return src + dst * (1.0 - src[..., 3:4])


def add(dst, src, opacity=1.0):
    """Additive light: brightens colour and alpha, clipped, as a glow on glass does."""
    return np.clip(dst + src * opacity, 0.0, 1.0)


def multiply_alpha(layer, coverage):
    return layer * coverage[..., None]


def place(dst, src, x, y, opacity=1.0):
    """Composites src onto dst with its top-left corner at integer (x, y), clipped."""
    dh, dw = dst.shape[:2]
    sh, sw = src.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + sw, dw), min(y + sh, dh)
    if x0 >= x1 or y0 >= y1:
        return dst
    out = dst.copy()
    region = src[y0 - y : y1 - y, x0 - x : x1 - x]
    out[y0:y1, x0:x1] = over(out[y0:y1, x0:x1], region, opacity)
    return out


def crop(layer, x, y, width, height):
    return layer[y : y + height, x : x + width].copy()


def _kernel(sigma):
    radius = max(1, int(math.ceil(sigma * 3.0)))
    offsets = np.arange(-radius, radius + 1, dtype=np.float32)
    weights = np.exp(-0.5 * (offsets / sigma) ** 2)
    return weights / weights.sum(), radius


def _blur_axis(data, sigma, axis, wrap):
    weights, radius = _kernel(sigma)
    if wrap:
        padded = data
    else:
        pad = [(0, 0)] * data.ndim
        pad[axis] = (radius, radius)
        padded = np.pad(data, pad)
    out = np.zeros_like(data)
    length = data.shape[axis]
    for i, weight in enumerate(weights):
        shift = i - radius
        if wrap:
            out += weight * np.roll(data, -shift, axis=axis)
        else:
            out += weight * np.take(padded, range(radius + shift, radius + shift + length), axis=axis)
    return out


def blur(data, sigma, sigma_y=None, wrap=False):
    """Gaussian blur of a layer or a coverage map; wrap=True for pictures that are tiled."""
    sigma_y = sigma if sigma_y is None else sigma_y
    out = data.astype(np.float32)
    if sigma > 0:
        out = _blur_axis(out, sigma, 1, wrap)
    if sigma_y > 0:
        out = _blur_axis(out, sigma_y, 0, wrap)
    return out


def noise(width, height, seed, sigma=0.0, wrap=False):
    """Zero-mean noise normalised to a standard deviation of 1, optionally softened."""
    field = np.random.default_rng(seed).standard_normal((height, width)).astype(np.float32)
    if sigma > 0:
        field = blur(field, sigma, wrap=wrap)
        field /= max(float(field.std()), 1e-6)
    return field


def shade(layer, amount):
    """Scales the colour of a premultiplied layer: amount > 0 lightens towards white, < 0 darkens."""
    out = layer.copy()
    alpha = out[..., 3:4]
    if np.ndim(amount) == 2:
        amount = amount[..., None]
    lighter = out[..., :3] + (alpha - out[..., :3]) * np.clip(amount, 0, 1)
    darker = out[..., :3] * (1 + np.clip(amount, -1, 0))
    out[..., :3] = np.where(np.asarray(amount) >= 0, lighter, darker)
    return out


def vertical_gradient(width, height, stops):
    """Opaque layer whose colour runs through stops [(position 0 … 1, rgb), ...] top to bottom."""
    positions = np.array([s[0] for s in stops], np.float32)
    colours = np.array([s[1] for s in stops], np.float32)
    t = (np.arange(height, dtype=np.float32) + 0.5) / height
    layer = np.ones((height, width, 4), np.float32)
    for channel in range(3):
        column = np.interp(t, positions, colours[:, channel])
        layer[..., channel] = column[:, None]
    return layer


def to_image(layer, opaque=False):
    alpha = layer[..., 3:4]
    straight = np.where(alpha > 1e-6, layer[..., :3] / np.maximum(alpha, 1e-6), 0.0)
    rgba = np.concatenate([straight, alpha], axis=2)
    pixels = np.clip(np.rint(rgba * 255.0), 0, 255).astype(np.uint8)
    # Fully transparent pixels carry no colour, which also keeps the files small.
    pixels[pixels[..., 3] == 0] = 0
    if opaque:
        return Image.fromarray(pixels[..., :3], "RGB")
    return Image.fromarray(pixels, "RGBA")


def save_png(layer, path, opaque=False):
    """Writes an optimised PNG without text chunks or time stamps."""
    image = to_image(layer, opaque)
    image.save(path, format="PNG", optimize=True)
    return image
