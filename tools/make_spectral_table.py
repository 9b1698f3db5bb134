#!/usr/bin/env python3
"""Writes assets/tables/spectral.inc: x, y and z colour matching and the reference white.

Resamples the CIE 1964 10-degree observer (Debian's colord-data) to the SDK's 256 wavelengths.
Needs NumPy and SciPy.
"""

from pathlib import Path

import numpy as np
from scipy.interpolate import CubicSpline, PchipInterpolator

OBSERVER = Path("/usr/share/colord/cmf/CIE1964-10deg-XYZ.cmf")
OUTPUT = Path(__file__).resolve().parent.parent / "assets/tables/spectral.inc"
WAVELENGTHS = np.linspace(380, 780, 256)
PEAK_OF_Y = 1.067108655661286e-06

# The reference white by sample: level through the blues, then down to a plateau in the reds.
REFERENCE = {0: 0.974093, 64: 0.997299, 73: 1.0, 128: 0.849761, 148: 0.76, 192: 0.75242, 255: 0.752031}


def colour_matching():
    rows = OBSERVER.read_text().split("BEGIN_DATA\n")[1].split("END_DATA")[0].splitlines()
    published = np.loadtxt(rows).T
    grid = np.linspace(360, 830, len(published))
    table = np.maximum(CubicSpline(grid, published)(WAVELENGTHS), 0)
    # The spline rings where z has ended.
    table[WAVELENGTHS >= grid[np.flatnonzero(published[:, 2])[-1] + 1], 2] = 0
    return table * PEAK_OF_Y / table[:, 1].max()


def main():
    reference = PchipInterpolator(list(REFERENCE), list(REFERENCE.values()))(np.arange(256))
    lines = ["// Written by tools/make_spectral_table.py. One wavelength a line: x, y, z, reference white."]
    lines += [f"{{{x:.6e}, {y:.6e}, {z:.6e}, {white:.6f}}}," for (x, y, z), white in zip(colour_matching(), reference)]
    OUTPUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
