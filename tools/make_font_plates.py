#!/usr/bin/python3
"""Writes the theme's four glyph plates and glyph tables into assets/fonts/.

Needs Debian's python3-freetype, python3-numpy, python3-pil, fonts-dejavu-core and unifont.
A plate is a grey PNG with three samples to a pixel. A table holds five little-endian 16-bit
values for each code: left, top, right and bottom on the plate, and the first row below the top
of the line in 1/256 pixel.
"""

import struct
import unicodedata
from dataclasses import dataclass
from pathlib import Path

import freetype
import numpy as np
from PIL import Image

OUT = Path(__file__).resolve().parent.parent / "assets" / "fonts"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
UNIFONT = "/usr/share/unifont/unifont.hex"

SAMPLES = 3  # plate columns to a pixel
UNIFONT_ASCENT = 14
# Kerning takes any coverage for ink, so the faintest fringes would space letters unevenly.
FAINTEST_INK = 48
# Of the 16 levels that a plate keeps, the lowest moves the pen and cannot be seen.
INVISIBLE_INK = 16


@dataclass(frozen=True, eq=False)
class Glyph:
    coverage: np.ndarray
    rise: int  # rows above the baseline

    @property
    def width(self):
        return self.coverage.shape[1]

    @property
    def height(self):
        return self.coverage.shape[0]


def trimmed(coverage, rise):
    """The glyph cut to its ink, or None when it has none."""
    rows, columns = np.nonzero(coverage)
    if not rows.size:
        return None
    box = coverage[rows.min() : rows.max() + 1, columns.min() : columns.max() + 1]
    return Glyph(box, rise - int(rows.min()))


def with_bearings(glyph, left, right):
    """The glyph with columns on either side that kerning cannot close."""
    coverage = np.pad(glyph.coverage, ((0, 0), (left, right)))
    ends = coverage[-1, [0, -1]]
    coverage[-1, [0, -1]] = np.maximum(ends, INVISIBLE_INK)
    return Glyph(coverage, glyph.rise)


def blank(columns):
    """A space other than U+0020: only ink advances the pen, so it ends in one invisible sample."""
    coverage = np.zeros((1, max(columns, 1)), np.uint8)
    coverage[0, -1] = INVISIBLE_INK
    return Glyph(coverage, 1)


class OutlineFont:
    """DejaVu Sans, hinted to whole rows and stretched to three samples a pixel."""

    def __init__(self, pixels):
        self.face = freetype.Face(DEJAVU)
        self.face.set_pixel_sizes(0, pixels)
        self.face.set_transform(freetype.Matrix(SAMPLES << 16, 0, 0, 1 << 16), freetype.Vector(0, 0))

    def has(self, code):
        return self.face.get_char_index(code) != 0

    def advance(self, code):
        self.face.load_char(chr(code), freetype.FT_LOAD_NO_HINTING)
        return round(self.face.glyph.advance.x / 64)

    def glyph(self, code):
        if unicodedata.category(chr(code)) == "Zs":
            return blank(self.advance(code))
        self.face.load_char(chr(code), freetype.FT_LOAD_RENDER | freetype.FT_LOAD_NO_BITMAP)
        bitmap = self.face.glyph.bitmap
        coverage = np.array(bitmap.buffer, np.uint8).reshape(bitmap.rows, bitmap.pitch)
        coverage[coverage < FAINTEST_INK] = 0
        return trimmed(coverage, self.face.glyph.bitmap_top)


class Unifont:
    def __init__(self):
        lines = (line.split(":") for line in Path(UNIFONT).read_text().split())
        self.bits = {int(code, 16): bytes.fromhex(bits) for code, bits in lines}

    def has(self, code):
        return code in self.bits

    def glyph(self, code):
        pixels = np.unpackbits(np.frombuffer(self.bits[code], np.uint8)).reshape(16, -1)
        coverage = np.repeat(pixels * 255, SAMPLES, axis=1)
        if unicodedata.category(chr(code)) == "Zs":
            return blank(coverage.shape[1])
        glyph = trimmed(coverage, UNIFONT_ASCENT)
        # Ideographs would otherwise interlock like letters.
        return glyph and with_bearings(glyph, 0, SAMPLES)


def double_byte_rows(encoding, first, last):
    """The characters in rows first to last of a 94 x 94 national character set."""
    cells = (bytes([0xA0 + row, 0xA0 + cell]) for row in range(first, last + 1) for cell in range(1, 95))
    texts = (cell.decode(encoding, "ignore") for cell in cells)
    return {ord(text) for text in texts if len(text) == 1}


def codes_in(*ranges):
    return {code for first, last in ranges for code in range(first, last + 1)}


