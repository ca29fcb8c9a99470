"""A tiny stand-in for the editors' drawing calls, used to assemble the window previews.

Pictures are drawn at integer positions, optionally through a source rectangle, an opacity,
a clip (a child component's bounds) or an affine transform, with nearest-neighbour sampling,
which is what the editors' low resampling quality does.
"""
import math

import cairo

from . import canvas


class Window:
    def __init__(self, width, height, background=(0, 0, 0)):
        self.surface, self.ctx = canvas.context(width, height)
        self.ctx.set_source_rgb(*background)
        self.ctx.paint()
        self._cache = {}

    def _surface(self, layer):
        key = id(layer)
        if key not in self._cache:
            self._cache[key] = (layer, canvas.layer_to_surface(layer))
        return self._cache[key][1]

    def draw(self, layer, x, y, opacity=1.0, source=None, clip=None):
        """Draws layer (or its source rectangle sx, sy, w, h) with its top-left at (x, y)."""
        ctx = self.ctx
        ctx.save()
        if clip:
            ctx.rectangle(*clip)
            ctx.clip()
        sx, sy, w, h = source if source else (0, 0, layer.shape[1], layer.shape[0])
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        ctx.set_source_surface(self._surface(layer), x - sx, y - sy)
        ctx.get_source().set_filter(cairo.FILTER_NEAREST)
        ctx.paint_with_alpha(opacity)
        ctx.restore()

    def draw_transformed(self, layer, origin, translate, angle, pivot, opacity=1.0, clip=None):
        """Draws layer translated by `translate`, then rotated by `angle` about `pivot`,
        all in the coordinates of a component whose top-left is `origin`."""
        ctx = self.ctx
        ctx.save()
        if clip:
            ctx.rectangle(*clip)
            ctx.clip()
        ctx.translate(*origin)
        ctx.translate(*pivot)
        ctx.rotate(angle)
        ctx.translate(-pivot[0], -pivot[1])
        ctx.translate(*translate)
        ctx.set_source_surface(self._surface(layer), 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_NEAREST)
        ctx.paint_with_alpha(opacity)
        ctx.restore()

    def tile(self, layer, anchor_x, anchor_y):
        """Fills the whole window with copies of layer, one of them at the anchor."""
        ctx = self.ctx
        ctx.save()
        pattern = cairo.SurfacePattern(self._surface(layer))
        pattern.set_extend(cairo.EXTEND_REPEAT)
        pattern.set_filter(cairo.FILTER_NEAREST)
        matrix = cairo.Matrix()
        matrix.translate(-anchor_x, -anchor_y)
        pattern.set_matrix(matrix)
        ctx.set_source(pattern)
        ctx.paint()
        ctx.restore()

    def line(self, x1, y1, x2, y2, thickness, rgb, alpha):
        ctx = self.ctx
        ctx.save()
        ctx.set_source_rgba(*rgb, alpha)
        ctx.set_line_width(thickness)
        ctx.move_to(x1, y1)
        ctx.line_to(x2, y2)
        ctx.stroke()
        ctx.restore()

    def layer(self):
        return canvas.surface_to_layer(self.surface)


def degrees(value):
    return value * math.pi / 180.0
