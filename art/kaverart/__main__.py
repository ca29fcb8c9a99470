"""Draws every picture of both plug-ins, then the contact sheets and window previews in docs/.

Usage: python3 -m kaverart [--pictures-only | --docs-only] [--scale S]   (art/draw_all runs this)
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


def draw_pictures(deliverable, registry, scales):
    folder = ROOT / deliverable / "pictures"
    entries = table.read(folder / "pictures.txt")
    listed = {entry.file for entry in entries}
    if listed != set(registry):
        missing, extra = sorted(listed - set(registry)), sorted(set(registry) - listed)
        raise SystemExit(f"{deliverable}: table and drawing program differ: no drawing for {missing}, not in table {extra}")
    for scale in scales:
        with canvas.scaled(scale):
            for entry in entries:
                width, height, frames, opaque, draw = registry[entry.file]
                started = time.monotonic()
                layer = draw()
                expected = (height * scale, width * scale)
                if layer.shape[:2] != expected:
                    raise SystemExit(f"{deliverable} {entry.name} at {scale}x: drew {layer.shape[1]}x{layer.shape[0]}, "
                                     f"expected {expected[1]}x{expected[0]}")
                file = entry.file_at(scale)
                canvas.save_png(layer, folder / file, opaque)
                print(f"{deliverable:8} {entry.name:7} {file:35} {expected[1]}x{expected[0]}  {time.monotonic() - started:.1f}s",
                      flush=True)


def main(argv):
    parser = argparse.ArgumentParser(prog="kaverart")
    parser.add_argument("--pictures-only", action="store_true")
    parser.add_argument("--docs-only", action="store_true")
    parser.add_argument("--scale", type=int, choices=table.SCALES, help="draw the pictures at this scale only")
    args = parser.parse_args(argv)
    fonts.verify()
    if not args.docs_only:
        for deliverable, registry in DELIVERABLES.items():
            draw_pictures(deliverable, registry, [args.scale] if args.scale else table.SCALES)
    if not args.pictures_only:
        docs.write_all(ROOT)


if __name__ == "__main__":
    main(sys.argv[1:])
