"""The night city behind Vintrel's panel: sky, drifting stars and bubbles, heart, shooting
star, the skyline with its moon window, the lit windows and the pulsing out-of-focus lights."""
import math

import numpy as np

from .. import canvas, glow, light
from . import layout

NAVY = (0.020, 0.035, 0.115)
MID_BLUE = (0.145, 0.290, 0.600)
AMBER = (1.0, 0.70, 0.28)


def sky():
    width, height = layout.WINDOW
    layer = canvas.vertical_gradient(width, height, [
        (0.0, NAVY), (0.35, (0.045, 0.080, 0.250)), (0.75, (0.105, 0.205, 0.470)), (1.0, MID_BLUE)])
    # A faint haze low in the sky, and dithering so the gradient never bands.
    haze = light.radial_light(width, height, width * 0.45, height * 1.05, height * 0.7, 0.10)
    layer[..., :3] += haze[..., None] * np.array([0.55, 0.45, 0.9], np.float32)
    layer[..., :3] += canvas.noise(width, height, 501)[..., None] * (0.6 / 255.0)
    layer[..., :3] = np.clip(layer[..., :3], 0, 1)
    return layer


def _splat(width, height, stars, sigma):
    """Stars [(x, y, brightness)] as Gaussian dots on a tile that wraps at its edges.

    At scale 2 the blur spreads a star over four times as many layer pixels, so it starts
    with four times the light: each dot keeps its brightness and its size in the window.
    """
    field = canvas.new_coverage(width, height)
    rows, columns = field.shape
    spread = canvas.scale() ** 2
    for x, y, brightness in stars:
        x, y = canvas.to_layer_position(x), canvas.to_layer_position(y)
        ix, iy = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - ix, y - iy
        for ox, oy, weight in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                               (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
            field[(iy + oy) % rows, (ix + ox) % columns] += brightness * weight * spread
    if sigma > 0:
        field = canvas.blur(field, sigma, wrap=True) * (2 * math.pi * sigma * sigma) ** 0.5
    return field


def _tinted(field, rgb):
    return canvas.colourise(np.clip(field, 0, 1), rgb)


def star_field_dense():
    width, height = 348, 364
    rng = np.random.default_rng(29)
    layer = canvas.new_layer(width, height)
    for count, sigma, low, high, tint in ((520, 0.45, 0.15, 0.55, (0.80, 0.87, 1.0)),
                                          (140, 0.6, 0.35, 0.8, (1.0, 0.95, 0.88)),
                                          (40, 0.75, 0.5, 1.0, (0.75, 0.85, 1.0))):
        stars = [(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(low, high)) for _ in range(count)]
        field = _splat(width, height, stars, sigma)
        layer = canvas.add(layer, _tinted(field, tint))
        layer = canvas.add(layer, _tinted(canvas.blur(field, 2.0, wrap=True) * 0.6, tint))
    return layer


def star_field_sparse():
    width, height = 340, 339
    rng = np.random.default_rng(30)
    layer = canvas.new_layer(width, height)
    tints = [(1.0, 0.96, 0.85), (0.80, 0.90, 1.0), (1.0, 0.85, 0.95)]
    for index in range(26):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        size = rng.uniform(0.6, 1.0)
        tint = tints[index % 3]
        core = _splat(width, height, [(x, y, 1.0)], 0.7 * size + 0.3)
        halo = canvas.blur(core, 3.0, wrap=True) * 3.0
        star = core * 1.3 + halo * 0.5 * size
        if size > 0.8:
            # Four thin spikes, as a bright star shows through a lens.
            spikes = _splat(width, height, [(x + d, y, 0.5 * (1 - abs(d) / 9)) for d in np.arange(-9, 9.5, 0.5)]
                            + [(x, y + d, 0.5 * (1 - abs(d) / 9)) for d in np.arange(-9, 9.5, 0.5)], 0.45)
            star = star + spikes * 0.5
        layer = canvas.add(layer, _tinted(star, tint))
    return layer


def _wrapped(ctx, width, height, x, y, radius, draw_at):
    for ox in (-width, 0, width):
        for oy in (-height, 0, height):
            if -radius < x + ox < width + radius and -radius < y + oy < height + radius:
                draw_at(ctx, x + ox, y + oy)


def bubbles():
    width, height = 326, 303
    rng = np.random.default_rng(2)
    colours = [(0.35, 0.60, 1.0), (0.35, 0.95, 0.70), (0.70, 0.45, 1.0)]
    layer = canvas.new_layer(width, height)
    for index in range(17):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        radius = rng.uniform(5, 17)
        rgb = colours[index % 3]
        crescent = index % 4 == 3
        angle = rng.uniform(0, 2 * math.pi)

        def shape(ctx, radius=radius, crescent=crescent, angle=angle, x=x, y=y):
            def at(c, px, py):
                if crescent:
                    c.new_sub_path()
                    c.arc(px, py, radius, 0, 2 * math.pi)
                    c.new_sub_path()
                    c.arc_negative(px + math.cos(angle) * radius * 0.45, py + math.sin(angle) * radius * 0.45,
                                   radius * 0.9, 2 * math.pi, 0)
                else:
                    c.new_sub_path()
                    c.arc(px, py, radius, 0, 2 * math.pi)
            ctx.set_fill_rule(0)
            _wrapped(ctx, width, height, x, y, radius + 2, at)

        body = canvas.mask(width, height, shape)
        if crescent:
            bubble = canvas.colourise(body, rgb, 0.55)
        else:
            rim = np.clip(body - canvas.mask(width, height, lambda c, r=radius, x=x, y=y: _wrapped(
                c, width, height, x, y, r + 2, lambda cc, px, py: (cc.new_sub_path(), cc.arc(px, py, r - 1.6, 0, 2 * math.pi)))), 0, 1)
            bubble = canvas.colourise(body, rgb, 0.10)
            bubble = canvas.over(bubble, canvas.colourise(rim, rgb, 0.55))
            spot = canvas.mask(width, height, lambda c, r=radius, x=x, y=y: _wrapped(
                c, width, height, x - r * 0.4, y - r * 0.4, r, lambda cc, px, py: (cc.new_sub_path(), cc.arc(px, py, r * 0.22, 0, 2 * math.pi))))
            bubble = canvas.over(bubble, canvas.colourise(canvas.blur(spot, 0.8, wrap=True), (1, 1, 1), 0.6))
        soft = canvas.blur(bubble, 0.7, wrap=True)
        layer = canvas.over(layer, soft)
        layer = canvas.add(layer, canvas.blur(bubble, 4.0, wrap=True), 0.6)
    return layer


def _heart_path(ctx, cx, cy, sx, sy):
    steps = 240
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        px, py = cx + x * sx, cy - y * sy
        (ctx.move_to if i == 0 else ctx.line_to)(px, py)
    ctx.close_path()


def heart():
    width, height = 227, 242
    pink, hot = (1.0, 0.42, 0.74), (1.0, 0.82, 0.93)
    shape = lambda ctx: _heart_path(ctx, width / 2, height / 2 - 8, 5.55, 6.0)
    line = canvas.stroke_mask(width, height, shape, 4.5)
    core = canvas.stroke_mask(width, height, shape, 1.6)
    inside = canvas.mask(width, height, shape)
    layer = canvas.colourise(canvas.blur(inside, 10), pink, 0.10)
    layer = canvas.add(layer, glow.glow(line, (0.95, 0.25, 0.65), 14.0, 1.1))
    layer = canvas.add(layer, glow.glow(line, pink, 5.0, 1.2))
    layer = canvas.over(layer, canvas.colourise(line, pink, 0.9))
    layer = canvas.add(layer, canvas.colourise(canvas.blur(core, 0.6), hot, 0.9))
    return layer


def five_point_star(ctx, cx, cy, outer, inner, rotation=-math.pi / 2):
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / 5
        (ctx.move_to if i == 0 else ctx.line_to)(cx + radius * math.cos(angle), cy + radius * math.sin(angle))
    ctx.close_path()


def shooting_star():
    width, height = 191, 187
    head = (21.0, 165.0)
    tail = (186.0, 5.0)
    layer = canvas.new_layer(width, height)
    # The trail: a tapering wedge that fades from the head towards the upper right.
    dx, dy = tail[0] - head[0], tail[1] - head[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length

    def trail(ctx):
        ctx.move_to(head[0] + nx * 3.2, head[1] + ny * 3.2)
        ctx.line_to(tail[0], tail[1])
        ctx.line_to(head[0] - nx * 3.2, head[1] - ny * 3.2)
        ctx.close_path()

    wedge = canvas.mask(width, height, trail)
    yy, xx = canvas.grid(width, height)
    along = np.clip(((xx - head[0]) * dx + (yy - head[1]) * dy) / (length * length), 0, 1)
    fade = (1 - along) ** 1.6
    blue, pale = (0.35, 0.62, 1.0), (0.80, 0.92, 1.0)
    layer = canvas.add(layer, glow.glow(wedge * fade, blue, 5.0, 1.4))
    layer = canvas.add(layer, canvas.colourise(canvas.blur(wedge, 0.5) * fade, blue, 0.9))
    core = canvas.stroke_mask(width, height, lambda c: (c.move_to(*head), c.line_to(head[0] + dx * 0.6, head[1] + dy * 0.6)), 1.0)
    layer = canvas.add(layer, canvas.colourise(core * fade, pale, 0.9))
    star = canvas.mask(width, height, lambda c: five_point_star(c, head[0], head[1], 8.0, 3.6, -math.pi / 2 + 0.3))
    yellow = (1.0, 0.88, 0.30)
    layer = canvas.add(layer, glow.glow(star, (1.0, 0.75, 0.2), 6.0, 1.2))
    layer = canvas.over(layer, canvas.colourise(star, yellow))
    layer = canvas.add(layer, canvas.colourise(glow.disc(width, height, head[0], head[1], 3.5), (1, 1, 0.9), 0.9))
    return layer


# --- the skyline ----------------------------------------------------------------------------

def buildings():
    """The skyline as a list of (left, top, width, kind) from left to right, always the same."""
    rng = np.random.default_rng(6)
    blocks = []
    x = -6.0
    while x < 356:
        width = float(rng.integers(16, 44))
        top = float(rng.integers(300, 392))
        kind = "flat"
        if rng.random() < 0.25:
            top = float(rng.integers(262, 300))
            kind = "tower"
        elif rng.random() < 0.25:
            kind = "stepped"
        blocks.append((x, top, width, kind))
        x += width - float(rng.integers(0, 5))
    return blocks


def _building_path(ctx, left, top, width, kind, bottom=600.0):
    right = left + width
    ctx.move_to(left, bottom)
    if kind == "stepped":
        step = min(8.0, width / 4)
        ctx.line_to(left, top + 12)
        ctx.line_to(left + step, top + 12)
        ctx.line_to(left + step, top)
        ctx.line_to(right - step, top)
        ctx.line_to(right - step, top + 12)
        ctx.line_to(right, top + 12)
    elif kind == "tower":
        ctx.line_to(left, top + 6)
        ctx.line_to(left + width * 0.3, top)
        ctx.line_to(left + width * 0.45, top)
        ctx.line_to(left + width * 0.5, top - 22)  # the antenna
        ctx.line_to(left + width * 0.55, top)
        ctx.line_to(left + width * 0.7, top)
        ctx.line_to(right, top + 6)
    else:
        ctx.line_to(left, top)
        ctx.line_to(right, top)
    ctx.line_to(right, bottom)
    ctx.close_path()


def _skyline_mask(width, height):
    def shape(ctx):
        for left, top, w, kind in buildings():
            _building_path(ctx, left, top, w, kind)
    return canvas.mask(width, height, shape)


def window_grid():
    """Every window of the skyline as (x, y) of its top-left corner; windows are 2 × 3 px."""
    windows = []
    for left, top, width, kind in buildings():
        inset = 8 if kind == "stepped" else 3
        first_row = top + (14 if kind == "stepped" else 6)
        columns = np.arange(math.ceil(left + inset), left + width - inset - 2, 5)
        for y in np.arange(math.ceil(first_row), 600, 6):
            for x in columns:
                windows.append((float(x), float(y)))
    return windows


def skyline():
    width, height = layout.WINDOW
    cx, cy = layout.MOON_CENTRE
    radius = layout.MOON_RADIUS
    layer = canvas.vertical_gradient(width, height, [
        (0.0, (0.075, 0.030, 0.140)), (0.35, (0.170, 0.070, 0.270)), (0.55, (0.300, 0.130, 0.390)),
        (0.75, (0.420, 0.200, 0.470)), (1.0, (0.300, 0.140, 0.380))])
    yy, xx = canvas.grid(width, height)
    distance = np.sqrt((xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2)
    # The pattern: fine rings around the moon window and a halftone of dots that fades out.
    rings = 0.5 + 0.5 * np.cos((distance - radius) * 2 * math.pi / 7.0)
    ring_fade = np.clip(1 - (distance - radius) / 170, 0, 1) ** 1.5
    layer[..., :3] *= (1.0 + 0.13 * rings * ring_fade)[..., None]
    cell = 9.0
    gx = (xx + 0.5) - (np.floor((xx + 0.5) / cell) + 0.5) * cell
    gy = (yy + 0.5) - (np.floor((yy + 0.5) / cell) + 0.5) * cell
    dot_radius = 2.2 * np.clip(1 - (distance - radius) / 220, 0.15, 1)
    dots = canvas.edge(dot_radius - np.sqrt(gx * gx + gy * gy))
    layer = canvas.over(layer, canvas.colourise(dots, (0.85, 0.55, 1.0), 0.10))
    layer = canvas.add(layer, canvas.colourise(glow.disc(width, height, cx, cy, radius + 110, 2.0), (0.55, 0.3, 0.8), 0.35))
    # A few fixed stars in the violet sky.
    rng = np.random.default_rng(66)
    static = [(rng.uniform(0, width), rng.uniform(0, 330), rng.uniform(0.3, 0.9)) for _ in range(70)]
    layer = canvas.add(layer, canvas.colourise(np.clip(_splat(width, height, static, 0.5), 0, 1), (0.95, 0.9, 1.0)))
    layer = light.grain(layer, 61, 0.025)
    # The moon window: a lavender halo outside the rim and a soft light just inside it.
    rim = np.clip(1.0 - np.abs(distance - radius - 1.5) / 1.6, 0, 1)
    layer = canvas.add(layer, canvas.colourise(canvas.blur(rim, 6.0), (0.85, 0.55, 1.0), 0.9))
    hole = canvas.edge(radius - distance)
    layer = layer * (1.0 - hole)[..., None]
    inner = np.clip(1 - (radius - distance) / 14.0, 0, 1) ** 2 * hole
    layer = canvas.over(layer, canvas.colourise(inner, (0.80, 0.55, 1.0), 0.45))
    layer = canvas.over(layer, canvas.colourise(rim, (0.98, 0.88, 1.0), 0.95))
    # The skyline, dark against both skies, rimmed by the light from the upper left.
    city = _skyline_mask(width, height)
    body = canvas.vertical_gradient(width, height, [(0.0, (0.05, 0.035, 0.08)), (0.5, (0.035, 0.025, 0.06)),
                                                    (1.0, (0.015, 0.01, 0.025))])
    body = canvas.multiply_alpha(body, city)
    body = light.bevel(body, city, 0.0, 1.2, highlight=0.30, shadow=0.0)
    layer = canvas.over(layer, body)
    windows = _windows_layer(width, height, 0, height, 660, 0.18, dim=True)
    layer = canvas.over(layer, canvas.multiply_alpha(windows, city))
    # Red warning lights on the towers' antennas.
    for left, top, w, kind in buildings():
        if kind == "tower":
            layer = canvas.add(layer, glow.glow(glow.disc(width, height, left + w * 0.5, top - 21, 1.6), (1.0, 0.15, 0.1), 2.0, 3.0))
            layer = canvas.add(layer, canvas.colourise(glow.disc(width, height, left + w * 0.5, top - 21, 1.4), (1.0, 0.5, 0.4)))
    return layer


def _windows_layer(width, height, y0, rows, seed, share, dim=False):
    rng = np.random.default_rng(seed)
    lit = canvas.new_coverage(width, rows)
    tone = canvas.new_layer(width, rows)[..., :3]
    palette = np.array([(1.0, 0.70, 0.28), (1.0, 0.82, 0.45), (1.0, 0.58, 0.22), (0.95, 0.85, 0.65)], np.float32)
    px = canvas.px
    for x, y in window_grid():
        if rng.random() >= share:
            continue
        brightness = rng.uniform(0.55, 1.0) * (0.35 if dim else 1.0)
        colour = palette[rng.integers(0, len(palette))]
        ix, iy = int(x), int(y) - y0
        if 0 <= iy and iy + 3 <= rows and 0 <= ix and ix + 2 <= width:
            lit[px(iy) : px(iy + 3), px(ix) : px(ix + 2)] = brightness
            tone[px(iy) : px(iy + 3), px(ix) : px(ix + 2)] = colour
    layer = canvas.new_layer(width, rows)
    layer[..., :3] = tone * lit[..., None]
    layer[..., 3] = lit
    if not dim:
        layer = canvas.add(layer, canvas.blur(layer, 2.0), 0.9)
    return layer


def city_windows(index):
    """One of the four patterns of lit windows, laid at (0, 319) over the skyline."""
    x, y = layout.CITY_WINDOWS
    width, rows = 350, 167
    band = slice(canvas.px(y), canvas.px(y + rows))
    layer = _windows_layer(width, 600, 0, 600, 390 + index, 0.16)[band]
    city = _skyline_mask(width, 600)[band]
    return canvas.multiply_alpha(layer, city)


def city_bokeh(index):
    """Soft out-of-focus amber lights: one of three layers that pulse at different rates."""
    width, height = 350, 68
    rng = np.random.default_rng(150 + index)
    layer = canvas.new_layer(width, height)
    tints = [(1.0, 0.66, 0.25), (1.0, 0.80, 0.42), (1.0, 0.52, 0.20), (1.0, 0.88, 0.6)]
    for _ in range(14):
        x, y = rng.uniform(0, width), rng.uniform(12, height - 12)
        radius = rng.uniform(4, 11)
        tint = tints[rng.integers(0, len(tints))]
        spot = canvas.mask(width, height, lambda c, x=x, y=y, r=radius: c.arc(x, y, r, 0, 2 * math.pi))
        ring = canvas.stroke_mask(width, height, lambda c, x=x, y=y, r=radius: c.arc(x, y, r - 0.8, 0, 2 * math.pi), 1.4)
        bokeh = canvas.colourise(canvas.blur(spot, 1.2), tint, rng.uniform(0.25, 0.45))
        bokeh = canvas.add(bokeh, canvas.colourise(canvas.blur(ring, 0.8), tint, 0.25))
        bokeh = canvas.add(bokeh, glow.glow(spot, tint, radius * 0.8, 0.35))
        layer = canvas.add(layer, bokeh)
    return layer
