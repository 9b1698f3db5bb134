#!/usr/bin/env python3
"""Fits the Fresnel map's metals and writes assets/tables/metals.inc.

Usage: fit_metals.py MEASUREMENTS.csv   (columns nm, Ag_n, Ag_k, Au_n, Au_k, Cu_n, Cu_k, Al_n, Al_k; 56 rows)

The n and k of a metal are broken lines over the wavelength. They pass through six reference rows; further knots are
added where they help most, with least-squares values, until the head-on reflectance is close enough. Needs NumPy.
"""
import csv
import sys
import textwrap
from pathlib import Path

import numpy as np

OUTPUT = Path(__file__).resolve().parent.parent / "assets/tables/metals.inc"
METALS = {"silver": "Ag", "gold": "Au", "copper": "Cu", "aluminium": "Al"}
REFERENCE_ROWS = [0, 11, 22, 33, 44, 55]
VISIBLE = np.arange(380.0, 781.0)
REFLECTANCE_TOLERANCE = 0.008  # head-on, in the visible range
INDEX_TOLERANCE = 0.15         # |n + ik|, at every measured wavelength


def reflectance(nm, index):
    visible = np.interp(VISIBLE, nm, index)
    return np.abs((visible - 1) / (visible + 1)) ** 2


def fit(nm, index, free_knots):
    """The knots, their values and the values of their line at the measured wavelengths."""
    knots = np.sort(np.concatenate([nm[REFERENCE_ROWS], free_knots]))
    basis = np.array([np.interp(nm, knots, unit) for unit in np.eye(len(knots))]).T
    free = np.isin(knots, free_knots)
    values = np.zeros(len(knots), complex)
    values[~free] = index[REFERENCE_ROWS]
    values[free] = np.linalg.lstsq(basis[:, free], index - basis @ values, rcond=None)[0].round(3)
    return knots, values, basis @ values


def errors(nm, index, free_knots):
    """Every error as a share of its tolerance."""
    line = fit(nm, index, free_knots)[2]
    return np.concatenate([np.abs(reflectance(nm, line) - reflectance(nm, index)) / REFLECTANCE_TOLERANCE,
                           np.abs(line - index) / INDEX_TOLERANCE])


def choose_knots(nm, index):
    def best_addition(knots):
        candidates = (knot for knot in range(305, 880, 5) if knot not in knots)
        return min(candidates, key=lambda knot: np.sum(errors(nm, index, knots + [knot]) ** 4))

    knots = []
    while not knots or errors(nm, index, knots).max() > 1:
        knots.append(best_addition(knots))
        for _ in range(2 * len(knots)):  # each knot may move, now that it has another neighbour
            knots = knots[1:] + [best_addition(knots[1:])]
    return knots


def main(path):
    with open(path, newline="") as file:
        rows = list(csv.DictReader(file))
    nm = np.array([float(row["nm"]) for row in rows])
    text = "// Written by tools/fit_metals.py. Knots as {nanometres, {n, k}}.\n"
    for name, symbol in METALS.items():
        index = np.array([complex(float(row[f"{symbol}_n"]), float(row[f"{symbol}_k"])) for row in rows])
        knots, values, line = fit(nm, index, choose_knots(nm, index))
        error = np.abs(reflectance(nm, line) - reflectance(nm, index)).max()
        print(f"{name}: {len(knots)} knots, reflectance within {error:.4f}")
        items = " ".join(f"{{{knot}f,~{{{value.real}f,~{value.imag}f}}}}," for knot, value in zip(knots, values))
        lines = textwrap.fill(items, 120, initial_indent="    ", subsequent_indent="    ").replace("~", " ")
        text += f"constexpr sample_t {name}[] = {{\n{lines}\n}};\n"
    OUTPUT.write_text(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
