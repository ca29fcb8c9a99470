"""The pictures as a person checks them: a contact sheet per plug-in, every picture on a
checkerboard with its name and size. The windows themselves are the real ones, in the
screenshots that scripts/screenshots takes from the built plug-ins."""
import math

import numpy as np
from PIL import Image

from . import canvas, fonts, table
from .halcory import pictures as halcory_pictures
from .vintrel import pictures as vintrel_pictures

SHEET_WIDTH = 1500
MAX_COLUMN = 620  # strips taller than this are shown as columns of frames
BACKGROUND = (0.20, 0.21, 0.23)


def load(path):
    """A PNG as a premultiplied layer, as the editors will see it after decoding."""
    image = Image.open(path).convert("RGBA")
    pixels = np.asarray(image, np.float32) / 255.0
    pixels[..., :3] *= pixels[..., 3:4]
    return pixels


def checkerboard(width, height, cell=8):
    yy, xx = np.mgrid[0:height, 0:width]
    light = ((xx // cell + yy // cell) % 2 == 0)
    tone = np.where(light, 0.40, 0.30).astype(np.float32)
    layer = np.ones((height, width, 4), np.float32)
    layer[..., 0] = tone
    layer[..., 1] = tone
    layer[..., 2] = tone
    return layer


def caption(width, height, lines, size=12.0, rgb=(0.92, 0.92, 0.94)):
    def build(ctx):
        for index, text in enumerate(lines):
            fonts.text_path(ctx, fonts.CAPTION, size, text, 2, size + index * (size + 3))
    return canvas.colourise(canvas.mask(width, height, build), rgb)


def _as_columns(layer, frames):
    """Splits a tall strip into side-by-side columns of whole frames, 6 px apart."""
    height, width = layer.shape[:2]
    frame_height = height // frames
    per_column = max(1, MAX_COLUMN // frame_height)
    columns = math.ceil(frames / per_column)
    out = canvas.new_layer(columns * (width + 6) - 6, per_column * frame_height)
    for index in range(frames):
        column, row = divmod(index, per_column)
        out[row * frame_height : (row + 1) * frame_height, column * (width + 6) : column * (width + 6) + width] = \
            layer[index * frame_height : (index + 1) * frame_height]
    return out


def contact_sheet(root, deliverable, registry, title):
    folder = root / deliverable / "pictures"
    tiles = []
    for entry in table.read(folder / "pictures.txt"):
        picture = load(folder / entry.file)
        height, width = picture.shape[:2]
        frames = registry[entry.file][2]
        shown = _as_columns(picture, frames) if height > MAX_COLUMN else picture
        zoom = 24 if max(shown.shape[:2]) < 4 else 4 if max(shown.shape[:2]) <= 20 else 2 if max(shown.shape[:2]) <= 64 else 1
        if zoom > 1:  # small pictures are enlarged, pixel for pixel, so that they can be judged
            shown = np.repeat(np.repeat(shown, zoom, axis=0), zoom, axis=1)
        frame_note = f", {frames} frames" if frames > 1 else ""
        frame_note += f"  (shown x{zoom})" if zoom > 1 else ""
        lines = [f"{entry.name}  {width} x {height}{frame_note}", entry.file]
        tile_width = max(shown.shape[1] + 8, 250)
        tile = canvas.solid(tile_width, shown.shape[0] + 8 + 36, BACKGROUND)
        board = checkerboard(shown.shape[1], shown.shape[0])
        tile = canvas.place(tile, canvas.over(board, shown), 4, 4)
        tile = canvas.place(tile, caption(tile_width, 36, lines, 11.0), 4, shown.shape[0] + 8)
        tiles.append(tile)
    # Shelf packing, left to right, in table order.
    rows, row, row_width = [], [], 0
    for tile in tiles:
        if row and row_width + tile.shape[1] + 10 > SHEET_WIDTH - 20:
            rows.append(row)
            row, row_width = [], 0
        row.append(tile)
        row_width += tile.shape[1] + 10
    rows.append(row)
    heading = 40
    height = heading + sum(max(t.shape[0] for t in r) + 12 for r in rows) + 10
    sheet = canvas.solid(SHEET_WIDTH, height, (0.14, 0.15, 0.16))
    sheet = canvas.place(sheet, caption(SHEET_WIDTH, 30, [title], 18.0), 10, 8)
    y = heading
    for r in rows:
        x = 10
        for tile in r:
            sheet = canvas.place(sheet, tile, x, y)
            x += tile.shape[1] + 10
        y += max(t.shape[0] for t in r) + 12
    return sheet


def write_all(root):
    out = root / "docs"
    out.mkdir(exist_ok=True)
    for deliverable, registry, title in (
        ("vintrel", vintrel_pictures.PICTURES, "Vintrel pictures (VST3)"),
        ("halcory", halcory_pictures.PICTURES, "Halcory pictures (VST2)"),
    ):
        sheet = contact_sheet(root, deliverable, registry, title)
        canvas.save_png(sheet, out / f"{deliverable}-contact-sheet.png", opaque=True)
        print(f"docs     {deliverable}-contact-sheet.png", flush=True)
