"""Where the editors put things, read from each window's description beside the deliverable's
modules (<deliverable>/window.json). The editors' layout tables are compiled from the same file,
so the pictures line up with the controls without the positions being written twice."""
import json
from pathlib import Path


def read(deliverable):
    """The table's entries by name, each a tuple of window pixels (x, y[, width, height])."""
    path = Path(__file__).parent / deliverable / "window.json"
    return {name: tuple(numbers) for name, numbers in json.loads(path.read_text()).items()}