def fallback_tiers():
    """The fallback repertoire, most wanted first. A plate takes whole tiers while they fit."""
    assigned = {c for c in range(0x10000) if unicodedata.category(chr(c)) not in ("Cc", "Cn", "Co", "Cs")}
    ideographs_and_hangul = codes_in((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xAC00, 0xD7A3), (0xF900, 0xFAFF))
    common = assigned & codes_in(
        (0x0020, 0x06FF), (0x0900, 0x097F), (0x0E00, 0x0E7F), (0x10A0, 0x10FF), (0x1E00, 0x22FF),
        (0x2460, 0x27BF), (0x3000, 0x318F), (0xFB00, 0xFB06), (0xFF00, 0xFFFF),
    )  # fmt: skip
    return [
        ("common scripts and symbols", common),
        ("JIS X 0208 level 1", double_byte_rows("euc_jp", 16, 47)),
        ("GB 2312 level 1", double_byte_rows("gb2312", 16, 55) | {ord("渲")}),  # as in 渲染, "render"
        ("KS X 1001 Hangul", double_byte_rows("euc_kr", 16, 40)),
        ("all other scripts and symbols", assigned - ideographs_and_hangul - common),
        ("JIS X 0208 level 2", double_byte_rows("euc_jp", 48, 84)),
    ]


def pack(glyphs, width, height):
    """Places the glyphs on shelves, tallest first; None when they do not fit."""
    places, shelves, bottom = {}, [], 0
    for glyph in sorted(dict.fromkeys(glyphs), key=lambda g: (-g.height, -g.width)):
        shelf = next((s for s in shelves if s[0] + glyph.width <= width), None)
        if shelf is None:
            shelf = [0, bottom]
            shelves.append(shelf)
            bottom += glyph.height
        places[glyph] = tuple(shelf)
        shelf[0] += glyph.width
    return places if bottom <= height else None


def write_font(name, glyphs, count, size, baseline):
    """Codes absent from `glyphs` show the question mark; those that map to None draw nothing."""
    places = pack(filter(None, glyphs.values()), *size)
    if places is None:
        raise SystemExit(f"{name}: the glyphs do not fit the plate")
    plate = np.zeros(size[::-1], np.uint8)
    records = {None: bytes(10)}
    for glyph, (x, y) in places.items():
        plate[y : y + glyph.height, x : x + glyph.width] = glyph.coverage
        records[glyph] = struct.pack("<5h", x, y, x + glyph.width, y + glyph.height, (baseline - glyph.rise) * 256)
    Image.fromarray((plate >> 4) * 17).save(OUT / f"{name}.png", optimize=True)
    (OUT / f"{name}.glyphs").write_bytes(b"".join(records[glyphs.get(c, glyphs[ord("?")])] for c in range(count)))


def write_latin_font(name, pixels, side, baseline):
    font = OutlineFont(pixels)
    glyphs = {code: font.glyph(code) for code in sorted(codes_in((33, 126), (160, 255)))}
    # The decimal point must not merge with the foot of a "1".
    for mark in ".,:;":
        glyphs[ord(mark)] = with_bearings(glyphs[ord(mark)], 1, 1)
    # A space is half as wide as the box of "A", and must also stand for two side bearings.
    a = glyphs[ord("A")]
    padding = 2 * (font.advance(32) + SAMPLES) - a.width
    glyphs[ord("A")] = Glyph(np.pad(a.coverage, ((0, 0), (0, padding))), a.rise)
    write_font(name, glyphs, 256, (side, side), baseline)


def write_fallback_font(name, pixels, size, baseline):
    fonts = OutlineFont(pixels), Unifont()

    def glyph(code):
        if unicodedata.category(chr(code)) == "Cf":
            return None
        return next(font for font in fonts if font.has(code)).glyph(code)

    glyphs = {}
    for tier, codes in fallback_tiers():
        more = glyphs | {code: glyph(code) for code in sorted(codes - glyphs.keys())}
        if pack(filter(None, more.values()), *size) is None:
            break
        glyphs = more
        print(f"{name}: {tier}, {len(glyphs)} characters so far")
    write_font(name, glyphs, 0x10000, size, baseline)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_latin_font("ui", 11, 168, baseline=13)
    write_latin_font("small", 9, 144, baseline=12)
    # The fallbacks are drawn 5 and 6 rows higher than those two, so row 18 continues either baseline.
    write_fallback_font("ui_unicode", 11, (3640, 3232), baseline=18)
    write_fallback_font("small_unicode", 9, (2872, 2872), baseline=18)


if __name__ == "__main__":
    main()
