#!/usr/bin/python3
"""Draws the pictures of the about box, the alert box and the logo button into assets/dialogs/.

Needs Debian's python3-pil, python3-numpy and fonts-dejavu.
"""

from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

OUT = Path(__file__).resolve().parent.parent / "assets" / "dialogs"
SCALE = 4  # Everything is drawn this much larger, then reduced.


def font(name, size):
    return ImageFont.truetype(f"{name}.ttf", round(size * SCALE))


def scaled(*numbers):
    return tuple(number * SCALE for number in numbers)


def mask(size, draw):
    image = Image.new("L", scaled(*size))
    draw(ImageDraw.Draw(image))
    return image


def reduced(image):
    return image.reduce(SCALE)


def spaced_text(pen, centre, baseline, text, face, tracking):
    widths = [face.getlength(letter) + tracking * SCALE for letter in text]
    x = centre * SCALE - (sum(widths) - tracking * SCALE) / 2
    for letter, width in zip(text, widths):
        pen.text((x, baseline * SCALE), letter, font=face, fill=255, anchor="ls")
        x += width


# The about picture: a sunrise over a still lake, in linear light, with bloom and glare, tone-mapped.

ABOUT_SIZE = (164, 413)
HORIZON = 252
SUN = (98, 211)


def gradient(position, stops):
    """Interpolated in stops of exposure, which shows no bands."""
    places, colours = zip(*stops)
    return np.exp(np.stack([np.interp(position, places, np.log(channel)) for channel in zip(*colours)], axis=-1))


def ridge(x, seed, base, relief):
    """A skyline: octaves of interpolated noise."""
    random = np.random.default_rng(seed)
    y = np.full_like(x, base)
    for octave in range(6):
        knots = np.linspace(0, ABOUT_SIZE[0], 4 * 2**octave + 1)
        y += np.interp(x, knots, random.uniform(-1, 1, knots.size)) * relief * 0.47**octave
    return y


def land_and_sky(x, y):
    distance = np.hypot(x - SUN[0], y - SUN[1])[..., None]
    light = gradient(y, [(0, (0.004, 0.007, 0.025)), (80, (0.012, 0.026, 0.08)), (140, (0.07, 0.06, 0.15)),
                         (185, (0.38, 0.13, 0.14)), (225, (1.1, 0.36, 0.12))])
    light += np.exp(-distance / 26) * (1.6, 0.62, 0.16) + (distance < 6.5) * (40, 26, 12)
    valley = 15 * np.exp(-(((x - SUN[0]) / 34) ** 2))
    for seed, base, relief, colour, haze in ((11, 203, 9, (0.16, 0.06, 0.11), 0.5),
                                             (5, 218, 8, (0.06, 0.028, 0.07), 0.22),
                                             (23, 234, 6, (0.014, 0.011, 0.03), 0.06)):
        depth = (y - ridge(x, seed, base, relief) - valley)[..., None]
        lit = haze * (np.exp(-distance / 30) * (1.5, 0.45, 0.12) + np.clip(depth, 0, 30) / 30 * (0.3, 0.13, 0.14))
        light = np.where(depth > 0, colour + lit, light)
    return light


def lake(x, y):
    below = np.maximum(y - HORIZON, 0)
    phase = 46 * np.log1p(below / 14)  # Ripples grow with nearness.
    ripple = np.sin(phase + 1.4 * np.sin(x / 17 + phase / 5)) + 0.6 * np.sin(1.7 * phase + x / 9)
    mirrored = land_and_sky(x + ripple * below * 0.085, HORIZON - below + ripple * below * 0.04)
    return np.minimum(mirrored, (5, 3, 1.4)) * (0.62 * np.exp(-below / 52))[..., None] + (0.002, 0.004, 0.012)


def glare(x, y):
    """The diffraction star of a six-bladed aperture, and the lens's veil."""
    dx, dy = x - SUN[0], y - SUN[1]
    distance = np.hypot(dx, dy)
    star = sum(np.exp(-((dx * np.sin(angle) - dy * np.cos(angle)) / (0.5 + distance / 70)) ** 2)
               for angle in np.radians([18, 78, 138]))
    return (star * 3 * np.exp(-distance / 15) + 3.2 * np.exp(-distance / 6.5))[..., None] * (1, 0.6, 0.28)


