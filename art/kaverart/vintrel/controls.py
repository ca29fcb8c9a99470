"""Vintrel's control pictures: the rolling ball and its bar, the two knobs, the switches, the
stars that light with the knobs, the lamp glow and the lightning bolt."""
import math

import cairo
import numpy as np

from .. import canvas, fonts, glow, hardware, light
from .scene import five_point_star

GOLD_STOPS = [(0.0, (1.0, 0.93, 0.62)), (0.35, (0.86, 0.66, 0.25)), (0.55, (0.55, 0.36, 0.10)),
              (0.8, (0.90, 0.72, 0.32)), (1.0, (0.62, 0.44, 0.15))]
CYAN = (0.25, 0.90, 1.0)
COPPER_DARK = (0.36, 0.15, 0.07)
COPPER_LIGHT = (1.0, 0.70, 0.48)


# --- the rolling ball --------------------------------------------------------------------------

def _ball_frame(frame):
    def render(width, height, scale):
        radius = 31.0 * scale
        cx, cy = width / 2, height / 2 - 0.5 * scale
        yy, xx = np.mgrid[0:height, 0:width].astype(np.float32)
        x, y = (xx + 0.5 - cx) / radius, (yy + 0.5 - cy) / radius
        r2 = x * x + y * y
        inside = np.clip((1.0 - np.sqrt(r2)) * radius, 0, 1)
        z = np.sqrt(np.clip(1.0 - r2, 0, 1))
        # Chrome mirrors the room: the reflected ray's height picks sky, horizon or floor.
        ry = 2 * z * y  # reflection of the view ray (0, 0, 1) about the normal (x, y, z), y part
        up = -ry
        sky = np.clip(up, 0, 1)
        floor = np.clip(-up, 0, 1)
        tone = 0.55 + 0.40 * sky ** 0.6 - 0.45 * floor ** 0.5
        tone = np.where(np.abs(up) < 0.06, 0.18, tone)  # the dark horizon line
        body = np.stack([tone * 0.92, tone * 0.97, tone * 1.05], axis=2)
        body += (floor ** 1.5)[..., None] * np.array([0.05, 0.45, 0.60], np.float32)  # cyan from the bar
        # Glass seams: three great circles through the rolling axis, 60 degrees apart; each frame
        # turns them 20 degrees, so frames 0, 1, 2 repeat seamlessly as the ball rolls.
        turn = math.radians(20.0 * frame)
        py = y * math.cos(turn) - z * math.sin(turn)
        pz = y * math.sin(turn) + z * math.cos(turn)
        seams = np.zeros_like(x)
        for k in range(3):
            angle = math.radians(60.0 * k)
            distance = np.abs(py * math.cos(angle) + pz * math.sin(angle))
            seams = np.maximum(seams, np.clip((0.10 - distance) * radius * 0.5, 0, 1))
        glass = np.array([0.30, 0.85, 1.0], np.float32) * (0.55 + 0.45 * z)[..., None]
        body = body * (1 - 0.85 * seams[..., None]) + glass * (0.85 * seams)[..., None]
        # The light from the upper left, sharp on chrome, and the dark rim where the ball turns away.
        specular = np.exp(-(((x + 0.36) / 0.16) ** 2 + ((y + 0.40) / 0.12) ** 2))
        body = body * (0.55 + 0.45 * z ** 0.35)[..., None] + specular[..., None] * 1.1
        body = np.clip(body, 0, 1)
        layer = np.zeros((height, width, 4), np.float32)
        layer[..., :3] = body * inside[..., None]
        layer[..., 3] = inside
        return layer

    frame_layer = canvas.supersampled(70, 70, 4, render)
    shadow = light.drop_shadow(canvas.mask(70, 70, lambda c: hardware.circle(c, 35, 34.5, 31)), 2.0, 0.45, (1.2, 2.0))
    return canvas.over(shadow, frame_layer)


def ball_strip():
    """70 × 210: three frames of the ball; only its glass seams turn from frame to frame."""
    return np.concatenate([_ball_frame(frame) for frame in range(3)], axis=0)


