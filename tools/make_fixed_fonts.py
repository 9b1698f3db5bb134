#!/usr/bin/python3
"""Writes the four fixed-cell code page 437 fonts into assets/fonts/.

Needs Debian's python3-freetype, python3-numpy and xfonts-base. A font is a one-bit picture of
16 x 16 square cells, row after row, least significant bit first. Letters come from the X11
"fixed" fonts and from fixed_glyphs.txt; lines and blocks are computed, so that they join.
"""

import unicodedata
from pathlib import Path

import freetype
import numpy as np

TOOLS = Path(__file__).resolve().parent
OUT = TOOLS.parent / "assets" / "fonts"

CP437 = (
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    + bytes(range(32, 127)).decode("ascii")
    + "⌂"
    + bytes(range(128, 256)).decode("cp437")
)

# cell, advance, X11 font, the row on which capitals stand
FONTS = [(5, 5, None, 3), (6, 6, "4x6", 4), (7, 7, "5x7", 5), (8, 6, "5x8", 6)]


def drawn_glyphs():
    """{(cell, character): rows} from fixed_glyphs.txt."""
    glyphs = {}
    for block in (TOOLS / "fixed_glyphs.txt").read_text(encoding="utf-8").split("\n\n")[1:]:
        characters, *rows = (line.split() for line in block.splitlines())
        for i, character in enumerate(characters):
            glyphs[len(rows), character] = [[mark == "#" for mark in row[i]] for row in rows]
    return glyphs


def box_arms(character):
    """The lines, 0 to 2, that leave a box-drawing character up, down, left and right."""
    directions = {"VERTICAL": ["UP", "DOWN"], "HORIZONTAL": ["LEFT", "RIGHT"]}
    name = unicodedata.name(character).removeprefix("BOX DRAWINGS ")
    arms = dict.fromkeys(["UP", "DOWN", "LEFT", "RIGHT"], 0)
    for phrase in name.split(" AND "):
        lines = 2 if "DOUBLE" in phrase or name.startswith("DOUBLE") else 1
        for word in phrase.split():
            arms.update({arm: lines for arm in directions.get(word, [word]) if arm in arms})
    return arms.values()


def box_glyph(character, width, height):
    """Double lines are the outline of a band three pixels thick; single lines run up to them."""
    up, down, left, right = box_arms(character)
    y, x = np.ogrid[:height, :width]
    dx, dy = x - (width - 1) // 2, y - (height - 1) // 2
    arms = [(up, -dy, dx, down), (down, dy, dx, up), (left, -dx, dy, right), (right, dx, dy, left)]
    band, core, single = (np.zeros((height, width), bool) for _ in range(3))
    for index, (lines, along, across, opposite) in enumerate(arms):
        crossing = (left, right) if index < 2 else (up, down)
        if lines == 2:
            band |= (along >= (-1 if 2 in crossing else 0)) & (abs(across) <= 1)
            core |= (along >= 0) & (across == 0)
        elif lines == 1:
            single |= (along >= (1 if crossing == (2, 2) and not opposite else 0)) & (across == 0)
    return band & ~core | single


def block_glyph(character, width, height):
    y, x = np.mgrid[:height, :width]
    light = (x % 2 == 0) & (y % 2 == 0)
    return {
        "░": light, "▒": (x + y) % 2 == 0, "▓": ~light, "█": x >= 0,
        "▀": y < height // 2, "▄": y >= height // 2, "▌": x < width // 2, "▐": x >= width // 2,
    }[character]  # fmt: skip


def x11_glyph(face, character, cell, base_row):
    if not face.get_char_index(character):
        raise SystemExit(f"no glyph for {character} in the {cell}-pixel font")
    face.load_char(character, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
    bitmap = face.glyph.bitmap
    bits = np.unpackbits(np.array(bitmap.buffer, np.uint8)).reshape(bitmap.rows, -1)[:, : bitmap.width]
    return np.pad(bits, ((base_row + 1 - face.glyph.bitmap_top, 0), (face.glyph.bitmap_left, 0)))


def main():
    drawn = drawn_glyphs()
    OUT.mkdir(parents=True, exist_ok=True)
    for cell, advance, x11_name, base_row in FONTS:
        face = x11_name and freetype.Face(f"/usr/share/fonts/X11/misc/{x11_name}.pcf.gz")
        sheet = np.zeros((16 * cell, 16 * cell), bool)
        for code, character in enumerate(CP437):
            if character.isspace():
                continue
            if "─" <= character <= "╿":
                glyph = box_glyph(character, advance, cell)
            elif "▀" <= character <= "▟":
                glyph = block_glyph(character, advance, cell)
            elif (cell, character) in drawn or not face:
                glyph = np.array(drawn[cell, character])
            else:
                glyph = x11_glyph(face, character, cell, base_row)
            top, left = code // 16 * cell, code % 16 * cell
            sheet[top : top + cell, left : left + cell][: glyph.shape[0], : glyph.shape[1]] = glyph
        (OUT / f"fixed_{cell}.bits").write_bytes(np.packbits(sheet, bitorder="little").tobytes())


if __name__ == "__main__":
    main()
