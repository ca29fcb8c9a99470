"""Reads a deliverable's picture table: one line per picture, `tempN  file.png  what it shows`.

Each picture is drawn at every scale of SCALES; the file at scale 1 is the one the table
names, the file at scale S lies next to it as `name@Sx.png`.
"""
import re
from dataclasses import dataclass
from pathlib import Path

LINE = re.compile(r"^(temp[0-9]+)\s+(\S+\.png)\s+(.*)$")
SCALES = (1, 2)


@dataclass(frozen=True)
class Entry:
    name: str
    file: str
    comment: str

    def file_at(self, scale):
        return self.file if scale == 1 else self.file[: -len(".png")] + f"@{scale}x.png"


def read(path):
    entries = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        match = LINE.match(line.strip())
        if not match:
            raise SystemExit(f"{path}:{number}: expected `tempN  file.png  comment`")
        entries.append(Entry(*match.groups()))
    names = [entry.name for entry in entries]
    expected = [f"temp{i}" for i in range(1, len(entries) + 1)]
    if sorted(names, key=lambda n: int(n[4:])) != expected:
        raise SystemExit(f"{path}: names must run temp1 … temp{len(entries)} without gaps or repeats")
    return sorted(entries, key=lambda entry: int(entry.name[4:]))