# --- the main slider's bar ----------------------------------------------------------------------

def _gold(x0, y0, x1, y1):
    gradient = cairo.LinearGradient(x0, y0, x1, y1)
    for position, rgb in GOLD_STOPS:
        gradient.add_color_stop_rgb(position, *rgb)
    return gradient


def main_bar():
    """337 × 140: the glowing cyan capsule with gold end rings, clamps and a cradle under the ball."""
    width, height = 337, 140
    capsule = (14, 34, 309, 28)
    ball_cx, ball_cy = 167.0, 102.0
    body = canvas.mask(width, height, lambda c: hardware.rounded_rect(c, *capsule, 14))
    core = canvas.mask(width, height, lambda c: hardware.rounded_rect(c, 24, 44, 289, 8, 4))
    layer = glow.glow(body, (0.1, 0.75, 1.0), 9.0, 0.9)
    layer = canvas.add(layer, glow.glow(core, CYAN, 4.0, 1.2))
    tube = canvas.vertical_gradient(width, height, [(0.0, (0.0, 0.3, 0.5)), (34 / 140, (0.05, 0.45, 0.7)),
                                                   (48 / 140, (0.45, 0.98, 1.0)), (62 / 140, (0.0, 0.35, 0.6)),
                                                   (1.0, (0.0, 0.2, 0.4))])
    layer = canvas.over(layer, canvas.multiply_alpha(tube, body))
    layer = canvas.add(layer, canvas.colourise(canvas.blur(core, 1.2), (0.85, 1.0, 1.0), 0.9))
    shine = canvas.mask(width, height, lambda c: hardware.rounded_rect(c, 24, 37, 289, 4, 2))
    layer = canvas.over(layer, canvas.colourise(canvas.blur(shine, 0.7), (1, 1, 1), 0.55))

    def metal(ctx):
        # Gold rings at both ends of the capsule.
        for x in (14, 20, 26, 305, 311, 317):
            hardware.rounded_rect(ctx, x, 31, 5, 34, 2.5)
        ctx.set_source(_gold(0, 31, 0, 65))
        ctx.fill()
        # Two clamps hang from the capsule and hook round the ball; a small arc cradles it.
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        for side in (-1, 1):
            x = ball_cx + side * 37
            ctx.move_to(x, 58)
            ctx.line_to(x, 92)
            ctx.curve_to(x, 100, x - side * 3, 104, x - side * 7, 104)
        ctx.new_sub_path()
        ctx.arc(ball_cx, ball_cy + 4, 30, math.radians(60), math.radians(120))
        ctx.set_line_width(5.0)
        ctx.set_source(_gold(0, 56, 0, 136))
        ctx.stroke()
        for side in (-1, 1):
            hardware.rounded_rect(ctx, ball_cx + side * 37 - 6, 56, 12, 9, 3)
        hardware.circle(ctx, ball_cx, ball_cy + 34, 3.5)
        ctx.set_source(_gold(0, 56, 0, 140))
        ctx.fill()

    gold = canvas.draw(width, height, metal)
    gold = light.bevel(gold, gold[..., 3], 1.0, 2.5, highlight=0.5, shadow=0.45)
    layer = canvas.over(layer, light.drop_shadow(gold[..., 3], 1.5, 0.5))
    return canvas.over(layer, gold)


# --- the warmth knob ------------------------------------------------------------------------------

