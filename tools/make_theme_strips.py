#!/usr/bin/python3
"""Draws the theme's three glyph strips into assets/theme/. Needs Debian's python3-pil."""

from pathlib import Path

from PIL import Image, ImageDraw

OUT = Path(__file__).resolve().parent.parent / "assets" / "theme"
CELL = 16


def window(pen, x0, y0, x1, y1):
    pen.rectangle((x0, y0, x1, y1), fill="black", outline="white")
    pen.line((x0, y0 + 1, x1, y0 + 1))


def maximise(pen):
    window(pen, 3, 3, 12, 12)


def restore(pen):
    window(pen, 6, 3, 12, 9)
    window(pen, 3, 6, 9, 12)


def minimise(pen):
    pen.rectangle((3, 11, 12, 12), fill="white")


def close(pen):
    for x in (3, 4):
        pen.line((x, 4, x + 8, 12))
        pen.line((x, 12, x + 8, 4))


def four_arrows(pen):
    for x, dx in ((3, 1), (12, -1)):
        for y, dy in ((3, 1), (12, -1)):
            pen.polygon((x, y, x + 2 * dx, y, x, y + 2 * dy), fill="white")
            pen.line((x, y, x + 3 * dx, y + 3 * dy))


def pin_standing(pen):
    pen.rectangle((5, 3, 9, 9))
    pen.line((8, 3, 8, 9))
    pen.line((4, 9, 10, 9))
    pen.line((7, 9, 7, 13))


def pin_lying(pen):
    pen.rectangle((6, 5, 12, 9))
    pen.line((6, 8, 12, 8))
    pen.line((6, 4, 6, 10))
    pen.line((2, 7, 6, 7))


def button_strip(*glyphs):
    strip = Image.new("RGB", (CELL * len(glyphs), CELL))
    for index, glyph in enumerate(glyphs):
        cell = Image.new("RGB", (CELL, CELL))
        glyph(ImageDraw.Draw(cell))
        strip.paste(cell, (index * CELL, 0))
    return strip


def splitter_strip():
    strip = Image.new("RGB", (24, 128))
    pen = ImageDraw.Draw(strip)
    pen.point([(x, y) for y in [*range(48), *range(79, 128)] for x in range(1, 7) if (x + y) % 2])
    pen.polygon((9, 51, 14, 56, 9, 61), fill="white")
    pen.polygon((22, 65, 17, 70, 22, 75), fill="white")
    return strip


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    splitter_strip().save(OUT / "splitter_strip.tga")
    button_strip(maximise, restore, pin_lying, pin_standing, close).save(OUT / "tool_buttons.tga")
    button_strip(maximise, restore, minimise, four_arrows, close).save(OUT / "caption_buttons.tga")


if __name__ == "__main__":
    main()
