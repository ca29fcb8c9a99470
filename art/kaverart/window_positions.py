"""Where the editors put things, read from the copy of each layout table beside the deliverable's
modules (<deliverable>/window.json); a test of the plug-ins keeps each copy equal to its table, so
the pictures line up with the controls without the positions being written twice."""
import json
from pathlib import Path


def read(deliverable):
    """The table's entries by name, each a tuple of window pixels (x, y[, width, height])."""
    path = Path(__file__).parent / deliverable / "window.json"
    return {name: tuple(numbers) for name, numbers in json.loads(path.read_text()).items()}
