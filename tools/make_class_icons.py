#!/usr/bin/python3
"""Draws the icons of the node classes into assets/theme/class_icons.tga. Needs Debian's python3-pil.

The icons are grey on black, because their brightness also serves as coverage. sdk/sys/dag/px_node.cpp says which class
has which cell.
"""

import math
import random
from pathlib import Path

from PIL import Image, ImageDraw

OUT = Path(__file__).resolve().parent.parent / "assets" / "theme" / "class_icons.tga"
CELL = 64
COLUMNS = 8
OVERSAMPLING = 8
BLACK, DIM, MID, WHITE = 0, 90, 160, 255


class Pen:
    """Draws in the pixels of one cell."""

    def __init__(self):
        self.image = Image.new("L", (CELL * OVERSAMPLING,) * 2)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def scaled(*values):
        return [round(value * OVERSAMPLING) for value in values]

    def disc(self, x, y, radius, grey=WHITE):
        self.draw.ellipse(self.scaled(x - radius, y - radius, x + radius, y + radius), fill=grey)

    def ring(self, x, y, rx, ry=None, grey=WHITE, width=3):
        ry = ry or rx
        self.draw.ellipse(self.scaled(x - rx, y - ry, x + rx, y + ry), outline=grey, width=width * OVERSAMPLING)

    def pie(self, x, y, radius, start, end, grey=WHITE):
        self.draw.pieslice(self.scaled(x - radius, y - radius, x + radius, y + radius), start, end, fill=grey)

    def box(self, x0, y0, x1, y1, grey=WHITE, radius=0):
        self.draw.rounded_rectangle(self.scaled(x0, y0, x1, y1), radius * OVERSAMPLING, fill=grey)

    def frame(self):
        self.draw.rounded_rectangle(self.scaled(8, 8, 56, 56), 3 * OVERSAMPLING, outline=WHITE, width=3 * OVERSAMPLING)

    def polygon(self, *points, grey=WHITE):
        self.draw.polygon([tuple(self.scaled(*point)) for point in points], fill=grey)

    def line(self, *points, grey=WHITE, width=3):
        self.draw.line([tuple(self.scaled(*point)) for point in points], fill=grey, width=round(width * OVERSAMPLING))
        for point in points:
            self.disc(*point, width / 2, grey)

    def rays(self, x, y, inner, outer, angles, width=3):
        for angle in angles:
            self.line(polar(x, y, inner, angle), polar(x, y, outer, angle), width=width)

    def cell(self):
        return self.image.reduce(OVERSAMPLING)


def polar(x, y, radius, degrees):
    return x + radius * math.cos(math.radians(degrees)), y + radius * math.sin(math.radians(degrees))


def camera(pen):
    pen.box(22, 12, 42, 24, radius=3)
    pen.box(6, 18, 58, 52, radius=5)
    pen.disc(32, 35, 13, BLACK)
    pen.disc(32, 35, 8, MID)


def gear(pen):
    pen.rays(32, 32, 16, 22, range(0, 360, 45), width=9)
    pen.disc(32, 32, 19)
    pen.disc(32, 32, 9, BLACK)


def sparkles(pen):
    for x, y, size, grey in ((27, 36, 23, WHITE), (49, 16, 10, MID)):
        pen.polygon(*(polar(x, y, size / 3.5 if i % 2 else size, 45 * i) for i in range(8)), grey=grey)


def fog(pen):
    for y, grey in ((15, DIM), (26, MID), (37, WHITE), (48, MID)):
        pen.line(*((x, y + 2.5 * math.sin(x / 4)) for x in range(9, 56)), grey=grey, width=4)


def ball(pen):
    pen.disc(32, 32, 24, MID)
    pen.disc(24, 23, 7)


def reflection(pen):
    pen.box(7, 48, 57, 54, MID, 2)
    pen.line((10, 16), (32, 44), (48, 23), width=4)
    pen.polygon((55, 13), (53, 29), (40, 19))


def bulb(pen):
    pen.disc(32, 25, 18)
    pen.polygon((19, 37), (45, 37), (39, 47), (25, 47))
    pen.box(25, 49, 39, 57, MID, 3)


def picture(pen):
    pen.polygon((10, 54), (25, 29), (35, 44), (42, 36), (54, 54), grey=MID)
    pen.disc(42, 22, 5)
    pen.frame()


def passes(pen):
    for y, grey in ((43, DIM), (32, MID), (21, WHITE)):
        pen.polygon((2, y), (32, y - 15), (62, y), (32, y + 15), grey=BLACK)
        pen.polygon((7, y), (32, y - 12), (57, y), (32, y + 12), grey=grey)


def globe(pen):
    pen.ring(32, 32, 11, 24, MID)
    for y, half in ((23, 20), (41, 20)):
        pen.line((32 - half, y), (32 + half, y), grey=MID)
    pen.ring(32, 32, 25)


def sunrise(pen):
    pen.pie(32, 43, 14, 180, 360)
    pen.rays(32, 43, 20, 26, range(198, 360, 36))
    pen.line((7, 48), (57, 48), grey=MID)


def cube(pen):
    for start, grey in ((210, WHITE), (330, DIM), (90, MID)):
        pen.polygon((32, 32), *(polar(32, 32, 26, start + turn) for turn in (0, 60, 120)), grey=grey)


