"""Pieces of hardware shared by both panels: plates, recesses, glass windows, screws, chrome."""
import math

import cairo
import numpy as np

from . import canvas, light


def rounded_rect(ctx, x, y, width, height, radius):
    radius = min(radius, width / 2, height / 2)
    ctx.new_sub_path()
    ctx.arc(x + width - radius, y + radius, radius, -math.pi / 2, 0)
    ctx.arc(x + width - radius, y + height - radius, radius, 0, math.pi / 2)
    ctx.arc(x + radius, y + height - radius, radius, math.pi / 2, math.pi)
    ctx.arc(x + radius, y + radius, radius, math.pi, 1.5 * math.pi)
    ctx.close_path()


def circle(ctx, cx, cy, radius):
    ctx.new_sub_path()
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.close_path()


def plate(coverage, top_rgb, bottom_rgb, seed, brushed=0.05, grain=0.02, softness=2.0, strength=2.5):
    """A metal plate of this coverage: vertical tint, brushed streaks, rounded lit edges."""
    width, height = canvas.logical_size(coverage)
    base = canvas.vertical_gradient(width, height, [(0.0, top_rgb), (1.0, bottom_rgb)])
    if brushed:
        streaks = light.brushed(width, height, seed, (1, 1, 1), brushed)
        base[..., :3] *= streaks[..., :3]
    layer = canvas.multiply_alpha(base, coverage)
    if grain:
        layer = light.grain(layer, seed + 7, grain)
    return light.bevel(layer, coverage, softness, strength, highlight=0.35, shadow=0.45)


def recess(layer, coverage, floor_rgb, depth=3.0, lip=0.35):
    """Sinks a shape into the surface: dark floor, shade under the upper-left rim, a lit lower lip."""
    out = canvas.over(layer, canvas.colourise(coverage, floor_rgb))
    out = canvas.over(out, light.inner_shadow(coverage, depth, 0.75, (depth * 0.5, depth * 0.8)))
    dx, dy = light.SHADOW_OFFSET
    ring = np.clip(canvas.blur(coverage, 0.6) - light.shift(coverage, -dx * 0.5, -dy * 0.5), 0, 1)
    lower = np.clip(ring - light.shift(ring, -1, -1), 0, 1)
    return canvas.over(out, canvas.colourise(lower, (1, 1, 1), lip))


def bezel(coverage_outer, coverage_inner, seed, dark=False):
    """A chrome (or dark chrome) ring between two shapes, bright at the upper left."""
    ring = np.clip(coverage_outer - coverage_inner, 0, 1)
    width, height = canvas.logical_size(ring)
    yy, xx = canvas.grid(width, height)
    # Chrome reflects the room: light above, dark band, a bright line low down.
    t = (yy + xx * 0.3) / (height + width * 0.3)
    stops_t = [0.0, 0.35, 0.5, 0.7, 1.0]
    tones = [0.80, 0.58, 0.26, 0.44, 0.66] if not dark else [0.40, 0.26, 0.10, 0.18, 0.28]
    tone = np.interp(t, stops_t, tones).astype(np.float32)
    layer = np.stack([tone, tone, tone * 1.02, np.ones_like(tone)], axis=2)
    layer[..., :3] = np.clip(layer[..., :3], 0, 1)
    layer = canvas.multiply_alpha(layer, ring)
    layer = light.grain(layer, seed, 0.03)
    return light.bevel(layer, ring, 0.8, 2.0, highlight=0.5, shadow=0.4)


def glass(coverage, tint_rgb, opacity=1.0, sheen=0.10):
    """Dark glass with a soft reflection across its upper part."""
    width, height = canvas.logical_size(coverage)
    layer = canvas.colourise(coverage, tint_rgb, opacity)
    ys, xs = np.nonzero(coverage > 0.5)
    if len(ys):
        rows, columns = canvas.rows(height), canvas.columns(width)
        top, bottom = float(rows[ys.min()]), float(rows[ys.max()])
        left, right = float(columns[xs.min()]), float(columns[xs.max()])
        yy, xx = canvas.grid(width, height)
        # A diagonal band of reflected light, strongest near the top edge.
        band = np.clip(1.0 - (yy - top) / max(1.0, (bottom - top) * 0.55) - (xx - left) / max(1.0, (right - left) * 2.5), 0, 1)
        layer = canvas.over(layer, canvas.colourise(band ** 1.5 * coverage, (0.85, 0.9, 1.0), sheen))
    return layer


def screw(width, height, cx, cy, radius, angle, seed):
    """A countersunk cross-less slot screw with its shadow, as a layer of the panel's size."""

    def paint(ctx):
        gradient = cairo.RadialGradient(cx - radius * 0.4, cy - radius * 0.5, radius * 0.1, cx, cy, radius)
        gradient.add_color_stop_rgb(0.0, 0.95, 0.95, 0.96)
        gradient.add_color_stop_rgb(0.55, 0.62, 0.62, 0.66)
        gradient.add_color_stop_rgb(1.0, 0.30, 0.30, 0.34)
        circle(ctx, cx, cy, radius)
        ctx.set_source(gradient)
        ctx.fill()
        ctx.set_line_width(max(1.0, radius * 0.32))
        ctx.set_source_rgba(0.12, 0.12, 0.14, 0.9)
        dx, dy = math.cos(angle) * radius * 0.78, math.sin(angle) * radius * 0.78
        ctx.move_to(cx - dx, cy - dy)
        ctx.line_to(cx + dx, cy + dy)
        ctx.stroke()
        ctx.set_line_width(0.6)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.move_to(cx - dx + 0.5, cy - dy + 0.6)
        ctx.line_to(cx + dx + 0.5, cy + dy + 0.6)
        ctx.stroke()

    head = canvas.mask(width, height, lambda c: circle(c, cx, cy, radius))
    layer = light.drop_shadow(head, 1.0, 0.55, (0.8, 1.2))
    return canvas.over(layer, canvas.draw(width, height, paint))


def shadow_under(layer, sigma, opacity, offset=(2.0, 3.5)):
    """Puts the soft shadow a picture casts on the scene behind it underneath the picture."""
    cast = light.drop_shadow(layer[..., 3], sigma, opacity, offset)
    return canvas.over(cast, layer)


def printed_text(width, height, build, rgb, alpha=1.0, emboss=True):
    """Paint-printed legend: the text in its colour with a hairline of shade below it."""
    cover = canvas.mask(width, height, build)
    layer = canvas.new_layer(width, height)
    if emboss:
        layer = canvas.over(layer, canvas.colourise(light.shift(cover, 0.0, 1.0), (0, 0, 0), 0.45 * alpha))
    return canvas.over(layer, canvas.colourise(cover, rgb, alpha)), cover