def stars(x, y):
    random = np.random.default_rng(3)
    light = np.zeros_like(x)
    for star_x, star_y, brightness in random.uniform((0, 0, 0), (ABOUT_SIZE[0], 135, 1), (70, 3)):
        light += (0.05 + brightness**4) * (1 - star_y / 150) * np.exp(-((x - star_x) ** 2 + (y - star_y) ** 2) / 0.25)
    return light[..., None] * (0.85, 0.9, 1)


def about_picture():
    width, height = ABOUT_SIZE
    y, x = (np.mgrid[: height * SCALE, : width * SCALE] + 0.5) / SCALE
    light = np.where((y < HORIZON)[..., None], land_and_sky(x, y) + stars(x, y), lake(x, y)) + glare(x, y)
    picture = Image.fromarray(np.uint8(255 * (1 - np.exp(-1.25 * light)) ** (1 / 2.2) + 0.5))

    def name(pen):
        spaced_text(pen, width / 2, 378, "VeltraFX", font("DejaVuSans", 25), 0.5)

    def maker(pen):
        spaced_text(pen, width / 2, 396, "QUILLMARK", font("DejaVuSans-Bold", 8), 3.6)

    picture.paste((246, 242, 238), mask=mask(ABOUT_SIZE, name))
    picture.paste((232, 150, 96), mask=mask(ABOUT_SIZE, maker))
    return reduced(picture)


# The alert pictures.

ALERT_SIZE = (128, 128)


def disc(pen):
    pen.ellipse(scaled(6, 4, 122, 120), fill=255)


def triangle(pen):
    corners = scaled(64, 17, 115, 107, 13, 107)
    pen.polygon(corners, fill=255)
    pen.line(corners + corners[:4], fill=255, width=20 * SCALE, joint="curve")


def bar(pen):
    pen.rounded_rectangle(scaled(26, 52, 102, 72), 4 * SCALE, fill=255)


def letter_i(pen):
    pen.ellipse(scaled(54, 22, 74, 42), fill=255)
    pen.rounded_rectangle(scaled(56, 50, 72, 100), 4 * SCALE, fill=255)


def exclamation_mark(pen):
    pen.rounded_rectangle(scaled(57, 38, 71, 82), 7 * SCALE, fill=255)
    pen.ellipse(scaled(56, 89, 72, 105), fill=255)


def alert_picture(shape, top_colour, bottom_colour, sign, ink):
    size = scaled(*ALERT_SIZE)
    outline = mask(ALERT_SIZE, shape)
    face = Image.composite(Image.new("RGB", size, bottom_colour), Image.new("RGB", size, top_colour),
                           Image.linear_gradient("L").resize(size))
    face.paste(ink, mask=mask(ALERT_SIZE, sign))
    face.putalpha(outline)

    shadow = Image.new("RGBA", size)
    lowered = outline.transform(size, Image.AFFINE, (1, 0, 0, 0, 1, -2.5 * SCALE))
    shadow.putalpha(lowered.filter(ImageFilter.GaussianBlur(1.6 * SCALE)).point(lambda alpha: alpha * 0.35))
    return reduced(Image.alpha_composite(shadow, face))


def logo():
    """A quill and the maker's name, as coverage."""

    def draw(pen):
        along = np.linspace(0, 1, 24)
        spine_x, spine_y = 5 + 11 * along, 12 - 11.5 * along - 1.5 * np.sin(np.pi * along)
        swell = 2.1 * np.sin(np.pi * along**0.8)
        vane = [*zip(spine_x - swell, spine_y - 0.7 * swell), *reversed([*zip(spine_x + swell, spine_y + swell)])]
        pen.polygon([scaled(*point) for point in vane], fill=255)
        pen.line([scaled(*point) for point in zip(spine_x[3:17], spine_y[3:17])], fill=0, width=3)
        pen.line(scaled(2.5, 15.5, 6, 10.5), fill=255, width=5)
        spaced_text(pen, 58.5, 13, "Quillmark", font("DejaVuSans-Bold", 13.7), 0.35)

    return reduced(mask((100, 16), draw)).convert("RGB")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    about_picture().save(OUT / "about.png", optimize=True)
    for name, *look in (("error", disc, "#f0564a", "#bf2026", bar, "white"),
                        ("information", disc, "#4aa3f0", "#1c62c4", letter_i, "white"),
                        ("warning", triangle, "#ffdd55", "#f5ab16", exclamation_mark, "#1b1710")):
        alert_picture(*look).save(OUT / f"alert_{name}.png", optimize=True)
    logo().save(OUT / "logo.tga", compression="tga_rle")


if __name__ == "__main__":
    main()
