#!/usr/bin/python3
"""Draws the cap of the fader slider into assets/theme/. Needs Debian's python3-pil."""

from pathlib import Path

from PIL import Image

OUT = Path(__file__).resolve().parent.parent / "assets" / "theme" / "fader_cap.tga"
WIDTH, HEIGHT = 18, 41
SLOPE = 6  # rows from each end to the rim of the finger rest
OUTLINE, INDEX_LINE = 28, 245


def row_tone(y):
    """A ribbed hollow between two slopes, lit from above."""
    if y < SLOPE:
        return 150 + 10 * y
    if y >= HEIGHT - SLOPE:
        return 52 + 8 * (HEIGHT - 1 - y)
    if abs(y - HEIGHT // 2) == 2:
        return OUTLINE + 30
    hollow = 84 + 76 * (y - SLOPE) // (HEIGHT - 2 * SLOPE)
    return hollow - 22 if abs(y - HEIGHT // 2) % 3 == 2 else hollow


def tone(x, y):
    if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1):
        return OUTLINE
    if abs(y - HEIGHT // 2) <= 1:
        return INDEX_LINE
    return row_tone(y) + {1: 24, WIDTH - 2: -24}.get(x, 0)


def main():
    cap = Image.new("L", (WIDTH, HEIGHT))
    cap.putdata([tone(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
    cap.convert("RGB").save(OUT)


if __name__ == "__main__":
    main()