def _fan_face(frame):
    width = height = 91
    cx = cy = 45.5
    def render(w, h, scale):
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        x, y = (xx + 0.5) / scale - cx, (yy + 0.5) / scale - cy
        r = np.sqrt(x * x + y * y)
        theta = np.arctan2(y, x) - math.radians(12.0 * frame)
        inside = np.clip((44.0 - r) * scale, 0, 1)
        # Turned copper: a fan of light across the grain, fine rings, knurls at the rim.
        fan = 0.5 + 0.5 * np.cos(2 * (theta + math.radians(45)))
        fan = fan ** 3
        rings = 0.04 * np.sin(r * 2.4)
        base = np.array(COPPER_DARK, np.float32) + (np.array(COPPER_LIGHT, np.float32) - np.array(COPPER_DARK, np.float32)) * (fan * 0.85 + 0.1)[..., None]
        base = base * (1 + rings)[..., None]
        knurl = (r > 40.0) * (0.75 + 0.25 * np.cos(theta * 60))
        base = np.where((r > 40.0)[..., None], base * knurl[..., None], base)
        layer = np.zeros((h, w, 4), np.float32)
        layer[..., :3] = np.clip(base, 0, 1) * inside[..., None]
        layer[..., 3] = inside
        return layer

    face = canvas.supersampled(width, height, 3, render)
    return light.bevel(face, face[..., 3], 1.5, 2.0, highlight=0.4, shadow=0.4)


def warmth_face_strip():
    """91 × 364: four frames of the copper face; the editor draws the top one."""
    return np.concatenate([_fan_face(frame) for frame in range(4)], axis=0)


def warmth_glow_ring():
    """78 × 78: a soft red ring of light round the cap, on the copper face."""
    size = 78
    ring = canvas.stroke_mask(size, size, lambda c: hardware.circle(c, 39, 39, 30), 3.0)
    layer = glow.glow(ring, (1.0, 0.10, 0.12), 6.0, 1.3)
    layer = canvas.add(layer, glow.glow(ring, (1.0, 0.3, 0.25), 2.0, 1.0))
    return canvas.add(layer, canvas.colourise(ring, (1.0, 0.75, 0.7), 0.8))


def warmth_cap():
    """61 × 61: the beige cap, centred on (31.5, 28) so it turns about the knob's centre.

    The word WARMTH runs across it and a short red line at its lower left points at the value.
    """
    size = 61
    cx, cy, radius = 31.5, 28.0, 25.0
    disc = canvas.mask(size, size, lambda c: hardware.circle(c, cx, cy, radius))

    def dome(ctx):
        gradient = cairo.RadialGradient(cx, cy - 3, 2, cx, cy, radius)
        gradient.add_color_stop_rgb(0.0, 0.96, 0.91, 0.80)
        gradient.add_color_stop_rgb(0.75, 0.88, 0.80, 0.66)
        gradient.add_color_stop_rgb(1.0, 0.66, 0.57, 0.44)
        hardware.circle(ctx, cx, cy, radius)
        ctx.set_source(gradient)
        ctx.fill()

    layer = light.drop_shadow(disc, 2.0, 0.6, (0.0, 1.5))
    layer = canvas.over(layer, canvas.draw(size, size, dome))
    layer = light.grain(layer, 371, 0.03)
    rim = canvas.stroke_mask(size, size, lambda c: hardware.circle(c, cx, cy, radius - 0.8), 1.2)
    layer = canvas.over(layer, canvas.colourise(rim, (1, 1, 1), 0.25))
    word = canvas.mask(size, size, lambda c: fonts.text_path(c, fonts.SMALL, 8.5, "WARMTH", cx, cy + 3.0, "centre", 0.4))
    layer = canvas.over(layer, canvas.colourise(light.shift(word, 0, 0.7), (1, 1, 1), 0.5))
    layer = canvas.over(layer, canvas.colourise(word, (0.50, 0.08, 0.08)))
    angle = math.radians(135)  # towards the lower left
    pointer = canvas.stroke_mask(size, size, lambda c: (
        c.move_to(cx + math.cos(angle) * 13, cy + math.sin(angle) * 13),
        c.line_to(cx + math.cos(angle) * 22, cy + math.sin(angle) * 22)), 2.6)
    return canvas.over(layer, canvas.colourise(pointer, (0.85, 0.08, 0.08)))