def points(pen):
    for i in range(19):
        pen.disc(*polar(32, 32, 5.4 * math.sqrt(i + 0.5), 137.5 * i), 3, MID if i % 3 else WHITE)


def point_light(pen):
    pen.disc(32, 32, 10)
    pen.rays(32, 32, 17, 25, range(0, 360, 45))


def fibres(pen):
    for x, height in ((11, 30), (20, 41), (29, 34), (38, 42), (47, 29)):
        pen.line(*((x + 9 * (t / 12) ** 2, 52 - height * t / 12) for t in range(13)))
    pen.box(7, 51, 57, 56, MID, 2)


def scatter(pen):
    for x, y, size, grey in ((33, 26, 8, DIM), (49, 39, 9, MID), (14, 37, 8, MID), (30, 56, 11, WHITE)):
        pen.polygon((x - size, y), (x + size, y), (x, y - 2.2 * size), grey=grey)


def document(pen):
    pen.polygon((14, 7), (38, 7), (51, 20), (51, 57), (14, 57))
    for y in (29, 38, 47):
        pen.line((22, y), (43, y), grey=BLACK)


def blend(pen):
    pen.disc(23, 32, 18, DIM)
    pen.disc(41, 32, 18, MID)
    pen.polygon(*(polar(x, 32, 18, middle + turn) for x, middle in ((23, 0), (41, 180)) for turn in range(-60, 61, 5)))


def two_sides(pen):
    pen.pie(30, 32, 23, 90, 270)
    pen.pie(34, 32, 23, 270, 90, DIM)


def checker(pen):
    for i in range(16):
        x, y = 8 + 12 * (i % 4), 8 + 12 * (i // 4)
        pen.box(x, y, x + 12, y + 12, DIM if (i + i // 4) % 2 else WHITE)


def composite(pen):
    for corner, grey in ((8, DIM), (17, MID), (26, WHITE)):
        pen.box(corner, corner, corner + 30, corner + 30, grey, 3)


def curve(pen):
    pen.line(*((16 + t, 32 + 15 * math.cos(math.pi * t / 32)) for t in range(33)))
    pen.frame()


def gradient(pen):
    for x in range(10, 54):
        pen.box(x, 10, x + 1, 54, round((x - 10) * WHITE / 43))
    pen.frame()


def mix(pen):
    pen.line((9, 14), (19, 14), (33, 32), (19, 50), (9, 50), grey=MID, width=5)
    pen.line((33, 32), (47, 32), width=5)
    pen.polygon((45, 22), (59, 32), (45, 42))


def noise(pen):
    grains = random.Random(1)
    for y in range(10, 54, 4):
        for x in range(10, 54, 4):
            pen.box(x, y, x + 4, y + 4, int(grains.random() * WHITE))
    pen.frame()


def bricks(pen):
    for row, joints in enumerate(((7, 33, 59), (7, 20, 46, 59)) * 2):
        for left, right in zip(joints, joints[1:]):
            pen.box(left, 8 + 12.5 * row, right - 2, 18 + 12.5 * row, MID if row % 2 else WHITE, 1)


def light_lobe(pen):
    for reach, power, grey in ((43, 2.5, DIM), (31, 5, MID)):
        lobe = (polar(32, 15, reach * math.sin(math.radians(a)) ** power, a) for a in range(0, 181, 3))
        pen.polygon(*lobe, grey=grey)
    pen.box(20, 7, 44, 15, radius=3)


def dirt(pen):
    pen.box(10, 10, 54, 54, MID)
    for radius in range(40, 0, -1):
        pen.pie(10, 54, radius, 270, 360, round(MID * (radius / 40) ** 2))
    pen.frame()


def drop(pen):
    pen.polygon((32, 5), *(polar(32, 40, 17, angle) for angle in range(-29, 210, 2)))
    pen.line(*(polar(32, 40, 10, angle) for angle in range(100, 181, 8)), grey=DIM)


def uv_grid(pen):
    for at in (24.5, 39.5):
        pen.line((at, 10), (at, 54), grey=MID, width=2)
        pen.line((10, at), (54, at), grey=MID, width=2)
    pen.frame()


def cells(pen):
    for x, y, grey in [(32, 32, WHITE)] + [(*polar(32, 32, 18, a), MID if a % 120 else DIM) for a in range(0, 360, 60)]:
        pen.polygon(*(polar(x, y, 9.2, angle) for angle in range(30, 360, 60)), grey=grey)


# By the cell at which each run begins.
ICONS = {
    0: (camera, gear, sparkles, fog, ball, reflection, bulb, picture),
    8: (passes, globe, sunrise, cube, points, point_light, fibres, scatter),
    20: (document, blend, two_sides),
    24: (checker, composite, curve, gradient, mix, noise, bricks, light_lobe),
    32: (dirt, drop, uv_grid, cells),
}


def main():
    plate = Image.new("RGB", (CELL * COLUMNS,) * 2)
    for first, icons in ICONS.items():
        for index, icon in enumerate(icons, first):
            pen = Pen()
            icon(pen)
            plate.paste(pen.cell(), (index % COLUMNS * CELL, index // COLUMNS * CELL))
    plate.save(OUT, compression="tga_rle")


if __name__ == "__main__":
    main()
