#!/usr/bin/python3
"""Renders the plate of stock icons into assets/theme/stock_icons.tga.

Usage: make_stock_icons.py FOLDER, where FOLDER is the npm package @tabler/icons (3.57.0), unpacked.
Needs Debian's python3-pil and librsvg2-bin. stock_icons.txt chooses the pictures.
"""

import io
import re
import subprocess
import sys
from pathlib import Path

from PIL import Image

TOOLS = Path(__file__).resolve().parent
NAMES = TOOLS.parent / "sdk" / "sys" / "img" / "theme" / "stock_icon_names.inc"
OUT = TOOLS.parent / "assets" / "theme" / "stock_icons.tga"

CELL = 32
COLUMNS = 16
PLACEHOLDER = "square-dashed"
COLOURS = {"white": "#ffffff", "gold": "#f0be3c", "blue": "#5a9bf0", "green": "#50c864", "red": "#e6503c"}


def cell(svg, colour="white"):
    """The colour fills the transparent pixels too, so that scaling does not darken the edges."""
    command = ["rsvg-convert", "--width", str(CELL), "--height", str(CELL), svg]
    shape = Image.open(io.BytesIO(subprocess.run(command, check=True, capture_output=True).stdout))
    picture = Image.new("RGBA", (CELL, CELL), COLOURS[colour])
    picture.putalpha(shape.getchannel("A"))
    return picture


def main(package):
    lines = (line.split() for line in (TOOLS / "stock_icons.txt").read_text().splitlines() if line[0] != "#")
    pictures = {name: picture for name, *picture in lines}
    plate = Image.new("RGBA", (CELL * COLUMNS, CELL * COLUMNS))
    for index, name in enumerate(re.findall(r'"(\w+)"', NAMES.read_text())):
        icon, *colour = [PLACEHOLDER] if name.isdigit() else pictures[name]
        picture = cell(Path(package) / "icons" / "outline" / f"{icon}.svg", *colour)
        plate.paste(picture, (index % COLUMNS * CELL, index // COLUMNS * CELL))
    plate.save(OUT, compression="tga_rle")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