def warmth_bezel():
    """94 × 94: two glossy red rings round the knob, open in the middle."""
    size = 94
    c = 47.0
    outer = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 46.5))
    gap_outer = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 42.5))
    gap_inner = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 41.0))
    inner = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 37.5))
    rings = np.clip(outer - gap_outer, 0, 1) + np.clip(gap_inner - inner, 0, 1)
    groove = np.clip(gap_outer - gap_inner, 0, 1)
    red = canvas.vertical_gradient(size, size, [(0.0, (0.95, 0.25, 0.25)), (0.5, (0.70, 0.06, 0.08)), (1.0, (0.40, 0.02, 0.04))])
    layer = canvas.multiply_alpha(red, rings)
    layer = light.bevel(layer, rings, 1.0, 3.0, highlight=0.6, shadow=0.5)
    layer = canvas.over(layer, canvas.colourise(groove, (0.12, 0.0, 0.02)))
    gloss = canvas.stroke_mask(size, size, lambda ctx: ctx.arc(c, c, 44.5, math.radians(200), math.radians(290)), 1.4)
    return canvas.add(layer, canvas.colourise(canvas.blur(gloss, 0.6), (1, 0.85, 0.85), 0.8))


# --- the output knob -------------------------------------------------------------------------------

def _output_face(frame):
    size = 94
    c = 47.0
    def render(w, h, scale):
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        x, y = (xx + 0.5) / scale - c, (yy + 0.5) / scale - c
        r = np.sqrt(x * x + y * y)
        theta = np.arctan2(y, x)
        face_in = np.clip((40.0 - r) * scale, 0, 1)
        bezel_in = np.clip((46.5 - r) * scale, 0, 1) - face_in
        sheen = 0.5 + 0.5 * np.cos(2 * (theta + math.radians(45 + 10 * frame)))
        grey = 0.34 + 0.30 * sheen ** 2 + 0.02 * np.sin(r * 3.0)
        face = np.stack([grey * 0.97, grey, grey * 1.02], axis=2)
        # The green bezel: lit along its upper-left half.
        lit = 0.5 + 0.5 * np.cos(theta + math.radians(135))
        green = np.array([0.05, 0.42, 0.22], np.float32) + lit[..., None] * np.array([0.15, 0.40, 0.22], np.float32)
        layer = np.zeros((h, w, 4), np.float32)
        layer[..., :3] = face * face_in[..., None] + green * bezel_in[..., None]
        layer[..., 3] = face_in + bezel_in
        return layer

    face = canvas.supersampled(size, size, 3, render)
    bezel = canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 46.5)) - canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 40))
    face = light.bevel(face, np.clip(bezel, 0, 1), 1.2, 3.0, highlight=0.45, shadow=0.5)
    return canvas.over(face, light.inner_shadow(canvas.mask(size, size, lambda ctx: hardware.circle(ctx, c, c, 40)), 2.5, 0.6))


def output_face_strip():
    """94 × 376: four frames of the grey metal face in its green bezel; the top one is drawn."""
    return np.concatenate([_output_face(frame) for frame in range(4)], axis=0)


STAR_CENTRE = (47.0, 51.0)  # drawn 4 px higher, so the star turns about the knob's centre


def _output_star_shape(ctx):
    five_point_star(ctx, STAR_CENTRE[0], STAR_CENTRE[1], 31.0, 14.0)


def output_star():
    """94 × 94: yellow five-pointed star with a green outline and a light centre disc."""
    size = 94
    body = canvas.mask(size, size, _output_star_shape)
    outline = canvas.stroke_mask(size, size, _output_star_shape, 2.6)
    layer = light.drop_shadow(body, 2.0, 0.55, (0.0, 2.0))
    yellow = canvas.colourise(body, (1.0, 0.84, 0.18))
    yellow = canvas.over(yellow, canvas.colourise(glow.disc(size, size, *STAR_CENTRE, 30, 1.2) * body, (1.0, 0.97, 0.7), 0.6))
    layer = canvas.over(layer, yellow)
    layer = canvas.over(layer, canvas.colourise(outline, (0.05, 0.45, 0.20)))
    centre = canvas.mask(size, size, lambda c: hardware.circle(c, *STAR_CENTRE, 6.5))
    layer = canvas.over(layer, canvas.colourise(centre, (1.0, 0.98, 0.88)))
    return light.bevel(layer, centre, 1.0, 2.0, 0.4, 0.3)


