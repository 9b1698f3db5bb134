#!/usr/bin/env python3
"""Fits the camera and film response curves and writes assets/tables/response_curves.inc.

Usage: fit_response_curves.py MEASUREMENTS.csv

The input has a header line, then one line per curve: its number and 1,024 values rising from 0 to
1 (Grossberg and Nayar, "What is the Space of Camera Response Functions?", CVPR 2003).

Each curve is modelled as a monotone cubic over the square root of the input, from (0, 0) through
twelve free knots to (1, 1). sdk/vel/response.cpp evaluates the same model. Needs NumPy and SciPy.
"""

import sys
from pathlib import Path

import numpy as np
from scipy.optimize import least_squares

OUTPUT = Path(__file__).resolve().parent.parent / "assets/tables/response_curves.inc"
KNOTS = 12
DECIMALS = 5
ROOTS = np.sqrt(np.linspace(0, 1, 1024))

# The first step above black and the quarter points carry the look, so they are held ten times closer.
TOLERANCE = np.full(1024, 0.005)
TOLERANCE[[1, 256, 512, 768]] = 0.0005


def evaluate(x, y):
    """The model's 1,024 values; a knot's slope is the harmonic mean of the secants beside it."""
    x, y = np.r_[0, x, 1], np.r_[0, y, 1]
    width = np.diff(x)
    secant = np.diff(y) / width
    slope = np.r_[secant[0], 2 * secant[:-1] * secant[1:] / (secant[:-1] + secant[1:]), secant[-1]]
    k = np.minimum(np.searchsorted(x, ROOTS, side="right") - 1, len(width) - 1)
    t = (ROOTS - x[k]) / width[k]
    bend = (1 - t) * (slope[k] - secant[k]) - t * (slope[k + 1] - secant[k])
    return y[k] + t * width[k] * (secant[k] + (1 - t) * bend)


def to_gaps(values):
    return np.log(np.maximum(np.diff(np.r_[0, values, 1]), 1e-4))


def from_gaps(gaps):
    """Any real numbers give knots that rise strictly, so the optimiser cannot break monotony."""
    steps = np.cumsum(np.exp(np.clip(gaps, -9, 1)))
    return steps[:-1] / steps[-1]


def refine(x, y, measured, weight):
    def knots(gaps):
        return [from_gaps(half) for half in np.split(gaps, 2)]

    def residual(gaps):
        return (evaluate(*knots(gaps)) - measured) * weight

    return knots(least_squares(residual, np.r_[to_gaps(x), to_gaps(y)], max_nfev=25).x)


def worst_first(measured, weight):
    """Entries to start the knots from, each added where the model so far is furthest off."""
    entries = [1, 256]
    while len(entries) < KNOTS:
        error = np.abs(evaluate(ROOTS[entries], from_gaps(to_gaps(measured[entries]))) - measured) * weight
        error[entries] = 0
        entries = sorted(entries + [int(np.argmax(error))])
    return entries


def fit(measured):
    """Least squares, reweighted towards the entries that come near their tolerance."""
    base_weight = 1 / (TOLERANCE * np.sqrt(measured + 0.05))  # the eye is keener in the shadows
    evenly_spaced = np.linspace(1, 960, KNOTS).astype(int)
    for entries in (worst_first(measured, base_weight), evenly_spaced):
        x, y, weight = ROOTS[entries], measured[entries], base_weight
        for _ in range(10):
            x, y = (np.round(values, DECIMALS) for values in refine(x, y, measured, weight))
            excess = np.abs(evaluate(x, y) - measured) / TOLERANCE
            if excess.max() < 0.9:
                return x, y
            weight = weight * np.maximum(1, 2 * excess)
    sys.exit("a curve cannot be fitted within the tolerance")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    curves = np.loadtxt(sys.argv[1], delimiter=",", skiprows=1)[:, 1:]
    lines = ["// Written by tools/fit_response_curves.py. One curve a line: its knots as {root of input, output}."]
    errors = []
    for measured in curves:
        x, y = fit(measured)
        errors.append(np.abs(evaluate(x, y) - measured))
        lines.append("{" + ", ".join(f"{{{a:.{DECIMALS}f}, {b:.{DECIMALS}f}}}" for a, b in zip(x, y)) + "},")
    OUTPUT.write_text("\n".join(lines) + "\n")
    errors = np.array(errors)
    print(f"largest error {errors.max():.5f}, at the key entries {errors[:, TOLERANCE < 0.005].max():.5f}")


if __name__ == "__main__":
    main()
