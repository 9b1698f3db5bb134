#!/usr/bin/python3
"""Draws the banner and the status icons of the plug-ins' dialogs into assets/plugins/.

Needs Debian's python3-pil, python3-numpy and fonts-dejavu.
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True
import make_dialog_pictures as art
from make_dialog_pictures import SCALE, font, mask, scaled, spaced_text

OUT = Path(__file__).resolve().parent.parent / "assets" / "plugins"

BANNER_SIZE = (300, 34)  # 200 x 21 dialog units at 96 dpi
ICON_SIDES = (32, 48, 64)


def banner():
    """The sunrise of the about box, fading into night behind the name."""
    width, height = BANNER_SIZE
    y, x = (np.mgrid[: height * SCALE, : width * SCALE] + 0.5) / SCALE
    scene_x, scene_y = art.SUN[0] + 1.5 * (x - 258), art.SUN[1] + 1.5 * (y - 15)
    dawn = np.clip((x - 150) / 105, 0, 1)[..., None] ** 3
    light = art.land_and_sky(scene_x, scene_y) * dawn + art.glare(scene_x, scene_y) + (0.008, 0.014, 0.042)
    picture = Image.fromarray(np.uint8(255 * (1 - np.exp(-1.25 * light)) ** (1 / 2.2) + 0.5))

    for colour, *line in (((246, 242, 238), 56, 25, "VeltraFX", font("DejaVuSans", 21), 0.4),
                          ((232, 150, 96), 145, 25, "for Photoshop", font("DejaVuSans", 10), 0.2)):
        picture.paste(colour, mask=mask(BANNER_SIZE, lambda pen: spaced_text(pen, *line)))
    return picture.reduce(SCALE // 2)  # Twice the size, for dense screens.


def sun(radius, ray_end):
    def draw(pen):
        pen.ellipse(scaled(64 - radius, 62 - radius, 64 + radius, 62 + radius), fill=255)
        for angle in np.radians(range(0, 360, 45)):
            for reach in np.linspace(radius + 12, ray_end, 40):
                x, y = 64 + reach * np.cos(angle), 62 + reach * np.sin(angle)
                pen.ellipse(scaled(x - 4, y - 4, x + 4, y + 4), fill=255)

    return draw


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    banner().save(OUT / "banner.bmp")
    for name, *look in (("hdr", art.disc, "#ffb03a", "#e8601c", sun(19, 43), "white"),
                        ("dim", art.disc, "#9aa7bb", "#5d6a82", sun(17, 30), "white"),
                        ("ldr", art.triangle, "#ffdd55", "#f5ab16", art.exclamation_mark, "#1b1710"),
                        ("note", art.disc, "#4aa3f0", "#1c62c4", art.letter_i, "white")):
        art.alert_picture(*look).save(OUT / f"{name}.ico", sizes=[(side, side) for side in ICON_SIDES])


if __name__ == "__main__":
    main()