def output_star_glow():
    """94 × 94: a soft teal glow along the same star's outline."""
    size = 94
    outline = canvas.stroke_mask(size, size, _output_star_shape, 3.0)
    body = canvas.mask(size, size, _output_star_shape)
    layer = glow.glow(outline, (0.1, 0.95, 0.85), 5.0, 1.5)
    layer = canvas.add(layer, glow.glow(outline, (0.5, 1.0, 0.95), 1.5, 0.8))
    # The light spills outwards: inside the star it fades so the yellow face stays yellow.
    keep = 1.0 - 0.75 * np.clip(body - outline, 0, 1)
    return layer * keep[..., None]


# --- switches --------------------------------------------------------------------------------------

def _bolt_path(ctx, x, y, scale, angle=0.0):
    points = [(0.55, 0.0), (0.12, 0.56), (0.46, 0.56), (0.30, 1.0), (0.88, 0.36), (0.52, 0.36), (0.78, 0.0)]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    for i, (px, py) in enumerate(points):
        (ctx.move_to if i == 0 else ctx.line_to)((px - 0.5) * scale, (py - 0.5) * scale)
    ctx.close_path()
    ctx.restore()


def enable_switch_strip():
    """45 × 90: off (dark brown key, faint engraved bolt) above on (orange key, white-hot bolt)."""
    size = 45
    key = canvas.mask(size, size, lambda c: hardware.rounded_rect(c, 3, 3, 39, 39, 7))
    bolt = canvas.mask(size, size, lambda c: _bolt_path(c, 22.5, 22.5, 26))
    off = canvas.multiply_alpha(canvas.vertical_gradient(size, size, [(0, (0.30, 0.18, 0.10)), (1, (0.16, 0.09, 0.05))]), key)
    off = light.bevel(off, key, 2.0, 2.5, 0.35, 0.5)
    off = light.engrave(off, bolt * key, 1.0, 0.18, 0.5)
    on = canvas.multiply_alpha(canvas.vertical_gradient(size, size, [(0, (1.0, 0.66, 0.20)), (1, (0.95, 0.38, 0.05))]), key)
    on = canvas.over(on, canvas.colourise(glow.disc(size, size, 22.5, 22.5, 24, 1.5) * key, (1.0, 0.9, 0.5), 0.6))
    on = light.bevel(on, key, 2.0, 2.5, 0.5, 0.45)
    on = canvas.add(on, glow.glow(bolt, (1.0, 0.95, 0.7), 3.0, 1.2) * key[..., None])
    on = canvas.over(on, canvas.colourise(bolt, (1.0, 1.0, 0.96)))
    return np.concatenate([off, on], axis=0)


def monitor_switch_strip():
    """24 × 46: an empty top frame, and below it a glowing pale-yellow star with a green rim."""
    width, height = 24, 23
    shape = lambda c: five_point_star(c, 12.0, 12.2, 9.6, 4.3)
    body = canvas.mask(width, height, shape)
    rim = canvas.stroke_mask(width, height, shape, 1.6)
    lit = glow.glow(body, (1.0, 0.95, 0.55), 2.5, 1.2)
    lit = canvas.over(lit, canvas.colourise(body, (1.0, 0.97, 0.70)))
    lit = canvas.over(lit, canvas.colourise(rim, (0.15, 0.75, 0.35)))
    lit = canvas.add(lit, canvas.colourise(glow.disc(width, height, 12, 12.2, 4.5), (1, 1, 1), 0.7))
    return np.concatenate([canvas.new_layer(width, height), lit], axis=0)


# --- stars, lamp glow and the bolt ------------------------------------------------------------------

