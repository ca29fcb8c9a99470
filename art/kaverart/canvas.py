"""Pixel layers as numpy arrays, and the bridge to cairo for anti-aliased vector drawing.

A layer is a float32 array of shape (height, width, 4) holding premultiplied RGBA in 0 … 1,
the same convention cairo uses, so compositing is plain arithmetic. Pictures are saved as
straight-alpha 8-bit PNGs without any metadata, so a redraw gives identical bytes.

Every picture is drawn at a scale: 1 for the window's own pixels, 2 for screens with twice
the density. The drawing code speaks in window pixels throughout (sizes, positions, line
widths, blur radii, shadow offsets); the functions here turn them into the layer's pixels,
so one drawing makes both sets. Inside `scaled(2)` a picture of 70 × 70 window pixels is a
layer of 140 × 140, its shapes rendered as vectors at that size.
"""
import contextlib
import functools
import math

import cairo
import numpy as np
from PIL import Image

_scale = 1


@contextlib.contextmanager
def scaled(factor):
    """Draws everything inside the block at `factor` layer pixels per window pixel."""
    global _scale
    previous, _scale = _scale, factor
    try:
        yield
    finally:
        _scale = previous


def scale():
    return _scale


def per_scale(draw):
    """Caches a drawing that several pictures share, once for each scale."""
    drawn = {}

    @functools.wraps(draw)
    def cached():
        if _scale not in drawn:
            drawn[_scale] = draw()
        return drawn[_scale]

    return cached


def px(length):
    """A whole number of window pixels as layer pixels: for sizes, slices and rows."""
    return int(round(length * _scale))


def logical_size(data):
    """(width, height) in window pixels of a layer or coverage map drawn at the current scale."""
    return data.shape[1] // _scale, data.shape[0] // _scale


def columns(width):
    """The x of each layer column in window pixels, where column x sits at x at scale 1.

    A window pixel x spans x - 0.5 … x + 0.5 in these coordinates, so at scale 2 its two
    columns sit at x - 0.25 and x + 0.25: formulas of x look the same at every scale.
    """
    x = np.arange(px(width), dtype=np.float32)
    return x if _scale == 1 else (x + 0.5) / _scale - 0.5


def rows(height):
    """The y of each layer row in window pixels, as `columns` gives x."""
    return columns(height)


def whole_rows(height):
    """The window row each layer row lies in, for stripes and bands that follow whole rows."""
    return np.arange(px(height)) // _scale


def grid(width, height):
    """(yy, xx): the window coordinates of every layer pixel, as np.mgrid gives them at scale 1."""
    return np.meshgrid(rows(height), columns(width), indexing="ij")


def edge(distance):
    """Anti-aliased coverage of a shape edge, from the signed distance inside it in window pixels."""
    return np.clip(distance * _scale + 0.5, 0, 1)


def to_layer_position(position):
    """A window position (in the coordinates of `columns`) in layer pixel coordinates."""
    return position if _scale == 1 else (position + 0.5) * _scale - 0.5


def new_layer(width, height):
    return np.zeros((px(height), px(width), 4), np.float32)


def new_coverage(width, height):
    return np.zeros((px(height), px(width)), np.float32)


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
    """Runs paint(ctx) on a fresh transparent surface and returns the result as a layer.

    paint draws in window pixels; the surface has the current scale's pixels.
    """
    surface, ctx = context(px(width), px(height))
    if _scale != 1:
        ctx.scale(_scale, _scale)
    paint(ctx)
    return surface_to_layer(surface)


def supersampled(width, height, factor, render):
    """A picture drawn by render(layer width, layer height, layer pixels per window pixel) at
    factor × the layer's pixels and averaged down, for smooth curved shading."""
    big = render(px(width) * factor, px(height) * factor, _scale * factor)
    return big.reshape(px(height), factor, px(width), factor, 4).mean(axis=(1, 3))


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
    if _scale != 1:
        ctx.scale(_scale, _scale)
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
    """Composites src onto dst with its top-left corner at whole window pixels (x, y), clipped."""
    x, y = px(x), px(y)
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
    """The part of a layer at whole window pixels (x, y, width, height)."""
    return layer[px(y) : px(y + height), px(x) : px(x + width)].copy()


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
    """Gaussian blur of a layer or a coverage map, sigma in window pixels; wrap=True for
    pictures that are tiled."""
    sigma_y = sigma if sigma_y is None else sigma_y
    sigma, sigma_y = sigma * _scale, sigma_y * _scale
    out = data.astype(np.float32)
    if sigma > 0:
        out = _blur_axis(out, sigma, 1, wrap)
    if sigma_y > 0:
        out = _blur_axis(out, sigma_y, 0, wrap)
    return out


def _upsample_axis(data, factor, axis, wrap):
    """Linear interpolation to factor × the samples along one axis, sample centres kept."""
    length = data.shape[axis]
    position = (np.arange(length * factor) + 0.5) / factor - 0.5
    below = np.floor(position).astype(int)
    weight = (position - below).astype(np.float32)
    if wrap:
        lower, upper = below % length, (below + 1) % length
    else:
        lower, upper = np.clip(below, 0, length - 1), np.clip(below + 1, 0, length - 1)
    shape = [1] * data.ndim
    shape[axis] = -1
    weight = weight.reshape(shape)
    return np.take(data, lower, axis=axis) * (1 - weight) + np.take(data, upper, axis=axis) * weight


def noise(width, height, seed, sigma=0.0, wrap=False):
    """Zero-mean noise normalised to a standard deviation of 1, optionally softened.

    The random field is one value per window pixel at every scale, interpolated smoothly
    above scale 1: the same grain at a higher resolution, not a grain twice as fine.
    """
    field = np.random.default_rng(seed).standard_normal((height, width)).astype(np.float32)
    if _scale != 1:
        field = _upsample_axis(_upsample_axis(field, _scale, 0, wrap), _scale, 1, wrap)
        if sigma <= 0:
            field /= max(float(field.std()), 1e-6)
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
    width, height = px(width), px(height)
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
