"""Draws every picture of both plug-ins, then the contact sheets and window previews in docs/.

Usage: python3 -m kaverart [--pictures-only | --docs-only]   (art/draw_all runs this)
"""
import argparse
import sys
import time
from pathlib import Path

from . import canvas, docs, fonts, table
from .halcory import pictures as halcory_pictures
from .vintrel import pictures as vintrel_pictures

ROOT = Path(__file__).resolve().parents[2]
DELIVERABLES = {
    "vintrel": vintrel_pictures.PICTURES,
    "halcory": halcory_pictures.PICTURES,
}


def draw_pictures(deliverable, registry):
    folder = ROOT / deliverable / "pictures"
    entries = table.read(folder / "pictures.txt")
    listed = {entry.file for entry in entries}
    if listed != set(registry):
        missing, extra = sorted(listed - set(registry)), sorted(set(registry) - listed)
        raise SystemExit(f"{deliverable}: table and drawing program differ: no drawing for {missing}, not in table {extra}")
    for entry in entries:
        width, height, frames, opaque, draw = registry[entry.file]
        started = time.monotonic()
        layer = draw()
        if layer.shape[:2] != (height, width):
            raise SystemExit(f"{deliverable} {entry.name}: drew {layer.shape[1]}x{layer.shape[0]}, expected {width}x{height}")
        canvas.save_png(layer, folder / entry.file, opaque)
        print(f"{deliverable:8} {entry.name:7} {entry.file:32} {width}x{height}  {time.monotonic() - started:.1f}s", flush=True)


def main(argv):
    parser = argparse.ArgumentParser(prog="kaverart")
    parser.add_argument("--pictures-only", action="store_true")
    parser.add_argument("--docs-only", action="store_true")
    args = parser.parse_args(argv)
    fonts.verify()
    if not args.docs_only:
        for deliverable, registry in DELIVERABLES.items():
            draw_pictures(deliverable, registry)
    if not args.pictures_only:
        docs.write_all(ROOT)


if __name__ == "__main__":
    main(sys.argv[1:])