def star_outline(size, centre, outer, rgb):
    width, height = size
    line = canvas.stroke_mask(width, height, lambda c: five_point_star(c, centre[0], centre[1], outer, outer * 0.42), 2.2)
    layer = glow.glow(line, rgb, 1.5, 0.5)
    return canvas.over(layer, canvas.colourise(line, tuple(0.55 * v for v in rgb)))


def star_glowing(size, centre, outer, rgb):
    width, height = size
    shape = lambda c: five_point_star(c, centre[0], centre[1], outer, outer * 0.42)
    line = canvas.stroke_mask(width, height, shape, 2.2)
    fill = canvas.mask(width, height, shape)
    layer = glow.glow(line, rgb, 7.0, 1.4)
    layer = canvas.add(layer, glow.glow(line, rgb, 2.5, 1.2))
    layer = canvas.add(layer, canvas.colourise(fill, rgb, 0.18))
    return canvas.add(layer, canvas.colourise(line, tuple(0.6 + 0.4 * v for v in rgb)))


def cyan_star_outline():
    return star_outline((71, 71), (35.5, 36.5), 25.0, (0.25, 0.90, 1.0))


def cyan_star_glow():
    return star_glowing((71, 71), (35.5, 36.5), 25.0, (0.25, 0.90, 1.0))


def pink_star_outline():
    return star_outline((50, 51), (25.0, 26.0), 17.0, (1.0, 0.40, 0.75))


def pink_star_glow():
    return star_glowing((50, 51), (25.0, 26.0), 17.0, (1.0, 0.40, 0.75))


def warm_ball_glow():
    """61 × 62: the lamp's warm light, a glowing ball round the stage label.

    It lies over the label, so its middle stays thin enough for MAX to read through it.
    """
    width, height = 61, 62
    cx, cy = 30.5, 31.0
    yy, xx = canvas.grid(width, height)
    d = np.sqrt((xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2)
    halo = np.exp(-((d - 20.0) / 7.5) ** 2) * 0.75 + np.exp(-(d / 30.0) ** 2) * 0.25
    halo *= np.clip((30.5 - d) / 6.0, 0, 1)
    layer = canvas.colourise(halo, (1.0, 0.55, 0.12))
    glint = glow.disc(width, height, cx - 9, cy - 11, 6, 1.5)
    return canvas.add(layer, canvas.colourise(glint, (1.0, 0.95, 0.8), 0.5))


def _lightning(ctx, dx=0.0, dy=0.0):
    points = [(4, 40), (26, 14), (28, 24), (44, 15), (40, 26), (62, 8), (34, 44), (34, 33), (18, 40), (20, 31)]
    for i, (x, y) in enumerate(points):
        (ctx.move_to if i == 0 else ctx.line_to)(x + dx, y + dy)
    ctx.close_path()


def lightning_bolt():
    """85 × 48: a yellow lightning bolt with a gold edge."""
    width, height = 85, 48
    body = canvas.mask(width, height, _lightning)
    edge = canvas.stroke_mask(width, height, _lightning, 1.6)
    layer = light.drop_shadow(body, 1.5, 0.6)
    fill = canvas.multiply_alpha(canvas.vertical_gradient(width, height, [(0, (1.0, 0.97, 0.55)), (0.6, (1.0, 0.82, 0.15)), (1, (0.95, 0.60, 0.05))]), body)
    layer = canvas.over(layer, light.bevel(fill, body, 1.2, 2.5, 0.6, 0.35))
    return canvas.over(layer, canvas.colourise(edge, (0.70, 0.40, 0.02), 0.9))


def lightning_glow():
    """85 × 48: the bolt's blurred glow; drawn 1 px right and down of the bolt, so shifted back."""
    width, height = 85, 48
    body = canvas.mask(width, height, lambda c: _lightning(c, -1.0, -1.0))
    layer = glow.glow(body, (1.0, 0.65, 0.1), 6.0, 1.6)
    layer = canvas.add(layer, glow.glow(body, (1.0, 0.9, 0.4), 2.0, 1.0))
    return canvas.add(layer, canvas.colourise(body, (1.0, 1.0, 0.85), 0.55))
